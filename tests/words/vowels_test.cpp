// The vowel buttons, the stem-vowel table and the window "Vokale anhören".
#include "support/material.h"
#include "wordcheckfixture.h"

#include "support/wait.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "platform/folders.h"
#include "words/vokaltable.h"
#include "words/vowelsoundsdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>
#include <set>

namespace kv::test {
namespace {

class VowelTest : public WordCheckFixture {
 protected:
  QStringList list() { return st().CorrectWordList.toStringList(); }
  int tilesOf(quint32 back) {
    int n = 0;
    for (const auto& t : board().MorphemeColl) n += t->BGColor() == back;
    return n;
  }
};

TEST_F(VowelTest, StemTableHoldsEveryStemOnce) {
  const auto& classes = vokalClasses();
  ASSERT_EQ(classes.size(), 20u);
  std::set<QString> seen;
  size_t total = 0;
  for (const auto& c : classes) {
    total += c.stems.size();
    for (const char* s : c.stems) EXPECT_TRUE(seen.insert(QString::fromUtf8(s)).second) << s;
  }
  EXPECT_EQ(total, 574u);
  EXPECT_EQ(vokalLabelFiles().size(), 38u);
  // Every recording named here ships with the word material.
  const QString folder = QStringLiteral(KV_SOURCE_DIR "/data/sounds kurz lang/");
  for (const auto& c : classes) EXPECT_TRUE(QFileInfo::exists(folder + QString::fromUtf8(c.file))) << c.file;
  for (const char* f : vokalLabelFiles()) EXPECT_TRUE(QFileInfo::exists(folder + QString::fromUtf8(f))) << f;
}

TEST_F(VowelTest, PlayTheVokalPlaysTheRecordingOfTheStemsVowel) {
  settings().setCheck("SoundOnActions", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"Hand", "ka.wav"},   {"HAND", "ka.wav"}, {"gräu", "läu.wav"},
      {"quäl", "lu.wav"},   {"satz", "ka.wav"}, {"kreuz", "leu.wav"},
      {"STRAHL", "la.wav"}, {"Hände", ""},      {"hand ", ""},
      {"han", ""},          {"", ""},
  };
  for (const auto& [word, file] : cases) {
    fakes.sound.files.clear();
    PlayTheVokal(word);
    if (*file) {
      ASSERT_EQ(fakes.sound.files.size(), 1u) << word;
      EXPECT_EQ(fakes.sound.files[0], folders::appFolder() + "sounds kurz lang/" + file) << word;
    } else {
      EXPECT_TRUE(fakes.sound.files.empty()) << word;
    }
  }
  settings().setCheck("SoundOnActions", 0);
  fakes.sound.files.clear();
  PlayTheVokal("Hand");
  EXPECT_TRUE(fakes.sound.files.empty());
}

TEST_F(VowelTest, TheSoundWindowPlaysEachVowelAndWord) {
  QDir().mkpath(root() + "bilder");
  for (const char* f : {"vokale.png", "vokale.ini"})
    QFile::copy(QStringLiteral(KV_SOURCE_DIR "/data/bilder/") + f, root() + "bilder/" + f);
  settings().setCheck("SoundOnActions", 0);            // the window plays all the same
  press(ToolBarItem::shortVowelBox, Qt::RightButton);  // right press on the unset "K"
  VowelSoundsDialog* win = ui->vowelSoundWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), "Vokale anhören");
  EXPECT_FALSE(ui->vowelBoxSet(0));
  EXPECT_FALSE(st().KurzVokalMode);
  for (const auto& [label, file] :
       {std::pair{13, "kschätzen.wav"}, {24, "lau.wav"}, {0, "ka.wav"}, {37, "lheulen.wav"}}) {
    fakes.sound.files.clear();
    const QRect r = win->labelRect(label);
    ASSERT_TRUE(r.isValid()) << label;
    QWidget* area = win->childAt(r.center());
    ASSERT_NE(area, nullptr) << label;
    EXPECT_EQ(area->objectName(), QStringLiteral("LblPlaySound(%1)").arg(label));
    QTest::mouseClick(area, Qt::LeftButton);
    ASSERT_EQ(fakes.sound.files.size(), 1u) << label;
    EXPECT_TRUE(fakes.sound.files[0].endsWith(QStringLiteral("sounds kurz lang/") + file)) << label;
  }
  QPointer<VowelSoundsDialog> guard(win);
  QTest::keyClick(win, Qt::Key_Escape);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(VowelTest, SettingABoxFiltersTheWordListAndClearingItReturnsToTheStemList) {
  for (const char* w : {"Hand", "Haus", "kind", "lauf"}) st().CorrectWordList.add(w);
  ui->setVowelBox(0, true);
  EXPECT_TRUE(st().KurzVokalMode);
  EXPECT_FALSE(st().LangVokalMode);
  EXPECT_EQ(list(), QStringList({"Hand", "kind"}));

  // A left press on "L" clears "K" first: back to the stem list, the word list empty.
  st().TilvexList.clear();
  QTest::mousePress(button(ToolBarItem::longVowelBox), Qt::LeftButton);
  EXPECT_FALSE(ui->vowelBoxSet(0));
  EXPECT_FALSE(st().KurzVokalMode);
  EXPECT_EQ(st().TilvexList.toStringList(), QStringList({"haus", "lauf", "hand", "bau"}));
  EXPECT_TRUE(list().isEmpty());
  EXPECT_FALSE(ui->vowelBoxSet(1));
  QTest::mouseRelease(button(ToolBarItem::longVowelBox), Qt::LeftButton);  // the click completing
  EXPECT_TRUE(ui->vowelBoxSet(1));
  EXPECT_TRUE(st().LangVokalMode);

  // Both set for a moment: the modes stay.
  ui->setVowelBox(0, true);
  EXPECT_TRUE(st().LangVokalMode);
  EXPECT_FALSE(st().KurzVokalMode);
}

