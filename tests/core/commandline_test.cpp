#include <gtest/gtest.h>

#include "boxes/boxes.h"
#include "core/arguments.h"
#include "core/commandline.h"
#include "core/corestate.h"
#include "core/exceptionfilter.h"
#include "core/startup.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/singleinstance.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using namespace kv;

namespace {
QStringList names(const ArgumentHandler& h) {
  QStringList out;
  for (const Argument& a : h.Arguments) out << a.ArgumentName();
  return out;
}

// Runs the command line as the program would, with logging left as it was before.
StartAction run(const QStringList& args) {
  CoreState start;
  return ProcessCommandLine(start, args);
}

struct LogOff {
  ~LogOff() {
    log::setEnabled(false);
    log::setPath(QString());
  }
};
}  // namespace

// A switch ends at its ":"; no switch takes a value.
TEST(CommandLine, ParsesSwitchesUpToTheirValues) {
  struct Case {
    QStringList args;
    QStringList switches;
  };
  const Case cases[] = {
      {{}, {}},
      {{"/l"}, {"L"}},
      {{"//L"}, {"L"}},
      {{"/L:abc"}, {"L"}},
      {{"/L:a b", "/I"}, {"L", "I"}},
      {{"/L", "/x:\"\"q\"\""}, {"L", "X"}},
      {{"datei.tvq", "/?"}, {"?"}},
  };
  for (const Case& c : cases) {
    ArgumentHandler h;
    EXPECT_TRUE(h.ParseArguments(c.args)) << c.args.join(' ').toStdString();
    EXPECT_EQ(names(h), c.switches) << c.args.join(' ').toStdString();
  }
  // A repeated switch in any spelling that names the same switch is caught, also where the
  // case mapping is not a simple one ("ſ" is upper-cased to "S", "ı" to "I").
  const struct {
    QStringList args;
    QString duplicate;
  } repeated[] = {
      {{"/L", "/l"}, "l"}, {{"/S", "/ſ"}, "ſ"}, {{"/ſ", "/s"}, "s"}, {{"/I", "/ı"}, "ı"}, {{"/ı:x", "/I"}, "I"}};
  for (const auto& c : repeated) {
    ArgumentHandler d;
    EXPECT_FALSE(d.ParseArguments(c.args)) << c.args.join(' ').toStdString();
    EXPECT_EQ(d.DuplicateName(), c.duplicate) << c.args.join(' ').toStdString();
    EXPECT_EQ(d.Arguments.size(), 1u) << c.args.join(' ').toStdString();
  }
  ArgumentHandler h;
  EXPECT_FALSE(h.ParseArguments({"/L", "/l", "/?"}));
  EXPECT_EQ(h.DuplicateName(), "l");
  EXPECT_EQ(names(h), QStringList{"L"});
  EXPECT_TRUE(h.CheckArgumentKey("l"));
  EXPECT_EQ(h.GetArgumentKey("I"), nullptr);
}

TEST(CommandLine, ShellArgumentsSeparatePathsFromSwitches) {
  test::TempEnv env;
  const QString existing = test::TempEnv::writeFile(env.home() + "/a.tvq", "");
  ArgumentHandler h;
  ASSERT_TRUE(h.ParseArguments({"/L:a b", "/home/anna/b.tvq", "c.tvq", existing, "//i"}));
  EXPECT_EQ(names(h), (QStringList{"L", "I"}));
  EXPECT_EQ(h.Paths(), (QStringList{"/home/anna/b.tvq", "c.tvq", existing}));
  EXPECT_TRUE(isPathArgument("/tmp/x"));
  EXPECT_FALSE(isPathArgument("/?"));
  EXPECT_FALSE(isPathArgument("//L"));
}

