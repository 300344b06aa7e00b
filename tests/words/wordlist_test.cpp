// The word list: showing, saving in its layouts, copying, editing.
#include "windowfixture.h"
#include "wordcheckfixture.h"

#include "boxes/boxes.h"
#include "canvas/menucommands.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/textcodec.h"

#include <cerrno>
#include <cstring>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>

#include "core/buttonkeys.h"

namespace kv::test {
namespace {

class WordListTest : public WordCheckFixture {
 protected:
  void fill(const QStringList& words) {
    for (const QString& w : words) st().CorrectWordList.add(w);
  }
  QStringList list() { return st().CorrectWordList.toStringList(); }
  void select(int i) { ui->wordListView()->setListIndex(i); }
  QString exportFolder() { return settingsarea::get("Path", "Export"); }
  // Saves through the dialog answered with `file` and returns what was written.
  QByteArray save(const QString& file) {
    fakes.prompts.answerFiles({file});
    press(ToolBarItem::wordListButton, Qt::RightButton);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(WordListTest, SavedInItsThreeLayouts) {
  fill({"w1", "w2", "w3", "w4", "w5", "w6", "w7"});
  struct Case {
    const char* option;
    int columns, blocks;
    QByteArray expected;
  };
  const Case cases[] = {
      {"SaveCopyWithLF", 3, 3, "w1\r\nw2\r\nw3\r\nw4\r\nw5\r\nw6\r\nw7\r\n"},
      {"SaveCopyWithCol", 3, 3, "w1     w2     w3     \r\nw4     w5     w6     \r\nw7     \r\n"},
      {"SaveCopyWithColBl", 3, 3, "w1     w4     w7     \r\nw2     w5     \r\nw3     w6     \r\n"},
      // More columns than the layouts hold: four columns, and no word goes missing.
      {"SaveCopyWithCol", 9, 3, "w1     w2     w3     w4     \r\nw5     w6     w7     \r\n"},
      {"SaveCopyWithColBl", 2, 2, "w1     w3     \r\nw2     w4     \r\nw5     w7     \r\nw6     \r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    settings().setOption(c.option, true);
    settings().setText("SaveNoColumns", QString::number(c.columns));
    settings().setText("SaveNoBlocks", QString::number(c.blocks));
    const QString file = env->home() + QStringLiteral("/out%1.txt").arg(++n);
    EXPECT_EQ(save(file), c.expected);
    EXPECT_EQ(exportFolder(), env->home() + "/");
  }
  const auto dialogs = asked(PromptKind::SaveFile);
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].title, "Richtige Wörter speichern");
  EXPECT_TRUE(dialogs[0].args.value("overwritePrompt").toBool());
  EXPECT_EQ(dialogs[1].args.value("initialDir").toString(), env->home() + "/");
}

// The dialog starts in the last folder used, else in the documents folder; never in the
// program folder, which the learner cannot write to once installed.
TEST_F(WordListTest, SaveDialogStartsInTheLearnersFolders) {
  fill({"Haus"});
  const QString docs = env->home() + "/Documents";
  QDir().mkpath(docs);
  QDir().mkpath(env->home() + "/Texte");
  const std::pair<QString, QString> cases[] = {
      {QString(), docs},
      {folders::appFolder() + "text/", docs},
      {env->home() + "/Texte/", env->home() + "/Texte/"},
      {env->home() + "/gibtsnicht/", docs},
  };
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored.toStdString());
    settingsarea::save("Path", "Export", stored);
    fakes.prompts.asked.clear();
    fakes.prompts.answerCancel();
    press(ToolBarItem::wordListButton, Qt::RightButton);
    const auto dialogs = asked(PromptKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].args.value("initialDir").toString(), expected);
  }
}

