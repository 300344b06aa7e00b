#include "platform/textcodec.h"

#include "platform/atomicfile.h"
#include "platform/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace kv::text {
namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes (kept as C1 controls).
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString decodeWindows1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0) {
      char16_t u = kCp1252High[b - 0x80];
      out += QChar(u ? u : char16_t(b));
    } else {
      out += QChar(char16_t(b));
    }
  }
  return out;
}

namespace {
// The name Qt's converter (ICU) knows a Windows code page by; nullptr where it is 1252 or none.
const char* codePageName(int codePage) {
  switch (codePage) {
    case 437:
      return "IBM437";
    case 850:
      return "IBM850";
    case 852:
      return "IBM852";
    case 866:
      return "IBM866";
    case 874:
      return "windows-874";
    case 932:
      return "windows-31j";
    case 936:
      return "windows-936";
    case 949:
      return "windows-949";
    case 950:
      return "windows-950";
    case 1250:
      return "windows-1250";
    case 1251:
      return "windows-1251";
    case 1253:
      return "windows-1253";
    case 1254:
      return "windows-1254";
    case 1255:
      return "windows-1255";
    case 1256:
      return "windows-1256";
    case 1257:
      return "windows-1257";
    case 1258:
      return "windows-1258";
    case 10000:
      return "macintosh";
    case 65001:
      return "UTF-8";
    default:
      return nullptr;
  }
}
}  // namespace

namespace {
// Bytes in one code page by Qt's converter. ICU gives its substitute U+001A for a sequence the
// code page assigns nothing to, where U+FFFD is meant, and drops a lead byte the bytes end with
// without a mark: a blank after the bytes makes it a sequence that is not valid (ASCII ends any
// sequence in every code page named here), and the blank is taken off again. The bytes hold no
// 0x1A here, so every U+001A is a substitute.
QString decodeWithout1A(QStringDecoder& decoder, QByteArrayView bytes) {
  QByteArray closed;
  closed.reserve(bytes.size() + 1);
  closed.append(bytes);
  closed.append(' ');
  QString s = decoder.decode(closed);
  if (s.endsWith(u' ')) s.chop(1);
  s.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
  return s;
}
}  // namespace

QString CodePageDecoder::decode(QByteArrayView bytes, int codePage) {
  // ASCII is ASCII in every code page named here (a multi-byte character begins with a byte
  // above 0x7F): most of a document's runs need no converter.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes);
  const char* name = codePageName(codePage);
  // A code page not named above is read as Windows-1252: Johab (1361, what the Korean font
  // charset 130 names) among them.
  if (!name) return decodeWindows1252(bytes.toByteArray());
  auto it = decoders_.find(codePage);
  if (it == decoders_.end())
    it = decoders_.emplace(codePage, QStringDecoder(name, QStringDecoder::Flag::Stateless)).first;
  if (!it->second.isValid()) return decodeWindows1252(bytes.toByteArray());
  // A byte 0x1A is a character of its own in every code page here (no multi-byte character
  // holds one): the bytes are read between such bytes, and each is put back as it stands.
  QString out;
  out.reserve(bytes.size());
  auto from = bytes.begin();
  for (;;) {
    const auto sub = std::find(from, bytes.end(), '\x1A');
    out += decodeWithout1A(it->second, QByteArrayView(from, sub));
    if (sub == bytes.end()) break;
    out += QChar(0x1A);
    from = sub + 1;
  }
  return out;
}

int codePageOfFontCharset(int charset) {
  switch (charset) {
    case 0:
    case 2:
      return 1252;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;
  }
}

bool hasUtf16Bom(QByteArrayView bytes) { return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"); }

namespace {
QByteArrayView withoutPrefix(QByteArrayView bytes, const char* prefix) {
  return bytes.startsWith(prefix) ? bytes.sliced(qstrlen(prefix)) : bytes;
}

// Qt's decoder of one set; a sequence not valid in it gives U+FFFD, `valid` says whether one
// did.
QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* valid = nullptr) {
  QStringDecoder dec(encoding, QStringDecoder::Flag::Stateless);
  QString s = dec.decode(bytes);
  if (valid) *valid = !dec.hasError();
  return s;
}

// Qt's UTF-16 decoder passes a surrogate without its partner through; it names no character
// and shows as U+FFFD, as in browsers.
QString withoutLoneSurrogates(QString s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      ++i;
    } else if (s[i].isSurrogate()) {
      s[i] = QChar(QChar::ReplacementCharacter);
    }
  }
  return s;
}

