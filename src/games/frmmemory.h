#pragma once
// The memory game window: 36 cards in six rows, the side panel with "Anfangen",
// "Abbrechen", the click count, the kind label, the leader and "Bestenliste". Modeless;
// opened for a kind by Display, which plays the bouncing-ball intro and deals the first game.
#include "games/memoryboard.h"
#include "games/memoryintro.h"
#include "games/memorykinds.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QWidget>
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
  void showFace(quint32 back, quint32 textColour, const CardFace& face, bool withMark);
  void hideFace(quint32 back);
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
  bool AllreadyExists(const QString& text) const;

  // --- events ---
  void cmdCommand_Click(int index);
  void picMorphemeCard_Click(int index);
  void tmrFlipMorpheme_Timer();
  void Command3_Click();

  // --- for the game's owner and tests ---
  const MemoryBoard& board() const { return board_; }
  const MemoryKind* kind() const { return kind_; }
  MemoryCard* card(int index) const { return cards_[size_t(index)]; }
  QPushButton* cmdCommand(int index) const;
  QLabel* LblCurrentScore() const { return score_; }
  QLabel* Label1() const { return leader_; }
  QLabel* Label2() const { return kindLabel_; }
  QPushButton* Command3() const { return bestList_; }
  // An unmatched pair waits for its turn-back (the cards take no clicks meanwhile).
  bool turnBackPending() const { return flipPending_; }
  int LeaderClicks() const { return leaderClicks_; }
  bool introRunning() const { return introRunning_; }
  // The last end-of-game message ("" before the first end).
  QString lastMessage() const { return lastMessage_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void applyKind(const MemoryKind& kind);
  bool LoadMorphemeList();
  void NewGame();
  void ResetTurn() { board_.resetTurn(); }
  void DisplayLeader();
  void gameOver();
  void syncEnabled();
  void showOpen(int index);
  void playSound(int id);
  void StartIntro();
  void introStep();
  void endIntro();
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
  bool flipPending_ = false;

  const WordsState& words_;
  const MemoryKind* kind_ = nullptr;
  quint32 current_ = 0xFF, bg_ = 0xFF, fore_ = 0xFFFFFF, morpheme1_ = 0xFF, morpheme2_ = 0xFF;
  QStringList entries_;
  QStringList pairTexts_;
  MemoryBoard board_;
  int leaderClicks_ = 0;
  QString leaderName_ = QStringLiteral("Tilvex");
  QDateTime startTime_;
  QString lastMessage_;

  QImage background_;
  MemoryIntro intro_;
  int floorY_ = 0;
  bool introRunning_ = false;
  bool closed_ = false;
  bool placed_ = false;
};

}  // namespace kv::games
