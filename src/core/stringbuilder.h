#pragma once
// Collects a long text from many small pieces. The buffer grows in whole chunks, so adding a
// piece copies only that piece; the whole text is copied when the buffer grows and by
// ToString. Lengths and positions are in characters.
#include <QString>

namespace kv {

class cStringBuilder {
 public:
  int Length() const { return used_; }
  int Capacity() const { return buffer_.size(); }
  int ChunkSize() const { return chunk_; }
  void setChunkSize(int iChunkSize) { chunk_ = iChunkSize > 0 ? iChunkSize : 1; }

  QString ToString() const { return used_ <= 0 ? QString() : buffer_.left(used_); }
  // Replaces the content; the empty text also gives back the whole buffer.
  void setTheString(const QString& sThis);

  void Append(const QString& sThis);
  void AppendByVal(QString sThis) { Append(sThis); }
  // Inserts before the 0-based position iIndex (Length() appends). Throws
  // vb::RuntimeError 9 for a position outside the text; nothing changes then.
  void Insert(int iIndex, const QString& sThis);
  void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
  // Removes lLen characters from the 0-based position iIndex; vb::RuntimeError 9
  // when the range is not inside the text.
  void Remove(int iIndex, int lLen);
  // 1-based position of sToFind at or after lStartIndex (from the start when below 1), 0 when
  // not found; compare 0 exact, 1 without regard to case. Only the built text is searched.
  int Find(const QString& sToFind, int lStartIndex = 0, int compare = 0) const;
  // Gives back free space beyond one chunk.
  void HeapMinimize();

 private:
  void growTo(int needed);
  QString buffer_;   // built text followed by blank filling
  int chunk_ = 8192; // characters
  int used_ = 0;
};

}  // namespace kv
