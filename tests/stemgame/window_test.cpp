#include <gtest/gtest.h>
#include "support/material.h"

#include "boxes/boxwidgets.h"

#include "controls/qlprogressbar.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "printing/pdffile.h"
#include "printing/printjob.h"
#include "stemgame/csplitter.h"
#include "stemgame/frmsarnol.h"
#include "stemgame/frmstammoptions.h"
#include "stemgame/htmltotext.h"
#include "stemgame/rtfreader.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamestate.h"
#include "stemgame/stemmarking.h"
#include "stemgame/textsources.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/wait.h"
#include "support/printers.h"
#include "stemgame/steppedgenerator.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <cerrno>
#include <cstring>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTest>

#include "support/wait.h"
#include <QTextBlock>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <ctime>

using namespace kv;
using namespace kv::stemgame;

namespace {

// The rest of the program as the stem game sees it.
struct FakeHost : StemGameHost {
  int stems = 3;
  int stopAfter = -1;            // the learner clicks "X" after this many words
  QLabel* stopLabel = nullptr;
  std::vector<QString> calls;
  std::function<void()> finder;  // what the word finder does when it opens
  BestListShow shown;
  int shows = 0;
  QString winner = QStringLiteral("Anna");
  QString nameCaption;
  int scroller = 2;

  int canvasStemCount() const override { return stems; }
  test::SteppedGenerator generator;
  void MakePseudoWordsForSarnol(int n, GeneratorView& v, std::function<void()> e) override {
    generate("pseudo", n, v, false, std::move(e));
  }
  void MakeLetterMix(int n, GeneratorView& v, std::function<void()> e) override {
    generate("mix" + QString::number(v.letterMixLength()), n, v, false, std::move(e));
  }
  void MakeMorphemScramble(int n, GeneratorView& v, std::function<void()> e) override {
    generate("scramble", n, v, false, std::move(e));
  }
  void MakeWordsForSarnol(int n, GeneratorView& v, std::function<void()> e) override {
    generate("real", n, v, true, std::move(e));
  }
  void generate(const QString& kind, int n, GeneratorView& v, bool realWords, std::function<void()> ended) {
    calls.push_back(kind + ":" + QString::number(n));
    generator.afterWord = [this](int made) {
      if (made == stopAfter && stopLabel) QTest::mouseClick(stopLabel, Qt::LeftButton);
    };
    generator.run(kind, n, v, realWords ? wordsState().CorrectWordList : wordsState().PseudoWordList,
                  std::move(ended));
  }
  void stopGeneration() override { generator.stop(); }
  void openWordFinderForStemGame() override {
    calls.push_back("finder");
    if (finder) finder();
  }
  void clearVowelBoxes() override { calls.push_back("vowels"); }
  int scrollerCount() const override { return scroller; }
  void scrollerClear() override { scroller = 0; }
  void showBestList(const BestListShow& s) override {
    shown = s;
    ++shows;
  }
  QString askWinnerName(const QString& caption) override {
    nameCaption = caption;
    return winner;
  }
};

struct StemGameWindow : ::testing::Test {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  FakeHost host;
  std::unique_ptr<StemGame> game;
  std::unique_ptr<FrmSarnol> w;

  void SetUp() override {
    program().reset();
    folders::resetForTests();
    settingsarea::reload();
    wordsState().TilvexListPath = folders::appFolder() + QStringLiteral("text/Hauptbausteine.txt");  // stored as ".Txt"
    game = std::make_unique<StemGame>(&host, wordsState());
    w = std::make_unique<FrmSarnol>(*game);
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    game.reset();
  }

  template <class T = QWidget>
  T* control(const QString& name) {
    return w->findChild<T*>(name);
  }
  QPushButton* button(const char* name) { return control<QPushButton>(QLatin1String(name)); }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  QString label(const char* name) { return control<QLabel>(QLatin1String(name))->text(); }

