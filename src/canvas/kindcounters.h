#pragma once
// The tile counters shown as the captions of the four kind buttons (0 stems, 1 prefixes,
// 2 suffixes, 3 the total). They exist as texts: other parts of the program read a caption's
// number as the count of that kind, and every change goes through the forms below.
#include "canvas/morphemecoll.h"

#include <QString>
#include <array>
#include <functional>

namespace kv {

class KindCounters {
 public:
  KindCounters();

  const QString& caption(int index) const { return captions_.at(size_t(index)); }
  // Numeric value of a caption (0 for a caption that is no number).
  int value(int index) const { return values_.at(size_t(index)); }
  void setCaption(int index, const QString& text);
  // The caption of a number: the same as setCaption(index, QString::number(n)).
  void setNumber(int index, int n);

  void addOne(int kind);
  // Lowers a kind's count by one; a count never goes below 0.
  void subtractOne(int kind);
  void reset(int kind);
  // Total := 16-bit sum of the three kind captions. On overflow the total keeps its text and
  // false is returned (the caller logs it).
  bool updateTotal();
  // Counts every tile of each kind anew and sets the total.
  void recount(const MorphemeColl& coll);
  // Sets the three kinds' counts known otherwise, and the total, as a recount would.
  void setCounts(const std::array<int, 3>& perKind);

  // Called after any caption changed (the kind buttons show them).
  std::function<void()> onChanged;

 private:
  void notify() {
    if (onChanged) onChanged();
  }
  std::array<QString, 4> captions_;
  // The captions' numbers, read once when a caption is set (a spread asks them per tile).
  std::array<int, 4> values_{};
};

}  // namespace kv
