#include "copying/copyingmode.h"
#include "copying/copyinggeneration.h"

#include "boxes/boxes.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/textcodec.h"
#include "words/wordsets.h"
#include "words/wordsstate.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const QString kApp = QStringLiteral("Kalvento");
const QString kRestingTip = QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)");
const QString kStopTip = QStringLiteral("Abschreiben abbrechen");
const QString kOnlyWordListInVowelMode =
    QStringLiteral("Solange „K“ oder „L“ gedrückt ist, kannst du nur deine Wörterliste abschreiben.");
const QString kNoWordsToCopy = QStringLiteral("Es gibt keine Wörter zum Abschreiben.");
constexpr quint32 kReadyButtonColor = 0x80000001;
constexpr quint32 kRed = 255;
// An exercise from the dictionary view's menu or the word finder takes at most this many.
constexpr int kMaxChosenWords = 1024;

const char* const kCorrect = "CORRECT_WORDS";
const char* const kKurz = "KURZVOKAL";
const char* const kLang = "LANGVOKAL";
const char* const kPseudo = "PSEUDO_WORDS";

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

// The canvas main menu's entries log as the canvas's presses do.
void logMenuPress(const QString& text) { log::Scope("picCanvas_MouseDown").enter(QStringLiteral(" ") + text); }

// Removes every entry equal to the word, case ignored (the list may hold it twice).
void removeAll(words::WordSet& list, const QString& word) {
  const QString folded = words::WordSet::fold(word);
  for (int i = list.count() - 1; i >= 0; --i)
    if (words::WordSet::fold(list.at(i)) == folded) list.removeAt(i);
}

}  // namespace

// The exercise's progress bar and its stop request, as a generation reports and reads them.
class CopyingMode::Progress : public ProgressSink {
 public:
  explicit Progress(CopyingMode& m) : m_(m) {}
  void setCaption(const QString& caption) override { m_.view_.progressCaption = caption; }
  void setValue(int value) override { m_.setProgress(m_.view_.progressMax, value); }
  bool stopRequested() const override { return m_.stopRequested_; }

 private:
  CopyingMode& m_;
};

CopyingMode::CopyingMode(CopyingHost& host, WordsState& words, CopyingStrip& strip, QObject* parent)
    : QObject(parent), host_(host), words_(words), strip_(strip) {}

CopyingMode::~CopyingMode() { giveBackWordList(); }

ProgressSink* CopyingMode::progressSink() {
  if (!progress_) progress_ = std::make_unique<Progress>(*this);
  return progress_.get();
}

void CopyingMode::endPreparing() {
  if (state_ == State::Preparing) setState(State::Running);
}

void CopyingMode::stopClicked() {
  if (state_ == State::Preparing) stopRequested_ = true;
}

void CopyingMode::publish() {
  if (view_ == published_) return;
  // The bar writes its value-change line whenever the value it shows changes, the exercise's
  // count as the game's minutes (the game's caption does not follow it while the exercise runs).
  if (view_.progressVisible && view_.progressValue != published_.progressValue)
    log::Scope("GameProgress_ValueChanged").enter();
  published_ = view_;
  emit viewChanged(view_);
}

void CopyingMode::setProgress(int max, int value) {
  view_.progressMax = std::max(1, max);
  view_.progressValue = std::clamp(value, 0, view_.progressMax);
}

void CopyingMode::exerciseLayout(bool running) {
  view_.exerciseLayout = running;
  publish();
  emit normalDragModePressed();
}

// ---------------------------------------------------------------- the strip for the others

void CopyingMode::setScrollerEnabled(bool on) {
  view_.stripEnabled = on;
  publish();
}
void CopyingMode::setScrollerScroll(bool on) {
  view_.stripScroll = on;
  publish();
}
void CopyingMode::wordListChanged(bool wordAdded) {
  if (!wordAdded && strip_.count() == 0) return;
  strip_.clear();
  for (int i = 0; i < words_.CorrectWordList.count(); ++i) {
    const QString& w = words_.CorrectWordList.at(i);
    strip_.addItem(w, w, strip_.count());
  }
}
void CopyingMode::clearStrip() { strip_.clear(); }
void CopyingMode::setScrollerAllowPan(bool on) { strip_.setAllowPan(on); }
void CopyingMode::setScrollerToolTip(const QString& tip) { strip_.setToolTip(tip); }
void CopyingMode::setScrollerSpeed(int pixels) { strip_.setScrollSpeed(pixels); }

