// The scrolling strip's model (without painting) and the widget's clock and mouse.
#include "copying/msgscroller.h"
#include "copying/scrollermodel.h"
#include "support/a11yevents.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <QTest>

namespace kv::test {
namespace {

using copying::ScrollerModel;

// Ten pixels a character, so widths read off the texts.
ScrollerModel model(const QString& separator = QStringLiteral("  ")) {
  ScrollerModel m([](const QString& s) { return int(s.size()) * 10; });
  m.setSeparator(separator);
  return m;
}

// Drags a looping strip with the left button, as the learner does, until its offset is `offset`.
void panTo(ScrollerModel& m, int offset) {
  ASSERT_TRUE(m.pressLeft(0));
  m.moveTo(m.offset() - offset);
  m.release();
}

TEST(ScrollerModel, InsertionOrderOfTheExercise) {
  ScrollerModel m = model();
  for (const char* w : {"A", "B", "C", "D"}) EXPECT_TRUE(m.addItem(w, w, m.count()));
  EXPECT_EQ(m.texts(), QStringList({"B", "C", "D", "A"}));
  EXPECT_EQ(m.text(4), QStringLiteral("A"));
  EXPECT_TRUE(m.addItem("E", "", 0));  // 0 or below appends
  EXPECT_TRUE(m.addItem("F", "", -3));
  EXPECT_TRUE(m.addItem("G", "", 1));
  EXPECT_EQ(m.texts(), QStringList({"G", "B", "C", "D", "A", "E", "F"}));
}

TEST(ScrollerModel, RefusedItems) {
  ScrollerModel m = model();
  ASSERT_TRUE(m.addItem("Haus", "haus", 0));
  struct Case {
    const char* name;
    QString text, key;
    int index;
  };
  const Case cases[] = {
      {"key in use, other case", "Haus", "Haus", 0},
      {"position beyond the list", "Baum", "Baum", 3},
      {"blanks only", "   ", "x", 0},
      {"empty", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(m.addItem(c.text, c.key, c.index));
    EXPECT_EQ(m.count(), 1);
  }
  EXPECT_TRUE(m.addItem(" Baum ", "", 1));  // blanks around a text stay
  EXPECT_EQ(m.text(1), QStringLiteral(" Baum "));
  EXPECT_TRUE(m.addItem("Haus", "", 0));  // no key: texts may repeat
}

TEST(ScrollerModel, LookUpsGiveEmptyResultsForMissingItems) {
  ScrollerModel m = model();
  m.addItem("Haus", "k1", 0);
  EXPECT_EQ(m.findItem("haus"), 1);
  EXPECT_EQ(m.findItem("Baum"), 0);
  EXPECT_TRUE(m.findKey("K1"));
  EXPECT_FALSE(m.findKey("k2"));
  EXPECT_EQ(m.text(0), QString());
  EXPECT_EQ(m.text(99), QString());
  EXPECT_EQ(m.colour(1), -1);
  EXPECT_EQ(m.colour(2), 0);
  m.setText(5, "x");
  EXPECT_EQ(m.texts(), QStringList({"Haus"}));
  EXPECT_FALSE(m.removeItem(2));
  EXPECT_TRUE(m.removeItem(QStringLiteral("K1")));
  EXPECT_EQ(m.count(), 0);
}

TEST(ScrollerModel, SeparatorsAndWidths) {
  struct Case {
    QString separator, drawn;
  };
  const Case cases[] = {{"", " "}, {"   ", "   "}, {QString(QChar(0xB7)), QString::fromUtf8(" · ")}, {"|", " | "}};
  for (const Case& c : cases) EXPECT_EQ(model(c.separator).separatorText(), c.drawn);

  ScrollerModel m = model();  // "  " = 20 px
  for (const char* w : {"Haus", "Baum", "Ei"}) m.addItem(w, w, 0);
  m.measure();
  EXPECT_EQ(m.totalWidth(), 40 + 20 + 40 + 20 + 20);
  EXPECT_EQ(m.item(2)->left, 60);
  EXPECT_EQ(m.item(2)->right, 120);
  EXPECT_EQ(m.item(3)->right, 140);  // no separator after the last
  m.setScrollSpeed(0);
  EXPECT_EQ(m.scrollSpeed(), 3);
  m.setScrollSpeed(5);
  EXPECT_EQ(m.scrollSpeed(), 5);
}

TEST(ScrollerModel, LoopingDecisionAndClock) {
  ScrollerModel m = model();
  m.recalc(100);
  EXPECT_FALSE(m.looping());
  m.addItem("Haus", "", 0);  // 40 px
  m.setAutoScroll(true, 100);
  EXPECT_FALSE(m.looping());  // fits
  m.addItem("Gartenhaus", "", 0);
  m.recalc(100);  // 40 + 20 + 100 > 100
  EXPECT_TRUE(m.looping());
  EXPECT_TRUE(m.timerRunning());
  m.toggleScroll();
  EXPECT_FALSE(m.timerRunning());
  m.recalc(100);  // a change of the list ends a pause
  EXPECT_TRUE(m.timerRunning());

  m.setAutoScroll(false, 100);
  EXPECT_FALSE(m.looping());
  EXPECT_FALSE(m.timerRunning());
  m.setScroll(true, 1000);  // Scroll loops whatever the width
  EXPECT_TRUE(m.looping());
  m.toggleScroll();
  m.clear();
  m.recalc(1000);
  EXPECT_FALSE(m.timerRunning());
  EXPECT_EQ(m.offset(), ScrollerModel::kRestOffset);
  EXPECT_TRUE(m.layout(1000).runs.empty());
}

TEST(ScrollerModel, StaticStripShowsItsItemsOnceThenWhite) {
  ScrollerModel m = model();
  for (const char* w : {"A", "B", "C", "D"}) m.addItem(w, w, m.count());  // B C D A
  m.recalc(500);
  const auto l = m.layout(500);
  ASSERT_EQ(l.runs.size(), 7u);
  EXPECT_EQ(l.runs[0].position, 1);
  EXPECT_EQ(l.runs[0].x, 0);
  EXPECT_EQ(l.runs[1].position, 0);  // separator
  EXPECT_EQ(l.runs[6].position, 4);
  EXPECT_EQ(l.whiteFrom, 4 * 10 + 3 * 20);
}

TEST(ScrollerModel, LoopingRingAndHitTest) {
  ScrollerModel m = model();
  for (const char* w : {"Haus", "Baum"}) m.addItem(w, w, 0);  // 40 | 20 | 40, loop 120
  m.setScroll(true, 200);
  panTo(m, 50);  // in the separator after Haus, which counts to Haus's right end
  auto l = m.layout(200);
  EXPECT_EQ(l.runs[0].position, 1);
  EXPECT_EQ(l.runs[0].x, -50);
  EXPECT_EQ(l.runs[2].position, 2);
  EXPECT_EQ(l.runs[2].x, 10);
  EXPECT_EQ(l.runs[4].position, 1);  // the ring goes on with Haus
  EXPECT_EQ(l.runs[4].x, 70);
  EXPECT_EQ(l.whiteFrom, -1);

  m.setBand(37, 17);  // margins of 10 above and below
  EXPECT_EQ(m.hotSpotAt(10, 10), -1);
  EXPECT_EQ(m.hotSpotAt(10, 11), 2);
  EXPECT_EQ(m.hotSpotAt(10, 26), 2);
  EXPECT_EQ(m.hotSpotAt(10, 27), -1);
  EXPECT_EQ(m.hotSpotAt(10, 20), 2);
  EXPECT_EQ(m.hotSpotAt(50, 20), 2);
  EXPECT_EQ(m.hotSpotAt(55, 20), -1);  // separator
  EXPECT_EQ(m.hotSpotAt(80, 20), 1);
  EXPECT_EQ(m.hotSpotAt(80, 5), -1);  // above the text
  m.setBand(15, 17);                  // no taller than the text: the full height counts
  EXPECT_EQ(m.hotSpotAt(80, 0), 1);

  panTo(m, 120);  // equal to the loop's length: as at 0
  l = m.layout(200);
  EXPECT_EQ(l.runs[0].position, 1);
  EXPECT_EQ(l.runs[0].x, -120 + 120);
  panTo(m, -130);
  l = m.layout(200);
  EXPECT_EQ(m.offset(), 110);
  EXPECT_EQ(l.runs[0].position, 1);  // in the gap after the last item: the first follows
  EXPECT_EQ(l.runs[0].x, 10);

  m.tick();
  EXPECT_EQ(m.offset(), 113);
}

TEST(ScrollerModel, PanningFollowsThePointer) {
  ScrollerModel m = model();
  m.addItem("Haus", "", 0);
  EXPECT_FALSE(m.pressLeft(10));  // static: no drag
  m.setScroll(true, 100);
  panTo(m, 60);
  m.toggleScroll();  // paused
  ASSERT_TRUE(m.pressLeft(100));
  EXPECT_TRUE(m.dragging());
  m.moveTo(140);
  EXPECT_EQ(m.offset(), 20);
  m.recalc(100);  // measuring only while dragging
  EXPECT_TRUE(m.looping());
  m.release();
  EXPECT_FALSE(m.timerRunning());  // paused before the press, paused after

  m.toggleScroll();
  ASSERT_TRUE(m.pressLeft(0));
  EXPECT_FALSE(m.timerRunning());
  m.toggleScroll();  // nothing while dragging
  m.release();
  EXPECT_TRUE(m.timerRunning());

  m.setAllowPan(false);
  EXPECT_FALSE(m.pressLeft(0));
}

// The exercise fills the strip from a learner's list of any length: beyond the 32,767 a 16-bit
// count holds, every word is counted, found by its key and taken off.
TEST(MsgScroller, HoldsAListBeyondSixteenBits) {
  MsgScroller strip;
  for (int i = 0; i < 40000; ++i) {
    const QString word = QStringLiteral("Wort%1").arg(i);
    ASSERT_TRUE(strip.AddItem(word, word, strip.ListCount())) << i;
  }
  EXPECT_EQ(strip.ListCount(), 40000);
  EXPECT_EQ(strip.List(40000), QStringLiteral("Wort0"));  // the first word goes last
  EXPECT_EQ(strip.List(39999), QStringLiteral("Wort39999"));
  EXPECT_TRUE(strip.FindKey(QStringLiteral("wort39999")));
  strip.RemoveItem(QStringLiteral("Wort39999"));
  EXPECT_EQ(strip.ListCount(), 39999);
  EXPECT_FALSE(strip.FindKey(QStringLiteral("Wort39999")));
  EXPECT_EQ(strip.List(39999), QStringLiteral("Wort0"));
}

TEST(MsgScroller, WidgetClockPropertiesAndClicks) {
  auto* s = createMsgScroller(nullptr);
  std::unique_ptr<MsgScroller> owner(s);
  EXPECT_EQ(s->objectName(), QStringLiteral("MsgScroller"));
  EXPECT_EQ(s->property("ScrollInterval").toInt(), 125);
  EXPECT_EQ(s->property("Separator").toString(), QStringLiteral("  "));
  s->setProperty("ScrollSpeed", 4);
  EXPECT_EQ(s->ScrollSpeed(), 4);
  s->setProperty("ScrollSpeed", 0);
  EXPECT_EQ(s->ScrollSpeed(), 4);

  s->resize(400, 30);
  s->AddItem("Haus", "Haus", s->ListCount());
  s->AddItem("Baum", "Baum", s->ListCount());
  EXPECT_FALSE(s->timerRunning());
  s->setScroll(true);
  EXPECT_TRUE(s->timerRunning());
  const int before = s->model().offset();
  s->tick();
  EXPECT_EQ(s->model().offset(), before + 4);
  s->ToggleScroll();
  EXPECT_FALSE(s->timerRunning());
  s->Clear();
  EXPECT_FALSE(s->timerRunning());

  s->setScroll(false);
  s->AddItem("Haus", "Haus", 0);
  s->show();
  QCoreApplication::processEvents();
  s->grab();  // paints, and so lays out the hot spots
  std::vector<int> clicks;
  int plainClicks = 0;
  QObject::connect(s, &MsgScroller::HotSpotClick, [&](int i) { clicks.push_back(i); });
  QObject::connect(s, &MsgScroller::Click, [&] { ++plainClicks; });
  QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 15));
  QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(390, 15));
  EXPECT_EQ(clicks, std::vector<int>({1}));
  EXPECT_EQ(plainClicks, 2);
}

