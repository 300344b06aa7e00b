// The games through the real main window offscreen: a whole word game from the game button
// to the best list, the memory game and a best list from the canvas menu, and the level
// chosen on the tool bar.
#include <gtest/gtest.h>
#include "support/material.h"

#include "boxes/install.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "core/applysettings.h"
#include "core/settingsstore.h"
#include "fill/spread.h"
#include "games/games.h"
#include "games/memorygamewindow.h"
#include "games/scorelist.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowfillhost.h"
#include "mainwindow/wiring.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "support/a11yevents.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/wait.h"
#include "words/dropper.h"
#include "words/wordchecknotice.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

QByteArray crlf(const QStringList& l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

struct GamesInMainWindow : ::testing::Test {
  QTemporaryDir prog;
  std::unique_ptr<TempEnv> env;
  Fakes fakes;
  std::unique_ptr<MainWindow> w;

  QString root() const { return prog.path() + QStringLiteral("/"); }
  void SetUp() override {
    QStringList stems, prefixes, suffixes;
    for (int i = 0; i < 24; ++i) stems << QStringLiteral("stamm%1").arg(QChar(u'a' + i));
    for (int i = 0; i < 20; ++i) prefixes << QStringLiteral("pre%1").arg(QChar(u'a' + i));
    for (int i = 0; i < 20; ++i) suffixes << QStringLiteral("suf%1").arg(QChar(u'a' + i));
    TempEnv::writeFile(root() + QStringLiteral("text/Hauptbausteine.Txt"), crlf(stems));
    TempEnv::writeFile(root() + QStringLiteral("facit/Hauptbausteine.lex"),
                       crlf({"Haus", "Baum", "Kind", "laufen", "kaufen"}));
    TempEnv::writeFile(root() + QStringLiteral("affix/prefix.afx"), crlf(prefixes));
    TempEnv::writeFile(root() + QStringLiteral("affix/suffix.afx"), crlf(suffixes));
    TempEnv::writeFile(root() + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"), crlf({"Kind"}));
    TempEnv::writeFile(root() + QStringLiteral("text kurz lang/langer Stammvokal.Txt"), crlf({"Baum"}));
    env = std::make_unique<TempEnv>(prog.path());
    // The game's hint and spelling tip are off: the tests move the minutes on, and those
    // delays would come up meanwhile.
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{{"NoOverlapOnStart", "0"},
                                                                                         {"FillAffix", "0"},
                                                                                         {"ShowWelcomeMsg", "0"},
                                                                                         {"UseLexTip", "0"},
                                                                                         {"NumTilvex", "5"},
                                                                                         {"GameTimeOut", "2"},
                                                                                         {"GameShowWordHint", "0"},
                                                                                         {"UseGameLexTip", "0"},
                                                                                         {"CaseCheck", "0"},
                                                                                         {"GameDifficult1", "False"},
                                                                                         {"GameDifficult2", "True"}})
      settingsarea::save(QStringLiteral("Settings"), QLatin1String(k), QLatin1String(v));
    // The games' minute clocks tick only where a test moves time.
    fakes.clock.manual = true;
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    w->prepare();
  }
  void TearDown() override {
    if (w) w->close();
    w.reset();
    QApplication::processEvents();
    env.reset();
  }
  games::Games& games() { return *dynamic_cast<games::Games*>(w->ports().games); }
  const MainWindowControls& controls() const { return w->controls(); }
  // The window's word check.
  WordsUi* wordsUi() const { return w->findChild<WordsUi*>(); }
  void check(const QString& word) {
    wordsUi()->wordBox()->setCaption(word);
    wordsUi()->checkTypedWord();
    if (auto* n = wordsUi()->existingNotice(); n && n->isVisible())
      QTest::mouseClick(n->controls().closeMark, Qt::LeftButton);
  }
  // One minute of the running minute clock, with its tick (its first step comes 1 ms after
  // its start).
  void minute() { fakes.clock.advance(60 * 1000 + 1); }
  QStringList wordList() const { return w->wordMaterial().CorrectWordList.toStringList(); }
  // The learner's own words, each "Richtig!", before any game.
  void typeLearnersWords() {
    for (const char* word : {"Haus", "laufen", "kaufen"}) check(QLatin1String(word));
    ASSERT_EQ(wordList(), (QStringList{"Haus", "kaufen", "laufen"}));
  }
  // The level button pressed, then the game button, as the learner starts a game.
  void startGame(int level) {
    controls().levels[level - 1]->click();
    QTest::mouseClick(controls().gameButton, Qt::LeftButton);
    ASSERT_TRUE(games().running());
  }
  bool dispatch(const char* key) {
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QLatin1String(key);
    return DispatchMenuCommand(canvasState(), c);
  }
};

}  // namespace

