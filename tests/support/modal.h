#pragma once
// Acting on a real modal window from inside its own event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kv::test {

// Runs `act` on the modal window as soon as its loop shows it.
inline void whenShown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

}  // namespace kv::test
