#pragma once
// Shared by the harnesses: a Qt application object once (the text and file helpers need
// one), a private home so nothing touches the user's files, and a check that stops the run
// with a message when a property does not hold.
#include "support/privatehome.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace kv::fuzz {

// `gui`: a QGuiApplication on the offscreen platform, for harnesses that fill a text document
// (its fonts need one).
inline void setUp(bool gui = false) {
  static bool done = false;
  if (done) return;
  done = true;
  static QTemporaryDir home;
  test::liveIn(home.path());
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (gui) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
  } else {
    static QCoreApplication app(argc, argv);
  }
}

inline QString scratchFile(const char* name) { return QDir::homePath() + QLatin1Char('/') + QLatin1String(name); }

#define KV_FUZZ_CHECK(cond)                                                             \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)

}  // namespace kv::fuzz