// The learner's press that takes the last words off the list says so; one that leaves words
// on it, or finds it empty, says nothing.
TEST_F(VowelTest, APressThatEmptiesTheLearnersListSaysSo) {
  auto* k = button(ToolBarItem::shortVowelBox);
  ASSERT_TRUE(k);
  const QString emptied = QStringLiteral("Deine Wörterliste ist jetzt leer.");
  const auto told = [this] {
    QStringList t;
    for (const auto& r : fakes.prompts.asked) t << r.text;
    fakes.prompts.asked.clear();
    return t;
  };
  for (const char* w : {"Hand", "kind"}) st().CorrectWordList.add(w);
  QTest::mouseClick(k, Qt::LeftButton);  // both words have a short vowel: they stay
  ASSERT_TRUE(ui->vowelBoxSet(0));
  EXPECT_EQ(list(), QStringList({"Hand", "kind"}));
  EXPECT_EQ(told(), QStringList());
  QTest::mouseClick(k, Qt::LeftButton);  // leaving the mode empties the list
  ASSERT_FALSE(ui->vowelBoxSet(0));
  EXPECT_TRUE(list().isEmpty());
  EXPECT_EQ(told(), QStringList({emptied}));
  QTest::mouseClick(k, Qt::LeftButton);
  QTest::mouseClick(k, Qt::LeftButton);
  EXPECT_EQ(told(), QStringList());  // nothing was on it

  // By key: "Haus" has a long vowel and goes as "K" is set.
  st().CorrectWordList.add("Haus");
  k->setFocus();
  QTest::keyClick(k, Qt::Key_Space);
  ASSERT_TRUE(ui->vowelBoxSet(0));
  EXPECT_TRUE(list().isEmpty());
  EXPECT_EQ(told(), QStringList({emptied}));
}

TEST_F(VowelTest, RightPressOnTheSetBoxPreparesTheExercise) {
  settings().setCheck("SoundOnActions", 1);
  settingsarea::save("Settings", "UseUndo", "1");
  ClearCollBuffer(board());
  st().CorrectWordList.add("Hand");
  ui->setVowelBox(0, true);
  ASSERT_GT(tilesOf(0xFFFF), 0);
  fakes.sound.resources.clear();
  wordsHost.refills.clear();
  press(ToolBarItem::shortVowelBox, Qt::RightButton);
  EXPECT_EQ(wordsHost.refills, std::vector<bool>{true});
  EXPECT_EQ(st().TilvexList.toStringList(), QStringList({"hand", "kind", "lauf", "bau"}));
  EXPECT_EQ(tilesOf(0xFFFF), 0);
  EXPECT_EQ(tilesOf(0xFF0000), 0);
  EXPECT_EQ(tilesOf(255), 3);
  EXPECT_EQ(KindCount(board(), 1), 0);
  EXPECT_EQ(KindCount(board(), 2), 0);
  EXPECT_TRUE(list().isEmpty());
  EXPECT_EQ(fakes.sound.resources, std::vector<int>({122, 122}));
  // Three snapshots: refilled, without prefixes, without suffixes.
  UndoAction(board());
  EXPECT_EQ(tilesOf(0xFFFF), 0);
  EXPECT_GT(tilesOf(0xFF0000), 0);
  UndoAction(board());
  EXPECT_GT(tilesOf(0xFFFF), 0);

  // Clearing "K" brings back the configured stem list, its dictionary and the home rows.
  st().LexiconList.clear();
  ui->setVowelBox(0, false);
  EXPECT_EQ(wordsHost.refills, std::vector<bool>({true, false}));
  EXPECT_EQ(st().TilvexList.toStringList(), QStringList({"haus", "lauf", "hand", "bau"}));
  EXPECT_TRUE(st().LexiconList.count() > 0);
  EXPECT_EQ(st().LexiconPath, root() + "facit/Hauptbausteine.lex");
  EXPECT_GT(tilesOf(0xFFFF), 0);
  EXPECT_EQ(qobject_cast<QLabel*>(ctl(ToolBarItem::stemListName))->toolTip(), "Hauptbausteine");
}

