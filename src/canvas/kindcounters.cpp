/*
 * Keeps the four kind-button captions and their numbers together. Every setter writes both the
 * text and its number and then calls `onChanged`. Slot 3 holds a 16-bit total of the other three.
 */
#include "canvas/kindcounters.h"

#include "platform/convert.h"

#include <cmath>

namespace kv {

KindCounters::KindCounters() { captions_.fill(QStringLiteral("0")); }

namespace {
int numberOf(const QString& caption) {
  const double v = convert::val(caption);
  // A value that is not finite counts as 0.
  return std::isfinite(v) ? int(v) : 0;
}
}  // namespace

void KindCounters::setCaption(int index, const QString& text) {
  if (index < 0 || index > 3) return;
  captions_[size_t(index)] = text;
  values_[size_t(index)] = numberOf(text);
  notify();
}

void KindCounters::setNumber(int index, int n) {
  if (index < 0 || index > 3) return;
  captions_[size_t(index)] = QString::number(n);
  values_[size_t(index)] = n;
  notify();
}

void KindCounters::addOne(int kind) {
  if (kind < 0 || kind > 2) return;
  setNumber(kind, value(kind) + 1);
}

void KindCounters::subtractOne(int kind) {
  if (kind < 0 || kind > 2) return;
  setNumber(kind, std::max(0, value(kind) - 1));
}

// Unlike `addOne`, this also accepts index 3, the total.
void KindCounters::reset(int kind) { setNumber(kind, 0); }

bool KindCounters::updateTotal() {
  int sum = 0;
  for (int k = 0; k < 3; ++k) {
    // The total is summed from the caption texts, not from `values_`. A text that does not fit 16
    // bits, or a running sum that leaves that range, returns false before the total changes.
    auto v = convert::toInt16(convert::val(captions_[size_t(k)]));
    if (!v) return false;
    sum += *v;
    if (sum > 32767 || sum < -32768) return false;
  }
  setCaption(KindAll, QString::number(sum));
  return true;
}

void KindCounters::recount(const MorphemeColl& coll) {
  std::array<int, 3> n{0, 0, 0};
  for (const auto& t : coll) {
    const int k = t->kind();
    // Tiles of a negative kind are not counted.
    if (k >= 0) ++n[size_t(k)];
  }
  setCounts(n);
}

void KindCounters::setCounts(const std::array<int, 3>& perKind) {
  for (int k = 0; k < 3; ++k) {
    captions_[size_t(k)] = QString::number(perKind[size_t(k)]);
    values_[size_t(k)] = perKind[size_t(k)];
  }
  // A successful `updateTotal` has already notified through `setCaption`. This call covers the
  // failure case, so listeners still learn of the changed kinds.
  if (!updateTotal()) notify();
}

}  // namespace kv
