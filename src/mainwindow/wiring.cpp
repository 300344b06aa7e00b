#include "mainwindow/wiring.h"

#include "mainwindow/mainwindow.h"

namespace kv {

namespace {

// Within a round the rows run top to bottom: the canvas first (everything draws on it and its
// host must be in place before the others draw), then the word check, the filling operations
// and the session.
constexpr Wiring kWirings[] = {
    {"canvas", nullptr, wireCanvas},       {"words", offerWords, wireWords},
    {"fill", nullptr, wireFill},           {"session", nullptr, wireSession},
    {"options", nullptr, wireOptions},     {"finder", offerFinder, wireFinder},
    {"games", offerGames, wireGames},      {"copying", offerCopying, wireCopying},
    {"tips", offerTips, wireTips},         {"printing", nullptr, wirePrinting},
    {"webexport", nullptr, wireWebExport}, {"stemgame", offerStemGame, wireStemGame},
};

}  // namespace

GamePort& gamesOf(const MainWindow* w) { return w ? *w->ports().games : gamesNone(); }

void wireSubsystems(MainWindow& w) {
  Ports& board = w.ports();
  for (const Wiring& x : kWirings)
    if (x.offer) x.offer(w, board);
  for (const Wiring& x : kWirings) x.wire(w, board);
}

}  // namespace kv
