/*
 * Keeps keyboard focus on the word box across spells when it is disabled. A filter object,
 * parented to the box, follows the application's focus changes. When focus leaves the disabled
 * box, it notes the widget that received it. Once the box is enabled again, it takes focus back if
 * focus is still on that widget or nowhere.
 */
#include "mainwindow/wordboxfocus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace kv {

namespace {

class WordBoxFocus : public QObject {
 public:
  explicit WordBoxFocus(QWidget* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (old && inBox(old) && !box_->isEnabled()) {
        handedOn_ = true;
        handedTo_ = now;
      } else if (handedOn_ && old && old == handedTo_ && now && now->window() == box_->window()) {
        handedOn_ = false;  // the learner took it on from there (a box opening above is no move)
      }
    });
  }

  bool eventFilter(QObject*, QEvent* e) override {
    // The filter acts only when the box becomes enabled while a hand-off is pending, and it always
    // returns false so the event passes on.
    if (e->type() != QEvent::EnabledChange || !box_->isEnabled() || !handedOn_) return false;
    handedOn_ = false;
    QWidget* now = QApplication::focusWidget();
    if (!now || now == handedTo_) box_->setFocus(Qt::OtherFocusReason);
    return false;
  }

 private:
  bool inBox(const QWidget* w) const { return w == box_ || box_->isAncestorOf(w); }

  QWidget* box_;  // the parent: it outlives this
  bool handedOn_ = false;
  QPointer<QWidget> handedTo_;
};

}  // namespace

void keepWordBoxFocus(QWidget* wordBox) {
  if (wordBox) new WordBoxFocus(wordBox);
}

}  // namespace kv
