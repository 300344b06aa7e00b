// The web-page converter's tag reader: a tag's name, its end and its attributes.
#include "stemgame/htmltags.h"

#include <algorithm>
#include <limits>

namespace kv::stemgame::html_detail {

TagName tagName(QStringView tag) {
  TagName t;
  qsizetype i = 0;
  while (i < tag.size() && tag[i] == u' ') ++i;
  if (i < tag.size() && tag[i] == u'/') {
    t.closing = true;
    ++i;
    while (i < tag.size() && tag[i] == u' ') ++i;
  }
  qsizetype e = i;
  while (e < tag.size() && !isHtmlSpace(tag[e]) && tag[e] != u'/') ++e;
  t.name = tag.sliced(i, e - i);
  return t;
}

namespace {

// Walks a tag's text (what follows its "<") as browsers read it: the name, then attributes
// whose values stand unquoted or in single or double quotes; `attribute` receives each
// attribute's name and value (empty where it has none). Gives the position of the ">" that ends the tag (the first
// outside a quoted value), or -1 where none comes. Declarations and the like ("<!", "<?") end at the first ">".
template <typename Attribute>
qsizetype walkTag(QStringView t, Attribute&& attribute) {
  const qsizetype n = t.size();
  if (n > 0 && (t[0] == u'!' || t[0] == u'?')) return t.indexOf(u'>');
  qsizetype i = n > 0 && t[0] == u'/' ? 1 : 0;
  while (i < n && !isHtmlSpace(t[i]) && t[i] != u'/' && t[i] != u'>') ++i;
  for (;;) {
    while (i < n && (isHtmlSpace(t[i]) || t[i] == u'/')) ++i;
    if (i >= n) return -1;
    if (t[i] == u'>') return i;
    // A name may begin with "=" or a quote; later ones end it or stand in it.
    const qsizetype from = i++;
    while (i < n && !isHtmlSpace(t[i]) && t[i] != u'/' && t[i] != u'>' && t[i] != u'=') ++i;
    const QStringView name = t.sliced(from, i - from);
    while (i < n && isHtmlSpace(t[i])) ++i;
    if (i >= n || t[i] != u'=') {
      attribute(name, QStringView());
      continue;
    }
    ++i;
    while (i < n && isHtmlSpace(t[i])) ++i;
    const qsizetype value = i;
    if (i < n && (t[i] == u'"' || t[i] == u'\'')) {
      const qsizetype close = t.indexOf(t[i], i + 1);
      if (close < 0) return -1;
      attribute(name, t.sliced(value + 1, close - value - 1));
      i = close + 1;
    } else {
      while (i < n && !isHtmlSpace(t[i]) && t[i] != u'>') ++i;
      attribute(name, t.sliced(value, i - value));
    }
  }
}

}  // namespace

qsizetype tagEnd(QStringView t, qsizetype from) {
  const qsizetype e = walkTag(t.sliced(from), [](QStringView, QStringView) {});
  return e < 0 ? -1 : from + e;
}

bool hasAttribute(QStringView tag, QLatin1String name) {
  bool found = false;
  walkTag(tag, [&](QStringView a, QStringView) { found = found || text::equalsAsciiNoCase(a, name); });
  return found;
}

std::optional<int> integerAttribute(QStringView tag, QLatin1String name) {
  std::optional<QStringView> value;
  walkTag(tag, [&](QStringView a, QStringView v) {
    if (!value && text::equalsAsciiNoCase(a, name)) value = v;
  });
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
