#pragma once
// Failures inside canvas operations and menu commands. A command that fails throws; the
// procedure or press that runs it catches, writes the log line and goes on with its next
// step. Error 20001 (a dialog was cancelled) ends a press silently.
#include <QString>
#include <exception>
#include <stdexcept>

namespace kv {

class CommandError : public std::runtime_error {
 public:
  CommandError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// The error number a failure stands for (overflow 6, a missing object 91, else 5).
int errorNumberOf(const std::exception& e);
QString errorTextOf(const std::exception& e);
// Writes the standard failure line with line number 0 and the procedure's tail.
void logFailure(const std::exception& e, const QString& tail);
// Runs one step of a handler; a failure is logged with `tail` and the handler goes on.
template <class Step>
void runLogged(const QString& tail, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
}

}  // namespace kv
