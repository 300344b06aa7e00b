#pragma once
// The parts of a filling host that need no window: the canvas procedures and the placers' stop
// request; long work runs to its end before the call returns. The main window's host builds on it, and so do the
// tests'; the board and the word material are the deriving host's to hand.
#include "fill/fillcommands.h"

namespace kv {

// No window: nothing shows.
class HeadlessFillHost : public MenuHost {
 public:
  QSize area() const override;
  bool alive() const override { return true; }
  void busyPointer(bool on) override;
  QString countBoxText() const override;
  int allBox() const override { return 0; }
  void render(const SpreadView&) override {}
  bool tipVisible() const override { return false; }
  void showLexiconTip() override;
  void lockCanvas(bool) override {}
  bool cancelRequested() const override;
  void setCancelRequested(bool on) override;

  void pressKindButton(int kind) override;
  void toggleSourceList(int) override {}
  void toggleAllMorphemeLists() override {}
  void chooseStemLists() override {}
  void eraseAllOfKind(quint32 back) override;
  void initCapOfKind(quint32 back) override;
};

}  // namespace kv
