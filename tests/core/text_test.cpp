#include <gtest/gtest.h>

#include "core/stringbuilder.h"
#include "core/stringutilities.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "support/fakes.h"
#include "support/printers.h"

using namespace kv;

TEST(StringUtilities, StartAndEndTests) {
  StringUtilities su;
  EXPECT_TRUE(su.EndsWith("Freiheit", "HEIT"));
  EXPECT_FALSE(su.EndsWith("heit", "Freiheit"));
  EXPECT_TRUE(su.EndsWith("abc", ""));
  EXPECT_TRUE(su.StartsWith("Gerede", "GE"));
  EXPECT_FALSE(su.StartsWithExact("Gerede", "GE"));
  EXPECT_TRUE(su.StartsWithExact("Gerede", "Ge"));
  EXPECT_TRUE(su.StartsWith(QString::fromUtf8("Ärger"), QString::fromUtf8("äR")));
}

TEST(StringUtilities, FieldsKeepOneQuotedPartTogether) {
  StringUtilities su;
  struct Case { QString text; bool keep; int count; QStringList fields; };
  const Case cases[] = {
      {"/L /I", false, 2, {"/L", "/I", ""}},
      {"", false, 1, {""}},
      {" ", false, 2, {"", ""}},
      {"abc", false, 1, {"abc", ""}},
      {"/L:\"a b\" /I", true, 2, {"/L:\"a b\"", "/I", ""}},
      {"/L:\"a b\" /I", false, 3, {"/L:\"a", "b\"", "/I"}},
      // Only the first quoted part of a field is skipped whole.
      {"x\"a b\"y\"c d\" z", true, 3, {"x\"a b\"y\"c", "d\"", "z"}},
      {"a  b", false, 3, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(su.GetPosNum(c.text, " ", c.keep), c.count) << c.text.toStdString();
    for (int i = 0; i < c.fields.size(); ++i)
      EXPECT_EQ(su.GetPosSep(c.text, " ", i + 1, c.keep), c.fields[i])
          << c.text.toStdString() << " field " << i + 1;
  }
}

TEST(StringUtilities, TrimRepeatedTexts) {
  StringUtilities su;
  struct Case { QString text, trim; bool ignoreCase; bool right; QString out; };
  const Case cases[] = {
      {"C:\\Daten\\Liste.TXT", ".txt", true, true, "C:\\Daten\\Liste"},
      {"C:\\Daten\\Liste.TXT", ".txt", false, true, "C:\\Daten\\Liste.TXT"},
      {"abab", "ab", false, true, ""},
      {"//L", "/", false, false, "L"},
      {"XXabc", "x", true, false, "abc"},
      {"abc", "", true, false, "abc"},
      {"abc", "", true, true, "abc"},
      {"a", "abc", false, true, "a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.right ? su.RTrimText(c.text, c.trim, c.ignoreCase)
                      : su.LTrimText(c.text, c.trim, c.ignoreCase),
              c.out)
        << c.text.toStdString() << " / " << c.trim.toStdString();
  EXPECT_EQ(su.TrimText("\"a b\"", "\""), "a b");
  EXPECT_EQ(su.TrimText("\"a b", "\""), "a b");
  EXPECT_EQ(su.TrimText("\"\"x\"\"", "\""), "x");
}

TEST(TextHelpers, InitCapAndControlCharacters) {
  EXPECT_EQ(InitCap(QString::fromUtf8("äPFEL")), QString::fromUtf8("Äpfel"));
  EXPECT_EQ(InitCap(""), "");
  EXPECT_EQ(InitCap(QString::fromUtf8("STRAßE")), QString::fromUtf8("Straße"));
  EXPECT_EQ(StripControlChars("a\tb\r\nc\x07" "d"), "a b cd");
  EXPECT_EQ(StripControlChars("a\rb\nc\r\nd", true), "a\rb\nc d");
  // Every form of line end counts as a blank, so words on neighbouring lines stay apart.
  EXPECT_EQ(StripControlChars("a\rb\nc", false), "a b c");
  EXPECT_EQ(StripControlChars(QString::fromUtf8("a\u2029b\u2028c\fd\ve\u0085f\r\n\r\ng")), "a b c d e f  g");
  EXPECT_EQ(StripControlChars(QString::fromUtf8("a\u2029b"), true), QString::fromUtf8("a\u2029b"));
}

TEST(TextHelpers, CountsAgreeWithTheirNoun) {
  const QString one = QStringLiteral("Wort"), many = QString::fromUtf8("Wörter");
  EXPECT_EQ(text::counted(0, one, many), QString::fromUtf8("0 Wörter"));
  EXPECT_EQ(text::counted(1, one, many), QStringLiteral("1 Wort"));
  EXPECT_EQ(text::counted(2, one, many), QString::fromUtf8("2 Wörter"));
  EXPECT_EQ(text::counted(-1, one, many), QString::fromUtf8("-1 Wörter"));
}

TEST(TextHelpers, RandomArrayDrawsWithoutRepetition) {
  test::Fakes f;
  // Place r = CInt(rnd * m + 1) of the remaining places, clamped to the last; halves go to
  // the even neighbour.
  f.random.values = {0.0, 0.99, 0.25};
  const std::vector<int> source = {0, 10, 20, 30, 40};
  std::vector<int> result;
  RandomArray(source, 3, result);
  EXPECT_EQ(result, (std::vector<int>{0, 10, 40, 30}));  // 1 of 4; 3.97->3 of 3; 1.5->2 of 2

  std::vector<int> all;
  f.random.values = {0.3, 0.7, 0.1, 0.9};
  RandomArray(source, 4, all);
  std::vector<int> drawn(all.begin() + 1, all.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{10, 20, 30, 40}));

  std::vector<int> untouched = {7, 7};
  RandomArray(source, 5, untouched);
  EXPECT_EQ(untouched, (std::vector<int>{7, 7}));
  std::vector<int> single;
  RandomArray({0, 42}, 1, single);
  EXPECT_EQ(single[1], 42);
}

TEST(TextHelpers, InsertSortIsStableAndIgnoresCase) {
  QStringList l = {"  7,Anna", "999,Ben", " 12,Cleo", "  7,Dora"};
  InsertSortStringsStart(l, true, false);
  EXPECT_EQ(l, (QStringList{"  7,Anna", "  7,Dora", " 12,Cleo", "999,Ben"}));
  QStringList words = {"birne", "Apfel", "apfel", "Birne"};
  InsertSortStringsStart(words, true, false);
  EXPECT_EQ(words, (QStringList{"Apfel", "apfel", "birne", "Birne"}));
  InsertSortStringsStart(words, false, true);
  EXPECT_EQ(words, (QStringList{"birne", "apfel", "Birne", "Apfel"}));
  QStringList one = {"x"};
  InsertSortStringsStart(one, true, false);
  EXPECT_EQ(one, QStringList{"x"});
}

TEST(StringBuilder, GrowsInChunks) {
  cStringBuilder b;
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.Capacity(), 0);
  EXPECT_EQ(b.ChunkSize(), 8192);
  EXPECT_EQ(b.ToString(), "");
  b.Append("a");
  EXPECT_EQ(b.Capacity(), 8192);
  EXPECT_EQ(b.Length(), 1);

  cStringBuilder big;
  const QString text(20000, 'x');
  big.Append(text);
  EXPECT_EQ(big.Capacity(), 24576);
  EXPECT_EQ(big.ToString(), text);
  big.Remove(0, big.Length());
  EXPECT_EQ(big.Length(), 0);
  EXPECT_EQ(big.Capacity(), 24576);
  big.HeapMinimize();
  EXPECT_EQ(big.Capacity(), 8192);
  big.setTheString("");
  EXPECT_EQ(big.Capacity(), 0);
}

TEST(StringBuilder, InsertRemoveFind) {
  cStringBuilder b;
  b.Append("Hund");
  b.Append("Maus");
  b.Insert(4, "Katze");
  EXPECT_EQ(b.ToString(), "HundKatzeMaus");
  b.Insert(b.Length(), "!");
  b.Insert(0, ">");
  EXPECT_EQ(b.ToString(), ">HundKatzeMaus!");
  EXPECT_THROW(b.Insert(b.Length() + 1, "x"), vb::RuntimeError);
  EXPECT_THROW(b.Remove(10, 10), vb::RuntimeError);
  EXPECT_EQ(b.ToString(), ">HundKatzeMaus!");
  b.Remove(5, 5);
  EXPECT_EQ(b.ToString(), ">HundMaus!");
  EXPECT_EQ(b.Find("!"), b.Length());
  EXPECT_EQ(b.Find("! "), 0);  // would run into the filling behind the text
  EXPECT_EQ(b.Find("maus", 0, 1), 6);
  EXPECT_EQ(b.Find("maus", 0, 0), 0);
  EXPECT_EQ(b.Find("u", 4), 8);
  try {
    b.Remove(-1, 1);
    FAIL();
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number, 9);
  }
}
