// The dialog's controls and the stored keys: every setting control is found by its name,
// edits reach the settings file in the stored form of their kind, and empty fields are
// saved with their defaults.
#include "optionsfixture.h"

#include "platform/folders.h"

#include <QLabel>
#include <QSet>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {
// Kind decides which control class a row must have and how the edit test fills it: Num and Path
// rows are line edits, Check rows check boxes and Opt rows radio buttons of a group.
enum Kind { Num, Path, Check, Opt };
// Row ties a control's object name (holder) to its settings key; kRows must hold as many rows as
// SettingsStore::table() has entries, which the first test checks by count.
struct Row {
  const char* holder;
  const char* key;
  Kind kind;
  // The typing test sends nine digits and expects this many to remain, e.g. 2 leaves "12"; with 0
  // all nine remain.
  int typed;  // most typed characters; 0 = no limit
};
// Control and key as the pages list them.
const Row kRows[] = {
    {"TxtNumTilvex", "NumTilvex", Num, 4},
    {"ChkAffixFill", "FillAffix", Check, 0},
    {"Text4", "NumAffixToFill", Num, 2},
    {"Text12", "AddToSuffixPosition", Num, 3},
    {"Text2", "TilvexFile", Path, 0},
    {"chkMoveable", "MoveableInFilter", Check, 0},
    {"ChkConfErase", "ConfirmBeforeErase", Check, 0},
    {"ChkNoOverlapOnStart", "NoOverlapOnStart", Check, 0},
    {"ChkLCaseOnShuffle", "LCaseOnShuffle", Check, 0},
    {"Text15", "MaxTriesToPlace", Num, 2},
    {"Text7", "BackgroundPicture", Path, 0},
    {"ChkTipEnabled", "UseLexTip", Check, 0},
    {"ChkWelcomeMsgEnabled", "ShowWelcomeMsg", Check, 0},
    {"Check6", "SoundOnActions", Check, 0},
    {"TxtAutoCloseInterval", "AutoCloseTipTime", Num, 2},
    {"TxtTipInterval", "TipTime", Num, 3},
    {"ChkPrintInColor", "PrintInColor", Check, 0},
    {"ChkPrintHighQuality", "PrintHighQuality", Check, 0},
    {"ChkUseUndo", "UseUndo", Check, 0},
    {"chkOpenWithLex", "OpenTVQWithStoredLex", Check, 0},
    {"ChkHideTaskbar", "HideTaskbar", Check, 0},
    {"ChkUseBackup", "UseBackup", Check, 0},
    {"Text13", "ColumnsOnLineUp", Num, 2},
    {"Text14", "HorizSpaceOnLineUp", Num, 3},
    {"Text16", "StartPosTopOnLineUp", Num, 3},
    {"Text17", "VertSpaceOnLineUp", Num, 3},
    {"OptExport(0)", "SaveCopyWithLF", Opt, 0},
    {"OptExport(1)", "SaveCopyWithCol", Opt, 0},
    {"Text5", "SaveNoColumns", Num, 0},
    {"OptExport(2)", "SaveCopyWithColBl", Opt, 0},
    {"Text6", "SaveNoBlocks", Num, 0},
    {"ChkUseCase", "CaseCheck", Check, 0},
    {"chkUSeSounds", "UseSounds", Check, 0},
    {"Text3", "VerifyWinTime", Num, 1},
    {"ChkTrimEnteredWords", "TrimEnteredWords", Check, 0},
    {"Text1", "GameTimeOut", Num, 2},
    {"Option2(0)", "GameDifficult1", Opt, 0},
    {"Option2(1)", "GameDifficult2", Opt, 0},
    {"Option2(2)", "GameDifficult3", Opt, 0},
    {"Text10", "GamePrepareTimeOut", Num, 2},
    {"ChkGameTipEnabled", "UseGameLexTip", Check, 0},
    {"TxtGameTipInterval", "GameTipTime", Num, 3},
    {"ChkGameShowWordHint", "GameShowWordHint", Check, 0},
    {"txtGameShowWordHintInterval", "GameShowWordHintTime", Num, 2},
    {"ChkReTypeAfterGame", "ReTypeAfterGame", Check, 0},
    {"Check3", "ShowCorrectListAfterGame", Check, 0},
    {"ChkSoundOnTimeOut", "GameSoundOnTimeOut", Check, 0},
    {"ChkSoundsInMemory", "UseSoundsInMemory", Check, 0},
    {"ChkVokalTipEnabled", "VokalTipEnabled", Check, 0},
    {"TxtVokalTipInterval", "VokalTipTime", Num, 3},
    {"Text8", "NumReTypeWords", Num, 2},
    {"Text11", "NumPseudoReTypeWords", Num, 2},
    {"Check2", "SoundOnAllReTyped", Check, 0},
    {"Check4", "ShowCorrectListAfterReType", Check, 0},
    {"Text9", "ScrollerSpeed", Num, 2},
    {"Check1", "ScrollerCanPan", Check, 0},
    {"Option1(3)", "ScrollerLeftUpPos", Opt, 0},
    {"Option1(1)", "ScrollerRndPos", Opt, 0},
    {"Option1(2)", "ScrollerMiddlePos", Opt, 0},
    {"Option1(0)", "ScrollerLeftDownPos", Opt, 0},
    {"ChkUseCaseOnPseudo", "UseCaseOnPseudo", Check, 0},
    {"ChkInitCapPseudoSuffixes", "InitCapPseudoSuffixes", Check, 0},
};

}  // namespace

