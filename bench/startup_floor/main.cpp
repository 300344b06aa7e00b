// The plainest Qt program of this kind, for bench/startup_time.sh: one main window with a
// canvas-coloured centre and a tool bar, shown maximised as soon as the application exists.
// Starting it costs what any Qt Widgets program pays before its first window is on the
// screen (loading Qt, connecting to the display, the style, the fonts, the window manager's
// map), so the program's start-up beyond the splash's own waits is compared with it.
// With the argument --label it shows a bare label window of a splash's size instead, which
// the program's splash is compared with; with --caret the main window's tool bar holds a word
// box that takes the focus, so its caret blinks as the program's focused word box does (for
// bench/idle_wakeups.sh under a window manager).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--label")) {
    QLabel label(QStringLiteral("Hallo"));
    label.setWindowTitle(QStringLiteral("startup-floor-label"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(480, 320);
    label.show();
    return app.exec();
  }
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("startup-floor"));
  auto* centre = new QLabel(QStringLiteral("Hallo"));
  centre->setAlignment(Qt::AlignCenter);
  centre->setAutoFillBackground(true);
  window.setCentralWidget(centre);
  QToolBar* tools = window.addToolBar(QStringLiteral("Werkzeuge"));
  tools->addAction(QStringLiteral("Prüfen"));
  if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--caret")) {
    auto* box = new QLineEdit;
    tools->addWidget(box);
    box->setFocus();
  }
  window.showMaximized();
  return app.exec();
}
