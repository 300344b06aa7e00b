#pragma once
// What long work that runs in steps (a web page's conversion, a split into words, a word
// generation) shows of its progress and reads of a stop. Its owner's mode passes its own;
// tests pass a recording one or none.
#include <QString>

namespace kv {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // The bar refuses values outside its range and a maximum not above 0; a refused value
  // keeps the earlier one (the caller goes on either way).
  virtual void setMax(int) {}
  virtual void setValue(int) {}
  virtual int value() const { return 0; }
  virtual void setVisible(bool) {}
  // The text on the bar ("12 Wörter vorbereitet").
  virtual void setCaption(const QString&) {}
  // Read before every step that may be the last: true ends the work with what it made.
  virtual bool stopRequested() const { return false; }
};

}  // namespace kv