// The pace the learner copies at: ScrollSpeed pixels every ScrollInterval milliseconds of the
// program's clock, none while paused, the new interval from the next step on.
TEST(MsgScroller, TheLineMovesItsSpeedEveryIntervalOfTheClock) {
  Fakes fakes;
  fakes.clock.manual = true;
  std::unique_ptr<MsgScroller> s(createMsgScroller(nullptr));
  s->resize(400, 30);
  s->setScrollSpeed(3);
  s->AddItem("Haus", "Haus", 0);
  s->AddItem("Baum", "Baum", 0);
  s->setScroll(true);
  const int start = s->model().offset();
  const struct {
    const char* what;
    int interval;  // 0: as it is
    bool pause;    // toggled before the time passes
    int ms;
    int moved;  // pixels since the start
  } steps[] = {
      {"not yet a step", 0, false, 124, 0}, {"the first step", 0, false, 1, 3},  {"four more", 0, false, 500, 15},
      {"paused", 0, true, 1000, 15},        {"running again", 0, true, 125, 18}, {"a slower pace", 250, false, 249, 18},
      {"its first step", 0, false, 1, 21},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.interval) s->setScrollInterval(st.interval);
    if (st.pause) s->ToggleScroll();
    fakes.clock.advance(st.ms);
    EXPECT_EQ(s->model().offset(), start + st.moved);
  }
  EXPECT_EQ(s->ScrollInterval(), 250);
  // The strip goes: no step of it is left behind.
  s.reset();
  EXPECT_EQ(fakes.clock.pending(), 0);
}

