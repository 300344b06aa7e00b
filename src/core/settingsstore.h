#pragma once
// The live record of the user settings (listed once, in `KV_SETTINGS` below). Every value
// is named after the control of the options dialog that holds it (`ChkConfErase`, `Text15`
// ...) and can also be reached by its stored key (`ConfirmBeforeErase`, `MaxTriesToPlace`). The options dialog binds to
// this model; every other part of the program reads it when it needs a value.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kv {

enum class SettingKind { Number, SignedNumber, Path, Check, Option };

// The settings, one row each in load order (`Setting::Count` of them); every other spelling of them is made from
// here. A row: the name (the stored key in section "Settings", the `Setting` value), its
// accessor, the control of the options dialog that holds it, the kind, the most characters
// the learner can type (0 no limit), the value before the first load, the value when the key
// is missing (nullptr: the default stem list), the value put into an empty field before
// saving (nullptr: none), the option group, and the place in the save order (1 first).
#define KV_SETTINGS(X)                                                                                              \
  X(NumTilvex, numTilvex, "TxtNumTilvex", Number, 4, "1", "20", "20", nullptr, 1)                                   \
  X(TilvexFile, tilvexFile, "Text2", Path, 0, "", nullptr, nullptr, nullptr, 2)                                     \
  X(BackgroundPicture, backgroundPicture, "Text7", Path, 0, "", "", nullptr, nullptr, 29)                           \
  X(ScrollerSpeed, scrollerSpeed, "Text9", Number, 2, "3", "3", "3", nullptr, 4)                                    \
  X(NumPseudoReTypeWords, numPseudoReTypeWords, "Text11", Number, 2, "1", "10", "10", nullptr, 5)                   \
  X(ScrollerCanPan, scrollerCanPan, "Check1", Check, 0, "0", "1", nullptr, nullptr, 6)                              \
  X(SoundOnAllReTyped, soundOnAllReTyped, "Check2", Check, 0, "1", "1", nullptr, nullptr, 10)                       \
  X(SoundOnActions, soundOnActions, "Check6", Check, 0, "0", "1", nullptr, nullptr, 11)                             \
  X(ShowCorrectListAfterGame, showCorrectListAfterGame, "Check3", Check, 0, "1", "0", nullptr, nullptr, 26)         \
  X(ShowCorrectListAfterReType, showCorrectListAfterReType, "Check4", Check, 0, "1", "1", nullptr, nullptr, 27)     \
  X(UseLexTip, useLexTip, "ChkTipEnabled", Check, 0, "0", "1", nullptr, nullptr, 24)                                \
  X(UseGameLexTip, useGameLexTip, "ChkGameTipEnabled", Check, 0, "0", "1", nullptr, nullptr, 25)                    \
  X(UseUndo, useUndo, "ChkUseUndo", Check, 0, "1", "1", nullptr, nullptr, 46)                                       \
  X(HideTaskbar, hideTaskbar, "ChkHideTaskbar", Check, 0, "0", "0", nullptr, nullptr, 13)                           \
  X(AutoCloseTipTime, autoCloseTipTime, "TxtAutoCloseInterval", Number, 2, "1", "20", "20", nullptr, 14)            \
  X(TipTime, tipTime, "TxtTipInterval", Number, 3, "1", "45", "45", nullptr, 17)                                    \
  X(VokalTipTime, vokalTipTime, "TxtVokalTipInterval", Number, 3, "1", "60", "60", nullptr, 19)                     \
  X(GameTipTime, gameTipTime, "TxtGameTipInterval", Number, 3, "1", "45", "45", nullptr, 18)                        \
  X(GameShowWordHint, gameShowWordHint, "ChkGameShowWordHint", Check, 0, "0", "1", nullptr, nullptr, 15)            \
  X(GameShowWordHintTime, gameShowWordHintTime, "txtGameShowWordHintInterval", Number, 2, "1", "60", "60", nullptr, \
    16)                                                                                                             \
  X(PrintInColor, printInColor, "ChkPrintInColor", Check, 0, "0", "0", nullptr, nullptr, 7)                         \
  X(PrintHighQuality, printHighQuality, "ChkPrintHighQuality", Check, 0, "0", "0", nullptr, nullptr, 8)             \
  X(ReTypeAfterGame, reTypeAfterGame, "ChkReTypeAfterGame", Check, 0, "1", "0", nullptr, nullptr, 9)                \
  X(ShowWelcomeMsg, showWelcomeMsg, "ChkWelcomeMsgEnabled", Check, 0, "0", "1", nullptr, nullptr, 12)               \
  X(TrimEnteredWords, trimEnteredWords, "ChkTrimEnteredWords", Check, 0, "1", "1", nullptr, nullptr, 28)            \
  X(ScrollerLeftDownPos, scrollerLeftDownPos, "Option1(0)", Option, 0, "True", "False", nullptr, "Option1", 59)     \
  X(ScrollerRndPos, scrollerRndPos, "Option1(1)", Option, 0, "False", "True", nullptr, "Option1", 60)               \
  X(ScrollerMiddlePos, scrollerMiddlePos, "Option1(2)", Option, 0, "False", "False", nullptr, "Option1", 61)        \
  X(ScrollerLeftUpPos, scrollerLeftUpPos, "Option1(3)", Option, 0, "False", "False", nullptr, "Option1", 62)        \
  X(NumReTypeWords, numReTypeWords, "Text8", Number, 2, "1", "10", "10", nullptr, 3)                                \
  X(VerifyWinTime, verifyWinTime, "Text3", Number, 1, "1", "1", "1", nullptr, 30)                                   \
  X(CaseCheck, caseCheck, "ChkUseCase", Check, 0, "1", "1", nullptr, nullptr, 31)                                   \
  X(UseSounds, useSounds, "chkUSeSounds", Check, 0, "1", "1", nullptr, nullptr, 32)                                 \
  X(UseSoundsInMemory, useSoundsInMemory, "ChkSoundsInMemory", Check, 0, "1", "1", nullptr, nullptr, 33)            \
  X(VokalTipEnabled, vokalTipEnabled, "ChkVokalTipEnabled", Check, 0, "1", "1", nullptr, nullptr, 34)               \
  X(LCaseOnShuffle, lCaseOnShuffle, "ChkLCaseOnShuffle", Check, 0, "0", "1", nullptr, nullptr, 45)                  \
  X(GameTimeOut, gameTimeOut, "Text1", Number, 2, "1", "7", "7", nullptr, 35)                                       \
  X(GamePrepareTimeOut, gamePrepareTimeOut, "Text10", Number, 2, "1", "7", "7", nullptr, 36)                        \
  X(GameSoundOnTimeOut, gameSoundOnTimeOut, "ChkSoundOnTimeOut", Check, 0, "1", "1", nullptr, nullptr, 37)          \
  X(MoveableInFilter, moveableInFilter, "ChkMoveable", Check, 0, "1", "1", nullptr, nullptr, 38)                    \
  X(ConfirmBeforeErase, confirmBeforeErase, "ChkConfErase", Check, 0, "0", "1", nullptr, nullptr, 39)               \
  X(FillAffix, fillAffix, "ChkAffixFill", Check, 0, "0", "1", nullptr, nullptr, 40)                                 \
  X(OpenTVQWithStoredLex, openTVQWithStoredLex, "chkOpenWithLex", Check, 0, "0", "1", nullptr, nullptr, 41)         \
  X(UseCaseOnPseudo, useCaseOnPseudo, "ChkUseCaseOnPseudo", Check, 0, "1", "1", nullptr, nullptr, 42)               \
  X(InitCapPseudoSuffixes, initCapPseudoSuffixes, "ChkInitCapPseudoSuffixes", Check, 0, "1", "1", nullptr, nullptr, \
    43)                                                                                                             \
  X(NoOverlapOnStart, noOverlapOnStart, "ChkNoOverlapOnStart", Check, 0, "1", "1", nullptr, nullptr, 44)            \
  X(NumAffixToFill, numAffixToFill, "Text4", Number, 2, "1", "5", "5", nullptr, 48)                                 \
  X(AddToSuffixPosition, addToSuffixPosition, "Text12", SignedNumber, 3, "0", "0", "0", nullptr, 49)                \
  X(MaxTriesToPlace, maxTriesToPlace, "Text15", Number, 2, "10", "1", "1", nullptr, 57)                             \
  X(SaveCopyWithLF, saveCopyWithLF, "OptExport(0)", Option, 0, "True", "True", nullptr, "OptExport", 50)            \
  X(SaveCopyWithCol, saveCopyWithCol, "OptExport(1)", Option, 0, "False", "False", nullptr, "OptExport", 51)        \
  X(SaveCopyWithColBl, saveCopyWithColBl, "OptExport(2)", Option, 0, "False", "False", nullptr, "OptExport", 52)    \
  X(GameDifficult1, gameDifficult1, "Option2(0)", Option, 0, "True", "True", nullptr, "Option2", 53)                \
  X(GameDifficult2, gameDifficult2, "Option2(1)", Option, 0, "False", "False", nullptr, "Option2", 54)              \
  X(GameDifficult3, gameDifficult3, "Option2(2)", Option, 0, "False", "False", nullptr, "Option2", 55)              \
  X(UseBackup, useBackup, "ChkUseBackup", Check, 0, "0", "0", nullptr, nullptr, 47)                                 \
  X(SaveNoColumns, saveNoColumns, "Text5", Number, 0, "3", "3", "3", nullptr, 58)                                   \
  X(SaveNoBlocks, saveNoBlocks, "Text6", Number, 0, "3", "3", "3", nullptr, 56)                                     \
  X(ColumnsOnLineUp, columnsOnLineUp, "Text13", Number, 2, "10", "5", "5", nullptr, 20)                             \
  X(StartPosTopOnLineUp, startPosTopOnLineUp, "Text16", Number, 3, "100", "100", "100", nullptr, 21)                \
  X(HorizSpaceOnLineUp, horizSpaceOnLineUp, "Text14", Number, 3, "100", "100", "100", nullptr, 22)                  \
  X(VertSpaceOnLineUp, vertSpaceOnLineUp, "Text17", Number, 3, "100", "100", "100", nullptr, 23)

