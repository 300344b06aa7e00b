// The word finder by keys alone: Tab goes round every control, Space and Return on a button do
// what its press does, the list menus open on the context-menu key, Esc stops a running search
// or leaves as "Abbrechen" does.
#include <gtest/gtest.h>
#include "support/material.h"

#include "finder/finderdialog.h"
#include "finder/finderport.h"
#include "support/fakes.h"
#include "support/wait.h"
#include "words/copyingport.h"
#include "words/wordsstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include "support/focuswalk.h"

#include <QButtonGroup>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace kv;

namespace {

class KeysHost : public FinderHost {
 public:
  WordsState& words() override { return wordsState(); }
  CopyingPort& copying() override { return copyingNone(); }
  void selectRetypeSelectedWords() override {}
  void clearRetypeSelectedWords() override { ++cleared; }
  bool retypeSelectedWords() const override { return false; }
  void closeWordViews() override {}
  int cleared = 0;
};

struct FinderKeys : ::testing::Test {
  test::TempEnv env;
  test::Fakes fakes;
  KeysHost host;
  std::unique_ptr<FinderDialog> w;

  void SetUp() override { open(); }
  void open() {
    auto& ws = wordsState();
    ws.LexiconList.clear();
    ws.TilvexList.clear();
    ws.PrefixList.clear();
    ws.SuffixList.clear();
    ws.LexiconList.addAll(
        {QStringLiteral("Gang"), QStringLiteral("Ausgang"), QStringLiteral("gangbar"), QStringLiteral("Essen")});
    ws.TilvexList.addAll({QStringLiteral("gang"), QStringLiteral("ess")});
    ws.PrefixList.addAll({QStringLiteral("aus"), QStringLiteral("ver")});
    ws.SuffixList.addAll({QStringLiteral("bar"), QStringLiteral("ung")});
    w = std::make_unique<FinderDialog>(host);
    w->setCopyingState();
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { w.reset(); }

  QWidget* ctl(const QString& name) { return w->control<QWidget>(name); }
  const FinderControls& controls() const { return w->controls(); }
  void type(int key, Qt::KeyboardModifiers modifiers = {}) { test::typeAtFocus(w.get(), key, modifiers); }
  QString focused() { return test::focusName(w.get()); }
  QStringList round(int key) { return test::focusRound(w.get(), key); }
  void settle() {
    ASSERT_TRUE(test::waitUntil([&] { return !w->busy(); })) << "the search or pick ends";
  }
  QMenu* openMenu() { return test::openPopupMenu(); }
  void closeMenus() { test::closePopupMenus(); }
};

// The controls the window's layout file makes tab stops, under the names the window gives them
// (OptSearchType_0_ there is OptSearchType(0)). Only which they are: their order is checked
// against the screen.
QStringList statedTabStops() {
  QFile file(QStringLiteral(KV_SOURCE_DIR "/src/finder/finderdialog.ui"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList names;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("tabstop"))
      names << xml.readElementText().replace(QRegularExpression(QStringLiteral("_(\\d+)_$")), QStringLiteral("(\\1)"));
  return names;
}

// Tab goes round every control in the order the eye reads them on the screen (in a row from the
// left, in a column from the top), and back the same way. Of a row of option buttons Tab stops at
// the chosen one; the arrows choose among them.
TEST_F(FinderKeys, TabGoesRoundEveryControlInReadingOrder) {
  std::vector<test::PlacedControl> stops;
  QStringList names;
  for (const QString& name : statedTabStops()) {
    QWidget* c = ctl(name);
    ASSERT_TRUE(c) << "no control " << name.toStdString();
    auto* b = qobject_cast<QAbstractButton*>(c);
    if (b && b->group() && b->group()->exclusive() && !b->isChecked()) continue;
    stops.push_back({name, test::placeIn(w.get(), c)});
    names << name;
  }
  ASSERT_GT(names.size(), 1);
  ctl(names.front())->setFocus(Qt::TabFocusReason);
  const QStringList forward = round(Qt::Key_Tab);
  QStringList visited = forward, expected = names;
  visited.sort();
  expected.sort();
  EXPECT_EQ(visited.join(u' ').toStdString(), expected.join(u' ').toStdString());
  EXPECT_EQ(test::againstReadingOrder(forward, stops).join(u',').toStdString(), "") << forward.join(u' ').toStdString();
  QStringList back = forward;
  std::reverse(back.begin() + 1, back.end());
  EXPECT_EQ(round(Qt::Key_Backtab).join(u' ').toStdString(), back.join(u' ').toStdString());

  controls().searchTypes[1]->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Right);
  EXPECT_EQ(focused(), controls().searchTypes[2]->objectName());
  EXPECT_TRUE(controls().searchTypes[2]->isChecked());
  controls().wordFilters[0]->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Down);
  EXPECT_TRUE(controls().wordFilters[1]->isChecked());
}

// A click on a button leaves the keyboard where it was.
TEST_F(FinderKeys, AClickLeavesTheFocusWhereItWas) {
  controls().stemList->setFocus(Qt::MouseFocusReason);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           controls().markAllButtons[1], controls().markNoneButtons[1], controls().wordFilters[2], controls().nouns}) {
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(focused(), controls().stemList->objectName()) << b->objectName().toStdString();
  }
}

