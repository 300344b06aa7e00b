// Stem lists, dictionaries and the dictionary view.
#include "support/material.h"
#include "wordcheckfixture.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"

#include <QMenu>

#include <QMouseEvent>
#include <QTest>
#include "core/buttonkeys.h"

#include "support/a11yevents.h"
#include "support/wait.h"

namespace kv::test {
namespace {

class DictionaryViewTest : public WordCheckFixture {
 protected:
  QLabel* label3() { return qobject_cast<QLabel*>(ctl(ToolBarItem::stemListName)); }
  QStringList stems() { return st().TilvexList.toStringList(); }
  QStringList dictionary() { return st().LexiconList.toStringList(); }
  void menu(const char* key) {
    CommandContext c;
    c.menu = "MainMenu";
    c.key = key;
    ASSERT_TRUE(DispatchMenuCommand(board(), c)) << key;
  }
  // The closed state: list and search box hidden, word check and word box usable.
  void expectClosed() {
    EXPECT_FALSE(ui->dictionaryView()->isVisible());
    EXPECT_FALSE(ui->searchBox()->isVisible());
    EXPECT_TRUE(ctl(ToolBarItem::checkButton)->isEnabled());
    EXPECT_TRUE(ctl(ToolBarItem::checkDragMode)->isEnabled());
    EXPECT_TRUE(ui->wordBox()->isEnabled());
    EXPECT_EQ(ctl(ToolBarItem::dictionaryButton)->toolTip(), "Wörterbuch");
  }
};

TEST_F(DictionaryViewTest, OpensSearchesAsYouTypeAndCloses) {
  st().CorrectWordList.add("Baum");
  press(ToolBarItem::wordListButton);
  type("Baum");
  menu("401");
  EXPECT_TRUE(ui->dictionaryView()->isVisible());
  EXPECT_FALSE(ui->wordListView()->isVisible());
  EXPECT_TRUE(ui->searchBox()->isVisible());
  EXPECT_FALSE(ctl(ToolBarItem::checkButton)->isEnabled());
  EXPECT_FALSE(ctl(ToolBarItem::checkDragMode)->isEnabled());
  EXPECT_EQ(ctl(ToolBarItem::dictionaryButton)->toolTip(), "Suchen");
  EXPECT_EQ(ui->wordBox()->Caption(), "");

  // The dictionary: Haus, Hausaufgabe, Baum, Straße, verlauf, Essen, essen.
  struct Case {
    const char* typed;
    int selected;
  };
  // The keys stay in the field: a reader hears the entry found said, once each time it moves.
  A11yEvents heard;
  int before = ui->dictionaryView()->ListIndex();
  for (const Case& c : {Case{"Haus", 1}, Case{"h", 1}, Case{"BAU", 2}, Case{"e", 5}, Case{"Stra", 3}, Case{"zzz", -1},
                        Case{"Hausaufgabe", 1}}) {
    heard.clear();
    ui->searchBox()->setText(c.typed);
    EXPECT_EQ(ui->dictionaryView()->ListIndex(), c.selected) << c.typed;
    QStringList said;
    for (const A11yShow& e : heard.alerts()) said << e.name;
    const QString expected = c.selected < 0 ? QStringLiteral("Kein Wort gefunden")
                                            : QStringLiteral("Gefunden: ") + dictionary().at(c.selected);
    EXPECT_EQ(said, c.selected == before ? QStringList() : QStringList{expected}) << c.typed;
    before = c.selected;
  }
  QTest::keyClicks(ui->searchBox(), "x");  // typing goes through the same search
  EXPECT_EQ(ui->dictionaryView()->ListIndex(), -1);

  ui->toggleDictionaryView();
  expectClosed();
  // Typing in the search box while the view is closed searches nothing.
  ui->dictionaryView()->setListIndex(-1);
  ui->searchBox()->setText("Haus");
  EXPECT_EQ(ui->dictionaryView()->ListIndex(), -1);
}

// The main menu still holds the focus while its command opens the view, and the window turns
// active only after: the search text is selected all the same, and typing replaces it.
TEST_F(DictionaryViewTest, TypingReplacesTheSearchTextAlsoWhenOpenedFromTheMenu) {
  for (bool fromCheckButton : {false, true}) {
    SCOPED_TRACE(fromCheckButton ? "right press of the check button" : "main menu");
    ui->searchBox()->setText("?");
    QWidget menuWindow;
    menuWindow.show();
    menuWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menuWindow, kv::test::kHangDeadlineMs));
    if (fromCheckButton) {
      type("Straß");
      press(ToolBarItem::checkButton, Qt::RightButton);
    } else {
      menu("401");
    }
    menuWindow.hide();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
    ASSERT_TRUE(test::waitUntil([&] { return ui->searchBox()->hasFocus(); }));
    QTest::keyClicks(ui->searchBox(), "Haus");
    EXPECT_EQ(ui->searchBox()->text(), "Haus");
    EXPECT_EQ(ui->dictionaryView()->ListIndex(), 1);
    ui->toggleDictionaryView();
  }
}

