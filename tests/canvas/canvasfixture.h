#pragma once
// The canvas attached to a bare host window (the canvas widget and the controls the canvas
// works with, no main window), headless, with the side effects faked. Tiles are laid by hand
// so each case starts from a known canvas.
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/canvasview.h"
#include "canvas/drag.h"
#include "canvas/menus.h"
#include "canvas/mousehandler.h"
#include "core/settingsstore.h"
#include "mainwindow/canvaswiring.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/menucomponent.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"
#include "support/menulooks.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace kv::test {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settingsarea::reload();
    log::setPath(env.home() + "/errors.log");
    log::setEnabled(true);
    buildHost();
    ASSERT_TRUE(attachCanvas(*host, controls, canvasState(), ports));
    // A known start: no tiles, all kinds shown, counters at 0, menus built, ring cleared.
    ClearCanvas(canvasState());
    for (int k = 0; k < 3; ++k) canvasState().counters.reset(k);
    RecallFilter(canvasState(), 3);
    registerMenuLooks(canvasState());
    CreateMenus(canvasState());
    ClearCollBuffer(canvasState());
    settings().setCheck(QStringLiteral("SoundOnActions"), 1);
    settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
    settings().setCheck(QStringLiteral("MoveableInFilter"), 1);
  }
  void TearDown() override {
    MenuComponent::setChooser(nullptr);
    host.reset();
    log::setEnabled(false);
  }

  // Just the controls the canvas attaches to.
  void buildHost() {
    host = std::make_unique<QWidget>();
    host->resize(1024, 768);
    controls.canvas = new CanvasView(canvasState(), host.get());
    controls.canvas->setGeometry(0, 0, 1024, 700);
    for (QAbstractButton*& b : controls.kinds) b = new QToolButton(host.get());
    for (QAbstractButton*& b : controls.dragModes) b = new QToolButton(host.get());
    controls.tileCount = new QLineEdit(host.get());
  }

  TileRef lay(int kind, int x, int y, const QString& text) {
    auto t = CanvasDrawTilvex(canvasState(), x, y, text, backOfKind(kind), textOfKind(kind));
    canvasState().counters.addOne(kind);
    canvasState().counters.updateTotal();
    return t;
  }
  QString caption(int k) const { return canvasState().counters.caption(k); }
  int tiles() const { return canvasState().MorphemeColl.Count(); }
  QAbstractButton* kindButton(int k) const { return controls.kinds[k]; }
  QString logText() const {
    QFile f(env.home() + "/errors.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The next menu shown picks the item at this path of captions, opening the submenus on the
  // way as the learner's pointer would; an empty path dismisses the menu.
  void choose(const QStringList& path) {
    MenuComponent::setChooser([this, path](MenuComponent& cp) -> long {
      shownMenu = cp.currentName();
      if (path.isEmpty()) return 0;
      for (int i = 1; i < path.size(); ++i) cp.openSubmenu(cp.findPath(path.mid(0, i)));
      return cp.findPath(path);
    });
  }

  TempEnv env;
  Fakes fakes;
  Ports ports;                    // no word box attached: the stand-in
  std::unique_ptr<QWidget> host;  // the window the canvas is attached to
  CanvasControls controls;        // its controls
  QString shownMenu;
};

}  // namespace kv::test
