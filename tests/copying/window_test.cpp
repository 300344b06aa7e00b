// A short copying exercise played through the real main window, offscreen.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "canvas/morphemetile.h"
#include "copying/copyingexercise.h"
#include "copying/msgscroller.h"
#include "core/settingsstore.h"
#include "finder/finderdialog.h"
#include "games/games.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/menucomponent.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "platform/steppedwork.h"
#include "support/a11yevents.h"
#include "support/fakes.h"
#include "support/material.h"
#include "support/modal.h"
#include "support/wait.h"
#include "tips/picalpha.h"
#include "words/dropper.h"
#include "words/wordchecknotice.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include "support/wait.h"

namespace kv::test {
namespace {

class CopyingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    program().reset();  // no scripted port on the board: the window's own exercise attaches
    put("text/Hauptbausteine.Txt", {"haus", "baum", "kind"});
    put("facit/Hauptbausteine.lex", {"Haus", "Hausaufgabe", "Baum", "Kind", "verkaufen"});
    QStringList p, s;
    for (int i = 1; i <= 20; ++i) p << QStringLiteral("p%1").arg(i), s << QStringLiteral("s%1").arg(i);
    put("affix/prefix.afx", p);
    put("affix/suffix.afx", s);
    put("text kurz lang/kurzer Stammvokal.Txt", {"kind"});
    put("text kurz lang/langer Stammvokal.Txt", {"haus"});
    env = std::make_unique<TempEnv>(prog.path());
    const std::pair<const char*, const char*> values[] = {{"NoOverlapOnStart", "0"},
                                                          {"FillAffix", "0"},
                                                          {"ShowWelcomeMsg", welcome},
                                                          {"UseLexTip", "0"},
                                                          {"NumTilvex", "3"},
                                                          {"CaseCheck", "1"},
                                                          {"ScrollerRndPos", "False"},
                                                          {"ScrollerLeftDownPos", "True"},
                                                          {"ShowCorrectListAfterReType", "1"},
                                                          {"SoundOnAllReTyped", "1"},
                                                          {"GameShowWordHint", "0"},
                                                          {"UseGameLexTip", "0"}};
    for (auto [k, v] : values) settingsarea::save(QStringLiteral("Settings"), QLatin1String(k), QLatin1String(v));
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    w->prepare();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
    ASSERT_NE(wordsUi(), nullptr);
    strip = w->findChild<MsgScroller*>(QStringLiteral("MsgScroller"));
    ASSERT_NE(strip, nullptr);
    exercise = dynamic_cast<CopyingMode*>(w->ports().copying);
    ASSERT_NE(exercise, nullptr);
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }

  void put(const QString& relative, const QStringList& lines) {
    TempEnv::writeFile(prog.path() + QLatin1Char('/') + relative,
                       (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  }
  // Types a word into the word box, runs the word check and closes its notice.
  void check(const QString& word) {
    wordsUi()->wordBox()->setCaption(word);
    wordsUi()->checkTypedWord();
    if (auto* n = wordsUi()->existingNotice(); n && n->isVisible())
      QTest::mouseClick(n->controls().closeMark, Qt::LeftButton);
  }
  QWidget* ctl(const char* name) const { return w->control(QLatin1String(name)); }
  const MainWindowControls& controls() const { return w->controls(); }
  // The window's word check.
  WordsUi* wordsUi() const { return w->findChild<WordsUi*>(); }
  // The words of a started exercise are prepared in steps from the event loop.
  bool ready() const {
    return waitUntil([this] { return !exercise->preparing(); });
  }
  QString progressText() const { return controls().progress->format(); }

  const char* welcome = "0";  // the welcome note at the first activation
  QTemporaryDir prog;
  std::unique_ptr<TempEnv> env;
  Fakes fakes;
  std::unique_ptr<MainWindow> w;
  MsgScroller* strip = nullptr;
  CopyingMode* exercise = nullptr;
};

TEST_F(CopyingWindow, TheLearnersWordsCopiedToTheEnd) {
  check("Haus");
  check("Baum");
  ASSERT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));