TEST_F(DictionaryViewTest, RightPressOfTheCheckButtonSearchesTheTypedWord) {
  type(" Straß ");
  press(ToolBarItem::checkButton, Qt::RightButton);
  EXPECT_TRUE(ui->dictionaryView()->isVisible());
  EXPECT_EQ(ui->searchBox()->text(), "Straß");
  EXPECT_EQ(ui->dictionaryView()->ListIndex(), 3);
  EXPECT_EQ(ui->wordBox()->Caption(), "");
  EXPECT_FALSE(ctl(ToolBarItem::checkButton)->isEnabled());
  EXPECT_FALSE(ctl(ToolBarItem::wordListButton)->isEnabled());
  press(ToolBarItem::checkButton, Qt::RightButton);  // switched off while the view shows: nothing happens
  EXPECT_TRUE(ui->dictionaryView()->isVisible());
  EXPECT_TRUE(asked(PromptKind::InfoBox).empty());
  press(ToolBarItem::dictionaryButton);
  press(ToolBarItem::checkButton, Qt::RightButton);  // the empty word box asks for a word
  EXPECT_EQ(asked(PromptKind::InfoBox).size(), 1u);
  EXPECT_FALSE(ui->dictionaryView()->isVisible());

  // During a game it does nothing.
  games.isRunning = true;
  type("Haus");
  press(ToolBarItem::checkButton, Qt::RightButton);
  EXPECT_FALSE(ui->dictionaryView()->isVisible());
  EXPECT_EQ(ui->wordBox()->Caption(), "Haus");
}

// The Menu key on the check button searches the typed word: the focus goes straight to the
// search field, not first to the control after the check button as that one is switched off.
TEST_F(DictionaryViewTest, TheMenuKeyOnTheCheckButtonTakesTheFocusStraightToTheSearch) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
  type("Straß");
  QWidget* check = ctl(ToolBarItem::checkButton);
  check->setFocus(Qt::TabFocusReason);
  A11yUpdates told;
  QTest::keyClick(check, Qt::Key_Menu);
  ASSERT_TRUE(ui->dictionaryView()->isVisible());
  QStringList focused;
  for (const A11yUpdate& e : told.events())
    if (e.type == QAccessible::Focus) focused << (e.object ? e.object->objectName() : QStringLiteral("?"));
  EXPECT_EQ(QApplication::focusWidget(), ui->searchBox());
  // Told on the field only (Qt tells it again as the field shows).
  ASSERT_FALSE(focused.isEmpty());
  EXPECT_EQ(focused.filter(ui->searchBox()->objectName()), focused);
}

// The view a search opened holds the word-list button only while it shows: closed by its
// button, or by loading dictionaries, it gives the button back.
TEST_F(DictionaryViewTest, TheWordListButtonComesBackWhenTheSearchedViewCloses) {
  for (bool byLoading : {false, true}) {
    SCOPED_TRACE(byLoading ? "closed by loading dictionaries" : "closed by the dictionary button");
    type("Straß");
    press(ToolBarItem::checkButton, Qt::RightButton);
    ASSERT_TRUE(ui->dictionaryView()->isVisible());
    EXPECT_FALSE(ctl(ToolBarItem::wordListButton)->isEnabled());
    if (byLoading) {
      fakes.prompts.answerFiles({put("facit/A.lex", {"Apfel"})});
      menu("402");
    } else {
      press(ToolBarItem::dictionaryButton);
    }
    EXPECT_FALSE(ui->dictionaryView()->isVisible());
    EXPECT_TRUE(ctl(ToolBarItem::wordListButton)->isEnabled());
    EXPECT_TRUE(ctl(ToolBarItem::checkButton)->isEnabled());
  }
}

