#include "platform/log.h"

#include "platform/folders.h"
#include "platform/textcodec.h"
#include "platform/vb.h"

#include <QFile>
#include <QTime>

namespace kv::log {
namespace {
bool g_enabled = false;
QString g_path;
}  // namespace

bool enabled() { return g_enabled; }
void setEnabled(bool on) { g_enabled = on; }
QString path() { return g_path.isEmpty() ? folders::userFile(QStringLiteral("errors.log")) : g_path; }
void setPath(const QString& p) { g_path = p; }

void write(const QString& text) {
  if (!g_enabled) return;
  QFile f(path());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QString line =
      QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" - ") + text +
      QStringLiteral("\r\n");
  f.write(text::encode(line));
}

QString errorLine(int number, const QString& description, int line, const QString& tail) {
  QString s = QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") +
              description + QStringLiteral(") ");
  if (line > 0) s += QString::number(line);
  return s + tail;
}

void error(int number, const QString& description, int line, const QString& tail) {
  write(errorLine(number, description, line, tail));
}

void error(int number, int line, const QString& tail) {
  error(number, vb::errorDescription(number), line, tail);
}

}  // namespace kv::log
