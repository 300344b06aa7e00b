// The stem game window at play: what it opens with, the timed game and its best list, marking
// stems and checking them by hand or with the dictionary, the search and its marks, and Esc.
#include "stemgame/window_fixture.h"
#include "support/a11yevents.h"

#include <QAccessible>
#include <QComboBox>
#include <QMenu>

using namespace kv;
using namespace kv::stemgame;
using stemgamewindow::StemGameWindow;

TEST_F(StemGameWindow, OpensWithItsControlsAndTheCurrentStemList) {
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  for (const char* name : {"RTF", "rtfResponse", "tilvexlist", "List1", "Check7", "Command10", "cmdResetColors",
                           "FillProgress", "Label9", "Text4", "picSplitMain", "Picture2", "UserFoundTilvexList"})
    EXPECT_TRUE(w->findChild<QWidget*>(QLatin1String(name))) << name;
  EXPECT_EQ(w->stemList().count(), ReadStemListFile(folders::appFolder() + "text/Hauptbausteine.Txt").size());
  EXPECT_GT(w->stemList().count(), 200);  // "Hauptbausteine.Txt" found whatever the case
  EXPECT_EQ(controls().dictionarySourceLabel->toolTip(), QStringLiteral("Hauptbausteine"));
  EXPECT_TRUE(controls().sourceOptions[0]->isChecked());
  EXPECT_FALSE(controls().resultsPanel->isVisible());
  EXPECT_EQ(w->document()->toolTip(), QString::fromUtf8("Rechtsklick: Menü zeigen"));
  // The stem-list panel starts one pixel wide and opens to at most 80.
  EXPECT_EQ(controls().stemPanel->width(), 1);
  click(controls().showStemListButton);
  EXPECT_EQ(controls().stemPanel->width(), qMin(80, qRound(control<QWidget>("picSplitMain")->width() * 0.25)));
  EXPECT_EQ(controls().showStemListButton->text(), QStringLiteral("<"));
  click(controls().showStemListButton);
  EXPECT_EQ(controls().stemPanel->width(), 1);
  EXPECT_EQ(controls().showStemListButton->text(), QStringLiteral(">"));
  EXPECT_TRUE(w->ChkForDuplicates("HAUS"));
  EXPECT_FALSE(w->ChkForDuplicates("haus "));
  EXPECT_FALSE(w->ChkForDuplicates(""));
  EXPECT_TRUE(w->isPrefixListed(QString::fromUtf8("über")));
  EXPECT_TRUE(w->isSuffixListed("ung"));
}

// Opening the window tells a reader each control once: a button read by its caption is not
// named with it a second time.
TEST_F(StemGameWindow, OpeningTellsAReaderNothingTwice) {
  test::A11yUpdates told;
  StemGameDialog again(*game);
  again.show();
  QCoreApplication::processEvents();
  const QStringList twice = told.repeated();
  EXPECT_TRUE(twice.isEmpty()) << twice.size() << " repeated: " << twice.mid(0, 8).join(u'\n').toStdString();
  EXPECT_EQ(told.count(QAccessible::ObjectShow, &again), 1) << "the window, heard as it shows";
}

// Opening the window tells a reader little beyond its showing: the counts are named by their
// meaning, the window by its title alone,
// the word lengths fill their box in one change, and the closed stem list (a pixel wide) shows
// only as it opens.
TEST_F(StemGameWindow, OpeningTellsAReaderOnlyWhatItShows) {
  test::A11yUpdates told;
  StemGameDialog again(*game);
  again.show();
  QCoreApplication::processEvents();
  const StemGameControls& c = again.controls();
  // Named as the window is built, which is news to no one: a reader asks for the names as it
  // meets the window.
  for (QLabel* count : {c.foundCountLabel, c.falseCountLabel, c.pointsLabel}) {
    SCOPED_TRACE(count->objectName().toStdString());
    EXPECT_EQ(told.count(QAccessible::NameChanged, count), 0);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(c.foundCountLabel)->text(QAccessible::Name), "Richtig: 0");
  EXPECT_EQ(told.count(QAccessible::NameChanged, &again), 0);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&again)->text(QAccessible::Name), again.windowTitle());
  // The box made, then filled: not a change for each of its 31 lengths.
  EXPECT_LE(told.count(QAccessible::TableModelChanged, again.findChild<QComboBox*>("cboWordLen")->view()), 2);
  int stemListShows = 0;
  for (const test::A11yUpdate& e : told.events())
    for (QObject* o = e.object; e.type == QAccessible::ObjectShow && o; o = o->parent())
      stemListShows += o == again.stemListView();
  EXPECT_EQ(stemListShows, 0);
  // All of it: the window showing and its state, the first focus and the lists filled; not the
  // controls' names as the window is built nor each control showing with it (18 events).
  EXPECT_LE(told.events().size(), 20u);

  // The panel opened shows its list, a stop for Tab; closed again, it goes.
  QTest::mouseClick(c.showStemListButton, Qt::LeftButton);
  EXPECT_TRUE(again.stemListView()->isVisible());
  EXPECT_EQ(again.stemListView()->focusPolicy(), Qt::StrongFocus);
  QTest::mouseClick(c.showStemListButton, Qt::LeftButton);
  EXPECT_FALSE(again.stemListView()->isVisible());
}

