/*
 * Tests InputFields, which rewrites the text of QLineEdit fields through member-function filters
 * and number, mask and case helpers. Once fields are bound, it also filters typing and pastes,
 * colours the focused field and acts on Esc, Return and the arrow keys. The filters change the
 * field's text and caret in place, so the tests set both first and read both afterwards.
 */
#include "controls/inputfields.h"
#include "controls/syscolor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <QVBoxLayout>
#include "support/wait.h"

using namespace kv;

TEST(TextBox, Filters) {
  struct Case {
    InputFields::Filter filter;
    QString before;
    int caret;
    QString after;
    int caretAfter;
  } cases[] = {
      {&InputFields::Integer_Pos, "4a5", 3, "45", 2},
      {&InputFields::Integer_Pos, "512ab", 5, "512", 3},  // "1a2b" pasted after "5"
      {&InputFields::Integer_Pos, "x1", 0, "1", 1},
      {&InputFields::Integer_All, "-12-3", 5, "-123", 4},
      {&InputFields::Integer_All, "1-2", 3, "12", 2},
      {&InputFields::Integer_Neg, "12", 2, "-12", 3},
      {&InputFields::Integer_Neg, "a", 1, "-", 1},
      {&InputFields::Integer_Neg, "-1x2", 4, "-12", 3},
      {&InputFields::Numeric_Pos, "1.2.3", 5, "1.23", 4},
      {&InputFields::Numeric_Neg, "1.2.3", 5, "-1.23", 5},
      {&InputFields::Numeric_All, "-1.2-.3", 7, "-1.23", 5},
      {&InputFields::Numeric_WithSymbols, "a1+b2", 5, "1+2", 3},
      {&InputFields::Alpha_All, "Haus12", 6, "Haus", 4},
      {&InputFields::AlphaNumeric_NoSymbols, "Größe 12!", 9, "Gre12", 5},
      {&InputFields::Alpha_NoSymbols, "Größe", 5, "Gre", 3},
  };
  for (const Case& c : cases) {
    InputFields helper;
    QLineEdit box;
    box.setText(c.before);
    box.setCursorPosition(c.caret);
    (helper.*c.filter)(&box);
    EXPECT_EQ(box.text(), c.after) << c.before.toStdString();
    EXPECT_EQ(box.cursorPosition(), c.caretAfter) << c.before.toStdString();
  }
}

TEST(TextBox, TypingAndPastingIntoABoundField) {
  QWidget w;
  auto* box = new QLineEdit(&w);
  InputFields helper;
  helper.Bind(box, &InputFields::Integer_Pos);
  w.show();
  box->setFocus();
  // Typed keys and an inserted string both pass through the bound filter.
  QTest::keyClicks(box, "4a5");
  EXPECT_EQ(box->text(), "45");
  box->clear();
  box->insert("12a3");  // a paste
  EXPECT_EQ(box->text(), "123");
  EXPECT_EQ(box->cursorPosition(), 3);
}

TEST(TextBox, FocusColoursKeysAndEsc) {
  QWidget w;
  auto* lay = new QVBoxLayout(&w);
  auto* a = new QLineEdit(&w);
  auto* b = new QLineEdit(&w);
  auto* c = new QLineEdit(&w);
  for (auto* e : {a, b, c}) lay->addWidget(e);
  InputFields helper;
  helper.setPAllowColorChange(true);
  for (auto* e : {a, b, c}) helper.Bind(e, &InputFields::Integer_Pos);
  w.show();
  QApplication::setActiveWindow(&w);
  b->setText("20");
  b->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return b->hasFocus(); }));  // the colours come with the focus
  EXPECT_EQ(b->selectedText(), "20");
  // The focused field's text is selected and its base turns 0xEEFFEA, with black text.
  EXPECT_EQ(b->palette().color(QPalette::Base), toQColor(0xEEFFEA));
  EXPECT_EQ(b->palette().color(QPalette::Text), QColor(Qt::black));
  QTest::keyClick(b, Qt::Key_End);
  QTest::keyClick(b, Qt::Key_7);
  EXPECT_EQ(b->text(), "207");
  // Esc restores the text the field had when it took the focus, with the caret at its end.
  QTest::keyClick(b, Qt::Key_Escape);
  EXPECT_EQ(b->text(), "20");
  EXPECT_EQ(b->cursorPosition(), 2);

  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_TRUE(kv::test::waitUntil([&] { return c->hasFocus(); }));
  // Return moves the focus on to c and gives b back the system window colour.
  EXPECT_EQ(b->palette().color(QPalette::Base), paintColor(sysColorValue(SysWindow)));
  QTest::keyClick(c, Qt::Key_Up);
  EXPECT_TRUE(kv::test::waitUntil([&] { return b->hasFocus(); }));
  QTest::keyClick(b, Qt::Key_Down);
  EXPECT_TRUE(kv::test::waitUntil([&] { return c->hasFocus(); }));

  int key = 13;
  // KeyPress clears 13 to 0 and lets other keys, such as 65, through.
  helper.KeyPress(c, key);
  EXPECT_EQ(key, 0);
  key = 65;
  helper.KeyPress(c, key);
  EXPECT_EQ(key, 65);
}

