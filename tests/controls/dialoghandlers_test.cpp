/*
 * Runs the question functions against the real Qt file and colour dialogs that
 * installDialogHandlers hooks in, with whenShown acting on each dialog as it appears: checking its
 * settings, typing a name, then accepting or rejecting it. The value returned once the dialog
 * closes is then compared, so each test covers both how a question's settings reach the Qt dialog
 * and how its result comes back.
 */
#include "controls/dialoghandlers.h"
#include "controls/commondialogs.h"
#include "controls/syscolor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "support/a11yevents.h"
#include "support/modal.h"
#include "support/printers.h"

using namespace kv;

using kv::test::A11yUpdate;
using kv::test::A11yUpdates;
using kv::test::waitUntil;
using kv::test::whenShown;

TEST(QtDialogs, SaveDialogTakesTitleFiltersAndExtension) {
  controls::installDialogHandlers();
  QTemporaryDir dir;
  whenShown([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Richtige Wörter speichern"));
    // The Alle|*.* pair shows as Alle (*.*), and the first pair is preselected.
    EXPECT_EQ(f->nameFilters(), (QStringList{"Text files (*.txt)", "Alle (*.*)"}));
    EXPECT_EQ(f->selectedNameFilter(), QStringLiteral("Text files (*.txt)"));
    // Flags 6144 ask for no overwrite prompt, so Qt's own confirmation is switched off.
    EXPECT_TRUE(f->testOption(QFileDialog::DontConfirmOverwrite));
    // The default extension given as *.txt reaches Qt as txt, which is why the typed liste returns
    // as liste.txt.
    EXPECT_EQ(f->defaultSuffix(), QStringLiteral("txt"));
    // Typed into the name field: selectFile() leaves a field that has the focus alone, and
    // the field has it once the dialog is active.
    auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(dir.path() + "/liste");
    QMetaObject::invokeMethod(f, "accept");
  });
  EXPECT_EQ(askSaveFile({.title = QStringLiteral("Richtige Wörter speichern"),
                         .filter = QStringLiteral("Text files (*.txt)|*.txt|Alle|*.*"),
                         .startFolder = dir.path(),
                         .defaultExt = QStringLiteral("*.txt"),
                         .flags = 6144}),
            dir.path() + "/liste.txt");
}

TEST(QtDialogs, OpenCancelAndColour) {
  controls::installDialogHandlers();
  whenShown([](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(f);
    // askOpenFiles puts the dialog in ExistingFiles mode, and a reject makes the call return
    // nullopt.
    EXPECT_EQ(f->fileMode(), QFileDialog::ExistingFiles);
    f->reject();
  });
  EXPECT_EQ(askOpenFiles({}), std::nullopt);

  whenShown([](QWidget* w) {
    auto* dlg = qobject_cast<QColorDialog*>(w);
    ASSERT_TRUE(dlg);
    // RGB(10, 20, 30) opens the dialog on QColor(10, 20, 30), and the chosen QColor(1, 2, 3)
    // returns as RGB(1, 2, 3), so channels map in order both ways.
    EXPECT_EQ(dlg->currentColor(), QColor(10, 20, 30));
    dlg->setCurrentColor(QColor(1, 2, 3));
    dlg->accept();
  });
  EXPECT_EQ(askColor(RGB(10, 20, 30), nullptr), quint32(RGB(1, 2, 3)));
}

// An open dialog takes a typed name that exists as typed as it stands, also one without an
// extension (a chapter saved without one); the default extension goes only to a name without a
// dot that does not exist so.
TEST(QtDialogs, OpenTakesANameThatExistsAsTyped) {
  controls::installDialogHandlers();
  QTemporaryDir dir;
  for (const char* name : {"kapitel-03", "brief.txt"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Es war einmal.");
  }
  // Trace: brief does not exist and has no dot, so .txt is added and brief.txt opens; fehlt exists
  // in neither form yet still becomes fehlt.txt, since no must-exist flag is passed.
  const std::pair<const char*, const char*> cases[] = {
      {"kapitel-03", "kapitel-03"}, {"brief", "brief.txt"}, {"brief.txt", "brief.txt"}, {"fehlt", "fehlt.txt"}};
  for (const auto& [typed, opened] : cases) {
    whenShown([&](QWidget* w) {
      auto* f = qobject_cast<QFileDialog*>(w);
      ASSERT_TRUE(f);
      auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name);
      name->setText(dir.filePath(QLatin1String(typed)));
      QMetaObject::invokeMethod(f, "accept");
    });
    EXPECT_EQ(askOpenFile({.title = QStringLiteral("Text auswählen"),
                           .filter = QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*)|*"),
                           .startFolder = dir.path(),
                           .defaultExt = QStringLiteral(".txt")}),
              dir.filePath(QLatin1String(opened)))
        << typed;
  }
}

// A reader meets a file dialog at the field a name is typed into, by that field's name: no
// nameless control takes the focus first.
TEST(QtDialogs, AFileDialogOpensWithTheFocusOnTheNamedFileNameField) {
  controls::installDialogHandlers();
  QTemporaryDir dir;
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    A11yUpdates told;
    QStringList focused;
    QLineEdit* name = nullptr;
    whenShown([&](QWidget* w) {
      name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name);
      // Waits for both the field's focus and a Focus update naming it, since the field gets the
      // focus only after the dialog has shown.
      ASSERT_TRUE(waitUntil([&] { return name->hasFocus() && told.count(QAccessible::Focus, name) > 0; }));
      for (const A11yUpdate& e : told.events())
        if (e.type == QAccessible::Focus)
          focused << QStringLiteral("%1 '%2'").arg(e.object ? e.object->objectName() : QStringLiteral("?"), e.name);
      static_cast<QDialog*>(w)->reject();
    });
    if (save)
      askSaveFile({.title = QStringLiteral("Speichern"), .startFolder = dir.path()});
    else
      askOpenFile({.title = QStringLiteral("Öffnen"), .startFolder = dir.path()});
    // name is set only inside the callback, so a null here means the dialog never showed.
    ASSERT_TRUE(name);
    ASSERT_FALSE(focused.isEmpty());
    EXPECT_TRUE(focused.front().startsWith(QStringLiteral("fileNameEdit '"))) << focused.join(u'\n').toStdString();
    for (const QString& f : focused) EXPECT_FALSE(f.endsWith(QStringLiteral("''"))) << f.toStdString();
  }
}