// ---------------------------------------------------------------- the copying button

void CopyingMode::copyButtonPressed(int button, int shift) {
  const Publishing p{*this};
  pressCopyButton(button, shift);
  log::Scope("Check4_Click").enter();
}

void CopyingMode::startCopying(CopySource source) {
  const Publishing p{*this};
  if (running()) return;
  switch (source) {
    case CopySource::WordList:
      pressCopyButton(1, 0);
      break;
    case CopySource::RealWords:
      pressCopyButton(2, 0);
      break;
    case CopySource::MadeUpWords:
      pressCopyButton(2, 1);
      break;
  }
}

void CopyingMode::stopCopying() {
  const Publishing p{*this};
  if (running()) pressCopyButton(1, 0);
}

void CopyingMode::vowelBoxesChanged(bool kurz, bool lang) {
  vowelBoxes_[0] = kurz;
  vowelBoxes_[1] = lang;
}

void CopyingMode::readVowelBoxes() {
  const bool k = vowelBoxes_[0], l = vowelBoxes_[1];
  if (k && l) return;  // the boxes exclude each other; both set changes nothing
  host_.setVowelModes(k, l);
}

void CopyingMode::clearSources(bool vowelModesToo) {
  st_.RetypeUserWords = st_.RetypePseudoWords = st_.RetypeRndWords = st_.RetypeSelectedWords = false;
  if (vowelModesToo) host_.setVowelModes(false, false);
}

void CopyingMode::flipRunning() {
  setState(state_ == State::Off ? State::Running : State::Off);
  host_.CreateMenus();
}

void CopyingMode::keepWordList() { st_.RetypeWordColl.keep(words_.CorrectWordList); }

void CopyingMode::giveBackWordList() { st_.RetypeWordColl.giveBack(words_.CorrectWordList); }

bool CopyingMode::gameHoldsTheButton() const {
  // The exercise and the word game take turns: while a game runs no exercise starts (a
  // running one can always be stopped).
  return !running() && host_.gameRunning();
}

void CopyingMode::switchOff() {
  clearSources(true);
  giveBackWordList();
  host_.clearWordBox();
  StopTheRetyping();
}

