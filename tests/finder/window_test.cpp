// The finder window offscreen, with a scripted host around it: searching, picking, adding and
// loading word parts, saving, and the hand-overs.
#include <gtest/gtest.h>
#include "support/material.h"

#include "boxes/boxes.h"
#include "controls/progressbar.h"
#include "core/settingsstore.h"
#include "finder/finder.h"
#include "finder/finderdialog.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/settingsarea.h"
#include "platform/steppedwork.h"
#include "platform/textcodec.h"
#include "support/a11yevents.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/wait.h"
#include "words/copyingport.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>

using namespace kv;

namespace {

using test::FakeCopying;

class FakeHost : public FinderHost {
 public:
  WordsState& words() override { return wordsState(); }
  CopyingPort& copying() override { return copy; }
  void selectRetypeSelectedWords() override { selected = true; }
  void clearRetypeSelectedWords() override { selected = false, ++cleared; }
  bool retypeSelectedWords() const override { return selected; }
  void closeWordViews() override { ++viewsClosed; }
  FakeCopying copy;
  bool selected = false;
  int cleared = 0, viewsClosed = 0;
  std::vector<QStringList> taken;
};

// Returns 0.5; at its tenth draw it runs `atTenth` and then takes long enough that the running
// pick finds input waiting and lets events through.
class SlowRandom : public IRandom {
 public:
  double next() override {
    if (++draws == 10) {
      if (atTenth) atTenth();
      QThread::msleep(60);
    }
    return 0.5;
  }
  int draws = 0;
  std::function<void()> atTenth;
};

QStringList numbered(const QString& stem, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << stem + QString::number(i);
  return out;
}

struct FinderWindow : ::testing::Test {
  test::TempEnv env;
  test::Fakes fakes;
  FakeHost host;
  std::unique_ptr<FinderDialog> w;

  void SetUp() override {
    auto& ws = wordsState();
    ws.LexiconList.addAll({QStringLiteral("Essen"), QStringLiteral("essen"), QStringLiteral("Straße"),
                           QStringLiteral("Strasse"), QStringLiteral("Gang"), QStringLiteral("Vergang"),
                           QStringLiteral("vergessen"), QStringLiteral("Ausgang"), QStringLiteral("Hoffnung"),
                           QStringLiteral("Freundschaft"), QStringLiteral("gangbar")});
    ws.TilvexList.addAll({QStringLiteral("gang"), QStringLiteral("ess"), QStringLiteral("rass")});
    ws.PrefixList.addAll({QStringLiteral("ver"), QStringLiteral("aus")});
    ws.SuffixList.addAll({QStringLiteral("ung"), QStringLiteral("bar")});
    w = std::make_unique<FinderDialog>(host);
    w->setCopyingState();
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { w.reset(); }

  // The search and the word pick run in steps from the event loop.
  void settle() {
    ASSERT_TRUE(test::waitUntil([&] { return !w->busy(); })) << "the search or pick ends";
  }
  QAbstractItemView* list(const char* name) { return w->control<QAbstractItemView>(QLatin1String(name)); }
  QWidget* ctl(const char* name) { return w->control<QWidget>(QLatin1String(name)); }
  void click(const char* name, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(ctl(name), b); }
  void mark(const char* listName, const std::vector<char>& marks) { FinderDialog::setMarks(list(listName), marks); }
  QString text(const char* name) {
    if (auto* l = qobject_cast<QLabel*>(ctl(name))) return l->text();
    return qobject_cast<QAbstractButton*>(ctl(name))->text();
  }
  QStringList texts(PromptKind kind) const {
    QStringList out;
    for (const auto& r : fakes.prompts.asked)
      if (r.kind == kind) out << r.text;
    return out;
  }
};

}  // namespace

TEST_F(FinderWindow, OpensWithCopiesOfTheListsAndTheCaptionsOfItsState) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Wörter mit ausgewählten Tilvexen suchen"));
  EXPECT_EQ(w->stems().toStringList(), wordsState().TilvexList.toStringList());
  EXPECT_EQ(w->prefixes().count(), 2);
  EXPECT_EQ(w->suffixes().count(), 2);
  EXPECT_TRUE(ctl("Check1")->isVisible());
  EXPECT_EQ(text("Check3"), QStringLiteral("Abschreiben: Ausgewählte Wörter"));
  EXPECT_EQ(text("Label3"), QStringLiteral(" 0"));
  // A second activation copies nothing again; the main window's lists stay as they were.
  w->hide();
  w->show();
  EXPECT_EQ(w->stems().count(), 3);
  w->stems().add(QStringLiteral("neu"));
  EXPECT_EQ(wordsState().TilvexList.count(), 3);
  // The title bar's close does nothing.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // Every control a learner reaches has a name a screen reader can speak, and no two buttons
  // share one: the three that unmark a list say which list.
  QMap<QString, QString> buttonNamed;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible() || qobject_cast<QLabel*>(c) || c->objectName().isEmpty() || c->objectName().startsWith(u'q'))
      continue;
    if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractItemView*>(c))
      EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    if (qobject_cast<QAbstractButton*>(c)) {
      EXPECT_FALSE(buttonNamed.contains(c->accessibleName()))
          << c->objectName().toStdString() << " and " << buttonNamed.value(c->accessibleName()).toStdString()
          << " are both \"" << c->accessibleName().toStdString() << "\"";
      buttonNamed.insert(c->accessibleName(), c->objectName());
    }
  }
  for (auto [button, parts] : {std::pair{"Check11", "Tilvexe"}, {"Check7", "Präfixe"}, {"Check9", "Suffixe"}}) {
    EXPECT_TRUE(ctl(button)->accessibleName().contains(QString::fromUtf8(parts))) << button;
    EXPECT_EQ(ctl(button)->toolTip(), QStringLiteral("Markierung rückgängig"));
  }

  FinderDialog stemGame(host);
  stemGame.setStemGameState();
  EXPECT_TRUE(stemGame.control<QWidget>(QStringLiteral("Check1"))->isHidden());
  EXPECT_EQ(stemGame.control<QAbstractButton>(QStringLiteral("Check3"))->text(),
            QStringLiteral("Ausgewählte Wörter einfügen"));
}

