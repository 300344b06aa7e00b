#include "controls/ccommondialog.h"
#include "controls/syscolor.h"
#include "platform/folders.h"
#include "platform/vb.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace kv;
using kv::test::Fakes;

namespace {
const QString Z(1, QChar(0));
}

TEST(CommonDialog, OpenReturnsPathTitleAndChosenPair) {
  Fakes f;
  PromptAnswer a;
  a.files = {QStringLiteral("/home/anna/text/Stämme.txt")};
  a.value = QVariantMap{{QStringLiteral("filterIndex"), 2}};
  f.prompts.answer(a);
  CommonDialog d;
  d.setDialogTitle(QStringLiteral("Öffnen"));
  d.setFilter(QStringLiteral("Text Dateien (*.txt)|*.txt|Alle Dateien|*.*"));
  d.setFilterIndex(0);
  d.setFlags(6144);
  ASSERT_TRUE(d.ShowOpen());
  EXPECT_EQ(d.Filename(), QStringLiteral("/home/anna/text/Stämme.txt"));
  EXPECT_EQ(d.FileTitle(), QStringLiteral("Stämme.txt"));
  EXPECT_EQ(d.Filter(), QStringLiteral("Alle Dateien") + Z + QStringLiteral("*.*"));
  EXPECT_EQ(d.FilterIndex(), 2);
  EXPECT_EQ(d.flags(), cdlFileMustExist);  // bit 2048 reaches no dialog
  const PromptRequest& r = f.prompts.asked.at(0);
  EXPECT_EQ(r.kind, PromptKind::OpenFile);
  EXPECT_EQ(r.title, QStringLiteral("Öffnen"));
  EXPECT_EQ(r.args.value("filterIndex").toInt(), 1);  // 0 preselects the first pair
  EXPECT_TRUE(r.args.value("fileMustExist").toBool());
  EXPECT_EQ(r.args.value("filters").toStringList(),
            (QStringList{QStringLiteral("Text Dateien (*.txt)"), QStringLiteral("Alle Dateien (*.*)")}));
}

TEST(CommonDialog, CancelEmptiesPropertiesAndRaisesNothing) {
  for (const auto& [save, filterIndexAfter] : {std::pair{false, -1}, std::pair{true, 0}}) {
    Fakes f;
    f.prompts.answerCancel();
    CommonDialog d;
    d.setFilename(QStringLiteral("alt.tvq"));
    d.setFileTitle(QStringLiteral("alt.tvq"));
    d.setFilter(QStringLiteral("Sitzung|*.tvq"));
    d.setFlags(6144);
    bool ok = true;
    EXPECT_NO_THROW(ok = save ? d.ShowSave() : d.ShowOpen());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(d.Filename().isEmpty());
    EXPECT_TRUE(d.FileTitle().isEmpty());
    EXPECT_TRUE(d.Filter().isEmpty());
    EXPECT_EQ(d.flags(), 0);
    EXPECT_EQ(d.FilterIndex(), filterIndexAfter);
  }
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
  EXPECT_EQ(open.args.value("initialDir").toString(), QStringLiteral("/home/anna"));
  EXPECT_TRUE(open.args.value("fileMustExist").toBool());
  EXPECT_FALSE(open.args.value("multi").toBool());

  f.prompts.answerFiles({QStringLiteral("/home/anna/a.txt"), QStringLiteral("/home/anna/b.txt")});
  EXPECT_EQ(askOpenFiles(q), (QStringList{QStringLiteral("/home/anna/a.txt"), QStringLiteral("/home/anna/b.txt")}));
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
  for (auto [flags, prompt] : {std::pair{6144, false}, std::pair{2, true}, std::pair{0, false}}) {
    Fakes f;
    f.prompts.answerFiles({QStringLiteral("/tmp/x.lst")});
    CommonDialog d;
    d.setFlags(flags);
    d.setDefaultExt(QStringLiteral("lst"));
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(f.prompts.asked.at(0).args.value("overwritePrompt").toBool(), prompt) << flags;
    EXPECT_EQ(f.prompts.asked.at(0).args.value("defaultExt").toString(), QStringLiteral("lst"));
    EXPECT_EQ(d.flags(), cdlHideReadOnly | (prompt ? cdlOverwritePrompt : 0));
  }
}

