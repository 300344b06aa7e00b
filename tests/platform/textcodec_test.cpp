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

// Reading in one named set, as a web page that declares it is read.
TEST(TextCodec, ReadsTheSetALabelNames) {
  struct Case {
    const char* label;
    QByteArray bytes;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "f\xC3\xBCr \xFC!", QString::fromUtf8("für \uFFFD!")},
      {" utf8\t", "\xEF\xBB\xBF\xC3\xA4", QString::fromUtf8("ä")},
      {"Windows-1252", "\x80\x84\xFC", QString::fromUtf8("€„ü")},
      {"ISO-8859-1", "\x80\xFC", QString::fromUtf8("€ü")},
      {"us-ascii", "\x93x\x94", QString::fromUtf8("“x”")},
      {"ISO-8859-15", "\xA4\xA6\xBD\xFC", QString::fromUtf8("€Šœü")},
      {"utf-16le", QByteArray("a\0\xE4\0", 4), QString::fromUtf8("aä")},
      {"UTF-16BE", QByteArray("\0a\0\xE4", 4), QString::fromUtf8("aä")},
  };
  for (const Case& c : cases) {
    const auto charset = text::charsetForLabel(QString::fromLatin1(c.label));
    ASSERT_TRUE(charset.has_value()) << c.label;
    EXPECT_EQ(text::decodeAs(c.bytes, *charset), c.expected) << c.label;
  }
  for (const char* unknown : {"", "utf-7", "shift_jis", "utf-8x", "latın1"})
    EXPECT_FALSE(text::charsetForLabel(QString::fromUtf8(unknown)).has_value()) << unknown;
}