  void select(int start, int length) {
    QTextCursor c(w->document()->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    w->document()->setTextCursor(c);
  }
  QTextCharFormat formatAt(int pos) {
    QTextCursor c(w->document()->document());
    c.setPosition(pos + 1);
    return c.charFormat();
  }
  // What the learner sees at `pos`: the character's format with the marks drawn over it.
  QTextCharFormat shownAt(int pos) {
    QTextCharFormat f = formatAt(pos);
    const QTextBlock b = w->document()->document()->findBlock(pos);
    const int at = pos - b.position();
    for (const auto& r : b.layout()->formats())
      if (at >= r.start && at < r.start + r.length) f.merge(r.format);
    return f;
  }
  bool marked(int pos) {
    const bool shown = shownAt(pos).background().color() == QColor(255, 0, 0);
    EXPECT_EQ(shown, w->marks().covers(pos)) << pos;  // drawn as kept
    return shown;
  }
  // A mouse release in the document, as the automatic check needs.
  void releaseInDocument() {
    QWidget* vp = w->document()->viewport();
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
  }
  QStringList words(words::WordSet& s) { return s.toStringList(); }
  // The window's long work (a web page's conversion, a split into words) has ended.
  bool workDone(int ms = 3000) {
    return test::waitUntil([this] { return w->mode().state() == StemGameMode::State::Idle; }, ms);
  }
};

}  // namespace

TEST_F(StemGameWindow, OpensWithItsControlsAndTheCurrentStemList) {
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  for (const char* name : {"RTF", "rtfResponse", "tilvexlist", "List1", "Check7", "Command10", "cmdResetColors",
                           "FillProgress", "Label9", "Text4", "picSplitMain", "Picture2", "UserFoundTilvexList"})
    EXPECT_TRUE(w->findChild<QWidget*>(QLatin1String(name))) << name;
  EXPECT_EQ(w->stemList().count(), ReadStemListFile(folders::appFolder() + "text/Hauptbausteine.Txt").size());
  EXPECT_GT(w->stemList().count(), 200);  // "Hauptbausteine.Txt" found whatever the case
  EXPECT_EQ(control<QLabel>("Label16")->toolTip(), QStringLiteral("Hauptbausteine"));
  EXPECT_TRUE(control<QRadioButton>("OptFilltype(0)")->isChecked());
  EXPECT_FALSE(control<QWidget>("Picture2")->isVisible());
  EXPECT_EQ(w->document()->toolTip(), QString::fromUtf8("Rechtsklick: Menü zeigen"));
  // The stem-list panel starts one pixel wide and opens to at most 80.
  EXPECT_EQ(control<QWidget>("Picture1")->width(), 1);
  click("Check1");
  EXPECT_EQ(control<QWidget>("Picture1")->width(), qMin(80, qRound(control<QWidget>("picSplitMain")->width() * 0.25)));
  EXPECT_EQ(button("Check1")->text(), QStringLiteral("<"));
  click("Check1");
  EXPECT_EQ(control<QWidget>("Picture1")->width(), 1);
  EXPECT_EQ(button("Check1")->text(), QStringLiteral(">"));
  EXPECT_TRUE(w->ChkForDuplicates("HAUS"));
  EXPECT_FALSE(w->ChkForDuplicates("haus "));
  EXPECT_FALSE(w->ChkForDuplicates(""));
  EXPECT_TRUE(w->ChkForDuplicates3(QString::fromUtf8("über")));
  EXPECT_TRUE(w->ChkForDuplicates4("ung"));
}

TEST_F(StemGameWindow, OneTimedGamePlayedThrough) {
  fakes.clock.manual = true;  // the game's time moves only when told
  // Open a text through the dialog.
  QTemporaryDir dir;
  const QString file = test::TempEnv::writeFile(dir.filePath("texte/geschichte.txt"),
                                                QString::fromUtf8("Der Hund läuft ins Haus.\r\nIm Haus spielt Anna.\r\n").toUtf8());
  fakes.prompts.answerFiles({file});
  click("Command5");
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Der Hund läuft ins Haus.\nIm Haus spielt Anna.\n"));
  EXPECT_EQ(w->stemList().count(), ReadStemListFile(AllStemsFile()).size());  // "alle.txt" comes with every text file
  EXPECT_GT(w->stemList().count(), 700);
  EXPECT_EQ(settingsarea::get("Path", "InternalOpenSarnol"), dir.filePath("texte") + "/");

  game->options()->numberBox("Text12")->setText("5");
  click("Command10");
  EXPECT_TRUE(game->state().StemGameRunning);
  EXPECT_TRUE(control<QWidget>("Picture2")->isVisible());
  EXPECT_TRUE(control<QLabel>("Label8")->isVisible());
  EXPECT_FALSE(button("Check7")->isVisible());
  EXPECT_FALSE(button("Command8")->isEnabled());
  EXPECT_FALSE(game->options()->frame1()->isEnabled());
  EXPECT_TRUE(w->document()->isReadOnly());
  EXPECT_EQ(fakes.clock.scheduled, std::vector<int>{5000});
  EXPECT_EQ(fakes.clock.pending(), 1);

  select(4, 4);  // "Hund"
  releaseInDocument();
  select(18, 5);  // " Haus" with its blank: checked without it, marked as selected
  releaseInDocument();
  select(28, 4);  // the second "Haus": no second entry with duplicates off
  releaseInDocument();
  select(0, 3);  // "Der": no stem, costs nothing
  releaseInDocument();
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus", "Hund"}));
  EXPECT_EQ(label("Label8"), QStringLiteral("2"));
  EXPECT_TRUE(marked(4) && marked(7) && marked(18) && marked(22) && marked(28));
  EXPECT_FALSE(marked(3) || marked(8) || marked(23));
  EXPECT_EQ(shownAt(4).foreground().color(), QColor(255, 255, 255));
  EXPECT_EQ(w->response()->toPlainText(), QStringLiteral("Der\nsteht nicht in der Wortstamm-Liste"));
  EXPECT_EQ(fakes.sound.resources, (std::vector<int>{112, 112, 112}));

  // The time is over: the game ends and 2 points take place 9 of the default list.
  fakes.clock.advance(4999);
  ASSERT_TRUE(game->state().StemGameRunning);
  EXPECT_EQ(host.shows, 0);
  fakes.clock.advance(1);
  EXPECT_FALSE(game->state().StemGameRunning);
  EXPECT_TRUE(button("Check7")->isVisible());
  EXPECT_FALSE(w->document()->isReadOnly());
  EXPECT_TRUE(game->options()->frame1()->isEnabled());
  EXPECT_EQ(host.nameCaption, QStringLiteral("Bestenliste Sarnol"));
  ASSERT_EQ(host.shows, 1);
  EXPECT_EQ(host.shown.caption, QStringLiteral("Bestenliste - Sarnol"));
  EXPECT_EQ(host.shown.encouragement, QStringLiteral("Punkte: 2 Sehr gut!"));
  EXPECT_EQ(host.shown.names[8], QStringLiteral("Anna"));
  const QStringList lines = text::readLines(StemGame::scoresFile());
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[7], QStringLiteral("Tilvex:3"));
  EXPECT_EQ(lines[8], QStringLiteral("Anna:2"));
  EXPECT_EQ(lines[9], QStringLiteral("Tilvex:2"));

  // The next start empties the results; ending it early brings no best-list check.
  click("Command10");
  EXPECT_TRUE(w->foundList().isEmpty());
  EXPECT_FALSE(marked(4));
  click("Command10");
  EXPECT_EQ(fakes.clock.pending(), 0);
  fakes.clock.advance(10000);
  EXPECT_EQ(host.shows, 1);
}

TEST_F(StemGameWindow, ClosingDuringAGameLeavesTheNextOpeningIdle) {
  fakes.clock.manual = true;
  click("Command10");
  ASSERT_TRUE(game->state().StemGameRunning);
  ASSERT_EQ(fakes.clock.pending(), 1);
  w->close();
  EXPECT_FALSE(game->state().StemGameRunning);
  EXPECT_TRUE(game->options()->frame1()->isEnabled());
  w = std::make_unique<FrmSarnol>(*game);
  EXPECT_FALSE(w->gameRunning());
  EXPECT_EQ(fakes.clock.pending(), 0);  // the closed game's time runs no more
  fakes.clock.advance(60000);
  EXPECT_EQ(host.shows, 0);
}

TEST_F(StemGameWindow, BestListShownAndReset) {
  QFile::remove(StemGame::scoresFile());
  QTest::mouseClick(button("Command10"), Qt::RightButton);
  ASSERT_EQ(host.shows, 1);
  EXPECT_EQ(host.shown.encouragement, QString());
  EXPECT_EQ(host.shown.names[0], QStringLiteral("Tilvex"));
  EXPECT_EQ(host.shown.scores[0], QStringLiteral("10"));
  EXPECT_TRUE(QFileInfo::exists(StemGame::scoresFile()));  // made by the first reading

  game->state().Stamm.names[0] = "Ben";
  ASSERT_TRUE(game->WriteScoresStamm());
  fakes.prompts.answerButton(1);  // "Abbrechen"
  game->resetBestList();
  EXPECT_EQ(game->state().Stamm.names[0], QStringLiteral("Ben"));
  fakes.prompts.answerButton(0);
  game->resetBestList();
  EXPECT_EQ(game->state().Stamm.names[0], QStringLiteral("Tilvex"));
  EXPECT_EQ(fakes.prompts.asked.back().text, QString::fromUtf8("Möchtest du die Bestenliste (Sarnol) zurücksetzen?"));
}

