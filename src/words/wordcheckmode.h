#pragma once
// The word check's answer and its notice, apart from any window. The notice rises a pixel a
// step from a strip on the tool bar, stays its time and sinks back; while it is up the window
// takes no word and no drag, so that two verdicts never overlap. A word entered meanwhile is
// not lost: the notice makes way for its check. The window shows the one view value.
#include "words/wordcheck.h"

#include <QObject>
#include <QString>

namespace kv::words {

// The texts of a notice; a right answer shows its word bold, with a smiley.
struct NoticeText {
  QString title, line1, word, line2;
  int soundId = 0;
  bool right = false;
  bool operator==(const NoticeText&) const = default;
};

// The notice that answers `decision` on `word` (`dictionarySpelling`: how the dictionary
// writes it); an empty title where no notice answers (a word that is no stem at all).
NoticeText noticeFor(const CheckDecision& decision, const QString& word, const QString& dictionarySpelling);

// What the window shows of the word check.
struct WordCheckView {
  bool noticeShown = false;
  int noticeHeight = 0;
  // Counts the notices: a new number is a new notice, filled and placed anew.
  int noticeNumber = 0;
  NoticeText notice;
  // The canvas, the word-check and clear buttons (and, outside a game, the list buttons)
  // take input; off while a notice is up.
  bool inputEnabled = true;
  bool operator==(const WordCheckView&) const = default;
};

class WordCheckMode : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Opening, Open, Closing };
  // What an Enter in the word box does.
  enum class Enter { Check, Nothing };

  // Heights in pixels of the strip the notice rises from and of the one it sinks to;
  // milliseconds a pixel takes: the closing at half the opening's pace, so both can be seen.
  static constexpr int kStartHeight = 6;
  static constexpr int kClosedHeight = 8;
  static constexpr int kOpenStepMs = 2;
  static constexpr int kCloseStepMs = 4;

  explicit WordCheckMode(QObject* parent = nullptr);

  // A verdict: the notice rises to `openHeight`, stays `seconds` and sinks back. A notice
  // still up makes way for it.
  void showNotice(const NoticeText& text, int seconds, int openHeight);
  // The notice's time is over: it sinks back.
  void timeUp();
  // Its close button: gone at once.
  void closeNow();
  // Enter in the word box. While a notice is up, a typed word makes it go at once and is
  // checked; an empty box checks nothing. Otherwise the word is checked unless the word
  // entry is switched off (`entryOff`: word lists are being prepared).
  Enter enterPressed(bool boxEmpty, bool entryOff);

  State state() const { return state_; }
  bool noticeUp() const { return state_ != State::Idle; }
  const WordCheckView& view() const { return view_; }

 signals:
  void viewChanged(const kv::words::WordCheckView& view);
  // The notice has gone (its time, its button, a word entered): the window takes input again.
  void madeWay();

 private:
  void openStep(quint64 generation);
  void closeStep(quint64 generation);
  void hide();
  void publish(const WordCheckView& next);

  State state_ = State::Idle;
  WordCheckView view_;
  int openHeight_ = 0;
  int seconds_ = 0;
  // Steps and times of a notice that made way find a newer number and do nothing.
  quint64 generation_ = 0;
};

}  // namespace kv::words
