#pragma once
// What a word set was filled from: a file as it was on disk and the set's generation right
// after, so that loading the same file again can be seen to change nothing.
#include "words/wordset.h"

#include <QString>
#include <cstdint>

namespace kv::words {

class FileStamp {
 public:
  // Notes the file (already resolved on disk) as it is now, before it is read into an empty
  // set: a change while it is read then shows as a change later.
  void noteFile(const QString& resolvedPath);
  // The set now holds exactly the lines of the noted file.
  void noteSet(const WordSet& set);
  void forget() { valid_ = false; }
  // Whether the set still holds exactly that file: same path, the file unchanged on disk
  // (the same file, size and change times) and the set untouched since.
  bool holds(const QString& resolvedPath, const WordSet& set) const;

 private:
  struct Disk {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, modified = 0, changed = 0;  // times in nanoseconds
    bool operator==(const Disk&) const = default;
  };
  static bool read(const QString& path, Disk& out);

  bool valid_ = false;  // the file was noted
  bool noted_ = false;  // and the set after it
  QString path_;
  Disk disk_;
  quint64 generation_ = 0;
};

}  // namespace kv::words
