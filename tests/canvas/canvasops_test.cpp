// Drawing, filter, removal and editing operations on the canvas.
#include "canvas/canvashost.h"
#include "canvasfixture.h"
#include "support/material.h"

#include <QAccessible>

#include "canvas/tileedit.h"
#include "core/stringutilities.h"
#include "support/wait.h"

#include <QLabel>

using namespace kv;
using kv::test::CanvasTest;

namespace {
QColor at(int x, int y) { return canvasState().surface.image().pixelColor(x, y); }
const QColor kCanvas = toQColor(CanvasBack);
}  // namespace

TEST_F(CanvasTest, KindButtonsFilterTheDrawingAndShowTheCounters) {
  lay(KindStem, 100, 100, "lauf");
  lay(KindPrefix, 300, 100, "ver");
  lay(KindSuffix, 500, 100, "ung");
  CanvasDrawTilvex(canvasState(), 700, 100, "odd", 0x00FF00, 0);  // no kind
  // The buttons show the counts once the laying is over.
  EXPECT_TRUE(kv::test::waitUntil([&] { return kindButton(3)->text() == "3"; }));
  EXPECT_EQ(kindButton(0)->text(), "1");
  // The learner's click on the prefix button shows only prefixes.
  kindButton(KindPrefix)->click();
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
  EXPECT_TRUE(kindButton(KindPrefix)->isChecked());
  EXPECT_EQ(at(102, 102), kCanvas);
  EXPECT_EQ(at(302, 102), QColor(255, 255, 0));
  EXPECT_EQ(at(702, 102), kCanvas);
  // Filter 7 leaves all kinds shown, the odd tile included.
  RecallFilter(canvasState(), 7);
  EXPECT_EQ(PressedKind(canvasState()), KindAll);
  EXPECT_EQ(at(102, 102), QColor(255, 0, 0));
  EXPECT_EQ(at(502, 102), QColor(0, 0, 255));
  EXPECT_EQ(at(702, 102), QColor(0, 255, 0));
  UpdateTypeCounts(canvasState());
  EXPECT_EQ(caption(KindAll), "3");
}

TEST_F(CanvasTest, HitTestsFollowCreationOrderAndTheFilter) {
  auto stem = lay(KindStem, 100, 100, "lauf");
  auto pre = lay(KindPrefix, 110, 105, "ver");
  EXPECT_EQ(CaptionOfSelectedTilvex(canvasState(), 115, 110), "lauf");
  EXPECT_EQ(PosOfSelectedTilvex(canvasState(), 115, 110), "100,100");
  EXPECT_EQ(TypeOfSelectedTilvex(canvasState(), 115, 110), StemBack);
  EXPECT_EQ(PosOfSelectedTilvex(canvasState(), 100, 110), "0,0");  // the border belongs to no tile
  EXPECT_EQ(CaptionOfSelectedTilvex(canvasState(), 100, 110), "");
  RecallFilter(canvasState(), KindPrefix);
  EXPECT_EQ(TypeOfSelectedTilvex(canvasState(), 115, 110), PrefixBack);
  canvasState().CurrentMorpheme.reset();
  EXPECT_EQ(TypeOfSelectedTilvex(canvasState(), 102, 102), CanvasBack);  // hidden stem alone
  EXPECT_EQ(canvasState().CurrentMorpheme, stem);
  EXPECT_FALSE(CanvasSelectTilvex(canvasState(), 102, 102));
  EXPECT_TRUE(CanvasSelectTilvex(canvasState(), 115, 110));
  EXPECT_EQ(canvasState().CurrentMorpheme, pre);
}

