#include <gtest/gtest.h>

#include "platform/ini.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "support/fakes.h"

using namespace kv;

TEST(Ini, NamesMatchWithoutCaseAndWritesKeepOtherLines) {
  test::TempEnv env;
  const QString file = env.home() + "/s.ini";
  ASSERT_TRUE(WriteIni("Morpheme1", "Type", "Prefix", file));
  ASSERT_TRUE(WriteIni("Morpheme1", "Caption", "\"ver\"", file));
  ASSERT_TRUE(WriteIni("ObjCounter", "Count", "1", file));
  EXPECT_EQ(ReadIni("Morpheme1", "Type", file), "Prefix");
  EXPECT_EQ(ReadIni("MORPHEME1", "TYPE", file), "Prefix");
  EXPECT_EQ(ReadIni("morpheme1", "caption", file), "ver");  // one pair of quotes stripped
  ASSERT_TRUE(WriteIni("morpheme1", "type", "Suffix", file));  // replaced in place
  EXPECT_EQ(text::readFile(file),
            "[Morpheme1]\r\nType=Suffix\r\nCaption=\"ver\"\r\n[ObjCounter]\r\nCount=1\r\n");
  EXPECT_EQ(ReadIni("Nope", "Type", file), "");
  EXPECT_EQ(ReadIni("Morpheme1", "Type", env.home() + "/missing.ini"), "");
  ASSERT_TRUE(WriteIni("Long", "V", QString(800, 'x'), file));
  EXPECT_EQ(ReadIni("Long", "V", file).size(), 749);
}

TEST(TextCodec, ReadsUtf8OrWindows1252) {
  EXPECT_EQ(text::decode(QByteArray("Stra\xc3\x9f" "e")), QString::fromUtf8("Straße"));
  EXPECT_EQ(text::decode(QByteArray("\xEF\xBB\xBF" "ab")), "ab");
  EXPECT_EQ(text::decode(QByteArray("M\xfc" "he \x80")), QString::fromUtf8("Mühe €"));
  EXPECT_EQ(text::splitLines("a\r\nb\nc\rd\n"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(text::ucase(QString::fromUtf8("straße")), QString::fromUtf8("STRAßE"));
}

TEST(Vb, RoundingAndConversions) {
  struct Case { double in; int out; };
  for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.4, 0}, Case{1.6, 2}})
    EXPECT_EQ(vb::cint(c.in), c.out) << c.in;
  EXPECT_FALSE(vb::toInt16(40000).has_value());
  EXPECT_EQ(*vb::toInt16(-32768), -32768);
  EXPECT_EQ(vb::val(" 12ab"), 12);
  EXPECT_EQ(vb::val("abc"), 0);
  EXPECT_EQ(vb::val("&HFF"), 255);
  EXPECT_EQ(vb::toBool("True"), std::optional<bool>(true));
  EXPECT_FALSE(vb::toBool("").has_value());
}
