#pragma once
// The one tokenizer of web pages, as browsers read them: a page as a stream of tokens (tags,
// comments, declarations, text, raw text), what a "<" opens, a tag's attributes, where an
// element's raw text ends. Every reader of a page's markup reads through it: the converter's
// scan, a table row's measure and a reversed list's read-ahead (a page's text), the search for
// a page's declared character set (its bytes) and the reader of XML pages.
#include "platform/textcodec.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <optional>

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

// One piece of a page as HTML's tokenizer reads it: a tag (where a letter, or "/" and a letter,
// follow its "<"), a comment (after "<!--"; it ends at once for "<!-->" and "<!--->", else at
// the first "-->" or "--!>", not at "-- >"), what browsers read as a comment (a declaration
// "<!doctype", a processing instruction "<?xml", "</" without a letter; each up to the first
// ">"), text (a "<" followed by anything else is text: "3 < 5"), or the raw text an element
// holds up to its own end tag (a script's, a title's ...). A tag ends at its first ">" outside
// a quoted attribute value.
template <typename View>
struct BasicToken {
  enum Kind { Text, Tag, Comment, Declaration, RawText } kind = Text;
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

// The markup the "<" at `lt` opens; a text token of that "<" alone where it opens none.
Token markupAt(QStringView page, qsizetype lt);
ByteToken markupAt(QByteArrayView page, qsizetype lt);

// Whether raw text is read as such: HTML's elements hold it (a script, a style, a title ...);
// XML knows none (every "<" in a script is markup).
enum class RawTextRule { Html, None };

// A page read as a stream of tokens, from `from` to its end, each character in one token:
// text runs up to the next markup, and after a start tag that opens raw text (`rawTextKind`)
// comes that raw text. Pages are read as text, their declared character set is looked for in
// their bytes: both give the same tokens.
template <typename View>
class BasicTokens {
 public:
  explicit BasicTokens(View page, qsizetype from = 0, RawTextRule rule = RawTextRule::Html)
      : page_(page), at_(from), rule_(rule) {}
  bool atEnd() const { return at_ >= page_.size(); }
  qsizetype position() const { return at_; }
  BasicToken<View> next();
  // Goes on at `at` (a reader that reads a stretch by rules of its own: XML's CDATA).
  void skipTo(qsizetype at) {
    at_ = at;
    raw_ = {};
  }

 private:
  View page_;
  qsizetype at_;
  RawTextRule rule_;
  BasicToken<View> raw_;  // the start tag whose raw text comes next (no name: none)
};
using Tokens = BasicTokens<QStringView>;
using ByteTokens = BasicTokens<QByteArrayView>;

// A tag's attributes in a page's bytes (`from` right behind the "<" of a start tag): each one's
// name and value in the order written (an attribute whose quoted value the page ends in is
// given up to the page's end).
using ByteAttribute = std::function<void(QByteArrayView name, QByteArrayView value)>;
void tagAttributes(QByteArrayView t, qsizetype from, const ByteAttribute& attribute);

// The element whose start tag this is, by its name in capitals, where its text is raw text
// to its own end tag (SCRIPT, STYLE, XMP, IFRAME, NOEMBED, NOFRAMES, TITLE, TEXTAREA) or to
// the page's end (PLAINTEXT): nothing in it is a tag or a comment. Empty for any other tag.
QLatin1String rawTextKind(const TagName& tag);
QLatin1String rawTextKind(bool closing, QByteArrayView name);

// Where the raw text of the element `name` (SCRIPT, STYLE, XMP, TITLE ...) that begins at
// `from` ends: the "<" of its end tag (the name in any case, then white space, "/", ">" or
// the page's end), or -1 where none comes. A script follows the escapes of pages written for
// browsers without scripts: after "<!--" a "<script" opens a script inside the comment,
// whose "</script" does not end the outer one until "-->".
qsizetype rawTextEnd(QStringView t, qsizetype from, QLatin1String name);
qsizetype rawTextEnd(QByteArrayView t, qsizetype from, QLatin1String name);

// The attribute's value read as an integer as HTML reads one (a list's `start`, an item's
// `value`); nullopt where the tag lacks it or it holds no number.
std::optional<int> integerAttribute(QStringView tag, QLatin1String name);

bool isAnyOf(const TagName& tag, std::initializer_list<const char*> names);

}  // namespace kv::stemgame::html_detail
