// Any bytes decode, in every set the program reads; what the program writes (UTF-8) decodes to the same text; the
// word-list loader's line rules never keep an empty or untrimmed line.
#include "fuzzsupport.h"
#include "platform/textcodec.h"
#include "words/wordsets.h"

#include <QFile>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = text::decode(bytes);
  KV_FUZZ_CHECK(text::decode(text::encode(text)) == text || text.startsWith(QChar(0xFEFF)));
  KV_FUZZ_CHECK(text::ucase(text).size() == text.size() && text::lcase(text).size() == text.size());
  // Every set reads any bytes, never into more characters than bytes.
  for (const auto charset : {text::Charset::Utf8, text::Charset::Utf16LE, text::Charset::Utf16BE,
                             text::Charset::Windows1252, text::Charset::Latin9})
    KV_FUZZ_CHECK(text::decodeAs(bytes, charset).size() <= bytes.size());
  for (const QString& line : text::splitLines(text)) KV_FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));

  const QString file = fuzz::scratchFile("words.txt");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  f.write(bytes);
  f.close();
  bool ok = false;
  const QStringList words = ReadWordFile(file, &ok);
  KV_FUZZ_CHECK(ok);
  for (qsizetype i = 0; i < words.size(); ++i) {
    KV_FUZZ_CHECK(!words[i].isEmpty());
    KV_FUZZ_CHECK(TrimBlanks(words[i]) == words[i]);
  }
  return 0;
}
