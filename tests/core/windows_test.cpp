#include <gtest/gtest.h>

#include "core/aboutbox.h"
#include "core/arguments.h"
#include "core/brand.h"
#include "core/copyright.h"
#include "core/exceptionfilter.h"
#include "core/splashwindow.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <limits>

using namespace kv;

namespace {
bool hasDarkPixel(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 100) return true;
  return false;
}

// The legal notice and the description below it on the splash and on the about box.
struct Notice {
  QWidget* window;
  QLabel *notice, *desc;
};
std::array<Notice, 2> noticesOf(SplashWindow& splash, AboutBox& box) {
  return {Notice{&splash, splash.noticeLabel(), splash.descriptionLabel()},
          Notice{&box, box.noticeLabel(), box.descriptionLabel()}};
}
}  // namespace

TEST(Splash, VersionShadowAndLook) {
  test::Fakes f;
  SplashWindow s;
  s.prepare();
  EXPECT_EQ(s.findChild<QLabel*>("lblversion")->text(), "1.1.8");
  EXPECT_EQ(versionText(), "1.1.8");
  EXPECT_EQ(s.size(), QSize(455, 230));
  ASSERT_NE(s.shadow(), nullptr);
  // The shadow is the splash's rectangle moved 90 twips (6 pixels) right and down.
  EXPECT_EQ(s.shadow()->geometry(), s.frameGeometry().translated(6, 6));
  EXPECT_FALSE(s.shadow()->isVisible());
  ASSERT_TRUE(test::waitUntil([&] { return s.shadow()->isVisible(); }));
  EXPECT_FALSE(s.shadow()->isEnabled());
  EXPECT_FALSE(s.shadow()->picShadow()->isEnabled());
  EXPECT_EQ(f.clock.scheduled, std::vector<int>{20});
  EXPECT_EQ(s.shadow()->picture().size(), s.shadow()->size());
  s.show();
  const QImage shot = s.grab().toImage();
  shot.save(KV_BINARY_DIR "/splash.png");
  const QColor panel = shot.pixelColor(10, 200);
  EXPECT_GT(panel.blue(), 100);
  EXPECT_LT(panel.red(), 60);
  EXPECT_TRUE(hasDarkPixel(shot.copy(140, 0, 300, 230)));  // the texts on the white side
  QPointer<SplashShadow> shadow = s.shadow();
  s.close();
}

TEST(Splash, UnloadingTheSplashUnloadsItsShadow) {
  test::Fakes f;
  QPointer<SplashShadow> shadow;
  {
    SplashWindow s;
    s.prepare();
    shadow = s.shadow();
    ASSERT_FALSE(shadow.isNull());
  }
  EXPECT_TRUE(shadow.isNull());
}

// Some platforms (the frame-buffer and vnc ones) paint a window once more while they take it
// down, from inside the hide. The shadow's picture box paints its window's picture then: the
// window must still be whole when it goes, not be half destroyed. The paint is done here by
// hand at that moment, since the offscreen platform defers it.
TEST(Splash, ShadowGoesWhileItsPictureStillExists) {
  test::Fakes f;
  bool shadowWhole = false;
  int paints = 0;
  {
    SplashWindow s;
    s.prepare();
    SplashShadow* shadow = s.shadow();
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return shadow->isVisible(); }));
    ASSERT_NE(shadow->windowHandle(), nullptr);
    QWidget* picture = shadow->picShadow();
    // The handler runs while the splash is destroyed, after this block's pointers have ended:
    // it holds its own copy of the picture's.
    QObject::connect(shadow->windowHandle(), &QWindow::visibleChanged, picture,
                     [&paints, &shadowWhole, picture](bool visible) {
                       if (visible) return;
                       ++paints;
                       shadowWhole = qobject_cast<SplashShadow*>(picture->parentWidget()) != nullptr;
                       picture->repaint();
                     });
  }
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(shadowWhole);
}

