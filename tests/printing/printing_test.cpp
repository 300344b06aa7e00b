// Printing to a PDF file where no printer is set up: the canvas fitted to the page in the
// right orientation, the word list with its heading, the black-and-white round trip of the
// canvas, and the failures that must be reported.
#include "printing/printing.h"
#include "printing/pictureprint.h"
#include "printing/scratchfolder.h"

#include "core/settingsstore.h"
#include "mainwindow/programstart.h"
#include "platform/atomicfile.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>

namespace kv {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(kv::test::kHangDeadlineMs) || p.exitCode() != 0)
    return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of the first page in points.
QSizeF pageSize(const QString& pdf) {
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                     .match(run(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QImage firstPage(const QString& pdf, const QString& dir) {
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
       QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
  return QImage(dir + QStringLiteral("/page.png"));
}

// Colours after rendering may be off by a step or two.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// Points the system's temporary folder (TMPDIR) at a folder of the test's own while it lives,
// so that the clean-up of scratch folders never looks at a real user's.
class OwnTempFolder {
 public:
  OwnTempFolder() : old_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(dir_.path()));
  }
  ~OwnTempFolder() {
    if (had_)
      qputenv("TMPDIR", old_);
    else
      qunsetenv("TMPDIR");
  }
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // Everything in it, hidden entries and links included.
  QStringList entries() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
  bool had_;
};

// Another copy of the program in the middle of a print to a PDF file: a process that has made
// its scratch folder and the first bytes of the pages, and waits there until it is killed.
class PrintingCopy {
 public:
  PrintingCopy() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ScratchFolder scratch;
      const QByteArray pages = QFile::encodeName(scratch.filePath(QStringLiteral("print.pdf")));
      const int fd = ::open(pages.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) {
        (void)!::write(fd, "%PDF-1.4\n", 9);
        ::close(fd);
      }
      const QByteArray path = QFile::encodeName(scratch.path());
      (void)!::write(fds[1], path.constData(), size_t(path.size()));
      ::close(fds[1]);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    QByteArray path;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      path.append(buf, n);
    }
    ::close(fds[0]);
    folder = QFile::decodeName(path);
  }
  ~PrintingCopy() { kill(); }
  // The copy dies as a killed program does: nothing of it cleans up.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  QString folder;  // its scratch folder; empty when it could not be made

 private:
  pid_t pid_ = -1;
};

class FakePrintHost : public PrintHost {
 public:
  QWidget* window() const override { return nullptr; }
  QImage captureCanvas() override {
    events << "capture";
    return canvas;
  }
  void render(const PrintView& v) override {
    events << QString::fromLatin1(!v.busy ? "idle" : v.blackAndWhite ? "busy, black and white" : "busy");
    if (rendered) rendered(v);
  }
  QStringList wordList() const override {
    events << "words";
    return words;
  }
  bool hasWords() const override { return !words.isEmpty(); }
  QImage canvas;
  QStringList words;
  mutable QStringList events;
  std::function<void(const PrintView&)> rendered;  // told every view after it is logged
};

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Printing::setPrinterAvailable([] { return false; });
    pdf = dir.filePath(QStringLiteral("druck.pdf"));
  }
  void TearDown() override {
    Printing::setPrinterAvailable(nullptr);
    // KV_KEEP_PDF=<folder> keeps the printed pages for looking at them.
    const QString keep = qEnvironmentVariable("KV_KEEP_PDF");
    if (!keep.isEmpty() && QFileInfo::exists(pdf)) {
      QDir().mkpath(keep);
      const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
      QFile::remove(keep + "/" + name + ".pdf");
      QFile::copy(pdf, keep + "/" + name + ".pdf");
    }
  }
  // A print of the word list to its end.
  void printWords() {
    printing.PrintCorrectWords();
    ASSERT_TRUE(test::waitUntil([&] { return !printing.busy(); }));
  }
  QImage picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 192));
    return img;
  }
  test::TempEnv env;
  test::Fakes fakes;
  QTemporaryDir dir;
  QString pdf;
  FakePrintHost host;
  Printing printing{host};
};

