#pragma once
// The memory game (Pindary) apart from its window: the ball's intro, the deal, the turns with
// their turn-back, the end with its message and best list, the leader. Every change of what
// the window shows goes into one MemoryView, which the window renders.
#include "games/memoryboard.h"
#include "games/memoryintro.h"
#include "games/memorykinds.h"
#include "platform/clockdelay.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QWidget;

namespace kv {
struct WordsState;
}

namespace kv::games {

// One card as the window shows it. A hidden card shows its back colour alone. `state` is
// what a screen reader tells of it (a matched card and an open one may look alike).
struct MemoryCardView {
  quint32 back = 0xFF;
  quint32 textColour = 0;
  CardFace face;
  bool visible = false;
  bool enabled = false;
  MemoryBoard::State state = MemoryBoard::State::Hidden;
  bool operator==(const MemoryCardView&) const = default;
};

// Everything the memory window shows that the game decides. The defaults are the window
// before it is first opened.
struct MemoryView {
  // Where the kind label stands: its own place, where the ball has flown (in twips, as the
  // label's place is given), or the leader's place once the intro is over.
  enum class LabelPlace { Designed, Flown, Leader };

  // Shown: the window is open. Each opening (also of an open window) counts up, so that the
  // window comes to the front each time.
  bool open = false;
  int openings = 0;
  QString caption = QStringLiteral("Tilvex-Memory");

  std::array<MemoryCardView, MemoryCards> cards{};

  bool startEnabled = false;     // "Anfangen"
  bool bestListVisible = false;  // "Bestenliste"
  bool clicksVisible = false;
  QString clicks = QStringLiteral("0");
  QString kindLabel = QStringLiteral("Loading...");
  bool kindLabelVisible = true;
  LabelPlace kindLabelPlace = LabelPlace::Designed;
  QPoint kindLabelFlown;
  bool leaderVisible = false;
  QString leader;
  // The leader as a screen reader says it: "Memory-Velgrin: Nele, 19 Klicks".
  QString leaderSpoken;

  // The window's ground: one colour, or the gradient of the secondary windows (the side
  // panel takes it too); the side panel's colour while the window is plain.
  bool gradient = false;
  quint32 backColour = 0xFF;
  quint32 panelColour = 0xFF;

  // The intro's balls, drawn while it runs.
  bool introRunning = false;
  std::vector<IntroBall> balls;

  bool operator==(const MemoryView&) const = default;
};

class MemoryGame : public QObject {
  Q_OBJECT
 public:
  // Idle: open without a game (the list was refused). Over: the last pair was found; the
  // board takes no clicks until "Anfangen" deals again.
  enum class State { Closed, Intro, Idle, Playing, TurnBack, Over };

  // The intro takes a step this often, so the ball moves at the same speed on any machine.
  static constexpr int kIntroStepMs = 6;

  // The cards come from the word material's prefix, stem or suffix list file.
  explicit MemoryGame(const WordsState& words, QObject* parent = nullptr);

  // The floor the ball bounces on and the right edge of the card area, in pixels.
  void setIntroField(double floorY, double fieldRight);
  // The window the list's error boxes belong to.
  void setPromptParent(QWidget* w) { promptParent_ = w; }

  // --- events ---
  // Opens for "PREFIX", "TILVEX" or "SUFFIX" (false for anything else): the intro plays in
  // steps from the clock and deals the first game. Opened again, the game deals anew at once.
  bool open(const QString& kind);
  void clickCard(int index);
  void start();         // "Anfangen"
  void cancel();        // "Abbrechen"
  void showBestList();  // "Bestenliste"
  // The window was closed: the colours are kept, the intro and the turn-back end.
  void windowClosed();

  State state() const { return state_; }
  const MemoryView& view() const { return view_; }
  const MemoryBoard& board() const { return board_; }
  const MemoryKind* kind() const { return kind_; }

 signals:
  void viewChanged(const kv::games::MemoryView& view);

 private:
  void introStep();
  void endIntro();
  void deal();
  bool LoadMorphemeList();
  void DisplayLeader();
  void gameOver();
  void turnBackDue();
  void playSound(int id);
  // The cards, the click count and the intro's balls from the board and the intro.
  void updateCards();
  // Hands the view to the window when it changed since the window last took it.
  void publish();

  const WordsState& words_;
  QWidget* promptParent_ = nullptr;
  State state_ = State::Closed;
  MemoryView view_;
  MemoryView published_;

  const MemoryKind* kind_ = nullptr;
  quint32 current_ = 0xFF, bg_ = 0xFF, fore_ = 0xFFFFFF, morpheme1_ = 0xFF, morpheme2_ = 0xFF;
  QStringList entries_;
  MemoryBoard board_;
  int leaderClicks_ = 0;
  QDateTime startTime_;

  MemoryIntro intro_;
  double floorY_ = 0, fieldRight_ = 0;
  bool introStepping_ = false;
  ClockDelay turnBack_{[this] { turnBackDue(); }};
};

}  // namespace kv::games