TEST(AboutBox, CreditsAreNeutralAndMarked) {
  const QStringList lines = AboutBox::creditLines();
  ASSERT_EQ(lines.size(), 71);
  EXPECT_EQ(lines.filter("<b>").size(), 23);
  EXPECT_EQ(lines[2], QString::fromUtf8("<b>für Linux"));
  for (const QString& l : lines) {
    EXPECT_FALSE(l.contains("http") || l.contains("www") || l.contains(".de") || l.contains("Windows"))
        << l.toStdString();
  }
  for (int i = 64; i < 70; ++i) EXPECT_EQ(lines[i], "<b>");
  EXPECT_EQ(lines[70], "");
}

TEST(AboutBox, CreditsScrollEndlesslyAndFasterWhileHeld) {
  AboutBox box;
  box.show();
  CreditsView* c = box.credits();
  ASSERT_EQ(c->objectName(), "iCredits");
  EXPECT_TRUE(c->running());
  EXPECT_EQ(c->stepDelay(), 50);
  QTest::mousePress(c, Qt::LeftButton);
  EXPECT_EQ(c->stepDelay(), 5);
  QTest::mouseRelease(c, Qt::LeftButton);
  EXPECT_EQ(c->stepDelay(), 50);

  c->stop();
  c->start();
  EXPECT_FALSE(hasDarkPixel(c->image()));  // empty for about one line height at the start
  for (int i = 0; i < 120; ++i) c->step();
  EXPECT_TRUE(hasDarkPixel(c->image()));
  box.grab().save(KV_BINARY_DIR "/about.png");
  // Run until every line was taken: the area is cleared and the first line comes again.
  int guard = 0;
  while (c->nextLine() != 0 && guard++ < 5000) c->step();
  EXPECT_EQ(c->nextLine(), 0);
  EXPECT_FALSE(hasDarkPixel(c->image()));
  c->step();
  EXPECT_LE(c->nextLine(), 1);
}

