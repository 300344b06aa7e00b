// The copying exercise with a scripted window: starting, right words, the end, cancelling.
#include "copyingfixture.h"
#include "support/material.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace kv::test {
namespace {

class Exercise : public CopyingFixture {
 protected:
  // Appends to the lexicon of the shared words state and never clears it, so a test that calls
  // this in a loop adds the same words again each round.
  void dictionary(const QStringList& words) { ws().LexiconList.addAll(words); }
  void wordList(const QStringList& words) { ws().CorrectWordList.addAll(words); }
  // Reads the list through wordsState(), the same object ws() returns, so it shows what the
  // exercise left in the learner's list.
  QStringList list() const { return wordsState().CorrectWordList.toStringList(); }
};

// Runs the whole exercise twice; `answer` is the button index scripted for the final box, 0 and 1
// standing for OK and Esc.
TEST_F(Exercise, WordListPlayedToTheEnd) {
  // The final box closed with OK and with Esc ends the exercise the same way.
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // Each round undoes what the last one left: both word lists, the boxes asked and the sounds
    // played.
    ws().CorrectWordList.clear();
    ws().LexiconList.clear();
    fakes.prompts.asked.clear();
    fakes.sound.resources.clear();
    dictionary({"Apfel", "Baum", "Haus"});
    // "haus" differs from the dictionary's "Haus" only in case, and "Xyz" is missing from the
    // dictionary, so this one list covers both the match without case and a word that is left out.
    wordList({"Apfel", "Baum", "haus", "Xyz"});
    // Both vowel boxes off, so the left button copies the learner's list and not a vowel mode's
    // words.
    tick(0, false);
    tick(1, false);

    press(1, 0);
    ASSERT_TRUE(ex->running());
    EXPECT_TRUE(ex->userWords());
    // Dictionary spelling; the first word goes last; a word the dictionary lacks stays out.
    EXPECT_EQ(stripTexts(), QStringList({"Baum", "Haus", "Apfel"}));
    // While the exercise runs the learner's list holds only the words the dictionary knows, in the
    // learner's spelling; "Xyz" is held aside.
    EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "haus"}));
    // The caption counts the three known words, not the four in the learner's list.
    EXPECT_EQ(host.caption, QStringLiteral("3 Wörter zum Abschreiben"));
    EXPECT_TRUE(host.captions.contains(QStringLiteral("3 Wörter vorbereitet")));
    EXPECT_FALSE(strip->isHidden());
    EXPECT_TRUE(strip->Scroll());
    EXPECT_EQ(strip->pos(), QPoint(0, 0));
    EXPECT_TRUE(host.exerciseBar);
    EXPECT_TRUE(host.toolBarEnabled);
    EXPECT_FALSE(host.gameButtons);
    EXPECT_EQ(host.copyTip, QStringLiteral("Abschreiben abbrechen"));
    // The button colour is compared as the raw value the host records.
    EXPECT_EQ(host.copyColor, 0x80000001u);
    EXPECT_FALSE(host.cancelLabel);
    EXPECT_GE(host.wordBoxFocused, 1);

    // A typed word leaves the strip when it matches one of its words regardless of case; the
    // caption then counts the two that remain.
    ex->FillScroller("haus", "CORRECT_WORDS");
    EXPECT_EQ(stripTexts(), QStringList({"Baum", "Apfel"}));
    EXPECT_EQ(host.caption, QStringLiteral("2 Wörter übrig zum Abschreiben"));
    ex->FillScroller("Bananen", "CORRECT_WORDS");  // not one of the words: nothing leaves
    EXPECT_EQ(stripTexts(), QStringList({"Baum", "Apfel"}));
    // The uppercase "APFEL" matches too; with "Baum" still on the strip the exercise keeps
    // running.
    ex->FillScroller("APFEL", "CORRECT_WORDS");
    EXPECT_TRUE(ex->running());
    // The answer is queued before the last word, because the final box is asked inside that
    // FillScroller call.
    fakes.prompts.answerButton(answer);
    ex->FillScroller("Baum", "CORRECT_WORDS");

    EXPECT_FALSE(ex->running());
    EXPECT_FALSE(ex->userWords());
    // Exactly one sound resource is played at the end, since the fixture checks SoundOnAllReTyped;
    // the value is compared as it stands.
    EXPECT_EQ(fakes.sound.resources, std::vector<int>({103}));
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text,
              QStringLiteral("Prima!\r\nDu hast jetzt alle Wörter richtig abgeschrieben!"));
    EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Abschreiben: Fertig"));
    // The learner's words come back as they were, the one the dictionary lacks too.
    EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "haus", "Xyz"}));
    // The word list is shown again because the fixture checks ShowCorrectListAfterReType.
    EXPECT_TRUE(host.wordList);
    EXPECT_TRUE(strip->isHidden());
    // The strip is hidden and also emptied, so the next start begins with no words on it.
    EXPECT_EQ(strip->ListCount(), 0);
    EXPECT_EQ(host.copyTip, QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)"));
    EXPECT_FALSE(host.exerciseBar);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_TRUE(host.gameButtons);
  }
}

