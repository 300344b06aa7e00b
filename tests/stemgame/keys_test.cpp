// The stem game by keys alone: Tab goes round every control, Space and Return on a button do
// what its click does, the menus open on the context-menu key, Esc closes as the close box does.
#include "window_fixture.h"

#include "support/focuswalk.h"

#include <QMenu>
#include <QSignalSpy>

namespace stemgamewindow {
namespace {

struct StemGameKeys : StemGameWindow {
  void type(int key, Qt::KeyboardModifiers modifiers = {}) { test::typeAtFocus(w.get(), key, modifiers); }
  QString focused() { return test::focusName(w.get()); }
  QStringList round(int key) { return test::focusRound(w.get(), key); }
  QMenu* openMenu() { return test::openPopupMenu(); }
  void closeMenus() { test::closePopupMenus(); }
};

// Panel by panel from the left, each from the top; the closed stem list and the hidden results
// panel are no stops.
TEST_F(StemGameKeys, TabGoesRoundEveryControlInOrder) {
  const QStringList sources{"OptFilltype(0)", "Command3", "Command15", "Command9",  "Command13",
                            "List1",          "Text3",    "Command7",  "Command14", "Command12",
                            "Command11",      "Command5", "Check8",    "cboWordLen"};
  const QStringList textButtons{"Check1", "cmdResetColors", "Command8", "Command16",  "Command4",
                                "Check7", "Command10",      "Text1",    "rtfResponse"};
  controls().sourceOptions[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(round(Qt::Key_Tab).join(u' '),
            (sources + QStringList{"RTF"} + textButtons + QStringList{"Command6"}).join(u' '));

  // The results panel and the opened stem list join the round where they stand.
  w->setResultsPanelVisible(true);
  QTest::mouseClick(controls().showStemListButton, Qt::LeftButton);
  const QStringList full =
      sources + QStringList{"tilvexlist", "RTF"} + textButtons +
      QStringList{"Check5",  "UserFoundTilvexList", "UserFalseTilvexList", "Check3", "Check4", "Command1", "Command2",
                  "Command6"};
  EXPECT_EQ(round(Qt::Key_Tab).join(u' '), full.join(u' '));
  QStringList back = full;
  std::reverse(back.begin() + 1, back.end());
  EXPECT_EQ(round(Qt::Key_Backtab).join(u' '), back.join(u' '));
}

// A click on a button leaves the keyboard in the text box.
TEST_F(StemGameKeys, AClickLeavesTheFocusInTheTextBox) {
  w->document()->setFocus(Qt::MouseFocusReason);
  for (QPushButton* b : {controls().showStemListButton, button("cmdResetColors"), controls().shuffleButton,
                         controls().clearWordListButton}) {
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(focused(), QStringLiteral("RTF")) << b->objectName().toStdString();
  }
}

// Space and Return on each focused button run what its click runs, once.
TEST_F(StemGameKeys, SpaceAndReturnOnAButtonDoWhatItsClickDoes) {
  fakes.clock.manual = true;  // a started game runs until the test ends it
  struct Case {
    QPushButton* StemGameControls::*button;  // the window is built anew for each case
    std::function<QString()> effect;         // what the press leaves to see
    QString expected;
  };
  const auto lastInfo = [this] {
    return fakes.prompts.asked.empty()
               ? QString()
               : QString::number(fakes.prompts.asked.size()) + u' ' + fakes.prompts.asked.back().text;
  };
  const std::vector<Case> cases{
      {&StemGameControls::shuffleButton, lastInfo, "1 Die Liste ist leer!"},
      {&StemGameControls::clearWordListButton, lastInfo, "1 Die Liste ist leer!"},
      {&StemGameControls::randomWordsButton, lastInfo, "1 Die Liste ist leer!"},
      {&StemGameControls::clearSelectionButton, lastInfo, "1 Die Liste ist leer."},
      {&StemGameControls::selectedToTextButton, lastInfo, "1 Die Liste ist leer."},
      {&StemGameControls::allToTextButton, lastInfo, "1 Die Liste ist leer."},
      {&StemGameControls::searchButton, lastInfo, "1 Der Text ist leer."},
      {&StemGameControls::clearTextButton, lastInfo, "1 Der Text ist leer."},
      {&StemGameControls::checkStemButton, lastInfo, "1 Bitte markiere erst einen Wortstamm!"},
      {&StemGameControls::insertButton, [this] { return QStringList(host.calls.begin(), host.calls.end()).join(u','); },
       "finder"},
      {&StemGameControls::gameButton, [this] { return QString::number(game->state().StemGameRunning); }, "1"},
      {&StemGameControls::showStemListButton, [this] { return controls().showStemListButton->text(); }, "<"},
      {&StemGameControls::showFoundButton,
       [this] { return QString::number(control("UserFoundTilvexList")->isVisibleTo(w.get())); }, "0"},
      {&StemGameControls::longListsButton,
       [this] { return QString::number(control("UserFoundTilvexList")->height() > 100); }, "1"},
      {&StemGameControls::cancelButton, [this] { return QString::number(w->isVisible()); }, "0"},
  };
  for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
    for (const Case& c : cases) {
      TearDown();
      SetUp();
      fakes.prompts.asked.clear();
      host.calls.clear();
      w->setResultsPanelVisible(true);
      QAbstractButton* b = controls().*c.button;
      SCOPED_TRACE(b->objectName().toStdString() + (key == Qt::Key_Space ? " by Space" : " by Return"));
      EXPECT_EQ(test::pressesByKey(w.get(), b, key), 1);
      EXPECT_EQ(c.effect(), c.expected);
    }
  }
  // The check box and an option button too.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{controls().splitIntoWordsBox, controls().sourceOptions[2]}) {
    b->setFocus(Qt::TabFocusReason);
    type(Qt::Key_Return);
    EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
  }
}

// The best list hides behind Command10's right button; the context-menu key and Shift+F10
// on it show it as well.
TEST_F(StemGameKeys, MenuKeysOnTheGameButtonShowTheBestList) {
  controls().gameButton->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Menu);
  EXPECT_EQ(host.shows, 1);
  type(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(host.shows, 2);
  EXPECT_FALSE(game->state().StemGameRunning);
}

// The text box's menu and the stem list's open on the context-menu key and Shift+F10; the
// text box's not during a game, the stem list's not when it is empty.
TEST_F(StemGameKeys, MenusOpenOnTheMenuKeys) {
  fakes.clock.manual = true;
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    w->document()->setFocus(Qt::TabFocusReason);
    type(key, modifiers);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(openMenu(), w->documentMenu());
    closeMenus();

    QTest::mouseClick(controls().showStemListButton, Qt::LeftButton);  // the stem list opens
    auto* stems = control<QAbstractItemView>("tilvexlist");
    ASSERT_GT(w->stemList().count(), 0);
    stems->setFocus(Qt::TabFocusReason);
    type(key, modifiers);
    EXPECT_EQ(openMenu(), w->stemListMenu());
    closeMenus();
    QTest::mouseClick(controls().showStemListButton, Qt::LeftButton);
  }
  w->stemList().clear();
  QTest::mouseClick(controls().showStemListButton, Qt::LeftButton);  // the empty list, open
  control("tilvexlist")->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), control("tilvexlist"));
  type(Qt::Key_Menu);
  EXPECT_FALSE(openMenu());
  QTest::mouseClick(controls().showStemListButton, Qt::LeftButton);

  controls().gameButton->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Space);
  ASSERT_TRUE(game->state().StemGameRunning);
  w->document()->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Menu);
  EXPECT_FALSE(openMenu());
}

