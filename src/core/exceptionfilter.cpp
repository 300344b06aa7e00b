/*
 * Catches failures in two ways. KvApplication::notify routes every event through deliverGuarded,
 * which turns a thrown exception into log entries and reports the event as not handled.
 * installExceptionFilter sets a handler for crash signals that writes a last line and the log's
 * closing lines, then lets the signal end the program. installExceptionFilter first copies the log
 * path, the logging state and the UTC offset into globals, because onFatalSignal reads only those.
 * It must be called again when logging is switched on later, as StartLogForSecondCopy does.
 */
#include "core/exceptionfilter.h"

#include "platform/convert.h"
#include "platform/log.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QWidget>
#include <exception>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <ctime>

namespace kv {
namespace {
// Everything the signal handler needs, prepared beforehand: it may not allocate or lock.
char g_logPath[4096];
// A snapshot of log::enabled() taken at install time; the handler writes the log only when it was
// true.
bool g_logOn = false;
long g_utcOffset = 0;  // seconds east of UTC, for the entry's time
const int kSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGBUS};
// A stack of its own for the handler: after a stack overflow the thread's stack has no room
// left to run it.
alignas(16) char g_altStack[64 * 1024];

// "hh:mm:ss - ", the time that begins each line.
constexpr size_t kTimePrefix = 11;

// Given pos below cap, copies s while room is left for the terminator and always ends the text
// with 0. A long text is cut rather than running past cap, and the new end is returned.
size_t append(char* buf, size_t pos, size_t cap, const char* s) {
  while (*s && pos + 1 < cap) buf[pos++] = *s++;
  buf[pos] = 0;
  return pos;
}

// Writes exactly two digits and no terminator, so the caller leaves room and ends the text itself;
// 7 gives "07" and 123 gives "23".
size_t append2(char* buf, size_t pos, long v) {
  buf[pos++] = char('0' + (v / 10) % 10);
  buf[pos++] = char('0' + v % 10);
  return pos;
}

// Gives the same names that GetExceptionName uses, so signal faults and named exception codes read
// alike in the log.
const char* signalName(int sig, int code) {
  switch (sig) {
    case SIGSEGV:
      return "Access Violation";
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? "Privileged Instruction" : "Illegal Instruction";
    case SIGBUS:
      return "Data Type Misalignment";
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV:
          return "Integer Divide By Zero";
        case FPE_INTOVF:
          return "Integer Overflow";
        case FPE_FLTDIV:
          return "Divide By Zero";
        case FPE_FLTOVF:
          return "Float Overflow";
        case FPE_FLTUND:
          return "Float Underflow";
        case FPE_FLTRES:
          return "Floating Point Inexact Result";
        default:
          return "Invalid Operation";
      }
    default:
      return "Unknown";
  }
}

// Uses only open, write and close and buffers prepared in advance, since a signal handler may
// interrupt code that holds locks or is allocating.
void onFatalSignal(int sig, siginfo_t* info, void*) {
  char line[256];
  size_t n = 0;
  // The time of day comes from the offset taken at install. The double modulo keeps it in 0..86399
  // even for a negative t, and 3725 seconds past midnight prints "01:02:05".
  long t = static_cast<long>(time(nullptr)) + g_utcOffset;
  long day = ((t % 86400) + 86400) % 86400;
  n = append2(line, n, day / 3600);
  line[n++] = ':';
  n = append2(line, n, (day / 60) % 60);
  line[n++] = ':';
  n = append2(line, n, day % 60);
  line[n] = 0;
  n = append(line, n, sizeof line, " - *** Unhandled Exception: ");
  n = append(line, n, sizeof line, signalName(sig, info ? info->si_code : 0));
  n = append(line, n, sizeof line, " at 0 ***\r\n");
  if (g_logOn) {
    // The fault is the reason the run ends: the log's closing lines follow it, saying so.
    char end[256];
    size_t m = 0;
    for (const char* closing : {"Event: Application ended unexpectedly\r\n", "*** Error-logging ended ***\r\n"}) {
      // Each closing line gets the same "hh:mm:ss - " prefix, copied from the fault line.
      for (size_t i = 0; i < kTimePrefix && m + 1 < sizeof end; ++i) end[m++] = line[i];
      m = append(end, m, sizeof end, closing);
    }
    int fd = open(g_logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
      ssize_t w = write(fd, line, n);
      w = write(fd, end, m);
      (void)w;
      close(fd);
    }
  }
  // The message also goes to standard error without the time prefix, whether or not the log is on.
  ssize_t w = write(STDERR_FILENO, "Kalvento: ", 10);
  w = write(STDERR_FILENO, line + kTimePrefix, n - kTimePrefix);
  (void)w;
  // Back to the default action, which ends the program with this signal.
  signal(sig, SIG_DFL);
  raise(sig);
}
// The window an event went to, for the log line; "" for objects that are not widgets.
QString windowName(QObject* receiver) {
  auto* w = qobject_cast<QWidget*>(receiver);
  return w && w->window() ? w->window()->objectName() : QString();
}
}  // namespace

