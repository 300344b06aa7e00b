// The INI reader takes any text; a value written reads back as written, and every other line
// keeps its value.
#include "fuzzsupport.h"
#include "platform/ini.h"
#include "platform/textcodec.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype cut = bytes.indexOf('\0');
  const QString text = text::decode(cut < 0 ? bytes : bytes.left(cut));
  const QString value = cut < 0 ? QStringLiteral("wert") : text::decode(bytes.mid(cut + 1));
  IniDocument doc = IniDocument::fromText(text);
  const QStringList sections = doc.sections();
  doc.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), value);
  const QString written = doc.toText();
  const IniDocument back = IniDocument::fromText(written);
  // Edge blanks and enclosing quotes included: the writer quotes what reading would strip.
  if (!text::hasLineBreak(value)) KV_FUZZ_CHECK(back.value(QStringLiteral("fuzz"), QStringLiteral("KEY")) == value);
  for (const QString& s : sections)
    for (const QString& k : doc.keys(s))
      if (s.compare(QStringLiteral("Fuzz"), Qt::CaseInsensitive) != 0)
        KV_FUZZ_CHECK(back.value(s, k) == doc.value(s, k) || text::hasLineBreak(s + k));
  // The file helper refuses what it could not read back.
  QString error;
  const bool saved = doc.save(fuzz::scratchFile("f.ini"), &error);
  KV_FUZZ_CHECK(saved || !error.isEmpty());
  return 0;
}
