#pragma once
// The one way the program replaces a file: the new content goes into a temporary file beside
// it, is flushed to the disk and checked, and only then takes the old file's name. Any
// failure (full disk, read-only folder, file-size limit) leaves the old file as it was and
// reports the cause the system gave.
#include <QByteArray>
#include <QString>

namespace kv::fileio {

struct WriteResult {
  int sysError = 0;  // errno of the step that failed; 0 when the file was written
  QString reason;    // the system's words for it ("No space left on device" …)
  explicit operator bool() const { return sysError == 0; }
};

WriteResult writeAtomic(const QString& path, const QByteArray& bytes);
// Whether writeAtomic could start on `path` now, for a caller that must know before it builds
// the content: its temporary copy is made beside the file and removed again. A folder in the
// way (or none at all) fails as the write would, and the failure is kept as lastFailure.
WriteResult checkWritable(const QString& path);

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
// What a failure box says about the cause: the plain German line alone. The system's own
// words ("No space left on device") help nobody who reads the box; they belong in the log.
// Empty when the write did not fail.
QString causeLines(const WriteResult& r);
// The same for a caller whose layer passes on only the system's words of a failure: the cause
// lines of the write that failed last when one failed since forgetLastFailure, else `words`
// as they are (a cause the program gave in its own words).
QString lastCauseLines(const QString& words);

// The temporary copy of a write carries a name no person gives a file: hidden, the target's
// name, a fixed marker and six random characters (".Kalvento.conf.kalvento-tmp.a1B2c3"). A
// copy left behind by a program killed between writing and renaming is removed by the next
// write into the same folder, and the start removes those of the folders the program keeps
// its files in. Only names of that pattern are ever removed, and never a copy a running
// write still holds (each write holds a lock on its copy, in this program as in another).
// Removes such leftovers in `folder`: of the target `name`, or of every target when `name` is
// empty. Returns how many were removed.
int removeStrayTemporaries(const QString& folder, const QString& name = QString());

// Test seam: makes every following write fail with `sysError` after `bytesBefore` bytes
// reached the temporary file (0 switches the injection off); tests set it directly or through
// WriteFailure (tests/support/fakes.h).
void injectWriteFailure(int sysError, qint64 bytesBefore = 0);

}  // namespace kv::fileio
