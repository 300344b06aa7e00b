// An alert without a look of its own speaks only as it is told to, while its owner shows: it
// never shows nameless with its owner, nor says again, as the owner shows anew, what it was
// told before.
#include "controls/announce.h"
#include "support/a11yevents.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QWidget>

using namespace kv;
using namespace kv::test;

namespace {

QStringList alerts(const A11yEvents& heard) {
  QStringList out;
  for (const A11yShow& e : heard.alerts()) out << e.name + QLatin1Char('|') + e.description;
  return out;
}

}  // namespace

TEST(Speaker, SpeaksOnlyWhatItIsToldWhileItsOwnerShows) {
  QWidget window;
  auto* owner = new QWidget(&window);
  QWidget* speaker = makeSpeaker(owner, QStringLiteral("Ansage"));
  A11yEvents heard;

  window.show();
  EXPECT_EQ(alerts(heard), QStringList()) << "nameless with its window";

  announce(speaker, QStringLiteral("Abschreiben: Haus"), QStringLiteral("Haus"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Haus|Haus"});
  heard.clear();
  announce(speaker, QStringLiteral("Abschreiben: Baum"), QStringLiteral("Baum"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Baum|Baum"});

  // Told while its owner is hidden: not heard then, nor as the owner shows again.
  for (QWidget* hidden : {owner, static_cast<QWidget*>(&window)}) {
    SCOPED_TRACE(hidden == owner ? "owner hidden" : "window hidden");
    hidden->hide();
    announce(speaker, QStringLiteral("Abschreiben: Kind"), QStringLiteral("Kind"));
    heard.clear();
    hidden->show();
    EXPECT_EQ(alerts(heard), QStringList());
    EXPECT_TRUE(speaker->isHidden());
  }
  announce(speaker, QStringLiteral("Abschreiben: Kind"), QStringLiteral("Kind"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Kind|Kind"});
}

// A reader asks an alert's name once its showing reached it, after the program went on: two
// texts told at once each stay on an alert of their own, read late as well, in the order told.
TEST(Speaker, TwoTextsToldAtOnceAreEachReadLateAsTold) {
  QWidget window;
  QWidget* speaker = makeSpeaker(&window, QStringLiteral("Ansage"));
  window.show();
  A11yEvents heard;
  const auto readNow = [&] {
    QStringList names;
    for (const A11yShow& e : heard.alerts()) {
      QAccessibleInterface* i = e.object ? QAccessible::queryAccessibleInterface(e.object) : nullptr;
      names << (i ? i->text(QAccessible::Name) : QStringLiteral("(gone)"));
    }
    return names;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    heard.clear();
    announce(speaker, QStringLiteral("ver liegt jetzt oben links"), QString());
    announce(speaker, QStringLiteral("ver abgelegt"), QString());
    EXPECT_EQ(readNow(), (QStringList{"ver liegt jetzt oben links", "ver abgelegt"}));
    // Once the loop came round the first alert speaks again.
    QCoreApplication::processEvents();
    heard.clear();
    announce(speaker, QStringLiteral("be aufgenommen"), QString());
    ASSERT_EQ(heard.alerts().size(), 1u);
    EXPECT_EQ(heard.alerts()[0].object, speaker);
    QCoreApplication::processEvents();
  }
}

// A reader meets a window as it first shows and asks its controls what they are: what they
// were told while the window was built is not sent, nor the showing of each control with the
// window, but an alert showing with it is, and every change once the window has shown, hidden
// or not. What a control says when asked is its own, sent or not.
TEST(ReaderFilter, AWindowIsHeardAsItShowsNotAsItIsBuilt) {
  A11yUpdates told;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Wörter"));
  auto* label = new QLabel(QStringLiteral("Wort"), &window);
  label->setAccessibleName(QStringLiteral("Wort"));
  auto* box = new QLineEdit(&window);
  box->setAccessibleName(QStringLiteral("Eingabe"));
  box->setText(QStringLiteral("Haus"));
  auto* check = new QCheckBox(QStringLiteral("Laut"), &window);
  check->setChecked(true);
  auto* alert = new QLabel(&window);
  setAccessibleRole(alert, QAccessible::AlertMessage);
  alert->setAccessibleName(QStringLiteral("Achtung"));
  EXPECT_EQ(told.events().size(), 0u) << "as it is built";

  window.show();
  EXPECT_EQ(told.count(QAccessible::ObjectShow, &window), 1);
  for (QWidget* control : std::initializer_list<QWidget*>{label, box, check}) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_EQ(told.count(QAccessible::ObjectShow, control), 0);
  }
  EXPECT_EQ(told.count(QAccessible::ObjectShow, alert), 1);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), "Wort");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), "Haus");
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(check)->state().checked);

  label->setAccessibleName(QStringLiteral("Baum"));
  EXPECT_EQ(told.count(QAccessible::NameChanged, label), 1) << "shown";
  window.hide();
  label->setAccessibleName(QStringLiteral("Kind"));
  EXPECT_EQ(told.count(QAccessible::NameChanged, label), 2) << "shown once, hidden now";
  told.clear();
  window.show();
  EXPECT_EQ(told.count(QAccessible::ObjectShow, label), 1) << "shown again, after its hiding was told";
}

