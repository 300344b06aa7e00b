// Any bytes decode, in every set and code page the program reads; what the program writes (UTF-8) decodes to the same
// text; the word-list loader's line rules never keep an empty or untrimmed line.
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
                             text::Charset::Windows1252, text::Charset::Latin9, text::Charset::Latin10})
    KV_FUZZ_CHECK(text::decodeAs(bytes, charset).size() <= bytes.size());
  // So does every code page a rich-text file names, and what is not valid shows as U+FFFD, not as
  // the converter's substitute U+001A.
  text::CodePageDecoder codePages;
  const bool holds1A = bytes.contains('\x1A');
  for (const int codePage : {437, 850, 932, 936, 949, 950, 1250, 1251, 1252, 1255, 10000, 65001}) {
    const QString read = codePages.decode(bytes, codePage);
    KV_FUZZ_CHECK(read.size() <= bytes.size());
    KV_FUZZ_CHECK(holds1A || !read.contains(QChar(0x1A)));
  }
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
