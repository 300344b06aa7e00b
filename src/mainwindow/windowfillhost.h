#pragma once
// The main window as the host of the filling operations: its tool-bar controls, canvas and events.
#include "fill/fillapi.h"

#include <QPointer>
#include <QProgressBar>

namespace kv {
class frmMain;
class TipsPort;
}

namespace kv {

class WindowFillHost : public HeadlessFillHost {
 public:
  // Takes the window's board and word material, which outlive the window.
  explicit WindowFillHost(frmMain& w);

  CanvasState& board() const override { return board_; }
  WordsState& words() const override { return words_; }

  // The headless host's pump() and pumpPending() ask alive(): false once the window is gone.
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
  TipsPort& tips() const;
  QWidget* find(const QString& name) const;
  QPointer<frmMain> w_;
  CanvasState& board_;
  WordsState& words_;
  int lockDepth_ = 0;
  // Found by name once: a spread reports every tile, and the search by name cost a tenth
  // of a large spread. Found again only if the bar is gone.
  QPointer<QProgressBar> progressBar_;
  qint64 lastProgressPaint_ = -1;  // on the program's clock; -1 before the first
};

// Sends a press and a release of `button` to a control, as a click of the learner would.
void pressControl(QWidget* w, Qt::MouseButton button);

}  // namespace kv
