// A web archive's reader takes any bytes: it finds a page or none, never a page larger than the
// archive (undoing a transfer encoding only shrinks), and a page it finds converts; an XML page's
// reader and the look at a nameless file's beginning take any bytes too.
#include "../tests/support/pageconversion.h"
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
    stemgame::convertedPage(*page, QString(), nullptr, rules);
  }
  stemgame::KindOfContent(bytes);
  if (const std::optional<QString> xml = stemgame::XmlPageText(bytes))
    stemgame::convertedPage(*xml, QString(), nullptr, stemgame::PageRules::Xml);
  return 0;
}
