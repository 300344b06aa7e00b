// The session reader takes any text; the tiles it read, written again, read back the same.
#include "fuzzsupport.h"
#include "platform/textcodec.h"
#include "session/backupfile.h"
#include "session/sessionfile.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QString text = text::decodeUncomposed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const session::SessionContent c = session::parseSession(text);
  if (c.invalid) return 0;
  std::vector<session::SessionTile> tiles;
  for (const auto& t : c.tiles) {
    // Only tiles of a kind are written; texts of one line that fit a value come back whole.
    if (session::backupKindOf(t.backColor).isEmpty()) continue;
    if (t.text.size() > 700 || t.text != text::oneLine(t.text)) continue;
    tiles.push_back({t.backColor, t.x, t.y, t.text});
  }
  const session::SessionContent again = session::parseSession(session::writeSessionText(tiles, QString()));
  KV_FUZZ_CHECK(!again.invalid);
  KV_FUZZ_CHECK(again.tiles.size() == tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    KV_FUZZ_CHECK(again.tiles[i].x == tiles[i].left);
    KV_FUZZ_CHECK(again.tiles[i].y == tiles[i].top);
    KV_FUZZ_CHECK(again.tiles[i].backColor == tiles[i].backColor);
    KV_FUZZ_CHECK(again.tiles[i].text == tiles[i].text.trimmed() || again.tiles[i].text == tiles[i].text);
  }
  return 0;
}