TEST_F(GamesInMainWindow, AWholeWordGameFromTheGameButtonToTheBestList) {
  ASSERT_NE(dynamic_cast<games::Games*>(w->ports().games), nullptr);
  // The level preselected by the settings is the game's level.
  EXPECT_EQ(games().gameLevel(), 2);
  auto* check3 = controls().gameButton;
  ASSERT_TRUE(check3);
  QTest::mouseClick(check3, Qt::LeftButton);
  ASSERT_TRUE(games().running());
  auto* bar = controls().progress;
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->format(), QStringLiteral("2 Minuten zum Eingeben"));
  // A screen reader hears the caption as the bar's name.
  QAccessibleInterface* barReader = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(barReader, nullptr);
  EXPECT_EQ(barReader->role(), QAccessible::ProgressBar);
  EXPECT_EQ(barReader->text(QAccessible::Name), QStringLiteral("2 Minuten zum Eingeben"));
  EXPECT_FALSE(controls().copyButton->isEnabled());
  EXPECT_FALSE(controls().wordListButton->isEnabled());
  EXPECT_EQ(check3->toolTip(), QStringLiteral("Spielmodus abbrechen"));
  EXPECT_TRUE(controls().dragModes[0]->isChecked());  // drag-to-check at level 2
  EXPECT_TRUE(canvasState().DragCheckMode);

  check(QStringLiteral("Haus"));
  check(QStringLiteral("Haus"));
  check(QStringLiteral("Kind"));
  EXPECT_EQ(controls().collectedCount->text(), QStringLiteral("2"));
  minute();
  EXPECT_EQ(bar->format(), QStringLiteral("1 Minute übrig"));
  EXPECT_EQ(barReader->text(QAccessible::Name), QStringLiteral("1 Minute übrig"));
  fakes.prompts.answerText(QStringLiteral("Lotta"));
  wordsUi()->wordBox()->setCaption(QStringLiteral("Bau"));  // typed, but the time ran out
  minute();
  EXPECT_FALSE(games().running());
  EXPECT_EQ(wordsUi()->wordBox()->Caption(), QString());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(controls().copyButton->isEnabled());
  EXPECT_EQ(check3->toolTip(), QStringLiteral("Spiel starten / Bestenliste zeigen"));
  EXPECT_TRUE(controls().dragModes[1]->isChecked());  // normal drag mode again
  EXPECT_FALSE(controls().dragModes[0]->isChecked());
  EXPECT_FALSE(canvasState().DragCheckMode);
  // 8 letters: place 3 of the default list, in the user folder.
  const games::ScoreList l = games::ScoreList::parse(text::readFile(env->userFolder() + QStringLiteral("scores.lst")));
  EXPECT_EQ(l.at(3).name, QStringLiteral("Lotta"));
  EXPECT_EQ(l.at(3).score, 8);
  // The right button shows the list afterwards; the menu's best list too.
  fakes.prompts.asked.clear();
  QTest::mouseClick(check3, Qt::RightButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value(QStringLiteral("names")).toStringList().value(2),
            QStringLiteral("Lotta"));
  ASSERT_TRUE(dispatch(menukey::ShowKobrelBest));
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
}

// A word typed into the word box during a game is the game's: Return checks it (with the
// notice up, Return makes way for the next word), the game counts each right word once
// whatever its case, and the counter shows the game's count.
TEST_F(GamesInMainWindow, WordsTypedDuringAGameAreCountedByTheGame) {
  startGame(2);
  QLineEdit* box = wordsUi()->wordBox()->field();
  ASSERT_TRUE(box);
  auto* counter = controls().collectedCount;
  EXPECT_EQ(games().wordGame().view().collectedCount, QString());
  const struct {
    const char* typed;
    const char* count;
  } steps[] = {{"Haus", "1"}, {"haus", "1"}, {"Kind", "2"}, {"Hau", "2"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    QTest::keyClicks(box, QLatin1String(step.typed));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(games().wordGame().view().collectedCount, QLatin1String(step.count));
    EXPECT_EQ(counter->text(), QLatin1String(step.count));
    // A reader reads the counter with its number.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(counter)->text(QAccessible::Name),
              QString::fromUtf8("Richtige Wörter: ") + QLatin1String(step.count));
    box->clear();  // a wrong word stays in the box, selected
  }
  EXPECT_EQ(w->wordMaterial().GameCollectedList.toStringList(), (QStringList{"Haus", "Kind"}));
  QTest::mouseClick(controls().gameButton, Qt::LeftButton);
  EXPECT_FALSE(games().running());
  EXPECT_TRUE(counter->isHidden());
}

