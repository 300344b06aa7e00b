#include "games/wordgame.h"

#include "boxes/boxes.h"
#include "words/copyingport.h"
#include "core/settingsstore.h"
#include "games/gameshost.h"
#include "games/modhighscore.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/vb.h"
#include "words/tipsport.h"
#include "words/wordsets.h"

#include <algorithm>

namespace kv::games {

namespace {
const QString kStartTip = QStringLiteral("Spiel starten / Bestenliste zeigen");
const QString kCheckTip = QStringLiteral("Wortkontrolle / Wortsuche");

int seconds(Setting key) { return vb::cint(double(settings().whole(key)) * 1000.0); }

QString minutesText(int n, const QString& one, const QString& many) { return QString::number(n) + (n == 1 ? one : many); }

// The tool-bar controls that a phase hides and the end brings back.

}  // namespace

WordGame::WordGame(GamesHost& host, ModHighScore& scores, QObject* parent)
    : QObject(parent), host_(host), scores_(scores) {
  for (utimerCTL* t : {&prepTimer_, &gameTimer_}) {
    t->setEnabled(false);
    t->setInterval(0);
    t->setMinuteInterval(0);
  }
  connect(&prepTimer_, &utimerCTL::Timer, this, &WordGame::PreparationTimer_Timer);
  connect(&gameTimer_, &utimerCTL::Timer, this, &WordGame::GameTimer_Timer);
  ownWordHint_.setInterval(3000);
  connectTimers();
  scores_.correctNumWords = [this](const QString& kind) { return GetCorrectNumWords(kind); };
}

void WordGame::connectTimers() {
  connect(tip_, &TimerComponent::Tick, this, &WordGame::GameTipTimer_Tick, Qt::UniqueConnection);
  connect(hint_, &TimerComponent::Tick, this, &WordGame::GameWordHintTimer_Tick, Qt::UniqueConnection);
  connect(vokal_, &TimerComponent::Tick, this, &WordGame::VokalTipTimer_Tick, Qt::UniqueConnection);
  connect(wordHint_, &QTimer::timeout, this, &WordGame::TimerWordHint_Timer, Qt::UniqueConnection);
}

void WordGame::adoptTimers(TimerComponent* gameTip, TimerComponent* wordHint, TimerComponent* vokalTip, QTimer* hideHint) {
  adopted_ = {gameTip, wordHint, vokalTip, hideHint};
  refreshTimers();
  connectTimers();
}

void WordGame::refreshTimers() {
  tip_ = adopted_.tip ? adopted_.tip.data() : &ownTip_;
  hint_ = adopted_.hint ? adopted_.hint.data() : &ownHint_;
  vokal_ = adopted_.vokal ? adopted_.vokal.data() : &ownVokal_;
  wordHint_ = adopted_.wordHint ? adopted_.wordHint.data() : &ownWordHint_;
}

void WordGame::setBarValue(int value) {
  const int old = host_.progressValue();
  host_.setProgressValue(value);
  if (value != old) GameProgress_ValueChanged();
}

void WordGame::setGameLevel(int level) {
  if (level < 1 || level > 3) return;
  level_ = level;
}

bool WordGame::retypeRunning() const { return copying_ && copying_->running(); }

// ---------------------------------------------------------------- the game button

void WordGame::Check3_Click() {
  log::Scope("Check3_Click").enter();
  try {
    host_.setGameButtonPressed(false);
  } catch (const std::exception& e) {
    log::Scope("Check3_Click").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::Check3_MouseDown(int button, int) {
  log::Scope("Check3_MouseDown").enter();
  try {
    if (button == 1) {
      // While the end of a game runs (its boxes let events through) the button waits: the end
      // finishes the game itself.
      if (phase_ == Phase::Ending) return;
      running_ = !running_;
      host_.CreateMenus();
      if (!running_) {
        StopTheGame();
        return;
      }
      const int pressed = host_.pressedLevelButton();
      StartTheGame(pressed >= 0 ? pressed + 1 : level_);
      host_.pump();
    } else if (button == 2 && !running_) {
      if (host_.vowelBox(0) || host_.vowelBox(1)) {
        if (!scores_.ReadScoresVokal()) log::error(vb::ErrPathFileAccess, 0, log::Scope("Check3_Mousedown").tail());
        scores_.DisplayHiScoresVokal(QStringLiteral("VOKAL"), 0, 0);
      } else {
        if (!scores_.ReadScores()) log::error(vb::ErrPathFileAccess, 0, log::Scope("Check3_Mousedown").tail());
        scores_.DisplayHighScores(QStringLiteral("TILVEX"), 0, 0);
      }
      host_.showAllKinds();
    }
  } catch (const std::exception& e) {
    log::Scope("Check3_Mousedown").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::lockToolbar(bool levelThreeOrder, bool withVowelBoxes) {
  host_.hideCorrectWordList();
  host_.setGameButtonTip(QStringLiteral("Spielmodus abbrechen"));
  host_.setCheckButtonTip(QStringLiteral("Wortkontrolle"));
  host_.words().GameCollectedList.clear();
  host_.words().CorrectWordList.clear();
  host_.setCollectedCount(QString());
  host_.showCollectedCount(true);
  host_.enableDictionaryButton(false);
  if (levelThreeOrder) host_.enableWordListButton(false);
  if (host_.lexiconViewVisible()) host_.Command3_LeftPress();
  if (!levelThreeOrder) host_.enableWordListButton(false);
  host_.showStemControls(false);
  if (withVowelBoxes) host_.enableVowelBoxes(false);
  host_.showToolbarExtras(false);
  host_.enableStemControls(false);
  host_.setGameButtonColour(true);
  host_.showGameProgress(true);
}

void WordGame::setBar(int max, const QString& one, const QString& many) {
  // The bar refuses a maximum that is not above its minimum 0.
  host_.setProgressMax(std::max(1, max));
  setBarValue(0);
  host_.setProgressCaption(minutesText(host_.progressMax(), one, many));
}

void WordGame::startMinuteTimer(utimerCTL& t) {
  t.setTimerMode(0);
  t.setMinuteInterval(1);
  t.setEnabled(true);
}

void WordGame::stopMinuteTimer(utimerCTL& t) {
  t.setTimerMode(1);
  t.setEnabled(false);
  t.setInterval(0);
  t.setMinuteInterval(0);
}

void WordGame::stopTipTimers() {
  GameTipTimer().setEnabled(false);
  GameWordHintTimer().setEnabled(false);
  TimerWordHint().stop();
  VokalTipTimer().setEnabled(false);
}

void WordGame::StartTheGame(int level) {
  log::Scope("StartTheGame").enter();
  try {
    host_.enableCopyButton(false);
    host_.enableLevelButtons(false);
    level_ = std::clamp(level, 1, 3);
    if (settings().soundOnActions()) PlayResSound(119);
    host_.pump();
    const bool k = host_.vowelBox(0), l = host_.vowelBox(1);
    kurz_ = k && !l;
    lang_ = l && !k;
    if (kurz_ || lang_) {
      const int box = kurz_ ? 0 : 1;
      host_.ChkVokal_Click(box);
      host_.ChkVokal_RightPress(box);
    }
    const bool vowel = kurz_ || lang_;
    if (settings().gameShowWordHint() && !vowel) {
      GetGameWordHint();
      host_.pump();
      GameWordHintTimer().setInterval(seconds(Setting::GameShowWordHintTime));
      GameWordHintTimer().setEnabled(true);
    }
    if (!vowel && settings().useGameLexTip()) {
      GameTipTimer().setInterval(seconds(Setting::GameTipTime));
      GameTipTimer().setEnabled(true);
    }
    if (vowel && settings().vokalTipEnabled()) {
      VokalTipTimer().setInterval(seconds(Setting::VokalTipTime));
      VokalTipTimer().setEnabled(true);
    }
    if (!running_) return;  // stopped while events ran above
    if (level_ == 1) {
      // The tool bar first: closing an open dictionary view there gives the word box's buttons
      // back, which the building phase keeps off.
      lockToolbar(false, true);
      host_.enableWordEntry(false);
      phaseMinutes_ = prepMinutes_;
      phase_ = Phase::Preparation;
      setBar(prepMinutes_, QStringLiteral(" Minute zum Wortbau"), QStringLiteral(" Minuten zum Wortbau"));
      host_.pump();
      startMinuteTimer(prepTimer_);
      host_.setDragButton(1, true);
      host_.setDragButton(0, false);
      host_.enableCheckModeButton(false);
      return;
    }
    lockToolbar(level_ == 3, true);
    phaseMinutes_ = gameMinutes_;
    phase_ = Phase::Typing;
    if (level_ == 2) setBar(gameMinutes_, QStringLiteral(" Minute zum Eingeben"), QStringLiteral(" Minuten zum Eingeben"));
    else setBar(gameMinutes_, QStringLiteral(" Minute zum Schreiben"), QStringLiteral(" Minuten zum Schreiben"));
    host_.pump();
    startMinuteTimer(gameTimer_);
    if (level_ == 2) {
      host_.setDragButton(0, true);
    } else {
      host_.setDragButton(0, false);
      host_.setDragButton(1, true);
      host_.enableCheckModeButton(false);
    }
    host_.openWordBox();
  } catch (const std::exception& e) {
    log::error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0,
               log::Scope("StartTheGame").tail() + QStringLiteral(". Level: ") + QString::number(level_));
  }
}

void WordGame::StopTheGame() {
  log::Scope("StopTheGame").enter();
  try {
    phase_ = Phase::Idle;
    stopTipTimers();
    host_.showWordHint(false);
    host_.enableWordEntry(true);
    host_.enableCopyButton(true);
    host_.setGameButtonTip(kStartTip);
    host_.setCheckButtonTip(kCheckTip);
    host_.enableDictionaryButton(true);
    host_.enableWordListButton(true);
    host_.showCollectedCount(false);
    host_.setCollectedCount(QString());
    host_.showStemControls(true);
    host_.enableVowelBoxes(true);
    host_.enableLevelButtons(true);
    host_.showToolbarExtras(true);
    host_.enableStemControls(true);
    host_.setGameButtonColour(false);
    gameTimer_.setEnabled(false);
    prepTimer_.setEnabled(false);
    prepTimer_.setInterval(0);
    prepTimer_.setMinuteInterval(0);
    setBarValue(0);
    host_.showGameProgress(false);
    host_.setDragButton(0, false);
    host_.setDragButton(1, true);
    host_.enableCheckModeButton(true);

  } catch (const std::exception& e) {
    log::Scope("StopTheGame").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

// ---------------------------------------------------------------- the clock

void WordGame::GameProgress_ValueChanged() {
  log::Scope("GameProgress_ValueChanged").enter();
  try {
    if (retypeRunning()) return;
    host_.setProgressCaption(minutesText(host_.progressMax() - host_.progressValue(), QStringLiteral(" Minute übrig"),
                                         QStringLiteral(" Minuten übrig")));
  } catch (const std::exception& e) {
    log::Scope("GameProgress_ValueChanged").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::PreparationTimer_Timer() {
  // A tick that comes after its phase has ended (or while the end runs) does nothing: the
  // phase ends once.
  if (phase_ != Phase::Preparation) return;
  log::Scope("PreparationTimer_Timer").enter();
  try {
    setBarValue(host_.progressValue() + 1);
    if (host_.progressValue() >= phaseMinutes_) {
      endPreparation();
      return;
    }
    host_.setProgressCaption(minutesText(phaseMinutes_ - host_.progressValue(), QStringLiteral(" Minute zum Wortbau"),
                                         QStringLiteral(" Minuten zum Wortbau")));
  } catch (const std::exception& e) {
    prepTimer_.setInterval(0);
    prepTimer_.setMinuteInterval(0);
    prepTimer_.setEnabled(false);
    log::Scope("PreparationTimer_Timer").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::GameTimer_Timer() {
  if (phase_ != Phase::Typing) return;
  try {
    setBarValue(host_.progressValue() + 1);
    if (host_.progressValue() >= phaseMinutes_) endGame();
  } catch (const std::exception& e) {
    gameTimer_.setInterval(0);
    gameTimer_.setMinuteInterval(0);
    gameTimer_.setEnabled(false);
    GameTipTimer().setEnabled(false);
    GameWordHintTimer().setEnabled(false);
    log::Scope("GameTimer_Timer").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::beginEnding(utimerCTL& timer, int sound) {
  phase_ = Phase::Ending;
  if (settings().gameSoundOnTimeOut()) PlayResSound(sound);
  host_.pump();
  host_.CanvasUnSelectAllTilvex();
  host_.pump();
  host_.RecallFilter(3);
  host_.pump();
  stopMinuteTimer(timer);
  host_.showGameProgress(false);
}

void WordGame::endPreparation() {
  beginEnding(prepTimer_, 103);
  host_.enableWordBoxButtons(true);
  host_.showStemControls(true);
  host_.showToolbarExtras(true);
  host_.showDragButtons(true);
  // The copying button stays off until the game is over: one of the two runs at a time.
  host_.enableCheckModeButton(true);
  host_.enableStemControls(true);
  host_.setGameButtonColour(false);
  host_.setDragButton(0, false);
  host_.setDragButton(1, true);
  host_.setGameButtonPressed(false);
  host_.setGameButtonTip(kStartTip);
  ShowInfoBox(QStringLiteral("Die Vorbereitungszeit ist zu Ende.\r\nDu kannst deine Wörter jetzt zur Kontrolle ins "
                             "Schreibfenster hineinziehen oder eintippen."),
              0, QStringLiteral("Kalvento"), QStringLiteral("INFO"));
  if (!host_.pump()) return;
  // The learner may have stopped the game while the box was open.
  if (!running_ || phase_ != Phase::Ending) return;
  host_.enableCheckModeButton(true);
  host_.setDragButton(1, false);
  host_.enableWordEntry(true);
  lockToolbar(false, false);
  phaseMinutes_ = gameMinutes_;
  phase_ = Phase::Typing;
  setBar(gameMinutes_, QStringLiteral(" Minute zum Eingeben"), QStringLiteral(" Minuten zum Eingeben"));
  startMinuteTimer(gameTimer_);
  host_.setDragButton(0, true);
  host_.openWordBox();
}

void WordGame::endGame() {
  beginEnding(gameTimer_, 108);
  stopTipTimers();
  host_.showWordHint(false);
  host_.enableWordBoxButtons(true);
  host_.showStemControls(true);
  host_.enableVowelBoxes(true);
  host_.showToolbarExtras(true);
  host_.showDragButtons(true);
  host_.enableCopyButton(true);
  host_.enableLevelButtons(true);
  host_.enableCheckModeButton(true);
  host_.enableStemControls(true);
  host_.setGameButtonColour(false);
  host_.setDragButton(0, false);
  host_.setDragButton(1, true);
  host_.setGameButtonPressed(false);
  host_.setGameButtonTip(kStartTip);

  if (kurz_ || lang_) scores_.CheckForHiScoreVokal(GetPoints(QStringLiteral("VOKAL")));
  else scores_.CheckForHighScore(GetPoints(QStringLiteral("TILVEX")));
  host_.showAllKinds();
  if (settings().showCorrectListAfterGame() && !settings().showCorrectListAfterReType() && host_.words().CorrectWordList.count() > 0) {
    host_.showCorrectWordList(QPoint(host_.wordListLeft(), host_.toolbarTop() - host_.wordListHeight()));
  }
  running_ = false;
  kurz_ = false;
  lang_ = false;
  phase_ = Phase::Idle;
  host_.setVowelBox(0, false);
  host_.setVowelBox(1, false);
  host_.showCollectedCount(false);
  host_.setCollectedCount(QString());
  host_.CreateMenus();
  if (!host_.pump()) return;
  host_.setCheckButtonTip(kCheckTip);
  // The game's last (unchecked) text does not stay behind in the word box.
  host_.clearWordBox();
  host_.enableWordBox(true);
  if (settings().reTypeAfterGame() && copying_) copying_->startCopying(CopySource::WordList);
}

// ---------------------------------------------------------------- hints, tips, points

void WordGame::GetGameWordHint() {
  log::Scope("GetGameWordHint").enter();
  host_.busyPointer(true);
  host_.setProgressMax(10);
  setBarValue(0);
  host_.setProgressCaption(QStringLiteral("Bitte warten..."));
  host_.showGameProgress(true);
  host_.pump();
  WordsState& ws = host_.words();
  ws.PrefixReTypeList.clear();
  ws.TilvexReTypeList.clear();
  ws.SuffixReTypeList.clear();
  host_.setWordHint(QString());
  host_.showWordHint(false);
  for (const auto& [text, back] : host_.canvasTiles()) {
    if (back == 255) ws.TilvexReTypeList.add(text);
    else if (back == 0xFFFF) ws.PrefixReTypeList.add(text);
    else if (back == 0xFF0000) ws.SuffixReTypeList.add(text);
  }
  auto pick = [](const words::WordSet& set) { return set.isEmpty() ? QString() : set.at(rng().below(set.count())); };
  QString hint;
  if (ws.TilvexReTypeList.count() + ws.PrefixReTypeList.count() + ws.SuffixReTypeList.count() > 0) {
    for (int tries = 0; tries < 999; ++tries) {
      const QString prefix = pick(ws.PrefixReTypeList);
      const QString stem = pick(ws.TilvexReTypeList);
      const QString suffix = pick(ws.SuffixReTypeList);
      const QString word = prefix + stem + suffix;
      if (ChkForDuplicates2(ws, word) && !ChkForDuplicates(ws, word)) {
        hint = ProperCase(ws, word);
        break;
      }
    }
  }
  host_.setWordHint(hint);
  const QSize box = host_.wordHintSize();
  if (settings().scrollerRndPos()) {
    const QSize c = host_.clientSize();
    int left = std::abs(int(rng().next() * c.width() - 100));
    int top = std::abs(int(rng().next() * c.height() - 300)) + 80;
    if (c.width() - box.width() < left) left -= box.width() + 10;
    if (c.height() - box.height() < top) top -= box.height() + 10;
    host_.moveWordHint(QPoint(left, top));
  } else if (settings().scrollerLeftDownPos()) {
    host_.moveWordHint(QPoint(host_.wordListLeft(), host_.toolbarTop() - box.height()));
  } else if (settings().scrollerMiddlePos()) {
    host_.centreWordHint();
  } else if (settings().scrollerLeftUpPos()) {
    host_.moveWordHint(QPoint(0, 0));
  }
  host_.showGameProgress(false);
  host_.busyPointer(false);
  host_.pump();
}

void WordGame::ShowGameWordHint() {
  log::Scope("ShowGameWordHint").enter();
  if (host_.wordHint().isEmpty()) return;
  host_.showWordHint(true);
  host_.pump();
  TimerWordHint().start();
}

void WordGame::GameWordHintTimer_Tick() {
  // Stopped first: the hint comes at most once a game, also when showing it lets events run.
  GameWordHintTimer().setEnabled(false);
  ShowGameWordHint();
}

void WordGame::TimerWordHint_Timer() {
  host_.showWordHint(false);
  TimerWordHint().stop();
}

void WordGame::GameTipTimer_Tick() {
  // While another game or the word finder is open the tip waits one more interval.
  if ((memoryOpen && memoryOpen()) || host_.sarnolOrChooseOpen()) return;
  GameTipTimer().setEnabled(false);
  try {
    if (tips_ && !tips_->tipVisible()) tips_->ShowLexiconTip2(host_.words().LexiconPath, QStringLiteral("GAME"));
  } catch (const std::exception& e) {
    log::Scope("GameTipTimer_Tick").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
}

void WordGame::VokalTipTimer_Tick() {
  VokalTipTimer().setEnabled(false);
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
    log::Scope("GetPoints").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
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
        n += InKurzLangVokalList(ws, w, QStringLiteral("KURZ")) || InKurzLangVokalList(ws, w, QStringLiteral("LANG")) ? 1 : 0;
    }
  } catch (const std::exception& e) {
    log::Scope("GetCorrectNumWords").error(vb::ErrInvalidProperty, QString::fromUtf8(e.what()), 0);
  }
  return n;
}

void WordGame::wordCollected(const QString& word) {
  if (!running_ || word.isEmpty() || GameChkCollectedDupl(host_.words(), word)) return;
  host_.words().GameCollectedList.add(word);
  host_.setCollectedCount(QString::number(host_.words().GameCollectedList.count()));
}

void WordGame::shutdown() {
  stopTipTimers();
  stopMinuteTimer(gameTimer_);
  stopMinuteTimer(prepTimer_);
}

}  // namespace kv::games
