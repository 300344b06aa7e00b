/*
 * Records a file's identity and times as stat reports them, and the word set's generation after
 * filling, so that a repeated load of an unchanged file into an untouched set can be skipped.
 */
#include "words/filestamp.h"

#include <sys/stat.h>
#include <QFile>

namespace kv::words {

bool FileStamp::read(const QString& path, Disk& out) {
  struct stat st {};
  // A missing path, a failed stat or anything but a regular file (a folder, a device) counts as
  // unreadable.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.device = uint64_t(st.st_dev);
  out.inode = uint64_t(st.st_ino);
  out.size = int64_t(st.st_size);
  // Seconds and nanoseconds joined into one count: 2 s and 5 ns give 2000000005.
  out.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.changed = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

void FileStamp::noteFile(const QString& resolvedPath) {
  path_ = resolvedPath;
  valid_ = read(resolvedPath, disk_);
  // A newly noted file drops any earlier set note, so holds() stays false until noteSet follows.
  noted_ = false;
}

void FileStamp::noteSet(const WordSet& set) {
  if (!valid_) return;
  generation_ = set.generation();
  noted_ = true;
}

bool FileStamp::holds(const QString& resolvedPath, const WordSet& set) const {
  if (!valid_ || !noted_ || resolvedPath != path_ || set.generation() != generation_) return false;
  Disk now;
  return read(resolvedPath, now) && now == disk_;
}

}  // namespace kv::words