TEST_F(DictionaryViewTest, LoadingDictionariesWhileTheViewIsOpenLeavesTheWordCheckUsable) {
  const QString a = put("facit/A.lex", {"Apfel", "Birne"});
  const QString b = put("facit/B.lex", {"Birne", "Kirsche"});
  st().CorrectWordList.add("Haus");
  press(ToolBarItem::dictionaryButton);
  ASSERT_TRUE(ui->dictionaryView()->isVisible());
  fakes.prompts.answerFiles({a, b});
  menu("402");
  EXPECT_EQ(dictionary(), QStringList({"Apfel", "Birne", "Kirsche"}));
  EXPECT_TRUE(st().CorrectWordList.isEmpty());
  EXPECT_EQ(label3()->text(), "[2]");
  expectClosed();
  EXPECT_TRUE(stems().contains("haus"));  // the stem source stays
  const auto dlg = asked(PromptKind::OpenFile);
  ASSERT_EQ(dlg.size(), 1u);
  EXPECT_EQ(dlg[0].title, "Wörterbücher laden (mehrere möglich)");
  EXPECT_EQ(dlg[0].args.value("initialDir").toString(), root() + "facit");
  EXPECT_TRUE(dlg[0].args.value("multi").toBool());
  EXPECT_TRUE(dlg[0].args.value("fileMustExist").toBool());

  check("Kirsche");
  EXPECT_EQ(ui->lastNotice().title, "Richtig!");
}

TEST_F(DictionaryViewTest, ANameThatNamesNoFileEmptiesNothing) {
  st().CorrectWordList.add("Haus");
  const QStringList stemsBefore = stems(), dictBefore = dictionary();
  const QString missing = root() + "text/Gibtsnicht.txt";
  fakes.prompts.answerFiles({missing});
  press(ToolBarItem::stemButton, Qt::RightButton);
  fakes.prompts.answerFiles({root() + "facit/Gibtsnicht.lex"});
  press(ToolBarItem::dictionaryButton, Qt::RightButton);
  fakes.prompts.answerCancel();
  press(ToolBarItem::stemButton, Qt::RightButton);
  fakes.prompts.answerCancel();
  press(ToolBarItem::dictionaryButton, Qt::RightButton);
  EXPECT_EQ(stems(), stemsBefore);
  EXPECT_EQ(dictionary(), dictBefore);
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"Haus"}));
  EXPECT_EQ(label3()->text(), "[1]");
  for (ToolBarItem c : {ToolBarItem::stemButton, ToolBarItem::allStems, ToolBarItem::tileCount})
    EXPECT_TRUE(ctl(c)->isEnabled()) << objectNameOf(c).toStdString();
}

