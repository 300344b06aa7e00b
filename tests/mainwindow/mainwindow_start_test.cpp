// The main window's start and end: its controls, the tiles and home rows it lays, the checks
// at the start (missing word files, a failed start, the greeting), how it shows, the sessions
// that replace the start tiles, and shutting down with its backup and logs.
#include "mainwindow/mainwindow_fixture.h"

#include "canvas/canvasview.h"
#include "copying/msgscroller.h"
#include "support/toolbaritems.h"
#include "tips/picalpha.h"
#include "words/dropper.h"

#include <QCheckBox>
#include <QListView>
#include <QProgressBar>
#include <utility>

using namespace kv;
using mainwindowtest::lines;
using mainwindowtest::MainWindowTest;
using mainwindowtest::numbered;

TEST_F(MainWindowTest, EveryControlIsThereByName) {
  w = std::make_unique<MainWindow>(canvasState(), wordsState());
  struct C {
    const char* name;
    QRect at;
    const char* tip;
  };
  // Places in pixels of the designed twips (15 to a pixel).
  const C controls[] = {
      {"Picture1", {0, 344, 1333, 73}, ""},
      {"TilvexList", {312, 55, 54, 292}, ""},
      {"LexiconList", {30, 16, 184, 292}, "Rechtsklick: Menü zeigen"},
      {"CorrectWordList", {30, 16, 184, 292}, "Rechtsklick: Menü zeigen"},
      {"PseudoWordList", {480, 16, 152, 292}, "/ Menü zeigen"},
      {"MsgScroller", {32, 304, 181, 37}, ""},
      {"txtWelcomeMsg", {448, 160, 246, 182}, "Schließen"},
      {"PicAlpha", {16, 48, 766, 266}, "Schließen"},
      {"Dropper1", {30, 6, 182, 40}, ""},
      {"Command2", {216, 6, 25, 20}, "Wortkontrolle / Wortsuche"},
      {"Command5", {216, 25, 25, 20}, "Löschen / Großschreibung"},
      {"Command4", {240, 6, 25, 20}, "Wörterliste zeigen / Wörterliste speichern"},
      {"Command3", {240, 25, 25, 20}, "Wörterbuch zeigen / Wörterbuch laden"},
      {"OptType(1)", {294, 5, 26, 29}, "nur Präfixe zeigen / Präfix-Liste zeigen"},
      {"OptType(0)", {328, 5, 26, 29}, "nur Tilvexe zeigen / Tilvex-Liste zeigen"},
      {"OptType(2)", {363, 5, 26, 29}, "nur Suffixe zeigen / Suffix-Liste zeigen"},
      {"OptType(3)", {398, 5, 26, 29}, "Präfix+Tilvex+Suffix zeigen / Listen zeigen"},
      {"Image1", {439, 10, 24, 19}, "Rechtschreib-Tipp zeigen"},
      {"Check2", {504, 2, 49, 52}, "Tilvex einfügen / Tilvex-Liste laden"},
      {"Text1", {556, 32, 25, 20}, "Anzahl Tilvexe"},
      {"ChkVokal(1)", {0, 24, 17, 24}, "Langvokal-Kontrolle"},
      {"Check3", {19, 0, 36, 48}, "Spiel starten / Bestenliste zeigen"},
      {"Option2(2)", {56, 32, 17, 16}, "Schwierigkeitsstufe 3"},
      {"Check4", {684, 2, 49, 52}, "Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)"},
      {"Command6", {740, 2, 26, 29}, "Optionen"},
      {"Command1", {767, 2, 26, 29}, "Hilfe für Kalvento"},
  };
  for (const C& c : controls) {
    QWidget* x = w->control(QString::fromLatin1(c.name));
    ASSERT_NE(x, nullptr) << c.name;
    EXPECT_EQ(x->geometry(), c.at) << c.name;
    EXPECT_EQ(x->toolTip(), QString::fromUtf8(c.tip)) << c.name;
  }
  for (const char* name : {"picCanvas",
                           "PrefixList",
                           "SuffixList",
                           "GameCollectedList",
                           "kurzvokalList",
                           "langvokalList",
                           "TilvexReTypeList",
                           "PrefixReTypeList",
                           "SuffixReTypeList",
                           "TxtWordHint",
                           "HiddenText",
                           "Label5",
                           "Picture4",
                           "Picture2",
                           "Option1(0)",
                           "Option1(1)",
                           "Text2",
                           "Label1",
                           "GameProgress",
                           "Label4",
                           "Check1",
                           "Label6",
                           "Label3",
                           "Picture3",
                           "ChkVokal(0)",
                           "Option2(0)",
                           "Option2(1)",
                           "Label2"})
    EXPECT_NE(w->control(QString::fromLatin1(name)), nullptr) << name;

  // Design states: level 3 and the normal drag mode pressed, the overlay and notes hidden.
  EXPECT_TRUE(w->controls().levels[2]->isChecked());
  EXPECT_TRUE(w->controls().dragModes[1]->isChecked());
  EXPECT_EQ(w->controls().aboutLabel->text(), "Pliskar");
  EXPECT_EQ(w->controls().tileCount->maxLength(), 3);
  // Tab reaches every button; a click leaves the focus where it was.
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << b->objectName().toStdString();
  EXPECT_EQ(w->findChildren<QWidget*>("OptType(0)").size(), 1);
}