TEST_F(FinderWindow, OneSearchThroughTheWindow) {
  mark("List1", {1, 1, 0});  // gang, ess
  click("Check4");
  settle();
  EXPECT_EQ(w->foundWords(),
            (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang"),
                         QStringLiteral("gangbar"), QStringLiteral("Essen"), QStringLiteral("vergessen")}));
  EXPECT_EQ(text("Label3"), QStringLiteral("6"));
  EXPECT_EQ(text("Label4"), QStringLiteral("0"));
  EXPECT_EQ(list("List2")->toolTip(), QStringLiteral("Rechtsklick: Menü zeigen"));
  EXPECT_FALSE(ctl("sProgressBar")->isVisible());
  EXPECT_FALSE(ctl("Label6")->isVisible());
  EXPECT_TRUE(ctl("Check1")->isEnabled() && ctl("List2")->isEnabled());

  // Suffixes with "Großschreibung ", the list kept: only capitalised new words join.
  click("OptSearchType(2)");
  click("OptWordFilter(4)");
  qobject_cast<QCheckBox*>(ctl("ChkClearListBefore"))->setChecked(false);
  mark("ListSuffix", {1, 1});
  click("Check4");
  settle();
  EXPECT_EQ(w->foundWords(), (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang"),
                                          QStringLiteral("Essen"), QStringLiteral("Hoffnung")}));

  // A right press and an empty stem list do nothing.
  click("Check21");
  click("Check4", Qt::RightButton);
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->foundWords().isEmpty());
  w->stems().clear();
  click("Check4");
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->foundWords().isEmpty());
}

// A reader hears the counts with their captions, and the search's end once.
TEST_F(FinderWindow, AReaderHearsTheCountsAndTheSearchsEndOnce) {
  auto name = [&](const char* c) { return QAccessible::queryAccessibleInterface(ctl(c))->text(QAccessible::Name); };
  EXPECT_EQ(name("Label3"), QStringLiteral("Wörter: 0"));
  EXPECT_EQ(name("Label4"), QStringLiteral("Ausgewählt: 0"));
  test::A11yEvents heard;
  mark("List1", {1, 1, 0});
  click("Check4");
  settle();
  EXPECT_EQ(name("Label3"), QStringLiteral("Wörter: 6"));
  QStringList said;
  for (const test::A11yShow& e : heard.shows())
    if (e.role == QAccessible::AlertMessage) said << e.description;
  EXPECT_EQ(said, QStringList{QStringLiteral("6 Wörter gefunden")});
}

