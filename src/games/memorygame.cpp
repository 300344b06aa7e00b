/*
 * Runs the memory game apart from its window. Opening starts a ball intro stepped by the clock;
 * when the intro ends, cards are dealt from a word list, and each card click goes to the board,
 * whose result chooses the sound, the turn-back delay or the end of the game. Every change is
 * written into view_ and handed on by publish, which emits only when the view differs from the
 * last one emitted. The leader's click count is read at construction and again at each deal, and a
 * finished game is compared against it for a record. Closing saves the colours and stops the
 * turn-back; intro steps still scheduled stop themselves when they find the Closed state.
 */
#include "games/memorygame.h"

#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "games/memorybestlist.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/settingsarea.h"
#include "platform/sound.h"
#include "platform/textcodec.h"
#include "words/wordsstate.h"

#include <algorithm>
#include <utility>

namespace kv::games {

MemoryGame::MemoryGame(const WordsState& words, QObject* parent) : QObject(parent), words_(words) {
  const auto score =
      convert::toInteger(settingsarea::get(memorykeys::Section, QStringLiteral("Score"), QStringLiteral("0")));
  // A missing or unreadable score counts as 0, meaning no leader. A stored value outside the int
  // range is clamped, so -5 becomes 0.
  leaderClicks_ = score ? int(std::clamp<long long>(*score, 0, 2147483647LL)) : 0;
}

void MemoryGame::setIntroField(double floorY, double fieldRight) {
  floorY_ = floorY;
  fieldRight_ = fieldRight;
}

void MemoryGame::publish() {
  // Comparing against published_ keeps repeated calls without changes silent, so callers may
  // publish freely after each step.
  if (view_ == published_) return;
  published_ = view_;
  emit viewChanged(view_);
}

void MemoryGame::playSound(int id) {
  if (!settings().useSoundsInMemory()) return;
  PlayResSound(id);
}

bool MemoryGame::open(const QString& key) {
  const MemoryKind* kind = memoryKind(key);
  if (!kind) return false;
  kind_ = kind;
  // All four card colours start as the kind's back colour, and they are saved as they stand when
  // the window closes.
  current_ = bg_ = morpheme1_ = morpheme2_ = kind->back;
  fore_ = kind->fore;
  state_ = State::Intro;
  view_.open = true;
  // The count goes up even when the window is already open; the window compares it to decide
  // whether to show and raise itself.
  ++view_.openings;
  view_.caption = kind->caption;
  view_.gradient = false;
  view_.backColour = view_.panelColour = kind->back;
  view_.kindLabel = kind->key == QLatin1String("TILVEX")
                        ? text::ucase(StringUtilities().RTrimText(GetOnlyFileName(words_.TilvexListPath),
                                                                  QStringLiteral(".txt"), true))
                        : kind->label;
  intro_.start(rng().next() * 3 - 2, floorY_, fieldRight_);
  view_.introRunning = true;
  updateCards();
  publish();
  // Opened again during the intro: the running steps go on with the new throw.
  if (!std::exchange(introStepping_, true)) clock().singleShot(kIntroStepMs, this, [this] { introStep(); });
  return true;
}

// ---------------------------------------------------------------- the intro

void MemoryGame::introStep() {
  // Closing the window ends the intro without dealing.
  if (state_ == State::Closed) {
    introStepping_ = false;
    return;
  }
  // startEnabled is still true from an earlier deal when the window is opened again, so the first
  // step ends the intro and deals at once.
  if (intro_.bouncedOut()) view_.startEnabled = true;
  // "Anfangen" usable: the ball has left the field (or a game was dealt before).
  if (view_.startEnabled) {
    endIntro();
    return;
  }
  const MemoryIntro::Step step = intro_.step();
  view_.kindLabelPlace = MemoryView::LabelPlace::Flown;
  view_.kindLabelFlown = QPoint(int(step.flownX), int(step.flownY) + 1200);
  // Each bounce in this step gets its own sound.
  for (int i = 0; i < step.bounces; ++i) playSound(113);
  // The intro does not end here: the next step sees startEnabled and calls endIntro.
  if (step.leftField) {
    view_.startEnabled = true;
    view_.backColour = 0x000000;
    view_.bestListVisible = true;
  }
  view_.balls = intro_.balls();
  publish();
  clock().singleShot(kIntroStepMs, this, [this] { introStep(); });
}

void MemoryGame::endIntro() {
  introStepping_ = false;
  view_.introRunning = false;
  view_.balls.clear();
  // The balls are cleared before the deal, so the window sees the intro end on its own publish
  // before the cards arrive on the second one.
  publish();
  deal();
  view_.kindLabelPlace = MemoryView::LabelPlace::Leader;
  view_.kindLabelVisible = false;
  publish();
}

// ---------------------------------------------------------------- a game

bool MemoryGame::LoadMorphemeList() {
  entries_.clear();
  if (!kind_) return false;
  // Any key other than PREFIX or SUFFIX takes the Tilvex list.
  const QString path = kind_->key == QLatin1String("PREFIX")   ? words_.PrefixListPath
                       : kind_->key == QLatin1String("SUFFIX") ? words_.SuffixListPath
                                                               : words_.TilvexListPath;
  if (!FileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\r\n\r\nBreche ab..."), BtnOk, IconCritical,
                    QStringLiteral("Kalvento - Fehler"), promptParent_);
    return false;
  }
  entries_ = LoadMorphemeEntries(*kind_, path);
  // A non-empty text means the list cannot be used, and the text is shown as a warning.
  const QString refusal = MemoryListRefusal(*kind_, entries_, path);
  if (!refusal.isEmpty()) {
    standardMessage(refusal, BtnOk, IconWarning, QStringLiteral("Kalvento"), promptParent_);
    return false;
  }
  return true;
}

