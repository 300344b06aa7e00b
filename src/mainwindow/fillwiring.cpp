#include "fill/fillcommands.h"
#include "fill/fillops.h"
#include "fill/keyboard.h"
#include "fill/sourcelists.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/windowfillhost.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/ownedchild.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

#include <algorithm>
#include <iterator>
#include <memory>

namespace kv {

namespace {

// While an arranging operation pauses for events, presses on the canvas wait: the canvas
// commands would rebuild the collection the operation is working on.
class CanvasGuard : public QObject {
 public:
  CanvasGuard(QObject* parent, std::shared_ptr<const FillHost> host) : QObject(parent), host_(std::move(host)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
        return fillBusy(*host_);
      default:
        return false;
    }
  }

 private:
  std::shared_ptr<const FillHost> host_;
};

// The count box takes digits only; it shows the focus in colour, Enter and the arrow keys move
// on, Esc brings back the text it had when it got the focus.
class CountBox : public QObject {
 public:
  explicit CountBox(QLineEdit* box) : QObject(box), box_(box) {
    normal_ = box->palette();
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { Integer_Pos(t); });
  }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn: {
        remembered_ = box_->text();
        QPalette p = box_->palette();
        p.setColor(QPalette::Base, QColor(0xEA, 0xFF, 0xEE));
        p.setColor(QPalette::Text, Qt::black);
        box_->setPalette(p);
        QMetaObject::invokeMethod(box_, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
      }
      case QEvent::FocusOut:
        remembered_.clear();
        box_->setPalette(normal_);
        break;
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
          if (QWidget* next = box_->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
        } else if (key == Qt::Key_Up) {
          if (QWidget* prev = box_->previousInFocusChain()) prev->setFocus(Qt::BacktabFocusReason);
        } else if (key == Qt::Key_Escape && box_->text() != remembered_) {
          box_->setText(remembered_);
          box_->setCursorPosition(int(remembered_.size()));
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  void Integer_Pos(const QString& t) {
    QString digits;
    for (QChar c : t)
      if (c >= u'0' && c <= u'9') digits += c;
    if (digits == t) return;
    const int caret = box_->cursorPosition() - int(t.size() - digits.size());
    const QSignalBlocker block(box_);
    box_->setText(digits);
    box_->setCursorPosition(std::max(0, caret));
  }

  QLineEdit* box_;
  QPalette normal_;
  QString remembered_;
};

// The window's fill host, made once per window and kept with it; the menu commands share it.
class FillHostOwner : public QObject {
 public:
  explicit FillHostOwner(MainWindow& w) : QObject(&w), host(std::make_shared<WindowFillHost>(w)) {}
  std::shared_ptr<WindowFillHost> host;
};

std::shared_ptr<WindowFillHost> sharedFillHostOf(MainWindow& w) {
  if (auto* owner = ownedChild<FillHostOwner>(w)) return owner->host;
  return (new FillHostOwner(w))->host;
}

}  // namespace

MenuHost& fillHostOf(MainWindow& w) { return *sharedFillHostOf(w); }
std::weak_ptr<MenuHost> fillHostHandleOf(MainWindow& w) { return sharedFillHostOf(w); }

void wireFill(MainWindow& w, const Ports&) {
  std::shared_ptr<WindowFillHost> host = sharedFillHostOf(w);
  if (QWidget* canvas = w.picCanvas()) canvas->installEventFilter(new CanvasGuard(canvas, host));

  SourceListControls lists;
  const MainWindowControls& c = w.controls();
  std::copy(std::begin(c.sourceLists), std::end(c.sourceLists), lists.sourceLists);
  std::copy(std::begin(c.kinds), std::end(c.kinds), lists.kinds);
  lists.toolBar = w.toolBar();
  lists.board = &w.board();
  lists.words = &w.wordMaterial();
  lists.places = host.get();
  installSourceLists(w, lists);

  if (QLineEdit* countBox = c.tileCount) countBox->installEventFilter(new CountBox(countBox));
  if (QCheckBox* allStems = c.allStems) {
    // The box is the window's own child: the connection goes with the window.
    QObject::connect(allStems, &QCheckBox::stateChanged, allStems, [&w](int state) {
      log::Scope("Check1_Click").enter();
      if (state != Qt::PartiallyChecked) toolBarRenderOf(w).allStemsChanged(state == Qt::Checked);
    });
  }
  registerFillMenuCommands(w.board(), host);
}

}  // namespace kv
