#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "canvas/mousehandler.h"
#include "canvas/tilechanges.h"
#include "controls/ccommondialog.h"
#include "core/corestate.h"
#include "core/settingsstore.h"
#include "core/startsequence.h"
#include "fill/fillcommands.h"
#include "fill/fillmath.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/programstart.h"
#include "platform/clock.h"
#include "platform/program.h"
#include "platform/log.h"
#include "platform/menucomponent.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "platform/singleinstance.h"
#include "printing/printing.h"
#include "session/sessionfile.h"
#include "session/sessionio.h"
#include "mainwindow/wiring.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QListView>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/wait.h"
#include <QApplication>
#include <QSet>
#include <QUrl>
#include <memory>

using namespace kv;

namespace {

QByteArray lines(const QStringList& l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

QStringList numbered(const QString& stem, int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << stem + QString::number(i);
  return l;
}

// A program folder with small word files; each test gets its own, and its own user folders.
struct MainWindowTest : ::testing::Test {
  QTemporaryDir prog;
  std::unique_ptr<test::TempEnv> env;
  test::Fakes fakes;
  CoreState start;  // what the start of the run found, handed to the windows `load` makes
  std::unique_ptr<frmMain> w;
  std::vector<int>& endCodes = fakes.exit.codes;  // the requests to end the process at once

  QString folder() const { return prog.path() + QLatin1Char('/'); }
  QString stemList() const { return folder() + QStringLiteral("text/Hauptbausteine.Txt"); }
  QString dictionary() const { return folder() + QStringLiteral("facit/Hauptbausteine.lex"); }
  QString prefixes() const { return folder() + QStringLiteral("affix/prefix.afx"); }
  QString suffixes() const { return folder() + QStringLiteral("affix/suffix.afx"); }

  void SetUp() override {
    test::TempEnv::writeFile(stemList(), lines({"Haus", "Baum", "Kind", "Tisch", "Wald"}));
    test::TempEnv::writeFile(dictionary(), lines({"Haus", "Hausaufgabe", "Baum", "Baum"}));
    test::TempEnv::writeFile(prefixes(), lines(numbered(QStringLiteral("p"), 20)));
    test::TempEnv::writeFile(suffixes(), lines(numbered(QStringLiteral("s"), 20)));
    test::TempEnv::writeFile(folder() + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"), lines({"Kind"}));
    test::TempEnv::writeFile(folder() + QStringLiteral("text kurz lang/langer Stammvokal.Txt"), lines({"Baum"}));
    env = std::make_unique<test::TempEnv>(prog.path());
    set("NoOverlapOnStart", "0");
    set("FillAffix", "0");
    set("ShowWelcomeMsg", "0");
    set("UseLexTip", "0");
    set("NumTilvex", "5");
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }
  void set(const char* key, const QString& value) {
    settingsarea::save(QStringLiteral("Settings"), QString::fromLatin1(key), value);
  }
  // `neighbours` puts scripted ports on the window's wiring board before it loads.
  frmMain& load(const std::function<void(Ports&)>& neighbours = {}) {
    w = std::make_unique<frmMain>(canvasState(), wordsState());
    w->setStartState(start);
    if (neighbours) neighbours(w->ports());
    w->setCommandLine({});
    w->Form_Load();
    return *w;
  }
  QString caption(int k) const { return canvasState().counters.caption(k); }
  const MorphemeColl& tiles() const { return canvasState().MorphemeColl; }
};

}  // namespace

TEST_F(MainWindowTest, EveryControlIsThereByName) {
  w = std::make_unique<frmMain>(canvasState(), wordsState());
  struct C { const char* name; QRect at; const char* tip; };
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
  for (const char* name : {"picCanvas", "PrefixList", "SuffixList", "GameCollectedList", "kurzvokalList",
                           "langvokalList", "TilvexReTypeList", "PrefixReTypeList", "SuffixReTypeList",
                           "TxtWordHint", "HiddenText", "Label5", "Picture4", "Picture2", "Option1(0)",
                           "Option1(1)", "Text2", "Label1", "GameProgress", "Label4", "Check1", "Label6",
                           "Label3", "Picture3", "ChkVokal(0)", "Option2(0)", "Option2(1)", "Label2"})
    EXPECT_NE(w->control(QString::fromLatin1(name)), nullptr) << name;

  // Design states: level 3 and the normal drag mode pressed, the overlay and notes hidden.
  EXPECT_TRUE(w->control<QAbstractButton>("Option2(2)")->isChecked());
  EXPECT_TRUE(w->control<QAbstractButton>("Option1(1)")->isChecked());
  EXPECT_EQ(w->control<QLabel>("Label2")->text(), "Pliskar");
  EXPECT_EQ(w->control<QLineEdit>("Text1")->maxLength(), 3);
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
  EXPECT_EQ(w->findChildren<QWidget*>("OptType(0)").size(), 1);
}

TEST_F(MainWindowTest, StartupLaysStemsAndHomeRows) {
  start.ScreenResolutionCode = 2;
  set("AddToSuffixPosition", "-3");
  fakes.random.fallback = 0.25;
  frmMain& m = load();
  ASSERT_FALSE(m.loadEnded());
  EXPECT_EQ(m.windowTitle(), "Kalvento 1.1.8");  // the version as the splash and the about box show it
  EXPECT_EQ(m.control("Label3")->toolTip(), "Hauptbausteine");
  EXPECT_EQ(m.control<QLineEdit>("Text1")->text(), "5");
  EXPECT_EQ(wordsState().kurzvokalList.count(), 1);

  // 5 stems at |floor(r*W - 100)|, |floor(r*H - 200)| + 65, then 20 prefixes and 20 suffixes.
  const int W = m.width(), H = m.height();
  ASSERT_EQ(tiles().Count(), 45);
  const auto& first = tiles().Item(1);
  EXPECT_EQ(first->xLeft(), std::abs(int(std::floor(0.25 * W - 100))));
  EXPECT_EQ(first->yTop(), std::abs(int(std::floor(0.25 * H - 200))) + 65);
  EXPECT_EQ(first->BGColor(), StemBack);
  EXPECT_EQ(first->txt(), "Baum");  // index floor(0.25 * 5)

  const int prefixX[20] = {0, 37, 74, 111, 148, 185, 222, 259, 304, 333, 370, 407, 444, 536, 573, 610, 647, 684, 721, 758};
  const int suffixX[20] = {0, 33, 66, 108, 138, 171, 204, 281, 316, 351, 386, 421, 456, 533, 573, 613, 653, 697, 732, 767};
  const HomeRows& rows = fillHostOf(m).homeRows();
  ASSERT_TRUE(rows.recorded());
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
  w = std::make_unique<frmMain>();
  EXPECT_NE(&w->board(), &canvasState());
  EXPECT_NE(&w->wordMaterial(), &wordsState());
  w->setCommandLine({});
  w->Form_Load();
  ASSERT_FALSE(w->loadEnded());
  EXPECT_EQ(w->board().MorphemeColl.Count(), 45);
  EXPECT_EQ(w->wordMaterial().TilvexList.count(), 5);
  EXPECT_EQ(tiles().Count(), 0);
  EXPECT_TRUE(wordsState().TilvexList.isEmpty());

  WordsUi* ui = w->wordMaterial().ui;
  ASSERT_NE(ui, nullptr);
  ui->Dropper1()->setCaption(QStringLiteral("Baum"));
  ui->Command2_MouseDown(1);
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
  frmMain& m = load();
  m.Form_Resize();
  fakes.clock.manual = true;
  fakes.clock.scheduled.clear();
  m.Form_Activate();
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
  EXPECT_TRUE(m.TipTimer()->Enabled());
  EXPECT_EQ(m.TipTimer()->Interval(), 30000);

  m.TipTimer()->setEnabled(false);
  m.Form_Activate();  // later activations only redraw
  fakes.clock.advance(1000);
  EXPECT_EQ(fakes.sound.resources.size(), 1u);
  EXPECT_EQ(fakes.clock.scheduled.size(), 2u);
  EXPECT_FALSE(m.TipTimer()->Enabled());
  m.txtWelcomeMsg_Click();
  EXPECT_TRUE(note->isHidden());
}

// A colour print takes the canvas and its tiles only: the welcome note lying over the canvas
// and the tip panel inside it stay on the screen.
TEST_F(MainWindowTest, AColourPrintLeavesOutTheWelcomeNoteAndTheTip) {
  set("ShowWelcomeMsg", "1");
  set("PrintInColor", "1");
  Printing::setPrinterAvailable([] { return false; });
  frmMain& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  m.Form_Activate();
  auto* note = m.control<QPlainTextEdit>("txtWelcomeMsg");
  QWidget* tip = m.picCanvas()->findChild<QWidget*>("PicAlpha");
  ASSERT_NE(tip, nullptr);
  tip->show();
  ASSERT_TRUE(note->isVisible());
  ASSERT_TRUE(note->geometry().intersects(m.picCanvas()->geometry()));
  auto print = [&](const QString& pdf) {
    fakes.prompts.answerFiles({pdf});
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QString::fromLatin1(menukey::PrintSession);
    EXPECT_TRUE(DispatchMenuCommand(canvasState(), c));
    EXPECT_TRUE(test::waitUntil([&] { return QFileInfo::exists(pdf); })) << pdf.toStdString();
    return m.findChild<QLabel*>("Picture4")->pixmap().toImage();  // the picture the sheet shows
  };
  const QImage withNotes = print(env->home() + "/mit.pdf");
  EXPECT_TRUE(note->isVisible());  // printing leaves the screen as it was
  m.txtWelcomeMsg_Click();
  tip->hide();
  const QImage bare = print(env->home() + "/ohne.pdf");
  Printing::setPrinterAvailable(nullptr);
  ASSERT_FALSE(bare.isNull());
  EXPECT_TRUE(withNotes == bare) << "the note or the tip reached the sheet";
  // Not one pixel in the note's pale yellow.
  const QColor noteColour = note->palette().color(QPalette::Base);
  int found = 0;
  for (int y = 0; y < withNotes.height(); ++y)
    for (int x = 0; x < withNotes.width(); ++x) found += withNotes.pixelColor(x, y) == noteColour;
  EXPECT_EQ(found, 0);
}

TEST_F(MainWindowTest, ShutDownDeletesTheBackupAndLogs) {
  set("UseBackup", "1");
  set("SoundOnActions", "1");
  const QString logFile = env->home() + QStringLiteral("/errors.log");
  log::setPath(logFile);
  log::setEnabled(true);
  const QString bak = BackupFilePath();
  test::TempEnv::writeFile(bak, "x");
  frmMain& m = load();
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
  frmMain& quiet = load();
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

TEST_F(MainWindowTest, DroppedFilesAndTheToolBarSwitch) {
  frmMain& m = load();
  struct D { const char* path; const char* shown; };
  const D drops[] = {{"/tmp/a.JPG", nullptr}, {"/tmp/b.bmp", nullptr}, {"/tmp/c.jpeg", nullptr}, {"/tmp/d.PNG", nullptr},
                     {"/tmp/e.tif", "tif"}, {"/tmp/bilder.x/katze", "x/katze"}, {"/tmp/katze", ""}};
  for (const D& d : drops) {
    fakes.prompts.asked.clear();
    m.Form_OLEDragDrop({QString::fromLatin1(d.path), QStringLiteral("/tmp/z.txt")});
    if (!d.shown) {
      EXPECT_TRUE(fakes.prompts.asked.empty()) << d.path;
      continue;
    }
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << d.path;
    EXPECT_EQ(fakes.prompts.asked[0].text,
              QString::fromUtf8("Bitte wähle ein Bild im Format PNG, JPEG, GIF oder BMP aus!\r\n\r\nDieses Bild hat das Format: ") +
                  QString::fromLatin1(d.shown));
    EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Fehler: Format");
  }

  const char* names[] = {"Check1", "Check2", "Label3", "Text1", "Command2", "Command3", "Command4",
                         "Command5", "Label2", "Command6", "Dropper1", "Option1(0)", "Option1(1)"};
  m.control<QAbstractButton>("Check1")->setChecked(true);
  m.control("Text1")->setEnabled(false);
  m.ToggleButtonsOnPreparing(false);
  for (const char* n : names) EXPECT_FALSE(m.control(n)->isEnabled()) << n;
  EXPECT_TRUE(m.control("Command1")->isEnabled());
  EXPECT_TRUE(m.control("OptType(0)")->isEnabled());
  m.ToggleButtonsOnPreparing(true);
  for (const char* n : names) EXPECT_TRUE(m.control(n)->isEnabled()) << n;

  m.Label4_Click();
  EXPECT_TRUE(fillHostOf(m).placerState().CancelRequested);

  EXPECT_FALSE(frmMain::MemSarnolOrChooseIsLoaded());
  {
    QWidget finder;
    finder.setObjectName(QStringLiteral("frmChooseTilvex"));
    EXPECT_TRUE(frmMain::MemSarnolOrChooseIsLoaded());
  }
  EXPECT_FALSE(frmMain::MemSarnolOrChooseIsLoaded());
}

TEST_F(MainWindowTest, BackgroundPictureFromSettingsDropsAndTheOptions) {
  const auto picture = [this](const char* name, QColor c) {
    QImage img(2000, 1500, QImage::Format_RGB32);
    img.fill(c);
    const QString path = folder() + QLatin1String(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  };
  const QString green = picture("wiese.bmp", QColor(0, 160, 0));
  const QString red = picture("abend.BMP", QColor(200, 0, 0));
  const QString notAPicture = folder() + QStringLiteral("kaputt.jpg");
  test::TempEnv::writeFile(notAPicture, "no picture in here");
  set("BackgroundPicture", green);
  load();

  // A place no tile covers shows the picture; a tile's inside shows the tile.
  const auto free = [this] {
    for (int y = 5; y < 700; y += 7)
      for (int x = 5; x < 1000; x += 7) {
        bool covered = false;
        for (const auto& t : tiles()) covered = covered || (x >= t->xLeft() - 2 && x <= t->right() + 40 &&
                                                            y >= t->yTop() - 2 && y <= t->bottom() + 2);
        if (!covered) return QPoint(x, y);
      }
    return QPoint(-1, -1);
  };
  const QPoint p = free();
  ASSERT_GE(p.x(), 0);
  const auto at = [](QPoint q) { return canvasState().surface.image().pixelColor(q); };
  ASSERT_GT(tiles().Count(), 0);
  const auto& first = tiles().Item(1);
  const QPoint inTile(first->xLeft() + 1, first->yTop() + 2);
  EXPECT_EQ(at(p), QColor(0, 160, 0));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));

  // A dropped picture replaces it; a dropped file that is no picture changes nothing.
  frmMain& m = *w;
  m.Form_OLEDragDrop({red});
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));
  m.Form_OLEDragDrop({notAPicture});
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_EQ(settings().text(QStringLiteral("BackgroundPicture")), green);

