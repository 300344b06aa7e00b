// The main window at a large scale on a small screen, started as the program starts, on a real X
// display with a window manager: what the child reaches and reads must lie on the screen, not
// only in the window's geometry, and the tiles the program lays or the keys carry where the
// canvas shows above the tool bar. The program runs twice: at twice the scale on a 1280 x 800
// screen (640 x 400 points), set as a desktop sets it (Xft.dpi 192 in the X resources), and at
// one and a half times on a 1366 x 768 screen, told to Qt (the scale and the screen come from
// the environment the test command gives it); and its windows once more at the designed scale
// on a 1024 x 768 screen, where nothing of their designed size changes.
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/menukeys.h"
#include "canvas/morphemetile.h"
#include "canvas/tilefocus.h"
#include "canvas/tilekind.h"
#include "copying/msgscroller.h"
#include "core/settingsstore.h"
#include "fill/fillcommands.h"
#include "fill/fillops.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "games/games.h"
#include "games/memorygamewindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstart.h"
#include "mainwindow/wiring.h"
#include "options/optionsdialog.h"
#include "support/fakes.h"
#include "support/mainwindowfixture.h"
#include "support/material.h"
#include "support/modal.h"
#include "support/xdisplay.h"
#include "tips/picalpha.h"
#include "words/copyingport.h"
#include "words/tipsport.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace kv::test {
namespace {

// The scale the test runs at: the X resources' dots an inch (as a desktop sets its scale, Qt
// takes it from them) or Qt's own factor.
double expectedScale() {
  const double dpi = qEnvironmentVariable("KV_X11_DPI").toDouble();
  return dpi > 0 ? dpi / 96.0 : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

struct LargeScale : XDisplayTest {
  TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  Fakes fakes;
  std::unique_ptr<MainWindow> w;

  // The random draws of the start (and of the stems dealt again), repeatable by their seed.
  virtual unsigned seed() const { return 1; }
  // The scale the fixture runs at is larger than the designed one (else it is the designed one).
  virtual bool largeScale() const { return true; }

  void SetUp() override {
    XDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = expectedScale() > 0 ? expectedScale() : 1.0;
    const QStringList pixels = qEnvironmentVariable("KV_X11_SCREEN").split(QLatin1Char('x'));
    if (largeScale())
      ASSERT_GT(scale, 1.0) << "this test runs with a desktop's Xft.dpi above 96 or QT_SCALE_FACTOR above 1";
    else
      ASSERT_EQ(scale, 1.0) << "this test runs at the designed scale";
    ASSERT_GE(pixels.size(), 2);
    ASSERT_EQ(screen->devicePixelRatio(), scale);
    ASSERT_EQ(screen->geometry().size(), QSize(qRound(pixels[0].toInt() / scale), qRound(pixels[1].toInt() / scale)));
    drawsFromSeed(seed());
    // The copying strip comes up in the middle of the canvas, where the tip lies.
    settings().setOption(QStringLiteral("ScrollerMiddlePos"), true);
    // The keys' commands act without a question.
    settings().setOption(QStringLiteral("ConfirmBeforeErase"), false);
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

  // The random draws from here on: those of `seed`, from its first.
  void drawsFromSeed(unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    fakes.random.values.clear();
    for (int i = 0; i < 100000; ++i) fakes.random.values.push_back(draw(gen));
  }

  QWidget* welcomeNote() const { return w->control(QStringLiteral("txtWelcomeMsg")); }
  // Tab, typed until the canvas has the focus (the keys' commands and the tiles' keys act there).
  ::testing::AssertionResult tabToCanvas() {
    QWidget* canvas = w->controls().canvas;
    for (int i = 0; i < 60 && QApplication::focusWidget() != canvas; ++i) {
      QWidget* before = QApplication::focusWidget();
      if (auto typed = typeKey(QStringLiteral("Tab")); !typed) return typed;
      waitUntil([&] { return QApplication::focusWidget() != before; });
    }
    if (QApplication::focusWidget() == canvas) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab never reached the canvas";
  }
  // Where X shows the tool bar's top: the window's place the server reports (xwininfo, in the
  // screen's pixels), and the bar's in the window.
  int toolBarTopOnScreen() const {
    const QRect place = xWindowGeometry(w->winId());
    const int y = place.isValid() ? place.y() : -1;
    EXPECT_GE(y, 0) << "xwininfo told no place of the window";
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return qRound(y / ratio) + w->controls().toolBar->mapTo(w.get(), QPoint(0, 0)).y();
  }
  QRect onScreenBox(const TileRef& t) const {
    return {w->picCanvas()->mapToGlobal(QPoint(t->xLeft(), t->yTop())), QSize(t->Extent(), MorphemeTile::Height)};
  }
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
// lies whole on the screen above the tool bar, on no home tile nor another stem and clear of the
// welcome note, and
// what the X server shows at its corner is the stem's own colour, unless the spelling tip (which
// the learner takes away) stands there. So after the stems' texts are replaced (Ctrl+E) and
// swapped (Ctrl+F) by keys, which leave their places. Three starts, each with its own draws.
struct LargeScaleStart : LargeScale, ::testing::WithParamInterface<unsigned> {
  unsigned seed() const override { return GetParam(); }

  void expectStemsInView(const char* when) {
    SCOPED_TRACE(when);
    const QRect shown = shownCanvas();
    ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(shown));
    ASSERT_TRUE(welcomeNote()->isVisible());
    const QRect note = onScreen(welcomeNote());
    const QList<QRect> home = homeTileBoxes();
    QStringList astray;
    QList<TileRef> seen;  // where the canvas itself shows, not the tip over it
    QList<QRect> stemBoxes;
    int stems = 0;
    for (const auto& t : canvasState().MorphemeColl) {
      if (t->kind() != KindStem) continue;
      ++stems;
      const QRect box = onScreenBox(t);
      const QString at = QStringLiteral("%1 at %2,%3").arg(t->txt()).arg(box.x()).arg(box.y());
      const bool onStem =
          std::any_of(stemBoxes.begin(), stemBoxes.end(), [&](const QRect& s) { return s.intersects(box); });
      stemBoxes << box;
      if (!shown.contains(box))
        astray << at + QStringLiteral(" beyond what shows");
      else if (std::any_of(home.begin(), home.end(), [&](const QRect& h) { return h.intersects(box); }))
        astray << at + QStringLiteral(" on a home tile");
      else if (box.intersects(note))
        astray << at + QStringLiteral(" under the welcome note");
      else if (onStem)
        astray << at + QStringLiteral(" on another stem");
      else if (QApplication::widgetAt(box.topLeft() + QPoint(3, 3)) == w->picCanvas() &&
               t != FocusedTile(canvasState()))
        seen << t;  // the keys' ring lies on the focused one
    }
    // A stem a later tile covers (a longer text swapped onto a stem before it) shows that tile.
    const auto& all = canvasState().MorphemeColl.tiles();
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        if (onScreenBox(all[j]).contains(onScreenBox(all[i]).topLeft() + QPoint(3, 3))) seen.removeAll(all[i]);
    EXPECT_EQ(stems, 20);
    EXPECT_EQ(astray.join(QStringLiteral(", ")).toStdString(), "")
        << "the canvas shows " << shown.width() << "x" << shown.height() << " points, the note lies at " << note.x()
        << "," << note.y() << " " << note.width() << "x" << note.height();

    // The X server shows them there once the canvas is painted.
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    QStringList unseen;
    EXPECT_TRUE(waitUntil([&] {
      const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      unseen.clear();
      for (const TileRef& t : seen) {
        // Clear of the canvas's focus ring along its edge.
        const QPoint inside = onScreenBox(t).topLeft() + QPoint(5, 3);
        const QColor c = screen.pixelColor(inside * ratio);
        // The tip may come up meanwhile (its timer runs), and the learner takes it away.
        if (QApplication::widgetAt(inside) != w->picCanvas()) continue;
        if (!(c.red() > 200 && c.green() < 80 && c.blue() < 80))
          unseen << t->txt() + QStringLiteral(" shown as ") + c.name();
      }
      return unseen.isEmpty();
    })) << unseen.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(seen.isEmpty()) << "over the first stem: " << [&] {
      for (const auto& t : canvasState().MorphemeColl)
        if (t->kind() == KindStem)
          if (const QWidget* at = QApplication::widgetAt(onScreenBox(t).topLeft() + QPoint(3, 3)))
            return at->objectName().toStdString();
      return std::string();
    }();
  }
};

TEST_P(LargeScaleStart, EveryDealtStemLiesOnTheScreenAboveTheToolBarClearOfTheHomeRowsAndTheNote) {
  expectStemsInView("after the start");
  ASSERT_TRUE(tabToCanvas());
  for (const char* key : {"ctrl+e", "ctrl+f"}) {
    QStringList texts;
    for (const auto& t : canvasState().MorphemeColl)
      if (t->kind() == KindStem) texts << t->txt();
    ASSERT_TRUE(typeKey(QLatin1String(key)));
    ASSERT_TRUE(waitUntil([&] {
      QStringList now;
      for (const auto& t : canvasState().MorphemeColl)
        if (t->kind() == KindStem) now << t->txt();
      return now != texts;
    })) << key
        << " changed no stem";
    expectStemsInView(key);
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, LargeScaleStart, ::testing::Values(1u, 2u, 3u));

// The spelling tip, put up by its key while the welcome note is still open, lies whole on the
// canvas above the tool bar and above the note; a copying strip that comes up on it, or lies on
// it as it is put up again, leaves it whole too.
TEST_F(LargeScale, TheTipStaysWholeAboveTheWelcomeNoteAndTheStrip) {
  // The tip's text, and so its height, and the strip's words, whatever the start drew.
  drawsFromSeed(2);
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

// A window the menus open fits the screen as X shows it, its frame included; the buttons named
// lie whole in its view, and each control Tab reaches shows in it. A window that does not fit
// at its designed size holds its controls in a scroll area, which Tab scrolls.
::testing::AssertionResult fitsTheScreen(QWidget* window, const QStringList& buttons) {
  const QStringList pixels = qEnvironmentVariable("KV_X11_SCREEN").split(QLatin1Char('x'));
  const QRect screen(0, 0, pixels.value(0).toInt(), pixels.value(1).toInt());
  QRect frame;
  // Fitted once its frame is known, and moved by the window manager: within the deadline.
  waitUntil([&] {
    frame = xWindowGeometry(window->winId(), true);
    return frame.isValid() && screen.contains(frame);
  });
  if (!screen.contains(frame))
    return ::testing::AssertionFailure() << "X shows the frame at " << frame.x() << "," << frame.y() << " "
                                         << frame.width() << "x" << frame.height() << " on a screen of "
                                         << screen.width() << "x" << screen.height();
  for (const QString& name : buttons) {
    const QWidget* b = window->findChild<QWidget*>(name);
    if (!b || !b->isVisible()) return ::testing::AssertionFailure() << name.toStdString() << " does not show";
    const QRect inWindow(b->mapTo(window, QPoint(0, 0)), b->size());
    if (!window->rect().contains(inWindow) || b->visibleRegion().boundingRect() != b->rect())
      return ::testing::AssertionFailure()
             << name.toStdString() << " lies out of view at " << inWindow.x() << "," << inWindow.y()
             << " in a window of " << window->width() << "x" << window->height();
  }
  // Tab round the window's controls, once.
  QList<QWidget*> reached;
  for (int i = 0; i < 40; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window) return ::testing::AssertionFailure() << "the window lost the keys";
    if (reached.contains(focus)) break;
    reached << focus;
    if (focus->visibleRegion().isEmpty()) {
      const QRect at(focus->mapTo(window, QPoint(0, 0)), focus->size());
      return ::testing::AssertionFailure()
             << focus->objectName().toStdString() << " has the focus out of view at " << at.x() << "," << at.y() << " "
             << at.width() << "x" << at.height() << " in a window of " << window->width() << "x" << window->height();
    }
    if (auto typed = typeKey(QStringLiteral("Tab")); !typed) return typed;
    waitUntil([&] { return QApplication::focusWidget() != focus; }, 5000);
  }
  return ::testing::AssertionSuccess();
}

// A copy's strip, wherever the options put it (at random for three draws), keeps clear of the
// welcome note, above the tool bar: X shows the strip itself at its middle, not the note.
TEST_F(LargeScale, TheCopyingStripKeepsClearOfTheWelcomeNote) {
  wordsState().CorrectWordList.addAll({QStringLiteral("Fahrer"), QStringLiteral("Abfahrt"), QStringLiteral("Läufer")});
  const struct {
    const char* option;
    unsigned seed;
  } cases[] = {{"ScrollerMiddlePos", 1}, {"ScrollerLeftDownPos", 1}, {"ScrollerLeftUpPos", 1},
               {"ScrollerRndPos", 1},    {"ScrollerRndPos", 2},      {"ScrollerRndPos", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.seed));
    settings().setOption(QLatin1String(c.option), true);
    drawsFromSeed(c.seed);
    ASSERT_TRUE(dispatchMainMenu(menukey::CopyFromWordList));
    ASSERT_TRUE(waitUntil([&] { return w->ports().copying->running() && strip()->isVisible(); }));
    ASSERT_TRUE(welcomeNote()->isVisible());
    // The spelling tip lies above the strip while it is open; the learner takes it away.
    w->ports().tips->hideTip();
    const QRect place = onScreen(strip()), note = onScreen(welcomeNote());
    EXPECT_FALSE(place.intersects(note)) << "the strip at " << place.x() << "," << place.y() << " " << place.width()
                                         << "x" << place.height() << ", the note at " << note.x() << "," << note.y()
                                         << " " << note.width() << "x" << note.height();
    EXPECT_TRUE(shownCanvas().contains(place));
    const QWidget* middle = QApplication::widgetAt(place.center());
    EXPECT_EQ(middle, strip()) << "over the strip's middle: " << (middle ? middle->objectName().toStdString() : "");
    w->ports().copying->stopCopying();
    ASSERT_TRUE(waitUntil([&] { return !w->ports().copying->running() && !strip()->isVisible(); }));
  }
}

// Down typed until the open menu's active entry reads `text` (its accelerator marks and
// shortcut left out).
::testing::AssertionResult downTo(QMenu* menu, const QString& text) {
  const auto reads = [&] {
    const QAction* a = menu->activeAction();
    return a && a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == text;
  };
  for (int i = 0; i < 40 && !reads(); ++i) {
    const QAction* was = menu->activeAction();
    if (auto typed = typeKey(QStringLiteral("Down")); !typed) return typed;
    waitUntil([&] { return menu->activeAction() != was; }, 10000);
  }
  if (reads()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "Down never reached " << text.toStdString();
}

// "Alle Morpheme" › "Alle Morpheme ohne Überdeckung platzieren", and the same with "[Doppelte
// entfernen]", by keys on the start's 260 tiles, the welcome note open. Each tile it places lies
// whole on the screen above the tool bar, as X shows the window and the bar, clear of the note,
// and on none it placed before, each tile as wide as it is drawn; the canvas has room for fewer
// than all, and a "Nein" to the question puts the rest back where they lay, above the tool bar as
// well.
struct LargeScaleSpread : LargeScale, ::testing::WithParamInterface<const char*> {};

TEST_P(LargeScaleSpread, ByKeysPlacesEveryTileOnTheScreenAboveTheToolBarClearOfTheNoteAndEachOther) {
  const QString entry = QString::fromUtf8(GetParam());
  const bool unique = entry.contains(QStringLiteral("Doppelte"));
  std::map<const MorphemeTile*, QPoint> before;
  for (const auto& t : canvasState().MorphemeColl) before[t.get()] = QPoint(t->xLeft(), t->yTop());
  ASSERT_EQ(before.size(), 260u);
  const QRect note = onScreen(welcomeNote());
  fakes.prompts.answerButton(AnsNo);
  ASSERT_TRUE(tabToCanvas());
  if (FocusedTile(canvasState())) {
    ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !FocusedTile(canvasState()); }));
  }
  bool chosen = false;
  whenPopupShown([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(downTo(menu, QStringLiteral("Alle Morpheme")));
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
    QMenu* sub = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      return sub && sub != menu;
    }));
    ASSERT_TRUE(downTo(sub, entry));
    ASSERT_TRUE(typeKey(QStringLiteral("Return")));
    chosen = true;
  });
  ASSERT_TRUE(typeKey(QStringLiteral("Menu")));
  // The whole spread asks as the room runs out; without the repeated tiles it may place all.
  ASSERT_TRUE(waitUntil([&] {
    return chosen && !fillBusy(fillHostOf(*w)) &&
           (!fakes.prompts.asked.empty() || canvasState().MorphemeColl.Count() < 260);
  }));
  const bool asked = !fakes.prompts.asked.empty();
  ASSERT_TRUE(asked || unique);
  if (asked) {
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    ASSERT_TRUE(fakes.prompts.asked[0].text.startsWith(QStringLiteral("Ich habe ")));
  }

  const QRect screen = QGuiApplication::primaryScreen()->geometry(), shown = shownCanvas();
  const int barTop = toolBarTopOnScreen();
  EXPECT_EQ(barTop, shown.bottom() + 1) << "X puts the tool bar elsewhere than the window thinks";
  QStringList astray;
  std::vector<TileRef> placed;
  int kept = 0;
  for (const auto& t : canvasState().MorphemeColl) {
    const QRect box = onScreenBox(t);
    if (!screen.contains(box) || !shown.contains(box) || box.bottom() >= barTop)
      astray << QStringLiteral("%1 at %2,%3 width %4").arg(t->txt()).arg(box.x()).arg(box.y()).arg(box.width());
    const auto was = before.find(t.get());
    if (was != before.end() && was->second == QPoint(t->xLeft(), t->yTop()))
      ++kept;
    else
      placed.push_back(t);
  }
  if (unique)
    EXPECT_LT(canvasState().MorphemeColl.Count(), 260);
  else
    EXPECT_EQ(canvasState().MorphemeColl.Count(), 260);
  EXPECT_EQ(astray.join(QStringLiteral(", ")).toStdString(), "")
      << astray.size() << " tiles; the canvas shows " << shown.width() << "x" << shown.height()
      << " points above the tool bar at " << barTop;
  EXPECT_GT(placed.size(), 50u);
  if (asked) {
    EXPECT_GT(kept, 0);
  }
  ASSERT_TRUE(welcomeNote()->isVisible());
  QStringList covered;
  for (size_t a = 0; a < placed.size(); ++a) {
    const QRect box = onScreenBox(placed[a]);
    if (box.intersects(note)) covered << placed[a]->txt() + QStringLiteral(" under the note");
    for (size_t b = a + 1; b < placed.size(); ++b)
      if (box.intersects(onScreenBox(placed[b]))) covered << placed[a]->txt() + QStringLiteral("/") + placed[b]->txt();
  }
  EXPECT_EQ(covered.join(QStringLiteral(", ")).toStdString(), "")
      << covered.size() << " tiles covered; the note lies at " << note.x() << "," << note.y() << " " << note.width()
      << "x" << note.height();
}