TEST_F(CanvasTest, RemovingKeepsOrderCountersAndFilter) {
  lay(KindStem, 100, 100, "a");
  lay(KindPrefix, 200, 100, "b");
  lay(KindSuffix, 300, 100, "c");
  lay(KindPrefix, 400, 100, "d");
  lay(KindStem, 500, 100, "e");
  RecallFilter(canvasState(), KindStem);
  CanvasEraseAllAffix(canvasState(), PrefixBack);
  QStringList left;
  for (const auto& t : canvasState().MorphemeColl) left << t->txt();
  EXPECT_EQ(left, QStringList({"a", "c", "e"}));
  EXPECT_EQ(caption(KindPrefix), "0");
  EXPECT_EQ(caption(KindAll), "3");
  EXPECT_EQ(PressedKind(canvasState()), KindStem);
  // A point removal leaves the kind counter to its caller and keeps the filter.
  CanvasEraseTilvex(canvasState(), 510, 110);
  EXPECT_EQ(tiles(), 2);
  EXPECT_EQ(caption(KindStem), "2");
  EXPECT_EQ(PressedKind(canvasState()), KindStem);
  CanvasEraseTilvex(canvasState(), 900, 600);  // nothing there
  EXPECT_EQ(tiles(), 2);
  // By text, without regard to case: only the first of several.
  lay(KindStem, 600, 100, "Haus");
  lay(KindStem, 700, 100, "haus");
  EraseSpecifiedTilvex(canvasState(), "HAUS");
  ASSERT_EQ(tiles(), 3);
  EXPECT_EQ(canvasState().MorphemeColl.Item(3)->txt(), "haus");
  EXPECT_EQ(caption(KindStem), "3");  // 2 (left by the point removal) + 2 - 1
  EraseSpecifiedTilvex(canvasState(), "nirgends");
  EXPECT_EQ(tiles(), 3);
  // Clearing leaves the kind counters to the caller.
  ClearCanvas(canvasState());
  EXPECT_EQ(caption(KindAll), "0");
  EXPECT_EQ(caption(KindStem), "3");
}

TEST_F(CanvasTest, MyGetTilvexRefusesCoordinatesBeyondSixteenBits) {
  EXPECT_EQ(MyGetTilvex(canvasState(), 40000, 10, "x", StemBack, StemText), nullptr);
  EXPECT_EQ(tiles(), 0);
  auto t = MyGetTilvex(canvasState(), 10, 10, "", StemBack, StemText);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Extent(), 10);  // an empty text is 10 wide and can be grabbed
  EXPECT_TRUE(CanvasSelectTilvex(canvasState(), 15, 15));
}

TEST_F(CanvasTest, EditingOperations) {
  // Duplicates only for a kind colour.
  DuplicateObject(canvasState(), 100, 100, CanvasBack, "x");
  EXPECT_EQ(tiles(), 0);
  // An edit keeps the counter and moves the tile to the end of the drawing order.
  auto a = lay(KindStem, 100, 100, "lauf");
  lay(KindStem, 300, 100, "geh");
  EditObject(canvasState(), 110, 110, StemBack, "renn", "100,100");
  ASSERT_EQ(tiles(), 2);
  EXPECT_EQ(canvasState().MorphemeColl.Item(2)->txt(), "renn");
  EXPECT_EQ(canvasState().MorphemeColl.Item(2)->xLeft(), 100);
  EXPECT_EQ(caption(KindStem), "2");
  EditObject(canvasState(), 310, 110, StemBack, "steh", "300");  // no comma: top 0
  EXPECT_EQ(canvasState().MorphemeColl.Item(2)->yTop(), 0);
  Q_UNUSED(a);
}

TEST(TileEdit, CapitalRules) {
  struct Case {
    const char* in;
    bool cap;
    const char* toggled;
  } cases[] = {
      {"haus", false, "Haus"},   {"Haus", true, "haus"}, {"hAUS", false, "Haus"},
      {"äpfel", false, "Äpfel"}, {"ßx", false, "ßx"},    {"1a", true, "1a"},
      {" Ab", true, " ab"},      {"", false, ""},        {"vOR", false, "Vor"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstIsInitCap(QString::fromUtf8(c.in)), c.cap) << c.in;
    EXPECT_EQ(ToggleInitChar(QString::fromUtf8(c.in)), QString::fromUtf8(c.toggled)) << c.in;
  }
  EXPECT_EQ(InitCap(QString::fromUtf8("mÜLLER")), QString::fromUtf8("Müller"));
}