TEST(FitToPage, OneSideFillsTheOtherKeepsTheProportions) {
  const struct {
    QSizeF page;
    QSize pic;
    QRectF fit;
  } cases[] = {
      {{1000, 500}, {400, 100}, {0, 0, 1000, 250}},  // wider than the page: width fills
      {{1000, 500}, {100, 100}, {0, 0, 500, 500}},   // higher: height fills
      {{600, 800}, {300, 400}, {0, 0, 600, 800}},    // same proportions
      {{600, 800}, {0, 400}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fitToPage(c.page, c.pic), c.fit) << c.pic.width() << "x" << c.pic.height();
}

TEST_F(PrintingTest, CanvasWiderThanHighPrintsLandscapeFromTheUpperLeft) {
  settings().setCheck(QStringLiteral("PrintInColor"), 1);
  host.canvas = picture(800, 300);
  fakes.prompts.answerFiles({pdf});
  printing.PrintOut();
  ASSERT_TRUE(test::waitUntil([&] { return !printing.busy(); }));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::SaveFile);
  EXPECT_TRUE(QFileInfo(fakes.prompts.asked[0].args.value("initialDir").toString()).isWritable());
  EXPECT_EQ(pageCount(pdf), 1);
  const QSizeF size = pageSize(pdf);
  EXPECT_GT(size.width(), size.height());
  EXPECT_EQ(host.events, (QStringList{"busy", "capture", "idle"}));

  const QImage page = firstPage(pdf, dir.path());
  ASSERT_FALSE(page.isNull());
  // The picture's colour fills the width near the top; below its proportional height, white.
  const QColor nearTopLeft = page.pixelColor(page.width() / 10, page.height() / 8);
  const QColor nearTopRight = page.pixelColor(page.width() * 9 / 10, page.height() / 8);
  const QColor low = page.pixelColor(page.width() / 2, page.height() * 9 / 10);
  EXPECT_TRUE(near(nearTopLeft, QColor(0, 128, 192))) << nearTopLeft.name().toStdString();
  EXPECT_TRUE(near(nearTopRight, QColor(0, 128, 192))) << nearTopRight.name().toStdString();
  EXPECT_TRUE(near(low, Qt::white)) << low.name().toStdString();
}

TEST_F(PrintingTest, CanvasHigherThanWidePrintsPortraitInBlackAndWhiteAndGetsItsColourBack) {
  settings().setCheck(QStringLiteral("PrintInColor"), 0);
  host.canvas = picture(300, 600);
  fakes.prompts.answerFiles({pdf});
  printing.PrintOut();
  ASSERT_TRUE(test::waitUntil([&] { return !printing.busy(); }));
  EXPECT_EQ(pageCount(pdf), 1);
  const QSizeF size = pageSize(pdf);
  EXPECT_LT(size.width(), size.height());
  EXPECT_EQ(host.events, (QStringList{"busy, black and white", "capture", "busy", "idle"}));
  const QImage page = firstPage(pdf, dir.path());
  const QColor c = page.pixelColor(page.width() / 8, page.height() / 4);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  EXPECT_TRUE(near(page.pixelColor(page.width() * 9 / 10, page.height() / 4), Qt::white));
}

// The PDF is read and written whole by the worker that made the pages: when the UI thread
// hears the pages are done (the colours come back), the learner's file is already complete,
// so no file work is left for the UI thread.
TEST_F(PrintingTest, ThePdfIsWrittenByTheWorkerBeforeTheUiThreadHearsOfThePages) {
  settings().setCheck(QStringLiteral("PrintInColor"), 0);
  host.canvas = picture(300, 600);
  test::TempEnv::writeFile(pdf, "alte Seiten");
  QByteArray whenColoursBack;
  host.rendered = [&](const PrintView& v) {
    if (v.busy && !v.blackAndWhite) {
      QFile f(pdf);
      if (f.open(QIODevice::ReadOnly)) whenColoursBack = f.readAll();
    }
  };
  fakes.prompts.answerFiles({pdf});
  printing.PrintOut();
  ASSERT_TRUE(test::waitUntil([&] { return !printing.busy(); }));
  EXPECT_EQ(host.events, (QStringList{"busy, black and white", "capture", "busy", "idle"}));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  EXPECT_TRUE(written.startsWith("%PDF"));
  EXPECT_TRUE(whenColoursBack == written)
      << whenColoursBack.size() << " bytes when the colours came back, " << written.size() << " at the end";
  EXPECT_EQ(fakes.prompts.asked.size(), 1u) << "nothing to report";
}