// For each row the control must exist, carry the Tag property "Validate", be of the class its Kind
// names and have a name a screen reader can find; the keys are gathered in a set so a repeated key
// shows up at the end.
TEST_F(OptionsTest, EveryKeyHasItsControlTaggedForTheChangeTest) {
  ASSERT_EQ(std::size(kRows), SettingsStore::table().size());
  QSet<QString> keys;
  for (const Row& r : kRows) {
    QWidget* w = control(r.holder);
    ASSERT_NE(w, nullptr);
    keys.insert(r.key);
    EXPECT_EQ(w->property("Tag").toString(), "Validate") << r.holder;
    switch (r.kind) {
      case Num:
      case Path:
        EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr) << r.holder;
        break;
      case Check:
        EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr) << r.holder;
        break;
      case Opt:
        EXPECT_NE(qobject_cast<QRadioButton*>(w), nullptr) << r.holder;
        break;
    }
    // Every control a learner reaches can be named by a screen reader.
    bool named = !w->accessibleName().isEmpty() || !w->toolTip().isEmpty() ||
                 (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractButton*>(w)->text().isEmpty());
    // A label names the control only when its buddy is this control and its text is not blank; a
    // label of spaces names nothing.
    for (QLabel* l : dlg->findChildren<QLabel*>())
      if (l->buddy() == w && !l->text().trimmed().isEmpty()) named = true;
    EXPECT_TRUE(named) << r.holder;
  }
  // The row count matched the table above, so a key listed twice would leave this set smaller than
  // Setting::Count.
  EXPECT_EQ(keys.size(), qsizetype(Setting::Count));
  EXPECT_EQ(control("Text12")->toolTip(), "0 bedeutet \"Standard\"");
  EXPECT_TRUE(control("ChkHideTaskbar")->toolTip().startsWith("Wenn \"Taskleiste verbergen\" aktiviert ist,"));
  // Hidden holders keep their values but the learner never sees them.
  for (const char* hidden : {"ChkUseUndo", "TxtAutoCloseInterval", "Command6"})
    EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
}