// What the program does with each command line before any window: answer on the terminal,
// refuse, or go on with the switches and session paths it leaves behind.
TEST(CommandLine, TerminalOptionsAreAnsweredOrRefusedAndDashDashEndsThem) {
  struct Case {
    QStringList args;
    EarlyAction action;
    QString refused;
    QStringList switches, paths;
  };
  const Case cases[] = {
      {{}, EarlyAction::Run, "", {}, {}},
      {{"--help"}, EarlyAction::Help, "", {}, {}},
      {{"-h"}, EarlyAction::Help, "", {}, {}},
      {{"/L", "a.tvq", "--version"}, EarlyAction::Version, "", {}, {}},
      {{"--bogus"}, EarlyAction::Refuse, "--bogus", {}, {}},
      {{"--help=x"}, EarlyAction::Refuse, "--help=x", {}, {}},
      {{"--bogus", "--help"}, EarlyAction::Refuse, "--bogus", {}, {}},
      {{"a.tvq", "--Version"}, EarlyAction::Refuse, "--Version", {}, {}},
      // After "--" nothing is an option or a switch: a session name may begin with a dash or
      // look like a switch.
      {{"--", "-file.tvq"}, EarlyAction::Run, "", {}, {"-file.tvq"}},
      {{"/l", "--", "--help", "/I", "--"}, EarlyAction::Run, "", {"L"}, {"--help", "/I", "--"}},
      {{"-x.tvq", "/?"}, EarlyAction::Run, "", {"?"}, {"-x.tvq"}},
      // A dash with letters is another program's short option, unless such a file is there
      // (the temporary folder below holds "-k").
      {{"-v"}, EarlyAction::Refuse, "-v", {}, {}},
      {{"a.tvq", "-x"}, EarlyAction::Refuse, "-x", {}, {}},
      {{"-help"}, EarlyAction::Refuse, "-help", {}, {}},
      {{"-Ü", "--version"}, EarlyAction::Refuse, "-Ü", {}, {}},
      {{"-k", "-2", "-"}, EarlyAction::Run, "", {}, {"-k", "-2", "-"}},
      {{"--", "-v"}, EarlyAction::Run, "", {}, {"-v"}},
      // A session manager's restart: "-session" and its id are neither options nor files.
      {{"-session", "v", "a.tvq"}, EarlyAction::Run, "", {}, {"a.tvq"}},
  };
  QTemporaryDir cwd;
  ASSERT_TRUE(cwd.isValid());
  QFile dashFile(cwd.path() + "/-k");
  ASSERT_TRUE(dashFile.open(QIODevice::WriteOnly));
  dashFile.close();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd.path()));
  const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
  for (const Case& c : cases) {
    const std::string shown = c.args.join(' ').toStdString();
    const EarlyOptions early = readEarlyOptions(c.args);
    EXPECT_EQ(early.action, c.action) << shown;
    EXPECT_EQ(early.refused, c.refused) << shown;
    EXPECT_EQ(earlyExitCode(early.action), c.action == EarlyAction::Refuse ? 2 : 0) << shown;
    if (early.action != EarlyAction::Run) continue;
    ArgumentHandler h;
    ASSERT_TRUE(h.ParseArguments(withoutSessionRestore(c.args))) << shown;
    EXPECT_EQ(names(h), c.switches) << shown;
    EXPECT_EQ(h.Paths(), c.paths) << shown;
  }
  EXPECT_EQ(refusedOptionText("--bogus"),
            "kalvento: unbekannte Option „--bogus“\nDie gültigen Schalter zeigt: kalvento --help\n");
  for (const char* sw : {"/L", "/I", "/?", "-h, --help", "--version", "--  "})
    EXPECT_TRUE(helpText().contains(QString::fromLatin1("  ") + sw)) << sw;
  EXPECT_TRUE(versionAnswer("1.1.8").startsWith("Kalvento 1.1.8\n"));

  // A session manager's restart adds "-session <id>": neither is a session file.
  EXPECT_EQ(withoutSessionRestore({"-session", "10d2a3f", "a.tvq"}), QStringList{"a.tvq"});
  EXPECT_EQ(withoutSessionRestore({"/L", "-session", "x", "--", "-session", "b.tvq"}),
            (QStringList{"/L", "--", "-session", "b.tvq"}));
}

