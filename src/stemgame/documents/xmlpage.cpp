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
#include <memory>
#include <optional>
#include <vector>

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
std::unique_ptr<PageDecoding> xmlDecoding(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF") || text::hasUtf16Bom(bytes)) return std::make_unique<PageDecoding>(bytes);
  const QByteArray declared = declaredEncoding(bytes);
  return std::make_unique<PageDecoding>(bytes, DeclaresCharset(bytes, declared) ? QByteArrayView(declared) : "UTF-8");
}

QStringView tokenText(QStringView page, const Token& token) {
  return page.sliced(token.begin, token.end - token.begin);
}

}  // namespace

// What a page written as XML is made of as it is read; named, since the page being made holds
// them.
namespace xml_detail {

// A page's document type declaration where it holds an internal subset
// ("<!DOCTYPE html [ <!ENTITY tier "Fuchs"> ]>"): where it stands, and the general entities
// the subset gives a value of its own. Parameter entities and entities kept outside the page
// (SYSTEM, PUBLIC) are not read; the first declaration of a name holds, as in XML.
struct Doctype {
  qsizetype begin = -1, end = -1;
  QHash<QString, QString> entities;
};

}  // namespace xml_detail

namespace {

using xml_detail::Doctype;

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

}  // namespace

namespace xml_detail {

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

  // Whether the references of `text` can be put in, giving at most `room` characters of the
  // entities' values in all.
  // In steps of about `chars` characters each; true once done, and then `fits` tells. Each value
  // is measured once, where the page first refers to it.
  bool measureIn(QStringView text, qsizetype room, qsizetype chars) {
    if (frames_.empty()) frames_.push_back(Frame{text, Tokens(text, 0, TokenRules::Xml)});
    Frame& f = frames_.front();
    for (qsizetype budget = std::max<qsizetype>(chars, 1); budget > 0;) {
      if (f.piece.isNull()) {
        if (f.tokens.atEnd()) {
          frames_.clear();
          fits_ = fits_ && cost_ <= room;
          return true;
        }
        const Token token = f.tokens.next();
        const QStringView piece = tokenText(f.text, token);
        budget -= piece.size() + 1;
        if (token.kind != Token::Comment && token.kind != Token::CData && token.kind != Token::Declaration) {
          f.piece = piece;
          f.from = 0;
        }
        continue;
      }
      const Reference r = nextReference(f.piece, f.from);
      budget -= (r.amp < 0 ? f.piece.size() : r.amp) - f.from + 1;
      if (r.amp < 0) {
        f.piece = QStringView();
        continue;
      }
      const Measure m = measure(r.name, 1);
      fits_ = fits_ && m.readable;
      cost_ = qMin(cost_ + m.cost, kBeyond);
      f.from = r.end;
    }
    return false;
  }
  // After measuring: whether the references can be put in, giving at most `room` characters of
  // the entities' values in all, and how many they give.
  bool fits() const { return fits_; }
  qsizetype cost() const { return cost_; }