  // The options: an empty path removes the picture, a stored one puts it back.
  SettingsTargets& t = w->settingsTargets();
  EXPECT_FALSE(t.setCanvasBackground(notAPicture));
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_TRUE(t.setCanvasBackground(QString()));
  EXPECT_EQ(at(p), toQColor(CanvasBack));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));
  EXPECT_TRUE(t.setCanvasBackground(green));
  EXPECT_EQ(at(p), QColor(0, 160, 0));

  // The shut-down takes the picture away; one that cannot be read at start-up leaves the
  // plain canvas.
  w->close();
  EXPECT_TRUE(test::waitUntil([] { return canvasState().surface.background().isNull(); }));
  w.reset();
  set("BackgroundPicture", notAPicture);
  load();
  EXPECT_EQ(at(free()), toQColor(CanvasBack));
}

TEST_F(MainWindowTest, EscGoesToARunningCopyingExercise) {
  test::FakeCopying copying;
  frmMain& m = load([&](Ports& p) { p.copying = &copying; });
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 0);  // no copying exercise: nothing to stop
  copying.isRunning = true;
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 1);  // the exercise asks what it stops
}

// The wiring board belongs to its window: a second window starts with the stand-ins, its keys
// reach none of the first window's neighbours, and the first keeps its own when the second goes.
TEST_F(MainWindowTest, EachWindowWiresItsOwnNeighbours) {
  test::FakeCopying copying;
  copying.isRunning = true;
  frmMain& m = load([&](Ports& p) { p.copying = &copying; });
  ASSERT_NE(m.ports().games, &gamesNone());  // the loaded window offered its own games
  {
    frmMain other;
    EXPECT_EQ(other.ports().copying, &copyingNone());
    EXPECT_EQ(other.ports().games, &gamesNone());
    EXPECT_EQ(other.ports().tips, &tipsNone());
    EXPECT_EQ(other.ports().finder, &finderNone());
    EXPECT_EQ(other.ports().stemGame, nullptr);
    other.stopCopyingOnEsc();
    EXPECT_EQ(copying.escapes, 0);
  }
  EXPECT_EQ(m.ports().copying, &copying);
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 1);

  // Each window keeps its own finder, however often the windows offer theirs.
  frmMain a, b;
  offerFinder(a, a.ports());
  offerFinder(b, b.ports());
  FinderPort* first = a.ports().finder;
  offerFinder(a, a.ports());
  EXPECT_EQ(a.ports().finder, first);
  EXPECT_NE(b.ports().finder, first);
}