TEST_F(StemGameWindow, WordSourcesFillTheWordList) {
  // No stems on the canvas: the generators are not asked.
  host.stems = 0;
  control<QRadioButton>("OptFilltype(2)")->setChecked(true);
  click("Command3");
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm"));
  EXPECT_TRUE(host.calls.empty());

  host.stems = 4;
  settingsarea::save("Settings", "SarnolNumPseudoWords", "7");
  click("Command3");
  ASSERT_TRUE(workDone());
  EXPECT_EQ(host.calls.back(), QStringLiteral("pseudo:7"));
  EXPECT_EQ(w->wordList().count(), 7);
  EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("7"));

  control<QRadioButton>("OptFilltype(3)")->setChecked(true);
  click("Command3");
  ASSERT_TRUE(workDone());
  EXPECT_EQ(host.calls.back(), QStringLiteral("mix23:20"));  // missing count: 20; Text4 gives 23
  EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("20"));

  // The learner stops a generation: the words made so far go into the list.
  host.stopAfter = 5;
  host.stopLabel = control<QLabel>("Label9");
  control<QRadioButton>("OptFilltype(4)")->setChecked(true);
  click("Command3");
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->wordList().count(), 5);

  // Source 0 with an empty word list opens the finder, whose hand-over presses "Einfügen".
  wordsState().CorrectWordList.clear();
  host.finder = [&] {
    wordsState().CorrectWordList.addAll({"Baum", "Apfel"});
    game->insertWords();
  };
  control<QRadioButton>("OptFilltype(0)")->setChecked(true);
  click("Command3");
  EXPECT_EQ(words(w->wordList()), (QStringList{"Apfel", "Baum"}));

  // The dictionary: the vowel boxes are cleared first; no 32,767 limit.
  QStringList many;
  for (int i = 0; i < 50000; ++i) many << QStringLiteral("w%1").arg(i);
  wordsState().LexiconList.addAll(many);
  control<QRadioButton>("OptFilltype(1)")->setChecked(true);
  click("Command3");
  EXPECT_EQ(host.calls.back(), QStringLiteral("vowels"));
  EXPECT_EQ(w->wordList().count(), 50000);

  // A refused stem list: no real words from it.
  wordsState().TilvexListPath = folders::appFolder() + QStringLiteral("text/ung heit keit schaft nis tum.txt");
  control<QRadioButton>("OptFilltype(5)")->setChecked(true);
  const size_t before = host.calls.size();
  click("Command3");
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Mit dieser Tilvex-Liste geht das leider nicht"));
  EXPECT_EQ(host.calls.size(), before);
  EXPECT_TRUE(w->wordList().isEmpty());
}

// A stem game works on the word material it was made with: its stem list, and the learner's
// word list as a source and as what "Kobrel" clears.
TEST_F(StemGameWindow, WorksOnTheWordMaterialItIsMadeWith) {
  WordsState own;
  own.TilvexListPath = folders::appFolder() + QStringLiteral("text/Natur.txt");
  own.CorrectWordList.addAll({"Apfel", "Baum"});
  wordsState().CorrectWordList.addAll({"fremd"});
  StemGame ownGame(&host, own);
  FrmSarnol ownWindow(ownGame);
  EXPECT_EQ(ownWindow.stemList().count(), ReadStemListFile(own.TilvexListPath).size());
  EXPECT_NE(ownWindow.stemList().count(), w->stemList().count());

  ownWindow.findChild<QRadioButton*>("OptFilltype(0)")->setChecked(true);
  ownWindow.insertWords();
  EXPECT_EQ(words(ownWindow.wordList()), (QStringList{"Apfel", "Baum"}));

  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  ownWindow.clearKobrelWordList();
  EXPECT_TRUE(own.CorrectWordList.isEmpty());
  EXPECT_EQ(words(wordsState().CorrectWordList), QStringList{"fremd"});
}

// A long list goes to the text as it always did: every word on a line of its own, the text
// reading back line for line, and each word a word of its own for selection and checking.
TEST_F(StemGameWindow, AllWordsToTextKeepsEveryWordOnItsLine) {
  QStringList list;
  for (int k = 0; k < 150; ++k) list << QStringLiteral("Wort%1").arg(k);
  w->wordList().addAll(list);
  click("Command11");
  QTextDocument* doc = w->document()->document();
  EXPECT_EQ(doc->toPlainText(), list.join(u'\n') + QStringLiteral("\n\n"));
  for (int k : {0, 63, 64, 65, 127, 128, 149}) {
    QTextCursor c(doc);
    c.setPosition(int(list.mid(0, k).join(u'\n').size()) + (k > 0 ? 1 : 0) + 2);
    c.select(QTextCursor::WordUnderCursor);
    EXPECT_EQ(c.selectedText(), list[k]) << k;
  }
  int lines = 0;  // as the box lays them out
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    doc->documentLayout()->blockBoundingRect(b);
    if (!b.text().isEmpty()) lines += b.layout()->lineCount();
  }
  EXPECT_EQ(lines, 150);
}

// A list longer than one piece goes into the box piece by piece: the text reads back whole,
// nothing can be undone, the box stands at the start, and every line is laid out again.
TEST_F(StemGameWindow, AllWordsToTextOfALongListReadsBackWhole) {
  QStringList list;
  for (int k = 0; k < 9000; ++k) list << QStringLiteral("W%1").arg(k);
  w->wordList().addAll(list);
  click("Command11");
  QTextDocument* doc = w->document()->document();
  EXPECT_EQ(doc->toPlainText(), list.join(u'\n') + QStringLiteral("\n\n"));
  EXPECT_EQ(doc->blockCount(), (list.size() + 63) / 64 + 2);  // 64 lines to a paragraph
  EXPECT_FALSE(doc->isModified());
  EXPECT_FALSE(doc->isUndoAvailable());
  EXPECT_EQ(w->document()->textCursor().position(), 0);
  EXPECT_EQ(doc->pageSize().width(), w->document()->viewport()->width());  // the box's width again
  const QTextBlock last = doc->findBlock(int(list.mid(0, 8999).join(u'\n').size()) + 1);
  doc->documentLayout()->blockBoundingRect(last);
  EXPECT_EQ(last.layout()->lineCount(), 9000 - 140 * 64);
}

TEST_F(StemGameWindow, WordListCommands) {
  w->wordList().addAll({"a", "b", "c"});
  w->wordListView()->selectionModel()->select(w->wordListView()->model()->index(2, 0), QItemSelectionModel::Select);
  w->wordListView()->selectionModel()->select(w->wordListView()->model()->index(0, 0), QItemSelectionModel::Select);
  click("Command12");
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("a\nc\n\n"));
  click("Command11");
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("a\nb\nc\n\n"));

  fakes.random.values = {0.9, 0.9, 0.1};  // the second draw hits a picked word and draws again
  control<QLineEdit>("Text3")->setText("2");
  click("Command7");
  EXPECT_EQ(w->wordListView()->selectionModel()->selectedRows().size(), 2);

  click("Command9");
  QStringList shuffled = words(w->wordList());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (QStringList{"a", "b", "c"}));

  // Clearing the main word list asks only when set, and never touches List1.
  wordsState().CorrectWordList.addAll({"x"});
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  click("Command15");
  EXPECT_TRUE(wordsState().CorrectWordList.isEmpty());
  EXPECT_EQ(host.scroller, 0);
  EXPECT_EQ(w->wordList().count(), 3);
  click("Command13");
  EXPECT_TRUE(w->wordList().isEmpty());
  click("Command13");
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Die Liste ist leer!"));
}

