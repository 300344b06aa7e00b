// What the finder writes: the word file in its three layouts, the folder the save dialog
// starts in, and a write that fails.
#include <gtest/gtest.h>

#include "core/settingsstore.h"
#include "finder/finderresults.h"
#include "platform/atomicfile.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

using namespace kv;
using namespace kv::finder;

namespace {

// Reads raw bytes so the test sees the exact encoding and line breaks; a file that cannot be
// opened yields the marker "<missing>", which no expectation here equals.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The ß in "Straße" is one character but two bytes in UTF-8, so the layouts below show that
// padding counts characters, not bytes.
const QStringList kWords{QStringLiteral("Haus"), QStringLiteral("Straße"), QStringLiteral("Baum")};

}  // namespace

TEST(FinderResults, WordFileLayouts) {
  test::TempEnv env;
  const QString file = env.home() + QStringLiteral("/w.txt");
  // joinWords ends every word with CRLF, the last one included.
  EXPECT_EQ(joinWords(kWords), QStringLiteral("Haus\r\nStraße\r\nBaum\r\n"));

  WordFileLayout lines;
  ASSERT_TRUE(writeWordFile(file, kWords, lines));
  // The default layout writes joinWords' text and then one CRLF more, so the file ends in an empty
  // line.
  EXPECT_EQ(readBytes(file), QByteArray("Haus\r\nStra\xC3\x9F"
                                        "e\r\nBaum\r\n\r\n"));  // ends with one empty line

  // Columns: the empty last line is a fourth entry; every entry is padded to its column's
  // longest entry plus 5.
  WordFileLayout cols;
  cols.kind = WordFileLayout::Columns;
  cols.columns = 2;
  ASSERT_TRUE(writeWordFile(file, kWords, cols));
  // Traced: the entries are Haus, Straße, Baum and the empty line, filled across rows. Column one
  // holds Haus and Baum, longest 4, width 9; column two holds Straße and the empty entry, longest
  // 6, width 11. Row two is "Baum" plus 5 spaces, then 11 spaces for the empty entry: 16 in all.
  EXPECT_EQ(text::readFile(file),
            QStringLiteral("Haus     Straße     \r\nBaum") + QString(16, u' ') + QStringLiteral("\r\n"));

  WordFileLayout blocks;
  blocks.kind = WordFileLayout::ColumnBlocks;
  blocks.columns = 2;
  blocks.blocks = 2;
  // With these settings the entries run down a column first: column one holds Haus and Straße (6 +
  // 5 = 11 wide), column two Baum and the empty entry (9 wide). Row one is "Haus" plus 7 spaces
  // and "Baum" plus 5; row two is "Straße" plus 5 and 9 spaces for the empty entry, 14 in all.
  ASSERT_TRUE(writeWordFile(file, kWords, blocks));
  EXPECT_EQ(text::readFile(file),
            QStringLiteral("Haus       Baum     \r\nStraße") + QString(14, u' ') + QStringLiteral("\r\n"));
}

TEST(FinderResults, NoWordIsLostWhateverTheColumnSettings) {
  test::TempEnv env;
  const QString file = env.home() + QStringLiteral("/w.txt");
  QStringList many;
  for (int i = 0; i < 40; ++i) many << QStringLiteral("Wort%1").arg(i);
  // Zero columns, nine columns (which do not divide 40) and an empty value must each still give
  // the column layout.
  for (const QString& columns : {QStringLiteral("0"), QStringLiteral("9"), QString()}) {
    settingsarea::save(QStringLiteral("Settings"), QStringLiteral("SaveCopyWithCol"), QStringLiteral("True"));
    settingsarea::save(QStringLiteral("Settings"), QStringLiteral("SaveCopyWithLF"), QStringLiteral("False"));
    settingsarea::save(QStringLiteral("Settings"), QStringLiteral("SaveNoColumns"), columns);
    // Reads the stored values back into the settings store, which fromSettings then uses.
    settings().GetSettings();
    const WordFileLayout l = WordFileLayout::fromSettings();
    EXPECT_EQ(l.kind, WordFileLayout::Columns);
    ASSERT_TRUE(writeWordFile(file, many, l));
    const QString out = text::readFile(file);
    // Every column entry is padded, so each word is followed by a space; the space also keeps
    // "Wort1" from matching inside "Wort10".
    for (const QString& w : many)
      EXPECT_TRUE(out.contains(w + u' ')) << w.toStdString() << " columns " << columns.toStdString();
  }
  // Puts SaveCopyWithLF back to true after the False stored in the loop.
  settings().setOption(QStringLiteral("SaveCopyWithLF"), true);
}

