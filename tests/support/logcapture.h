#pragma once
// The error log switched on into a file of the test's own for as long as the capture lives, so
// that a check failing half-way never leaves logging on for the tests that run after.
#include "platform/log.h"
#include "platform/textcodec.h"

#include <gtest/gtest.h>

#include <QString>

namespace kv::test {

struct LogCapture {
  explicit LogCapture(const QString& file) : path(file) {
    log::setPath(path);
    log::setEnabled(true);
  }
  ~LogCapture() {
    log::setEnabled(false);
    log::setPath({});
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // What the log holds so far; a log that cannot be read fails the test.
  QString text() const {
    bool ok = false;
    QString read = kv::text::readFile(path, &ok);
    EXPECT_TRUE(ok) << "the log " << path.toStdString() << " cannot be read";
    return read;
  }

  const QString path;
};

}  // namespace kv::test
