#pragma once
// The per-user settings area: sections "Settings", "Path", "Web" and "MemoryGame" of one INI
// file. All values are text; names match without regard to case; a key present with an empty
// value is not missing. The file is read as written (`IniDocument::fromFile`): only `text`
// composes.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kv::settingsarea {

bool hasKey(const QString& section, const QString& key);
// The stored value as written, or `fallback` when the key is missing: what paths, numbers and
// truth values are read from. A path names the file that was chosen, also where its name
// writes an umlaut as a letter and a mark (as a zip made on a Mac unpacks).
QString get(const QString& section, const QString& key, const QString& fallback = QString());
// The stored value composed (`text::composed`), for a value that is text a learner reads (a
// page's title, the names of a best list); `fallback` when the key is missing.
QString text(const QString& section, const QString& key, const QString& fallback = QString());
// Stores the value and writes the file at once (atomically). False when the file could not
// be written; `error` then holds the reason.
bool save(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
// Stores several values of one section with a single write: all or none.
bool saveMany(const QString& section, const QList<QPair<QString, QString>>& values, QString* error = nullptr);
bool remove(const QString& section, const QString& key, QString* error = nullptr);
QStringList keys(const QString& section);

// Test seam: the file is read again on next access. TempEnv (tests/support/fakes.h) calls it
// with each new home, and tests that write the file themselves or read back what was saved.
void reload();

}  // namespace kv::settingsarea
