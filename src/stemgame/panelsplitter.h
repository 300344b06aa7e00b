#pragma once
// A bar between two panels of a container that the learner drags with the left mouse button.
// The bar is no window of its own: it is the strip the panels leave free, and the owner
// passes the container's mouse and resize events on. All sizes are pixels.
#include "stemgame/splittergeometry.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QRubberBand;

namespace kv::stemgame {

class PanelSplitter : public QObject {  // cSplitter
  Q_OBJECT
 public:
  explicit PanelSplitter(QObject* parent = nullptr);
  ~PanelSplitter() override;

  bool FullDrag() const { return fullDrag_; }
  void setFullDrag(bool on);
  int Orientation() const { return g_.orientation; }
  void setOrientation(int o);
  // Percent. Writing below 0 or above 100 throws VbError 380 and changes nothing.
  float Proportion();
  void setProportion(float percent);
  int Position() const { return g_.position; }
  void setPosition(int pixels);
  bool KeepProportion() const { return g_.keepProportion; }
  void setKeepProportion(bool on) { g_.keepProportion = on; }
  QWidget* Container() const { return container_; }
  void setContainer(QWidget* w) { container_ = w; }
  int SplitterSize() const { return g_.splitterSize; }
  // Below 0 throws VbError 380.
  void setSplitterSize(int pixels);
  // Panel 1 or 2; any other number throws VbError 9.
  int MinimumSize(int panel) const;
  void setMinimumSize(int panel, int pixels);
  int MaximumSize(int panel) const;
  void setMaximumSize(int panel, int pixels);
  void Bind(QWidget* panel1, QWidget* panel2);

  // The container's events; x and y in its coordinates.
  void MouseDown(int button, int shift, int x, int y);
  void MouseMove(int button, int shift, int x, int y);
  void MouseUp(int button, int shift, int x, int y);
  void Resize();

  const SplitterGeometry& geometry() const { return g_; }
  bool dragging() const { return dragging_; }

 signals:
  void BeforeDrag(int x, int y, bool& cancel);

 private:
  bool IsBound() const { return container_ && panel1_ && panel2_; }
  int extent() const;
  void ArrangePanels();
  QRect barRect() const;
  void showDragBar();
  int pointerPosition(int x, int y) const;

  SplitterGeometry g_;
  QPointer<QWidget> container_, panel1_, panel2_;
  bool fullDrag_ = true;
  bool dragging_ = false;
  int startPointer_ = 0;
  int startPosition_ = 0;
  QPointer<QRubberBand> dragBar_;
};

}  // namespace kv::stemgame