// An empty list (its words gone into the copying exercise, say): the learner is told, and
// neither a file is asked for nor a sheet with the heading alone made, with or without a printer.
TEST_F(PrintingTest, AnEmptyWordListIsSaidAndNothingIsPrinted) {
  for (const bool printer : {false, true}) {
    SCOPED_TRACE(printer);
    Printing::setPrinterAvailable([printer] { return printer; });
    fakes.prompts.asked.clear();
    host.events.clear();
    printing.PrintCorrectWords();
    EXPECT_FALSE(printing.busy());
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::InfoBox);
    EXPECT_EQ(fakes.prompts.asked[0].text, QString::fromUtf8("Die Wörterliste ist leer. Es gibt nichts zu drucken."));
    EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Kalvento"));
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(", ").toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  }
}

TEST_F(PrintingTest, WordListHeadingAndWordsRunOnToMorePages) {
  host.words = {QString::fromUtf8("Bäcker"), QStringLiteral("Fahrt"), QStringLiteral("Vorfahrt")};
  fakes.prompts.answerFiles({pdf});
  printWords();
  EXPECT_EQ(pageCount(pdf), 1);
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0].trimmed(), QString::fromUtf8("Wörterliste"));
  EXPECT_EQ(lines[1].trimmed(), QString());
  EXPECT_EQ(lines[2].trimmed(), QString::fromUtf8("Bäcker"));
  EXPECT_EQ(lines[3].trimmed(), QStringLiteral("Fahrt"));
  EXPECT_EQ(lines[4].trimmed(), QStringLiteral("Vorfahrt"));
  // The hourglass while the pages are made; the canvas keeps its colours.
  EXPECT_EQ(host.events, (QStringList{"busy", "words", "idle"}));

  for (int i = 0; i < 150; ++i) host.words << QStringLiteral("Wort%1").arg(i, 3, 10, QLatin1Char('0'));
  fakes.prompts.answerFiles({pdf});
  printWords();
  EXPECT_GE(pageCount(pdf), 3);
  const QString all = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_TRUE(all.contains(QStringLiteral("Wort000")));
  EXPECT_TRUE(all.contains(QStringLiteral("Wort149")));
  EXPECT_EQ(all.count(QString::fromUtf8("Wörterliste")), 1);
}

// The pages of a long list are made while the window's events run; a print asked for
// meanwhile is dropped without a question, and the list's print ends whole.
TEST_F(PrintingTest, APrintAskedForWhileOneRunsIsDropped) {
  for (int i = 0; i < 3000; ++i) host.words << QStringLiteral("Wort%1").arg(i, 4, 10, QLatin1Char('0'));
  fakes.prompts.answerFiles({pdf});
  printing.PrintCorrectWords();
  ASSERT_TRUE(printing.busy());
  ASSERT_TRUE(test::waitUntil([&] { return host.events.contains("words"); }));
  host.canvas = picture(300, 200);
  printing.PrintOut();
  printing.PrintCorrectWords();
  ASSERT_TRUE(test::waitUntil([&] { return !printing.busy(); }));
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(host.events, (QStringList{"busy", "words", "idle"}));
  const QString all = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_TRUE(all.contains(QStringLiteral("Wort0000")));
  EXPECT_TRUE(all.contains(QStringLiteral("Wort2999")));
  EXPECT_GE(pageCount(pdf), 40);
}

// The window closes while the worker makes the pages: the worker ends on its own copies, and
// nothing is written or reported.
TEST_F(PrintingTest, AWindowClosedWhileThePagesAreMadeLeavesNoFile) {
  for (int i = 0; i < 30000; ++i) host.words << QStringLiteral("Wort%1").arg(i, 5, 10, QLatin1Char('0'));
  auto gone = std::make_unique<Printing>(host);
  fakes.prompts.answerFiles({pdf});
  gone->PrintCorrectWords();
  ASSERT_TRUE(test::waitUntil([&] { return host.events.contains("words"); }));
  gone.reset();
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
  test::waitUntil([] { return false; }, 50);  // a late end of the job would arrive now
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(host.events, (QStringList{"busy", "words"}));
}

