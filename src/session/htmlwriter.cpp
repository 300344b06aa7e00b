/*
 * Builds an HTML page in memory as encoded bytes with CR LF after each line, and writes the file
 * only when the page is closed. OpenHTMLDoc checks the target and starts the buffer. The header,
 * body, comment and raw-text methods append in the order they are called, and each refuses once no
 * page is open. CloseHTMLDoc adds the closing tag and writes the file. Free helpers escape text,
 * turn colour values into HTML colours and make picture paths into references.
 */
#include "session/htmlwriter.h"

#include "platform/atomicfile.h"
#include "platform/textcodec.h"

#include <QRegularExpression>
#include <QUrl>

namespace kv {
namespace {
const QString kQ = QStringLiteral("\"");
const QByteArray kCrLfBytes("\r\n");
}  // namespace

QString htmlEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  const auto codePoints = text.toUcs4();
  // Goes by code points, not UTF-16 units, so a character outside the BMP becomes one reference:
  // U+1F600 gives "&#128512;". Everything from 0x80 on becomes a decimal reference, which keeps
  // the page ASCII.
  for (char32_t c : codePoints) {
    switch (c) {
      case U'&':
        out += QStringLiteral("&amp;");
        break;
      case U'<':
        out += QStringLiteral("&lt;");
        break;
      case U'>':
        out += QStringLiteral("&gt;");
        break;
      case U'"':
        out += QStringLiteral("&quot;");
        break;
      default:
        if (c < 0x80)
          out += QChar(char16_t(c));
        else
          out += QStringLiteral("&#%1;").arg(quint32(c));
    }
  }
  return out;
}

bool isWebAddress(const QString& path) {
  static const QRegularExpression webAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  return webAddress.match(path).hasMatch();
}

QString pictureReference(const QString& path) {
  if (isWebAddress(path)) return path;
  // A local path is percent-encoded except for letters, digits, "-._~" and "/": "my pic.png"
  // becomes "my%20pic.png".
  return QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/")));
}

QString htmlColor(quint32 windowsColor) {
  // The lowest byte of the value comes first and ends up last in HTML: 0x0000FF gives hex
  // "0000FF", reordered to "#FF0000". The top byte is masked off.
  const QString hex = QString::number(windowsColor & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
  return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.left(2);
}

HtmlWrapper::~HtmlWrapper() {
  // A page still open is written out here; any failure goes unreported.
  if (open_) CloseHTMLDoc();
}

bool HtmlWrapper::OpenHTMLDoc(const QString& name) {
  const QString& target = name;
  if (target.isEmpty()) return false;
  // A second page while one is open: the first is finished first.
  if (open_) CloseHTMLDoc();
  path_ = target;
  error_.clear();
  page_.clear();
  // Find out now whether the page can be written there, so that the caller learns it before
  // the page is built rather than after.
  if (const fileio::WriteResult r = fileio::checkWritable(target); !r) {
    error_ = r.reason;
    return false;
  }
  open_ = true;
  return lines({QStringLiteral("<!doctype html public ") + kQ + QStringLiteral("-//w3c//dtd html 3.2//en") + kQ +
                    QLatin1Char('>'),
                QStringLiteral(" "), QStringLiteral("<HTML>")});
}

bool HtmlWrapper::CloseHTMLDoc() {
  if (!open_) return false;
  // The closing tag goes in before open_ is cleared, because line() refuses a closed page. The
  // page is closed and its buffer dropped even when the write fails; error_ then says why.
  line(QStringLiteral("</HTML>"));
  open_ = false;
  QString why;
  if (!text::writeFileAtomic(path_, page_, &why)) {
    error_ = why;
    page_.clear();
    return false;
  }
  page_.clear();
  return true;
}

bool HtmlWrapper::line(const QString& text) {
  if (!open_) return false;
  page_ += text::encode(text);
  page_ += kCrLfBytes;
  return true;
}

bool HtmlWrapper::lines(std::initializer_list<QString> texts) {
  if (!open_) return false;
  for (const QString& t : texts) line(t);
  return true;
}

bool HtmlWrapper::OpenHTMLHeader(const QString& title) {
  return lines({QString(), QStringLiteral("<HEAD>"),
                QStringLiteral("<TITLE>") + htmlEscape(title) + QStringLiteral("</TITLE>"), QString()});
}

bool HtmlWrapper::CloseHTMLHeader() { return lines({QStringLiteral("</HEAD>"), QString()}); }

bool HtmlWrapper::OpenHTMLBody(const WebBodyOptions& o) {
  if (!line(QStringLiteral("<BODY bgcolor=") + htmlColor(o.pageBackColor) + QStringLiteral(" text=") +
            htmlColor(o.textColor) + QLatin1Char('>')))
    return false;
  if (o.addPicture && !o.picturePath.isEmpty()) {
    line(QString());
    line(QStringLiteral("<div style=") + kQ + QStringLiteral("z-index: 0; position: absolute;  top: ") +
         htmlEscape(o.pictureY) + QStringLiteral("; left: ") + htmlEscape(o.pictureX) + QLatin1Char(';') + kQ +
         QStringLiteral(" id = ") + kQ + QStringLiteral("BGPIC") + kQ + QLatin1Char('>'));
    line(QStringLiteral("<img src=") + kQ + htmlEscape(pictureReference(o.picturePath)) + kQ +
         QStringLiteral(" border=0>"));
    line(QStringLiteral("</div>"));
    lines({QString(), QString(), QString()});
  }
  return true;
}

bool HtmlWrapper::CloseHTMLBody(const WebBodyOptions& o, const QString& dragList) {
  const QString scriptOpen = QStringLiteral("<SCRIPT LANGUAGE=") + kQ + QStringLiteral("JavaScript") + kQ +
                             QStringLiteral("type=text/javascript>");
  if (!line(scriptOpen)) return false;
  // The script goes in unescaped, exactly as given.
  line(o.script);
  line(QStringLiteral("</SCRIPT>"));
  if (o.tilesMovable)
    lines({scriptOpen, QStringLiteral("<!--"), dragList, QStringLiteral("//-->"), QStringLiteral("</SCRIPT>"),
           QString()});
  return lines({QStringLiteral("</BODY>"), QString()});
}

bool HtmlWrapper::InsertComment(const QString& text) {
  return line(QStringLiteral("<!-- ") + htmlEscape(text) + QStringLiteral(" -->"));
}
bool HtmlWrapper::WriteMagnet(const QString& text) { return line(text); }

}  // namespace kv