TEST_F(DictionaryViewTest, StemListsLoadWithTheirDictionariesAndRefillTheCanvas) {
  const QString natur = put("text/Natur.txt", {"wald", "berg"});
  put("facit/Natur.lex", {"Wald", "Berg"});
  const QString schule = put("text/Schule.Txt", {"lern", "wald"});
  put("facit/Schule.lex", {"lernen"});
  st().CorrectWordList.add("Haus");
  fakes.prompts.answerFiles({natur, schule});
  press(ToolBarItem::stemButton, Qt::RightButton);
  EXPECT_EQ(stems(), QStringList({"wald", "berg", "lern", "wald"}));
  EXPECT_EQ(dictionary(), QStringList({"Wald", "Berg", "lernen"}));
  EXPECT_EQ(st().TilvexListPath, schule);
  EXPECT_EQ(st().LexiconPath, root() + "facit/Schule.lex");
  EXPECT_TRUE(st().CorrectWordList.isEmpty());
  EXPECT_EQ(label3()->text(), "[2]");
  EXPECT_EQ(label3()->toolTip(), "  Natur.txt  Schule");
  EXPECT_EQ(asked(PromptKind::OpenFile).at(0).title, QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"));
  // The canvas holds stems of the new list only.
  int stemTiles = 0;
  for (const auto& t : board().MorphemeColl)
    if (t->BGColor() == 255) {
      ++stemTiles;
      EXPECT_TRUE(stems().contains(t->txt())) << t->txt().toStdString();
    }
  EXPECT_EQ(stemTiles, 3);

  fakes.prompts.answerFiles({natur});
  press(ToolBarItem::stemButton, Qt::RightButton);
  EXPECT_EQ(stems(), QStringList({"wald", "berg"}));
  EXPECT_EQ(label3()->text(), "[1]");
  EXPECT_EQ(label3()->toolTip(), "Natur");
}

// The release of a click may come while the command still runs (it lets events through with
// the button disabled): the button springs back all the same.
TEST_F(DictionaryViewTest, TilvexButtonSpringsBackAfterAClick) {
  QAbstractButton* b = button(ToolBarItem::stemButton);
  const QPoint at = b->rect().center();
  for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton}) {
    if (which == Qt::RightButton) fakes.prompts.answerCancel();
    QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), b->mapToGlobal(QPointF(at)),
                                                   which, Qt::NoButton, Qt::NoModifier));
    QTest::mousePress(b, which, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(b->isDown()) << which;
    EXPECT_TRUE(b->isEnabled());
    QTest::mouseRelease(b, which, {}, at);
  }
}

// File names come from outside: "<u>Wald &amp;" is shown as typed, not underlined.
TEST_F(DictionaryViewTest, StemListNamesInTheToolTipStayPlainText) {
  const QString stems = put("text/<u>Wald &amp;.txt", {"wald"});
  put("facit/<u>Wald &amp;.lex", {"Wald"});
  fakes.prompts.answerFiles({stems});
  press(ToolBarItem::stemButton, Qt::RightButton);
  ASSERT_EQ(label3()->text(), "[1]");
  EXPECT_TRUE(label3()->toolTip().contains("&lt;u&gt;Wald &amp;amp;")) << label3()->toolTip().toStdString();
}

