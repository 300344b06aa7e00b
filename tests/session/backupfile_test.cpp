/*
 * Tests the backup file's byte format: encodeBackup turns a list of BackupRecord into bytes, and
 * decodeBackup reads them back as records plus a truncated flag. In each test the first record is
 * the empty canvas record, sixteen zero bytes. Each later record holds a length-prefixed key, kind
 * and text, two floats and a two-byte index, all little-endian. The tests check exact bytes, round
 * trips, Windows-1252 texts, every cut of a file, and lengths that run past the end.
 */
#include <gtest/gtest.h>

#include "session/backupfile.h"

using kv::session::BackupRecord;
using kv::session::decodeBackup;
using kv::session::encodeBackup;

namespace {
BackupRecord empty() { return BackupRecord{}; }
}  // namespace

TEST(BackupFormat, EmptyCanvasIsSixteenZeroBytes) {
  const QByteArray bytes = encodeBackup({empty()});
  EXPECT_EQ(bytes, QByteArray(16, '\0'));
  const auto back = decodeBackup(bytes);
  ASSERT_EQ(back.records.size(), 1u);
  EXPECT_EQ(back.records[0], empty());
  EXPECT_FALSE(back.truncated);
}

TEST(BackupFormat, OnePrefixGivesTheDocumentedBytes) {
  const QByteArray bytes = encodeBackup({empty(), BackupRecord{"M1", "P", 12.0f, 5.0f, "ver", 1}});
  // Worked layout after the empty record: key length 2, "M1", kind length 1, "P", 12.0 as
  // 00004041, 5.0 as 0000A040, text length 3, "ver", index 1. That is 16+2+2+2+1+4+4+2+3+2 = 38
  // bytes.
  const QByteArray expected = QByteArray(16, '\0') + QByteArray::fromHex(
                                                         "0200"
                                                         "4D31"
                                                         "0100"
                                                         "50"
                                                         "00004041"
                                                         "0000A040"
                                                         "0300"
                                                         "766572"
                                                         "0100");
  EXPECT_EQ(bytes.size(), 38);
  EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(BackupFormat, RoundTripKeepsEveryField) {
  std::vector<BackupRecord> records{empty()};
  records.push_back({"M1", "M", -32768.0f, 32767.0f, QStringLiteral("Häuser ß"), 1});
  records.push_back({"M3", "S", 0.5f, 1e6f, QString(), 2});
  for (int i = 3; i <= 2500; ++i)  // more than the 2,000 an older reader stopped at
    records.push_back(
        {"M" + QString::number(i + 1), "P", float(i), float(-i), "t" + QString::number(i), static_cast<int16_t>(i)});
  const auto back = decodeBackup(encodeBackup(records));
  EXPECT_FALSE(back.truncated);
  EXPECT_EQ(back.records, records);
}

TEST(BackupFormat, TextsWrittenOnWindowsReadAsWindows1252) {
  // Key "M1", kind "M", x 1, y 2, text "Bär" in Windows-1252, index 1.
  QByteArray bytes = QByteArray(16, '\0') +
                     QByteArray::fromHex(
                         "02004D3101004D"
                         "0000803F"
                         "00000040") +
                     QByteArray::fromHex("0300") + QByteArray("B\xE4r", 3) + QByteArray::fromHex("0100");
  // Byte E4 on its own is not valid UTF-8, yet the text must come back as "Bär", its Windows-1252
  // reading.
  const auto back = decodeBackup(bytes);
  ASSERT_EQ(back.records.size(), 2u);
  EXPECT_EQ(back.records[1].text, QStringLiteral("Bär"));
  EXPECT_EQ(back.records[1].x, 1.0f);
  EXPECT_EQ(back.records[1].y, 2.0f);
}

// Every cut of a file yields exactly the records that lie wholly before the cut, and never
// reads past it (the sanitizer run and the length checks catch any overrun).
TEST(BackupFormat, TruncatedFileYieldsOnlyWholeRecords) {
  const std::vector<BackupRecord> records{empty(), {"M1", "P", 1, 2, "ab", 1}, {"M2", "S", 3, 4, "cde", 2}};
  const QByteArray full = encodeBackup(records);
  // Record ends: 16 after the empty record, then 37 after M1's 21 bytes (2+2 key, 2+1 kind, 8
  // floats, 2+2 text, 2 index), then the file's end.
  const int ends[] = {16, 16 + 16 + 2 + 1 + 2, int(full.size())};
  for (int cut = 0; cut <= full.size(); ++cut) {
    const auto back = decodeBackup(full.left(cut));
    size_t whole = 0;
    for (int e : ends)
      if (cut >= e) ++whole;
    ASSERT_EQ(back.records.size(), whole) << "cut at " << cut;
    // Truncation is reported only for a cut that falls inside a record. Zero bytes read as no
    // records and no truncation.
    EXPECT_EQ(back.truncated, cut != 0 && cut != ends[0] && cut != ends[1] && cut != ends[2]) << "cut at " << cut;
    for (size_t i = 0; i < whole; ++i) EXPECT_EQ(back.records[i], records[i]);
  }
}

TEST(BackupFormat, LengthsReachingPastTheEndAreNotTrusted) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"huge key length", QByteArray::fromHex("FFFF4D31")},
      {"huge kind length", QByteArray::fromHex("02004D31FFFF50")},
      {"huge text length", QByteArray::fromHex("02004D3101005000004041"
                                               "0000A040"
                                               "FFFF7665")},
      {"index cut in half", QByteArray::fromHex("0000"
                                                "0000"
                                                "00000000"
                                                "00000000"
                                                "0000"
                                                "00")},
  };
  for (const auto& c : cases) {
    // Each case follows one whole empty record. A length of FFFF (65535) claims more bytes than
    // remain, and the last case stops one byte into the index. Only the empty record may come
    // back.
    const auto back = decodeBackup(QByteArray(16, '\0') + c.bytes);
    EXPECT_EQ(back.records.size(), 1u) << c.name;
    EXPECT_TRUE(back.truncated) << c.name;
  }
}
