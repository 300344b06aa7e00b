#include "words/wordsports.h"

namespace kv {

namespace {
class NoWordsHost : public WordsHost {
 public:
  void refill(bool) override {}
};
}  // namespace

void WordsPorts::take(const WordsPorts& handed) {
  // Only non-null entries replace: handing just a host keeps the copying, games and tips ports
  // held before.
  if (handed.host) host = handed.host;
  if (handed.copying) copying = handed.copying;
  if (handed.games) games = handed.games;
  if (handed.tips) tips = handed.tips;
}

WordsHost& WordsPorts::hostOrNone() const {
  static NoWordsHost none;
  return host ? *host : none;
}
CopyingPort& WordsPorts::copyingOrNone() const { return copying ? *copying : copyingNone(); }
GamePort& WordsPorts::gamesOrNone() const { return games ? *games : gamesNone(); }
TipsPort& WordsPorts::tipsOrNone() const { return tips ? *tips : tipsNone(); }

}  // namespace kv
