// The memory game without its window: the best lists in the settings area, the list
// loading and its refusals, the pick and the deal with a scripted random source, and the
// rules of a turn.
#include <gtest/gtest.h>

#include "games/memorybestlist.h"
#include "games/memoryboard.h"
#include "games/memoryintro.h"
#include "platform/atomicfile.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"

#include <cerrno>
#include <cstring>
#include <set>

using namespace kv;
using namespace kv::games;
using kv::test::FakeRandom;
using kv::test::Fakes;
using kv::test::TempEnv;

namespace {
const MemoryKind& stems() { return *memoryKind(QStringLiteral("TILVEX")); }
const MemoryKind& prefixes() { return *memoryKind(QStringLiteral("PREFIX")); }

QList<int> clicksOf(const MemoryBestList& l) {
  QList<int> out;
  for (const auto& e : l.entries()) out << e.clicks;
  return out;
}

QString writeList(const QString& dir, const QString& name, int lines) {
  QByteArray content;
  for (int i = 1; i <= lines; ++i)
    content += "  stamm" + QByteArray(1, char('a' + (i - 1) % 26)) + QByteArray::number(i / 26) + "x \r\n\r\n";
  return TempEnv::writeFile(dir + QLatin1Char('/') + name, content);
}

// Pair ids in card order 1,1,2,2,...,18,18.
std::array<int, MemoryCards> orderedIds() {
  std::array<int, MemoryCards> ids{};
  for (int i = 0; i < MemoryCards; ++i) ids[size_t(i)] = i / 2 + 1;
  return ids;
}
QStringList texts18() {
  QStringList t;
  for (int i = 1; i <= MemoryPairs; ++i) t << QStringLiteral("t%1x").arg(i);
  return t;
}
}  // namespace

