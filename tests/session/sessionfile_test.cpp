/*
 * Tests the session text format. writeSessionText turns tiles and a stem-list path into bracketed
 * sections with CRLF line ends, and parseSession reads such text back into tiles, per-kind counts,
 * the stem-list name and the invalid and incomplete flags. The tests pin the round trip, how the
 * reader treats case, quotes, lengths, numbers and section order, and when a file is refused or a
 * cut file is marked incomplete. They also cover the helpers that derive the stem-list name, check
 * a bare file name and build the web-page path.
 */
#include <gtest/gtest.h>

#include "session/sessionfile.h"

#include <cstring>

using namespace kv::session;

namespace {
// These are the background colours the reader counts in counts[0], counts[1] and counts[2]
// respectively; a tile of any other colour is written without a type.
constexpr uint32_t kStem = 255, kPrefix = 0xFFFF, kSuffix = 0xFF0000;

// Wraps one tile section and closes with a counter that declares 1 object by default, so a case
// can set the declared count against the single section.
QString oneTile(const QString& body, int num = 1) {
  return "[Morpheme1]\r\n" + body + "[ObjCounter]\r\nNumObjects=" + QString::number(num) + "\r\n";
}
}  // namespace

// Tiles of all three kinds, with edge coordinates and texts holding spaces, non-ASCII and quotes,
// must come back with the same place, text and background. The text colour comes from the kind,
// and fore lists the colour each tile gets.
TEST(SessionFormat, RoundTripKeepsTilesCountersAndStemList) {
  const std::vector<SessionTile> tiles{{kPrefix, 12, 5, "ver"},
                                       {kStem, -40, 300, "  Haus  "},
                                       {kSuffix, 32767, -32768, QStringLiteral("ung ß")},
                                       {kStem, 7, 8, "\"gequotet\""}};
  // The stored name drops the folders and every .txt ending in any case, so Hauptbausteine.Txt.txt
  // becomes Hauptbausteine.
  const QString text = writeSessionText(tiles, "/opt/kalvento/text/Hauptbausteine.Txt.txt");
  EXPECT_TRUE(text.startsWith("[Morpheme1]\r\nType=Prefix\r\nLeft=12\r\nTop=5\r\nCaption=\"ver\"\r\n"));
  EXPECT_TRUE(text.endsWith("[ObjCounter]\r\nNumObjects=4\r\n[LexiconInUse]\r\nName=Hauptbausteine\r\n"));

  const SessionContent c = parseSession(text);
  ASSERT_FALSE(c.invalid);
  ASSERT_EQ(c.tiles.size(), tiles.size());
  const uint32_t fore[] = {0xFF0000, 0xFFFFFF, 0xFFFF, 0xFFFFFF};
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Parsed tiles carry the place as x and y, where written tiles use left and top.
    EXPECT_EQ(c.tiles[i].x, tiles[i].left);
    EXPECT_EQ(c.tiles[i].y, tiles[i].top);
    EXPECT_EQ(c.tiles[i].text, tiles[i].text);
    EXPECT_EQ(c.tiles[i].backColor, tiles[i].backColor);
    EXPECT_EQ(c.tiles[i].textColor, fore[i]);
  }
  EXPECT_EQ(c.counts[0], 2);
  EXPECT_EQ(c.counts[1], 1);
  EXPECT_EQ(c.counts[2], 1);
  EXPECT_EQ(c.lexiconName, "Hauptbausteine");
}

// With no tiles, no tile section is written at all.
TEST(SessionFormat, EmptyCanvasRoundTrip) {
  const QString text = writeSessionText({}, "/data/text/Basis.txt");
  EXPECT_EQ(text, "[ObjCounter]\r\nNumObjects=0\r\n[LexiconInUse]\r\nName=Basis\r\n");
  const SessionContent c = parseSession(text);
  EXPECT_FALSE(c.invalid);
  EXPECT_TRUE(c.tiles.empty());
  EXPECT_EQ(c.counts[0] + c.counts[1] + c.counts[2], 0);
}