// The hourglass belongs to the loading: over the file dialogs the learner would take it for
// a program that hangs.
TEST_F(DictionaryViewTest, FileDialogsShowTheNormalPointer) {
  const QString lex = put("facit/Obst.lex", {"Apfel"});
  const QString stems = put("text/Obst.txt", {"apfel"});
  std::vector<bool> busy;
  auto answerFile = [&](const QString& file) {
    fakes.prompts.answerWith([&busy, file](const PromptRequest&) {
      busy.push_back(QApplication::overrideCursor() != nullptr);
      PromptAnswer a;
      a.files = {file};
      return a;
    });
  };
  answerFile(lex);
  press(ToolBarItem::dictionaryButton, Qt::RightButton);
  EXPECT_EQ(dictionary(), QStringList({"Apfel"}));
  answerFile(stems);
  press(ToolBarItem::stemButton, Qt::RightButton);
  EXPECT_EQ(st().TilvexListPath, stems);
  EXPECT_EQ(busy, std::vector<bool>({false, false}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DictionaryViewTest, LoadingStemListsWhileTheViewIsOpenClosesIt) {
  const QString natur = put("text/Natur.txt", {"wald"});
  put("facit/Natur.lex", {"Wald"});
  press(ToolBarItem::dictionaryButton);
  fakes.prompts.answerFiles({natur});
  press(ToolBarItem::stemButton, Qt::RightButton);
  EXPECT_EQ(dictionary(), QStringList({"Wald"}));
  expectClosed();
  check("Wald");
  EXPECT_EQ(ui->lastNotice().title, "Richtig!");
}

TEST_F(DictionaryViewTest, LeftPressOfTheStemButtonRefillsWithSnapshotAndSound) {
  settings().setCheck("SoundOnActions", 1);
  settingsarea::save("Settings", "UseUndo", "1");
  for (const auto& t : board().MorphemeColl) ASSERT_TRUE(t);
  ClearCollBuffer(board());
  ASSERT_FALSE(CanUndo(board()));
  press(ToolBarItem::stemButton);
  EXPECT_EQ(wordsHost.refills, std::vector<bool>{false});
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{109});
  EXPECT_TRUE(CanUndo(board()));
  EXPECT_EQ(KindCount(board(), 0), 3);
  for (ToolBarItem c : {ToolBarItem::stemButton, ToolBarItem::allStems, ToolBarItem::tileCount})
    EXPECT_TRUE(ctl(c)->isEnabled()) << objectNameOf(c).toStdString();
}

TEST_F(DictionaryViewTest, TheViewsMenu) {
  auto* lex = ui->dictionaryView();
  press(ToolBarItem::dictionaryButton);
  QTest::mouseClick(ui->dictionaryView()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(ui->dictionaryMenu()->isVisible());
  ui->dictionaryMenu()->hide();
  // From the keyboard, on the current entry.
  lex->setFocus();
  lex->setListIndex(3);
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
    QTest::keyClick(lex, key, modifiers);
    ASSERT_TRUE(ui->dictionaryMenu()->isVisible()) << key;
    EXPECT_EQ(ui->dictionaryMenu()->pos(), keyMenuPoint(lex));
    ui->dictionaryMenu()->hide();
  }
  EXPECT_EQ(lex->ListIndex(), 3);

  // The word list holds each word once, however often it is added from the view.
  lex->setListIndex(0);
  ui->addSelectedToWordList();
  ui->addSelectedToWordList();
  lex->setListIndex(6);  // "essen", the same word as "Essen" in other capitals
  ui->addSelectedToWordList();
  lex->setListIndex(5);
  ui->addSelectedToWordList();
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"essen", "Haus"}));
  lex->setListIndex(-1);
  ui->addSelectedToWordList();
  EXPECT_EQ(st().CorrectWordList.count(), 2);
  ui->clearWordList();
  EXPECT_TRUE(st().CorrectWordList.isEmpty());

  st().LexiconList.clear();
  QTest::mouseClick(ui->dictionaryView()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_FALSE(ui->dictionaryMenu()->isVisible());
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The entry the search found is the list's current entry, in sight: the Menu key on the list
// opens the menu at it and a reader moving into the list starts there.
TEST_F(DictionaryViewTest, TheSearchHitIsTheCurrentEntryInSight) {
  QStringList many;
  for (int i = 0; i < 3000; ++i) many << QStringLiteral("abar%1").arg(i, 4, 10, QLatin1Char('0'));
  st().LexiconList.addAll(many);
  auto* lex = ui->dictionaryView();
  press(ToolBarItem::dictionaryButton);
  ASSERT_TRUE(lex->isVisible());
  lex->setFocus(Qt::TabFocusReason);  // the learner looked around in the list first
  QTest::keyClick(lex, Qt::Key_Down);
  QTest::keyClick(lex, Qt::Key_Down);
  ui->searchBox()->setFocus(Qt::TabFocusReason);
  for (const char* typed : {"Haus", "zzz", "Baum", "abar2900", "Stra"}) {
    SCOPED_TRACE(typed);
    ui->searchBox()->setText(QString::fromUtf8(typed));
    const int found = lex->ListIndex();
    lex->setFocus(Qt::TabFocusReason);
    if (found >= 0) {
      EXPECT_EQ(lex->currentIndex().row(), found);
      // In sight once the list has laid out the rows up to it.
      EXPECT_TRUE(waitUntil([&] { return lex->viewport()->rect().intersects(lex->visualRect(lex->currentIndex())); }));
      EXPECT_EQ(ui->dictionaryMenu()->isVisible(), false);
      QTest::keyClick(lex, Qt::Key_Menu);
      ASSERT_TRUE(ui->dictionaryMenu()->isVisible());
      EXPECT_EQ(ui->dictionaryMenu()->pos(), keyMenuPoint(lex));
      ui->dictionaryMenu()->hide();
    }
    ui->searchBox()->setFocus(Qt::TabFocusReason);
  }
}

}  // namespace
}  // namespace kv::test