// The window's own state before the first game (a sample count, a bar never set, the mode the
// learner chose) gives way to what the game shows.
TEST_F(GamesInMainWindow, ALevelOneGameShowsItsCountBarAndDragModeWhateverTheWindowHadBefore) {
  controls().dragModes[0]->click();  // the learner's word-check drag mode
  ASSERT_TRUE(canvasState().DragCheckMode);
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("4"));
  controls().levels[0]->click();
  QTest::mouseClick(controls().gameButton, Qt::LeftButton);
  ASSERT_EQ(games().wordGame().phase(), games::WordGame::Phase::Preparation);
  EXPECT_EQ(controls().collectedCount->text(), QString());
  auto* bar = controls().progress;
  EXPECT_EQ(bar->value(), 0);
  const int minutes = 4;
  EXPECT_EQ(bar->maximum(), minutes);
  EXPECT_EQ(bar->text(), QStringLiteral("%1 Minuten zum Wortbau").arg(minutes));
  EXPECT_TRUE(controls().dragModes[1]->isChecked());
  EXPECT_FALSE(canvasState().DragCheckMode);
  QTest::mouseClick(controls().gameButton, Qt::LeftButton);
  EXPECT_FALSE(games().running());
}

// The bar is one: a spread during a game shows its count there, and the game's minutes, counted
// on meanwhile, come back when it is done.
TEST_F(GamesInMainWindow, ASpreadDuringAGameBorrowsTheBarAndGivesItBack) {
  startGame(2);
  auto* bar = controls().progress;
  ASSERT_EQ(bar->format(), QStringLiteral("2 Minuten zum Eingeben"));
  WindowFillHost spread(*w);
  SpreadView v;
  v.progressVisible = v.cancelVisible = true;
  v.controlsEnabled = false;
  spread.render(v);
  EXPECT_EQ(bar->format(), QStringLiteral("Bitte warten..."));
  minute();
  EXPECT_EQ(bar->format(), QStringLiteral("Bitte warten..."));
  v.total = v.placed = 5;
  fakes.clock.advance(40);
  spread.render(v);
  EXPECT_EQ(bar->format(), QStringLiteral("5 von 5 Morphemen platziert"));
  EXPECT_EQ(bar->maximum(), 5);
  spread.render(SpreadView{});
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->format(), QStringLiteral("1 Minute übrig"));
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(bar->maximum(), 2);
  EXPECT_TRUE(controls().gameButton->isEnabled());
  QTest::mouseClick(controls().gameButton, Qt::LeftButton);
  EXPECT_FALSE(games().running());
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(GamesInMainWindow, TheMemoryGameOpensFromTheMenuAndTheLevelFollowsTheToolBar) {
  fakes.clock.manual = true;
  ASSERT_TRUE(dispatch(menukey::PindaryStem));
  games::MemoryGameWindow* memory = games().memoryWindow();
  ASSERT_TRUE(memory);
  while (memory->introRunning() && fakes.clock.runNext()) {
  }
  EXPECT_TRUE(memory->isVisible());
  EXPECT_TRUE(memory->board().dealt());
  EXPECT_EQ(memory->parentWidget(), w.get());  // kept in front of the main window
  EXPECT_EQ(memory->windowType(), Qt::Dialog);
  EXPECT_EQ(memory->kindLabel()->text(), QStringLiteral("HAUPTBAUSTEINE"));
  EXPECT_TRUE(MainWindow::StemGameFinderOrMemoryIsLoaded());
  memory->close();
  QApplication::processEvents();
  EXPECT_FALSE(games().memoryOpen());

  // Showing a memory list from the menu opens no memory window.
  ASSERT_TRUE(dispatch(menukey::ShowPindaryPrefixBest));
  EXPECT_FALSE(games().memoryOpen());
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestenliste - Pindary (Präfixe)"));

  QTest::mouseClick(controls().levels[2], Qt::LeftButton);
  EXPECT_EQ(games().gameLevel(), 3);
  // The options confirmed with level 1: its button pressed, the game's level 1.
  settings().setOption(QStringLiteral("GameDifficult1"), true);
  ApplySettings(w->settingsTargets());
  EXPECT_TRUE(controls().levels[0]->isChecked());
  EXPECT_EQ(games().gameLevel(), 1);
}

