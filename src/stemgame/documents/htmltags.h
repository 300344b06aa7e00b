#pragma once
// The one tokenizer of web pages, as browsers read them: a page as a stream of tokens (tags,
// comments, declarations, text, raw text; CDATA sections by XML's rules), what a "<" opens, a
// tag's attributes, the raw text a start tag opens. Every reader of a page's markup reads
// through it: the converter's scan and a table row's measure (a page's text), the search for a
// page's declared character set (its bytes) and the reader of XML pages (by XML's rules).
#include "platform/textcodec.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kv::stemgame::html_detail {

// White space as HTML knows it: what ends a tag's name.
inline bool isHtmlSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

// A tag as the tokenizer gives it: whether it is an end tag, and its name, which ends at white
// space, "/" or ">" (so "<li\n>" is an LI as "<li >" is).
struct TagName {
  bool closing = false;
  QStringView name;
  bool is(QLatin1String n) const { return text::equalsAsciiNoCase(name, n); }
};

inline bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool hasAttribute(QStringView tag, QLatin1String name);
// The value of the tag's first attribute of that name (empty where it has none); nullopt where
// the tag lacks it.
std::optional<QStringView> attributeValue(QStringView tag, QLatin1String name);

// The rules a page's markup is read by. HTML's: after the start tag of a script, a style, a
// title ... comes raw text up to its own end tag; a comment ends as HTML's tokenizer ends it;
// "<![CDATA[", "<?" and any other "<!" are read as comments up to the first ">". XML's: there is
// no raw text (every "<" in a script is markup); a comment ends only at the first "-->" ("<!-->"
// opens one); a CDATA section is a token of its own, up to "]]>"; a processing instruction ends
// at "?>"; a declaration at the first ">" outside its quoted strings and its internal subset.
enum class TokenRules { Html, Xml };

// One piece of a page as a tokenizer reads it: a tag (where a letter, or "/" and a letter,
// follow its "<"), a comment (after "<!--"; by HTML's rules it ends at once for "<!-->" and
// "<!--->", else at the first "-->" or "--!>", not at "-- >"), a declaration (what HTML reads
// as a comment: "<!doctype", a processing instruction "<?xml", "</" without a letter), a CDATA
// section (XML's rules only), text (a "<" followed by anything else is text: "3 < 5"), or the
// raw text an element holds up to its own end tag (a script's, a title's ...; HTML's rules
// only). A tag ends at its first ">" outside a quoted attribute value.
template <typename View>
struct BasicToken {
  enum Kind { Text, Tag, Comment, Declaration, RawText, CData } kind = Text;
  qsizetype begin = 0;  // its first character (a markup's "<")
  // Behind its last character: behind a markup's ">", at the "<" of a raw text's end tag.
  qsizetype end = 0;
  // False where the page ends inside it: a markup without its ">", a raw text without its end
  // tag (a PLAINTEXT's always). It then runs to the page's end: a browser reads nothing after.
  bool complete = true;
  bool closing = false;  // an end tag
  View name;             // a tag's name; a raw text's element, as its start tag names it
};
using Token = BasicToken<QStringView>;
using ByteToken = BasicToken<QByteArrayView>;

// The markup the "<" at `lt` opens, by HTML's rules; a text token of that "<" alone where it
// opens none.
Token markupAt(QStringView page, qsizetype lt);
ByteToken markupAt(QByteArrayView page, qsizetype lt);

// The raw text that follows the start tag `tag` by HTML's rules, up to its element's own end
// tag (SCRIPT, STYLE, XMP, IFRAME, NOEMBED, NOFRAMES, TITLE, TEXTAREA) or to the page's end
// (PLAINTEXT): nothing in it is a tag or a comment. A script follows the escapes of pages
// written for browsers without scripts: after "<!--" a "<script" opens a script inside the
// comment, whose "</script" does not end the outer one until "-->". nullopt after any other
// tag, an end tag, a tag the page ends in or after. In `foreign` content (an inline picture, a
// formula), where elements are read as XML reads them, a start tag written empty ("<title/>")
// opens none.
std::optional<Token> rawTextAfter(QStringView page, const Token& tag, bool foreign = false);

// Where the internal subset of a document type declaration read by XML's rules lies
// ("<!DOCTYPE html [ <!ENTITY tier "Fuchs"> ]>": from behind its "[" to its "]"); nullopt where
// the declaration holds none.
std::optional<std::pair<qsizetype, qsizetype>> internalSubset(QStringView page, const Token& declaration);

// A page read as a stream of tokens, from `from` to its end, each character in one token:
// text runs up to the next markup, and by HTML's rules after a start tag that opens raw text
// comes that raw text. Pages are read as text, their declared character set is looked for in
// their bytes: both give the same tokens.
template <typename View>
class BasicTokens {
 public:
  explicit BasicTokens(View page, qsizetype from = 0, TokenRules rules = TokenRules::Html)
      : page_(page), at_(from), rules_(rules) {}
  bool atEnd() const { return at_ >= page_.size(); }
  qsizetype position() const { return at_; }
  BasicToken<View> next();

 private:
  View page_;
  qsizetype at_;
  TokenRules rules_;
  BasicToken<View> raw_;  // the start tag whose raw text comes next (no name: none)
};
using Tokens = BasicTokens<QStringView>;
using ByteTokens = BasicTokens<QByteArrayView>;

// A tag's attributes in a page's bytes (`from` right behind the "<" of a start tag): each one's
// name and value in the order written (an attribute whose quoted value the page ends in is
// given up to the page's end).
using ByteAttribute = std::function<void(QByteArrayView name, QByteArrayView value)>;
void tagAttributes(QByteArrayView t, qsizetype from, const ByteAttribute& attribute);

// The attribute's value read as an integer as HTML reads one (a list's `start`, an item's
// `value`); nullopt where the tag lacks it or it holds no number.
std::optional<int> integerAttribute(QStringView tag, QLatin1String name);

bool isAnyOf(const TagName& tag, std::initializer_list<const char*> names);

}  // namespace kv::stemgame::html_detail