  // The exercise starts in the normal drag mode, whichever the learner had chosen.
  auto* wordCheckDrag = controls().dragModes[0];
  wordCheckDrag->click();
  ASSERT_TRUE(wordCheckDrag->isChecked());
  QWidget* check4 = controls().copyButton;
  QTest::mouseClick(check4, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  EXPECT_TRUE(controls().dragModes[1]->isChecked());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_TRUE(strip->timerRunning());
  EXPECT_EQ(strip->model().texts(), QStringList({"Haus", "Baum"}));
  EXPECT_EQ(strip->pos(), QPoint(controls().correctWordList->x(), w->toolBar()->y() - strip->height()));
  EXPECT_EQ(progressText(), QStringLiteral("2 Wörter zum Abschreiben"));
  EXPECT_TRUE(controls().progress->isVisible());
  EXPECT_EQ(check4->toolTip(), QStringLiteral("Abschreiben abbrechen"));
  EXPECT_FALSE(controls().tileCount->isVisible());
  EXPECT_FALSE(controls().dictionaryButton->isEnabled());
  EXPECT_FALSE(controls().gameButton->isEnabled());
  EXPECT_TRUE(controls().checkButton->isEnabled());
  EXPECT_FALSE(controls().correctWordList->isVisible());
  EXPECT_TRUE(waitUntil([&] {  // the word box takes the keys
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == controls().wordBox || controls().wordBox->isAncestorOf(focus));
  }));

  // The strip pauses on a right click and goes on with the next.
  QTest::mouseClick(strip, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(strip->timerRunning());
  QTest::mouseClick(strip, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(strip->timerRunning());

  check("baum");  // the dictionary writes it with a capital: wrong, nothing leaves
  EXPECT_EQ(strip->ListCount(), 2);
  check("Baum");
  EXPECT_EQ(strip->model().texts(), QStringList({"Haus"}));
  EXPECT_EQ(progressText(), QStringLiteral("1 Wort übrig zum Abschreiben"));
  // A screen reader hears the count move in the bar's value: one of the two words copied.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(controls().progress);
  ASSERT_TRUE(bar && bar->valueInterface());
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 1);
  EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 2);
  EXPECT_TRUE(strip->timerRunning());  // the notice's closing lets it run again

  fakes.sound.resources.clear();
  check("Haus");
  EXPECT_FALSE(exercise->running());
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_EQ(fakes.prompts.asked.back().text,
            QStringLiteral("Prima!\r\nDu hast jetzt alle Wörter richtig abgeschrieben!"));
  EXPECT_NE(std::find(fakes.sound.resources.begin(), fakes.sound.resources.end(), 103), fakes.sound.resources.end());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));
  QWidget* list = controls().correctWordList;
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->geometry().bottom() + 1, w->toolBar()->y());
  EXPECT_EQ(check4->toolTip(), QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)"));
  EXPECT_TRUE(controls().tileCount->isVisible());
  EXPECT_TRUE(controls().gameButton->isEnabled());
  EXPECT_FALSE(controls().progress->isVisible());
}