// The controls the wirings are handed are bound to the controls of their names, each to its
// own: the kind buttons stand out of order in the tool bar's layout, and a family bound one
// off would wire a press to its neighbour.
TEST_F(MainWindowTest, TheWiringsControlsAreTheNamedOnes) {
  w = std::make_unique<MainWindow>(canvasState(), wordsState());
  const MainWindowControls& c = w->controls();
  const std::pair<const char*, const QObject*> bound[] = {
      {"picCanvas", c.canvas},
      {"PicAlpha", c.tipOverlay},
      {"Picture4", c.printPicture},
      {"MsgScroller", c.strip},
      {"TilvexList", c.sourceLists[0]},
      {"PrefixList", c.sourceLists[1]},
      {"SuffixList", c.sourceLists[2]},
      {"CorrectWordList", c.correctWordList},
      {"LexiconList", c.dictionaryList},
      {"TxtWordHint", c.wordHint},
      {"HiddenText", c.hiddenText},
      {"Dropper1", c.wordBox},
      {"Option1(0)", c.dragModes[0]},
      {"Option1(1)", c.dragModes[1]},
      {"Option2(0)", c.levels[0]},
      {"Option2(1)", c.levels[1]},
      {"Option2(2)", c.levels[2]},
      {"OptType(0)", c.kinds[0]},
      {"OptType(1)", c.kinds[1]},
      {"OptType(2)", c.kinds[2]},
      {"OptType(3)", c.kinds[3]},
      {"ChkVokal(0)", c.vowelBoxes[0]},
      {"ChkVokal(1)", c.vowelBoxes[1]},
      {"Check3", c.gameButton},
      {"Check4", c.copyButton},
      {"Command1", c.helpButton},
      {"Command6", c.optionsButton},
      {"Check1", c.allStems},
      {"Text1", c.tileCount},
      {"GameProgress", c.progress},
      {"Image1", c.tipPicture},
      {"Label3", c.stemListName},
      {"Label2", c.aboutLabel},
      {"Label4", c.cancelLabel},
      {"Label1", c.collectedCount},
      {"Text2", c.searchBox},
      {"Command2", c.checkButton},
      {"Command5", c.clearButton},
      {"Command3", c.dictionaryButton},
      {"Command4", c.wordListButton},
      {"Check2", c.stemButton},
      {"Label6", c.allStemsLabel},
      {"Picture3", c.vowelPanel},
  };
  for (const auto& [name, control] : bound) {
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->objectName(), QString::fromLatin1(name));
  }
  // The tool bar's render reaches each shared control by what it is.
  for (const ToolBarRow& row : toolBarRows()) {
    const QWidget* x = toolBarControl(c, row.control);
    ASSERT_NE(x, nullptr) << kv::test::objectNameOf(row.control).toStdString();
    EXPECT_EQ(x->objectName(), kv::test::objectNameOf(row.control));
  }
}

