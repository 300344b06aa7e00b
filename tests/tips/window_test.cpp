// The tips, printing and the web export driven through the real main window: its menu keys,
// its keys, its tip picture and its tip timer.
#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/tilekind.h"
#include "core/settingsstore.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/settingsarea.h"
#include "printing/printing.h"
#include "session/saveaswebdialog.h"
#include "support/a11yevents.h"
#include "support/fakes.h"
#include "support/material.h"
#include "support/modal.h"
#include "support/printers.h"
#include "tips/picalpha.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "support/wait.h"

namespace kv {
namespace {

// Every line ends with CR LF, the last one too, and the text is stored as UTF-8. {"Haus", "Baum"}
// becomes "Haus\r\nBaum\r\n".
QByteArray lines(const QStringList& l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

// pdftotext writes to standard output because of "-". If the tool is missing or the run times out,
// the result is whatever was read, possibly empty, and the content checks then fail.
QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(kv::test::kHangDeadlineMs);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's report; the checks below parse its "Pages:" and "Page size:" lines.
QString pdfInfo(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(kv::test::kHangDeadlineMs);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The window and the TempEnv are held by unique_ptr so that TearDown can destroy the window before
// the environment it was built in.
struct WindowTest : ::testing::Test {
  QTemporaryDir prog;
  std::unique_ptr<test::TempEnv> env;
  test::Fakes fakes;
  std::unique_ptr<MainWindow> w;

  QString folder() const { return prog.path() + QLatin1Char('/'); }

  // The material files are written before TempEnv is created, and the settings are saved
  // afterwards, all before any test calls load().
  void SetUp() override {
    QStringList p, s;
    // Twenty prefixes p1..p20 and twenty suffixes s1..s20 for the affix files.
    for (int i = 1; i <= 20; ++i) p << QStringLiteral("p%1").arg(i), s << QStringLiteral("s%1").arg(i);
    test::TempEnv::writeFile(folder() + "text/Hauptbausteine.Txt", lines({"Haus", "Baum", "Kind", "Tisch", "Wald"}));
    test::TempEnv::writeFile(folder() + "facit/Hauptbausteine.lex", lines({"Haus", "Baum"}));
    test::TempEnv::writeFile(folder() + "affix/prefix.afx", lines(p));
    test::TempEnv::writeFile(folder() + "affix/suffix.afx", lines(s));
    test::TempEnv::writeFile(folder() + "text kurz lang/kurzer Stammvokal.Txt", lines({"Kind"}));
    test::TempEnv::writeFile(folder() + "text kurz lang/langer Stammvokal.Txt", lines({"Baum"}));
    // The bytes are UTF-8, which matches the QString::fromUtf8 text that the tests expect on the
    // panel.
    test::TempEnv::writeFile(folder() + "lextip.ini", "[hauptbausteine]\r\nTipp=Bausteine<BR>bauen W\xC3\xB6rter\r\n");
    test::TempEnv::writeFile(folder() + "vokaltip.ini", "[Kurzvokal]\r\nTipp=Kurz\r\n[Langvokal]\r\nTipp=Lang\r\n");
    env = std::make_unique<test::TempEnv>(prog.path());
    for (auto [k, v] : {std::pair{"NoOverlapOnStart", "0"},
                        {"FillAffix", "0"},
                        {"ShowWelcomeMsg", "0"},
                        {"UseLexTip", "0"},
                        {"NumTilvex", "5"},
                        {"SoundOnActions", "1"}})
      settingsarea::save(QStringLiteral("Settings"), QString::fromLatin1(k), QString::fromLatin1(v));
    // With no printer, printing goes through the file prompt that the fakes answer. The page
    // opener reports success without opening anything. TearDown resets both hooks to null.
    Printing::setPrinterAvailable([] { return false; });
    SaveAsWebDialog::setPageOpener([](const QUrl&) { return true; });
  }
  void TearDown() override {
    w.reset();
    env.reset();
    Printing::setPrinterAvailable(nullptr);
    SaveAsWebDialog::setPageOpener(nullptr);
  }
  // The window is built on the shared canvas and word state with an empty command line, and
  // prepare() has to run before the tests use it.
  MainWindow& load() {
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    w->prepare();
    return *w;
  }
  // The command is dispatched as if it came from the main menu with this key. The result is the
  // dispatch's own answer, which the tests assert.
  bool menu(const char* key) {
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QString::fromLatin1(key);
    return DispatchMenuCommand(canvasState(), c);
  }
  // Found by object name under the window, so this needs load() first; it is null if the window
  // has no such child.
  PicAlpha* overlay() const { return w->findChild<PicAlpha*>(QStringLiteral("PicAlpha")); }
  bool tipShown() const { return overlay() && !overlay()->isHidden(); }
};

TEST_F(WindowTest, TipFromTheMenuTheKeysAndThePictureHiddenByAClick) {
  MainWindow& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kv::test::kHangDeadlineMs));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->parentWidget(), m.picCanvas());
  EXPECT_FALSE(tipShown());
  // The tips' own state agrees with the widget: hidden.
  EXPECT_EQ(m.ports().tips->tipVisible(), false);

