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
// The rule of `decode`, with the text it reads when it has already read it.
Charset detect(QByteArrayView bytes, QString* text) {
  if (bytes.startsWith("\xFF\xFE")) return Charset::Utf16LE;
  if (bytes.startsWith("\xFE\xFF")) return Charset::Utf16BE;
  bool valid = false;
  QString s = decodeWith(QStringConverter::Utf8, withoutPrefix(bytes, "\xEF\xBB\xBF"), &valid);
  if (!valid) return Charset::Windows1252;
  if (text) *text = std::move(s);
  return Charset::Utf8;
}
}  // namespace

QString decodeUncomposed(const QByteArray& bytes) {
  QString utf8;
  const Charset charset = detect(bytes, &utf8);
  return charset == Charset::Utf8 ? utf8 : decodeAs(bytes, charset);
}

QString decode(const QByteArray& bytes) { return composed(decodeUncomposed(bytes)); }

namespace {
// Whether composing may start afresh before `c`: nothing before it joins with it or with what
// follows it, so that the composed form of a text is that of the part before `c` followed by
// that of the part from `c` on. Every character below U+0300 is such a one (none is a combining
// mark, none the second of a composed pair). From U+0300 on: a character of combining class 0
// that is not the second of a pair (a few vowel signs of Indic scripts, Hangul's vowels and
// final consonants) and whose decomposition begins with such a one. A half of a surrogate pair
// is taken for none.
bool startsAfresh(char16_t c) {
  if (c < 0x300) return true;
  if (QChar::isSurrogate(c) || QChar::combiningClass(c) != 0) return false;
  if ((c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2)) return false;
  switch (c) {
    case 0x09BE:
    case 0x09D7:
    case 0x0B3E:
    case 0x0B56:
    case 0x0B57:
    case 0x0BBE:
    case 0x0BD7:
    case 0x0CC2:
    case 0x0CD5:
    case 0x0CD6:
    case 0x0D3E:
    case 0x0D57:
    case 0x0DCF:
    case 0x0DDF:
    case 0x0FB5:
    case 0x0FB7:
    case 0x102E:
    case 0x1B35:
      return false;
    default:
      break;
  }
  if (QChar::decompositionTag(c) != QChar::Canonical) return true;
  const QString parts = QChar::decomposition(c);
  return parts.isEmpty() || startsAfresh(parts.front().unicode());
}

// Whether `c` is composed already whatever stands around it: it starts afresh and is no
// letter that composing takes apart (what Unicode writes as another character, U+2126 OHM
// SIGN as U+03A9). Below U+0300 every character is.
bool settled(char16_t c) { return c < 0x300 || (QChar::decompositionTag(c) != QChar::Canonical && startsAfresh(c)); }

// Qt composes a text in place, moving the rest of it for every letter it takes apart: in time
// that grows with the square of the text after the first character not composed. It is given
// pieces of about this many characters that end where composing starts afresh. A stretch
// between two such places that is longer (marks upon marks: Unicode's stream-safe form allows
// 30 on a letter, no writing has more) is left as it is, so that composing it again changes
// nothing either.
constexpr qsizetype kComposedPiece = 64;

// Where the stretch that begins at `from` ends: at the next character that starts afresh.
qsizetype stretchEnd(const QChar* s, qsizetype n, qsizetype from) {
  qsizetype end = from + 1;
  while (end < n && !startsAfresh(s[end].unicode())) ++end;
  return end;
}
}  // namespace

QString composed(const QString& text) {
  const QChar* s = text.constData();
  const qsizetype n = text.size();
  qsizetype at = 0;
  while (at < n && settled(s[at].unicode())) ++at;
  if (at == n) return text;
  while (at > 0 && !startsAfresh(s[at].unicode())) --at;
  QString out;            // used from the first piece that composing changes
  qsizetype written = 0;  // the text before this is in `out`
  while (at < n) {
    qsizetype end = at;
    bool asItIs = true;
    bool overlong = false;
    while (end < n && end - at < kComposedPiece) {
      const qsizetype next = stretchEnd(s, n, end);
      if (next - end > kComposedPiece) {
        overlong = true;
        break;
      }
      for (qsizetype k = end; k < next; ++k) asItIs = asItIs && settled(s[k].unicode());
      end = next;
    }
    if (!asItIs) {
      const QString piece(s + at, end - at);
      const QString made = piece.normalized(QString::NormalizationForm_C);
      if (made != piece) {
        if (written == 0) out.reserve(n);
        out.append(s + written, at - written);
        out.append(made);
        written = end;
      }
    }
    at = overlong ? stretchEnd(s, n, end) : end;
  }
  if (written == 0) return text;
  out.append(s + written, n - written);
  return out;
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
