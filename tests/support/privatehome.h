#pragma once
// A throw-away home for a process of the tests, the benchmarks or the fuzz harnesses, or for a
// program one of them starts: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME below it, so that no
// settings or logs of a real user are read or written, and a private XDG_RUNTIME_DIR. Qt takes a
// runtime folder only its owner may enter; another, or none, it replaces with one of its own in
// the system's temporary folder, which would stay there after the run.
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <array>
#include <utility>

namespace kv::test {

// The variables that point a process into `home`; makes the runtime folder they name as well,
// at once, also where they are for a program started later.
inline std::array<std::pair<const char*, QString>, 4> homeVariables(const QString& home) {
  QDir().mkpath(home + QStringLiteral("/run"));
  QFile::setPermissions(home + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return {{{"HOME", home},
           {"XDG_CONFIG_HOME", home + QStringLiteral("/config")},
           {"XDG_DATA_HOME", home + QStringLiteral("/data")},
           {"XDG_RUNTIME_DIR", home + QStringLiteral("/run")}}};
}

// This process, and what it starts, lives in `home`, whose runtime folder this makes: call it
// before the application object.
inline void liveIn(const QString& home) {
  for (const auto& [name, value] : homeVariables(home)) qputenv(name, QFile::encodeName(value));
}

// A program started with `env` lives in `home`, whose runtime folder this makes now.
inline void liveIn(QProcessEnvironment& env, const QString& home) {
  for (const auto& [name, value] : homeVariables(home)) env.insert(QString::fromLatin1(name), value);
}

}  // namespace kv::test
