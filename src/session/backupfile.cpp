/*
 * Encodes and decodes backup records as a flat little-endian byte stream: each record is key,
 * kind, x, y, text and index in that fixed order, each text as a 16-bit length and then its bytes.
 * encodeBackup writes through putText and putFloat, and decodeBackup reads back through Reader.
 */
#include "session/backupfile.h"

#include "platform/textcodec.h"

#include <QtEndian>
#include <cstring>

namespace kv::session {
namespace {

QByteArray cutToLength(const QString& s) {
  QByteArray b = text::encode(s);
  if (b.size() <= 0xFFFF) return b;
  // b[n] is the first byte dropped. If a 3-byte character starts at 0xFFFE, b[0xFFFF] is a
  // continuation byte, so n steps back to 0xFFFE and the whole character is dropped.
  int n = 0xFFFF;
  // Step back to the first byte of a UTF-8 sequence so the cut text stays valid.
  while (n > 0 && (static_cast<unsigned char>(b[n]) & 0xC0) == 0x80) --n;
  return b.left(n);
}

void putText(QByteArray& out, const QString& s) {
  const QByteArray b = cutToLength(s);
  char len[2];
  qToLittleEndian<quint16>(static_cast<quint16>(b.size()), len);
  out.append(len, 2);
  out.append(b);
}

void putFloat(QByteArray& out, float v) {
  quint32 bits;
  // The float's raw bits are stored, so the value reads back exactly, NaN and infinities included.
  std::memcpy(&bits, &v, 4);
  char b[4];
  qToLittleEndian<quint32>(bits, b);
  out.append(b, 4);
}

// Reads from a byte range and never past its end; every take says whether it fitted.
class Reader {
 public:
  explicit Reader(const QByteArray& b) : data_(b.constData()), size_(b.size()) {}
  qsizetype remaining() const { return size_ - pos_; }
  bool takeU16(quint16& v) {
    if (remaining() < 2) return false;
    v = qFromLittleEndian<quint16>(data_ + pos_);
    pos_ += 2;
    return true;
  }
  bool takeBytes(qsizetype n, QByteArray& out) {
    if (remaining() < n) return false;
    out = QByteArray(data_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool takeText(QString& s) {
    quint16 len = 0;
    QByteArray b;
    if (!takeU16(len) || !takeBytes(len, b)) return false;
    s = text::decode(b);
    return true;
  }
  bool takeFloat(float& v) {
    if (remaining() < 4) return false;
    const quint32 bits = qFromLittleEndian<quint32>(data_ + pos_);
    std::memcpy(&v, &bits, 4);
    pos_ += 4;
    return true;
  }

 private:
  const char* data_;
  qsizetype size_;
  qsizetype pos_ = 0;
};

}  // namespace

QByteArray encodeBackup(const std::vector<BackupRecord>& records) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(records.size()) * 32);
  for (const BackupRecord& r : records) {
    putText(out, r.key);
    putText(out, r.kind);
    putFloat(out, r.x);
    putFloat(out, r.y);
    putText(out, r.text);
    char idx[2];
    qToLittleEndian<qint16>(r.index, idx);
    out.append(idx, 2);
  }
  return out;
}

BackupReadResult decodeBackup(const QByteArray& bytes) {
  BackupReadResult result;
  Reader in(bytes);
  // A record cut short is dropped and marks the result truncated, and the records before it are
  // kept; empty input gives no records and no truncation.
  while (in.remaining() > 0) {
    BackupRecord r;
    quint16 index = 0;
    if (!in.takeText(r.key) || !in.takeText(r.kind) || !in.takeFloat(r.x) || !in.takeFloat(r.y) ||
        !in.takeText(r.text) || !in.takeU16(index)) {
      result.truncated = true;
      break;
    }
    // The index is read unsigned and cast back, so a stored 0xFFFF comes back as -1.
    r.index = static_cast<int16_t>(index);
    result.records.push_back(std::move(r));
  }
  return result;
}

QString backupKindOf(uint32_t backColor) {
  // Only these three exact values have a kind; any other value, even one differing only in the top
  // byte, gives empty.
  switch (backColor) {
    case 0xFFFF:
      return QStringLiteral("P");
    case 255:
      return QStringLiteral("M");
    case 0xFF0000:
      return QStringLiteral("S");
    default:
      return {};
  }
}

}  // namespace kv::session
