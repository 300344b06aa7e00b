// Character references and the replacement list of the web-page converter: which character a
// "&name;" or "&#n;" stands for, and the items that turn the converted text into plain letters.
#include "stemgame/documents/htmlentities.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace kv::stemgame {
namespace html_detail {

struct Letter {
  const char* name;
  char16_t small;
  char16_t capital;
};
// The Latin-1 letters that have a small and a capital form, in the order of the list.
const Letter kLetters[30] = {
    {"agrave", 224, 192}, {"aacute", 225, 193}, {"acirc", 226, 194},  {"atilde", 227, 195}, {"auml", 228, 196},
    {"aring", 229, 197},  {"aelig", 230, 198},  {"ccedil", 231, 199}, {"egrave", 232, 200}, {"eacute", 233, 201},
    {"ecirc", 234, 202},  {"euml", 235, 203},   {"igrave", 236, 204}, {"iacute", 237, 205}, {"icirc", 238, 206},
    {"iuml", 239, 207},   {"eth", 240, 208},    {"ntilde", 241, 209}, {"ograve", 242, 210}, {"oacute", 243, 211},
    {"ocirc", 244, 212},  {"otilde", 245, 213}, {"ouml", 246, 214},   {"oslash", 248, 216}, {"ugrave", 249, 217},
    {"uacute", 250, 218}, {"ucirc", 251, 219},  {"uuml", 252, 220},   {"yacute", 253, 221}, {"thorn", 254, 222}};
// Signs from code 160 on.
const char* const kSigns[32] = {"nbsp",  "iexcl",  "cent", "pound", "curren", "yen",    "brvbar", "sect",
                                "uml",   "copy",   "ordf", "laquo", "not",    "shy",    "reg",    "macr",
                                "deg",   "plusmn", "sup2", "sup3",  "acute",  "micro",  "para",   "middot",
                                "cedil", "sup1",   "ordm", "raquo", "frac14", "frac12", "frac34", "iquest"};

struct EntityRow {
  const char* name;
  char16_t units[2];
};
#include "stemgame/documents/htmlentities.inc"

// The characters of a named reference of HTML, exactly as written (names differ by case:
// "Auml" and "auml"); nullopt for a name the list does not have.
std::optional<QString> namedReference(const QString& name) {
  if (name.isEmpty() || name.size() > kLongestEntityName) return std::nullopt;
  const QByteArray key = name.toLatin1();
  const auto* end = std::end(kEntityRows);
  const auto* it = std::lower_bound(std::begin(kEntityRows), end, key, [](const EntityRow& r, const QByteArray& k) {
    return qstrcmp(r.name, k.constData()) < 0;
  });
  if (it == end || qstrcmp(it->name, key.constData()) != 0) return std::nullopt;
  QString out(QChar(it->units[0]));
  if (it->units[1]) out += QChar(it->units[1]);
  return out;
}

int longestEntityName() { return kLongestEntityName; }

qsizetype legacyReference(QStringView text, QString* decoded) {
  qsizetype longest = 0;
  for (const char* name : kLegacyEntityNames) {
    const auto n = QLatin1String(name);
    if (n.size() > longest && text.startsWith(n)) longest = n.size();
  }
  if (longest > 0) *decoded = *namedReference(text.first(longest).toString());
  return longest;
}

// Whether the code point names a character the text box can show: no control character but
// tab and line ends, no surrogate half, no non-character, nothing beyond Unicode.
bool showable(long long code) {
  if (code < 0 || code > 0x10FFFF) return false;
  if (code < 32) return code == 9 || code == 10 || code == 13;
  if (code >= 0x7F && code <= 0x9F) return false;
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE) return false;
  return true;
}

QChar cp1252(int code) { return text::decodeWindows1252(QByteArray(1, char(static_cast<unsigned char>(code)))).at(0); }