// The green tile is written without a Type line, and the reader drops a tile that has no type, so
// only the stem comes back and is counted.
TEST(SessionFormat, TileOfAnotherColourHasNoTypeAndIsSkipped) {
  const QString text = writeSessionText({{0x00FF00, 1, 2, "grün"}, {kStem, 3, 4, "haus"}}, "");
  EXPECT_TRUE(text.startsWith("[Morpheme1]\r\nLeft=1\r\n"));
  const SessionContent c = parseSession(text);
  ASSERT_EQ(c.tiles.size(), 1u);
  EXPECT_EQ(c.tiles[0].text, "haus");
  EXPECT_EQ(c.counts[0], 1);
}

TEST(SessionFormat, ReaderRules) {
  const QString long750(750, u'x');
  // In each row a dropped tile still counts as a prefix only when its place is out of range.
  // NumObjects limits how many sections are read: 0 reads none, 9 reads just the one present, and
  // 40000 reads nothing. Of two sections with the same name, the first one wins.
  const struct {
    const char* name;
    QString file;
    size_t tiles;
    QString text;  // of the first tile
    uint32_t back;
    int prefixes;
  } cases[] = {
      {"lower-case type", oneTile("Type=prefix\r\nLeft=1\r\nTop=2\r\nCaption=\"a\"\r\n"), 1, "a", kPrefix, 1},
      {"upper-case type", oneTile("TYPE=PREFIX\r\nleft=1\r\ntop=2\r\ncaption=\"a\"\r\n"), 1, "a", kPrefix, 1},
      {"section name in other case",
       oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n").replace("[Morpheme1]", "[MORPHEME1]"), 1, "a",
       kPrefix, 1},
      {"caption without quotes", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=  be  \r\n"), 1, "be", kPrefix, 1},
      {"only one pair of quotes goes", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=\"\"x\"\"\r\n"), 1, "\"x\"",
       kPrefix, 1},
      {"749 characters at most", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=\"" + long750 + "\"\r\n"), 1,
       QString(749, u'x'), kPrefix, 1},
      {"missing caption", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\n"), 0, "", 0, 0},
      {"empty caption", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=\"\"\r\n"), 0, "", 0, 0},
      {"missing left", oneTile("Type=Prefix\r\nTop=2\r\nCaption=a\r\n"), 0, "", 0, 0},
      {"missing type", oneTile("Left=1\r\nTop=2\r\nCaption=a\r\n"), 0, "", 0, 0},
      {"unknown type is green, counts nothing", oneTile("Type=Foo\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n"), 1, "a", 0xFF00,
       0},
      {"count below the sections", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n", 0), 0, "", 0, 0},
      {"count above the sections", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n", 9), 1, "a", kPrefix, 1},
      {"count beyond 16 bits", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n", 40000), 0, "", 0, 0},
      {"place beyond 16 bits: undrawn, counted", oneTile("Type=Prefix\r\nLeft=40000\r\nTop=2\r\nCaption=a\r\n"), 0, "",
       0, 1},
      {"place beyond any integer: undrawn, counted", oneTile("Type=Prefix\r\nLeft=1e300\r\nTop=2\r\nCaption=a\r\n"), 0,
       "", 0, 1},
      {"first of two sections of a name",
       oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n[Morpheme1]\r\nCaption=b\r\n"), 1, "a", kPrefix, 1},
  };
  for (const auto& t : cases) {
    const SessionContent c = parseSession(t.file);
    EXPECT_FALSE(c.invalid) << t.name;
    ASSERT_EQ(c.tiles.size(), t.tiles) << t.name;
    // The prefix count is checked even where no tile is expected, because tiles placed out of
    // range are counted though not drawn.
    if (t.tiles) {
      EXPECT_EQ(c.tiles[0].text, t.text) << t.name;
      EXPECT_EQ(c.tiles[0].backColor, t.back) << t.name;
    }
    EXPECT_EQ(c.counts[1], t.prefixes) << t.name;
  }
}

// The unknown type takes the colours of the suffix read before it but adds to no count, so
// counts[2] stays 1. With no tile before it, as in ReaderRules, it comes out green. A fraction
// rounds half to even: 2.5 gives 2 and 3.5 gives 4.
TEST(SessionFormat, UnknownTypeTakesTheColoursOfTheLastKind) {
  const QString text =
      "[Morpheme1]\r\nType=Suffix\r\nLeft=0\r\nTop=0\r\nCaption=ung\r\n"
      "[Morpheme2]\r\nType=Wurzel\r\nLeft=2.5\r\nTop=3.5\r\nCaption=x\r\n"
      "[ObjCounter]\r\nNumObjects=2\r\n";
  const SessionContent c = parseSession(text);
  ASSERT_EQ(c.tiles.size(), 2u);
  EXPECT_EQ(c.tiles[1].backColor, kSuffix);
  EXPECT_EQ(c.tiles[1].textColor, 0xFFFFu);
  EXPECT_EQ(c.tiles[1].x, 2);  // halves go to the even neighbour
  EXPECT_EQ(c.tiles[1].y, 4);
  EXPECT_EQ(c.counts[2], 1);
}

// Unlike 1e300, which is only out of range, a word, nan or -inf in any number invalidates the
// whole file, and an invalid result holds no tiles.
TEST(SessionFormat, NonNumbersMakeTheWholeFileInvalid) {
  for (const QString& file :
       {QString("[ObjCounter]\r\nNumObjects=viele\r\n"), QString("[ObjCounter]\r\nNumObjects=nan\r\n"),
        oneTile("Type=Prefix\r\nLeft=links\r\nTop=2\r\nCaption=a\r\n"),
        oneTile("Type=Prefix\r\nLeft=1\r\nTop=-inf\r\nCaption=a\r\n")}) {
    const SessionContent c = parseSession(file);
    EXPECT_TRUE(c.invalid) << file.toStdString();
    EXPECT_TRUE(c.tiles.empty());
  }
}

// A file that holds no section of a session (a picture or a letter opened by mistake) is no
// session; one section of a session is enough for an (empty) one.
TEST(SessionFormat, AFileWithoutASessionSectionIsInvalid) {
  // Only a counter, a stem-list or a numbered tile section, in any case, makes a session. The
  // other program's [Morpheme] and [Morpheme0] sections leave its file invalid.
  const struct {
    const char* name;
    QByteArray bytes;
    bool invalid;
  } cases[] = {
      {"empty file", "", true},
      {"picture", QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000000010000000108020000009077"), true},
      {"letter", "Liebe Anna,\r\nbis morgen!\r\n", true},
      {"settings of another program", "[Settings]\r\nNumObjects=3\r\n[Morpheme]\r\n[Morpheme0]\r\nCaption=a\r\n", true},
      {"counter only", "[ObjCounter]\r\nNumObjects=0\r\n", false},
      {"stem list only", "[lexiconinuse]\r\nName=Natur\r\n", false},
      {"one tile section", "[Morpheme7]\r\n", false},
  };
  for (const auto& t : cases) {
    const SessionContent c = parseSession(QString::fromLatin1(t.bytes));
    EXPECT_EQ(c.invalid, t.invalid) << t.name;
    EXPECT_TRUE(c.tiles.empty()) << t.name;
  }
}

// A session cut short (a copy that did not finish) stops before its tile count: read as it
// stands it would be an empty or partial board. Cut anywhere before its end, a written
// session is incomplete; whole, or saved over a larger one (its count below its sections),
// it is not.
TEST(SessionFormat, ASessionCutBeforeItsCountIsIncomplete) {
  // With twelve tiles, a cut at half length lands inside a tile section.
  std::vector<SessionTile> tiles;
  for (int i = 0; i < 12; ++i) tiles.push_back({kStem, i * 10, i * 5, QStringLiteral("Wort%1").arg(i)});
  const QString whole = writeSessionText(tiles, "/a/text/Natur.txt");
  // These positions let the cases cut just before NumObjects=12, inside it after NumObjects=1, or
  // just before the stem list.
  const qsizetype countAt = whole.indexOf("NumObjects=12");
  const qsizetype stemListAt = whole.indexOf("[LexiconInUse]");
  const struct {
    const char* name;
    QString text;
    bool incomplete;
  } cases[] = {
      {"whole", whole, false},
      {"cut inside a tile", whole.left(whole.size() / 2), true},
      {"cut before the count", whole.left(whole.indexOf("[ObjCounter]")), true},
      {"cut after the count's section line", whole.left(countAt), true},
      {"cut inside the count", whole.left(countAt + qsizetype(std::strlen("NumObjects=1"))), true},
      {"cut after the count", whole.left(stemListAt), false},
      {"stem list without a last line end", whole.chopped(2), false},
      {"count of every tile without a last line end",
       oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n").chopped(2), false},
      {"saved over a larger session", oneTile("Type=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n[Morpheme2]\r\n", 1),
       false},
  };
  // A count on the last line without a line end is trusted only if it covers every section. A cut
  // reading NumObjects=1 under twelve sections is incomplete, while a lone tile under a count of 1
  // is whole. An incomplete result carries no tiles.
  for (const auto& t : cases) {
    const SessionContent c = parseSession(t.text);
    EXPECT_FALSE(c.invalid) << t.name;
    EXPECT_EQ(c.incomplete, t.incomplete) << t.name;
    if (t.incomplete) {
      EXPECT_TRUE(c.tiles.empty()) << t.name;
    }
  }
}

TEST(SessionFormat, NamesAndPaths) {
  // A name needs a folder in front of it, so a bare Basis.txt gives an empty name.
  EXPECT_EQ(lexiconNameOf("/a/text/Basis.TXT"), "Basis");
  EXPECT_EQ(lexiconNameOf("C:\\Tilvex\\text\\alt.txt"), "alt");
  EXPECT_EQ(lexiconNameOf("Basis.txt"), "");
  EXPECT_EQ(lexiconNameOf("/a/b.txt.txt"), "b");

  // Any double dot is refused, even inside x..y, as is either separator; single dots and spaces
  // pass.
  for (const char* bad : {"../etc/passwd", "a/b", "a\\b", "..", "x..y"}) EXPECT_FALSE(isBareFileName(bad)) << bad;
  for (const char* good : {"Hauptbausteine", "kurz lang", "v1.2"}) EXPECT_TRUE(isBareFileName(good)) << good;

  // Only a final .tvq in any case is replaced, one in a folder name is kept, a name without it
  // gets .html appended, and a.tvq.tvq loses just the last ending.
  EXPECT_EQ(webPageFileNameFor("/home/Anna/Haus.tvq"), "/home/Anna/Haus.html");
  EXPECT_EQ(webPageFileNameFor("/home/Anna/Haus.TVQ"), "/home/Anna/Haus.html");
  EXPECT_EQ(webPageFileNameFor("/home/a.tvq/Haus.tvq"), "/home/a.tvq/Haus.html");
  EXPECT_EQ(webPageFileNameFor("/home/a.tvq/Haus"), "/home/a.tvq/Haus.html");
  EXPECT_EQ(webPageFileNameFor("/x/a.tvq.tvq"), "/x/a.tvq.html");
}

// A tile text or stem-list name with a line break (from an old backup, a folder name on
// Linux) never splits a line of the file: what was saved opens again.
TEST(SessionFormat, LineBreaksNeverReachTheFile) {
  // CR and LF inside texts and inside the path are dropped on writing, so "lau\r\nf" returns as
  // "lauf", and the name from this path comes back empty.
  const std::vector<SessionTile> tiles{{kStem, 1, 2, "lau\r\nf"}, {kPrefix, 3, 4, "v\ner"}};
  const QString text = writeSessionText(tiles, "/home/a/text/zwei\nZeilen.txt");
  EXPECT_EQ(text.count(u'\n'), text.count(u'\r'));
  const SessionContent c = parseSession(text);
  ASSERT_FALSE(c.invalid);
  ASSERT_EQ(c.tiles.size(), 2u);
  EXPECT_EQ(c.tiles[0].text, "lauf");
  EXPECT_EQ(c.tiles[1].text, "ver");
  EXPECT_EQ(c.lexiconName, "");
}

// Places are read by a quick path for plain integers and the general conversion for the rest:
// both must give what the general conversion gives, halves to even.
TEST(SessionFormat, PlacesReadAsTheGeneralConversionReadsThem) {
  // Left accepts spaces around it, one pair of quotes, a sign, leading zeros and exponents, and
  // rounds half to even, so 1.5 and 2.5 both give 2 and -2.5 gives -2. Hex, trailing letters,
  // inner spaces, non-ASCII digits and inf invalidate the file.
  const struct {
    const char* left;
    bool invalid;
    int x;  // when drawn
  } cases[] = {
      {"12", false, 12},         {"-0", false, 0},  {"007", false, 7}, {"+5", false, 5},    {" 12 ", false, 12},
      {"\"34\"", false, 34},     {"1.5", false, 2}, {"2.5", false, 2}, {"-2.5", false, -2}, {"1e2", false, 100},
      {"-32768", false, -32768}, {"12a", true, 0},  {"-", true, 0},    {"0x10", true, 0},   {"1 2", true, 0},
      {"\u0661\u0662", true, 0}, {"inf", true, 0},
  };
  for (const auto& t : cases) {
    const QString left = QString::fromUtf8(t.left);
    const SessionContent c = parseSession(oneTile("Type=Tilvex\r\nLeft=" + left + "\r\nTop=1\r\nCaption=a\r\n"));
    EXPECT_EQ(c.invalid, t.invalid) << t.left;
    if (t.invalid) continue;
    ASSERT_EQ(c.tiles.size(), 1u) << t.left;
    EXPECT_EQ(c.tiles[0].x, t.x) << t.left;
  }
  // Integers too long for the quick path, and beyond 16 bits: counted, not drawn.
  for (const char* big : {"123456789012345", "1234567890123456789", "-99999"}) {
    // -32768 above is drawn, so the drawable range ends exactly at the signed 16-bit minimum.
    const SessionContent c =
        parseSession(oneTile(QStringLiteral("Type=Tilvex\r\nLeft=%1\r\nTop=1\r\nCaption=a\r\n").arg(big)));
    EXPECT_FALSE(c.invalid) << big;
    EXPECT_TRUE(c.tiles.empty()) << big;
    EXPECT_EQ(c.counts[0], 1) << big;
  }
}

// Section and key names match character by character in lower case, types in upper case, as
// the reader's case mapping does; tiles come in the order of their numbers.
TEST(SessionFormat, NamesMatchByTheCharacterCaseMapping) {
  // Two tiles survive. Morpheme2 matches despite CaPtIoN, and Suffıx matches because its dotless ı
  // upper-cases to I. The spaces in [ morpheme1 ] and Type = Tilvex are trimmed. Morpheme01 is not
  // taken, and the caption of Morpheme3 sits behind ';', so that tile is dropped and uncounted.
  // The first NumObjects=3 is the one that counts, since a count of 1 would read only one tile.
  const QString text = QString::fromUtf8(
      "[Morpheme2]\r\nType=Suffıx\r\nLeft=5\r\nTop=6\r\nCaPtIoN=zwei\r\n"
      "[ morpheme1 ]\r\n Type = Tilvex\r\nLeft=1\r\nTop=2\r\nCaption=eins\r\n"
      "[Morpheme01]\r\nType=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=null-eins\r\n"
      "[Morpheme3]\r\n;Caption=Kommentar\r\nType=Prefix\r\nLeft=1\r\nTop=2\r\n"
      "[OBJCOUNTER]\r\nNumObjects=3\r\nNumObjects=1\r\n[LexiconInUse]\r\nname=Natur\r\n");
  // The tiles come in section-number order, so Morpheme1 is first though it is written second.
  const SessionContent c = parseSession(text);
  ASSERT_FALSE(c.invalid);
  ASSERT_EQ(c.tiles.size(), 2u);
  EXPECT_EQ(c.tiles[0].text, "eins");
  EXPECT_EQ(c.tiles[0].backColor, kStem);
  EXPECT_EQ(c.tiles[1].text, "zwei");
  EXPECT_EQ(c.tiles[1].backColor, kSuffix);
  EXPECT_EQ(c.counts[0], 1);
  EXPECT_EQ(c.counts[1], 0);
  EXPECT_EQ(c.counts[2], 1);
  EXPECT_EQ(c.lexiconName, "Natur");
}

// A session saved from a stem list in a folder written with a letter and a mark (as a zip made
// on a Mac unpacks) names that list as written, and its captions are words: they come composed.
TEST(SessionFormat, TheStemListIsNamedAsWrittenAndTheCaptionsComposed) {
  // apart spells the umlaut as a letter plus a mark, and together spells it as one composed
  // character.
  const QString apart = QString::fromUtf8("Wo\xCC\x88rter"), together = QString::fromUtf8("W\xC3\xB6rter");
  const QString text = writeSessionText({{kStem, 1, 2, apart}}, "/home/anna/" + apart + "/text/" + apart + ".txt");
  // The writer keeps the name as the path spells it, and the reader keeps it too, while the
  // caption comes back composed.
  EXPECT_TRUE(text.endsWith("Name=" + apart + "\r\n"));
  const SessionContent c = parseSession(text);
  ASSERT_EQ(c.tiles.size(), 1u);
  EXPECT_EQ(c.tiles[0].text, together);
  EXPECT_EQ(c.lexiconName, apart);
}
