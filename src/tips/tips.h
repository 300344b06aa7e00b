#pragma once
// The tips on the canvas overlay: the spelling tip of the current dictionary and the vowel tip
// of the vowel mode, put up on PicAlpha on request (tip picture, menu, Backspace, Ctrl+H) and
// by the tip timers, hidden by a click on the panel.
#include "tips/tipfiles.h"
#include "tips/tipshost.h"
#include "words/tipsport.h"

#include <QObject>
#include <QPointer>

namespace kv {

class PicAlpha;
class TimerComponent;

class Tips : public QObject, public TipsPort {
  Q_OBJECT
 public:
  // Takes the overlay the window built (`overlay`), or builds PicAlpha inside the host's
  // canvas when none is given.
  explicit Tips(TipsHost& host, PicAlpha* overlay = nullptr, QObject* parent = nullptr);
  ~Tips() override;

  PicAlpha* overlay() const;

  void ShowLexiconTip2(const QString& lexiconPath, const QString& kind) override;
  void ShowVokalTip(const QString& vowel, const QString& kind) override;
  void showLexiconTip() override;
  void showVokalTip() override;
  void tipPictureClicked() override;
  bool tipVisible() const override;
  void hideTip() override;

  // The ticks of the two timers the tips handle. TipTimer waits while a memory game, stem
  // game or word finder is loaded, and, looking again soon, while a menu is open or a key held
  // down, then shows the spelling tip unless one is up and stops;
  // VokalTipTimer shows the vowel tip of the mode unless one is up and stops.
  void showSpellingTipOnTime(TimerComponent* timer);  // TipTimer_Tick
  void showVowelTipOnTime(TimerComponent* timer);     // VokalTipTimer_Tick
  // Connects the timers' ticks to the handlers above (either may be null).
  void attachTimers(TimerComponent* tipTimer, TimerComponent* vokalTipTimer);

 private:
  void putUp(const QString& text, const QString& kind);
  // Puts the tip up, or tells the learner that its file `fileName` is missing or damaged.
  void putUpOrReport(const TipText& t, const QString& fileName, const QString& kind);
  // "KURZ" or "LANG" in a vowel mode, else "".
  QString vowelOfMode() const;

  TipsHost& host_;
  QPointer<PicAlpha> overlay_;
};

}  // namespace kv