// The tool bar's fonts are the design's, drawn with the desktop's fonts at the whole pixels
// the design gave them; a font that sets only bold keeps the rest of the window's.
TEST_F(MainWindowTest, TheToolBarDrawsItsDesignedFonts) {
  w = std::make_unique<MainWindow>(canvasState(), wordsState());
  struct Case {
    QWidget* control;
    const char* family;  // nullptr: the window's own
    double points;       // 0: the window's own
    bool bold;
  };
  const MainWindowControls& x = w->controls();
  const Case cases[] = {{x.stemListName, "Liberation Sans", 8.25, false},
                        {x.kinds[1], "Liberation Sans", 8.25, true},
                        {x.stemButton, "Liberation Sans", 9.75, true},
                        {x.searchBox, "Liberation Sans", 12, true},
                        {x.copyButton, "Liberation Sans", 18, true},
                        {x.vowelBoxes[0], nullptr, 0, true},
                        {x.checkButton, nullptr, 0, false}};
  const QFont own = w->toolBar()->font();
  for (const Case& c : cases) {
    const std::string name = c.control->objectName().toStdString();
    const QFont f = c.control->font();
    EXPECT_EQ(f.family(), c.family ? QString::fromLatin1(c.family) : own.family()) << name;
    EXPECT_EQ(f.pointSizeF(), c.points ? c.points : own.pointSizeF()) << name;
    EXPECT_EQ(f.bold(), c.bold) << name;
  }
}

TEST_F(MainWindowTest, StartupLaysStemsAndHomeRows) {
  start.ScreenResolutionCode = 2;
  set("AddToSuffixPosition", "-3");
  fakes.random.fallback = 0.25;
  MainWindow& m = load();
  ASSERT_FALSE(m.loadEnded());
  EXPECT_EQ(m.windowTitle(), "Kalvento 1.1.8");  // the version as the splash and the about box show it
  EXPECT_EQ(m.controls().stemListName->toolTip(), "Hauptbausteine");
  EXPECT_EQ(m.controls().tileCount->text(), "5");
  EXPECT_EQ(wordsState().kurzvokalList.count(), 1);

  // 5 stems at |floor(r*W - 100)|, |floor(r*H - 200)| + 65, then 20 prefixes and 20 suffixes.
  const int W = m.width(), H = m.height();
  ASSERT_EQ(tiles().Count(), 45);
  const auto& first = tiles().Item(1);
  EXPECT_EQ(first->xLeft(), std::abs(int(std::floor(0.25 * W - 100))));
  EXPECT_EQ(first->yTop(), std::abs(int(std::floor(0.25 * H - 200))) + 65);
  EXPECT_EQ(first->BGColor(), StemBack);
  EXPECT_EQ(first->txt(), "Baum");  // index floor(0.25 * 5)

  const int prefixX[20] = {0,   37,  74,  111, 148, 185, 222, 259, 304, 333,
                           370, 407, 444, 536, 573, 610, 647, 684, 721, 758};
  const int suffixX[20] = {0,   33,  66,  108, 138, 171, 204, 281, 316, 351,
                           386, 421, 456, 533, 573, 613, 653, 697, 732, 767};
  const HomeRows& rows = fillHostOf(m).homeRows();
  for (const qsizetype n : {rows.PrefixLeftColl.size(), rows.SuffixTopColl.size(), rows.SuffixTextColl.size()})
    ASSERT_EQ(n, HomeRows::Places);
  for (int i = 0; i < 20; ++i) {
    const auto& p = tiles().Item(6 + i);
    const auto& s = tiles().Item(26 + i);
    EXPECT_EQ(QPoint(p->xLeft(), p->yTop()), QPoint(prefixX[i], 5)) << i;
    EXPECT_EQ(QPoint(s->xLeft(), s->yTop()), QPoint(suffixX[i], H + 44 - 30)) << i;
    EXPECT_EQ(p->txt(), QStringLiteral("p%1").arg(i + 1));
    EXPECT_EQ(s->BGColor(), SuffixBack);
    EXPECT_EQ(s->TxtColor(), SuffixText);
    EXPECT_EQ(rows.PrefixLeftColl[i], prefixX[i]);
    EXPECT_EQ(rows.SuffixTopColl[i], H + 14);
    EXPECT_EQ(rows.SuffixTextColl[i], QStringLiteral("s%1").arg(i + 1));
  }
  EXPECT_EQ(caption(0), "5");
  EXPECT_EQ(caption(1), "20");
  EXPECT_EQ(caption(2), "20");
}

