#pragma once
// A word generation as the copying mode runs one for the stem game: one word per step from the
// event loop, the view's bar counting them and its stop request read before every word;
// `ended` once it has ended, also when it is stopped at once.
#include "platform/steppedwork.h"
#include "stemgame/stemgamehost.h"
#include "words/wordset.h"

#include <QThread>
#include <functional>

namespace kv::test {

struct SteppedGenerator {
  SteppedWork work;
  // Runs after each word with the number made so far (a test clicks "X" there).
  std::function<void(int made)> afterWord;
  // How long one word takes, in microseconds (a long run of the few thousand words the
  // settings allow).
  unsigned long wordMicroseconds = 0;

  void run(const QString& kind, int n, stemgame::GeneratorView& view, words::WordSet& out,
           std::function<void()> ended) {
    stemgame::GeneratorView* v = &view;
    v->clearAbort();
    v->setProgressMax(n);
    v->setProgressValue(0);
    v->setProgressVisible(true);
    v->setStopVisible(true);
    out.clear();
    work.start(
        [this, v, n, kind, &out] {
          if (out.count() >= n || v->abortRequested()) return true;
          if (wordMicroseconds) QThread::usleep(wordMicroseconds);
          out.add(kind + QString::number(out.count()));
          v->setProgressValue(out.count());
          if (afterWord) afterWord(out.count());
          return false;
        },
        [v, ended = std::move(ended)](bool) {
          v->setStopVisible(false);
          v->setProgressVisible(false);
          if (ended) ended();
        });
  }
  void stop() { work.cancel(); }
};

}  // namespace kv::test