TEST(CommandLine, NoSwitchesGoesOnWithAbsolutePaths) {
  test::TempEnv env;
  test::Fakes f;
  CoreState start;
  EXPECT_EQ(ProcessCommandLine(start, {"eins.tvq", "/home/anna/zwei.tvq"}), StartAction::Continue);
  EXPECT_TRUE(f.prompts.asked.empty());
  EXPECT_EQ(start.CommandLinePaths, (QStringList{QDir::current().absoluteFilePath("eins.tvq"), "/home/anna/zwei.tvq"}));
  EXPECT_FALSE(log::enabled());
  EXPECT_FALSE(QFile::exists(log::path()));
}

TEST(CommandLine, LogSwitchAsksClearsAndWritesHeader) {
  test::TempEnv env;
  test::Fakes f;
  LogOff off;
  test::TempEnv::writeFile(log::path(), "old entry\r\n");
  f.prompts.answerButton(0);  // OK: clear the log first
  EXPECT_EQ(run({"/L", "/?"}), StartAction::Exit);
  ASSERT_EQ(f.prompts.asked.size(), 2u);
  const PromptRequest& q = f.prompts.asked[0];
  EXPECT_EQ(q.kind, PromptKind::MBox);
  EXPECT_EQ(q.title, QString::fromUtf8("Kalvento - Bestätigen"));
  EXPECT_EQ(q.style, "CONFIRM");
  EXPECT_EQ(q.buttons, 3);
  EXPECT_EQ(q.text, QString::fromUtf8("Möchtest du zuerst die Fehlerprotokolldatei\r\n\r\n"
                                      "(errors.log) leeren?"));
  const PromptRequest& list = f.prompts.asked[1];
  EXPECT_EQ(list.title, "Kalvento - Befehlszeilenschalter");
  EXPECT_EQ(list.icon, IconInformation);
  EXPECT_EQ(list.text,
            QString::fromUtf8("Gültige Schalter sind\r\n\r\n/L\tFehler und Ereignisse protokollieren\r\n\r\n"
                              "/I\tInformationen über Kalvento zeigen\r\n\r\n/?\tGültige Schalter zeigen\r\n\r\n"
                              "Beispiel:\r\n\r\nkalvento /L"));

  const QStringList lines = text::readLines(log::path());
  ASSERT_EQ(lines.size(), 6);                           // UseBackup is 0: no backup line
  auto body = [&](int i) { return lines[i].mid(11); };  // after "hh:mm:ss - "
  EXPECT_EQ(body(0), QString(64, '-'));
  EXPECT_EQ(body(1), "Starting new application-log: Kalvento v.1.1.8");
  EXPECT_EQ(body(2), "Date/Time: 01/05/2026  10:00 AM");  // the fake clock's time
  EXPECT_TRUE(body(3).startsWith("OS:"));
  EXPECT_TRUE(body(4).startsWith("User:"));
  EXPECT_EQ(body(5), QString(64, '-'));
}

// Only a log with entries can be emptied: without one, or with an empty one, "/L" asks nothing.
TEST(CommandLine, LogSwitchAsksOnlyWhenTheLogHoldsEntries) {
  for (const bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "empty log" : "no log");
    test::TempEnv env;
    test::Fakes f;
    LogOff off;
    if (emptyFile) test::TempEnv::writeFile(log::path(), "");
    EXPECT_EQ(run({"/L"}), StartAction::Continue);
    EXPECT_TRUE(f.prompts.asked.empty());
    EXPECT_EQ(text::readLines(log::path()).size(), 6);  // the header alone
  }
}

TEST(CommandLine, KeptLogGetsTheHeaderAppendedAndBadUseBackupIsLogged) {
  test::TempEnv env;
  test::Fakes f;
  LogOff off;
  test::TempEnv::writeFile(env.configFile(), "[Settings]\r\nUseBackup=abc\r\n");
  settingsarea::reload();
  test::TempEnv::writeFile(log::path(), "old entry\r\n");
  f.prompts.answerButton(1);  // Abbrechen: keep the old entries
  EXPECT_EQ(run({"/L"}), StartAction::Continue);
  EXPECT_TRUE(log::enabled());
  const QStringList lines = text::readLines(log::path());
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[0], "old entry");
  EXPECT_TRUE(lines[7].endsWith("Error 13 (Type mismatch) 7 in procedure HandleArguments of modMain"));
  EXPECT_EQ(f.prompts.asked.size(), 1u);  // no "Commandline Parameter Error"

  log::setEnabled(false);
  test::TempEnv::writeFile(env.configFile(), "[Settings]\r\nUseBackup=1\r\n");
  settingsarea::reload();
  f.prompts.answerButton(0);
  EXPECT_EQ(run({"/L"}), StartAction::Continue);
  const QStringList fresh = text::readLines(log::path());
  ASSERT_EQ(fresh.size(), 7);
  EXPECT_TRUE(fresh[6].endsWith("Event: Backup-file (TVQAutoSave.bak), opened in the default folder"));
}

