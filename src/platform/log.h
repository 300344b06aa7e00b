#pragma once
// The optional error log "errors.log" in the user folder. Nothing is written unless logging
// was switched on ("/L"); lines are always appended, never rewritten.
#include <QString>

namespace kv::log {

bool enabled();
void setEnabled(bool on);
// The log file's path (user folder + "errors.log").
QString path();
// Test hook: write the log somewhere else.
void setPath(const QString& path);

// Appends "hh:mm:ss - " + text (CR LF) when logging is on.
void write(const QString& text);

// The standard failure line: "Error " + number + " (" + description + ") " + line + tail,
// e.g. error(53, "File not found", 12, " in procedure SaveObjects of Form frmMain").
// A line of 0 or below is left out ("Error 53 (File not found)  in procedure ...").
QString errorLine(int number, const QString& description, int line, const QString& tail);
void error(int number, const QString& description, int line, const QString& tail);
// Same, with the description of the number.
void error(int number, int line, const QString& tail);

}  // namespace kv::log

namespace kv {
inline void WriteLog(const QString& text) { log::write(text); }
}  // namespace kv
