#include "platform/textcodec.h"

#include "platform/atomicfile.h"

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

QString decode(const QByteArray& bytes) {
  QByteArray data = bytes;
  if (data.startsWith("\xEF\xBB\xBF")) data = data.mid(3);
  QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = dec.decode(data);
  if (!dec.hasError()) return s;
  return decodeWindows1252(data);
}

QByteArray encode(const QString& text) { return text.toUtf8(); }

QString readFile(const QString& path, bool* ok) {
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  return decode(f.readAll());
}

QString readFileStart(const QString& path, qint64 maxBytes, qint64* leftOut, bool* ok) {
  *leftOut = 0;
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  const qint64 size = f.size();
  QByteArray bytes = f.read(maxBytes);
  if (bytes.size() < size) {
    qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    // A UTF-16 line end is two bytes: the cut stays between characters.
    if ((bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) && end % 2 != 0) ++end;
    if (end > 0) bytes.truncate(end);
    *leftOut = size - bytes.size();
  }
  return decode(bytes);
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
