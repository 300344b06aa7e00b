#include <gtest/gtest.h>

#include "e2e/programenvironment.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/types.h>
#include <unistd.h>
#include <csignal>

namespace {
using kv::test::kHangDeadlineMs;

// The program's surroundings (programenvironment.h), drawn off screen.
QProcessEnvironment programEnvironment(const QString& home) {
  QProcessEnvironment env = kv::test::programEnvironment(home);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}
}  // namespace

// Starts the real program as a learner would, in a throw-away home, and waits for its main
// window. The program writes the milliseconds from its entry to the shown main window into
// the file named by KALVENTO_READY_FILE.
TEST(Start, MainWindowComesUpAfterTheSplash) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString ready = home.path() + "/ready";
  QProcessEnvironment env = programEnvironment(home.path());
  env.insert("KALVENTO_WINDOWS_FILE", home.path() + "/windows");

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer t;
  t.start();
  p.start(program, {});
  ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
  while (!QFile::exists(ready) && t.elapsed() < kHangDeadlineMs && p.state() == QProcess::Running) QThread::msleep(10);
  const qint64 outside = t.elapsed();
  const bool shown = QFile::exists(ready);
  const bool stillRunning = p.state() == QProcess::Running;
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  ASSERT_TRUE(shown) << "no main window; output:\n" << p.readAll().toStdString();
  EXPECT_TRUE(stillRunning);
  QFile f(ready);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const int inside = f.readAll().trimmed().toInt();
  // The splash sequence waits 300 + 300 + 500 ms and 20 ms for the shadow. How soon the window
  // comes is measured by bench/startup_time.sh, not here.
  EXPECT_GE(inside, 1120);
  std::printf("start-up: %d ms from the program's entry, %lld ms from process start\n", inside,
              static_cast<long long>(outside));
  // The windows shown carry the titles the learner sees: the splash and the main window.
  QFile titles(home.path() + "/windows");
  ASSERT_TRUE(titles.open(QIODevice::ReadOnly));
  const QStringList shownTitles = QString::fromUtf8(titles.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(shownTitles.isEmpty());
  EXPECT_TRUE(shownTitles.last().startsWith("Kalvento ")) << shownTitles.join(" | ").toStdString();
  // Without /L no log file appears.
  EXPECT_FALSE(QFile::exists(home.path() + "/data/Kalvento/errors.log"));
}

namespace {
// Runs the program until a window with `title` was shown (or the hang deadline passed); the
// titles shown.
QStringList titlesUntil(const QString& title, const QStringList& args, const QByteArray& settings,
                        const QByteArray& backup) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QString file = home.path() + "/windows";
  env.insert("KALVENTO_WINDOWS_FILE", file);
  QDir().mkpath(home.path() + "/config/Kalvento");
  QDir().mkpath(home.path() + "/data/Kalvento");
  QFile conf(home.path() + "/config/Kalvento/Kalvento.conf");
  if (conf.open(QIODevice::WriteOnly)) conf.write(settings);
  conf.close();
  if (!backup.isEmpty()) {
    QFile b(home.path() + "/data/Kalvento/TVQAutoSave.bak");
    if (b.open(QIODevice::WriteOnly)) b.write(backup);
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("KV_PROGRAM"), args);
  QStringList titles;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < kHangDeadlineMs && !titles.contains(title) && p.state() != QProcess::NotRunning) {
    QThread::msleep(50);
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) titles = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  p.kill();
  p.waitForFinished(5000);
  return titles;
}
}  // namespace

// The first boxes a learner may meet name themselves as their title strip does.
TEST(Start, FirstBoxesCarryTheirTitles) {
  ASSERT_FALSE(qEnvironmentVariable("KV_PROGRAM").isEmpty());
  EXPECT_TRUE(titlesUntil("Kalvento - Wiederherstellung", {}, "[Settings]\r\nUseBackup=1\r\n", "left over")
                  .contains("Kalvento - Wiederherstellung"));
  EXPECT_TRUE(titlesUntil("Kalvento - Fehler", {"/x"}, "", "").contains("Kalvento - Fehler"));
  EXPECT_TRUE(
      titlesUntil("Kalvento - Befehlszeilenschalter", {"/?"}, "", "").contains("Kalvento - Befehlszeilenschalter"));
}

