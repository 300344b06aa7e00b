#pragma once
// The surroundings the real program is started in by the end-to-end tests: a throw-away home
// with its own folders, a private runtime folder for the hand-over channel, the source's word
// material, and the file the program writes when its main window shows (`<home>/ready`).

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace kv::test {

inline QProcessEnvironment programEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_DATA_HOME", home + "/data");
  env.insert("XDG_RUNTIME_DIR", home + "/run");
  QDir().mkpath(home + "/run");
  QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  env.insert("KALVENTO_READY_FILE", home + "/ready");
  return env;
}

}  // namespace kv::test
