#include "mainwindow/wiring.h"

#include "core/program.h"

namespace kv {

namespace {

// Within a round the rows run top to bottom: the canvas first (everything draws on it), the
// word check before the filling operations (whose key preview reads the word box).
constexpr Wiring kWirings[] = {
    {"canvas", nullptr, wireCanvas},
    {"words", nullptr, wireWords},
    {"fill", nullptr, wireFill},
    {"session", nullptr, wireSession},
};

}  // namespace

Ports& ports() { return program().state<Ports>(); }

void wireSubsystems(frmMain& w) {
  Ports& board = ports();
  for (const Wiring& x : kWirings)
    if (x.offer) x.offer(w, board);
  for (const Wiring& x : kWirings) x.wire(w, board);
}

}  // namespace kv
