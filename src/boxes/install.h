#pragma once
namespace kv::boxes {
class BoxWindows;
// Registers the program's own boxes with the prompt service (called once at start-up); the
// boxes' windows returned serve until the next install.
BoxWindows& install();
}  // namespace kv::boxes
