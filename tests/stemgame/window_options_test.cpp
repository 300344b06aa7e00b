// The stem game's options window: saving and applying its values, showing them whole, keeping
// what the learner did not touch, failing to save, outliving the stem game window, and the
// tool tips that follow the stored setting.
#include "stemgame/window_fixture.h"

#include <cerrno>
#include <cstring>

using namespace kv;
using namespace kv::stemgame;
using stemgamewindow::StemGameWindow;

TEST_F(StemGameWindow, OptionsWindowSavesAndApplies) {
  StemGameOptionsDialog* o = game->options();
  EXPECT_EQ(o->windowTitle(), QStringLiteral("Sarnol - Optionen"));
  o->GetSettings();
  o->subSnapShot();
  EXPECT_EQ(options().randomWordsBox->text(), QStringLiteral("20"));
  EXPECT_EQ(options().gameTimeBox->text(), QStringLiteral("40"));
  EXPECT_TRUE(options().noDuplicatesBox->isChecked() && options().soundsBox->isChecked() &&
              options().toolTipsBox->isChecked());
  EXPECT_FALSE(options().showListsBox->isChecked() || options().showFalseBox->isChecked());

  clickOption("cmdOK");  // nothing changed: no question, nothing saved
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_FALSE(settingsarea::hasKey("Settings", "SarnolNumRandomWords"));

  options().gameTimeBox->setText("4a5");
  EXPECT_EQ(options().gameTimeBox->text(), QStringLiteral("45"));
  options().scrambleWordsBox->setText("");
  options().toolTipsBox->setChecked(false);
  options().showListsBox->setChecked(true);
  fakes.prompts.answerButton(0);
  clickOption("cmdOK");
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumScrambleWords"), QStringLiteral("20"));
  EXPECT_EQ(options().scrambleWordsBox->text(), QStringLiteral("20"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolShowTooltip"), QStringLiteral("0"));
  EXPECT_TRUE(w->document()->toolTip().isEmpty());
  EXPECT_TRUE(w->wordListView()->toolTip().isEmpty());
  EXPECT_TRUE(controls().resultsPanel->isVisible());

  options().pseudoWordsBox->setText("9");
  fakes.prompts.answerButton(1);  // the edits are dropped
  clickOption("cmdOK");
  EXPECT_EQ(options().pseudoWordsBox->text(), QStringLiteral("20"));
}

TEST_F(StemGameWindow, OptionsWindowShowsEveryControlWhole) {
  StemGameOptionsDialog* o = game->options();
  o->show();
  QCoreApplication::processEvents();
  for (QWidget* c : o->findChildren<QWidget*>()) {
    if (c->objectName().isEmpty() || c->isWindow()) continue;
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
    // Captions show whole.
    if (auto* b = qobject_cast<QPushButton*>(c)) {
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << c->objectName().toStdString();
    }
    if (auto* b = qobject_cast<QCheckBox*>(c)) {
      EXPECT_LE(b->sizeHint().width(), b->width()) << c->objectName().toStdString();
    }
  }
  o->hide();
}

TEST_F(StemGameWindow, OptionsThatCannotBeSavedAreReported) {
  StemGameOptionsDialog* o = game->options();
  o->GetSettings();
  o->subSnapShot();
  options().gameTimeBox->setText("55");
  fakes.prompts.answerButton(0);  // confirm the changes
  fileio::injectWriteFailure(ENOSPC);
  clickOption("cmdOK");
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[1].text, QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden.\r\n"
                                                           "Der Datenträger ist voll."));
  EXPECT_EQ(fakes.prompts.asked[1].icon, IconWarning);
  settingsarea::reload();
  EXPECT_FALSE(settingsarea::hasKey("Settings", "SarnolGameTime"));
}

// The options window belongs to the whole run: closing the stem game window takes neither it
// nor what the learner typed into it.
TEST_F(StemGameWindow, OptionsWindowOutlivesTheStemGameWindow) {
  QPointer<StemGameOptionsDialog> options(game->options());
  bool shown = false;
  // "Abbrechen" of the options window (any other modal window is closed as it is).
  auto cancel = [](QWidget* modal) {
    if (auto* b = modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
      QTest::mouseClick(b, Qt::LeftButton);
    else if (auto* d = qobject_cast<QDialog*>(modal))
      d->done(QDialog::Rejected);
  };
  test::whenShown([&](QWidget* modal) {
    shown = modal == options.data();
    if (auto* o = qobject_cast<StemGameOptionsDialog*>(modal)) o->controls().gameTimeBox->setText(QStringLiteral("55"));
    cancel(modal);
  });
  click(controls().optionsButton);
  EXPECT_TRUE(shown);
  w.reset();
  ASSERT_TRUE(options);
  EXPECT_EQ(game->options(), options.data());
  EXPECT_EQ(options->gameTimeText(), QStringLiteral("55"));  // "Abbrechen" keeps what was typed
  // The next stem game window opens it again.
  w = std::make_unique<StemGameDialog>(*game);
  w->show();
  test::whenShown([&](QWidget* modal) {
    shown = modal == options.data();
    cancel(modal);
  });
  shown = false;
  click(controls().optionsButton);
  EXPECT_TRUE(shown);
}

// A stored value shows whole and is saved as it was unless the learner edits it.
TEST_F(StemGameWindow, OptionsKeepStoredValuesTheLearnerDidNotTouch) {
  settingsarea::save("Settings", "SarnolNumPseudoWords", "100");
  settingsarea::save("Settings", "SarnolGameTime", "1200");
  StemGameOptionsDialog* o = game->options();
  o->GetSettings();
  o->subSnapShot();
  EXPECT_EQ(options().pseudoWordsBox->text(), QStringLiteral("100"));
  EXPECT_EQ(options().gameTimeBox->text(), QStringLiteral("1200"));
  EXPECT_EQ(options().randomWordsBox->maxLength(), 2);  // what the keyboard may type stays as designed
  options().randomWordsBox->setText("7");
  fakes.prompts.answerButton(0);
  clickOption("cmdOK");
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumRandomWords"), QStringLiteral("7"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolNumPseudoWords"), QStringLiteral("100"));
  EXPECT_EQ(settingsarea::get("Settings", "SarnolGameTime"), QStringLiteral("1200"));
}

TEST_F(StemGameWindow, ToolTipsFollowTheStoredSetting) {
  const QString rightClick = QString::fromUtf8("Rechtsklick: Menü zeigen");
  struct Case {
    const char* stored;
    bool tips;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", true}, Case{"-1", true}, Case{"ja", true}}) {
    settingsarea::save("Settings", "SarnolShowTooltip", QLatin1String(c.stored));
    StemGameDialog fresh(*game);
    EXPECT_EQ(fresh.document()->toolTip(), c.tips ? rightClick : QString()) << c.stored;
    EXPECT_EQ(fresh.stemListView()->toolTip(), c.tips ? rightClick : QString()) << c.stored;
    EXPECT_EQ(fresh.wordListView()->toolTip().startsWith(QString::fromUtf8("Du kannst Wörter")), c.tips) << c.stored;
  }
  game->windowCreated(w.get());
}