TEST_F(GamesInMainWindow, AGreyedGameButtonDoesNothingWhicheverButtonPressesIt) {
  auto* check3 = controls().gameButton;
  ASSERT_TRUE(check3);
  // Greyed as during a copying exercise.
  check3->setEnabled(false);
  QTest::mouseClick(check3, Qt::LeftButton);
  EXPECT_FALSE(games().running());
  EXPECT_TRUE(controls().wordBox->isEnabled());
  QTest::mouseClick(check3, Qt::RightButton);
  EXPECT_TRUE(fakes.prompts.asked.empty());  // no best list either
  check3->setEnabled(true);
  QTest::mouseClick(check3, Qt::LeftButton);
  EXPECT_TRUE(games().running());
  QTest::mouseClick(check3, Qt::LeftButton);
  EXPECT_FALSE(games().running());
}

// The learner's word list stands aside while a game runs (the game's words fill it meanwhile)
// and is back as it was however the game is ended early: by the game button or by the menu's
// "Kobrel" (which empties the list before it presses the button), in the building phase or
// while typing, after a start by the buttons, "Kobrel" or "Ludrim" (whose vowel mode empties
// the list as well).
TEST_F(GamesInMainWindow, AStoppedGameGivesTheLearnersWordListBack) {
  typeLearnersWords();
  enum class By { Buttons, Kobrel, Ludrim };
  struct Case {
    int level;
    By start, stop;
    const char* typed;  // a right word during the game
  };
  const Case cases[] = {{1, By::Buttons, By::Buttons, nullptr},
                        {2, By::Buttons, By::Buttons, "Kind"},
                        {3, By::Kobrel, By::Kobrel, "Kind"},
                        {1, By::Buttons, By::Kobrel, nullptr},
                        {2, By::Ludrim, By::Buttons, "Kind"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", started by " << int(c.start) << ", stopped by "
                                    << int(c.stop));
    controls().levels[c.level - 1]->click();
    if (c.start == By::Buttons)
      QTest::mouseClick(controls().gameButton, Qt::LeftButton);
    else
      ASSERT_TRUE(dispatch(c.start == By::Kobrel ? menukey::Kobrel : menukey::LudrimShortVowels));
    ASSERT_TRUE(games().running());
    EXPECT_TRUE(wordList().isEmpty());
    if (c.typed) {
      check(QLatin1String(c.typed));
      EXPECT_EQ(wordList(), QStringList{QLatin1String(c.typed)});
      EXPECT_EQ(controls().collectedCount->text(), QStringLiteral("1"));
    }
    if (c.stop == By::Buttons)
      QTest::mouseClick(controls().gameButton, Qt::LeftButton);
    else
      ASSERT_TRUE(dispatch(menukey::Kobrel));
    ASSERT_FALSE(games().running());
    EXPECT_EQ(wordList(), (QStringList{"Haus", "kaufen", "laufen"}));
  }
}

// At a game's natural end its words join the learner's, each once: the best list still counts
// only the game's words. A level-1 game locks the tool bar twice (building, then typing): the
// list kept at its start is still the learner's.
TEST_F(GamesInMainWindow, AGameThatRunsOutAddsItsWordsAfterTheLearnersOnes) {
  typeLearnersWords();
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
  fakes.prompts.fallback.text = QStringLiteral("Lotta");
  startGame(1);
  minute();  // the building phase is over; its box is answered
  ASSERT_EQ(games().wordGame().phase(), games::WordGame::Phase::Typing);
  EXPECT_TRUE(wordList().isEmpty());
  check(QStringLiteral("Baum"));
  check(QStringLiteral("haus"));  // the learner has "Haus" already
  minute();
  minute();
  ASSERT_FALSE(games().running());
  EXPECT_EQ(wordList(), (QStringList{"Baum", "Haus", "kaufen", "laufen"}));
  // 8 letters: place 3 of the default list.
  const games::ScoreList l = games::ScoreList::parse(text::readFile(env->userFolder() + QStringLiteral("scores.lst")));
  EXPECT_EQ(l.at(3).name, QStringLiteral("Lotta"));
  EXPECT_EQ(l.at(3).score, 8);

  // A vowel game's end leaves its vowel mode, which empties the list: the words stay all the
  // same.
  controls().levels[1]->click();
  ASSERT_TRUE(dispatch(menukey::LudrimShortVowels));
  ASSERT_TRUE(games().kurzVokalGame());
  check(QStringLiteral("Kind"));
  minute();
  minute();
  ASSERT_FALSE(games().running());
  EXPECT_FALSE(wordsUi()->vowelBoxSet(0));
  EXPECT_EQ(wordList(), (QStringList{"Baum", "Haus", "kaufen", "Kind", "laufen"}));
}

