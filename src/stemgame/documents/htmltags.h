#pragma once
// The one tokenizer of web pages, as browsers read them: what a "<" opens (a tag, a comment, a
// declaration, or nothing), a tag's name, where it ends and which attributes it carries, where
// a comment and an element's raw text end. The converter reads a page's text with it, the
// search for a page's declared character set its bytes, and the reader of XML pages its tags.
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

// A tag's text (what stands between "<" and ">") read as browsers read it: an end tag's "/"
// (blanks before and after it ignored), then the name, up to white space, "/" or ">". The one
// way every tag of the converter is told by its name, so "<li\n>" is an LI as "<li >" is.
struct TagName {
  bool closing = false;
  QStringView name;
  bool is(QLatin1String n) const { return text::equalsAsciiNoCase(name, n); }
};

TagName tagName(QStringView tag);

inline bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Where the tag whose text begins at `from` ends (its ">"), or -1. A tag's ">" is the first
// outside a quoted attribute value; declarations and the like ("<!", "<?") end at the first ">".
qsizetype tagEnd(QStringView t, qsizetype from);

bool hasAttribute(QStringView tag, QLatin1String name);
// The value of the tag's first attribute of that name (empty where it has none); nullopt where
// the tag lacks it.
std::optional<QStringView> attributeValue(QStringView tag, QLatin1String name);

// What the "<" at `lt` opens, as HTML's tokenizer reads it: a tag where a letter or "/" and a
// letter follow it; a comment after "<!--"; what browsers read as a comment (a declaration
// "<!doctype", a processing instruction "<?xml", "</" without a letter) where "!", "?" or "/"
// follows; text otherwise ("3 < 5"). `end` is the markup's ">", -1 where the page ends first.
struct Markup {
  enum Kind { Text, Comment, Declaration, Tag } kind = Text;
  qsizetype end = -1;
};
Markup markupAt(QStringView t, qsizetype lt);
Markup markupAt(QByteArrayView t, qsizetype lt);

// A tag's attributes in a page's bytes (`from` right behind the "<" of a start tag): each one's
// name and value in the order written; gives the tag's ">", -1 where the page ends first (an
// attribute whose quoted value the page ends in is given up to the page's end).
using ByteAttribute = std::function<void(QByteArrayView name, QByteArrayView value)>;
qsizetype tagAttributes(QByteArrayView t, qsizetype from, const ByteAttribute& attribute);

// Where a comment ends (its ">"), `from` standing right behind its "<!--", as browsers end
// it: at once for "<!-->" and "<!--->", else at the first "-->" or "--!>" ("-- >" does not
// end it); -1 where the page ends first. Pages are read as text, their declared character set
// is looked for in their bytes: both find the same ends.
qsizetype commentEnd(QStringView t, qsizetype from);
qsizetype commentEnd(QByteArrayView t, qsizetype from);

// The element whose start tag this is, by its name in capitals, where its text is raw text
// to its own end tag (SCRIPT, STYLE, XMP, IFRAME, NOEMBED, NOFRAMES, TITLE, TEXTAREA) or to
// the page's end (PLAINTEXT): nothing in it is a tag or a comment. Empty for any other tag.
QLatin1String rawTextKind(const TagName& tag);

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
