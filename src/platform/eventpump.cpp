/*
 * A shared timer, started on first use, tracks the last event pass; DoEvents restarts it even when
 * there is no application object.
 */
#include "platform/eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kv {
namespace {
QElapsedTimer& lastPass() {
  static QElapsedTimer t;
  if (!t.isValid()) t.start();
  return t;
}
constexpr int kIntervalMs = 30;
}  // namespace

bool InputPending() { return lastPass().elapsed() >= kIntervalMs; }

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  lastPass().restart();
}

}  // namespace kv