// A window made without a board and a word material makes its own: it loads, fills and
// checks words on them, the test's pair stays untouched, and the window goes with its
// notice up (its children hold the pair until they are gone).
TEST_F(MainWindowTest, AWindowMadeWithoutAPairWorksOnItsOwn) {
  w = std::make_unique<MainWindow>();
  EXPECT_NE(&w->board(), &canvasState());
  EXPECT_NE(&w->wordMaterial(), &wordsState());
  w->setCommandLine({});
  w->prepare();
  ASSERT_FALSE(w->loadEnded());
  EXPECT_EQ(w->board().MorphemeColl.Count(), 45);
  EXPECT_EQ(w->wordMaterial().TilvexList.count(), 5);
  EXPECT_EQ(tiles().Count(), 0);
  EXPECT_TRUE(wordsState().TilvexList.isEmpty());

  WordsUi* ui = w->findChild<WordsUi*>();
  ASSERT_NE(ui, nullptr);
  ui->wordBox()->setCaption(QStringLiteral("Baum"));
  ui->checkTypedWord();
  ASSERT_NE(ui->existingNotice(), nullptr);
  EXPECT_EQ(ui->lastNotice().title, "Richtig!");
  EXPECT_FALSE(w->board().CanvasInputEnabled);
  EXPECT_TRUE(canvasState().CanvasInputEnabled);
  EXPECT_TRUE(wordsState().CorrectWordList.isEmpty());
  w.reset();
}

TEST_F(MainWindowTest, CopiesOnTheHomePlacesAreCounted) {
  set("FillAffix", "1");
  set("NumAffixToFill", "2");
  set("NumTilvex", "20");
  load();
  // 20 stems, each home place holds its tile and two copies.
  ASSERT_EQ(tiles().Count(), 20 + 60 + 60);
  EXPECT_EQ(caption(0), "20");
  EXPECT_EQ(caption(1), "60");
  EXPECT_EQ(caption(2), "60");
  EXPECT_EQ(caption(3), "140");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(tiles().Item(21 + k)->txt(), "p1");
  EXPECT_EQ(tiles().Item(24)->txt(), "p2");
  EXPECT_EQ(tiles().Item(81)->txt(), "s1");

  // Lists longer or shorter than a row: the counters count the tiles laid, places beyond a
  // short list stay empty but are still recorded.
  w.reset();
  program().reset();
  test::TempEnv::writeFile(prefixes(), lines(numbered(QStringLiteral("p"), 25)));
  test::TempEnv::writeFile(suffixes(), lines({"en", "er", "ung"}));
  set("NumAffixToFill", "1");
  set("NumTilvex", "0");
  load();
  EXPECT_EQ(tiles().Count(), 40 + 6);
  EXPECT_EQ(caption(1), "40");
  EXPECT_EQ(caption(2), "6");
  EXPECT_EQ(fillHostOf(*w).homeRows().SuffixLeftColl.size(), 20);
  EXPECT_EQ(fillHostOf(*w).homeRows().SuffixTextColl.value(3), "");

  // A hand-edited copy count far beyond the options' two digits does not flood the canvas.
  w.reset();
  program().reset();
  set("NumAffixToFill", "250000");
  load();
  EXPECT_EQ(tiles().Count(), 20 * (fill::MaxAffixCopies + 1) + 3 * (fill::MaxAffixCopies + 1));
  EXPECT_EQ(canvasState().counters.value(1), 20 * (fill::MaxAffixCopies + 1));
}