TEST_F(PrintingTest, CancelledFileChoicePrintsNothing) {
  fakes.prompts.answerCancel();
  printing.PrintOut();
  fakes.prompts.answerCancel();
  printing.PrintCorrectWords();
  EXPECT_TRUE(host.events.isEmpty());
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintingTest, PdfThatCannotBeWrittenIsReported) {
  test::TempEnv::writeFile(dir.filePath(QStringLiteral("Datei")), "kein Ordner");
  const QString bad = dir.filePath(QStringLiteral("Datei/liste.pdf"));
  host.words = {QStringLiteral("Haus")};
  fakes.prompts.answerFiles({bad});
  printWords();
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden")));
  EXPECT_TRUE(fakes.prompts.asked[1].text.contains(bad));
  EXPECT_EQ(fakes.prompts.asked[1].icon, IconWarning);
  EXPECT_FALSE(fakes.prompts.asked[1].text.contains(QStringLiteral("gespeichert als")));
}

// A full disk: the learner reads the cause in German, and the next choice starts in the folder
// that last took a file, never in the one that failed.
TEST_F(PrintingTest, AFailedPdfSaysWhyInGermanAndItsFolderIsNoStartFolder) {
  host.words = {QStringLiteral("Haus")};
  const QString full = dir.filePath(QStringLiteral("voll"));
  ASSERT_TRUE(QDir().mkpath(full));
  fakes.prompts.answerFiles({full + QStringLiteral("/liste.pdf")});
  fileio::injectWriteFailure(ENOSPC);
  printWords();
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(fakes.prompts.asked[1].text.endsWith(QString::fromUtf8("\r\n\r\nDer Datenträger ist voll.")))
      << fakes.prompts.asked[1].text.toStdString();

  fakes.prompts.answerFiles({pdf});
  printWords();
  ASSERT_EQ(fakes.prompts.asked.size(), 3u);
  EXPECT_NE(fakes.prompts.asked[2].args.value(QStringLiteral("initialDir")).toString(), full);
  EXPECT_TRUE(QFile::exists(pdf));
  fakes.prompts.answerCancel();
  printing.PrintCorrectWords();
  ASSERT_EQ(fakes.prompts.asked.size(), 4u);
  EXPECT_EQ(fakes.prompts.asked[3].args.value(QStringLiteral("initialDir")).toString(), dir.path());
}

// A print killed on its way leaves its scratch folder behind: the next print and the next start
// remove it; a print's own folder goes when it ends.
TEST_F(PrintingTest, ScratchFoldersOfKilledPrintsGoAtTheNextPrintAndTheStart) {
  OwnTempFolder tmp;
  host.words = {QStringLiteral("Haus")};
  for (const bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "start" : "print");
    PrintingCopy killed;
    ASSERT_FALSE(killed.folder.isEmpty());
    killed.kill();
    ASSERT_TRUE(QFileInfo::exists(killed.folder + QStringLiteral("/print.pdf")));
    if (atStart) {
      RemoveLeftoversOfKilledRuns();
    } else {
      fakes.prompts.answerFiles({pdf});
      printWords();
      EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Haus")));
    }
    EXPECT_EQ(tmp.entries(), QStringList());
  }
}

// Only a print's scratch folder that no running copy holds is removed: the folder of a copy
// that prints now (another process, or this one) stays until that print is killed or ends.
TEST(ScratchFolder, OneARunningCopyHoldsStaysUntilThatCopyIsKilled) {
  OwnTempFolder tmp;
  PrintingCopy running;
  ASSERT_FALSE(running.folder.isEmpty());
  auto mine = std::make_unique<ScratchFolder>();
  ASSERT_TRUE(mine->isValid());
  const QString own = mine->path();
  EXPECT_TRUE(QFileInfo(own).isDir());
  EXPECT_EQ(
      QFileInfo(own).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
      QFile::Permissions());

  EXPECT_EQ(ScratchFolder::removeAbandoned(), 0);
  EXPECT_TRUE(QFileInfo::exists(running.folder + QStringLiteral("/print.pdf")));
  EXPECT_TRUE(QFileInfo(own).isDir());

  running.kill();
  EXPECT_EQ(ScratchFolder::removeAbandoned(), 1);
  EXPECT_FALSE(QFileInfo::exists(running.folder));
  EXPECT_TRUE(QFileInfo(own).isDir());

  mine.reset();
  EXPECT_EQ(tmp.entries(), QStringList());
}

