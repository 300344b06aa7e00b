/*
 * Keeps the settings file as one cached IniDocument, read on first access and again when the
 * settings path changes or reload() drops it. Readers all go through doc(). Each writer first
 * refuses when an existing file failed to read, then edits the cache and saves the whole file. If
 * the save fails, it puts back the copy taken before the edit, so the cache matches what is on
 * disk.
 */
#include "platform/settingsarea.h"

#include "platform/folders.h"
#include "platform/ini.h"

#include <QFileInfo>

#include <optional>

namespace kv::settingsarea {
namespace {
std::optional<IniDocument> g_doc;
QString g_path;
bool g_unreadable = false;  // the file is there but could not be read

IniDocument& doc() {
  const QString path = folders::settingsFile();
  // Comparing paths makes the cache follow folders::settingsFile() when it names another file.
  if (!g_doc || g_path != path) {
    g_path = path;
    bool ok = false;
    g_doc = IniDocument::fromFile(path, &ok);
    // Only a file that exists yet failed to read blocks writing; an absent file leaves writing
    // allowed.
    g_unreadable = !ok && QFileInfo::exists(path);
  }
  return *g_doc;
}

// Writing over a settings file that could not be read would lose every other value in it.
bool writable(QString* error) {
  // Loading first makes g_unreadable describe the current path before it is checked.
  doc();
  if (!g_unreadable) return true;
  if (error) *error = QStringLiteral("Die Datei der Einstellungen kann nicht gelesen werden: ") + g_path;
  return false;
}
}  // namespace

bool hasKey(const QString& section, const QString& key) { return doc().hasKey(section, key); }

QString get(const QString& section, const QString& key, const QString& fallback) {
  IniDocument& d = doc();
  if (!d.hasKey(section, key)) return fallback;
  return d.value(section, key);
}

QString text(const QString& section, const QString& key, const QString& fallback) {
  IniDocument& d = doc();
  return d.hasKey(section, key) ? d.text(section, key) : fallback;
}

bool save(const QString& section, const QString& key, const QString& value, QString* error) {
  if (!writable(error)) return false;
  IniDocument& d = doc();
  IniDocument before = d;
  d.setValue(section, key, value);
  if (!d.save(g_path, error)) {
    d = before;  // what is not on disk is not stored
    return false;
  }
  return true;
}

bool saveMany(const QString& section, const QList<QPair<QString, QString>>& values, QString* error) {
  if (!writable(error)) return false;
  IniDocument& d = doc();
  IniDocument before = d;
  for (const auto& kv : values) d.setValue(section, kv.first, kv.second);
  if (!d.save(g_path, error)) {
    d = before;
    return false;
  }
  return true;
}

bool remove(const QString& section, const QString& key, QString* error) {
  if (!writable(error)) return false;
  IniDocument& d = doc();
  // An absent key counts as already removed: true, and the file is not written.
  if (!d.hasKey(section, key)) return true;
  // Rebuild the section without the key.
  IniDocument before = d;
  const QStringList ks = d.keys(section);
  QList<QPair<QString, QString>> kept;
  // Matching ignores case, so a key stored as "path" is dropped for a request naming "Path".
  for (const QString& k : ks)
    if (k.compare(key, Qt::CaseInsensitive) != 0) kept.append({k, d.value(section, k)});
  d.removeSection(section);
  for (const auto& kv : kept) d.setValue(section, kv.first, kv.second);
  if (!d.save(g_path, error)) {
    d = before;
    return false;
  }
  return true;
}

QStringList keys(const QString& section) { return doc().keys(section); }

void reload() { g_doc.reset(); }

}  // namespace kv::settingsarea