TEST_F(WordListTest, SavingNeverLosesWordsOrTheLastFolder) {
  // Nothing to save: a box, no dialog.
  press(ToolBarItem::wordListButton, Qt::RightButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Es gibt noch keine richtigen Wörter zum Speichern!");
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::InfoBox);

  fill({"Haus", "Baum"});
  settingsarea::save("Path", "Export", "/keep/");
  fakes.prompts.asked.clear();
  fakes.prompts.answerCancel();
  press(ToolBarItem::wordListButton, Qt::RightButton);
  EXPECT_EQ(exportFolder(), "/keep/");
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);

  // A file that cannot be written (its folder is a file): reported, the folder kept.
  const QString notAFolder = TempEnv::writeFile(env->home() + "/notafolder", "x");
  for (const char* layout : {"SaveCopyWithLF", "SaveCopyWithCol"}) {
    settings().setOption(layout, true);
    fakes.prompts.asked.clear();
    EXPECT_EQ(save(notAFolder + "/list.txt"), QByteArray());
    const auto msgs = asked(PromptKind::StandardMessage);
    ASSERT_EQ(msgs.size(), 1u) << layout;
    EXPECT_EQ(msgs[0].text,
              "Die richtigen Wörter konnten nicht in die Datei geschrieben werden.\r\n\r\n"
              "Der Ordner wurde nicht gefunden.");
    EXPECT_EQ(msgs[0].title, "Kalvento - Fehler");
    EXPECT_EQ(exportFolder(), "/keep/");
  }

  // A name typed without extension gets ".txt".
  settings().setOption("SaveCopyWithLF", true);
  save(env->home() + "/plain");
  EXPECT_TRUE(QFile::exists(env->home() + "/plain.txt"));
}

// A disk that fills up while the list is written, in any layout and at any point of the
// write: the file saved before stays whole, the learner is told, the folder is not taken.
TEST_F(WordListTest, AFailedSaveKeepsTheFileSavedBefore) {
  fill({"Haus", "Baum", "Wald"});
  settingsarea::save("Path", "Export", "/keep/");
  const QString file = env->home() + "/liste.txt";
  const QByteArray before = "Tisch\r\nStuhl\r\n";
  TempEnv::writeFile(file, before);
  for (const char* layout : {"SaveCopyWithLF", "SaveCopyWithCol", "SaveCopyWithColBl"}) {
    for (qint64 after : {0, 4}) {
      SCOPED_TRACE(std::string(layout) + " after " + std::to_string(after));
      settings().setOption(layout, true);
      fakes.prompts.asked.clear();
      fakes.prompts.answerFiles({file});
      fileio::injectWriteFailure(ENOSPC, after);
      press(ToolBarItem::wordListButton, Qt::RightButton);
      fileio::injectWriteFailure(0);
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), before);
      const auto msgs = asked(PromptKind::StandardMessage);
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].text,
                "Die richtigen Wörter konnten nicht in die Datei geschrieben werden.\r\n\r\n"
                "Der Datenträger ist voll.");
      EXPECT_EQ(exportFolder(), "/keep/");
    }
  }
  // Written once the disk has room again.
  settings().setOption("SaveCopyWithLF", true);
  EXPECT_EQ(save(file), "Baum\r\nHaus\r\nWald\r\n");
  EXPECT_EQ(exportFolder(), env->home() + "/");
}

TEST_F(WordListTest, CopiedToTheClipboard) {
  QGuiApplication::clipboard()->setText("before");
  ui->copyWordListToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Es gibt noch keine richtigen Wörter zum Kopieren!");
  fill({"Haus", "Baum"});
  ui->copyWordListToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Baum\r\nHaus\r\n");
}

