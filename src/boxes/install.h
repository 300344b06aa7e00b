#pragma once
namespace kv::boxes {
// Registers the program's own boxes with the prompt service (called once at start-up).
void install();
}  // namespace kv::boxes
