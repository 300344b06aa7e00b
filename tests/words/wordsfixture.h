#pragma once
// A small program folder with word material, fresh for each test.
#include "core/settingsstore.h"
#include "support/fakes.h"
#include "support/material.h"
#include "words/wordsets.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include "support/printers.h"

namespace kv::test {

class WordsFixture : public ::testing::Test {
 protected:
  WordsFixture() : env_(dir_.path()) {}

  QString root() const { return dir_.path() + QStringLiteral("/"); }
  // Writes a word file below the program folder; lines are joined with CR LF.
  QString put(const QString& relative, const QStringList& lines) {
    return TempEnv::writeFile(root() + relative,
                              (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  }
  QString putRaw(const QString& relative, const QByteArray& bytes) {
    return TempEnv::writeFile(root() + relative, bytes);
  }

  static QStringList items(const words::WordSet& s) { return s.toStringList(); }
  WordsState& st() { return wordsState(); }

  QTemporaryDir dir_;
  TempEnv env_;
  Fakes fakes_;
};

}  // namespace kv::test
