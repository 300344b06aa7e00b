#include "platform/settingsarea.h"

#include "platform/folders.h"
#include "platform/ini.h"

#include <optional>

namespace kv::settingsarea {
namespace {
std::optional<IniDocument> g_doc;
QString g_path;

IniDocument& doc() {
  const QString path = folders::settingsFile();
  if (!g_doc || g_path != path) {
    g_path = path;
    g_doc = IniDocument::fromFile(path);
  }
  return *g_doc;
}
}  // namespace

bool hasKey(const QString& section, const QString& key) { return doc().hasKey(section, key); }

QString get(const QString& section, const QString& key, const QString& fallback) {
  IniDocument& d = doc();
  if (!d.hasKey(section, key)) return fallback;
  return d.value(section, key);
}

bool save(const QString& section, const QString& key, const QString& value, QString* error) {
  IniDocument& d = doc();
  IniDocument before = d;
  d.setValue(section, key, value);
  if (!d.save(g_path, error)) {
    d = before;  // what is not on disk is not stored
    return false;
  }
  return true;
}

bool saveMany(const QString& section, const QList<QPair<QString, QString>>& values,
              QString* error) {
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
  IniDocument& d = doc();
  if (!d.hasKey(section, key)) return true;
  // Rebuild the section without the key.
  IniDocument before = d;
  const QStringList ks = d.keys(section);
  QList<QPair<QString, QString>> kept;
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
