#include "words/wordsports.h"

#include "core/program.h"

namespace kv {

namespace {
class NoHost : public WordsHost {
 public:
  void refill(bool) override {}
};

WordsPorts& handed() { return program().state<WordsPorts>(); }
}  // namespace

void handWordsPorts(const WordsPorts& ports) {
  WordsPorts& p = handed();
  if (ports.host) p.host = ports.host;
  if (ports.copying) p.copying = ports.copying;
  if (ports.games) p.games = ports.games;
  if (ports.tips) p.tips = ports.tips;
}

WordsHost& wordsHost() {
  static NoHost none;
  WordsHost* h = handed().host;
  return h ? *h : none;
}
CopyingPort& wordsCopying() {
  CopyingPort* c = handed().copying;
  return c ? *c : copyingNone();
}
GamePort& wordsGames() {
  GamePort* g = handed().games;
  return g ? *g : gamesNone();
}
TipsPort& wordsTips() {
  TipsPort* t = handed().tips;
  return t ? *t : tipsNone();
}

}  // namespace kv