// Nothing but a print's own folder is ever removed: not a name of another pattern, a folder
// without the print's lock file (other temporary folders of the program), a link, a file, a
// lock that is a link, nor (where the test may hand files to another user) another user's folder.
TEST(ScratchFolder, OnlyThePrintsOwnFoldersAreEverRemoved) {
  OwnTempFolder tmp;
  const QByteArray lock = ".kalvento-print-lock";
  auto leftover = [&](const QString& name) {
    test::TempEnv::writeFile(tmp.filePath(name + "/print.pdf"), "%PDF");
    test::TempEnv::writeFile(tmp.filePath(name + "/" + lock), "");
  };
  for (const char* name : {"Kalvento-abc12", "Kalvento-abc1234", "Kalvento-ab_123", "kalvento-abc123", "Tilvex-abc123"})
    leftover(QString::fromLatin1(name));
  test::TempEnv::writeFile(tmp.filePath("Kalvento-noLock/words.txt"), "Haus");
  leftover(QStringLiteral("Ziel"));
  ASSERT_TRUE(QFile::link(tmp.filePath("Ziel"), tmp.filePath("Kalvento-sym123")));
  test::TempEnv::writeFile(tmp.filePath("Kalvento-fil123"), "Datei");
  test::TempEnv::writeFile(tmp.filePath("Kalvento-lnk123/print.pdf"), "%PDF");
  ASSERT_TRUE(QFile::link(tmp.filePath("Ziel/" + lock), tmp.filePath("Kalvento-lnk123/" + lock)));
  if (::geteuid() == 0) {
    leftover(QStringLiteral("Kalvento-oth123"));
    for (const QString& p : {tmp.filePath("Kalvento-oth123"), tmp.filePath("Kalvento-oth123/" + lock)})
      ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
  }
  auto everything = [&] {
    QStringList all;
    QDirIterator it(tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) all << it.next();
    all.sort();
    return all;
  };
  const QStringList before = everything();
  EXPECT_EQ(ScratchFolder::removeAbandoned(), 0);
  EXPECT_EQ(everything(), before);
  EXPECT_GE(before.size(), 20);
}

TEST_F(PrintingTest, PrinterSettingsAskTheDialogOnAPrinterThatIsKept) {
  printing.PrinterSettings();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::Print);
  EXPECT_TRUE(fakes.prompts.asked[0].args.contains(QStringLiteral("printer")));
}

TEST(CaptureCanvas, TakesTheCanvasAreaLessTheToolBar) {
  QWidget form;
  form.resize(400, 300);
  auto* canvas = new QWidget(&form);
  canvas->setGeometry(0, 0, 400, 280);
  QPalette p = canvas->palette();
  p.setColor(QPalette::Window, QColor(0, 128, 192));
  canvas->setPalette(p);
  canvas->setAutoFillBackground(true);
  auto* toolBar = new QWidget(&form);
  toolBar->setGeometry(0, 220, 400, 60);
  const QImage img = CaptureCanvas(&form, canvas, toolBar);
  EXPECT_EQ(img.size(), QSize(400, 280 - (60 - 10)));
  EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 128, 192));
}

// A note lying over the canvas (a sibling, as the welcome note is) and a panel inside it (a
// child, as the tip panel is) stay off the sheet: every pixel is the canvas's own.
TEST(CaptureCanvas, LeavesOutWhatLiesOverTheCanvas) {
  QWidget form;
  form.resize(400, 300);
  auto fill = [](QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  auto* canvas = new QWidget(&form);
  canvas->setGeometry(0, 0, 400, 280);
  fill(canvas, QColor(0, 128, 192));
  auto* note = new QWidget(&form);
  note->setGeometry(250, 100, 120, 100);
  fill(note, QColor(255, 255, 225));
  auto* panel = new QWidget(canvas);
  panel->setGeometry(20, 20, 100, 60);
  fill(panel, QColor(0, 200, 0));
  form.show();
  const QImage img = CaptureCanvas(&form, canvas, nullptr);
  ASSERT_FALSE(img.isNull());
  for (const QPoint at : {QPoint(300, 150), QPoint(50, 40), QPoint(399, 279)})
    EXPECT_EQ(img.pixelColor(at), QColor(0, 128, 192)) << at.x() << "," << at.y();
}

}  // namespace
}  // namespace kv