// A reader meets the line as text named after the word in view, and the keys in the word box
// halt it, move its words and move the strip, as the mouse does.
TEST_F(CopyingWindow, TheLineReadsItsWordsAndAnswersKeys) {
  check("Haus");
  check("Baum");
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(strip);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->role(), QAccessible::StaticText);
  EXPECT_TRUE(waitUntil([&] { return line->text(QAccessible::Description) == QStringLiteral("Haus, Baum"); }));
  // As the line runs, each word in turn is its name.
  QSet<QString> heard;
  for (int i = 0; i < 2000 && heard.size() < 2; ++i) {
    strip->tick();
    const QString name = line->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Abschreiben"))) << name.toStdString();
    for (const QString& word : {QStringLiteral("Haus"), QStringLiteral("Baum")})
      if (name.contains(word)) heard.insert(word);
  }
  EXPECT_EQ(heard.size(), 2);

  QWidget* box = QApplication::focusWidget();
  ASSERT_TRUE(box && (box == controls().wordBox || controls().wordBox->isAncestorOf(box)));
  ASSERT_TRUE(strip->timerRunning());
  QTest::keyClick(box, Qt::Key_F8);
  EXPECT_FALSE(strip->timerRunning());
  const int offset = strip->model().offset();
  QTest::keyClick(box, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(strip->model().offset(), offset + 24);  // the words went left
  QTest::keyClick(box, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(strip->model().offset(), offset);
  EXPECT_FALSE(strip->timerRunning());  // moved while halted, it stays halted
  QTest::keyClick(box, Qt::Key_F8);
  EXPECT_TRUE(strip->timerRunning());
  // Alt with Page Up, Page Down, Home and End moves the strip (keys the window managers leave
  // to the program), and leaves the word typed as it is.
  const QPoint at = strip->pos();
  const struct {
    Qt::Key key;
    QPoint by;
  } moves[] = {
      {Qt::Key_PageDown, {0, 10}}, {Qt::Key_Home, {-10, 10}}, {Qt::Key_End, {0, 10}}, {Qt::Key_PageUp, {0, 0}}};
  auto* field = static_cast<Dropper*>(controls().wordBox)->field();
  field->setText(QStringLiteral("Ba"));
  for (const auto& m : moves) {
    SCOPED_TRACE(m.key);
    QTest::keyClick(box, m.key, Qt::AltModifier);
    EXPECT_EQ(strip->pos(), at + m.by);
  }
  EXPECT_EQ(field->text(), QStringLiteral("Ba"));
  field->clear();
  EXPECT_TRUE(controls().wordBox->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == controls().wordBox);

  check("Baum");
  EXPECT_TRUE(waitUntil([&] { return line->text(QAccessible::Description) == QStringLiteral("Haus"); }));
  // Where the options let the line not be halted, F8 leaves it running.
  settings().setCheck(QStringLiteral("ScrollerCanPan"), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
  EXPECT_TRUE(strip->timerRunning());
}

// Each word to copy is said once as it comes into view, with the word in the alert's name: only
// the running exercise's words, neither a word of the exercise before nor the first word twice
// as the strip shows.
TEST_F(CopyingWindow, AReaderHearsEachWordToCopyOnceAndOnlyTheRunningExercises) {
  QWidget* speaker = strip->findChild<QWidget*>(QStringLiteral("MsgScrollerAnsage"));
  ASSERT_NE(speaker, nullptr);
  A11yEvents heard;
  for (const QStringList& words : {QStringList{"Haus", "Baum"}, QStringList{"Kind", "verkaufen"}}) {
    SCOPED_TRACE(words.join(' ').toStdString());
    wordsState().CorrectWordList.clear();
    for (const QString& word : words) check(word);
    heard.clear();
    QTest::mouseClick(controls().copyButton, Qt::LeftButton);
    ASSERT_TRUE(ready());
    QStringList said;
    // Round the loop a few times: each word comes into view again on each round.
    waitUntil([&] {
      for (const A11yShow& e : heard.shows())
        if (e.object == speaker) {
          EXPECT_EQ(e.role, QAccessible::AlertMessage);
          EXPECT_EQ(e.name, QStringLiteral("Abschreiben: ") + e.description);
          said << e.description;
        }
      heard.clear();
      if (said.size() >= 6) return true;
      strip->tick();
      return false;
    });
    // A busy machine may bring two words' shows within one round of the loop.
    ASSERT_GE(said.size(), 6) << said.join(" | ").toStdString();
    for (int i = 0; i < said.size(); ++i) {
      EXPECT_TRUE(words.contains(said[i])) << i << ": " << said[i].toStdString();
      if (i > 0) {
        EXPECT_NE(said[i], said[i - 1]) << i;
      }
    }
    exercise->stopCopying();
    ASSERT_FALSE(exercise->running());
  }
}

// A copy started by keys tells a reader of the strip once: its name and its words as it shows,
// not the words of each pass of the preparation, and the focus goes straight to the word box.
TEST_F(CopyingWindow, ACopyStartedByKeysTellsAReaderEachThingOnce) {
  for (const char* word : {"Haus", "Baum", "Kind"}) check(word);
  fakes.clock.manual = true;  // the words stand still: each name is news
  QWidget* button = controls().copyButton;
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitUntil([&] { return button->hasFocus(); }));
  // One word a pass of the preparation, as on a slow machine.
  auto* work = exercise->findChild<SteppedWork*>();
  ASSERT_TRUE(work);
  work->setSliceMs(0);
  A11yUpdates told;
  QTest::keyClick(button, Qt::Key_Space);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  QTest::qWait(100);  // what is told after the preparation's last step
  const QStringList again = told.repeated();
  EXPECT_TRUE(again.isEmpty()) << again.join(u'\n').toStdString();
  EXPECT_EQ(told.count(QAccessible::NameChanged, strip), 1);
  EXPECT_EQ(told.count(QAccessible::DescriptionChanged, strip), 1);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(strip)->text(QAccessible::Description),
            QStringLiteral("Haus, Kind, Baum"));
  QStringList focused;
  for (const A11yUpdate& e : told.events())
    if (e.type == QAccessible::Focus) focused << (e.object ? e.object->objectName() : QStringLiteral("?"));
  EXPECT_EQ(focused.join(u' ').toStdString(), wordsUi()->wordBox()->field()->objectName().toStdString());
}

class CopyingWindowWithNote : public CopyingWindow {
 protected:
  CopyingWindowWithNote() { welcome = "1"; }
};

