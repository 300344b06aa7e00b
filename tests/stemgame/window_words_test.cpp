// The stem game window's words: the sources that fill its word list (and their stop), the
// list's commands and its way into the text, the split of the text into words, and a text the
// learner changed going only after a question.
#include "stemgame/window_fixture.h"

using namespace kv;
using namespace kv::stemgame;
using stemgamewindow::StemGameWindow;

TEST_F(StemGameWindow, WordSourcesFillTheWordList) {
  // No stems on the canvas: no generation starts.
  host.stems = 0;
  controls().sourceOptions[2]->setChecked(true);
  click(controls().insertButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm."));
  EXPECT_EQ(host.generations, 0);

  host.stems = 4;
  settingsarea::save("Settings", "SarnolNumPseudoWords", "7");
  click(controls().insertButton);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(host.generations, 1);
  EXPECT_EQ(w->wordList().count(), 7);
  EXPECT_EQ(host.scroller, 0) << "made-up words empty the copying strip";
  EXPECT_EQ(controls().pickCountBox->text(), QStringLiteral("7"));

  controls().sourceOptions[3]->setChecked(true);
  click(controls().insertButton);
  ASSERT_TRUE(workDone());
  // Missing count: 20; Text4 gives the puzzles' length, 23.
  EXPECT_EQ(w->wordList().count(), 20);
  for (const QString& puzzle : w->wordList().toStringList()) EXPECT_EQ(puzzle.size(), 23) << puzzle.toStdString();
  EXPECT_EQ(controls().pickCountBox->text(), QStringLiteral("20"));

  // The learner stops a generation: the words made so far go into the list.
  host.material.fillDictionary(wordsState().LexiconList);
  host.stopAfter = 5;
  host.stopLabel = controls().stopGenerationX;
  controls().sourceOptions[4]->setChecked(true);
  click(controls().insertButton);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->wordList().count(), 5);

  // Source 0 with an empty word list opens the finder, whose hand-over presses "Einfügen".
  wordsState().CorrectWordList.clear();
  host.finder = [&] {
    wordsState().CorrectWordList.addAll({"Baum", "Apfel"});
    game->insertWords();
  };
  controls().sourceOptions[0]->setChecked(true);
  click(controls().insertButton);
  EXPECT_EQ(words(w->wordList()), (QStringList{"Apfel", "Baum"}));

  // The dictionary: the vowel boxes are cleared first; no 32,767 limit.
  QStringList many;
  for (int i = 0; i < 50000; ++i) many << QStringLiteral("w%1").arg(i);
  wordsState().LexiconList.addAll(many);
  controls().sourceOptions[1]->setChecked(true);
  click(controls().insertButton);
  EXPECT_EQ(host.calls.back(), QStringLiteral("vowels"));
  EXPECT_EQ(w->wordList().count(), wordsState().LexiconList.count());
  EXPECT_GT(w->wordList().count(), 50000);

  // A refused stem list: no real words from it.
  wordsState().TilvexListPath = folders::appFolder() + QStringLiteral("text/ung heit keit schaft nis tum.txt");
  controls().sourceOptions[5]->setChecked(true);
  const int before = host.generations;
  click(controls().insertButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Mit dieser Tilvex-Liste geht das leider nicht."));
  EXPECT_EQ(host.generations, before);
  EXPECT_TRUE(w->wordList().isEmpty());
}

// A stem game works on the word material it was made with: its stem list, and the learner's
// word list as a source and as what "Kobrel" clears.
TEST_F(StemGameWindow, WorksOnTheWordMaterialItIsMadeWith) {
  WordsState own;
  own.TilvexListPath = folders::appFolder() + QStringLiteral("text/Natur.txt");
  own.CorrectWordList.addAll({"Apfel", "Baum"});
  wordsState().CorrectWordList.addAll({"fremd"});
  StemGame ownGame(&host, own);
  StemGameDialog ownWindow(ownGame);
  EXPECT_EQ(ownWindow.stemList().count(), ReadStemListFile(own.TilvexListPath).size());
  EXPECT_NE(ownWindow.stemList().count(), w->stemList().count());

  ownWindow.controls().sourceOptions[0]->setChecked(true);
  QTest::mouseClick(ownWindow.controls().insertButton, Qt::LeftButton);
  EXPECT_EQ(words(ownWindow.wordList()), (QStringList{"Apfel", "Baum"}));

  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  QTest::mouseClick(ownWindow.controls().clearKobrelButton, Qt::LeftButton);
  EXPECT_TRUE(own.CorrectWordList.isEmpty());
  EXPECT_EQ(words(wordsState().CorrectWordList), QStringList{"fremd"});
}

// The real-word source builds its words in the main window's word list; the learner's own
// words are back there afterwards, also after a stop.
TEST_F(StemGameWindow, RealWordsLeaveTheLearnersWordListAsItWas) {
  wordsState().CorrectWordList.clear();
  wordsState().CorrectWordList.addAll({"Apfel", "Baum", "Kirsche"});
  host.material.fillDictionary(wordsState().LexiconList);
  settingsarea::save("Settings", "SarnolNumRandomWords", "6");
  controls().sourceOptions[5]->setChecked(true);
  click(controls().insertButton);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(host.generations, 1);
  EXPECT_EQ(w->wordList().count(), 6);
  for (const QString& word : w->wordList().toStringList())
    EXPECT_GE(wordsState().LexiconList.findExact(word), 0) << word.toStdString();
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));

  host.stopAfter = 2;
  host.stopLabel = controls().stopGenerationX;
  click(controls().insertButton);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->wordList().count(), 2);
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));

  // The window closes mid-run: the run ends at once and the learner's words are back.
  host.stopAfter = -1;
  settingsarea::save("Settings", "SarnolNumRandomWords", "30000");
  click(controls().insertButton);
  ASSERT_TRUE(test::waitUntil([&] { return wordsState().CorrectWordList.count() >= 10; }));
  w->close();
  EXPECT_NE(w->mode().state(), StemGameMode::State::Generating);
  EXPECT_EQ(words(wordsState().CorrectWordList), (QStringList{"Apfel", "Baum", "Kirsche"}));
}