TEST_F(StemGameWindow, SearchMarksEveryOccurrenceAndCountsIt) {
  w->document()->setPlainText(QStringLiteral("Haus haushaus Rathaus\nHAUS"));
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click("Command8");
  EXPECT_TRUE(marked(0) && marked(5) && marked(17) && marked(22));
  EXPECT_FALSE(marked(9));  // right behind a match: not searched
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus"}));
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Haus haushaus Rathaus\nHAUS"));

  fakes.prompts.answerText(QStringLiteral(" haus"));
  click("Command8");
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral(" haus ist kein Wortstamm"));

  // The stem list's "Suche" on the selected stems.
  w->document()->setPlainText(QStringLiteral("Wir laufen und spielen."));
  const int lauf = w->stemList().findExact("lauf");
  const int spiel = w->stemList().findExact("spiel");
  auto* sel = w->stemListView()->selectionModel();
  sel->select(w->stemListView()->model()->index(spiel, 0), QItemSelectionModel::Select);
  sel->select(w->stemListView()->model()->index(lauf, 0), QItemSelectionModel::Select);
  w->searchSelectedStems();
  EXPECT_TRUE(marked(4) && marked(15));

  click("cmdResetColors");
  EXPECT_FALSE(marked(4) || marked(15));
  EXPECT_EQ(formatAt(4).foreground().color(), QColor(0, 0, 0));
}

TEST_F(StemGameWindow, ALongTextShowsItsMarksWhereverTheLearnerScrolls) {
  QString text;
  for (int i = 0; i < 3 * StemMarks::kDrawAtOnce; ++i) text += QStringLiteral("%1 Haus\n").arg(i % 10);
  w->document()->setPlainText(text);
  // A long text is laid out in steps on a timer; the scroll range is whole with its last line.
  const QTextBlock last = w->document()->document()->lastBlock();
  ASSERT_TRUE(test::waitUntil([&] { return last.layout()->lineCount() > 0; }));
  QScrollBar* bar = w->document()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  const int top = w->document()->cursorForPosition(QPoint(0, 0)).position();
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click("Command8");
  EXPECT_EQ(w->marks().ranges().size(), size_t(3 * StemMarks::kDrawAtOnce));
  // The learner keeps the place; the lines shown carry their marks when painted.
  EXPECT_EQ(w->document()->cursorForPosition(QPoint(0, 0)).position(), top);
  w->document()->viewport()->repaint();
  const int shownLine = w->document()->cursorForPosition(QPoint(0, 20)).block().position();
  EXPECT_TRUE(marked(shownLine + 2));
  bar->setValue(bar->maximum());
  w->document()->viewport()->repaint();
  EXPECT_TRUE(marked(int(text.size()) - 5));
  click("cmdResetColors");
  w->document()->viewport()->repaint();
  EXPECT_FALSE(marked(int(text.size()) - 5));
  EXPECT_TRUE(w->marks().isEmpty());
}

TEST_F(StemGameWindow, EveryButtonShowsItsCaptionWhole) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    const QFontMetrics fm(b->font());
    for (const QString& line : b->text().split(u'\n'))
      EXPECT_LE(fm.horizontalAdvance(line) + 4, b->width()) << b->objectName().toStdString() << ": " << line.toStdString();
  }
}

TEST_F(StemGameWindow, ManualCheckAndDictionaryCheck) {
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  QTest::mouseClick(button("Check7"), Qt::LeftButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Bitte markiere erst einen Wortstamm!"));
  EXPECT_FALSE(button("Check7")->isChecked());
  select(4, 4);
  QTest::mouseClick(button("Check7"), Qt::LeftButton);
  EXPECT_TRUE(marked(4));
  EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("Lauf"));
  EXPECT_FALSE(button("Check7")->isChecked());

  wordsState().LexiconList.addAll({"Lauf"});
  select(3, 5);
  w->checkWord();
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Das gesuchte Wort \r\n\"Lauf\"\r\nist richtig."));
  select(0, 3);
  w->checkWord();
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Wort nicht gefunden!"));
}

TEST_F(StemGameWindow, SplitsTheTextIntoWords) {
  QTemporaryDir dir;
  const QString file = test::TempEnv::writeFile(dir.filePath("t.txt"), "Haus haus HAUS Maus");
  control<QCheckBox>("Check8")->setChecked(true);
  w->openChosenFile(file);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Haus\nMaus\n"));

  // Every line end separates two words, whatever its form: the box's plain text ends lines
  // with a bare LF, rich text and web pages make paragraphs, the words' own list ends its
  // lines with line separators.
  const struct {
    const char* name;
    QByteArray content;
  } files[] = {
      {"zeilen.txt", "Hund\r\nKatze\r\nMaus\r\nFahrrad\r\n"},
      {"unix.txt", "Hund\nKatze\rMaus\x0c" "Fahrrad"},
      {"brief.rtf", "{\\rtf1\\ansi Hund\\par Katze\\line Maus\\par\\par Fahrrad}"},
      {"seite.htm", "<html><body><p>Hund</p>\n<p>Katze</p>\n<p>Maus<br>Fahrrad</p></body></html>"},
  };
  for (const auto& f : files) {
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(f.name)), f.content));
    ASSERT_TRUE(workDone()) << f.name;
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\nMaus\nFahrrad\n")) << f.name;
  }
  control<QCheckBox>("Check8")->setChecked(false);
  w->wordList().clear();
  w->wordList().addAll({"Hund", "Katze", "Maus"});
  click("Command11");  // "Alle Wörter --> Text": lines kept apart by line separators
  w->GetWordsFromText(w->document()->toPlainText(), 0);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\nMaus\n"));
}

TEST_F(StemGameWindow, WebPageAndRichTextBecomeText) {
  QTemporaryDir dir;
  const QString page = test::TempEnv::writeFile(dir.filePath("seite.HTML"),
                                                "<html><body><p>Das &Auml;pfelchen</p><script>x()</script></body></html>");
  const int stems = w->stemList().count();
  w->openChosenFile(page);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Das Äpfelchen"));
  EXPECT_EQ(w->stemList().count(), stems);  // a web page keeps the stem list
  EXPECT_FALSE(w->fillProgress()->isVisible());

  const QString rtf = test::TempEnv::writeFile(dir.filePath("brief.rtf"),
                                               "{\\rtf1\\ansi {\\b Lieber} Hund{\\pict 0102}\\par Gru\\'df}");
  w->openChosenFile(rtf);
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Lieber Hund\nGruß"));

  // A missing page: a warning and an empty text.
  w->openChosenFile(dir.filePath("weg.htm"));
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString());
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Kalvento - Fehler"));
}

TEST_F(StemGameWindow, ClosingDuringAConversionIsSafe) {
  QTemporaryDir dir;
  QByteArray big = "<html><body>";
  for (int i = 0; i < 200000; ++i) big += "<p>Wort und Satz &auml;</p>\n";
  const QString page = test::TempEnv::writeFile(dir.filePath("gross.htm"), big);
  w->document()->setPlainText(QStringLiteral("vorher"));
  w->openChosenFile(page);
  // The window answers while the page converts: it closes between two steps.
  ASSERT_TRUE(test::waitUntil([this] { return w->fillProgress()->Value() > 0; }));
  ASSERT_EQ(w->mode().state(), StemGameMode::State::Converting);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  w->close();
  EXPECT_TRUE(w->closing());
  EXPECT_EQ(w->mode().state(), StemGameMode::State::Closed);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Nothing of the conversion arrives later.
  EXPECT_FALSE(test::waitUntil([this] { return w->document()->toPlainText() != QStringLiteral("vorher"); }, 500));
}

