#pragma once
// The parts of a filling host that need no window: the canvas procedures, the event pump and
// the placers' stop request. The main window's host builds on it, and so do the tests'; the
// board and the word material are the deriving host's to hand.
#include "fill/fillcommands.h"

namespace kv {

// No window: events still run, nothing shows.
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

}  // namespace kv
