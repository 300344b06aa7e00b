/*
 * Checks that the column functions re-lay a one-word-per-line file into padded columns, and that
 * the file helpers spot plain files, delete them and cut a path down to its name. Each layout case
 * writes the words to a temporary file, columnizes it in place and compares the file's whole text.
 */
#include <gtest/gtest.h>

#include "core/columns.h"
#include "core/filehelpers.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>

using namespace kv;

namespace {
// Every word, the last one too, ends with CRLF, so an empty string in the list still makes an
// empty line.
QString words(const QStringList& w) { return w.join("\r\n") + "\r\n"; }
// A word padded with blanks to `width` characters.
QString p(const QString& w, int width) { return w + QString(width - w.size(), ' '); }
const QString nl = "\r\n";
}  // namespace

TEST(Columns, LayoutsAcrossAndInBlocks) {
  test::TempEnv env;
  const QString f = env.home() + "/list.txt";
  struct Case {
    QStringList in;
    int n, b;  // b 0: Columnize
    QString out;
  };
  const QString w10 = words({"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10"});
  // Each column is as wide as its longest word plus five: in the first case "Hund" and "Maus" give
  // 4+5=9, "Katze" gives 10, and words fill the rows across.
  const Case cases[] = {
      {{"Hund", "Katze", "Maus"}, 2, 0, "Hund     Katze     \r\nMaus     \r\n"},
      {{" Hund ", "Igel"}, 1, 0, "Hund     \r\nIgel     \r\n"},
      {{"Wort"}, 3, 0, "Wort     \r\n"},
      // An empty line is a word like any other.
      {{"ab", "", "cd"}, 2, 0, p("ab", 7) + p("", 5) + nl + p("cd", 7) + nl},
      // More than four columns would drop words: the count is kept at four.
      {{"a", "b", "c", "d", "e"}, 9, 0, p("a", 6) + p("b", 6) + p("c", 6) + p("d", 6) + nl + p("e", 6) + nl},
      {{"a", "b"}, 0, 0, p("a", 6) + nl + p("b", 6) + nl},
      {{"a", "b"}, 3, 3, p("a", 6) + nl + p("b", 6) + nl},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(text::writeTextAtomic(f, words(c.in)));
    if (c.b == 0) {
      ASSERT_TRUE(Columnize(f, f, c.n));
    } else
      ASSERT_TRUE(ColumnizeInBlocks(f, f, c.n, c.b));
    EXPECT_EQ(text::readFile(f), c.out) << c.in.join(",").toStdString() << " n=" << c.n;
  }
  ASSERT_TRUE(text::writeTextAtomic(f, w10));
  // Words run down three rows and then go to the next column, and a fourth row starts a new block;
  // the first column holds w1, w2, w3 and w10, so it is 3+5=8 wide.
  ASSERT_TRUE(ColumnizeInBlocks(f, f, 3, 3));
  EXPECT_EQ(text::readFile(f), p("w1", 8) + p("w4", 7) + p("w7", 7) + nl + p("w2", 8) + p("w5", 7) + p("w8", 7) + nl +
                                   p("w3", 8) + p("w6", 7) + p("w9", 7) + nl + p("w10", 8) + nl);
  EXPECT_FALSE(Columnize(env.home() + "/missing.txt", f, 2));
}

TEST(FileHelpers, ExistsKillAndNames) {
  test::TempEnv env;
  const QString file = test::TempEnv::writeFile(env.home() + "/a b.txt", "x");
  test::TempEnv::writeFile(env.home() + "/.hidden", "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("   "));
  EXPECT_FALSE(FileExists(env.home()));  // a folder
  EXPECT_FALSE(FileExists(env.home() + "/.hidden"));
  EXPECT_FALSE(FileExists(" " + file));  // looked up with its blanks
  EXPECT_FALSE(KillFile(env.home() + "/none.txt"));
  EXPECT_TRUE(KillFile(file));
  EXPECT_FALSE(QFile::exists(file));

  struct Case {
    QString in, out;
  };
  // The name is the text after the last "\" or "/", so a trailing separator gives "" and
  // "C:wort.txt" stays whole.
  for (const Case& c :
       {Case{"C:\\Daten\\wort.txt", "wort.txt"}, Case{"wort.txt", "wort.txt"}, Case{"C:\\Daten\\", ""},
        Case{"/home/anna/a.tvq", "a.tvq"}, Case{"/home/anna/", ""}, Case{"", ""}, Case{"C:wort.txt", "C:wort.txt"}})
    EXPECT_EQ(GetOnlyFileName(c.in), c.out) << c.in.toStdString();
}