// In the timed game a selection made by keys in the read-only text is checked on Return, as
// the mouse's is when its button comes up.
TEST_F(StemGameKeys, TheGameChecksASelectionMadeByKeysOnReturn) {
  fakes.clock.manual = true;
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  controls().gameButton->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Return);
  ASSERT_TRUE(game->state().StemGameRunning);
  w->document()->setFocus(Qt::TabFocusReason);
  for (int k = 0; k < 4; ++k) type(Qt::Key_Right);
  for (int k = 0; k < 4; ++k) type(Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(w->document()->textCursor().selectedText(), QStringLiteral("Lauf"));
  EXPECT_GT(w->document()->cursorWidth(), 0) << "the caret shows where the keys move it";
  type(Qt::Key_Return);
  EXPECT_TRUE(marked(4));
  EXPECT_EQ(words(w->foundList()), (QStringList{"Lauf"}));
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("ein Lauf"));
}

// Esc closes the window as its close box does: a text the user typed is asked about first
// ("Nein" keeps the window), a game ends with the window; in the number box Esc only puts
// its number back.
TEST_F(StemGameKeys, EscClosesAsTheCloseBoxDoes) {
  fakes.clock.manual = true;
  controls().pickCountBox->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());

  w->document()->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w->document(), QStringLiteral("Haus"));
  ASSERT_TRUE(w->textChangedByUser());
  fakes.prompts.answerButton(1);  // "Nein"
  type(Qt::Key_Escape);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Haus"));

  controls().gameButton->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Space);
  ASSERT_TRUE(game->state().StemGameRunning);
  fakes.prompts.answerButton(0);  // "Ja"
  type(Qt::Key_Escape);
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(game->state().StemGameRunning);
  EXPECT_EQ(host.shows, 0) << "no best-list check";
}

}  // namespace
}  // namespace stemgamewindow

namespace stemgamewindow {
namespace {
// The focused button wears a ring around it, black inside white, seen on any colour.
TEST_F(StemGameKeys, TheFocusedButtonWearsARing) {
  controls().pickCountBox->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Tab);
  QAbstractButton* b = controls().randomWordsButton;
  ASSERT_EQ(w->focusWidget(), b);
  QCoreApplication::processEvents();
  const QImage shot = w->grab().toImage();
  const QPoint left = b->mapTo(w.get(), QPoint(0, b->height() / 2));
  EXPECT_EQ(shot.pixelColor(left - QPoint(1, 0)), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(left - QPoint(4, 0)), QColor(Qt::white));
  // It goes with the focus.
  type(Qt::Key_Tab);
  const QImage after = w->grab().toImage();
  EXPECT_NE(after.pixelColor(left - QPoint(1, 0)), QColor(Qt::black));
  const QPoint next =
      controls().clearSelectionButton->mapTo(w.get(), QPoint(0, controls().clearSelectionButton->height() / 2));
  EXPECT_EQ(after.pixelColor(next - QPoint(1, 0)), QColor(Qt::black));
}
}  // namespace
}  // namespace stemgamewindow
