#include "session/sessionfile.h"

#include "canvas/tilekind.h"

#include "platform/convert.h"
#include "platform/ini.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv::session {
namespace {
constexpr uint32_t kStemBack = StemBack, kPrefixBack = PrefixBack, kSuffixBack = SuffixBack;

QString typeOf(uint32_t back) {
  switch (back) {
    case kPrefixBack:
      return QStringLiteral("Prefix");
    case kStemBack:
      return QStringLiteral("Tilvex");
    case kSuffixBack:
      return QStringLiteral("Suffix");
    default:
      return {};
  }
}

// A stored value as the reader takes it: without its surrounding blanks and one pair of
// enclosing double quotes, cut to the longest value the format holds.
QStringView stripQuotes(QStringView v) {
  v = v.trimmed();
  if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.sliced(1, v.size() - 2);
  if (v.size() > kIniValueMax) v.truncate(kIniValueMax);
  return v;
}

// A whole number as the file's reader takes it: halves round to even; nullopt when the text
// is no number at all ("nan" and "inf" included: a damaged file must not reach a
// conversion that has no result). The program writes plain integers; those are read here
// directly (exactly what the general conversion gives them), anything else goes through it.
std::optional<double> number(QStringView s) {
  s = s.trimmed();
  const bool negative = !s.isEmpty() && s[0] == u'-';
  const qsizetype digits = s.size() - (negative ? 1 : 0);
  if (digits > 0 && digits <= 15) {
    qint64 v = 0;
    bool plain = true;
    for (qsizetype i = negative ? 1 : 0; i < s.size() && plain; ++i) {
      const char16_t c = s[i].unicode();
      plain = c >= u'0' && c <= u'9';
      v = v * 10 + (c - u'0');
    }
    if (plain) return negative ? -double(v) : double(v);
  }
  bool ok = false;
  const double d = s.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return std::nearbyint(d);
}

// Whether `s` with each character mapped by `map` (lower or upper case, character by
// character as text::lcase and text::ucase do) is the ASCII text `ascii`.
template <class Map>
bool mapsTo(QStringView s, QLatin1StringView ascii, Map map) {
  if (s.size() != ascii.size()) return false;
  for (qsizetype i = 0; i < s.size(); ++i)
    if (map(s[i]) != QLatin1Char(ascii[i])) return false;
  return true;
}
bool lowerIs(QStringView s, QLatin1StringView ascii) {
  return mapsTo(s, ascii, [](QChar c) { return c.toLower(); });
}
bool upperIs(QStringView s, QLatin1StringView ascii) {
  return mapsTo(s, ascii, [](QChar c) { return c.toUpper(); });
}

// The raw values (after the "=") of the keys one section may hold; the first of each counts.
struct Section {
  bool seen = false;
  QStringView values[4];
  bool has[4] = {false, false, false, false};
  void take(int key, QStringView value) {
    if (key >= 0 && !has[key]) values[key] = value, has[key] = true;
  }
  QStringView value(int key) const { return has[key] ? stripQuotes(values[key]) : QStringView(); }
};

enum MorphemeKey { kType, kLeft, kTop, kCaption };

// The number of a "Morpheme<n>" section as the reader asks for it (1, 2, ... written without
// leading zeros); 0 for any other name. Only counts a 16-bit counter can reach matter.
int morphemeNumber(QStringView name) {
  constexpr QLatin1StringView head("morpheme");
  if (name.size() <= head.size() || name.size() > head.size() + 5) return 0;
  if (!lowerIs(name.first(head.size()), head)) return 0;
  int n = 0;
  for (QChar c : name.sliced(head.size())) {
    if (c < u'0' || c > u'9' || (n == 0 && c == u'0')) return 0;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n <= 32767 ? n : 0;
}
}  // namespace

QString writeSessionText(const std::vector<SessionTile>& tiles, const QString& stemListPath) {
  QString out;
  out.reserve(static_cast<qsizetype>(tiles.size()) * 72 + 128);
  const QString nl = QStringLiteral("\r\n");
  int n = 0;
  for (const SessionTile& t : tiles) {
    ++n;
    out += QStringLiteral("[Morpheme") + QString::number(n) + u']' + nl;
    const QString type = typeOf(t.backColor);
    if (!type.isEmpty()) out += QStringLiteral("Type=") + type + nl;
    out += QStringLiteral("Left=") + QString::number(t.left) + nl;
    out += QStringLiteral("Top=") + QString::number(t.top) + nl;
    // Tile texts are one line; a raw line break would cut the caption off.
    out += QStringLiteral("Caption=\"") + text::oneLine(t.text) + u'"' + nl;
  }
  out += QStringLiteral("[ObjCounter]") + nl + QStringLiteral("NumObjects=") + QString::number(n) + nl;
  // A stem-list name with a line break (possible on Linux) cannot be stored: the session
  // then names none and opens with the stem list in use.
  const QString name = lexiconNameOf(stemListPath);
  out += QStringLiteral("[LexiconInUse]") + nl + QStringLiteral("Name=") +
         (name == text::oneLine(name) ? name : QString()) + nl;
  return out;
}

QString lexiconNameOf(const QString& stemListPath) {
  const int cut = std::max(stemListPath.lastIndexOf(u'/'), stemListPath.lastIndexOf(u'\\'));
  if (cut < 0) return {};
  return withoutTxtEnding(stemListPath.mid(cut + 1));
}

QString withoutTxtEnding(const QString& name) {
  QString out = name;
  while (out.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) out.chop(4);
  return out;
}

bool isBareFileName(const QString& name) {
  return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

QString webPageFileNameFor(const QString& sessionPath) {
  const int folderEnd = sessionPath.lastIndexOf(u'/') + 1;
  const int at = sessionPath.lastIndexOf(QStringLiteral(".tvq"), -1, Qt::CaseInsensitive);
  if (at >= folderEnd) return sessionPath.left(at) + QStringLiteral(".html") + sessionPath.mid(at + 4);
  return sessionPath + QStringLiteral(".html");
}

namespace {
// The sections a session file holds, as views of its text.
struct SessionSections {
  std::vector<Section> morphemes;  // by number
  Section objCounter, lexiconInUse;
  bool countEndsFile = false;  // the tile count's line is the file's last, without a line end
};

// One pass over the lines, keeping views of the values the reader asks for; the sections and
// keys are matched without regard to case, the first section of a name and the first key of
// a name within it count.
SessionSections readSections(const QString& text) {
  SessionSections r;
  Section* current = nullptr;  // null outside the sections read or in a repeated one
  int kind = 0;                // of the current section: 0 morpheme, 1 counter, 2 stem list
  const QStringView all(text);
  for (qsizetype at = 0, n = all.size(); at < n;) {
    qsizetype end = at;
    while (end < n && all[end] != u'\r' && all[end] != u'\n') ++end;
    const QStringView line = all.sliced(at, end - at);
    at = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);

    const QStringView t = line.trimmed();
    if (t.startsWith(u'[') && t.contains(u']')) {
      const QStringView name = t.sliced(1, t.indexOf(u']') - 1).trimmed();
      Section* s = nullptr;
      if (const int m = morphemeNumber(name)) {
        if (size_t(m) >= r.morphemes.size()) r.morphemes.resize(size_t(m) + 1);
        s = &r.morphemes[size_t(m)], kind = 0;
      } else if (lowerIs(name, QLatin1StringView("objcounter"))) {
        s = &r.objCounter, kind = 1;
      } else if (lowerIs(name, QLatin1StringView("lexiconinuse"))) {
        s = &r.lexiconInUse, kind = 2;
      }
      current = s && !s->seen ? s : nullptr;
      if (s) s->seen = true;
      continue;
    }
    if (!current || t.isEmpty() || t.startsWith(u';')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QStringView key = line.first(eq).trimmed();
    const QStringView value = line.sliced(eq + 1);
    if (kind == 0) {
      if (lowerIs(key, QLatin1StringView("type")))
        current->take(kType, value);
      else if (lowerIs(key, QLatin1StringView("left")))
        current->take(kLeft, value);
      else if (lowerIs(key, QLatin1StringView("top")))
        current->take(kTop, value);
      else if (lowerIs(key, QLatin1StringView("caption")))
        current->take(kCaption, value);
    } else if (lowerIs(key, QLatin1StringView(kind == 1 ? "numobjects" : "name"))) {
      if (kind == 1 && !current->has[0]) r.countEndsFile = end == n;
      current->take(0, value);
    }
  }
  return r;
}
}  // namespace

SessionContent parseSession(const QString& text) {
  SessionContent c;
  const SessionSections read = readSections(text);
  const std::vector<Section>& morphemes = read.morphemes;
  const Section &objCounter = read.objCounter, &lexiconInUse = read.lexiconInUse;
  const bool countEndsFile = read.countEndsFile;

  // A file with none of the sections is no session: opening it must not empty the canvas.
  if (!objCounter.seen && !lexiconInUse.seen &&
      std::none_of(morphemes.begin(), morphemes.end(), [](const Section& s) { return s.seen; })) {
    c.invalid = true;
    return c;
  }

  const auto tileSections = std::count_if(morphemes.begin(), morphemes.end(), [](const Section& s) { return s.seen; });
  int count = 0;
  const QStringView num = objCounter.value(0);
  if (!num.isEmpty()) {
    const auto n = number(num);
    if (!n) {
      c.invalid = true;
      return c;
    }
    // A count beyond 16 bits loads no tile; the rest of the file still counts.
    if (const auto n16 = convert::toInt16(*n)) count = *n16;
  }
  // The writer puts the count after every tile and the stem list after the count, so a file
  // that stops before them was cut. A count smaller than the tiles is a session saved over a
  // larger one, unless the file ends in the middle of that count.
  if (tileSections > 0 && (!objCounter.has[0] || (countEndsFile && count < tileSections))) {
    c.incomplete = true;
    return c;
  }

  uint32_t back = 0xFF00, fore = 255;  // green with red text until a kind is read
  const Section none;
  c.tiles.reserve(size_t(std::clamp(count, 0, int(morphemes.size()))));
  for (int i = 1; i <= count; ++i) {
    const Section& s = size_t(i) < morphemes.size() ? morphemes[size_t(i)] : none;
    const QStringView type = s.value(kType), left = s.value(kLeft), top = s.value(kTop), caption = s.value(kCaption);
    if (type.isEmpty() || left.isEmpty() || top.isEmpty() || caption.isEmpty()) continue;
    int counter = -1;
    if (upperIs(type, QLatin1StringView("PREFIX"))) {
      back = kPrefixBack, fore = PrefixText, counter = 1;
    } else if (upperIs(type, QLatin1StringView("TILVEX"))) {
      back = kStemBack, fore = StemText, counter = 0;
    } else if (upperIs(type, QLatin1StringView("SUFFIX"))) {
      back = kSuffixBack, fore = SuffixText, counter = 2;
    }
    const auto x = number(left), y = number(top);
    if (!x || !y) {
      c.invalid = true;
      c.tiles.clear();
      return c;
    }
    const auto x16 = convert::toInt16(*x), y16 = convert::toInt16(*y);
    if (x16 && y16) c.tiles.push_back(LoadedTile{*x16, *y16, text::composed(caption.toString()), back, fore});
    if (counter >= 0) ++c.counts[counter];
  }
  c.lexiconName = lexiconInUse.value(0).toString();
  return c;
}

}  // namespace kv::session
