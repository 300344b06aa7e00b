#pragma once
// A window the program makes once and shows again and again (a box keeps its look between
// calls) goes once the program's event loop has ended, when every loop of a box has returned.
// One the end cut short would otherwise stay registered as the modal window, and none may
// outlive the application, which is gone before the statics that keep them.
#include <QCoreApplication>
#include <QObject>

namespace kv {

template <class Window>
Window* keptUntilTheLoopEnds(Window* window) {
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
  return window;
}

}  // namespace kv
