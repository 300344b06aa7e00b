// A web archive's reader takes any bytes: it finds a page or none, never a page larger than the
// archive (undoing a transfer encoding only shrinks), and a page it finds converts; an XML page's
// reader and the look at a file's beginning take any bytes too, and a text without its
// byte-order mark is given one or left as it is.
#include "../tests/support/webpagetext.h"
#include "fuzzsupport.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webarchive.h"
#include "stemgame/documents/xmlpage.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  stemgame::PageRules rules = stemgame::PageRules::Html;
  const std::optional<QString> page = stemgame::WebArchivePage(bytes, &rules);
  if (page) {
    KV_FUZZ_CHECK(page->size() <= bytes.size());
    stemgame::webPageText(*page, QString(), nullptr, rules);
  }
  stemgame::KindOfContent(bytes);
  stemgame::KindOfChosenFile(QStringLiteral("seite.rtf"), bytes);
  QByteArray marked = bytes;
  stemgame::MarkUnmarkedUtf16(marked);
  KV_FUZZ_CHECK(marked == bytes || (marked.size() == bytes.size() + 2 && marked.endsWith(bytes) &&
                                    (marked.startsWith("\xFF\xFE") || marked.startsWith("\xFE\xFF"))));
  stemgame::IsReadableText(marked);
  if (const std::optional<QString> xml = stemgame::XmlPageText(bytes))
    stemgame::webPageText(*xml, QString(), nullptr, stemgame::PageRules::Xml);
  return 0;
}
