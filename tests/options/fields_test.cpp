// The number fields' filters and focus behaviour.
#include "optionsfixture.h"

#include "controls/syscolor.h"

#include <QTest>

#include "support/wait.h"

using namespace kv;
using namespace kv::test;

TEST_F(OptionsTest, NumberFieldsKeepDigitsOnlyAndTheSuffixOffsetItsSign) {
  const struct {
    Setting field;
    const char* typed;
    const char* result;
  } cases[] = {
      {Setting::AddToSuffixPosition, "-5", "-5"},   {Setting::AddToSuffixPosition, "5-", "5"},
      {Setting::AddToSuffixPosition, "-1-2", "-1"}, {Setting::GameTimeOut, "-5", "5"},
      {Setting::HorizSpaceOnLineUp, "007", "007"},  {Setting::VerifyWinTime, "9x", "9"},
      {Setting::NumTilvex, "12a3", "123"},          {Setting::SaveNoColumns, "1a2b3c4d5e6", "123456"},
  };
  for (const auto& c : cases) {
    QLineEdit* box = field(c.field);
    const QString name = QString::fromLatin1(SettingsStore::table()[size_t(c.field)].key);
    box->clear();
    box->insert(c.typed);  // pasted: cut to the field's length, then filtered
    EXPECT_EQ(box->text(), c.result) << name.toStdString() << " " << c.typed;
    EXPECT_EQ(settings().text(name), c.result) << name.toStdString();
  }
  // A field may stay empty while the dialog is open.
  field(Setting::NumAffixToFill)->clear();
  EXPECT_EQ(field(Setting::NumAffixToFill)->text(), "");
}

TEST_F(OptionsTest, AStoredValueLongerThanTheFieldCanBeShortened) {
  storeSettings("MaxTriesToPlace=12345\r\n");
  QLineEdit* box = field(Setting::MaxTriesToPlace);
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
  QLineEdit* box = field(Setting::NumReTypeWords);
  box->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return box->hasFocus(); }));  // once the dialog is active
  EXPECT_EQ(box->selectedText(), box->text());
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(234, 255, 238));
  field(Setting::NumPseudoReTypeWords)->setFocus();
  ASSERT_TRUE(kv::test::waitUntil([&] { return field(Setting::NumPseudoReTypeWords)->hasFocus(); }));
  EXPECT_EQ(box->palette().color(QPalette::Base), toQColor(sysColor(SysWindow)));
  // Esc in a field takes back the text it had when it got the focus: the dialog's Abbrechen
  // acts on the key's press; the field itself on its release.
  dlg->hide();
}