// A long generation runs in steps: the window answers meanwhile with its bar, its "X" and the
// wait cursor, and the "X" ends the run partway; what was made until then goes into the list.
TEST_F(StemGameWindow, TheStopLabelEndsALongGenerationPartway) {
  const int asked = 30000;
  settingsarea::save("Settings", "SarnolNumPseudoWords", QString::number(asked));
  controls().sourceOptions[2]->setChecked(true);
  click(controls().insertButton);
  EXPECT_EQ(w->mode().state(), StemGameMode::State::Generating) << "the run goes on after the click";
  EXPECT_EQ(w->wordList().count(), 0);
  // Timers of the window's own kind fire meanwhile: the event loop runs between the words.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(1);
  ASSERT_TRUE(test::waitUntil([&] { return ticks >= 3 && wordsState().PseudoWordList.count() >= 50; }));
  ASSERT_EQ(w->mode().state(), StemGameMode::State::Generating);
  EXPECT_TRUE(w->fillProgress()->isVisible());
  EXPECT_TRUE(controls().stopGenerationX->isVisible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  QTest::mouseClick(controls().stopGenerationX, Qt::LeftButton);
  ASSERT_TRUE(workDone());
  const int made = wordsState().PseudoWordList.count();
  EXPECT_LT(made, asked);
  EXPECT_EQ(w->wordList().count(), made);
  EXPECT_EQ(controls().pickCountBox->text(), QStringLiteral("20"));
  EXPECT_FALSE(w->fillProgress()->isVisible());
  EXPECT_FALSE(controls().stopGenerationX->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A long list goes to the text as it always did: every word on a line of its own, the text
// reading back line for line, and each word a word of its own for selection and checking.
TEST_F(StemGameWindow, AllWordsToTextKeepsEveryWordOnItsLine) {
  QStringList list;
  for (int k = 0; k < 150; ++k) list << QStringLiteral("Wort%1").arg(k);
  w->wordList().addAll(list);
  click(controls().allToTextButton);
  QTextDocument* doc = w->document()->document();
  EXPECT_EQ(doc->toPlainText(), list.join(u'\n') + QStringLiteral("\n\n"));
  for (int k : {0, 63, 64, 65, 127, 128, 149}) {
    QTextCursor c(doc);
    c.setPosition(int(list.mid(0, k).join(u'\n').size()) + (k > 0 ? 1 : 0) + 2);
    c.select(QTextCursor::WordUnderCursor);
    EXPECT_EQ(c.selectedText(), list[k]) << k;
  }
  int lines = 0;  // as the box lays them out
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    doc->documentLayout()->blockBoundingRect(b);
    if (!b.text().isEmpty()) lines += b.layout()->lineCount();
  }
  EXPECT_EQ(lines, 150);
}

// A list longer than one piece goes into the box piece by piece: the text reads back whole,
// nothing can be undone, the box stands at the start, and every line is laid out again.
TEST_F(StemGameWindow, AllWordsToTextOfALongListReadsBackWhole) {
  QStringList list;
  for (int k = 0; k < 9000; ++k) list << QStringLiteral("W%1").arg(k);
  w->wordList().addAll(list);
  click(controls().allToTextButton);
  QTextDocument* doc = w->document()->document();
  EXPECT_EQ(doc->toPlainText(), list.join(u'\n') + QStringLiteral("\n\n"));
  EXPECT_EQ(doc->blockCount(), (list.size() + 63) / 64 + 2);  // 64 lines to a paragraph
  EXPECT_FALSE(doc->isModified());
  EXPECT_FALSE(doc->isUndoAvailable());
  EXPECT_EQ(w->document()->textCursor().position(), 0);
  EXPECT_EQ(doc->pageSize().width(), w->document()->viewport()->width());  // the box's width again
  const QTextBlock last = doc->findBlock(int(list.mid(0, 8999).join(u'\n').size()) + 1);
  doc->documentLayout()->blockBoundingRect(last);
  EXPECT_EQ(last.layout()->lineCount(), 9000 - 140 * 64);
}

TEST_F(StemGameWindow, WordListCommands) {
  w->wordList().addAll({"a", "b", "c"});
  w->wordListView()->selectionModel()->select(w->wordListView()->model()->index(2, 0), QItemSelectionModel::Select);
  w->wordListView()->selectionModel()->select(w->wordListView()->model()->index(0, 0), QItemSelectionModel::Select);
  click(controls().selectedToTextButton);
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("a\nc\n\n"));
  click(controls().allToTextButton);
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("a\nb\nc\n\n"));

  fakes.random.values = {0.9, 0.9, 0.1};  // the second draw hits a picked word and draws again
  controls().pickCountBox->setText("2");
  click(controls().randomWordsButton);
  EXPECT_EQ(w->wordListView()->selectionModel()->selectedRows().size(), 2);

  click(controls().shuffleButton);
  QStringList shuffled = words(w->wordList());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (QStringList{"a", "b", "c"}));

  // Clearing the main word list asks only when set, and never touches List1.
  wordsState().CorrectWordList.addAll({"x"});
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  click(controls().clearKobrelButton);
  EXPECT_TRUE(wordsState().CorrectWordList.isEmpty());
  EXPECT_EQ(host.wordListChanges, 1);
  EXPECT_EQ(w->wordList().count(), 3);
  click(controls().clearWordListButton);
  EXPECT_TRUE(w->wordList().isEmpty());
  click(controls().clearWordListButton);
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Die Liste ist leer!"));
}