TEST(CommandLine, SwitchesThatEndTheProgram) {
  struct Case {
    QStringList args;
    PromptKind kind;
    QString title, text;
    int icon;
  };
  const Case cases[] = {
      {{"/x"},
       PromptKind::StandardMessage,
       "Kalvento - Fehler",
       QString::fromUtf8("Ungültiger Schalter: X\r\n\r\nDie gültigen Schalter zeigt: kalvento /?"),
       IconCritical},
      {{"/L", "/l"}, PromptKind::StandardMessage, "Kalvento", "Doppelter Schalter: l", IconCritical},
      {{"/I", "/X"}, PromptKind::Custom, "", "", 0},
      {{"/?", "/L"}, PromptKind::StandardMessage, "Kalvento - Befehlszeilenschalter", "", IconInformation},
  };
  for (const Case& c : cases) {
    test::TempEnv env;
    test::Fakes f;
    LogOff off;
    EXPECT_EQ(run(c.args), StartAction::Exit) << c.args.join(' ').toStdString();
    ASSERT_EQ(f.prompts.asked.size(), 1u) << c.args.join(' ').toStdString();
    const PromptRequest& r = f.prompts.asked[0];
    EXPECT_EQ(r.kind, c.kind);
    if (c.kind == PromptKind::Custom) {
      EXPECT_EQ(r.args.value("window").toString(), "fAbout");
    } else {
      EXPECT_EQ(r.title, c.title);
      EXPECT_EQ(r.icon, c.icon);
      EXPECT_EQ(r.buttons, BtnOk);
      if (!c.text.isEmpty()) {
        EXPECT_EQ(r.text, c.text);
      }
    }
    EXPECT_FALSE(QFile::exists(log::path())) << c.args.join(' ').toStdString();
  }
}

TEST(Startup, RecoveryQuestion) {
  test::TempEnv env;
  test::Fakes f;
  CoreState start;
  auto useBackup = [&](const char* v) {
    test::TempEnv::writeFile(env.configFile(), QByteArray("[Settings]\r\nUseBackup=") + v + "\r\n");
    settingsarea::reload();
  };
  useBackup("1");
  EXPECT_TRUE(AskRecovery(start, false));  // no backup file: no question
  EXPECT_TRUE(f.prompts.asked.empty());

  test::TempEnv::writeFile(BackupFilePath(), "backup");
  useBackup("0");
  EXPECT_TRUE(AskRecovery(start, false));
  EXPECT_TRUE(f.prompts.asked.empty());
  EXPECT_TRUE(QFile::exists(BackupFilePath()));

  useBackup("1");
  EXPECT_TRUE(AskRecovery(start, true));  // a running copy's live backup is no crash
  EXPECT_TRUE(f.prompts.asked.empty());

  f.prompts.answerButton(AnsYes);
  EXPECT_TRUE(AskRecovery(start, false));
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  const PromptRequest& q = f.prompts.asked[0];
  EXPECT_EQ(q.title, "Kalvento - Wiederherstellung");
  EXPECT_EQ(q.buttons, BtnYesNoCancel);
  EXPECT_EQ(q.icon, IconInformation);
  EXPECT_EQ(q.args.value("defaultButton").toInt(), AnsYes);
  EXPECT_EQ(q.text, QString::fromUtf8("Kalvento wurde beim letzten Mal nicht richtig beendet.\r\n\r\n"
                                      "Es gibt eine Sicherungsdatei, in der deine Arbeit vielleicht noch erhalten ist."
                                      "\r\n\r\nMöchtest du diese Sitzung jetzt wiederherstellen?"));
  EXPECT_TRUE(start.RestoreBackupOnStart);

  start.RestoreBackupOnStart = false;
  f.prompts.answerButton(AnsNo);
  EXPECT_TRUE(AskRecovery(start, false));
  EXPECT_FALSE(start.RestoreBackupOnStart);
  f.prompts.answerButton(AnsCancel);
  EXPECT_FALSE(AskRecovery(start, false));
}

