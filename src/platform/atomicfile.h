#pragma once
// The one way the program replaces a file: the new content goes into a temporary file beside
// it, is flushed to the disk and checked, and only then takes the old file's name. Any
// failure (full disk, read-only folder, file-size limit) leaves the old file as it was and
// reports the cause the system gave.
#include <QByteArray>
#include <QString>

namespace kv::fileio {

struct WriteResult {
  int sysError = 0;   // errno of the step that failed; 0 when the file was written
  QString reason;     // the system's words for it ("No space left on device" …)
  explicit operator bool() const { return sysError == 0; }
};

WriteResult writeAtomic(const QString& path, const QByteArray& bytes);

// The last write that failed (sysError 0: none since forgetLastFailure), for callers that
// learn of a failure through a layer that keeps only a yes or no.
WriteResult lastFailure();
void forgetLastFailure();

// The program's error number for a failed write (61 disk full, 70 permission denied,
// 76 path not found, 75 path/file access error otherwise).
int errorNumberOf(const WriteResult& r);

// The cause of a failed write in plain German for the learner ("Der Datenträger ist voll." …);
// empty when the write did not fail.
QString plainReason(const WriteResult& r);

// Removes temporary copies ("<name>.XXXXXX") a write left behind when the program was killed
// between writing and renaming; the files in `folder` whose names start with `name` + "."
// followed by six characters. Returns how many were removed.
int removeStrayTemporaries(const QString& folder, const QString& name);

// Tests only: makes every following write fail with `sysError` after `bytesBefore` bytes
// reached the temporary file (0 switches the injection off).
void injectWriteFailure(int sysError, qint64 bytesBefore = 0);

}  // namespace kv::fileio
