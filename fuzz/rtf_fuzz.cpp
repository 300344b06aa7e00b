// The rich-text reader takes any bytes: it refuses a file and leaves the box alone, or fills
// the box, a second reading with the same text, and never fills more paragraphs than the box
// lays out quickly.
#include "fuzzsupport.h"
#include "stemgame/rtfreader.h"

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
  KV_FUZZ_CHECK(read == (why == stemgame::RtfRefusal::None));
  KV_FUZZ_CHECK(read || !cut);
  if (!read) {
    KV_FUZZ_CHECK(doc.toRawText() == untouched);
    if (why == stemgame::RtfRefusal::NotRtf) KV_FUZZ_CHECK(!stemgame::LooksLikeRtf(bytes));
    return 0;
  }
  KV_FUZZ_CHECK(stemgame::LooksLikeRtf(bytes));
  QTextDocument again;
  bool cutAgain = false;
  KV_FUZZ_CHECK(stemgame::ReadRtf(bytes, &again, nullptr, &cutAgain));
  KV_FUZZ_CHECK(cutAgain == cut && paragraphsAsLines(again.toRawText()) == paragraphsAsLines(doc.toRawText()));
  KV_FUZZ_CHECK(doc.blockCount() <= stemgame::kMaxDocumentParagraphs + 1);
  return 0;
}
