#pragma once
// The filling operations' host when no window is attached: the bare canvas state (session
// loading in tests, start-up before the window exists). The main window installs its own.
#include "fill/fillcommands.h"

namespace kv {

// No window: the canvas state alone; events still run, nothing shows.
class HeadlessFillHost : public MenuHost {
 public:
  QSize area() const override;
  bool pump() override;
  bool pumpPending() override;
  bool alive() const override { return true; }
  void busyPointer(bool on) override;
  QString countBoxText() const override;
  int allBox() const override { return 0; }
  void progress(bool, const QString&) override {}
  void toggleButtonsOnPreparing(bool) override {}
  void enableGameButtons(bool) override {}
  bool tipVisible() const override { return false; }
  void showLexiconTip() override;
  void lockCanvas(bool) override {}
  void showCancelLabel(bool) override {}
  bool cancelRequested() const override;
  void setCancelRequested(bool on) override;

  void pressKindButton(int kind) override;
  void kindButtonRightPress(int) override {}
  void toggleAllMorphemeLists() override {}
  void stemButtonRightPress(double, double) override {}
  void eraseAllOfKind(quint32 back) override;
  void initCapOfKind(quint32 back) override;

};

// The host the operations use: the main window's once it is installed, else a headless one.
MenuHost& fillHost();
void setFillHost(MenuHost* host);  // nullptr: back to the headless host

// The operations for the other subsystems, on fillHost().
bool Refill();
bool Refill_Vokals();
bool RefillWithSpecNum(int n);

}  // namespace kv
