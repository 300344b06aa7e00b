/*
 * Checks the program's question functions (open, save, several files, colour, printer settings,
 * help) against answers queued on a Fakes, and checks both what each call returns and the request
 * it hands the dialog layer. A test queues an answer, calls the function, then reads the recorded
 * request from prompts.asked, whose settings travel as a string-keyed args map.
 */
#include "controls/commondialogs.h"
#include "controls/syscolor.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>

using namespace kv;
using kv::test::Fakes;

TEST(CommonDialog, OpenAsksWithTheFirstPairAndAnswersThePath) {
  Fakes f;
  PromptAnswer a;
  a.files = {QStringLiteral("/home/anna/text/Stämme.txt")};
  a.value = QVariantMap{{QStringLiteral("filterIndex"), 2}};
  f.prompts.answer(a);
  // The third segment, Alle Dateien:*.*, has no pipe partner, yet the expected filters show it
  // turned into Alle Dateien (*.*), while a description already holding its pattern in brackets is
  // kept as it stands.
  const FileQuestion q{.title = QStringLiteral("Öffnen"),
                       .filter = QStringLiteral("Text Dateien (*.txt)|*.txt|Alle Dateien:*.*"),
                       .flags = 6144};
  EXPECT_EQ(askOpenFile(q), QStringLiteral("/home/anna/text/Stämme.txt"));
  const PromptRequest& r = f.prompts.asked.at(0);
  EXPECT_EQ(r.kind, PromptKind::OpenFile);
  EXPECT_EQ(r.title, QStringLiteral("Öffnen"));
  // The request starts at index 1, the first pair; the 2 in the queued answer is only what the
  // fake replies.
  EXPECT_EQ(r.args.value("filterIndex").toInt(), 1);
  EXPECT_TRUE(r.args.value("fileMustExist").toBool());
  EXPECT_EQ(r.args.value("flags").toInt(), cdlFileMustExist);  // bit 2048 reaches no dialog
  EXPECT_EQ(r.args.value("filters").toStringList(),
            (QStringList{QStringLiteral("Text Dateien (*.txt)"), QStringLiteral("Alle Dateien (*.*)")}));
}

// The program's questions: a cancel or an empty answer gives nothing, an answer the chosen
// paths (several files as whole paths), and the question reaches the dialog as asked.
TEST(CommonDialog, QuestionsAnswerNothingOnCancelAndThePathsOtherwise) {
  const FileQuestion q{.title = QStringLiteral("Laden"),
                       .filter = QStringLiteral("Text (*.txt)|*.txt"),
                       .startFolder = QStringLiteral("/home/anna"),
                       .flags = cdlFileMustExist};
  {
    Fakes f;
    f.prompts.answerCancel();
    EXPECT_EQ(askOpenFile(q), std::nullopt);
    f.prompts.answerCancel();
    EXPECT_EQ(askSaveFile(q), std::nullopt);
    f.prompts.answerCancel();
    EXPECT_EQ(askOpenFiles(q), std::nullopt);
    // An empty file list counts like a cancel and also gives nullopt.
    f.prompts.answerFiles({});
    EXPECT_EQ(askOpenFile(q), std::nullopt);
    f.prompts.answerCancel();
    EXPECT_EQ(askColor(RGB(1, 2, 3), nullptr), std::nullopt);
  }
  Fakes f;
  f.prompts.answerFiles({QStringLiteral("/home/anna/a.txt")});
  EXPECT_EQ(askOpenFile(q), QStringLiteral("/home/anna/a.txt"));
  const PromptRequest& open = f.prompts.asked.back();
  EXPECT_EQ(open.kind, PromptKind::OpenFile);
  EXPECT_EQ(open.title, QStringLiteral("Laden"));
  // startFolder travels as initialDir, and cdlFileMustExist in flags becomes the fileMustExist
  // switch.
  EXPECT_EQ(open.args.value("initialDir").toString(), QStringLiteral("/home/anna"));
  EXPECT_TRUE(open.args.value("fileMustExist").toBool());
  EXPECT_FALSE(open.args.value("multi").toBool());

  f.prompts.answerFiles({QStringLiteral("/home/anna/a.txt"), QStringLiteral("/home/anna/b.txt")});
  EXPECT_EQ(askOpenFiles(q), (QStringList{QStringLiteral("/home/anna/a.txt"), QStringLiteral("/home/anna/b.txt")}));
  // Only askOpenFiles sets multi; a single chosen file still comes back as a one-element list.
  EXPECT_TRUE(f.prompts.asked.back().args.value("multi").toBool());
  f.prompts.answerFiles({QStringLiteral("/home/anna/c.txt")});
  EXPECT_EQ(askOpenFiles(q), QStringList{QStringLiteral("/home/anna/c.txt")});

  f.prompts.answerFiles({QStringLiteral("/tmp/x.txt")});
  EXPECT_EQ(askSaveFile(q), QStringLiteral("/tmp/x.txt"));
  EXPECT_EQ(f.prompts.asked.back().kind, PromptKind::SaveFile);

  PromptAnswer colour;
  colour.value = QVariantMap{{"color", RGB(10, 20, 30)}};
  f.prompts.answer(colour);
  EXPECT_EQ(askColor(RGB(1, 2, 3), nullptr), quint32(RGB(10, 20, 30)));
}

