/*
 * Runs the stem game window's long work (page conversion, rich-text reading, byte and text
 * reading, text measuring, word splitting and word generation) as stepped work on `work_`, with at
 * most one job at a time, and keeps the results of the stem checks. Each start stops the running
 * job through `stopWork`, moves the state machine and shows the bar; the job reports through
 * `Sink` into `view_`. `generation_` tells a late callback that its job was replaced. Every view
 * change goes through `update` or `updateCheck`, which emit only when something differs.
 */
#include "stemgame/stemgamemode.h"

#include "boxes/boxes.h"
#include "core/stringutilities.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/progresssink.h"
#include "platform/sound.h"
#include "platform/textcodec.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webpagetext.h"
#include "words/wordsstate.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <utility>

namespace kv::stemgame {

// The long work's progress into the view, with the bar's own rules.
class StemGameMode::Sink : public ProgressSink {
 public:
  // Progress from the workers goes through the mode's own setters, so it meets the same checks as
  // the window's: a maximum of 0 or below and a value outside 0..max are dropped.
  explicit Sink(StemGameMode& m) : m_(m) {}
  void setMax(int v) override { m_.setProgressMax(v); }
  void setValue(int v) override { m_.setProgressValue(v); }
  int value() const override { return m_.view_.progressValue; }
  void setVisible(bool on) override { m_.setProgressVisible(on); }
  void setCaption(const QString& caption) override { m_.setProgressCaption(caption); }
  // Also true once the mode is closed, so a job that asks the sink stops after `close` even
  // without the learner's "X".
  bool stopRequested() const override { return m_.stopRequested(); }

