// The tip files take any bytes: a tip is what the INI reader finds in its section, cut as
// the INI reader cuts values, with every "<BR>" made a line break. The input is the file's
// text, then optionally a zero byte and the dictionary's path.
#include "fuzzsupport.h"
#include "platform/ini.h"
#include "platform/textcodec.h"
#include "tips/tipfiles.h"

#include <QFile>

using namespace kv;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype cut = bytes.indexOf('\0');
  const QByteArray file = cut < 0 ? bytes : bytes.left(cut);
  const QString lexicon =
      cut < 0 ? QStringLiteral("/usr/share/kalvento/Hauptbausteine.lex") : text::decode(bytes.mid(cut + 1));
  const QString folder = fuzz::scratchFile("");
  if (!writeFile(folder + "lextip.ini", file) || !writeFile(folder + "vokaltip.ini", file)) return 0;
  const IniDocument doc = IniDocument::fromText(text::decode(file));
  const auto tipOf = [&doc](const QString& section) {
    return doc.value(section, QStringLiteral("Tipp")).left(kIniValueMax);
  };

  const QString section = lexiconTipSection(lexicon);
  KV_FUZZ_CHECK(!section.contains(u'/') && !section.contains(u'\\'));
  KV_FUZZ_CHECK(!text::lcase(section).endsWith(QLatin1String(".lex")));

  const TipText lex = lexiconTip(folder, lexicon);
  KV_FUZZ_CHECK(lex.status == (tipOf(QStringLiteral("hauptbausteine")).isEmpty() ? TipText::Damaged : TipText::Ok));
  if (lex.status == TipText::Ok && !section.isEmpty()) KV_FUZZ_CHECK(lex.text == tipLineBreaks(tipOf(section)));
  KV_FUZZ_CHECK(!lex.text.contains(QLatin1String("<BR>")));

  for (const char* vowel : {"KURZ", "LANG"}) {
    const TipText v = vokalTip(folder, QString::fromLatin1(vowel));
    KV_FUZZ_CHECK(v.status == (tipOf(QStringLiteral("Kurzvokal")).isEmpty() ? TipText::Damaged : TipText::Ok));
    if (v.status == TipText::Ok)
      KV_FUZZ_CHECK(v.text == tipLineBreaks(tipOf(QString::fromLatin1(vowel) == QLatin1String("KURZ")
                                                      ? QStringLiteral("Kurzvokal")
                                                      : QStringLiteral("Langvokal"))));
  }
  return 0;
}