// Every kind of control is edited through its own interface, saved with OK, and the stored text is
// compared with what that kind writes: digits and paths as typed, check boxes as 0 or 1, radio
// buttons as True or False.
TEST_F(OptionsTest, EachEditIsSavedUnderItsKeyInTheStoredFormOfItsKind) {
  // Edits through the controls as a learner makes them; the expectation follows the key's
  // kind, not the record.
  QMap<QString, QString> expected;
  QMap<QString, QString> groupOf = {
      {"OptExport", "SaveCopyWithLF SaveCopyWithCol SaveCopyWithColBl"},
      {"Option2", "GameDifficult1 GameDifficult2 GameDifficult3"},
      {"Option1", "ScrollerLeftDownPos ScrollerRndPos ScrollerMiddlePos ScrollerLeftUpPos"}};
  // n is the row's one-based position; a Num row gets the single digit n % 9 + 1, so row 1 gets
  // "2" and row 9 gets "1", which fits even the one-character field Text3.
  int n = 0;
  for (const Row& r : kRows) {
    ++n;
    QWidget* w = control(r.holder);
    if (r.kind == Num) {
      auto* box = qobject_cast<QLineEdit*>(w);
      box->clear();
      const QString digits = QString::number(n % 9 + 1);
      box->insert(digits);
      expected[r.key] = digits;
    } else if (r.kind == Path) {
      auto* box = qobject_cast<QLineEdit*>(w);
      box->clear();
      // Each Path row gets its own path with blanks, numbered by the row, so two Path keys cannot
      // pass by sharing one value.
      const QString p = QStringLiteral("/home/anna/Mein Ordner/datei %1.txt").arg(n);
      box->insert(p);
      expected[r.key] = p;
    } else if (r.kind == Check) {
      auto* box = qobject_cast<QCheckBox*>(w);
      const bool was = box->isChecked();
      // The click toggles the box, so the expected value is the opposite of its state before: "1"
      // if it was unchecked, "0" if it was checked.
      box->click();
      expected[r.key] = was ? "0" : "1";
    }
  }
  // One button of each group: saving writes True for it and False for the others.
  for (const char* chosen : {"OptExport(2)", "Option2(1)", "Option1(2)"}) control<QRadioButton>(chosen)->click();
  // Opt rows were skipped above; here the three clicked buttons expect True and every other button
  // of their groups False.
  for (const Row& r : kRows)
    if (r.kind == Opt) {
      const QString h = r.holder;
      expected[r.key] = (h == "OptExport(2)" || h == "Option2(1)" || h == "Option1(2)") ? "True" : "False";
    }

  pressOk();  // the box's first button: confirm
  // The edits count as changes, so saving raises exactly one message box; only then are the stored
  // values compared.
  ASSERT_EQ(asked(PromptKind::MBox).size(), 1u);
  for (const Row& r : kRows) {
    if (!expected.contains(r.key)) continue;
    EXPECT_EQ(stored(r.key), expected[r.key]) << r.key;
  }
  // Hidden holders are saved with what they hold.
  EXPECT_EQ(stored("UseUndo"), expected["UseUndo"]);
  EXPECT_TRUE(storedHas("AutoCloseTipTime"));
}

// Each Num field is cleared and sent nine keystrokes; the field's limit keeps the first digits,
// e.g. Text12 with limit 3 shows "123", and a row with 0 keeps "123456789".
TEST_F(OptionsTest, TypingStopsAtEachFieldsLimit) {
  for (const Row& r : kRows) {
    if (r.kind != Num) continue;
    QLineEdit* box = field(r.holder);
    box->clear();
    QTest::keyClicks(box, "123456789");
    const int want = r.typed ? r.typed : 9;
    EXPECT_EQ(box->text(), QString("123456789").left(want)) << r.holder;
  }
}

TEST_F(OptionsTest, EmptyFieldsAreSavedWithTheirDefaults) {
  const struct {
    const char* holder;
    const char* key;
    QString value;
  } defaults[] = {
      {"TxtNumTilvex", "NumTilvex", "20"},
      {"Text9", "ScrollerSpeed", "3"},
      {"Text11", "NumPseudoReTypeWords", "10"},
      {"TxtAutoCloseInterval", "AutoCloseTipTime", "20"},
      {"TxtTipInterval", "TipTime", "45"},
      {"TxtGameTipInterval", "GameTipTime", "45"},
      {"txtGameShowWordHintInterval", "GameShowWordHintTime", "60"},
      {"Text8", "NumReTypeWords", "10"},
      {"Text3", "VerifyWinTime", "1"},
      {"Text1", "GameTimeOut", "7"},
      {"Text10", "GamePrepareTimeOut", "7"},
      {"Text4", "NumAffixToFill", "5"},
      {"Text5", "SaveNoColumns", "3"},
      {"Text6", "SaveNoBlocks", "3"},
      {"Text15", "MaxTriesToPlace", "1"},
      {"Text13", "ColumnsOnLineUp", "5"},
      {"Text16", "StartPosTopOnLineUp", "100"},
      {"Text14", "HorizSpaceOnLineUp", "100"},
      {"Text17", "VertSpaceOnLineUp", "100"},
      {"Text12", "AddToSuffixPosition", "0"},
      // An empty vowel-game interval would set its tip timer to no time at all.
      {"TxtVokalTipInterval", "VokalTipTime", "60"},
  };
  // Stored values unlike the defaults (33 against 20, 9 against 7) make sure the defaults below
  // come from clearing the fields and not from the file already holding them.
  storeSettings("NumTilvex=33\r\nGameTimeOut=9\r\nBackgroundPicture=/x/y.jpg\r\n");
  for (const auto& d : defaults) field(d.holder)->clear();
  // A path of blanks only counts as empty and is saved as the default lexicon file under the
  // program folder, as checked after saving.
  field(Setting::TilvexFile)->setText("   ");
  field(Setting::BackgroundPicture)->clear();
  pressOk();
  // Each cleared field is saved with its default and shows that default again after OK.
  for (const auto& d : defaults) {
    EXPECT_EQ(stored(d.key), d.value) << d.key;
    EXPECT_EQ(field(d.holder)->text(), d.value) << d.holder;
  }
  EXPECT_EQ(stored("TilvexFile"), folders::appFolder() + "text/Hauptbausteine.Txt");
  // An empty picture path means no picture: it is saved empty.
  EXPECT_TRUE(storedHas("BackgroundPicture"));
  // Unlike the lexicon path, the picture path has no default to fill in: the key is written, with
  // nothing after it.
  EXPECT_EQ(stored("BackgroundPicture"), "");
}

