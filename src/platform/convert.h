#pragma once
// Conversions with the rules the program's numbers and stored texts follow: whole numbers
// round halves to the even neighbour, 16-bit values overflow like the original integers,
// truth values are stored as "True"/"False".
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kv::convert {

constexpr int TwipsPerPixel = 15;

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// A value that is not a number counts as 0 and one beyond the range stops at its edge:
// converting either to an integer directly has no defined result.
inline long long roundEven(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= 9.2e18) return 9200000000000000000LL;
  if (r <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(r);
}
inline int cint(double v) {
  const long long r = roundEven(v);
  if (r > 2147483647LL) return 2147483647;
  if (r < -2147483648LL) return -2147483647 - 1;
  return static_cast<int>(r);
}

// The whole part of a number (towards zero), kept within [lo, hi]; not a number counts as 0.
// Every conversion of a stored or typed number to an integer goes through here or cint.
inline long long truncClamped(double v, long long lo, long long hi) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t <= double(lo)) return lo;
  if (t >= double(hi)) return hi;
  return static_cast<long long>(t);
}

// A 16-bit integer; std::nullopt where the value does not fit (the overflow error 6).
std::optional<int16_t> toInt16(double v);

// Twips to pixels: whole pixels cut off, as the windows' designed layouts are placed; the
// rounded form is for places reckoned in twips at run time (a box beside a click).
inline int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
inline int twipsToPixelsRounded(double twips) { return int(std::nearbyint(twips / TwipsPerPixel)); }

// The largest magnitude a number read from a text may have: every whole-number conversion of
// it stays defined.
constexpr double NumberLimit = 9.2e18;
// A number kept within ±NumberLimit; not a number counts as 0.
inline double clampNumber(double v) {
  if (std::isnan(v)) return 0;
  return v > NumberLimit ? NumberLimit : v < -NumberLimit ? -NumberLimit : v;
}

// Leading number of a text: blanks are skipped, digits and one decimal point are read up to
// the first other character; "&H" hex is understood. "12ab" -> 12, "abc" -> 0. A number
// beyond ±NumberLimit (a hand-edited file may hold any) stops at that edge.
double val(const QString& text);

// "True"/"False" as stored for option buttons.
inline QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
// Truth value of a stored text: "True"/"False" (any case) or a number (non-zero is true).
// std::nullopt for anything else, the empty text included (type mismatch).
std::optional<bool> toBool(const QString& text);
// Whole number of a stored text ("  12 " -> 12); std::nullopt when it is not a number.
std::optional<long long> toInteger(const QString& text);

// Error numbers used across the program.
enum Error : int {
  ErrOverflow = 6,
  ErrSubscript = 9,
  ErrTypeMismatch = 13,
  ErrFileNotFound = 53,
  ErrFileAlreadyOpen = 55,
  ErrDiskFull = 61,
  ErrInputPastEnd = 62,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
  ErrInvalidProperty = 380,
  ErrInvalidPicture = 481,
  ErrUnhandledException = 10000,
  ErrUserCancel = 20001,
};
// The description text that belongs to an error number (English, as the log shows them).
QString errorDescription(int number);

// A run-time error with its number, for helpers that leave errors to their caller; the
// caller logs it with log::error(e.number, e.description, line, tail).
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number, const QString& description = QString())
      : std::runtime_error((description.isEmpty() ? errorDescription(number) : description).toStdString()),
        number(number),
        description(description.isEmpty() ? errorDescription(number) : description) {}
  int number;
  QString description;
};

}  // namespace kv::convert
