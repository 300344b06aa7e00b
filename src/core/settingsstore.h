#pragma once
// The live record of the 62 user settings. Every value is named after the control of the
// options dialog that holds it (`ChkConfErase`, `Text15` ...) and can also be reached by its
// stored key (`ConfirmBeforeErase`, `MaxTriesToPlace`). The options dialog binds to this
// model; every other part of the program reads it when it needs a value.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kv {

enum class SettingKind { Number, SignedNumber, Path, Check, Option };

// The 62 settings in the order of the table.
enum class Setting : int {
  NumTilvex,
  TilvexFile,
  BackgroundPicture,
  ScrollerSpeed,
  NumPseudoReTypeWords,
  ScrollerCanPan,
  SoundOnAllReTyped,
  SoundOnActions,
  ShowCorrectListAfterGame,
  ShowCorrectListAfterReType,
  UseLexTip,
  UseGameLexTip,
  UseUndo,
  HideTaskbar,
  AutoCloseTipTime,
  TipTime,
  VokalTipTime,
  GameTipTime,
  GameShowWordHint,
  GameShowWordHintTime,
  PrintInColor,
  PrintHighQuality,
  ReTypeAfterGame,
  ShowWelcomeMsg,
  TrimEnteredWords,
  ScrollerLeftDownPos,
  ScrollerRndPos,
  ScrollerMiddlePos,
  ScrollerLeftUpPos,
  NumReTypeWords,
  VerifyWinTime,
  CaseCheck,
  UseSounds,
  UseSoundsInMemory,
  VokalTipEnabled,
  LCaseOnShuffle,
  GameTimeOut,
  GamePrepareTimeOut,
  GameSoundOnTimeOut,
  MoveableInFilter,
  ConfirmBeforeErase,
  FillAffix,
  OpenTVQWithStoredLex,
  UseCaseOnPseudo,
  InitCapPseudoSuffixes,
  NoOverlapOnStart,
  NumAffixToFill,
  AddToSuffixPosition,
  MaxTriesToPlace,
  SaveCopyWithLF,
  SaveCopyWithCol,
  SaveCopyWithColBl,
  GameDifficult1,
  GameDifficult2,
  GameDifficult3,
  UseBackup,
  SaveNoColumns,
  SaveNoBlocks,
  ColumnsOnLineUp,
  StartPosTopOnLineUp,
  HorizSpaceOnLineUp,
  VertSpaceOnLineUp,
  Count
};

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

  // One accessor per key.
  qint64 numTilvex() const { return whole(Setting::NumTilvex); }
  QString tilvexFile() const { return value(Setting::TilvexFile); }
  QString backgroundPicture() const { return value(Setting::BackgroundPicture); }
  qint64 scrollerSpeed() const { return whole(Setting::ScrollerSpeed); }
  qint64 numPseudoReTypeWords() const { return whole(Setting::NumPseudoReTypeWords); }
  bool scrollerCanPan() const { return isSet(Setting::ScrollerCanPan); }
  bool soundOnAllReTyped() const { return isSet(Setting::SoundOnAllReTyped); }
  bool soundOnActions() const { return isSet(Setting::SoundOnActions); }
  bool showCorrectListAfterGame() const { return isSet(Setting::ShowCorrectListAfterGame); }
  bool showCorrectListAfterReType() const { return isSet(Setting::ShowCorrectListAfterReType); }
  bool useLexTip() const { return isSet(Setting::UseLexTip); }
  bool useGameLexTip() const { return isSet(Setting::UseGameLexTip); }
  bool useUndo() const { return isSet(Setting::UseUndo); }
  bool hideTaskbar() const { return isSet(Setting::HideTaskbar); }
  qint64 autoCloseTipTime() const { return whole(Setting::AutoCloseTipTime); }
  qint64 tipTime() const { return whole(Setting::TipTime); }
  qint64 vokalTipTime() const { return whole(Setting::VokalTipTime); }
  qint64 gameTipTime() const { return whole(Setting::GameTipTime); }
  bool gameShowWordHint() const { return isSet(Setting::GameShowWordHint); }
  qint64 gameShowWordHintTime() const { return whole(Setting::GameShowWordHintTime); }
  bool printInColor() const { return isSet(Setting::PrintInColor); }
  bool printHighQuality() const { return isSet(Setting::PrintHighQuality); }
  bool reTypeAfterGame() const { return isSet(Setting::ReTypeAfterGame); }
  bool showWelcomeMsg() const { return isSet(Setting::ShowWelcomeMsg); }
  bool trimEnteredWords() const { return isSet(Setting::TrimEnteredWords); }
  bool scrollerLeftDownPos() const { return isOn(Setting::ScrollerLeftDownPos); }
  bool scrollerRndPos() const { return isOn(Setting::ScrollerRndPos); }
  bool scrollerMiddlePos() const { return isOn(Setting::ScrollerMiddlePos); }
  bool scrollerLeftUpPos() const { return isOn(Setting::ScrollerLeftUpPos); }
  qint64 numReTypeWords() const { return whole(Setting::NumReTypeWords); }
  qint64 verifyWinTime() const { return whole(Setting::VerifyWinTime); }
  bool caseCheck() const { return isSet(Setting::CaseCheck); }
  bool useSounds() const { return isSet(Setting::UseSounds); }
  bool useSoundsInMemory() const { return isSet(Setting::UseSoundsInMemory); }
  bool vokalTipEnabled() const { return isSet(Setting::VokalTipEnabled); }
  bool lCaseOnShuffle() const { return isSet(Setting::LCaseOnShuffle); }
  qint64 gameTimeOut() const { return whole(Setting::GameTimeOut); }
  qint64 gamePrepareTimeOut() const { return whole(Setting::GamePrepareTimeOut); }
  bool gameSoundOnTimeOut() const { return isSet(Setting::GameSoundOnTimeOut); }
  bool moveableInFilter() const { return isSet(Setting::MoveableInFilter); }
  bool confirmBeforeErase() const { return isSet(Setting::ConfirmBeforeErase); }
  bool fillAffix() const { return isSet(Setting::FillAffix); }
  bool openTVQWithStoredLex() const { return isSet(Setting::OpenTVQWithStoredLex); }
  bool useCaseOnPseudo() const { return isSet(Setting::UseCaseOnPseudo); }
  bool initCapPseudoSuffixes() const { return isSet(Setting::InitCapPseudoSuffixes); }
  bool noOverlapOnStart() const { return isSet(Setting::NoOverlapOnStart); }
  qint64 numAffixToFill() const { return whole(Setting::NumAffixToFill); }
  qint64 addToSuffixPosition() const { return whole(Setting::AddToSuffixPosition); }
  qint64 maxTriesToPlace() const { return whole(Setting::MaxTriesToPlace); }
  bool saveCopyWithLF() const { return isOn(Setting::SaveCopyWithLF); }
  bool saveCopyWithCol() const { return isOn(Setting::SaveCopyWithCol); }
  bool saveCopyWithColBl() const { return isOn(Setting::SaveCopyWithColBl); }
  bool gameDifficult1() const { return isOn(Setting::GameDifficult1); }
  bool gameDifficult2() const { return isOn(Setting::GameDifficult2); }
  bool gameDifficult3() const { return isOn(Setting::GameDifficult3); }
  bool useBackup() const { return isSet(Setting::UseBackup); }
  qint64 saveNoColumns() const { return whole(Setting::SaveNoColumns); }
  qint64 saveNoBlocks() const { return whole(Setting::SaveNoBlocks); }
  qint64 columnsOnLineUp() const { return whole(Setting::ColumnsOnLineUp); }
  qint64 startPosTopOnLineUp() const { return whole(Setting::StartPosTopOnLineUp); }
  qint64 horizSpaceOnLineUp() const { return whole(Setting::HorizSpaceOnLineUp); }
  qint64 vertSpaceOnLineUp() const { return whole(Setting::VertSpaceOnLineUp); }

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
  static int areaNumber(const QString& key);  // by the number rule above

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