// The field accepts a lone "-" while typing, so the text shows it, but saving turns it into "0".
TEST_F(OptionsTest, ALoneMinusInTheSuffixOffsetIsSavedAsZero) {
  field(Setting::AddToSuffixPosition)->clear();
  QTest::keyClicks(field(Setting::AddToSuffixPosition), "-");
  EXPECT_EQ(field(Setting::AddToSuffixPosition)->text(), "-");
  pressOk();
  EXPECT_EQ(stored("AddToSuffixPosition"), "0");
}

// Malformed and out-of-range stored values are loaded into the controls to show how each kind
// reads them.
TEST_F(OptionsTest, StoredValuesShowInTheControls) {
  storeSettings(
      "GameTimeOut=7a\r\nMaxTriesToPlace=12345\r\nScrollerLeftDownPos=True\r\nScrollerRndPos=False\r\n"
      "ScrollerMiddlePos=True\r\nScrollerLeftUpPos=False\r\nGameDifficult1=False\r\nGameDifficult2=False\r\n"
      "GameDifficult3=False\r\nConfirmBeforeErase=0\r\nFillAffix=2\r\nAutoCloseTipTime=2x0\r\n");
  // The field's digit filter drops the letter, so "7a" shows as "7".
  EXPECT_EQ(field(Setting::GameTimeOut)->text(), "7");
  // A stored value longer than the field takes by typing loads whole.
  EXPECT_EQ(field(Setting::MaxTriesToPlace)->text(), "12345");
  // Two buttons stored True: the higher index ends set.
  EXPECT_FALSE(control<QRadioButton>("Option1(0)")->isChecked());
  // Option1(0) is ScrollerLeftDownPos and Option1(2) ScrollerMiddlePos; both are stored True and
  // only Option1(2) stays checked.
  EXPECT_TRUE(control<QRadioButton>("Option1(2)")->isChecked());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(control<QRadioButton>(QString("Option2(%1)").arg(i))->isChecked());
  EXPECT_EQ(control<QCheckBox>("ChkConfErase")->checkState(), Qt::Unchecked);
  // A stored 2 gives the check box its third state, while 0 leaves it unchecked.
  EXPECT_EQ(control<QCheckBox>("ChkAffixFill")->checkState(), Qt::PartiallyChecked);
  // The hidden field's filter runs on the stored value as well.
  EXPECT_EQ(field(Setting::AutoCloseTipTime)->text(), "20");

  // A group with no button set saves False three times.
  pressOk();
  // With nothing edited, OK saves nothing and asks nothing; the ScrollerSpeed edit below gives the
  // second OK something to write, and with it the empty Option2 group.
  EXPECT_EQ(asked(PromptKind::MBox).size(), 0u);  // loading is no change
  field(Setting::ScrollerSpeed)->setText("5");
  pressOk();
  for (const char* k : {"GameDifficult1", "GameDifficult2", "GameDifficult3"}) EXPECT_EQ(stored(k), "False") << k;
}

// Each edit reaches the settings readers at once, before any save: a check box is read as a number
// through check, a radio button through option, a line edit through text.
TEST_F(OptionsTest, ReadersSeeAnEditAtOnce) {
  control<QCheckBox>("ChkConfErase")->click();
  EXPECT_EQ(settings().check("ConfirmBeforeErase"), 0);
  control<QRadioButton>("OptExport(1)")->click();
  EXPECT_TRUE(settings().option("SaveCopyWithCol"));
  EXPECT_FALSE(settings().option("SaveCopyWithLF"));
  QTest::keyClicks(field(Setting::SaveNoColumns), "4");
  EXPECT_EQ(settings().text("SaveNoColumns"), field(Setting::SaveNoColumns)->text());
  // Clicking the set button of a group leaves it set.
  control<QRadioButton>("OptExport(1)")->click();
  EXPECT_TRUE(control<QRadioButton>("OptExport(1)")->isChecked());
}