TEST_F(StemGameWindow, SplitsTheTextIntoWords) {
  QTemporaryDir dir;
  const QString file = test::TempEnv::writeFile(dir.filePath("t.txt"), "Haus haus HAUS Maus");
  controls().splitIntoWordsBox->setChecked(true);
  w->openChosenFile(file);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Haus\nMaus\n"));

  // Every line end separates two words, whatever its form: the box's plain text ends lines
  // with a bare LF, rich text and web pages make paragraphs, the words' own list ends its
  // lines with line separators.
  const struct {
    const char* name;
    QByteArray content;
  } files[] = {
      {"zeilen.txt", "Hund\r\nKatze\r\nMaus\r\nFahrrad\r\n"},
      {"unix.txt",
       "Hund\nKatze\rMaus\x0c"
       "Fahrrad"},
      {"brief.rtf", "{\\rtf1\\ansi Hund\\par Katze\\line Maus\\par\\par Fahrrad}"},
      {"seite.htm", "<html><body><p>Hund</p>\n<p>Katze</p>\n<p>Maus<br>Fahrrad</p></body></html>"},
  };
  for (const auto& f : files) {
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(f.name)), f.content));
    ASSERT_TRUE(workDone()) << f.name;
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\nMaus\nFahrrad\n")) << f.name;
  }
  controls().splitIntoWordsBox->setChecked(false);
  w->wordList().clear();
  w->wordList().addAll({"Hund", "Katze", "Maus"});
  click(controls().allToTextButton);  // "Alle Wörter --> Text": lines kept apart by line separators
  w->GetWordsFromText(w->document()->toPlainText(), 0, QString());
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\nMaus\n"));
}

