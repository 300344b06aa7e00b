// The number fields' filters and focus behaviour.
#include "optionsfixture.h"

#include "controls/syscolor.h"

#include <QTest>

#include "support/wait.h"

using namespace kv;
using namespace kv::test;

TEST_F(OptionsTest, NumberFieldsKeepDigitsOnlyAndTheSuffixOffsetItsSign) {
  const struct {
    const char* field;
    const char* typed;
    const char* result;
  } cases[] = {
      {"Text12", "-5", "-5"},          {"Text12", "5-", "5"},
      {"Text12", "-1-2", "-1"},        {"Text1", "-5", "5"},
      {"Text14", "007", "007"},        {"Text3", "9x", "9"},
      {"TxtNumTilvex", "12a3", "123"}, {"Text5", "1a2b3c4d5e6", "123456"},
  };
  for (const auto& c : cases) {
    QLineEdit* box = field(c.field);
    box->clear();
    box->insert(c.typed);  // pasted: cut to the field's length, then filtered
    EXPECT_EQ(box->text(), c.result) << c.field << " " << c.typed;
    EXPECT_EQ(settings().text(c.field), c.result) << c.field;
  }
  // A field may stay empty while the dialog is open.
  field("Text4")->clear();
  EXPECT_EQ(field("Text4")->text(), "");
}

TEST_F(OptionsTest, AStoredValueLongerThanTheFieldCanBeShortened) {
  storeSettings("MaxTriesToPlace=12345\r\n");
  QLineEdit* box = field("Text15");
  box->setFocus();
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "1234");
  QTest::keyClick(box, Qt::Key_9);
  EXPECT_EQ(box->text(), "1234");
}

TEST_F(OptionsTest, AFocusedFieldIsMarkedWhollyAndColoured) {
  dlg->show();
  barMainClick(6);
  QLineEdit* box = field("Text8");
  box->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return box->hasFocus(); }));  // once the dialog is active
  EXPECT_EQ(box->selectedText(), box->text());
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(234, 255, 238));
  field("Text11")->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return field("Text11")->hasFocus(); }));
  EXPECT_EQ(box->palette().color(QPalette::Base), toQColor(sysColor(SysWindow)));
  // Esc in a field takes back the text it had when it got the focus: the dialog's Abbrechen
  // acts on the key's press; the field itself on its release.
  dlg->hide();
}
