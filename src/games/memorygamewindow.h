#pragma once
// The memory game window: 36 cards in six rows, the side panel with "Anfangen",
// "Abbrechen", the click count, the kind label, the leader and "Bestenliste". Modeless;
// opened for a kind by Display. The game itself is a MemoryGame; the window shows its view
// and hands it the clicks.
#include "games/memorygame.h"

#include <QAccessible>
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

// One card: its back colour and, when shown, its text and mark. A screen reader meets it as
// a button named by its number, its face and its state ("Karte 3: Haus, offen"). Space or
// Return turns it as a click does; the arrow keys ask the window for the card beside it.
class MemoryCard : public QWidget {
  Q_OBJECT
 public:
  // The states a reader is told changed as a card goes from `was` to `now`: its face turned up
  // or down, and, on the card with the focus, whether the game takes a turn of it.
  static QAccessible::State statesTold(MemoryBoard::State was, bool wasUsable, MemoryBoard::State now, bool usable,
                                       bool focused);

  MemoryCard(QWidget* parent, int index);
  void render(const MemoryCardView& view);
  void showFace(quint32 back, quint32 textColour, const CardFace& face, bool withMark);
  quint32 back() const { return back_; }
  quint32 textColour() const { return textColour_; }
  QString shownText() const { return text_; }
  // The font the shown text is drawn in: the card's, smaller where the text would run past
  // the card's edge.
  QFont textFont() const;
  int index() const { return index_; }
  MemoryBoard::State state() const { return state_; }
  // Whether the game takes a turn of this card now. The widget itself stays enabled, so the
  // keyboard focus stays on it while a pair waits for its turn-back.
  bool usable() const { return usable_; }
  // Turns the card (hands the game a click on it), from the mouse, a key or a screen reader.
  void turn();
  // The focus ring shows where the keyboard moved the focus, not on a card the mouse chose.
  void showRing(bool shown);

 signals:
  void clicked(int index);
  // An arrow key: the card `columns` to the side and `rows` down (negative: left, up).
  void stepRequested(int index, int columns, int rows);
  void focused(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void setFace(quint32 back, quint32 textColour, const CardFace& face);
  // Where the word is drawn: inside the focus ring, the word centred in it.
  QRect textArea() const;
  void setState(MemoryBoard::State state, bool usable);
  int index_;
  quint32 back_ = 0xFF;
  quint32 textColour_ = 0;
  QString text_;
  QString mark_;
  MemoryBoard::State state_ = MemoryBoard::State::Hidden;
  bool usable_ = false;
  bool ringShown_ = false;
};

// What a screen reader says of a card: "Karte 3, verdeckt", "Karte 3: Haus, offen",
// "Karte 3: Haus 2, gefunden" (the mark of a copy after its text).
QString memoryCardName(int index, MemoryBoard::State state, const CardFace& face);

class MemoryGameWindow : public QWidget {  // frmMemory
  Q_OBJECT
 public:
  // The cards come from the word material's prefix, stem or suffix list file.
  explicit MemoryGameWindow(const WordsState& words, QWidget* owner = nullptr);
  ~MemoryGameWindow() override;

  // Opens the window for "PREFIX", "TILVEX" or "SUFFIX"; the intro then plays in steps from
  // the clock and deals the first game (nothing when the window is closed meanwhile).
  void Display(const QString& kind);

  // Sets every control from the game's view.
  void render(const MemoryView& view);

  // --- for the game's owner and tests ---
  const MemoryGame& game() const { return game_; }
  const MemoryBoard& board() const { return game_.board(); }
  const MemoryKind* kind() const { return game_.kind(); }
  MemoryCard* card(int index) const { return cards_[size_t(index)]; }
  QPushButton* cmdCommand(int index) const;
  QLabel* LblCurrentScore() const { return score_; }
  QLabel* leaderLabel() const { return leader_; }            // Label1
  QLabel* kindLabel() const { return kindLabel_; }           // Label2
  QPushButton* bestListButton() const { return bestList_; }  // Command3
  // The card the arrow keys start from and Tab comes back to.
  int currentCard() const { return current_; }
  // An unmatched pair waits for its turn-back (the cards take no clicks meanwhile).
  bool turnBackPending() const { return game_.state() == MemoryGame::State::TurnBack; }
  bool introRunning() const { return game_.view().introRunning; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Makes card `index` the one Tab reaches (only one card is in the Tab order) and, with
  // `focus`, gives it the keyboard focus.
  void setCurrentCard(int index, bool focus);
  void stepCard(int from, int columns, int rows);
  void renderBackdrop(const MemoryView& view);
  void paintBackground(const QColor& colour);
  void paintGradient();

  std::vector<MemoryCard*> cards_;
  bool startedByKeys_ = false;  // "Anfangen" last pressed by a key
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
  int current_ = 0;
  bool closing_ = false;
  bool placed_ = false;
};

}  // namespace kv::games
