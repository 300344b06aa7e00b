// The tips on the overlay: the tip files, the request paths, the timers and the panel itself.
#include "tips/tips.h"

#include "core/settingsstore.h"
#include "platform/timercomponent.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "tips/picalpha.h"
#include "tips/tipfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace kv {
namespace {

// A TipsHost whose answers are public fields that each test sets between calls. Its canvas is a
// plain 900 by 500 widget filled with an opaque window colour, so the panel's picture has a known
// colour beneath it to blend with.
class FakeTipsHost : public TipsHost {
 public:
  FakeTipsHost() {
    picCanvas.resize(900, 500);
    QPalette p = picCanvas.palette();
    p.setColor(QPalette::Window, QColor(0, 128, 192));
    picCanvas.setPalette(p);
    picCanvas.setAutoFillBackground(true);
  }
  // The override is const while the widget is a member object, so the const has to be cast away to
  // hand out a mutable pointer.
  QWidget* canvas() const override { return const_cast<QWidget*>(&picCanvas); }
  QString lexiconPath() const override { return lexicon; }
  bool kurzVokalMode() const override { return kurz; }
  bool langVokalMode() const override { return lang; }
  bool stemGameFinderOrMemoryIsLoaded() const override { return otherWindow; }
  bool menuOpenOrKeyHeld() const override { return busy; }
  QWidget picCanvas;
  // The default base name "Natur" picks the lower-case [natur] section of kLexTip, so the section
  // lookup ignores case.
  QString lexicon = QStringLiteral("/usr/share/kalvento/facit/Natur.lex");
  bool kurz = false, lang = false, otherWindow = false, busy = false;
};

// The [hauptbausteine] entry has to be present and non-empty, or the whole file counts as damaged
// (see the cases below). Only the upper-case <BR> becomes a line break, so "<br>" stays in the
// text.
const char* kLexTip =
    "[hauptbausteine]\r\nTipp=Allgemein\r\n"
    "[natur]\r\nTipp=Erste Zeile<BR>Zweite Zeile<br>bleibt\r\n"
    "[Schule]\r\nTipp=Schule\r\n";
// Both sections are needed: a file with only [Langvokal] is reported as damaged even for a
// long-vowel request.
const char* kVokalTip = "[Kurzvokal]\r\nTipp=Kurz<BR>gesprochen\r\n[Langvokal]\r\nTipp=Lang\r\n";

// Member order matters here. The folder exists before TempEnv points the program folder at it, the
// fakes exist before the host, and `tips` is built last and destroyed first.
class TipsTest : public ::testing::Test {
 protected:
  // Both tip files are written into the program folder, and sound is switched on so that every
  // shown tip can be counted through the fake sound.
  TipsTest() : env(program.path() + QStringLiteral("/")) {
    test::TempEnv::writeFile(program.filePath(QStringLiteral("lextip.ini")), kLexTip);
    test::TempEnv::writeFile(program.filePath(QStringLiteral("vokaltip.ini")), kVokalTip);
    settings().setCheck(QStringLiteral("SoundOnActions"), 1);
  }
  QString shownText() const { return tips.overlay()->label()->text(); }