// The welcome note stays readable while the strip runs, wherever the strip shows or is dragged.
TEST_F(CopyingWindowWithNote, TheStripLeavesTheWelcomeNoteReadable) {
  QWidget* note = ctl("txtWelcomeMsg");
  ASSERT_TRUE(waitUntil([&] { return note->isVisible(); }));
  check("Haus");
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(strip->isVisible() && strip->timerRunning());
  strip->move(note->x() + 10, note->y() + 4);  // over "Hallo!"
  const QRect firstLines(4, 0, note->width() - 8, strip->height() + 8);
  const QImage alone = note->grab(firstLines).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage shown =
      w->centralWidget()->grab(firstLines.translated(note->pos())).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, alone);
  if (shown != alone) shown.save(QStringLiteral(KV_BINARY_DIR "/copying-welcome-note.png"));
}

// The preparation counts its words on the bar's caption under the name the bar started with: a
// reader is told the bar's name as the bar shows and as the words are ready, not at every word,
// and each once: the bar is not named just before it shows with the same words.
TEST_F(CopyingWindow, TheBarsNameChangesAsThePreparationStartsAndEndsOnly) {
  for (const char* word : {"Haus", "Baum", "Kind"}) check(word);
  auto* bar = controls().progress;
  QStringList names, captions;
  QObject::connect(exercise, &CopyingMode::viewChanged, bar, [&] {
    if (names.isEmpty() || names.back() != bar->accessibleName()) names << bar->accessibleName();
    if (captions.isEmpty() || captions.back() != progressText()) captions << progressText();
  });
  A11yUpdates told;
  // What a reader is told of the bar as the copying button starts the exercise.
  const auto start = [&] {
    told.clear();
    QTest::mouseClick(controls().copyButton, Qt::LeftButton);
    EXPECT_TRUE(ready());
    QStringList heard;
    for (const A11yUpdate& e : told.events())
      if (e.object == bar && (e.type == QAccessible::ObjectShow || e.type == QAccessible::NameChanged))
        heard << QStringLiteral("%1 %2").arg(e.type == QAccessible::ObjectShow ? "shown" : "named", e.name);
    return heard.join(QStringLiteral(" | ")).toStdString();
  };
  EXPECT_EQ(start(), "shown Bitte warten... | named 3 Wörter zum Abschreiben");
  EXPECT_EQ(names, (QStringList{"Bitte warten...", "3 Wörter zum Abschreiben"}));
  EXPECT_TRUE(captions.contains(QStringLiteral("2 Wörter vorbereitet"))) << captions.join(" | ").toStdString();
  // So again after the bar went with the exercise.
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_FALSE(exercise->running());
  ASSERT_FALSE(bar->isVisible());
  EXPECT_EQ(start(), "shown Bitte warten... | named 3 Wörter zum Abschreiben");
}

// The spelling tip stays readable, all of its lines, while the strip runs over its place.
TEST_F(CopyingWindow, TheStripLeavesTheWholeTipReadable) {
  put("lextip.ini", {"[hauptbausteine]", "Tipp=Erste Zeile<BR>Zweite Zeile<BR>Dritte Zeile"});
  check("Haus");
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  w->ports().tips->showLexiconTip();
  auto* tip = w->findChild<PicAlpha*>(QStringLiteral("PicAlpha"));
  ASSERT_TRUE(tip && tip->isVisible());
  // The tip's lines: as wide as the longest of them.
  QRect lines = tip->label()->geometry();
  lines.setWidth(tip->label()->fontMetrics().horizontalAdvance(QStringLiteral("Zweite Zeile")) + 4);
  const QRect linesPlace(tip->mapTo(w->centralWidget(), lines.topLeft()), lines.size());
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    // The strip's middle over the tip's line `line`, then dragged on.
    strip->move(linesPlace.x() - 20, linesPlace.y() + lines.height() * (2 * line + 1) / 6 - strip->height() / 2);
    for (int moved = 0; moved < 3; ++moved) {
      const QImage alone = tip->grab(lines).toImage().convertToFormat(QImage::Format_RGB32);
      const QImage shown = w->centralWidget()->grab(linesPlace).toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown, alone);
      w->findChild<CopyingExercise*>()->moveStripBy(37, 0);
    }
  }
  // Closed, the tip gives the strip its whole place back.
  w->ports().tips->hideTip();
  EXPECT_TRUE(strip->mask().isEmpty());
}

