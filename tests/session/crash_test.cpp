// The real program (KV_PROGRAM), run on Qt's "vnc" platform so the test can look at its
// screen and press on it: a run killed after a change leaves a backup that the next start
// offers and restores, a second copy hands its session file to the running one, and the tool
// bar's controls lie on the screen as they should after an exercise.
#include <gtest/gtest.h>

#include "rfbclient.h"
#include "session/backupfile.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include <sys/prctl.h>
#include <csignal>

using kv::test::RfbClient;

namespace {
constexpr QRgb kCanvas = qRgb(0, 128, 192);
constexpr QRgb kStemRgb = qRgb(255, 0, 0);
constexpr QRgb kPrefixRgb = qRgb(255, 255, 0);
constexpr int kKeysymReturn = 0xff0d;
// The tool bar starts lower than this on a 1024 x 768 screen.
constexpr int kCanvasBottom = 640;
const QRect kCanvasArea(0, 0, 1024, 690);
const QRect kCounters(285, 695, 150, 45);

QString program() { return qEnvironmentVariable("KV_PROGRAM"); }

int countPixels(const QImage& img, QRgb colour, int bottom = kCanvasBottom) {
  int n = 0;
  for (int y = 0; y < std::min(bottom, img.height()); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colour) ++n;
  return n;
}

// The program's environment: its own home and folders, shown on `platform`.
QProcessEnvironment environmentFor(const QString& home, const QString& platform) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", platform);
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_DATA_HOME", home + "/data");
  return env;
}

// A session with one prefix "vor" at 300, 300.
bool writePrefixSession(const QString& path) {
  QFile s(path);
  if (!s.open(QIODevice::WriteOnly)) return false;
  s.write(
      "[Morpheme1]\r\nType=Prefix\r\nLeft=300\r\nTop=300\r\nCaption=\"vor\"\r\n"
      "[ObjCounter]\r\nNumObjects=1\r\n[LexiconInUse]\r\nName=Hauptbausteine\r\n");
  return s.flush();
}

bool mostlyBlack(const QImage& img) { return countPixels(img, qRgb(0, 0, 0), 768) > 1024 * 768 * 9 / 10; }

// One run of the program in its own home, shown on a vnc screen.
class ProgramRun {
 public:
  explicit ProgramRun(const QString& home, const QStringList& args = {}) {
    port_ = RfbClient::freePort();
    process_.setProcessEnvironment(environmentFor(home, QString("vnc:size=1024x768:port=%1").arg(port_)));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The program never ends by itself on this platform: should the test run be killed, the
    // program goes with it instead of serving its screen forever.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program(), args);
  }
  ~ProgramRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool connect() {
    return process_.waitForStarted(kv::test::kHangDeadlineMs) && vnc.connectTo(port_, kv::test::kHangDeadlineMs);
  }
  // Waits until the main window shows its canvas and has settled.
  QImage mainWindow(int timeoutMs = kv::test::kHangDeadlineMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      QImage img = vnc.grab();
      if (img.isNull()) return {};
      if (countPixels(img, kCanvas) > 100000) return vnc.settled();
      QThread::msleep(200);
    }
    return {};
  }
  // Grabs the screen every 200 ms until `done` holds for the grab or `timeoutMs` passed;
  // the last grab.
  QImage grabUntil(const std::function<bool(const QImage&)>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    QImage img;
    do {
      QThread::msleep(200);
      img = vnc.grab();
    } while (!done(img) && t.elapsed() < timeoutMs);
    return img;
  }
  // Waits for the recovery question, which comes up on an otherwise empty (black) screen.
  QImage recoveryQuestion() {
    return grabUntil([](const QImage& img) { return img.isNull() || !mostlyBlack(img); }, kv::test::kHangDeadlineMs);
  }
  void crash() {
    process_.kill();  // SIGKILL: nothing of the normal end runs
    process_.waitForFinished(5000);
  }
  RfbClient vnc;
  QProcess process_;

 private:
  quint16 port_ = 0;
};

QString makeHome(const QTemporaryDir& dir) {
  const QString home = dir.path();
  QDir().mkpath(home + "/config/Kalvento");
  QFile conf(home + "/config/Kalvento/Kalvento.conf");
  if (conf.open(QIODevice::WriteOnly))
    conf.write("[Settings]\r\nUseBackup=1\r\nShowWelcomeMsg=0\r\nUseLexTip=0\r\nSoundOnActions=0\r\n");
  return home;
}

