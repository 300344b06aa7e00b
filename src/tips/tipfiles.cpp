#include "tips/tipfiles.h"

#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace kv {
namespace {

const QString kTipp = QStringLiteral("Tipp");

// The tip files are looked up like the rest of the word material: the exact name first,
// then one that differs only in case.
QString findTipFile(const QString& programFolder, const QString& name) {
  const QString exact = programFolder + name;
  if (QFileInfo(exact).isFile()) return exact;
  const QString other = folders::resolveCaseInsensitive(exact);
  return QFileInfo(other).isFile() ? other : QString();
}

TipText readTip(const QString& programFolder, const char* fileName, const QString& required, const QString& section) {
  TipText t;
  const QString file = findTipFile(programFolder, QString::fromLatin1(fileName));
  if (file.isEmpty()) {
    t.status = TipText::Missing;
    return t;
  }
  if (ReadIni(required, kTipp, file).isEmpty()) {
    t.status = TipText::Damaged;
    return t;
  }
  if (!section.isEmpty()) t.text = tipLineBreaks(ReadIni(section, kTipp, file));
  return t;
}

}  // namespace

QString lexiconTipSection(const QString& lexiconPath) {
  const int cut = std::max(lexiconPath.lastIndexOf(QLatin1Char('/')), lexiconPath.lastIndexOf(QLatin1Char('\\')));
  QString name = lexiconPath.mid(cut + 1);
  while (text::lcase(name).endsWith(QLatin1String(".lex"))) name.chop(4);
  return name;
}

QString tipLineBreaks(const QString& tip) {
  QString t = tip;
  return t.replace(QLatin1String("<BR>"), QLatin1String("\r\n"));
}

TipText lexiconTip(const QString& programFolder, const QString& lexiconPath) {
  // A dictionary whose name leaves nothing for a section has no tip of its own.
  return readTip(programFolder, "lextip.ini", QStringLiteral("hauptbausteine"), lexiconTipSection(lexiconPath));
}

TipText vokalTip(const QString& programFolder, const QString& vowel) {
  QString section;
  if (vowel == QLatin1String("KURZ"))
    section = QStringLiteral("Kurzvokal");
  else if (vowel == QLatin1String("LANG"))
    section = QStringLiteral("Langvokal");
  return readTip(programFolder, "vokaltip.ini", QStringLiteral("Kurzvokal"), section);
}

}  // namespace kv
