#pragma once
// The main menu's rows as their subsystems spell them, with nothing to run: for tests that
// build the menus without the subsystems attached. A command a test needs it registers itself
// (RegisterMenuCommand keeps the look). They are filed on `board`.
namespace kv {
struct CanvasState;
}

namespace kv::test {

void registerMenuLooks(CanvasState& board);

}  // namespace kv::test