int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

// Screens that differ are kept for a look beside the test program in the build folder, never
// in the system's temporary folder: the path of `name` there.
QString keptScreen(const char* name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(name);
}

// Top-left corner of an area of the canvas colour only, away from `avoid`.
QPoint freeSpot(const QImage& img, QSize size, const QRect& avoid) {
  for (int y = 60; y + size.height() < 560; y += 10)
    for (int x = 10; x + size.width() < 1000; x += 10) {
      const QRect r(QPoint(x, y), size);
      if (r.intersects(avoid)) continue;
      bool free = true;
      for (int j = r.top(); free && j <= r.bottom(); ++j)
        for (int i = r.left(); free && i <= r.right(); ++i) free = img.pixel(i, j) == kCanvas;
      if (free) return r.topLeft();
    }
  return {-1, -1};
}

QPoint firstPixel(const QImage& img, QRgb colour) {
  for (int y = 0; y < kCanvasBottom; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colour) return {x, y};
  return {-1, -1};
}
}  // namespace

TEST(RealProgram, KilledRunIsRestoredFromItsBackup) {
  if (program().isEmpty()) GTEST_SKIP() << "KV_PROGRAM not set";
  QTemporaryDir dir;
  const QString home = makeHome(dir);
  const QString backup = home + "/data/Kalvento/TVQAutoSave.bak";

  QImage before;
  {
    ProgramRun first(home);
    ASSERT_TRUE(first.connect());
    const QImage start = first.mainWindow();
    ASSERT_FALSE(start.isNull());
    ASSERT_FALSE(QFile::exists(backup));

    // Drag a stem onto a free spot (so it covers no tile there): dropping it writes the backup.
    const QPoint corner = firstPixel(start, kStemRgb);
    ASSERT_GE(corner.x(), 0);
    int width = 0;
    while (corner.x() + width < start.width() && start.pixel(corner.x() + width, corner.y()) == kStemRgb) ++width;
    const QRect source(corner, QSize(width, 25));
    const QPoint spot = freeSpot(start, QSize(width + 30, 50), source.adjusted(-40, -40, 40, 40));
    ASSERT_GE(spot.x(), 0) << "no free place on the canvas";
    const QPoint from = corner + QPoint(4, 4);
    const QPoint to = spot + QPoint(15, 12) + QPoint(4, 4);
    first.vnc.pointer(from.x(), from.y(), 0);
    first.vnc.pointer(from.x(), from.y(), 1);
    for (int i = 1; i <= 10; ++i) {
      const QPoint p = from + (to - from) * i / 10;
      first.vnc.pointer(p.x(), p.y(), 1);
      QThread::msleep(30);
    }
    first.vnc.pointer(to.x(), to.y(), 0);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(backup) && t.elapsed() < kv::test::kHangDeadlineMs) QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(backup)) << "the drag wrote no backup";
    before = first.vnc.settled();
    ASSERT_NE(before, start);
    first.crash();
  }
  QFile f(backup);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto records = kv::session::decodeBackup(f.readAll()).records;
  EXPECT_GT(records.size(), 20u);

  // The next start asks (Return answers Yes) and lays out the canvas of the killed run.
  ProgramRun second(home);
  ASSERT_TRUE(second.connect());
  const QImage screen = second.recoveryQuestion();
  ASSERT_FALSE(screen.isNull());
  ASSERT_LE(countPixels(screen, qRgb(0, 0, 0), 768), 1024 * 768 * 9 / 10) << "no recovery question came up";
  second.vnc.settled();
  second.vnc.tap(kKeysymReturn);
  const QImage after = second.mainWindow();
  ASSERT_FALSE(after.isNull());
  // Tiles and counters look as they did when the run was killed (the word box, whose caret
  // blinks, is left out, and so is the canvas's focus ring along its edge: the drag gave the
  // canvas the focus, the new run gives it to the word box).
  const QRect inside = kCanvasArea.adjusted(5, 5, -5, 0);
  const int differing = differingPixels(before.copy(inside), after.copy(inside)) +
                        differingPixels(before.copy(kCounters), after.copy(kCounters));
  EXPECT_EQ(differing, 0) << "see " << keptScreen("kv-before.png").toStdString() << " and "
                          << keptScreen("kv-after.png").toStdString();
  if (differing != 0) {
    before.save(keptScreen("kv-before.png"));
    after.save(keptScreen("kv-after.png"));
  }
}

