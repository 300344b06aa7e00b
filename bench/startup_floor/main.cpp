// The plainest Qt program of this kind, for bench/startup_time.sh: one main window with a
// canvas-coloured centre and a tool bar, shown maximised as soon as the application exists.
// Starting it costs what any Qt Widgets program pays before its first window is on the
// screen (loading Qt, connecting to the display, the style, the fonts, the window manager's
// map), so the program's start-up beyond the splash's own waits is compared with it.
// With the argument --label it shows a bare label window of a splash's size instead, which
// the program's splash is compared with.
#include <QApplication>
#include <QLabel>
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
  window.addToolBar(QStringLiteral("Werkzeuge"))->addAction(QStringLiteral("Prüfen"));
  window.showMaximized();
  return app.exec();
}
