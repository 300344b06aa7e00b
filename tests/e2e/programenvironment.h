#pragma once
// The surroundings the real program is started in by the end-to-end tests: a throw-away home
// with its own folders, a private runtime folder for the hand-over channel, the source's word
// material, and the file the program writes when its main window shows (`<home>/ready`); and a
// data folder it cannot write to.

#include "e2e/owndisplay.h"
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
#include <functional>
#include <string>

namespace kv::test {

inline QProcessEnvironment programEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  liveIn(env, home);
  env.insert("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  env.insert("KALVENTO_READY_FILE", home + "/ready");
  return env;
}

// The program shows its windows on the X display `display`. On a real display xkbcommon copies
// the keymap's names with strndup from replies that hold no terminating zero, which is correct
// C; the sanitizers' strict string checks take it for an overflow in that library, so the
// program runs without them there (and under Wayland, whose keymap xkbcommon reads too).
inline void showOnX(QProcessEnvironment& env, const QString& display) {
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", display);
  env.remove("WAYLAND_DISPLAY");
  if (env.contains("ASAN_OPTIONS"))
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
}

// The program shows its windows on the Wayland compositor whose socket is `socket`.
inline void showOnWayland(QProcessEnvironment& env, const QString& socket) {
  showOnX(env, QString());
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.insert("WAYLAND_DISPLAY", socket);
  env.remove("DISPLAY");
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

// Clicks on the main window's canvas of a program run with the log on ("/L") whose home is
// `home`, on the X display `display` that types its keys, right of where the tiles lie: the
// canvas takes the keys. A window just shown may not take clicks yet (a compositor maps it a
// moment later): the click comes again until the canvas has logged one, or `running` says the
// program has ended. False where it never did.
inline bool giveTheCanvasTheKeys(const QString& display, const QString& home, const std::function<bool()>& running) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  return within(kHangDeadlineMs,
                [&] {
                  runTool(env, "xdotool", {"mousemove", "960", "300", "click", "1"});
                  return within(2000, [&] {
                    return dataFileContent(home, "errors.log").contains("picCanvas_MouseDown") || !running();
                  });
                }) &&
         running();
}

}  // namespace kv::test