// The box that ends the building phase hands the keyboard to the word box, where the typing
// begins: a reader hears the word box once the box is answered, not first the game button that
// held the focus before the box.
TEST_F(GamesInMainWindow, TheEndOfTheBuildingPhaseTakesTheFocusStraightToTheWordBox) {
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
  setPrompts(nullptr);  // the real boxes
  boxes::install();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
  QWidget* gameButton = controls().gameButton;
  controls().levels[0]->click();
  gameButton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(gameButton, Qt::Key_Space);
  ASSERT_EQ(games().wordGame().phase(), games::WordGame::Phase::Preparation);
  ASSERT_EQ(QApplication::focusWidget(), gameButton);
  A11yUpdates told;
  bool answered = false;
  whenShown([&](QWidget* box) {
    QWidget* ok = box->focusWidget();
    ASSERT_TRUE(ok);
    told.clear();
    answered = true;
    QTest::keyClick(ok, Qt::Key_Space);
    // The window manager gives the keys back to the window behind as the box goes, before
    // the box's own loop has ended.
    ASSERT_FALSE(box->isVisible());
    w->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == w.get(); }));
  });
  minute();
  ASSERT_TRUE(answered);
  ASSERT_EQ(games().wordGame().phase(), games::WordGame::Phase::Typing);
  auto* field = static_cast<Dropper*>(controls().wordBox)->field();
  EXPECT_EQ(QApplication::focusWidget(), field);
  QStringList focused;
  for (const A11yUpdate& e : told.events())
    if (e.type == QAccessible::Focus) focused << (e.object ? e.object->objectName() : QStringLiteral("?"));
  EXPECT_EQ(focused.join(u' ').toStdString(), field->objectName().toStdString());
}

// A game still running when the window goes gives the list back as well.
TEST_F(GamesInMainWindow, ClosingTheWindowDuringAGameGivesTheLearnersWordListBack) {
  typeLearnersWords();
  startGame(2);
  check(QStringLiteral("Kind"));
  w->close();
  w.reset();
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), (QStringList{"Haus", "kaufen", "laufen"}));
}

// After a game or a copying exercise the dictionary view's search box still lies over the
// word box: what the tool bar shows in the box's place is the search box itself, with the
// word typed into it.
TEST_F(GamesInMainWindow, TheDictionarySearchBoxShowsAfterAGameAndAnExercise) {
  typeLearnersWords();
  fakes.clock.advance(30 * 1000);  // the last word's notice closes
  auto* text2 = controls().searchBox;
  ASSERT_TRUE(text2);
  for (const char* after : {"game", "exercise"}) {
    SCOPED_TRACE(after);
    if (QLatin1String(after) == QLatin1String("game")) {
      startGame(2);
      QTest::mouseClick(controls().gameButton, Qt::LeftButton);
      ASSERT_FALSE(games().running());
    } else {
      QTest::mouseClick(controls().copyButton, Qt::LeftButton);
      ASSERT_TRUE(waitUntil([this] { return w->ports().copying->running() && !w->ports().copying->preparing(); }));
      w->ports().copying->stopCopying();
      ASSERT_FALSE(w->ports().copying->running());
    }
    QTest::mouseClick(controls().dictionaryButton, Qt::LeftButton);
    ASSERT_TRUE(w->wordMaterial().LexiconList.isVisible());
    QTest::keyClicks(text2, QStringLiteral("Hand"));
    EXPECT_EQ(text2->text(), QStringLiteral("Hand"));
    const QImage own = text2->grab().toImage();
    const QImage seen = w->toolBar()->grab(text2->geometry()).toImage();
    EXPECT_EQ(seen.convertToFormat(own.format()), own);
    QTest::mouseClick(controls().dictionaryButton, Qt::LeftButton);
    ASSERT_FALSE(w->wordMaterial().LexiconList.isVisible());
    EXPECT_TRUE(text2->isHidden());
  }
}