// A strip shown while the tip is up is raised as it shows: wholly on the tip it still goes
// under the canvas, and every line of the tip stays readable.
TEST_F(CopyingWindow, AStripShownOverTheOpenTipLeavesItReadable) {
  put("lextip.ini", {"[hauptbausteine]", "Tipp=Erste Zeile<BR>Zweite Zeile<BR>Dritte Zeile<BR>Vierte Zeile"});
  settings().setOption(QStringLiteral("ScrollerMiddlePos"), true);  // the middle of the canvas, on the tip
  check("Haus");
  w->ports().tips->showLexiconTip();
  auto* tip = w->findChild<PicAlpha*>(QStringLiteral("PicAlpha"));
  ASSERT_TRUE(tip && tip->isVisible());
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(strip->isVisible());
  const QRect lines = tip->label()->geometry();
  const QRect linesPlace(tip->mapTo(w->centralWidget(), lines.topLeft()), lines.size());
  ASSERT_TRUE(linesPlace.intersects(strip->geometry()));
  const QImage alone = tip->grab(lines).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage shown = w->centralWidget()->grab(linesPlace).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, alone);
}

// The window of a small screen or a large scale (1280 x 800 at twice the size): the tool bar's
// controls in two rows, all on the screen; the tip within the canvas; the strip, wherever it is
// drawn, above the tool bar and never over the word box.
TEST_F(CopyingWindow, AtTwiceTheScaleEverythingFitsAndTheStripLeavesTheWordBoxFree) {
  w->resize(640, 380);
  QCoreApplication::processEvents();
  QWidget* client = w->centralWidget();
  ASSERT_EQ(client->width(), 640);
  for (QWidget* c : controls().toolBar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!c->isVisibleTo(controls().toolBar)) continue;
    const QRect place(c->mapTo(client, QPoint(0, 0)), c->size());
    EXPECT_TRUE(client->rect().contains(place)) << c->objectName().toStdString();
  }

  put("lextip.ini", {"[hauptbausteine]", "Tipp=Eine lange erste Zeile, die beim großen Maßstab umbricht"});
  w->ports().tips->showLexiconTip();
  auto* tip = w->findChild<PicAlpha*>(QStringLiteral("PicAlpha"));
  ASSERT_TRUE(tip && tip->isVisible());
  EXPECT_LT(tip->geometry().right(), client->width());
  EXPECT_LT(tip->label()->geometry().right(), tip->width());
  // Whole above the tool bar, which lies over the canvas's lower part.
  EXPECT_LE(tip->mapTo(client, tip->rect().bottomLeft()).y(), controls().toolBar->y()) << tip->height();
  w->ports().tips->hideTip();
  // The home rows, laid for the designed window, lie in the canvas above the tool bar.
  for (const auto& t : canvasState().MorphemeColl) {
    if (t->kind() == 0) continue;
    EXPECT_TRUE(QRect(0, 0, client->width(), controls().toolBar->y())
                    .contains(QRect(t->xLeft(), t->yTop(), t->Extent(), MorphemeTile::Height)))
        << t->txt().toStdString() << " at " << t->xLeft() << "," << t->yTop();
  }

  // Drawn at random, the strip's place would lie low on the tool bar.
  settings().setOption(QStringLiteral("ScrollerRndPos"), true);
  fakes.random.fallback = 0.0;
  check("Haus");
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(strip->isVisible());
  EXPECT_LE(strip->geometry().bottom(), controls().toolBar->y());
  const QRect wordBox(controls().wordBox->mapTo(client, QPoint(0, 0)), controls().wordBox->size());
  // Moved there by the learner, it goes under the tool bar.
  strip->move(wordBox.topLeft());
  const QObjectList& order = client->children();
  EXPECT_LT(order.indexOf(strip), order.indexOf(controls().toolBar));
}

TEST_F(CopyingWindow, EscDuringARealWordPreparationStopsItAndKeepsTheWordList) {
  check("Kind");
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("5"));
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  // Esc reaches the window while the generator runs in steps.
  QTest::mouseClick(controls().copyButton, Qt::RightButton);
  ASSERT_TRUE(exercise->preparing());
  w->picCanvas()->setFocus();  // Esc on the canvas stops a copy; in the word box it stops nothing
  QTest::keyClick(w->picCanvas(), Qt::Key_Escape);
  ASSERT_TRUE(ready());
  EXPECT_FALSE(exercise->running());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Kind"}));
  EXPECT_FALSE(controls().cancelLabel->isVisible());
  EXPECT_TRUE(controls().tileCount->isVisible());
}

