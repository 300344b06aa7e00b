/*
 * Loads the page script from the resources once and returns it with CR LF line ends.
 */
#include "session/dragscript.h"

#include "platform/textcodec.h"

#include <QFile>

namespace kv {

QString dragDropScript() {
  static const QString script = [] {
    QFile f(QStringLiteral(":/webexport/dragdrop.js"));
    // A missing resource gives an empty script, and that empty script is kept for every later
    // call.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QStringList lines = text::splitLines(text::decode(f.readAll()));
    QString out;
    for (const QString& l : lines) out += l + QStringLiteral("\r\n");
    return out;
  }();
  return script;
}

}  // namespace kv