// A game starts with the tiles of every kind in view, whatever kind the tool bar showed
// before: a vowel game lays stems only, which a suffix filter would hide all of.
TEST_F(GamesInMainWindow, AGameStartShowsItsTilesWhateverKindWasShown) {
  enum class By { Buttons, Kobrel, Ludrim };
  for (By by : {By::Buttons, By::Kobrel, By::Ludrim}) {
    SCOPED_TRACE(int(by));
    QTest::mouseClick(controls().kinds[2], Qt::LeftButton);
    ASSERT_EQ(canvasState().filter, 2);
    if (by == By::Buttons)
      QTest::mouseClick(controls().gameButton, Qt::LeftButton);
    else
      ASSERT_TRUE(dispatch(by == By::Kobrel ? menukey::Kobrel : menukey::LudrimShortVowels));
    ASSERT_TRUE(games().running());
    ASSERT_GT(KindCount(canvasState(), 0), 0);
    for (const auto& t : canvasState().MorphemeColl)
      EXPECT_TRUE(PassesFilter(canvasState(), *t)) << t->txt().toStdString();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(controls().kinds[k]->isChecked(), k == 3) << k;
    QTest::mouseClick(controls().gameButton, Qt::LeftButton);
    ASSERT_FALSE(games().running());
  }
}

// A level-1 game starts with the word box off: whatever the learner did before and however the
// game starts, the focus stands where the work is (the canvas) or stays on the game button, and
// it never passes over a control the start switches off.
TEST_F(GamesInMainWindow, ALevelOneGameStartsWithTheFocusOnTheCanvasOrTheGameButton) {
  typeLearnersWords();
  fakes.clock.advance(30 * 1000);  // the last word's notice closes
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
  auto* field = static_cast<Dropper*>(controls().wordBox)->field();
  QWidget* gameButton = controls().gameButton;
  enum class Before { Nothing, Exercise, Game, WordCheck };
  enum class Start { Mouse, Keys, Kobrel, Ludrim };
  for (Before before : {Before::Nothing, Before::Exercise, Before::Game, Before::WordCheck})
    for (Start start : {Start::Mouse, Start::Keys, Start::Kobrel, Start::Ludrim}) {
      SCOPED_TRACE(testing::Message() << "before " << int(before) << ", start " << int(start));
      switch (before) {
        case Before::Nothing:
          break;
        case Before::Exercise:
          if (wordList().isEmpty()) {  // unticking the vowel box emptied it
            check(QStringLiteral("Haus"));
            fakes.clock.advance(30 * 1000);
          }
          QTest::mouseClick(controls().copyButton, Qt::LeftButton);
          ASSERT_TRUE(waitUntil([this] { return w->ports().copying->running() && !w->ports().copying->preparing(); }));
          QTest::mouseClick(field, Qt::LeftButton);
          QTest::mouseClick(controls().copyButton, Qt::LeftButton);
          ASSERT_FALSE(w->ports().copying->running());
          break;
        case Before::Game:
          startGame(2);
          QTest::mouseClick(gameButton, Qt::LeftButton);
          ASSERT_FALSE(games().running());
          break;
        case Before::WordCheck:
          QTest::mouseClick(field, Qt::LeftButton);
          check(QStringLiteral("Baum"));
          fakes.clock.advance(30 * 1000);
          break;
      }
      controls().levels[0]->click();
      QTest::mouseClick(field, Qt::LeftButton);  // the learner was typing
      std::vector<QPointer<QWidget>> focused;
      const QMetaObject::Connection watch = QObject::connect(
          qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { focused.emplace_back(now); });
      switch (start) {
        case Start::Mouse:
          QTest::mouseClick(gameButton, Qt::LeftButton);
          break;
        case Start::Keys:
          gameButton->setFocus(Qt::TabFocusReason);
          QTest::keyClick(gameButton, Qt::Key_Space);
          break;
        case Start::Kobrel:
          ASSERT_TRUE(dispatch(menukey::Kobrel));
          break;
        case Start::Ludrim:
          ASSERT_TRUE(dispatch(menukey::LudrimShortVowels));
          break;
      }
      QObject::disconnect(watch);
      ASSERT_EQ(games().wordGame().phase(), games::WordGame::Phase::Preparation);
      QWidget* now = QApplication::focusWidget();
      EXPECT_TRUE(now == controls().canvas || now == gameButton) << (now ? now->objectName().toStdString() : "nothing");
      if (start == Start::Keys) {
        EXPECT_EQ(now, gameButton);
      }
      for (const QPointer<QWidget>& f : focused) {
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isEnabled() && f->isVisible()) << f->objectName().toStdString();
      }
      QTest::mouseClick(gameButton, Qt::LeftButton);
      ASSERT_FALSE(games().running());
      auto* vowelBox = controls().vowelBoxes[0];
      if (vowelBox->isChecked()) vowelBox->click();  // the vowel game's box, left ticked
    }
}