INSTANTIATE_TEST_SUITE_P(Entries, LargeScaleSpread,
                         ::testing::Values("Alle Morpheme ohne Überdeckung platzieren",
                                           "Alle Morpheme ohne Überdeckung platzieren [Doppelte entfernen]"));

// A tile carried down by keys stops where its lower edge meets the tool bar, as X shows the bar,
// and further presses leave it there.
TEST_F(LargeScale, ATileCarriedDownByKeysStopsAboveTheToolBar) {
  ASSERT_TRUE(tabToCanvas());
  ASSERT_TRUE(typeKey(QStringLiteral("Down")));
  ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) != nullptr; }));
  const TileRef tile = FocusedTile(canvasState());
  ASSERT_TRUE(typeKey(QStringLiteral("space")));
  ASSERT_TRUE(waitUntil([&] { return canvasState().keyFocus.carrying; }));
  const int barTop = toolBarTopOnScreen();
  const auto lowerEdge = [&] { return onScreenBox(tile).bottom(); };
  ASSERT_LT(lowerEdge(), barTop - 12) << "the tile starts too low to be carried down";
  ASSERT_TRUE(typeKeys(QStringList(50, QStringLiteral("Down"))));
  // Each press carries it 10 points: 50 reach past the tool bar unless it stops.
  EXPECT_TRUE(waitUntil([&] { return lowerEdge() == barTop - 1; }, 20000))
      << "the tile's lower edge is at " << lowerEdge() << ", the tool bar's top at " << barTop;
  // A press to the right after two more down: once it moved the tile, the two were handled.
  const int left = onScreenBox(tile).x();
  ASSERT_TRUE(typeKeys({QStringLiteral("Down"), QStringLiteral("shift+Down"), QStringLiteral("Right")}));
  ASSERT_TRUE(waitUntil([&] { return onScreenBox(tile).x() != left; }));
  EXPECT_EQ(lowerEdge(), barTop - 1);
  EXPECT_TRUE(canvasState().keyFocus.carrying);
  ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
  ASSERT_TRUE(waitUntil([&] { return !canvasState().keyFocus.carrying; }));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The windows a small screen at a large scale showed past its edges, and those like them, each