TEST_F(StemGameWindow, OptionsWindowSavesAndApplies) {
  frmStammOptions* o = game->options();
  EXPECT_EQ(o->windowTitle(), QStringLiteral("Sarnol - Optionen"));
  o->GetSettings();
  o->subSnapShot();
  EXPECT_EQ(o->numberBox("Text8")->text(), QStringLiteral("20"));
  EXPECT_EQ(o->numberBox("Text12")->text(), QStringLiteral("40"));
  EXPECT_TRUE(o->checkBox("Check1")->isChecked() && o->checkBox("Check5")->isChecked() && o->checkBox("Check7")->isChecked());
  EXPECT_FALSE(o->checkBox("Check6")->isChecked() || o->checkBox("Check2")->isChecked());

  o->cmdOK_Click();  // nothing changed: no question, nothing saved
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_FALSE(settingsarea::hasKey("Settings", "SarnolNumRandomWords"));

  o->numberBox("Text12")->setText("4a5");
  EXPECT_EQ(o->numberBox("Text12")->text(), QStringLiteral("45"));
  o->numberBox("Text1")->setText("");
  o->checkBox("Check7")->setChecked(false);
  o->checkBox("Check6")->setChecked(true);
  fakes.prompts.answerButton(0);
  o->cmdOK_Click();
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumScrambleWords"), QStringLiteral("20"));
  EXPECT_EQ(o->numberBox("Text1")->text(), QStringLiteral("20"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolShowTooltip"), QStringLiteral("0"));
  EXPECT_TRUE(w->document()->toolTip().isEmpty());
  EXPECT_TRUE(w->wordListView()->toolTip().isEmpty());
  EXPECT_TRUE(control<QWidget>("Picture2")->isVisible());

  o->numberBox("Text11")->setText("9");
  fakes.prompts.answerButton(1);  // the edits are dropped
  o->cmdOK_Click();
  EXPECT_EQ(o->numberBox("Text11")->text(), QStringLiteral("20"));
}

TEST_F(StemGameWindow, PrintsPagesWithNumbersHeaderAndFooter) {
  QString text;
  for (int i = 1; i <= 150; ++i) text += QStringLiteral("Zeile %1 mit Haus und Hund\n").arg(i);
  w->document()->setPlainText(text);
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click("Command8");  // the marks print as they show
  ASSERT_TRUE(marked(14));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("druck.pdf");
  if (!printerAvailable()) {
    // No printer set up: the learner names a PDF file.
    fakes.prompts.answerFiles({pdf});
    w->printText();
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(pdf); }));  // the pages are made off the UI thread
    ASSERT_EQ(fakes.prompts.asked.back().kind, PromptKind::SaveFile);
    EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("PrintSarnol")), dir.path() + u'/');  // the next print starts there
  } else {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(w->printDocument(printer));
  }
  ASSERT_TRUE(QFileInfo::exists(pdf));
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is missing (package poppler-utils): the printed pages are not read back";
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList pages = out.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3);
  for (int k = 0; k < 3; ++k) {
    // pdftotext may close up the blanks of "- 1 -".
    EXPECT_TRUE(pages[k].contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(k + 1)))) << k;
    EXPECT_TRUE(pages[k].contains(QStringLiteral("Wortstamm"))) << k;
    EXPECT_TRUE(pages[k].contains(QStringLiteral("Sarnol"))) << k;
  }
  EXPECT_TRUE(out.contains(QStringLiteral("Zeile 1 mit")));
  EXPECT_TRUE(out.contains(QStringLiteral("Zeile 150 mit")));
  if (!QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    QProcess r;
    r.start("pdftoppm", {"-r", "30", "-png", "-f", "1", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(r.waitForFinished(20000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      }
    EXPECT_GT(red, 50);  // every line's "Haus" on red
  }
  // The text on screen still wraps at the box's width.
  EXPECT_EQ(w->document()->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST_F(StemGameWindow, PdfThatCannotBeWrittenKeepsTheOldFileAndIsReported) {
  struct NoPrinter {
    NoPrinter() { setPrinterAvailable([] { return false; }); }
    ~NoPrinter() {
      setPrinterAvailable(nullptr);
      fileio::injectWriteFailure(0);
    }
  } noPrinter;
  w->document()->setPlainText(QStringLiteral("Haus und Hund"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("druck.pdf");
  test::TempEnv::writeFile(pdf, "alte Seiten");
  fakes.prompts.answerFiles({pdf});
  fileio::injectWriteFailure(ENOSPC);
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return fakes.prompts.asked.size() >= 2; }));
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Text als PDF-Datei speichern"));
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden"))) << fakes.prompts.asked[1].text.toStdString();
  EXPECT_TRUE(fakes.prompts.asked[1].text.contains(pdf));
  EXPECT_EQ(fakes.prompts.asked[1].icon, IconWarning);
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("alte Seiten"));
}

TEST_F(StemGameWindow, BestListThatCannotBeWrittenKeepsTheOldFileAndIsReported) {
  ASSERT_TRUE(game->WriteScoresStamm());
  QFile file(StemGame::scoresFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  game->state().Stamm.names[0] = QStringLiteral("Ben");
  fileio::injectWriteFailure(ENOSPC);
  const bool written = game->WriteScoresStamm();
  fileio::injectWriteFailure(0);
  EXPECT_FALSE(written);
  ASSERT_FALSE(fakes.prompts.asked.empty());
  const QString text = fakes.prompts.asked.back().text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Die Bestenliste (Sarnol) konnte nicht gespeichert werden.\r\n\r\n61 ")))
      << text.toStdString();
  // The system's cause, not a refused folder.
  EXPECT_TRUE(text.endsWith(QStringLiteral("Ursache: ") + QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
  EXPECT_EQ(fakes.prompts.asked.back().icon, IconWarning);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST_F(StemGameWindow, OptionsWindowShowsEveryControlWhole) {
  frmStammOptions* o = game->options();
  o->show();
  QCoreApplication::processEvents();
  for (QWidget* c : o->findChildren<QWidget*>()) {
    if (c->objectName().isEmpty() || c->isWindow()) continue;
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
    // Captions show whole.
    if (auto* b = qobject_cast<QPushButton*>(c))
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << c->objectName().toStdString();
    if (auto* b = qobject_cast<QCheckBox*>(c)) EXPECT_LE(b->sizeHint().width(), b->width()) << c->objectName().toStdString();
  }
  o->hide();
}

TEST_F(StemGameWindow, OptionsThatCannotBeSavedAreReported) {
  frmStammOptions* o = game->options();
  o->GetSettings();
  o->subSnapShot();
  o->numberBox("Text12")->setText("55");
  fakes.prompts.answerButton(0);  // confirm the changes
  fileio::injectWriteFailure(ENOSPC);
  o->cmdOK_Click();
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.")));
  EXPECT_EQ(fakes.prompts.asked[1].icon, IconWarning);
  settingsarea::reload();
  EXPECT_FALSE(settingsarea::hasKey("Settings", "SarnolGameTime"));
}

// Esc is no way out of the stem game: the text, its marks, the result lists and a running
// game all stay.
TEST_F(StemGameWindow, EscClosesNothing) {
  fakes.clock.manual = true;  // the game's time runs out only where the test moves it
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  click("Command10");
  ASSERT_TRUE(game->state().StemGameRunning);
  select(4, 4);
  releaseInDocument();
  ASSERT_TRUE(marked(4));
  for (QWidget* target : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(w->document())})
    QTest::keyClick(target, Qt::Key_Escape);
  QTest::qWait(100);  // a close would have run by now
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->closing());
  EXPECT_TRUE(game->state().StemGameRunning);
  EXPECT_EQ(fakes.clock.pending(), 1);  // the game's time runs on
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("ein Lauf"));
  EXPECT_TRUE(marked(4));
  EXPECT_EQ(host.shows, 0);
}

// The options window belongs to the whole run: closing the stem game window takes neither it
// nor what the learner typed into it.
TEST_F(StemGameWindow, OptionsWindowOutlivesTheStemGameWindow) {
  QPointer<frmStammOptions> options(game->options());
  bool shown = false;
  // "Abbrechen" of the options window (any other modal window is closed as it is).
  auto cancel = [](QWidget* modal) {
    if (auto* b = modal->findChild<QPushButton*>(QStringLiteral("cmdCancel"))) QTest::mouseClick(b, Qt::LeftButton);
    else if (auto* d = qobject_cast<QDialog*>(modal)) d->done(QDialog::Rejected);
  };
  test::whenShown([&](QWidget* modal) {
    shown = modal == options.data();
    if (auto* box = modal->findChild<QLineEdit*>(QStringLiteral("Text12"))) box->setText(QStringLiteral("55"));
    cancel(modal);
  });
  click("Command16");
  EXPECT_TRUE(shown);
  w.reset();
  ASSERT_TRUE(options);
  EXPECT_EQ(game->options(), options.data());
  EXPECT_EQ(options->gameTimeText(), QStringLiteral("55"));  // "Abbrechen" keeps what was typed
  // The next stem game window opens it again.
  w = std::make_unique<FrmSarnol>(*game);
  w->show();
  test::whenShown([&](QWidget* modal) {
    shown = modal == options.data();
    cancel(modal);
  });
  shown = false;
  click("Command16");
  EXPECT_TRUE(shown);
}

// A stored value shows whole and is saved as it was unless the learner edits it.
TEST_F(StemGameWindow, OptionsKeepStoredValuesTheLearnerDidNotTouch) {
  settingsarea::save("Settings", "SarnolNumPseudoWords", "100");
  settingsarea::save("Settings", "SarnolGameTime", "1200");
  frmStammOptions* o = game->options();
  o->GetSettings();
  o->subSnapShot();
  EXPECT_EQ(o->numberBox("Text11")->text(), QStringLiteral("100"));
  EXPECT_EQ(o->numberBox("Text12")->text(), QStringLiteral("1200"));
  EXPECT_EQ(o->numberBox("Text8")->maxLength(), 2);  // what the keyboard may type stays as designed
  o->numberBox("Text8")->setText("7");
  fakes.prompts.answerButton(0);
  o->cmdOK_Click();
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumRandomWords"), QStringLiteral("7"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumPseudoWords"), QStringLiteral("100"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolGameTime"), QStringLiteral("1200"));
}

TEST_F(StemGameWindow, ToolTipsFollowTheStoredSetting) {
  const QString rightClick = QString::fromUtf8("Rechtsklick: Menü zeigen");
  struct Case {
    const char* stored;
    bool tips;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", true}, Case{"-1", true}, Case{"ja", true}}) {
    settingsarea::save("Settings", "SarnolShowTooltip", QLatin1String(c.stored));
    FrmSarnol fresh(*game);
    EXPECT_EQ(fresh.document()->toolTip(), c.tips ? rightClick : QString()) << c.stored;
    EXPECT_EQ(fresh.stemListView()->toolTip(), c.tips ? rightClick : QString()) << c.stored;
    EXPECT_EQ(fresh.wordListView()->toolTip().startsWith(QString::fromUtf8("Du kannst Wörter")), c.tips) << c.stored;
  }
  game->windowCreated(w.get());
}

// The search asks in a plain input box: "OK" and "Abbrechen"; Esc cancels and searches nothing.
TEST_F(StemGameWindow, SearchAsksInAnInputBoxThatEscCancels) {
  setPrompts(nullptr);  // the real boxes
  boxes::installBoxWidgets();
  w->document()->setPlainText(QStringLiteral("Haus und Maus"));
  // Whatever box is still open after its time is closed, so no test waits forever.
  bool forced = false;
  QTimer rescue;
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      forced = true;
      d->done(QDialog::Rejected);
    }
  });
  auto answer = [&](QStringList* captions, const std::function<void(QWidget*)>& act) {
    forced = false;
    test::whenShown([&, captions, act](QWidget* box) {
      if (captions)
        for (auto* b : box->findChildren<QPushButton*>())
          if (b->isVisible()) *captions << b->text();
      act(box);
      rescue.start(2000);
    });
  };
  QStringList captions;
  QString title;
  answer(&captions, [&](QWidget* box) {
    title = box->windowTitle();
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
  });
  click("Command8");
  rescue.stop();
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"Abbrechen", "OK"}));
  EXPECT_EQ(title, QStringLiteral("Tilvex suchen"));
  EXPECT_FALSE(forced) << "Esc left the box open";
  EXPECT_TRUE(w->foundList().isEmpty());

  // Typed and confirmed with Enter: every "haus" is found.
  answer(nullptr, [&](QWidget* box) {
    auto* field = box->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("wirk"));
    field->setText(QStringLiteral("haus"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  click("Command8");
  rescue.stop();
  EXPECT_FALSE(forced);
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus"}));
  EXPECT_TRUE(marked(0));
}

// The box "Bitte markiere erst einen Wortstamm!" takes the release of the press that brought
// it: the button must not stay drawn pressed.
TEST_F(StemGameWindow, StemCheckButtonComesUpAfterItsBox) {
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  QPushButton* check = button("Check7");
  QTest::mousePress(check, Qt::LeftButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QStringLiteral("Bitte markiere erst einen Wortstamm!"));
  EXPECT_FALSE(check->isDown());
  QTest::mouseRelease(check, Qt::LeftButton);
  EXPECT_FALSE(check->isChecked());
}

// The real-word source builds its words in the main window's word list; the learner's own
// words are back there afterwards, also after a stop.
TEST_F(StemGameWindow, RealWordsLeaveTheLearnersWordListAsItWas) {
  wordsState().CorrectWordList.clear();
  wordsState().CorrectWordList.addAll({"Apfel", "Baum", "Kirsche"});
  settingsarea::save("Settings", "SarnolNumRandomWords", "6");
  control<QRadioButton>("OptFilltype(5)")->setChecked(true);
  click("Command3");
  ASSERT_TRUE(workDone());
  EXPECT_EQ(host.calls.back(), QStringLiteral("real:6"));
  EXPECT_EQ(w->wordList().count(), 6);
  EXPECT_TRUE(w->wordList().toStringList().contains(QStringLiteral("real0")));
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));

  host.stopAfter = 2;
  host.stopLabel = control<QLabel>("Label9");
  click("Command3");
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->wordList().count(), 2);
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));

  // The window closes mid-run: the run ends at once and the learner's words are back.
  host.stopAfter = -1;
  host.generator.wordMicroseconds = 300;
  settingsarea::save("Settings", "SarnolNumRandomWords", "30000");
  click("Command3");
  ASSERT_TRUE(test::waitUntil([&] { return wordsState().CorrectWordList.count() >= 10; }));
  w->close();
  EXPECT_FALSE(host.generator.work.running());
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));
}

