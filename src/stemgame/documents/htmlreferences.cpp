// The web-page converter reads character references in the page's text.
#include "stemgame/documents/htmlscan.h"

#include "stemgame/documents/htmlentities.h"

#include <QStringView>
#include <optional>

namespace kv::stemgame::html_detail {

int Converter::reference(int i, QString* decoded) {
  int semi = -1;
  // The search stops one character past the longest entity name, so a ';' farther away is never
  // seen and the reference is read by the rules for references without one.
  const int last = i + longestEntityName() + 1;
  for (int k = i + 1; k <= last && k < n_; ++k) {
    const QChar d = t_[k];
    if (d == u';') {
      semi = k;
      break;
    }
    if (d == u'&') break;
    if (k > i + 7 && !(d.unicode() < 128 && (d.isLetterOrNumber() || d == u'#'))) break;
  }
  bool outOfRange = false;
  // Only the text between '&' and ';' is decoded; with no ';' found, or text that decodes to
  // nothing, the reference is read again as if it had no semicolon.
  const auto s = semi < 0 ? std::nullopt : DecodeCharacterReference(t_.mid(i + 1, semi - i - 1), &outOfRange);
  if (!s) return withoutSemicolon(i, decoded);
  if (outOfRange) ++outOfRange_;
  *decoded = *s;
  return semi;
}

int Converter::withoutSemicolon(int i, QString* decoded) {
  const QStringView after = QStringView(t_).sliced(i + 1);
  if (!after.startsWith(u'#')) {
    const qsizetype length = legacyReference(after, decoded);
    // The legacy name's length counts from just after the '&', so i + length is the position of
    // its last character; zero means no name matched.
    return length > 0 ? i + int(length) : -1;
  }
  const bool hex = after.size() > 1 && (after[1] == u'x' || after[1] == u'X');
  const auto digit = [hex](QChar d) {
    return (d >= u'0' && d <= u'9') || (hex && ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')));
  };
  const qsizetype first = hex ? 2 : 1;
  qsizetype end = first;
  // Digits beyond what a character needs only make the number larger: no character.
  while (end < after.size() && end < first + 12 && digit(after[end])) ++end;
  // A lone '&#' or '&#x' with no digit after it is no reference.
  if (end == first) return -1;
  bool outOfRange = false;
  const auto s = DecodeCharacterReference(after.first(end).toString(), &outOfRange);
  if (!s) return -1;
  if (outOfRange) ++outOfRange_;
  *decoded = *s;
  return i + int(end);
}

void Converter::entity(int& i, int end) {
  QString s;
  const int last = reference(i, &s);
  // Otherwise i stays on the '&', which is written alone; the scan goes on with the character
  // after it.
  if (last >= 0 && last < end) {
    i = last;
    writeText(s);
    return;
  }
  writeText(u'&');
}

}  // namespace kv::stemgame::html_detail