TEST(MemoryBestList, DefaultSortsByClicksAndShowsTheLeader) {
  TempEnv env;
  const MemoryBestList l = MemoryBestList::read(stems());
  EXPECT_EQ(clicksOf(l), (QList<int>{990, 991, 992, 993, 994, 995, 996, 997, 998, 999}));
  const MemoryLeader leader = ReadMemoryLeader(stems());
  EXPECT_EQ(leader.label, QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nTilvex\r\n990 Klicks"));
  EXPECT_EQ(leader.clicks, 990);
}

// A name edited into the settings file with its umlaut as a letter and a mark is a child's
// name, text: the list and the leader show it as its composed twin.
TEST(MemoryBestList, ANameWrittenDecomposedReadsComposed) {
  TempEnv env;
  const QString list =
      MemoryBestList::defaultValue().replace(QStringLiteral("990,Tilvex"), QString::fromUtf8("990,Jo\xCC\x88rg"));
  ASSERT_TRUE(settingsarea::save(QStringLiteral("MemoryGame"), stems().listKey(), list));
  const MemoryBestList l = MemoryBestList::read(stems());
  EXPECT_EQ(l.entries().front().name, QString::fromUtf8("J\xC3\xB6rg"));
  EXPECT_EQ(ReadMemoryLeader(stems()).label, QString::fromUtf8("MEMORY-\r\nVELGRIN\r\n\r\nJ\xC3\xB6rg\r\n990 Klicks"));
}

TEST(MemoryBestList, ParsesRepairsAndSorts) {
  struct Case {
    QString value;
    int damaged;
    QList<int> clicks;
  };
  const QString good = QStringLiteral("  5,Anna~ 12,Ben~  5,anton~999,T~999,T~999,T~999,T~999,T~999,T~999,T");
  const Case cases[] = {
      {good, 0, {5, 5, 12, 999, 999, 999, 999, 999, 999, 999}},
      // No comma, clicks that are no number, and a missing place take their default entries.
      {QStringLiteral("  5,Anna~kaputt~ xx,Ben~ 12,Cem~ 13,D~ 14,E~ 15,F~ 16,G~ 17,H"),
       3,
       {5, 12, 13, 14, 15, 16, 17, 990, 996, 998}},
      // More than ten entries: the rest is dropped.
      {good + QStringLiteral("~  1,Zu viel"), 1, {5, 5, 12, 999, 999, 999, 999, 999, 999, 999}},
      {QString(), 10, {990, 991, 992, 993, 994, 995, 996, 997, 998, 999}},
      // Counts of 1000 and more sort by their number.
      {QStringLiteral("1000,A~999,B~  7,C~990,T~991,T~992,T~993,T~994,T~995,T~996,T"),
       0,
       {7, 990, 991, 992, 993, 994, 995, 996, 999, 1000}},
  };
  for (const Case& c : cases) {
    int damaged = -1;
    const MemoryBestList l = MemoryBestList::parse(c.value, &damaged);
    EXPECT_EQ(damaged, c.damaged) << c.value.toStdString();
    EXPECT_EQ(clicksOf(l), c.clicks) << c.value.toStdString();
  }
  // Equal clicks order by name without regard to case.
  const MemoryBestList l = MemoryBestList::parse(good);
  EXPECT_EQ(l.entries()[0].name, QStringLiteral("Anna"));
  EXPECT_EQ(l.entries()[1].name, QStringLiteral("anton"));
  EXPECT_TRUE(l.serialize().startsWith(QStringLiteral("  5,Anna~  5,anton~ 12,Ben~999,T")));
}

TEST(MemoryBestList, InsertionRule) {
  const MemoryBestList base = MemoryBestList::parse(MemoryBestList::defaultValue());
  struct Case {
    int clicks;
    int index;
  };
  for (const Case& c : {Case{5, 0}, Case{990, 1}, Case{995, 6}, Case{998, 9}, Case{999, -1}, Case{5000, -1}}) {
    EXPECT_EQ(base.placeFor(c.clicks), c.index) << c.clicks;
  }
  MemoryBestList l = base;
  l.insert(l.placeFor(5), 5, QStringLiteral("Anna"));
  EXPECT_EQ(clicksOf(l), (QList<int>{5, 990, 991, 992, 993, 994, 995, 996, 997, 998}));
  EXPECT_TRUE(l.serialize().startsWith(QStringLiteral("  5,Anna~990,Tilvex")));
  EXPECT_EQ(MemoryBestList::clickText(1234), QStringLiteral("1234"));
}

TEST(MemoryBestList, EveryResultIsOfferedAndTheListWrittenBackSorted) {
  TempEnv env;
  Fakes f;
  // 999 clicks enter nothing, but the stored list is sorted afterwards.
  EXPECT_TRUE(GetBestTimes(stems(), 999, QStringLiteral("m")).isEmpty());
  EXPECT_TRUE(f.prompts.asked.empty());
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Top 10:Tilvex")),
            QStringLiteral("990,Tilvex~991,Tilvex~992,Tilvex~993,Tilvex~994,Tilvex~995,Tilvex~996,Tilvex~997,Tilvex~"
                           "998,Tilvex~999,Tilvex"));
  // 5 clicks: the name prompt of the kind, then the list window with the message.
  f.prompts.answerText(QStringLiteral("Anna~,"));
  EXPECT_EQ(GetBestTimes(prefixes(), 5, QStringLiteral("Nachricht")), QStringLiteral("Anna  "));
  ASSERT_EQ(f.prompts.asked.size(), 2u);
  EXPECT_EQ(f.prompts.asked[0].kind, PromptKind::NameInput);
  EXPECT_EQ(f.prompts.asked[0].title, QStringLiteral("Bestenliste Pindary (Präfixe)"));
  EXPECT_EQ(f.prompts.asked[1].args.value(QStringLiteral("window")).toString(), QStringLiteral("frmBestTimes"));
  EXPECT_EQ(f.prompts.asked[1].title, QStringLiteral("Bestenliste - Pindary (Präfixe)"));
  EXPECT_EQ(f.prompts.asked[1].text, QStringLiteral("Nachricht"));
  const MemoryBestList stored = MemoryBestList::read(prefixes());
  EXPECT_EQ(stored.entries()[0].name, QStringLiteral("Anna  "));
  EXPECT_EQ(stored.entries()[0].clicks, 5);
  EXPECT_EQ(clicksOf(MemoryBestList::read(stems())).front(), 990);  // other kinds untouched
}

