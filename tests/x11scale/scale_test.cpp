// The main window at a large scale on a small screen, started as the program starts, on a real X
// display with a window manager: what the child reaches and reads must lie on the screen, not
// only in the window's geometry. The program runs twice: at twice the scale on a 1280 x 800
// screen (640 x 400 points) and at one and a half times on a 1366 x 768 screen (the scale and
// the screen come from the environment the test command gives it).
#include "canvas/canvasstate.h"
#include "canvas/menukeys.h"
#include "canvas/morphemetile.h"
#include "canvas/tilekind.h"
#include "copying/msgscroller.h"
#include "core/settingsstore.h"
#include "fill/fillcommands.h"
#include "fill/homerows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstart.h"
#include "mainwindow/wiring.h"
#include "support/fakes.h"
#include "support/mainwindowfixture.h"
#include "support/material.h"
#include "support/xdisplay.h"
#include "tips/picalpha.h"
#include "words/copyingport.h"
#include "words/tipsport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace kv::test {
namespace {

struct LargeScale : XDisplayTest {
  TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  Fakes fakes;
  std::unique_ptr<MainWindow> w;

  // The random draws of the start (and of the stems dealt again), repeatable by their seed.
  virtual unsigned seed() const { return 1; }

  void SetUp() override {
    XDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    const QStringList pixels = qEnvironmentVariable("KV_X11_SCREEN").split(QLatin1Char('x'));
    ASSERT_GT(scale, 1.0) << "this test runs with QT_SCALE_FACTOR above 1";
    ASSERT_GE(pixels.size(), 2);
    ASSERT_EQ(screen->devicePixelRatio(), scale);
    ASSERT_EQ(screen->geometry().size(), QSize(qRound(pixels[0].toInt() / scale), qRound(pixels[1].toInt() / scale)));
    std::mt19937 gen(seed());
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int i = 0; i < 100000; ++i) fakes.random.values.push_back(draw(gen));
    // The copying strip comes up in the middle of the canvas, where the tip lies.
    settings().setOption(QStringLiteral("ScrollerMiddlePos"), true);
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    auto shown = std::make_shared<bool>(false);
    ShowSplashThenMain(*w, [shown](bool s) { *shown = s; });
    ASSERT_TRUE(waitUntil([&] { return *shown; }));
    // Maximised by the window manager: its frame fills the screen's room (to the point a
    // frame in whole pixels of the screen rounds to).
    ASSERT_TRUE(waitUntil([&] {
      const QSize frame = w->frameGeometry().size(), room = screen->availableGeometry().size();
      return w->isMaximized() && w->windowHandle()->isExposed() && std::abs(frame.width() - room.width()) <= 1 &&
             std::abs(frame.height() - room.height()) <= 1;
    })) << "frame "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    ASSERT_TRUE(waitTakesKeys(w.get()));
    ASSERT_TRUE(waitUntil([&] { return welcomeNote()->isVisible(); }));
  }
  void TearDown() override { w.reset(); }