TEST_F(MainWindowTest, NoOverlapStartAndLimits) {
  set("NoOverlapOnStart", "1");
  set("NumTilvex", "12");
  set("MaxTriesToPlace", "10");

  setRandom(nullptr);
  load();
  EXPECT_EQ(fillHostOf(*w).placerState().MaxPlaceTries, 10000);
  ASSERT_EQ(caption(0), "12");
  for (int i = 1; i <= 12; ++i)
    for (int j = i + 1; j <= 12; ++j) {
      const auto& a = tiles().Item(i);
      const auto& b = tiles().Item(j);
      EXPECT_FALSE(candidateMeetsTile(a->xLeft(), a->yTop(), b->xLeft(), b->yTop(), b->xLeft() + 38, b->yTop() + 25));
    }
  EXPECT_FALSE(fillHostOf(*w).placerState().IsBusy);
}

TEST_F(MainWindowTest, MissingWordFilesEndTheProgram) {
  const QString files[] = {stemList(), dictionary(), prefixes(), suffixes()};
  for (const QString& missing : files) {
    const QString moved = missing + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(missing, moved));
    program().reset();
    set("NoOverlapOnStart", "0");
    fakes.prompts.asked.clear();
    endCodes.clear();
    load();
    EXPECT_TRUE(w->loadEnded());
    ASSERT_EQ(endCodes, std::vector<int>{1}) << missing.toStdString();
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    const PromptRequest& r = fakes.prompts.asked[0];
    EXPECT_EQ(r.text, QStringLiteral("Datei ") + missing +
                          QStringLiteral(" fehlt\r\n\r\nIch breche ab...\r\n\r\nSub: ProgInit Line: 0"));
    EXPECT_EQ(r.icon, IconCritical);
    EXPECT_EQ(r.buttons, BtnOk);
    EXPECT_EQ(r.title, "Kalvento - Fehler");
    EXPECT_EQ(tiles().Count(), 0);
    w.reset();
    ASSERT_TRUE(QFile::rename(moved, missing));
  }

  // A missing vowel list is reported and the start goes on.
  QFile::remove(folder() + QStringLiteral("text kurz lang/langer Stammvokal.Txt"));
  program().reset();
  fakes.prompts.asked.clear();
  endCodes.clear();
  load();
  EXPECT_FALSE(w->loadEnded());
  EXPECT_TRUE(endCodes.empty());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains("langer Stammvokal.Txt"));
  EXPECT_EQ(tiles().Count(), 45);
}