KvApplication::KvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Every event delivery in the application passes through here, so an exception thrown by any
// handler is caught before it leaves the event loop.
bool KvApplication::notify(QObject* receiver, QEvent* event) {
  return deliverGuarded([&] { return QApplication::notify(receiver, event); }, receiver);
}

// The program's own runtime errors log their number and text under the module scope. Other
// standard exceptions and unknown throws are logged with the receiving window's name, and every
// caught case returns false, as for an event nobody handled.
bool deliverGuarded(const std::function<bool()>& deliver, QObject* receiver) {
  try {
    return deliver();
  } catch (const convert::RuntimeError& e) {
    log::Scope("notify", "Module modMain").error(e.number, e.description, 0);
  } catch (const std::exception& e) {
    logUnhandledException(QString::fromLocal8Bit(e.what()), windowName(receiver));
  } catch (...) {
    logUnhandledException(QStringLiteral("Unknown exception"), windowName(receiver));
  }
  return false;
}

// Writes a raw line in the same form as the signal handler's, then an error entry scoped to the
// receiving form, or to the module when the receiver is not a widget.
void logUnhandledException(const QString& name, const QString& where) {
  WriteLog(QStringLiteral("*** Unhandled Exception: ") + name + QStringLiteral(" at 0 ***"));
  log::Scope(QStringLiteral("notify"),
             where.isEmpty() ? QStringLiteral("Module modMain") : QStringLiteral("Form ") + where)
      .error(convert::ErrUnhandledException, name, 0);
}

// Codes not listed print as eight upper-case hex digits, so 0x1234 gives "Unknown (&H00001234)".
QString GetExceptionName(uint32_t code) {
  switch (code) {
    case 0x80000001u:
      return QStringLiteral("Guard Page Violation");
    case 0x80000002u:
      return QStringLiteral("Data Type Misalignment");
    case 0x80000003u:
      return QStringLiteral("Breakpoint");
    case 0x80000004u:
      return QStringLiteral("Single Step");
    case 0xC0000005u:
      return QStringLiteral("Access Violation");
    case 0xC0000006u:
      return QStringLiteral("In Page Error");
    case 0xC0000008u:
      return QStringLiteral("Invalid Handle");
    case 0xC000001Du:
      return QStringLiteral("Illegal Instruction");
    case 0xC0000025u:
      return QStringLiteral("Non Continuable Exception");
    case 0xC0000026u:
      return QStringLiteral("Invalid Disposition");
    case 0xC000008Cu:
      return QStringLiteral("Array Bounds Exceeded");
    case 0xC000008Du:
      return QStringLiteral("Float Denormal Operand");
    case 0xC000008Eu:
      return QStringLiteral("Divide By Zero");
    case 0xC000008Fu:
      return QStringLiteral("Floating Point Inexact Result");
    case 0xC0000090u:
      return QStringLiteral("Invalid Operation");
    case 0xC0000091u:
      return QStringLiteral("Float Overflow");
    case 0xC0000092u:
      return QStringLiteral("Float Stack Check");
    case 0xC0000093u:
      return QStringLiteral("Float Underflow");
    case 0xC0000094u:
      return QStringLiteral("Integer Divide By Zero");
    case 0xC0000095u:
      return QStringLiteral("Integer Overflow");
    case 0xC0000096u:
      return QStringLiteral("Privileged Instruction");
    case 0xC00000FDu:
      return QStringLiteral("Stack Overflow");
    case 0xC000013Au:
      return QStringLiteral("Control-C Exit");
    default:
      return QStringLiteral("Unknown (&H") + QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper() + u')';
  }
}

void installExceptionFilter() {
  const QByteArray path = QFile::encodeName(log::path());
  // The path is cut to fit the buffer and terminated, so the handler always has a C string to
  // open.
  const size_t n = std::min(sizeof g_logPath - 1, static_cast<size_t>(path.size()));
  memcpy(g_logPath, path.constData(), n);
  g_logPath[n] = 0;
  g_logOn = log::enabled();
  g_utcOffset = QDateTime::currentDateTime().offsetFromUtc();
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_sp = g_altStack;
  ss.ss_size = sizeof g_altStack;
  // If the separate stack cannot be set, the handler runs on the normal stack without SA_ONSTACK.
  const bool altStack = sigaltstack(&ss, nullptr) == 0;
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = onFatalSignal;
  // SA_RESETHAND restores the default action on entry, so a second fault inside the handler ends
  // the program rather than re-entering it.
  sa.sa_flags = SA_SIGINFO | SA_RESETHAND | (altStack ? SA_ONSTACK : 0);
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) sigaction(s, &sa, nullptr);
}

// Hands the four signals back to their default action; the prepared globals stay as they were.
void removeExceptionFilter() {
  for (int s : kSignals) signal(s, SIG_DFL);
}

}  // namespace kv
