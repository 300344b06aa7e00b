#include "controls/dialoghandlers.h"
#include "controls/ccommondialog.h"
#include "controls/syscolor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "support/modal.h"

using namespace kv;

using kv::test::whenShown;

TEST(QtDialogs, SaveDialogTakesTitleFiltersAndExtension) {
  controls::installDialogHandlers();
  QTemporaryDir dir;
  CommonDialog d;
  d.setDialogTitle(QStringLiteral("Richtige Wörter speichern"));
  d.setInitDir(dir.path());
  d.setFilter(QStringLiteral("Text files (*.txt)|*.txt|Alle|*.*"));
  d.setFilterIndex(2);
  d.setDefaultExt(QStringLiteral("*.txt"));
  d.setFlags(6144);
  whenShown([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Richtige Wörter speichern"));
    EXPECT_EQ(f->nameFilters(), (QStringList{"Text files (*.txt)", "Alle (*.*)"}));
    EXPECT_EQ(f->selectedNameFilter(), QStringLiteral("Alle (*.*)"));
    EXPECT_TRUE(f->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(f->defaultSuffix(), QStringLiteral("txt"));
    // Typed into the name field: selectFile() leaves a field that has the focus alone, and
    // the field has it once the dialog is active.
    auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(dir.path() + "/liste");
    QMetaObject::invokeMethod(f, "accept");
  });
  ASSERT_TRUE(d.ShowSave());
  EXPECT_EQ(d.Filename(), dir.path() + "/liste.txt");
  EXPECT_EQ(d.FileTitle(), QStringLiteral("liste.txt"));
  EXPECT_EQ(d.FilterIndex(), 2);
}

TEST(QtDialogs, OpenCancelAndColour) {
  controls::installDialogHandlers();
  CommonDialog d;
  d.setFlags(512);
  whenShown([](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fileMode(), QFileDialog::ExistingFiles);
    f->reject();
  });
  EXPECT_FALSE(d.ShowOpen());

  CommonDialog c;
  c.setColor(RGB(10, 20, 30));
  c.setFlags(258);
  whenShown([](QWidget* w) {
    auto* dlg = qobject_cast<QColorDialog*>(w);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->currentColor(), QColor(10, 20, 30));
    dlg->setCurrentColor(QColor(1, 2, 3));
    dlg->accept();
  });
  ASSERT_TRUE(c.ShowColor());
  EXPECT_EQ(c.Color(), RGB(1, 2, 3));
}

TEST(CommonDialog, CentreDialogOnTheWorkArea) {
  CommonDialog d;
  QWidget w;
  w.resize(100, 60);
  d.CentreDialog(&w, nullptr);
  int l, t, wd, h;
  d.GetDialogSize(&w, l, t, wd, h);
  const QRect area = w.screen()->availableGeometry();
  EXPECT_EQ(QPoint(l + wd / 2, t + h / 2), QPoint(area.left() + area.width() / 2, area.top() + area.height() / 2));
}