TEST_F(CanvasTest, InitCapAffixReplacesOneKindInPlace) {
  lay(KindPrefix, 100, 100, "ver");
  auto stem = lay(KindStem, 200, 100, "lauf");
  lay(KindSuffix, 300, 100, "ung");
  RecallFilter(canvasState(), KindSuffix);
  InitCapAffix(canvasState(), PrefixBack);
  QStringList texts;
  for (const auto& t : canvasState().MorphemeColl) texts << t->txt();
  EXPECT_EQ(texts, QStringList({"Ver", "lauf", "ung"}));
  EXPECT_EQ(canvasState().MorphemeColl.Item(2), stem);  // other kinds keep their objects
  EXPECT_EQ(caption(KindPrefix), "1");
  EXPECT_EQ(PressedKind(canvasState()), KindSuffix);
}

namespace {
// The window's canvas host, with a word box at the lower left that records what reaches it.
struct WordBoxProbe : CanvasHost {
  explicit WordBoxProbe(CanvasHost& window) : w(window) {}
  QSize clientSize() const override { return w.clientSize(); }
  void filterChanged() override { w.filterChanged(); }
  void proxyChanged() override { w.proxyChanged(); }
  bool overWordBox(double x, double y) const override { return x < 50 && y > 600; }
  void dragOverWordBox(int s) override { over.push_back(s); }
  void dropOnWordBox(const QString& t) override { dropped = t; }
  QString wordBoxText() const override { return dropped; }
  void tellReader(const QString& t) override { w.tellReader(t); }
  void setCanvasPointer(bool icon) override { w.setCanvasPointer(icon); }
  QString countBoxText() const override { return w.countBoxText(); }
  CanvasHost& w;
  QString dropped;
  std::vector<int> over;
};
}  // namespace

TEST_F(CanvasTest, DragToTheWordBoxHandsOverTheTileText) {
  lay(KindStem, 100, 100, "lauf");
  ASSERT_NE(canvasState().host, nullptr);
  CanvasHost* window = canvasState().host;
  WordBoxProbe probe(*window);
  setCanvasHost(canvasState(), &probe);
  QString& dropped = probe.dropped;
  std::vector<int>& over = probe.over;
  controls.dragModes[0]->click();
  EXPECT_TRUE(canvasState().DragCheckMode);
  EXPECT_TRUE(logText().contains("Event: In procedure Option1_Click of Form frmMain")) << logText().toStdString();
  pressOnCanvas(canvasState(), 1, 0, 110, 110);
  EXPECT_TRUE(canvasState().drag.toWordBox);
  double x = 300, y = 300;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1)->xLeft(), 100);  // nothing moves
  x = 20, y = 650;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  x = 300, y = 650;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  x = 20, y = 650;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  releaseOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(dropped, "lauf ");
  EXPECT_EQ(over, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_FALSE(canvasState().drag.visible);
  // Released elsewhere: no drop.
  dropped.clear();
  pressOnCanvas(canvasState(), 1, 0, 110, 110);
  releaseOnCanvas(canvasState(), 1, 0, 400, 400);
  EXPECT_TRUE(dropped.isEmpty());
  // Back to the normal mode: the tile moves again.
  controls.dragModes[1]->click();
  EXPECT_FALSE(canvasState().DragCheckMode);
  pressOnCanvas(canvasState(), 1, 0, 110, 110);
  x = 400, y = 300;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  releaseOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1)->xLeft(), 400);
  setCanvasHost(canvasState(), window);
}