// The distinct words replace the text a paragraph each: a text of more distinct words than
// the box lays out quickly is cut like any other, and the learner is told once, also when the
// text itself was cut before it was split. The box once took all of them (minutes for a
// 3 MB text).
TEST_F(StemGameWindow, TheWordsOfALongTextAreCutWithOneNote) {
  QTemporaryDir dir;
  controls().splitIntoWordsBox->setChecked(true);
  auto distinct = [](int n, char separator) {
    QByteArray s;
    for (int i = 0; i < n; ++i) {
      for (int k = i, d = 0; d < 4; ++d, k /= 26) s += char('a' + k % 26);
      s += separator;
    }
    return s;
  };
  const int many = kMaxDocumentParagraphs + 10000;
  const std::pair<const char*, QByteArray> files[] = {
      {"woerter.txt", distinct(many, ' ')},  // only its words are too many
      {"zeilen.txt", distinct(many, '\n')},  // its lines are too many as well
  };
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    fakes.prompts.asked.clear();
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(name)), content));
    ASSERT_TRUE(workDone());
    const QTextDocument* doc = w->document()->document();
    EXPECT_TRUE(doc->toPlainText().startsWith(QStringLiteral("aaaa\nbaaa\ncaaa\n")));
    EXPECT_LE(doc->blockCount(), kMaxDocumentParagraphs);
    EXPECT_GT(doc->blockCount(), kMaxDocumentParagraphs / 2);
    // Whole words only (each of them has four letters), each on a line of its own.
    const QStringList shown = doc->toPlainText().split(u'\n');
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.last(), QString());
    EXPECT_EQ(shown[shown.size() - 2].size(), 4) << shown[shown.size() - 2].toStdString();
    std::vector<QString> said;
    for (const auto& r : fakes.prompts.asked) said.push_back(r.text);
    EXPECT_EQ(said, std::vector<QString>{TooLongMessage(QLatin1String(name))});
  }
  // One word longer than the box lays out quickly: its beginning shows, not an empty box.
  fakes.prompts.asked.clear();
  const QByteArray word = QByteArray("Hausaufgabe").repeated(20000);
  w->openChosenFile(test::TempEnv::writeFile(dir.filePath("wort.txt"), word));
  ASSERT_TRUE(workDone());
  const QString shown = w->document()->toPlainText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("HausaufgabeHausaufgabe")));
  EXPECT_LT(shown.size(), word.size());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, TooLongMessage(QStringLiteral("wort.txt")));
}