 private:
  StemGameMode& m_;
};

StemGameMode::StemGameMode(StemGameState& shared, QObject* parent)
    : QObject(parent), shared_(shared), sink_(std::make_unique<Sink>(*this)) {}

// A mode that goes tells nobody: its window goes with it or before it.
StemGameMode::~StemGameMode() {
  // Signals are blocked first, so no `viewChanged` or `checkViewChanged` reaches a window that is
  // already being torn down while the work stops.
  blockSignals(true);
  stopWork();
}

void StemGameMode::stopWork() {
  // Any callback that captured the older value (the delayed page finish, the generation's end) now
  // finds a mismatch and returns without running its done.
  ++generation_;
  // A generation ends at once, as after a stop, before anything else starts or the mode goes.
  work_.cancel();
}

// The change is applied to a copy and emitted only if the copy differs: `setProgressValue(5)`
// twice emits once.
void StemGameMode::update(const std::function<void(StemGameView&)>& change) {
  StemGameView next = view_;
  change(next);
  if (next == view_) return;
  view_ = next;
  emit viewChanged(view_);
}

void StemGameMode::setState(State s) {
  state_ = s;
  // Idle and Closed both clear the wait cursor; only the three working states set it.
  const bool busy = s == State::Converting || s == State::Splitting || s == State::Generating;
  update([busy](StemGameView& v) { v.busy = busy; });
}

void StemGameMode::convertPage(QString page, std::function<void(const QString&, PageContent)> done, PageRules rules) {
  if (state_ == State::Closed) return;
  stopWork();
  convert(std::make_shared<WebPageText>(std::move(page), sink_.get(), rules), std::move(done));
}

void StemGameMode::convertPage(const std::function<std::unique_ptr<WebPageText>(ProgressSink*)>& make,
                               std::function<void(const QString&, PageContent)> done) {
  if (state_ == State::Closed) return;
  stopWork();
  convert(make(sink_.get()), std::move(done));
}

// `mine` is the generation at the start; the delayed finish compares it again, because
// `stopConverting` or new work can come during the pause with the full bar.
void StemGameMode::convert(std::shared_ptr<WebPageText> conv, std::function<void(const QString&, PageContent)> done) {
  const quint64 mine = generation_;
  setState(State::Converting);
  work_.start([conv] { return conv->step(); },
              [this, conv, mine, done = std::move(done)](bool completed) {
                if (!completed) return;
                // The full bar stays a moment before the text replaces it.
                clock().singleShot(kShowFullBarMs, this, [this, conv, mine, done] {
                  // A mismatch or a state other than Converting means the conversion was stopped
                  // or replaced during the pause, so its text must not replace what is shown.
                  if (mine != generation_ || state_ != State::Converting) return;
                  const QString text = conv->finish();
                  finish();
                  if (done) done(text, conv->content());
                });
              });
}

void StemGameMode::readRichText(QByteArray rtf, QTextDocument* document, std::function<void(const RtfReading&)> done) {
  if (state_ == State::Closed) return;
  stopWork();
  setState(State::Converting);
  auto reading = std::make_shared<RtfReading>(std::move(rtf), document, sink_.get());
  runSteps([reading] { return reading->step(); },
           [reading, done = std::move(done)] {
             if (done) done(*reading);
           });
}

void StemGameMode::readBytes(std::shared_ptr<QFile> file, std::function<void(QByteArray)> done) {
  struct Reading {
    std::shared_ptr<QFile> file;
    QByteArray bytes;
    qint64 got = 0;
  };
  auto r = std::make_shared<Reading>();
  r->file = std::move(file);
  // The buffer is sized to the size the file reports; a shorter read is cut back at the end.
  r->bytes.resize(r->file->size());
  runStepped(
      State::Converting, 100,
      [this, r] {
        constexpr qint64 kPiece = 1 << 20;
        // Up to one MiB per step: a 2.5 MiB file takes three steps, and the bar stands at 40, 80
        // and then 100.
        const qint64 n = r->file->read(r->bytes.data() + r->got, std::min(kPiece, r->bytes.size() - r->got));
        if (n > 0) r->got += n;
        // The `max` with 1 keeps an empty file from dividing by zero; such a file reads 0 bytes,
        // stays at 0 and ends with empty bytes.
        setProgressValue(int(100 * r->got / std::max<qint64>(r->bytes.size(), 1)));
        // The step ends when a read gives nothing (end or error) or when every byte is in.
        if (n > 0 && r->got < r->bytes.size()) return false;
        r->bytes.truncate(r->got);
        return true;
      },
      [r, done = std::move(done)] {
        if (done) done(std::move(r->bytes));
      });
}

// The bar runs from 0 to 200: decoding fills 0..100, and the line-end pass fills 100..200 in
// pieces of 64K characters.
void StemGameMode::readText(QByteArray bytes, std::function<void(const QString&)> done) {
  struct Reading {
    explicit Reading(QByteArray b) : decoding(std::move(b)) {}
    text::Decoding decoding;
    QString text;
    // Once decoded: the characters read for their line ends, and those kept.
    qsizetype read = -1, kept = 0;
  };
  auto r = std::make_shared<Reading>(std::move(bytes));
  runStepped(
      State::Converting, 200,
      [this, r] {
        constexpr qsizetype kPiece = 1 << 16;
        // A negative `read` means decoding is not finished; it keeps stepping until
        // `decoding.step` returns true.
        if (r->read < 0) {
          if (!r->decoding.step(kPiece)) return false;
          r->text = r->decoding.take();
          r->read = 0;
          setProgressValue(100);
          return false;
        }
        // The line ends as LF, a piece at a time, in place (what is kept never outruns
        // what is read).
        QChar* d = r->text.data();
        const qsizetype n = r->text.size();
        const qsizetype end = std::min(n, r->read + kPiece);
        for (; r->read < end; ++r->read) {
          const QChar c = d[r->read];
          // The CR of a CR LF pair is dropped and its LF kept; a lone CR becomes LF. "a\r\nb\rc"
          // (6 characters) becomes "a\nb\nc" (5). The test looks at the whole text, not at the
          // piece's end, so a pair split across two pieces is still caught.
          if (c == u'\r' && r->read + 1 < n && d[r->read + 1] == u'\n') continue;
          d[r->kept++] = c == u'\r' ? QChar(u'\n') : c;
        }
        setProgressValue(100 + int(100 * end / std::max<qsizetype>(n, 1)));
        if (end < n) return false;
        r->text.truncate(r->kept);
        return true;
      },
      [r, done = std::move(done)] {
        if (done) done(r->text);
      });
}

void StemGameMode::measureText(QString text, double points, std::function<void(qsizetype)> done) {
  // The bar's maximum is 1, and the step never sets a value, so the bar shows 0 until the fitting
  // ends.
  auto fitting = std::make_shared<TextFitting>(text, points);
  runStepped(
      State::Converting, 1, [fitting] { return fitting->step(1 << 16); },
      [fitting, done = std::move(done)] {
        if (done) done(fitting->fits());
      });
}

// The shared start of the reading jobs: Closed refuses them, and the running job is stopped before
// the bar is reset.
void StemGameMode::runStepped(State state, int max, std::function<bool()> step, std::function<void()> done) {
  if (state_ == State::Closed) return;
  stopWork();
  setState(state);
  setProgressMax(max);
  setProgressValue(0);
  setProgressVisible(true);
  runSteps(std::move(step), std::move(done));
}

void StemGameMode::runSteps(SteppedWork::Step step, std::function<void()> done) {
  // `finish` and hiding the bar come before `done`, so new work that `done` starts is not set back
  // to Idle afterwards.
  work_.start(std::move(step), [this, done = std::move(done)](bool completed) {
    if (!completed) return;
    finish();
    setProgressVisible(false);
    if (done) done();
  });
}

void StemGameMode::stopConverting() {
  // Only a conversion stops here; a word split or a generation in progress goes on.
  if (state_ != State::Converting) return;
  stopWork();
  setProgressVisible(false);
  finish();
}

void StemGameMode::splitWords(QString text, int wordLength, std::function<void(const QStringList&)> done) {
  if (state_ == State::Closed) return;
  stopWork();
  setState(State::Splitting);
  setProgressMax(100);
  setProgressValue(0);
  setProgressVisible(true);
  auto split = std::make_shared<WordSplit>(std::move(text), wordLength, sink_.get());
  runSteps([split] { return split->step(); },
           [split, done = std::move(done)] {
             if (done) done(split->words());
           });
}

void StemGameMode::finish() {
  // Closed is final: nothing sets the state back, so every later start is refused.
  if (state_ != State::Closed) setState(State::Idle);
}

namespace {

struct SourceRun {
  words::Generated what;
  const char* logName;
  int barMax;
};

SourceRun sourceRun(WordSource source, int count) {
  // The bar's maximum is the count but at least 1, so a count of 0 still gives a valid bar; letter
  // puzzles always use 10. RealWords falls through to the return after the switch.
  const int bar = std::max(1, count);
  switch (source) {
    case WordSource::PseudoWords:
      return {words::Generated::MadeUpWords, "MakePseudoWordsForSarnol", bar};
    case WordSource::LetterMix:
      return {words::Generated::LetterMix, "MakeLetterMix", 10};
    case WordSource::Scrambles:
      return {words::Generated::Scrambles, "MakeMorphemScramble", bar};
    case WordSource::RealWords:
      break;
  }
  return {words::Generated::RealWords, "MakeWordsForSarnol", bar};
}

}  // namespace

void StemGameMode::generate(GenerationHost& host, WordsState& words, WordSource source, int count, int letterMixLength,
                            std::function<void()> done) {
  // Unlike the other jobs, a running generation is not replaced: a second request is simply
  // ignored.
  if (state_ == State::Closed || state_ == State::Generating) return;
  stopWork();
  const SourceRun run = sourceRun(source, count);
  log::Scope(run.logName).enter();
  // Either case ends the call with `done` run at once; only a negative count shows the info box,
  // while the copying exercise's preparation passes without a word.
  if (host.copyingPrepares() || count < 0) {
    if (!host.copyingPrepares())
      ShowInfoBox(QStringLiteral("Die Anzahl der Wörter (%1) ist keine Zahl von 0 bis 32767.").arg(count), 3,
                  QStringLiteral("Kalvento"), QStringLiteral("INFO"));
    if (done) done();
    return;
  }
  // Taken after `stopWork`, so it matches only this generation.
  const quint64 mine = generation_;
  source_ = source;
  host_ = &host;
  words_ = &words;
  setState(State::Generating);
  // A stop that the learner asked for earlier must not end this run before it begins.
  clearStopRequest();
  setProgressMax(run.barMax);
  setProgressValue(0);
  setProgressCaption(QStringLiteral("Bitte warten..."));
  setProgressVisible(true);
  if (source == WordSource::PseudoWords) host.scrollerClear();
  // The generator is told whether the chosen stem list is the noun-endings list.
  const bool nounEndings = words::StemListName(words.TilvexListPath) == QLatin1String(words::kNounEndingsList);
  wordGeneration_.emplace(
      words::GenerateInto(words, run.what, count, host.canvasTiles(), nounEndings, letterMixLength, sink_.get()));
  setStopVisible(true);
  work_.start([this] { return wordGeneration_->step(); },
              [this, mine, barMax = run.barMax, done = std::move(done)](bool completed) {
                // A cancelled run and a run whose generator reports a stop both count as stopped.
                const bool stopped = !completed || wordGeneration_->result().stopped;
                endGeneration(stopped, barMax);
                // Stopped by other work, `close` or the mode going: the done never runs.
                if (!completed || mine != generation_) return;
                setState(State::Idle);
                if (done) done();
              });
}

void StemGameMode::endGeneration(bool stopped, int barMax) {
  // The generator is dropped first. `host_` and `words_` remain valid until the end of this method
  // and are cleared last.
  wordGeneration_.reset();
  setStopVisible(false);
  // Made-up words always clear the stop; the others keep a stop the learner asked for.
  if (!stopped || source_ == WordSource::PseudoWords) clearStopRequest();
  // The dictionary spelling applies only to a real-word run that ended in full.
  if (!stopped && source_ == WordSource::RealWords)
    words::ToDictionarySpelling(words_->CorrectWordList, words_->LexiconList);
  setProgressMax(barMax);
  setProgressValue(0);
  setProgressCaption(QStringLiteral("Bitte warten..."));
  setProgressVisible(false);
  if (stopped) host_->generationStopped(source_ == WordSource::PseudoWords);
  host_ = nullptr;
  words_ = nullptr;
}

// The flag is in the shared `StemGameState`, not in the mode, and `clearStopRequest` resets it.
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
  // Lowering the maximum also pulls the value down with it: max 50 with a value of 80 gives 50.
  if (max <= 0) return;
  update([max](StemGameView& v) {
    v.progressMax = max;
    v.progressValue = qMin(v.progressValue, max);
  });
}

