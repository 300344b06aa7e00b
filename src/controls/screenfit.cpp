#include "controls/screenfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kv {
namespace {

const QString kFittedName = QStringLiteral("kvScreenFit");

// A button of the row a window is left by (not a box to tick or an option to choose).
bool isButton(const QWidget* c) {
  if (qobject_cast<const QDialogButtonBox*>(c)) return true;
  return qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QCheckBox*>(c) &&
         !qobject_cast<const QRadioButton*>(c);
}

// Takes `w` out of `layout` and the layouts inside it.
bool takeOut(QLayout* layout, QWidget* w) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      delete layout->takeAt(i);
      layout->invalidate();
      return true;
    }
    if (QLayout* inner = item->layout(); inner && takeOut(inner, w)) return true;
  }
  return false;
}

// A window made smaller than designed: its controls in a scroll area of the designed size, the
// buttons below all of them (the row the window is left by) outside it, kept at the window's
// lower edge with the gaps they were designed with. It lives as the window's child.
class Fitted final : public QObject {
 public:
  explicit Fitted(QWidget* window) : QObject(window), w_(window), designed_(window->size()) {
    setObjectName(kFittedName);
  }

  QSize designed() const { return designed_; }

  void wrap() {
    QList<QWidget*> children = w_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* c) { return c->isWindow(); });
    findButtonRow(children);
    // The order Tab walks, which moving the controls would change.
    QList<QWidget*> order;
    for (QWidget* n = w_->nextInFocusChain(); n && n != w_ && order.size() < 10000; n = n->nextInFocusChain())
      if (w_->isAncestorOf(n) && (n->focusPolicy() & Qt::TabFocus)) order << n;
    QPointer<QWidget> focus = w_->focusWidget();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("screenFitContent"));
    if (QLayout* layout = w_->layout()) {
      for (const Kept& k : band_) takeOut(layout, k.widget);
      // Moves the controls the layout holds along with it.
      content->setLayout(layout);
    }
    for (QWidget* c : w_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (c->isWindow() || c == content || isKept(c)) continue;
      const QRect place = c->geometry();
      const bool hidden = c->isHidden();
      c->setParent(content);
      c->setGeometry(place);
      c->setVisible(!hidden);
    }
    // Down to the row of buttons, and to the lowest control beside them.
    QSize inner(designed_.width(), band_.empty() ? designed_.height() : bandBox_.top());
    for (const QWidget* c : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!c->isHidden()) inner.setHeight(std::max(inner.height(), c->geometry().bottom() + 1));
    if (const QLayout* layout = content->layout()) inner = inner.expandedTo(layout->minimumSize());
    content->resize(inner);

    area_ = new QScrollArea(w_);
    area_->setObjectName(QStringLiteral("screenFitArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidgetResizable(false);
    area_->setWidget(content);
    // The window paints its own ground (a gradient, a picture): it shows through.
    area_->setAutoFillBackground(false);
    area_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area_->lower();
    area_->show();

    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    w_->installEventFilter(this);
    // A control that takes the focus, by Tab or otherwise (a key of its own, a mnemonic, the
    // program), comes into view whole where the area has the room (the area's own scrolling on
    // Tab brings a text field's cursor alone).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      QWidget* content = area_ ? area_->widget() : nullptr;
      if (!now || !content || !content->isAncestorOf(now)) return;
      const QRect r(now->mapTo(content, QPoint(0, 0)), now->size());
      area_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 4, r.height() / 2 + 4);
    });
  }

  // The window takes `size`: smaller than designed, or the designed size again.
  void setSize(QSize size) {
    if (fixed_)
      w_->setFixedSize(size);
    else
      w_->resize(size);
    lay();
  }
  void keepFixed(bool fixed) { fixed_ = fixed; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == w_ && e->type() == QEvent::Resize) lay();
    return false;
  }

 private:
  struct Kept {
    QPointer<QWidget> widget;
    QRect designed;
  };
  // The row of buttons along the window's bottom: the lowest buttons with no other control
  // below them in their columns (a bar of page buttons beside them reaches lower), and below
  // the row no control at all.
  void findButtonRow(const QList<QWidget*>& children) {
    QList<QWidget*> shown = children, others;
    shown.removeIf([](const QWidget* c) { return c->isHidden(); });
    for (QWidget* c : shown)
      if (!isButton(c)) others << c;
    QList<QWidget*> free;
    for (QWidget* b : shown) {
      if (!isButton(b)) continue;
      const QRect r = b->geometry();
      if (std::none_of(others.begin(), others.end(), [&r](const QWidget* c) {
            const QRect g = c->geometry();
            return g.left() <= r.right() && r.left() <= g.right() && g.bottom() > r.top();
          }))
        free << b;
    }
    const auto lowest = std::max_element(free.begin(), free.end(), [](const QWidget* a, const QWidget* b) {
      return a->geometry().bottom() < b->geometry().bottom();
    });
    if (lowest == free.end()) return;
    const QRect row = (*lowest)->geometry();
    QRect box;
    for (const QWidget* b : free)
      if (b->y() <= row.bottom() && row.top() <= b->geometry().bottom()) box |= b->geometry();
    if (std::any_of(others.begin(), others.end(), [&box](const QWidget* c) { return c->y() > box.bottom(); })) return;
    for (QWidget* b : free)
      if (box.contains(b->geometry())) band_.push_back({b, b->geometry()});
    bandBox_ = box;
  }
  bool isKept(const QWidget* c) const {
    return std::any_of(band_.begin(), band_.end(), [c](const Kept& k) { return k.widget == c; });
  }
  // The area above the buttons, the buttons as far up and left as the window is smaller, the
  // row no further left than the window's edge.
  void lay() {
    if (!area_) return;
    const QSize now = w_->size();
    const int up = std::max(0, designed_.height() - now.height());
    const int left = band_.empty() ? 0 : std::clamp(designed_.width() - now.width(), 0, bandBox_.left());
    const int bandTop = band_.empty() ? designed_.height() : bandBox_.top();
    area_->setGeometry(0, 0, now.width(), std::max(0, bandTop - up));
    for (const Kept& k : band_)
      if (k.widget) k.widget->move(k.designed.topLeft() - QPoint(left, up));
  }

  QWidget* w_;
  QSize designed_;
  bool fixed_ = true;
  QPointer<QScrollArea> area_;
  std::vector<Kept> band_;
  QRect bandBox_;
};

