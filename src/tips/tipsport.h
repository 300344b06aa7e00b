#pragma once
// What the rest of the program may ask of the tips on the canvas overlay. The tips implement
// it; the main window's wiring hands it to the callers. Until the tips are attached the
// callers use tipsNone(): no tip is ever on screen.
#include <QString>

namespace kv {

class TipsPort {
 public:
  virtual ~TipsPort() = default;

  // The spelling tip of a dictionary on the overlay (kind "GAME" from the game's tip timer,
  // otherwise the canvas's own requests).
  virtual void ShowLexiconTip2(const QString& lexiconPath, const QString& kind) = 0;
  // The spelling tip of the current dictionary (menu, Backspace, Ctrl+H).
  virtual void showLexiconTip() = 0;
  // The vowel tip of the current vowel mode.
  virtual void showVokalTip() = 0;
  // Whether a tip is on screen (PicAlpha visible), and hiding it.
  virtual bool tipVisible() const = 0;
  virtual void hideTip() = 0;
};

// The stand-in used while no tips are attached.
TipsPort& tipsNone();

}  // namespace kv
