#include "finder/finder.h"

#include "finder/finderdialog.h"
#include "platform/keysback.h"
#include "words/copyingport.h"
#include "words/waitcursor.h"
#include "words/wordsstate.h"

#include <QPointer>

namespace kv {
namespace {

class NoFinder final : public FinderPort {
 public:
  void openForCopying(QWidget*) override {}
  void openForStemGame(QWidget*, std::function<void()>) override {}
  bool insertIntoStemGame() const override { return false; }
  void setInsertIntoStemGame(bool) override {}
};

}  // namespace

FinderPort& finderNone() {
  static NoFinder none;
  return none;
}

bool Finder::insertIntoStemGame() const { return state_.InsertIntoStemGame; }
void Finder::setInsertIntoStemGame(bool on) { state_.InsertIntoStemGame = on; }

void Finder::openForCopying(QWidget* owner) { open(owner, false, {}); }
void Finder::openForStemGame(QWidget* owner, std::function<void()> takeWords) { open(owner, true, takeWords); }

void Finder::open(QWidget* owner, bool forStemGame, const std::function<void()>& takeWords) {
  if (open_) return;  // modal: a second opening can only come from inside the first
  open_ = true;
  setInsertIntoStemGame(forStemGame);
  QPointer<FinderDialog> w = new FinderDialog(host_, owner);
  if (forStemGame)
    w->setStemGameState();
  else
    w->setCopyingState();
  if (owner) w->move(owner->geometry().center() - w->rect().center());
  w->exec();
  const FinderDialog::Outcome outcome = w ? w->outcome() : FinderDialog::Outcome::Cancelled;
  const QStringList chosen = w ? w->chosenWords() : QStringList();
  delete w.data();
  open_ = false;
  // The window manager does not always hand the keys back to the window behind; a window the
  // hand-over below shows takes them instead.
  keysback::toWindow(owner ? owner->window() : nullptr);

  // The hand-over runs once the window is gone, so that the exercise or the stem game it
  // starts has the screen to itself.
  if (outcome == FinderDialog::Outcome::AllWords) {
    host_.copying().RetypeWithChoosenTilvex(chosen);
  } else if (outcome == FinderDialog::Outcome::MarkedWords) {
    if (!insertIntoStemGame()) {
      host_.copying().RetypeWithChoosenTilvex(chosen);
    } else {
      // The stem game opens the finder only on an empty word list and takes its words from
      // there.
      {
        words::WaitCursor wait;
        words::WordSet& list = host_.words().CorrectWordList;
        list.clear();
        list.addAll(chosen);
      }
      if (!host_.words().CorrectWordList.isEmpty() && takeWords) takeWords();
    }
    setInsertIntoStemGame(false);
  }
}

void Finder::MainMenu1608(QWidget* owner) {
  if (host_.retypeSelectedWords()) {
    host_.copying().running() ? host_.copying().stopCopying() : host_.copying().startCopying(CopySource::WordList);
    return;
  }
  const WordsState& w = host_.words();
  if (w.KurzVokalMode || w.LangVokalMode) return;
  host_.selectRetypeSelectedWords();
  host_.closeWordViews();
  openForCopying(owner);
}

}  // namespace kv
