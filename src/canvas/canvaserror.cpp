/*
 * Maps exceptions to error numbers and text, and writes the failure log lines.
 */
#include "canvas/canvaserror.h"

#include "platform/convert.h"
#include "platform/log.h"

namespace kv {

int errorNumberOf(const std::exception& e) {
  // Tested in this order because CommandError and overflow_error both derive from runtime_error;
  // any other type falls to 5.
  if (auto c = dynamic_cast<const CommandError*>(&e)) return c->number();
  if (dynamic_cast<const std::overflow_error*>(&e)) return convert::ErrOverflow;
  if (dynamic_cast<const std::logic_error*>(&e)) return 91;
  return 5;
}

QString errorTextOf(const std::exception& e) {
  const QString what = QString::fromStdString(e.what());
  // An empty message falls back to the number's standard description.
  return what.isEmpty() ? convert::errorDescription(errorNumberOf(e)) : what;
}

void logFailure(const std::exception& e, const QString& tail) {
  // The canvas procedures number no lines: their error lines carry 0 there.
  log::error(errorNumberOf(e), errorTextOf(e), 0, tail);
}

}  // namespace kv
