#include "core/tabfocus.h"

#include "core/windowhelpers.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace kv {
namespace {
// The ring around the focused button: white outside, black inside, seen on any colour; only the
// ring is the widget's (its inside lets the button show and take the mouse).
class FocusRing : public QWidget {
 public:
  static constexpr int kWidth = 2;
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
  void around(QWidget* target) {
    if (!target || !target->parentWidget()) {
      hide();
      return;
    }
    setParent(target->parentWidget());
    const int out = 2 * kWidth;
    setGeometry(target->geometry().adjusted(-out, -out, out, out));
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(out, out, -out, -out))));
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    drawFocusRing(p, rect(), kWidth);
  }
};

// The keys of one window's buttons: a button that is no dialog default ignores Return, a check
// box or an option button always, so Return or Enter clicks the focused button here, once per
// press. The focused button wears a ring around it: the style's own mark is faint on the
// program's coloured buttons.
class ButtonKeys : public QObject {
 public:
  explicit ButtonKeys(QWidget* window) : QObject(window), ring_(new FocusRing(window)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // A button on its way out is a button no more.
    auto* b = qobject_cast<QAbstractButton*>(o);
    if (!b || !ring_) return false;
    switch (e->type()) {
      case QEvent::FocusIn:
        ring_->around(b);
        break;
      case QEvent::FocusOut:
        ring_->hide();
        break;
      case QEvent::KeyPress: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) break;
        if (!k->isAutoRepeat()) b->click();
        return true;
      }
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<FocusRing> ring_;  // goes with the window's controls, perhaps before a button
};
}  // namespace

void TabFocusButtons(QWidget* window) {
  if (!window) return;
  auto* keys = new ButtonKeys(window);
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    b->setFocusPolicy(Qt::TabFocus);
    if (auto* p = qobject_cast<QPushButton*>(b)) {
      p->setAutoDefault(false);
      p->setDefault(false);
    }
    b->installEventFilter(keys);
  }
}

}  // namespace kv
