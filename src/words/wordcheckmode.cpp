/*
 * noticeFor turns a check decision into the notice's texts and sound id. WordCheckMode runs the
 * notice as the states Idle, Opening, Open, Closing and back to Idle, driven by single-shot timers
 * from clock(). Each step publishes a changed copy of the view. A generation counter, raised by
 * each new notice, by timeUp and by hide, makes every older timer callback return without effect.
 */
#include "words/wordcheckmode.h"

#include "platform/clock.h"

#include <algorithm>

namespace kv::words {

namespace {
// The word is followed by CR LF, so it stands on its own line between line1 and line2.
QString quoted(const QString& word) { return QStringLiteral("\"") + word + QStringLiteral("\"\r\n"); }
}  // namespace

NoticeText noticeFor(const CheckDecision& d, const QString& word, const QString& dictionarySpelling) {
  const bool right = d.verdict == Verdict::Right;
  const QString rightTitle = QStringLiteral("Richtig!");
  const QString wrongTitle = QStringLiteral("Wort nicht gefunden");
  switch (d.list) {
    case CheckList::Dictionary:
      // A right dictionary word shows the dictionary's spelling, a wrong one the word as typed;
      // right notices carry sound 101 and wrong ones 102.
      return right ? NoticeText{rightTitle,
                                QStringLiteral("Das gesuchte Wort \r\n"),
                                quoted(dictionarySpelling),
                                QStringLiteral("ist richtig."),
                                101,
                                true}
                   : NoticeText{wrongTitle,   QStringLiteral("Das gesuchte Wort \r\n"),
                                quoted(word), QStringLiteral(" steht nicht im Wörterbuch."),
                                102,          false};
    case CheckList::MadeUpWords:
      return right ? NoticeText{rightTitle,   QStringLiteral("Das Unsinnswort \r\n"),
                                quoted(word), QStringLiteral("ist richtig abgeschrieben."),
                                101,          true}
                   : NoticeText{wrongTitle,   QStringLiteral("Das Unsinnswort \r\n"),
                                quoted(word), QStringLiteral(" steht nicht in der Wörterliste."),
                                102,          false};
    case CheckList::ShortVowels:
    case CheckList::LongVowels: {
      const bool shortVowel = d.list == CheckList::ShortVowels;
      const QString stem = QStringLiteral("Der Wortstamm \r\n");
      if (right)
        return {rightTitle,
                stem,
                quoted(word),
                shortVowel ? QStringLiteral("hat einen kurzen Vokal.") : QStringLiteral("hat einen langen Vokal."),
                101,
                true};
      if (d.verdict == Verdict::OtherVowel)
        return {QStringLiteral("Falscher Vokal"),
                stem,
                quoted(word),
                shortVowel ? QStringLiteral("hat keinen kurzen Vokal.") : QStringLiteral("hat keinen langen Vokal."),
                102,
                false};
      // A NotAStem verdict gets the empty default, so no notice is shown.
      return {};
    }
  }
  return {};
}

WordCheckMode::WordCheckMode(QObject* parent) : QObject(parent) {}

void WordCheckMode::publish(const WordCheckView& next) {
  // An unchanged view emits nothing.
  if (next == view_) return;
  view_ = next;
  emit viewChanged(view_);
}

void WordCheckMode::showNotice(const NoticeText& text, int seconds, int openHeight) {
  // A notice still up is replaced without hide, so madeWay is not emitted; the new generation
  // silences its pending timers.
  const quint64 gen = ++generation_;
  state_ = State::Opening;
  // For example, openHeight 3 becomes 6, and openStep goes to Open at once; negative seconds
  // become 0.
  openHeight_ = std::max(openHeight, int(kStartHeight));
  seconds_ = std::max(0, seconds);
  WordCheckView next = view_;
  next.noticeShown = true;
  next.noticeHeight = kStartHeight;
  // A new number even for identical text, so the window fills and places the notice anew.
  ++next.noticeNumber;
  next.notice = text;
  next.inputEnabled = false;
  publish(next);
  openStep(gen);
}

void WordCheckMode::openStep(quint64 gen) {
  if (gen != generation_ || state_ != State::Opening) return;
  // One pixel per kOpenStepMs: rising from 6 to 40 takes 34 steps, about 68 ms.
  if (view_.noticeHeight >= openHeight_) {
    state_ = State::Open;
    clock().singleShot(seconds_ * 1000, this, [this, gen] {
      if (gen == generation_) timeUp();
    });
    return;
  }
  WordCheckView next = view_;
  ++next.noticeHeight;
  publish(next);
  clock().singleShot(kOpenStepMs, this, [this, gen] { openStep(gen); });
}

void WordCheckMode::timeUp() {
  if (state_ != State::Open) return;
  state_ = State::Closing;
  // The close steps get a fresh generation, so a hold timer still pending finds a stale number.
  closeStep(++generation_);
}

void WordCheckMode::closeStep(quint64 gen) {
  if (gen != generation_ || state_ != State::Closing) return;
  // The notice closes at 8, above the start of 6, so a notice opened only to 6 or 7 hides on the
  // first close step.
  if (view_.noticeHeight <= kClosedHeight) {
    hide();
    return;
  }
  WordCheckView next = view_;
  --next.noticeHeight;
  publish(next);
  clock().singleShot(kCloseStepMs, this, [this, gen] { closeStep(gen); });
}

void WordCheckMode::closeNow() {
  // When idle nothing happens, so madeWay fires only for a notice that was up.
  if (noticeUp()) hide();
}

void WordCheckMode::hide() {
  ++generation_;
  state_ = State::Idle;
  WordCheckView next = view_;
  next.noticeShown = false;
  next.inputEnabled = true;
  publish(next);
  emit madeWay();
}

WordCheckMode::Enter WordCheckMode::enterPressed(bool boxEmpty, bool entryOff) {
  // Opening and Closing count as up. There, an empty box leaves the notice alone, entryOff is
  // ignored, and closeNow emits madeWay before Check is returned.
  if (noticeUp()) {
    if (boxEmpty) return Enter::Nothing;
    closeNow();
    return Enter::Check;
  }
  return entryOff ? Enter::Nothing : Enter::Check;
}

}  // namespace kv::words
