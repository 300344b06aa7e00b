// The options dialog inside the real main window: the tool-bar button and the main menu's
// "Optionen" open it, and what is confirmed there reaches the running program at once.
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "core/settingsstore.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "options/optionsdialog.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

using namespace kv;

namespace {
struct OptionsInWindowTest : ::testing::Test {
  std::unique_ptr<test::TempEnv> env;
  test::Fakes fakes;
  test::FakeGames games;
  test::FakeCopying copying;
  std::unique_ptr<MainWindow> w;

  void SetUp() override {
    env = std::make_unique<test::TempEnv>(QStringLiteral(KV_SOURCE_DIR "/data"));
    for (const char* key : {"ShowWelcomeMsg", "UseLexTip", "NoOverlapOnStart"})
      settingsarea::save(QStringLiteral("Settings"), QString::fromLatin1(key), QStringLiteral("0"));
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->ports().games = &games;
    w->ports().copying = &copying;
    w->setCommandLine({});
    w->prepare();
    ASSERT_FALSE(w->loadEnded());
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }
  OptionsDialog* dialog() const { return w->findChild<OptionsDialog*>(); }
};
}  // namespace

TEST_F(OptionsInWindowTest, ConfirmedChangesReachTheRunningProgram) {
  ASSERT_NE(dialog(), nullptr);
  EXPECT_FALSE(dialog()->isVisible());
  w->controls().kinds[2]->click();
  fakes.prompts.answerWith([this](const PromptRequest& r) {
    EXPECT_EQ(r.args.value("window").toString(), "frmOptions");
    EXPECT_EQ(r.parent, w.get());
    OptionsDialog* d = dialog();
    d->subSnapShot();
    qobject_cast<QLineEdit*>(d->holderOf(Setting::NumTilvex))->setText("9");
    qobject_cast<QLineEdit*>(d->holderOf(Setting::GameTimeOut))->setText("4");
    qobject_cast<QLineEdit*>(d->holderOf(Setting::ScrollerSpeed))->setText("6");
    qobject_cast<QAbstractButton*>(d->holderOf(Setting::GameDifficult2))->click();
    d->findChild<QAbstractButton*>("cmdOK")->click();  // the confirmation's first button: save and apply
    return PromptAnswer{};
  });
  w->controls().optionsButton->click();
  EXPECT_EQ(w->controls().tileCount->text(), "9");  // the window's tile count
  EXPECT_TRUE(w->controls().levels[1]->isChecked());
  EXPECT_EQ(copying.speed, 6);
  EXPECT_EQ(settingsarea::get("Settings", "GameTimeOut"), "4");
  // After the dialog the canvas shows the kind filter it had before.
  EXPECT_EQ(canvasState().filter, 2);
}

TEST_F(OptionsInWindowTest, TheMainMenuOpensTheDialogWithTheStoredValues) {
  settingsarea::save("Settings", "NumTilvex", "12");
  settings().setText("NumTilvex", "99");  // an edit left by an earlier opening
  int opened = 0;
  fakes.prompts.answerWith([&](const PromptRequest& r) {
    ++opened;
    EXPECT_EQ(r.args.value("window").toString(), "frmOptions");
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog()->holderOf(Setting::NumTilvex))->text(), "12");
    return PromptAnswer{};
  });
  CommandContext c = CommandContext::now(canvasState());
  c.menu = "MainMenu";
  c.key = menukey::Options;
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  EXPECT_EQ(opened, 1);
}

// The window lets its own buttons take the focus by Tab only; the dialog it owns keeps its
// check boxes, option buttons and OK/Abbrechen as they are: Tab reaches them.
TEST_F(OptionsInWindowTest, TheDialogsButtonsTakeTheFocusByTab) {
  ASSERT_NE(dialog(), nullptr);
  for (QWidget* b :
       {dialog()->holderOf(Setting::ScrollerCanPan), dialog()->holderOf(Setting::GameDifficult1),
        static_cast<QWidget*>(dialog()->buttons().ok), static_cast<QWidget*>(dialog()->buttons().cancel)}) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->objectName().toStdString();
  }
  EXPECT_EQ(w->controls().optionsButton->focusPolicy(), Qt::TabFocus);
  // The list bar's page items leave the focus in the page.
  EXPECT_EQ(dialog()->pageButtons().at(0)->focusPolicy(), Qt::NoFocus);
}

// Two windows, each with its own options dialog: what one window's dialog confirms reaches
// that window's controls, games and board, whichever window loaded last, and leaves the
// other window as it was.
TEST_F(OptionsInWindowTest, EachWindowsDialogAppliesToItsOwnWindow) {
  test::FakeGames otherGames;
  test::FakeCopying otherCopying;
  MainWindow other;  // a board and a word material of its own
  other.ports().games = &otherGames;
  other.ports().copying = &otherCopying;
  other.setCommandLine({});
  other.prepare();
  ASSERT_FALSE(other.loadEnded());
  OptionsDialog* otherDialog = other.findChild<OptionsDialog*>();
  ASSERT_NE(otherDialog, nullptr);
  ASSERT_NE(otherDialog, dialog());

  // The asking window's dialog takes a tile count and game minutes and is confirmed.
  auto confirmInAskingWindow = [&](const QString& tiles, const QString& minutes) {
    fakes.prompts.answerWith([tiles, minutes](const PromptRequest& r) {
      OptionsDialog* d = r.parent ? r.parent->findChild<OptionsDialog*>() : nullptr;
      EXPECT_NE(d, nullptr);
      if (!d) return PromptAnswer{};
      d->subSnapShot();
      qobject_cast<QLineEdit*>(d->holderOf(Setting::NumTilvex))->setText(tiles);
      qobject_cast<QLineEdit*>(d->holderOf(Setting::GameTimeOut))->setText(minutes);
      d->findChild<QAbstractButton*>("cmdOK")->click();
      return PromptAnswer{};
    });
  };
  other.controls().kinds[2]->click();
  ASSERT_EQ(other.board().filter, 2);
  const QString otherTiles = other.controls().tileCount->text();
  ASSERT_NE(otherTiles, "9");

  confirmInAskingWindow("9", "4");
  w->controls().optionsButton->click();
  EXPECT_EQ(w->controls().tileCount->text(), "9");
  EXPECT_EQ(other.controls().tileCount->text(), otherTiles);
  EXPECT_EQ(other.board().filter, 2);  // the filter shown again after OK is the asking window's

  confirmInAskingWindow("7", "3");
  other.controls().optionsButton->click();
  EXPECT_EQ(other.controls().tileCount->text(), "7");
  EXPECT_EQ(w->controls().tileCount->text(), "9");
}

// The program's own prompt service opens the dialog of the window that asks, not the one of
// the window that loaded last.
TEST_F(OptionsInWindowTest, TheAskingWindowsDialogOpens) {
  MainWindow other;
  other.setCommandLine({});
  other.prepare();
  ASSERT_FALSE(other.loadEnded());
  for (MainWindow* asking : {w.get(), &other}) {
    QWidget* shown = nullptr;
    test::whenShown([&](QWidget* modal) {
      shown = modal;
      auto* d = qobject_cast<OptionsDialog*>(modal);
      ASSERT_NE(d, nullptr);
      d->findChild<QAbstractButton*>("cmdCancel")->click();
    });
    PromptRequest r;
    r.kind = PromptKind::Custom;
    r.args.insert(QStringLiteral("window"), QStringLiteral("frmOptions"));
    r.parent = asking;
    widgetPrompts().ask(r);
    EXPECT_EQ(shown, asking->findChild<OptionsDialog*>()) << (asking == &other ? "second window" : "first window");
  }
}
