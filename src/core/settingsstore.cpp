/*
 * Keeps every setting as text in a table with one row per setting, built from the KV_SETTINGS
 * list, and reads and writes that table through the "Settings" section of the settings area.
 * Callers name a row by its holder or its key, with case ignored. Changes go through setText,
 * setCheck or setOption. These setters check the value against the row's kind and emit
 * valueChanged with the holder's name only when the stored text really changes. put keeps a
 * converted integer beside each text. saveAll writes all keys at once, in the order given by
 * savePosition.
 */
#include "core/settingsstore.h"

#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"

#include <QHash>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {
namespace {
// Every key is read and written under this one section.
const QString kSection = QStringLiteral("Settings");
const log::Scope kGetSettingsLog("GetSettings", "Form frmOptions");
}  // namespace

const std::vector<SettingDef>& SettingsStore::table() {
  // Each row is built once, in KV_SETTINGS order, and that order is also the row index that
  // Setting values and indexOf use.
  static const std::vector<SettingDef> t = {
#define KV_SETTING_ROW(name, accessor, holder, kind, typed, initial, missing, emptyFill, group, save) \
  {#name, holder, SettingKind::kind, typed, initial, missing, emptyFill, group, save},
      KV_SETTINGS(KV_SETTING_ROW)
#undef KV_SETTING_ROW
  };
  return t;
}

const QStringList& SettingsStore::saveOrder() {
  static const QStringList order = [] {
    QStringList keys(qsizetype(table().size()));
    // savePosition counts from 1, so a row with savePosition 3 lands at index 2; each position
    // must occur exactly once to fill every slot.
    for (const SettingDef& d : table()) keys[d.savePosition - 1] = QLatin1String(d.key);
    return keys;
  }();
  return order;
}

QString SettingsStore::defaultStemList() { return folders::appFolder() + QStringLiteral("text/Hauptbausteine.Txt"); }

SettingsStore::SettingsStore() {
  values_.resize(table().size());
  checks_.resize(table().size());
  // Each row starts with its initial text, so checks_ matches it from the start.
  for (size_t i = 0; i < table().size(); ++i) put(i, QString::fromLatin1(table()[i].initial));
}

namespace {
// The row a name (holder or key, case ignored) stands for; -1 when none. Values are read
// all the time (the word check reads one per word), so names in ASCII, which are all the
// program uses, are found by hash; any other name is compared row by row with Qt's case
// rule, which also lets a few other letters stand for ASCII ones.
int rowOf(const QString& name) {
  constexpr qsizetype kLongest = 64;
  // Two lowercased names per row, holder first and then key, so names[2*i] and names[2*i+1] belong
  // to row i.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SettingDef& d : SettingsStore::table())
      for (const char* n : {d.holder, d.key}) {
        std::string lower(n);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        v.push_back(lower);
      }
    return v;
  }();
  static const std::unordered_map<std::string_view, int> rows = [] {
    std::unordered_map<std::string_view, int> m;
    // i / 2 maps a name back to its row, e.g. names[5] is row 2's key; emplace ignores a name that
    // an earlier row already has.
    for (size_t i = 0; i < names.size(); ++i) m.emplace(names[i], int(i / 2));  // the first row of a name counts
    return m;
  }();
  char lower[kLongest];
  const qsizetype n = name.size();
  // Names longer than 64 characters would overflow the buffer, so they skip the hash and go row by
  // row.
  bool ascii = n <= kLongest;
  for (qsizetype i = 0; ascii && i < n; ++i) {
    const char16_t c = name[i].unicode();
    ascii = c < 0x80;
    // Only A to Z are lowercased, matching the std::tolower of the stored names for ASCII.
    lower[i] = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
  }
  if (ascii) {
    const auto it = rows.find(std::string_view(lower, size_t(n)));
    return it == rows.end() ? -1 : it->second;
  }
  const auto& t = SettingsStore::table();
  for (size_t i = 0; i < t.size(); ++i)
    if (name.compare(QLatin1String(t[i].holder), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String(t[i].key), Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  return -1;
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

// Text that is not an integer counts as 0, so it is not set.
bool checkIsSet(const QString& text) { return convert::toInteger(text).value_or(0) != 0; }
// Converts the text and truncates it into int range, so an oversized value gives INT_MAX rather
// than overflowing.
qint64 wholeOf(const QString& text) { return convert::truncClamped(convert::val(text), kIntMin, kIntMax); }
}  // namespace

int SettingsStore::indexOf(const QString& name) const { return rowOf(name); }

const SettingDef* SettingsStore::find(const QString& name) {
  const int i = rowOf(name);
  return i < 0 ? nullptr : &table()[size_t(i)];
}

bool SettingsStore::isSet(Setting s) const { return checkIsSet(value(s)); }
// The integer beside each text is refreshed on every write, and any text that is not an integer
// gives 0.
void SettingsStore::put(size_t i, const QString& v) {
  values_[i] = v;
  checks_[i] = int(convert::toInteger(v).value_or(0));
}

bool SettingsStore::isOn(Setting s) const { return convert::toBool(value(s)).value_or(false); }
qint64 SettingsStore::whole(Setting s) const { return wholeOf(value(s)); }

QString SettingsStore::storedValue(Setting s) { return areaText(QLatin1String(table()[size_t(s)].key)); }
bool SettingsStore::storedSet(Setting s) { return convert::toBool(storedValue(s)).value_or(false); }
qint64 SettingsStore::storedWhole(Setting s) { return wholeOf(storedValue(s)); }

QString SettingsStore::filtered(const SettingDef& d, const QString& v) const {
  // Only number kinds are filtered. A "-" survives only as the first character of a signed number:
  // "-1a2" gives "-12", "1-2" gives "12", and a plain Number turns "-5" into "5".
  if (d.kind != SettingKind::Number && d.kind != SettingKind::SignedNumber) return v;
  QString out;
  for (int i = 0; i < v.size(); ++i) {
    const QChar c = v[i];
    if (c >= u'0' && c <= u'9')
      out += c;
    else if (d.kind == SettingKind::SignedNumber && c == u'-' && out.isEmpty() && i == 0)
      out += c;
  }
  return out;
}

QString SettingsStore::text(const QString& name) const {
  int i = indexOf(name);
  return i < 0 ? QString() : values_[i];
}

int SettingsStore::check(const QString& name) const {
  const int i = indexOf(name);
  if (i < 0) return 0;
  // A check holds one digit, read here directly (the word check asks for one per word);
  // anything else is converted the general way.
  const QString& v = values_[size_t(i)];
  // A single digit such as "1" gives 1 without the general conversion.
  if (v.size() == 1 && v[0] >= u'0' && v[0] <= u'9') return v[0].unicode() - u'0';
  return static_cast<int>(convert::toInteger(v).value_or(0));
}

bool SettingsStore::option(const QString& name) const { return convert::toBool(text(name)).value_or(false); }

long long SettingsStore::number(const QString& name) const { return wholeOf(text(name)); }

bool SettingsStore::setText(const QString& name, const QString& value) {
  int i = indexOf(name);
  if (i < 0) return false;
  const SettingDef& d = table()[i];
  // Checks and options go through their own setters. Text that does not convert returns false and
  // leaves the value as it was.
  if (d.kind == SettingKind::Check) {
    auto n = convert::toInteger(value);
    if (!n) return false;
    return setCheck(name, static_cast<int>(*n));
  }
  if (d.kind == SettingKind::Option) {
    auto b = convert::toBool(value);
    if (!b) return false;
    return setOption(name, *b);
  }
  QString v = filtered(d, value);
  if (values_[i] != v) {
    put(size_t(i), v);
    emit valueChanged(QLatin1String(d.holder));
  }
  return true;
}

bool SettingsStore::setCheck(const QString& name, int state) {
  int i = indexOf(name);
  // A check takes only the states 0, 1 and 2; any other state, an unknown name or a row of another
  // kind returns false.
  if (i < 0 || table()[i].kind != SettingKind::Check || state < 0 || state > 2) return false;
  QString v = QString::number(state);
  if (values_[i] != v) {
    put(size_t(i), v);
    emit valueChanged(QLatin1String(table()[i].holder));
  }
  return true;
}

bool SettingsStore::setOption(const QString& name, bool on) {
  int i = indexOf(name);
  if (i < 0 || table()[i].kind != SettingKind::Option) return false;
  const auto& t = table();
  // Turning one option on sets every other option with the same group name to "False". Turning it
  // off touches no other option, and options without a group affect none.
  if (on) {
    for (size_t j = 0; j < t.size(); ++j) {
      if (static_cast<int>(j) != i && t[j].group && qstrcmp(t[j].group, t[i].group) == 0 &&
          values_[j] != QLatin1String("False")) {
        put(j, QStringLiteral("False"));
        emit valueChanged(QLatin1String(t[j].holder));
      }
    }
  }
  QString v = convert::boolText(on);
  if (values_[i] != v) {
    put(size_t(i), v);
    emit valueChanged(QLatin1String(t[i].holder));
  }
  return true;
}

QStringList SettingsStore::GetSettings() {
  log::Scope("GetSettings", "Form frmOptions").enter();
  QStringList failed;
  int line = 0;
  // line counts rows from 1 in table order and is the number logged with each error.
  for (const SettingDef& d : table()) {
    ++line;
    const QString key = QLatin1String(d.key);
    // A row without a missing text falls back to the default stem list path.
    const QString missing = d.missing ? QString::fromLatin1(d.missing) : defaultStemList();
    const QString stored = settingsarea::get(kSection, key, missing);
    bool ok = true;
    switch (d.kind) {
      case SettingKind::Check: {
        auto n = convert::toInteger(stored);
        if (!n) {
          kGetSettingsLog.error(convert::ErrTypeMismatch, line);
          ok = false;
        } else if (!setCheck(key, static_cast<int>(*n))) {
          kGetSettingsLog.error(convert::ErrInvalidProperty, line);
          ok = false;
        }
        break;
      }
      case SettingKind::Option: {
        auto b = convert::toBool(stored);
        if (!b) {
          kGetSettingsLog.error(convert::ErrTypeMismatch, line);
          ok = false;
        } else {
          setOption(key, *b);
        }
        break;
      }
      default:
        // Text kinds are taken as read after filtering; their result is not added to failed.
        setText(key, stored);
        break;
    }
    if (!ok) failed << key;
  }
  return failed;
}

void SettingsStore::FillEmptyDefaults() {
  for (const SettingDef& d : table()) {
    if (d.kind != SettingKind::Number && d.kind != SettingKind::SignedNumber && qstrcmp(d.key, "TilvexFile") != 0)
      continue;
    const QString key = QLatin1String(d.key);
    // The stem list file falls back to the program's own list whenever it is blank.
    if (qstrcmp(d.key, "TilvexFile") == 0) {
      if (text(key).trimmed().isEmpty()) setText(key, defaultStemList());
      continue;
    }
    // Number rows without an emptyFill may stay blank.
    if (!d.emptyFill) continue;
    if (text(key).trimmed().isEmpty()) setText(key, QLatin1String(d.emptyFill));
  }
  // A lone "-" (or anything else that is not a number) becomes 0.
  if (!convert::toInteger(text(QStringLiteral("Text12"))).has_value())
    setText(QStringLiteral("Text12"), QStringLiteral("0"));
}

QStringList SettingsStore::saveAll() {
  // One write for all keys: the file is replaced whole, so either every key is saved or none.
  // A value with a line break cannot be stored (it would read back as other lines): that key
  // keeps its stored value and the others are saved all the same.
  QList<QPair<QString, QString>> values;
  QStringList unstorable;
  // A key is taken from saveOrder and its value is looked up by that key, so the file follows
  // savePosition order.
  for (const QString& key : saveOrder()) {
    const QString v = text(key);
    if (text::hasLineBreak(v))
      unstorable << key;
    else
      values.append({key, v});
  }
  QString error;
  fileio::forgetLastFailure();
  if (settingsarea::saveMany(kSection, values, &error)) {
    for (const QString& key : unstorable)
      log::Scope("ApplySettings", "Form frmOptions")
          .error(convert::ErrInvalidProperty, int(saveOrder().indexOf(key)) + 1);
    return unstorable;
  }
  // The cause the system gave when the write itself failed; else the file could not be had.
  const fileio::WriteResult why = fileio::lastFailure();
  const int number = why ? convert::ErrPathFileAccess : fileio::errorNumberOf(why);
  QStringList failed;
  int line = 0;
  // When the write fails, every key counts as failed and is logged with its position in the save
  // order.
  for (const QString& key : saveOrder()) {
    ++line;
    log::Scope("ApplySettings", "Form frmOptions")
        .error(number, why ? convert::errorDescription(number) : why.reason, line);
    failed << key;
  }
  return failed;
}

QString SettingsStore::areaText(const QString& key) {
  // An unknown key is read under its own name with an empty default.
  const SettingDef* d = find(key);
  QString missing;
  if (d) missing = d->missing ? QString::fromLatin1(d->missing) : defaultStemList();
  return settingsarea::get(kSection, d ? QString::fromLatin1(d->key) : key, missing);
}

std::optional<qint32> placeTriesOf(qint64 thousands) {
  // The value is worked out in double so that it cannot overflow: 2147484 thousands gives
  // 2147484000, which is above the qint32 maximum, so nullopt.
  const double tries = double(thousands) * 1000.0;
  if (tries < std::numeric_limits<qint32>::min() || tries > std::numeric_limits<qint32>::max()) return std::nullopt;
  return qint32(tries);
}

// The program state holds the one store that every caller shares.
SettingsStore& settings() { return program().state<SettingsStore>(); }

}  // namespace kv
