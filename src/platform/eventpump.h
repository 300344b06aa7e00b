#pragma once
// Long loops stay responsive by letting window events run now and then. InputPending() is a
// cheap timer check: true when about 30 ms have passed since the last event pass.
namespace kv {

bool InputPending();
// Lets pending window events run (and restarts the InputPending interval).
void DoEvents();
// Both in one: runs events when InputPending() says so.
inline void PumpIfPending() {
  if (InputPending()) DoEvents();
}

}  // namespace kv