// The mouse drags the bar between the stem list and the text, and the right button in the
// stem list opens its menu.
TEST_F(StemGameWindow, TheMouseDragsTheSplitterAndOpensTheStemListMenu) {
  QWidget* container = control("picSplitMain");
  QWidget* panel = controls().stemPanel;
  ASSERT_EQ(panel->width(), 1);
  QTest::mousePress(container, Qt::LeftButton, {}, QPoint(2, 20));
  QTest::mouseMove(container, QPoint(40, 20));
  QTest::mouseRelease(container, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_GT(panel->width(), 30);
  EXPECT_LE(panel->width(), 80);
  // The list is laid out in the panel it was dragged open to.
  EXPECT_EQ(w->stemListView()->width(), panel->width());

  QWidget* stems = w->stemListView()->viewport();
  QTest::mousePress(stems, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::activePopupWidget(), w->stemListMenu());
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
}

TEST_F(StemGameWindow, OneTimedGamePlayedThrough) {
  fakes.clock.manual = true;  // the game's time moves only when told
  // Open a text through the dialog.
  QTemporaryDir dir;
  const QString file =
      test::TempEnv::writeFile(dir.filePath("texte/geschichte.txt"),
                               QString::fromUtf8("Der Hund läuft ins Haus.\r\nIm Haus spielt Anna.\r\n").toUtf8());
  fakes.prompts.answerFiles({file});
  click(controls().openTextButton);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Der Hund läuft ins Haus.\nIm Haus spielt Anna.\n"));
  EXPECT_EQ(w->stemList().count(), ReadStemListFile(AllStemsFile()).size());  // "alle.txt" comes with every text file
  EXPECT_GT(w->stemList().count(), 700);
  EXPECT_EQ(settingsarea::get("Path", "InternalOpenSarnol"), dir.filePath("texte") + "/");

  options().gameTimeBox->setText("5");
  click(controls().gameButton);
  EXPECT_TRUE(game->state().StemGameRunning);
  EXPECT_TRUE(controls().resultsPanel->isVisible());
  EXPECT_TRUE(controls().pointsLabel->isVisible());
  EXPECT_FALSE(controls().checkStemButton->isVisible());
  EXPECT_FALSE(controls().searchButton->isEnabled());
  EXPECT_FALSE(game->options()->settingsFrame()->isEnabled());
  EXPECT_TRUE(w->document()->isReadOnly());
  EXPECT_EQ(fakes.clock.scheduled, std::vector<int>{5000});
  EXPECT_EQ(fakes.clock.pending(), 1);

  select(4, 4);  // "Hund"
  releaseInDocument();
  select(18, 5);  // " Haus" with its blank: checked without it, marked as selected
  releaseInDocument();
  select(28, 4);  // the second "Haus": no second entry with duplicates off
  releaseInDocument();
  select(0, 3);  // "Der": no stem, costs nothing
  releaseInDocument();
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus", "Hund"}));
  EXPECT_EQ(label(controls().pointsLabel), QStringLiteral("2"));
  EXPECT_TRUE(marked(4) && marked(7) && marked(18) && marked(22) && marked(28));
  EXPECT_FALSE(marked(3) || marked(8) || marked(23));
  EXPECT_EQ(shownAt(4).foreground().color(), QColor(255, 255, 255));
  EXPECT_EQ(w->response()->toPlainText(), QStringLiteral("Der\nsteht nicht in der Wortstamm-Liste"));
  EXPECT_EQ(fakes.sound.resources, (std::vector<int>{112, 112, 112}));

  // The time is over: the game ends and 2 points take place 9 of the default list.
  fakes.clock.advance(4999);
  ASSERT_TRUE(game->state().StemGameRunning);
  EXPECT_EQ(host.shows, 0);
  fakes.clock.advance(1);
  EXPECT_FALSE(game->state().StemGameRunning);
  EXPECT_TRUE(controls().checkStemButton->isVisible());
  EXPECT_FALSE(w->document()->isReadOnly());
  EXPECT_TRUE(game->options()->settingsFrame()->isEnabled());
  EXPECT_EQ(host.nameCaption, QStringLiteral("Bestenliste Sarnol"));
  ASSERT_EQ(host.shows, 1);
  EXPECT_EQ(host.shown.caption, QStringLiteral("Bestenliste - Sarnol"));
  EXPECT_EQ(host.shown.encouragement, QStringLiteral("Punkte: 2 Sehr gut!"));
  EXPECT_EQ(host.shown.names[8], QStringLiteral("Anna"));
  const QStringList lines = text::readLines(StemGame::scoresFile());
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[7], QStringLiteral("Tilvex:3"));
  EXPECT_EQ(lines[8], QStringLiteral("Anna:2"));
  EXPECT_EQ(lines[9], QStringLiteral("Tilvex:2"));

  // The next start empties the results; ending it early brings no best-list check.
  click(controls().gameButton);
  EXPECT_TRUE(w->foundList().isEmpty());
  EXPECT_FALSE(marked(4));
  click(controls().gameButton);
  EXPECT_EQ(fakes.clock.pending(), 0);
  fakes.clock.advance(10000);
  EXPECT_EQ(host.shows, 1);
}

