#include "canvas/canvashost.h"

#include "canvas/canvasstate.h"
#include "core/program.h"

namespace kv {

namespace {
struct HostState {
  CanvasHost* host = nullptr;
};
}  // namespace

void setCanvasHost(CanvasHost* host) {
  program().state<HostState>().host = host;
  // The kind buttons show the counters as captions.
  canvasState().counters.onChanged = [] {
    if (CanvasHost* h = canvasHost()) h->filterChanged();
  };
}

CanvasHost* canvasHost() { return program().state<HostState>().host; }

}  // namespace kv