TEST_F(MainWindowTest, HelpAndAppliedSettingsReachTheWindow) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  std::vector<QUrl> opened;
  cCommonDialog::setUrlOpener([&](const QUrl& u) { opened.push_back(u); return true; });
  test::FakeGames games;
  test::FakeCopying copying;
  frmMain& m = load([&](Ports& p) {
    p.games = &games;
    p.copying = &copying;
  });
  m.openHelpFromKey();
  m.Command1_MouseDown();
  cCommonDialog::setUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toLocalFile(), folder() + QStringLiteral("help/index.html"));

  // What the options dialog applies reaches the window's controls and the placers.
  // The saved values of the games and the scrolling line reached their owners at the load.
  EXPECT_EQ(games.minutes, settings().text(QStringLiteral("GameTimeOut")).toInt());
  EXPECT_EQ(copying.speed, settings().text(QStringLiteral("ScrollerSpeed")).toInt());
  SettingsTargets& t = w->settingsTargets();
  t.setMaxPlaceTries(7000);
  t.setLevelButton(1);
  t.setTileCount(QStringLiteral("33"));
  t.setGameMinutes(9);
  EXPECT_EQ(fillHostOf(m).placerState().MaxPlaceTries, 7000);
  EXPECT_TRUE(m.control<QAbstractButton>("Option2(1)")->isChecked());
  EXPECT_EQ(m.control<QLineEdit>("Text1")->text(), "33");
  EXPECT_EQ(games.minutes, 9);
  EXPECT_FALSE(t.setCanvasBackground(folder() + QStringLiteral("text/Hauptbausteine.Txt")));
}

