#pragma once
// The main window as the host of the filling operations: its tool-bar controls, canvas and events.
#include "fill/fillapi.h"
#include "mainwindow/toolbarview.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>

namespace kv {
class MainWindow;
struct MainWindowControls;
class SteppedWork;
class TipsPort;
}  // namespace kv

namespace kv {

class WindowFillHost : public HeadlessFillHost {
 public:
  // Takes the window's board and word material, which outlive the window.
  explicit WindowFillHost(MainWindow& w);
  ~WindowFillHost() override;

  CanvasState& board() const override { return board_; }
  WordsState& words() const override { return words_; }

  bool alive() const override { return !w_.isNull(); }
  // The steps run from the event loop; the work stays with the host, so a window closed
  // meanwhile lets it end (it finds the window gone and puts every tile back).
  void runSteps(Step step, std::function<void()> done) override;
  QString countBoxText() const override;
  int allBox() const override;
  void render(const SpreadView& view) override;
  bool tipVisible() const override;
  QRect coveredPart() const override;
  ShownPart shownPart() const override;
  void showLexiconTip() override;
  void lockCanvas(bool lock) override;

  void toggleSourceList(int kind) override;
  void toggleAllMorphemeLists() override;
  void chooseStemLists() override;

  MainWindow* window() const;

 private:
  TipsPort& tips() const;
  // Hands the spread's latest report to the tool bar.
  void handProgress();
  const MainWindowControls& controls() const;
  QPointer<MainWindow> w_;
  CanvasState& board_;
  WordsState& words_;
  int lockDepth_ = 0;
  std::unique_ptr<SteppedWork> work_;
  // What the window shows of a spread now (the default: no spread).
  SpreadView shown_;
  // The report last handed to the tool bar.
  ProgressView handed_;
  qint64 lastProgressPaint_ = -1;  // on the program's clock; -1 before the first
  // A report waits for the next pass of events; the call goes with the host.
  bool progressPending_ = false;
  QObject progressLater_;
};

}  // namespace kv