TEST_F(StemGameWindow, ClosingDuringAGameLeavesTheNextOpeningIdle) {
  fakes.clock.manual = true;
  click(controls().gameButton);
  ASSERT_TRUE(game->state().StemGameRunning);
  ASSERT_EQ(fakes.clock.pending(), 1);
  w->close();
  EXPECT_FALSE(game->state().StemGameRunning);
  EXPECT_TRUE(game->options()->settingsFrame()->isEnabled());
  w = std::make_unique<StemGameDialog>(*game);
  EXPECT_FALSE(w->gameRunning());
  EXPECT_EQ(fakes.clock.pending(), 0);  // the closed game's time runs no more
  fakes.clock.advance(60000);
  EXPECT_EQ(host.shows, 0);
}

TEST_F(StemGameWindow, BestListShownAndReset) {
  QFile::remove(StemGame::scoresFile());
  QTest::mouseClick(controls().gameButton, Qt::RightButton);
  ASSERT_EQ(host.shows, 1);
  EXPECT_EQ(host.shown.encouragement, QString());
  EXPECT_EQ(host.shown.names[0], QStringLiteral("Tilvex"));
  EXPECT_EQ(host.shown.scores[0], QStringLiteral("10"));
  EXPECT_TRUE(QFileInfo::exists(StemGame::scoresFile()));  // made by the first reading

  game->state().Stamm.names[0] = "Ben";
  ASSERT_TRUE(game->WriteScoresStamm());
  fakes.prompts.answerButton(1);  // "Abbrechen"
  game->resetBestList();
  EXPECT_EQ(game->state().Stamm.names[0], QStringLiteral("Ben"));
  fakes.prompts.answerButton(0);
  game->resetBestList();
  EXPECT_EQ(game->state().Stamm.names[0], QStringLiteral("Tilvex"));
  EXPECT_EQ(fakes.prompts.asked.back().text, QString::fromUtf8("Möchtest du die Bestenliste (Sarnol) zurücksetzen?"));
}

