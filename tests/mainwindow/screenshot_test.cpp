#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "core/corestate.h"
#include "mainwindow/mainwindow.h"
#include "support/fakes.h"

#include <QDir>
#include <QPixmap>

using namespace kv;

// The window after start-up with the shipped word material and the default settings, laid out
// as a maximised window on two screens: every tile lies above the tool bar and inside the
// window. The pictures are kept in the build folder for a look.
TEST(MainWindowPicture, StartUpOnTwoScreens) {
  struct Screen {
    int code;
    QSize client;
    const char* file;
  };
  const Screen screens[] = {{2, QSize(1024, 705), "mainwindow-1024x768.png"},
                            {1, QSize(1920, 1017), "mainwindow-1920x1080.png"}};
  for (const Screen& s : screens) {
    test::TempEnv env(QStringLiteral(KV_SOURCE_DIR "/data"));
    test::Fakes fakes;
    fakes.clock.manual = true;  // the activation starts the tip's timer: no tip in the picture
    setRandom(nullptr);
    CoreState start;
    start.ScreenResolutionCode = s.code;
    MainWindow w(canvasState(), wordsState());
    w.setStartState(start);
    w.prepare();
    ASSERT_FALSE(w.loadEnded());
    w.resize(s.client);
    w.show();
    w.layOut();
    w.activate();
    const int toolBarTop = w.toolBar()->y();
    EXPECT_EQ(toolBarTop, s.client.height() - w.toolBar()->height());
    const auto& coll = canvasState().MorphemeColl;
    ASSERT_GT(coll.Count(), 40);
    // Each kind button tells how many tiles of its kind lie on the canvas.
    int perKind[3] = {0, 0, 0};
    for (const auto& t : coll) {
      const int k = kindOfColor(t->BGColor());
      ASSERT_GE(k, 0) << t->txt().toStdString();
      ++perKind[k];
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(canvasState().counters.value(k), perKind[k]) << "kind " << k;
    EXPECT_EQ(canvasState().counters.value(3), coll.Count());
    for (const auto& t : coll) {
      EXPECT_GE(t->yTop(), 0) << t->txt().toStdString();
      EXPECT_LE(t->yTop() + MorphemeTile::Height, toolBarTop) << t->txt().toStdString();
      EXPECT_LE(t->xLeft() + t->Extent(), s.client.width()) << t->txt().toStdString();
    }
    const QString out = QStringLiteral(KV_BINARY_DIR "/") + QString::fromLatin1(s.file);
    EXPECT_TRUE(w.grab().save(out));
    w.close();
  }
}