// The learner types in the word box, so a reader hears each word as it comes into view on the
// narrow line, once, and not at each step it moves on.
TEST(MsgScroller, AReaderHearsEachWordOnceAsItComesIntoView) {
  Fakes fakes;
  fakes.clock.manual = true;
  std::unique_ptr<MsgScroller> s(createMsgScroller(nullptr));
  s->resize(30, 30);
  s->setScrollSpeed(3);
  for (const char* w : {"Haus", "Baum", "Tisch"}) s->AddItem(w, w, 0);
  s->show();
  s->setScroll(true);
  A11yEvents heard;
  QStringList said;
  int steps = 0;
  // Twice round the loop.
  while (said.size() < 6 && steps < 500) {
    fakes.clock.advance(s->ScrollInterval());
    ++steps;
    for (const A11yShow& e : heard.alerts()) {
      EXPECT_EQ(e.name, "Abschreiben: " + e.description);
      said << e.description;
    }
    heard.clear();
  }
  ASSERT_EQ(said.size(), 6) << said.join(" | ").toStdString();
  EXPECT_GT(steps, 20);  // many steps, a word each few
  for (const char* w : {"Haus", "Baum", "Tisch"}) EXPECT_EQ(said.filter(w).size(), 2) << w;
  for (int i = 1; i < said.size(); ++i) EXPECT_NE(said[i], said[i - 1]);
}