enum class Setting : int {
#define KV_SETTING_ENUMERATOR(name, ...) name,
  KV_SETTINGS(KV_SETTING_ENUMERATOR)
#undef KV_SETTING_ENUMERATOR
      Count
};

struct SettingDef {
  const char* key;     // stored key in section "Settings"
  const char* holder;  // control of the options dialog, e.g. "Option1(2)"
  SettingKind kind;
  int typedLength;        // most characters the learner can type; 0 = no limit
  const char* initial;    // value before the first load
  const char* missing;    // value when the key is missing (nullptr: the default stem list)
  const char* emptyFill;  // value put into an empty field before saving (nullptr: none)
  const char* group;      // option group ("Option1", "OptExport", "Option2"), else nullptr
  int savePosition;       // place in the save order, 1 first
};

class SettingsStore : public QObject {
  Q_OBJECT
 public:
  SettingsStore();

  // The rows in load order.
  static const std::vector<SettingDef>& table();
  static const SettingDef* find(const QString& holderOrKey);
  // The default stem list: AppFolder + "text/Hauptbausteine.Txt".
  static QString defaultStemList();

  // Current value as text (number and path fields as typed, checks "0"/"1"/"2", options
  // "True"/"False"). Unknown names give "".
  QString text(const QString& holderOrKey) const;
  int check(const QString& holderOrKey) const;  // 0, 1 or 2
  bool option(const QString& holderOrKey) const;
  // The number a field's text begins with (0 when it begins with none).
  long long number(const QString& holderOrKey) const;

