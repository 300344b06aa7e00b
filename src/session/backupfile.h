#pragma once
// The backup file's records: little-endian, no header, record 0 always empty, then one
// record per prefix, stem or suffix tile in canvas order.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace kv::session {

struct BackupRecord {
  QString key;   // "M" and the tile's position on the canvas (1 for the first)
  QString kind;  // "P" prefix, "M" stem, "S" suffix; empty in record 0
  float x = 0;
  float y = 0;
  QString text;
  int16_t index = 0;  // the record's own position

  bool operator==(const BackupRecord&) const = default;
};

// Bytes of all records, record 0 first. Texts are stored as UTF-8; a text longer than a
// 16-bit length allows is cut at a character boundary.
QByteArray encodeBackup(const std::vector<BackupRecord>& records);

struct BackupReadResult {
  std::vector<BackupRecord> records;  // every complete record, record 0 included
  bool truncated = false;             // the bytes ended inside a record
};
// Reads records until the bytes end. A record whose lengths reach past the end is not taken
// and ends reading. Texts read as UTF-8 when valid, else as Windows-1252 (files written on
// Windows).
BackupReadResult decodeBackup(const QByteArray& bytes);

// The kind letter of a tile's back colour; empty for a colour that is no kind.
QString backupKindOf(uint32_t backColor);

}  // namespace kv::session
