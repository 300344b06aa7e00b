// Best-list files: any text reads; a list read and written once reads back as written, with
// no place damaged (the timed games' ten places and the stem game's list alike).
#include "fuzzsupport.h"
#include "games/scorelist.h"
#include "platform/textcodec.h"
#include "stemgame/bestlist.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QString text = text::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

  int damaged = 0;
  const QString written = games::ScoreList::parse(text, &damaged).serialize();
  KV_FUZZ_CHECK(damaged >= 0 && damaged <= games::ScoreList::Places);
  const games::ScoreList back = games::ScoreList::parse(written, &damaged);
  KV_FUZZ_CHECK(damaged == 0);
  KV_FUZZ_CHECK(back.serialize() == written);

  stemgame::BestList list = stemgame::DefaultBestList();
  if (!stemgame::ParseBestList(text, list)) return 0;
  stemgame::BestList again = stemgame::DefaultBestList(QStringLiteral("x"));
  KV_FUZZ_CHECK(stemgame::ParseBestList(stemgame::BestListText(list), again));
  for (size_t i = 0; i < 10; ++i) {
    KV_FUZZ_CHECK(again.names[i] == stemgame::StoredName(list.names[i]));
    KV_FUZZ_CHECK(again.scores[i] == list.scores[i]);
  }
  return 0;
}