TEST(FinderResults, AFailedWriteIsReportedWithItsCause) {
  test::TempEnv env;
  const QString file = test::TempEnv::writeFile(env.home() + QStringLiteral("/old.txt"), "alt\r\n");
  for (WordFileLayout::Kind kind : {WordFileLayout::OneAWord, WordFileLayout::Columns, WordFileLayout::ColumnBlocks}) {
    WordFileLayout l;
    l.kind = kind;
    QString error;
    // A folder that is a file cannot hold the word file.
    EXPECT_FALSE(writeWordFile(file + QStringLiteral("/w.txt"), kWords, l, &error)) << kind;
    EXPECT_FALSE(error.isEmpty()) << kind;
  }
  // The regular file that stood in the path of each attempt keeps its bytes.
  EXPECT_EQ(readBytes(file), QByteArray("alt\r\n"));
}

TEST(FinderResults, AFailedWriteOverAnOldFileLeavesItWhole) {
  test::TempEnv env;
  const QString folder = env.home() + QStringLiteral("/Listen");
  const QString file = test::TempEnv::writeFile(folder + QStringLiteral("/alt.txt"), "Alt\r\nWort\r\n\r\n");
  // A full disk at once, and one that fills after a few bytes have gone out.
  for (qint64 after : {qint64(0), qint64(3)})
    for (WordFileLayout::Kind kind :
         {WordFileLayout::OneAWord, WordFileLayout::Columns, WordFileLayout::ColumnBlocks}) {
      WordFileLayout l;
      l.kind = kind;
      QString error;
      // Writes fail with ENOSPC once `after` bytes have gone out; the injection is switched off
      // straight after the call, so the checks and later writes are not affected.
      fileio::injectWriteFailure(ENOSPC, after);
      const bool written = writeWordFile(file, kWords, l, &error);
      fileio::injectWriteFailure(0);
      EXPECT_FALSE(written) << kind << " after " << after;
      EXPECT_FALSE(error.isEmpty()) << kind << " after " << after;
      EXPECT_EQ(readBytes(file), QByteArray("Alt\r\nWort\r\n\r\n")) << kind << " after " << after;
      // Nothing else is in the folder: no partly written or temporary file remains next to the old
      // one.
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("alt.txt")})
          << "nothing left beside it";
    }
}

TEST(FinderResults, TheSaveDialogStartsInAFolderTheLearnerCanWrite) {
  test::TempEnv env;
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Created first because a remembered folder that no longer exists is passed over, as the end of
  // this test shows.
  QDir().mkpath(docs);
  // Nothing remembered: the documents folder, never the program folder.
  EXPECT_EQ(exportStartFolder(), docs + u'/');

  const QString mine = env.home() + QStringLiteral("/Listen");
  QDir().mkpath(mine);
  // Takes a file path and remembers its folder, with a trailing slash, under section "Path", key
  // "Export".
  ASSERT_TRUE(rememberExportFolder(mine + QStringLiteral("/w.txt")));
  EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export")), mine + u'/');
  EXPECT_EQ(exportStartFolder(), mine + u'/');

  // A remembered folder that has gone is passed over.
  QDir(mine).removeRecursively();
  EXPECT_EQ(exportStartFolder(), docs + u'/');
}