// A game start lays its tiles and counts them on the kind buttons: a reader is told each
// button's new count once, not every tile's step, and nothing twice.
TEST_F(GamesInMainWindow, AGameStartTellsAReaderNothingTwice) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
  QApplication::processEvents();
  controls().levels[0]->click();  // the game begins with its building phase
  A11yUpdates told;
  A11yEvents heard;
  ASSERT_TRUE(dispatch(menukey::Kobrel));
  ASSERT_TRUE(games().running());
  QApplication::processEvents();
  // The minutes show on the bar, which has no focus: a reader hears them once as the game starts.
  QStringList alerts;
  for (const A11yShow& e : heard.alerts()) alerts << e.name;
  const QString minutes = games().wordGame().view().progressCaption;
  EXPECT_TRUE(minutes.endsWith(QStringLiteral(" zum Wortbau"))) << minutes.toStdString();
  EXPECT_EQ(alerts, QStringList{QStringLiteral("Kobrel: ") + minutes});
  const QStringList again = told.repeated();
  EXPECT_TRUE(again.isEmpty()) << again.size() << " repeated, first: " << again.mid(0, 6).join(u'\n').toStdString();
  EXPECT_EQ(told.count(QAccessible::NameChanged, w->findChild<QProgressBar*>(QStringLiteral("GameProgress"))), 1)
      << "the bar, named by the minutes to go";
  for (QAbstractButton* kind : controls().kinds) {
    SCOPED_TRACE(kind->objectName().toStdString());
    EXPECT_LE(told.count(QAccessible::NameChanged, kind), 1);
    EXPECT_LE(told.count(QAccessible::DescriptionChanged, kind), 1);
  }
  // The start's own changes: controls greyed and back, the bar and its count, the buttons' new
  // captions.
  EXPECT_LE(told.events().size(), 60u);
}

// The level buttons and the drag-mode buttons answer the keys as a radio group: every arrow
// moves to the next or the one before and switches it on, round at the ends, and a Space on the
// button that is on tells a reader that it is on.
TEST_F(GamesInMainWindow, LevelAndDragModeButtonsAnswerEveryArrowAsARadioGroup) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
  QAbstractButton* const* level = controls().levels;
  level[0]->click();
  level[0]->setFocus(Qt::TabFocusReason);
  const struct {
    Qt::Key key;
    int level;
  } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 1}, {Qt::Key_Left, 3},
               {Qt::Key_Up, 2},    {Qt::Key_Down, 3},  {Qt::Key_Left, 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key << " to level " << s.level);
    QTest::keyClick(QApplication::focusWidget(), s.key);
    EXPECT_EQ(QApplication::focusWidget(), level[s.level - 1]);
    EXPECT_TRUE(level[s.level - 1]->isChecked());
    EXPECT_EQ(games().gameLevel(), s.level);
  }

  QAbstractButton* const* mode = controls().dragModes;
  QAbstractButton* on = mode[0]->isChecked() ? mode[0] : mode[1];
  QAbstractButton* off = on == mode[0] ? mode[1] : mode[0];
  on->setFocus(Qt::TabFocusReason);
  A11yUpdates told;
  QTest::keyClick(on, Qt::Key_Space);
  EXPECT_TRUE(on->isChecked());
  int toldOn = 0;
  for (const A11yUpdate& e : told.events()) toldOn += e.type == QAccessible::StateChanged && e.object == on;
  EXPECT_EQ(toldOn, 1);
  QTest::keyClick(on, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), off);
  EXPECT_TRUE(off->isChecked());
  EXPECT_FALSE(on->isChecked());
}