  QWidget* welcomeNote() const { return w->control(QStringLiteral("txtWelcomeMsg")); }
  PicAlpha* tip() const { return w->controls().tipOverlay; }
  QWidget* strip() const { return w->controls().strip; }
  // The canvas's part the tool bar leaves free, on the screen.
  QRect shownCanvas() const {
    QWidget* canvas = w->picCanvas();
    const int free = w->controls().toolBar->mapTo(w.get(), QPoint(0, 0)).y() - canvas->mapTo(w.get(), QPoint(0, 0)).y();
    return {canvas->mapToGlobal(QPoint(0, 0)), QSize(canvas->width(), std::min(free, canvas->height()))};
  }
  static QRect onScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }
  // The places of the home tiles and their copies on the screen.
  QList<QRect> homeTileBoxes() const {
    QList<QRect> boxes;
    for (const auto& t : canvasState().MorphemeColl)
      if (t->kind() == KindPrefix || t->kind() == KindSuffix)
        boxes << QRect(w->picCanvas()->mapToGlobal(QPoint(t->xLeft(), t->yTop())),
                       QSize(t->Extent(), MorphemeTile::Height));
    return boxes;
  }

  // How many points of `area` (on the screen, one every few points) show another widget than
  // the tip and its text, a note or a bar over the tip, and the first of them.
  int coveringTip(const QRect& area, QString* first) const {
    int covered = 0;
    for (int y = area.top(); y <= area.bottom(); y += 6)
      for (int x = area.left(); x <= area.right(); x += 6) {
        QWidget* at = QApplication::widgetAt(QPoint(x, y));
        if (at == tip() || at == tip()->label()) continue;
        if (covered++ == 0)
          *first = QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(at ? at->objectName() : QStringLiteral("nothing"));
      }
    return covered;
  }
  // The rows of pixels of the tip on the screen that are not the tip as it draws itself: what
  // the X server shows there lies over it. The window lies on whole pixels of the screen,
  // which its place in points rounds: the tip may lie a pixel off its doubled place, and the
  // best of those places counts.
  int tipRowsCovered() const {
    const QImage alone = tip()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QRect place = onScreen(tip());
    const QRect device(place.topLeft() * ratio, place.size() * ratio);
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    int best = alone.height();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QImage shown = screen.copy(device.translated(dx, dy));
        if (shown.size() != alone.size()) continue;
        int rows = 0;
        for (int y = 0; y < shown.height(); ++y)
          if (std::memcmp(shown.constScanLine(y), alone.constScanLine(y), size_t(shown.bytesPerLine())) != 0) ++rows;
        best = std::min(best, rows);
      }
    return best;
  }
  void expectTipWhole(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(tip()->isVisible());
    const QRect place = onScreen(tip());
    EXPECT_TRUE(shownCanvas().contains(place))
        << "tip at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
        << ", the canvas shows " << shownCanvas().height() << " points above the tool bar";
    QString first;
    EXPECT_EQ(coveringTip(place, &first), 0) << "first covered at " << first.toStdString();
    int rows = 0;
    EXPECT_TRUE(waitUntil([&] { return (rows = tipRowsCovered()) == 0; }))
        << rows << " rows of pixels of the tip on the screen are not the tip's";
  }
};

// Every tile of the two home rows lies on the screen, above the tool bar: "zu", "über", "un",
// "nach" at the end of the prefix row and the whole suffix row, which the designed places put
// beyond the right edge and below the bottom of 640 x 400 points. None lies under the welcome
// note.
TEST_F(LargeScale, EveryHomeRowTileLiesOnTheScreenAboveTheToolBar) {
  const QRect shown = shownCanvas();
  ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(shown));
  const HomeRows& rows = fillHostOf(*w).homeRows();
  ASSERT_EQ(rows.PrefixTextColl.size(), HomeRows::Places);
  ASSERT_EQ(rows.SuffixTextColl.size(), HomeRows::Places);
  QStringList outside;
  int homeTiles = 0;
  for (const auto& t : canvasState().MorphemeColl) {
    if (t->kind() != KindPrefix && t->kind() != KindSuffix) continue;
    ++homeTiles;
    const QRect place(w->picCanvas()->mapToGlobal(QPoint(t->xLeft(), t->yTop())),
                      QSize(t->Extent(), MorphemeTile::Height));
    if (!shown.contains(place)) outside << QStringLiteral("%1 at %2,%3").arg(t->txt()).arg(place.x()).arg(place.y());
  }
  EXPECT_GE(homeTiles, 2 * HomeRows::Places);
  outside.removeDuplicates();  // a home tile's copies lie on it
  EXPECT_EQ(outside.join(QStringLiteral(", ")).toStdString(), "")
      << "the canvas shows " << shown.width() << "x" << shown.height() << " points";

  const QRect note = onScreen(welcomeNote());
  QStringList covered;
  for (const QRect& home : homeTileBoxes())
    if (home.intersects(note)) covered << QStringLiteral("%1,%2").arg(home.x()).arg(home.y());
  covered.removeDuplicates();
  EXPECT_EQ(covered.join(QStringLiteral(", ")).toStdString(), "")
      << "the note lies at " << note.x() << "," << note.y() << " " << note.width() << "x" << note.height();
}

// The start deals its stems for the designed window, before it is shown maximised: each of them
// lies whole on the screen above the tool bar and on no home tile, and what the X server shows
// at its corner is the stem's own colour, unless the welcome note or the spelling tip (which
// the learner takes away) stands there. Three starts, each with its own draws.
struct LargeScaleStart : LargeScale, ::testing::WithParamInterface<unsigned> {
  unsigned seed() const override { return GetParam(); }
};

