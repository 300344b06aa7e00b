// The web-page converter takes any text: converted in pieces of any size it gives what one
// pass gives (tags, comments, scripts and references cut by a piece's end included), and the
// few-pass replacement list gives what the list gives item by item.
#include "../tests/support/replacementreference.h"
#include "fuzzsupport.h"
#include "platform/textcodec.h"
#include "stemgame/htmltotext.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  if (size < 1) return 0;
  // The first byte sets the size of the pieces.
  const int piece = 1 + data[0] % 64;
  const QString page = text::decode(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  const QString whole = stemgame::HTML2Text(page);
  stemgame::PageConversion conv(page);
  int steps = 0;
  while (!conv.step(piece)) KV_FUZZ_CHECK(++steps <= page.size() / piece + 1);
  KV_FUZZ_CHECK(conv.finish() == whole);
  KV_FUZZ_CHECK(stemgame::ApplyReplacementList(page) == stemgame::ApplyReplacementListItemByItem(page));
  return 0;
}