TEST(MemoryBestList, AnEntryThatCannotBeSavedIsReportedAndTheOldListStays) {
  TempEnv env;
  Fakes f;
  MemoryBestList::parse(QStringLiteral("  7,Mia")).write(prefixes());
  const QString before = settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Top 10:Präfixe"));
  f.prompts.answerText(QStringLiteral("Ben"));
  fileio::injectWriteFailure(ENOSPC);
  GetBestTimes(prefixes(), 5, QStringLiteral("Nachricht"));
  fileio::injectWriteFailure(0);
  ASSERT_EQ(f.prompts.asked.size(), 3u);  // the name, the failure, the list
  const PromptRequest& failure = f.prompts.asked[1];
  EXPECT_EQ(failure.kind, PromptKind::StandardMessage);
  EXPECT_EQ(failure.icon, int(IconWarning));
  EXPECT_EQ(failure.title, QStringLiteral("Kalvento - Fehler"));
  EXPECT_EQ(failure.text, QString::fromUtf8("Die Bestenliste Pindary (Präfixe) konnte nicht gespeichert werden.\r\n\r\n"
                                            "Der Datenträger ist voll."));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Top 10:Präfixe")), before);
  settingsarea::reload();
  EXPECT_EQ(MemoryBestList::read(prefixes()).entries()[0].name, QStringLiteral("Mia"));

  // A confirmed reset that cannot be saved is reported too, and the list stays.
  f.prompts.asked.clear();
  f.prompts.answerButton(0);
  fileio::injectWriteFailure(ENOSPC);
  EXPECT_FALSE(ResetMemoryVelgrin(QStringLiteral("ALL")));
  fileio::injectWriteFailure(0);
  ASSERT_EQ(f.prompts.asked.size(), 2u);  // the question, the failure
  EXPECT_EQ(f.prompts.asked[1].kind, PromptKind::StandardMessage);
  EXPECT_EQ(f.prompts.asked[1].text,
            QString::fromUtf8("Die Bestenliste von Pindary konnte nicht zurückgesetzt werden.\r\n\r\n"
                              "Der Datenträger ist voll."));
  settingsarea::reload();
  EXPECT_EQ(MemoryBestList::read(prefixes()).entries()[0].name, QStringLiteral("Mia"));
}

TEST(MemoryBestList, ResetOneKindOrAll) {
  TempEnv env;
  Fakes f;
  for (const char* k : {"TILVEX", "PREFIX", "SUFFIX"})
    MemoryBestList::parse(QStringLiteral("  1,X")).write(*memoryKind(QLatin1String(k)));
  settingsarea::save(QStringLiteral("MemoryGame"), QStringLiteral("Score"), QStringLiteral("17"));
  f.prompts.answerButton(1);
  EXPECT_FALSE(ResetMemoryVelgrin(QStringLiteral("ALL")));
  EXPECT_EQ(f.prompts.asked.back().text, QString::fromUtf8("Möchtest du die Bestenliste von Pindary\r\nzurücksetzen?"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("17"));
  f.prompts.answerButton(0);
  EXPECT_TRUE(ResetMemoryVelgrin(QStringLiteral("PREFIX")));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Top 10:Präfixe")),
            MemoryBestList::defaultValue());
  EXPECT_EQ(MemoryBestList::read(stems()).entries().front().clicks, 1);
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("0"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Name")), QStringLiteral("Tilvex"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Time")), QStringLiteral("0"));
  f.prompts.answerButton(0);
  EXPECT_TRUE(ResetMemoryVelgrin(QStringLiteral("ALL")));
  for (const char* k : {"Top 10:Tilvex", "Top 10:Suffixe"})
    EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QLatin1String(k)), MemoryBestList::defaultValue());
}

TEST(MemoryBestList, TurnBackDelay) {
  TempEnv env;
  EXPECT_EQ(MemoryTurnBackDelay(), 2000);
  struct Case {
    const char* value;
    int ms;
  };
  for (const Case& c : {Case{"3", 3000}, Case{"0.5", 500}, Case{"0", 2000}, Case{"-1", 2000}, Case{"abc", 2000},
                        Case{"66", 2000}, Case{"65.535", 65535}}) {
    settingsarea::save(QStringLiteral("MemoryGame"), QStringLiteral("MorphemeVisibleTime"), QLatin1String(c.value));
    EXPECT_EQ(MemoryTurnBackDelay(), c.ms) << c.value;
  }
}