TEST_F(MainWindowTest, ContextMenuKeyRunsMainMenuCommands) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  std::vector<QUrl> opened;
  cCommonDialog::setUrlOpener([&](const QUrl& u) { opened.push_back(u); return true; });
  frmMain& m = load();
  QString shownMenu;
  PopupMenu6::setChooser([&](PopupMenu6& cp) {
    shownMenu = cp.currentName();
    return cp.findPath({QStringLiteral("Hilfe"), QStringLiteral("Inhalt")});
  });
  m.showMainMenuOverCanvas();
  EXPECT_EQ(shownMenu, "MainMenu");
  EXPECT_EQ(opened.size(), 1u);
  cCommonDialog::setUrlOpener(nullptr);

  PopupMenu6::setChooser([](PopupMenu6&) { return 0L; });  // dismissed: nothing happens
  m.showMainMenuOverCanvas();
  EXPECT_EQ(tiles().Count(), 45);

  // "Beenden" closes the program exactly as the close box does.
  PopupMenu6::setChooser([](PopupMenu6& cp) { return cp.findPath({QStringLiteral("Beenden")}); });
  m.show();
  m.showMainMenuOverCanvas();
  PopupMenu6::setChooser(nullptr);
  EXPECT_TRUE(test::waitUntil([&] { return !m.isVisible(); }));
  EXPECT_EQ(tiles().Count(), 0);
  EXPECT_FALSE(fillHostOf(m).homeRows().recorded());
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
  w = std::make_unique<frmMain>(canvasState(), wordsState());
  w->setCommandLine({});
  ASSERT_TRUE(run());
  EXPECT_FALSE(*shown);
  EXPECT_FALSE(w->isVisible());
  for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_NE(t->objectName(), "frmSplash");
  setClock(&fakes.clock);
  w.reset();
  program().reset();
  w = std::make_unique<frmMain>(canvasState(), wordsState());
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
    w = std::make_unique<frmMain>(canvasState(), wordsState());
    w->setStartState(start);
    w->setCommandLine({});
    bool shown = false;
    ShowSplashThenMain(*w, [&](bool s) { shown = s; });
    ASSERT_TRUE(test::waitUntil([&] { return shown; })) << hidden;
    EXPECT_TRUE(test::waitUntil([&] { return w->isFullScreen() == hidden && w->isMaximized() == !hidden; }))
        << "hidden " << hidden << ": full screen " << w->isFullScreen() << ", maximised " << w->isMaximized();
  }
}

