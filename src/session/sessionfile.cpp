#include "session/sessionfile.h"

#include "canvas/tilekind.h"

#include "platform/ini.h"
#include "platform/textcodec.h"
#include "platform/vb.h"

#include <cmath>
#include <optional>

namespace kv::session {
namespace {
constexpr uint32_t kStemBack = StemBack, kPrefixBack = PrefixBack, kSuffixBack = SuffixBack;

QString typeOf(uint32_t back) {
  switch (back) {
    case kPrefixBack: return QStringLiteral("Prefix");
    case kStemBack: return QStringLiteral("Tilvex");
    case kSuffixBack: return QStringLiteral("Suffix");
    default: return {};
  }
}

// A whole number as the file's reader takes it: halves round to even; nullopt when the text
// is no number at all ("nan" and "inf" included: a damaged file must not reach a
// conversion that has no result).
std::optional<double> number(const QString& s) {
  bool ok = false;
  const double d = s.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return std::nearbyint(d);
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

SessionContent parseSession(const QString& text) {
  SessionContent c;
  const IniIndex ini = IniIndex::fromText(text);

  int count = 0;
  const QString num = ini.value(QStringLiteral("ObjCounter"), QStringLiteral("NumObjects"));
  if (!num.isEmpty()) {
    const auto n = number(num);
    if (!n) {
      c.invalid = true;
      return c;
    }
    // A count beyond 16 bits loads no tile; the rest of the file still counts.
    if (const auto n16 = vb::toInt16(*n)) count = *n16;
  }

  uint32_t back = 0xFF00, fore = 255;  // green with red text until a kind is read
  for (int i = 1; i <= count; ++i) {
    const QString section = QStringLiteral("Morpheme") + QString::number(i);
    const QString type = ini.value(section, QStringLiteral("Type"));
    const QString left = ini.value(section, QStringLiteral("Left"));
    const QString top = ini.value(section, QStringLiteral("Top"));
    const QString caption = ini.value(section, QStringLiteral("Caption"));
    if (type.isEmpty() || left.isEmpty() || top.isEmpty() || caption.isEmpty()) continue;
    const QString upper = text::ucase(type);
    int counter = -1;
    if (upper == QLatin1String("PREFIX")) {
      back = kPrefixBack, fore = PrefixText, counter = 1;
    } else if (upper == QLatin1String("TILVEX")) {
      back = kStemBack, fore = StemText, counter = 0;
    } else if (upper == QLatin1String("SUFFIX")) {
      back = kSuffixBack, fore = SuffixText, counter = 2;
    }
    const auto x = number(left), y = number(top);
    if (!x || !y) {
      c.invalid = true;
      c.tiles.clear();
      return c;
    }
    const auto x16 = vb::toInt16(*x), y16 = vb::toInt16(*y);
    if (x16 && y16) c.tiles.push_back(LoadedTile{*x16, *y16, caption, back, fore});
    if (counter >= 0) ++c.counts[counter];
  }
  c.lexiconName = ini.value(QStringLiteral("LexiconInUse"), QStringLiteral("Name"));
  return c;
}

}  // namespace kv::session
