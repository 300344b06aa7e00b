#include "copying/copyingexercise.h"

#include "boxes/boxes.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "platform/textcodec.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/vb.h"
#include "words/wordsets.h"
#include "words/wordsstate.h"

#include <QStringList>
#include <cmath>

namespace kv {

using copying::GenerationControl;
using copying::GenerationResult;
using copying::WorkLists;

namespace {

const QString kApp = QStringLiteral("Kalvento");
const QString kRestingTip = QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)");
const QString kStopTip = QStringLiteral("Abschreiben abbrechen");
const QString kWait = QStringLiteral("Bitte warten...");
constexpr quint32 kReadyButtonColor = 0x80000001;
constexpr quint32 kRed = 255;
// An exercise from the dictionary view's menu or the word finder takes at most this many.
constexpr int kMaxChosenWords = 1024;

const char* const kCorrect = "CORRECT_WORDS";
const char* const kKurz = "KURZVOKAL";
const char* const kLang = "LANGVOKAL";
const char* const kPseudo = "PSEUDO_WORDS";

// The work lists of a generation, emptied for it.
WorkLists clearedWorkLists(WordsState& w) {
  WorkLists lists{w.PrefixReTypeList, w.TilvexReTypeList, w.SuffixReTypeList};
  lists.clear();
  return lists;
}

// Made-up words from the noun-ending stem list keep to noun suffixes.
bool nounEndingsMode(const CopyingHost& host) {
  return copying::StemListName(host.stemListPath()) == QLatin1String(copying::kNounEndingsList);
}

void info(const QString& text) { ShowInfoBox(text, 3, kApp, QStringLiteral("INFO")); }

// "1 Wort zum Abschreiben", "3 Wörter übrig zum Abschreiben".
QString wordsLeft(int n, const QString& what) {
  return text::counted(n, QStringLiteral("Wort"), QString::fromUtf8("Wörter")) + QLatin1Char(' ') + what;
}

// "1 Tilvex mit kurzem Vokal", "2 Tilvexe mit langem Vokal".
QString vowelStemsLeft(int n, bool kurz) {
  return text::counted(n, QStringLiteral("Tilvex"), QStringLiteral("Tilvexe")) +
         (kurz ? QStringLiteral(" mit kurzem Vokal") : QStringLiteral(" mit langem Vokal"));
}


const log::Scope kFillScrollerLog("FillScroller");

// Removes every entry equal to the word, case ignored (the list may hold it twice).
void removeAll(words::WordSet& list, const QString& word) {
  const QString folded = words::WordSet::fold(word);
  for (int i = list.count() - 1; i >= 0; --i)
    if (words::WordSet::fold(list.at(i)) == folded) list.removeAt(i);
}

}  // namespace

CopyingExercise::CopyingExercise(CopyingHost& host, WordsState& words, MsgScroller* strip, QObject* parent)
    : QObject(parent), host_(host), words_(words), strip_(strip) {
  if (strip_) {
    connect(strip_, &MsgScroller::MouseDown, this, &CopyingExercise::MsgScroller_MouseDown);
    connect(strip_, &MsgScroller::MouseMove, this, &CopyingExercise::MsgScroller_MouseMove);
    connect(strip_, &MsgScroller::MouseUp, this, &CopyingExercise::MsgScroller_MouseUp);
    connect(strip_, &MsgScroller::HotSpotClick, this, &CopyingExercise::MsgScroller_HotSpotClick);
  }
}

CopyingExercise::~CopyingExercise() { giveBackWordList(); }

// ---------------------------------------------------------------- the strip for the others

void CopyingExercise::setScrollerEnabled(bool on) {
  if (strip_) strip_->setStripEnabled(on);
}
void CopyingExercise::setScrollerScroll(bool on) {
  if (strip_) strip_->setScroll(on);
}
int CopyingExercise::scrollerCount() const { return strip_ ? strip_->ListCount() : 0; }
void CopyingExercise::scrollerClear() {
  if (strip_) strip_->Clear();
}
void CopyingExercise::scrollerAddItem(const QString& text, const QString& key, int index) {
  if (strip_) strip_->AddItem(text, key, index);
}
void CopyingExercise::setScrollerAllowPan(bool on) {
  if (strip_) strip_->setAllowPan(on);
}
void CopyingExercise::setScrollerToolTip(const QString& tip) {
  if (strip_) strip_->setToolTip(tip);
}
void CopyingExercise::setScrollerSpeed(int pixels) {
  if (strip_) strip_->setScrollSpeed(pixels);
}

// ---------------------------------------------------------------- the copying button

void CopyingExercise::copyButtonPressed(int button, int shift) {
  Check4_MouseDown(button, shift);
  log::Scope("Check4_Click").enter();
}