// The window's "X" (Label4) reaches the exercise as its stop: the preparation ends at its next
// step and the learner's list is back.
TEST_F(CopyingWindow, TheXDuringARealWordPreparationStopsIt) {
  check("Kind");
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("5"));
  QTest::mouseClick(controls().copyButton, Qt::RightButton);
  ASSERT_TRUE(exercise->preparing());
  ASSERT_TRUE(controls().cancelLabel->isVisible());
  QTest::mouseClick(controls().cancelLabel, Qt::LeftButton);
  ASSERT_TRUE(ready());
  EXPECT_FALSE(exercise->running());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Kind"}));
  EXPECT_FALSE(controls().cancelLabel->isVisible());
}

// The vowel boxes' values come to the exercise as they change: with the short-vowel box ticked
// the copying button copies the short-vowel stems.
TEST_F(CopyingWindow, ATickedVowelBoxChoosesTheShortVowelExercise) {
  check("Kind");
  controls().vowelBoxes[0]->click();
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  EXPECT_TRUE(exercise->running());
  EXPECT_TRUE(progressText().contains(QStringLiteral("kurzem Vokal"))) << progressText().toStdString();
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  EXPECT_FALSE(exercise->running());
}

// In a vowel mode only the learner's list is copied: the main menu offers no source that would
// start nothing.
TEST_F(CopyingWindow, InAVowelModeTheMenuOffersNoSourceThatStartsNothing) {
  auto& cp = canvasState().CP();
  const auto offered = [&cp](const char* entry) {
    CreateMenus(canvasState());
    cp.Restore(QStringLiteral("MainMenu"));
    cp.openSubmenu(cp.findPath({QStringLiteral("Abschreiben")}));
    return cp.Enabled(cp.findPath({QStringLiteral("Abschreiben"), QString::fromUtf8(entry)}));
  };
  controls().vowelBoxes[0]->click();
  ASSERT_TRUE(wordsState().KurzVokalMode);
  EXPECT_TRUE(offered("Wörterliste"));
  EXPECT_FALSE(offered("Wörterbuch"));
  EXPECT_FALSE(offered("Unsinnswörter"));
  controls().vowelBoxes[0]->click();
  EXPECT_TRUE(offered("Wörterbuch"));
  EXPECT_TRUE(offered("Unsinnswörter"));
}

// Once every word is copied, the vowel boxes are unset again.
TEST_F(CopyingWindow, AllCopiedTheVowelBoxesAreUnset) {
  check("Kind");
  auto* kurz = controls().vowelBoxes[0];
  kurz->click();
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  ASSERT_TRUE(kurz->isChecked());
  const QStringList words = strip->model().texts();
  ASSERT_FALSE(words.isEmpty());
  for (const QString& word : words) check(word);
  EXPECT_FALSE(exercise->running());
  EXPECT_FALSE(kurz->isChecked());
  EXPECT_FALSE(controls().vowelBoxes[1]->isChecked());
}

TEST_F(CopyingWindow, StoppedByHandTheListComesBackAndTheWordBoxIsEmpty) {
  check("Haus");
  check("Baum");
  wordsState().CorrectWordList.add(QStringLiteral("Xyz"));  // put there by the word finder, say
  const QStringList learners = wordsState().CorrectWordList.toStringList();
  QWidget* check4 = controls().copyButton;
  QTest::mouseClick(check4, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  check("Haus");
  wordsUi()->wordBox()->setCaption(QStringLiteral("Bau"));
  QTest::mouseClick(check4, Qt::LeftButton);
  EXPECT_FALSE(exercise->running());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), learners);
  EXPECT_EQ(wordsUi()->wordBox()->Caption(), QString());
}

// A word the check refused stays in the word box; the copy started from the menu begins with
// the box empty, so the first word typed is the word alone.
TEST_F(CopyingWindow, ACopyStartsWithAnEmptyWordBox) {
  check("Haus");
  check("Hauss");  // "Wort nicht gefunden": the word stays for the learner to mend
  ASSERT_EQ(wordsUi()->wordBox()->Caption(), QStringLiteral("Hauss"));
  CommandContext c = CommandContext::now(canvasState());
  c.menu = QStringLiteral("MainMenu");
  c.key = QLatin1String(menukey::CopyFromWordList);
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  EXPECT_EQ(wordsUi()->wordBox()->Caption(), QString());
  // Typed by keys into the focused box and checked with Return, the word is copied.
  QLineEdit* field = wordsUi()->wordBox()->field();
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
  QTest::keyClicks(field, QStringLiteral("Haus"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return !exercise->running(); })) << wordsUi()->wordBox()->Caption().toStdString();
}

TEST_F(CopyingWindow, AGreyedCopyingButtonDoesNothing) {
  check("Haus");
  QWidget* check4 = controls().copyButton;
  check4->setEnabled(false);  // as during a game
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mouseClick(check4, b);
    QTest::mouseClick(check4, b, Qt::ShiftModifier);
    EXPECT_FALSE(exercise->running()) << b;
  }
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_FALSE(strip->isVisible());
}