// With both end settings off, the finished exercise neither shows the list nor plays a sound.
TEST_F(Exercise, WithoutShowingTheListItComesBackHidden) {
  settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 0);
  settings().setCheck(QStringLiteral("SoundOnAllReTyped"), 0);
  dictionary({"Haus"});
  wordList({"Haus"});
  press(1, 0);
  ex->FillScroller("Haus", "CORRECT_WORDS");
  EXPECT_FALSE(ex->running());
  EXPECT_EQ(list(), QStringList({"Haus"}));
  EXPECT_FALSE(host.wordList);
  // The list is not shown above anything either: that counter stays at zero.
  EXPECT_EQ(host.wordListShownAbove, 0);
  EXPECT_TRUE(fakes.sound.resources.empty());
}

TEST_F(Exercise, EveryEndGivesTheLearnersListBack) {
  settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 0);
  // A count of 1 makes the real-word start draw a single word from the dictionary.
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  dictionary({"Apfel", "Baum", "Haus", "verlaufen"});
  // These short-vowel words serve the case that ticks the short-vowel box.
  ws().kurzvokalList.addAll({"Apfel", "Baum"});
  // A stem tile with a prefix and a suffix lets the right button form "verlaufen", which the
  // dictionary holds.
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  const QStringList learners = {"Apfel", "Baum", "haus", "Xyz"};
  struct Case {
    const char* name;
    int button;
    bool shortVowels;
    std::function<void(CopyingMode&)> end;
  };
  // Button 1 copies the learner's list (or its short-vowel words when `shortVowels` is set);
  // button 2 copies real words built from the tiles. Each `end` stops or finishes the exercise a
  // different way.
  const Case cases[] = {
      {"word list, stopped with the left button", 1, false,
       [](CopyingMode& e) {
         e.FillScroller("Baum", "CORRECT_WORDS");
         // A second press of the left button while the exercise runs stops it.
         e.copyButtonPressed(1, 0);
       }},
      {"word list, stopped with the right button", 1, false,
       [](CopyingMode& e) {
         e.FillScroller("haus", "CORRECT_WORDS");
         // The right button stops a running exercise just as the left one does.
         e.copyButtonPressed(2, 0);
       }},
      {"word list, menu entry unticked", 1, false, [](CopyingMode& e) { e.menuCopyWordList(); }},
      {"word list, copied to the end", 1, false,
       [](CopyingMode& e) {
         // All three known words typed ends the exercise, although "Xyz" was never on the strip.
         for (const char* w : {"Apfel", "Baum", "Haus"}) e.FillScroller(w, "CORRECT_WORDS");
       }},
      {"short vowels, stopped", 1, true,
       [](CopyingMode& e) {
         e.FillScroller("Apfel", "KURZVOKAL");
         e.copyButtonPressed(1, 0);
       }},
      {"real words, stopped", 2, false, [](CopyingMode& e) { e.copyButtonPressed(1, 0); }},
      {"real words, menu entry unticked", 2, false, [](CopyingMode& e) { e.menuCopyDictionary(); }},
      {"real words, copied to the end", 2, false, [](CopyingMode& e) { e.FillScroller("verlaufen", "CORRECT_WORDS"); }},
  };
  // Each case puts the learner's list back first; the lexicon is filled only once, before the
  // loop, so it is not refilled here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws().CorrectWordList.clear();
    wordList(learners);
    // Only the short-vowel case ticks the box; every other case unticks it again, so a tick from
    // an earlier case cannot leak into the next.
    tick(0, c.shortVowels);
    // Reset so that each case must clear the word box by itself.
    host.wordBoxCleared = 0;
    press(c.button, 0);
    ASSERT_TRUE(ex->running());
    c.end(*ex);
    EXPECT_FALSE(ex->running());
    EXPECT_EQ(list(), learners);
    EXPECT_GE(host.wordBoxCleared, 1);  // no old text waits in the word box
    EXPECT_FALSE(host.wordList);        // not shown: the setting is off
  }

  // The window closes during an exercise.
  tick(0, false);
  press(1, 0);
  ex->FillScroller("Apfel", "CORRECT_WORDS");
  // Destroying the exercise while it runs gives the learner's list back as well.
  exercise.reset();
  EXPECT_EQ(list(), learners);
}