void CopyingExercise::startCopying(CopySource source) {
  if (running()) return;
  switch (source) {
    case CopySource::WordList: Check4_MouseDown(1, 0); break;
    case CopySource::RealWords: Check4_MouseDown(2, 0); break;
    case CopySource::MadeUpWords: Check4_MouseDown(2, 1); break;
  }
}

void CopyingExercise::stopCopying() {
  if (running()) Check4_MouseDown(1, 0);
}

void CopyingExercise::readVowelBoxes() {
  const bool k = host_.vowelBox(0), l = host_.vowelBox(1);
  if (k && l) return;  // the boxes exclude each other; both set changes nothing
  host_.setVowelModes(k, l);
}

void CopyingExercise::clearSources(bool vowelModesToo) {
  st_.RetypeUserWords = st_.RetypePseudoWords = st_.RetypeRndWords = st_.RetypeSelectedWords = false;
  if (vowelModesToo) host_.setVowelModes(false, false);
}

void CopyingExercise::flipRunning() {
  st_.RetypeRunning = !st_.RetypeRunning;
  host_.CreateMenus();
}

void CopyingExercise::keepWordList() {
  // Once kept, the learner's list stays kept: words that stand in for it meanwhile (the word
  // finder's choice) must never be given back in its place.
  if (!st_.RetypeWordColl) st_.RetypeWordColl = words_.CorrectWordList.toStringList();
}

void CopyingExercise::giveBackWordList() {
  if (!st_.RetypeWordColl) return;
  auto& list = words_.CorrectWordList;
  list.clear();
  list.addAll(*st_.RetypeWordColl);
  st_.RetypeWordColl.reset();
}

bool CopyingExercise::gameHoldsTheButton() const {
  // The exercise and the word game take turns: while a game runs no exercise starts (a
  // running one can always be stopped).
  return !st_.RetypeRunning && host_.gameRunning();
}

void CopyingExercise::switchOff() {
  clearSources(true);
  giveBackWordList();
  host_.clearWordBox();
  StopTheRetyping();
}