void StemGameMode::setProgressValue(int value) {
  // The value is checked against the current maximum, so the maximum must be set first, as
  // `runStepped` and `generate` do.
  if (value < 0 || value > view_.progressMax) return;
  update([value](StemGameView& v) { v.progressValue = value; });
}

void StemGameMode::setProgressCaption(const QString& caption) {
  update([&caption](StemGameView& v) { v.progressCaption = caption; });
}

void StemGameMode::setStopVisible(bool on) {
  update([on](StemGameView& v) { v.stopVisible = on; });
}

// --- the stem check -----------------------------------------------------------------------

namespace {
// Many words into a sorted set at once: sorted first, so each one goes to the end of the set
// instead of being moved into place one after the other.
void addSorted(words::WordSet& set, const QStringList& more) {
  // Below 64 words the new ones are added directly. Otherwise the existing words and the new words
  // are merged, stable-sorted by the set's collation, and added again in order.
  if (more.size() < 64) {
    set.addAll(more);
    return;
  }
  QStringList all = set.toStringList() + more;
  std::stable_sort(all.begin(), all.end(),
                   [](const QString& a, const QString& b) { return words::WordSet::collate(a, b) < 0; });
  set.clear();
  set.addAll(all);
}
}  // namespace

void StemGameMode::updateCheck(const std::function<void(StemCheckView&)>& change) {
  StemCheckView next = checkView_;
  // Both counts are taken again from the sets on every call, so a call without a change still
  // brings them up to date after the lists change.
  next.found = found_.count();
  next.wrong = false_.count();
  if (change) change(next);
  if (next == checkView_) return;
  checkView_ = next;
  emit checkViewChanged(checkView_);
}

