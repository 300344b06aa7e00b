#include <gtest/gtest.h>

#include "platform/textcodec.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kv;

TEST(TextCodec, ReadsUtf8OrWindows1252) {
  EXPECT_EQ(text::decode(QByteArray("Stra\xc3\x9f"
                                    "e")),
            QString::fromUtf8("Straße"));
  EXPECT_EQ(text::decode(QByteArray("\xEF\xBB\xBF"
                                    "ab")),
            "ab");
  EXPECT_EQ(text::decode(QByteArray("M\xfc"
                                    "he \x80")),
            QString::fromUtf8("Mühe €"));
  EXPECT_EQ(text::splitLines("a\r\nb\nc\rd\n"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(text::ucase(QString::fromUtf8("straße")), QString::fromUtf8("STRAßE"));
}

// Windows' Notepad saves "Unicode" as UTF-16 with a byte-order mark: such a file is read as
// UTF-16 by every reader, whichever byte order it has.
TEST(TextCodec, ReadsUtf16ByItsByteOrderMark) {
  const QString text = QString::fromUtf8("Häuser\r\n„Laterne“ 😀");
  QByteArray le("\xFF\xFE"), be("\xFE\xFF");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    le += char(u & 0xFF);
    le += char(u >> 8);
    be += char(u >> 8);
    be += char(u & 0xFF);
  }
  EXPECT_EQ(text::decode(le), text);
  EXPECT_EQ(text::decode(be), text);
  // A byte left over at the end, and a surrogate without its partner, show as U+FFFD.
  EXPECT_EQ(text::decode(le + 'x'), text + QChar(0xFFFD));
  EXPECT_EQ(text::decode(QByteArray("\xFF\xFE\x00\xD8\x41\x00\x00\xDC", 8)), QString::fromUtf8("\uFFFDA\uFFFD"));

  QTemporaryDir dir;
  const QString file = dir.filePath("notepad.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(le);
  f.close();
  bool ok = false;
  EXPECT_EQ(text::readLines(file, &ok), (QStringList{QString::fromUtf8("Häuser"), QString::fromUtf8("„Laterne“ 😀")}));
  EXPECT_TRUE(ok);
}

// Reading in one named set, as a web page that declares it is read; the sets the program has
// tables for are named as a page's label resolves to them.
TEST(TextCodec, ReadsTheSetsItHasTablesFor) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "f\xC3\xBCr \xFC!", QString::fromUtf8("für \uFFFD!")},
      {"utf-8", "\xEF\xBB\xBF\xC3\xA4", QString::fromUtf8("ä")},
      {"windows-1252", "\x80\x84\xFC", QString::fromUtf8("€„ü")},
      {"ISO-8859-15", "\xA4\xA6\xBD\xFC", QString::fromUtf8("€Šœü")},
      // Romanian's comma-below letters; Qt's converters do not read this set.
      {"ISO-8859-16",
       "Bucure\xBAti, \xDE"
       "ar\xE3, \xA4 \xD5\xFC\x85",
       QString::fromUtf8("București, Țară, € Őü\u0085")},
  };
  for (const Case& c : cases) {
    const auto charset = text::charsetNamed(c.name);
    ASSERT_TRUE(charset.has_value()) << c.name;
    EXPECT_EQ(text::decodeAs(c.bytes, *charset), c.expected) << c.name;
  }
  // Labels are resolved where pages are read; the sets Qt's converters read are theirs.
  for (const char* other : {"", "latin1", "utf-16le", "shift_jis", "windows-1250", "UTF-8 "})
    EXPECT_FALSE(text::charsetNamed(other).has_value()) << other;
}

// A document's bytes in a Windows code page: a byte or pair the code page assigns nothing to
// shows as U+FFFD, as does a lead byte whose second byte never came; a 0x1A written in the text
// is the character it is.
TEST(TextCodec, ReadsCodePagesWithAMarkForWhatIsNotValid) {
  struct Case {
    int codePage;
    QByteArray bytes;
    QString expected;
  };
  const QString bad(QChar::ReplacementCharacter);
  const std::vector<Case> cases = {
      {932, "\x82\xA0\x83\x5C", QString::fromUtf8("あソ")},
      {932,
       "a\xA0"
       "b\xFD"
       "c",
       "a" + bad + "b" + bad + "c"},
      {932, "\x82\xA0\x82", QString::fromUtf8("あ") + bad},
      {936, "\xC4\xE3\xC4", QString::fromUtf8("你") + bad},
      {949, "\xC7\xD1\xB0", QString::fromUtf8("한") + bad},
      {950, "\xA4\xA4\xA4", QString::fromUtf8("中") + bad},
      {932, QByteArray("\x82\x1A\x82\xA0\x1A", 5), bad + QChar(0x1A) + QString::fromUtf8("あ") + QChar(0x1A)},
      {1251, "\xCC\xE8\xF0", QString::fromUtf8("Мир")},
      {65001, "gr\xC3\xBC\xC3", QString::fromUtf8("grü") + bad},
  };
  text::CodePageDecoder decoder;
  for (const Case& c : cases)
    EXPECT_EQ(decoder.decode(c.bytes, c.codePage), c.expected) << c.codePage << " " << c.bytes.toHex(' ').constData();
}
