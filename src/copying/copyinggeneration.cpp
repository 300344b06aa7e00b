// The generations the copying mode runs, all in steps from the event loop: the exercise's own
// real and made-up words, and the stem game's four word sources.
#include "copying/copyingmode.h"
#include "copying/copyinggeneration.h"

#include "core/settingsstore.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/wordsstate.h"

#include <algorithm>

namespace kv {

using copying::clearedWorkLists;
using copying::GenerationControl;
using copying::GenerationResult;
using copying::nounEndingsMode;
using copying::WorkLists;

void CopyingMode::beginExerciseGeneration(int count, words::WordSet& output) {
  host_.setCancelRequested(false);
  view_.busy = true;
  view_.toolBarEnabled = false;
  setProgress(std::max(1, count), 0);
  view_.progressCaption = copying::waitCaption();
  view_.progressVisible = true;
  output.clear();
  strip_.clear();
}

void CopyingMode::runGeneration(copying::Generation generation, std::function<void(const GenerationResult&)> done) {
  generation_.emplace(std::move(generation));
  generating_ = true;
  work_.start(
      [this] {
        const Publishing p{*this};
        return generation_->step();
      },
      [this, done = std::move(done)](bool completed) {
        const Publishing p{*this};
        generating_ = false;
        GenerationResult r = generation_->result();
        if (!completed) r.stopped = true;
        generation_.reset();
        done(r);
      });
}

GenerationControl CopyingMode::exerciseControl(const QString& one, const QString& many) {
  GenerationControl c;
  c.stopRequested = [this] { return host_.cancelRequested(); };
  c.changed = [this, one, many](int n) { view_.progressCaption = text::counted(n, one, many) + QStringLiteral(" vorbereitet"); };
  return c;
}

void CopyingMode::MakeDummyWordsInDic(int count, const std::function<void()>& then) {
  log::Scope("MakeDummyWordsInDic").enter();
  if (generating_ || !acceptCount(count)) {
    then();
    return;
  }
  auto& ws = words_;
  beginExerciseGeneration(count, ws.CorrectWordList);
  WorkLists lists = clearedWorkLists(words_);
  copying::FillWorkListsReal(host_.tiles(), lists);
  view_.cancelLabel = true;

  const GenerationControl c = exerciseControl(QStringLiteral("Wort"), QString::fromUtf8("Wörter"));
  runGeneration(copying::RealWords(count, lists, ws.LexiconList, ws.CorrectWordList, rng(), c),
                [this, then](const GenerationResult& r) {
                  auto& ws = words_;
                  if (!r.stopped) {
                    host_.setCancelRequested(false);
                    view_.cancelLabel = false;
                    copying::ToDictionarySpelling(ws.CorrectWordList, ws.LexiconList);
                    view_.toolBarEnabled = true;
                    view_.busy = false;
                    then();
                    return;
                  }
                  view_.gameButtons = true;
                  view_.progressValue = 0;
                  view_.progressCaption = copying::waitCaption();
                  view_.progressVisible = false;
                  view_.toolBarEnabled = true;
                  view_.busy = false;
                  st_.RetypeRunning = false;
                  host_.CreateMenus();
                  clearSources(false);
                  then();
                });
}

void CopyingMode::MakePseudoWordsJorvek(int count, const std::function<void()>& then) {
  log::Scope("MakePseudoWordsJorvek").enter();
  if (generating_ || !acceptCount(count)) {
    then();
    return;
  }
  auto& ws = words_;
  beginExerciseGeneration(count, ws.PseudoWordList);
  WorkLists lists = clearedWorkLists(words_);
  copying::FillWorkListsPseudo(host_.tiles(), lists, nounEndingsMode(host_));
  view_.cancelLabel = true;

  const GenerationControl c = exerciseControl(QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter"));
  runGeneration(copying::PseudoWords(count, lists, ws.LexiconList, ws.PseudoWordList, rng(),
                                     [] { return settings().initCapPseudoSuffixes(); }, c),
                [this, then](const GenerationResult& r) {
                  if (r.stopped) view_.gameButtons = true;
                  host_.setCancelRequested(false);
                  view_.cancelLabel = false;
                  view_.toolBarEnabled = true;
                  view_.busy = false;
                  then();
                });
}

namespace {

// The stem game's side of a generation: its bar, its "X" and its stop request (`v` stays
// until the generation has ended).
GenerationControl viewControl(GenerationView& v, const QString& one, const QString& many) {
  GenerationControl c;
  c.stopRequested = [p = &v] { return p->stopRequested(); };
  c.changed = [p = &v, one, many](int n) { p->setProgressCaption(text::counted(n, one, many) + QStringLiteral(" vorbereitet")); };
  return c;
}

}  // namespace

bool CopyingMode::refuseStemGameGeneration(int count, const std::function<void()>& ended) {
  if (!generating_ && acceptCount(count)) return false;
  if (ended) ended();
  return true;
}

void CopyingMode::generateForStemGame(GenerationView& view, int barMax, words::WordSet& output,
                                      const std::function<void(WorkLists&)>& fill,
                                      const std::function<copying::Generation(const WorkLists&)>& make,
                                      std::function<void(const GenerationResult&)> finish,
                                      std::function<void()> ended) {
  view.setStopRequested(false);
  view_.busy = true;
  view.setProgress(barMax, 0, copying::waitCaption(), true);
  output.clear();
  WorkLists lists = clearedWorkLists(words_);
  fill(lists);
  view.showStopLabel(true);
  stemGameGenerating_ = true;
  runGeneration(make(lists), [this, finish = std::move(finish), ended = std::move(ended)](const GenerationResult& r) {
    stemGameGenerating_ = false;
    finish(r);
    if (ended) ended();
  });
}

void CopyingMode::stopStemGameGeneration() {
  const Publishing p{*this};
  if (stemGameGenerating_) work_.cancel();
}

void CopyingMode::finishForStemGame(GenerationView& view, int barMax, const GenerationResult& r,
                                    const std::function<void()>& whenComplete) {
  view.showStopLabel(false);
  if (!r.stopped) {
    view.setStopRequested(false);
    if (whenComplete) whenComplete();
  }
  view.setProgress(barMax, 0, copying::waitCaption(), false);
  view_.busy = false;
  if (r.stopped) {
    st_.RetypeRunning = false;
    clearSources(false);
  }
}

void CopyingMode::MakeWordsForSarnol(int count, GenerationView& view, std::function<void()> ended) {
  const Publishing p{*this};
  log::Scope("MakeWordsForSarnol").enter();
  if (refuseStemGameGeneration(count, ended)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  generateForStemGame(
      view, bar, ws.CorrectWordList, [this](WorkLists& l) { copying::FillWorkListsReal(host_.tiles(), l); },
      [&ws = words_, v = &view, count](const WorkLists& l) {
        return copying::RealWords(count, l, ws.LexiconList, ws.CorrectWordList, rng(),
                                  viewControl(*v, QStringLiteral("Wort"), QString::fromUtf8("Wörter")));
      },
      [this, v = &view, bar](const GenerationResult& r) {
        finishForStemGame(*v, bar, r, [this] { copying::ToDictionarySpelling(words_.CorrectWordList, words_.LexiconList); });
      },
      std::move(ended));
}

void CopyingMode::MakeMorphemScramble(int count, GenerationView& view, std::function<void()> ended) {
  const Publishing p{*this};
  log::Scope("MakeMorphemScramble").enter();
  if (refuseStemGameGeneration(count, ended)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  generateForStemGame(
      view, bar, ws.PseudoWordList, [this](WorkLists& l) { copying::FillWorkListsReal(host_.tiles(), l); },
      [&ws = words_, v = &view, count](const WorkLists& l) {
        return copying::Scrambles(count, l, ws.LexiconList, ws.PseudoWordList, rng(),
                                  viewControl(*v, QString::fromUtf8("Schüttelwort"), QString::fromUtf8("Schüttelwörter")));
      },
      [this, v = &view, bar](const GenerationResult& r) { finishForStemGame(*v, bar, r); }, std::move(ended));
}

void CopyingMode::MakePseudoWordsForSarnol(int count, GenerationView& view, std::function<void()> ended) {
  const Publishing p{*this};
  log::Scope("MakePseudoWordsForSarnol").enter();
  if (refuseStemGameGeneration(count, ended)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  generateForStemGame(
      view, bar, ws.PseudoWordList,
      [this](WorkLists& l) {
        strip_.clear();
        copying::FillWorkListsPseudo(host_.tiles(), l, nounEndingsMode(host_));
      },
      [&ws = words_, v = &view, count](const WorkLists& l) {
        return copying::PseudoWords(count, l, ws.LexiconList, ws.PseudoWordList, rng(),
                                    [] { return settings().initCapPseudoSuffixes(); },
                                    viewControl(*v, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter")));
      },
      // Made-up words end without touching the exercise: the game buttons come back after a stop.
      [this, v = &view, bar](const GenerationResult& r) {
        if (r.stopped) view_.gameButtons = true;
        v->setStopRequested(false);
        v->showStopLabel(false);
        view_.busy = false;
        v->setProgress(bar, 0, copying::waitCaption(), false);
      },
      std::move(ended));
}

void CopyingMode::MakeLetterMix(int count, int targetLength, GenerationView& view, std::function<void()> ended) {
  const Publishing p{*this};
  log::Scope("MakeLetterMix").enter();
  if (refuseStemGameGeneration(count, ended)) return;
  auto& ws = words_;
  static constexpr int bar = 10;
  generateForStemGame(
      view, bar, ws.PseudoWordList,
      [this](WorkLists& l) { copying::FillWorkListsLetterMix(host_.tiles(), l, rng()); },
      [&ws = words_, v = &view, count, targetLength](const WorkLists& l) {
        return copying::LetterMix(count, l, ws.PseudoWordList, [targetLength] { return targetLength; }, rng(),
                                  viewControl(*v, QString::fromUtf8("Buchstabenmix"), QString::fromUtf8("Buchstabenmixe")));
      },
      [this, v = &view](const GenerationResult& r) { finishForStemGame(*v, bar, r); }, std::move(ended));
}

}  // namespace kv