void MemoryGame::start() {
  // Before the intro has enabled "Anfangen", a press does nothing.
  if (state_ == State::Closed || !view_.startEnabled) return;
  deal();
}

void MemoryGame::deal() {
  // A new deal ends the turn of the last one: its turn-back must not hide a card of the new.
  turnBack_.stop();
  if (LoadMorphemeList()) {
    const QStringList pairTexts = PickRandomMorphemes(entries_, rng());
    // The entries are needed only to pick the pairs, so they are dropped once the pick is made.
    entries_.clear();
    board_.deal(pairTexts, DealCards(rng()));
    state_ = State::Playing;
    for (MemoryCardView& c : view_.cards) c.visible = true;
    view_.gradient = true;
    view_.clicksVisible = true;
    // This also refreshes leaderClicks_, so gameOver compares against the leader shown at this
    // deal.
    DisplayLeader();
  } else {
    // A refused list leaves no game to play on.
    entries_.clear();
    board_ = MemoryBoard();
    state_ = State::Idle;
  }
  // The timer and counts restart in both branches, so a refused list also shows 0 clicks.
  startTime_ = clock().now();
  board_.resetTurn();
  board_.resetCounts();
  updateCards();
  publish();
}

void MemoryGame::DisplayLeader() {
  if (!kind_) return;
  const MemoryLeader l = ReadMemoryLeader(*kind_);
  view_.leader = l.label;
  view_.leaderSpoken = QStringLiteral("Memory-Velgrin: ") + l.name + QStringLiteral(", ") +
                       text::counted(l.clicks, QStringLiteral("Klick"), QStringLiteral("Klicks"));
  view_.leaderVisible = true;
  leaderClicks_ = l.clicks;
}

void MemoryGame::updateCards() {
  // Intro, Idle and Closed show every card hidden, whatever the board holds.
  const bool dealt = state_ == State::Playing || state_ == State::TurnBack || state_ == State::Over;
  for (int i = 0; i < MemoryCards; ++i) {
    MemoryCardView& c = view_.cards[size_t(i)];
    c.enabled = dealt && board_.enabled(i);
    const MemoryBoard::State s = dealt ? board_.state(i) : MemoryBoard::State::Hidden;
    c.state = s;
    if (s == MemoryBoard::State::Open) {
      c.back = current_;
      c.textColour = fore_;
      c.face = board_.face(i);
    } else if (s == MemoryBoard::State::Matched) {
      // Matched cards lose their mark and take a text colour of their own, so that they are
      // told apart from an open card.
      c.back = morpheme1_;
      c.textColour = matchedTextColour(morpheme1_);
      c.face = CardFace{board_.face(i).text, QString()};
    } else {
      c.back = bg_;
      c.textColour = 0;
      c.face = CardFace{};
    }
  }
  view_.clicks = QString::number(board_.clicks());
}