// A screen reader names every button and list of the window by its caption or tool tip.
TEST_F(MainWindowTest, ButtonsAndListsHaveAccessibleNames) {
  frmMain& m = load();
  int checked = 0;
  for (QWidget* c : m.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAbstractItemView*>(c)) continue;
    if (c->toolTip().isEmpty() && !qobject_cast<QAbstractButton*>(c)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << c->objectName().toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(m.control("Check2")->accessibleName(), "Tilvex");
  EXPECT_EQ(m.control("Command3")->accessibleName(), QString("Wörterbuch zeigen / Wörterbuch laden"));
}

// The word box and the welcome note are read by what they are; a word list that does not
// show offers none of its entries (the dictionary's list holds the whole dictionary).
TEST_F(MainWindowTest, ScreenReadersHearTheWordBoxTheNoteAndOnlyShownLists) {
  frmMain& m = load();
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(m.control("lblprefix"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), "Wort eingeben");
  QAccessibleInterface* note = QAccessible::queryAccessibleInterface(m.control("txtWelcomeMsg"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text(QAccessible::Name).startsWith("Hallo! Mit einem Rechtsklick")) << note->text(QAccessible::Name).toStdString();
  EXPECT_TRUE(note->text(QAccessible::Name).endsWith("Viel Spaß!"));

  auto* list = qobject_cast<QListView*>(m.control("LexiconList"));
  ASSERT_NE(list, nullptr);
  const int rows = list->model()->rowCount();
  ASSERT_GT(rows, 1);
  ASSERT_FALSE(list->isVisible());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_EQ(a->child(0), nullptr);
  // Shown, it offers its words to be read.
  m.show();
  list->show();
  EXPECT_EQ(a->childCount(), rows);
  ASSERT_NE(a->child(0), nullptr);
  EXPECT_EQ(a->child(0)->text(QAccessible::Name), list->model()->index(0, 0).data().toString());
  EXPECT_EQ(a->child(0)->role(), QAccessible::ListItem);
  EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
  list->hide();
  EXPECT_EQ(a->childCount(), 0);
}

TEST_F(MainWindowTest, FileNamesInToolTipsStayPlainText) {
  const QString name = QStringLiteral("<u>Wald &amp;");
  test::TempEnv::writeFile(folder() + QStringLiteral("text/") + name + QStringLiteral(".txt"), lines({"Wald"}));
  test::TempEnv::writeFile(folder() + QStringLiteral("facit/") + name + QStringLiteral(".lex"), lines({"Wald"}));
  set("TilvexFile", folder() + QStringLiteral("text/") + name + QStringLiteral(".txt"));
  frmMain& m = load();
  ASSERT_FALSE(m.loadEnded());
  const QString tip = m.control("Label3")->toolTip();
  EXPECT_TRUE(tip.contains(QStringLiteral("&lt;u&gt;Wald &amp;amp;")));  // shown as typed, not underlined
  EXPECT_EQ(tiles().Item(1)->txt(), "Wald");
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
    w = std::make_unique<frmMain>(canvasState(), wordsState());
    w->setStartState(start);
    w->Form_Load();
    EXPECT_FALSE(start.RestoreBackupOnStart);
  };
  restart({});
  ASSERT_EQ(tiles().Count(), 1);
  EXPECT_EQ(tiles().Item(1)->txt(), "Apfel");

  restart({a, b});
  ASSERT_EQ(tiles().Count(), 1);
  EXPECT_EQ(tiles().Item(1)->txt(), "Kirsche");
  EXPECT_TRUE(w->control<QLineEdit>("HiddenText")->text().isEmpty());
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

TEST_F(MainWindowTest, OptionsAndAboutKeepOrResetTheKindFilter) {
  frmMain& m = load();
  m.control<QAbstractButton>("OptType(1)")->click();
  ASSERT_EQ(canvasState().filter, 1);
  // The options dialog (here its stand-in) shows every kind while it is open; afterwards the
  // filter from before is back.
  fakes.prompts.answerWith([](const PromptRequest& r) {
    EXPECT_EQ(r.args.value("window").toString(), "frmOptions");
    PressKindButton(canvasState(), KindAll);
    return PromptAnswer{};
  });
  m.Command6_Click();
  EXPECT_EQ(canvasState().SavedFilter, 1);
  EXPECT_EQ(canvasState().filter, 1);
  EXPECT_TRUE(m.control<QAbstractButton>("OptType(1)")->isChecked());

  fakes.prompts.asked.clear();
  m.Label2_Click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(canvasState().filter, 3);
  EXPECT_TRUE(m.control<QAbstractButton>("OptType(3)")->isChecked());
}

// Keys and clicks reach the window's commands once each, through the real event paths.
struct LiveWindowTest : MainWindowTest {
  frmMain& show() {
    frmMain& m = load();
    m.show();
    m.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    return m;
  }
  QStringList texts() const {
    QStringList l;
    for (const auto& t : tiles()) l << t->txt();
    return l;
  }
  int logLines(const QString& what) const {
    return int(text::readFile(env->home() + QStringLiteral("/errors.log")).count(what));
  }
};

TEST_F(LiveWindowTest, APressOnTheCanvasTakesTheFocusAndCtrlFShufflesOnceWithABackup) {
  set("UseBackup", "1");
  set("SoundOnActions", "0");
  frmMain& m = show();
  log::setPath(env->home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  // The word box has the focus; a press on an empty place of the canvas takes it.
  m.control("Dropper1")->setFocus();
  QWidget* canvas = m.picCanvas();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 5, 5));
  EXPECT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  QFile::remove(session::backupFilePath());
  const QStringList before = texts();
  QTest::keyClick(canvas, Qt::Key_F, Qt::ControlModifier);
  log::setEnabled(false);
  EXPECT_TRUE(QFile::exists(session::backupFilePath()));
  EXPECT_EQ(logLines(QStringLiteral("Alle Tilvexe vertauschen")), 1);
  EXPECT_EQ(texts().size(), before.size());  // the stems get other texts; no tile comes or goes
}

// A second copy's session waits while a modal window of this one is open (that window works
// on the board it was opened over), and the board it replaced comes back with "Rückgängig"
// (Strg+I) in one step.
TEST_F(LiveWindowTest, AHandOverWaitsForTheModalWindowAndIsUndoneInOneStep) {
  set("UseUndo", "1");
  set("SoundOnActions", "0");
  frmMain& m = show();
  const QStringList before = texts();
  ASSERT_FALSE(before.isEmpty());
  const QString path = env->home() + QStringLiteral("/neu.tvq");
  test::TempEnv::writeFile(path, session::writeSessionText({{StemBack, 30, 60, QStringLiteral("Garten")}}, QString()).toUtf8());

  QDialog modal(&m);
  modal.setModal(true);
  modal.show();
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeModalWidget() == &modal; }));
  QLocalSocket second;  // as a second copy sends its files
  second.connectToServer(SingleInstance::channelName());
  ASSERT_TRUE(second.waitForConnected(2000));
  second.write(SingleInstance::encodeMessage({path}));
  second.flush();
  ASSERT_TRUE(test::waitUntil([&] { return second.bytesAvailable() > 0; }));  // the window took it
  QTest::qWait(600);
  EXPECT_EQ(texts(), before);

  modal.close();
  ASSERT_TRUE(test::waitUntil([&] { return texts() == QStringList{QStringLiteral("Garten")}; }));
  m.picCanvas()->setFocus();
  QTest::keyClick(m.picCanvas(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(texts(), before);
}

// The first word typed goes into the word box, with or without the welcome note.
TEST_F(LiveWindowTest, AtStartTheWordBoxHasTheFocus) {
  for (const char* welcome : {"1", "0"}) {
    SCOPED_TRACE(welcome);
    set("ShowWelcomeMsg", welcome);
    set("SoundOnActions", "0");
    frmMain& m = show();
    QWidget* box = m.control("Dropper1");
    const auto inBox = [box] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == box || box->isAncestorOf(f));
    };
    test::waitUntil([&] { return inBox() && m.control("txtWelcomeMsg")->isVisible() == (*welcome == '1'); });
    EXPECT_EQ(m.control("txtWelcomeMsg")->isVisible(), *welcome == '1');
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(inBox()) << (f ? f->objectName().toStdString() : "none");
    w.reset();
    program().reset();
  }
}