TEST_F(MainWindowTest, FirstActivationGreetsOnce) {
  set("ShowWelcomeMsg", "1");
  set("SoundOnActions", "1");
  set("UseLexTip", "1");
  set("TipTime", "30");
  MainWindow& m = load();
  m.layOut();
  fakes.clock.manual = true;
  fakes.clock.scheduled.clear();
  m.activate();
  auto* note = m.control<QPlainTextEdit>("txtWelcomeMsg");
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->geometry().bottom() + 1, m.toolBar()->y());
  EXPECT_TRUE(note->toPlainText().startsWith("Hallo!\n\nMit einem Rechtsklick"));
  // The greeting sounds half a second after the note appeared; the spelling tip's timer starts.
  EXPECT_EQ(fakes.clock.scheduled, (std::vector<int>{500, 30000}));
  fakes.clock.advance(499);
  EXPECT_TRUE(fakes.sound.resources.empty());
  fakes.clock.advance(1);
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{117});
  ASSERT_NE(m.TipTimer(), nullptr);
  // The 30 seconds left to wait are the tip timer's: switched off, nothing is left to come.
  EXPECT_EQ(fakes.clock.pending(), 1);
  m.TipTimer()->setEnabled(false);
  EXPECT_EQ(fakes.clock.pending(), 0);

  m.activate();  // later activations only redraw
  fakes.clock.advance(1000);
  EXPECT_EQ(fakes.sound.resources.size(), 1u);
  EXPECT_EQ(fakes.clock.scheduled.size(), 2u);
  EXPECT_EQ(fakes.clock.pending(), 0);
  m.closeWelcomeNote();
  EXPECT_TRUE(note->isHidden());
}

// A failure in the start-up sequence skips its remaining steps: the window whose load broke
// off is not shown (the run then ends) — and a sequence that runs through shows it.
TEST_F(MainWindowTest, StartUpFailureShowsNoMainWindow) {
  struct FailingClock : test::FakeClock {
    void singleShot(int delay, const QObject* context, std::function<void()> fn) override {
      if (delay == StartSequence::kRaiseAt) throw std::runtime_error("broken");  // the delay after the load
      FakeClock::singleShot(delay, context, std::move(fn));
    }
  } failing;
  std::optional<bool> shown;
  auto run = [&] {
    shown.reset();
    ShowSplashThenMain(*w, [&](bool s) { shown = s; });
    return test::waitUntil([&] { return shown.has_value(); });
  };
  setClock(&failing);
  w = std::make_unique<MainWindow>(canvasState(), wordsState());
  w->setCommandLine({});
  ASSERT_TRUE(run());
  EXPECT_FALSE(*shown);
  EXPECT_FALSE(w->isVisible());
  for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_NE(t->objectName(), "frmSplash");
  setClock(&fakes.clock);
  w.reset();
  program().reset();
  w = std::make_unique<MainWindow>(canvasState(), wordsState());
  w->setCommandLine({});
  ASSERT_TRUE(run());
  EXPECT_TRUE(*shown);
  EXPECT_TRUE(w->isVisible());
}

// A HideTaskbar found at the start, handed to the window with the start's state, shows it
// full screen; otherwise it is shown maximised.
TEST_F(MainWindowTest, TheStartsTaskbarSettingDecidesHowTheWindowShows) {
  for (const bool hidden : {false, true}) {
    w.reset();
    program().reset();
    start.TaskbarHidden = hidden;
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setStartState(start);
    w->setCommandLine({});
    bool shown = false;
    ShowSplashThenMain(*w, [&](bool s) { shown = s; });
    ASSERT_TRUE(test::waitUntil([&] { return shown; })) << hidden;
    EXPECT_TRUE(test::waitUntil([&] { return w->isFullScreen() == hidden && w->isMaximized() == !hidden; }))
        << "hidden " << hidden << ": full screen " << w->isFullScreen() << ", maximised " << w->isMaximized();
  }
}