StemLookups StemGameMode::withFoundList(StemLookups lists) const {
  // An empty selection never counts as already found.
  lists.alreadyFound = [this](const QString& s) { return !s.isEmpty() && found_.findExact(s) >= 0; };
  return lists;
}

void StemGameMode::show(const StemCheckResult& r) {
  const bool found = r.found();
  // Only a found stem can join the found list and only a miss can join the list of mistakes, each
  // just when the verdict asks for it.
  if (found && r.addFound) found_.add(r.sel);
  if (!found && r.addFalse) false_.add(r.falseEntry);
  updateCheck([&r, found](StemCheckView& v) {
    v.answer = r.response;
    v.stem = found ? r.sel : QString();
    v.smiley = found;
  });
  if (r.playFoundSound) PlayResSound(112);
  if (r.beep) sound().beep();
}

StemCheckResult StemGameMode::checkSelection(const QString& selectedRaw, StemLookups lists,
                                             const StemCheckOptions& options) {
  // A ligature in the selection is checked as its letters, as the search finds it.
  const StemCheckResult r = CheckStem(WithLigaturesAsLetters(selectedRaw), withFoundList(std::move(lists)), options,
                                      [](const QString& stem) { return GetExtraStammInfo(stem, HintFile()); });
  show(r);
  return r;
}