void CopyingMode::pressCopyButton(int button, int shift) {
  log::Scope("Check4_MouseDown").enter();
  // A press while the words are prepared asks the preparation to stop, as "X" does; the
  // preparation then ends the exercise itself.
  if (preparing()) {
    if (button == 1 || button == 2) stopRequested_ = true;
    return;
  }
  if (gameHoldsTheButton()) return;
  if (button == 1) {
    flipRunning();
    if (!running()) {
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
  if (host_.kurzVokalMode() || host_.langVokalMode()) {
    // The button looks as ready as ever: the box says why it starts nothing.
    if (!running()) info(kOnlyWordListInVowelMode);
    return;
  }
  // Ctrl or Alt start nothing; they still stop a running exercise like any right press.
  if (!running() && shift != 0 && shift != 1) return;
  flipRunning();
  if (!running()) {
    switchOff();
    return;
  }
  if (host_.stemTileCount() == 0) {
    info(QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm."));
    flipRunning();
    if (shift == 1) st_.RetypePseudoWords = false;
    return;
  }
  if (shift == 0) {
    st_.RetypeRndWords = true;
    StartTheRetyping(QStringLiteral("RNDWORDSFROMSCREEN"));
    return;
  }
  if (words::StemListName(host_.stemListPath()) == QLatin1String(words::kIgOderLichList)) {
    info(QStringLiteral("Zu dieser Tilvex-Liste gibt es keine Unsinnswörter."));
    flipRunning();
    st_.RetypePseudoWords = false;
    return;
  }
  st_.RetypePseudoWords = true;
  StartTheRetyping(QStringLiteral("PSEUDOWORDSFROMSCREEN"));
}

void CopyingMode::EscPressed() {
  if (!running()) return;
  const Publishing p{*this};
  const bool ask = settings().confirmBeforeErase();
  const QString question =
      preparing() ? QStringLiteral("Es werden gerade noch einige Wörter vorbereitet...\r\rWillst du wirklich aufhören?")
                  : QStringLiteral("Willst du das Abschreiben wirklich beenden?");
  if (ShowMBox(question, ask, 4, QStringLiteral("Bestätigen"), QStringLiteral("CONFIRM")) != 0) return;
  // The preparation goes on in steps while the box is open: the yes stops what runs now.
  if (preparing())
    stopRequested_ = true;
  else if (running())
    pressCopyButton(1, 0);
}

// ---------------------------------------------------------------- starting and preparing

void CopyingMode::StartTheRetyping(const QString& mode) {
  log::Scope("StartTheRetyping").enter();
  if (mode == QLatin1String("USERWORDS"))
    startFromWordList(WordListMode::User);
  else if (mode == QLatin1String(kKurz))
    startFromWordList(WordListMode::Kurz);
  else if (mode == QLatin1String(kLang))
    startFromWordList(WordListMode::Lang);
  else if (mode == QLatin1String("RNDWORDSFROMSCREEN"))
    startRealWords();
  else if (mode == QLatin1String("PSEUDOWORDSFROMSCREEN"))
    startMadeUpWords();
}

void CopyingMode::lockButtons(bool generatorMode) {
  if (generatorMode) view_.vowelPanel = false;
  view_.copyButtonTip = kStopTip;
  view_.gameButtons = false;
  view_.vowelBoxes = false;
}

void CopyingMode::prepareProgress() {
  setProgress(10, 0);
  view_.progressCaption = copying::waitCaption();
  view_.progressVisible = true;
}

void CopyingMode::startFromWordList(WordListMode mode) {
  auto& list = words_.CorrectWordList;
  const bool vowel = mode != WordListMode::User;
  if (list.isEmpty()) {
    flipRunning();
    if (!running()) {
      clearSources(vowel);
      StopTheRetyping();
    }
    // The press did nothing the learner could see: the box says why.
    info(kNoWordsToCopy);
    return;
  }

  // Until the words are on the strip, a press of the copying button asks to stop instead of
  // switching the exercise off under the running preparation.
  setState(State::Preparing);
  view_.busy = true;
  view_.toolBarEnabled = false;
  if (!st_.RetypeSelectedWords) st_.RetypeUserWords = true;
  st_.RetypeRndWords = st_.RetypePseudoWords = false;
  lockButtons(false);
  // Cleared before the first step runs, so that a stop asked for from here on counts.
  stopRequested_ = false;
  prepareProgress();
  strip_.clear();
  view_.cancelLabel = true;
  view_.stripColor = 0;
  view_.wordBoxColor = 0;
  keepWordList();
  pending_ = list.toStringList();
  next_ = 0;
  work_.start(
      [this, mode] {
        const Publishing p{*this};
        return prepareNextWord(mode);
      },
      [this, mode](bool) {
        const Publishing p{*this};
        finishWordList(mode);
      });
}

bool CopyingMode::prepareNextWord(WordListMode mode) {
  if (next_ >= pending_.size() || stopRequested_) return true;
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
      strip_.addItem(text, text, strip_.count());
    }
    view_.progressCaption = text::counted(strip_.count(), QStringLiteral("Wort"), QString::fromUtf8("Wörter")) +
                            QStringLiteral(" vorbereitet");
  } else {
    const bool kurz = mode == WordListMode::Kurz;
    if (InKurzLangVokalList(words_, entry, kurz ? QStringLiteral("KURZ") : QStringLiteral("LANG")))
      strip_.addItem(entry, entry, strip_.count());
    if (strip_.count() >= 1)
      view_.progressCaption =
          (kurz ? text::counted(strip_.count(), QStringLiteral("Kurzvokal"), QStringLiteral("Kurzvokale"))
                : text::counted(list.count(), QStringLiteral("Langvokal"), QStringLiteral("Langvokale"))) +
          QStringLiteral(" vorbereitet");
  }
  setProgress(int(pending_.size()), next_);
  return false;
}

void CopyingMode::finishWordList(WordListMode mode) {
  pending_.clear();
  endPreparing();
  auto& list = words_.CorrectWordList;
  if (stopRequested_) {
    cancelWordList();
    return;
  }
  stopRequested_ = false;
  view_.cancelLabel = false;

  if (strip_.count() == 0) {
    // Nothing on the list can be copied (no vowel word, or no word the dictionary knows).
    giveBackWordList();
    flipRunning();
    clearSources(false);
    view_.toolBarEnabled = true;
    view_.busy = false;
    StopTheRetyping();
    publish();
    if (mode == WordListMode::User) info(kNoWordsToCopy);
    return;
  }
  showStrip();
  setProgress(std::max(1, list.count()), 0);
  switch (mode) {
    case WordListMode::User:
      view_.progressCaption = wordsLeft(list.count(), QStringLiteral("zum Abschreiben"));
      break;
    case WordListMode::Kurz:
      view_.progressCaption = QStringLiteral("Noch ") + vowelStemsLeft(list.count(), true);
      break;
    case WordListMode::Lang:
      view_.progressCaption = QStringLiteral("Noch ") + vowelStemsLeft(list.count(), false);
      break;
  }
  ready(true);
}

void CopyingMode::cancelWordList() {
  // The learner's words come back; only the exercise is given up.
  giveBackWordList();
  strip_.clear();
  view_.cancelLabel = false;
  view_.busy = false;
  view_.toolBarEnabled = true;
  pressCopyButton(1, 0);
  view_.gameButtons = true;
  view_.vowelBoxes = true;
}

void CopyingMode::showStrip() {
  strip_.place();
  view_.stripEnabled = true;
  view_.stripScroll = true;
  view_.stripVisible = true;
}

void CopyingMode::ready(bool wordListMode) {
  endPreparing();
  // Nothing may cover the word box: the dictionary view's search box lies over it.
  host_.closeDictionaryView();
  host_.setWordListVisible(false);
  if (wordListMode) {
    view_.busy = false;
    view_.toolBarEnabled = true;
  }
  view_.copyButtonColor = kReadyButtonColor;
  exerciseLayout(true);
  // The first word the learner copies is typed into an empty box: a word left from before (one
  // the word check refused, say) would run into it.
  host_.clearWordBox();
  host_.focusWordBox();
}

int CopyingMode::RequestedCount(Setting setting) {
  const QString t = settings().value(setting).trimmed();
  if (t.isEmpty()) return 10;
  const auto n = convert::toInteger(t);
  if (!n || *n < 0 || *n > 32767) {
    info(QStringLiteral("Die Anzahl der Wörter zum Abschreiben (\"%1\") ist keine Zahl von 0 bis 32767.\r\n"
                        "Bitte ändere sie in den Optionen.")
             .arg(t));
    return -1;
  }
  return int(*n);
}

bool CopyingMode::acceptCount(int count) const {
  if (count >= 0) return true;
  info(QStringLiteral("Die Anzahl der Wörter (%1) ist keine Zahl von 0 bis 32767.").arg(count));
  return false;
}

void CopyingMode::startRealWords() {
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
  setState(State::Preparing);
  MakeDummyWordsInDic(count, [this] {
    endPreparing();
    showRealWords(true);
  });
}

void CopyingMode::showRealWords(bool generated) {
  auto& list = words_.CorrectWordList;
  if (!generated || list.isEmpty() || stopRequested_) {
    giveBackWordList();
    stopRequested_ = false;
    view_.cancelLabel = false;
    giveUpGenerated();
    return;
  }
  showGenerated(list, 0, QStringLiteral("Wort"), QString::fromUtf8("Wörter"));
}

void CopyingMode::startMadeUpWords() {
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
  setState(State::Preparing);
  MakePseudoWordsJorvek(count, [this, &made] {
    endPreparing();
    showGenerated(made, kRed, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter"));
  });
}

void CopyingMode::giveUpGenerated() {
  view_.progressValue = 0;
  view_.progressCaption = copying::waitCaption();
  view_.progressVisible = false;
  if (running()) {
    flipRunning();
    clearSources(false);
  }
  StopTheRetyping();
}

void CopyingMode::showGenerated(const words::WordSet& words, quint32 colour, const QString& one, const QString& many) {
  // A stopped generation gave the game and vowel buttons back; they stay off while the
  // exercise runs.
  view_.gameButtons = false;
  view_.vowelBoxes = false;
  view_.stripColor = colour;
  view_.wordBoxColor = colour;
  for (int i = 0; i < words.count(); ++i) strip_.addItem(words.at(i), words.at(i), strip_.count());
  showStrip();
  view_.progressVisible = true;
  setProgress(std::max(1, words.count()), 0);
  view_.progressCaption = text::counted(words.count(), one, many) + QStringLiteral(" zum Abschreiben");
  ready(false);
}

// ---------------------------------------------------------------- a right word and the end

void CopyingMode::FillScroller(const QString& word, const QString& kind) {
  const Publishing p{*this};
  kFillScrollerLog.enter(QStringLiteral(": ") + kind);
  strip_.clear();
  if (word.isEmpty()) {
    kFillScrollerLog.enter(QStringLiteral(": ") + kind);
    WriteLog(QStringLiteral("Error String-length: Zero") + kFillScrollerLog.tail() +
             QStringLiteral(". Aborting Proc."));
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
        strip_.addItem(entry, entry, strip_.count());
    } else if (pseudo) {
      strip_.addItem(entry, entry, strip_.count());
    } else {
      // Shown as the dictionary spells it; a word it lacks could never be judged right.
      const QString shown = ProperCase2(words_, entry);
      if (!shown.isEmpty()) strip_.addItem(shown, shown, strip_.count());
    }
  }
  if (list.count() > 0) {
    if (kurz || lang) host_.EraseSpecifiedTilvex(word);
    // The bar keeps the exercise's count: its value is the words copied so far.
    setProgress(view_.progressMax, view_.progressMax - list.count());
    view_.progressCaption = kurz || lang ? vowelStemsLeft(list.count(), kurz)
                                         : wordsLeft(list.count(), QString::fromUtf8("übrig zum Abschreiben"));
  }
  if (running()) view_.stripEnabled = true;
  if (strip_.count() == 0) {
    // The count left on the list shows before the end puts it to 0.
    publish();
    endExercise(kind);
  }
}

void CopyingMode::endExercise(const QString& kind) {
  view_.stripEnabled = false;
  view_.stripScroll = false;
  view_.stripVisible = false;
  if (settings().soundOnAllReTyped()) PlayResSound(103);
  host_.clearWordBox();
  const bool kurz = kind == QLatin1String(kKurz);
  const bool lang = kind == QLatin1String(kLang);
  view_.progressValue = view_.progressMax;
  view_.progressCaption =
      kurz || lang ? vowelStemsLeft(0, kurz) : wordsLeft(0, QString::fromUtf8("übrig zum Abschreiben"));

  auto& ws = words_;
  // The learner's list comes back whatever the setting; the setting decides whether it is
  // shown.
  const bool correct = kind == QLatin1String(kCorrect);
  const bool showList = !correct || settings().showCorrectListAfterReType();
  if (correct) {
    kFillScrollerLog.enter(QStringLiteral(": ") +
                           QStringLiteral("Check if user wants to see the list of correct words"));
    if (showList)
      kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Yes, starting to fill the list of correct words"));
    kFillScrollerLog.enter(QStringLiteral(": ") + QString::number(st_.RetypeWordColl.count()) +
                           QStringLiteral(" words to fill "));
  }
  giveBackWordList();
  if (correct) {
    kFillScrollerLog.enter(QStringLiteral(": ") + QStringLiteral("Finished filling the list of correct words "));
  }

  publish();
  const QString done = QStringLiteral("Prima!\r\n");
  if (kurz || lang) {
    ShowInfoBox(done + QStringLiteral("Du hast jetzt alle Tilvexe mit ") +
                    (kurz ? QStringLiteral("kurzem") : QStringLiteral("langem")) +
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
  strip_.clear();
  emit vowelBoxesUnset();
  vowelBoxesChanged(false, false);
  if (running()) pressCopyButton(1, 0);
  if (showList && ws.CorrectWordList.count() > 0) host_.showWordListAboveToolBar();
}

// ---------------------------------------------------------------- stopping and the strip

void CopyingMode::StopTheRetyping() {
  log::Scope("StopTheRetyping").enter();
  view_.stripEnabled = false;
  view_.stripScroll = false;
  view_.stripVisible = false;
  view_.stripColor = 0;
  view_.wordBoxColor = 0;
  view_.gameButtons = true;
  view_.vowelBoxes = true;
  view_.copyButtonTip = kRestingTip;
  view_.vowelPanel = true;
  stopRequested_ = false;
  exerciseLayout(false);
  view_.copyButtonColor = 0;
  view_.progressValue = 0;
  view_.progressVisible = false;
}
// ---------------------------------------------------------------- further ways in

bool CopyingMode::chosenWordsFit(int n) const {
  if (n == 0) {
    info(kNoWordsToCopy);
    return false;
  }
  if (n > kMaxChosenWords) {
    info(QStringLiteral("Es können max. %1 Wörter benutzt werden.").arg(kMaxChosenWords));
    return false;
  }
  return true;
}

void CopyingMode::copyWordListFromDictionaryView() {
  const Publishing p{*this};
  log::Scope("mnuStartRetypeFromList_Click").enter();
  if (!chosenWordsFit(words_.CorrectWordList.count())) return;
  host_.closeDictionaryView();
  host_.setWordListVisible(false);
  pressCopyButton(1, 0);
}

void CopyingMode::RetypeWithChoosenTilvex(const QStringList& chosen) {
  const Publishing p{*this};
  if (!chosenWordsFit(int(chosen.size()))) return;
  view_.busy = true;
  host_.setWordListVisible(false);
  // The chosen words take the learner's list's place for the exercise, as the generated
  // real words do; every end of the exercise gives the learner's list back.
  const bool starts = !running() && !gameHoldsTheButton();
  if (starts) {
    keepWordList();
    words_.CorrectWordList.clear();
    words_.CorrectWordList.addAll(chosen);
  }
  view_.busy = false;
  pressCopyButton(1, 0);
  if (starts && !running()) giveBackWordList();
}

void CopyingMode::chooseWordsToCopy() {
  const Publishing p{*this};
  host_.closeDictionaryView();
  host_.openWordFinderForCopying();
}

void CopyingMode::chooseSourceFromMenu(bool& source, int shift) {
  const bool vowel = host_.kurzVokalMode() || host_.langVokalMode();
  // The entry of the running source stops it (a left press); another one starts its source
  // with a right press, unless a vowel mode holds the button.
  if (source) {
    pressCopyButton(1, 0);
  } else if (!vowel) {
    onlySource(source);
    pressCopyButton(2, shift);
  } else if (!running()) {
    info(kOnlyWordListInVowelMode);
  }
}

void CopyingMode::onlySource(bool& source) {
  st_.RetypeUserWords = st_.RetypeRndWords = st_.RetypePseudoWords = false;
  source = true;
}

void CopyingMode::menuCopyWordList() {
  const Publishing p{*this};
  if (gameHoldsTheButton()) return;
  logMenuPress(QStringLiteral("Main-menu: Abschreiben Wörterliste"));
  if (!st_.RetypeUserWords) onlySource(st_.RetypeUserWords);
  pressCopyButton(1, 0);
}

void CopyingMode::menuCopyDictionary() {
  const Publishing p{*this};
  if (gameHoldsTheButton()) return;
  logMenuPress(QStringLiteral("Main-menu: Wörterbuch abscreiben"));
  chooseSourceFromMenu(st_.RetypeRndWords, 0);
}

void CopyingMode::menuCopyMadeUpWords() {
  const Publishing p{*this};
  if (gameHoldsTheButton()) return;
  logMenuPress(QStringLiteral("Main-menu: Pseudowörter abschreiben"));
  chooseSourceFromMenu(st_.RetypePseudoWords, 1);
}

}  // namespace kv