void CopyingExercise::Check4_MouseDown(int button, int shift) {
  log::Scope("Check4_MouseDown").enter();
  // A press while the words are prepared asks the preparation to stop, as "X" does; the
  // preparation then ends the exercise itself.
  if (preparing()) {
    if (button == 1 || button == 2) host_.setCancelRequested(true);
    return;
  }
  if (gameHoldsTheButton()) return;
  if (button == 1) {
    flipRunning();
    if (!st_.RetypeRunning) {
      switchOff();
      return;
    }
    readVowelBoxes();
    if (!st_.RetypeSelectedWords) st_.RetypeUserWords = true;
    StartTheRetyping(host_.kurzVokalMode()   ? QString::fromLatin1(kKurz)
                     : host_.langVokalMode() ? QString::fromLatin1(kLang)
                                             : QStringLiteral("USERWORDS"));
    return;
  }
  if (button != 2) return;

  readVowelBoxes();
  if (host_.kurzVokalMode() || host_.langVokalMode()) return;
  // Ctrl or Alt start nothing; they still stop a running exercise like any right press.
  if (!st_.RetypeRunning && shift != 0 && shift != 1) return;
  flipRunning();
  if (!st_.RetypeRunning) {
    switchOff();
    return;
  }
  if (host_.stemTileCount() == 0) {
    info(QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm"));
    flipRunning();
    if (shift == 1) st_.RetypePseudoWords = false;
    return;
  }
  if (shift == 0) {
    st_.RetypeRndWords = true;
    StartTheRetyping(QStringLiteral("RNDWORDSFROMSCREEN"));
    return;
  }
  if (copying::StemListName(host_.stemListPath()) == QLatin1String(copying::kIgOderLichList)) {
    info(QStringLiteral("Zu dieser Tilvex-Liste gibt es keine Unsinnswörter"));
    flipRunning();
    st_.RetypePseudoWords = false;
    return;
  }
  st_.RetypePseudoWords = true;
  StartTheRetyping(QStringLiteral("PSEUDOWORDSFROMSCREEN"));
}

void CopyingExercise::EscPressed() {
  if (!st_.RetypeRunning) return;
  const bool ask = settings().confirmBeforeErase();
  const QString question = preparing()
                               ? QStringLiteral("Es werden gerade noch einige Wörter vorbereitet...\r\rWillst du wirklich aufhören?")
                               : QStringLiteral("Willst du das Abschreiben wirklich beenden?");
  if (ShowMBox(question, ask, 4, QStringLiteral("Bestätigen"), QStringLiteral("CONFIRM")) != 0) return;
  // The preparation goes on in steps while the box is open: the yes stops what runs now.
  if (preparing()) host_.setCancelRequested(true);
  else if (st_.RetypeRunning) Check4_MouseDown(1, 0);
}

// ---------------------------------------------------------------- starting and preparing

void CopyingExercise::StartTheRetyping(const QString& mode) {
  log::Scope("StartTheRetyping").enter();
  if (!strip_) return;
  if (mode == QLatin1String("USERWORDS")) startFromWordList(WordListMode::User);
  else if (mode == QLatin1String(kKurz)) startFromWordList(WordListMode::Kurz);
  else if (mode == QLatin1String(kLang)) startFromWordList(WordListMode::Lang);
  else if (mode == QLatin1String("RNDWORDSFROMSCREEN")) startRealWords();
  else if (mode == QLatin1String("PSEUDOWORDSFROMSCREEN")) startMadeUpWords();
}

void CopyingExercise::lockButtons(bool generatorMode) {
  if (generatorMode) host_.enablePicture3(false);
  host_.setCopyButtonTip(kStopTip);
  host_.enableGameButtons(false);
  host_.enableVowelBoxes(false);
}

void CopyingExercise::prepareProgress() {
  host_.setProgress(10, 0);
  host_.setProgressCaption(kWait);
  host_.setProgressVisible(true);
}

void CopyingExercise::startFromWordList(WordListMode mode) {
  auto& list = words_.CorrectWordList;
  const bool vowel = mode != WordListMode::User;
  if (list.isEmpty()) {
    flipRunning();
    if (!st_.RetypeRunning) {
      clearSources(vowel);
      StopTheRetyping();
    }
    return;
  }

  // Until the words are on the strip, a press of the copying button asks to stop instead of
  // switching the exercise off under the running preparation.
  preparing_ = true;
  host_.busyPointer(true);
  host_.ToggleButtonsOnPreparing(false);
  if (!st_.RetypeSelectedWords) st_.RetypeUserWords = true;
  st_.RetypeRndWords = st_.RetypePseudoWords = false;
  lockButtons(false);
  // Cleared before the first step runs, so that a stop asked for from here on counts.
  host_.setCancelRequested(false);
  prepareProgress();
  strip_->Clear();
  host_.showCancelLabel(true);
  strip_->setForeColor(0);
  host_.setWordBoxColor(0);
  keepWordList();
  pending_ = list.toStringList();
  next_ = 0;
  work_.start([this, mode] { return prepareNextWord(mode); }, [this, mode](bool) { finishWordList(mode); });
}

bool CopyingExercise::prepareNextWord(WordListMode mode) {
  if (next_ >= pending_.size() || host_.cancelRequested() || !strip_) return true;
  auto& list = words_.CorrectWordList;
  const QString& entry = pending_.at(next_++);
  if (mode == WordListMode::User) {
    const QString text = ProperCase2(words_, entry);
    if (text.isEmpty()) {
      // A word the dictionary lacks can never be judged right: it stays out of the
      // exercise (and comes back with the learner's list at its end).
      const int at = list.findExact(entry);
      if (at >= 0) list.removeAt(at);
    } else {
      strip_->AddItem(text, text, strip_->ListCount());
    }
    host_.setProgressCaption(text::counted(strip_->ListCount(), QStringLiteral("Wort"), QString::fromUtf8("Wörter")) +
                             QStringLiteral(" vorbereitet"));
  } else {
    const bool kurz = mode == WordListMode::Kurz;
    if (InKurzLangVokalList(words_, entry, kurz ? QStringLiteral("KURZ") : QStringLiteral("LANG")))
      strip_->AddItem(entry, entry, strip_->ListCount());
    if (strip_->ListCount() >= 1)
      host_.setProgressCaption(
          (kurz ? text::counted(strip_->ListCount(), QStringLiteral("Kurzvokal"), QStringLiteral("Kurzvokale"))
                : text::counted(list.count(), QStringLiteral("Langvokal"), QStringLiteral("Langvokale"))) +
          QStringLiteral(" vorbereitet"));
  }
  return false;
}

void CopyingExercise::finishWordList(WordListMode mode) {
  pending_.clear();
  preparing_ = false;
  if (!strip_) return;
  auto& list = words_.CorrectWordList;
  if (host_.cancelRequested()) {
    cancelWordList();
    return;
  }
  host_.setCancelRequested(false);
  host_.showCancelLabel(false);

  if (strip_->ListCount() == 0) {
    // Nothing on the list can be copied (no vowel word, or no word the dictionary knows).
    giveBackWordList();
    flipRunning();
    clearSources(false);
    host_.ToggleButtonsOnPreparing(true);
    host_.busyPointer(false);
    StopTheRetyping();
    if (mode == WordListMode::User) info(QStringLiteral("Es gibt keine Wörter zum Abschreiben"));
    return;
  }
  showStrip();
  host_.setProgress(std::max(1, list.count()), 0);
  switch (mode) {
    case WordListMode::User:
      host_.setProgressCaption(wordsLeft(list.count(), QStringLiteral("zum Abschreiben")));
      break;
    case WordListMode::Kurz:
      host_.setProgressCaption(QStringLiteral("Noch ") + vowelStemsLeft(list.count(), true));
      break;
    case WordListMode::Lang:
      host_.setProgressCaption(QStringLiteral("Noch ") + vowelStemsLeft(list.count(), false));
      break;
  }
  ready(true);
}

void CopyingExercise::cancelWordList() {
  // The learner's words come back; only the exercise is given up.
  giveBackWordList();
  strip_->Clear();
  host_.showCancelLabel(false);
  host_.busyPointer(false);
  host_.ToggleButtonsOnPreparing(true);
  Check4_MouseDown(1, 0);
  host_.enableGameButtons(true);
  host_.enableVowelBoxes(true);
}

void CopyingExercise::showStrip() {
  PlaceTheMsgScroller();
  strip_->setStripEnabled(true);
  strip_->setScroll(true);
  strip_->setVisible(true);
  strip_->raise();
}

void CopyingExercise::ready(bool wordListMode) {
  preparing_ = false;
  // Nothing may cover the word box: the dictionary view's search box lies over it.
  host_.closeDictionaryView();
  host_.setWordListVisible(false);
  if (wordListMode) {
    host_.busyPointer(false);
    host_.ToggleButtonsOnPreparing(true);
  }
  host_.exerciseToolBar(true);
  host_.setCopyButtonColor(kReadyButtonColor);
  host_.focusWordBox();
}

int CopyingExercise::RequestedCount(Setting setting) {
  const QString t = settings().value(setting).trimmed();
  if (t.isEmpty()) return 10;
  const auto n = vb::toInteger(t);
  if (!n || *n < 0 || *n > 32767) {
    info(QStringLiteral("Die Anzahl der Wörter zum Abschreiben (\"%1\") ist keine Zahl von 0 bis 32767.\r\n"
                        "Bitte ändere sie in den Optionen.")
             .arg(t));
    return -1;
  }
  return int(*n);
}

bool CopyingExercise::acceptCount(int count) const {
  if (count >= 0) return true;
  info(QStringLiteral("Die Anzahl der Wörter (%1) ist keine Zahl von 0 bis 32767.").arg(count));
  return false;
}

void CopyingExercise::startRealWords() {
  st_.RetypeRndWords = st_.RetypeSelectedWords = true;
  st_.RetypeUserWords = st_.RetypePseudoWords = false;
  lockButtons(true);
  // The generated words take the place of the learner's list until the exercise ends.
  keepWordList();
  const int count = RequestedCount(Setting::NumReTypeWords);
  if (count < 0) {
    showRealWords(false);
    return;
  }
  preparing_ = true;
  MakeDummyWordsInDic(count, [this] {
    preparing_ = false;
    showRealWords(true);
  });
}

void CopyingExercise::showRealWords(bool generated) {
  auto& list = words_.CorrectWordList;
  if (!generated || list.isEmpty() || host_.cancelRequested()) {
    giveBackWordList();
    host_.setCancelRequested(false);
    host_.showCancelLabel(false);
    giveUpGenerated();
    return;
  }
  showGenerated(list, 0, QStringLiteral("Wort"), QString::fromUtf8("Wörter"));
}

void CopyingExercise::startMadeUpWords() {
  auto& made = words_.PseudoWordList;
  st_.RetypePseudoWords = true;
  st_.RetypeRndWords = st_.RetypeUserWords = st_.RetypeSelectedWords = false;
  lockButtons(true);
  const int count = RequestedCount(Setting::NumPseudoReTypeWords);
  if (count < 0) {
    giveUpGenerated();
    return;
  }
  // Also without a word (none asked for, or stopped before the first) the exercise starts:
  // its strip stays empty and the count says 0.
  preparing_ = true;
  MakePseudoWordsJorvek(count, [this, &made] {
    preparing_ = false;
    showGenerated(made, kRed, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter"));
  });
}

void CopyingExercise::giveUpGenerated() {
  host_.setProgressValue(0);
  host_.setProgressCaption(kWait);
  host_.setProgressVisible(false);
  if (st_.RetypeRunning) {
    flipRunning();
    clearSources(false);
  }
  StopTheRetyping();
}

void CopyingExercise::showGenerated(const words::WordSet& words, quint32 colour, const QString& one,
                                    const QString& many) {
  // A stopped generation gave the game and vowel buttons back; they stay off while the
  // exercise runs.
  host_.enableGameButtons(false);
  host_.enableVowelBoxes(false);
  strip_->setForeColor(colour);
  host_.setWordBoxColor(colour);
  for (int i = 0; i < words.count(); ++i) strip_->AddItem(words.at(i), words.at(i), strip_->ListCount());
  showStrip();
  host_.setProgressVisible(true);
  host_.setProgress(std::max(1, words.count()), 0);
  host_.setProgressCaption(text::counted(words.count(), one, many) + QStringLiteral(" zum Abschreiben"));
  ready(false);
}

// ---------------------------------------------------------------- the generators

void CopyingExercise::beginExerciseGeneration(int count, words::WordSet& output) {
  host_.setCancelRequested(false);
  host_.busyPointer(true);
  host_.ToggleButtonsOnPreparing(false);
  host_.setProgress(std::max(1, count), 0);
  host_.setProgressCaption(kWait);
  host_.setProgressVisible(true);
  output.clear();
  if (strip_) strip_->Clear();
}

void CopyingExercise::runGeneration(copying::Generation generation, std::function<void(const GenerationResult&)> done) {
  generation_.emplace(std::move(generation));
  generating_ = true;
  work_.start([this] { return generation_->step(); },
              [this, done = std::move(done)](bool) {
                generating_ = false;
                const GenerationResult r = generation_->result();
                generation_.reset();
                done(r);
              });
}

GenerationControl CopyingExercise::exerciseControl(const QString& one, const QString& many) {
  GenerationControl c;
  c.stopRequested = [this] { return host_.cancelRequested(); };
  c.changed = [this, one, many](int n) { host_.setProgressCaption(text::counted(n, one, many) + QStringLiteral(" vorbereitet")); };
  return c;
}

void CopyingExercise::MakeDummyWordsInDic(int count, const std::function<void()>& then) {
  log::Scope("MakeDummyWordsInDic").enter();
  if (generating_ || !acceptCount(count)) {
    then();
    return;
  }
  auto& ws = words_;
  beginExerciseGeneration(count, ws.CorrectWordList);
  WorkLists lists = clearedWorkLists(words_);
  copying::FillWorkListsReal(host_.tiles(), lists);
  host_.showCancelLabel(true);

  const GenerationControl c = exerciseControl(QStringLiteral("Wort"), QString::fromUtf8("Wörter"));
  runGeneration(copying::RealWords(count, lists, ws.LexiconList, ws.CorrectWordList, rng(), c),
                [this, then](const GenerationResult& r) {
                  auto& ws = words_;
                  if (!r.stopped) {
                    host_.setCancelRequested(false);
                    host_.showCancelLabel(false);
                    copying::ToDictionarySpelling(ws.CorrectWordList, ws.LexiconList);
                    host_.ToggleButtonsOnPreparing(true);
                    host_.busyPointer(false);
                    then();
                    return;
                  }
                  host_.enableGameButtons(true);
                  host_.setProgressValue(0);
                  host_.setProgressCaption(kWait);
                  host_.setProgressVisible(false);
                  host_.ToggleButtonsOnPreparing(true);
                  host_.busyPointer(false);
                  st_.RetypeRunning = false;
                  host_.CreateMenus();
                  clearSources(false);
                  then();
                });
}

void CopyingExercise::MakePseudoWordsJorvek(int count, const std::function<void()>& then) {
  log::Scope("MakePseudoWordsJorvek").enter();
  if (generating_ || !acceptCount(count)) {
    then();
    return;
  }
  auto& ws = words_;
  beginExerciseGeneration(count, ws.PseudoWordList);
  WorkLists lists = clearedWorkLists(words_);
  copying::FillWorkListsPseudo(host_.tiles(), lists, nounEndingsMode(host_));
  host_.showCancelLabel(true);

  const GenerationControl c = exerciseControl(QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter"));
  runGeneration(copying::PseudoWords(count, lists, ws.LexiconList, ws.PseudoWordList, rng(),
                                     [] { return settings().initCapPseudoSuffixes(); }, c),
                [this, then](const GenerationResult& r) {
                  if (r.stopped) host_.enableGameButtons(true);
                  host_.setCancelRequested(false);
                  host_.showCancelLabel(false);
                  host_.ToggleButtonsOnPreparing(true);
                  host_.busyPointer(false);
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

GenerationResult CopyingExercise::generateForStemGame(
    GenerationView& view, int barMax, words::WordSet& output, const std::function<void(WorkLists&)>& fill,
    const std::function<GenerationResult(WorkLists&)>& generate) {
  view.setStopRequested(false);
  host_.busyPointer(true);
  view.setProgress(barMax, 0, kWait, true);
  output.clear();
  WorkLists lists = clearedWorkLists(words_);
  fill(lists);
  view.showStopLabel(true);
  generating_ = true;
  const GenerationResult r = generate(lists);
  generating_ = false;
  return r;
}

void CopyingExercise::finishForStemGame(GenerationView& view, int barMax, const GenerationResult& r,
                                        const std::function<void()>& whenComplete) {
  view.showStopLabel(false);
  if (!r.stopped) {
    view.setStopRequested(false);
    if (whenComplete) whenComplete();
  }
  view.setProgress(barMax, 0, kWait, false);
  host_.busyPointer(false);
  if (r.stopped) {
    st_.RetypeRunning = false;
    clearSources(false);
  }
}

void CopyingExercise::MakeWordsForSarnol(int count, GenerationView& view) {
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

void CopyingExercise::MakeMorphemScramble(int count, GenerationView& view) {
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

void CopyingExercise::MakePseudoWordsForSarnol(int count, GenerationView& view) {
  log::Scope("MakePseudoWordsForSarnol").enter();
  if (generating_ || !acceptCount(count)) return;
  auto& ws = words_;
  const int bar = std::max(1, count);
  const auto r = generateForStemGame(
      view, bar, ws.PseudoWordList,
      [this](WorkLists& l) {
        if (strip_) strip_->Clear();
        copying::FillWorkListsPseudo(host_.tiles(), l, nounEndingsMode(host_));
      },
      [&](WorkLists& l) {
        return copying::MakePseudoWords(count, l, ws.LexiconList, ws.PseudoWordList, rng(),
                                        [] { return settings().initCapPseudoSuffixes(); },
                                        viewControl(view, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter")));
      });
  // Made-up words end without touching the exercise: the game buttons come back after a stop.
  if (r.stopped) host_.enableGameButtons(true);
  view.setStopRequested(false);
  view.showStopLabel(false);
  host_.busyPointer(false);
  view.setProgress(bar, 0, kWait, false);
}

void CopyingExercise::MakeLetterMix(int count, int targetLength, GenerationView& view) {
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

// ---------------------------------------------------------------- a right word and the end

void CopyingExercise::FillScroller(const QString& word, const QString& kind) {
  kFillScrollerLog.enter(QStringLiteral(": ") + kind);
  if (!strip_) return;
  strip_->Clear();
  if (word.isEmpty()) {
    kFillScrollerLog.enter(QStringLiteral(": ") + kind);
    WriteLog(QStringLiteral("Error String-length: Zero") + kFillScrollerLog.tail() + QStringLiteral(". Aborting Proc."));
    return;
  }
  auto& ws = words_;
  const bool pseudo = kind == QLatin1String(kPseudo);
  const bool kurz = kind == QLatin1String(kKurz);
  const bool lang = kind == QLatin1String(kLang);
  if (!pseudo && !kurz && !lang && kind != QLatin1String(kCorrect)) return;
  words::WordSet& list = pseudo ? ws.PseudoWordList : ws.CorrectWordList;

  removeAll(list, word);
  for (int i = 0; i < list.count(); ++i) {
    const QString entry = list.at(i);
    if (kurz || lang) {
      if (InKurzLangVokalList(words_, entry, kurz ? QStringLiteral("KURZ") : QStringLiteral("LANG")))
        strip_->AddItem(entry, entry, strip_->ListCount());
    } else if (pseudo) {
      strip_->AddItem(entry, entry, strip_->ListCount());
    } else {
      // Shown as the dictionary spells it; a word it lacks could never be judged right.
      const QString shown = ProperCase2(words_, entry);
      if (!shown.isEmpty()) strip_->AddItem(shown, shown, strip_->ListCount());
    }
  }
  if (list.count() > 0) {
    if (kurz || lang) host_.EraseSpecifiedTilvex(word);
    host_.setProgress(std::max(1, list.count()), 0);
    host_.setProgressCaption(kurz || lang ? vowelStemsLeft(list.count(), kurz)
                                          : wordsLeft(list.count(), QString::fromUtf8("übrig zum Abschreiben")));
  }
  if (st_.RetypeRunning) strip_->setStripEnabled(true);
  if (strip_->ListCount() == 0) endExercise(kind);
}

void CopyingExercise::endExercise(const QString& kind) {
  strip_->setStripEnabled(false);
  strip_->setScroll(false);
  strip_->setVisible(false);
  if (settings().soundOnAllReTyped()) PlayResSound(103);
  host_.clearWordBox();
  const bool kurz = kind == QLatin1String(kKurz);
  const bool lang = kind == QLatin1String(kLang);
  host_.setProgressCaption(kurz || lang ? vowelStemsLeft(0, kurz)
                                        : wordsLeft(0, QString::fromUtf8("übrig zum Abschreiben")));

  auto& ws = words_;
  // The learner's list comes back whatever the setting; the setting decides whether it is
  // shown.
  const bool correct = kind == QLatin1String(kCorrect);
  const bool showList = !correct || settings().showCorrectListAfterReType();
  if (correct) {
    kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Check if user wants to see the list of correct words"));
    if (showList) kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Yes, starting to fill the list of correct words"));
    kFillScrollerLog.enter(QStringLiteral(": ") + QString::number(st_.RetypeWordColl ? st_.RetypeWordColl->size() : 0) + QStringLiteral(" words to fill "));
  }
  giveBackWordList();
  if (correct) {
    kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Finished filling the list of correct words "));
  }

  const QString done = QStringLiteral("Prima!\r\n");
  if (kurz || lang) {
    ShowInfoBox(done + QStringLiteral("Du hast jetzt alle Tilvexe mit ") + (kurz ? QStringLiteral("kurzem") : QStringLiteral("langem")) +
                    QStringLiteral(" Vokal richtig abgeschrieben!"),
                3);
  } else {
    ShowInfoBox(done + QStringLiteral("Du hast jetzt alle Wörter richtig abgeschrieben!"), 3,
                QStringLiteral("Abschreiben: Fertig"), QStringLiteral("SMILEY"));
  }
  kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Awaiting user to confirm msg: ") + kind);
  // Closing the box with Esc ends the exercise as well: it has nothing left to copy.
  kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("User confirmed and closed the msg"));
  ws.PseudoWordList.clear();
  strip_->Clear();
  host_.setVowelBox(0, false);
  host_.setVowelBox(1, false);
  if (st_.RetypeRunning) Check4_MouseDown(1, 0);
  if (showList && ws.CorrectWordList.count() > 0) host_.showWordListAboveToolBar();
}

// ---------------------------------------------------------------- stopping and the strip

void CopyingExercise::StopTheRetyping() {
  log::Scope("StopTheRetyping").enter();
  if (strip_) {
    strip_->setStripEnabled(false);
    strip_->setScroll(false);
    strip_->setVisible(false);
    strip_->setForeColor(0);
  }
  host_.setWordBoxColor(0);
  host_.enableGameButtons(true);
  host_.enableVowelBoxes(true);
  host_.setCopyButtonTip(kRestingTip);
  host_.enablePicture3(true);
  host_.setCancelRequested(false);
  host_.exerciseToolBar(false);
  host_.setCopyButtonColor(0);
  host_.setProgressValue(0);
  host_.setProgressVisible(false);
}

void CopyingExercise::PlaceTheMsgScroller() {
  log::Scope("PlaceTheMsgScroller").enter();
  if (!strip_) return;
  auto& s = settings();
  if (s.scrollerRndPos()) {
    const QSize area = host_.clientSize();
    const double r1 = rng().next(), r2 = rng().next();
    float x = float(std::fabs(std::floor(r1 * area.width() - 100)));
    float y = float(std::fabs(std::floor(r2 * area.height() - 300)) + 80);
    if (area.width() - strip_->width() < x) x -= float(strip_->width() + 10);
    if (area.height() - strip_->height() < y) y -= float(strip_->height() + 10);
    strip_->move(int(x), int(y));
  } else if (s.scrollerLeftDownPos()) {
    strip_->move(host_.wordListLeft(), host_.toolBarTop() - strip_->height());
  } else if (s.scrollerMiddlePos()) {
    CenterOnFreeSpace(strip_, host_.toolBarHeight());
  } else if (s.scrollerLeftUpPos()) {
    strip_->move(0, 0);
  }
}

void CopyingExercise::MsgScroller_MouseDown(int button, int shift, double x, double y) {
  log::Scope("MsgScroller_MouseDown").enter();
  if (button == 1 && shift == 1) {
    dragging_ = true;
    dragStartX_ = int(vb::roundEven(x));
    dragStartY_ = int(vb::roundEven(y));
  } else if (button == 2 && shift == 0 && settings().scrollerCanPan()) {
    if (strip_) strip_->ToggleScroll();
  }
}

void CopyingExercise::MsgScroller_MouseMove(int button, int shift, double x, double y) {
  if (button != 1 || shift != 1 || !dragging_ || !strip_) return;
  // No bounds: the strip may be dragged partly or wholly out of the window.
  strip_->move(strip_->x() + int(vb::roundEven(x)) - dragStartX_, strip_->y() + int(vb::roundEven(y)) - dragStartY_);
}

void CopyingExercise::MsgScroller_MouseUp(int button, int shift, double, double) {
  if (button == 1 && shift == 1) dragging_ = false;
}

void CopyingExercise::MsgScroller_HotSpotClick(int) { log::Scope("MsgScroller_HotSpotClick").enter(); }

// ---------------------------------------------------------------- further ways in

bool CopyingExercise::chosenWordsFit(int n) const {
  if (n == 0) {
    info(QStringLiteral("Es gibt keine Wörter zum Abschreiben"));
    return false;
  }
  if (n > kMaxChosenWords) {
    info(QStringLiteral("Es können max. %1 Wörter benutzt werden").arg(kMaxChosenWords));
    return false;
  }
  return true;
}

void CopyingExercise::copyWordListFromDictionaryView() {
  log::Scope("mnuStartRetypeFromList_Click").enter();
  if (!chosenWordsFit(words_.CorrectWordList.count())) return;
  host_.closeDictionaryView();
  if (host_.wordListVisible()) host_.setWordListVisible(false);
  Check4_MouseDown(1, 0);
}

void CopyingExercise::RetypeWithChoosenTilvex(const QStringList& chosen) {
  if (!chosenWordsFit(int(chosen.size()))) return;
  host_.busyPointer(true);
  if (host_.wordListVisible()) host_.setWordListVisible(false);
  // The chosen words take the learner's list's place for the exercise, as the generated
  // real words do; every end of the exercise gives the learner's list back.
  const bool starts = !st_.RetypeRunning && !gameHoldsTheButton();
  if (starts) {
    keepWordList();
    words_.CorrectWordList.clear();
    words_.CorrectWordList.addAll(chosen);
  }
  host_.busyPointer(false);
  Check4_MouseDown(1, 0);
  if (starts && !st_.RetypeRunning) giveBackWordList();
}

void CopyingExercise::chooseWordsToCopy() {
  host_.closeDictionaryView();
  host_.openWordFinderForCopying();
}

void CopyingExercise::chooseSourceFromMenu(bool& source, int shift) {
  const bool vowel = host_.kurzVokalMode() || host_.langVokalMode();
  // The entry of the running source stops it (a left press); another one starts its source
  // with a right press, unless a vowel mode holds the button.
  if (source) {
    Check4_MouseDown(1, 0);
  } else if (!vowel) {
    onlySource(source);
    Check4_MouseDown(2, shift);
  }
}

void CopyingExercise::onlySource(bool& source) {
  st_.RetypeUserWords = st_.RetypeRndWords = st_.RetypePseudoWords = false;
  source = true;
}

void CopyingExercise::menuCopyWordList() {
  if (gameHoldsTheButton()) return;
  LogPressLine(QStringLiteral("Main-menu: Abschreiben Wörterliste"));
  if (!st_.RetypeUserWords) onlySource(st_.RetypeUserWords);
  Check4_MouseDown(1, 0);
}

void CopyingExercise::menuCopyDictionary() {
  if (gameHoldsTheButton()) return;
  LogPressLine(QStringLiteral("Main-menu: Wörterbuch abscreiben"));
  chooseSourceFromMenu(st_.RetypeRndWords, 0);
}

void CopyingExercise::menuCopyMadeUpWords() {
  if (gameHoldsTheButton()) return;
  LogPressLine(QStringLiteral("Main-menu: Pseudowörter abschreiben"));
  chooseSourceFromMenu(st_.RetypePseudoWords, 1);
}

int CopyingExercise::menuSourceOn(const MenuFlags& f) {
  const bool on[4] = {f.RetypeUserWords, f.RetypeRndWords, f.RetypePseudoWords, f.RetypeSelectedWords};
  for (int i = 0; i < 4; ++i)
    if (on[i]) return i;
  return -1;
}

CommandRow CopyingExercise::sourceRow(int i, const char* key, const char* caption, const char* hint) {
  CommandRow r = commandRow(key, caption, IcoNone, {});
  r.shortcut = QString::fromUtf8(hint);
  r.enabledWhen = [i](const MenuFlags& f) {
    const int on = menuSourceOn(f);
    return on < 0 || on == i;
  };
  r.checkedWhen = [i](const MenuFlags& f) { return menuSourceOn(f) == i; };
  return r;
}

std::vector<CommandRow> CopyingExercise::commandRows(QPointer<CopyingExercise> self) {
  auto row = [self](int i, const char* key, const char* caption, const char* hint, void (CopyingExercise::*method)()) {
    CommandRow r = sourceRow(i, key, caption, hint);
    if (self)
      r.run = [self, method](CommandContext&) {
        if (self) (self.data()->*method)();
      };
    return r;
  };
  std::vector<CommandRow> rows = {
      row(0, menukey::CopyFromWordList, "Wörterliste", "Linksklick auf Abschreiben", &CopyingExercise::menuCopyWordList),
      row(1, menukey::CopyFromDictionary, "Wörterbuch", "Rechtsklick auf Abschreiben",
          &CopyingExercise::menuCopyDictionary),
      row(2, menukey::CopyMadeUpWords, "Unsinnswörter", "Umschalt+Rechtsklick auf Abschreiben",
          &CopyingExercise::menuCopyMadeUpWords),
  };
  rows[1].builtCaption = QStringLiteral("Wörterbuch alle");
  const std::pair<const char*, const char*> narrowed[] = {
      {menukey::CopyDictionaryLower, "Wörterbuch Kleinschr."},
      {menukey::CopyDictionaryUpper, "Wörterbuch Großschr."},
      {menukey::CopyDictionaryWithPrefix, "Wörterbuch mit Präfix"},
      {menukey::CopyDictionaryWithStem, "Wörterbuch mit Tilvex"},
      {menukey::CopyDictionaryWithSuffix, "Wörterbuch mit Suffix"},
  };
  for (const auto& [key, caption] : narrowed) rows.push_back(commandRow(key, caption, IcoNone, {}));
  return rows;
}

}  // namespace kv