TEST(CommonDialog, MultiSelectionAndParse) {
  struct Case {
    QStringList chosen;
    QString dir;
    QStringList names;
  } cases[] = {
      {{"/w/text/a.txt", "/w/text/b.txt", "/w/text/c d.txt"}, "/w/text", {"a.txt", "b.txt", "c d.txt"}},
      {{"/w/text/one.txt"}, "", {"/w/text/one.txt"}},
      {{"/other/x.txt", "/other/y.txt"}, "/other", {"x.txt", "y.txt"}},
  };
  Fakes f;
  CommonDialog d;  // one instance reused: the second result's folder wins
  for (const Case& c : cases) {
    f.prompts.answerFiles(c.chosen);
    d.setFlags(cdlAllowMultiselect);
    ASSERT_TRUE(d.ShowOpen());
    EXPECT_TRUE(f.prompts.asked.back().args.value("multi").toBool());
    EXPECT_EQ(d.Filename().size(), 8192);
    EXPECT_TRUE(d.flags() & cdlExplorer);
    QString dir = "junk";
    QStringList names{"junk"};
    int count = -1;
    d.ParseMultiFileName(dir, names, count);
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(count, c.names.size());
  }
}

TEST(CommonDialog, ParseSinglePath) {
  struct Case {
    QString path, dir, name;
  } cases[] = {{"C:\\a\\b.txt", "C:\\a", "b.txt"},    {"\\b.txt", "", "\\b.txt"}, {"b.txt", "", "b.txt"},
               {"/home/a/b.txt", "/home/a", "b.txt"}, {"/b.txt", "", "/b.txt"},   {"/home/a/", "/home/a", ""}};
  for (const Case& c : cases) {
    CommonDialog d;
    d.setFilename(c.path);
    QString dir;
    QStringList names;
    int n = 0;
    d.ParseMultiFileName(dir, names, n);
    EXPECT_EQ(dir, c.dir) << c.path.toStdString();
    EXPECT_EQ(names, QStringList{c.name});
    EXPECT_EQ(n, 1);
  }
}

TEST(CommonDialog, FilterConversionAndPairs) {
  const QString conv = CommonDialog::convertFilter(QStringLiteral("Text Dateien (*.txt)|*.txt|Bilder:*.bmp"));
  EXPECT_EQ(conv, QStringLiteral("Text Dateien (*.txt)") + Z + "*.txt" + Z + "Bilder" + Z + "*.bmp" + Z + Z);
  EXPECT_EQ(CommonDialog::FilterPair(conv, 1), QStringLiteral("Text Dateien (*.txt)") + Z + "*.txt");
  EXPECT_EQ(CommonDialog::FilterPair(conv, 2), QStringLiteral("Bilder") + Z + "*.bmp");
  EXPECT_EQ(CommonDialog::FilterPair(conv, 3), QString());
  EXPECT_EQ(CommonDialog::FilterPair(QString(), 1), QString());
}

TEST(CommonDialog, OversizedInputsRaiseBeforeAnyDialog) {
  Fakes f;
  CommonDialog d;
  d.setFilename(QString(261, u'a'));
  EXPECT_THROW(d.ShowOpen(), VbError);
  d.setFilename(QString());
  d.setFilter(QString(40000, u'a'));
  try {
    d.ShowSave();
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), convert::ErrOverflow);
  }
  EXPECT_TRUE(f.prompts.asked.empty());
}

TEST(CommonDialog, ColourKeepsValueOnCancelAndTranslatesSystemColours) {
  Fakes f;
  CommonDialog d;
  d.setFlags(258);
  d.setColor(RGB(1, 2, 3));
  f.prompts.answerCancel();
  EXPECT_FALSE(d.ShowColor());
  EXPECT_EQ(d.Color(), RGB(1, 2, 3));

  PromptAnswer a;
  a.value = QVariantMap{{"color", RGB(10, 20, 30)}, {"customColors", QVariantList{RGB(9, 9, 9)}}};
  f.prompts.answer(a);
  d.setColor(sysColorValue(SysWindow));
  ASSERT_TRUE(d.ShowColor());
  EXPECT_EQ(d.Color(), RGB(10, 20, 30));
  EXPECT_EQ(d.CustomColor(0), RGB(9, 9, 9));
  const PromptRequest& r = f.prompts.asked.back();
  EXPECT_EQ(r.args.value("color").toInt(), sysColor(SysWindow));
  EXPECT_TRUE(r.args.value("anyColor").toBool());
  EXPECT_TRUE(r.args.value("fullOpen").toBool());

  d.setColor(0x7F000001);  // no such colour: the dialog starts from -1
  f.prompts.answerCancel();
  EXPECT_FALSE(d.ShowColor());
  EXPECT_EQ(f.prompts.asked.back().args.value("color").toInt(), -1);
}

