#pragma once
// What the rest of the program may ask of the tips on the canvas overlay. The tips implement
// it (tips/tips.h); the main window's wiring hands it to the callers. Until the tips are
// attached the callers use tipsNone(): no tip is ever on screen.
#include <QString>

namespace kv {

class TipsPort {
 public:
  virtual ~TipsPort() = default;

  // The spelling tip of the current dictionary on the overlay. The tip always follows the
  // current dictionary, whatever path is passed; `kind` "TILVEX", "GAME" or "ONREQUEST" puts
  // the new text up, any other keeps the text shown before. Shows also while a tip is up:
  // callers that must not interrupt one ask tipVisible() first.
  virtual void ShowLexiconTip2(const QString& lexiconPath, const QString& kind) = 0;
  // The vowel tip "KURZ" or "LANG" (kind as above).
  virtual void ShowVokalTip(const QString& vowel, const QString& kind) = 0;
  // The spelling tip of the current dictionary unless a tip is up already (menu key 275,
  // Backspace, Ctrl+H).
  virtual void showLexiconTip() = 0;
  // The vowel tip of the current vowel mode unless a tip is up already (the game's
  // VokalTipTimer).
  virtual void showVokalTip() = 0;
  // The tool bar's tip picture Image1: the vowel tip in a vowel mode, else the spelling tip;
  // nothing while a tip is up.
  virtual void tipPictureClicked() = 0;
  // Whether a tip is on screen (PicAlpha visible), and hiding it.
  virtual bool tipVisible() const = 0;
  virtual void hideTip() = 0;
};

// The stand-in used while no tips are attached.
TipsPort& tipsNone();

}  // namespace kv