TEST(MsgScroller, PaintsItemsInTheirColoursAndWhiteAfterAStaticLine) {
  std::unique_ptr<MsgScroller> s(createMsgScroller(nullptr));
  s->resize(300, 37);
  s->AddItem("Haus", "Haus", 0);
  s->AddItem("Baum", "Baum", 0);
  s->setItemColor(2, 255);  // red
  const QImage img = s->grab().toImage();
  if (qEnvironmentVariableIsSet("KV_SCROLLER_PNG")) img.save(qEnvironmentVariable("KV_SCROLLER_PNG"));
  const int haus = s->fontMetrics().horizontalAdvance("Haus");
  const int sep = s->fontMetrics().horizontalAdvance("  ");
  auto count = [&](int from, int to, auto pred) {
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = 1; y < img.height() - 1; ++y) n += pred(img.pixelColor(x, y));
    return n;
  };
  auto dark = [](const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; };
  auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
  EXPECT_GT(count(1, 1 + haus, dark), 0);
  EXPECT_EQ(count(1, 1 + haus, red), 0);
  EXPECT_GT(count(1 + haus + sep, 1 + haus + sep + haus, red), 0);
  EXPECT_EQ(count(1 + 2 * haus + sep + 4, 299, [](const QColor& c) { return c != Qt::white; }), 0);
}

}  // namespace
}  // namespace kv::test
