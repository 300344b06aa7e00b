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

QString CodePageDecoder::decode(QByteArrayView bytes, int codePage) {
  // ASCII is ASCII in every code page named here (a multi-byte character begins with a byte
  // above 0x7F): most of a document's runs need no converter.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes);
  const char* name = codePageName(codePage);
  if (!name) return decodeWindows1252(bytes.toByteArray());
  auto it = decoders_.find(codePage);
  if (it == decoders_.end())
    it = decoders_.emplace(codePage, QStringDecoder(name, QStringDecoder::Flag::Stateless)).first;
  if (!it->second.isValid()) return decodeWindows1252(bytes.toByteArray());
  return it->second.decode(bytes);
}

int codePageOfFontCharset(int charset) {
  switch (charset) {
    case 2:
      return 1252;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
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
    case 255:
      return 437;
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

QString decode(const QByteArray& bytes) {
  QString utf8;
  const Charset charset = detect(bytes, &utf8);
  return charset == Charset::Utf8 ? utf8 : decodeAs(bytes, charset);
}

std::optional<Charset> charsetForLabel(QStringView label) {
  struct Label {
    const char* name;
    Charset charset;
  };
  static const Label labels[] = {{"unicode-1-1-utf-8", Charset::Utf8},
                                 {"unicode11utf8", Charset::Utf8},
                                 {"unicode20utf8", Charset::Utf8},
                                 {"utf-8", Charset::Utf8},
                                 {"utf8", Charset::Utf8},
                                 {"x-unicode20utf8", Charset::Utf8},
                                 {"csunicode", Charset::Utf16LE},
                                 {"iso-10646-ucs-2", Charset::Utf16LE},
                                 {"ucs-2", Charset::Utf16LE},
                                 {"unicode", Charset::Utf16LE},
                                 {"unicodefeff", Charset::Utf16LE},
                                 {"utf-16", Charset::Utf16LE},
                                 {"utf-16le", Charset::Utf16LE},
                                 {"unicodefffe", Charset::Utf16BE},
                                 {"utf-16be", Charset::Utf16BE},
                                 {"ansi_x3.4-1968", Charset::Windows1252},
                                 {"ascii", Charset::Windows1252},
                                 {"cp1252", Charset::Windows1252},
                                 {"cp819", Charset::Windows1252},
                                 {"csisolatin1", Charset::Windows1252},
                                 {"ibm819", Charset::Windows1252},
                                 {"iso-8859-1", Charset::Windows1252},
                                 {"iso-ir-100", Charset::Windows1252},
                                 {"iso8859-1", Charset::Windows1252},
                                 {"iso88591", Charset::Windows1252},
                                 {"iso_8859-1", Charset::Windows1252},
                                 {"iso_8859-1:1987", Charset::Windows1252},
                                 {"l1", Charset::Windows1252},
                                 {"latin1", Charset::Windows1252},
                                 {"us-ascii", Charset::Windows1252},
                                 {"windows-1252", Charset::Windows1252},
                                 {"x-cp1252", Charset::Windows1252},
                                 {"csisolatin9", Charset::Latin9},
                                 {"iso-8859-15", Charset::Latin9},
                                 {"iso8859-15", Charset::Latin9},
                                 {"iso885915", Charset::Latin9},
                                 {"iso_8859-15", Charset::Latin9},
                                 {"l9", Charset::Latin9}};
  const auto white = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; };
  while (!label.isEmpty() && white(label.front())) label = label.sliced(1);
  while (!label.isEmpty() && white(label.back())) label.chop(1);
  for (const Label& l : labels)
    if (equalsAsciiNoCase(label, QLatin1String(l.name))) return l.charset;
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

QString readFile(const QString& path, bool* ok) {
  QFile f(path);
  return openToRead(f, ok) ? decode(f.readAll()) : QString();
}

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