// A data folder that cannot be written to keeps no backup, best list or log: the learner is
// told so at the start, in words, with the folder; a folder that can be written to says nothing.
TEST(Startup, ADataFolderThatCannotBeWrittenIsTold) {
  test::TempEnv env;
  test::Fakes f;
  EXPECT_TRUE(TellWhenTheDataFolderCannotBeWritten());
  EXPECT_TRUE(f.prompts.asked.empty());

  // A file in the folder's place (read-only permissions stop no superuser).
  const QString folder = QFileInfo(BackupFilePath()).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  test::TempEnv::writeFile(folder, "no folder");
  EXPECT_FALSE(TellWhenTheDataFolderCannotBeWritten());
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  const PromptRequest& r = f.prompts.asked[0];
  EXPECT_EQ(r.title, "Kalvento - Hinweis");
  EXPECT_EQ(r.icon, IconWarning);
  EXPECT_EQ(r.text,
            QString::fromUtf8("Kalvento kann in seinem Datenordner nichts speichern:\r\n\r\n") + folder +
                QString::fromUtf8("\r\n\r\nDer Ordner wurde nicht gefunden.\r\n\r\nDeshalb bewahrt Kalvento "
                                  "nichts auf: keine Sicherungsdatei deiner Arbeit, keine Bestenlisten von Kobrel, "
                                  "Ludrim und Sarnol und kein Fehlerprotokoll. Deine Sitzungen kannst du weiter in "
                                  "anderen Ordnern speichern."));
}

// The run takes the channel before anything else. A copy that cannot reach the running one
// (which holds the data folder's lock without a channel) does not run on the same backup.
TEST(StartChannelTest, ACopyWhoseLockIsHeldDoesNotRun) {
  test::TempEnv env;
  test::Fakes f;
  SingleInstance running;
  ASSERT_TRUE(running.holdLock());  // a copy that works without a channel

  SingleInstance second;
  EXPECT_EQ(TakeStartChannel(second, {}), StartChannel::Refused);
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  EXPECT_EQ(f.prompts.asked[0].title, "Kalvento - Hinweis");
  EXPECT_TRUE(f.prompts.asked[0].text.startsWith("Kalvento läuft schon."));
}

// Files given to such a copy are not opened anywhere: the box names them, or the learner
// would wait for sessions that never open.
TEST(StartChannelTest, ACopyWhoseLockIsHeldNamesTheFilesItDidNotOpen) {
  test::TempEnv env;
  test::Fakes f;
  SingleInstance running;
  ASSERT_TRUE(running.holdLock());
  const QString refused = QString::fromUtf8(
      "Kalvento läuft schon.\r\n\r\nEin zweites Kalvento kann nicht gleichzeitig mit derselben Sicherungsdatei "
      "arbeiten. Bitte arbeite im Fenster weiter, das schon offen ist.");
  const struct {
    QStringList paths;
    QString text;
  } cases[] = {
      {{}, refused},
      {{"/home/anna/Haus.tvq"},
       refused + "\r\n\r\nDiese Datei wurde deshalb nicht geöffnet:\r\n\r\n/home/anna/Haus.tvq\r\n\r\n"
                 "Öffne sie bitte dort."},
      {{"/home/anna/Haus.tvq", "/home/anna/Zeile\nzwei.tvq"},
       refused + "\r\n\r\nDiese Dateien wurden deshalb nicht geöffnet:\r\n\r\n/home/anna/Haus.tvq\r\n"
                 "/home/anna/Zeile zwei.tvq\r\n\r\nÖffne sie bitte dort. Eine Datei mit einem Zeilenumbruch oder "
                 "Tabulator im Namen musst du vorher umbenennen."},
  };
  for (const auto& c : cases) {
    f.prompts.asked.clear();
    SingleInstance second;
    EXPECT_EQ(TakeStartChannel(second, c.paths), StartChannel::Refused);
    ASSERT_EQ(f.prompts.asked.size(), 1u);
    EXPECT_EQ(f.prompts.asked[0].text, c.text) << c.paths.join(' ').toStdString();
  }
}