TEST_F(StemGameWindow, BestListThatCannotBeWrittenKeepsTheOldFileAndIsReported) {
  ASSERT_TRUE(game->WriteScoresStamm());
  QFile file(StemGame::scoresFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  game->state().Stamm.names[0] = QStringLiteral("Ben");
  fileio::injectWriteFailure(ENOSPC);
  const bool written = game->WriteScoresStamm();
  fileio::injectWriteFailure(0);
  EXPECT_FALSE(written);
  ASSERT_FALSE(fakes.prompts.asked.empty());
  const QString text = fakes.prompts.asked.back().text;
  // The system's cause, not a refused folder, in words a teacher can use: no bare number.
  EXPECT_EQ(text, QString::fromUtf8("Die Bestenliste (Sarnol) konnte nicht gespeichert werden.\r\n\r\n"
                                    "Der Datenträger ist voll."));
  EXPECT_EQ(fakes.prompts.asked.back().icon, IconWarning);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST_F(StemGameWindow, SearchMarksEveryOccurrenceAndCountsIt) {
  w->document()->setPlainText(QStringLiteral("Haus haushaus Rathaus\nHAUS"));
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click(controls().searchButton);
  EXPECT_TRUE(marked(0) && marked(5) && marked(17) && marked(22));
  EXPECT_FALSE(marked(9));  // right behind a match: not searched
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus"}));
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Haus haushaus Rathaus\nHAUS"));

  fakes.prompts.answerText(QStringLiteral(" haus"));
  click(controls().searchButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral(" haus ist kein Wortstamm"));

  // The stem list's "Suche" on the selected stems.
  w->document()->setPlainText(QStringLiteral("Wir laufen und spielen."));
  const int lauf = w->stemList().findExact("lauf");
  const int spiel = w->stemList().findExact("spiel");
  auto* sel = w->stemListView()->selectionModel();
  sel->select(w->stemListView()->model()->index(spiel, 0), QItemSelectionModel::Select);
  sel->select(w->stemListView()->model()->index(lauf, 0), QItemSelectionModel::Select);
  w->searchSelectedStems();
  EXPECT_TRUE(marked(4) && marked(15));

  click(button("cmdResetColors"));
  EXPECT_FALSE(marked(4) || marked(15));
  EXPECT_EQ(formatAt(4).foreground().color(), QColor(0, 0, 0));
}

// Marking every stem of the list in a word as long as the box takes (the file is cut, with the
// note) costs about what opening the file costs, not the square of the word's length: the
// marks are painted over the lines the box shows, white on red.
TEST_F(StemGameWindow, MarkingEveryStemOfALongWordCostsAboutItsLoad) {
  QTemporaryDir dir;
  const QString path = test::TempEnv::writeFile(dir.filePath("wort.txt"), QByteArray("Hausaufgabe").repeated(8000));
  const auto processorSeconds = [](std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; };
  QTextDocument* doc = w->document()->document();
  std::clock_t started = std::clock();
  w->openChosenFile(path);
  ASSERT_TRUE(workDone());
  doc->documentLayout()->blockBoundingRect(doc->lastBlock());  // laid out to the end
  w->document()->viewport()->grab();
  const double load = processorSeconds(started);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);  // the note that the text was cut

  started = std::clock();
  w->stemListView()->selectAll();
  w->searchSelectedStems();
  doc->documentLayout()->blockBoundingRect(doc->lastBlock());
  const QImage shown = w->document()->viewport()->grab().toImage();
  const double marking = processorSeconds(started);
  EXPECT_LT(marking, 2 * load + 0.5) << "opening took " << load << " s";
  ASSERT_GT(w->marks().ranges().size(), 1000u);
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) red += shown.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GT(red, shown.width() * shown.height() / 20);
}

