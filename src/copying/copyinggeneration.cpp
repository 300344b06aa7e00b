// The generations the copying mode runs: the exercise's own real and made-up words, in steps
// from the event loop, and the stem game's four word sources.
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
      [this, done = std::move(done)](bool) {
        const Publishing p{*this};
                generating_ = false;
                const GenerationResult r = generation_->result();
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

// The stem game's side of a generation: its bar, its "X" and its stop request.
GenerationControl viewControl(GenerationView& v, const QString& one, const QString& many) {
  GenerationControl c;
  c.stopRequested = [&v] { return v.stopRequested(); };
  c.changed = [&v, one, many](int n) { v.setProgressCaption(text::counted(n, one, many) + QStringLiteral(" vorbereitet")); };
  return c;
}

}  // namespace

GenerationResult CopyingMode::generateForStemGame(
    GenerationView& view, int barMax, words::WordSet& output, const std::function<void(WorkLists&)>& fill,
    const std::function<GenerationResult(WorkLists&)>& generate) {
  view.setStopRequested(false);
  view_.busy = true;
  view.setProgress(barMax, 0, copying::waitCaption(), true);
  publish();
  output.clear();
  WorkLists lists = clearedWorkLists(words_);
  fill(lists);
  view.showStopLabel(true);
  generating_ = true;
  const GenerationResult r = generate(lists);
  generating_ = false;
  return r;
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

void CopyingMode::MakeWordsForSarnol(int count, GenerationView& view) {
  const Publishing p{*this};
  log::Scope("MakeWordsForSarnol").enter();
  if (generating_ || !acceptCount(count)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  const auto r = generateForStemGame(
      view, bar, ws.CorrectWordList, [this](WorkLists& l) { copying::FillWorkListsReal(host_.tiles(), l); },
      [&](WorkLists& l) {
        return copying::MakeRealWords(count, l, ws.LexiconList, ws.CorrectWordList, rng(),
                                      viewControl(view, QStringLiteral("Wort"), QString::fromUtf8("Wörter")));
      });
  finishForStemGame(view, bar, r, [&ws] { copying::ToDictionarySpelling(ws.CorrectWordList, ws.LexiconList); });
}

void CopyingMode::MakeMorphemScramble(int count, GenerationView& view) {
  const Publishing p{*this};
  log::Scope("MakeMorphemScramble").enter();
  if (generating_ || !acceptCount(count)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  const auto r = generateForStemGame(
      view, bar, ws.PseudoWordList, [this](WorkLists& l) { copying::FillWorkListsReal(host_.tiles(), l); },
      [&](WorkLists& l) {
        return copying::MakeScrambles(count, l, ws.LexiconList, ws.PseudoWordList, rng(),
                                      viewControl(view, QString::fromUtf8("Schüttelwort"), QString::fromUtf8("Schüttelwörter")));
      });
  finishForStemGame(view, bar, r);
}

void CopyingMode::MakePseudoWordsForSarnol(int count, GenerationView& view) {
  const Publishing p{*this};
  log::Scope("MakePseudoWordsForSarnol").enter();
  if (generating_ || !acceptCount(count)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  const auto r = generateForStemGame(
      view, bar, ws.PseudoWordList,
      [this](WorkLists& l) {
        strip_.clear();
        copying::FillWorkListsPseudo(host_.tiles(), l, nounEndingsMode(host_));
      },
      [&](WorkLists& l) {
        return copying::MakePseudoWords(count, l, ws.LexiconList, ws.PseudoWordList, rng(),
                                        [] { return settings().initCapPseudoSuffixes(); },
                                        viewControl(view, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter")));
      });
  // Made-up words end without touching the exercise: the game buttons come back after a stop.
  if (r.stopped) view_.gameButtons = true;
  view.setStopRequested(false);
  view.showStopLabel(false);
  view_.busy = false;
  view.setProgress(bar, 0, copying::waitCaption(), false);
}

void CopyingMode::MakeLetterMix(int count, int targetLength, GenerationView& view) {
  const Publishing p{*this};
  log::Scope("MakeLetterMix").enter();
  if (generating_ || !acceptCount(count)) return;
  auto& ws = words_;
  const int bar = 10;
  const auto r = generateForStemGame(
      view, bar, ws.PseudoWordList, [this](WorkLists& l) { copying::FillWorkListsLetterMix(host_.tiles(), l, rng()); },
      [&](WorkLists& l) {
        return copying::MakeLetterMix(count, l, ws.PseudoWordList, [targetLength] { return targetLength; }, rng(),
                                      viewControl(view, QString::fromUtf8("Buchstabenmix"), QString::fromUtf8("Buchstabenmixe")));
      });
  finishForStemGame(view, bar, r);
}

}  // namespace kv
