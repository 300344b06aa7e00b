// The boxes a start asks before the splash, on a real display with a window manager: when a tool,
// a crashed window manager or a session tool destroys a box's own window (`xdotool windowclose`,
// no close request first), the run ends as a closed box ends it, loses nothing, and leaves no
// process without a window behind that would take every later start.
#include "e2e/programenvironment.h"
#include "support/xdisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/types.h>
#include <csignal>

namespace kv::test {
namespace {

using StartBoxDestroyed = XDisplayTest;

// A start of the real program on the test's display, in `home`, whose windows' titles go to
// `titles` as they show.
struct ProgramRun {
  ProgramRun(const QString& home, const QString& titles, const QStringList& args) : titles(titles) {
    QProcessEnvironment env = programEnvironment(home);
    env.insert("KALVENTO_WINDOWS_FILE", titles);
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("KV_PROGRAM"), args);
    process.waitForStarted(kHangDeadlineMs);
  }
  ~ProgramRun() {
    if (process.state() == QProcess::NotRunning) return;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(kHangDeadlineMs)) process.kill();
    process.waitForFinished(5000);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The X window of the box titled `title`, once it shows; an empty id when it never does.
  QString boxShown(const QString& title) {
    QString id;
    QElapsedTimer t;
    t.start();
    while (id.isEmpty() && t.elapsed() < kHangDeadlineMs && process.state() == QProcess::Running) {
      QThread::msleep(50);
      QFile shown(titles);
      if (!shown.open(QIODevice::ReadOnly) || !QString::fromUtf8(shown.readAll()).contains(title)) continue;
      QString found;
      if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                   QString::number(process.processId()), QStringLiteral("--name"),
                   QStringLiteral("^") + title + QStringLiteral("$")},
                  &found))
        id = found.section(u'\n', 0, 0);
    }
    return id;
  }

  QString titles;
  QProcess process;
};

TEST_F(StartBoxDestroyed, EndsTheRunKeepingItsFilesAndTheNextStartShowsItsWindow) {
  ASSERT_FALSE(qEnvironmentVariable("KV_PROGRAM").isEmpty());
  const struct {
    const char* name;
    QStringList args;
    QByteArray settings;
    QString title;
    const char* dataFile;  // a file in the data folder: its name and content
    QByteArray content;
    bool unwritable = false;  // the data folder cannot be written to
  } cases[] = {
      {"recovery question",
       {},
       "UseBackup=1\r\n",
       "Kalvento - Wiederherstellung",
       "TVQAutoSave.bak",
       "[ObjCounter]\r\nNumObjects=0\r\n"},
      {"log to be emptied",
       {"/L"},
       "",
       QString::fromUtf8("Kalvento - Bestätigen"),
       "errors.log",
       "10:00:00 - Eintrag\r\n"},
      {"data folder that cannot be written", {}, "", "Kalvento - Hinweis", nullptr, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(prepareHome(home.path(), c.settings, c.dataFile, c.content, c.unwritable));

    {
      ProgramRun first(home.path(), home.path() + "/windows", c.args);
      const QString box = first.boxShown(c.title);
      ASSERT_FALSE(box.isEmpty()) << "the box never showed: " << first.process.readAllStandardError().toStdString();
      ASSERT_TRUE(xdotool({QStringLiteral("windowclose"), box}));
      const bool ended = first.process.waitForFinished(kHangDeadlineMs);
      const std::string err = first.process.readAllStandardError().toStdString();
      ASSERT_TRUE(ended) << "the run went on without a window: " << err;
      EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit) << err;
      EXPECT_EQ(first.process.exitCode(), 0) << err;
    }
    if (c.dataFile) {  // the end asked nothing and lost nothing
      const QByteArray content = dataFileContent(home.path(), c.dataFile);
      EXPECT_TRUE(content.startsWith(c.content));
      // The log says why the run ended, right before its closing lines.
      if (c.args.contains("/L")) {
        EXPECT_EQ(logEnd(home.path()),
                  endedFor(QStringLiteral("Event: Box \"%1\" destroyed from outside, ending").arg(c.title), false))
            << content.toStdString();
      }
    }

    // No copy holds the channel: the next start is a run of its own and asks again.
    ProgramRun second(home.path(), home.path() + "/second-windows", c.args);
    EXPECT_FALSE(second.boxShown(c.title).isEmpty())
        << "the next start showed nothing: " << second.process.readAllStandardError().toStdString();
  }
}

}  // namespace
}  // namespace kv::test
