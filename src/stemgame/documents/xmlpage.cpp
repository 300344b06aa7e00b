// An XHTML page made into the HTML the web-page reader reads, as XML's rules read it.
#include "stemgame/documents/xmlpage.h"

#include "platform/textcodec.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/htmltags.h"

#include <QStringView>
#include <algorithm>

namespace kv::stemgame {

namespace {

// The elements HTML knows as empty: written "<br/>" they need no end tag.
bool voidElement(QStringView name) {
  static const char* const names[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                      "input", "link", "meta", "param", "source", "track", "wbr"};
  return std::any_of(std::begin(names), std::end(names),
                     [&](const char* n) { return text::equalsAsciiNoCase(name, QLatin1String(n)); });
}

// The encoding an XML declaration at the start of the bytes names ("" for none).
QByteArray declaredEncoding(QByteArrayView bytes) {
  qsizetype at = 0;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  if (!bytes.sliced(at).startsWith("<?xml")) return {};
  const qsizetype end = bytes.indexOf("?>", at);
  const QByteArrayView declaration = bytes.sliced(at, (end < 0 ? bytes.size() : end) - at);
  const qsizetype key = declaration.indexOf("encoding");
  if (key < 0) return {};
  qsizetype v = key + 8;
  while (v < declaration.size() && (declaration[v] == ' ' || declaration[v] == '=')) ++v;
  if (v >= declaration.size() || (declaration[v] != '"' && declaration[v] != '\'')) return {};
  const qsizetype close = declaration.indexOf(declaration[v], v + 1);
  return close < 0 ? QByteArray() : declaration.sliced(v + 1, close - v - 1).toByteArray();
}

QString escaped(QStringView text) {
  QString out;
  for (const QChar c : text) {
    if (c == u'&')
      out += QLatin1String("&amp;");
    else if (c == u'<')
      out += QLatin1String("&lt;");
    else
      out += c;
  }
  return out;
}

}  // namespace

QString XmlPageText(const QByteArray& bytes) {
  const QString page = DecodePageIn(bytes, declaredEncoding(bytes));
  QString out;
  out.reserve(page.size());
  const qsizetype n = page.size();
  qsizetype copied = 0;  // the page up to here is in `out`
  for (qsizetype at = page.indexOf(u'<'); at >= 0 && at < n; at = page.indexOf(u'<', at)) {
    const QStringView rest = QStringView(page).sliced(at);
    if (rest.startsWith(QLatin1String("<!--"))) {
      const qsizetype end = page.indexOf(QLatin1String("-->"), at + 4);
      at = end < 0 ? n : end + 3;
      continue;
    }
    if (rest.startsWith(QLatin1String("<![CDATA["))) {
      const qsizetype end = page.indexOf(QLatin1String("]]>"), at + 9);
      const qsizetype textEnd = end < 0 ? n : end;
      out += QStringView(page).sliced(copied, at - copied);
      out += escaped(QStringView(page).sliced(at + 9, textEnd - at - 9));
      at = copied = end < 0 ? n : end + 3;
      continue;
    }
    if (rest.size() < 2 || !html_detail::isAsciiLetter(rest[1])) {
      ++at;
      continue;
    }
    // A start tag: its name, then its attributes up to the ">" outside quoted values.
    const qsizetype end = html_detail::tagEnd(page, at + 1);
    const QStringView name = html_detail::tagName(QStringView(page).sliced(at + 1, end < 0 ? 0 : end - at - 1)).name;
    const qsizetype k = end < 0 ? n : end;
    if (k >= n) break;
    if (page[k - 1] == u'/' && !voidElement(name)) {
      out += QStringView(page).sliced(copied, k - 1 - copied);
      out += QLatin1String("></");
      out += name;
      out += u'>';
      copied = k + 1;
    }
    at = k + 1;
  }
  out += QStringView(page).sliced(copied);
  return out;
}

}  // namespace kv::stemgame
