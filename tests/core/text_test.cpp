/*
 * Tests the text helpers against fixed cases: trimming a repeated piece from either end,
 * capitalising a word, replacing control characters and line ends, pairing a count with its noun,
 * and drawing a random order from a fake random source whose values are set by hand.
 */
#include <gtest/gtest.h>

#include "core/stringutilities.h"
#include "platform/convert.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

using namespace kv;

TEST(StringUtilities, TrimRepeatedTexts) {
  StringUtilities su;
  struct Case {
    QString text, trim;
    bool ignoreCase;
    bool right;
    QString out;
  };
  // Trimming repeats until the piece no longer matches, so "abab" loses both copies; an empty
  // piece or one longer than the text leaves the text as it is.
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
    EXPECT_EQ(c.right ? su.RTrimText(c.text, c.trim, c.ignoreCase) : su.LTrimText(c.text, c.trim, c.ignoreCase), c.out)
        << c.text.toStdString() << " / " << c.trim.toStdString();
}

TEST(TextHelpers, InitCapAndControlCharacters) {
  EXPECT_EQ(InitCap(QString::fromUtf8("äPFEL")), QString::fromUtf8("Äpfel"));
  EXPECT_EQ(InitCap(""), "");
  EXPECT_EQ(InitCap(QString::fromUtf8("STRAßE")), QString::fromUtf8("Straße"));
  EXPECT_EQ(StripControlChars("a\tb\r\nc\x07"
                              "d"),
            "a b cd");
  // With the second argument true, a lone CR or LF stays and only the CRLF pair becomes one blank.
  EXPECT_EQ(StripControlChars("a\rb\nc\r\nd", true), "a\rb\nc d");
  // Every form of line end counts as a blank, so words on neighbouring lines stay apart.
  EXPECT_EQ(StripControlChars("a\rb\nc", false), "a b c");
  // Each CRLF pair becomes one blank, so two in a row give the two blanks before "g".
  EXPECT_EQ(StripControlChars(QString::fromUtf8("a\u2029b\u2028c\fd\ve\u0085f\r\n\r\ng")), "a b c d e f  g");
  EXPECT_EQ(StripControlChars(QString::fromUtf8("a\u2029b"), true), QString::fromUtf8("a\u2029b"));
}

TEST(TextHelpers, CountsAgreeWithTheirNoun) {
  const QString one = QStringLiteral("Wort"), many = QString::fromUtf8("Wörter");
  EXPECT_EQ(text::counted(0, one, many), QString::fromUtf8("0 Wörter"));
  EXPECT_EQ(text::counted(1, one, many), QStringLiteral("1 Wort"));
  EXPECT_EQ(text::counted(2, one, many), QString::fromUtf8("2 Wörter"));
  // Only a count of exactly one takes the singular, so -1 takes the plural.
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
  // The first element is left out, so only the four drawn places are compared, as a set.
  std::vector<int> drawn(all.begin() + 1, all.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{10, 20, 30, 40}));

  // Asking for five of the four places leaves the output as it was.
  std::vector<int> untouched = {7, 7};
  RandomArray(source, 5, untouched);
  EXPECT_EQ(untouched, (std::vector<int>{7, 7}));
  std::vector<int> single;
  RandomArray({0, 42}, 1, single);
  EXPECT_EQ(single[1], 42);
}
