#pragma once
// The surroundings the real program is started in by the end-to-end tests: a throw-away home
// with its own folders, a private runtime folder for the hand-over channel, the source's word
// material, and the file the program writes when its main window shows (`<home>/ready`); and a
// data folder it cannot write to.

#include "support/privatehome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <unistd.h>
#include <algorithm>
#include <string>

namespace kv::test {

inline QProcessEnvironment programEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  liveIn(env, home);
  env.insert("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  env.insert("KALVENTO_READY_FILE", home + "/ready");
  return env;
}

// Makes the data folder one the program cannot write to: read-only, or for a test run by the
// superuser, whom no permission stops, a file in the folder's place.
inline void unwritableDataFolder(const QString& data) {
  if (::geteuid() != 0) {
    QDir().mkpath(data);
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return;
  }
  QDir().mkpath(QFileInfo(data).absolutePath());
  QFile f(data);
  if (f.open(QIODevice::WriteOnly)) f.write("no folder");
}

// Writes the settings (no sound, then `settings`) and the data folder's file `dataFile` with
// `content`, or makes the data folder one the program cannot write to: the surroundings of a
// start-up box. False where a file could not be written.
inline bool prepareHome(const QString& home, const QByteArray& settings, const char* dataFile = nullptr,
                        const QByteArray& content = {}, bool unwritable = false) {
  QDir().mkpath(home + "/config/Kalvento");
  QFile conf(home + "/config/Kalvento/Kalvento.conf");
  if (!conf.open(QIODevice::WriteOnly) || conf.write("[Settings]\r\nSoundOnActions=0\r\n" + settings) < 0) return false;
  const QString data = home + "/data/Kalvento";
  if (dataFile) {
    QDir().mkpath(data);
    QFile f(data + "/" + dataFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return false;
  }
  if (unwritable) unwritableDataFolder(data);
  return true;
}

// The content of the data folder's file `name`, empty when it cannot be read.
inline QByteArray dataFileContent(const QString& home, const char* name) {
  QFile f(home + "/data/Kalvento/" + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The log's last `count` lines without their times, a line each: why the run ended (three:
// one reason), and the closing lines.
inline std::string logEnd(const QString& home, int count = 3) {
  QStringList lines =
      QString::fromUtf8(dataFileContent(home, "errors.log")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  lines = lines.mid(std::max<qsizetype>(0, lines.size() - count));
  for (QString& line : lines) line = line.section(QStringLiteral(" - "), 1);
  return lines.join(u'\n').toStdString();
}

// The log's end for a run that ended for `reason` (its lines): right before the closing lines,
// which say whether it ended as its close box ends it.
inline std::string endedFor(const QString& reason, bool successfully) {
  return (reason +
          (successfully ? QStringLiteral("\nEvent: Application ended successfully")
                        : QStringLiteral("\nEvent: Application ended unexpectedly")) +
          QStringLiteral("\n*** Error-logging ended ***"))
      .toStdString();
}

}  // namespace kv::test