TEST_F(CopyingWindow, EscWhileTheWordsRunAsksAndStops) {
  check("Haus");
  check("Baum");
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(exercise->running());
  ASSERT_TRUE(ready());  // the words run: Esc asks about the copying, not the preparation
  check("Haus");
  auto esc = [&] {
    w->picCanvas()->setFocus();  // Esc on the canvas stops a copy; in the word box it stops nothing
    ASSERT_TRUE(waitUntil([&] { return w->picCanvas()->hasFocus(); }));
    QTest::keyClick(w->picCanvas(), Qt::Key_Escape);
  };
  fakes.prompts.answerButton(1);  // "Nein"
  esc();
  EXPECT_TRUE(exercise->running());
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_EQ(fakes.prompts.asked.back().text, QStringLiteral("Willst du das Abschreiben wirklich beenden?"));
  EXPECT_EQ(fakes.prompts.asked.back().buttons, 4);  // "Ja" / "Nein": "Abbrechen" would read as "stop"
  fakes.prompts.answerButton(0);                     // "Ja"
  esc();
  EXPECT_FALSE(exercise->running());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));
  EXPECT_TRUE(controls().gameButton->isEnabled());
}

// The keys stay in the word box all through a copy: Esc there stops nothing, and a reader, who
// sees no "X", hears how to stop it.
TEST_F(CopyingWindow, EscInTheWordBoxTellsAReaderHowToStopTheCopy) {
  check("Haus");
  check("Baum");
  QTest::mouseClick(controls().copyButton, Qt::LeftButton);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  QLineEdit* field = wordsUi()->wordBox()->field();
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
  A11yEvents heard;
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_TRUE(exercise->running());
  EXPECT_TRUE(fakes.prompts.asked.empty());
  ASSERT_EQ(heard.alerts().size(), 1u);
  EXPECT_EQ(heard.alerts()[0].name, QStringLiteral("Das Abschreiben läuft weiter"));
  EXPECT_EQ(heard.alerts()[0].description,
            QStringLiteral("Zum Beenden drücke Esc auf der Arbeitsfläche oder den Knopf „Abschreiben abbrechen“."));
  // Heard again at the next Esc.
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(heard.alerts().size(), 2u);
  EXPECT_TRUE(exercise->running());
}

// "Ausgewählte Wörter": the words chosen in the finder stand in for the learner's list while
// they are copied; the word copied last, the copying button, Esc and the window's end each
// give the learner's list back.
TEST_F(CopyingWindow, WordsChosenInTheFinderGiveTheLearnersListBackAtEveryEnd) {
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  const char* const ends[] = {"copied", "stopped", "Esc", "window closed"};
  for (const char* end : ends) {
    SCOPED_TRACE(end);
    wordsState().CorrectWordList.clear();
    check("Haus");
    check("Kind");
    const QStringList learners = wordsState().CorrectWordList.toStringList();
    ASSERT_EQ(learners, QStringList({"Haus", "Kind"}));
    whenShown([&](QWidget* modal) {
      auto* finder = qobject_cast<FinderDialog*>(modal);
      ASSERT_TRUE(finder);
      finder->setFoundWords({QStringLiteral("Baum")});
      QTest::mouseClick(finder->controls().allWordsButton, Qt::LeftButton);  // "Alle Wörter"
    });
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QLatin1String(menukey::CopySelectedWords);
    ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
    ASSERT_TRUE(ready());
    ASSERT_TRUE(exercise->running());
    EXPECT_EQ(strip->model().texts(), QStringList({"Baum"}));
    EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Baum"}));

    const QString e = QLatin1String(end);
    if (e == QLatin1String("copied")) {
      check("Baum");
    } else if (e == QLatin1String("stopped")) {
      QTest::mouseClick(controls().copyButton, Qt::LeftButton);
    } else if (e == QLatin1String("Esc")) {
      fakes.prompts.answerButton(0);  // "Ja"
      w->activateWindow();            // the finder had it
      ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kv::test::kHangDeadlineMs));
      w->picCanvas()->setFocus();  // Esc on the canvas stops a copy; in the word box it stops nothing
      ASSERT_TRUE(waitUntil([&] { return w->picCanvas()->hasFocus(); }));
      QTest::keyClick(w->picCanvas(), Qt::Key_Escape);
    } else {
      w.reset();
    }
    if (w) {
      EXPECT_FALSE(exercise->running());
    }
    EXPECT_EQ(wordsState().CorrectWordList.toStringList(), learners);
  }
}

