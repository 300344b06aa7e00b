/*
 * Exercises the program's dialog boxes twice over: once through a fake prompt service that answers
 * without any window, and once with the real widgets. The RealBoxes fixture installs the real box
 * windows before each test. Most tests then queue a callback with whenShown and call a Show
 * function that blocks in the box's modal loop. The callback inspects the box, answers it with
 * keys, mouse or accessibility actions, and afterwards MBoxResult or IBoxResult holds the answer.
 * Other tests call prepare directly on the reused boxes to check captions, colours, sizes, titles
 * and placement.
 */
#include "boxes/boxes.h"
#include "boxes/boxwidgets.h"
#include "boxes/correctwordsdialog.h"
#include "boxes/informationbox.h"
#include "boxes/install.h"
#include "boxes/messagebox.h"
#include "boxes/tileinputbox.h"
#include "controls/syscolor.h"
#include "platform/prompts.h"
#include "stemgame/documents/textsources.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "support/modal.h"

#include <QAccessible>
#include "support/wait.h"

using namespace kv;
using namespace kv::boxes;
using kv::test::Fakes;
using kv::test::TempEnv;
using kv::test::whenShown;  // acts on the real box once its modal loop runs

namespace {

// Saves a PNG of the widget into the folder named by KV_GRAB_DIR, under the given name; without
// that variable it does nothing, so normal runs write no files.
void grab(QWidget* w, const char* name) {
  if (qEnvironmentVariableIsSet("KV_GRAB_DIR"))
    w->grab().save(qEnvironmentVariable("KV_GRAB_DIR") + u'/' + QString::fromLatin1(name) + ".png");
}

// Each test gets a fresh TempEnv, built as a member before SetUp runs, so install() happens inside
// it; the stored pointer reaches the shared message and information boxes that the Show functions
// reuse.
struct RealBoxes : ::testing::Test {
  void SetUp() override { windows = &install(); }
  TempEnv env;
  BoxWindows* windows = nullptr;
};
}  // namespace

// No install() here, so the Show functions go to the fake prompt service: answerButton,
// answerCancel and answerText set what the next prompt returns, and asked records each prompt with
// its title, style, buttons and arguments.
TEST(Boxes, AnswersThroughThePromptService) {
  TempEnv env;
  Fakes f;
  f.prompts.answerButton(1);
  EXPECT_EQ(ShowMBox(QStringLiteral("Präfix entfernen?"), true, 3), 1);
  EXPECT_EQ(MBoxResult(), 1);
  // Show flag off: no box, answer 0 even after a 1.
  EXPECT_EQ(ShowMBox(QStringLiteral("x"), false, 3), 0);
  EXPECT_EQ(MBoxResult(), 0);
  // Only one prompt was recorded, so the call with the show flag off asked nothing at all.
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  EXPECT_EQ(f.prompts.asked[0].title, QStringLiteral("Kalvento"));
  EXPECT_EQ(f.prompts.asked[0].style, QStringLiteral("PREFIX"));
  EXPECT_EQ(f.prompts.asked[0].buttons, 3);

  // A cancelled information box still reports 1, and the recorded picture argument is SMILEY
  // although the call passed none.
  f.prompts.answerCancel();
  EXPECT_EQ(ShowInfoBox(QStringLiteral("Prima!"), 0), 1);
  EXPECT_EQ(MBoxResult(), 1);
  EXPECT_EQ(f.prompts.asked.back().title, QStringLiteral("Kalvento"));
  EXPECT_EQ(f.prompts.asked.back().args.value("picture").toString(), QStringLiteral("SMILEY"));

  f.prompts.answerText(QStringLiteral("ver"));
  EXPECT_EQ(ShowTileInput(QStringLiteral("Bitte schreibe ein Präfix"), 1, QStringLiteral("Präfix"),
                          QStringLiteral("Präfix: Einfügen"), 300, 400),
            QStringLiteral("ver"));
  EXPECT_EQ(IBoxResult(), QStringLiteral("ver"));
  f.prompts.answerCancel();
  // Preset to a non-empty value so that the empty result proves a cancelled word input overwrites
  // IBoxResult rather than leaving it alone.
  IBoxResult() = QStringLiteral("vorher");
  EXPECT_EQ(ShowWordInput(QStringLiteral("Bitte gib ein Wort ein."), 1, QStringLiteral("Haus")), QString());
  EXPECT_EQ(IBoxResult(), QString());
}

