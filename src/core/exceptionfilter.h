#pragma once
// What happens to failures nobody caught. A C++ exception that reaches the event loop is
// logged and the program goes on with its next event; a fatal signal (segmentation fault,
// arithmetic error, illegal instruction, bus error) is logged with async-signal-safe writes
// and the program ends, leaving its backup file for the recovery question of the next start.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

class KvApplication : public QApplication {
 public:
  KvApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event delivery; an exception it throws is logged (see below) and the delivery
// counts as not handled, so the event loop goes on with the next event.
bool deliverGuarded(const std::function<bool()>& deliver, QObject* receiver);

// Logs an exception that escaped an event handler: "*** Unhandled Exception: <name> at 0 ***"
// and the error line of error 10000.
void logUnhandledException(const QString& name, const QString& where);

// Name of a processor exception code ("Access Violation" ...; unknown codes as
// "Unknown (&H0000ABCD)").
QString GetExceptionName(uint32_t code);

// Installs (removes) the handlers of the fatal signals. Installing again refreshes the log
// file they write to, so call it after logging has been switched on.
void installExceptionFilter();
void removeExceptionFilter();

}  // namespace kv
