// The display tests/support/xsession.sh gives the tests: an X server of the size asked for,
// with a window manager that frames and activates windows, and keys that reach the control
// with the keyboard focus.
#include "support/xdisplay.h"

#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace kv::test {
namespace {

using XSession = XDisplayTest;

TEST_F(XSession, AShownWindowIsFramedActivatedAndTakesTypedKeys) {
  const QStringList size = qEnvironmentVariable("KV_X11_SCREEN").split(QLatin1Char('x'));
  ASSERT_GE(size.size(), 2);
  EXPECT_EQ(QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio(),
            QSize(size[0].toInt(), size[1].toInt()));

  QWidget window;
  window.setObjectName(QStringLiteral("window"));
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  ASSERT_TRUE(waitTakesKeys(&window));
  // openbox draws a frame around the window: a window system manages it.
  ASSERT_TRUE(waitUntil([&] { return window.frameGeometry() != window.geometry(); }));
  ASSERT_EQ(QApplication::focusWidget(), first);

  ASSERT_TRUE(typeKeys({QStringLiteral("a"), QStringLiteral("Tab"), QStringLiteral("b")}));
  ASSERT_TRUE(waitUntil([&] { return second->text() == QStringLiteral("b"); }));
  EXPECT_EQ(first->text(), QStringLiteral("a"));
  EXPECT_EQ(QApplication::focusWidget(), second);
}

}  // namespace
}  // namespace kv::test