// Space and Return on each focused button run what its press runs, once.
TEST_F(FinderKeys, SpaceAndReturnOnAButtonDoWhatItsPressDoes) {
  const auto marked = [](const QAbstractItemView* list) { return QString::number(FinderDialog::markedCount(list)); };
  struct Case {
    std::function<QAbstractButton*()> button;  // the window is opened anew for each case
    std::function<void()> before;
    std::function<QString()> effect;
    QString expected;
  };
  const std::vector<Case> cases{
      {[&] { return controls().markAllButtons[1]; }, {}, [&] { return marked(controls().stemList); }, "2"},
      {[&] { return controls().markAllButtons[0]; }, {}, [&] { return marked(controls().prefixList); }, "2"},
      {[&] { return controls().markAllButtons[2]; }, {}, [&] { return marked(controls().suffixList); }, "2"},
      {[&] { return controls().markNoneButtons[1]; }, [&] { FinderDialog::markAll(controls().stemList, true); },
       [&] { return marked(controls().stemList); }, "0"},
      {[&] { return controls().pickButtons[1]; }, [&] { w->controls().pickCounts[1]->setText(QStringLiteral("1")); },
       [&] { return marked(controls().stemList); }, "1"},
      {[&] { return controls().searchButton; }, [&] { FinderDialog::markAll(controls().stemList, true); },
       [&] {
         settle();
         return w->foundWords().join(u',');
       },
       "Gang,Ausgang,gangbar,Essen"},
      {[&] { return controls().clearFoundButton; }, [&] { w->setFoundWords({QStringLiteral("Gang")}); },
       [&] { return QString::number(w->foundWords().size()); }, "0"},
      {[&] { return controls().addStemButton; },
       [&] { controls().stemList->setCurrentIndex(controls().stemList->model()->index(0, 0)); },
       [&] { return QString::number(fakes.prompts.asked.size()) + u' ' + fakes.prompts.asked.back().title; },
       "1 Tilvex hinzufügen"},
      {[&] { return controls().allWordsButton; }, [&] { w->setFoundWords({QStringLiteral("Gang")}); },
       [&] { return QString::number(int(w->outcome())) + u' ' + w->chosenWords().join(u','); }, "2 Gang"},
      {[&] { return controls().cancelButton; },
       {},
       [&] { return QString::number(int(w->outcome())) + u' ' + QString::number(host.cleared); },
       "1 1"},
      {[&] { return controls().searchTypes[2]; },
       {},
       [&] { return QString::number(controls().searchTypes[2]->isChecked()); },
       "1"},
      {[&] { return controls().longVowels; },
       {},
       [&] { return QString::number(w->controls().longVowels->isChecked()); },
       "1"},
  };
  for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
    for (const Case& c : cases) {
      TearDown();
      host.cleared = 0;
      fakes.prompts.asked.clear();
      fakes.prompts.answerText(QString());  // the word box closed without a word
      open();
      if (c.before) c.before();
      QAbstractButton* b = c.button();
      ASSERT_TRUE(b);
      SCOPED_TRACE(b->objectName().toStdString() + (key == Qt::Key_Space ? " by Space" : " by Return"));
      EXPECT_EQ(test::pressesByKey(w.get(), b, key), 1);
      EXPECT_EQ(c.effect(), c.expected);
    }
  }
}

// What the right button does on a button, the context-menu key and Shift+F10 do: "Tilvex"
// loads stem lists, "!" under the prefixes marks them all, "!" under the stems does nothing.
TEST_F(FinderKeys, MenuKeysOnAButtonAreItsRightPress) {
  controls().addStemButton->setFocus(Qt::TabFocusReason);
  fakes.prompts.answerCancel();
  type(Qt::Key_Menu);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"));
  EXPECT_TRUE(controls().addStemButton->isEnabled());

  controls().markAllButtons[0]->setFocus(Qt::TabFocusReason);
  type(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(FinderDialog::markedCount(controls().prefixList), 2);
  controls().markAllButtons[1]->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Menu);
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 0);
}

// The stem list's menu and the found words' open on the menu keys; "Tilvex entfernen" takes
// the current stem, the one the keys stand on.
TEST_F(FinderKeys, ListMenusOpenOnTheMenuKeys) {
  QAbstractItemView* stems = controls().stemList;
  stems->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Down);  // the first stem
  type(Qt::Key_Down);
  ASSERT_EQ(stems->currentIndex().row(), 1);
  type(Qt::Key_Menu);
  QMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->objectName(), QStringLiteral("mnuChooseTilvex"));
  menu->findChild<QAction*>(QStringLiteral("mnuDelTilvex"))->trigger();
  closeMenus();
  EXPECT_EQ(w->stems().toStringList(), QStringList{QStringLiteral("gang")});

  w->setFoundWords({QStringLiteral("Gang"), QStringLiteral("Ausgang")});
  controls().foundList->setFocus(Qt::TabFocusReason);
  type(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(openMenu());
  EXPECT_EQ(openMenu()->objectName(), QStringLiteral("mnuChooseWords"));
  closeMenus();
}

// Esc leaves as "Abbrechen" does; while a search runs it stops the search instead, as its "X"
// does, and leaves nothing.
TEST_F(FinderKeys, EscStopsASearchOrLeavesAsAbbrechen) {
  for (int k = 0; k < 400; ++k) wordsState().TilvexList.add(QStringLiteral("st%1").arg(k));
  TearDown();
  open();
  FinderDialog::markAll(controls().stemList, true);
  controls().searchButton->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Space);
  ASSERT_TRUE(w->busy());
  // The buttons a running search switches off do nothing.
  QTest::mouseClick(controls().allWordsButton, Qt::LeftButton);
  EXPECT_EQ(w->outcome(), FinderDialog::Outcome::Open);
  type(Qt::Key_Escape);
  EXPECT_EQ(w->mode().view().barCaption, QStringLiteral("Breche ab..."));
  settle();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->outcome(), FinderDialog::Outcome::Open);
  EXPECT_EQ(host.cleared, 0);

  controls().foundList->setFocus(Qt::TabFocusReason);
  type(Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->outcome(), FinderDialog::Outcome::Cancelled);
  EXPECT_EQ(host.cleared, 1);
}

}  // namespace