TEST_F(Exercise, CancellingThePreparationPutsTheWordListBack) {
  struct Case {
    const char* name;
    // Each case cancels at a different point of the preparation.
    bool amidTheWords;  // "X" after the first word, or the button pressed before the first step
  };
  for (const Case& c : {Case{"X label amid the words", true}, Case{"copying button pressed again", false}}) {
    SCOPED_TRACE(c.name);
    ws().CorrectWordList.clear();
    dictionary({"Apfel", "Baum", "Haus"});
    wordList({"Haus", "Baum", "Apfel"});
    // The fixture calls betweenSteps on every viewChanged, so this stops the preparation once the
    // strip holds exactly one word.
    if (c.amidTheWords)
      host.betweenSteps = [&] {
        if (ex->preparing() && strip->ListCount() == 1) ex->stopClicked();
      };
    // Called directly rather than through press(), so the preparation is still going when the test
    // checks it and may press again.
    ex->copyButtonPressed(1, 0);
    ASSERT_TRUE(ex->preparing());
    // A second press while the words are still being prepared cancels the preparation.
    if (!c.amidTheWords) ex->copyButtonPressed(1, 0);
    settle();
    host.betweenSteps = nullptr;
    EXPECT_FALSE(ex->running());
    EXPECT_FALSE(ex->userWords());
    // The restored list is expected in the order Apfel, Baum, Haus, not the order Haus, Baum,
    // Apfel in which it was added.
    EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "Haus"}));
    EXPECT_EQ(strip->ListCount(), 0);
    EXPECT_TRUE(strip->isHidden());
    EXPECT_FALSE(host.cancelLabel);
    EXPECT_TRUE(host.toolBarEnabled);
    EXPECT_TRUE(host.gameButtons);
    EXPECT_TRUE(host.vowelBoxesEnabled);
    // A cancelled preparation leaves nothing disabled or busy: the tool bar, game buttons and
    // vowel boxes all come back.
    EXPECT_FALSE(host.busy);
  }
}

// Starts that find no words never begin and tell the learner why in a box.
TEST_F(Exercise, StartsThatFindNothing) {
  // Empty word list: nothing starts, and the learner is told why.
  press(1, 0);
  EXPECT_FALSE(ex->running());
  EXPECT_FALSE(ex->userWords());
  EXPECT_EQ(boxes(), QStringList({"Es gibt keine Wörter zum Abschreiben."}));

  // No word the dictionary knows: the list stays, the learner is told.
  fakes.prompts.asked.clear();
  // "Xyz" is missing from the dictionary, so the start finds no word and the box is the same as
  // for an empty list.
  wordList({"Xyz"});
  press(1, 0);
  EXPECT_FALSE(ex->running());
  EXPECT_EQ(list(), QStringList({"Xyz"}));
  EXPECT_EQ(boxes(), QStringList({"Es gibt keine Wörter zum Abschreiben."}));
  // The tool bar is enabled again after the refused start.
  EXPECT_TRUE(host.toolBarEnabled);
}

// What a press in a vowel mode that starts nothing says.
const QString kVowelModeCopiesTheList =
    QStringLiteral("Solange „K“ oder „L“ gedrückt ist, kannst du nur deine Wörterliste abschreiben.");

// A press that starts nothing says why, unless the learner pressed with Ctrl or Alt, which
// start nothing anywhere.
TEST_F(Exercise, RightPressesThatStartNothing) {
  // `shift` carries 1, 2 or 4, the values the case names give as Shift, Ctrl and Alt; `menus` is
  // the count of menus the host is expected to have built.
  struct Case {
    const char* name;
    int shift;
    std::vector<words::TileText> tiles;
    bool vowelBox;
    QString stemList;
    QStringList boxes;
    int menus;
  };
  // A single stem tile, shared by the cases that have a stem on the screen.
  const std::vector<words::TileText> stems = {{"lauf", StemBack}};
  // Without a stem tile the press says so; with the "Ig oder Lich" list and Shift there are no
  // made-up words; Ctrl and Alt say nothing; a ticked vowel box allows only the learner's list.
  const Case cases[] = {
      {"no stem tile",
       0,
       {{"ver", PrefixBack}},
       false,
       "/k/text/Natur.txt",
       {"Es sind keine Tilvexe auf dem Bildschirm."},
       2},
      {"no stem tile, with Shift", 1, {}, false, "/k/text/Natur.txt", {"Es sind keine Tilvexe auf dem Bildschirm."}, 2},
      {"made-up words from ig oder lich",
       1,
       stems,
       false,
       "/k/text/Ig oder Lich.TXT",
       {"Zu dieser Tilvex-Liste gibt es keine Unsinnswörter."},
       2},
      {"Ctrl", 2, stems, false, "/k/text/Natur.txt", {}, 0},
      {"Alt", 4, stems, false, "/k/text/Natur.txt", {}, 0},
      {"a vowel box is ticked", 0, stems, true, "/k/text/Natur.txt", {kVowelModeCopiesTheList}, 0},
      {"a vowel box is ticked, with Shift", 1, stems, true, "/k/text/Natur.txt", {kVowelModeCopiesTheList}, 0},
  };
  // Boxes, built menus, tiles, the vowel box and the stem list are reset per case, so every case
  // stands on its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.prompts.asked.clear();
    host.menusBuilt = 0;
    host.tileTexts = c.tiles;
    tick(0, c.vowelBox);
    host.stemList = c.stemList;
    press(2, c.shift);
    EXPECT_FALSE(ex->running());
    EXPECT_FALSE(ex->pseudoWords());
    EXPECT_FALSE(ex->rndWords());
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(host.menusBuilt, c.menus);
    // The short-vowel mode on the host follows the ticked box, whether or not the press started
    // anything.
    EXPECT_EQ(host.kurz, c.vowelBox);
  }
}