TEST_F(CopyingWindow, TheWordFinderOpensNoDictionaryViewUnderIt) {
  check("Haus");
  auto* lexicon = &wordsState().LexiconList;
  // "Ausgewählte Wörter" with the word list showing: the finder opens over the window and
  // no dictionary view opens under it.
  wordsUi()->toggleWordList();
  ASSERT_TRUE(waitUntil([&] { return controls().correctWordList->isVisible(); }));
  bool finderShown = false, lexiconUnderFinder = true;
  whenShown([&](QWidget* modal) {
    finderShown = true;
    lexiconUnderFinder = lexicon->isVisible();
    auto* finder = qobject_cast<FinderDialog*>(modal);
    if (finder)
      QTest::mouseClick(finder->controls().cancelButton, Qt::LeftButton);  // "Abbrechen"
    else
      modal->close();
  });
  CommandContext c = CommandContext::now(canvasState());
  c.menu = QStringLiteral("MainMenu");
  c.key = QLatin1String(menukey::CopySelectedWords);
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  EXPECT_TRUE(finderShown);
  EXPECT_FALSE(lexiconUnderFinder);
  EXPECT_FALSE(lexicon->isVisible());
  EXPECT_FALSE(controls().correctWordList->isVisible());
}

TEST_F(CopyingWindow, TheWordBoxIsOnTopWhenTheWordsAreReady) {
  check("Haus");
  auto* lexicon = &wordsState().LexiconList;
  // The words handed over while the dictionary view is open.
  wordsUi()->toggleDictionaryView();
  ASSERT_TRUE(waitUntil([&] { return lexicon->isVisible(); }));
  exercise->RetypeWithChoosenTilvex(wordsState().CorrectWordList.toStringList());
  ASSERT_TRUE(ready());
  ASSERT_TRUE(exercise->running());
  QWidget* box = controls().wordBox;
  EXPECT_TRUE(waitUntil([&] { return !lexicon->isVisible() && !wordsUi()->searchBox()->isVisible(); }));
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(waitUntil([&] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == box || box->isAncestorOf(f));
  }));
  // Nothing of the window lies over the word box.
  const QPoint middle = box->rect().center();
  QWidget* top = w->childAt(w->mapFromGlobal(box->mapToGlobal(middle)));
  EXPECT_TRUE(top && (top == box || box->isAncestorOf(top))) << (top ? top->objectName().toStdString() : "");
  EXPECT_TRUE(controls().checkButton->isEnabled());
}

TEST_F(CopyingWindow, DuringAGameTheCopyingButtonWaitsForTheGamesEnd) {
  settings().setCheck(QStringLiteral("ReTypeAfterGame"), 1);
  settings().setCheck(QStringLiteral("GameSoundOnTimeOut"), 0);
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
  settings().setText(QStringLiteral("GameTimeOut"), QStringLiteral("1"));
  const auto& game = dynamic_cast<games::Games&>(*w->ports().games).wordGame();
  // The minutes pass only where the test moves time; one minute of the running clock with
  // its tick (its first step comes 1 ms after its start).
  fakes.clock.manual = true;
  auto minute = [&] { fakes.clock.advance(60 * 1000 + 1); };
  controls().levels[0]->click();  // level 1: building, then typing
  QWidget* check3 = controls().gameButton;
  QWidget* check4 = controls().copyButton;
  QTest::mouseClick(check3, Qt::LeftButton);
  ASSERT_TRUE(w->ports().games->running());
  fakes.prompts.answerButton(0);  // "Die Vorbereitungszeit ist zu Ende."
  minute();
  ASSERT_EQ(game.phase(), games::WordGame::Phase::Typing);
  check("Haus");
  ASSERT_FALSE(wordsState().CorrectWordList.isEmpty());

  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mouseClick(check4, b);
    EXPECT_FALSE(exercise->running()) << b;
  }
  EXPECT_TRUE(check3->isEnabled());  // the game can still be stopped

  fakes.prompts.answerText(QStringLiteral("Mia"));
  minute();
  ASSERT_FALSE(w->ports().games->running());
  // "Abschreibmodus als Abschluss": the learner copies the game's words.
  ASSERT_TRUE(ready());
  EXPECT_TRUE(exercise->running());
  EXPECT_EQ(strip->model().texts(), QStringList({"Haus"}));
  QTest::mouseClick(check4, Qt::LeftButton);
  EXPECT_FALSE(exercise->running());
}

}  // namespace
}  // namespace kv::test
