#pragma once
// What the stem game's long work (the web-page conversion, the split into words) shows of its
// progress. The stem game's mode passes its own; tests pass a recording one or none.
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
};

}  // namespace kv::stemgame