// A right press without Shift swaps the learner's list for real words built from the tiles, and
// gives the list back at the end.
TEST_F(Exercise, RealWordsFromTheCanvasAndTheLearnersListAfterwards) {
  dictionary({"verlaufen", "Vertrag"});
  wordList({"Baum"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  press(2, 0);
  ASSERT_TRUE(ex->running());
  EXPECT_TRUE(ex->rndWords());
  EXPECT_TRUE(ex->selectedWords());
  // With a count of 1 the list holds just the one word built from "ver", "lauf" and "en".
  EXPECT_EQ(list(), QStringList({"verlaufen"}));
  EXPECT_EQ(stripTexts(), QStringList({"verlaufen"}));
  // The caption uses the singular form for one word.
  EXPECT_EQ(host.caption, QStringLiteral("1 Wort zum Abschreiben"));
  EXPECT_TRUE(host.captions.contains(QStringLiteral("1 Wort vorbereitet")));
  // The stem the word was built from is kept in TilvexReTypeList.
  EXPECT_EQ(ws().TilvexReTypeList.toStringList(), QStringList({"lauf"}));
  // The vowel panel is hidden while real words run and comes back once they end.
  EXPECT_FALSE(host.vowelPanel);

  ex->FillScroller("verlaufen", "CORRECT_WORDS");
  EXPECT_FALSE(ex->running());
  // Finishing the only word ends the exercise and puts "Baum" back.
  EXPECT_EQ(list(), QStringList({"Baum"}));
  EXPECT_TRUE(host.vowelPanel);
}

// The exercise takes and gives back the learner's list, and builds its words, in the word
// material it was made with; the program's stays as it was.
TEST_F(Exercise, WorksOnTheWordMaterialItIsHanded) {
  // A separate words state with its own lexicon and list; the program's state only gets "Apfel".
  WordsState own;
  own.LexiconList.addAll({"verlaufen", "Vertrag"});
  own.CorrectWordList.addAll({"Baum"});
  wordList({"Apfel"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  std::unique_ptr<MsgScroller> ownStrip(createMsgScroller(nullptr));
  // This second exercise shares the fixture's host and places but works on `own` and its own
  // strip.
  CopyingExercise mine(host, own, ownStrip.get(), &places);

  mine.mode().copyButtonPressed(2, 0);
  // settle() watches the fixture's mode, so this waits on the second exercise's mode instead.
  ASSERT_TRUE(waitUntil([&] { return !mine.mode().preparing(); }));
  ASSERT_TRUE(mine.mode().running());
  EXPECT_EQ(own.CorrectWordList.toStringList(), QStringList({"verlaufen"}));
  EXPECT_EQ(own.TilvexReTypeList.toStringList(), QStringList({"lauf"}));
  EXPECT_EQ(list(), QStringList({"Apfel"}));
  // The stem list of the program's words state stays empty, so the stems went only to `own`.
  EXPECT_TRUE(ws().TilvexReTypeList.isEmpty());

  // A left press stops the second exercise and gives `own` its "Baum" back, leaving the program's
  // list untouched.
  mine.mode().copyButtonPressed(1, 0);
  EXPECT_FALSE(mine.mode().running());
  EXPECT_EQ(own.CorrectWordList.toStringList(), QStringList({"Baum"}));
  EXPECT_EQ(list(), QStringList({"Apfel"}));
}

// A real-word start that is cancelled or finds no words leaves everything as it was before the
// press.
TEST_F(Exercise, RealWordsCancelledOrNoneFound) {
  dictionary({"verlaufen"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  struct Case {
    const char* name;
    const char* count;
    bool cancel;
  };
  // "cancelled" stops once one word is in the list, out of five asked for; "count 0" asks for no
  // words at all.
  for (const Case& c : {Case{"cancelled", "5", true}, Case{"count 0", "0", false}}) {
    SCOPED_TRACE(c.name);
    ws().CorrectWordList.clear();
    wordList({"Baum", "Haus"});
    settings().setText(QStringLiteral("NumReTypeWords"), QString::fromLatin1(c.count));
    // Captures the loop's `c` by reference; the hook is cleared right after the press, before `c`
    // goes out of scope.
    host.betweenSteps = [&] {
      if (c.cancel && ex->preparing() && ws().CorrectWordList.count() == 1) ex->stopClicked();
    };
    press(2, 0);
    host.betweenSteps = nullptr;
    EXPECT_FALSE(ex->running());
    EXPECT_FALSE(ex->rndWords());
    EXPECT_FALSE(ex->selectedWords());
    EXPECT_EQ(list(), QStringList({"Baum", "Haus"}));
    EXPECT_FALSE(host.cancelLabel);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_TRUE(host.toolBarEnabled);
    // Neither the cancel label nor the progress bar remains, and the strip stays hidden.
    EXPECT_TRUE(strip->isHidden());
  }
}

// A right press with Shift copies made-up words built from the tiles.
TEST_F(Exercise, MadeUpWordsInRed) {
  host.tileTexts = {{"lauf", StemBack}, {"be", PrefixBack}, {"ung", SuffixBack}, {"er", SuffixBack}};
  settings().setText(QStringLiteral("NumPseudoReTypeWords"), QStringLiteral("1"));
  press(2, 1);
  ASSERT_TRUE(ex->running());
  EXPECT_TRUE(ex->pseudoWords());
  // The single expected word follows from the fixture's fixed random fallback and these four
  // tiles.
  EXPECT_EQ(ws().PseudoWordList.toStringList(), QStringList({"Belaufigung"}));
  EXPECT_EQ(stripTexts(), QStringList({"Belaufigung"}));
  // Strip and word box get the same colour while made-up words run; the values are compared as the
  // host records them.
  EXPECT_EQ(strip->foreColor(), 255u);
  EXPECT_EQ(host.wordBoxColor, 255u);
  EXPECT_EQ(host.caption, QStringLiteral("1 Unsinnswort zum Abschreiben"));

  // Typed in lowercase, the word still matches; at the end the made-up list is emptied and the
  // word box colour goes back to 0.
  ex->FillScroller("belaufigung", "PSEUDO_WORDS");
  EXPECT_FALSE(ex->running());
  EXPECT_TRUE(ws().PseudoWordList.isEmpty());
  EXPECT_EQ(host.wordBoxColor, 0u);
}

// A count too large to be accepted is refused with one box that names the value, and the strip
// stays hidden.
TEST_F(Exercise, CountsThatAreNoCountAreRefused) {
  host.tileTexts = {{"lauf", StemBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("99999"));
  press(2, 0);
  EXPECT_FALSE(ex->running());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QStringLiteral("99999")));
  EXPECT_TRUE(strip->isHidden());
}

// Only the list words that are also short-vowel words reach the strip, in the list's spelling.
TEST_F(Exercise, ShortVowelWordsEraseTheirTiles) {
  ws().kurzvokalList.addAll({"Bett", "Kamm"});
  wordList({"Bett", "Haus", "kamm"});
  tick(0, true);
  press(1, 0);
  ASSERT_TRUE(ex->running());
  EXPECT_TRUE(host.kurz);
  // As with the learner's list, the first word goes last: "Bett, kamm" becomes "kamm, Bett".
  EXPECT_EQ(stripTexts(), QStringList({"kamm", "Bett"}));  // as the list spells them
  // The caption starts at 3, the list's count including "Haus", not the strip's 2.
  EXPECT_EQ(host.caption, QStringLiteral("Noch 3 Tilvexe mit kurzem Vokal"));

  // Each typed short-vowel word is erased as a tile and leaves the strip; the caption drops to 2.
  ex->FillScroller("bett", "KURZVOKAL");
  EXPECT_EQ(stripTexts(), QStringList({"kamm"}));
  EXPECT_EQ(host.caption, QStringLiteral("2 Tilvexe mit kurzem Vokal"));
  ex->FillScroller("Kamm", "KURZVOKAL");
  // The strip ran empty while Haus is still listed: the exercise ends all the same.
  EXPECT_EQ(host.erased, QStringList({"bett", "Kamm"}));
  // The last word takes the caption through 1 to 0 in one call.
  EXPECT_TRUE(host.captions.contains(QStringLiteral("1 Tilvex mit kurzem Vokal")));
  EXPECT_EQ(host.caption, QStringLiteral("0 Tilvexe mit kurzem Vokal"));
  EXPECT_EQ(boxes(), QStringList({"Prima!\r\nDu hast jetzt alle Tilvexe mit kurzem Vokal richtig abgeschrieben!"}));
  EXPECT_FALSE(ex->running());
  // At the end the short-vowel box is unticked and the mode is off.
  EXPECT_FALSE(host.boxes[0]);
  EXPECT_FALSE(host.kurz);
}

// Long-vowel mode with no list word among the long-vowel words starts nothing and shows no box.
TEST_F(Exercise, LongVowelModeWithoutVowelWordsStartsNothing) {
  ws().langvokalList.addAll({"Tal"});
  wordList({"Haus"});
  tick(1, true);
  press(1, 0);
  EXPECT_FALSE(ex->running());
  // The host still has long-vowel mode on after the refused start.
  EXPECT_TRUE(host.lang);  // the vowel mode stays
  EXPECT_EQ(list(), QStringList({"Haus"}));
  EXPECT_TRUE(host.toolBarEnabled);
  EXPECT_FALSE(host.busy);
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

// Other ways in: from the dictionary view, from chosen words, and through the word finder.
TEST_F(Exercise, FurtherWaysIn) {
  dictionary({"Haus"});
  // An empty learner's list gives the same "no words" box from the dictionary view.
  ex->copyWordListFromDictionaryView();
  settle();
  EXPECT_EQ(boxes(), QStringList({"Es gibt keine Wörter zum Abschreiben."}));

  QStringList many;
  // 1025 words, one more than the 1024 the box names, make both ways in refuse to start.
  for (int i = 0; i < 1025; ++i) many << QStringLiteral("w%1").arg(i);
  wordList(many);
  ex->RetypeWithChoosenTilvex(many);
  ex->copyWordListFromDictionaryView();
  settle();
  // mid(1) skips the first box, the "no words" one from the empty-list attempt.
  EXPECT_EQ(boxes().mid(1),
            QStringList({"Es können max. 1024 Wörter benutzt werden.", "Es können max. 1024 Wörter benutzt werden."}));
  EXPECT_FALSE(ex->running());

  ws().CorrectWordList.clear();
  wordList({"Haus"});
  host.wordList = true;
  // With the dictionary view open, the start closes it (counted once) and hides the word list.
  host.dictionaryView = true;  // the menu belongs to the open view
  ex->copyWordListFromDictionaryView();
  settle();
  EXPECT_TRUE(ex->running());
  EXPECT_EQ(host.dictionaryClosed, 1);
  EXPECT_FALSE(host.wordList);
  // Given chosen words while an exercise runs, this stops it instead of starting.
  ex->RetypeWithChoosenTilvex({"Haus"});  // the left press stops a running exercise
  EXPECT_FALSE(ex->running());

  host.dictionaryView = true;
  // Choosing words closes the dictionary view again and opens the finder.
  ex->chooseWordsToCopy();
  EXPECT_EQ(host.dictionaryClosed, 2);
  EXPECT_EQ(host.finderOpened, 1);
}

// Each menu entry acts as a toggle: the first call starts, a second call while running stops.
TEST_F(Exercise, MenuEntries) {
  dictionary({"Haus", "verlaufen"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  ex->menuCopyDictionary();
  settle();
  EXPECT_TRUE(ex->running());
  EXPECT_TRUE(ex->rndWords());
  ex->menuCopyDictionary();  // ticked: stops
  EXPECT_FALSE(ex->running());

  // The mode is set on the host directly rather than by a tick, and the made-up-words entry still
  // refuses it.
  host.kurz = true;
  fakes.prompts.asked.clear();
  ex->menuCopyMadeUpWords();  // nothing in a vowel mode, and the box says why
  EXPECT_FALSE(ex->running());
  EXPECT_FALSE(ex->pseudoWords());
  EXPECT_EQ(boxes(), QStringList({kVowelModeCopiesTheList}));
  host.kurz = false;

  // An empty list: the press says there is nothing to copy.
  ws().CorrectWordList.clear();
  fakes.prompts.asked.clear();
  // With an empty list the word-list entry reports that there is nothing to copy.
  ex->menuCopyWordList();
  EXPECT_FALSE(ex->running());
  EXPECT_EQ(boxes(), QStringList({"Es gibt keine Wörter zum Abschreiben."}));

  ws().CorrectWordList.clear();
  wordList({"Haus"});
  ex->menuCopyWordList();
  settle();
  EXPECT_TRUE(ex->running());
  EXPECT_TRUE(ex->userWords());
  // A second call to the same entry stops the running word-list exercise.
  ex->menuCopyWordList();
  EXPECT_FALSE(ex->running());
}

// Made-up words start even when no word was made, whether the count is 0 or the preparation is
// stopped before the first draw.
TEST_F(Exercise, MadeUpWordsStartAlsoWhenNoneWereMade) {
  host.tileTexts = {{"lauf", StemBack}, {"be", PrefixBack}, {"ung", SuffixBack}, {"er", SuffixBack}};
  struct Case {
    const char* name;
    const char* count;
    bool cancel;
  };
  for (const Case& c : {Case{"count 0", "0", false}, Case{"X before the first draw", "5", true}}) {
    SCOPED_TRACE(c.name);
    settings().setText(QStringLiteral("NumPseudoReTypeWords"), QString::fromLatin1(c.count));
    host.wordBoxFocused = 0;
    host.betweenSteps = [&] {
      // Stops at the very first view change of the preparation.
      if (c.cancel && ex->preparing()) ex->stopClicked();
    };
    press(2, 1);
    host.betweenSteps = nullptr;
    ASSERT_TRUE(ex->running());
    EXPECT_TRUE(ex->pseudoWords());
    // A stopped preparation may have made some words, so later checks use this count rather than a
    // fixed one.
    const int made = ws().PseudoWordList.count();
    if (!c.cancel) {
      EXPECT_EQ(made, 0);
    }
    EXPECT_EQ(strip->ListCount(), made);
    EXPECT_FALSE(strip->isHidden());
    // The caption takes the plural form for any count, 0 included.
    EXPECT_EQ(host.caption, QString::number(made) + QStringLiteral(" Unsinnswörter zum Abschreiben"));
    EXPECT_GE(host.wordBoxFocused, 1);
    // While the exercise runs the game can't be started.
    EXPECT_FALSE(host.gameButtons);
    EXPECT_FALSE(host.vowelBoxesEnabled);
    // A left press stops the made-up-words exercise and brings the game buttons back.
    press(1, 0);
    EXPECT_FALSE(ex->running());
    EXPECT_TRUE(host.gameButtons);
  }
}

// While a game runs, no start shows a box or changes the list.
TEST_F(Exercise, NothingStartsWhileAGameRuns) {
  dictionary({"Haus", "verlaufen"});
  wordList({"Haus"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  host.game = true;
  // Every way in: both buttons, Shift, the three menu entries and chosen words.
  const std::function<void()> presses[] = {
      [&] { press(1, 0); },
      [&] { press(2, 0); },
      [&] { press(2, 1); },
      [&] { ex->menuCopyWordList(); },
      [&] { ex->menuCopyDictionary(); },
      [&] { ex->menuCopyMadeUpWords(); },
      [&] { ex->RetypeWithChoosenTilvex({"Baum"}); },
  };
  for (const auto& attempt : presses) {
    attempt();
    EXPECT_FALSE(ex->running());
    EXPECT_FALSE(ex->userWords() || ex->rndWords() || ex->pseudoWords());
  }
  EXPECT_TRUE(boxes().isEmpty());
  EXPECT_EQ(list(), QStringList({"Haus"}));
  EXPECT_TRUE(host.gameButtons);
  EXPECT_TRUE(strip->isHidden());

  // An exercise that runs can always be stopped.
  host.game = false;
  press(1, 0);
  ASSERT_TRUE(ex->running());
  // A game that starts after the exercise does not block the press that stops it.
  host.game = true;
  press(1, 0);
  EXPECT_FALSE(ex->running());
}

// Esc asks before stopping when ConfirmBeforeErase is set, and its question depends on whether
// words are still being prepared.
TEST_F(Exercise, EscAsksWhatItWillStop) {
  dictionary({"Apfel", "Baum", "Haus"});
  wordList({"Apfel", "Baum", "Haus"});
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  const QString preparing =
      QStringLiteral("Es werden gerade noch einige Wörter vorbereitet...\r\rWillst du wirklich aufhören?");
  const QString running = QStringLiteral("Willst du das Abschreiben wirklich beenden?");

  // During the preparation: the preparation stops.
  ex->copyButtonPressed(1, 0);
  ASSERT_TRUE(ex->preparing());
  // Answer 0 is queued before Esc, so the box says yes and the preparation stops.
  fakes.prompts.answerButton(0);
  ex->EscPressed();
  settle();
  EXPECT_FALSE(ex->running());
  EXPECT_EQ(boxes(), QStringList({preparing}));
  EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "Haus"}));

  // While it runs: "Abbrechen" goes on, "OK" stops it and gives the list back.
  press(1, 0);
  ASSERT_TRUE(ex->running());
  ex->FillScroller("Baum", "CORRECT_WORDS");
  // Answer 1 keeps the exercise running after the first Esc; answer 0 on the second Esc stops it.
  fakes.prompts.answerButton(1);
  ex->EscPressed();
  EXPECT_TRUE(ex->running());
  fakes.prompts.answerButton(0);
  ex->EscPressed();
  EXPECT_FALSE(ex->running());
  // mid(1) skips the box from the preparation; both Esc presses while running asked the same
  // question.
  EXPECT_EQ(boxes().mid(1), QStringList({running, running}));
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestätigen"));
  EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "Haus"}));
  EXPECT_TRUE(strip->isHidden());

  // Without the confirmation it stops at once; with no exercise Esc does nothing here.
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  press(1, 0);
  ASSERT_TRUE(ex->running());
  ex->EscPressed();
  EXPECT_FALSE(ex->running());
  ex->EscPressed();
  EXPECT_FALSE(ex->running());
  // Only three boxes so far: without the confirmation setting, Esc stops at once and asks nothing.
  EXPECT_EQ(boxes().size(), 3);

  // The words got ready while the box was open: the yes stops the exercise that runs now.
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  ex->copyButtonPressed(1, 0);
  ASSERT_TRUE(ex->preparing());
  // Holds the box open until the preparation ends, so the yes meets an exercise that is already
  // running.
  fakes.prompts.answerWith([&](const PromptRequest&) {
    EXPECT_TRUE(waitUntil([&] { return !ex->preparing(); }));
    PromptAnswer yes;
    yes.button = 0;
    return yes;
  });
  ex->EscPressed();
  EXPECT_EQ(boxes().back(), preparing);
  EXPECT_FALSE(ex->running());
  EXPECT_EQ(list(), QStringList({"Apfel", "Baum", "Haus"}));
}

TEST_F(Exercise, TheWordBoxIsFreeOnceTheWordsAreReady) {
  dictionary({"Haus", "verlaufen"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}, {"ung", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));
  settings().setText(QStringLiteral("NumPseudoReTypeWords"), QStringLiteral("1"));
  // The three starts: left button, right button, and right button with Shift.
  for (auto [button, shift] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}}) {
    // Traces the case as button times ten plus shift, so 21 is the right press with Shift.
    SCOPED_TRACE(button * 10 + shift);
    ws().CorrectWordList.clear();
    wordList({"Haus"});
    // Both the dictionary view and the word list start out open; every start must close them.
    host.dictionaryView = host.wordList = true;  // e.g. the word finder's start left them open
    host.wordBoxFocused = 0;
    press(button, shift);
    ASSERT_TRUE(ex->running());
    EXPECT_FALSE(host.dictionaryView);
    EXPECT_FALSE(host.wordList);
    EXPECT_TRUE(host.exerciseBar);
    EXPECT_GE(host.wordBoxFocused, 1);
    // A left press stops the exercise before the next round.
    press(1, 0);
  }
}

TEST_F(Exercise, PlacingAndDraggingTheStrip) {
  settings().setOption(QStringLiteral("ScrollerRndPos"), true);
  // The random values are consumed two per placement; the fixture's fallback is not reached.
  fakes.random.values = {0.05, 0.5, 0.99, 0.5};
  exercise->PlaceTheMsgScroller();
  // The first random placement lands at (50, 80).
  EXPECT_EQ(strip->pos(), QPoint(50, 80));
  exercise->PlaceTheMsgScroller();  // 890 lies beyond 1000 - 181
  // The second placement is held inside the client, so x becomes 699 rather than 890.
  EXPECT_EQ(strip->pos(), QPoint(699, 80));
  settings().setOption(QStringLiteral("ScrollerLeftDownPos"), true);
  exercise->PlaceTheMsgScroller();
  // The left-down place puts x at the word list's edge, 30, and y at the tool bar's top minus the
  // strip's height: 520 − 37 = 483.
  EXPECT_EQ(strip->pos(), QPoint(30, 520 - 37));

  // The learner's mouse on the strip; the drag follows the pointer's moves from the press.
  const auto mouse = [this](QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, strip->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QApplication::sendEvent(strip, &e);
  };
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier, {10.4, 5.6});
  mouse(QEvent::MouseMove, Qt::LeftButton, Qt::ShiftModifier, {2000, 6});  // no bounds
  // The press point counts as (10, 6), so x = 30 + 2000 − 10 = 2020 and y stays 483; x is not held
  // inside the client.
  EXPECT_EQ(strip->pos(), QPoint(30 + 2000 - 10, 483));
  // A release without Shift leaves the drag going; only the release with Shift ends it.
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, {0, 0});  // without Shift the drag goes on
  EXPECT_TRUE(exercise->scrollerDragging());
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ShiftModifier, {0, 0});
  EXPECT_FALSE(exercise->scrollerDragging());

  strip->AddItem("Haus", "Haus", 0);
  strip->setScroll(true);
  // With an item on it and scrolling on, the strip's timer runs.
  ASSERT_TRUE(strip->timerRunning());
  mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::ShiftModifier, {0, 0});  // with Shift: nothing
  EXPECT_TRUE(strip->timerRunning());
  mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, {0, 0});
  // A right press with Shift leaves the timer running; without Shift it stops it.
  EXPECT_FALSE(strip->timerRunning());
  settings().setCheck(QStringLiteral("ScrollerCanPan"), 0);
  // With ScrollerCanPan off, another right press does not start the timer again.
  mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, {0, 0});
  EXPECT_FALSE(strip->timerRunning());
  QTest::mouseClick(strip, Qt::LeftButton);  // a click on the line changes nothing
  // The left click removes nothing from the strip.
  EXPECT_EQ(strip->ListCount(), 1);
}

// A stem-game generation that the learner stopped ends as the exercise's generators do: after
// made-up words the game buttons come back, after the others the exercise's flags go.
TEST_F(Exercise, AStoppedStemGameGenerationSharesTheStoppedEnd) {
  // The learner's list is filled directly here, with the same word the dictionary has.
  dictionary({"Apfel"});
  ws().CorrectWordList.addAll({"Apfel"});
  press(1, 0);
  ASSERT_TRUE(ex->running());
  ASSERT_FALSE(host.gameButtons);
  // Stopped after made-up words: only the game buttons come back, and the running word-list
  // exercise stays as it is.
  ex->stemGameGenerationStopped(true);
  EXPECT_TRUE(host.gameButtons);
  EXPECT_TRUE(ex->running());
  EXPECT_TRUE(ex->userWords());

  // Stopped after the other kinds of word: the exercise's flags go and it no longer runs.
  ex->stemGameGenerationStopped(false);
  EXPECT_FALSE(ex->userWords());
  EXPECT_FALSE(ex->running());
}

}  // namespace
}  // namespace kv::test
