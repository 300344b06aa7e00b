#pragma once
// The board and the word material of a test. They live in the test's registry, so the reset
// between tests gives each test a fresh pair; a test that builds a main window hands it
// these (MainWindow(canvasState(), wordsState())), so that what the test reads is the window's.
#include "canvas/canvasstate.h"
#include "platform/program.h"
#include "words/wordsstate.h"

namespace kv {

inline CanvasState& canvasState() { return program().state<CanvasState>(); }
inline WordsState& wordsState() { return program().state<WordsState>(); }

}  // namespace kv