// A name holding no capital letter gives the small letter, any other the capital one.
QChar letterByCase(const Letter& l, const QString& asWritten) {
  return StrEqualBinary(asWritten, text::lcase(asWritten)) ? QChar(l.small) : QChar(l.capital);
}

const Letter* findLetter(const QString& lowerName) {
  for (const auto& l : kLetters)
    if (lowerName == QLatin1String(l.name)) return &l;
  return nullptr;
}

const log::Scope kEntityLog("HTMLSpecChar2ASCII", "Módulo HtmlToTxt");

// One log line for all the entities of a page that had no character: a page may hold
// millions of them.
void logOutOfRange(long long count) {
  if (count == 1)
    kEntityLog.shortError(5, convert::errorDescription(5));
  else if (count > 1)
    log::shortError(5, convert::errorDescription(5),
                    QStringLiteral(")") + kEntityLog.tail() + QStringLiteral(" (%1 times)").arg(count));
}

// What a match `written` of `r` becomes: a letter by the case rule where the item has a
// capital form (a match holding no capital letter gives the small letter).
QString putFor(const Replacement& r, QStringView written) {
  if (r.putCapital.isEmpty()) return r.put;
  const QString w = written.toString();
  return StrEqualBinary(w, text::lcase(w)) ? r.put : r.putCapital;
}

// Replaces the occurrences of `r` (left to right, not overlapping) in `s` from `from` on that
// begin before `stop` into `out`; `from` ends behind what is written.
void replaceItem(const QString& s, const Replacement& r, qsizetype& from, qsizetype stop, QString& out) {
  const qsizetype n = s.size();
  const qsizetype length = r.find.size();
  // Only the characters a match beginning before `stop` may reach are searched.
  const qsizetype reach = std::min(n, stop + length - 1);
  while (from < stop) {
    const qsizetype at = QStringView(s).first(reach).indexOf(r.find, from, Qt::CaseInsensitive);
    if (at < 0) {
      const qsizetype safe = reach == n ? n : std::max(from, reach - length + 1);
      out += QStringView(s).sliced(from, safe - from);
      from = safe;
      return;
    }
    out += QStringView(s).sliced(from, at - from);
    out += putFor(r, QStringView(s).sliced(at, length));
    from = at + length;
  }
}

bool sameLetterIgnoringCase(QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); }

bool sharesCharacter(const QString& a, const QString& b) {
  for (QChar x : a)
    for (QChar y : b)
      if (sameLetterIgnoringCase(x, y)) return true;
  return false;
}

