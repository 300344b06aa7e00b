#pragma once
// The window's one key filter. Every key typed anywhere in the main window reaches the
// window's shortcuts before the control that has the focus, and is never taken away from it:
// F1 help, Esc (stop a preparation, close the notes), the context-menu key (or Shift+F10) on the canvas, and the
// filling operations' Ctrl+letter and Backspace shortcuts. Only the context-menu key that opened
// the canvas's main menu stays there: the command chosen may have ringed a tile, whose own menu
// the same press must not open as well.
#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace kv {

class MainWindow;

class WindowKeyFilter : public QObject {
 public:
  explicit WindowKeyFilter(MainWindow& w);
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // True when the key was spent (it opened the main menu).
  bool handle(QWidget* first, const QKeyEvent& k);

  QPointer<MainWindow> w_;
  // A key event climbs the parents of the control it was sent to when that control leaves
  // it. It is handled once, where it was seen first; a command that showed a box may have
  // left no focus control behind, so that is remembered rather than read again.
  const QEvent* handled_ = nullptr;
  QPointer<QWidget> handledAt_;
  quint64 stamp_ = 0;
};

}  // namespace kv
