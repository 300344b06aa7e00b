/*
 * Turns the one kFormats table into the open dialog's filter and the extension check, so both
 * always agree, and supplies the wrong-format box's text and title.
 */
#include "platform/picturefiles.h"

#include <QStringList>

namespace kv::pictures {
namespace {

struct Format {
  const char* caption;
  QStringList extensions;
};

const Format kFormats[] = {
    {"PNG-Bilder", {QStringLiteral("png")}},
    {"JPEG-Bilder", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
    {"GIF-Bilder", {QStringLiteral("gif")}},
    {"BMP-Bilder", {QStringLiteral("bmp")}},
};

// Makes "*.ext" of each extension and joins them: {"jpg", "jpeg"} gives "*.jpg *.jpeg" with " "
// and "*.jpg;*.jpeg" with ";".
QString patterns(const QStringList& extensions, const char* separator) {
  QStringList out;
  for (const QString& e : extensions) out << QStringLiteral("*.") + e;
  return out.join(QLatin1String(separator));
}

}  // namespace

QString dialogFilter() {
  QStringList all;
  for (const Format& f : kFormats) all += f.extensions;
  // Each entry is a caption with space-separated patterns, then "|" and the same patterns
  // separated by ";"; all pictures come first.
  QString filter = QStringLiteral("Alle Bilder (") + patterns(all, " ") + QStringLiteral(")|") + patterns(all, ";");
  for (const Format& f : kFormats)
    filter += QLatin1Char('|') + QString::fromLatin1(f.caption) + QStringLiteral(" (") + patterns(f.extensions, " ") +
              QStringLiteral(")|") + patterns(f.extensions, ";");
  return filter;
}

bool isPictureExtension(const QString& extension) {
  // Case is ignored, so "PNG" passes, but ".png" with its dot does not match.
  for (const Format& f : kFormats)
    if (f.extensions.contains(extension, Qt::CaseInsensitive)) return true;
  return false;
}

QString wrongFormatText(const QString& extension) {
  return QString::fromUtf8(
             "Bitte wähle ein Bild im Format PNG, JPEG, GIF oder BMP aus!\r\n\r\nDieses Bild hat das Format: ") +
         extension;
}

QString wrongFormatTitle() { return QStringLiteral("Kalvento - Fehler: Format"); }

}  // namespace kv::pictures
