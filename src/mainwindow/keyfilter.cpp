#include "mainwindow/keyfilter.h"

#include "canvas/menucommands.h"
#include "canvas/tilefocus.h"
#include "core/buttonkeys.h"
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "fill/keyboard.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"

#include <QApplication>
#include <QKeyEvent>

namespace kv {

WindowKeyFilter::WindowKeyFilter(MainWindow& w) : QObject(&w), w_(&w) {}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !w_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != w_) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // The same event passing on to a parent of the control that saw it first.
  if (e == handled_ && k->timestamp() == stamp_ && handledAt_ && widget != handledAt_ &&
      widget->isAncestorOf(handledAt_))
    return false;
  handled_ = e;
  handledAt_ = widget;
  stamp_ = k->timestamp();
  return handle(QApplication::focusWidget(), *k);
}

bool WindowKeyFilter::handle(QWidget* first, const QKeyEvent& k) {
  MainWindow& w = *w_;
  const int key = k.key();
  const Qt::KeyboardModifiers modifiers = k.modifiers();
  if (key == Qt::Key_F1)
    w.openHelpFromKey();
  else if (key == Qt::Key_Escape) {
    w.stopCopyingOnEsc();
    w.closeNotesOnEsc();
  } else if (isMenuKey(&k) && first && first == w.picCanvas() && !FocusedTile(w.board())) {
    w.showMainMenuOverCanvas();
    return true;
  } else if (copyingStripKey(w, key, modifiers)) {
    return false;
  }

  // The shortcuts run the rows that carry them; Esc asks a running spread to stop.
  MenuHost& host = fillHostOf(w);
  if (key == Qt::Key_Escape && fillBusy(host)) {
    host.setCancelRequested(true);
    return false;
  }
  const int code = keyAsciiOf(key, modifiers);
  // Ctrl+H is no key of a text field, so the tip comes from the word box as well; Backspace,
  // which carries the same code, stays the field's.
  const bool tipKey = key == Qt::Key_H && (modifiers & Qt::ControlModifier);
  if (code == 0 || (!tipKey && !shortcutGateOpen(QApplication::focusWidget()))) return false;
  RunShortcut(w.board(), code);
  return false;
}

}  // namespace kv
