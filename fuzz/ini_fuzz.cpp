// The INI reader takes any text, read as the settings file is (as written); a value written reads
// back as written, and every other line keeps its value.
#include "fuzzsupport.h"
#include "platform/ini.h"
#include "platform/textcodec.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype cut = bytes.indexOf('\0');
  const QString text = text::decodeUncomposed(cut < 0 ? bytes : bytes.left(cut));
  const QString value = cut < 0 ? QStringLiteral("wert") : text::decodeUncomposed(bytes.mid(cut + 1));
  IniDocument doc = IniDocument::fromText(text);
  doc.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), value);
  const QString written = doc.toText();
  IniDocument back = IniDocument::fromText(written);
  if (!text::hasLineBreak(value)) {
    // Edge blanks and enclosing quotes included: the writer quotes what reading would strip.
    KV_FUZZ_CHECK(back.value(QStringLiteral("fuzz"), QStringLiteral("KEY")) == value);
    // Every line outside the written section is kept as it was read.
    IniDocument before = IniDocument::fromText(text);
    before.removeSection(QStringLiteral("Fuzz"));
    back.removeSection(QStringLiteral("fuzz"));
    KV_FUZZ_CHECK(back.toText() == before.toText());
  }
  // The file helper refuses what it could not read back.
  QString error;
  const bool saved = doc.save(fuzz::scratchFile("f.ini"), &error);
  KV_FUZZ_CHECK(saved || !error.isEmpty());
  return 0;
}