TEST_F(WordListTest, AddAndEditTakeOnlyNewDictionaryWords) {
  // The empty list's menu asks with an empty default.
  fakes.prompts.answerText("haus");
  ui->addWordToEmptyList();
  EXPECT_EQ(list(), QStringList({"Haus"}));
  const auto inputs = asked(PromptKind::WordInput);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].title, "Wort hinzufügen");
  EXPECT_EQ(inputs[0].args.value("defaultText").toString(), "");
  EXPECT_TRUE(inputs[0].text.startsWith("Bitte gib ein Wort ein.\rEs wird aber nur"));

  struct Case {
    const char* name;
    bool edit;
    const char* answer;
    QStringList after;
  };
  const Case cases[] = {
      {"again in other capitals", false, "HAUS", {"Haus"}},
      {"not in the dictionary", false, "Hausx", {"Haus"}},
      {"cancelled", false, "", {"Haus"}},
      {"added in the dictionary's spelling", false, "baum", {"Baum", "Haus"}},
      {"edit into itself", true, "BAUM", {"Baum", "Haus"}},
      {"edit keeps the place", true, "straße", {"Straße", "Haus"}},
      {"edit into a word listed already", true, "haus", {"Straße", "Haus"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(0);
    fakes.prompts.answerText(c.answer);
    c.edit ? ui->editSelectedWord() : ui->addWord();
    EXPECT_EQ(list(), c.after);
  }

  // Without a selection, and in a vowel mode, the list's menu asks nothing.
  fakes.prompts.asked.clear();
  select(-1);
  ui->addWord();
  ui->editSelectedWord();
  select(0);
  st().KurzVokalMode = true;
  ui->addWord();
  EXPECT_TRUE(asked(PromptKind::WordInput).empty());
  st().CorrectWordList.clear();
  fakes.prompts.answerText("Baum");
  ui->addWordToEmptyList();  // the empty list's entry still asks
  EXPECT_EQ(list(), QStringList({"Baum"}));
}

// The copying exercise's strip follows the list (copying/mode_test.cpp): each edit tells it.
TEST_F(WordListTest, EditsTellTheCopyingExerciseTheListChanged) {
  fill({"A", "B", "C"});
  fakes.prompts.answerText("Haus");
  select(0);
  ui->addWord();
  select(1);
  ui->deleteSelectedWord();
  settings().setCheck("ChkConfErase", 0);
  ui->deleteAllWords();
  EXPECT_EQ(copying.wordListChanges, std::vector<bool>({true, false, false}));
}

TEST_F(WordListTest, RemoveAndMove) {
  fill({"A", "B", "C", "D"});
  select(-1);
  ui->deleteSelectedWord();
  EXPECT_EQ(list(), QStringList({"A", "B", "C", "D"}));
  select(2);
  ui->moveWordUp();
  EXPECT_EQ(list(), QStringList({"A", "C", "B", "D"}));
  EXPECT_EQ(ui->wordListView()->ListIndex(), 1);
  ui->moveWordDown();
  ui->moveWordDown();
  EXPECT_EQ(list(), QStringList({"A", "B", "D", "C"}));
  EXPECT_EQ(ui->wordListView()->ListIndex(), 3);
  ui->moveWordDown();  // the last entry stays
  select(0);
  ui->moveWordUp();  // the first entry stays
  EXPECT_EQ(list(), QStringList({"A", "B", "D", "C"}));
  select(1);
  ui->deleteSelectedWord();
  EXPECT_EQ(list(), QStringList({"A", "D", "C"}));

  // Removing all asks first when confirmations are on.
  settings().setCheck("ChkConfErase", 1);
  fakes.prompts.answerButton(1);
  ui->deleteAllWords();
  EXPECT_EQ(list().size(), 3);
  const auto q = asked(PromptKind::MBox);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].text, "Alle Wörter entfernen?");
  EXPECT_EQ(q[0].title, QString::fromUtf8("Kalvento - Bestätigen"));
  settings().setCheck("ChkConfErase", 0);
  ui->deleteAllWords();
  EXPECT_TRUE(list().isEmpty());
  EXPECT_EQ(asked(PromptKind::MBox).size(), 1u);
}

