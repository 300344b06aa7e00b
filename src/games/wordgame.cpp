#include "games/wordgame.h"

#include "boxes/boxes.h"
#include "core/settingsstore.h"
#include "games/gameshost.h"
#include "games/wordgamebestlists.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "words/copyingport.h"
#include "words/tipsport.h"
#include "words/wordsets.h"

#include <algorithm>

namespace kv::games {

namespace {
// How long the word hint stays up.
constexpr int kHintShownMs = 3000;

int seconds(Setting key) { return convert::cint(double(settings().whole(key)) * 1000.0); }

// A phase's minutes as the options hold them when it starts; a field left empty or beyond a
// 16-bit number counts as the setting's default.
int minutes(Setting key) {
  const QString text = settings().value(key);
  if (!text.isEmpty())
    if (auto m = convert::toInt16(double(settings().whole(key)))) return int(*m);
  return QString::fromLatin1(SettingsStore::table()[size_t(key)].missing).toInt();
}

QString minutesText(int n, const QString& one, const QString& many) {
  return QString::number(n) + (n == 1 ? one : many);
}
}  // namespace

WordGame::WordGame(GamesHost& host, WordGameBestLists& scores, QObject* parent)
    : QObject(parent), host_(host), scores_(scores) {
  for (MinuteTimer* t : {&prepTimer_, &gameTimer_}) {
    t->setEnabled(false);
    t->setInterval(0);
    t->setMinuteInterval(0);
  }
  connect(&prepTimer_, &MinuteTimer::Timer, this, &WordGame::preparationMinutePassed);
  connect(&gameTimer_, &MinuteTimer::Timer, this, &WordGame::gameMinutePassed);
  scores_.correctNumWords = [this](const QString& kind) { return GetCorrectNumWords(kind); };
}

WordGame::~WordGame() {
  if (learnersWords_.holds()) learnersWords_.giveBack(host_.words().CorrectWordList);
}

void WordGame::keepLearnersWordList() {
  if (!running_) learnersWords_.keep(host_.words().CorrectWordList);
}

void WordGame::publish() {
  if (v_ == shown_) return;
  host_.render(v_);
  // Taken as shown only once the host has it: a failed render is tried again.
  shown_ = v_;
}

void WordGame::setBarValue(int value) {
  const int old = v_.progressValue;
  v_.progressValue = value;
  if (value != old) captionMinutesLeft();
}

void WordGame::setGameLevel(int level) {
  if (level < 1 || level > 3) return;
  level_ = level;
}

void WordGame::vowelBoxChanged(int index, bool set) {
  if (index == 0 || index == 1) vowelBoxes_[index] = set;
}

void WordGame::unsetVowelBoxes() {
  // Taken as unset first: the boxes' own change reports back what the game knows already.
  vowelBoxes_[0] = vowelBoxes_[1] = false;
  emit vowelBoxesUnset();
}

// ---------------------------------------------------------------- the game button

void WordGame::startOrStop() {
  log::Scope("Check3_MouseDown").enter();
  try {
    // While the end of a game runs (its boxes are open) the button waits: the end finishes
    // the game itself.
    if (phase_ == Phase::Ending) return;
    running_ = !running_;
    host_.rebuildMenus();
    if (!running_) {
      StopTheGame();
      return;
    }
    StartTheGame(level_);
    publish();
  } catch (const std::exception& e) {
    log::Scope("Check3_Mousedown").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::showBestList() {
  log::Scope("Check3_MouseDown").enter();
  try {
    if (running_) return;
    if (vowelBoxes_[0] || vowelBoxes_[1]) {
      if (!scores_.ReadScoresVokal()) log::error(convert::ErrPathFileAccess, 0, log::Scope("Check3_Mousedown").tail());
      scores_.DisplayHiScoresVokal(QStringLiteral("VOKAL"), 0, 0);
    } else {
      if (!scores_.ReadScores()) log::error(convert::ErrPathFileAccess, 0, log::Scope("Check3_Mousedown").tail());
      scores_.DisplayHighScores(QStringLiteral("TILVEX"), 0, 0);
    }
    host_.showAllKinds();
  } catch (const std::exception& e) {
    log::Scope("Check3_Mousedown").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::lockToolbar(bool withVowelBoxes) {
  v_.correctListVisible = false;
  v_.gameButtonTip = QStringLiteral("Spielmodus abbrechen");
  v_.checkButtonTip = QStringLiteral("Wortkontrolle");
  host_.words().GameCollectedList.clear();
  host_.words().CorrectWordList.clear();
  v_.collectedCount.clear();
  v_.collectedCountVisible = true;
  // Closed before the buttons are switched off: the view gives its buttons back on closing.
  host_.closeDictionaryView();
  v_.dictionaryButtonEnabled = false;
  v_.wordListButtonEnabled = false;
  v_.stemControlsVisible = false;
  if (withVowelBoxes) v_.vowelBoxesEnabled = false;
  v_.toolbarExtrasVisible = false;
  v_.stemControlsEnabled = false;
  v_.gameButtonColour = true;
  v_.progressVisible = true;
}

void WordGame::setBar(int max, const QString& one, const QString& many) {
  // The bar refuses a maximum that is not above its minimum 0.
  v_.progressMax = std::max(1, max);
  setBarValue(0);
  v_.progressCaption = minutesText(v_.progressMax, one, many);
}

void WordGame::startMinuteTimer(MinuteTimer& t) {
  t.setTimerMode(0);
  t.setMinuteInterval(1);
  t.setEnabled(true);
}

void WordGame::stopMinuteTimer(MinuteTimer& t) {
  t.setTimerMode(1);
  t.setEnabled(false);
  t.setInterval(0);
  t.setMinuteInterval(0);
}

void WordGame::stopTipTimers() {
  tipTimer_.stop();
  hintTimer_.stop();
  hideHintTimer_.stop();
  vokalTimer_.stop();
}

void WordGame::tellStart(bool vowel) {
  // The vowel game's name is its best list's.
  emit startTold((vowel ? QStringLiteral("Ludrim: ") : QStringLiteral("Kobrel: ")) + v_.progressCaption);
}

void WordGame::StartTheGame(int level) {
  log::Scope("StartTheGame").enter();
  try {
    // Before the vowel mode or the tool bar's lock empties the list.
    learnersWords_.keep(host_.words().CorrectWordList);
    v_.copyButtonEnabled = false;
    v_.levelButtonsEnabled = false;
    level_ = std::clamp(level, 1, 3);
    if (settings().soundOnActions()) PlayResSound(119);
    publish();
    const bool k = vowelBoxes_[0], l = vowelBoxes_[1];
    kurz_ = k && !l;
    lang_ = l && !k;
    if (kurz_ || lang_) host_.enterVowelMode(kurz_ ? 0 : 1);
    const bool vowel = kurz_ || lang_;
    // Every game plays with the tiles of all kinds, as its end shows them: a kind filter left
    // from before would hide the game's tiles (a vowel game lays stems only).
    host_.recallFilter(3);
    if (settings().gameShowWordHint() && !vowel) {
      GetGameWordHint();
      hintTimer_.start(seconds(Setting::GameShowWordHintTime));
    }
    if (!vowel && settings().useGameLexTip()) {
      tipTimer_.start(seconds(Setting::GameTipTime));
    }
    if (vowel && settings().vokalTipEnabled()) {
      vokalTimer_.start(seconds(Setting::VokalTipTime));
    }
    if (level_ == 1) {
      lockToolbar(true);
      // The building phase keeps the word box and its check and clear buttons off.
      v_.wordBoxEnabled = v_.checkButtonEnabled = v_.clearButtonEnabled = false;
      phaseMinutes_ = minutes(Setting::GamePrepareTimeOut);
      phase_ = Phase::Preparation;
      setBar(phaseMinutes_, QStringLiteral(" Minute zum Wortbau"), QStringLiteral(" Minuten zum Wortbau"));
      v_.checkModeButtonEnabled = false;
      publish();
      emit dragModePressed(1);
      startMinuteTimer(prepTimer_);
      tellStart(vowel);
      return;
    }
    lockToolbar(true);
    phaseMinutes_ = minutes(Setting::GameTimeOut);
    phase_ = Phase::Typing;
    if (level_ == 2)
      setBar(phaseMinutes_, QStringLiteral(" Minute zum Eingeben"), QStringLiteral(" Minuten zum Eingeben"));
    else
      setBar(phaseMinutes_, QStringLiteral(" Minute zum Schreiben"), QStringLiteral(" Minuten zum Schreiben"));
    if (level_ != 2) v_.checkModeButtonEnabled = false;
    v_.wordBoxEnabled = true;
    publish();
    emit dragModePressed(level_ == 2 ? 0 : 1);
    startMinuteTimer(gameTimer_);
    tellStart(vowel);
    host_.focusWordBox();
  } catch (const std::exception& e) {
    log::error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0,
               log::Scope("StartTheGame").tail() + QStringLiteral(". Level: ") + QString::number(level_));
  }
}

namespace {
// Gives the tool bar back at the end of a phase; the copying and level buttons and the vowel
// boxes stay with the caller (they stay off until the whole game is over), and so does the
// press of the normal drag mode, which follows once the view is shown.
void unlockToolbar(WordGameView& v) {
  v.checkButtonEnabled = v.dictionaryButtonEnabled = v.wordListButtonEnabled = v.clearButtonEnabled = true;
  v.stemControlsVisible = true;
  v.toolbarExtrasVisible = true;
  v.dragButtonsVisible = true;
  v.checkModeButtonEnabled = true;
  v.stemControlsEnabled = true;
  v.gameButtonColour = false;
  v.gameButtonTip = kGameButtonStartTip;
}
}  // namespace

void WordGame::StopTheGame() {
  log::Scope("StopTheGame").enter();
  try {
    phase_ = Phase::Idle;
    stopTipTimers();
    // A stopped game leaves none of its words: the list is the learner's again.
    learnersWords_.giveBack(host_.words().CorrectWordList);
    // The tool bar as a phase's end gives it back (the normal drag mode pressed), and what
    // stays off until a whole game is over.
    unlockToolbar(v_);
    v_.hintVisible = false;
    v_.wordBoxEnabled = true;
    v_.copyButtonEnabled = true;
    v_.checkButtonTip = kCheckButtonTip;
    v_.collectedCountVisible = false;
    v_.collectedCount.clear();
    v_.vowelBoxesEnabled = true;
    v_.levelButtonsEnabled = true;
    gameTimer_.setEnabled(false);
    prepTimer_.setEnabled(false);
    prepTimer_.setInterval(0);
    prepTimer_.setMinuteInterval(0);
    setBarValue(0);
    v_.progressVisible = false;
    publish();
    emit dragModePressed(1);
  } catch (const std::exception& e) {
    log::Scope("StopTheGame").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

// ---------------------------------------------------------------- the clock

void WordGame::captionMinutesLeft() {
  log::Scope("GameProgress_ValueChanged").enter();
  v_.progressCaption =
      minutesText(v_.progressMax - v_.progressValue, QStringLiteral(" Minute übrig"), QStringLiteral(" Minuten übrig"));
}

void WordGame::preparationMinutePassed() {
  // A tick that comes after its phase has ended (or while the end runs) does nothing: the
  // phase ends once.
  if (phase_ != Phase::Preparation) return;
  log::Scope("PreparationTimer_Timer").enter();
  try {
    setBarValue(v_.progressValue + 1);
    if (v_.progressValue >= phaseMinutes_) {
      endPreparation();
      return;
    }
    v_.progressCaption = minutesText(phaseMinutes_ - v_.progressValue, QStringLiteral(" Minute zum Wortbau"),
                                     QStringLiteral(" Minuten zum Wortbau"));
    publish();
  } catch (const std::exception& e) {
    prepTimer_.setInterval(0);
    prepTimer_.setMinuteInterval(0);
    prepTimer_.setEnabled(false);
    log::Scope("PreparationTimer_Timer").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::gameMinutePassed() {
  if (phase_ != Phase::Typing) return;
  try {
    setBarValue(v_.progressValue + 1);
    if (v_.progressValue >= phaseMinutes_)
      endGame();
    else
      publish();
  } catch (const std::exception& e) {
    gameTimer_.setInterval(0);
    gameTimer_.setMinuteInterval(0);
    gameTimer_.setEnabled(false);
    tipTimer_.stop();
    hintTimer_.stop();
    log::Scope("GameTimer_Timer").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::beginEnding(MinuteTimer& timer, int sound) {
  phase_ = Phase::Ending;
  if (settings().gameSoundOnTimeOut()) PlayResSound(sound);
  publish();
  host_.unselectAllTiles();
  host_.recallFilter(3);
  stopMinuteTimer(timer);
  v_.progressVisible = false;
}

void WordGame::endPreparation() {
  beginEnding(prepTimer_, 103);
  // The copying button stays off until the game is over: one of the two runs at a time.
  unlockToolbar(v_);
  publish();
  emit dragModePressed(1);
  // The word box takes the keys as the box is answered, while the box still holds them: the
  // window behind gives them back to the word box as the box goes, and a reader hears the
  // word box once instead of first the control that had the keys before the box.
  ShowInfoBox(QStringLiteral("Die Vorbereitungszeit ist zu Ende.\r\nDu kannst deine Wörter jetzt zur Kontrolle ins "
                             "Schreibfenster hineinziehen oder eintippen."),
              0, QStringLiteral("Kalvento"), QStringLiteral("INFO"), [this] {
                if (phase_ != Phase::Ending || !running_) return;
                v_.wordBoxEnabled = true;
                publish();
                host_.focusWordBox();
              });
  startTyping();
}

void WordGame::startTyping() {
  if (phase_ != Phase::Ending || !running_) return;
  v_.checkModeButtonEnabled = true;
  v_.wordBoxEnabled = v_.checkButtonEnabled = v_.clearButtonEnabled = true;
  lockToolbar(false);
  phaseMinutes_ = minutes(Setting::GameTimeOut);
  phase_ = Phase::Typing;
  setBar(phaseMinutes_, QStringLiteral(" Minute zum Eingeben"), QStringLiteral(" Minuten zum Eingeben"));
  publish();
  emit dragModePressed(0);
  startMinuteTimer(gameTimer_);
  host_.focusWordBox();
}

void WordGame::endGame() {
  beginEnding(gameTimer_, 108);
  stopTipTimers();
  v_.hintVisible = false;
  unlockToolbar(v_);
  v_.vowelBoxesEnabled = true;
  v_.copyButtonEnabled = true;
  v_.levelButtonsEnabled = true;
  publish();
  emit dragModePressed(1);

  if (kurz_ || lang_)
    scores_.CheckForHiScoreVokal(GetPoints(QStringLiteral("VOKAL")));
  else
    scores_.CheckForHighScore(GetPoints(QStringLiteral("TILVEX")));
  // The points were counted on the game's words alone; the list the learner sees from now on
  // is the learner's with the game's words after them.
  WordsState& ws = host_.words();
  learnersWords_.giveBack(ws.CorrectWordList, ws.GameCollectedList.toStringList());
  host_.showAllKinds();
  if (settings().showCorrectListAfterGame() && !settings().showCorrectListAfterReType() &&
      ws.CorrectWordList.count() > 0) {
    const GamesLayout l = host_.layout();
    v_.correctListPos = QPoint(l.wordListLeft, l.toolbarTop - l.wordListHeight);
    v_.correctListVisible = true;
  }
  running_ = false;
  kurz_ = false;
  lang_ = false;
  phase_ = Phase::Idle;
  // Leaving a vowel mode empties the word list; the words the game ended with stay.
  learnersWords_.keep(ws.CorrectWordList);
  unsetVowelBoxes();
  learnersWords_.giveBack(ws.CorrectWordList);
  v_.collectedCountVisible = false;
  v_.collectedCount.clear();
  host_.rebuildMenus();
  v_.checkButtonTip = kCheckButtonTip;
  // The game's last (unchecked) text does not stay behind in the word box.
  host_.clearWordBox();
  v_.wordBoxEnabled = true;
  publish();
  if (settings().reTypeAfterGame() && copying_) copying_->startCopying(CopySource::WordList);
}

// ---------------------------------------------------------------- hints, tips, points

void WordGame::GetGameWordHint() {
  log::Scope("GetGameWordHint").enter();
  // The bar says "wait" while the hint is picked; it shows only when the host renders at
  // once, as the window does.
  v_.busy = true;
  v_.progressMax = 10;
  setBarValue(0);
  v_.progressCaption = QStringLiteral("Bitte warten...");
  v_.progressVisible = true;
  publish();
  WordsState& ws = host_.words();
  ws.PrefixReTypeList.clear();
  ws.TilvexReTypeList.clear();
  ws.SuffixReTypeList.clear();
  v_.hintVisible = false;
  for (const auto& [text, back] : host_.canvasTiles()) {
    if (back == 255)
      ws.TilvexReTypeList.add(text);
    else if (back == 0xFFFF)
      ws.PrefixReTypeList.add(text);
    else if (back == 0xFF0000)
      ws.SuffixReTypeList.add(text);
  }
  auto pick = [](const words::WordSet& set) { return set.isEmpty() ? QString() : set.at(rng().below(set.count())); };
  QString hint;
  if (ws.TilvexReTypeList.count() + ws.PrefixReTypeList.count() + ws.SuffixReTypeList.count() > 0) {
    for (int tries = 0; tries < 999; ++tries) {
      const QString prefix = pick(ws.PrefixReTypeList);
      const QString stem = pick(ws.TilvexReTypeList);
      const QString suffix = pick(ws.SuffixReTypeList);
      const QString word = prefix + stem + suffix;
      if (inDictionaryAnyCase(ws, word) && !ChkForDuplicates(ws, word)) {
        hint = ProperCase(ws, word);
        break;
      }
    }
  }
  v_.hint = hint;
  const auto place = hintPlace(host_.layout());
  v_.progressVisible = false;
  v_.busy = false;
  publish();
  if (place) emit hintPlaced(place->first, place->second);
}

std::optional<std::pair<WordGame::HintPlace, QPoint>> WordGame::hintPlace(const GamesLayout& l) const {
  const QSize box = l.hintSize;
  if (settings().scrollerRndPos()) {
    const QSize c = l.client;
    int left = std::abs(int(rng().next() * c.width() - 100));
    int top = std::abs(int(rng().next() * c.height() - 300)) + 80;
    if (c.width() - box.width() < left) left -= box.width() + 10;
    if (c.height() - box.height() < top) top -= box.height() + 10;
    return std::pair(HintPlace::At, QPoint(left, top));
  }
  if (settings().scrollerLeftDownPos())
    return std::pair(HintPlace::At, QPoint(l.wordListLeft, l.toolbarTop - box.height()));
  if (settings().scrollerMiddlePos()) return std::pair(HintPlace::Centred, QPoint());
  if (settings().scrollerLeftUpPos()) return std::pair(HintPlace::At, QPoint(0, 0));
  return std::nullopt;
}

void WordGame::ShowGameWordHint() {
  log::Scope("ShowGameWordHint").enter();
  if (v_.hint.isEmpty()) return;
  v_.hintVisible = true;
  publish();
  hideHintTimer_.start(kHintShownMs);
}

void WordGame::showWordHintOnTime() {
  // Stopped first: the hint comes at most once a game.
  hintTimer_.stop();
  ShowGameWordHint();
}

void WordGame::hideWordHint() {
  v_.hintVisible = false;
  publish();
  hideHintTimer_.stop();
}

void WordGame::showGameTipOnTime() {
  // While another game or the word finder is open the tip waits one more interval.
  if ((memoryOpen && memoryOpen()) || host_.sarnolOrChooseOpen()) {
    tipTimer_.start(tipTimer_.interval());
    return;
  }
  tipTimer_.stop();
  try {
    if (tips_ && !tips_->tipVisible()) tips_->ShowLexiconTip2(host_.words().LexiconPath, QStringLiteral("GAME"));
  } catch (const std::exception& e) {
    log::Scope("GameTipTimer_Tick").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::showVowelTipOnTime() {
  vokalTimer_.stop();
  if (tips_) tips_->showVokalTip();
}

int WordGame::GetPoints(const QString& kind) {
  log::Scope("GetPoints").enter();
  if (kind != QLatin1String("TILVEX") && kind != QLatin1String("VOKAL")) return 0;
  WordsState& ws = host_.words();
  ws.CorrectWordList.clear();
  int points = 0;
  try {
    const QStringList collected = ws.GameCollectedList.toStringList();
    for (const QString& w : collected) {
      points += int(w.size());
      ws.CorrectWordList.add(w);
    }
  } catch (const std::exception& e) {
    log::Scope("GetPoints").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
  return points;
}

int WordGame::GetCorrectNumWords(const QString& kind) {
  log::Scope("GetCorrectNumWords").enter();
  int n = 0;
  try {
    const WordsState& ws = host_.words();
    const QStringList list = ws.CorrectWordList.toStringList();
    if (kind == QLatin1String("TILVEX")) {
      for (const QString& w : list) n += In_Lexicon(ws, w) ? 1 : 0;
    } else if (kind == QLatin1String("VOKAL")) {
      for (const QString& w : list)
        n += InKurzLangVokalList(ws, w, QStringLiteral("KURZ")) || InKurzLangVokalList(ws, w, QStringLiteral("LANG"))
                 ? 1
                 : 0;
    }
  } catch (const std::exception& e) {
    log::Scope("GetCorrectNumWords").error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
  return n;
}

void WordGame::wordCollected(const QString& word) {
  if (!running_ || word.isEmpty() || GameChkCollectedDupl(host_.words(), word)) return;
  host_.words().GameCollectedList.add(word);
  v_.collectedCount = QString::number(host_.words().GameCollectedList.count());
  publish();
}
}  // namespace kv::games
