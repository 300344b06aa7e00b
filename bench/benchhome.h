// The throw-away home a benchmark's process runs in, made before its application object: HOME,
// XDG_CONFIG_HOME and XDG_DATA_HOME, so that no settings or logs of a real user are read or
// written, and a private XDG_RUNTIME_DIR, without which Qt would make a runtime folder of its
// own in the system's temporary folder and leave it there. A process the benchmark starts
// inherits it.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class BenchHome {
 public:
  BenchHome() {
    const QString path = home_.path();
    qputenv("HOME", QFile::encodeName(path));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/data")));
    QDir().mkpath(path + QStringLiteral("/run"));
    QFile::setPermissions(path + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path + QStringLiteral("/run")));
  }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

 private:
  QTemporaryDir home_;
};
