#pragma once
// Scripted stand-ins for the side effects: prompts, sounds, clock and chance.
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/sound.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kv::test {

// Answers prompts from a script; every request is recorded. With the script empty it
// answers with `fallback` (button 0, nothing typed) so a forgotten answer shows up as a
// recorded request rather than a hang.
class FakePrompts : public IPrompts {
 public:
  PromptAnswer ask(const PromptRequest& r) override;

  void answer(PromptAnswer a) { script.push_back(std::move(a)); }
  void answerButton(int button) {
    PromptAnswer a;
    a.button = button;
    answer(a);
  }
  void answerText(const QString& t) {
    PromptAnswer a;
    a.text = t;
    answer(a);
  }
  void answerFiles(const QStringList& f) {
    PromptAnswer a;
    a.files = f;
    answer(a);
  }
  void answerCancel() {
    PromptAnswer a;
    a.cancelled = true;
    a.button = 1;
    answer(a);
  }
  // A callback that answers (and may act on the request, e.g. read the text).
  void answerWith(std::function<PromptAnswer(const PromptRequest&)> f) { handlers.push_back(std::move(f)); }

  // The requests of one kind, in the order they were asked.
  std::vector<PromptRequest> askedOf(PromptKind kind) const {
    std::vector<PromptRequest> out;
    for (const auto& r : asked)
      if (r.kind == kind) out.push_back(r);
    return out;
  }

  std::vector<PromptRequest> asked;
  std::deque<PromptAnswer> script;
  std::deque<std::function<PromptAnswer(const PromptRequest&)>> handlers;
  PromptAnswer fallback;
};

class FakeSound : public ISound {
 public:
  void playResource(int id) override {
    resources.push_back(id);
    if (onResource) onResource(id);
  }
  void playFile(const QString& p) override {
    files.push_back(p);
    if (onFile) onFile(p);
  }
  void stop() override { ++stops; }
  void beep() override { ++beeps; }
  std::vector<int> resources;
  std::vector<QString> files;
  int stops = 0;
  int beeps = 0;
  std::function<void(int)> onResource;         // runs as each resource sound plays
  std::function<void(const QString&)> onFile;  // runs as each sound file plays
};

// Time that moves only when told. Delays asked for through singleShot() run by default from
// the event loop one after the other, each moving time on to when it falls due, so a test need
// not step time; with `manual` set they run only from advance() or runNext().
class FakeClock : public IClock {
 public:
  FakeClock();
  QDateTime now() override { return start.addMSecs(ms); }
  qint64 msecs() override { return ms; }
  void singleShot(int delay, const QObject* context, std::function<void()> fn) override;
  // Moves time on by `d`, running every delay that falls due meanwhile, in order.
  void advance(qint64 d);
  // Runs the earliest pending delay, time moved on to it; false when none is pending.
  bool runNext();
  // Delays still to run (those whose context is gone do not count).
  int pending() const;

  QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0));
  qint64 ms = 0;
  std::vector<int> scheduled;  // every delay asked for, in order
  bool manual = false;

 private:
  struct Delay {
    qint64 due;
    quint64 order;
    bool hasContext;
    QPointer<const QObject> context;
    std::function<void()> fn;
  };
  bool takeNext(qint64 until, Delay& out);
  std::vector<Delay> delays_;
  quint64 order_ = 0;
  std::unique_ptr<QObject> alive_;  // context of the event-loop runs: none after the clock goes
};

// Returns the scripted numbers in turn, then `fallback` (0.5 by default) forever.
class FakeRandom : public IRandom {
 public:
  double next() override {
    ++draws;
    if (values.empty()) return fallback;
    double v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<double> values;
  double fallback = 0.5;
  int draws = 0;
};

// Installs all four fakes for the life of the object and puts the real services back after.
// Records the requests to end the process at once instead of ending the test program.
struct FakeProgramExit : IProgramExit {
  void exitNow(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

struct Fakes {
  Fakes();
  ~Fakes();
  FakePrompts prompts;
  FakeSound sound;
  FakeClock clock;
  FakeRandom random;
  FakeProgramExit exit;
};

// Every file write fails with `sysError` (ENOSPC, EROFS ...) while the object lives.
struct WriteFailure {
  explicit WriteFailure(int sysError) { fileio::injectWriteFailure(sysError); }
  ~WriteFailure() { fileio::injectWriteFailure(0); }
  WriteFailure(const WriteFailure&) = delete;
  WriteFailure& operator=(const WriteFailure&) = delete;
};

// A fresh temporary HOME / XDG_CONFIG_HOME / XDG_DATA_HOME for one test, restored after.
// KALVENTO_HOME points at `programFolder` when given (word-material fixtures).
class TempEnv {
 public:
  explicit TempEnv(const QString& programFolder = QString());
  ~TempEnv();
  QString home() const { return home_; }
  QString userFolder() const;  // $XDG_DATA_HOME/Kalvento/
  QString configFile() const;  // $XDG_CONFIG_HOME/Kalvento/Kalvento.conf
  // Writes a file below `base` (created as needed) and returns its path.
  static QString writeFile(const QString& path, const QByteArray& content);

 private:
  QString home_;
  QByteArray old_[4];
  bool had_[4];
};

}  // namespace kv::test