TEST_F(StemGameWindow, ALongTextShowsItsMarksWhereverTheLearnerScrolls) {
  QString text;
  for (int i = 0; i < 3 * StemMarks::kDrawAtOnce; ++i) text += QStringLiteral("%1 Haus\n").arg(i % 10);
  w->document()->setPlainText(text);
  // A long text is laid out in steps on a timer; the scroll range is whole with its last line.
  const QTextBlock last = w->document()->document()->lastBlock();
  ASSERT_TRUE(test::waitUntil([&] { return last.layout()->lineCount() > 0; }));
  QScrollBar* bar = w->document()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  const int top = w->document()->cursorForPosition(QPoint(0, 0)).position();
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click(controls().searchButton);
  EXPECT_EQ(w->marks().ranges().size(), size_t(3 * StemMarks::kDrawAtOnce));
  // The learner keeps the place; the lines shown carry their marks when painted.
  EXPECT_EQ(w->document()->cursorForPosition(QPoint(0, 0)).position(), top);
  w->document()->viewport()->repaint();
  const int shownLine = w->document()->cursorForPosition(QPoint(0, 20)).block().position();
  EXPECT_TRUE(marked(shownLine + 2));
  bar->setValue(bar->maximum());
  w->document()->viewport()->repaint();
  EXPECT_TRUE(marked(int(text.size()) - 5));
  click(button("cmdResetColors"));
  w->document()->viewport()->repaint();
  EXPECT_FALSE(marked(int(text.size()) - 5));
  EXPECT_TRUE(w->marks().isEmpty());
}

// The search asks in a plain input box: "OK" and "Abbrechen"; Esc cancels and searches nothing.
TEST_F(StemGameWindow, SearchAsksInAnInputBoxThatEscCancels) {
  setPrompts(nullptr);  // the real boxes
  boxes::installBoxWidgets();
  w->document()->setPlainText(QStringLiteral("Haus und Maus"));
  // Whatever box is still open after its time is closed, so no test waits forever.
  bool forced = false;
  QTimer rescue;
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      forced = true;
      d->done(QDialog::Rejected);
    }
  });
  auto answer = [&](QStringList* captions, const std::function<void(QWidget*)>& act) {
    forced = false;
    test::whenShown([&, captions, act](QWidget* box) {
      if (captions)
        for (auto* b : box->findChildren<QPushButton*>())
          if (b->isVisible()) *captions << b->text();
      act(box);
      rescue.start(2000);
    });
  };
  QStringList captions;
  QString title;
  answer(&captions, [&](QWidget* box) {
    title = box->windowTitle();
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
  });
  click(controls().searchButton);
  rescue.stop();
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"Abbrechen", "OK"}));
  EXPECT_EQ(title, QStringLiteral("Tilvex suchen"));
  EXPECT_FALSE(forced) << "Esc left the box open";
  EXPECT_TRUE(w->foundList().isEmpty());

  // Typed and confirmed with Enter: every "haus" is found.
  answer(nullptr, [&](QWidget* box) {
    auto* field = box->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("wirk"));
    field->setText(QStringLiteral("haus"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  click(controls().searchButton);
  rescue.stop();
  EXPECT_FALSE(forced);
  EXPECT_EQ(words(w->foundList()), (QStringList{"Haus"}));
  EXPECT_TRUE(marked(0));
}

TEST_F(StemGameWindow, EveryButtonShowsItsCaptionWhole) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    const QFontMetrics fm(b->font());
    for (const QString& line : b->text().split(u'\n'))
      EXPECT_LE(fm.horizontalAdvance(line) + 4, b->width())
          << b->objectName().toStdString() << ": " << line.toStdString();
  }
}

TEST_F(StemGameWindow, ManualCheckAndDictionaryCheck) {
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  QTest::mouseClick(controls().checkStemButton, Qt::LeftButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Bitte markiere erst einen Wortstamm!"));
  EXPECT_FALSE(controls().checkStemButton->isChecked());
  select(4, 4);
  QTest::mouseClick(controls().checkStemButton, Qt::LeftButton);
  EXPECT_TRUE(marked(4));
  EXPECT_EQ(controls().lastStemBox->text(), QStringLiteral("Lauf"));
  EXPECT_FALSE(controls().checkStemButton->isChecked());

  wordsState().LexiconList.addAll({"Lauf"});
  select(3, 5);
  w->checkWord();
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Das gesuchte Wort \r\n\"Lauf\"\r\nist richtig."));
  select(0, 3);
  w->checkWord();
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Wort nicht gefunden!"));
}

