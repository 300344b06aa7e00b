/*
 * Tests that entries reach errors.log in the user folder only while logging is on, each as a
 * timestamped line, and that the line builders and log::Scope give the expected error and entry
 * text. A Scope supplies the procedure and owner to those line shapes and writes through the same
 * log. Each test switches logging on around its writes and off again before reading the file.
 */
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
  // With logging off, WriteLog does not even create the file.
  EXPECT_FALSE(QFile::exists(file));

  test::TempEnv::writeFile(file, "old line\r\n");
  log::setEnabled(true);
  WriteLog("  Event: Start  ");
  // An empty entry is still written, as a bare timestamp prefix followed by CRLF.
  WriteLog("");
  log::setEnabled(false);
  const QString content = text::readFile(file);
  // The earlier line is kept and the entry's outer spaces are trimmed, so each entry is appended
  // as "hh:mm:ss - text" plus CRLF.
  const QRegularExpression shape(
      "^old line\\r\\n\\d\\d:\\d\\d:\\d\\d - Event: Start\\r\\n\\d\\d:\\d\\d:\\d\\d - \\r\\n$");
  EXPECT_TRUE(shape.match(content).hasMatch()) << content.toStdString();
}

TEST(Log, LineShapes) {
  EXPECT_EQ(log::errorLine(53, "File not found", 12, " in procedure Init of modMain"),
            "Error 53 (File not found) 12 in procedure Init of modMain");
  EXPECT_EQ(log::errorLine(13, "Type mismatch", 0, " in procedure X of Form Y"),
            "Error 13 (Type mismatch) 0 in procedure X of Form Y");
  // The short shape leaves out the line number and the closing parenthesis; the tail supplies it,
  // starting with ")".
  EXPECT_EQ(log::shortErrorLine(5, "Invalid procedure call", ") in procedure Form_Load of Form frmSplash"),
            "Error 5 (Invalid procedure call) in procedure Form_Load of Form frmSplash");
  EXPECT_EQ(log::moduleErrorLine("modMain", "GetScreenResolution", 3, 6, "Overflow"),
            "(Module) modMain::Function GetScreenResolution(Line: 3) 6 Overflow");
  EXPECT_EQ(log::windowErrorLine("frmWebExport", "cmdOK_Click", 4, 53, "File not found"),
            "frmWebExport::Sub cmdOK_Click(4) 53 File not found");
  EXPECT_EQ(log::entryLine("Form_Load", "frmMain"), "Event: In procedure Form_Load of Form frmMain");
}

// A procedure's scope writes its entry line and its error lines in the shapes above, with
// the owner as the caller spells it.
TEST(Log, ScopeWritesEntryAndErrorLines) {
  test::TempEnv env;
  log::setEnabled(true);
  // A scope given no owner uses "Form frmMain", and enter's text follows the entry line directly.
  log::Scope("Form_KeyPress").enter(": Key Ctrl+A");
  const log::Scope entity("HTMLSpecChar2ASCII", "Módulo HtmlToTxt");
  entity.shortError(5, "Invalid procedure call");
  log::Scope("AddItem", "Control MsgScroller").error(457, "Key in use", 0);
  // Only the number is given, and the description comes from it: 53 gives "File not found".
  log::Scope(QStringLiteral("Fill_Lexicon")).error(53, 3);
  log::setEnabled(false);
  EXPECT_EQ(log::Scope("Print").tail(), " in procedure Print of Form frmMain");
  QStringList lines = text::readFile(log::path()).split("\r\n", Qt::SkipEmptyParts);
  for (QString& l : lines) l = l.mid(11);  // "hh:mm:ss - "
  EXPECT_EQ(lines, QStringList({"Event: In procedure Form_KeyPress of Form frmMain: Key Ctrl+A",
                                QString::fromUtf8("Error 5 (Invalid procedure call) in procedure "
                                                  "HTMLSpecChar2ASCII of Módulo HtmlToTxt"),
                                "Error 457 (Key in use) 0 in procedure AddItem of Control MsgScroller",
                                "Error 53 (File not found) 3 in procedure Fill_Lexicon of Form frmMain"}));
}