// A long generation runs in steps: the window answers meanwhile with its bar, its "X" and the
// wait cursor, and the "X" ends the run partway; what was made until then goes into the list.
TEST_F(StemGameWindow, TheStopLabelEndsALongGenerationPartway) {
  const int asked = 30000;
  host.generator.wordMicroseconds = 300;
  settingsarea::save("Settings", "SarnolNumPseudoWords", QString::number(asked));
  control<QRadioButton>("OptFilltype(2)")->setChecked(true);
  click("Command3");
  EXPECT_TRUE(host.generator.work.running()) << "the run goes on after the click";
  EXPECT_EQ(w->wordList().count(), 0);
  // Timers of the window's own kind fire meanwhile: the event loop runs between the words.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(1);
  ASSERT_TRUE(test::waitUntil([&] { return ticks >= 3 && wordsState().PseudoWordList.count() >= 50; }));
  ASSERT_TRUE(host.generator.work.running());
  EXPECT_TRUE(w->fillProgress()->isVisible());
  EXPECT_TRUE(control<QLabel>("Label9")->isVisible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  QTest::mouseClick(control<QLabel>("Label9"), Qt::LeftButton);
  ASSERT_TRUE(workDone());
  const int made = wordsState().PseudoWordList.count();
  EXPECT_LT(made, asked);
  EXPECT_EQ(w->wordList().count(), made);
  EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("20"));
  EXPECT_FALSE(w->fillProgress()->isVisible());
  EXPECT_FALSE(control<QLabel>("Label9")->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Files too large for the box are refused with the reason; the text shown stays.
TEST_F(StemGameWindow, FilesTooLargeAreRefusedWithTheReason) {
  QTemporaryDir dir;
  // Sparse files: only their size matters.
  auto sized = [&](const QString& name, const QByteArray& head, qint64 size) {
    const QString path = test::TempEnv::writeFile(dir.filePath(name), head);
    QFile f(path);
    EXPECT_TRUE(f.resize(size));
    return path;
  };
  struct Case {
    QString file;
    const char* says;
  };
  const std::vector<Case> cases = {
      {sized("gross.rtf", "{\\rtf1\\ansi Text", qint64(kMaxRtfBytes) + 1), "16 MB"},
      {sized("riesig.rtf", "{\\rtf1\\ansi Text", qint64(kMaxPageChars) + 1), "16 MB"},
      {sized("riesig.txt", "Text", qint64(kMaxPageChars) + 1), "32 MB"},
  };
  for (const Case& c : cases) {
    w->document()->setPlainText(QStringLiteral("vorher"));
    fakes.prompts.asked.clear();
    w->openChosenFile(c.file);
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher")) << c.file.toStdString();
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.file.toStdString();
    const QString said = fakes.prompts.asked[0].text;
    EXPECT_TRUE(said.contains(QFileInfo(c.file).fileName()) && said.contains(QString::fromUtf8("zu groß")) &&
                said.contains(QLatin1String(c.says)))
        << said.toStdString();
  }
}

// A paragraph of more format changes than the box can lay out in reasonable time is refused
// with the reason; the same changes spread over paragraphs load.
TEST_F(StemGameWindow, RichTextWithTooManyFormatChangesInOneParagraphIsRefused) {
  QTemporaryDir dir;
  auto rtf = [&](const QString& name, int changes, int perParagraph) {
    QByteArray s = "{\\rtf1\\ansi {\\colortbl;\\red255\\green0\\blue0;}";
    for (int i = 0; i < changes; ++i) {
      s += i % 2 ? "{\\cf1 a}" : "b";
      if ((i + 1) % perParagraph == 0) s += "\\par ";
    }
    return test::TempEnv::writeFile(dir.filePath(name), s + "}");
  };
  const int limit = kMaxRtfFormatChangesPerParagraph;
  w->document()->setPlainText(QStringLiteral("vorher"));
  w->openChosenFile(rtf("bunt.rtf", limit + 10, limit + 10));
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher"));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QStringLiteral("bunt.rtf")));
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QStringLiteral("Formatwechsel")));

  w->openChosenFile(rtf("absaetze.rtf", 2 * limit, limit / 2));
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(w->document()->toPlainText().startsWith(QStringLiteral("bababa")));
}