TEST_F(LiveWindowTest, AKeyWhoseCommandShowsABoxRunsItOnce) {
  set("ConfirmBeforeErase", "1");
  frmMain& m = show();
  QWidget* canvas = m.picCanvas();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 5, 5));
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  const QStringList before = texts();
  fakes.prompts.asked.clear();
  // The box is answered with Esc; closing it leaves no control with the focus.
  for (int i = 0; i < 2; ++i)
    fakes.prompts.answerWith([](const PromptRequest&) {
      if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
      PromptAnswer a;
      a.button = 1;
      a.cancelled = true;
      return a;
    });
  QTest::keyClick(canvas, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(texts(), before);
}

TEST_F(LiveWindowTest, AClickOnPliskarOrHelpRunsOnce) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  int opened = 0;
  cCommonDialog::setUrlOpener([&](const QUrl&) { ++opened; return true; });
  frmMain& m = show();
  fakes.prompts.asked.clear();
  QTest::mouseClick(m.control("Label2"), Qt::LeftButton);
  QTest::mouseClick(m.control("Command1"), Qt::LeftButton);
  cCommonDialog::setUrlOpener(nullptr);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(opened, 1);
}

// Every key of every built menu has its handler, except the keys of subsystems that are not
// attached yet. The list shrinks as they attach; a key that gets a handler must leave it.
TEST_F(MainWindowTest, EveryMenuKeyHasAHandler) {
  using namespace menukey;
  // Keys that run nothing by design: the dictionary copies leave their submenu once it opens.
  const QSet<QString> withoutCommand = {CopyDictionaryLower, CopyDictionaryUpper, CopyDictionaryWithPrefix,
                                        CopyDictionaryWithStem, CopyDictionaryWithSuffix};
  // Keys of subsystems not attached yet (none now: every subsystem is).
  const QSet<QString> notYetAttached = {};
  set("UseUndo", "1");
  load();
  PopupMenu6& cp = canvasState().CP();
  int keys = 0;
  for (const char* menu : {"MainMenu", "PrefixMenu", "TilvexMenu", "SuffixMenu"}) {
    ASSERT_TRUE(cp.Restore(QLatin1String(menu))) << menu;
    // The shape's keys, whether a row came for them or not; each row carries its caption.
    for (const QString& key : MenuShapeKeys(QLatin1String(menu))) {
      ++keys;
      const CommandRow* row = FindCommand(canvasState(), QLatin1String(menu), key);
      EXPECT_TRUE(row && !row->caption.isEmpty()) << menu << " " << key.toStdString() << " has no caption";
      const bool handled = HasMenuCommand(canvasState(), QLatin1String(menu), key);
      if (withoutCommand.contains(key))
        EXPECT_FALSE(handled) << menu << " " << key.toStdString() << " runs nothing";
      else if (notYetAttached.contains(key))
        EXPECT_FALSE(handled) << menu << " " << key.toStdString() << " has a handler now: strike it off";
      else
        EXPECT_TRUE(handled) << menu << " " << key.toStdString() << " (" << (row ? row->caption.toStdString() : "") << ")";
    }
  }
  EXPECT_GT(keys, 80);
}

