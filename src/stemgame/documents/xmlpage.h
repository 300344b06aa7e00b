#pragma once
// Web pages written as XML (XHTML: an e-book's chapters, ".xhtml" and ".xht" files). A browser
// reads them by XML's rules, where the web-page reader follows HTML's: an element written
// "<title/>" or "<script src=... />" is empty (HTML would take the rest of the page into it),
// a CDATA section is text, a comment ends only at "-->", and the XML declaration names the
// character set.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace kv::stemgame {

// An XML page's bytes as text for the web-page reader: read in the encoding its XML declaration
// names (else as a page file is read), its tokens as XML ends them, the entities of its
// internal subset decoded, every empty element written "<name/>" that is not empty in HTML
// given its end tag, CDATA sections written as the text they hold, and comments, processing
// instructions and declarations left out. nullopt where the entities cannot be read (nested
// deeper than eight levels, referring to themselves, or making a page larger than
// `kMaxPageChars`), as a browser refuses such a page.
std::optional<QString> XmlPageText(const QByteArray& bytes);
// The same in steps, for a window that reads a page piece by piece from a timer: the bytes
// read, the references measured (each entity's value once), then the page made.
class XmlPage {
 public:
  explicit XmlPage(const QByteArray& bytes);
  ~XmlPage();
  XmlPage(const XmlPage&) = delete;
  XmlPage& operator=(const XmlPage&) = delete;
  // After the last step: false where the entities cannot be read (nothing is made).
  bool readable() const { return readable_; }
  // About the size of the page made, in characters (its bytes', until they are read).
  qsizetype size() const { return size_; }
  // Makes up to about `chars` more characters of the page; true once it is whole.
  bool step(qsizetype chars);
  // After the last step: the page.
  QString take();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  bool readable_ = true;
  qsizetype size_ = 0;
};
// What the teacher is told when a page's entities cannot be read.
QString UnreadableXmlPageMessage(const QString& fileName);

}  // namespace kv::stemgame
