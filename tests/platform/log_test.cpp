#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QFile>
#include <QRegularExpression>

using namespace kv;

TEST(Log, AppendsTrimmedEntriesOnlyWhenOn) {
  test::TempEnv env;
  const QString file = env.userFolder() + "errors.log";
  EXPECT_EQ(log::path(), file);
  WriteLog("nothing");
  EXPECT_FALSE(QFile::exists(file));

  test::TempEnv::writeFile(file, "old line\r\n");
  log::setEnabled(true);
  WriteLog("  Event: Start  ");
  WriteLog("");
  log::setEnabled(false);
  const QString content = text::readFile(file);
  const QRegularExpression shape(
      "^old line\\r\\n\\d\\d:\\d\\d:\\d\\d - Event: Start\\r\\n\\d\\d:\\d\\d:\\d\\d - \\r\\n$");
  EXPECT_TRUE(shape.match(content).hasMatch()) << content.toStdString();
}

TEST(Log, LineShapes) {
  EXPECT_EQ(log::errorLine(53, "File not found", 12, " in procedure Init of modMain"),
            "Error 53 (File not found) 12 in procedure Init of modMain");
  EXPECT_EQ(log::errorLine(13, "Type mismatch", 0, " in procedure X of Form Y"),
            "Error 13 (Type mismatch) 0 in procedure X of Form Y");
  EXPECT_EQ(log::shortErrorLine(5, "Invalid procedure call",
                                ") in procedure Form_Load of Form frmSplash"),
            "Error 5 (Invalid procedure call) in procedure Form_Load of Form frmSplash");
  EXPECT_EQ(log::moduleErrorLine("modMain", "GetScreenResolution", 3, 6, "Overflow"),
            "(Module) modMain::Function GetScreenResolution(Line: 3) 6 Overflow");
  EXPECT_EQ(log::windowErrorLine("frmWebExport", "cmdOK_Click", 4, 53, "File not found"),
            "frmWebExport::Sub cmdOK_Click(4) 53 File not found");
  EXPECT_EQ(log::entryLine("Form_Load", "frmMain"), "Event: In procedure Form_Load of Form frmMain");
}