// The terminal's options are answered without a display: no window system is touched.
TEST(Start, TerminalOptionsAnswerWithoutADisplay) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  const struct {
    QStringList args;
    int code;
    QString out, err;
  } cases[] = {
      {{"--help"}, 0, "  /L", ""},
      {{"-h", "/I"}, 0, "  --version", ""},
      {{"--version"}, 0, "Kalvento " KALVENTO_VERSION "\n", ""},
      {{"a.tvq", "--bogus"}, 2, "", "unbekannte Option „--bogus“"},
      {{"-v"}, 2, "", "unbekannte Option „-v“"},
  };
  for (const auto& c : cases) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, c.args);
    ASSERT_TRUE(p.waitForFinished(kHangDeadlineMs)) << c.args.join(' ').toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.code) << c.args.join(' ').toStdString() << err.toStdString();
    if (c.out.isEmpty()) {
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    } else
      EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
    if (c.err.isEmpty()) {
      EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    } else
      EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
  }
  // Nothing of the program's own was written: it ended before its start.
  EXPECT_FALSE(QFile::exists(home.path() + "/config/Kalvento"));
}

// A data folder that cannot be written to holds no lock, but two copies still never work on
// one folder: the second finds the first on the hand-over channel, which lives elsewhere, and
// ends without a window of its own.
TEST(Start, ASecondCopyKeepsOffADataFolderThatCannotBeWritten) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  QProcessEnvironment env = programEnvironment(home.path());
  env.insert("KALVENTO_WINDOWS_FILE", home.path() + "/windows");
  kv::test::unwritableDataFolder(home.path() + "/data/Kalvento");
  QProcess first;
  first.setProcessEnvironment(env);
  first.setProcessChannelMode(QProcess::MergedChannels);
  first.start(program, {});
  ASSERT_TRUE(first.waitForStarted(kHangDeadlineMs));
  QElapsedTimer t;
  t.start();
  bool told = false;
  while (!told && t.elapsed() < kHangDeadlineMs && first.state() == QProcess::Running) {
    QThread::msleep(20);
    QFile titles(home.path() + "/windows");
    told = titles.open(QIODevice::ReadOnly) && titles.readAll().contains("Kalvento - Hinweis");
  }
  ASSERT_TRUE(told) << first.readAll().toStdString();

  QProcessEnvironment second = env;
  second.insert("KALVENTO_WINDOWS_FILE", home.path() + "/second-windows");
  QProcess p;
  p.setProcessEnvironment(second);
  p.start(program, {});
  ASSERT_TRUE(p.waitForFinished(kHangDeadlineMs));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(home.path() + "/second-windows"));  // not even the word on the folder
  EXPECT_EQ(first.state(), QProcess::Running);

  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  if (!first.waitForFinished(kHangDeadlineMs)) {
    first.kill();
    first.waitForFinished(5000);
  }
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
}