// A reader hears the stem check's verdict, reads the counts with their meaning and meets each
// control by a name of its own and the role it acts in.
TEST_F(StemGameWindow, AReaderHearsTheVerdictAndTheCounts) {
  auto a11y = [](QWidget* c) { return QAccessible::queryAccessibleInterface(c); };
  const StemGameControls c = controls();
  EXPECT_EQ(a11y(c.checkStemButton)->role(), QAccessible::Button);
  EXPECT_NE(a11y(c.clearWordListButton)->text(QAccessible::Name), a11y(c.clearTextButton)->text(QAccessible::Name));
  EXPECT_FALSE(a11y(c.gameButton)->text(QAccessible::Name).isEmpty());
  bool labelled = false;
  for (const auto& [other, relation] : a11y(control(QStringLiteral("cboWordLen")))->relations(QAccessible::Label))
    labelled = labelled || other->text(QAccessible::Name) == QString::fromUtf8("Wortlänge");
  EXPECT_TRUE(labelled);

  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  test::A11yEvents heard;
  select(4, 4);
  QTest::mouseClick(controls().checkStemButton, Qt::LeftButton);
  ASSERT_EQ(controls().lastStemBox->text(), QStringLiteral("Lauf"));
  const QString verdict = w->response()->toPlainText().simplified();
  ASSERT_FALSE(verdict.isEmpty());
  EXPECT_TRUE(heard.alerted(verdict)) << verdict.toStdString();
  EXPECT_TRUE(heard.alerted(QStringLiteral("Lauf")));
  for (QLabel* counter : {c.foundCountLabel, c.falseCountLabel, c.pointsLabel}) {
    const QString name = a11y(counter)->text(QAccessible::Name);
    EXPECT_TRUE(name.endsWith(QStringLiteral(": ") + label(counter)))
        << counter->objectName().toStdString() << ": " << name.toStdString();
  }
}

// A reader meets the text box itself as the focused object, not a nameless part of it beside
// its text; so in the stem list and the result box.
TEST_F(StemGameWindow, EachTextBoxIsItselfTheFocusedObject) {
  for (const char* box : {"RTF", "rtfResponse"}) {
    SCOPED_TRACE(box);
    QWidget* x = control<QWidget>(box);
    x->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(x->hasFocus());
    QStringList focused;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i, int depth) {
      if (!i || depth > 40) return;
      if (i->state().focused) focused << i->text(QAccessible::Name);
      for (int k = 0; k < i->childCount(); ++k) walk(i->child(k), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(w.get()), 0);
    EXPECT_EQ(focused, QStringList{QAccessible::queryAccessibleInterface(x)->text(QAccessible::Name)});
  }
}

// The word length box reads by its name, the length it shows as its value; closed, none of its
// lengths shows to a reader (nothing hidden in the window does), open, every one does.
TEST_F(StemGameWindow, TheWordLengthBoxReadsByItsNameAndShowsItsLengthsOnlyOpen) {
  auto* length = control<QComboBox>("cboWordLen");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(length);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
  EXPECT_EQ(box->role(), QAccessible::ComboBox);
  EXPECT_EQ(box->text(QAccessible::Name), QString::fromUtf8("Wortlänge"));
  length->setCurrentIndex(5);
  EXPECT_EQ(box->text(QAccessible::Value), "5");
  EXPECT_EQ(test::showingInHidden(window), QStringList{});

  ASSERT_EQ(box->childCount(), 1);
  QAccessibleInterface* list = box->child(0);
  ASSERT_TRUE(list && box->actionInterface());
  box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(test::waitUntil([&] { return length->view()->isVisible(); }));
  EXPECT_TRUE(box->state().expanded);
  ASSERT_EQ(list->childCount(), 31);
  EXPECT_EQ(list->child(5)->text(QAccessible::Name), "5");
  EXPECT_FALSE(list->child(5)->state().invisible);
  EXPECT_TRUE(list->child(5)->state().selected);
  box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(length->view()->isVisible());
  EXPECT_EQ(test::showingInHidden(window), QStringList{});
}

// The box "Bitte markiere erst einen Wortstamm!" takes the release of the press that brought
// it: the button must not stay drawn pressed.
TEST_F(StemGameWindow, StemCheckButtonComesUpAfterItsBox) {
  w->document()->setPlainText(QStringLiteral("ein Lauf"));
  QPushButton* check = controls().checkStemButton;
  QTest::mousePress(check, Qt::LeftButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QStringLiteral("Bitte markiere erst einen Wortstamm!"));
  EXPECT_FALSE(check->isDown());
  QTest::mouseRelease(check, Qt::LeftButton);
  EXPECT_FALSE(check->isChecked());
}