  ASSERT_TRUE(menu(menukey::ShowTip));
  EXPECT_TRUE(tipShown());
  // The file's <BR> has become CR LF on the panel.
  EXPECT_EQ(overlay()->label()->text(), QString::fromUtf8("Bausteine\r\nbauen Wörter"));
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{110});
  ASSERT_TRUE(menu(menukey::ShowTip));  // a tip is up: nothing
  EXPECT_EQ(fakes.sound.resources.size(), 1u);
  // A click on the label alone is enough to close the tip.
  QTest::mouseClick(overlay()->label(), Qt::LeftButton);
  EXPECT_FALSE(tipShown());

  // Backspace and Ctrl+H on the canvas.
  m.activateWindow();
  m.picCanvas()->setFocus();
  QTest::keyClick(m.picCanvas(), Qt::Key_Backspace);
  EXPECT_TRUE(tipShown());
  // A click near the panel's corner, off its label, also closes it.
  QTest::mouseClick(overlay(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_FALSE(tipShown());
  QTest::keyClick(m.picCanvas(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(tipShown());
  // Hidden directly, so the next show is not blocked by a tip that is still up.
  overlay()->hide();

  // The tool bar's tip picture, in the long-vowel mode.
  wordsState().LangVokalMode = true;
  QTest::mouseClick(m.controls().tipPicture, Qt::LeftButton);
  EXPECT_TRUE(tipShown());
  EXPECT_EQ(overlay()->label()->text(), QStringLiteral("Lang"));
  wordsState().LangVokalMode = false;
}

// In the word box, where the focus rests during a game, Ctrl+H shows the tip and Esc takes it
// away again; Backspace stays the box's own key, and Esc without a tip leaves the word typed.
TEST_F(WindowTest, TheWordBoxShowsAndClosesTheTipByKeys) {
  MainWindow& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kv::test::kHangDeadlineMs));
  m.activateWindow();
  auto* field = m.findChild<QLineEdit*>(QStringLiteral("lblprefix"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->setText(QStringLiteral("Hausx"));
  field->end(false);
  // With the cursor at the end, Backspace removes the "x" and brings up no tip.
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("Haus"));
  EXPECT_FALSE(tipShown());
  QTest::keyClick(field, Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(tipShown());
  EXPECT_EQ(field->text(), QStringLiteral("Haus"));
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(tipShown());
  // The first Esc closed the tip, and this second one, with no tip up, changes neither the text
  // nor the focus.
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), QStringLiteral("Haus"));
  EXPECT_TRUE(field->hasFocus());
}

// The press that closes the panel ends there: the tile under it is neither grabbed nor
// outlined, whether the click lands on the panel or on its text.
TEST_F(WindowTest, AClickThatClosesTheTipLeavesTheTileUnderItAlone) {
  MainWindow& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kv::test::kHangDeadlineMs));
  ClearCanvas(canvasState());
  // Both click targets are tried. In each round the canvas is cleared and one stem tile is drawn
  // 10 px up and left of the click point, so the point surely lies inside that tile.
  for (const bool onText : {false, true}) {
    SCOPED_TRACE(onText ? "on the text" : "on the panel");
    ASSERT_TRUE(menu(menukey::ShowTip));
    ASSERT_TRUE(tipShown());
    QWidget* hit = onText ? static_cast<QWidget*>(overlay()->label()) : overlay();
    // On the panel, the click lands 6 px from its lower left corner, away from the label.
    const QPoint inHit = onText ? QPoint(40, 20) : QPoint(6, overlay()->height() - 6);
    // The click point in canvas coordinates, so that the tile can be placed under it.
    const QPoint onCanvas = hit->mapTo(m.picCanvas(), inHit);
    ClearCanvas(canvasState());
    TileRef tile = CanvasDrawTilvex(canvasState(), onCanvas.x() - 10, onCanvas.y() - 10, QStringLiteral("Haus"),
                                    backOfKind(KindStem), textOfKind(KindStem));
    ASSERT_TRUE(tile->Inside(onCanvas.x(), onCanvas.y()));
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, inHit);
    EXPECT_FALSE(tipShown());
    // After the click, no grab, no drag outline and no selection remain, and the move button is
    // absent or hidden.
    EXPECT_FALSE(canvasState().MorphemeGrabbed);
    EXPECT_FALSE(canvasState().drag.visible);
    EXPECT_FALSE(tile->Selected());
    auto* proxy = m.findChild<QWidget*>(QStringLiteral("BtnMove1"));
    EXPECT_TRUE(!proxy || proxy->isHidden());
  }
}

