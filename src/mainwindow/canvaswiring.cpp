// Attaches the tile canvas to the main window's named controls: the canvas widget, the kind
// buttons, the drag-mode buttons, the count box and the word box.
#include "canvas/btnmove.h"
#include "canvas/canvaserror.h"
#include "platform/log.h"
#include "canvas/canvasops.h"
#include "canvas/canvasview.h"
#include "canvas/drag.h"
#include "canvas/menus.h"
#include "canvas/mousehandler.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/menucomponent.h"
#include "words/dropper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace kv {

namespace {

// The pointer of the word-check mode: a small square within a square.
QCursor iconPointer() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(8, 8, 15, 15);
  p.drawRect(13, 13, 5, 5);
  p.setPen(Qt::white);
  p.drawRect(9, 9, 13, 13);
  p.end();
  return QCursor(pm, 16, 16);
}

void syncProxy(BtnMove* proxy, CanvasView* view) {
  if (!proxy) return;
  const DragState& d = dragState();
  static bool carrying = false;
  if (d.visible) {
    proxy->setBackColor(toQColor(d.back));
    proxy->setForeColor(toQColor(d.fore));
    proxy->setCaption(d.caption);
    proxy->resize(proxy->width(), 26);
    proxy->move(d.left, d.top);
    proxy->show();
    proxy->raise();
  } else {
    proxy->hide();
  }
  // While a tile is carried to the word box the pointer shows the proxy.
  const bool carry = d.visible && d.toWordBox;
  if (carry != carrying && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (carry)
      QApplication::setOverrideCursor(QCursor(proxy->grab()));
    else
      QApplication::restoreOverrideCursor();
    carrying = carry;
  }
  Q_UNUSED(view);
}

}  // namespace

void wireCanvas(frmMain& w, const Ports&) {
  auto& s = canvasState();
  QPointer<frmMain> win(&w);
  auto* view = w.findChild<CanvasView*>(QStringLiteral("picCanvas"));
  if (!view) {
    WriteLog(QStringLiteral("Error 91 (Object variable or With block variable not set) 0 in procedure wireCanvas of Form frmMain"));
    return;
  }
  QPointer<CanvasView> pv(view);
  s.canvasWidget = view;
  s.surface.onChanged = [pv] {
    if (pv) pv->update();
  };
  s.surface.resize(s.surface.size().expandedTo(view->size()));
  s.clientSize = [win] { return win ? win->size() : QSize(); };

  QObject::connect(view, &CanvasView::canvasMouseDown, view,
                   [](int b, int sh, double x, double y) { picCanvas_MouseDown(b, sh, x, y); });
  QObject::connect(view, &CanvasView::canvasMouseMove, view,
                   [](int b, int sh, double x, double y) { picCanvas_MouseMove(b, sh, x, y); });
  QObject::connect(view, &CanvasView::canvasMouseUp, view,
                   [](int b, int sh, double x, double y) { picCanvas_MouseUp(b, sh, x, y); });

  auto* proxy = view->findChild<BtnMove*>(QStringLiteral("BtnMove1"));
  if (!proxy) {
    proxy = new BtnMove(view);
    proxy->setObjectName(QStringLiteral("BtnMove1"));
  }
  proxy->hide();
  QPointer<BtnMove> pp(proxy);

  // Kind buttons: the pressed one is the filter, the captions are the counters.
  QPointer<QAbstractButton> kind[4];
  for (int k = 0; k < 4; ++k) {
    kind[k] = w.findChild<QAbstractButton*>(QStringLiteral("OptType(%1)").arg(k));
    if (!kind[k]) continue;
    kind[k]->setCheckable(true);
    QObject::connect(kind[k].data(), &QAbstractButton::clicked, view, [k] {
      auto& st = canvasState();
      if (st.filter == k) {
        if (st.onFilterChanged) st.onFilterChanged();
        return;
      }
      st.filter = k;
      if (st.onFilterChanged) st.onFilterChanged();
      OptType_Click(k);
    });
  }
  auto syncKinds = [kind] {
    const auto& st = canvasState();
    for (int k = 0; k < 4; ++k)
      if (kind[k]) {
        kind[k]->setChecked(st.filter == k);
        kind[k]->setText(st.counters.caption(k));
      }
  };
  s.onFilterChanged = syncKinds;
  s.counters.onChanged = syncKinds;
  syncKinds();

  // Drag-mode buttons.
  QPointer<QAbstractButton> mode[2];
  for (int i = 0; i < 2; ++i) {
    mode[i] = w.findChild<QAbstractButton*>(QStringLiteral("Option1(%1)").arg(i));
    if (!mode[i]) continue;
    mode[i]->setCheckable(true);
    QObject::connect(mode[i].data(), &QAbstractButton::clicked, view, [i] {
      dragState().modeButton = i;
      Option1_Click(i);
    });
  }
  if (mode[1] && !mode[0]) mode[1]->setChecked(true);
  s.onProxyChanged = [pp, pv, mode] {
    syncProxy(pp, pv);
    const int m = dragState().modeButton;
    for (int i = 0; i < 2; ++i)
      if (mode[i] && mode[i]->isChecked() != (m == i)) mode[i]->setChecked(m == i);
  };
  s.onProxyChanged();
  s.setCanvasPointer = [pv](bool icon) {
    if (pv) icon ? pv->setCursor(iconPointer()) : pv->unsetCursor();
  };

  QPointer<QLineEdit> text1 = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
  s.countBoxText = [text1] { return text1 ? text1->text() : QString(); };

  // The word box takes tiles carried onto it in the word-check mode.
  QPointer<QWidget> wordBox = w.findChild<QWidget*>(QStringLiteral("Dropper1"));
  s.overWordBox = [wordBox, pv](double x, double y) {
    if (!wordBox || !pv || !wordBox->isVisible()) return false;
    const QPoint global = pv->mapToGlobal(QPoint(int(x), int(y)));
    return wordBox->rect().contains(wordBox->mapFromGlobal(global));
  };

  // Until the word box hooks its own handling, a tile carried over it lights its bar.
  if (!s.dragOverWordBox) {
    QPointer<Dropper> dropper = qobject_cast<Dropper*>(wordBox.data());
    s.dragOverWordBox = [dropper](int state) {
      if (!dropper) return;
      if (state == 0)
        dropper->Highlight();
      else if (state == 1)
        dropper->UnHighlight();
    };
  }

  s.CP().setOwner(view);
}

}  // namespace kv
