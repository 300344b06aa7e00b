#pragma once
// The memory game window: 36 cards in six rows, the side panel with "Anfangen",
// "Abbrechen", the click count, the kind label, the leader and "Bestenliste". Modeless;
// opened for a kind by Display. The game itself is a MemoryGame; the window shows its view
// and hands it the clicks.
#include "games/memorygame.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv {
struct WordsState;
}

namespace kv::games {

// One card: its back colour and, when shown, its text and mark.
class MemoryCard : public QWidget {
  Q_OBJECT
 public:
  MemoryCard(QWidget* parent, int index);
  void render(const MemoryCardView& view);
  void showFace(quint32 back, quint32 textColour, const CardFace& face, bool withMark);
  quint32 back() const { return back_; }
  quint32 textColour() const { return textColour_; }
  QString shownText() const { return text_; }
  // The font the shown text is drawn in: the card's, smaller where the text would run past
  // the card's edge.
  QFont textFont() const;

 signals:
  void clicked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void setFace(quint32 back, quint32 textColour, const CardFace& face);
  int index_;
  quint32 back_ = 0xFF;
  quint32 textColour_ = 0;
  QString text_;
  QString mark_;
};

class frmMemory : public QWidget {
  Q_OBJECT
 public:
  // The cards come from the word material's prefix, stem or suffix list file.
  explicit frmMemory(const WordsState& words, QWidget* owner = nullptr);
  ~frmMemory() override;

  // Opens the window for "PREFIX", "TILVEX" or "SUFFIX"; the intro then plays in steps from
  // the clock and deals the first game (nothing when the window is closed meanwhile).
  void Display(const QString& kind);
  // An entry of the loaded list equal to the text, ignoring case ("" never).
  bool AllreadyExists(const QString& text) const { return game_.AllreadyExists(text); }

  // Sets every control from the game's view.
  void render(const MemoryView& view);

  // --- for the game's owner and tests ---
  const MemoryGame& game() const { return game_; }
  const MemoryBoard& board() const { return game_.board(); }
  const MemoryKind* kind() const { return game_.kind(); }
  MemoryCard* card(int index) const { return cards_[size_t(index)]; }
  QPushButton* cmdCommand(int index) const;
  QLabel* LblCurrentScore() const { return score_; }
  QLabel* Label1() const { return leader_; }
  QLabel* Label2() const { return kindLabel_; }
  QPushButton* Command3() const { return bestList_; }
  // An unmatched pair waits for its turn-back (the cards take no clicks meanwhile).
  bool turnBackPending() const { return game_.state() == MemoryGame::State::TurnBack; }
  int LeaderClicks() const { return game_.LeaderClicks(); }
  bool introRunning() const { return game_.view().introRunning; }
  // The last end-of-game message ("" before the first end).
  QString lastMessage() const { return game_.lastMessage(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void renderBackdrop(const MemoryView& view);
  void paintBackground(const QColor& colour);
  void paintGradient();

  std::vector<MemoryCard*> cards_;
  QWidget* panel_;
  QPushButton* start_;
  QPushButton* cancel_;
  QPushButton* bestList_;
  QLabel* score_;
  QLabel* kindLabel_;
  QLabel* leader_;

  MemoryGame game_;
  // The view rendered last (none before the first render).
  std::optional<MemoryView> shown_;
  QImage background_;
  bool closing_ = false;
  bool placed_ = false;
};

}  // namespace kv::games
