/*
 * Keeps the built text in the first used_ characters of buffer_, with blank filling after it, and
 * Capacity() is buffer_'s size. Each writing call asks growTo for room first and then overwrites
 * or shifts within the buffer. Only growTo, the empty setTheString and HeapMinimize change the
 * capacity.
 */
#include "core/stringbuilder.h"

#include "platform/textcodec.h"

#include "platform/vb.h"

namespace kv {

void cStringBuilder::growTo(int needed) {
  int cap = buffer_.size();
  if (cap >= needed) return;
  // Rounds the shortfall up to whole chunks: capacity 8192, needed 8200 and chunk 8192 give (8 +
  // 8191) / 8192 = 1 chunk, so the capacity becomes 16384.
  int chunks = (needed - cap + chunk_ - 1) / chunk_;
  buffer_.append(QString(chunks * chunk_, u' '));
}

void cStringBuilder::setTheString(const QString& sThis) {
  if (sThis.isEmpty()) {
    buffer_.clear();
    used_ = 0;
    return;
  }
  growTo(sThis.size());
  buffer_.replace(0, sThis.size(), sThis);
  used_ = sThis.size();
}

void cStringBuilder::Append(const QString& sThis) {
  if (sThis.isEmpty()) return;
  growTo(used_ + sThis.size());
  buffer_.replace(used_, sThis.size(), sThis);
  used_ += sThis.size();
}

void cStringBuilder::Insert(int iIndex, const QString& sThis) {
  if (iIndex < 0 || iIndex > used_) throw vb::RuntimeError(vb::ErrSubscript);
  if (sThis.isEmpty()) return;
  const int n = sThis.size();
  growTo(used_ + n);
  // Shift the tail up within the buffer, then drop the filling pushed past the capacity.
  buffer_.insert(iIndex, sThis);
  buffer_.remove(used_ + n, n);
  used_ += n;
}

void cStringBuilder::Remove(int iIndex, int lLen) {
  if (iIndex < 0 || lLen < 0 || iIndex + lLen > used_)
    throw vb::RuntimeError(vb::ErrSubscript);
  if (lLen == 0) return;
  buffer_.remove(iIndex, lLen);
  // Keeps the capacity: the gap closed at iIndex comes back as filling at the end.
  buffer_.append(QString(lLen, u' '));
  used_ -= lLen;
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, int compare) const {
  // Turns the 1-based start into a 0-based one: lStartIndex 3 searches from 2, and a match at
  // 0-based 4 is returned as 5.
  const int from = lStartIndex >= 1 ? lStartIndex - 1 : 0;
  if (sToFind.isEmpty() || from >= used_) return 0;
  const QString built = buffer_.left(used_);
  int i = -1;
  if (compare == 0) {
    i = built.indexOf(sToFind, from, Qt::CaseSensitive);
  } else {
    i = text::lcase(built).indexOf(text::lcase(sToFind), from, Qt::CaseSensitive);
  }
  return i < 0 ? 0 : i + 1;
}

void cStringBuilder::HeapMinimize() {
  int cap = buffer_.size();
  // Leaves at most one chunk of filling: capacity 24576, 100 used and chunk 8192 cut two chunks,
  // down to 8192.
  if (cap - used_ <= chunk_) return;
  while (cap - used_ > chunk_) cap -= chunk_;
  buffer_.truncate(cap);
}

}  // namespace kv