TEST_F(VowelTest, BackToTheStemListShowsItsNameAsPlainText) {
  const QString stems = put("text/<u>Wald &amp;.txt", {"wald"});
  put("facit/<u>Wald &amp;.lex", {"Wald"});
  settings().setText("TilvexFile", stems);
  ui->setVowelBox(0, true);
  ui->setVowelBox(0, false);
  ASSERT_EQ(st().TilvexList.toStringList(), QStringList({"wald"}));
  const QString tip = ctl(ToolBarItem::stemListName)->toolTip();
  EXPECT_TRUE(tip.contains("&lt;u&gt;Wald &amp;amp;")) << tip.toStdString();
}

// Each mode prepares from its own list: an empty short list does not stop the long-vowel
// exercise, and an empty list of the mode chosen is reported and leaves the stems alone.
TEST_F(VowelTest, EachModeTestsItsOwnList) {
  TempEnv::writeFile(root() + "text kurz lang/kurzer Stammvokal.Txt", "");
  st().kurzvokalList.clear();
  ui->setVowelBox(1, true);
  press(ToolBarItem::longVowelBox, Qt::RightButton);
  EXPECT_EQ(st().TilvexList.toStringList(), QStringList({"lauf", "bau"}));
  EXPECT_TRUE(fakes.prompts.asked.empty());

  ui->setVowelBox(1, false);
  ui->setVowelBox(0, true);
  const QStringList before = st().TilvexList.toStringList();
  press(ToolBarItem::shortVowelBox, Qt::RightButton);
  EXPECT_EQ(st().TilvexList.toStringList(), before);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains("kurzer Stammvokal.Txt enthält keine Wortstämme"));
}

TEST_F(VowelTest, OneClickOnTheOtherBoxSelectsItWhatShowsPressedIsWhatIsSet) {
  auto* k = button(ToolBarItem::shortVowelBox);
  auto* l = button(ToolBarItem::longVowelBox);
  ASSERT_TRUE(k && l);
  QTest::mouseClick(k, Qt::LeftButton);
  ASSERT_TRUE(ui->vowelBoxSet(0));
  ASSERT_TRUE(st().KurzVokalMode);
  // One click on "L": clearing "K" reloads the stems and lets events through, and the
  // button's release is among them.
  const QPoint at = l->rect().center();
  QCoreApplication::postEvent(l, new QMouseEvent(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
  QTest::mousePress(l, Qt::LeftButton, {}, at);
  ASSERT_TRUE(waitUntil([&] { return !l->isDown(); }));
  EXPECT_TRUE(ui->vowelBoxSet(1));
  EXPECT_FALSE(ui->vowelBoxSet(0));
  EXPECT_TRUE(st().LangVokalMode);
  EXPECT_FALSE(st().KurzVokalMode);
  // An ordinary click on the set box clears it; a right press leaves the value alone.
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_FALSE(ui->vowelBoxSet(1));
  EXPECT_FALSE(l->isDown());
  QTest::mouseClick(k, Qt::LeftButton);
  QTest::mouseClick(l, Qt::RightButton);  // opens the vowel sounds of the unset box
  EXPECT_TRUE(ui->vowelBoxSet(0));
  EXPECT_FALSE(ui->vowelBoxSet(1));
  // Greyed (during a game) the boxes do nothing.
  k->setEnabled(false);
  QTest::mouseClick(k, Qt::LeftButton);
  EXPECT_TRUE(ui->vowelBoxSet(0));
}

TEST_F(VowelTest, MainMenuStartsTheVowelGame) {
  std::vector<int> gamePresses;
  games.onCheck3 = [&](int b, int) { gamePresses.push_back(b); };
  ui->setVowelBox(1, true);
  CommandContext c;
  c.menu = "MainMenu";
  c.key = "1702";
  ASSERT_TRUE(DispatchMenuCommand(board(), c));
  EXPECT_TRUE(ui->vowelBoxSet(0));
  EXPECT_FALSE(ui->vowelBoxSet(1));
  EXPECT_TRUE(st().KurzVokalMode);
  EXPECT_EQ(tilesOf(0xFFFF), 0);
  EXPECT_EQ(gamePresses, std::vector<int>{1});

  games.isRunning = true;
  c.key = "1703";
  DispatchMenuCommand(board(), c);
  EXPECT_TRUE(ui->vowelBoxSet(0));
  EXPECT_EQ(gamePresses.size(), 1u);
}

}  // namespace
}  // namespace kv::test