TEST_P(LargeScaleStart, EveryDealtStemLiesOnTheScreenAboveTheToolBarClearOfTheHomeRows) {
  const QRect shown = shownCanvas();
  ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(shown));
  const QList<QRect> home = homeTileBoxes();
  QStringList astray;
  QList<TileRef> seen;  // where the canvas itself shows, not a note or the tip over it
  int stems = 0;
  for (const auto& t : canvasState().MorphemeColl) {
    if (t->kind() != KindStem) continue;
    ++stems;
    const QRect box(w->picCanvas()->mapToGlobal(QPoint(t->xLeft(), t->yTop())),
                    QSize(t->Extent(), MorphemeTile::Height));
    if (!shown.contains(box))
      astray << QStringLiteral("%1 at %2,%3 beyond what shows").arg(t->txt()).arg(box.x()).arg(box.y());
    else if (std::any_of(home.begin(), home.end(), [&](const QRect& h) { return h.intersects(box); }))
      astray << QStringLiteral("%1 at %2,%3 on a home tile").arg(t->txt()).arg(box.x()).arg(box.y());
    else if (QApplication::widgetAt(box.topLeft() + QPoint(3, 3)) == w->picCanvas())
      seen << t;
  }
  EXPECT_EQ(stems, 20);
  EXPECT_EQ(astray.join(QStringLiteral(", ")).toStdString(), "")
      << "the canvas shows " << shown.width() << "x" << shown.height() << " points";

  // The X server shows them there once the canvas is painted.
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  QStringList unseen;
  EXPECT_TRUE(waitUntil([&] {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    unseen.clear();
    for (const TileRef& t : seen) {
      const QPoint inside = w->picCanvas()->mapToGlobal(QPoint(t->xLeft(), t->yTop())) + QPoint(3, 3);
      const QColor c = screen.pixelColor(inside * ratio);
      if (!(c.red() > 200 && c.green() < 80 && c.blue() < 80))
        unseen << t->txt() + QStringLiteral(" shown as ") + c.name();
    }
    return unseen.isEmpty();
  })) << unseen.join(QStringLiteral(", ")).toStdString();
  EXPECT_FALSE(seen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Draws, LargeScaleStart, ::testing::Values(1u, 2u, 3u));

// The spelling tip, put up by its key while the welcome note is still open, lies whole on the
// canvas above the tool bar and above the note; a copying strip that comes up on it, or lies on
// it as it is put up again, leaves it whole too.
TEST_F(LargeScale, TheTipStaysWholeAboveTheWelcomeNoteAndTheStrip) {
  ASSERT_TRUE(typeKey(QStringLiteral("ctrl+h")));
  ASSERT_TRUE(waitUntil([&] { return w->ports().tips->tipVisible(); }));
  ASSERT_TRUE(welcomeNote()->isVisible());
  ASSERT_TRUE(onScreen(welcomeNote()).intersects(onScreen(tip()))) << "the note would not meet the tip";
  expectTipWhole("with the welcome note");

  // "Abschreiben", "Wörterliste" of the main menu, on the words the child got right.
  wordsState().CorrectWordList.addAll({QStringLiteral("Fahrer"), QStringLiteral("Abfahrt"), QStringLiteral("Läufer")});
  ASSERT_TRUE(dispatchMainMenu(menukey::CopyFromWordList));
  ASSERT_TRUE(waitUntil([&] { return w->ports().copying->running() && strip()->isVisible(); }));
  ASSERT_TRUE(onScreen(strip()).intersects(onScreen(tip()))) << "the strip would not meet the tip";
  expectTipWhole("with the strip come up on it");

  // Esc in the word box takes the tip away: the strip is there to be read.
  ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
  ASSERT_TRUE(waitUntil([&] { return !tip()->isVisible(); }));
  const QPoint middle = strip()->mapToGlobal(strip()->rect().center());
  EXPECT_EQ(QApplication::widgetAt(middle), strip());
  ASSERT_TRUE(typeKey(QStringLiteral("ctrl+h")));
  ASSERT_TRUE(waitUntil([&] { return tip()->isVisible(); }));
  expectTipWhole("put up again over the strip");
}

}  // namespace
}  // namespace kv::test