// ISO 8859-15 differs from Latin-1 in eight places (the euro sign among them); 0x80..0x9F
// stay C1 controls, as browsers read the set.
QString decodeLatin9(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    char16_t u = b;
    switch (b) {
      case 0xA4:
        u = 0x20AC;
        break;
      case 0xA6:
        u = 0x0160;
        break;
      case 0xA8:
        u = 0x0161;
        break;
      case 0xB4:
        u = 0x017D;
        break;
      case 0xB8:
        u = 0x017E;
        break;
      case 0xBC:
        u = 0x0152;
        break;
      case 0xBD:
        u = 0x0153;
        break;
      case 0xBE:
        u = 0x0178;
        break;
      default:
        break;
    }
    out += QChar(u);
  }
  return out;
}

// 0xA0..0xFF of ISO 8859-16 (South-Eastern European: Romanian's comma-below letters, Polish,
// Hungarian's double acute); below, it is Latin-1, 0x80..0x9F C1 controls as browsers read it.
const char16_t kLatin10High[96] = {
    0x00A0, 0x0104, 0x0105, 0x0141, 0x20AC, 0x201E, 0x0160, 0x00A7, 0x0161, 0x00A9, 0x0218, 0x00AB, 0x0179, 0x00AD,
    0x017A, 0x017B, 0x00B0, 0x00B1, 0x010C, 0x0142, 0x017D, 0x201D, 0x00B6, 0x00B7, 0x017E, 0x010D, 0x0219, 0x00BB,
    0x0152, 0x0153, 0x0178, 0x017C, 0x00C0, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0106, 0x00C6, 0x00C7, 0x00C8, 0x00C9,
    0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x0110, 0x0143, 0x00D2, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x015A,
    0x0170, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0118, 0x021A, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x0107,
    0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x0111, 0x0144, 0x00F2, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x015B, 0x0171, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0119, 0x021B, 0x00FF};

QString decodeLatin10(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out += QChar(b >= 0xA0 ? kLatin10High[b - 0xA0] : char16_t(b));
  }
  return out;
}
}  // namespace

QString decodeAs(QByteArrayView bytes, Charset charset) {
  switch (charset) {
    case Charset::Utf8:
      return decodeWith(QStringConverter::Utf8, withoutPrefix(bytes, "\xEF\xBB\xBF"));
    case Charset::Utf16LE:
      return withoutLoneSurrogates(decodeWith(QStringConverter::Utf16LE, withoutPrefix(bytes, "\xFF\xFE")));
    case Charset::Utf16BE:
      return withoutLoneSurrogates(decodeWith(QStringConverter::Utf16BE, withoutPrefix(bytes, "\xFE\xFF")));
    case Charset::Latin9:
      return decodeLatin9(bytes);
    case Charset::Latin10:
      return decodeLatin10(bytes);
    case Charset::Windows1252:
      break;
  }
  return decodeWindows1252(bytes.toByteArray());
}

