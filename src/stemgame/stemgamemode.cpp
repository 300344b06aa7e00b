#include "stemgame/stemgamemode.h"

#include "platform/clock.h"
#include "stemgame/htmltotext.h"
#include "stemgame/progresssink.h"
#include "stemgame/textsources.h"

#include <utility>

namespace kv::stemgame {

// The long work's progress into the view, with the bar's own rules.
class StemGameMode::Sink : public ProgressSink {
 public:
  explicit Sink(StemGameMode& m) : m_(m) {}
  void setMax(int v) override { m_.setProgressMax(v); }
  void setValue(int v) override { m_.setProgressValue(v); }
  int value() const override { return m_.view_.progressValue; }
  void setVisible(bool on) override { m_.setProgressVisible(on); }

 private:
  StemGameMode& m_;
};

StemGameMode::StemGameMode(StemGameState& shared, QObject* parent)
    : QObject(parent), shared_(shared), sink_(std::make_unique<Sink>(*this)) {}

StemGameMode::~StemGameMode() { stopWork(); }

void StemGameMode::stopWork() {
  ++generation_;
  work_.cancel();
  // A generator reports to this mode: it ends before anything else starts or the mode goes.
  if (WordGenerators* running = std::exchange(generators_, nullptr)) running->stopGeneration();
}

void StemGameMode::update(const std::function<void(StemGameView&)>& change) {
  StemGameView next = view_;
  change(next);
  if (next == view_) return;
  view_ = next;
  emit viewChanged(view_);
}

void StemGameMode::setState(State s) {
  state_ = s;
  const bool busy = s == State::Converting || s == State::Splitting || s == State::Generating;
  update([busy](StemGameView& v) { v.busy = busy; });
}

void StemGameMode::convertPage(QString page, std::function<void(const QString&)> done) {
  if (state_ == State::Closed) return;
  stopWork();
  const quint64 mine = generation_;
  setState(State::Converting);
  auto conv = std::make_shared<PageConversion>(std::move(page), sink_.get());
  work_.start([conv] { return conv->step(); },
              [this, conv, mine, done = std::move(done)](bool completed) {
                if (!completed) return;
                // The full bar stays a moment before the text replaces it.
                clock().singleShot(kShowFullBarMs, this, [this, conv, mine, done] {
                  if (mine != generation_ || state_ != State::Converting) return;
                  const QString text = conv->finish();
                  finish();
                  if (done) done(text);
                });
              });
}

void StemGameMode::splitWords(QString text, int wordLength, std::function<void(const QStringList&)> done) {
  if (state_ == State::Closed) return;
  stopWork();
  setState(State::Splitting);
  setProgressMax(100);
  setProgressValue(0);
  setProgressVisible(true);
  auto split = std::make_shared<WordSplit>(std::move(text), wordLength, sink_.get());
  work_.start([split] { return split->step(); }, [this, split, done = std::move(done)](bool completed) {
    if (!completed) return;
    finish();
    setProgressVisible(false);
    if (done) done(split->words());
  });
}

void StemGameMode::finish() {
  if (state_ != State::Closed) setState(State::Idle);
}

void StemGameMode::generate(WordGenerators& generators, WordSource source, int count, int letterMixLength,
                            std::function<void()> done) {
  if (state_ == State::Closed || state_ == State::Generating) return;
  stopWork();
  const quint64 mine = generation_;
  generators_ = &generators;
  letterMixLength_ = letterMixLength;
  setState(State::Generating);
  // May run before the generator returns (a generation that cannot start).
  auto ended = [this, mine, done = std::move(done)] {
    if (mine != generation_ || state_ != State::Generating) return;
    generators_ = nullptr;
    setState(State::Idle);
    if (done) done();
  };
  switch (source) {
    case WordSource::PseudoWords: generators.MakePseudoWordsForSarnol(count, *this, std::move(ended)); break;
    case WordSource::LetterMix: generators.MakeLetterMix(count, *this, std::move(ended)); break;
    case WordSource::Scrambles: generators.MakeMorphemScramble(count, *this, std::move(ended)); break;
    case WordSource::RealWords: generators.MakeWordsForSarnol(count, *this, std::move(ended)); break;
  }
}

void StemGameMode::stopClicked() { shared_.StemGameAbortRequested = true; }

bool StemGameMode::stopRequested() const { return shared_.StemGameAbortRequested || state_ == State::Closed; }

void StemGameMode::clearStopRequest() { shared_.StemGameAbortRequested = false; }

void StemGameMode::close() {
  stopWork();
  setState(State::Closed);
}

void StemGameMode::setProgressVisible(bool on) {
  update([on](StemGameView& v) { v.progressVisible = on; });
}

void StemGameMode::setProgressMax(int max) {
  if (max <= 0) return;
  update([max](StemGameView& v) {
    v.progressMax = max;
    v.progressValue = qMin(v.progressValue, max);
  });
}

void StemGameMode::setProgressValue(int value) {
  if (value < 0 || value > view_.progressMax) return;
  update([value](StemGameView& v) { v.progressValue = value; });
}

void StemGameMode::setProgressCaption(const QString& caption) {
  update([&caption](StemGameView& v) { v.progressCaption = caption; });
}

void StemGameMode::setStopVisible(bool on) {
  update([on](StemGameView& v) { v.stopVisible = on; });
}

}  // namespace kv::stemgame