TEST_F(MainWindowTest, BackupThenCommandLineSessionsReplaceTheStartTiles) {
  // Files written from a canvas of one tile each.
  load();
  auto saveOne = [](const QString& text, auto save) {
    ClearCanvas(canvasState());
    CanvasDrawTilvex(canvasState(), 10, 50, text, StemBack, StemText);
    canvasState().counters.recount(canvasState().MorphemeColl);
    ASSERT_TRUE(save());
  };
  const QString a = env->home() + QStringLiteral("/a.tvq"), b = env->home() + QStringLiteral("/b.tvq");
  session::SessionHost* session = &sessionHostOf(*w);
  saveOne(QStringLiteral("Apfel"), [&] { return session::SaveMyObjects(session, session::backupFilePath()); });
  saveOne(QStringLiteral("Birne"), [&] { return session::SaveObjects(session, a); });
  saveOne(QStringLiteral("Kirsche"), [&] { return session::SaveObjects(session, b); });
  w.reset();

  // The start's state is handed to the window: its load reads the recovery answer and the
  // command-line paths from there and clears the answer it acted on.
  auto restart = [&](const QStringList& paths) {
    w.reset();  // the window goes before the board it was built with
    program().reset();
    start.RestoreBackupOnStart = true;
    start.CommandLinePaths = paths;
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setStartState(start);
    w->prepare();
    EXPECT_FALSE(start.RestoreBackupOnStart);
  };
  restart({});
  ASSERT_EQ(tiles().Count(), 1);
  EXPECT_EQ(tiles().Item(1)->txt(), "Apfel");

  restart({a, b});
  ASSERT_EQ(tiles().Count(), 1);
  EXPECT_EQ(tiles().Item(1)->txt(), "Kirsche");
  EXPECT_TRUE(w->controls().hiddenText->text().isEmpty());
  EXPECT_TRUE(w->cmdLineHandled());
}

// The board outlives its window: once the window is gone, a change that wants a backup reaches
// no writer of that window any more.
TEST_F(MainWindowTest, TheBackupWriterGoesWithItsWindow) {
  set("UseBackup", "1");
  load();
  QFile::remove(session::backupFilePath());
  announceBackupWanted(canvasState());
  EXPECT_TRUE(QFile::exists(session::backupFilePath()));

  w.reset();
  QFile::remove(session::backupFilePath());
  EXPECT_EQ(canvasState().tileChangeListener, nullptr);
  announceBackupWanted(canvasState());
  EXPECT_FALSE(QFile::exists(session::backupFilePath()));
}

TEST_F(MainWindowTest, ShutDownDeletesTheBackupAndLogs) {
  set("UseBackup", "1");
  set("SoundOnActions", "1");
  const QString logFile = env->home() + QStringLiteral("/errors.log");
  log::setPath(logFile);
  log::setEnabled(true);
  const QString bak = BackupFilePath();
  test::TempEnv::writeFile(bak, "x");
  MainWindow& m = load();
  QPointer<TimerComponent> tip = m.TipTimer();
  m.show();
  fakes.clock.manual = true;
  fakes.clock.scheduled.clear();
  m.close();
  // The closing sound gets its second while the window still stands.
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{118});
  EXPECT_EQ(fakes.clock.scheduled, std::vector<int>{1000});
  fakes.clock.advance(999);
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(QFile::exists(bak));
  fakes.clock.advance(1);
  EXPECT_FALSE(m.isVisible());
  EXPECT_FALSE(QFile::exists(bak));
  EXPECT_EQ(m.TipTimer(), nullptr);
  EXPECT_EQ(tiles().Count(), 0);
  QFile f(logFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(log.contains(QStringLiteral("Event: Backup-file ") + bak + QStringLiteral(" deleted")));
  EXPECT_TRUE(log.trimmed().endsWith("*** Error-logging ended ***"));
  log::setEnabled(false);

  // Without the backup setting a backup file stays, and closing takes no extra second.
  set("UseBackup", "0");
  set("SoundOnActions", "0");
  test::TempEnv::writeFile(bak, "x");
  fakes.clock.scheduled.clear();
  MainWindow& quiet = load();
  quiet.show();
  quiet.close();
  EXPECT_FALSE(quiet.isVisible());
  EXPECT_TRUE(QFile::exists(bak));
  EXPECT_TRUE(fakes.clock.scheduled.empty());

  // The event loop ends within the closing sound's second (the desktop session ends): the
  // shut-down still happens when the window goes.
  set("UseBackup", "1");
  set("SoundOnActions", "1");
  test::TempEnv::writeFile(bak, "x");
  load().close();
  EXPECT_TRUE(QFile::exists(bak));
  w.reset();
  EXPECT_FALSE(QFile::exists(bak));
}