namespace {
// Where a piece of UTF-8 that reaches to `end` ends: not inside a character (behind at most
// three bytes that continue one).
qsizetype utf8PieceEnd(QByteArrayView bytes, qsizetype end) {
  const qsizetype most = std::min(bytes.size(), end + 3);
  while (end < most && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
  return std::min(end, bytes.size());
}
}  // namespace

Decoding::Decoding(QByteArray bytes, bool compose) : bytes_(std::move(bytes)), compose_(compose) {
  if (bytes_.startsWith("\xFF\xFE")) {
    charset_ = Charset::Utf16LE;
  } else if (bytes_.startsWith("\xFE\xFF")) {
    charset_ = Charset::Utf16BE;
  } else {
    charset_ = Charset::Utf8;
    if (bytes_.startsWith("\xEF\xBB\xBF")) at_ = 3;
    // Never more characters than bytes: the text is never moved as it grows.
    text_.reserve(bytes_.size());
  }
}

Decoding::Decoding(QByteArray bytes, Charset charset)
    : bytes_(std::move(bytes)), compose_(false), charset_(charset), fallBack_(false) {
  if (charset_ == Charset::Utf8 && bytes_.startsWith("\xEF\xBB\xBF")) at_ = 3;
  text_.reserve(bytes_.size());
}

bool Decoding::step(qsizetype units) {
  if (composer_) return composer_->step(units);
  if (at_ == 0 && (charset_ == Charset::Utf16LE || charset_ == Charset::Utf16BE)) {
    // Two bytes a character: nothing to look for, and as fast as copying them.
    text_ = decodeAs(bytes_, charset_);
    at_ = bytes_.size();
  }
  const qsizetype stop = std::min(bytes_.size(), at_ + std::max<qsizetype>(units, 1));
  if (charset_ == Charset::Utf8 && at_ < bytes_.size()) {
    const qsizetype end = utf8PieceEnd(bytes_, stop);
    // Only the first piece is read without a byte-order mark that follows the one skipped,
    // as Qt's decoder reads the bytes whole.
    QStringDecoder dec(QStringConverter::Utf8,
                       piece_ == 0 ? QStringDecoder::Flag::Stateless
                                   : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text_ += dec.decode(QByteArrayView(bytes_).sliced(at_, end - at_));
    ++piece_;
    at_ = end;
    if (dec.hasError() && fallBack_) {
      // Not UTF-8 after all: the whole file is Windows-1252.
      charset_ = Charset::Windows1252;
      text_.resize(0);
      at_ = 0;
    }
  } else if (at_ < bytes_.size()) {
    // One byte a character.
    text_ += decodeAs(QByteArrayView(bytes_).sliced(at_, stop - at_), charset_);
    at_ = stop;
  }
  if (at_ < bytes_.size()) return false;
  bytes_.clear();
  if (!compose_) return true;
  composer_.emplace(std::move(text_));
  return false;
}

QString Decoding::take() { return composer_ ? composer_->take() : std::move(text_); }

namespace {
QString decodeWhole(const QByteArray& bytes, bool compose) {
  Decoding decoding(bytes, compose);
  while (!decoding.step(bytes.size())) {
  }
  return decoding.take();
}
}  // namespace

QString decodeUncomposed(const QByteArray& bytes) { return decodeWhole(bytes, false); }

QString decode(const QByteArray& bytes) { return decodeWhole(bytes, true); }

namespace {
// Where a character of combining class 0 may still join the character before it: the second
// of a composed pair (a few vowel signs of Indic scripts, a length mark; Hangul's vowels and
// final consonants, which join by rule rather than by the table, are told apart by their
// ranges). Read once from Unicode's decompositions, outside the first plane too.
class Seconds {
 public:
  Seconds() : bits_(kEnd) {
    for (char32_t c = 0x300; c < kEnd; ++c) {
      if (c >= 0xAC00 && c < 0xD7A4) continue;  // Hangul syllables
      if (QChar::decompositionTag(c) != QChar::Canonical) continue;
      const QList<uint> parts = QChar::decomposition(c).toUcs4();
      if (parts.size() == 2 && parts[1] < kEnd && QChar::combiningClass(parts[1]) == 0) bits_[parts[1]] = true;
    }
  }
  bool contains(char32_t c) const {
    if ((c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2)) return true;
    return c < kEnd && bits_[c];
  }

 private:
  // Beyond the third plane no character is taken apart into a pair.
  static constexpr char32_t kEnd = 0x30000;
  std::vector<bool> bits_;
};

// Whether composing may start afresh before `c`: nothing before it joins with it or with what
// follows it, so that the composed form of a text is that of the part before `c` followed by
// that of the part from `c` on. Every character below U+0300 is such a one (none is a combining
// mark, none the second of a composed pair). From U+0300 on: a character of combining class 0
// that is not the second of a pair and whose decomposition begins with such a one.
bool startsAfresh(char32_t c) {
  if (c < 0x300) return true;
  if (QChar::combiningClass(c) != 0) return false;
  static const Seconds seconds;
  if (seconds.contains(c)) return false;
  if (QChar::decompositionTag(c) != QChar::Canonical) return true;
  const QList<uint> parts = QChar::decomposition(c).toUcs4();
  return parts.isEmpty() || startsAfresh(parts.front());
}

// Whether `c` is composed already whatever stands around it: it starts afresh and is no
// letter that composing takes apart (what Unicode writes as another character, U+2126 OHM
// SIGN as U+03A9). Below U+0300 every character is.
bool settled(char32_t c) { return c < 0x300 || (QChar::decompositionTag(c) != QChar::Canonical && startsAfresh(c)); }

// The character at `at` and the units it takes (a surrogate pair is one character; a half
// without its partner stands for itself).
char32_t codePointAt(const QChar* s, qsizetype n, qsizetype at, int* units) {
  const char16_t c = s[at].unicode();
  if (QChar::isHighSurrogate(c) && at + 1 < n && s[at + 1].isLowSurrogate()) {
    *units = 2;
    return QChar::surrogateToUcs4(c, s[at + 1].unicode());
  }
  *units = 1;
  return c;
}

// Where the character before `at` begins.
qsizetype previousCharacter(const QChar* s, qsizetype at) {
  return at >= 2 && s[at - 1].isLowSurrogate() && s[at - 2].isHighSurrogate() ? at - 2 : at - 1;
}

// How many marks a character adds to the letter before it: its parts, where it is taken apart.
int marksOf(char32_t c) {
  if (QChar::decompositionTag(c) != QChar::Canonical) return 1;
  return int(QChar::decomposition(c).toUcs4().size());
}

// The letters Unicode writes as one character where a text writes a letter of no parts and one
// mark ("u" and U+0308, as a Mac saves "ü"), by that pair; taken from Unicode's decompositions
// and kept only where Qt's composition of the pair gives the letter, so that they compose
// exactly as Qt composes them, without its copies of the text.
class Pairs {
 public:
  Pairs() {
    for (char32_t c = 0xC0; c < 0x10000; ++c) {
      if (QChar::isSurrogate(c) || (c >= 0xAC00 && c < 0xD7A4)) continue;
      if (QChar::decompositionTag(c) != QChar::Canonical) continue;
      const QString parts = QChar::decomposition(c);
      if (parts.size() != 2 || !plainMark(parts[1].unicode()) || !plainBase(parts[0].unicode())) continue;
      if (parts.normalized(QString::NormalizationForm_C) == QString(QChar(char16_t(c))))
        pairs_.push_back({key(parts[0].unicode(), parts[1].unicode()), char16_t(c)});
    }
    std::sort(pairs_.begin(), pairs_.end());
  }
  // A base of no parts (a letter such as "Å" may take a mark below before its ring) that joins
  // no character before it.
  static bool plainBase(char16_t c) {
    return !QChar::isSurrogate(c) && QChar::decompositionTag(c) != QChar::Canonical && startsAfresh(c);
  }
  // A mark not taken apart itself.
  static bool plainMark(char16_t c) {
    return !QChar::isSurrogate(c) && QChar::combiningClass(c) != 0 && QChar::decompositionTag(c) != QChar::Canonical;
  }
  // The letter of `base` and `mark`, or 0 where Unicode has none (they stay two characters).
  char16_t letter(char16_t base, char16_t mark) const {
    const quint32 k = key(base, mark);
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<quint32, char16_t>(k, 0));
    return it != pairs_.end() && it->first == k ? it->second : 0;
  }

 private:
  static quint32 key(char16_t base, char16_t mark) { return quint32(base) << 16 | mark; }
  std::vector<std::pair<quint32, char16_t>> pairs_;
};

const Pairs& pairs() {
  static const Pairs p;
  return p;
}

// Unicode's stream-safe form allows 30 marks on one letter (counted as taken apart); no
// writing has more. A letter with more is left as it is, so that composing it again changes
// nothing either, and Qt, which moves the rest of a text for every character it takes apart,
// is never given more than a letter and its 30 marks at a time.
constexpr int kMostMarks = 30;
// Composing starts afresh about this many characters apart: Qt is given pieces of this size
// (or a letter with its marks), each ending where composing starts afresh.
constexpr qsizetype kComposedPiece = 64;
}  // namespace

Composer::Composer(QString text) : text_(std::move(text)) {}

bool Composer::step(qsizetype chars) {
  const QChar* s = text_.constData();
  const qsizetype n = text_.size();
  const qsizetype stop = at_ + std::max<qsizetype>(chars, 1);
  if (!started_) {
    // Plain German has nothing to compose: one look at each character.
    while (at_ < n && at_ < stop) {
      if (s[at_].unicode() < 0x300) {
        ++at_;
        continue;
      }
      int units = 0;
      if (!settled(codePointAt(s, n, at_, &units))) break;
      at_ += units;
    }
    if (at_ == n) return true;
    if (at_ >= stop) return false;
    started_ = true;
    while (at_ > 0 && !startsAfreshAt(at_)) at_ = previousCharacter(s, at_);
  }
  while (at_ < n && at_ < stop) {
    if (skipping_) {
      // The rest of a letter with more marks than any writing has, as it is.
      while (at_ < n && at_ < stop && !startsAfreshAt(at_)) at_ += unitsAt(at_);
      skipping_ = at_ < n && !startsAfreshAt(at_);
      continue;
    }
    // A piece of whole letters (each with its marks) from `at_`; `end` behind it.
    qsizetype end = at_;
    bool asItIs = true;
    bool overlong = false;
    while (end < n && end - at_ < kComposedPiece) {
      int units = 0;
      const char32_t first = codePointAt(s, n, end, &units);
      qsizetype next = end + units;
      bool letterAsItIs = settled(first);
      int marks = 0;
      while (next < n && !startsAfreshAt(next)) {
        const char32_t c = codePointAt(s, n, next, &units);
        marks += marksOf(c);
        if (marks > kMostMarks) break;
        letterAsItIs = letterAsItIs && settled(c);
        next += units;
      }
      if (marks > kMostMarks) {
        overlong = true;
        break;
      }
      asItIs = asItIs && letterAsItIs;
      end = next;
    }
    if (!asItIs) put(at_, end);
    if (overlong) {
      // The letter that begins at `end` is passed over whole.
      at_ = end;
      int units = 0;
      codePointAt(s, n, at_, &units);
      at_ += units;
      skipping_ = true;
    } else {
      at_ = end;
    }
  }
  return at_ >= n;
}

bool Composer::startsAfreshAt(qsizetype at) const {
  int units = 0;
  return startsAfresh(codePointAt(text_.constData(), text_.size(), at, &units));
}

int Composer::unitsAt(qsizetype at) const {
  int units = 0;
  codePointAt(text_.constData(), text_.size(), at, &units);
  return units;
}

void Composer::put(qsizetype from, qsizetype end) {
  const QChar* s = text_.constData();
  // Letters of no parts with at most one mark each (what a Mac writes for German) compose by
  // the table of pairs; anything else as Qt composes it. The piece is made in a buffer kept from
  // piece to piece.
  made_.resize(0);
  bool byPairs = true;
  for (qsizetype k = from; k < end && byPairs;) {
    const char16_t c = s[k].unicode();
    const bool mark = k + 1 < end && !startsAfreshAt(k + 1);
    if (!mark) {
      byPairs = Pairs::plainBase(c);
      made_ += QChar(c);
      ++k;
      continue;
    }
    const char16_t m = s[k + 1].unicode();
    byPairs = Pairs::plainBase(c) && Pairs::plainMark(m) && (k + 2 >= end || startsAfreshAt(k + 2));
    if (!byPairs) break;
    const char16_t letter = pairs().letter(c, m);
    if (letter) {
      made_ += QChar(letter);
    } else {
      made_ += QChar(c);
      made_ += QChar(m);
    }
    k += 2;
  }
  const QStringView piece(s + from, end - from);
  if (!byPairs) made_ = piece.toString().normalized(QString::NormalizationForm_C);
  if (made_ == piece) return;
  if (written_ == 0) out_.reserve(text_.size());
  out_.append(s + written_, from - written_);
  out_.append(made_);
  written_ = end;
}

QString Composer::take() {
  if (written_ == 0) return std::move(text_);
  out_.append(text_.constData() + written_, text_.size() - written_);
  text_.clear();
  written_ = 0;
  return std::move(out_);
}

QString composed(const QString& text) {
  Composer composer(text);
  while (!composer.step(text.size())) {
  }
  return composer.take();
}

std::optional<Charset> charsetNamed(QByteArrayView name) {
  struct Named {
    const char* name;
    Charset charset;
  };
  static const Named sets[] = {{"UTF-8", Charset::Utf8},
                               {"windows-1252", Charset::Windows1252},
                               {"ISO-8859-15", Charset::Latin9},
                               {"ISO-8859-16", Charset::Latin10}};
  const QString given = QString::fromLatin1(name);
  for (const Named& s : sets)
    if (equalsAsciiNoCase(given, QLatin1String(s.name))) return s.charset;
  return std::nullopt;
}

QByteArray encode(const QString& text) { return text.toUtf8(); }

namespace {
// Opens a file (not a folder) for reading; `ok` tells whether it opened.
bool openToRead(QFile& f, bool* ok) {
  const bool opened = QFileInfo(f.fileName()).isFile() && f.open(QIODevice::ReadOnly);
  if (ok) *ok = opened;
  return opened;
}
}  // namespace

QString readFileAsWritten(const QString& path, bool* ok) {
  QFile f(path);
  return openToRead(f, ok) ? decodeUncomposed(f.readAll()) : QString();
}

QString readFile(const QString& path, bool* ok) { return composed(readFileAsWritten(path, ok)); }

QString readFileStart(const QString& path, qint64 maxBytes, qint64* leftOut, bool* ok) {
  *leftOut = 0;
  QFile f(path);
  if (!openToRead(f, ok)) return {};
  const qint64 size = f.size();
  QByteArray bytes = f.read(maxBytes);
  if (bytes.size() < size) {
    qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    // A UTF-16 line end is two bytes: the cut stays between characters.
    if (hasUtf16Bom(bytes) && end % 2 != 0) ++end;
    if (end > 0) bytes.truncate(end);
    *leftOut = size - bytes.size();
  }
  return decode(bytes);
}

QString readShortList(const QString& path, bool* ok) {
  qint64 leftOut = 0;
  const QString t = readFileStart(path, kShortListBytes, &leftOut, ok);
  if (leftOut > 0) log::leftOut(path, leftOut);
  return t;
}

QStringList splitLines(const QString& text) {
  QStringList lines;
  QString cur;
  const int n = text.size();
  int start = 0;
  for (int i = 0; i < n; ++i) {
    QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines << text.mid(start, i - start);
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

QStringList readLines(const QString& path, bool* ok) {
  bool good = false;
  QString t = readFile(path, &good);
  if (ok) *ok = good;
  return good ? splitLines(t) : QStringList{};
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  const fileio::WriteResult r = fileio::writeAtomic(path, bytes);
  if (!r && error) *error = r.reason;
  return bool(r);
}

bool writeTextAtomic(const QString& path, const QString& text, QString* error) {
  return writeFileAtomic(path, encode(text), error);
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

QString oneLine(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c.category() != QChar::Separator_Line &&
        c.category() != QChar::Separator_Paragraph)
      r += c;
  return r;
}

QString counted(qint64 n, const QString& one, const QString& many) {
  return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

QString ucase(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = c.toUpper();
  return r;
}

QString lcase(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = c.toLower();
  return r;
}

namespace {
template <typename Text>
bool sameAsciiNoCase(QStringView a, Text b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  for (qsizetype i = 0; i < a.size(); ++i)
    if (lower(a[i].unicode()) != lower(QChar(b[i]).unicode())) return false;
  return true;
}
}  // namespace

bool equalsAsciiNoCase(QStringView a, QStringView b) { return sameAsciiNoCase(a, b); }

bool equalsAsciiNoCase(QStringView a, QLatin1String b) { return sameAsciiNoCase(a, b); }

bool equalsNoCase(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && a[i].toLower() != b[i].toLower()) return false;
  return true;
}

QString trimBlanks(const QString& s) {
  int a = 0, e = s.size();
  while (a < e && s[a] == u' ') ++a;
  while (e > a && s[e - 1] == u' ') --e;
  return s.mid(a, e - a);
}

}  // namespace kv::text