TEST(CommonDialog, CustomColoursStartAsSystemColoursAndRefuseOtherIndexes) {
  CommonDialog d;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d.CustomColor(i), sysColor(i));
  EXPECT_EQ(d.CustomColor(16), -1);
  EXPECT_EQ(d.CustomColor(-1), -1);
  d.setCustomColor(16, 5);
  d.setCustomColor(3, 5);
  EXPECT_EQ(d.CustomColor(3), 5);
}

TEST(CommonDialog, PrinterCancelRaisesNothingAndKeepsCopies) {
  Fakes f;
  CommonDialog d;
  d.setCopies(3);
  f.prompts.answerCancel();
  EXPECT_NO_THROW(EXPECT_FALSE(d.ShowPrinter()));
  EXPECT_EQ(d.Copies(), 3);
  EXPECT_TRUE(f.prompts.asked.back().args.value("disablePageNumbers").toBool());

  PromptAnswer a;
  a.value = QVariantMap{{"copies", 2}, {"fromPage", 1}, {"toPage", 4}};
  f.prompts.answer(a);
  EXPECT_TRUE(d.ShowPrinter());
  EXPECT_EQ(d.Copies(), 2);
  EXPECT_EQ(d.ToPage(), 4);

  d.setCopies(40000);
  EXPECT_THROW(d.ShowPrinter(), VbError);
}

TEST(CommonDialog, FontCancelKeepsTheFontAndOkTakesWholePoints) {
  Fakes f;
  CommonDialog d;
  d.setFontName(QStringLiteral("Liberation Sans"));
  f.prompts.answerCancel();
  EXPECT_FALSE(d.ShowFont());
  EXPECT_EQ(d.FontName(), QStringLiteral("Liberation Sans"));
  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPointSizeF(9.75);
  chosen.setBold(true);
  PromptAnswer a;
  a.value = QVariantMap{{"font", chosen}};
  f.prompts.answer(a);
  ASSERT_TRUE(d.ShowFont());
  EXPECT_EQ(d.FontName(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(d.FontSize(), 10);
  EXPECT_TRUE(d.FontBold());
}

TEST(CommonDialog, HelpOpensHtmlHelpOrRaises) {
  kv::test::TempEnv env;
  QTemporaryDir prog;
  QDir(prog.path()).mkpath("help");
  QFile page(prog.path() + "/help/tilvex.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  qputenv("KALVENTO_HOME", prog.path().toUtf8());
  kv::folders::resetForTests();
  QList<QUrl> opened;
  CommonDialog::setUrlOpener([&](const QUrl& u) {
    opened << u;
    return true;
  });
  CommonDialog d;
  d.setHelpFile(QStringLiteral("tilvex.chm"));
  d.setHelpCommand(3);
  d.ShowHelp();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(prog.path() + "/help/tilvex.html"));

  d.setHelpCommand(0x201);
  try {
    d.ShowHelp();
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 13705);
    EXPECT_EQ(e.description(), QStringLiteral("Invalid WinHelp Command Passed to ShowHelp function."));
  }
  EXPECT_EQ(opened.size(), 1);

  QFile::remove(prog.path() + "/help/tilvex.html");
  d.setHelpCommand(3);
  EXPECT_THROW(d.ShowHelp(), VbError);
  CommonDialog::setUrlOpener(nullptr);
}

TEST(CommonDialog, HookedDialogRaisesNotificationsAndOwnerCanRefuseOk) {
  CommonDialog d;
  int inits = 0, closes = 0;
  QObject::connect(&d, &CommonDialog::dialogInitialised, [&] { ++inits; });
  QObject::connect(&d, &CommonDialog::dialogClosing, [&] { ++closes; });
  EXPECT_TRUE(d.ConfirmOK());
  QObject::connect(&d, &CommonDialog::okPressed, [](bool* cancel) { *cancel = true; });
  EXPECT_FALSE(d.ConfirmOK());
  d.InitDialog(nullptr);
  d.DialogClose();
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(closes, 1);

  Fakes f;
  f.prompts.answerCancel();
  d.setHookDialog(true);
  d.ShowOpen();
  EXPECT_EQ(f.prompts.asked.back().args.value("hook").value<QObject*>(), &d);
  d.setHookDialog(false);
  f.prompts.answerCancel();
  d.ShowOpen();
  EXPECT_FALSE(f.prompts.asked.back().args.contains("hook"));
}