// A bar that counts the steps of a piece of work moves at every step, many steps before the
// window paints again: a reader hears where it stands after the pass, once, not each step.
TEST(ReaderFilter, AValueMovedManyTimesInOnePassIsHeardOnceAtItsEnd) {
  A11yUpdates told;
  QWidget window;
  auto* bar = new QProgressBar(&window);
  bar->setRange(0, 11);
  bar->setValue(0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  told.clear();
  for (int step = 1; step <= 11; ++step) bar->setValue(step);
  QCoreApplication::processEvents();
  ASSERT_EQ(told.count(QAccessible::ValueChanged, bar), 1);
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(bar);
  EXPECT_EQ(i->valueInterface()->currentValue().toInt(), 11);
  // A later pass is heard again.
  bar->setValue(5);
  QCoreApplication::processEvents();
  EXPECT_EQ(told.count(QAccessible::ValueChanged, bar), 2);
  // A bar gone before the loop turned is not asked.
  bar->setValue(6);
  delete bar;
  QCoreApplication::processEvents();
  EXPECT_EQ(told.count(QAccessible::ValueChanged), 2);
}

// What passes goes to Qt's own delivery when nothing was installed before the filter, with the
// filter back in front afterwards. Qt applies a list's change to its rows' interfaces again as
// it is handed the event: a reader asking for a row still gets that row.
TEST(ReaderFilter, HandsWhatPassesToQtsOwnDelivery) {
  ReaderActive active;
  QAccessible::installUpdateHandler(nullptr);
  filterReaderUpdates();  // nothing behind it

  QWidget window;
  auto* list = new QListWidget(&window);
  list->addItems({QStringLiteral("Haus"), QStringLiteral("Baum"), QStringLiteral("Kind")});
  window.show();
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list);
  ASSERT_TRUE(rows && rows->tableInterface());
  auto rowName = [&](int row) { return rows->tableInterface()->cellAt(row, 0)->text(QAccessible::Name); };
  for (int row = 0; row < 3; ++row) rowName(row);  // the cells a reader has met

  list->insertItem(0, QStringLiteral("Wort"));
  list->insertItem(2, QStringLiteral("Maus"));
  QStringList asked, shown;
  for (int row = 0; row < list->count(); ++row) {
    asked << rowName(row);
    shown << list->item(row)->text();
  }
  EXPECT_EQ(asked, shown);
  EXPECT_NE(QAccessible::installUpdateHandler(nullptr), nullptr) << "the filter in front again";
  filterReaderUpdates();
}