TEST_F(CanvasTest, DoOnDropRedrawsByTheFilterAndLeavesAnEmptyCanvasAlone) {
  DoOnDrop(canvasState());
  EXPECT_FALSE(logText().contains("CanvasRedrawAll"));
  lay(KindStem, 100, 100, "lauf");
  lay(KindPrefix, 300, 100, "ver");
  RecallFilter(canvasState(), KindPrefix);
  canvasState().surface.clear();
  DoOnDrop(canvasState());
  EXPECT_EQ(at(302, 102), QColor(255, 255, 0));
  EXPECT_EQ(at(102, 102), kCanvas);
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
}

TEST_F(CanvasTest, TileTextsAreShownAsPlainText) {
  lay(KindStem, 100, 100, "<b>fett</b>");
  pressOnCanvas(canvasState(), 1, 0, 110, 110);
  auto* label = host->findChild<QLabel*>("lblCaption");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), "<b>fett</b> ");
  releaseOnCanvas(canvasState(), 1, 0, 110, 110);
}

TEST_F(CanvasTest, ProxyKeepsToItsCaptionWidthAndPrintingDrawsBlackOnWhite) {
  host->show();  // a hidden window delivers resizes only when shown
  lay(KindSuffix, 100, 100, "ung");
  pressOnCanvas(canvasState(), 1, 0, 110, 110);
  auto* proxy = host->findChild<QWidget*>("BtnMove1");
  auto* label = host->findChild<QLabel*>("lblCaption");
  ASSERT_TRUE(proxy && label);
  const int fitted = label->width() + 7;  // 100 twips beside the caption
  EXPECT_EQ(proxy->width(), fitted);
  proxy->resize(500, 26);
  EXPECT_EQ(proxy->width(), fitted);
  releaseOnCanvas(canvasState(), 1, 0, 110, 110);
  DrawMonoChrome(canvasState());
  EXPECT_EQ(at(102, 102), QColor(255, 255, 255));
  EXPECT_EQ(at(100, 110), QColor(0, 0, 0));
  EXPECT_EQ(at(98, 110), kCanvas);
}

TEST_F(CanvasTest, TilesLaidBeyondTheDrawingShowWhenTheCanvasGrows) {
  auto* view = host->findChild<CanvasView*>(QStringLiteral("picCanvas"));
  ASSERT_NE(view, nullptr);
  const QSize before = canvasState().surface.size();
  const int y = before.height() + 40;
  lay(KindSuffix, 100, y, "ung");
  lay(KindStem, 300, y, "lauf");
  lay(KindPrefix, 100, 100, "ver");
  RecallFilter(canvasState(), KindSuffix);
  host->show();
  view->resize(before.width() + 200, before.height() + 200);
  ASSERT_GE(canvasState().surface.size().height(), y + 30);
  EXPECT_EQ(at(102, y + 2), QColor(0, 0, 255));
  EXPECT_EQ(at(302, y + 2), kCanvas);  // the filter still hides other kinds
  EXPECT_EQ(at(102, 102), kCanvas);
  EXPECT_EQ(PressedKind(canvasState()), KindSuffix);
}

// A screen reader meets the shown tiles as the canvas's children, named by their text.
TEST_F(CanvasTest, ShownTilesAreTheCanvasAccessibleChildren) {
  auto* view = host->findChild<CanvasView*>(QStringLiteral("picCanvas"));
  ASSERT_NE(view, nullptr);
  lay(KindStem, 100, 100, "lauf");
  lay(KindPrefix, 300, 100, "ver");
  lay(KindSuffix, 500, 100, "ung");
  RecallFilter(canvasState(), KindAll);
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->role(), QAccessible::Canvas);
  ASSERT_EQ(canvas->childCount(), 3);
  QStringList names, kinds;
  for (int i = 0; i < canvas->childCount(); ++i) {
    QAccessibleInterface* tile = canvas->child(i);
    ASSERT_NE(tile, nullptr);
    names << tile->text(QAccessible::Name);
    kinds << tile->text(QAccessible::Description);
    EXPECT_EQ(canvas->indexOfChild(tile), i);
  }
  EXPECT_EQ(names, (QStringList{"lauf", "ver", "ung"}));
  EXPECT_EQ(kinds, (QStringList{"Tilvex", QString::fromUtf8("Präfix"), "Suffix"}));
  const QPoint onVer = view->mapToGlobal(QPoint(305, 105));
  ASSERT_NE(canvas->childAt(onVer.x(), onVer.y()), nullptr);
  EXPECT_EQ(canvas->childAt(onVer.x(), onVer.y())->text(QAccessible::Name), "ver");
  // The filter hides the other kinds from the reader too.
  RecallFilter(canvasState(), KindSuffix);
  ASSERT_EQ(canvas->childCount(), 1);
  EXPECT_EQ(canvas->child(0)->text(QAccessible::Name), "ung");
}

