#include "mainwindow/wiring.h"

#include "core/program.h"

namespace kv {

namespace {

// Within a round the rows run top to bottom: the canvas first (everything draws on it and its
// host must be in place before the others draw), then the word check, the filling operations
// and the session.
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
