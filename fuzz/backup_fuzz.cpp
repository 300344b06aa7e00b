// The backup reader takes any bytes and never reads past them. What it read, written again,
// reads back whole, record for record: the same position, the same coordinates (NaN as NaN),
// and the same key, kind and text, but for two cases where that string is not compared: one
// that begins with U+FEFF (bytes of UTF-16 with more than one byte-order mark), which written as
// UTF-8 begins with that set's mark, which every text reader skips, as the text codec's harness
// states; and a text longer in UTF-8 than a 16-bit length allows, which writing cuts.
#include "fuzzsupport.h"
#include "session/backupfile.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const session::BackupReadResult r =
      session::decodeBackup(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  // Texts that came in as Windows-1252 are written back as UTF-8; compare what the records
  // say, not the bytes.
  const session::BackupReadResult again = session::decodeBackup(session::encodeBackup(r.records));
  const auto same = [](const QString& read, const QString& readAgain) {
    return read == readAgain || read.startsWith(QChar(0xFEFF));
  };
  KV_FUZZ_CHECK(!again.truncated);
  KV_FUZZ_CHECK(again.records.size() == r.records.size());
  for (size_t i = 0; i < r.records.size(); ++i) {
    const auto& a = r.records[i];
    const auto& b = again.records[i];
    KV_FUZZ_CHECK(same(a.kind, b.kind) && same(a.key, b.key) && a.index == b.index);
    KV_FUZZ_CHECK((a.x == b.x || (a.x != a.x && b.x != b.x)) && (a.y == b.y || (a.y != a.y && b.y != b.y)));
    KV_FUZZ_CHECK(same(a.text, b.text) || a.text.toUtf8().size() > 32767);
  }
  return 0;
}