TEST(MemoryLists, StemListsFillUpWithMarkedCopiesAndShortListsAreRefused) {
  TempEnv env;
  struct Case {
    const MemoryKind* kind;
    int lines;
    int entries;
    bool refused;
  };
  // A game draws 18 entries. A stem list of up to 18 lines gets one marked copy of each line
  // while it holds 18 entries or fewer: from 9 lines on that makes 18 or 19 entries; 8 lines
  // make 16 and can give no game. Prefixes and suffixes are not filled up.
  const Case cases[] = {
      {&stems(), 0, 0, true},    {&stems(), 1, 2, true},      {&stems(), 8, 16, true},      {&stems(), 9, 18, false},
      {&stems(), 10, 19, false}, {&stems(), 12, 19, false},   {&stems(), 18, 19, false},    {&stems(), 19, 19, false},
      {&stems(), 30, 30, false}, {&prefixes(), 17, 17, true}, {&prefixes(), 18, 18, false}, {&prefixes(), 9, 9, true},
  };
  FakeRandom r;
  r.fallback = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind->key.toStdString() << ", " << c.lines << " lines");
    const QString path = writeList(env.home(), QStringLiteral("l%1.txt").arg(c.lines), c.lines);
    bool missing = true;
    const QStringList entries = LoadMorphemeEntries(*c.kind, path, &missing);
    EXPECT_FALSE(missing);
    EXPECT_EQ(entries.size(), c.entries);
    const QString refusal = MemoryListRefusal(*c.kind, entries, path);
    EXPECT_EQ(refusal.isEmpty(), !c.refused);
    // What is not refused gives the 18 texts of a game.
    EXPECT_EQ(PickRandomMorphemes(entries, r).size(), c.refused ? 0 : MemoryPairs);
    if (c.refused) {
      EXPECT_TRUE(refusal.endsWith(c.kind == &stems() ? QStringLiteral("mindestens 9 Tilvexe gebraucht.")
                                                      : QStringLiteral("mindestens 18 Einträge gebraucht.")))
          << refusal.toStdString();
    }
  }
  // 9 stems: every line and its copy are the game's texts.
  const QStringList nine = LoadMorphemeEntries(stems(), writeList(env.home(), QStringLiteral("n.txt"), 9));
  EXPECT_EQ(PickRandomMorphemes(nine, r), nine);
  EXPECT_EQ(nine[9], nine[0] + QLatin1Char('2'));
  const QStringList twelve = LoadMorphemeEntries(stems(), writeList(env.home(), QStringLiteral("t.txt"), 12));
  EXPECT_EQ(twelve[0], QStringLiteral("stamma0x"));  // trimmed, blank lines skipped
  EXPECT_EQ(twelve[12], QStringLiteral("stamma0x2"));
  EXPECT_EQ(twelve[18], QStringLiteral("stammg0x2"));
  bool missing = false;
  EXPECT_TRUE(LoadMorphemeEntries(stems(), env.home() + QStringLiteral("/fehlt.txt"), &missing).isEmpty());
  EXPECT_TRUE(missing);
}

TEST(MemoryLists, PickAndDealWithAScriptedRandomSource) {
  QStringList entries;
  for (int i = 0; i < 20; ++i) entries << QStringLiteral("e%1").arg(i);
  FakeRandom r;
  // The second draw hits the first entry again and is drawn anew.
  r.values = {0.0, 0.0, 0.99};
  r.fallback = 0.5;
  const QStringList picked = PickRandomMorphemes(entries, r);
  ASSERT_EQ(picked.size(), MemoryPairs);
  EXPECT_EQ(picked.front(), QStringLiteral("e0"));
  EXPECT_EQ(picked.back(), QStringLiteral("e19"));
  EXPECT_EQ(std::set<QString>(picked.begin(), picked.end()).size(),
            size_t(MemoryPairs));  // distinct, even with a stuck source
  EXPECT_TRUE(PickRandomMorphemes(entries.mid(0, 17), r).isEmpty());

  r.values = {0.0, 0.0, 0.0, 0.99};  // pair 1, pair 1, (pair 1 again: redrawn), pair 18
  r.fallback = 0.3;
  const auto ids = DealCards(r);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 18);
  int count[MemoryPairs + 1] = {};
  for (int id : ids) ++count[id];
  for (int id = 1; id <= MemoryPairs; ++id) EXPECT_EQ(count[id], 2) << id;
}

TEST(MemoryBoard, FacesAndMarks) {
  struct Case {
    const char* in;
    const char* text;
    const char* mark;
  };
  for (const Case& c : {Case{"lauf", "lauf", ""}, Case{"lauf2", "lauf", "2"}, Case{"a2b2", "ab", "2"},
                        Case{"x0", "x0", ""}, Case{"", "", ""}}) {
    const CardFace f = FaceOf(QLatin1String(c.in));
    EXPECT_EQ(f.text, QLatin1String(c.text)) << c.in;
    EXPECT_EQ(f.mark, QLatin1String(c.mark)) << c.in;
  }
}

