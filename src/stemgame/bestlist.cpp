/*
 * Turns a ten-place best list into the text of its file and back, and finds and fills a new
 * result's place. BestListText writes one "name:points" line per place; ParseBestList reads it
 * back; PlaceFor's result goes to InsertAt.
 */
#include "stemgame/bestlist.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace kv::stemgame {

BestList DefaultBestList(const QString& name) {
  BestList l;
  for (int i = 0; i < 10; ++i) {
    l.names[size_t(i)] = name;
    l.scores[size_t(i)] = 10 - i;
  }
  return l;
}

QString StoredName(const QString& name) {
  QString s = name;
  // CR LF is replaced first, so a Windows line break becomes one blank rather than two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(u'\r', u' ').replace(u'\n', u' ');
  return s;
}

QString BestListText(const BestList& list) {
  QString out;
  for (int i = 0; i < 10; ++i)
    out += StoredName(list.names[size_t(i)]) + u':' + QString::number(list.scores[size_t(i)]) + QStringLiteral("\r\n");
  return out;
}

bool ParseBestList(const QString& text, BestList& list) {
  const QStringList lines = text::splitLines(text);
  for (int i = 0; i < 10; ++i) {
    if (i >= lines.size()) return false;
    const QString& line = lines[i];
    // The last colon splits the line, so "a:b:7" gives the name "a:b" and 7 points.
    const int colon = int(line.lastIndexOf(u':'));
    if (colon < 0) return false;
    list.names[size_t(i)] = line.left(colon);
    list.scores[size_t(i)] = convert::cint(convert::val(line.mid(colon + 1)));
  }
  return true;
}

int PlaceFor(const BestList& list, int points) {
  for (int i = 0; i < 10; ++i)
    if (points >= list.scores[size_t(i)]) return i;
  return -1;
}

void InsertAt(BestList& list, int place, const QString& name, int points) {
  // A place of -1 from PlaceFor inserts nothing.
  if (place < 0 || place > 9) return;
  // Copying from the bottom up moves each entry before it is overwritten; place 9's entry is lost.
  for (int k = 9; k > place; --k) {
    list.names[size_t(k)] = list.names[size_t(k - 1)];
    list.scores[size_t(k)] = list.scores[size_t(k - 1)];
  }
  list.names[size_t(place)] = StoredName(name);
  list.scores[size_t(place)] = points;
}

bool ReadBestListFile(const QString& path, BestList& list, QString* error) {
  bool ok = false;
  // Ten places are read from the file's start, however large it has grown.
  const QString t = text::readShortList(path, &ok);
  if (!ok) {
    if (error) *error = QStringLiteral("File not found");
    return false;
  }
  if (!ParseBestList(t, list)) {
    if (error) *error = QStringLiteral("Input past end of file");
    return false;
  }
  return true;
}

bool WriteBestListFile(const QString& path, const BestList& list, QString* error) {
  return text::writeTextAtomic(path, BestListText(list), error);
}

}  // namespace kv::stemgame