std::vector<TextRange> StemGameMode::searchStems(const QString& text, const QStringList& stems, StemLookups lists,
                                                 const StemCheckOptions& options) {
  // A hint is looked up once per stem, so a missing hint file is reported once, not for
  // every occurrence.
  QHash<QString, QString> hints;
  auto hint = [&hints](const QString& s) {
    // Hints are cached under the lowercase stem, so "Haus" and "haus" share one lookup.
    const QString key = text::lcase(s);
    auto it = hints.find(key);
    if (it == hints.end()) it = hints.insert(key, GetExtraStammInfo(s, HintFile()));
    return it.value();
  };
  const StemOccurrences found = CheckStemOccurrences(text, stems, withFoundList(std::move(lists)), options, hint);
  // With no occurrence, the lists, the answer and the sound stay as they were.
  if (!found.last) return {};
  addSorted(found_, found.additions);
  // The answer is the last occurrence's; its stem is in the list already.
  StemCheckResult shown = *found.last;
  // `addSorted` has already put the stems in the list, so `show` must not add this one again.
  shown.addFound = false;
  show(shown);
  return found.ranges;
}

void StemGameMode::clearAnswer() {
  updateCheck([](StemCheckView& v) { v.answer.clear(); });
}

void StemGameMode::clearFoundList() {
  found_.clear();
  updateCheck();
}

void StemGameMode::clearFalseList() {
  false_.clear();
  updateCheck();
}

void StemGameMode::clearResults() {
  found_.clear();
  false_.clear();
  // `clearAnswer` goes through `updateCheck`, which counts both emptied sets again, so one
  // emission covers the lists and the answer.
  clearAnswer();
}

}  // namespace kv::stemgame
