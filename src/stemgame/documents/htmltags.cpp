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
BasicToken<View> markupIn(View t, qsizetype lt) {
  const qsizetype n = t.size();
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
    close = commentEndIn(t, lt + 4);
  } else {
    token.kind = BasicToken<View>::Declaration;
    close = find(t, u'>', lt + 1);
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

}  // namespace

Token markupAt(QStringView page, qsizetype lt) { return markupIn(page, lt); }
ByteToken markupAt(QByteArrayView page, qsizetype lt) { return markupIn(page, lt); }

template <typename View>
BasicToken<View> BasicTokens<View>::next() {
  const qsizetype n = page_.size();
  if (!raw_.name.isEmpty()) {
    // The raw text the start tag before opened, up to its own end tag.
    BasicToken<View> raw;
    raw.kind = BasicToken<View>::RawText;
    raw.begin = at_;
    raw.name = raw_.name;
    const QLatin1String kind = rawTextKindOf(false, raw_.name);
    const qsizetype end = kind == QLatin1String("PLAINTEXT") ? -1 : rawTextEndIn(page_, at_, kind);
    raw.complete = end >= 0;
    raw.end = end < 0 ? n : end;
    raw_ = {};
    at_ = raw.end;
    return raw;
  }
  if (unit(page_, at_) == u'<' && opensMarkup(page_, at_)) {
    const BasicToken<View> markup = markupIn(page_, at_);
    at_ = markup.end;
    if (rule_ == RawTextRule::Html && markup.kind == BasicToken<View>::Tag && markup.complete && !markup.closing &&
        at_ < n && !rawTextKindOf(false, markup.name).isEmpty())
      raw_ = markup;
    return markup;
  }
  // Text, up to the next "<" that opens markup.
  BasicToken<View> text;
  text.begin = at_;
  qsizetype k = find(page_, u'<', at_ + 1);
  while (k >= 0 && !opensMarkup(page_, k)) k = find(page_, u'<', k + 1);
  text.end = k < 0 ? n : k;
  at_ = text.end;
  return text;
}

template class BasicTokens<QStringView>;
template class BasicTokens<QByteArrayView>;

QLatin1String rawTextKind(const TagName& tag) { return rawTextKindOf(tag.closing, tag.name); }
QLatin1String rawTextKind(bool closing, QByteArrayView name) { return rawTextKindOf(closing, name); }
qsizetype rawTextEnd(QStringView t, qsizetype from, QLatin1String name) { return rawTextEndIn(t, from, name); }
qsizetype rawTextEnd(QByteArrayView t, qsizetype from, QLatin1String name) { return rawTextEndIn(t, from, name); }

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