// "&" + ASCII letters + ";": found through its name in one look-up.
bool isNamedEntity(const QString& find) {
  if (find.size() < 3 || find.front() != u'&' || find.back() != u';') return false;
  for (int k = 1; k + 1 < find.size(); ++k) {
    const QChar d = find[k];
    if (!((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z'))) return false;
  }
  return true;
}

// Whether item `k` must be applied over the whole text before the items after it: its
// replacement may make a match for one of them, or a match of it may overlap one of theirs
// (then the list's order decides which one is replaced, not the position in the text).
bool mustRunAlone(const std::vector<Replacement>& list, size_t k) {
  const Replacement& a = list[k];
  if (a.find.isEmpty()) return true;
  for (size_t j = k + 1; j < list.size(); ++j) {
    const Replacement& b = list[j];
    if (b.find.isEmpty()) continue;
    if (sharesCharacter(a.put + a.putCapital, b.find)) return true;
    if (sharesCharacter(QString(a.find.front()), b.find.mid(1)) ||
        sharesCharacter(QString(b.find.front()), a.find.mid(1)))
      return true;
  }
  return false;
}

std::vector<bool> aloneItems(const std::vector<Replacement>& list) {
  std::vector<bool> alone(list.size());
  for (size_t k = 0; k < list.size(); ++k) alone[k] = mustRunAlone(list, k);
  return alone;
}

// Items [from, to) of the list in one scan: at each place the first item of the list that
// matches there wins. Valid where no item of the range must run alone (see above).
class OneScan {
 public:
  OneScan(const std::vector<Replacement>& list, size_t from, size_t to) : list_(list) {
    for (size_t k = from; k < to; ++k) {
      const QString& f = list[k].find;
      if (f.isEmpty()) continue;
      if (isNamedEntity(f)) {
        longestName_ = std::max(longestName_, int(f.size()) - 2);
      } else {
        byFirstLetter_[f.front().toCaseFolded()].push_back(int(k));
      }
    }
    // Backwards, as QHash::insert replaces: of equal names the first item stays.
    for (size_t k = to; k-- > from;) {
      const QString& f = list[k].find;
      if (!f.isEmpty() && isNamedEntity(f)) named_.insert(f.mid(1, f.size() - 2).toCaseFolded(), int(k));
    }
  }

  // The matches in `s` that begin from `i` on and before `stop`, and what lies between them,
  // into `out`; `i` ends behind what is written.
  void run(const QString& s, qsizetype& i, qsizetype stop, QString& out) const {
    const qsizetype n = s.size();
    while (i < stop && i < n) {
      const QChar c = s[i];
      int hit = -1;
      qsizetype length = 0;
      if (c == u'&' && longestName_ > 0) {
        for (qsizetype k = i + 1; k < n && k <= i + longestName_ + 1; ++k) {
          const QChar d = s[k];
          if (d == u';') {
            if (k > i + 1) {
              const auto it = named_.constFind(s.mid(i + 1, k - i - 1).toCaseFolded());
              if (it != named_.constEnd()) {
                hit = it.value();
                length = k - i + 1;
              }
            }
            break;
          }
          if (!((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z'))) break;
        }
      }
      const auto others = byFirstLetter_.constFind(c.toCaseFolded());
      if (others != byFirstLetter_.constEnd()) {
        for (int k : others.value()) {
          if (hit >= 0 && k > hit) break;
          const QString& f = list_[size_t(k)].find;
          if (QStringView(s).sliced(i).startsWith(f, Qt::CaseInsensitive)) {
            hit = k;
            length = f.size();
            break;
          }
        }
      }
      if (hit < 0) {
        out += c;
        ++i;
        continue;
      }
      out += putFor(list_[size_t(hit)], QStringView(s).sliced(i, length));
      i += length;
    }
  }

 private:
  const std::vector<Replacement>& list_;
  QHash<QString, int> named_;                     // case-folded name → first item
  QHash<QChar, std::vector<int>> byFirstLetter_;  // every other item, by its first letter
  int longestName_ = 0;
};

void reportListDone(ProgressSink* progress) {
  if (!progress) return;
  for (int v = 10; v <= 60; v += 10) progress->setValue(v);
  progress->setValue(100);
}

}  // namespace html_detail

using namespace html_detail;

const std::vector<Replacement>& ReplacementList() {
  static const std::vector<Replacement> list = [] {
    std::vector<Replacement> v;
    auto fixed = [&](const char* f, const QString& p) { v.push_back({QString::fromLatin1(f), p, QString()}); };
    auto byCase = [&](const QString& f, const Letter& l) {
      v.push_back({f, QString(QChar(l.small)), QString(QChar(l.capital))});
    };
    fixed("&amp;", QStringLiteral("&"));
    fixed("&quot;", QStringLiteral("'"));
    fixed("&#", QStringLiteral("#"));
    fixed("&lt;", QStringLiteral("<"));
    fixed("&gt;", QStringLiteral(">"));
    fixed("%20", QStringLiteral(" "));
    auto capitalName = [](const Letter& l) {
      QString s = QString::fromLatin1(l.name);
      if (s == QLatin1String("aelig")) return QStringLiteral("AElig");
      if (s == QLatin1String("eth")) return QStringLiteral("ETH");
      if (s == QLatin1String("thorn")) return QStringLiteral("THORN");
      s[0] = s[0].toUpper();
      return s;
    };
    for (const auto& l : kLetters) byCase(u'&' + capitalName(l) + u';', l);
    fixed("&szlig;", QString(QChar(223)));
    for (const auto& l : kLetters) byCase(u'&' + QString::fromLatin1(l.name) + u';', l);
    fixed("&yuml;", QString(QChar(255)));
    fixed("&nbsp;", QStringLiteral(" "));
    return v;
  }();
  return list;
}

bool StrEqualBinary(const QString& a, const QString& b) { return a == b; }

std::optional<QString> DecodeCharacterReference(const QString& name, bool* outOfRange) {
  QString asWritten = name;
  QString n = text::lcase(name);
  const bool hash = n.startsWith(u'#');
  if (hash) {
    n.remove(0, 1);
    asWritten.remove(0, 1);
  }
  auto noCharacter = [outOfRange]() -> std::optional<QString> {
    if (outOfRange)
      *outOfRange = true;
    else
      logOutOfRange(1);
    return QString();
  };
  auto character = [&](long long code) -> std::optional<QString> {
    // Up to 255 the codes of Windows-1252, as browsers read them (128 is "€").
    if (!showable(code <= 255 ? cp1252(int(code)).unicode() : code)) return noCharacter();
    if (code <= 255) return QString(cp1252(int(code)));
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
  };
  static const QRegularExpression hex(QStringLiteral("^x[0-9a-f]+$"));
  if (hash && hex.match(n).hasMatch()) {
    bool ok = false;
    const long long code = n.mid(1).toLongLong(&ok, 16);
    return ok ? character(code) : noCharacter();
  }
  static const QRegularExpression number(QStringLiteral("^ *[+-]? *(\\d+(\\.\\d*)?|\\.\\d+) *$"));
  if (number.match(n).hasMatch()) {
    const double value = QString(n).remove(u' ').toDouble();
    if (!(value >= 0 && value <= 0x10FFFF)) return noCharacter();
    return character(convert::roundEven(value));
  }
  if (hash) return std::nullopt;
  if (const auto exact = namedReference(name)) return exact;
  // Older pages write the Latin-1 names in any case ("&AUML;"): a name holding a capital
  // letter gives the capital letter.
  for (int k = 0; k < 32; ++k)
    if (n == QLatin1String(kSigns[k])) return QString(QChar(char16_t(160 + k)));
  if (n == QLatin1String("quot")) return QStringLiteral("\"");
  if (n == QLatin1String("amp")) return QStringLiteral("&");
  if (n == QLatin1String("lt")) return QStringLiteral("<");
  if (n == QLatin1String("gt")) return QStringLiteral(">");
  if (n == QLatin1String("times")) return QString(QChar(215));
  if (n == QLatin1String("szlig")) return QString(QChar(223));
  if (n == QLatin1String("divide")) return QString(QChar(247));
  if (n == QLatin1String("yuml")) return QString(QChar(255));
  if (const Letter* l = findLetter(n)) return QString(letterByCase(*l, asWritten));
  return std::nullopt;
}

// Most items cannot make or hide a match of another (in the list as shipped, only "&amp;" can:
// an "&amp;" followed by "auml;"), so the list runs in as few passes as that allows: an item
// that can runs over the whole text on its own, the items between such ones in one scan
// together. Each scan gives what its items give one after the other.
struct ReplacementRun::Work {
  Work(QString t, const std::vector<Replacement>& l, std::vector<TextSpan> kept, ProgressSink* p)
      : list(l), text(std::move(t)), spans(std::move(kept)), progress(p) {}
  const std::vector<Replacement>& list;
  QString text;
  std::vector<TextSpan> spans;
  ProgressSink* progress;
  // The parts of the text between the stretches kept as written, each replaced on its own: a
  // match never reaches into a kept stretch.
  std::vector<QString> pieces;
  // A pass: one item alone, or the items of a scan.
  struct Pass {
    int item = -1;
    std::unique_ptr<OneScan> scan;
  };
  std::vector<Pass> passes;
  size_t pass = 0, piece = 0;
  qsizetype at = 0;  // in the piece
  QString out;       // the piece as this pass makes it
};

ReplacementRun::ReplacementRun(QString text, ProgressSink* progress, std::vector<TextSpan> asWritten)
    : ReplacementRun(std::move(text), ReplacementList(), progress, std::move(asWritten)) {}

ReplacementRun::ReplacementRun(QString text, const std::vector<Replacement>& list, ProgressSink* progress,
                               std::vector<TextSpan> asWritten)
    : work_(std::make_unique<Work>(std::move(text), list, std::move(asWritten), progress)) {
  Work& w = *work_;
  if (w.spans.empty()) {
    w.pieces.push_back(w.text);
  } else {
    qsizetype from = 0;
    for (const TextSpan& span : w.spans) {
      w.pieces.push_back(w.text.sliced(from, span.begin - from));
      from = span.end;
    }
    w.pieces.push_back(w.text.sliced(from));
  }
  // Which items must run alone depends on the list only: for the shipped list it is worked
  // out once (it compares every item with every later one, which would cost more than the
  // scans of a page).
  static const std::vector<bool> shippedAlone = aloneItems(ReplacementList());
  const std::vector<bool> alone = &list == &ReplacementList() ? shippedAlone : aloneItems(list);
  size_t from = 0;
  const auto scan = [&](size_t to) {
    if (from < to) w.passes.push_back({-1, std::make_unique<OneScan>(list, from, to)});
  };
  for (size_t k = 0; k < list.size(); ++k) {
    if (!alone[k]) continue;
    scan(k);
    if (!list[k].find.isEmpty()) w.passes.push_back({int(k), nullptr});
    from = k + 1;
  }
  scan(list.size());
}

ReplacementRun::~ReplacementRun() = default;

bool ReplacementRun::step(qsizetype chars) {
  Work& w = *work_;
  for (qsizetype budget = std::max<qsizetype>(chars, 1); budget > 0 && w.pass < w.passes.size();) {
    const QString& s = w.pieces[w.piece];
    if (w.at == 0) w.out.reserve(s.size());
    const qsizetype before = w.at;
    const qsizetype stop = std::min(s.size(), w.at + budget);
    const Work::Pass& pass = w.passes[w.pass];
    if (pass.scan)
      pass.scan->run(s, w.at, stop, w.out);
    else
      replaceItem(s, w.list[size_t(pass.item)], w.at, stop, w.out);
    budget -= std::max<qsizetype>(w.at - before, 1);
    if (w.at < s.size()) continue;
    w.pieces[w.piece] = std::exchange(w.out, QString());
    w.at = 0;
    if (++w.piece == w.pieces.size()) {
      w.piece = 0;
      ++w.pass;
    }
  }
  if (w.pass < w.passes.size()) return false;
  reportListDone(w.progress);
  return true;
}

QString ReplacementRun::take() {
  Work& w = *work_;
  if (w.spans.empty()) return std::move(w.pieces.front());
  QString s;
  s.reserve(w.text.size());
  for (size_t k = 0; k < w.spans.size(); ++k) {
    s += w.pieces[k];
    s += QStringView(w.text).sliced(w.spans[k].begin, w.spans[k].end - w.spans[k].begin);
  }
  s += w.pieces.back();
  return s;
}

QString ApplyReplacementList(const QString& text, ProgressSink* progress, const std::vector<TextSpan>& asWritten) {
  ReplacementRun run(text, progress, asWritten);
  while (!run.step(text.size())) {
  }
  return run.take();
}

QString ApplyReplacementList(const QString& text, const std::vector<Replacement>& list, ProgressSink* progress) {
  ReplacementRun run(text, list, progress);
  while (!run.step(text.size())) {
  }
  return run.take();
}

}  // namespace kv::stemgame