TEST_F(WordListTest, ShownAboveTheToolBarAndThroughTheMainMenu) {
  auto* view = ui->wordListView();
  press(ToolBarItem::wordListButton);
  EXPECT_TRUE(view->isVisible());
  const int barTop = handed.toolBar->mapTo(w.get(), QPoint(0, 0)).y();
  EXPECT_EQ(view->mapTo(w.get(), QPoint(0, view->height())).y(), barTop);

  // Showing the list closes an open dictionary view.
  press(ToolBarItem::wordListButton);
  press(ToolBarItem::dictionaryButton);
  ASSERT_TRUE(ui->dictionaryView()->isVisible());
  press(ToolBarItem::wordListButton);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(ui->dictionaryView()->isVisible());
  EXPECT_FALSE(ui->searchBox()->isVisible());

  ui->closeWordList();
  EXPECT_FALSE(view->isVisible());

  // "Bearbeiten" shows the list and the menu that fits it.
  CommandContext c;
  c.menu = "MainMenu";
  c.key = "506";
  ASSERT_TRUE(DispatchMenuCommand(board(), c));
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(ui->emptyListMenu()->isVisible());
  ui->emptyListMenu()->hide();
  fill({"Haus"});
  DispatchMenuCommand(board(), c);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(ui->wordListMenu()->isVisible());
  ui->wordListMenu()->hide();

  c.key = "502";
  DispatchMenuCommand(board(), c);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Haus\r\n");

  // Its menu by keys, the empty list's and the filled list's.
  auto* empty = ui->emptyListMenu();
  auto* filled = ui->wordListMenu();
  st().CorrectWordList.clear();
  ASSERT_TRUE(view->isVisible());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Menu);
  ASSERT_TRUE(empty->isVisible());
  empty->hide();
  fill({"Haus", "Baum"});
  view->setListIndex(1);
  QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(filled->isVisible());
  EXPECT_EQ(filled->pos(), keyMenuPoint(view));
  filled->hide();
}

// Reached by keys, a list with no entry chosen starts at its first entry: Down chooses entry 1,
// the next Down entry 2; the dictionary view's list alike.
TEST_F(WordListTest, TheFirstDownInAListChoosesItsFirstEntry) {
  fill({"Baum", "Haus", "Kind"});
  for (WordSetView* view : {ui->dictionaryView(), ui->wordListView()}) {
    SCOPED_TRACE(view->objectName().toStdString());
    press(view == ui->wordListView() ? ToolBarItem::wordListButton : ToolBarItem::dictionaryButton);
    ASSERT_TRUE(view->isVisible());
    ASSERT_GE(view->model()->rowCount(), 2);
    ASSERT_EQ(view->ListIndex(), -1);
    ctl(ToolBarItem::wordListButton)->setFocus(Qt::OtherFocusReason);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->ListIndex(), 0);
    EXPECT_EQ(view->currentIndex().row(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->ListIndex(), 1);
  }
}

// The main window's load builds the lists the word check takes over.
class WordListWindowTest : public WindowFixture {};

TEST_F(WordListWindowTest, ReplacedListControlsAreGoneBeforeTheWindowShows) {
  // Showing the window runs handlers that let events through; a placeholder still waiting
  // for its deletion there pulled a child out from under the show. Right after the load,
  // before any event pass, each list must be there once, as the view on its word set.
  w.reset();
  program().reset();
  MainWindow fresh;
  fresh.setCommandLine({});
  fresh.prepare();
  for (const char* name : {"LexiconList", "CorrectWordList", "TilvexList", "PrefixList", "SuffixList"}) {
    const auto lists = fresh.findChildren<QListView*>(QLatin1String(name));
    ASSERT_EQ(lists.size(), 1) << name;
    EXPECT_NE(qobject_cast<WordSetView*>(lists.front()), nullptr) << name;
  }
  for (QListView* l : fresh.findChildren<QListView*>())
    EXPECT_FALSE(l->objectName().isEmpty()) << "a replaced list control is still there";
}

}  // namespace
}  // namespace kv::test
