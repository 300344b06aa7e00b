#include <gtest/gtest.h>

#include "platform/textcodec.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <random>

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

namespace {
// "Maus Kürbis Überfluss" as some Macs save it: each umlaut a letter and a combining mark.
QString decomposedWords() {
  return QString::fromUtf8(
      "Maus Ku\xCC\x88rbis U\xCC\x88"
      "berfluss");
}
}  // namespace

// A text saved with its umlauts taken apart reads as its composed twin, in UTF-8 and UTF-16,
// through every reader of text files.
TEST(TextCodec, ReadsLettersWithCombiningMarksAsComposedLetters) {
  const QString twin = QString::fromUtf8("Maus Kürbis Überfluss");
  ASSERT_NE(decomposedWords(), twin);
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : decomposedWords()) {
    utf16 += char(c.unicode() & 0xFF);
    utf16 += char(c.unicode() >> 8);
  }
  EXPECT_EQ(text::decode(decomposedWords().toUtf8()), twin);
  EXPECT_EQ(text::decode(utf16), twin);
  QTemporaryDir dir;
  const QString path = dir.filePath("stems.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((decomposedWords() + "\r\n" + decomposedWords()).toUtf8());
  }
  EXPECT_EQ(text::readFile(path), twin + "\r\n" + twin);
  EXPECT_EQ(text::readLines(path), (QStringList{twin, twin}));
  qint64 leftOut = 0;
  EXPECT_EQ(text::readFileStart(path, 30, &leftOut), twin + "\r\n");
  // Composing once more changes nothing; a text with nothing to compose is the same text.
  EXPECT_EQ(text::composed(twin), twin);
  EXPECT_TRUE(text::composed(twin).isSharedWith(twin));
}

// Composed in pieces, a text gives what Unicode's composition of the whole gives, whatever
// scripts and marks meet at the pieces' ends: Latin letters with marks in any order, Hangul
// syllables joined from their parts, Indic vowel signs that join the letter before them, a
// letter whose parts begin with a mark, letters outside the first plane.
TEST(TextCodec, ComposesAsUnicodeComposesTheWholeText) {
  const std::u16string pool =
      u" aAuUeo.\u00E4\u00FC\u00C5\u0308\u0301\u0323\u031B\u0316\u0345\u0344"
      u"\u0438\u0306\u1100\u1161\u11A8\uAC00\u0B47\u0B3E\u0B57\u0CC6\u0CC2\u0CD5"
      u"\u0F71\u0F72\u0F73\u2126\u212B\u30AB\u3099\u4E2D\U0001F600\U0001D15E";
  std::mt19937 random(78);
  for (int round = 0; round < 4000; ++round) {
    QString s;
    const int length = 1 + int(random() % 200);
    while (s.size() < length) {
      const size_t at = random() % pool.size();
      if (QChar::isLowSurrogate(pool[at])) continue;
      s += QChar(pool[at]);
      if (QChar::isHighSurrogate(pool[at])) s += QChar(pool[at + 1]);
    }
    ASSERT_EQ(text::composed(s), s.normalized(QString::NormalizationForm_C)) << s.toStdString();
  }
}

// Composing takes time in step with the text's length, whatever it holds: a text that takes
// its first letter apart and then writes a hundred thousand composed ones (which Qt alone
// composes in time that grows with the square of the text), or marks upon marks, within a small
// multiple of the processor time its twin of words saved by a Mac takes, measured in the same
// run.
TEST(TextCodec, ComposesInLinearTime) {
  constexpr int kChars = 400000;
  const auto run = [](const QString& unit, const QString& start = QString()) {
    return start + unit.repeated(kChars / int(unit.size()));
  };
  const auto seconds = [](const QString& text) {
    const std::clock_t started = std::clock();
    const QString result = text::composed(text);
    const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
    // Composed once more, a text stays as it is.
    EXPECT_EQ(text::composed(result), result);
    return std::make_pair(seconds, result.size());
  };
  struct Shape {
    const char* name;
    QString text;
    qsizetype composedSize;
  };
  const QString eAcute(QChar(0xE9)), mark(QChar(0x301)), below(QChar(0x316));
  const std::vector<Shape> shapes = {
      {"composed letters after one taken apart", run(eAcute, "e" + mark), 1 + kChars},
      // Left as they are: no writing has so many marks on one letter.
      {"marks upon marks", run(mark + below, "a"), 1 + kChars},
      {"letters whose parts begin with a mark", run(QString(QChar(0x344)), "a"), 1 + kChars},
      {"letters with a hundred marks", run("a" + mark.repeated(50) + below.repeated(50)), kChars / 101 * 101},
      {"Hangul in parts", run(QString::fromUtf16(u"\u1100\u1161\u11A8")), kChars / 3},
  };
  const auto [twin, twinSize] = seconds(run(decomposedWords() + " "));
  EXPECT_EQ(twinSize, kChars / 24 * 22);
  for (const Shape& s : shapes) {
    const auto [took, size] = seconds(s.text);
    EXPECT_LT(took, 10 * twin + 0.25) << s.name << ": its twin of words took " << twin << " s";
    EXPECT_EQ(size, s.composedSize) << s.name;
  }
}

