#pragma once
// What the stem game's long loops (the web-page conversion, the split into words) need of the
// window they run in: its progress bar and a way to let window events through. The window
// passes its own; tests pass a recording one or none.
namespace kv::stemgame {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // The bar refuses values outside its range and a maximum not above 0; a refused value
  // keeps the earlier one (the caller goes on either way).
  virtual void setMax(int) {}
  virtual void setValue(int) {}
  virtual int value() const { return 0; }
  virtual void setVisible(bool) {}
  // Lets pending window events run. False when the window went away meanwhile: the loop
  // stops at once and its result is thrown away by the caller.
  virtual bool pump() { return true; }
  // Runs pump() only when input waits (the cheap check of long loops).
  virtual bool pumpIfPending();
};

}  // namespace kv::stemgame
