#pragma once
// The filling operations' host: the main window when it runs, the bare canvas state when it
// does not (session loading in tests, start-up before the window exists).
#include "fill/fillcommands.h"

#include <QPointer>

class QWidget;

namespace kv {

class frmMain;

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
  void showLexiconTip() override {}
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

class WindowFillHost : public HeadlessFillHost {
 public:
  explicit WindowFillHost(frmMain* w);

  QSize area() const override;
  bool pump() override;
  bool pumpPending() override;
  bool alive() const override { return !w_.isNull(); }
  QString countBoxText() const override;
  int allBox() const override;
  void progress(bool visible, const QString& caption) override;
  void toggleButtonsOnPreparing(bool enable) override;
  void enableGameButtons(bool enable) override;
  bool tipVisible() const override;
  void showLexiconTip() override;
  void lockCanvas(bool lock) override;
  void showCancelLabel(bool visible) override;

  void kindButtonRightPress(int kind) override;
  void toggleAllMorphemeLists() override;
  void stemButtonRightPress(double x, double y) override;

  frmMain* window() const { return w_; }

 private:
  QWidget* find(const QString& name) const;
  QPointer<frmMain> w_;
  int lockDepth_ = 0;
};

// The host the operations use: the main window's once it is installed, else a headless one.
MenuHost& fillHost();
void setFillHost(MenuHost* host);  // nullptr: back to the headless host

// The operations for the other subsystems, on fillHost().
bool Refill();
bool Refill_Vokals();
bool RefillWithSpecNum(int n);

}  // namespace kv