// Started where no display can be reached (a terminal without a graphical session, a packager's
// build machine), the program says, before anything of Qt's or of the window system's
// libraries, which display it tried and what to set, or that the window system asked for is not
// installed, and ends with its own code rather than Qt's abort.
TEST(Start, WithoutADisplayItSaysWhichItTriedAndEndsWithItsCode) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  QProcessEnvironment env = kv::test::programEnvironment(home.path());
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) env.remove(v);
  // A library that only the X11 plugin needs, broken.
  QDir().mkpath(home.path() + "/broken");
  QFile broken(home.path() + "/broken/libQt6XcbQpa.so.6");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.close();
  // Whether Qt's Wayland plugin is installed (Debian's qt6-wayland) is the machine's: the
  // program's words are checked for either.
  const bool waylandInstalled =
      QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so");
  struct Case {
    const char* display;              // DISPLAY, none when null
    const char* platform;             // QT_QPA_PLATFORM, none when null
    const char* libraries = nullptr;  // LD_LIBRARY_PATH, none when null
    QStringList said;
    bool advisesDisplay = true;  // setting a display would help
    bool tracing = false;        // Qt's tracing of its plugins turned on: it follows
    bool runtimeFolder = true;   // XDG_RUNTIME_DIR set
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, {"DISPLAY=(nicht gesetzt)", "QT_QPA_PLATFORM=(nicht gesetzt)", "WAYLAND_DISPLAY"}},
      // A display no server answers on.
      {":979", nullptr, nullptr, {"DISPLAY=:979", "WAYLAND_DISPLAY"}},
      // A window system whose plugin is installed nowhere.
      {":979",
       "nirgendwo",
       nullptr,
       {"„nirgendwo“ ist nicht installiert", "QT_QPA_PLATFORM=nirgendwo", "„xcb“"},
       false},
      {":979",
       "nirgendwo;xcb",
       nullptr,
       {"DISPLAY=:979", "nicht installiert: „nirgendwo“", "QT_QPA_PLATFORM=nirgendwo;xcb"}},
      {":979", "xcb", nullptr, {"DISPLAY=:979", "qt.qpa.xcb", "qt.core.plugin"}, true, true},
      // An installed window system that does not load: a library only its plugin needs is broken.
      {":979", nullptr, "%h/broken", {"„xcb“ ist installiert, lässt sich aber nicht laden", "libQt6XcbQpa"}, false},
      // Wayland without a runtime folder, where libwayland looks for the display: where the
      // plugin is installed, libwayland's own complaint does not come first.
      waylandInstalled
          ? Case{":979",
                 "wayland",
                 nullptr,
                 {"ein Wayland-Bildschirm", "WAYLAND_DISPLAY=(nicht gesetzt)", "XDG_RUNTIME_DIR=(nicht gesetzt)"},
                 true,
                 false,
                 false}
          : Case{":979", "wayland", nullptr, {"„wayland“ ist nicht installiert"}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.first().toStdString());
    QProcessEnvironment e = env;
    if (c.display) e.insert("DISPLAY", c.display);
    if (c.platform) e.insert("QT_QPA_PLATFORM", c.platform);
    if (c.tracing) e.insert("QT_DEBUG_PLUGINS", "1");
    if (c.libraries) e.insert("LD_LIBRARY_PATH", QString::fromLatin1(c.libraries).replace("%h", home.path()));
    if (!c.runtimeFolder) e.remove("XDG_RUNTIME_DIR");
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(program, {});
    ASSERT_TRUE(p.waitForFinished(kHangDeadlineMs));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 3) << err.toStdString();
    // The program's own words come first and name it once.
    EXPECT_TRUE(err.startsWith(QString::fromUtf8("Kalvento: ")) && !err.startsWith("Kalvento: Kalvento"))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8("kann kein Fenster geöffnet werden"))) << err.toStdString();
    for (const QString& said : c.said)
      EXPECT_TRUE(err.contains(said)) << said.toStdString() << "\n" << err.toStdString();
    EXPECT_EQ(err.contains("Setze DISPLAY"), c.advisesDisplay) << err.toStdString();
    EXPECT_FALSE(err.contains("Reinstalling")) << err.toStdString();
    if (!c.tracing) {
      EXPECT_FALSE(err.contains("qt.")) << err.toStdString();
    }
  }
  // Nothing of the program's own was written.
  EXPECT_FALSE(QFile::exists(home.path() + "/config/Kalvento"));
  EXPECT_FALSE(QFile::exists(home.path() + "/data/Kalvento"));
}

// The desktop's log-out (SIGTERM, SIGHUP) and Ctrl+C in a terminal end the program as its
// close box does: it ends normally and removes its backup, which would otherwise bring the
// recovery question at the next start.
TEST(Start, EndSignalsCloseTheProgramAsItsCloseBoxDoes) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    QTemporaryDir home;
    const QString ready = home.path() + "/ready";
    const QProcessEnvironment env = programEnvironment(home.path());
    QDir().mkpath(home.path() + "/config/Kalvento");
    QFile conf(home.path() + "/config/Kalvento/Kalvento.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Settings]\r\nUseBackup=1\r\nSoundOnActions=0\r\n");
    conf.close();

    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(ready) && t.elapsed() < kHangDeadlineMs && p.state() == QProcess::Running)
      QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(ready)) << p.readAll().toStdString();
    // The backup the running program keeps of the board.
    const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
    QFile b(backup);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("[ObjCounter]\r\nNumObjects=0\r\n");
    b.close();

    ::kill(static_cast<pid_t>(p.processId()), sig);
    const bool ended = p.waitForFinished(kHangDeadlineMs);
    if (!ended) {
      p.kill();
      p.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "signal " << sig;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "signal " << sig << "\n" << p.readAll().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << "signal " << sig;
    EXPECT_FALSE(QFile::exists(backup)) << "signal " << sig;
  }
}