TEST(AboutBox, EnterAndEscClose) {
  for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
    AboutBox box;
    box.show();
    QApplication::setActiveWindow(&box);
    QTest::keyClick(&box, Qt::Key(key));
    EXPECT_FALSE(box.isVisible()) << key;
  }
  AboutBox box;
  box.show();
  QTest::mouseClick(box.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
  EXPECT_EQ(box.result(), QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
}

// The about box tells the same version as the splash, and its button is spelt as every other
// box's "OK".
TEST(AboutBox, ShowsTheSplashsVersionAndAnOKButton) {
  test::Fakes f;
  SplashWindow s;
  s.prepare();
  AboutBox box;
  box.show();
  const QString version = box.findChild<QLabel*>("lblversion")->text();
  EXPECT_EQ(version, s.findChild<QLabel*>("lblversion")->text());
  EXPECT_EQ(version, QStringLiteral(KALVENTO_VERSION));  // as the log header writes it
  EXPECT_EQ(box.findChild<QPushButton*>("cmdOk")->text(), "OK");
  s.close();
}

// The splash and the about box name the copyright holder and the licence, in German, in full
// above the description; --version and the packaging files name the same holder.
TEST(AboutBox, NamesTheCopyrightHolderAndTheLicenceAsThePackagingDoes) {
  test::Fakes f;
  const QString copyright =
      QString::fromUtf8("© ") + QLatin1String(kCopyrightYears) + u' ' + QString::fromUtf8(kCopyrightHolder);
  EXPECT_EQ(QString::fromUtf8(kCopyrightHolder), QString::fromUtf8("Die Kalvento-Entwickler"));
  SplashWindow splash;
  splash.prepare();
  AboutBox box;
  box.show();
  for (const auto& [w, notice, desc] : noticesOf(splash, box)) {
    const std::string name = w->objectName().toStdString();
    ASSERT_TRUE(notice && desc) << name;
    EXPECT_TRUE(notice->text().startsWith(copyright + ". ")) << name;
    EXPECT_TRUE(notice->text().contains("GNU General Public License, Version 3 oder später")) << name;
    // Every line of the notice shows, and none runs into the description.
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << name;
    EXPECT_LE(notice->geometry().bottom(), desc->geometry().top()) << name;
  }
  splash.close();
  EXPECT_TRUE(versionAnswer(KALVENTO_VERSION).contains("\nCopyright " + copyright + "\n"));

  auto read = [](const char* path) {
    QFile file(QStringLiteral(KV_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
  };
  const QString holder = QString::fromUtf8(kCopyrightHolder);
  EXPECT_TRUE(read(".reuse/dep5")
                  .contains("\nFiles: *\nCopyright: " + QLatin1String(kCopyrightYears) + u' ' + holder +
                            "\nLicense: GPL-3.0-or-later\n"));
  EXPECT_TRUE(read("desktop/io.github.kalvento.Kalvento.metainfo.xml").contains("<name>" + holder + "</name>"));
  EXPECT_TRUE(read("README.md").contains("Copyright " + copyright + ". "));
  EXPECT_TRUE(read("data/README").contains("Copyright " + QLatin1String(kCopyrightYears) + u' ' + holder));
  EXPECT_TRUE(
      read("desktop/kalvento.6.in").contains("Copyright \\(co " + QLatin1String(kCopyrightYears) + u' ' + holder));
}

// The notice names the licence file where the installation put it (the installation's own test
// checks that path), or the licence alone where it finds none (a program run from its build
// folder, a package that names the licence in its own copyright file);
// whole in its box on the splash and the about box, for the usual prefixes: every line within
// the box's width, the last above its bottom (on the about box, above the description).
TEST(AboutBox, TheNoticeNamesTheInstalledLicenceAndFitsItsBox) {
  test::Fakes f;
  QTemporaryDir uninstalled;
  EXPECT_EQ(folders::installedLicence(uninstalled.path()), QString());
  const QString bare = legalNotice(QString());
  EXPECT_TRUE(bare.contains("GNU General Public License, Version 3 oder später")) << bare.toStdString();
  EXPECT_FALSE(bare.contains("COPYING") || bare.contains("beiliegend")) << bare.toStdString();

  SplashWindow splash;
  splash.prepare();
  AboutBox box;
  box.show();
  for (const auto& [w, notice, desc] : noticesOf(splash, box)) {
    ASSERT_TRUE(notice && desc);
    const int room = w == &box ? desc->geometry().top() - notice->geometry().top() : notice->height();
    for (const QString& licence : {QString(), QStringLiteral("/usr/share/doc/kalvento/COPYING"),
                                   QStringLiteral("/usr/share/doc/kalvento/COPYING.gz"),
                                   QStringLiteral("/usr/local/share/doc/kalvento/COPYING")}) {
      SCOPED_TRACE(w->objectName().toStdString() + " " + licence.toStdString());
      notice->setText(legalNotice(licence));
      EXPECT_TRUE(notice->text().endsWith(licence.isEmpty() ? QStringLiteral("Gewährleistung.") : ":\n" + licence));
      const QFontMetrics metrics(notice->font());
      const QRect used = metrics.boundingRect(QRect(0, 0, notice->width(), 10000),
                                              int(notice->alignment()) | Qt::TextWordWrap, notice->text());
      EXPECT_LE(used.width(), notice->width());
      // The path whole on its line.
      EXPECT_LE(metrics.horizontalAdvance(licence), notice->width());
      EXPECT_LE(used.height(), room);
      EXPECT_LE(notice->heightForWidth(notice->width()), room);
    }
  }
  splash.close();
}

TEST(WindowHelpers, ScreenCodesAndCentring) {
  struct Case {
    int w, h, code;
  };
  for (Case c : {Case{800, 600, 1}, Case{1024, 768, 2}, Case{1600, 1200, 3}, Case{1280, 1024, 4}, Case{1152, 864, 5},
                 Case{1280, 800, 1}, Case{1920, 1080, 1}})
    EXPECT_EQ(ScreenResolutionCodeFor(c.w, c.h), c.code) << c.w << "x" << c.h;
  QWidget wide(nullptr, Qt::FramelessWindowHint);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  wide.resize(screen.width() + 100, 50);
  CenterForm(&wide);
  EXPECT_EQ(wide.x(), screen.x() - 50);
  EXPECT_EQ(wide.y(), screen.y() + (screen.height() - 50) / 2);
}

TEST(WindowHelpers, MissingPrinterIsReportedOncePerCall) {
  test::Fakes f;
  if (DefaultPrinterExists()) GTEST_SKIP() << "a default printer is set up here";
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  EXPECT_EQ(f.prompts.asked[0].title, "Kalvento - Druckerfehler");
  EXPECT_EQ(f.prompts.asked[0].icon, IconWarning);
  EXPECT_TRUE(f.prompts.asked[0].text.startsWith("Es ist kein Standarddrucker eingerichtet."));
  EXPECT_FALSE(DefaultPrinterExists());
  EXPECT_EQ(f.prompts.asked.size(), 2u);
}

TEST(ExceptionFilter, NamesAndLogLines) {
  struct Case {
    uint32_t code;
    const char* name;
  };
  for (Case c : {Case{0xC0000005u, "Access Violation"}, Case{0xC0000094u, "Integer Divide By Zero"},
                 Case{0xC000013Au, "Control-C Exit"}, Case{0x80000001u, "Guard Page Violation"},
                 Case{1u, "Unknown (&H00000001)"}, Case{0xABCDEF12u, "Unknown (&HABCDEF12)"}})
    EXPECT_EQ(GetExceptionName(c.code), c.name);

  test::TempEnv env;
  log::setEnabled(true);
  QWidget window;
  window.setObjectName("frmMain");
  auto* receiver = new QPushButton(&window);  // the window is named, not the button
  EXPECT_TRUE(deliverGuarded([] { return true; }, receiver));
  EXPECT_FALSE(deliverGuarded([]() -> bool { throw std::runtime_error("boom"); }, receiver));
  EXPECT_FALSE(deliverGuarded([]() -> bool { throw convert::RuntimeError(convert::ErrTypeMismatch); }, nullptr));
  log::setEnabled(false);
  const QStringList lines = text::readLines(log::path());
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith(" - *** Unhandled Exception: boom at 0 ***"));
  EXPECT_TRUE(lines[1].endsWith(" - Error 10000 (boom) 0 in procedure notify of Form frmMain"));
  EXPECT_TRUE(lines[2].endsWith(" - Error 13 (Type mismatch) 0 in procedure notify of Module modMain"));
}

namespace {
// Recurses until the stack is gone; the volatile buffer keeps the compiler from folding it.
int exhaustStack(int depth) {
  volatile char frame[1024];
  frame[0] = char(depth);
  // Never true before the stack is gone; it only tells the compiler that the recursion is meant.
  if (depth == std::numeric_limits<int>::max()) return frame[0];
  return exhaustStack(depth + 1) + frame[0];
}
}  // namespace

TEST(ExceptionFilter, FatalSignalIsLoggedAndEndsTheProgram) {
  // A plain fatal signal, and a stack overflow, where the handler needs a stack of its own.
  struct Case {
    int signal;
    void (*crash)();
  };
  const Case cases[] = {{SIGFPE, [] { raise(SIGFPE); }}, {SIGSEGV, [] { exhaustStack(0); }}};
  for (const Case& c : cases) {
    test::TempEnv env;
    log::setEnabled(true);
    installExceptionFilter();
    log::setEnabled(false);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // the default action would otherwise dump a core file
      c.crash();
      _exit(0);  // not reached: the handler ends the process with the signal
    }
    removeExceptionFilter();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << c.signal;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    // The fault, then the log's closing lines, which say the run did not end as it should.
    const QStringList lines = text::readLines(log::path());
    ASSERT_EQ(lines.size(), 3) << c.signal << lines.join("\n").toStdString();
    EXPECT_TRUE(lines[0].contains(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d - \\*\\*\\* Unhandled Exception: .+ at 0 \\*\\*\\*$")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d - Event: Application ended unexpectedly$")))
        << lines[1].toStdString();
    EXPECT_TRUE(
        lines[2].contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d - \\*\\*\\* Error-logging ended \\*\\*\\*$")))
        << lines[2].toStdString();
  }
}
