// The rich-text reader takes any bytes: it refuses a file and leaves the box alone, or fills
// the box with the text its plain-text reading gives (a beginning of it when the text is cut),
// and never fills more paragraphs than the box lays out quickly.
#include "../tests/support/rtfreading.h"
#include "fuzzsupport.h"
#include "stemgame/documents/rtfreader.h"

#include <QTextDocument>

using namespace kv;

namespace {

// Both readings with every paragraph end as "\n" (the box makes one of each line end it is
// given, and shows a paragraph separator for each).
QString paragraphsAsLines(QString text) {
  for (QChar& c : text)
    if (c == u'\r' || c == QChar::ParagraphSeparator) c = u'\n';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp(true);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString untouched = QStringLiteral("unverändert");
  QTextDocument doc;
  doc.setPlainText(untouched);
  stemgame::RtfRefusal why = stemgame::RtfRefusal::None;
  bool cut = false;
  const bool read = stemgame::ReadRtf(bytes, &doc, &why, &cut);
  const QString plain = stemgame::RtfToPlainText(bytes);
  KV_FUZZ_CHECK(read == (why == stemgame::RtfRefusal::None));
  KV_FUZZ_CHECK(read || !cut);
  if (!read) {
    KV_FUZZ_CHECK(doc.toRawText() == untouched);
    if (why == stemgame::RtfRefusal::NotRtf) KV_FUZZ_CHECK(plain.isEmpty());
    return 0;
  }
  KV_FUZZ_CHECK(stemgame::LooksLikeRtf(bytes));
  const QString shown = paragraphsAsLines(doc.toRawText());
  const QString whole = paragraphsAsLines(plain);
  if (cut)
    KV_FUZZ_CHECK(whole.startsWith(shown));
  else
    KV_FUZZ_CHECK(shown == whole);
  KV_FUZZ_CHECK(doc.blockCount() <= stemgame::kMaxDocumentParagraphs + 1);
  return 0;
}
