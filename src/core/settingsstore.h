#pragma once
// The live record of the 62 user settings. Every value is named after the control of the
// options dialog that holds it (`ChkConfErase`, `Text15` ...) and can also be reached by its
// stored key (`ConfirmBeforeErase`, `MaxTriesToPlace`). The options dialog binds to this
// model; every other part of the program reads it when it needs a value.
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

enum class SettingKind { Number, SignedNumber, Path, Check, Option };

struct SettingDef {
  const char* key;       // stored key in section "Settings"
  const char* holder;    // control of the options dialog, e.g. "Option1(2)"
  SettingKind kind;
  int typedLength;       // most characters the learner can type; 0 = no limit
  const char* initial;   // value before the first load
  const char* missing;   // value when the key is missing (nullptr: the default stem list)
  const char* emptyFill; // value put into an empty field before saving (nullptr: none)
  const char* group;     // option group ("Option1", "OptExport", "Option2"), else nullptr
};

class SettingsStore : public QObject {
  Q_OBJECT
 public:
  SettingsStore();

  // The 62 rows in load order.
  static const std::vector<SettingDef>& table();
  static const SettingDef* find(const QString& holderOrKey);
  // The default stem list: AppFolder + "text/Hauptbausteine.Txt".
  static QString defaultStemList();

  // Current value as text (number and path fields as typed, checks "0"/"1"/"2", options
  // "True"/"False"). Unknown names give "".
  QString text(const QString& holderOrKey) const;
  int check(const QString& holderOrKey) const;            // 0, 1 or 2
  bool option(const QString& holderOrKey) const;
  // The number a field's text begins with (0 when it begins with none).
  long long number(const QString& holderOrKey) const;

  // Sets a value as the dialog would: number fields keep only their allowed characters,
  // setting an option to true clears the rest of its group. Returns false for an unknown
  // name or a value the kind cannot take (a check that is not 0..2, an option that is not a
  // truth value): the old value stays.
  bool setText(const QString& holderOrKey, const QString& value);
  bool setCheck(const QString& holderOrKey, int state);
  bool setOption(const QString& holderOrKey, bool on);

  // Loads every row from section "Settings" with the missing-key defaults. A row that
  // cannot be converted is logged and keeps its value. Returns the keys that failed.
  QStringList GetSettings();
  // Fills empty fields with their defaults (before a save).
  void FillEmptyDefaults();
  // Writes every key in save order. Returns the keys that could not be written.
  QStringList saveAll();

  // Straight from the settings area, with the table's missing-key default (for the keys
  // that are read from the area rather than the record: UseBackup, HideTaskbar, UseUndo,
  // SoundOnActions, VerifyWinTime, GameSoundOnTimeOut, AddToSuffixPosition).
  static QString areaText(const QString& key);
  static int areaNumber(const QString& key);

  // Save order of the keys.
  static const QStringList& saveOrder();

 signals:
  void valueChanged(const QString& holder);

 private:
  int indexOf(const QString& holderOrKey) const;
  QString filtered(const SettingDef& d, const QString& v) const;
  std::vector<QString> values_;
};

// The one live record.
SettingsStore& settings();

}  // namespace kv
