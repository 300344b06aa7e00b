// Every dialog fits the screen it opens on (the test main fits them as the program's start
// does): its frame lies in the screen's available geometry.
#include "controls/screenfit.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace kv;

namespace {

QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A dialog laid out by hand, as the designed windows are: a column of fields down its whole
// height, a box to tick beside the last, and a row of two buttons along its bottom.
struct Designed {
  std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
  QList<QLineEdit*> fields;
  QCheckBox* tick = nullptr;
  QPushButton *ok = nullptr, *cancel = nullptr;

  explicit Designed(QSize size) {
    dialog->setFixedSize(size);
    const int rows = (size.height() - 60) / 30;
    for (int i = 0; i < rows; ++i) {
      auto* f = new QLineEdit(dialog.get());
      f->setObjectName(QStringLiteral("field%1").arg(i));
      f->setGeometry(10, 10 + 30 * i, 200, 24);
      fields << f;
    }
    tick = new QCheckBox(QStringLiteral("Merken"), dialog.get());
    tick->setGeometry(10, size.height() - 36, 120, 24);
    ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    ok->setGeometry(size.width() - 180, size.height() - 36, 80, 26);
    cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog.get());
    cancel->setGeometry(size.width() - 90, size.height() - 36, 80, 26);
  }
  QScrollArea* area() const { return dialog->findChild<QScrollArea*>(QStringLiteral("screenFitArea")); }
};

// The room a shown window's client has: the available geometry less its frame.
QSize roomFor(const QWidget* w) { return room().size() - (w->frameGeometry().size() - w->size()); }

// Whole in the window and not clipped by the scroll area or anything else.
bool wholeInView(const QWidget* w) {
  const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  return w->window()->rect().contains(inWindow) && w->visibleRegion().boundingRect() == w->rect();
}

}  // namespace

// A dialog whose designed size fits keeps it and its controls where they were designed.
TEST(ScreenFit, ADialogThatFitsKeepsItsDesignedSize) {
  Designed d(QSize(400, 300));
  const QRect field = d.fields.last()->geometry();
  d.dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.dialog.get(), kv::test::kHangDeadlineMs));
  EXPECT_EQ(d.dialog->size(), QSize(400, 300));
  EXPECT_EQ(d.area(), nullptr);
  EXPECT_EQ(d.fields.last()->parentWidget(), d.dialog.get());
  EXPECT_EQ(d.fields.last()->geometry(), field);
  EXPECT_EQ(d.ok->geometry(), QRect(220, 264, 80, 26));
}

// Taller and wider than the screen's room: the dialog takes the room, its controls scroll in
// it, the row of buttons stays at its lower right edge with its designed gaps, Tab walks the
// controls in their designed order and brings each into view, and the box beside the buttons
// scrolls with the fields.
TEST(ScreenFit, ADialogLargerThanTheScreenScrollsWithItsButtonsInView) {
  const QSize designed = room().size() + QSize(100, 200);
  Designed d(designed);
  d.fields.first()->setFocus();
  d.dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.dialog.get(), kv::test::kHangDeadlineMs));
  const QSize fitted = roomFor(d.dialog.get());
  EXPECT_EQ(d.dialog->size(), fitted);
  EXPECT_TRUE(room().contains(d.dialog->frameGeometry()));
  ASSERT_NE(d.area(), nullptr);
  EXPECT_TRUE(d.area()->widget()->isAncestorOf(d.tick));
  for (QPushButton* b : {d.ok, d.cancel}) {
    EXPECT_TRUE(wholeInView(b)) << b->text().toStdString();
    EXPECT_EQ(b->parentWidget(), d.dialog.get());
  }
  EXPECT_EQ(d.cancel->geometry().bottomRight(), QPoint(fitted.width() - 11, fitted.height() - 11));
  EXPECT_EQ(d.ok->geometry().left(), d.cancel->geometry().left() - 90);

  // Tab in the order designed, each control it reaches in view.
  ASSERT_TRUE(kv::test::waitUntil([&] { return QApplication::focusWidget() == d.fields.first(); }));
  QList<QWidget*> walked{QApplication::focusWidget()};
  for (int i = 0; i < d.fields.size() + 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << QApplication::focusWidget();
    const QWidget* f = walked.last();
    EXPECT_TRUE(wholeInView(f)) << f->objectName().toStdString() << " at " << f->mapTo(d.dialog.get(), QPoint()).y()
                                << " in a window " << d.dialog->height() << " high, the area "
                                << d.area()->viewport()->height() << " high";
  }
  QList<QWidget*> designedOrder(d.fields.begin(), d.fields.end());
  designedOrder << d.tick << d.ok << d.cancel;
  EXPECT_EQ(walked, designedOrder);

  // Shown again, it is fitted as before.
  d.dialog->hide();
  d.dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.dialog.get(), kv::test::kHangDeadlineMs));
  EXPECT_EQ(d.dialog->size(), fitted);
  EXPECT_TRUE(wholeInView(d.ok));
}

// A dialog that may be resized, whose controls have their room in less, only shrinks.
TEST(ScreenFit, AResizableDialogWhoseControlsFitOnlyShrinks) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new QLineEdit(&dialog);
  layout->addWidget(field);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  dialog.resize(room().size() + QSize(300, 300));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kv::test::kHangDeadlineMs));
  EXPECT_EQ(dialog.size(), roomFor(&dialog));
  EXPECT_EQ(dialog.findChild<QScrollArea*>(QStringLiteral("screenFitArea")), nullptr);
  EXPECT_TRUE(wholeInView(ok));
  EXPECT_EQ(field->parentWidget(), &dialog);
}