// Tiles that lie wholly under a tile drawn later are not seen, so a reader does not name
// them: a stack of copies on a home-row place is read once.
TEST_F(CanvasTest, TilesHiddenUnderLaterTilesAreNotRead) {
  auto* view = host->findChild<CanvasView*>(QStringLiteral("picCanvas"));
  ASSERT_NE(view, nullptr);
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(canvas, nullptr);
  auto names = [&] {
    QStringList out;
    for (int i = 0; i < canvas->childCount(); ++i) out << canvas->child(i)->text(QAccessible::Name);
    return out;
  };
  for (int i = 0; i < 6; ++i) lay(KindPrefix, 100, 100, "ver");  // a home place and its five copies
  const TileRef top = lay(KindPrefix, 100, 100, "ver");
  lay(KindStem, 300, 100, "lauf");  // partly under the next one: still seen
  lay(KindSuffix, 320, 100, "ung");
  lay(KindPrefix, 505, 100, "ab");  // wholly under a wider tile drawn later
  lay(KindStem, 500, 100, "Zuckerwatte");
  lay(KindStem, 100, 300, "Zuckerwatte");  // a wider tile drawn first stays under a small one
  lay(KindSuffix, 105, 300, "ig");
  lay(KindPrefix, 62, 500, "an");  // across the cells of the reader's grid, and below zero
  lay(KindPrefix, 62, 500, "an");
  lay(KindPrefix, -10, 600, "zu");
  lay(KindPrefix, -10, 600, "zu");
  RecallFilter(canvasState(), KindAll);
  EXPECT_EQ(names(), (QStringList{"ver", "lauf", "ung", "Zuckerwatte", "Zuckerwatte", "ig", "an", "zu"}));
  // The one read is the one on top, where the pointer finds it too.
  const QPoint onVer = view->mapToGlobal(QPoint(105, 105));
  ASSERT_NE(canvas->childAt(onVer.x(), onVer.y()), nullptr);
  EXPECT_EQ(canvas->childAt(onVer.x(), onVer.y()), canvas->child(0));
  EXPECT_EQ(canvas->child(0)->rect().topLeft(), view->mapToGlobal(QPoint(top->xLeft(), top->yTop())));
  // A tile over a kind the filter hides covers nothing.
  RecallFilter(canvasState(), KindPrefix);
  EXPECT_EQ(names(), (QStringList{"ver", "ab", "an", "zu"}));
}

