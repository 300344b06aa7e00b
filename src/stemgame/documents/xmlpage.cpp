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

using html_detail::Token;
using html_detail::TokenRules;
using html_detail::Tokens;

bool space(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The encoding an XML declaration at the start of the bytes names ("" for none): its
// `encoding`, read as a tag's attribute is.
QByteArray declaredEncoding(QByteArrayView bytes) {
  html_detail::ByteTokens tokens(bytes, 0, TokenRules::Xml);
  html_detail::ByteToken token;
  if (!tokens.atEnd()) token = tokens.next();
  if (token.kind == html_detail::ByteToken::Text && !tokens.atEnd() &&
      std::all_of(bytes.begin() + token.begin, bytes.begin() + token.end, [](char c) { return space(QChar(c)); }))
    token = tokens.next();
  if (token.kind != html_detail::ByteToken::Declaration || !token.complete ||
      !bytes.sliced(token.begin).startsWith("<?xml"))
    return {};
  QByteArray encoding;
  html_detail::tagAttributes(bytes.first(token.end), token.begin + 2, [&](QByteArrayView name, QByteArrayView value) {
    if (name == "encoding" && encoding.isEmpty()) encoding = value.toByteArray();
  });
  return encoding;
}

// A page's bytes as XML reads them: a byte-order mark decides, then the encoding the XML
// declaration names; anything else is UTF-8, whatever a "meta" in the page says.
QString decodedXml(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF") || text::hasUtf16Bom(bytes)) return DecodePage(bytes);
  if (auto named = DecodeNamedCharset(bytes, declaredEncoding(bytes))) return *std::move(named);
  return text::decodeAs(bytes, text::Charset::Utf8);
}

QStringView tokenText(QStringView page, const Token& token) {
  return page.sliced(token.begin, token.end - token.begin);
}

// A page's document type declaration where it holds an internal subset
// ("<!DOCTYPE html [ <!ENTITY tier "Fuchs"> ]>"): where it stands, and the general entities
// the subset gives a value of its own. Parameter entities and entities kept outside the page
// (SYSTEM, PUBLIC) are not read; the first declaration of a name holds, as in XML.
struct Doctype {
  qsizetype begin = -1, end = -1;
  QHash<QString, QString> entities;
};

// An entity's declaration, behind its "<!ENTITY" up to its ">".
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

// The declaration stands before the first element: after white space, the XML declaration,
// processing instructions and comments.
Doctype doctypeOf(QStringView page) {
  for (Tokens tokens(page, 0, TokenRules::Xml); !tokens.atEnd();) {
    const Token token = tokens.next();
    const QStringView written = tokenText(page, token);
    if (token.kind == Token::Text) {
      if (std::all_of(written.begin(), written.end(), [](QChar c) { return space(c) || c == QChar(0xFEFF); })) continue;
      return {};
    }
    if (!token.complete) return {};
    if (token.kind == Token::Comment || written.startsWith(QLatin1String("<?"))) continue;
    if (token.kind != Token::Declaration || !written.startsWith(QLatin1String("<!DOCTYPE"))) return {};
    const auto subset = html_detail::internalSubset(page, token);
    if (!subset) return {};
    Doctype doctype{token.begin, token.end, {}};
    // Its declarations, comments and processing instructions are tokens as the page's are.
    for (Tokens inner(page.first(subset->second), subset->first, TokenRules::Xml); !inner.atEnd();) {
      const Token declaration = inner.next();
      const QStringView text = tokenText(page, declaration);
      if (declaration.kind == Token::Declaration && declaration.complete && text.startsWith(QLatin1String("<!ENTITY")))
        readEntity(text.sliced(8, text.size() - 9), doctype.entities);
    }
    return doctype;
  }
  return {};
}

// The references to the subset's entities in a text replaced by their values, which may hold
// markup and references of their own (to eight levels); comments, CDATA sections and processing
// instructions stay as written. An entity may be used as often as a page likes, but the page
// it makes may not grow beyond the reader's own bound (`kMaxPageChars`), counted before
// anything is put in: a reference nested deeper than eight levels, one that refers to itself,
// or entities that multiply beyond the bound (each value holding several references to the
// next) make the page unreadable (`expanded` gives nullopt), as a browser's XML reader refuses
// it. Each value is read once to be measured, and the text made is no larger than the bound: a
// page that is refused costs no more than reading it.
class EntityExpansion {
 public:
  explicit EntityExpansion(const QHash<QString, QString>& entities) : entities_(entities) {}

  // `text` with its references replaced; `room`: how many characters the entities' values may
  // give in all.
  std::optional<QString> expanded(QStringView text, qsizetype room) {
    qsizetype cost = 0;
    bool readable = true;
    pieces(
        text, [](QStringView) {},
        [&](const QString& name) {
          const Measure m = measure(name, 1);
          readable = readable && m.readable;
          cost = qMin(cost + m.cost, kBeyond);
        });
    if (!readable || cost > room) return std::nullopt;
    QString out;
    out.reserve(text.size() + cost);
    put(text, out);
    return out;
  }

 private:
  static constexpr int kMaxDepth = 8;
  static constexpr qsizetype kBeyond = qsizetype(kMaxPageChars) + 1;

  // What an entity's value gives, put in: its characters, those of the entities it refers to
  // put in as well (at most kBeyond); its levels, itself counted.
  struct Measure {
    bool readable = false;
    qsizetype cost = 0;
    int levels = 0;
  };

  // The pieces of `text` as XML reads them: what stays as written (`written`), and each
  // reference to an entity of the subset (`reference`).
  template <typename Written, typename Reference>
  void pieces(QStringView text, Written&& written, Reference&& reference) const {
    for (Tokens tokens(text, 0, TokenRules::Xml); !tokens.atEnd();) {
      const Token token = tokens.next();
      const QStringView piece = tokenText(text, token);
      if (token.kind == Token::Comment || token.kind == Token::CData || token.kind == Token::Declaration) {
        written(piece);
        continue;
      }
      qsizetype from = 0;
      for (qsizetype amp = piece.indexOf(u'&'); amp >= 0; amp = piece.indexOf(u'&', amp + 1)) {
        const qsizetype semicolon = nameEnd(piece, amp + 1);
        if (semicolon <= amp + 1) continue;
        const QString name = piece.sliced(amp + 1, semicolon - amp - 1).toString();
        if (!entities_.contains(name)) continue;
        written(piece.sliced(from, amp - from));
        reference(name);
        from = semicolon + 1;
        amp = semicolon;
      }
      written(piece.sliced(from));
    }
  }

  // The entity's measure where its value is put in at `depth` (a reference in the page's own
  // text puts it in at 1).
  Measure measure(const QString& name, int depth) {
    if (depth > kMaxDepth) return {};
    auto known = measured_.constFind(name);
    if (known == measured_.cend()) {
      // Marked unreadable while it is measured: a value that refers to itself is.
      measured_.insert(name, Measure());
      Measure m{true, entities_.value(name).size(), 1};
      pieces(
          entities_.value(name), [](QStringView) {},
          [&](const QString& inner) {
            const Measure i = m.readable ? measure(inner, depth + 1) : Measure();
            m.readable = m.readable && i.readable;
            m.cost = qMin(m.cost + i.cost, kBeyond);
            m.levels = qMax(m.levels, i.levels + 1);
          });
      known = measured_.insert(name, m);
    }
    if (depth + known->levels - 1 > kMaxDepth) return {};
    return *known;
  }

  void put(QStringView text, QString& out) const {
    pieces(
        text, [&](QStringView piece) { out += piece; }, [&](const QString& name) { put(entities_.value(name), out); });
  }

  // The ";" that ends the name beginning at `from`, or -1.
  static qsizetype nameEnd(QStringView text, qsizetype from) {
    qsizetype k = from;
    while (k < text.size() &&
           (text[k].isLetterOrNumber() || text[k] == u'_' || text[k] == u':' || text[k] == u'.' || text[k] == u'-'))
      ++k;
    return k < text.size() && text[k] == u';' ? k : -1;
  }

  const QHash<QString, QString>& entities_;
  QHash<QString, Measure> measured_;
};

// The page without its document type declaration, which shows nothing, the entities of its
// internal subset decoded; nullopt where they cannot be.
std::optional<QString> withEntitiesDecoded(const QString& page) {
  const Doctype doctype = doctypeOf(page);
  if (doctype.begin < 0) return page;
  const QStringView rest = QStringView(page).sliced(doctype.end);
  EntityExpansion expansion(doctype.entities);
  const std::optional<QString> expanded =
      expansion.expanded(rest, qMax<qsizetype>(0, kMaxPageChars - doctype.begin - rest.size()));
  if (!expanded) return std::nullopt;
  return page.first(doctype.begin) + *expanded;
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
  // Read by XML's rules, every token as XML ends it: the web-page reader, which follows HTML's,
  // is given text and tags alone.
  for (Tokens tokens(page, 0, TokenRules::Xml); !tokens.atEnd();) {
    const Token token = tokens.next();
    // A markup the page ends in takes the rest of the page: nothing after it shows.
    if (!token.complete) break;
    const QStringView written = tokenText(page, token);
    switch (token.kind) {
      case Token::Comment:
      case Token::Declaration:
        // Comments, processing instructions and declarations show nothing (the white space on
        // either side of a comment meets as if it were not there).
        break;
      case Token::CData:
        out += escaped(written.sliced(9, written.size() - 12));
        break;
      case Token::Tag:
        // A start tag written empty ("<title/>") gets its end tag, but for an element HTML
        // knows as empty: its "/" stands right before its ">".
        if (!token.closing && written.size() > 2 && written[written.size() - 2] == u'/' &&
            !html_detail::isVoid(html_detail::TagName{false, token.name})) {
          out += written.first(written.size() - 2);
          out += QLatin1String("></");
          out += token.name;
          out += u'>';
        } else {
          out += written;
        }
        break;
      case Token::Text:
      case Token::RawText:
        out += written;
        break;
    }
  }
  return out;
}

QString UnreadableXmlPageMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Die Webseite „%1“ kann nicht gelesen werden, weil ihre Entitäten zu tief ineinander verschachtelt sind "
             "oder zu viel Text ergeben.")
      .arg(fileName);
}

}  // namespace kv::stemgame
