/*
 * PanelSplitter keeps its sizes in a SplitterGeometry and places two panels inside the container's
 * contents rect. Setters change the geometry and call Resize, which recomputes it for the current
 * extent and then sets the panels' geometry. A drag runs MouseDown, MouseMove, MouseUp: the press
 * stores the pointer and the bar position, and each move shifts the position by the pointer's
 * travel and clamps it. Each move either re-lays the panels or shows a rubber-band line, and the
 * release places the panels and derives the proportion.
 */
#include "stemgame/panelsplitter.h"

#include "controls/vberror.h"
#include "platform/convert.h"

#include <QRubberBand>
#include <QWidget>

namespace kv::stemgame {

namespace {
void invalidValue() {
  throw VbError(convert::ErrInvalidProperty, convert::errorDescription(convert::ErrInvalidProperty),
                errorSource(QStringLiteral(".cSplitter")));
}
// Maps panel 1 or 2 to index 0 or 1 of the minimum and maximum arrays; any other number throws
// before the array is touched.
int panelIndex(int panel) {
  if (panel != 1 && panel != 2) throw VbError(convert::ErrSubscript, convert::errorDescription(convert::ErrSubscript));
  return panel - 1;
}
}  // namespace

PanelSplitter::PanelSplitter(QObject* parent) : QObject(parent) {}
PanelSplitter::~PanelSplitter() { delete dragBar_; }

void PanelSplitter::setFullDrag(bool on) { fullDrag_ = on; }

void PanelSplitter::setOrientation(int o) {
  if (o == g_.orientation) return;
  g_.orientation = o;
  Resize();
}

// A stored fraction above 1 is cut to 1, so the result never exceeds 100; a fraction of 0.25 reads
// back as 25.
float PanelSplitter::Proportion() {
  if (g_.proportion > 1.0f) g_.proportion = 1.0f;
  return g_.proportion * 100.0f;
}

void PanelSplitter::setProportion(float percent) {
  if (percent < 0.0f || percent > 100.0f) invalidValue();
  g_.proportion = percent / 100.0f;
  Resize();
}

void PanelSplitter::setPosition(int pixels) {
  if (pixels == g_.position) return;
  g_.position = pixels;
  // Clamping comes first, so the proportion is derived from the position the panels actually get.
  g_.clampPosition(extent());
  g_.updateProportion(extent());
  Resize();
}

void PanelSplitter::setSplitterSize(int pixels) {
  if (pixels == g_.splitterSize) return;
  if (pixels < 0) invalidValue();
  g_.splitterSize = pixels;
  Resize();
}

int PanelSplitter::MinimumSize(int panel) const { return g_.minimumSize[size_t(panelIndex(panel))]; }
void PanelSplitter::setMinimumSize(int panel, int pixels) {
  int& v = g_.minimumSize[size_t(panelIndex(panel))];
  if (v == pixels) return;
  v = pixels;
  Resize();
}
int PanelSplitter::MaximumSize(int panel) const { return g_.maximumSize[size_t(panelIndex(panel))]; }
// Unlike setMinimumSize, this does not call Resize; the new maximum applies from the next Resize.
void PanelSplitter::setMaximumSize(int panel, int pixels) { g_.maximumSize[size_t(panelIndex(panel))] = pixels; }

void PanelSplitter::Bind(QWidget* panel1, QWidget* panel2) {
  // The container falls back to panel1's parent only when none was set, and both panels are
  // reparented into it so their geometry is in its coordinates.
  if (!container_ && panel1) container_ = panel1->parentWidget();
  panel1_ = panel1;
  panel2_ = panel2;
  for (QWidget* p : {panel1, panel2})
    if (p && container_ && p->parentWidget() != container_) p->setParent(container_);
  Resize();
}

int PanelSplitter::extent() const {
  if (!container_) return 0;
  // Orientation 2 splits along the width; any other value splits along the height.
  return g_.orientation == 2 ? container_->contentsRect().width() : container_->contentsRect().height();
}

void PanelSplitter::Resize() {
  // Does nothing until the container and both panels exist; a QPointer turns null once its widget
  // is destroyed.
  if (!IsBound()) return;
  g_.resize(extent());
  ArrangePanels();
}

void PanelSplitter::ArrangePanels() {
  if (!IsBound()) return;
  const QRect inner = container_->contentsRect();
  const auto r = g_.panels(inner.width(), inner.height());
  QWidget* panels[2] = {panel1_, panel2_};
  for (int k = 0; k < 2; ++k) {
    // A panel that would get a negative size keeps its place.
    if (r[k].width() < 0 || r[k].height() < 0) continue;
    panels[k]->setGeometry(r[k].translated(inner.topLeft()));
  }
}

int PanelSplitter::pointerPosition(int x, int y) const { return g_.orientation == 2 ? x : y; }

QRect PanelSplitter::barRect() const {
  const QRect inner = container_->contentsRect();
  if (g_.orientation == 2) return QRect(inner.left() + g_.position, inner.top(), g_.splitterSize, inner.height());
  return QRect(inner.left(), inner.top() + g_.position, inner.width(), g_.splitterSize);
}

void PanelSplitter::showDragBar() {
  // The rubber band is created once, as the container's child, and reused on later drags.
  if (!dragBar_) dragBar_ = new QRubberBand(QRubberBand::Line, container_);
  dragBar_->setGeometry(barRect());
  dragBar_->show();
  dragBar_->raise();
}

void PanelSplitter::MouseDown(int button, int, int x, int y) {
  if (button != 1 || !IsBound()) return;
  bool cancel = false;
  // Handlers get cancel by reference; setting it stops the drag before any state changes.
  emit BeforeDrag(x, y, cancel);
  if (cancel) return;
  dragging_ = true;
  // With a press at 100 and the position at 200, a move to 130 gives a position of 230 before
  // clamping.
  startPointer_ = pointerPosition(x, y);
  startPosition_ = g_.position;
  if (!fullDrag_) showDragBar();
}

void PanelSplitter::MouseMove(int, int, int x, int y) {
  if (!IsBound()) return;
  container_->setCursor(g_.orientation == 1 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
  if (!dragging_) return;
  g_.position = startPosition_ + (pointerPosition(x, y) - startPointer_);
  g_.clampPosition(extent());
  // With full drag the panels follow every move; otherwise only the line moves until release.
  if (fullDrag_)
    ArrangePanels();
  else
    showDragBar();
}

void PanelSplitter::MouseUp(int, int, int x, int y) {
  if (!IsBound() || !dragging_) return;
  if (dragBar_) dragBar_->hide();
  g_.position = startPosition_ + (pointerPosition(x, y) - startPointer_);
  g_.clampPosition(extent());
  ArrangePanels();
  // The proportion changes only on release, so moves during a drag leave it as it was.
  g_.updateProportion(extent());
  dragging_ = false;
}

}  // namespace kv::stemgame