// A hint "Linksklick auf …" names what the learner sees on the tool bar: the picture a button
// shows, or the button's tool tip where it shows no picture of that name.
TEST_F(MainWindowTest, MenuHintsNameWhatTheButtonsShow) {
  load();
  struct Shown {
    const char* name;     // as the hints say it
    const char* control;  // the control clicked
    const char* picture;  // the picture it shows, or nullptr: its tool tip begins with the name
  } const shown[] = {
      {"Buch", "Command3", ":/menu/9.png"},   {"Haken", "Command4", ":/menu/3.png"},
      {"Pokal", "Check3", ":/menu/11.png"},   {"Abschreiben", "Check4", nullptr},
      {"Liste", "CorrectWordList", nullptr},
  };
  const auto same = [](const QIcon& icon, const QString& resource) {
    // Compared premultiplied, as the icon keeps its pixmaps.
    const QImage want = QImage(resource).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !want.isNull() && icon.pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == want;
  };
  PopupMenu6& cp = canvasState().CP();
  ASSERT_TRUE(cp.Restore(QStringLiteral("MainMenu")));
  const QRegularExpression click(QStringLiteral("klick auf (.+)$"));
  int hints = 0;
  for (const auto& item : cp.items()) {
    const auto m = click.match(item.caption.section(QLatin1Char('\t'), 1));
    if (!m.hasMatch()) continue;
    ++hints;
    const QString name = m.captured(1);
    const auto it = std::find_if(std::begin(shown), std::end(shown), [&](const Shown& s) { return name == QLatin1String(s.name); });
    ASSERT_NE(it, std::end(shown)) << item.caption.toStdString() << ": names nothing the window shows";
    QWidget* c = w->findChild<QWidget*>(QLatin1String(it->control));
    ASSERT_NE(c, nullptr) << it->control;
    if (!it->picture) continue;
    auto* b = qobject_cast<QAbstractButton*>(c);
    ASSERT_NE(b, nullptr) << it->control;
    EXPECT_TRUE(same(b->icon(), QLatin1String(it->picture))) << it->control << " does not show a " << it->name;
  }
  EXPECT_GE(hints, 8);
  // The comparison tells the pictures apart.
  EXPECT_FALSE(same(w->findChild<QAbstractButton*>(QStringLiteral("Command3"))->icon(), QStringLiteral(":/menu/11.png")));
  EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("Check4"))->toolTip().startsWith(QLatin1String("Abschreiben")));
}