TEST(CommonDialog, SaveAsksBeforeOverwritingOnlyWithFlag2) {
  // Each pair is the caller's flags and the expected overwritePrompt; whatever comes in, the
  // dialog's flags carry cdlHideReadOnly, plus cdlOverwritePrompt only when prompting.
  for (auto [flags, prompt] : {std::pair{6144, false}, std::pair{2, true}, std::pair{0, false}}) {
    Fakes f;
    f.prompts.answerFiles({QStringLiteral("/tmp/x.lst")});
    ASSERT_TRUE(askSaveFile({.defaultExt = QStringLiteral("lst"), .flags = flags}));
    const PromptRequest& r = f.prompts.asked.at(0);
    EXPECT_EQ(r.args.value("overwritePrompt").toBool(), prompt) << flags;
    EXPECT_EQ(r.args.value("defaultExt").toString(), QStringLiteral("lst"));
    EXPECT_EQ(r.args.value("flags").toInt(), cdlHideReadOnly | (prompt ? cdlOverwritePrompt : 0));
  }
}

// Several chosen files come back as whole paths, named from the first one's folder.
TEST(CommonDialog, SeveralFilesAreNamedFromTheFirstOnesFolder) {
  // In the last case the second file lies outside the first one's folder, so it is named from
  // /other as ../w/y.txt and joined without normalising, giving /other/../w/y.txt.
  struct Case {
    QStringList chosen, paths;
  } cases[] = {
      {{"/w/text/a.txt", "/w/text/b.txt", "/w/text/c d.txt"}, {"/w/text/a.txt", "/w/text/b.txt", "/w/text/c d.txt"}},
      {{"/w/text/one.txt"}, {"/w/text/one.txt"}},
      {{"/other/x.txt", "/w/y.txt"}, {"/other/x.txt", "/other/../w/y.txt"}},
  };
  Fakes f;
  for (const Case& c : cases) {
    f.prompts.answerFiles(c.chosen);
    EXPECT_EQ(askOpenFiles({}), c.paths);
    // The explorer bit is set even though this question passed no flags at all.
    EXPECT_TRUE(f.prompts.asked.back().args.value("flags").toInt() & cdlExplorer);
  }
}

TEST(CommonDialog, OversizedInputsRaiseBeforeAnyDialog) {
  Fakes f;
  // A single open with a 261-character name throws before any request is recorded.
  EXPECT_THROW(askOpenFile({.fileName = QString(261, u'a')}), VbError);
  f.prompts.answerCancel();
  // The queued cancel is for this call, the only one that reaches a dialog, as the asked size of 1
  // confirms after both throws.
  EXPECT_NO_THROW(askOpenFiles({.fileName = QString(261, u'a')}));  // a multi-selection holds more
  try {
    askSaveFile({.filter = QString(40000, u'a')});
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), convert::ErrOverflow);
  }
  EXPECT_EQ(f.prompts.asked.size(), 1u);
}