// A text the user typed or changed goes only after one question (Ja / Nein): "Löschen",
// "Alle Wörter --> Text", opening another file and closing the window ask; "Nein" keeps the
// text. A text only opened from a file goes without a question.
TEST_F(StemGameWindow, ATextTheUserChangedGoesOnlyAfterAQuestion) {
  QTemporaryDir dir;
  const QString file = test::TempEnv::writeFile(dir.filePath("brief.txt"), "Lieber Hund");
  const QString other = test::TempEnv::writeFile(dir.filePath("anderer.txt"), "Andere Katze");
  w->wordList().addAll({"Apfel", "Birne"});
  auto questions = [&] {
    int n = 0;
    for (const auto& r : fakes.prompts.asked) n += r.text.contains(QStringLiteral("verwerfen")) ? 1 : 0;
    return n;
  };
  auto typeInto = [&] {
    w->openChosenFile(file);
    ASSERT_FALSE(w->textChangedByUser());
    QTextCursor c(w->document()->document());
    c.movePosition(QTextCursor::End);
    w->document()->setTextCursor(c);
    QTest::keyClicks(w->document(), QStringLiteral(" und Maus"));
    ASSERT_EQ(w->document()->toPlainText(), QStringLiteral("Lieber Hund und Maus"));
    ASSERT_TRUE(w->textChangedByUser());
  };
  const QString typed = QStringLiteral("Lieber Hund und Maus");
  struct Step {
    const char* name;
    std::function<void()> run;
    QString afterYes;
  };
  const std::vector<Step> steps = {
      {"Löschen", [&] { click("Command4"); }, QString()},
      {"Alle Wörter --> Text", [&] { click("Command11"); }, QStringLiteral("Apfel\nBirne\n\n")},
      {"another file", [&] { w->openChosenFile(other); }, QStringLiteral("Andere Katze")},
  };
  for (const Step& s : steps) {
    typeInto();
    fakes.prompts.asked.clear();
    fakes.prompts.answerButton(1);  // "Nein"
    s.run();
    EXPECT_EQ(questions(), 1) << s.name;
    EXPECT_EQ(w->document()->toPlainText(), typed) << s.name;
    ASSERT_FALSE(fakes.prompts.asked.empty()) << s.name;
    const auto& q = fakes.prompts.asked.back();
    EXPECT_EQ(q.kind, PromptKind::MBox) << s.name;
    EXPECT_EQ(q.buttons, 4) << s.name;  // "Ja" / "Nein"
    EXPECT_EQ(q.text, QString::fromUtf8("Du hast den Text geändert. Willst du ihn wirklich verwerfen?"));

    fakes.prompts.asked.clear();
    fakes.prompts.answerButton(0);  // "Ja"
    s.run();
    EXPECT_EQ(questions(), 1) << s.name;
    EXPECT_EQ(w->document()->toPlainText(), s.afterYes) << s.name;
    EXPECT_FALSE(w->textChangedByUser()) << s.name;
  }

  // Only opened: no question.
  w->openChosenFile(file);
  fakes.prompts.asked.clear();
  click("Command4");
  EXPECT_EQ(w->document()->toPlainText(), QString());
  EXPECT_EQ(questions(), 0);

  // The close box and "Abbrechen": "Nein" keeps the window open with the text.
  typeInto();
  fakes.prompts.asked.clear();
  fakes.prompts.answerButton(1);
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->closing());
  fakes.prompts.answerButton(1);
  click("Command6");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(questions(), 2);
  EXPECT_EQ(w->document()->toPlainText(), typed);
  fakes.prompts.answerButton(0);
  click("Command6");
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->closing());
  EXPECT_EQ(questions(), 3);
}

