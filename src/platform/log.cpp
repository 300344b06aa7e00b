/*
 * Writes timestamped lines to an append-only log file and builds the text of its error and entry
 * lines. Two globals are shared by every call: g_enabled gates every write, and g_path, when
 * empty, sends writes to the user folder's "errors.log". The line builders only format strings.
 * The error, shortError and entry functions pass their built line to write, so they too write
 * nothing until setEnabled(true). Scope stores a procedure and owner once and supplies the
 * matching tail to each error call.
 */
#include "platform/log.h"

#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QTime>

namespace kv::log {
namespace {
using text::trimBlanks;
// Starts false: nothing reaches the file until setEnabled(true) is called.
bool g_enabled = false;
QString g_path;

}  // namespace

bool enabled() { return g_enabled; }
void setEnabled(bool on) { g_enabled = on; }
// Resolved on every write, so a setPath call applies from the next line on.
QString path() { return g_path.isEmpty() ? folders::userFile(QStringLiteral("errors.log")) : g_path; }
void setPath(const QString& p) { g_path = p; }

void write(const QString& text) {
  if (!g_enabled) return;
  QFile f(path());
  // The file is opened anew for each line and closed when `f` goes out of scope; a failed open
  // drops the line without a report.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" - ") +
                       trimBlanks(text) + QStringLiteral("\r\n");
  f.write(text::encode(line));
}

QString errorLine(int number, const QString& description, int line, const QString& tail) {
  return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description +
         QStringLiteral(") ") + QString::number(line < 0 ? 0 : line) + tail;
}

QString shortErrorLine(int number, const QString& description, const QString& tail) {
  return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description + tail;
}

QString moduleErrorLine(const QString& module, const QString& procedure, int line, int number,
                        const QString& description) {
  return QStringLiteral("(Module) ") + module + QStringLiteral("::Function ") + procedure + QStringLiteral("(Line: ") +
         QString::number(line) + QStringLiteral(") ") + QString::number(number) + u' ' + description;
}

QString windowErrorLine(const QString& window, const QString& procedure, int line, int number,
                        const QString& description) {
  return window + QStringLiteral("::Sub ") + procedure + u'(' + QString::number(line) + QStringLiteral(") ") +
         QString::number(number) + u' ' + description;
}

QString entryLine(const QString& procedure, const QString& window) {
  // Uses Scope's own shape with owner "Form " + window, so the two entry lines cannot drift apart.
  return Scope(procedure, QStringLiteral("Form ") + window).entryLine();
}

QString Scope::entryLine(const QString& detail) const {
  return QStringLiteral("Event: In procedure ") + procedure_ + QStringLiteral(" of ") + owner_ + detail;
}

void Scope::enter(const QString& detail) const { write(entryLine(detail)); }

QString Scope::tail() const { return QStringLiteral(" in procedure ") + procedure_ + QStringLiteral(" of ") + owner_; }

void Scope::error(int number, const QString& description, int line) const {
  log::error(number, description, line, tail());
}

void Scope::error(int number, int line) const { log::error(number, line, tail()); }

void Scope::shortError(int number, const QString& description) const {
  // The leading ")" closes the description's parenthesis, giving "Error 5 (desc) in procedure P of
  // Form frmMain".
  log::shortError(number, description, QStringLiteral(")") + tail());
}

void leftOut(const QString& path, qint64 bytes) {
  write(QStringLiteral("Event: Read only the start of %1, %2 bytes left out").arg(path).arg(bytes));
}

void error(int number, const QString& description, int line, const QString& tail) {
  write(errorLine(number, description, line, tail));
}

// The description comes from the error number itself.
void error(int number, int line, const QString& tail) { error(number, convert::errorDescription(number), line, tail); }

void shortError(int number, const QString& description, const QString& tail) {
  write(shortErrorLine(number, description, tail));
}

void entry(const QString& procedure, const QString& window) { write(entryLine(procedure, window)); }

}  // namespace kv::log