  QTemporaryDir program;
  test::TempEnv env;
  test::Fakes fakes;
  FakeTipsHost host;
  Tips tips{host};
};

// The section is the base name after the last '/' or '\', with a trailing ".lex" removed in any
// case. The removal repeats ("b.lex.Lex" gives "b"), other endings stay, a bare name is its own
// section, and ".lex" alone gives an empty one.
TEST(TipFiles, SectionOfTheDictionaryAndLineBreaks) {
  const struct {
    const char* path;
    const char* section;
  } cases[] = {{"/a/facit/Natur.lex", "Natur"},
               {"C:\\Tilvex\\facit\\schule.LEX", "schule"},
               {"/a/b.lex.Lex", "b"},
               {"tiere", "tiere"},
               {"/a/tiere.lexikon", "tiere.lexikon"},
               {"/a/.lex", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(lexiconTipSection(QString::fromLatin1(c.path)), QString::fromLatin1(c.section)) << c.path;
  // Only the exact upper-case tag is replaced: "a<BR>b<br>c<Br>" becomes "a\r\nb<br>c<Br>".
  EXPECT_EQ(tipLineBreaks(QStringLiteral("a<BR>b<br>c<Br>")), QStringLiteral("a\r\nb<br>c<Br>"));
}

TEST_F(TipsTest, SpellingTipOnTheOverlayWithSound) {
  EXPECT_FALSE(tips.tipVisible());
  tips.ShowLexiconTip2(QStringLiteral("egal"), QStringLiteral("TILVEX"));
  EXPECT_TRUE(tips.tipVisible());
  EXPECT_EQ(shownText(), QStringLiteral("Erste Zeile\r\nZweite Zeile<br>bleibt"));
  // One sound, resource 110, for the one tip shown, and no prompt, since both files are intact.
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{110});
  EXPECT_TRUE(fakes.prompts.asked.empty());

  // Another dictionary, and one the file has no tip for: an empty panel, still with sound.
  host.lexicon = QStringLiteral("/x/SCHULE.lex");
  // "SCHULE.lex" gives the section "SCHULE", which finds [Schule] even though the case differs.
  tips.ShowLexiconTip2(QString(), QStringLiteral("GAME"));
  EXPECT_EQ(shownText(), QStringLiteral("Schule"));
  host.lexicon = QStringLiteral("/x/tiere.lex");
  tips.ShowLexiconTip2(QString(), QStringLiteral("ONREQUEST"));
  EXPECT_TRUE(tips.tipVisible());
  EXPECT_EQ(shownText(), QString());
  // Any other kind puts the panel up again with the text it had.
  host.lexicon = QStringLiteral("/x/Natur.lex");
  // The text stays empty from the "tiere" call even though Natur has a tip, which shows that this
  // kind does no lookup at all.
  tips.ShowLexiconTip2(QString(), QStringLiteral("anders"));
  EXPECT_EQ(shownText(), QString());
  // Four calls so far, and each played a sound, including the empty panel and the "anders" one.
  EXPECT_EQ(fakes.sound.resources.size(), 4u);

  // With SoundOnActions at 0, the tip still comes, but the fake records no fifth sound.
  settings().setCheck(QStringLiteral("SoundOnActions"), 0);
  tips.ShowLexiconTip2(QString(), QStringLiteral("TILVEX"));
  EXPECT_EQ(fakes.sound.resources.size(), 4u);
}

// Each case leaves exactly one bad file in place. It expects a single warning titled Kalvento, no
// panel and no sound, and then writes the good file back, so the next case starts from intact
// material.
TEST_F(TipsTest, MissingOrDamagedFilesAreReportedAndShowNothing) {
  struct Case {
    const char* file;
    QByteArray content;
    bool vowel;
    const char* message;
  };
  // The cases are: a missing file, a file whose [hauptbausteine] is missing, one where it is
  // empty, a missing vowel file, and a vowel file without [Kurzvokal].
  const Case cases[] = {
      {"lextip.ini", QByteArray(), false, "Die Tipp-Datei (Lextip.ini) fehlt."},
      {"lextip.ini", "[natur]\r\nTipp=x\r\n", false, "Die Tipp-Datei (Lextip.ini) ist beschädigt oder unvollständig."},
      {"lextip.ini", "[hauptbausteine]\r\nTipp=\r\n[natur]\r\nTipp=x\r\n", false,
       "Die Tipp-Datei (Lextip.ini) ist beschädigt oder unvollständig."},
      {"vokaltip.ini", QByteArray(), true, "Die Tipp-Datei (vokaltip.ini) fehlt."},
      {"vokaltip.ini", "[Langvokal]\r\nTipp=Lang\r\n", true,
       "Die Tipp-Datei (vokaltip.ini) ist beschädigt oder unvollständig."},
  };
  for (const Case& c : cases) {
    const QString path = program.filePath(QString::fromLatin1(c.file));
    QFile::remove(path);
    // A default QByteArray is null, so nothing is written and the file stays missing. The literal
    // contents are never null, so they are written.
    if (!c.content.isNull()) test::TempEnv::writeFile(path, c.content);
    fakes.prompts.asked.clear();
    fakes.sound.resources.clear();
    if (c.vowel)
      tips.ShowVokalTip(QStringLiteral("LANG"), QStringLiteral("ONREQUEST"));
    else
      tips.ShowLexiconTip2(QString(), QStringLiteral("TILVEX"));
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.message;
    EXPECT_EQ(fakes.prompts.asked[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Kalvento"));
    EXPECT_EQ(fakes.prompts.asked[0].icon, IconWarning);
    EXPECT_FALSE(tips.tipVisible());
    EXPECT_TRUE(fakes.sound.resources.empty());
    test::TempEnv::writeFile(path, c.vowel ? kVokalTip : kLexTip);
  }
}

// The tip is shown again in each round, so the click is tried once on the panel and once on its
// label. Either one closes the tip.
TEST_F(TipsTest, ClickOnPanelOrTextHides) {
  for (QWidget* target : {static_cast<QWidget*>(tips.overlay()), static_cast<QWidget*>(tips.overlay()->label())}) {
    tips.showLexiconTip();
    ASSERT_TRUE(tips.tipVisible());
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(tips.tipVisible()) << target->objectName().toStdString();
  }
  // These names are the ones the window tests use with findChild to reach the panel.
  EXPECT_EQ(tips.overlay()->objectName(), QStringLiteral("PicAlpha"));
  EXPECT_EQ(tips.overlay()->label()->objectName(), QStringLiteral("Label5"));
  EXPECT_EQ(tips.overlay()->toolTip(), QStringLiteral("Schließen"));
  // Plain text keeps the literal "<br>" from being read as markup.
  EXPECT_EQ(tips.overlay()->label()->textFormat(), Qt::PlainText);
  // The canvas writes in white; the tip is black on the white panel.
  QPalette white = host.picCanvas.palette();
  white.setColor(QPalette::WindowText, Qt::white);
  host.picCanvas.setPalette(white);
  // The label stays black after the canvas's text colour changes, so its text colour does not
  // follow its parent's palette.
  EXPECT_EQ(tips.overlay()->label()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Once the first tip is up, neither a second request for another dictionary nor a click on the
// picture changes the text. The sound count stays at the first call's one.
TEST_F(TipsTest, RequestWhileATipIsUpDoesNothing) {
  tips.showLexiconTip();  // key 275, Ctrl+H, Backspace
  host.lexicon = QStringLiteral("/x/Schule.lex");
  tips.showLexiconTip();
  tips.tipPictureClicked();
  EXPECT_EQ(shownText(), QStringLiteral("Erste Zeile\r\nZweite Zeile<br>bleibt"));
  EXPECT_EQ(fakes.sound.resources.size(), 1u);
}

// The short-vowel tip wins when both modes are on, and with neither mode the picture falls back to
// the dictionary tip. hideTip between rounds is needed because a request while a tip is up does
// nothing.
TEST_F(TipsTest, TipPictureFollowsTheVowelMode) {
  const struct {
    bool kurz, lang;
    const char* text;
  } cases[] = {{true, false, "Kurz\r\ngesprochen"},
               {false, true, "Lang"},
               {true, true, "Kurz\r\ngesprochen"},
               {false, false, "Erste Zeile\r\nZweite Zeile<br>bleibt"}};
  for (const auto& c : cases) {
    host.kurz = c.kurz;
    host.lang = c.lang;
    tips.tipPictureClicked();
    EXPECT_EQ(shownText(), QString::fromLatin1(c.text));
    tips.hideTip();
  }
  tips.ShowVokalTip(QStringLiteral("kurz"), QStringLiteral("ONREQUEST"));  // exact words only
  EXPECT_TRUE(tips.tipVisible());
  // The lower-case word finds no vowel tip, yet the panel is still put up, empty.
  EXPECT_EQ(shownText(), QString());
}

// The timer's next tick is the one delay on the clock while it runs.
TEST_F(TipsTest, SpellingTipTimerWaitsForOtherWindowsShowsOnceAndStops) {
  // With the manual clock, showSpellingTipOnTime is called directly, standing for the timer's
  // tick.
  fakes.clock.manual = true;
  TimerComponent timer;
  timer.setInterval(60000);
  timer.setEnabled(true);
  host.otherWindow = true;
  tips.showSpellingTipOnTime(&timer);
  // While another window is loaded, the tick shows nothing and the timer keeps running: one tick
  // stays pending.
  EXPECT_FALSE(tips.tipVisible());
  EXPECT_EQ(fakes.clock.pending(), 1);
  host.otherWindow = false;
  tips.showSpellingTipOnTime(&timer);
  // Once the other window is gone, the tip shows and the timer is switched off, leaving nothing
  // pending.
  EXPECT_TRUE(tips.tipVisible());
  EXPECT_EQ(fakes.clock.pending(), 0);

  // A tip that is up stays as it is; the timer stops all the same.
  host.lexicon = QStringLiteral("/x/Schule.lex");
  // The timer is re-enabled while the tip is still up, to check that a tick then keeps the old
  // text.
  timer.setEnabled(true);
  tips.showSpellingTipOnTime(&timer);
  EXPECT_NE(shownText(), QStringLiteral("Schule"));
  EXPECT_EQ(fakes.clock.pending(), 0);
}

// A menu open or a key held: the tip holds back and looks again soon, not a whole interval
// later, and comes as soon as the learner is done.
TEST_F(TipsTest, SpellingTipTimerWaitsForAMenuOrAHeldKeyAndComesSoonAfter) {
  fakes.clock.manual = true;
  TimerComponent timer;
  // Only the spelling timer is wired here. The null vowel timer is accepted.
  tips.attachTimers(&timer, nullptr);
  timer.setInterval(45000);
  timer.setEnabled(true);
  host.busy = true;
  // The tick at 45000 ms comes while the host is busy, so nothing is shown.
  fakes.clock.advance(45000);
  EXPECT_FALSE(tips.tipVisible());
  fakes.clock.advance(5000);
  EXPECT_FALSE(tips.tipVisible());
  EXPECT_EQ(fakes.clock.pending(), 1);
  host.busy = false;
  fakes.clock.advance(1000);
  // The tip is shown by 51000 ms instead of at the next full interval at 90000 ms, so the recheck
  // after a busy tick comes far sooner than 45000 ms.
  EXPECT_TRUE(tips.tipVisible());
  EXPECT_EQ(fakes.clock.pending(), 0);
}

// A tick shows its tip once and then stops its own timer.
TEST_F(TipsTest, TimersDriveTheTipsOnceThroughTheirTicks) {
  fakes.clock.manual = true;
  TimerComponent tipTimer, vokalTimer;
  tips.attachTimers(&tipTimer, &vokalTimer);
  host.lang = true;
  vokalTimer.setInterval(60000);
  vokalTimer.setEnabled(true);
  // At 59999 ms the vowel tick has not come; one more millisecond brings it, and with the
  // long-vowel mode it shows "Lang".
  fakes.clock.advance(59999);
  EXPECT_FALSE(tips.tipVisible());
  fakes.clock.advance(1);
  ASSERT_TRUE(tips.tipVisible());
  EXPECT_EQ(shownText(), QStringLiteral("Lang"));
  EXPECT_EQ(fakes.clock.pending(), 0);  // no further tick to come

  // A vowel tick while a tip is up keeps it and stops.
  host.lang = false;
  host.kurz = true;
  vokalTimer.setEnabled(true);
  fakes.clock.advance(60000);
  EXPECT_EQ(fakes.clock.pending(), 0);  // its tick came, and no further one
  EXPECT_EQ(shownText(), QStringLiteral("Lang"));

  // Hidden by the learner, the spelling tip shown by its timer does not come back.
  tips.hideTip();
  tipTimer.setInterval(45000);
  tipTimer.setEnabled(true);
  fakes.clock.advance(45000);
  ASSERT_TRUE(tips.tipVisible());
  tips.hideTip();
  // Ten more intervals pass with the tip hidden and the timer already stopped, so it does not come
  // back.
  fakes.clock.advance(10 * 45000);
  EXPECT_FALSE(tips.tipVisible());
  EXPECT_EQ(fakes.clock.pending(), 0);
}

// A red tile sits under the panel. The panel's picture is sampled once over the tile and once over
// the bare blue-green canvas, and both samples should be nearly white with a tint of what lies
// below.
TEST_F(TipsTest, PanelIsWhiteWithTheTilesShowingFaintly) {
  auto* tile = new QWidget(&host.picCanvas);
  tile->setGeometry(100, 100, 60, 30);  // under the panel, which starts at 16, 48
  QPalette p = tile->palette();
  p.setColor(QPalette::Window, Qt::red);
  tile->setPalette(p);
  tile->setAutoFillBackground(true);
  tile->show();
  tips.showLexiconTip();
  const QImage& img = tips.overlay()->picture();
  ASSERT_EQ(img.size(), tips.overlay()->size());
  // Panel coordinates: the canvas point (110, 110) is 10 px inside the tile, and minus the panel's
  // origin (16, 48) it becomes (94, 62).
  const QColor overTile = img.pixelColor(100 - 16 + 10, 100 - 48 + 10);
  const QColor overCanvas = img.pixelColor(400, 200);
  // Mostly white, a touch of the colour under it.
  EXPECT_EQ(overTile.red(), 255);
  // Full red with green below 240 but above 200 is white faintly tinted by the red tile.
  EXPECT_LT(overTile.green(), 240);
  EXPECT_GT(overTile.green(), 200);
  // The canvas colour (0, 128, 192) pulls red down the most and keeps blue near full: red between
  // 200 and 240, blue above 240.
  EXPECT_GT(overCanvas.blue(), 240);
  EXPECT_LT(overCanvas.red(), 240);
  EXPECT_GT(overCanvas.red(), 200);
}

}  // namespace
}  // namespace kv