TEST(RealProgram, SecondCopyHandsItsSessionToTheRunningOne) {
  if (program().isEmpty()) GTEST_SKIP() << "KV_PROGRAM not set";
  QTemporaryDir dir;
  const QString home = makeHome(dir);
  const QString session = dir.filePath("Meine Sitzung.tvq");
  ASSERT_TRUE(writePrefixSession(session));

  ProgramRun first(home);
  ASSERT_TRUE(first.connect());
  const QImage start = first.mainWindow();
  ASSERT_FALSE(start.isNull());
  ASSERT_GT(countPixels(start, kStemRgb), 0);

  // The second copy is started from another folder with a relative name; it shows nothing.
  QProcess second;
  second.setProcessEnvironment(environmentFor(home, "offscreen"));
  second.setWorkingDirectory(dir.path());
  second.start(program(), {"Meine Sitzung.tvq"});
  ASSERT_TRUE(second.waitForFinished(kv::test::kHangDeadlineMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  first.grabUntil([](const QImage& img) { return countPixels(img, kStemRgb) == 0; }, kv::test::kHangDeadlineMs);
  const QImage now = first.vnc.settled();
  EXPECT_EQ(countPixels(now, kStemRgb), 0) << "the start-up stems are still there";
  EXPECT_EQ(now.pixel(304, 304), kPrefixRgb);
  EXPECT_GT(countPixels(now, kPrefixRgb), 200);
}

// The channel is taken before the recovery question: a copy started while the first one
// still asks hands its session over and ends, and the first opens it once its window is up.
TEST(RealProgram, SecondCopyDuringTheRecoveryQuestionHandsOver) {
  if (program().isEmpty()) GTEST_SKIP() << "KV_PROGRAM not set";
  QTemporaryDir dir;
  const QString home = makeHome(dir);
  QDir().mkpath(home + "/data/Kalvento");
  QFile backup(home + "/data/Kalvento/TVQAutoSave.bak");
  ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
  backup.write("left over");
  backup.close();
  const QString session = dir.filePath("Vorsilbe.tvq");
  ASSERT_TRUE(writePrefixSession(session));

  ProgramRun first(home);
  ASSERT_TRUE(first.connect());
  const QImage screen = first.recoveryQuestion();
  ASSERT_LE(countPixels(screen, qRgb(0, 0, 0), 768), 1024 * 768 * 9 / 10) << "no recovery question came up";

  QProcess second;
  second.setProcessEnvironment(environmentFor(home, "offscreen"));
  second.start(program(), {session});
  const bool ended = second.waitForFinished(kv::test::kHangDeadlineMs);
  if (!ended) second.kill();
  ASSERT_TRUE(ended) << "the second copy runs on the same backup";
  EXPECT_EQ(second.exitCode(), 0);

  first.vnc.settled();
  first.vnc.tap('n');  // "Nein": no restore
  ASSERT_FALSE(first.mainWindow().isNull());
  const QImage now =
      first.grabUntil([](const QImage& img) { return img.pixel(304, 304) == kPrefixRgb; }, kv::test::kHangDeadlineMs);
  EXPECT_EQ(now.pixel(304, 304), kPrefixRgb) << "the handed-over session was not opened";
}

// After a copying exercise stopped by hand, the dictionary view's search box lies over the word
// box on the screen, as after a fresh start: what a child types for a search lands in it, drawn
// as the search box draws it.
TEST(RealProgram, TheSearchBoxLiesOverTheWordBoxAfterAStoppedExercise) {
  if (program().isEmpty()) GTEST_SKIP() << "KV_PROGRAM not set";
  constexpr int kKeysymEscape = 0xff1b;
  // The tool bar on a 1024 x 768 screen: the word box (with the search box over it), the
  // dictionary button, the copying button and the options button (hidden while an exercise
  // runs); above the word box the place of the word check's notice and the dictionary's list.
  const QRect wordBox(32, 702, 178, 38), optionsButton(742, 700, 22, 22), aboveWordBox(34, 655, 170, 40);
  const QPoint dictionaryButton(253, 729), copyButton(708, 722);
  const auto typeWord = [](ProgramRun& run, const char* word) {
    for (const char* c = word; *c; ++c) run.vnc.tap(quint8(*c));
  };
  const auto click = [](ProgramRun& run, QPoint at) {
    run.vnc.pointer(at.x(), at.y(), 0);
    run.vnc.pointer(at.x(), at.y(), 1);
    run.vnc.pointer(at.x(), at.y(), 0);
  };
  // Each step waits for the program's answer on the screen: the notice sinks away after Esc
  // for a while, and a busy machine draws late. A grab that never comes is a null image.
  const auto canvasAbove = [&](const QImage& img) {
    for (int y = aboveWordBox.top(); y <= aboveWordBox.bottom(); ++y)
      for (int x = aboveWordBox.left(); x <= aboveWordBox.right(); ++x)
        if (img.pixel(x, y) != kCanvas) return false;
    return true;
  };
  const auto waitFor = [](ProgramRun& run, const std::function<bool(const QImage&)>& shown) {
    const QImage img =
        run.grabUntil([&](const QImage& i) { return i.isNull() || shown(i); }, kv::test::kHangDeadlineMs);
    return !img.isNull() && shown(img);
  };
  // A word checked, and its notice closed with Esc once it stands.
  const auto checkWord = [&](ProgramRun& run, const char* word) {
    typeWord(run, word);
    run.vnc.tap(kKeysymReturn);
    EXPECT_TRUE(waitFor(run, [&](const QImage& img) { return !canvasAbove(img); })) << "no notice for " << word;
    run.vnc.tap(kKeysymEscape);
    EXPECT_TRUE(waitFor(run, canvasAbove)) << "the notice for " << word << " stays";
  };
  // Opens the dictionary view, types "Hand" and grabs the box's place once the word stands
  // there (the caret blinks: some 20 pixels come and go).
  const auto searchHand = [&](ProgramRun& run) {
    click(run, dictionaryButton);
    QImage opened;
    EXPECT_TRUE(waitFor(run, [&](const QImage& img) {
      opened = img;
      return !canvasAbove(img);
    })) << "no dictionary list";
    typeWord(run, "Hand");
    QImage last = opened.copy(wordBox);
    int still = 0;
    waitFor(run, [&](const QImage& img) {
      const QImage box = img.copy(wordBox);
      const bool typed = differingPixels(box, opened.copy(wordBox)) > 100;
      still = typed && differingPixels(box, last) < 40 ? still + 1 : 0;
      last = box;
      return still >= 4;
    });
    return last;
  };
  QImage expected;
  {
    QTemporaryDir dir;
    ProgramRun fresh(makeHome(dir));
    ASSERT_TRUE(fresh.connect());
    ASSERT_FALSE(fresh.mainWindow().isNull());
    expected = searchHand(fresh);
  }
  QTemporaryDir dir;
  ProgramRun run(makeHome(dir));
  ASSERT_TRUE(run.connect());
  ASSERT_FALSE(run.mainWindow().isNull());
  // Two words for the list, the exercise started, one word copied, and the exercise stopped by
  // the copying button.
  for (const char* word : {"Haus", "Baum"}) checkWord(run, word);
  const QImage listed = run.vnc.grab();
  click(run, copyButton);
  run.grabUntil([&](const QImage& img) { return img.isNull() || differingPixels(img, listed) > 2000; },
                kv::test::kHangDeadlineMs);
  click(run, wordBox.center());
  checkWord(run, "Haus");
  click(run, copyButton);
  EXPECT_TRUE(waitFor(run, [&](const QImage& img) {
    return differingPixels(img.copy(optionsButton), listed.copy(optionsButton)) == 0;
  })) << "the exercise did not stop";
  const QImage seen = searchHand(run);
  // The plain word box holding the word differs in hundreds of pixels.
  const int differing = differingPixels(seen, expected);
  EXPECT_LT(differing, 60) << "see " << keptScreen("kv-searchbox-seen.png").toStdString() << " and "
                           << keptScreen("kv-searchbox-expected.png").toStdString();
  if (differing != 0) {
    seen.save(keptScreen("kv-searchbox-seen.png"));
    expected.save(keptScreen("kv-searchbox-expected.png"));
    run.vnc.grab().save(keptScreen("kv-searchbox-screen.png"));
  }
}