// Every case answers one showing of the same box. Return and Enter give 0, even after a stray
// letter; Escape gives 1; a mouse answer comes from the button that was pressed.
TEST_F(RealBoxes, MessageBoxKeysButtonsAndLook) {
  struct Case {
    std::function<void(MessageBox*)> act;
    int expected;
  } cases[] = {
      {[](MessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, 0},
      {[](MessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, 1},
      {[](MessageBox* b) {
         QTest::keyClick(b, Qt::Key_A);
         QTest::keyClick(b, Qt::Key_Enter);
       },
       0},
      // Pressed on the second button, released off it: still the second button's answer.
      {[](MessageBox* b) {
         QTest::mousePress(b->button(1), Qt::RightButton, {}, QPoint(5, 5));
         // While held down, the pressed button sits one pixel right of and below its resting
         // place, which is checked after the loop as 110,117.
         EXPECT_EQ(b->button(1)->pos(), QPoint(111, 118));
         QTest::mouseRelease(b->button(1), Qt::RightButton, {}, QPoint(300, 300));
       },
       1},
      {[](MessageBox* b) { QTest::mouseClick(b->button(0), Qt::LeftButton, {}, QPoint(5, 5)); }, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A sentinel: a case whose action never answers leaves 7, and the expectation below fails.
    MBoxResult() = 7;
    // Must be queued before ShowMBox, because ShowMBox does not return until the box closes; the
    // callback runs once the modal loop is running.
    whenShown([&](QWidget* w) {
      auto* b = qobject_cast<MessageBox*>(w);
      ASSERT_TRUE(b);
      if (n == 0) grab(b, "mbox");
      c.act(b);
    });
    ShowMBox(QStringLiteral("Alle Morpheme entfernen?"), true, 3, QStringLiteral("Entfernen"),
             QStringLiteral("TILVEX"));
    EXPECT_EQ(MBoxResult(), c.expected) << n;
    ++n;
  }
  // The box outlives each showing: it stays hidden afterwards, its button is back at rest, and it
  // keeps the TILVEX colours of the last prepare.
  MessageBox* b = windows->messageBox();
  EXPECT_FALSE(b->isVisible());
  EXPECT_EQ(b->button(1)->pos(), QPoint(110, 117));
  EXPECT_EQ(b->backColor(), toQColor(0xFF));
  EXPECT_EQ(b->message()->palette().color(QPalette::WindowText), toQColor(0xFFFFFF));
}

// A reader meets each box's answers as push buttons, the focus on one of them; Tab brings a
// visible ring to the next, and Space, Return or the reader's press action answers with it.
TEST_F(RealBoxes, TheAnswersAreFocusableButtonsWithARing) {
  // Returns the accessibility interface a screen reader would query for a widget.
  const auto reader = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
  whenShown([&](QWidget* w) {
    auto* b = qobject_cast<MessageBox*>(w);
    ASSERT_TRUE(b);
    // Focus starts on the first answer, the one Return presses.
    ASSERT_EQ(QApplication::focusWidget(), b->button(0));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(reader(b->button(i))->role(), QAccessible::Button);
      EXPECT_TRUE(reader(b->button(i))->state().focusable);
    }
    EXPECT_EQ(reader(b->button(0))->text(QAccessible::Name), QStringLiteral("OK"));
    EXPECT_TRUE(reader(b->button(0))->state().focused);
    // The answer Return presses looks focused as the box opens, and only that one: the ring
    // just inside its edges, the other button's inside plain, both framed alike.
    const QImage shown = b->grab().toImage();
    const auto at = [&](int i, int x, int y) { return shown.pixelColor(b->button(i)->pos() + QPoint(x, y)); };
    const int h = b->button(0)->height(), bw = b->button(0)->width();
    // With button height h, the pixel at x 2 on the middle row is the ring's black, x 3 is white
    // inside it, and the ring's bottom runs along row h minus 3.
    EXPECT_EQ(at(0, 2, h / 2), QColor(Qt::black));
    EXPECT_EQ(at(0, 3, h / 2), QColor(Qt::white));
    EXPECT_EQ(at(0, bw / 2, h - 3), QColor(Qt::black));
    // On the unfocused second button, columns 2 and 4 and the row h minus 3 all share one colour,
    // so no ring is drawn there.
    EXPECT_EQ(at(1, 2, h / 2), at(1, 4, h / 2));
    EXPECT_EQ(at(1, bw / 2, h - 3), at(1, 4, h / 2));
    // The outermost pixels on each side (x 0, y 0, width minus 1, height minus 1) match between
    // the two buttons, so both frames look the same with or without focus.
    for (const QPoint& edge : {QPoint(0, h / 2), QPoint(bw / 2, 0), QPoint(bw - 1, h / 2), QPoint(bw / 2, h - 1)})
      EXPECT_EQ(at(0, edge.x(), edge.y()), at(1, edge.x(), edge.y())) << edge.x() << "," << edge.y();
    // A screenshot is saved only when an expectation above has failed, to show what was actually
    // drawn.
    if (HasFailure()) grab(b, "mbox-focus");
    // Captured before the Tab so that the second button's look with its ring can be compared
    // against its plain one.
    const QImage plain = b->button(1)->grab().toImage();
    QTest::keyClick(b->button(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), b->button(1));
    EXPECT_TRUE(b->button(1)->ringShown());
    EXPECT_NE(b->button(1)->grab().toImage(), plain);
    // The reader's press action on the focused second button answers 1, as a click would.
    reader(b->button(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  });
  ShowMBox(QStringLiteral("Einstellungen speichern?"), true, 3, QStringLiteral("Kalvento - Bestätigen"), QString());
  EXPECT_EQ(MBoxResult(), 1);

  whenShown([&](QWidget* w) {
    auto* b = qobject_cast<MessageBox*>(w);
    ASSERT_TRUE(b);
    // The second Tab wraps focus back to the first answer, and Space there answers 0.
    QTest::keyClick(b->button(0), Qt::Key_Tab);
    QTest::keyClick(b->button(1), Qt::Key_Tab);  // round to the first
    ASSERT_EQ(QApplication::focusWidget(), b->button(0));
    QTest::keyClick(b->button(0), Qt::Key_Space);
  });
  ShowMBox(QStringLiteral("Einstellungen speichern?"), true, 3, QStringLiteral("Kalvento - Bestätigen"), QString());
  EXPECT_EQ(MBoxResult(), 0);

  whenShown([&](QWidget* w) {
    auto* box = qobject_cast<InformationBox*>(w);
    ASSERT_TRUE(box);
    EXPECT_EQ(QApplication::focusWidget(), box->okButton());
    EXPECT_EQ(reader(box->okButton())->role(), QAccessible::Button);
    // Its only answer shows its focus frame from the start, as after a Tab.
    const QImage opening = box->okButton()->grab().toImage();
    // Clearing the keyboard-focus-change attribute changes the OK button's look, so the frame seen
    // at opening comes from that attribute being on.
    box->setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_NE(box->okButton()->grab().toImage(), opening);
    QTest::keyClick(box->okButton(), Qt::Key_Escape);
  });
  ShowInfoBox(QStringLiteral("Fertig"), 3, QStringLiteral("Abschreiben: Fertig"), QStringLiteral("SMILEY"));
  EXPECT_EQ(MBoxResult(), 1);

  // The tile input box: its field is named by its question, Tab reaches its answers.
  whenShown([&](QWidget* w) {
    auto* b = qobject_cast<TileInputBox*>(w);
    ASSERT_TRUE(b);
    // The field's accessible name is the question text itself.
    EXPECT_EQ(reader(b->input())->text(QAccessible::Name), QString::fromUtf8("Bitte schreibe ein Präfix"));
    QTest::keyClick(b->input(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), b->button(0));
    EXPECT_TRUE(b->button(0)->ringShown());
    // Focus moves on to the second answer; Space there cancels, so ShowTileInput returns an empty
    // string.
    QTest::keyClick(b->button(0), Qt::Key_Tab);
    QTest::keyClick(b->button(1), Qt::Key_Space);
  });
  EXPECT_EQ(ShowTileInput(QString::fromUtf8("Bitte schreibe ein Präfix"), 1, QStringLiteral("ver"),
                          QString::fromUtf8("Präfix: Einfügen"), 300, 400),
            QString());
}

// Each button code sets the two captions; code 5 sets none, and the second button is hidden
// exactly when its caption is empty.
TEST_F(RealBoxes, MessageBoxCaptionsStylesAndHeight) {
  MessageBox* b = windows->messageBox();
  struct Case {
    int code;
    QString first, second;
  } cases[] = {{0, "OK", ""},
               {3, "OK", "Abbrechen"},
               {4, "Ja", "Nein"},
               {6, "Beenden", "Auf keinen Fall!"},
               {8, "Speichern", "Nicht speichern"},
               {9, "Laden", "Nicht laden"},
               {5, "", ""}};
  for (const Case& c : cases) {
    b->prepare(QStringLiteral("Text"), c.code, QStringLiteral("T"), QStringLiteral("SUFFIX"));
    EXPECT_EQ(b->button(0)->caption()->text(), c.first);
    EXPECT_EQ(b->button(1)->caption()->text(), c.second);
    EXPECT_EQ(b->button(1)->isHidden(), c.second.isEmpty()) << c.code;
  }
  b->prepare(QStringLiteral("x"), 3, QStringLiteral("T"), QStringLiteral("TILVEX"));
  // 146 is the height used for the centring check below; with a single line, the label's centre
  // sits at 71.
  EXPECT_EQ(b->height(), 146);
  b->prepare(QStringLiteral("x"), 3, QStringLiteral("T"), QStringLiteral("tilvex"));  // unknown: colours stay
  EXPECT_EQ(b->backColor(), toQColor(0xFF));
  b->prepare(QStringLiteral("x"), 3, QStringLiteral("T"), QStringLiteral("CONFIRM"));
  EXPECT_EQ(b->backColor(), QColor(Qt::white));
  EXPECT_EQ(b->message()->palette().color(QPalette::WindowText), toQColor(0xFF0000));
  EXPECT_EQ(b->height(), 146);
  b->prepare(QStringLiteral("x"), 3, QString(), QString());  // no style: a prefix box
  EXPECT_EQ(b->backColor(), toQColor(0xFFFF));
  // One line stands 2 pixels above the middle; a long message is cut at 78 pixels.
  EXPECT_EQ(b->message()->y() + b->message()->height() / 2, 146 / 2 - 2);
  // Sixty copies of "Wort " make 300 characters, far more than the label can show, so its height
  // is capped at 78 and its width stays within 249.
  b->prepare(QString(60, u'w').replace(u'w', QStringLiteral("Wort ")), 3, QString(), QString());
  EXPECT_EQ(b->message()->height(), 78);
  EXPECT_LE(b->message()->width(), 249);
}

// The title drawn in a box's strip is its window title too (task switchers, screen readers);
// the picture buttons are named by their captions.
TEST_F(RealBoxes, BoxesCarryTheTitleTheyShow) {
  MessageBox* m = windows->messageBox();
  m->prepare(QStringLiteral("Alle Wörter entfernen?"), 3, QStringLiteral("Kalvento - Bestätigen"),
             QStringLiteral("CONFIRM"));
  EXPECT_EQ(m->windowTitle(), QString("Kalvento - Bestätigen"));
  EXPECT_EQ(m->button(1)->accessibleName(), "Abbrechen");
  // An empty title falls back to Kalvento in the window title.
  m->prepare(QStringLiteral("x"), 0, QString(), QString());
  EXPECT_EQ(m->windowTitle(), "Kalvento");
  InformationBox* r = windows->infoBox();
  r->prepare(QStringLiteral("x"), QStringLiteral("Kalvento - Fehler"), QStringLiteral("INFO"));
  EXPECT_EQ(r->windowTitle(), "Kalvento - Fehler");
  // A standalone tile input box rather than the installed one; its window title comes from the
  // fourth prepare argument.
  TileInputBox box;
  box.prepare(QStringLiteral("Bitte schreibe ein Präfix"), 1, QString(), QString::fromUtf8("Präfix: Einfügen"));
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Präfix: Einfügen"));
}

TEST_F(RealBoxes, InformationBoxPicturesAndAnswers) {
  InformationBox* b = windows->infoBox();
  // The cases run in order on one box: lowercase "info" shows picture 1, the one WRITE left before
  // it, not INFO's 2.
  EXPECT_EQ(b->visiblePicture(), 2);  // "INFO" before any key was applied
  struct Case {
    QString picture;
    int shown;
    std::function<void(InformationBox*)> act;
    int expected;
  } cases[] = {
      {"WRITE", 1, [](InformationBox* w) { QTest::keyClick(w, Qt::Key_Escape); }, 1},
      {"info", 1, [](InformationBox* w) { QTest::keyClick(w, Qt::Key_Return); }, 0},
      {"INFO", 2, [](InformationBox* w) { QTest::mouseClick(w->picture(2), Qt::LeftButton, {}, QPoint(10, 10)); }, 0},
      {"", 0, [](InformationBox* w) { QTest::keyClick(w, Qt::Key_Escape); }, 1},
      // The smiley of "Prima !" sits on a button that says what to do.
      {"SMILEY", 0,
       [](InformationBox* w) {
         EXPECT_TRUE(w->okButton()->isVisible());
         EXPECT_EQ(w->okButton()->text(), QStringLiteral("OK"));
         // The smiley's centre, taken in button coordinates and shifted by the button's position
         // into the box, lies inside the OK button, so the picture is drawn on it.
         EXPECT_TRUE(w->okButton()->geometry().contains(w->picture(0)->geometry().center() + w->okButton()->pos()));
         // A click near the button's right edge, away from the picture, still answers 0.
         QTest::mouseClick(w->okButton(), Qt::LeftButton, {}, QPoint(w->okButton()->width() - 12, 20));
       },
       0},
  };
  int n = 0;
  for (const Case& c : cases) {
    whenShown([&](QWidget* w) {
      auto* box = qobject_cast<InformationBox*>(w);
      ASSERT_TRUE(box);
      EXPECT_EQ(box->visiblePicture(), c.shown) << n;
      if (n == 2) grab(box, "infobox");
      c.act(box);
    });
    ShowInfoBox(QStringLiteral("Es gibt keine Morpheme zu entfernen"), 3, QString(), c.picture);
    EXPECT_EQ(MBoxResult(), c.expected) << n;
    ++n;
  }
  // After all the cases, the title label shows the Kalvento default and the message label keeps
  // its 100 pixels.
  EXPECT_EQ(b->title()->text(), QStringLiteral("Kalvento"));
  EXPECT_EQ(b->message()->height(), 100);
}

// A message that needs more than the label's 100 pixels (here a long file name in it) makes the
// box taller, so that its last line, which says what to do, shows above the button; the next
// short message gives the box its design size back.
TEST_F(RealBoxes, InformationBoxGrowsWithAMessageLongerThanItsLabel) {
  // Sizes are recorded inside the callback, because the box closes before ShowInfoBox returns.
  struct Seen {
    QSize box;
    QRect label, button;
    int textHeight = 0;
  };
  const QString longMessage = stemgame::UnreadableArchiveMessage(
      QStringLiteral("Unser Ausflug in den Tierpark am letzten Freitag mit der ganzen Klasse 3b.mhtml"));
  const QString shortMessage = QStringLiteral("Es gibt keine Morpheme zu entfernen");
  std::vector<Seen> seen;
  // The long message goes first so the second showing proves the reused box shrinks back to its
  // design size.
  for (const QString& message : {longMessage, shortMessage}) {
    whenShown([&](QWidget* w) {
      auto* box = qobject_cast<InformationBox*>(w);
      ASSERT_TRUE(box);
      QLabel* label = box->message();
      // Measured apart from the label: the lines its font wraps the text into at its width.
      const QRect text =
          QFontMetrics(label->font())
              .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
      seen.push_back({box->size(), label->geometry(), box->okButton()->geometry(), text.height()});
      if (seen.size() == 1) grab(box, "infobox-long");
      QTest::keyClick(box, Qt::Key_Return);
    });
    ShowInfoBox(message, 3, QString(), QStringLiteral("INFO"));
  }
  ASSERT_EQ(seen.size(), 2u);
  const Seen& grown = seen[0];
  // Checks the premise: without wrapped text taller than 100 pixels, the growth checks below would
  // prove nothing.
  EXPECT_GT(grown.textHeight, 100) << "the message is not longer than the label";
  // Only the height grows; the width stays at the design 206.
  EXPECT_EQ(grown.box.width(), 206);
  EXPECT_GT(grown.box.height(), 167);
  EXPECT_LE(grown.label.top() + grown.textHeight, grown.button.top()) << "the last line is behind the button";
  EXPECT_GE(grown.label.height(), grown.textHeight);
  EXPECT_LE(grown.button.bottom(), grown.box.height() - 1);
  const Seen& design = seen[1];
  EXPECT_EQ(design.box, QSize(206, 167));
  EXPECT_EQ(design.label.height(), 100);
  // The short message restores the design layout: a 206 by 167 box, a 100 pixel label, and the
  // button at 58,124.
  EXPECT_EQ(design.button.topLeft(), QPoint(58, 124));
}

// tileInputPlacement turns a position and a screen size into twips. The second case gives a
// negative y of minus 10, and the taller screen in the third case moves the same point down to
// 2175.
TEST(TileInputBox, Placement) {
  struct Case {
    double x, y;
    int w, h;
    QPoint twips;
  } cases[] = {{300, 400, 1024, 700, {1400, 3815}}, {100, 50, 1024, 700, {0, -10}}, {100, 50, 4000, 3000, {0, 2175}}};
  for (const Case& c : cases) EXPECT_EQ(tileInputPlacement(c.x, c.y, c.w, c.h), c.twips) << c.x << "," << c.y;
  // Kept on the screen.
  TileInputBox box;
  // Even where the computed position lies off the screen, place() keeps the frame's top-left
  // inside the available area.
  box.place(100, 50, 1024, 700);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(box.frameGeometry().topLeft()));
  box.place(300, 400, 1024, 700);
  // 93,254 equals the first case's 1400,3815 twips divided by 15 and truncated, 15 being the twips
  // per pixel at 96 dots per inch.
  EXPECT_EQ(box.pos(), QPoint(93, 254));
}

// Each kind sets a background colour; kinds 0 and 3 share one. The default text starts selected,
// so typed text replaces it, while a click on OK answers with the default Tilvex.
TEST_F(RealBoxes, TileInputAnswers) {
  struct Case {
    int kind;
    std::function<void(TileInputBox*)> act;
    QString expected;
    qint32 back;
  } cases[] = {
      {1,
       [](TileInputBox* b) {
         QTest::keyClicks(b->input(), "ver");
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       "ver", 0xFFFF},
      {2, [](TileInputBox* b) { QTest::keyClick(b->input(), Qt::Key_Escape); }, "", 0xFF},
      {3,
       [](TileInputBox* b) {
         // With focus moved to the second answer by Tab reason, Return presses that focused answer
         // rather than OK.
         b->button(1)->setFocus(Qt::TabFocusReason);
         QTest::keyClick(b->button(1), Qt::Key_Return);  // the focused answer: cancel
       },
       "", 0xFF0000},
      {0,
       [](TileInputBox* b) {
         QTest::mousePress(b->button(0), Qt::LeftButton, {}, QPoint(3, 3));
         // The held OK button sits at 121,91; releasing it far outside still answers, with the
         // default text.
         EXPECT_EQ(b->button(0)->pos(), QPoint(121, 91));
         QTest::mouseRelease(b->button(0), Qt::LeftButton, {}, QPoint(200, 200));
       },
       "Tilvex", 0xFF0000},
      {2, [](TileInputBox* b) { QTest::mouseClick(b->button(1), Qt::LeftButton, {}, QPoint(3, 3)); }, "", 0xFF},
      {1,
       [](TileInputBox* b) {  // a pasted text with line breaks becomes one line
         // Carriage returns, line feeds and the tab are all dropped from the insert, leaving one
         // word.
         b->input()->insert(QStringLiteral("ver\r\nlau\tf\n"));
         EXPECT_EQ(b->input()->text(), "verlauf");
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       "verlauf", 0xFFFF},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A sentinel that each answer, empty ones included, must overwrite.
    IBoxResult() = QStringLiteral("vorher");
    whenShown([&](QWidget* w) {
      auto* b = qobject_cast<TileInputBox*>(w);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->backColor(), toQColor(c.back)) << n;
      EXPECT_EQ(b->input()->selectedText(), b->input()->text());
      if (n == 0) grab(b, "tileinput");
      c.act(b);
    });
    // The question contains a carriage return between its two parts.
    ShowTileInput(QStringLiteral("Bitte schreibe ein Präfix\r(Vorsilbe)"), c.kind, QStringLiteral("Tilvex"),
                  QStringLiteral("Präfix: Einfügen"), 300, 400);
    EXPECT_EQ(IBoxResult(), c.expected) << n;
    ++n;
  }
}

// Typing and pasting stop at 20 characters. A default of 25 is kept as given, but no input may
// push it back above 20 until it is under that: one backspace to 24 is accepted, three to 22 are
// accepted, and the letters typed afterwards are refused.
TEST_F(RealBoxes, WordInputAnswersAndLimit) {
  struct Case {
    int mode;
    QString def;
    std::function<void(CorrectWordsDialog*)> act;
    QString expected;
  } cases[] = {
      {1, "Haus",
       [](CorrectWordsDialog* b) {
         QTest::keyClicks(b->input(), "Baumhaus");
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       "Baumhaus"},
      {1, "",
       [](CorrectWordsDialog* b) {
         // Thirty typed letters leave twenty, and an OK click answers with them.
         QTest::keyClicks(b->input(), QString(30, u'a'));
         QTest::mouseClick(b->okButton(), Qt::LeftButton);
       },
       QString(20, u'a')},
      {1, "",
       [](CorrectWordsDialog* b) {
         QTest::keyClicks(b->input(), "Haus");
         // After four typed letters, the 26-letter paste is cut to the 16 that fit.
         b->input()->insert(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // a paste: cut at the limit
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       "HausABCDEFGHIJKLMNOP"},
      {1, "",
       [](CorrectWordsDialog* b) {
         b->input()->insert(QStringLiteral("Haus\r\nBaum\n"));
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       "HausBaum"},
      {1, QString(25, u'b'),
       [](CorrectWordsDialog* b) {
         QTest::keyClick(b->input(), Qt::Key_End);
         QTest::keyClick(b->input(), Qt::Key_X);  // over the limit: refused
         QTest::keyClick(b->input(), Qt::Key_Backspace);
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       QString(24, u'b')},
      {1, QString(25, u'b'),
       [](CorrectWordsDialog* b) {
         QTest::keyClick(b->input(), Qt::Key_End);
         for (int i = 0; i < 3; ++i) QTest::keyClick(b->input(), Qt::Key_Backspace);
         QTest::keyClicks(b->input(), "xyz");  // shortened: no way back past the limit
         QTest::keyClick(b->input(), Qt::Key_Return);
       },
       QString(22, u'b')},
      {1, "Haus",
       [](CorrectWordsDialog* b) {
         QTest::keyClicks(b->input(), "Baum");
         QTest::keyClick(b->input(), Qt::Key_Tab);  // on to OK, where Enter answers too
         // Waits because the focus may not reach OK at once after the Tab key.
         ASSERT_TRUE(kv::test::waitUntil([&] { return b->okButton()->hasFocus(); }));
         QTest::keyClick(b->okButton(), Qt::Key_Return);
         // If Return on OK did not answer, closing the box makes it a cancel, so the loop always
         // ends; the expected Baum shows that the typed word replaced the selected default.
         if (b->isVisible()) b->close();  // no answer: a cancel
       },
       "Baum"},
      {0, "Wort",
       [](CorrectWordsDialog* b) {
         // Mode 0 shows its own caption instead of the given question.
         EXPECT_EQ(b->caption()->text(), QStringLiteral("Add a word"));
         QTest::mouseClick(b->okButton(), Qt::RightButton);  // does nothing
         QTest::keyClick(b->okButton(), Qt::Key_Space);      // springs back, no answer
         EXPECT_TRUE(b->isVisible());
         b->close();
       },
       ""},
      // Esc cancels, whatever was typed.
      {1, "Haus",
       [](CorrectWordsDialog* b) {
         QTest::keyClicks(b->input(), "Baum");
         QTest::keyClick(b->input(), Qt::Key_Escape);
       },
       ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A sentinel that shows each case's answer, empty ones included, was actually written.
    IBoxResult() = QStringLiteral("vorher");
    whenShown([&](QWidget* w) {
      auto* b = qobject_cast<CorrectWordsDialog*>(w);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->input()->text(), c.def);
      EXPECT_EQ(b->windowTitle(), QStringLiteral("Wort hinzufügen"));
      // A reader hears the field by the question above it.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(b->input())->text(QAccessible::Name),
                c.mode == 1 ? QStringLiteral("Bitte gib ein Wort ein. Es wird aber nur in deine Liste übernommen, wenn "
                                             "es auch im Tilvex-Wörterbuch vorkommt!")
                            : QStringLiteral("Add a word"));
      const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
      // The box stands in the middle of the available area, within 2 pixels, although 10,10 is
      // passed as its position.
      EXPECT_LE((b->geometry().center() - area.center()).manhattanLength(), 2);
      if (n == 0) grab(b, "wordinput");
      c.act(b);
    });
    ShowWordInput(QStringLiteral("Bitte gib ein Wort ein.\rEs wird aber nur in deine Liste übernommen, wenn es auch im "
                                 "Tilvex-Wörterbuch vorkommt!"),
                  c.mode, c.def, QStringLiteral("Wort hinzufügen"), 10, 10);
    EXPECT_EQ(IBoxResult(), c.expected) << n;
    ++n;
  }
}

// Pressing left on the title and moving while right is also held leaves the box where it is;
// moving with left alone moves it by the same offset.
TEST_F(RealBoxes, TitleDragsWithTheLeftButtonAlone) {
  MessageBox* b = windows->messageBox();
  b->prepare(QStringLiteral("x"), 0, QStringLiteral("Titel"), QStringLiteral("CONFIRM"));
  b->show();
  b->move(100, 100);
  QWidget* title = b->title();
  const QPoint at(5, 5);
  QTest::mousePress(title, Qt::LeftButton, {}, at);
  auto drag = [&](Qt::MouseButtons held, QPoint by) {
    const QPointF local = QPointF(at + by);
    // Built by hand and sent straight to the title, so that the move event carries exactly the
    // chosen held buttons.
    QMouseEvent move(QEvent::MouseMove, local, title->mapToGlobal(local), Qt::NoButton, held, {});
    QCoreApplication::sendEvent(title, &move);
  };
  drag(Qt::LeftButton | Qt::RightButton, QPoint(30, 20));
  EXPECT_EQ(b->pos(), QPoint(100, 100));
  drag(Qt::LeftButton, QPoint(30, 20));
  EXPECT_EQ(b->pos(), QPoint(130, 120));  // offscreen there is no window manager to drag it
  QTest::mouseRelease(title, Qt::LeftButton, {}, at);
  // Hidden again so the shared box is not left showing.
  b->hide();
}

// A reused box tells a reader its new title. Qt sends readers a name change when a widget's
// accessible name is set, never when its title is, and a reader keeps the name it was told.
TEST_F(RealBoxes, AReusedBoxTellsReadersItsNewTitle) {
  MessageBox* m = windows->messageBox();
  InformationBox* info = windows->infoBox();
  // The last title, empty, checks the Kalvento fallback; both boxes are prepared again each round,
  // so the check covers a box that already had another title.
  for (const QString& title : {QStringLiteral("Entfernen"), QStringLiteral("Kalvento - Bestätigen"), QString()}) {
    m->prepare(QStringLiteral("x"), 3, title, QStringLiteral("CONFIRM"));
    info->prepare(QStringLiteral("x"), title, QStringLiteral("INFO"));
    const QString shown = title.isEmpty() ? QStringLiteral("Kalvento") : title;
    for (QWidget* box : {static_cast<QWidget*>(m), static_cast<QWidget*>(info)}) {
      EXPECT_EQ(box->accessibleName(), shown);
      // Asked through the accessibility interface as well, which is what a reader actually
      // receives.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), shown);
    }
  }
}

// A standard box whose owner does not show yet (the main window while it loads, at its
// designed size in the screen's corner) stands in the middle of the screen, as the splash and
// the program's own boxes do; an owner that shows has it over its middle.
TEST_F(RealBoxes, AStandardBoxStandsInTheMiddleUnlessItsOwnerShows) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  // The owner sits in the screen's top-left corner at two thirds of its size, so the screen's
  // middle and the owner's middle differ.
  owner.setGeometry(QRect(screen.topLeft(), screen.size() * 2 / 3));
  for (const bool ownerShows : {false, true}) {
    SCOPED_TRACE(ownerShows ? "owner shows" : "owner hidden");
    // Hidden on the first round and shown on the second.
    owner.setVisible(ownerShows);
    QPoint middle;
    whenShown([&](QWidget* box) {
      // Measures the box's frame centre while it shows, then closes it so standardMessage returns.
      middle = box->frameGeometry().center();
      box->close();
    });
    standardMessage(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."), BtnOk, IconWarning,
                    QStringLiteral("Kalvento - Fehler"), &owner);
    const QPoint expected = ownerShows ? owner.frameGeometry().center() : screen.center();
    // Allows 4 pixels in all, for rounding and frame sizes.
    EXPECT_LE((middle - expected).manhattanLength(), 4) << middle.x() << "," << middle.y();
  }
}

// An answer pasted with its umlaut taken apart (copied from a text a Mac saved) comes back as
// the composed word the learner sees.
TEST_F(RealBoxes, AnAnswerPastedWithItsUmlautTakenApartComesBackComposed) {
  whenShown([&](QWidget* w) {
    auto* b = qobject_cast<TileInputBox*>(w);
    ASSERT_TRUE(b);
    // The clipboard gets the decomposed form, in which the umlaut is a separate combining mark
    // after the u.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("über").normalized(QString::NormalizationForm_D));
    // Selects all of the default ver so the paste replaces it, then Space on OK answers with the
    // pasted word.
    QTest::keyClick(b->input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b->input(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(b->button(0), Qt::Key_Space);
  });
  EXPECT_EQ(ShowTileInput(QString::fromUtf8("Bitte schreibe ein Präfix"), 1, QStringLiteral("ver"),
                          QString::fromUtf8("Präfix: Einfügen"), 300, 400),
            QString::fromUtf8("über"));
}
