#pragma once
// The private folder a print to a PDF file makes its pages in, in the system's temporary
// folder ("Kalvento-" and six random letters or digits). The print holds a lock on a file
// inside for as long as the folder lives, so that a folder left behind by a copy that was
// killed can be told from one a running copy still prints into, in this program as in another.
// Widget-free.
#include <QByteArray>
#include <QString>

namespace kv {

class ScratchFolder {
 public:
  // Makes the folder (only this user may enter it) and takes its lock; isValid() says whether
  // it could be had.
  ScratchFolder();
  // Removes the folder with what the print left in it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool isValid() const { return lockFd_ >= 0; }
  // Empty when the folder could not be had.
  QString path() const;
  QString filePath(const QString& name) const;

  // Removes the folders of prints whose copy was killed, in the system's temporary folder.
  // Only a folder named as above, a real folder owned by this user, holding the lock file no
  // running copy holds, is removed, and in it only files; anything else is left as it is.
  // Returns how many folders were removed.
  static int removeAbandoned();

 private:
  QByteArray path_;
  int lockFd_ = -1;
};

}  // namespace kv