  // `text` with its references put in, into `out`, in steps of about `chars` characters each
  // (measured first: `fits` said they can be); true once the text is done. A value is read where it is put in,
  // to its own references, so that no step puts in a whole value that is large.
  bool put(QStringView text, QString& out, qsizetype chars) {
    if (!started_) {
      started_ = true;
      frames_.push_back(Frame{text, Tokens(text, 0, TokenRules::Xml)});
    }
    for (qsizetype budget = std::max<qsizetype>(chars, 1); budget > 0 && !frames_.empty();) {
      Frame& f = frames_.back();
      if (f.piece.isNull()) {
        if (f.tokens.atEnd()) {
          frames_.pop_back();
          continue;
        }
        const Token token = f.tokens.next();
        const QStringView piece = tokenText(f.text, token);
        budget -= piece.size() + 1;
        if (token.kind == Token::Comment || token.kind == Token::CData || token.kind == Token::Declaration) {
          out += piece;
          continue;
        }
        f.piece = piece;
        f.from = 0;
      }
      const Reference r = nextReference(f.piece, f.from);
      const QStringView piece = f.piece;
      const qsizetype from = f.from;
      budget -= (r.amp < 0 ? piece.size() : r.amp) - from + 1;
      if (r.amp < 0) {
        out += piece.sliced(from);
        f.piece = QStringView();
        continue;
      }
      out += piece.sliced(from, r.amp - from);
      f.from = r.end;
      const QString& value = *entities_.find(r.name);
      frames_.push_back(Frame{value, Tokens(value, 0, TokenRules::Xml)});
    }
    return frames_.empty();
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

  // The next reference in a piece to an entity of the subset, from `from` on: its "&" (-1 for
  // none), the place behind its ";", its name.
  struct Reference {
    qsizetype amp = -1, end = -1;
    QString name;
  };
  Reference nextReference(QStringView piece, qsizetype from) const {
    for (qsizetype amp = piece.indexOf(u'&', from); amp >= 0; amp = piece.indexOf(u'&', amp + 1)) {
      const qsizetype semicolon = nameEnd(piece, amp + 1);
      if (semicolon <= amp + 1) continue;
      QString name = piece.sliced(amp + 1, semicolon - amp - 1).toString();
      if (entities_.contains(name)) return {amp, semicolon + 1, std::move(name)};
    }
    return {};
  }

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
      for (auto r = nextReference(piece, from); r.amp >= 0; r = nextReference(piece, from)) {
        written(piece.sliced(from, r.amp - from));
        reference(r.name);
        from = r.end;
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

  // The ";" that ends the name beginning at `from`, or -1.
  static qsizetype nameEnd(QStringView text, qsizetype from) {
    qsizetype k = from;
    while (k < text.size() &&
           (text[k].isLetterOrNumber() || text[k] == u'_' || text[k] == u':' || text[k] == u'.' || text[k] == u'-'))
      ++k;
    return k < text.size() && text[k] == u';' ? k : -1;
  }

  // A text being put in: the page's, or a value's; the token read, and how far.
  struct Frame {
    QStringView text;
    Tokens tokens;
    QStringView piece = {};  // null: none
    qsizetype from = 0;
  };

  const QHash<QString, QString>& entities_;
  QHash<QString, Measure> measured_;
  qsizetype cost_ = 0;
  bool fits_ = true;
  bool started_ = false;
  std::vector<Frame> frames_;
};

}  // namespace xml_detail

namespace {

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

// The page is made in two passes, each in steps: the entities of its internal subset put in
// (the declaration, which shows nothing, left out), then its tokens read by XML's rules into
// the HTML the web-page reader reads.
struct XmlPage::Work {
  std::unique_ptr<PageDecoding> decoding;  // until the bytes are read
  QString decoded;
  xml_detail::Doctype doctype;
  std::optional<xml_detail::EntityExpansion> expansion;
  bool measured = false;
  QString page;  // with the entities put in
  std::optional<Tokens> tokens;
  QString out;
};

XmlPage::XmlPage(const QByteArray& bytes) : work_(std::make_unique<Work>()), size_(bytes.size()) {
  work_->decoding = xmlDecoding(bytes);
}

XmlPage::~XmlPage() = default;

bool XmlPage::step(qsizetype chars) {
  Work& w = *work_;
  if (!readable_) return true;
  if (w.decoding) {
    if (!w.decoding->step(chars)) return false;
    w.decoded = w.decoding->take();
    w.decoding.reset();
    w.doctype = doctypeOf(w.decoded);
    size_ = w.decoded.size();
    if (w.doctype.begin < 0) {
      w.page = std::move(w.decoded);
    } else {
      w.expansion.emplace(w.doctype.entities);
    }
  }
  if (w.expansion && !w.measured) {
    const QStringView rest = QStringView(w.decoded).sliced(w.doctype.end);
    if (!w.expansion->measureIn(rest, qMax<qsizetype>(0, kMaxPageChars - w.doctype.begin - rest.size()), chars))
      return false;
    w.measured = true;
    readable_ = w.expansion->fits();
    if (!readable_) {
      work_ = std::make_unique<Work>();
      return true;
    }
    size_ = w.doctype.begin + rest.size() + w.expansion->cost();
    w.page = w.decoded.first(w.doctype.begin);
    w.page.reserve(size_);
  }
  if (w.expansion) {
    if (!w.expansion->put(QStringView(w.decoded).sliced(w.doctype.end), w.page, chars)) return false;
    w.expansion.reset();
    w.decoded.clear();
  }
  if (!w.tokens) {
    w.tokens.emplace(w.page, 0, TokenRules::Xml);
    w.out.reserve(w.page.size());
  }
  // Read by XML's rules, every token as XML ends it: the web-page reader, which follows HTML's,
  // is given text and tags alone.
  for (qsizetype budget = std::max<qsizetype>(chars, 1); budget > 0 && !w.tokens->atEnd();) {
    const Token token = w.tokens->next();
    // A markup the page ends in takes the rest of the page: nothing after it shows.
    if (!token.complete) {
      w.tokens.emplace(w.page, w.page.size(), TokenRules::Xml);
      break;
    }
    const QStringView written = tokenText(w.page, token);
    budget -= written.size() + 1;
    switch (token.kind) {
      case Token::Comment:
      case Token::Declaration:
        // Comments, processing instructions and declarations show nothing (the white space on
        // either side of a comment meets as if it were not there).
        break;
      case Token::CData:
        w.out += escaped(written.sliced(9, written.size() - 12));
        break;
      case Token::Tag:
        // A start tag written empty ("<title/>") gets its end tag, but for an element HTML
        // knows as empty: its "/" stands right before its ">".
        if (!token.closing && written.size() > 2 && written[written.size() - 2] == u'/' &&
            !html_detail::isVoid(html_detail::TagName{false, token.name})) {
          w.out += written.first(written.size() - 2);
          w.out += QLatin1String("></");
          w.out += token.name;
          w.out += u'>';
        } else {
          w.out += written;
        }
        break;
      case Token::Text:
      case Token::RawText:
        w.out += written;
        break;
    }
  }
  return w.tokens->atEnd();
}

QString XmlPage::take() {
  work_->page.clear();
  return std::move(work_->out);
}

std::optional<QString> XmlPageText(const QByteArray& bytes) {
  XmlPage page(bytes);
  while (!page.step(std::max<qsizetype>(page.size(), 1 << 20))) {
  }
  if (!page.readable()) return std::nullopt;
  return page.take();
}

QString UnreadableXmlPageMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Die Webseite „%1“ kann nicht gelesen werden, weil ihre Entitäten zu tief ineinander verschachtelt sind "
             "oder zu viel Text ergeben.")
      .arg(fileName);
}

}  // namespace kv::stemgame
