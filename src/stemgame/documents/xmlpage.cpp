// An XHTML page made into the HTML the web-page reader reads, as XML's rules read it.
#include "stemgame/documents/xmlpage.h"

#include "stemgame/documents/htmlblocks.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/htmltags.h"
#include "stemgame/documents/webpagetext.h"

#include "platform/textcodec.h"

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <optional>

namespace kv::stemgame {

namespace {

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

// A page's bytes as XML reads them: a byte-order mark decides, then the encoding the XML
// declaration names; anything else is UTF-8, whatever a "meta" in the page says.
QString decodedXml(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF") || text::hasUtf16Bom(bytes)) return DecodePage(bytes);
  if (auto named = DecodeNamedCharset(bytes, declaredEncoding(bytes))) return *std::move(named);
  return text::decodeAs(bytes, text::Charset::Utf8);
}

bool space(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Where the markup that begins at `at` ends (behind its ">"), quoted strings passed over; the
// page's end where none comes.
qsizetype declarationEnd(QStringView page, qsizetype at) {
  for (qsizetype k = at; k < page.size(); ++k) {
    if (page[k] == u'"' || page[k] == u'\'') {
      k = page.indexOf(page[k], k + 1);
      if (k < 0) break;
    } else if (page[k] == u'>') {
      return k + 1;
    }
  }
  return page.size();
}

// A page's document type declaration where it holds an internal subset
// ("<!DOCTYPE html [ <!ENTITY tier "Fuchs"> ]>"): where it stands, and the general entities
// the subset gives a value of its own. Parameter entities and entities kept outside the page
// (SYSTEM, PUBLIC) are not read; the first declaration of a name holds, as in XML.
struct InternalSubset {
  qsizetype begin = -1, end = -1;
  QHash<QString, QString> entities;
};

void readEntity(QStringView declaration, QHash<QString, QString>& entities) {
  qsizetype k = 0;
  const qsizetype n = declaration.size();
  while (k < n && space(declaration[k])) ++k;
  if (k >= n || declaration[k] == u'%') return;
  const qsizetype name = k;
  while (k < n && !space(declaration[k]) && declaration[k] != u'"' && declaration[k] != u'\'') ++k;
  const QString key = declaration.sliced(name, k - name).toString();
  while (k < n && space(declaration[k])) ++k;
  if (k >= n || (declaration[k] != u'"' && declaration[k] != u'\'')) return;
  const qsizetype close = declaration.indexOf(declaration[k], k + 1);
  if (close < 0 || key.isEmpty() || entities.contains(key)) return;
  // The names XML gives itself keep their meaning.
  for (const char* own : {"lt", "gt", "amp", "quot", "apos"})
    if (key == QLatin1String(own)) return;
  entities.insert(key, declaration.sliced(k + 1, close - k - 1).toString());
}

InternalSubset internalSubset(QStringView page) {
  InternalSubset subset;
  // The declaration stands before the first element: after white space, the XML declaration,
  // processing instructions and comments.
  qsizetype at = 0;
  for (;;) {
    while (at < page.size() && (space(page[at]) || page[at] == QChar(0xFEFF))) ++at;
    const QStringView rest = page.sliced(at);
    if (rest.startsWith(QLatin1String("<?"))) {
      const qsizetype end = page.indexOf(QLatin1String("?>"), at);
      if (end < 0) return subset;
      at = end + 2;
    } else if (rest.startsWith(QLatin1String("<!--"))) {
      const qsizetype end = page.indexOf(QLatin1String("-->"), at + 4);
      if (end < 0) return subset;
      at = end + 3;
    } else {
      break;
    }
  }
  if (!page.sliced(at).startsWith(QLatin1String("<!DOCTYPE"))) return subset;
  qsizetype k = at + 9;
  for (; k < page.size() && page[k] != u'[' && page[k] != u'>'; ++k)
    if (page[k] == u'"' || page[k] == u'\'') {
      k = page.indexOf(page[k], k + 1);
      if (k < 0) return subset;
    }
  if (k >= page.size() || page[k] != u'[') return subset;
  QHash<QString, QString> entities;
  for (++k; k < page.size();) {
    const QStringView rest = page.sliced(k);
    if (page[k] == u']') {
      subset = {at, declarationEnd(page, k + 1), std::move(entities)};
      return subset;
    }
    if (rest.startsWith(QLatin1String("<!--"))) {
      const qsizetype end = page.indexOf(QLatin1String("-->"), k + 4);
      k = end < 0 ? page.size() : end + 3;
    } else if (rest.startsWith(QLatin1String("<?"))) {
      const qsizetype end = page.indexOf(QLatin1String("?>"), k + 2);
      k = end < 0 ? page.size() : end + 2;
    } else if (rest.startsWith(u'<')) {
      const qsizetype end = declarationEnd(page, k);
      if (rest.startsWith(QLatin1String("<!ENTITY")) && end - k > 9)
        readEntity(page.sliced(k + 8, end - 1 - k - 8), entities);
      k = end;
    } else {
      ++k;
    }
  }
  return subset;  // never closed: no declaration XML reads
}

// The references to the subset's entities in `text` replaced by their values, which may hold
// markup and references of their own (to eight levels); comments and CDATA sections stay as
// written. All the values put in hold no more characters than `budget`. A reference deeper
// than eight levels, or one whose value would outgrow the budget, makes the page unreadable
// (`refused`), as a browser's XML reader refuses it: entities that grow without end cannot
// hold the window, and the teacher learns why nothing shows.
class EntityExpansion {
 public:
  EntityExpansion(const QHash<QString, QString>& entities, qsizetype budget) : entities_(entities), budget_(budget) {}

  bool refused() const { return refused_; }

  void expand(QStringView text, QString& out, int depth = 0) {
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n && !refused_;) {
      const QStringView rest = text.sliced(k);
      if (depth == 0 && (rest.startsWith(QLatin1String("<!--")) || rest.startsWith(QLatin1String("<![CDATA[")))) {
        const bool comment = rest.startsWith(QLatin1String("<!--"));
        const qsizetype end = text.indexOf(comment ? QLatin1String("-->") : QLatin1String("]]>"), k + 4);
        const qsizetype stop = end < 0 ? n : end + 3;
        out += text.sliced(k, stop - k);
        k = stop;
        continue;
      }
      const qsizetype semicolon = text[k] == u'&' ? nameEnd(text, k + 1) : -1;
      const auto value =
          semicolon > k + 1 ? entities_.constFind(text.sliced(k + 1, semicolon - k - 1).toString()) : entities_.cend();
      if (value == entities_.cend()) {
        out += text[k++];
        continue;
      }
      if (depth >= kMaxDepth || value->size() > budget_) {
        refused_ = true;
        return;
      }
      budget_ -= value->size();
      expand(*value, out, depth + 1);
      k = semicolon + 1;
    }
  }

 private:
  static constexpr int kMaxDepth = 8;

  // The ";" that ends the name beginning at `from`, or -1.
  static qsizetype nameEnd(QStringView text, qsizetype from) {
    qsizetype k = from;
    while (k < text.size() &&
           (text[k].isLetterOrNumber() || text[k] == u'_' || text[k] == u':' || text[k] == u'.' || text[k] == u'-'))
      ++k;
    return k < text.size() && text[k] == u';' ? k : -1;
  }

  const QHash<QString, QString>& entities_;
  qsizetype budget_;
  bool refused_ = false;
};

// The page without its internal subset, which shows nothing, the subset's entities decoded;
// nullopt where they cannot be.
std::optional<QString> withEntitiesDecoded(const QString& page) {
  const InternalSubset subset = internalSubset(page);
  if (subset.begin < 0) return page;
  QString out = page.first(subset.begin);
  // The values may give as many characters as the page holds (and a little for a short one).
  EntityExpansion expansion(subset.entities, qMax<qsizetype>(page.size(), 64 * 1024));
  expansion.expand(QStringView(page).sliced(subset.end), out);
  if (expansion.refused()) return std::nullopt;
  return out;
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

std::optional<QString> XmlPageText(const QByteArray& bytes) {
  const std::optional<QString> decoded = withEntitiesDecoded(decodedXml(bytes));
  if (!decoded) return std::nullopt;
  const QString& page = *decoded;
  QString out;
  out.reserve(page.size());
  const qsizetype n = page.size();
  qsizetype copied = 0;  // the page up to here is in `out`
  // XML knows no raw text: a "<" in a script is markup there.
  for (html_detail::Tokens tokens(page, 0, html_detail::RawTextRule::None); !tokens.atEnd();) {
    const qsizetype at = tokens.position();
    if (QStringView(page).sliced(at).startsWith(QLatin1String("<![CDATA["))) {
      const qsizetype end = page.indexOf(QLatin1String("]]>"), at + 9);
      const qsizetype textEnd = end < 0 ? n : end;
      out += QStringView(page).sliced(copied, at - copied);
      out += escaped(QStringView(page).sliced(at + 9, textEnd - at - 9));
      copied = end < 0 ? n : end + 3;
      tokens.skipTo(copied);
      continue;
    }
    const html_detail::Token token = tokens.next();
    if (token.kind != html_detail::Token::Tag || token.closing) continue;
    if (!token.complete) break;
    // A start tag written empty ("<title/>"): its "/" stands right before its ">".
    const qsizetype k = token.end - 1;
    if (page[k - 1] == u'/' && !html_detail::isVoid(html_detail::TagName{false, token.name})) {
      out += QStringView(page).sliced(copied, k - 1 - copied);
      out += QLatin1String("></");
      out += token.name;
      out += u'>';
      copied = k + 1;
    }
  }
  out += QStringView(page).sliced(copied);
  return out;
}

QString UnreadableXmlPageMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Die Webseite „%1“ kann nicht gelesen werden, weil ihre Entitäten zu tief ineinander verschachtelt sind "
             "oder zu viel Text ergeben.")
      .arg(fileName);
}

}  // namespace kv::stemgame
