// Opening, the change test and the two ways out of the dialog.
#include "optionsfixture.h"

#include "boxes/boxes.h"
#include "support/a11yevents.h"
#include "support/modal.h"
#include "support/wait.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cerrno>

using namespace kv;
using namespace kv::test;

TEST_F(OptionsTest, WindowShowsItsTitleOffersNoCloseAndStartsOnTheFirstPage) {
  EXPECT_EQ(dlg->windowTitle(), "Optionen");
  EXPECT_FALSE(dlg->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dlg->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(dlg->currentPage(), 1);
  auto* pages = dlg->pages();
  EXPECT_EQ(pages->currentWidget()->objectName(), "FrameTilvex");
  EXPECT_EQ(control<QLabel>("lblSelected")->text(), "Allgemeine Optionen für Kalvento");
  const char* frames[] = {"FrameTilvex",        "FrameWörterbuch", "FrameWörterliste",
                          "FrameWortkontrolle", "FrameSpielen",    "FrameAbschreiben"};
  for (int i = 1; i <= 6; ++i) {
    dlg->pageButtons().at(size_t(i - 1))->click();
    EXPECT_EQ(dlg->currentPage(), i);
    EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromUtf8(frames[i - 1]));
  }
  EXPECT_EQ(dlg->pageButtons().at(4)->text(), "&Spielen");
  EXPECT_TRUE(control<QPushButton>("cmdOK")->isDefault());
}

