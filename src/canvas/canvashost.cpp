#include "canvas/canvashost.h"

#include "canvas/canvasstate.h"

namespace kv {

void setCanvasHost(CanvasState& board, CanvasHost* host) {
  board.host = host;
  // The kind buttons show the counters as captions.
  board.counters.onChanged = [&board] {
    if (CanvasHost* h = board.host) h->filterChanged();
  };
}

}  // namespace kv