// A text the user typed or changed goes only after one question (Ja / Nein): "Löschen",
// "Alle Wörter --> Text", opening another file and closing the window ask; "Nein" keeps the
// text. A text only opened from a file goes without a question.
TEST_F(StemGameWindow, ATextTheUserChangedGoesOnlyAfterAQuestion) {
  QTemporaryDir dir;
  const QString file = test::TempEnv::writeFile(dir.filePath("brief.txt"), "Lieber Hund");
  const QString other = test::TempEnv::writeFile(dir.filePath("anderer.txt"), "Andere Katze");
  w->wordList().addAll({"Apfel", "Birne"});
  auto questions = [&] {
    int n = 0;
    for (const auto& r : fakes.prompts.asked) n += r.text.contains(QStringLiteral("verwerfen")) ? 1 : 0;
    return n;
  };
  auto typeInto = [&] {
    w->openChosenFile(file);
    ASSERT_TRUE(workDone());
    ASSERT_FALSE(w->textChangedByUser());
    QTextCursor c(w->document()->document());
    c.movePosition(QTextCursor::End);
    w->document()->setTextCursor(c);
    QTest::keyClicks(w->document(), QStringLiteral(" und Maus"));
    ASSERT_EQ(w->document()->toPlainText(), QStringLiteral("Lieber Hund und Maus"));
    ASSERT_TRUE(w->textChangedByUser());
  };
  const QString typed = QStringLiteral("Lieber Hund und Maus");
  struct Step {
    const char* name;
    std::function<void()> run;
    QString afterYes;
  };
  const std::vector<Step> steps = {
      {"Löschen", [&] { click(controls().clearTextButton); }, QString()},
      {"Alle Wörter --> Text", [&] { click(controls().allToTextButton); }, QStringLiteral("Apfel\nBirne\n\n")},
      {"another file",
       [&] {
         w->openChosenFile(other);
         ASSERT_TRUE(workDone());
       },
       QStringLiteral("Andere Katze")},
  };
  for (const Step& s : steps) {
    typeInto();
    fakes.prompts.asked.clear();
    fakes.prompts.answerButton(1);  // "Nein"
    s.run();
    EXPECT_EQ(questions(), 1) << s.name;
    EXPECT_EQ(w->document()->toPlainText(), typed) << s.name;
    ASSERT_FALSE(fakes.prompts.asked.empty()) << s.name;
    const auto& q = fakes.prompts.asked.back();
    EXPECT_EQ(q.kind, PromptKind::MBox) << s.name;
    EXPECT_EQ(q.buttons, 4) << s.name;  // "Ja" / "Nein"
    EXPECT_EQ(q.text, QString::fromUtf8("Du hast den Text geändert. Willst du ihn wirklich verwerfen?"));

    fakes.prompts.asked.clear();
    fakes.prompts.answerButton(0);  // "Ja"
    s.run();
    EXPECT_EQ(questions(), 1) << s.name;
    EXPECT_EQ(w->document()->toPlainText(), s.afterYes) << s.name;
    EXPECT_FALSE(w->textChangedByUser()) << s.name;
  }

  // Only opened: no question.
  w->openChosenFile(file);
  ASSERT_TRUE(workDone());
  fakes.prompts.asked.clear();
  click(controls().clearTextButton);
  EXPECT_EQ(w->document()->toPlainText(), QString());
  EXPECT_EQ(questions(), 0);

  // The close box and "Abbrechen": "Nein" keeps the window open with the text.
  typeInto();
  fakes.prompts.asked.clear();
  fakes.prompts.answerButton(1);
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->closing());
  fakes.prompts.answerButton(1);
  click(controls().cancelButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(questions(), 2);
  EXPECT_EQ(w->document()->toPlainText(), typed);
  fakes.prompts.answerButton(0);
  click(controls().cancelButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->closing());
  EXPECT_EQ(questions(), 3);
}

// A pasted text is the user's change too; marking stems is not.
TEST_F(StemGameWindow, PastingChangesTheTextMarkingDoesNot) {
  w->document()->setPlainText(QStringLiteral("Lauf laufen"));
  select(0, 4);
  QTest::mouseClick(controls().checkStemButton, Qt::LeftButton);
  EXPECT_FALSE(w->textChangedByUser());
  QGuiApplication::clipboard()->setText(QStringLiteral("Hund "));
  QTextCursor c(w->document()->document());
  w->document()->setTextCursor(c);
  QTest::keyClick(w->document(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w->document()->toPlainText().contains(QStringLiteral("Hund")))
      << w->document()->toPlainText().toStdString();
  EXPECT_TRUE(w->textChangedByUser());
}