// A key pressed in a message box over the window is released in the field below once the box
// has closed: that release alone neither takes the field's text back nor moves the focus.
TEST(TextBox, AReleaseWithoutItsPressInTheFieldDoesNothing) {
  QWidget w;
  auto* lay = new QVBoxLayout(&w);
  auto* b = new QLineEdit(&w);
  auto* c = new QLineEdit(&w);
  lay->addWidget(b);
  lay->addWidget(c);
  InputFields helper;
  helper.Bind(b, &InputFields::Integer_Pos);
  helper.Bind(c, &InputFields::Integer_Pos);
  b->setText("7");
  w.show();
  QApplication::setActiveWindow(&w);
  b->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return b->hasFocus(); }));
  QTest::keyClick(b, Qt::Key_End);
  QTest::keyClick(b, Qt::Key_5);
  QLineEdit box;  // where the press went
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    // The press goes to another box, so b sees only the release.
    QTest::keyPress(&box, key);
    QTest::keyRelease(b, key);
    QApplication::processEvents();
    EXPECT_EQ(b->text(), "75") << key;
    EXPECT_TRUE(b->hasFocus()) << key;
  }
  // Its own press and release still act.
  QTest::keyClick(b, Qt::Key_Escape);
  EXPECT_EQ(b->text(), "7");
}

TEST(TextBox, FixedDecimalsMaskAndCase) {
  InputFields helper;
  QLineEdit box;
  struct Dec {
    QString in;
    int places;
    bool zeros, negative;
    QString out;
  } decs[] = {{"007.5", 2, true, false, "7.50"},
              {"1.2.3", 1, false, false, "1.2"},
              {"-12a", 0, false, true, "-12"},
              {"3.14159", 2, false, false, "3.14"}};
  for (const Dec& d : decs) {
    box.setText(d.in);
    // "007.5" loses its leading zeros and, with zeros set, is padded to "7.50"; "3.14159" keeps
    // two places, "3.14"; with negative set, the minus stays.
    helper.Numeric_FixedDec(&box, d.places, d.zeros, d.negative);
    EXPECT_EQ(box.text(), d.out) << d.in.toStdString();
  }
  box.setText("1234");
  box.setCursorPosition(4);
  // Each # takes a digit and the point is put in between, so "1234" becomes "12.34" and the caret
  // moves to 5, past the point.
  helper.MaskedText(&box, "##.##");
  EXPECT_EQ(box.text(), "12.34");
  EXPECT_EQ(box.cursorPosition(), 5);
  // ProperCaseText also capitalises after a hyphen, after an apostrophe and after Mc.
  EXPECT_EQ(InputFields::ProperCaseText("HANS-PETER MCDONALD"), "Hans-Peter McDonald");
  EXPECT_EQ(InputFields::ProperCaseText("o'brien"), "O'Brien");
  EXPECT_EQ(InputFields::ProperCaseText(""), "");
  box.setText("straße");
  // ß stays as it is, so the text keeps its length.
  helper.CaseUpper(&box);
  EXPECT_EQ(box.text(), "STRAßE");
}