TEST(StartChannelTest, TheOnlyCopyListensWithDeliveryHeldAndHoldsTheLock) {
  test::TempEnv env;
  test::Fakes f;
  SingleInstance first;
  QStringList delivered;
  QObject::connect(&first, &SingleInstance::pathsReceived, [&](const QStringList& p) { delivered << p; });
  EXPECT_EQ(TakeStartChannel(first, {}), StartChannel::Run);
  EXPECT_TRUE(first.listening());
  EXPECT_TRUE(f.prompts.asked.empty());
  SingleInstance other;
  EXPECT_FALSE(other.holdLock());  // the lock is the first copy's
  // Nothing handed over reaches the window before it is up.
  EXPECT_TRUE(delivered.isEmpty());
}

TEST(StartChannelTest, StrayTemporariesOfTheKeptFilesAreRemovedAndNothingElse) {
  test::TempEnv env;
  const QString data = env.userFolder();
  const QString config = QFileInfo(env.configFile()).absolutePath() + "/";
  const QStringList strays = {data + ".TVQAutoSave.bak.kalvento-tmp.a1B2c3", data + ".scores.lst.kalvento-tmp.XyZ123",
                              data + ".ScoresStamm.lst.kalvento-tmp.qwerty",
                              config + ".Kalvento.conf.kalvento-tmp.Ab12Cd"};
  // A teacher's own copies, whatever they are called, are none of the program's business.
  const QStringList kept = {data + "TVQAutoSave.bak",        data + "scores.lst.backup",
                            data + "ScoresVokal.lst.Sicher", data + "ScoresStamm.lst.000000",
                            data + "notes.txt.abcdef",       env.configFile(),
                            config + "Kalvento.conf.2024-1"};
  for (const QString& p : strays + kept) test::TempEnv::writeFile(p, "x");
  EXPECT_EQ(RemoveStrayTemporaries(), strays.size());
  for (const QString& p : strays) EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
  for (const QString& p : kept) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
}