TEST_F(OptionsTest, OkWithoutAnEditAsksNothingSavesNothingAndShowsAllKinds) {
  storeSettings("NumTilvex=30\r\n");
  pressOk();
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_EQ(host.calls, QStringList{"recallFilter(3)"});
  EXPECT_EQ(stored("NumTilvex"), "30");
  EXPECT_FALSE(storedHas("GameTimeOut"));
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(OptionsTest, AnEditUndoneBeforeOkIsNoChange) {
  QLineEdit* t1 = field(Setting::GameTimeOut);
  const QString old = t1->text();
  t1->clear();
  QTest::keyClicks(t1, "12");
  t1->clear();
  QTest::keyClicks(t1, old);
  auto* box = qobject_cast<QCheckBox*>(dlg->holderOf(Setting::SoundOnAllReTyped));
  box->click();
  box->click();
  EXPECT_FALSE(dlg->IsChanged());
  pressOk();
  EXPECT_TRUE(asked(PromptKind::MBox).empty());
}

TEST_F(OptionsTest, AnEditOnAPageNotShownIsConfirmedSavedAndApplied) {
  const auto& applied = targets.calls;
  ASSERT_EQ(dlg->currentPage(), 1);
  field(Setting::GameTimeOut)->setText("12");      // page 5
  levelButton(2)->click();                         // page 5
  field(Setting::MaxTriesToPlace)->setText("12");  // page 1
  EXPECT_TRUE(dlg->IsChanged());
  pressOk();
  const auto boxes = asked(PromptKind::MBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kConfirm);
  EXPECT_EQ(boxes[0].title, "Kalvento - Bestätigen");
  EXPECT_EQ(boxes[0].style, "CONFIRM");
  EXPECT_EQ(stored("GameTimeOut"), "12");
  EXPECT_EQ(stored("GameDifficult3"), "True");
  EXPECT_EQ(stored("GameDifficult1"), "False");
  EXPECT_TRUE(applied.contains({"levelButton", 2}));
  EXPECT_TRUE(applied.contains({"maxTries", 12000}));
  EXPECT_EQ(host.calls, QStringList{"recallFilter(3)"});
}

TEST_F(OptionsTest, DecliningTheConfirmationRestoresTheStoredValuesAndSavesNothing) {
  storeSettings("GameTimeOut=9\r\n");
  field(Setting::GameTimeOut)->setText("15");
  fakes.prompts.answerButton(1);
  pressOk();
  EXPECT_EQ(field(Setting::GameTimeOut)->text(), "9");
  EXPECT_EQ(settings().text("GameTimeOut"), "9");
  EXPECT_EQ(stored("GameTimeOut"), "9");
  EXPECT_EQ(host.calls, QStringList{"recallFilter(3)"});
}

TEST_F(OptionsTest, AbbrechenDiscardsTheEditsAndSavesNothing) {
  storeSettings("ScrollerSpeed=4\r\n");
  field(Setting::ScrollerSpeed)->setText("8");
  qobject_cast<QCheckBox*>(dlg->holderOf(Setting::ConfirmBeforeErase))->click();
  pressCancel();
  EXPECT_EQ(field(Setting::ScrollerSpeed)->text(), "4");
  EXPECT_EQ(settings().text("ScrollerSpeed"), "4");
  EXPECT_EQ(settings().check("ConfirmBeforeErase"), 1);
  EXPECT_EQ(stored("ScrollerSpeed"), "4");
  EXPECT_FALSE(storedHas("ConfirmBeforeErase"));
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(OptionsTest, EscAndEnterAreAbbrechenAndOkOfTheOpenDialog) {
  // Esc while a field has the focus: Abbrechen, the edit is gone.
  whenShown([this](QWidget*) {
    barMainClick(5);
    QLineEdit* t1 = field(Setting::GameTimeOut);
    t1->setFocus();
    t1->setText("33");
    QTest::keyClick(t1, Qt::Key_Escape);
  });
  dlg->Open();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(settings().text("GameTimeOut"), "7");
  EXPECT_TRUE(host.calls.isEmpty());
  // The dialog opens again on the page shown last; Enter in a field presses OK.
  whenShown([this](QWidget*) {
    EXPECT_EQ(dlg->currentPage(), 5);
    QLineEdit* t1 = field(Setting::GameTimeOut);
    t1->setFocus();
    t1->setText("11");
    QTest::keyClick(t1, Qt::Key_Return);
  });
  dlg->Open();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(stored("GameTimeOut"), "11");
  EXPECT_EQ(host.calls, QStringList{"recallFilter(3)"});
}

TEST_F(OptionsTest, ASettingsFileThatCannotBeWrittenIsReported) {
  // A folder where the settings file should be: no write can replace it.
  QDir().mkpath(env->configFile());
  field(Setting::NumReTypeWords)->setText("5");
  pressOk();
  const auto warnings = asked(PromptKind::StandardMessage);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden."))
      << warnings[0].text.toStdString();
  EXPECT_EQ(warnings[0].icon, IconWarning);
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(OptionsTest, AFullDiskKeepsTheOldSettingsFileWhole) {
  storeSettings("GameTimeOut=9\r\nScrollerSpeed=4\r\n");
  QFile file(env->configFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  field(Setting::NumReTypeWords)->setText("5");
  {
    WriteFailure full(ENOSPC);
    pressOk();
  }
  const auto warnings = asked(PromptKind::StandardMessage);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(
      warnings[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden.\r\nDer Datenträger ist voll."))
      << warnings[0].text.toStdString();
  EXPECT_LE(warnings[0].text.count("\r\n"), 3);  // a short message, not a list of every key
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(QDir(QFileInfo(env->configFile()).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
            1);  // no stray copy
}

// The page shown has the focus when the dialog opens and when a page is chosen, so a typed
// number reaches a field; Tab goes on through its check boxes too.
TEST_F(OptionsTest, TheShownPageHasTheFocusAndTabReachesItsCheckBoxes) {
  QList<QWidget*> focused;
  bool tabReachedACheckBox = false;
  whenShown([&](QWidget*) {
    focused << dlg->focusWidget();
    barMainClick(5);
    focused << dlg->focusWidget();
    for (int i = 0; i < 8 && !tabReachedACheckBox; ++i) {
      QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
      tabReachedACheckBox = qobject_cast<QCheckBox*>(dlg->focusWidget()) != nullptr;
    }
    pressCancel();
  });
  dlg->Open();
  EXPECT_EQ(focused, (QList<QWidget*>{dlg->holderOf(Setting::NumTilvex), dlg->holderOf(Setting::GameTimeOut)}));
  EXPECT_TRUE(tabReachedACheckBox);
}

namespace {
// The letter a caption gives Alt ("&Kalvento" -> K), none for a caption without one ("&&"
// is a plain "&").
QChar mnemonicOf(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return caption[i + 1].toUpper();
    ++i;
  }
  return QChar();
}
}  // namespace

// On every page each Alt letter belongs to one caption only: the list bar's items, the
// dialog's buttons and whatever the page shows.
TEST_F(OptionsTest, EveryAltLetterOnAPageBelongsToOneCaption) {
  dlg->show();
  for (int page = 1; page <= 6; ++page) {
    barMainClick(page);
    QHash<QChar, QString> owners;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(dlg.get())) continue;
      QString caption;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        caption = b->text();
      else if (auto* l = qobject_cast<QLabel*>(w))
        caption = l->buddy() ? l->text() : QString();
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        caption = g->title();
      const QChar letter = mnemonicOf(caption);
      if (letter.isNull()) continue;
      EXPECT_FALSE(owners.contains(letter))
          << "page " << page << ": Alt+" << QString(letter).toStdString() << " is \""
          << owners.value(letter).toStdString() << "\" and \"" << caption.toStdString() << "\"";
      owners.insert(letter, caption);
    }
    EXPECT_GE(owners.size(), 6) << "page " << page;  // the six items at least
  }
  dlg->hide();
}

// Alt and an item's letter show its page, from any page, and a reader hears the focus land
// once, on the page shown, not first on a control it passes on the way.
TEST_F(OptionsTest, AltAndTheLetterOfAnItemShowItsPage) {
  const struct {
    Qt::Key key;
    int page;
  } presses[] = {{Qt::Key_T, 4}, {Qt::Key_K, 1}, {Qt::Key_S, 5}, {Qt::Key_W, 2},
                 {Qt::Key_L, 3}, {Qt::Key_A, 6}, {Qt::Key_K, 1}};
  QList<int> shown;
  QStringList strayFocus;
  bool active = false;
  A11yUpdates told;
  whenShown([&](QWidget*) {
    active = waitUntil([&] { return QApplication::activeWindow() == dlg.get(); });
    auto* pages = dlg->findChild<QStackedWidget*>();
    for (const auto& p : presses) {
      if (!active) break;
      told.clear();
      QTest::keyClick(dlg->focusWidget(), p.key, Qt::AltModifier);
      waitUntil([&] { return dlg->currentPage() == p.page; });
      shown << dlg->currentPage();
      for (const A11yUpdate& e : told.events())
        if (e.type == QAccessible::Focus &&
            !(e.object && pages->currentWidget()->isAncestorOf(qobject_cast<QWidget*>(e.object))))
          strayFocus << QStringLiteral("page %1: %2").arg(p.page).arg(e.name);
    }
    pressCancel();
  });
  dlg->Open();
  EXPECT_FALSE(dlg->isVisible());
  ASSERT_TRUE(active) << "the dialog never became the active window";
  EXPECT_EQ(shown, (QList<int>{4, 1, 5, 2, 3, 6, 1}));
  EXPECT_TRUE(strayFocus.isEmpty()) << strayFocus.join(u'\n').toStdString();
}

// A reader tells a page's buttons and fields apart by their names (a check box is read with
// the title of its group; a field's tip says what its value means and is no name), and the
// level choices read as the choices of one group, by their level.
TEST_F(OptionsTest, EveryButtonAndFieldOfAPageHasANameOfItsOwn) {
  auto* pages = dlg->findChild<QStackedWidget*>();
  ASSERT_TRUE(pages);
  for (int p = 0; p < pages->count(); ++p) {
    QMap<QString, QString> seen;
    for (QWidget* c : pages->widget(p)->findChildren<QWidget*>()) {
      if (!qobject_cast<QPushButton*>(c) && !qobject_cast<QLineEdit*>(c)) continue;
      if (qobject_cast<QAbstractSpinBox*>(c->parentWidget())) continue;
      const QString name = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name);
      EXPECT_FALSE(name.trimmed().isEmpty()) << c->objectName().toStdString();
      if (qobject_cast<QLineEdit*>(c) && !c->toolTip().isEmpty()) {
        EXPECT_NE(name, c->toolTip()) << c->objectName().toStdString();
      }
      EXPECT_FALSE(seen.contains(name)) << name.toStdString() << ": " << c->objectName().toStdString() << " and "
                                        << seen.value(name).toStdString();
      seen.insert(name, c->objectName());
    }
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dlg->holderOf(Setting::AddToSuffixPosition))->text(QAccessible::Name),
            "Suffix: senkrechte Startposition");

  // The stored levels may choose none (StoredValuesShowInTheControls), so the buttons keep out of
  // Qt's exclusive groups; a reader still meets three choices of one group, each saying whether
  // it is chosen, and chooses one as the mouse does.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QRadioButton* level = levelButton(i);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(level);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Schwierigkeitsstufe %1").arg(i + 1));
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    ASSERT_TRUE(a->parent());
    EXPECT_EQ(a->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(a->parent()->text(QAccessible::Name), "Schwierigkeitsstufe");
    EXPECT_TRUE(a->state().checkable);
    ASSERT_TRUE(a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    for (int j = 0; j < 3; ++j) {
      QAccessibleInterface* other = QAccessible::queryAccessibleInterface(levelButton(j));
      EXPECT_EQ(other->state().checked, i == j) << j;
    }
  }
  // The other pages' choices read so too, by their captions.
  QAccessibleInterface* position = QAccessible::queryAccessibleInterface(dlg->holderOf(Setting::ScrollerLeftDownPos));
  EXPECT_EQ(position->role(), QAccessible::RadioButton);
  EXPECT_EQ(position->text(QAccessible::Name), QString::fromUtf8("links unten über dem Schreibfenster"));
}