// A pasted text is the user's change too; marking stems is not.
TEST_F(StemGameWindow, PastingChangesTheTextMarkingDoesNot) {
  w->document()->setPlainText(QStringLiteral("Lauf laufen"));
  select(0, 4);
  QTest::mouseClick(button("Check7"), Qt::LeftButton);
  EXPECT_FALSE(w->textChangedByUser());
  QGuiApplication::clipboard()->setText(QStringLiteral("Hund "));
  QTextCursor c(w->document()->document());
  w->document()->setTextCursor(c);
  QTest::keyClick(w->document(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w->document()->toPlainText().contains(QStringLiteral("Hund"))) << w->document()->toPlainText().toStdString();
  EXPECT_TRUE(w->textChangedByUser());
}

// A file that is no text (a word processor's document, a picture) leaves the text as it was
// and says so, whatever its name; a text file of a name the dialog does not offer is read.
TEST_F(StemGameWindow, AFileThatIsNoTextIsRefusedWithAMessage) {
  QTemporaryDir dir;
  QByteArray doc("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  doc += QByteArray(512, '\0') + QByteArray("Lieber Hund") + QByteArray(512, '\x01');
  QByteArray controls = "Hund";
  for (int i = 0; i < 200; ++i) controls += "ab\x02\x03\x04\x05";
  for (const char* name : {"brief.doc", "brief.txt", "brief.rtf", "brief.lex", "brief.htm", "steuer.txt"}) {
    const QString path = test::TempEnv::writeFile(dir.filePath(QLatin1String(name)),
                                                  QLatin1String(name) == QLatin1String("steuer.txt") ? controls : doc);
    w->document()->setPlainText(QStringLiteral("vorher"));
    const QStringList stems = w->stemList().toStringList();
    fakes.prompts.asked.clear();
    w->openChosenFile(path);
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher")) << name;
    EXPECT_EQ(w->stemList().toStringList(), stems) << name;  // the game looks for the same stems
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << name;
    EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(
        QString::fromUtf8("Die Datei „%1“ kann nicht als Text gelesen werden.").arg(QLatin1String(name))))
        << fakes.prompts.asked[0].text.toStdString();
  }
  const QString notes = test::TempEnv::writeFile(dir.filePath("notizen.md"), "Hund\r\nKatze\r\n");
  fakes.prompts.asked.clear();
  w->openChosenFile(notes);
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\n"));
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

// No file within the size limits holds the window: font sizes are kept to what the box can
// show and a document longer than the box lays out quickly is cut, with a message. Each of
// these files once took minutes of processor time (the empty paragraphs also most of a
// gigabyte). The budget counts the processor time this program spends, not the wall clock, so
// a machine under full load or a sanitizer build does not make it fail; the release build
// needs under two seconds for the slowest file.
TEST_F(StemGameWindow, HostileRichTextLoadsWithinADeadline) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray content;
    bool cut;
  };
  const std::vector<Case> cases = {
      {"riesenschrift.rtf", "{\\rtf1\\ansi " + QByteArray("\\fs3276 a\\par ").repeated(8000) + "}", false},
      {"leer.rtf", "{\\rtf1\\ansi " + QByteArray("\\par").repeated(1600000) + "}", true},
      {"riesenzeile.rtf", "{\\rtf1\\ansi \\fs3276 " + QByteArray("ab ").repeated(200000) + "}", true},
      {"zeilen.rtf", "{\\rtf1\\ansi " + QByteArray("ab\\par ").repeated(1000000) + "}", true},
      {"zeilen.txt", QByteArray("ab\n").repeated(3000000), true},
      {"absaetze.htm", "<html><body>" + QByteArray("<p>ab</p>").repeated(1000000) + "</body></html>", true},
  };
  for (const Case& c : cases) {
    const QString path = test::TempEnv::writeFile(dir.filePath(QLatin1String(c.name)), c.content);
    fakes.prompts.asked.clear();
    const std::clock_t started = std::clock();
    w->openChosenFile(path);
    ASSERT_TRUE(workDone(40000)) << c.name;
    QTextDocument* doc = w->document()->document();
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());  // laid out to the end
    QScrollBar* bar = w->document()->verticalScrollBar();
    bar->setValue(bar->maximum());
    w->document()->viewport()->grab();
    EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 40.0) << c.name;
    EXPECT_FALSE(doc->isEmpty()) << c.name;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (const auto& r : b.textFormats()) ASSERT_LE(r.format.fontPointSize(), kMaxRtfPointSize) << c.name;
    if (c.cut) {
      ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.name;
      EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QLatin1String(c.name))) << fakes.prompts.asked[0].text.toStdString();
    } else {
      EXPECT_TRUE(fakes.prompts.asked.empty()) << c.name;
    }
  }
}

// A long text's pages are made off the UI thread: a print asked for meanwhile is dropped, and
// a window closed before the pages are done leaves no file and no question.
TEST_F(StemGameWindow, ALongTextIsPrintedOffTheUiThread) {
  struct NoPrinter {
    NoPrinter() { setPrinterAvailable([] { return false; }); }
    ~NoPrinter() { setPrinterAvailable(nullptr); }
  } noPrinter;
  QString text;
  for (int i = 1; i <= 3000; ++i) text += QStringLiteral("Zeile %1 mit Haus und Hund\n").arg(i);
  w->document()->setPlainText(text);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("lang.pdf");
  fakes.prompts.answerFiles({pdf});
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Making; }));
  w->printText();  // dropped: no second question
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Idle; }, 20000));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    // The same pages as printed at once on the UI thread.
    const QString atOnce = dir.filePath("sofort.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(atOnce);
    ASSERT_TRUE(w->printDocument(printer));
    auto text = [](const QString& file) {
      QProcess p;
      p.start("pdftotext", {file, "-"});
      return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    const QString out = text(pdf);
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 3000 mit")));
    EXPECT_GE(out.count(u'\f'), 40);
    EXPECT_EQ(out, text(atOnce));
  }

  const QString gone = dir.filePath("weg.pdf");
  fakes.prompts.answerFiles({gone});
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Making; }));
  w.reset();
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
  test::waitUntil([] { return false; }, 50);  // a late end of the print would arrive now
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_FALSE(QFileInfo::exists(gone));
}