TEST_F(FinderWindow, VowelListsJoinTheStemsAndAMissingOneIsReported) {
  const QString folder = env.home() + QStringLiteral("/prog/");
  test::TempEnv::writeFile(folder + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"), "hoff\r\n");
  qputenv("KALVENTO_HOME", folder.toUtf8());
  folders::resetForTests();
  qobject_cast<QCheckBox*>(ctl("ChkUseLangVokal"))->setChecked(true);
  qobject_cast<QCheckBox*>(ctl("ChkUseKurzVokal"))->setChecked(true);
  click("Check4");
  settle();
  ASSERT_EQ(texts(PromptKind::StandardMessage).size(), 1);
  EXPECT_EQ(texts(PromptKind::StandardMessage).first(),
            QStringLiteral("Datei ") + folder +
                QStringLiteral("text kurz lang/langer Stammvokal.Txt fehlt\n\nBreche ab...\n\nSub: ProgInit Line: 0"));
  EXPECT_EQ(fakes.prompts.asked.front().title, QStringLiteral("Kalvento - Fehler"));
  EXPECT_EQ(w->foundWords(), QStringList{QStringLiteral("Hoffnung")});
  EXPECT_EQ(wordsState().KurzVokalListPath, folder + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"));
}

TEST_F(FinderWindow, ClosingDuringASearchOrAPickIsSafe) {
  // The window goes away between two steps of a search: many stems, each a step of its own.
  wordsState().LexiconList.addAll(numbered(QStringLiteral("Wort"), 20000));
  w->stems().addAll(numbered(QStringLiteral("rt"), 2000));
  FinderDialog::markAll(list("List1"), true);
  // One step a slice, so the search cannot finish inside the slice that shows the first stem
  // on a fast machine.
  SteppedWork* work = w->mode().findChild<SteppedWork*>();
  ASSERT_NE(work, nullptr);
  work->setSliceMs(0);
  bool closedWhileBusy = false;
  QObject::connect(&w->mode(), &finder::FinderMode::viewChanged, [&](const finder::FinderView& v) {
    if (v.stemShown && !v.stem.isEmpty())
      QTimer::singleShot(0, [&] {
        if (!w) return;
        closedWhileBusy = w->busy();
        w.reset();
      });
  });
  click("Check4");
  EXPECT_TRUE(test::waitUntil([&] { return !w; }));
  EXPECT_TRUE(closedWhileBusy) << "the search ran on after its first stems";
  QCoreApplication::processEvents();

  // And while a word pick lets input through.
  SetUp();
  w->setFoundWords(numbered(QStringLiteral("Wort"), 50));
  qobject_cast<QCheckBox*>(ctl("ChkUsePrefixes"))->setChecked(true);  // no prefix marked: every draw fails
  qobject_cast<QLineEdit*>(ctl("TxtNumWords"))->setText(QStringLiteral("999"));
  SlowRandom slow;
  slow.atTenth = [this] { QTimer::singleShot(0, [this] { w.reset(); }); };
  setRandom(&slow);
  click("Check5");
  EXPECT_TRUE(test::waitUntil([&] { return !w; }));
  const int draws = slow.draws;
  QCoreApplication::processEvents();
  EXPECT_EQ(slow.draws, draws);  // the pick ended with its window
  EXPECT_LT(slow.draws, 999 * 500);
  setRandom(&fakes.random);
}

TEST_F(FinderWindow, RandomPicks) {
  fakes.random.values = {0.9, 0.1};
  qobject_cast<QLineEdit*>(ctl("Text3"))->setText(QStringLiteral("2"));
  mark("List1", {0, 1, 0});
  click("Check12");
  EXPECT_EQ(FinderDialog::markedEntries(list("List1")), (QStringList{QStringLiteral("gang"), QStringLiteral("rass")}));
  click("Check12", Qt::RightButton);  // nothing
  EXPECT_EQ(FinderDialog::markedCount(list("List1")), 2);
  qobject_cast<QLineEdit*>(ctl("Text3"))->setText(QStringLiteral("x"));
  click("Check12");
  EXPECT_EQ(FinderDialog::markedCount(list("List1")), 0);

  // Words that begin with a marked prefix.
  w->setFoundWords(
      {QStringLiteral("Vergang"), QStringLiteral("Gang"), QStringLiteral("Ausgang"), QStringLiteral("vergessen")});
  mark("ListPrefix", {1, 0});  // ver
  qobject_cast<QCheckBox*>(ctl("ChkUsePrefixes"))->setChecked(true);
  qobject_cast<QLineEdit*>(ctl("TxtNumWords"))->setText(QStringLiteral("5"));
  fakes.random.values = {0.3, 0.0, 0.8, 0.0};
  fakes.random.fallback = 0.5;  // Ausgang: refused until the picks give up
  click("Check5");
  settle();
  EXPECT_EQ(FinderDialog::markedEntries(list("List2")),
            (QStringList{QStringLiteral("Vergang"), QStringLiteral("vergessen")}));
  EXPECT_EQ(text("Label4"), QStringLiteral("2"));
  EXPECT_FALSE(ctl("Label8")->isVisible());
}

TEST_F(FinderWindow, MarkingAddingRemovingAndLoadingWordParts) {
  click("Check10");
  EXPECT_EQ(FinderDialog::markedCount(list("List1")), 3);
  click("Check11", Qt::RightButton);  // the stem pair answers the left button only
  EXPECT_EQ(FinderDialog::markedCount(list("List1")), 3);
  click("Check11");
  EXPECT_EQ(FinderDialog::markedCount(list("List1")), 0);
  click("Check6", Qt::RightButton);
  EXPECT_EQ(FinderDialog::markedCount(list("ListPrefix")), 2);

  // Adding asks only while the list has a current entry; a repeat in another case is refused,
  // blanks are kept.
  list("List1")->setCurrentIndex(QModelIndex());
  click("Check17");
  EXPECT_TRUE(fakes.prompts.asked.empty());
  list("List1")->setCurrentIndex(list("List1")->model()->index(1, 0));
  fakes.prompts.answerText(QStringLiteral("GANG"));
  fakes.prompts.answerText(QStringLiteral(" lauf "));
  click("Check17");
  click("Check17");
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Tilvex hinzufügen"));
  EXPECT_EQ(fakes.prompts.asked[0].args.value(QStringLiteral("defaultText")).toString(), QStringLiteral("Tilvex"));
  EXPECT_EQ(w->stems().toStringList(), (QStringList{QStringLiteral("gang"), QStringLiteral("ess"),
                                                    QStringLiteral("rass"), QStringLiteral(" lauf ")}));

  // Loading replaces the stems by those of the chosen files, in order, repeats kept.
  const QString a = test::TempEnv::writeFile(env.home() + QStringLiteral("/l/a.txt"), " fahr \r\n\r\nlauf\r\n");
  const QString b = test::TempEnv::writeFile(env.home() + QStringLiteral("/l/b.txt"), "lauf\n");
  fakes.prompts.answerFiles({a, b});
  click("Check17", Qt::RightButton);
  EXPECT_EQ(w->stems().toStringList(),
            (QStringList{QStringLiteral("fahr"), QStringLiteral("lauf"), QStringLiteral("lauf")}));
  EXPECT_EQ(fakes.prompts.asked.back().title, QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"));
  EXPECT_TRUE(ctl("Check17")->isEnabled());
  fakes.prompts.answerCancel();
  click("Check17", Qt::RightButton);
  EXPECT_EQ(w->stems().count(), 3);
}

// "Tilvex entfernen" removes the stem that was right-clicked, whichever entry is current or
// marked; a right click below the last stem removes nothing.
TEST_F(FinderWindow, TheStemMenuRemovesTheStemUnderThePointer) {
  w->stems().clear();
  w->stems().addAll({QStringLiteral("fahr"), QStringLiteral("lauf"), QStringLiteral("geh")});
  QAbstractItemView* stems = list("List1");
  // The menu is a window of its own.
  QMenu* menu = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("mnuChooseTilvex")) menu = qobject_cast<QMenu*>(top);
  ASSERT_TRUE(menu);
  QAction* del = menu->findChild<QAction*>(QStringLiteral("mnuDelTilvex"));
  ASSERT_TRUE(del);
  auto rightClick = [&](const QPoint& at) {
    QTest::mouseClick(stems->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(test::waitUntil([&] { return menu->isVisible(); })) << "the menu opens";
    menu->hide();
  };
  // "lauf" is current and marked.
  QTest::mouseClick(stems->viewport(), Qt::LeftButton, Qt::NoModifier,
                    stems->visualRect(stems->model()->index(1, 0)).center());
  ASSERT_EQ(stems->currentIndex().row(), 1);

  rightClick(stems->visualRect(stems->model()->index(0, 0)).center());
  EXPECT_TRUE(del->isEnabled());
  del->trigger();
  EXPECT_EQ(w->stems().toStringList(), (QStringList{QStringLiteral("lauf"), QStringLiteral("geh")}));
  EXPECT_EQ(FinderDialog::markedEntries(stems), QStringList{QStringLiteral("lauf")});

  rightClick(QPoint(5, stems->viewport()->height() - 3));
  EXPECT_FALSE(del->isEnabled());
  del->trigger();
  EXPECT_EQ(w->stems().count(), 2);
}

TEST_F(FinderWindow, SavingAndCopyingTheMarkedWords) {
  w->saveMarkedWords();
  w->copyMarkedWords();
  w->setFoundWords({QStringLiteral("Haus"), QStringLiteral("Baum"), QStringLiteral("Straße")});
  w->saveMarkedWords();
  w->copyMarkedWords();
  EXPECT_EQ(texts(PromptKind::StandardMessage),
            (QStringList{QString::fromUtf8("Es gibt keine Wörter zum Speichern."),
                         QString::fromUtf8("Es gibt keine Wörter zum Kopieren."),
                         QString::fromUtf8("Bitte markiere zuerst die Wörter, die du speichern willst."),
                         QString::fromUtf8("Bitte markiere zuerst die Wörter, die du kopieren willst.")}));
  fakes.prompts.asked.clear();

  mark("List2", {1, 0, 1});
  w->copyMarkedWords();
  settings().setOption(QStringLiteral("SaveCopyWithLF"), true);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Haus\r\nStraße\r\n"));

  // A new file in a folder of the learner's; the dialog offers a writable folder and asks
  // before it replaces a file.
  const QString docs = env.home() + QStringLiteral("/Documents");
  QDir().mkpath(docs);
  const QString file = env.home() + QStringLiteral("/Listen/neu");
  QDir().mkpath(env.home() + QStringLiteral("/Listen"));
  fakes.prompts.answerFiles({file});
  w->saveMarkedWords();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  const PromptRequest& dlg = fakes.prompts.asked.front();
  EXPECT_EQ(dlg.kind, PromptKind::SaveFile);
  EXPECT_EQ(dlg.title, QStringLiteral("Ausgewählte Wörter speichern"));
  EXPECT_EQ(dlg.args.value(QStringLiteral("initialDir")).toString(), docs + u'/');
  EXPECT_TRUE(dlg.args.value(QStringLiteral("overwritePrompt")).toBool());
  EXPECT_FALSE(dlg.args.value(QStringLiteral("fileMustExist")).toBool());
  EXPECT_EQ(text::readFile(file + QStringLiteral(".txt")), QStringLiteral("Haus\r\nStraße\r\n\r\n"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export")),
            env.home() + QStringLiteral("/Listen/"));

  // A write that fails is reported, and the remembered folder stays.
  fakes.prompts.asked.clear();
  fakes.prompts.answerFiles({file + QStringLiteral(".txt/w.txt")});  // a folder that is a file
  w->saveMarkedWords();
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[1].text,
            QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.\n\n"
                              "Der Ordner wurde nicht gefunden."));
  EXPECT_EQ(fakes.prompts.asked[1].title, QStringLiteral("Kalvento - Fehler"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export")),
            env.home() + QStringLiteral("/Listen/"));

  // A full disk while the saved list is replaced: the learner is told and the old list stays.
  fakes.prompts.asked.clear();
  fakes.prompts.answerFiles({file + QStringLiteral(".txt")});
  fileio::injectWriteFailure(ENOSPC, 4);
  w->saveMarkedWords();
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(
      QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.")));
  EXPECT_TRUE(fakes.prompts.asked[1].text.endsWith(QString::fromUtf8("Der Datenträger ist voll.")))
      << fakes.prompts.asked[1].text.toStdString();
  EXPECT_EQ(text::readFile(file + QStringLiteral(".txt")), QStringLiteral("Haus\r\nStraße\r\n\r\n"));
}

TEST_F(FinderWindow, HandOverToTheCopyingExerciseTakes1023WordsAndRefuses1024) {
  Finder finder(host);
  // The texts name the largest number that passes, the help text as well.
  EXPECT_TRUE(FinderDialog::helpText().endsWith(QStringLiteral("\rMax. 1023 Wörter benutzen.")));
  // Both refusals say it in the same words.
  const QString refusedAll = QStringLiteral("Es können max. 1023 Wörter benutzt werden.");
  const QString refusedMarked = refusedAll;
  wordsState().CorrectWordList.addAll({QStringLiteral("alt")});

  test::whenShown([&](QWidget* modal) {
    auto* f = qobject_cast<FinderDialog*>(modal);
    ASSERT_TRUE(f);
    const auto press = [f](const char* name, Qt::MouseButton b = Qt::LeftButton) {
      QTest::mouseClick(f->control<QWidget>(QLatin1String(name)), b);
    };
    press("Check1");  // empty
    press("Check3");  // nothing marked
    f->setFoundWords(numbered(QStringLiteral("w"), 1024));
    press("Check1");
    FinderDialog::markAll(f->control<QAbstractItemView>(QStringLiteral("List2")), true);
    press("Check3");
    press("Check1", Qt::RightButton);  // a right press does nothing
    EXPECT_EQ(f->outcome(), FinderDialog::Outcome::Open);
    EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList{QStringLiteral("alt")});
    f->setFoundWords(f->foundWords().mid(1));
    press("Check1");
  });
  finder.openForCopying(nullptr);
  EXPECT_EQ(texts(PromptKind::InfoBox),
            (QStringList{QStringLiteral("Es gibt keine Wörter zum Abschreiben"),
                         QStringLiteral("Es wurden keine Wörter ausgewählt"), refusedAll, refusedMarked}));
  EXPECT_EQ(fakes.prompts.asked.front().title, QStringLiteral("Kalvento"));
  ASSERT_EQ(host.copy.started.size(), 1u);
  EXPECT_EQ(host.copy.started[0].size(), 1023);
  EXPECT_FALSE(finder.insertIntoStemGame());
}

TEST_F(FinderWindow, MarkedWordsGoToTheStemGameInTheWordListsOrder) {
  Finder finder(host);
  test::whenShown([&](QWidget* modal) {
    auto* f = qobject_cast<FinderDialog*>(modal);
    ASSERT_TRUE(f);
    EXPECT_TRUE(finder.insertIntoStemGame());
    f->setFoundWords({QStringLiteral("Zug"), QStringLiteral("Auto"), QStringLiteral("Bahn"), QStringLiteral("Auto")});
    FinderDialog::setMarks(f->control<QAbstractItemView>(QStringLiteral("List2")), {1, 1, 0, 1});
    QWidget* marked = f->control<QWidget>(QStringLiteral("Check3"));
    QTest::mouseClick(marked, Qt::RightButton);  // a right press does nothing
    QTest::mouseClick(marked, Qt::LeftButton);
  });
  finder.openForStemGame(nullptr, [this] { host.taken.push_back(wordsState().CorrectWordList.toStringList()); });
  ASSERT_EQ(host.taken.size(), 1u);
  EXPECT_EQ(host.taken[0], (QStringList{QStringLiteral("Auto"), QStringLiteral("Auto"), QStringLiteral("Zug")}));
  EXPECT_TRUE(host.copy.started.empty());
  EXPECT_FALSE(finder.insertIntoStemGame());
}

TEST_F(FinderWindow, CancelAndTheMenuKey) {
  Finder finder(host);
  // Key 1608 makes the finder the exercise's source, closes the word views and opens it.
  test::whenShown([&](QWidget* modal) {
    EXPECT_TRUE(host.selected);
    EXPECT_EQ(host.viewsClosed, 1);
    QTest::mouseClick(qobject_cast<FinderDialog*>(modal)->control<QWidget>(QStringLiteral("Check2")), Qt::LeftButton);
  });
  finder.MainMenu1608(nullptr);
  EXPECT_FALSE(host.selected);  // cancelling cleared RetypeSelectedWords
  EXPECT_EQ(host.cleared, 1);
  EXPECT_TRUE(host.copy.started.empty());

  // With its tick set the key stops the exercise; in a vowel mode it does nothing.
  host.selected = true;
  host.copy.isRunning = true;
  finder.MainMenu1608(nullptr);
  EXPECT_EQ(host.copy.presses, QStringList{"stop"});
  host.copy.isRunning = false;
  host.selected = false;
  wordsState().KurzVokalMode = true;
  finder.MainMenu1608(nullptr);
  EXPECT_EQ(host.viewsClosed, 1);
}

TEST_F(FinderWindow, TheXStopsAWordPickAndKeepsItsMarks) {
  w->setFoundWords(numbered(QStringLiteral("Wort"), 50));
  w->prefixes().add(QStringLiteral("w"));
  mark("ListPrefix", {0, 0, 1});
  qobject_cast<QCheckBox*>(ctl("ChkUsePrefixes"))->setChecked(true);
  qobject_cast<QLineEdit*>(ctl("TxtNumWords"))->setText(QStringLiteral("5"));
  SlowRandom slow;  // always the middle word: the first pick takes it, the second only fails
  slow.atTenth = [this] { QTimer::singleShot(0, [this] { QTest::mouseClick(ctl("Label8"), Qt::LeftButton); }); };
  setRandom(&slow);
  EXPECT_TRUE(ctl("Label8")->isHidden());
  click("Check5");
  EXPECT_TRUE(ctl("Label8")->isVisible());
  settle();
  setRandom(&fakes.random);
  EXPECT_LT(slow.draws, 500);
  EXPECT_EQ(FinderDialog::markedEntries(list("List2")), QStringList{QStringLiteral("Wort25")});
  EXPECT_EQ(text("Label4"), QStringLiteral("1"));
  EXPECT_TRUE(ctl("Label8")->isHidden());
}

TEST_F(FinderWindow, ListsHoldMoreThan32767Words) {
  const QString file = test::TempEnv::writeFile(env.home() + QStringLiteral("/many.txt"),
                                                numbered(QStringLiteral("s"), 40000).join(u'\n').toUtf8());
  w->stems().clear();
  w->mode().fillStems(file);
  EXPECT_EQ(w->stems().count(), 40000);

  w->setFoundWords(numbered(QStringLiteral("Wort"), 40000));
  w->markAllFound(true);
  EXPECT_EQ(text("Label3"), QStringLiteral("40000"));
  EXPECT_EQ(text("Label4"), QStringLiteral("40000"));
  EXPECT_EQ(FinderDialog::markedEntries(list("List2")).last(), QStringLiteral("Wort39999"));
  w->markAllFound(false);
  EXPECT_EQ(text("Label4"), QStringLiteral("0"));
}

TEST_F(FinderWindow, AButtonWhoseBoxTookTheReleaseComesUpAgain) {
  // The box a press opens is where the mouse button comes up; the finder's button never sees
  // its release.
  QWidget box;
  box.show();
  const struct {
    const char* name;
    bool releasedInBox;
  } cases[] = {{"Check1", true}, {"Check3", true}, {"Check1", false}};
  for (const auto& c : cases) {
    fakes.prompts.asked.clear();
    fakes.prompts.answerWith([&](const PromptRequest&) {
      if (c.releasedInBox) QTest::mouseRelease(&box, Qt::LeftButton);
      return PromptAnswer{};
    });
    auto* b = qobject_cast<QAbstractButton*>(ctl(c.name));
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(fakes.prompts.asked.size(), 1u) << c.name << ": one press, one box";
    // Held down, the button stays down until its own release.
    EXPECT_EQ(b->isDown(), !c.releasedInBox) << c.name;
    if (!c.releasedInBox) QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_FALSE(b->isDown()) << c.name;
    EXPECT_EQ(fakes.prompts.asked.size(), 1u) << c.name << ": the release does not act again";
  }
}

TEST_F(FinderWindow, EveryCaptionShowsWhole) {
  for (QCheckBox* c : w->findChildren<QCheckBox*>()) {
    QStyleOptionButton opt;
    opt.initFrom(c);
    const int box = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, c) +
                    c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, c);
    const QFontMetrics fm(c->font());
    for (const QString& line : c->text().split(u'\n'))
      EXPECT_LE(box + fm.horizontalAdvance(line), c->width())
          << c->objectName().toStdString() << ": " << line.toStdString();
    EXPECT_LE(fm.lineSpacing() * int(c->text().count(u'\n') + 1), c->height()) << c->objectName().toStdString();
  }
  // The finder's own buttons wrap their captions: every word must fit.
  for (FinderButton* b : w->findChildren<FinderButton*>()) {
    const QFontMetrics fm(b->font());
    for (const QString& word : b->text().split(u' ', Qt::SkipEmptyParts))
      EXPECT_LE(fm.horizontalAdvance(word) + 6, b->width())
          << b->objectName().toStdString() << ": " << word.toStdString();
  }
}

// Long entries in the narrow lists and six-digit counts show whole, not cut or shortened.
TEST_F(FinderWindow, LongEntriesAndLargeCountsShowWhole) {
  // Enough prefixes for the list to need its scroll bar, which narrows the rows further.
  w->prefixes().addAll(QStringList{QStringLiteral("zusammen"), QStringLiteral("miss")} +
                       numbered(QStringLiteral("p"), 40));
  w->stems().add(QStringLiteral("Zusammenarbeit"));
  w->setFoundWords(QStringList{QStringLiteral("Donaudampfschifffahrtsgesellschaft")} +
                   numbered(QStringLiteral("Wort"), 128962));
  w->markAllFound(true);
  QCoreApplication::processEvents();
  for (const char* name : {"ListPrefix", "List1", "ListSuffix", "List2"}) {
    QAbstractItemView* view = list(name);
    auto* delegate = qobject_cast<WholeEntryDelegate*>(view->itemDelegate());
    ASSERT_TRUE(delegate) << name;
    const QStyle* style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int rows = view->model()->rowCount();
    for (int row = 0; row < std::min(rows, 100); ++row) {
      const QModelIndex index = view->model()->index(row, 0);
      view->scrollTo(index);
      QStyleOptionViewItem base;
      base.initFrom(view);
      base.widget = view;
      base.font = view->font();
      base.fontMetrics = QFontMetrics(base.font);
      base.rect = view->visualRect(index);
      const QStyleOptionViewItem o = delegate->entryOption(base, index);
      const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &o, view).width() - 2 * margin;
      EXPECT_LE(QFontMetrics(o.font).horizontalAdvance(o.text), room) << name << ": " << o.text.toStdString();
      // Narrower letters, but at the list's own size.
      EXPECT_EQ(o.font.pointSizeF(), 9.75) << name << ": " << o.text.toStdString();
    }
  }
  EXPECT_TRUE(list("ListPrefix")->verticalScrollBar()->isVisible());
  EXPECT_EQ(text("Label3"), QStringLiteral("128963"));
  EXPECT_EQ(text("Label4"), QStringLiteral("128963"));
  for (const char* name : {"Label3", "Label4"}) {
    auto* l = qobject_cast<QLabel*>(ctl(name));
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << name;
  }
  // A short count keeps the labels' own size.
  w->markAllFound(false);
  EXPECT_EQ(qobject_cast<QLabel*>(ctl("Label4"))->font().pointSizeF(), 9.75);
}

TEST_F(FinderWindow, WordsMarkedFromTheKeyboardAreCounted) {
  w->setFoundWords(numbered(QStringLiteral("Wort"), 6));
  QAbstractItemView* found = list("List2");
  found->setFocus();
  found->setCurrentIndex(found->model()->index(0, 0));
  EXPECT_EQ(text("Label4"), QStringLiteral("1"));
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    const char* count;
  } steps[] = {{Qt::Key_A, Qt::ControlModifier, "6"},
               {Qt::Key_Down, Qt::NoModifier, "1"},
               {Qt::Key_Down, Qt::ShiftModifier, "2"},
               {Qt::Key_Down, Qt::ShiftModifier, "3"}};
  for (const auto& s : steps) {
    QTest::keyClick(found, Qt::Key(s.key), s.mods);
    EXPECT_EQ(text("Label4"), QLatin1String(s.count)) << s.key;
    EXPECT_EQ(QString::number(FinderDialog::markedEntries(list("List2")).size()), QLatin1String(s.count));
  }
}