void MemoryGame::clickCard(int index) {
  // Clicks during the intro or after closing never reach the board.
  if (state_ == State::Closed || state_ == State::Intro) return;
  const MemoryBoard::Click result = board_.click(index);
  if (result == MemoryBoard::Click::Ignored) return;
  // The state changes before updateCards, and TurnBack still counts as dealt, so the mismatched
  // pair is drawn open.
  if (result == MemoryBoard::Click::Mismatch) state_ = State::TurnBack;
  updateCards();
  publish();
  switch (result) {
    case MemoryBoard::Click::Ignored:
    case MemoryBoard::Click::Counted:
      return;
    case MemoryBoard::Click::FirstOpened:
      playSound(114);
      return;
    case MemoryBoard::Click::Mismatch:
      // turnBackDue acts only while the state is still TurnBack.
      turnBack_.start(MemoryTurnBackDelay());
      playSound(115);
      return;
    case MemoryBoard::Click::Match:
      playSound(112);
      return;
    case MemoryBoard::Click::GameOver:
      playSound(112);
      // gameOver may show boxes and re-read the leader; the cards are drawn again afterwards with
      // the Over state.
      state_ = State::Over;
      gameOver();
      updateCards();
      publish();
      return;
  }
}

void MemoryGame::turnBackDue() {
  if (state_ != State::TurnBack) return;
  board_.turnBack();
  state_ = State::Playing;
  updateCards();
  publish();
}

void MemoryGame::gameOver() {
  if (!kind_) return;
  const qint64 seconds = startTime_.secsTo(clock().now());
  const int clicks = board_.clicks();
  QString message = QStringLiteral("Herzlichen Glückwunsch!\r\n\r\nDu hast nur ") +
                    text::counted(clicks, QStringLiteral("Klick"), QStringLiteral("Klicks")) +
                    QStringLiteral(" benötigt, und es hat ") +
                    text::counted(seconds, QStringLiteral("Sekunde"), QStringLiteral("Sekunden")) +
                    QStringLiteral(" gedauert.");
  // The leader shown when the game was dealt: beating it is a record.
  const bool record = clicks < leaderClicks_ || leaderClicks_ == 0;
  // Example: with a leader of 19 clicks, 18 is a record and 19 is not. A leader of 0 means none is
  // stored, so any result is a record.
  if (record) message += QStringLiteral("\r\n\r\nDu hast einen neuen Rekord aufgestellt!");
  // Every finished game is offered to its list; the list shows only a result that enters it.
  const QString name = GetBestTimes(*kind_, clicks, message);
  if (record)
    settingsarea::saveMany(memorykeys::Section,
                           {{QStringLiteral("Score"), QString::number(clicks)},
                            {QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("Sieger") : name}});
  // The leader is read again after saving, so a new record shows at once and sets the mark for the
  // next game.
  DisplayLeader();
}

void MemoryGame::showBestList() {
  if (kind_) ShowBestTimes(QString(), *kind_);
}

void MemoryGame::cancel() { windowClosed(); }

void MemoryGame::windowClosed() {
  // A second call does nothing, so "Abbrechen" followed by the window's close event saves only
  // once.
  if (state_ == State::Closed) return;
  state_ = State::Closed;
  turnBack_.stop();
  view_.open = false;
  view_.introRunning = false;
  view_.balls.clear();
  // The kind's colours are saved on each close, including a close during the intro.
  settingsarea::saveMany(memorykeys::Section, {{QStringLiteral("Current"), QString::number(current_)},
                                               {QStringLiteral("BG"), QString::number(bg_)},
                                               {QStringLiteral("Fore"), QString::number(fore_)},
                                               {QStringLiteral("Morpheme1"), QString::number(morpheme1_)},
                                               {QStringLiteral("Morpheme2"), QString::number(morpheme2_)}});
  publish();
}

}  // namespace kv::games
