/*
 * Number and text conversions: val reads a leading decimal or &H hex number capped at
 * ±NumberLimit, toBool and toInteger parse trimmed stored texts, and errorDescription names the
 * program's error numbers.
 */
#include "platform/convert.h"

#include <limits>

namespace kv::convert {

std::optional<int16_t> toInt16(double v) {
  if (std::isnan(v)) return std::nullopt;
  // nearbyint rounds halves to even under the default rounding mode, so 32767.5 becomes 32768 and
  // is refused.
  double r = std::nearbyint(v);
  if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(r);
}

double val(const QString& text) {
  int i = 0;
  const int n = text.size();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  };
  skipBlanks();
  // Hex has no sign: "&H1F" gives 31, and "&H" with no digit after it gives 0.
  if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
    i += 2;
    long long v = 0;
    bool any = false;
    while (i < n) {
      int d = -1;
      QChar c = text[i];
      if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
      else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
      else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
      else
        break;
      // Further digits only make it larger: it stays at the edge.
      if (v <= static_cast<long long>(NumberLimit) / 16)
        v = v * 16 + d;
      else
        v = static_cast<long long>(NumberLimit);
      any = true;
      ++i;
    }
    return any ? clampNumber(static_cast<double>(v)) : 0.0;
  }
  QString num;
  // At most one sign is read. "-.5" reads as -0.5, and a second point ends the number, so "1.2.3"
  // gives 1.2.
  if (i < n && (text[i] == u'-' || text[i] == u'+')) num += text[i++];
  bool dot = false;
  bool digits = false;
  for (; i < n; ++i) {
    QChar c = text[i];
    if (c == u' ' || c == u'\t') continue;  // blanks inside a number are skipped
    // Only ASCII digits count; digits of other scripts end the number.
    if (c.isDigit() && c.unicode() < 128) {
      num += c;
      digits = true;
    } else if (c == u'.' && !dot) {
      num += c;
      dot = true;
    } else
      break;
  }
  // A sign or a point with no digit ("-", ".") reads as 0.
  if (!digits) return 0.0;
  bool ok = false;
  const double d = num.toDouble(&ok);
  // A text of digits is always a number; only its size can fail the conversion: too large
  // (a digit other than 0 before the point) or too small to be told from 0.
  if (!ok || !std::isfinite(d)) {
    // Only the part before the point decides: "0.000…1" underflows to 0, while a long run of
    // digits before the point goes to the signed limit.
    const QString whole = num.section(u'.', 0, 0);
    for (QChar c : whole)
      if (c >= u'1' && c <= u'9') return whole.startsWith(u'-') ? -NumberLimit : NumberLimit;
    return 0.0;
  }
  return clampNumber(d);
}

std::optional<bool> toBool(const QString& text) {
  const QString t = text.trimmed();
  // The words are matched without regard to case after trimming; "1" and "-2" are true, "0" is
  // false, and "" or "yes" is neither.
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  double d = t.toDouble(&ok);
  if (ok) return d != 0.0;
  return std::nullopt;
}

std::optional<long long> toInteger(const QString& text) {
  const QString t = text.trimmed();
  // An empty or blank text is refused before any conversion.
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  double d = t.toDouble(&ok);
  // The bound keeps roundEven from clamping, so a text that is too large is refused rather than
  // capped; "2.5" gives 2.
  if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
  return roundEven(d);
}

QString errorDescription(int number) {
  switch (number) {
    case ErrOverflow:
      return QStringLiteral("Overflow");
    case ErrSubscript:
      return QStringLiteral("Subscript out of range");
    case ErrTypeMismatch:
      return QStringLiteral("Type mismatch");
    case ErrFileNotFound:
      return QStringLiteral("File not found");
    case ErrFileAlreadyOpen:
      return QStringLiteral("File already open");
    case ErrDiskFull:
      return QStringLiteral("Disk full");
    case ErrInputPastEnd:
      return QStringLiteral("Input past end of file");
    case ErrPermissionDenied:
      return QStringLiteral("Permission denied");
    case ErrPathFileAccess:
      return QStringLiteral("Path/File access error");
    case ErrPathNotFound:
      return QStringLiteral("Path not found");
    case ErrInvalidProperty:
      return QStringLiteral("Invalid property value");
    case ErrInvalidPicture:
      return QStringLiteral("Invalid picture");
    case ErrUnhandledException:
      return QStringLiteral("Unhandled exception");
    case ErrUserCancel:
      return QStringLiteral("User selected cancel.");
    // Any number not listed gets the generic text.
    default:
      return QStringLiteral("Application-defined or object-defined error");
  }
}

}  // namespace kv::convert
