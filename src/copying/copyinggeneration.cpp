// The exercise's own generations, real and made-up words from the canvas tiles, run in steps
// from the event loop.
#include "copying/copyinggeneration.h"
#include "copying/copyingmode.h"

#include "platform/log.h"
#include "words/wordsstate.h"

#include <algorithm>

namespace kv {

using words::GenerationResult;

// Gives the view its preparing look: it clears the stop request so only a later stop counts, locks
// the tool bar and empties the strip. The bar's maximum is the count but at least 1, so a count of
// 0 gives a maximum of 1.
void CopyingMode::beginExerciseGeneration(int count) {
  stopRequested_ = false;
  view_.busy = true;
  view_.toolBarEnabled = false;
  setProgress(std::max(1, count), 0);
  view_.progressCaption = copying::waitCaption();
  view_.progressVisible = true;
  strip_.clear();
}

// generation_ holds the generation while work_ runs its steps. Each step and the closing callback
// publish the view through Publishing.
void CopyingMode::runGeneration(words::Generated what, int count, std::function<void(const GenerationResult&)> done) {
  generation_.emplace(
      words::GenerateInto(words_, what, count, host_.tiles(), copying::nounEndingsMode(host_), 0, progressSink()));
  view_.cancelLabel = true;
  work_.start(
      [this] {
        const Publishing p{*this};
        return generation_->step();
      },
      [this, done = std::move(done)](bool completed) {
        const Publishing p{*this};
        GenerationResult r = generation_->result();
        // A run that did not complete counts as stopped, whatever the generation's own result
        // says.
        if (!completed) r.stopped = true;
        generation_.reset();
        done(r);
      });
}

void CopyingMode::MakeDummyWordsInDic(int count, const std::function<void()>& then) {
  log::Scope("MakeDummyWordsInDic").enter();
  // A busy worker or a negative count starts nothing, but then still runs so the caller's
  // continuation always follows.
  if (work_.running() || !acceptCount(count)) {
    then();
    return;
  }
  beginExerciseGeneration(count);
  runGeneration(words::Generated::RealWords, count, [this, then](const GenerationResult& r) {
    auto& ws = words_;
    // Once complete, the generated words in CorrectWordList take the dictionary's spelling from
    // LexiconList.
    if (!r.stopped) {
      stopRequested_ = false;
      view_.cancelLabel = false;
      words::ToDictionarySpelling(ws.CorrectWordList, ws.LexiconList);
      view_.toolBarEnabled = true;
      view_.busy = false;
      then();
      return;
    }
    // When stopped, the bar is hidden and reset and the game buttons come back. The exercise is
    // switched off, the menus are rebuilt and the source flags are cleared, leaving the vowel
    // modes as they are.
    view_.gameButtons = true;
    view_.progressValue = 0;
    view_.progressCaption = copying::waitCaption();
    view_.progressVisible = false;
    view_.toolBarEnabled = true;
    view_.busy = false;
    setState(State::Off);
    host_.CreateMenus();
    clearSources(false);
    then();
  });
}

void CopyingMode::MakePseudoWordsJorvek(int count, const std::function<void()>& then) {
  log::Scope("MakePseudoWordsJorvek").enter();
  if (work_.running() || !acceptCount(count)) {
    then();
    return;
  }
  beginExerciseGeneration(count);
  runGeneration(words::Generated::MadeUpWords, count, [this, then](const GenerationResult& r) {
    // A stopped run of made-up words only brings the game buttons back; it does not switch the
    // exercise off.
    if (r.stopped) view_.gameButtons = true;
    stopRequested_ = false;
    view_.cancelLabel = false;
    view_.toolBarEnabled = true;
    view_.busy = false;
    then();
  });
}

void CopyingMode::stemGameGenerationStopped(bool madeUpWords) {
  const Publishing p{*this};
  // The stem game's generators share the exercise's stopped end: after made-up words the game
  // buttons come back, after the others the exercise's flags are cleared.
  if (madeUpWords) {
    view_.gameButtons = true;
    return;
  }
  // Only a running exercise is switched off.
  if (state_ == State::Running) setState(State::Off);
  clearSources(false);
}

}  // namespace kv
