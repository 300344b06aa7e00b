#pragma once
// What the tips need of the window around them: the canvas the overlay lies on, the current
// dictionary and vowel mode of the word sets, and whether one of the windows that keep the
// spelling-tip timer waiting (memory game, stem game, word finder) is loaded, or a menu or a
// held key keeps it waiting.
//
// The main window's wiring provides one; tests provide a scripted one.
#include <QSize>
#include <QString>

class QWidget;

namespace kv {

class TipsHost {
 public:
  virtual ~TipsHost() = default;
  // The tile canvas picCanvas: the overlay PicAlpha is its child and shows it faintly.
  virtual QWidget* canvas() const = 0;
  // How much of the canvas shows: its width, and its height above what lies over its lower
  // part (the tool bar). The whole canvas unless the host says otherwise.
  virtual QSize canvasShown() const;
  // LexiconPath of the word sets.
  virtual QString lexiconPath() const = 0;
  virtual bool kurzVokalMode() const = 0;
  virtual bool langVokalMode() const = 0;
  // Whether the stem game, the word finder or the memory game is open.
  virtual bool stemGameFinderOrMemoryIsLoaded() const = 0;
  // Whether a menu is open or a key is held down: the learner is in the middle of something a
  // reader is telling.
  virtual bool menuOpenOrKeyHeld() const = 0;
};

}  // namespace kv