Fitted* fittedOf(const QWidget* w) {
  for (QObject* o : w->children())
    if (o->objectName() == kFittedName) return static_cast<Fitted*>(o);
  return nullptr;
}

QRect availableFor(const QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

// The frame the window system puts round a window: its own where it had one, else the largest
// of the windows that show (the window manager frames them alike). Before the first framed
// window none is known: the fitting once the window shows has its own.
QMargins frameOf(const QWidget* w) {
  if (w->windowFlags() & Qt::FramelessWindowHint) return {};
  if (const QWindow* own = w->windowHandle(); own && !own->frameMargins().isNull()) return own->frameMargins();
  QMargins most;
  for (const QWindow* other : QGuiApplication::topLevelWindows()) {
    if (!other->isVisible() || (other->flags() & Qt::FramelessWindowHint)) continue;
    const QMargins m = other->frameMargins();
    most = QMargins(std::max(most.left(), m.left()), std::max(most.top(), m.top()), std::max(most.right(), m.right()),
                    std::max(most.bottom(), m.bottom()));
  }
  return most;
}

// Fits `w` with `frame` round it into its screen's available geometry; one that shows already
// is moved where its frame lies whole in it.
void fit(QWidget* w, const QMargins& frame, bool shown) {
  const QRect avail = availableFor(w);
  const QSize room(avail.width() - frame.left() - frame.right(), avail.height() - frame.top() - frame.bottom());
  if (room.isEmpty()) return;
  Fitted* fitted = fittedOf(w);
  const QSize designed = fitted ? fitted->designed() : w->size();
  const QSize size = designed.boundedTo(room);
  if (fitted) {
    fitted->setSize(size);
  } else if (size != designed) {
    const bool fixed = w->minimumSize() == w->maximumSize();
    QSize least = w->minimumSize();
    if (const QLayout* layout = w->layout()) least = least.expandedTo(layout->totalMinimumSize());
    if (!fixed && least.width() <= size.width() && least.height() <= size.height()) {
      // Its controls have their room in less: it only shrinks.
      w->resize(size);
    } else {
      fitted = new Fitted(w);
      fitted->keepFixed(fixed);
      if (!fixed) w->setMinimumSize(w->minimumSize().boundedTo(size));
      fitted->wrap();
      fitted->setSize(size);
    }
  }
  if (!shown) return;
  const QSize outer = w->size().grownBy(frame);
  const QPoint at(std::clamp(w->x(), avail.left(), std::max(avail.left(), avail.right() + 1 - outer.width())),
                  std::clamp(w->y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - outer.height())));
  if (at != w->pos()) w->move(at);
}

// Fits each window as it shows, with the frame it is likely to get, and again once it is
// exposed, with the frame it got.
class ScreenFit final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (fitsItself(w)) return false;
      fit(w, frameOf(w), false);
      waiting_.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
      if (!waiting_.contains(w)) waiting_ << w;
    } else if (e->type() == QEvent::Expose && watched->isWindowType() && !waiting_.isEmpty()) {
      auto* window = static_cast<QWindow*>(watched);
      for (qsizetype i = 0; i < waiting_.size(); ++i) {
        QWidget* shown = waiting_.at(i);
        if (!shown || shown->windowHandle() != window || !window->isExposed()) continue;
        waiting_.removeAt(i);
        if (!fitsItself(shown)) fit(shown, frameOf(shown), true);
        break;
      }
    }
    return false;
  }

 private:
  // Controls, menus and tool tips; the windows the window system sizes; and a main window (a
  // window of no owner, not a dialog), which the program shows maximised or full screen and
  // which lays itself out for whatever size it is given.
  static bool fitsItself(const QWidget* w) {
    if (!w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return true;
    switch (w->windowType()) {
      case Qt::Dialog:
      case Qt::Sheet:
      case Qt::Drawer:
      case Qt::Tool:
      case Qt::SplashScreen:
        break;
      default:
        return true;
    }
    return (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
  }

  QList<QPointer<QWidget>> waiting_;
};

}  // namespace

void fitWindowsToTheirScreens() {
  static QPointer<ScreenFit> filter;
  if (filter || !qApp) return;
  filter = new ScreenFit(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace kv