// A reader meets the tip in the window's tree and hears it as it shows, however it came up.
TEST_F(WindowTest, TheTipIsAnAlertInTheTreeWithItsText) {
  // In the accessibility tree the tip is an alert message. Its description joins the CR LF lines
  // with a space, and it leaves the tree once hidden.
  MainWindow& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  test::A11yEvents heard;
  ASSERT_TRUE(menu(menukey::ShowTip));
  QAccessibleInterface* tip = test::inTree(&m, overlay());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->role(), QAccessible::AlertMessage);
  EXPECT_EQ(tip->text(QAccessible::Description), QString::fromUtf8("Bausteine bauen Wörter"));
  EXPECT_TRUE(heard.alerted(QString::fromUtf8("Bausteine bauen Wörter")));
  overlay()->hide();
  EXPECT_EQ(test::inTree(&m, overlay()), nullptr);

  // By itself during a game: the timer's tip, here the vowel tip of the picture.
  heard.clear();
  // The short-vowel mode is set only for the click and reset at once, since the word state is
  // shared.
  wordsState().KurzVokalMode = true;
  QTest::mouseClick(m.controls().tipPicture, Qt::LeftButton);
  wordsState().KurzVokalMode = false;
  EXPECT_TRUE(tipShown());
  EXPECT_TRUE(heard.alerted(QStringLiteral("Kurz")));
}

// The window's own tip timer with a manual clock: nothing at 44999 ms, and the tip at 45000 ms.
TEST_F(WindowTest, SpellingTipTimerShowsOnceAndStops) {
  MainWindow& m = load();
  TimerComponent* timer = m.TipTimer();
  ASSERT_NE(timer, nullptr);
  fakes.clock.manual = true;
  timer->setInterval(45000);
  timer->setEnabled(true);
  fakes.clock.advance(44999);
  EXPECT_FALSE(tipShown());
  fakes.clock.advance(1);
  ASSERT_TRUE(tipShown());
  EXPECT_EQ(fakes.clock.pending(), 0);  // the timer stopped
  EXPECT_EQ(overlay()->label()->text(), QString::fromUtf8("Bausteine\r\nbauen Wörter"));
}

// The prompt fakes answer the file dialogs with PDF paths, and each print is waited for until its
// file exists and the busy cursor is gone.
TEST_F(WindowTest, PrintingTheWordListAndTheCanvasToPdf) {
  MainWindow& m = load();
  m.resize(900, 600);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kv::test::kHangDeadlineMs));
  wordsState().CorrectWordList.add(QString::fromUtf8("Häuser"));
  wordsState().CorrectWordList.add(QStringLiteral("Baum"));
  const QString list = env->home() + "/liste.pdf";
  fakes.prompts.answerFiles({list});
  ASSERT_TRUE(menu(menukey::PrintWordList));
  // The worker writes the file; the print ends when the hourglass goes.
  ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(list) && !QGuiApplication::overrideCursor(); }));
  const QString text = pdfText(list);
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Wörterliste"))) << text.toStdString();
  // "Häuser" was added before "Baum", yet "Baum" comes first in the printed list, so the list is
  // not printed in the order the words were added.
  EXPECT_LT(text.indexOf(QStringLiteral("Baum")), text.indexOf(QString::fromUtf8("Häuser")));

  settingsarea::save("Settings", "PrintInColor", "0");
  // The setting is read back in so that the next print uses it.
  settings().GetSettings();
  const QString canvas = env->home() + "/sitzung.pdf";
  fakes.prompts.answerFiles({canvas});
  ASSERT_TRUE(menu(menukey::PrintSession));
  ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(canvas) && !QGuiApplication::overrideCursor(); }));
  const QString info = pdfInfo(canvas);
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
  const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
  ASSERT_TRUE(size.hasMatch());
  // One landscape page: the width from pdfinfo exceeds the height.
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());  // the canvas is wider than high
  EXPECT_FALSE(m.controls().printPicture->pixmap().isNull());

  fakes.prompts.asked.clear();
  // Printer setup asks exactly one print prompt, with the main window as its parent.
  ASSERT_TRUE(menu(menukey::PrinterSetup));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::Print);
  EXPECT_EQ(fakes.prompts.asked[0].parent, &m);
}

// The first file answer names the session to save. The callback then reads the dialog's two path
// fields, answers OK to the message that follows, builds the page and closes the dialog.
TEST_F(WindowTest, SaveAsWebPageSavesThenOpensTheDialog) {
  MainWindow& m = load();
  const QString session = env->home() + "/Meine Sitzung.tvq";
  fakes.prompts.answerFiles({session});  // the save dialog
  QString shown;
  test::whenShown([&](QWidget* d) {
    shown = d->findChild<QLineEdit*>("TxtInfile")->text() + "|" + d->findChild<QLineEdit*>("txtoutfile")->text();
    fakes.prompts.answerButton(AnsOk);
    d->findChild<QPushButton*>("cmdMakeWebPage")->click();
    d->findChild<QPushButton*>("cmdClose")->click();
  });
  ASSERT_TRUE(menu(menukey::SaveSessionAsWebPage));
  const QString page = env->home() + "/Meine Sitzung.html";  // the session writer names it
  // The dialog's input is the saved session, and its output is the same name with .html in the
  // same folder.
  EXPECT_EQ(shown, session + "|" + page);
  EXPECT_TRUE(QFileInfo::exists(page));
  EXPECT_EQ(fakes.prompts.asked.back().text, "Die Datei wurde gespeichert als " + page);
  // After the dialog has run, the Web area holds exactly 23 keys.
  EXPECT_EQ(settingsarea::keys("Web").size(), 23);
  (void)m;
}

}  // namespace
}  // namespace kv