  // Typed reads, one rule each:
  // - a check box is set when it is not clear (1 ticked; 2, greyed, counts as set too);
  // - an option is on when its text reads as true;
  // - a number is the whole part of the number its text begins with, kept within the range
  //   of a 32-bit integer (a hand-edited file may hold anything);
  // - a path is the text as typed.
  QString value(Setting s) const { return values_[size_t(s)]; }
  bool isSet(Setting s) const;
  // A check box's state where greyed matters: 0 clear, 1 ticked, 2 greyed.
  // Kept as a number beside the text (written together in put()), so a check read per
  // word costs no text conversion and never sees an old value.
  int checkState(Setting s) const { return checks_[size_t(s)]; }
  bool isOn(Setting s) const;
  qint64 whole(Setting s) const;
  // The values as stored in the settings file rather than the live record, by the same
  // rules; some keys are read from there (UseBackup, HideTaskbar, UseUndo, SoundOnActions,
  // VerifyWinTime, GameSoundOnTimeOut, AddToSuffixPosition).
  static QString storedValue(Setting s);
  static bool storedSet(Setting s);
  static qint64 storedWhole(Setting s);

  // One accessor per key, read by its kind's rule.
  template <SettingKind Kind>
  auto readByKind(Setting s) const {
    if constexpr (Kind == SettingKind::Number || Kind == SettingKind::SignedNumber)
      return whole(s);
    else if constexpr (Kind == SettingKind::Path)
      return value(s);
    else if constexpr (Kind == SettingKind::Check)
      return isSet(s);
    else
      return isOn(s);
  }
#define KV_SETTING_ACCESSOR(name, accessor, holder, kind, ...) \
  auto accessor() const { return readByKind<SettingKind::kind>(Setting::name); }
  KV_SETTINGS(KV_SETTING_ACCESSOR)
#undef KV_SETTING_ACCESSOR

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
  // Writes every key in save order. Returns the keys that could not be written: all of them
  // when the file could not be written, else those whose value holds a line break (they
  // keep their stored value).
  QStringList saveAll();

  // Straight from the settings area, with the table's missing-key default (for the keys
  // that are read from the area rather than the record: UseBackup, HideTaskbar, UseUndo,
  // SoundOnActions, VerifyWinTime, GameSoundOnTimeOut, AddToSuffixPosition).
  static QString areaText(const QString& key);

  // Save order of the keys.
  static const QStringList& saveOrder();

 signals:
  void valueChanged(const QString& holder);

 private:
  int indexOf(const QString& holderOrKey) const;
  QString filtered(const SettingDef& d, const QString& v) const;
  // The one way a value changes: the text and its number together.
  void put(size_t i, const QString& v);
  std::vector<QString> values_;
  std::vector<int> checks_;  // checkState of each value, by the number rule of checks
};

// The placers' attempt limit from the setting, which counts thousands; nothing when it does
// not fit a 32-bit integer (the overflow error).
std::optional<qint32> placeTriesOf(qint64 thousands);

// The one live record.
SettingsStore& settings();

}  // namespace kv