TEST(CommonDialog, ColourStartsFromTheTranslatedColourWithTheSystemColoursAsCustomOnes) {
  Fakes f;
  f.prompts.answerCancel();
  // The colour passed in is sysColorValue(SysWindow), yet the request starts from
  // sysColor(SysWindow), so system colour values are translated before the dialog sees them.
  EXPECT_EQ(askColor(quint32(sysColorValue(SysWindow)), nullptr), std::nullopt);
  const PromptRequest& r = f.prompts.asked.back();
  EXPECT_EQ(r.args.value("color").toInt(), sysColor(SysWindow));
  EXPECT_TRUE(r.args.value("anyColor").toBool());
  EXPECT_TRUE(r.args.value("fullOpen").toBool());
  const QVariantList custom = r.args.value("customColors").toList();
  ASSERT_EQ(custom.size(), 16);
  // Custom slot i holds sysColor(i), for i from 0 to 15.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(custom[i].toInt(), sysColor(i));

  f.prompts.answerCancel();
  EXPECT_EQ(askColor(0x7F000001, nullptr), std::nullopt);  // no such colour: the dialog starts from -1
  EXPECT_EQ(f.prompts.asked.back().args.value("color").toInt(), -1);
}

TEST(CommonDialog, PrinterChoicesOfADialogsOwnPrinterAreCarriedOver) {
  Fakes f;
  QPrinter printer;
  f.prompts.answerCancel();
  // A cancel returns false; the request asks the dialog to disable page numbers.
  EXPECT_FALSE(askPrinterSettings(&printer, nullptr));
  EXPECT_TRUE(f.prompts.asked.back().args.value("disablePageNumbers").toBool());

  PromptAnswer a;
  a.value = QVariantMap{{"copies", 2}, {"orientation", 2}};
  f.prompts.answer(a);
  EXPECT_TRUE(askPrinterSettings(&printer, nullptr));
  EXPECT_EQ(printer.copyCount(), 2);
  // The answered orientation 2 lands on the printer as landscape, so a true return means the
  // answered choices were copied onto the passed printer.
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(CommonDialog, HelpOpensTheHelpFilesPageOrTheStartPage) {
  kv::test::TempEnv env;
  QTemporaryDir prog;
  QDir(prog.path()).mkpath("help");
  for (const char* name : {"/help/tilvex.html", "/help/index.html"}) {
    QFile page(prog.path() + name);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  qputenv("KALVENTO_HOME", prog.path().toUtf8());
  // The program's home now points at the temporary folder, and resetForTests makes folders read it
  // anew.
  kv::folders::resetForTests();
  QList<QUrl> opened;
  bool opens = true;
  setHelpUrlOpener([&](const QUrl& u) {
    opened << u;
    return opens;
  });
  // Only the base name of a .chm path counts: tilvex.chm maps to help/tilvex.html under the home,
  // while andere.chm, having no page of its own, falls back to help/index.html.
  EXPECT_TRUE(openHelpPage(QStringLiteral("C:\\Programme\\tilvex.chm")));
  EXPECT_TRUE(openHelpPage(QStringLiteral("andere.chm")));
  EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(prog.path() + "/help/tilvex.html"),
                                 QUrl::fromLocalFile(prog.path() + "/help/index.html")}));
  opens = false;
  // When the opener fails, false comes back though the opener was still called, making the third
  // entry.
  EXPECT_FALSE(openHelpPage(QStringLiteral("tilvex.chm")));
  QFile::remove(prog.path() + "/help/index.html");
  // With no page for andere.chm and no index.html left, false comes back without calling the
  // opener, so opened stays at three.
  EXPECT_FALSE(openHelpPage(QStringLiteral("andere.chm")));
  EXPECT_EQ(opened.size(), 3);
  // Clearing the opener keeps later tests from reaching this lambda and its captured locals.
  setHelpUrlOpener(nullptr);
}
