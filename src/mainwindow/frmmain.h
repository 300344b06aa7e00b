#pragma once
// The main window: canvas, tool bar, word box. Subsystems attach their behaviour to its named
// controls when it loads (see mainwindow/subsystems.h).
#include <QMainWindow>

namespace kv {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The window's initialisation: loads the word material, fills the canvas, builds the menus.
  // The window stays hidden until shown.
  void Form_Load();
};

}  // namespace kv
