#pragma once
// HtmlWrapper writes one HTML file, an operation at a time, each operation one or a few whole
// lines ending in CR LF. The page is collected in memory and written whole when the document
// is closed, so a page that cannot be written never leaves half a file behind.
//
// Text arguments (titles, paragraph and cell texts, link descriptions) are escaped: & < > "
// become entities and every character beyond ASCII a numeric reference, so the page shows
// umlauts whatever encoding a browser takes it to be in. Markup arguments (WriteMagnet, the
// script of InsertJavaScript) are written as they are: their callers build them.
#include <QByteArray>
#include <QString>

namespace kv {

// The values of the export dialog that the BODY line, the picture block and the script block
// are made from, as they stand when the page is made.
struct WebBodyOptions {
  quint32 pageBackColor = 0xFFFFFF;        // Picture1
  quint32 textColor = 0;                   // Picture3
  bool addPicture = false;                 // chkAddBGPic
  QString picturePath;                     // txtbgpic
  QString pictureX = QStringLiteral("0");  // LimitedPosX
  QString pictureY = QStringLiteral("0");  // LimitedPosY
  bool tilesMovable = true;                // ChkMoveable
  QString script;                          // TxtMainJava
};

// "&", "<", ">" and '"' as entities, characters beyond ASCII as numeric references ("&#228;"),
// characters outside the basic plane as one reference of their code point.
QString htmlEscape(const QString& text);

// The background picture's path as the page refers to it: the path keeps its case (file names
// are case-sensitive here) and every byte outside letters, digits, "-._~" and "/" is
// percent-encoded, so that a blank, "#", "?", "%" or an umlaut in a name cannot make the
// browser look for another file. A web address ("scheme://...") is kept as it is.
QString pictureReference(const QString& path);
// Whether a picture path is a web address ("https://…"), which the page names as it stands.
bool isWebAddress(const QString& path);

// A Windows colour value (red in the low byte) as "#RRGGBB" in upper case.
QString htmlColor(quint32 windowsColor);

class HtmlWrapper {  // CHTMLWrapper
 public:
  HtmlWrapper() = default;
  // Releasing an open writer closes the document ("</HTML>") and writes the file.
  ~HtmlWrapper();
  HtmlWrapper(const HtmlWrapper&) = delete;
  HtmlWrapper& operator=(const HtmlWrapper&) = delete;

  // Starts a new page for `name`. False when `name` is empty, or when the page could not be
  // written there (no such folder, no permission):
  // lastError() then says why and every later operation writes nothing.
  bool OpenHTMLDoc(const QString& name);
  // Ends the document and writes the file. False when nothing is open or the file could not
  // be written (lastError()).
  bool CloseHTMLDoc();

  bool OpenHTMLHeader(const QString& title);
  bool CloseHTMLHeader();
  bool OpenHTMLBody(const WebBodyOptions& o);
  // The script block, then (tiles movable) the drag block with `dragList`, then "</BODY>".
  bool CloseHTMLBody(const WebBodyOptions& o, const QString& dragList);

  bool InsertComment(const QString& text);
  bool WriteMagnet(const QString& text);

  bool isOpen() const { return open_; }
  QString lastError() const { return error_; }
  // The path of the page being written (or written last).
  QString path() const { return path_; }

 private:
  bool line(const QString& text);
  bool lines(std::initializer_list<QString> texts);

  QString path_;
  QString error_;
  QByteArray page_;
  bool open_ = false;
};

}  // namespace kv