// opened from the main menu: each fits the screen, its row of buttons in view; at the designed
// scale on a screen of the designed size each keeps its designed size (no scroll area).
void expectEveryWindowFits(LargeScale& t, bool designedSize) {
  const auto& w = t.w;
  // The options come through the program's boxes, which the fakes answer here: opened as the
  // box's handler opens them.
  const auto options = [&w] {
    auto* dialog = w->findChild<OptionsDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog) dialog->Open();
    return dialog != nullptr;
  };
  const auto menu = [](const char* key) { return [key] { return dispatchMainMenu(key); }; };
  const struct {
    const char* name;
    std::function<bool()> open;
    const char* window;
    QStringList buttons;
  } cases[] = {
      {"options", options, "frmOptions", {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")}},
      {"web export",
       menu(menukey::SaveSessionAsWebPage),
       "FrmSaveAsWeb",
       {QStringLiteral("cmdMakeWebPage"), QStringLiteral("cmdViewWebpage"), QStringLiteral("cmdClose"),
        QStringLiteral("Command2")}},
      {"stem game", menu(menukey::Sarnol), "FrmSarnol", {}},
      {"word finder", menu(menukey::CopySelectedWords), "frmChooseTilvex", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool checked = false;
    whenShown([&](QWidget* shown) {
      ASSERT_EQ(shown->objectName(), QLatin1String(c.window));
      ASSERT_TRUE(waitTakesKeys(shown));
      EXPECT_TRUE(fitsTheScreen(shown, c.buttons));
      if (designedSize) {
        EXPECT_EQ(shown->findChild<QScrollArea*>(QStringLiteral("screenFitArea")), nullptr);
      }
      checked = true;
      // The word finder is left by its buttons or Esc alone.
      if (shown->objectName() == QLatin1String("frmChooseTilvex"))
        EXPECT_TRUE(typeKey(QStringLiteral("Escape")));
      else if (auto* dialog = qobject_cast<QDialog*>(shown))
        dialog->reject();
      else
        shown->close();
    });
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(waitUntil([&] { return checked; }));
  }

  // The memory game, which is not modal, with all its cards.
  ASSERT_TRUE(dispatchMainMenu(menukey::PindaryStem));
  auto* games = dynamic_cast<games::Games*>(w->ports().games);
  ASSERT_TRUE(games);
  QPointer<games::MemoryGameWindow> memory = games->memoryWindow();
  ASSERT_TRUE(memory);
  ASSERT_TRUE(waitTakesKeys(memory));
  EXPECT_TRUE(fitsTheScreen(memory, {QStringLiteral("cmdCommand(3)")}));
  if (designedSize) {
    EXPECT_EQ(memory->findChild<QScrollArea*>(QStringLiteral("screenFitArea")), nullptr);
  }
  memory->close();
  ASSERT_TRUE(waitUntil([&] { return !memory; }));
}

TEST_F(LargeScale, EveryWindowFitsTheScreenWithItsButtonsInView) { expectEveryWindowFits(*this, false); }

// The same program on a screen of the designed size at the designed scale (a test command entry
// of its own runs only these).
struct DesignedScreen : LargeScale {
  bool largeScale() const override { return false; }
};

TEST_F(DesignedScreen, EveryWindowKeepsItsDesignedSize) { expectEveryWindowFits(*this, true); }

}  // namespace
}  // namespace kv::test
