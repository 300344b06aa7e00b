#pragma once
// The optional error log "errors.log" in the user folder. Nothing is written unless logging
// was switched on ("/L"); entries are always appended, so a failed read can never empty it.
#include <QString>

namespace kv::log {

bool enabled();
void setEnabled(bool on);
// The log file's path (user folder + "errors.log").
QString path();
// Test hook: write the log somewhere else.
void setPath(const QString& path);

// Appends "hh:mm:ss - " + text trimmed of blanks (CR LF) when logging is on. Never reports
// a failure.
void write(const QString& text);

// The shapes of the log's lines. `line` identifies the failing statement within its
// procedure, 0 where there is none.
// "Error " + number + " (" + description + ") " + line + tail, e.g.
// errorLine(53, "File not found", 12, " in procedure SaveObjects of Form frmMain").
QString errorLine(int number, const QString& description, int line, const QString& tail);
// Without a line number: "Error " + number + " (" + description + tail, where the tail
// begins with ")", e.g. ") in procedure Form_Load of Form frmSplash".
QString shortErrorLine(int number, const QString& description, const QString& tail);
// "(Module) " + module + "::Function " + procedure + "(Line: " + line + ") " + number + " " +
// description.
QString moduleErrorLine(const QString& module, const QString& procedure, int line, int number,
                        const QString& description);
// window + "::Sub " + procedure + "(" + line + ") " + number + " " + description.
QString windowErrorLine(const QString& window, const QString& procedure, int line, int number,
                        const QString& description);
// "Event: In procedure " + procedure + " of Form " + window.
QString entryLine(const QString& procedure, const QString& window);
// " in procedure " + procedure + " of Form " + window: the tail of an error line.
QString procedureTail(const QString& procedure, const QString& window);

void error(int number, const QString& description, int line, const QString& tail);
// Same, with the description of the number.
void error(int number, int line, const QString& tail);
void shortError(int number, const QString& description, const QString& tail);
void entry(const QString& procedure, const QString& window);

}  // namespace kv::log

namespace kv {
inline void WriteLog(const QString& text) { log::write(text); }
}  // namespace kv