// A second board next to the registry's: what the procedures do lands on the board they are
// handed, and the registry's board and its window stay as they were.
TEST_F(CanvasTest, ProceduresWorkOnTheBoardTheyAreHandedAndLeaveOthersAlone) {
  lay(KindStem, 100, 100, "bleib");
  CanvasState other;
  other.surface.resize(QSize(800, 600));
  ClearCollBuffer(other);
  CanvasDrawTilvex(other, 100, 100, "lauf", backOfKind(KindStem), textOfKind(KindStem));
  other.counters.addOne(KindStem);
  const TileRef ver = CanvasDrawTilvex(other, 300, 100, "ver", backOfKind(KindPrefix), textOfKind(KindPrefix));
  other.counters.addOne(KindPrefix);
  UpdateTotal(other, "test");
  SetCollBuffer(other);

  RecallFilter(other, KindPrefix);
  EXPECT_EQ(PressedKind(other), KindPrefix);
  EXPECT_EQ(ShownTileAt(other, 105, 105), nullptr);  // the stem is filtered out
  EXPECT_EQ(other.surface.image().pixelColor(302, 102), QColor(255, 255, 0));
  EXPECT_EQ(other.surface.image().pixelColor(102, 102), kCanvas);

  // A press and a drag on the handed board move its shown tile.
  pressOnCanvas(other, 1, 0, 305, 105);
  EXPECT_TRUE(other.MorphemeGrabbed);
  double x = 400, y = 200;
  moveOnCanvas(other, 1, 0, x, y);
  releaseOnCanvas(other, 1, 0, x, y);
  EXPECT_EQ(ver->xLeft(), 400);
  EXPECT_EQ(ver->yTop(), 200);

  RecallFilter(other, KindAll);
  EraseSpecifiedTilvex(other, "LAUF");
  EXPECT_EQ(other.MorphemeColl.Count(), 1);
  EXPECT_EQ(KindCount(other, KindStem), 0);
  EXPECT_EQ(other.counters.caption(KindAll), "1");
  SetCollBuffer(other);
  EXPECT_TRUE(CanUndo(other));
  UndoAction(other);
  EXPECT_EQ(other.MorphemeColl.Count(), 2);
  EXPECT_EQ(KindCount(other, KindStem), 1);

  // The registry's board: its one tile, its counters, its filter and its buttons unchanged.
  EXPECT_EQ(tiles(), 1);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1)->txt(), "bleib");
  EXPECT_EQ(PressedKind(canvasState()), KindAll);
  EXPECT_TRUE(kindButton(KindAll)->isChecked());
  EXPECT_EQ(caption(KindStem), "1");
  EXPECT_EQ(caption(KindPrefix), "0");
  EXPECT_FALSE(canvasState().MorphemeGrabbed);
  EXPECT_FALSE(CanUndo(canvasState()));
}

// Attaching works on any window holding a canvas: a window without one gets nothing, and the
// host handed to the board leaves it when its window goes, so the board never calls a host
// that has gone.
TEST_F(CanvasTest, AttachingNeedsACanvasAndTheHostLeavesWithItsWindow) {
  CanvasState other;
  Ports ports;
  {
    QWidget bare;
    CanvasControls noCanvas;
    auto* kind = noCanvas.kinds[0] = new QToolButton(&bare);
    EXPECT_FALSE(attachCanvas(bare, noCanvas, other, ports));
    EXPECT_EQ(other.host, nullptr);
    EXPECT_EQ(other.canvasWidget, nullptr);
    EXPECT_FALSE(kind->isCheckable());  // its buttons stay unconnected
  }
  auto window = std::make_unique<QWidget>();
  window->resize(640, 480);
  CanvasControls own;
  auto* view = own.canvas = new CanvasView(other, window.get());
  auto* kind = own.kinds[2] = new QToolButton(window.get());
  ASSERT_TRUE(attachCanvas(*window, own, other, ports));
  ASSERT_NE(other.host, nullptr);
  EXPECT_EQ(other.canvasWidget, view);
  EXPECT_EQ(other.host->clientSize(), QSize(640, 480));
  kind->click();  // this window's button sets this board's filter, not the fixture's
  EXPECT_EQ(PressedKind(other), KindSuffix);
  EXPECT_EQ(PressedKind(canvasState()), KindAll);
  window.reset();
  EXPECT_EQ(other.host, nullptr);
  // The fixture's board keeps its own host.
  ASSERT_NE(canvasState().host, nullptr);
  EXPECT_EQ(canvasState().host->clientSize(), QSize(1024, 768));
}