// A box the start-up shows before the splash (the question to empty the log, the recovery
// question, the word on a data folder that cannot be written) or over it (a session that
// cannot be read, the stem list of the settings missing) does not hold the end back: the
// desktop's log-out ends the program while it waits for an answer, without a crash.
TEST(Start, AnEndSignalEndsTheProgramWhileAStartUpBoxWaits) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  const struct {
    const char* name;
    QStringList args;  // "%h" stands for the home folder
    QByteArray settings;
    int exitCode;  // a start without its stem list ends as its box says, having failed
    const char* box = "Kalvento - Fehler";
    const char* dataFile = nullptr;  // a file in the data folder: its name and content
    QByteArray content = {};
    bool unwritable = false;  // the data folder cannot be written to
  } cases[] = {
      {"missing session", {"%h/fehlt.tvq"}, "", 0},
      {"session cut short", {"%h/halb.tvq"}, "", 0},
      {"missing stem list", {}, "TilvexFile=/nirgends/Natur.txt\r\n", 1},
      // The boxes before the splash, asked before the main loop runs.
      {"log to be emptied", {"/L"}, "", 0, "Kalvento - Bestätigen", "errors.log", "10:00:00 - Eintrag\r\n"},
      {"recovery question",
       {},
       "UseBackup=1\r\n",
       0,
       "Kalvento - Wiederherstellung",
       "TVQAutoSave.bak",
       "[ObjCounter]\r\nNumObjects=0\r\n"},
      {"data folder that cannot be written", {}, "", 0, "Kalvento - Hinweis", nullptr, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    QProcessEnvironment env = programEnvironment(home.path());
    env.insert("KALVENTO_WINDOWS_FILE", home.path() + "/windows");
    ASSERT_TRUE(kv::test::prepareHome(home.path(), c.settings, c.dataFile, c.content, c.unwritable));
    QFile half(home.path() + "/halb.tvq");
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write("[Morpheme1]\r\nType=Tilvex\r\nLeft=10\r\nTop=10\r\nCaption=\"Haus\"\r\n[Morpheme2]\r\nType=Suf");
    half.close();
    QStringList args = c.args;
    args.replaceInStrings("%h", home.path());

    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    bool boxShown = false;
    while (!boxShown && t.elapsed() < 30000 && p.state() == QProcess::Running) {
      QThread::msleep(20);
      QFile titles(home.path() + "/windows");
      boxShown = titles.open(QIODevice::ReadOnly) && titles.readAll().contains(c.box);
    }
    ASSERT_TRUE(boxShown) << p.readAll().toStdString();
    ASSERT_EQ(p.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(15000);
    if (!ended) {
      p.kill();
      p.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "the box held the end back";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAll().toStdString();
    EXPECT_EQ(p.exitCode(), c.exitCode);
    if (c.dataFile) {  // the end asked nothing and lost nothing
      const QByteArray content = kv::test::dataFileContent(home.path(), c.dataFile);
      EXPECT_TRUE(content.startsWith(c.content));
      // The log ends with the end's reason and the closing lines: nothing of a run that never
      // began comes after them.
      if (c.args.contains("/L")) {
        EXPECT_EQ(kv::test::logEnd(home.path()), kv::test::endedFor("Event: Signal 15 received, ending", true))
            << content.toStdString();
      }
    }
  }
}

namespace {
QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until `done` holds, the program ended or the deadline passed; whether `done` held.
template <class Done>
bool waitFor(const QProcess& p, Done done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < kHangDeadlineMs && p.state() == QProcess::Running) QThread::msleep(20);
  return done();
}
}  // namespace

// A stem list and a background picture chosen in a folder whose name writes its umlaut as a
// letter and a mark (as a zip made on a Mac unpacks) are found at the next start and the one
// after, beside the folder's composed twin; a session in that folder opens from the command
// line and from a second copy, its captions composed.
TEST(Start, NamesWrittenDecomposedAreFoundAtEveryStart) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  const QString apart = home.path() + QString::fromUtf8("/Wo\xCC\x88rter");
  const QString together = home.path() + QString::fromUtf8("/W\xC3\xB6rter");
  ASSERT_TRUE(QDir().mkpath(apart + "/text") && QDir().mkpath(apart + "/facit") && QDir().mkpath(together));
  const QString list = apart + "/text/Natur.txt";
  ASSERT_TRUE(QFile::copy(KV_SOURCE_DIR "/data/text/Natur.txt", list));
  ASSERT_TRUE(QFile::copy(KV_SOURCE_DIR "/data/facit/Natur.lex", apart + "/facit/Natur.lex"));
  ASSERT_TRUE(QFile::copy(KV_SOURCE_DIR "/data/morpheme.png", apart + "/Wiese.png"));
  // The file system keeps both names: the composed twin is another folder, and holds no list.
  ASSERT_EQ(QDir(home.path()).entryList({"W*"}, QDir::Dirs).size(), 2);
  ASSERT_FALSE(QFileInfo::exists(together + "/text/Natur.txt"));
  // The settings as the options dialog writes them, the backup on to see the board.
  const QString settings = "UseBackup=1\r\nTilvexFile=" + list + "\r\nBackgroundPicture=" + apart + "/Wiese.png\r\n";
  ASSERT_TRUE(kv::test::prepareHome(home.path(), settings.toUtf8()));
  const auto session = [&](const QString& name, const QString& caption) {
    QFile f(apart + "/" + name + ".tvq");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[Morpheme1]\r\nType=Tilvex\r\nLeft=40\r\nTop=40\r\nCaption=\"" + caption +
             "\"\r\n[ObjCounter]\r\nNumObjects=1\r\n")
                .toUtf8());
    return f.fileName();
  };
  const QString first = session(QString::fromUtf8("Stunde fu\xCC\x88nf"), "Haus");
  const QString handed = session("Zweite", QString::fromUtf8("Ha\xCC\x88user"));
  QProcessEnvironment env = programEnvironment(home.path());
  const QString ready = home.path() + "/ready", windows = home.path() + "/windows";
  env.insert("KALVENTO_WINDOWS_FILE", windows);
  const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start == 1 ? "first start" : "second start");
    QFile::remove(ready);
    QFile::remove(windows);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {first});
    ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
    // The main window, or the box that ends a start without its stem list.
    waitFor(p, [&] { return QFile::exists(ready) || contentOf(windows).contains("Kalvento - Fehler"); });
    const QString titles = QString::fromUtf8(contentOf(windows));
    if (!QFile::exists(ready) || titles.contains("Kalvento - Fehler")) {
      p.kill();
      p.waitForFinished(5000);
      FAIL() << "no main window, or an error box: " << titles.toStdString() << p.readAll().toStdString();
    }
    // The session named on the command line lies on the board: the backup of the board holds it.
    EXPECT_TRUE(waitFor(p, [&] { return contentOf(backup).contains("Haus"); }));
    if (start == 2) {
      // A second copy hands a session of that folder over; the running copy lays its tile.
      QProcess second;
      QProcessEnvironment secondEnv = env;
      secondEnv.insert("KALVENTO_WINDOWS_FILE", home.path() + "/second-windows");
      second.setProcessEnvironment(secondEnv);
      second.start(program, {handed});
      ASSERT_TRUE(second.waitForFinished(kHangDeadlineMs));
      EXPECT_EQ(second.exitCode(), 0);
      EXPECT_TRUE(waitFor(p, [&] { return contentOf(backup).contains("H\xC3\xA4user"); }))
          << contentOf(backup).toHex().toStdString();
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    if (!p.waitForFinished(kHangDeadlineMs)) {
      p.kill();
      p.waitForFinished(5000);
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAll().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    // The settings file names the folder as it was written.
    EXPECT_TRUE(contentOf(home.path() + "/config/Kalvento/Kalvento.conf").contains(("TilvexFile=" + list).toUtf8()));
  }
}