namespace {
// A running copy of the program in a thread of its own: it answers on the channel while this
// thread acts as the second copy, whose waits block it.
class RunningCopy {
 public:
  RunningCopy() {
    context_.moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          copy_ = new SingleInstance;
          listening_ = copy_->listen();
          QObject::connect(copy_, &SingleInstance::pathsReceived, copy_, [this](const QStringList& p) {
            QMutexLocker lock(&mutex_);
            received_ << p;
            ++messages_;
          });
          QObject::connect(copy_, &SingleInstance::logRequested, copy_, [this] {
            QMutexLocker lock(&mutex_);
            ++logRequests_;
          });
        },
        Qt::BlockingQueuedConnection);
  }
  ~RunningCopy() {
    QMetaObject::invokeMethod(
        &context_, [this] { delete copy_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  bool listening() const { return listening_; }
  QStringList received() const {
    QMutexLocker lock(&mutex_);
    return received_;
  }
  int messages() const {
    QMutexLocker lock(&mutex_);
    return messages_;
  }
  int logRequests() const {
    QMutexLocker lock(&mutex_);
    return logRequests_;
  }

 private:
  QThread thread_;
  QObject context_;
  SingleInstance* copy_ = nullptr;
  bool listening_ = false;
  mutable QMutex mutex_;
  QStringList received_;
  int messages_ = 0;
  int logRequests_ = 0;
};
}  // namespace

// A second copy ends after the hand-over; what the running copy did not get is named to the
// learner, who would otherwise wait for sessions that never open.
TEST(StartChannelTest, FilesThatCannotBeHandedOverAreNamed) {
  test::TempEnv env;
  test::Fakes f;
  RunningCopy running;
  ASSERT_TRUE(running.listening());

  SingleInstance second;
  const QStringList paths{"/home/anna/Haus.tvq", "/home/anna/Zeile\nzwei.tvq", "/home/anna/mit\tTab.tvq",
                          "/home/anna/Baum.tvq"};
  EXPECT_EQ(TakeStartChannel(second, paths), StartChannel::HandedOver);
  EXPECT_TRUE(test::waitUntil([&] { return running.received().size() == 2; }));
  EXPECT_EQ(running.received(), (QStringList{"/home/anna/Haus.tvq", "/home/anna/Baum.tvq"}));
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  const PromptRequest& r = f.prompts.asked[0];
  EXPECT_EQ(r.title, "Kalvento - Fehler");
  EXPECT_EQ(r.icon, IconWarning);
  EXPECT_EQ(
      r.text,
      "Kalvento läuft schon. Diese Dateien konnten nicht an das offene Kalvento übergeben werden:\r\n\r\n"
      "/home/anna/Zeile zwei.tvq\r\n/home/anna/mit Tab.tvq\r\n\r\n"
      "Öffne sie bitte dort. Eine Datei mit einem Zeilenumbruch oder Tabulator im Namen musst du vorher umbenennen.");
}

// More paths than one message holds, or more bytes, go over in several messages: all arrive.
TEST(StartChannelTest, ManyOrLongPathsAllReachTheRunningCopy) {
  test::TempEnv env;
  test::Fakes f;
  RunningCopy running;
  ASSERT_TRUE(running.listening());
  QStringList many;
  for (int i = 0; i < SingleInstance::kMaxPaths + 44; ++i) many << QStringLiteral("/tmp/Stunde %1.tvq").arg(i);
  QStringList longOnes;
  for (int i = 0; i < 20; ++i) longOnes << "/tmp/" + QString(4000, QChar(u'a' + i)) + ".tvq";  // 80 KB together

  SingleInstance second;
  EXPECT_EQ(TakeStartChannel(second, many + longOnes), StartChannel::HandedOver);
  EXPECT_TRUE(test::waitUntil([&] { return running.received().size() == many.size() + longOnes.size(); }));
  EXPECT_EQ(running.received(), many + longOnes);
  EXPECT_GE(running.messages(), 3);
  EXPECT_TRUE(f.prompts.asked.empty());
}

// "/L" given to a second copy switches the running copy's log on: the second copy only
// writes the header and hands its files over.
TEST(StartChannelTest, LogSwitchReachesTheRunningCopy) {
  test::TempEnv env;
  test::Fakes f;
  RunningCopy running;
  ASSERT_TRUE(running.listening());
  SingleInstance second;
  EXPECT_EQ(TakeStartChannel(second, {"/home/anna/Haus.tvq"}, true), StartChannel::HandedOver);
  EXPECT_TRUE(test::waitUntil([&] { return running.logRequests() == 1 && running.received().size() == 1; }));
  EXPECT_TRUE(f.prompts.asked.empty());
  SingleInstance third;
  EXPECT_EQ(TakeStartChannel(third, {}, false), StartChannel::HandedOver);
  EXPECT_EQ(TakeStartChannel(third, {}, true), StartChannel::HandedOver);
  EXPECT_TRUE(test::waitUntil([&] { return running.logRequests() == 2; }));
  EXPECT_EQ(running.received().size(), 1);
}

// The running copy's side: its log goes on, once.
TEST(CommandLine, ASecondStartWithLogSwitchesTheLogOn) {
  test::TempEnv env;
  test::Fakes f;
  LogOff restore;
  log::setEnabled(false);
  QDir().mkpath(env.userFolder());
  log::setPath(env.userFolder() + "errors.log");
  StartLogForSecondCopy();
  StartLogForSecondCopy();
  EXPECT_TRUE(log::enabled());
  const QString text = text::readFile(env.userFolder() + "errors.log");
  removeExceptionFilter();
  EXPECT_EQ(text.count("switched on by a second start with /L"), 1) << text.toStdString();
  EXPECT_TRUE(f.prompts.asked.empty());
}
