#pragma once
// Registers the four boxes' windows with the prompt service.
namespace kv::boxes {
void installBoxWidgets();
}  // namespace kv::boxes