// How far composing reaches is counted in characters and marks, not in UTF-16's units: a letter
// and its mark compose whatever follows them (emoji, each two units, Hangul, a letter outside
// the first plane), and a letter keeps up to 30 marks (Unicode's stream-safe form) composed as
// Unicode composes it; with more it stays as written, and composing it again changes nothing.
TEST(TextCodec, ComposesALetterWithUpToThirtyMarksWhateverFollows) {
  const QString mark(QChar(0x301)), below(QChar(0x323));
  const QString emoji = QString::fromUtf8("😀");
  const auto marks = [&](int n) { return below + mark.repeated(n - 1); };
  const std::vector<std::pair<const char*, QString>> texts = {
      {"32 emoji", "e" + mark + emoji.repeated(32)},
      {"1000 emoji between", ("u\u0308" + emoji.repeated(1000)).repeated(3)},
      {"a letter beyond the first plane", "a" + mark + QString::fromUcs4(U"\U0001D15E").repeated(40)},
      {"Hangul", "o\u0308" + QString::fromUtf16(u"\u1100\u1161\u11A8").repeated(40)},
      {"30 marks", "a" + marks(30) + " Ku\u0308rbis"},
  };
  for (const auto& [name, s] : texts) {
    EXPECT_EQ(text::composed(s), s.normalized(QString::NormalizationForm_C)) << name;
    EXPECT_NE(text::composed(s), s) << name;
  }
  const QString beyond = "a" + marks(31);
  EXPECT_EQ(text::composed(beyond + " Ku\u0308rbis"), beyond + QString::fromUtf8(" Kürbis"));
  EXPECT_EQ(text::composed(text::composed(beyond)), beyond);
}

// Read in steps of any size, a file gives what one read gives: UTF-8 with a character cut by a
// step's end, a byte-order mark at the start and one further on, bytes that are no UTF-8 late
// in the file (the whole file is then Windows-1252), UTF-16; composed or not.
TEST(TextCodec, ReadsInStepsAsInOneRead) {
  const QByteArray words = QString::fromUtf8("Kürbis Überfluss 😀 Ma\u0308use\r\n").toUtf8();
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : QString::fromUtf8(words)) {
    utf16 += char(c.unicode() & 0xFF);
    utf16 += char(c.unicode() >> 8);
  }
  const std::vector<QByteArray> files = {
      words.repeated(40),
      "\xEF\xBB\xBF\xEF\xBB\xBF" + words.repeated(3) + "\xEF\xBB\xBF" + words,
      words.repeated(40) +
          "M\xfc"
          "he",
      utf16,
      QByteArray(),
  };
  for (const QByteArray& bytes : files) {
    for (const bool compose : {true, false}) {
      const QString whole = compose ? text::decode(bytes) : text::decodeUncomposed(bytes);
      for (const qsizetype units : {1, 2, 3, 7, 100}) {
        text::Decoding decoding(bytes, compose);
        int steps = 0;
        while (!decoding.step(units)) ++steps;
        EXPECT_EQ(decoding.take(), whole) << units << " " << bytes.left(20).toHex().constData();
        // Bytes that turn out to be no UTF-8 are read once more, as Windows-1252.
        EXPECT_LE(steps, 3 * (bytes.size() / units + 1)) << units;
      }
    }
  }
  const QByteArray late = words.repeated(2) + "\xfc";
  EXPECT_EQ(text::decode(late), text::decodeWindows1252(late));
}