TEST_F(MainWindowTest, AboutFromTheMainMenu) {
  load();
  PressKindButton(canvasState(), KindPrefix);
  fakes.prompts.asked.clear();
  CommandContext c = CommandContext::now(canvasState());
  c.menu = "MainMenu";
  c.key = menukey::About;
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(fakes.prompts.asked[0].parent, w.get());
  EXPECT_EQ(canvasState().filter, KindAll);
}

// The menu's "Neues Präfix" and the Shift press ask with the same box at the same place: the
// screen point of the press, as the box expects.
TEST_F(LiveWindowTest, NewTileBoxesStandAtTheScreenPointOfThePress) {
  frmMain& m = show();
  m.move(50, 70);
  QWidget* canvas = m.picCanvas();
  const QPoint screen = canvas->mapToGlobal(QPoint(100, 200));
  ASSERT_NE(screen, QPoint(100, 200));
  fakes.prompts.asked.clear();
  fakes.prompts.answerCancel();
  CommandContext c = CommandContext::now(canvasState());
  c.menu = "MainMenu";
  c.key = menukey::NewPrefix;
  c.X = 100;
  c.Y = 200;
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  fakes.prompts.answerCancel();
  CommandContext press = CommandContext::now(canvasState());
  press.X = 100;
  press.Y = 200;
  NewTileByInput(canvasState(), KindPrefix, press, false);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  for (const PromptRequest& r : fakes.prompts.asked) {
    EXPECT_EQ(r.kind, PromptKind::TileInput);
    EXPECT_EQ(r.title, "Präfix: Einfügen");
    EXPECT_EQ(r.args.value("x").toDouble(), screen.x());
    EXPECT_EQ(r.args.value("y").toDouble(), screen.y());
  }
}
