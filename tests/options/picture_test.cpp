// Each page at the dialog's size: every control of the page lies inside the page area, and
// the pictures are kept in the build folder for a look.
#include "optionsfixture.h"

#include <QApplication>
#include <QStackedWidget>

using namespace kv;
using namespace kv::test;

TEST_F(OptionsTest, EveryPageFitsTheDialog) {
  dlg->show();
  auto* area = dlg->pages();
  EXPECT_GE(dlg->width(), 622);
  EXPECT_GE(dlg->height(), 456);
  for (int i = 1; i <= 6; ++i) {
    barMainClick(i);
    QApplication::processEvents();
    QWidget* page = area->currentWidget();
    const QRect inside = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(page)) continue;
      const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
      EXPECT_TRUE(inside.contains(r)) << page->objectName().toStdString() << " " << w->objectName().toStdString();
      // Captions are not cut off.
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
      }
    }
    EXPECT_TRUE(dlg->grab().save(QStringLiteral(KV_BINARY_DIR "/options-page%1.png").arg(i)));
  }
  dlg->hide();
}