TEST(MemoryBoard, ClickRules) {
  MemoryBoard b;
  EXPECT_EQ(b.click(0), MemoryBoard::Click::Ignored);  // nothing dealt
  b.deal(texts18(), orderedIds());
  using C = MemoryBoard::Click;
  EXPECT_EQ(b.click(0), C::FirstOpened);
  EXPECT_EQ(b.click(0), C::Ignored);  // the open card again: nothing, not counted
  EXPECT_EQ(b.clicks(), 0);
  EXPECT_EQ(b.click(2), C::Mismatch);
  EXPECT_EQ(b.clicks(), 1);
  for (int i = 0; i < MemoryCards; ++i) EXPECT_FALSE(b.enabled(i));
  EXPECT_EQ(b.click(5), C::Ignored);  // every card disabled until the turn-back
  b.turnBack();
  EXPECT_EQ(b.state(0), MemoryBoard::State::Hidden);
  EXPECT_EQ(b.state(2), MemoryBoard::State::Hidden);
  EXPECT_TRUE(b.enabled(7));
  EXPECT_EQ(b.click(0), C::FirstOpened);
  EXPECT_EQ(b.click(1), C::Match);
  EXPECT_EQ(b.state(0), MemoryBoard::State::Matched);
  EXPECT_EQ(b.state(1), MemoryBoard::State::Matched);
  EXPECT_EQ(b.click(1), C::Ignored);  // a matched card first: ignored
  EXPECT_EQ(b.click(2), C::FirstOpened);
  EXPECT_EQ(b.click(0), C::Counted);  // a matched card second: counted only, the first stays open
  EXPECT_EQ(b.clicks(), 3);
  EXPECT_EQ(b.firstCard(), 2);
  EXPECT_EQ(b.click(3), C::Match);
  // The rest in perfect play: 16 more clicks, the last one ends the game.
  for (int p = 2; p < MemoryPairs; ++p) {
    EXPECT_EQ(b.click(2 * p), C::FirstOpened);
    EXPECT_EQ(b.click(2 * p + 1), p == MemoryPairs - 1 ? C::GameOver : C::Match);
  }
  EXPECT_EQ(b.clicks(), 20);
  EXPECT_EQ(b.click(4), C::Ignored);  // a finished board takes no clicks
}

TEST(MemoryBoard, MarkedCopyPairsOnlyWithItsTwin) {
  MemoryBoard b;
  QStringList t = texts18();
  t[0] = QStringLiteral("lauf");
  t[1] = QStringLiteral("lauf2");
  b.deal(t, orderedIds());
  EXPECT_EQ(b.face(0).text, b.face(2).text);  // same text on two different pairs
  EXPECT_EQ(b.face(2).mark, QStringLiteral("2"));
  EXPECT_EQ(b.click(0), MemoryBoard::Click::FirstOpened);
  EXPECT_EQ(b.click(2), MemoryBoard::Click::Mismatch);
}

TEST(MemoryBoard, PerfectGameCounts18Clicks) {
  MemoryBoard b;
  b.deal(texts18(), orderedIds());
  MemoryBoard::Click last{};
  for (int p = 0; p < MemoryPairs; ++p) {
    b.click(2 * p);
    last = b.click(2 * p + 1);
  }
  EXPECT_EQ(last, MemoryBoard::Click::GameOver);
  EXPECT_EQ(b.clicks(), 18);
}

// The intro's ball: thrown up or down it stays above the floor, bounces and leaves the card
// area on the right; on a field too wide to cross, ten bounces end the intro.
TEST(MemoryIntroTest, TheBallBouncesAboveTheFloorAndLeavesTheField) {
  for (double speedY : {-2.0, -0.5, 1.0}) {
    SCOPED_TRACE(speedY);
    MemoryIntro intro;
    intro.start(speedY, 405, 406);
    int steps = 0, bounces = 0;
    bool left = false;
    while (!left && steps < 2000) {
      const MemoryIntro::Step s = intro.step();
      ++steps;
      bounces += s.bounces;
      left = s.leftField;
      ASSERT_LE(intro.balls().front().y, 405.0);
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(steps, 402);  // one pixel a step from x = 5 past 406
    EXPECT_GE(bounces, 1);
    EXPECT_FALSE(intro.bouncedOut());
  }
  MemoryIntro wide;
  wide.start(0, 40, 1e9);
  int steps = 0;
  while (!wide.bouncedOut() && steps < 2000) {
    EXPECT_FALSE(wide.step().leftField);
    ++steps;
  }
  EXPECT_TRUE(wide.bouncedOut());
  EXPECT_LT(steps, 2000);
}
