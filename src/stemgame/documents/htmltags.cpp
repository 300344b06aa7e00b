// The tokenizer of web pages: what a "<" opens, a tag's name, its end and its attributes.
#include "stemgame/documents/htmltags.h"

#include <algorithm>
#include <limits>

namespace kv::stemgame::html_detail {

namespace {

// A page as text and a page's bytes, read alike.
char16_t unit(QStringView t, qsizetype k) { return t[k].unicode(); }
char16_t unit(QByteArrayView t, qsizetype k) { return uchar(t[k]); }
qsizetype find(QStringView t, char16_t c, qsizetype from) { return t.indexOf(QChar(c), from); }
qsizetype find(QByteArrayView t, char16_t c, qsizetype from) { return t.indexOf(char(c), from); }
qsizetype find(QStringView t, const char* s, qsizetype from) { return t.indexOf(QLatin1String(s), from); }
qsizetype find(QByteArrayView t, const char* s, qsizetype from) { return t.indexOf(QByteArrayView(s), from); }
bool space(char16_t c) { return isHtmlSpace(QChar(c)); }
bool letter(char16_t c) { return isAsciiLetter(QChar(c)); }

// Walks a tag's text (`t` from `i`, right behind its "<") as browsers read it: the name, then
// attributes whose values stand unquoted or in single or double quotes; `attribute` receives
// each attribute's name and value (empty where it has none). Gives the position of the ">"
// that ends the tag (the first outside a quoted value), or -1 where none comes (an attribute
// whose quoted value runs to the end is still given). Declarations and the like ("<!", "<?")
// end at the first ">".
template <typename View, typename Attribute>
qsizetype walkTag(View t, qsizetype i, Attribute&& attribute) {
  const qsizetype n = t.size();
  if (i < n && (unit(t, i) == u'!' || unit(t, i) == u'?')) return find(t, u'>', i);
  if (i < n && unit(t, i) == u'/') ++i;
  while (i < n && !space(unit(t, i)) && unit(t, i) != u'/' && unit(t, i) != u'>') ++i;
  for (;;) {
    while (i < n && (space(unit(t, i)) || unit(t, i) == u'/')) ++i;
    if (i >= n) return -1;
    if (unit(t, i) == u'>') return i;
    // A name may begin with "=" or a quote; later ones end it or stand in it.
    const qsizetype from = i++;
    while (i < n && !space(unit(t, i)) && unit(t, i) != u'/' && unit(t, i) != u'>' && unit(t, i) != u'=') ++i;
    const View name = t.sliced(from, i - from);
    while (i < n && space(unit(t, i))) ++i;
    if (i >= n || unit(t, i) != u'=') {
      attribute(name, View());
      continue;
    }
    ++i;
    while (i < n && space(unit(t, i))) ++i;
    const qsizetype value = i;
    if (i < n && (unit(t, i) == u'"' || unit(t, i) == u'\'')) {
      const qsizetype close = find(t, unit(t, i), i + 1);
      attribute(name, t.sliced(value + 1, (close < 0 ? n : close) - value - 1));
      if (close < 0) return -1;
      i = close + 1;
    } else {
      while (i < n && !space(unit(t, i)) && unit(t, i) != u'>') ++i;
      attribute(name, t.sliced(value, i - value));
    }
  }
}

}  // namespace

void tagAttributes(QByteArrayView t, qsizetype from, const ByteAttribute& attribute) { walkTag(t, from, attribute); }

bool hasAttribute(QStringView tag, QLatin1String name) {
  bool found = false;
  walkTag(tag, 0, [&](QStringView a, QStringView) { found = found || text::equalsAsciiNoCase(a, name); });
  return found;
}

namespace {

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

template <typename View>
bool nameAt(View t, qsizetype k, QLatin1String name) {
  if (t.size() - k < name.size()) return false;
  for (qsizetype j = 0; j < name.size(); ++j)
    if (lower(unit(t, k + j)) != lower(char16_t(name[j].unicode()))) return false;
  return true;
}

// What ends a tag's name: white space, "/", ">" or the page's end.
template <typename View>
bool endsName(View t, qsizetype k) {
  if (k >= t.size()) return true;
  const char16_t c = unit(t, k);
  return c == u'/' || c == u'>' || isHtmlSpace(QChar(c));
}

template <typename View>
qsizetype commentEndIn(View t, qsizetype from) {
  const qsizetype n = t.size();
  if (from < n && unit(t, from) == u'>') return from;
  if (from + 1 < n && unit(t, from) == u'-' && unit(t, from + 1) == u'>') return from + 1;
  // Both dashes stand behind the opening "<!--": "<!--!>" goes on.
  for (qsizetype k = find(t, u'>', from); k >= 0; k = find(t, u'>', k + 1)) {
    qsizetype j = k - 1;
    if (j >= from && unit(t, j) == u'!') --j;
    if (j - 1 >= from && unit(t, j) == u'-' && unit(t, j - 1) == u'-') return k;
  }
  return -1;
}

// A script's text, in one pass: "<!--" escapes it, a "<script" inside the escape opens a
// script whose "</script" only leaves it again, and "-->" ends the escape.
template <typename View>
qsizetype scriptEndIn(View t, qsizetype from) {
  const QLatin1String script("script");
  const qsizetype n = t.size();
  enum { Data, Escaped, DoubleEscaped } state = Data;
  int dashes = 0;
  for (qsizetype k = from; k < n; ++k) {
    const char16_t c = unit(t, k);
    if (c == u'-') {
      ++dashes;
      continue;
    }
    const bool afterDashes = dashes >= 2;
    dashes = 0;
    if (c == u'>' && afterDashes) state = Data;
    if (c != u'<') continue;
    const bool slash = k + 1 < n && unit(t, k + 1) == u'/';
    const qsizetype name = k + (slash ? 2 : 1);
    const bool named = nameAt(t, name, script) && endsName(t, name + script.size());
    if (state == Data && !slash && nameAt(t, k + 1, QLatin1String("!--"))) {
      state = Escaped;
      k += 3;
      dashes = 2;
    } else if (named && slash && state != DoubleEscaped) {
      return k;
    } else if (named && state != Data) {
      // The character after the name belongs to the tag: "<script>" is no "-->".
      state = slash ? Escaped : DoubleEscaped;
      k = name + script.size();
    }
  }
  return -1;
}

template <typename View>
qsizetype rawTextEndIn(View t, qsizetype from, QLatin1String name) {
  if (name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0) return scriptEndIn(t, from);
  for (qsizetype k = find(t, u'<', from); k >= 0; k = find(t, u'<', k + 1))
    if (k + 1 < t.size() && unit(t, k + 1) == u'/' && nameAt(t, k + 2, name) && endsName(t, k + 2 + name.size()))
      return k;
  return -1;
}

// Whether the "<" at `lt` opens markup (the cheap look a text's run needs).
template <typename View>
bool opensMarkup(View t, qsizetype lt) {
  const qsizetype n = t.size();
  if (lt + 1 >= n) return false;
  const char16_t c = unit(t, lt + 1);
  return letter(c) || c == u'!' || c == u'?' || c == u'/';
}

template <typename View>
BasicToken<View> markupIn(View t, qsizetype lt, TokenRules rules = TokenRules::Html);

// Whether `s` stands at k, as written (XML's names keep their case).
template <typename View>
bool writtenAt(View t, qsizetype k, const char* s) {
  for (qsizetype j = 0; s[j]; ++j)
    if (k + j >= t.size() || unit(t, k + j) != char16_t(uchar(s[j]))) return false;
  return true;
}

// Where a declaration read by XML's rules ends (its ">"), from behind its "<!": its quoted
// strings hold no end, nor does its internal subset (where `subset` allows one), whose
// declarations, comments and processing instructions are tokens of their own. -1 where none
// comes; `where` receives the subset's place.
template <typename View>
qsizetype xmlDeclarationEnd(View t, qsizetype from, bool subset, std::pair<qsizetype, qsizetype>* where = nullptr) {
  const qsizetype n = t.size();
  for (qsizetype k = from; k < n; ++k) {
    const char16_t c = unit(t, k);
    if (c == u'"' || c == u'\'') {
      k = find(t, c, k + 1);
      if (k < 0) return -1;
    } else if (c == u'>') {
      return k;
    } else if (c == u'[' && subset) {
      const qsizetype begin = k + 1;
      for (k = begin; k < n && unit(t, k) != u']';) {
        if (unit(t, k) != u'<') {
          ++k;
          continue;
        }
        const BasicToken<View> inner = markupIn(t, k, TokenRules::Xml);
        if (!inner.complete) return -1;
        k = inner.end;
      }
      if (k >= n) return -1;
      if (where) *where = {begin, k};
      subset = false;
    }
  }
  return -1;
}

template <typename View>
BasicToken<View> markupIn(View t, qsizetype lt, TokenRules rules) {
  const qsizetype n = t.size();
  const bool xml = rules == TokenRules::Xml;
  BasicToken<View> token;
  token.begin = lt;
  token.end = lt + 1;
  if (!opensMarkup(t, lt)) return token;
  const char16_t c = unit(t, lt + 1);
  qsizetype close = -1;
  if (letter(c) || (c == u'/' && lt + 2 < n && letter(unit(t, lt + 2)))) {
    token.kind = BasicToken<View>::Tag;
    token.closing = c == u'/';
    const qsizetype name = lt + (token.closing ? 2 : 1);
    qsizetype e = name;
    while (e < n && !space(unit(t, e)) && unit(t, e) != u'/' && unit(t, e) != u'>') ++e;
    token.name = t.sliced(name, e - name);
    close = walkTag(t, lt + 1, [](View, View) {});
  } else if (c == u'!' && lt + 3 < n && unit(t, lt + 2) == u'-' && unit(t, lt + 3) == u'-') {
    token.kind = BasicToken<View>::Comment;
    if (xml) {
      const qsizetype end = find(t, "-->", lt + 4);
      close = end < 0 ? -1 : end + 2;
    } else {
      close = commentEndIn(t, lt + 4);
    }
  } else if (xml && writtenAt(t, lt, "<![CDATA[")) {
    token.kind = BasicToken<View>::CData;
    const qsizetype end = find(t, "]]>", lt + 9);
    close = end < 0 ? -1 : end + 2;
  } else {
    token.kind = BasicToken<View>::Declaration;
    if (xml && c == u'?') {
      const qsizetype end = find(t, "?>", lt + 2);
      close = end < 0 ? -1 : end + 1;
    } else if (xml && c == u'!') {
      close = xmlDeclarationEnd(t, lt + 2, true);
    } else {
      close = find(t, u'>', lt + 1);
    }
  }
  token.complete = close >= 0;
  token.end = close < 0 ? n : close + 1;
  return token;
}

template <typename View>
bool sameName(View a, QLatin1String b) {
  return a.size() == b.size() && nameAt(a, 0, b);
}

template <typename View>
QLatin1String rawTextKindOf(bool closing, View name) {
  if (closing) return QLatin1String();
  for (const char* raw : {"SCRIPT", "STYLE", "XMP", "IFRAME", "NOEMBED", "NOFRAMES", "TITLE", "TEXTAREA", "PLAINTEXT"})
    if (sameName(name, QLatin1String(raw))) return QLatin1String(raw);
  return QLatin1String();
}

// The element whose raw text follows the start tag `tag` by HTML's rules (a look at its name
// alone); empty where none does.
template <typename View>
QLatin1String rawTextOpenedBy(View page, const BasicToken<View>& tag) {
  if (tag.kind != BasicToken<View>::Tag || !tag.complete || tag.end >= page.size()) return QLatin1String();
  return rawTextKindOf(tag.closing, tag.name);
}

// The raw text after the start tag `tag` (HTML's rules), or no name where none comes.
template <typename View>
BasicToken<View> rawTextAfterIn(View page, const BasicToken<View>& tag) {
  BasicToken<View> raw;
  const QLatin1String kind = rawTextOpenedBy(page, tag);
  if (kind.isEmpty()) return raw;
  raw.kind = BasicToken<View>::RawText;
  raw.begin = tag.end;
  raw.name = tag.name;
  const qsizetype end = kind == QLatin1String("PLAINTEXT") ? -1 : rawTextEndIn(page, tag.end, kind);
  raw.complete = end >= 0;
  raw.end = end < 0 ? page.size() : end;
  return raw;
}

}  // namespace

Token markupAt(QStringView page, qsizetype lt) { return markupIn(page, lt); }
ByteToken markupAt(QByteArrayView page, qsizetype lt) { return markupIn(page, lt); }

std::optional<Token> rawTextAfter(QStringView page, const Token& tag, bool foreign) {
  if (foreign && tag.complete && tag.end >= 2 && page[tag.end - 2] == u'/') return std::nullopt;
  Token raw = rawTextAfterIn(page, tag);
  if (raw.kind != Token::RawText) return std::nullopt;
  return raw;
}

std::optional<std::pair<qsizetype, qsizetype>> internalSubset(QStringView page, const Token& declaration) {
  std::pair<qsizetype, qsizetype> where{-1, -1};
  if (declaration.kind != Token::Declaration || !declaration.complete ||
      !page.sliced(declaration.begin).startsWith(QLatin1String("<!")))
    return std::nullopt;
  xmlDeclarationEnd(page, declaration.begin + 2, true, &where);
  if (where.first < 0) return std::nullopt;
  return where;
}

template <typename View>
BasicToken<View> BasicTokens<View>::next() {
  if (!raw_.name.isEmpty()) {
    // The raw text the start tag before opened, up to its own end tag.
    const BasicToken<View> raw = rawTextAfterIn(page_, raw_);
    raw_ = {};
    at_ = raw.end;
    return raw;
  }
  if (unit(page_, at_) == u'<' && opensMarkup(page_, at_)) {
    const BasicToken<View> markup = markupIn(page_, at_, rules_);
    at_ = markup.end;
    if (rules_ == TokenRules::Html && !rawTextOpenedBy(page_, markup).isEmpty()) raw_ = markup;
    return markup;
  }
  // Text, up to the next "<" that opens markup.
  BasicToken<View> text;
  text.begin = at_;
  qsizetype k = find(page_, u'<', at_ + 1);
  while (k >= 0 && !opensMarkup(page_, k)) k = find(page_, u'<', k + 1);
  text.end = k < 0 ? page_.size() : k;
  at_ = text.end;
  return text;
}

template class BasicTokens<QStringView>;
template class BasicTokens<QByteArrayView>;

std::optional<QStringView> attributeValue(QStringView tag, QLatin1String name) {
  std::optional<QStringView> value;
  walkTag(tag, 0, [&](QStringView a, QStringView v) {
    if (!value && text::equalsAsciiNoCase(a, name)) value = v;
  });
  return value;
}

std::optional<int> integerAttribute(QStringView tag, QLatin1String name) {
  const std::optional<QStringView> value = attributeValue(tag, name);
  if (!value) return std::nullopt;
  // HTML's rules for parsing integers: blanks, a sign, then the digits up to the first other
  // character ("4." is 4); no digit, or a number beyond what a count holds, is no number.
  const QStringView v = *value;
  qsizetype i = 0;
  while (i < v.size() && isHtmlSpace(v[i])) ++i;
  const bool negative = i < v.size() && v[i] == u'-';
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) ++i;
  if (i >= v.size() || v[i] < u'0' || v[i] > u'9') return std::nullopt;
  qint64 n = 0;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
    n = n * 10 + (v[i].unicode() - u'0');
    if (n > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return int(negative ? -n : n);
}

bool isAnyOf(const TagName& tag, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return tag.is(QLatin1String(n)); });
}

}  // namespace kv::stemgame::html_detail
