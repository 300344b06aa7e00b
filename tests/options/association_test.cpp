// Registering and removing the session file association in temporary XDG folders.
#include "optionsfixture.h"

#include "platform/association.h"
#include "platform/folders.h"
#include "platform/textcodec.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

using namespace kv;
using namespace kv::test;

namespace {
const QString kProgram = QStringLiteral("/opt/Kal vento \"neu\"/bin/kalvento");

QString read(const QString& path) { return text::readFile(path); }

bool registerOurs(QString* error = nullptr) {
  return CreateFileAssociation("Tilvex", ".tvq", "Tilvex-Sitzung", folders::dataFile("morpheme.png"), QString(), error,
                               kProgram);
}
}  // namespace

TEST(Association, DesktopExecKeepsAPathWithBlanksWhole) {
  EXPECT_EQ(desktopExec("/usr/bin/kalvento"), "\"/usr/bin/kalvento\" %f");
  EXPECT_EQ(desktopExec("/opt/Kal vento/kalvento"), "\"/opt/Kal vento/kalvento\" %f");
  // Quote, dollar, backquote and backslash are escaped; a percent sign is doubled, and such
  // a path is started through env.
  EXPECT_EQ(desktopExec("/a\"b$c`d\\e%f/k"), "env \"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/k\" %f");
  EXPECT_EQ(desktopExec("/usr/bin/kalvento", "  /L  "), "\"/usr/bin/kalvento\" /L");
}

TEST(Association, RegisteringWritesTheTypeTheEntryTheIconAndTheDefault) {
  TempEnv env;
  const QString data = env.home() + "/data", config = env.home() + "/config";
  QString error;
  ASSERT_TRUE(registerOurs(&error)) << error.toStdString();
  const AssociationNames n = associationNames("Tilvex");
  EXPECT_EQ(n.mimeType, "application/x-tilvex");
  EXPECT_EQ(n.mimeFile, data + "/mime/packages/kalvento-tilvex.xml");
  EXPECT_EQ(n.desktopFile, data + "/applications/kalvento-tilvex.desktop");

  const QString xml = read(n.mimeFile);
  EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-tilvex\">"));
  EXPECT_TRUE(xml.contains("<glob pattern=\"*.tvq\"/>"));
  EXPECT_TRUE(xml.contains("<comment>Tilvex-Sitzung</comment>"));
  EXPECT_TRUE(xml.contains("<icon name=\"application-x-tilvex\"/>"));

  const QString desktop = read(n.desktopFile);
  EXPECT_TRUE(desktop.contains("Exec=\"/opt/Kal vento \\\\\"neu\\\\\"/bin/kalvento\" %f\n")) << desktop.toStdString();
  EXPECT_TRUE(desktop.contains("MimeType=application/x-tilvex;\n"));
  EXPECT_TRUE(desktop.contains("Type=Application\n"));
  EXPECT_TRUE(QFileInfo::exists(data + "/icons/hicolor/128x128/mimetypes/application-x-tilvex.png"));

  // The desktop's own checker accepts the entry where it is installed.
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (!validator.isEmpty()) {
    QProcess p;
    p.start(validator, {n.desktopFile});
    ASSERT_TRUE(p.waitForFinished(kv::test::kHangDeadlineMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
  }

  const QString apps = read(config + "/mimeapps.list");
  EXPECT_TRUE(apps.contains("[Default Applications]\napplication/x-tilvex=kalvento-tilvex.desktop;\n"))
      << apps.toStdString();

  // Registering again changes nothing; a moved program gets a new command.
  ASSERT_TRUE(registerOurs());
  EXPECT_EQ(read(n.desktopFile), desktop);
  EXPECT_EQ(read(config + "/mimeapps.list"), apps);
  ASSERT_TRUE(
      CreateFileAssociation("Tilvex", ".tvq", "Tilvex-Sitzung", QString(), QString(), nullptr, "/neu/kalvento"));
  EXPECT_TRUE(read(n.desktopFile).contains("Exec=\"/neu/kalvento\" %f\n"));
}

namespace {
// What the desktop's own library makes of our entry: the default program of our type, and
// the arguments a started program got for `file` ("" when it was not started).
struct DesktopView {
  QString defaultApp;
  QString started;
};
DesktopView askTheDesktop(const AssociationNames& n, const QString& marker, const QString& file) {
  DesktopView v;
  const QString gio = QStandardPaths::findExecutable("gio");
  QProcess p;
  p.start(gio, {"mime", n.mimeType});
  if (!p.waitForFinished(kv::test::kHangDeadlineMs)) return v;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  if (out.contains(QString::fromUtf8(": ") + n.desktopId)) v.defaultApp = n.desktopId;
  QProcess launch;
  launch.start(gio, {"launch", n.desktopFile, file});
  launch.waitForFinished(kv::test::kHangDeadlineMs);
  QElapsedTimer t;
  t.start();
  while (!QFileInfo::exists(marker) && t.elapsed() < kv::test::kHangDeadlineMs) QThread::msleep(20);
  v.started = read(marker).trimmed();
  return v;
}
}  // namespace

// A program in a folder whose name holds a "%" (or other signs of the quoting rules) is
// found and started by the desktop with the session file.
TEST(Association, TheDesktopStartsAProgramWhosePathHoldsSpecialSigns) {
  if (QStandardPaths::findExecutable("gio").isEmpty()) GTEST_SKIP() << "gio is missing (Debian package libglib2.0-bin)";
  TempEnv env;
  const QString marker = env.home() + "/started";
  const QString session = env.home() + "/Stunde 3.tvq";
  TempEnv::writeFile(session, "x");
  // The last: a folder whose umlaut is a letter and a mark, as a zip made on a Mac unpacks.
  for (const QString& folder :
       {QStringLiteral("/100% Deutsch"), QStringLiteral("/a%%b $x \"q\""), QString::fromUtf8("/Wo\xCC\x88rter")}) {
    SCOPED_TRACE(folder.toStdString());
    QFile::remove(marker);
    const QString program = env.home() + folder + "/kalvento";
    // Written beside the marker and renamed: the test, polling for the marker, must never
    // read it between its creation and its text.
    TempEnv::writeFile(program, "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker.toUtf8() + ".part' && mv '" +
                                    marker.toUtf8() + ".part' '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString error;
    ASSERT_TRUE(CreateFileAssociation("Tilvex", ".tvq", "Tilvex Sitzung", QString(), QString(), &error, program))
        << error.toStdString();
    const AssociationNames n = associationNames("Tilvex");
    const DesktopView seen = askTheDesktop(n, marker, session);
    EXPECT_EQ(seen.defaultApp, n.desktopId) << read(n.desktopFile).toStdString();
    EXPECT_EQ(seen.started, session) << read(n.desktopFile).toStdString();
  }
}

// A program path that is not valid UTF-8 reaches the program with replacement characters; an
// entry with that text would start nothing. It is refused, and nothing is written.
TEST_F(OptionsTest, AProgramPathThatCannotBeWrittenIsRefusedWithAMessage) {
  const AssociationNames n = associationNames("Tilvex");
  for (const QString& program :
       {QStringLiteral("/opt/Kalvento-Gr\uFFFD\uFFFDe/kalvento"), QStringLiteral("/opt/a\nb/kalvento")}) {
    SCOPED_TRACE(program.toStdString());
    QString error;
    EXPECT_FALSE(CreateFileAssociation("Tilvex", ".tvq", "Tilvex Sitzung", QString(), QString(), &error, program));
    EXPECT_TRUE(error.startsWith("Der Pfad von Kalvento enthält Zeichen")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(n.desktopFile));

    fakes.prompts.asked.clear();
    dlg->setAssociationProgram(program);
    press(dlg->buttons().registerSessionFiles);
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    const QString text = fakes.prompts.asked[0].text;
    EXPECT_TRUE(
        text.startsWith("Die Sitzungsdateien (.tvq) konnten nicht mit dem Programm verknüpft werden.\r\n"
                        "Der Pfad von Kalvento enthält Zeichen"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u'\n' + QString("b/kalvento")));  // the path stays on one line
    EXPECT_FALSE(QFileInfo::exists(n.desktopFile));
  }
  // A name that really holds that character is a name like any other.
  TempEnv::writeFile(env->home() + "/\uFFFD/kalvento", "#!/bin/sh\n");
  EXPECT_TRUE(CreateFileAssociation("Tilvex", ".tvq", "Tilvex Sitzung", QString(), QString(), nullptr,
                                    env->home() + "/\uFFFD/kalvento"));
}

TEST(Association, ASessionFileResolvesToOurType) {
  if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
    GTEST_SKIP() << "update-mime-database is missing (Debian package shared-mime-info)";
  // The MIME database of this process reads $XDG_DATA_HOME as it is now; the fixture's folder
  // stays in place for the whole program.
  ASSERT_TRUE(registerOurs());
  EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/mime/mime.cache"));
  QMimeDatabase db;
  QElapsedTimer t;
  t.start();
  // The database looks at its caches again only every few seconds.
  QString name;
  while ((name = db.mimeTypeForFile("/tmp/Stunde 3.tvq", QMimeDatabase::MatchExtension).name()) !=
             "application/x-tilvex" &&
         t.elapsed() < kv::test::kHangDeadlineMs)
    QThread::msleep(200);
  EXPECT_EQ(name, "application/x-tilvex");
  EXPECT_EQ(db.mimeTypeForName("application/x-tilvex").comment(), "Tilvex-Sitzung");
  ASSERT_TRUE(RemoveFileAssociation("Tilvex", ".tvq"));
}

TEST(Association, RemovingDeletesOnlyOurEntries) {
  TempEnv env;
  const QString data = env.home() + "/data", config = env.home() + "/config";
  // Another program's entries, one of them for the same type.
  TempEnv::writeFile(data + "/applications/other.desktop", "[Desktop Entry]\nName=Other\nExec=other %f\n");
  TempEnv::writeFile(data + "/mime/packages/other.xml", "<mime-info/>\n");
  TempEnv::writeFile(config + "/mimeapps.list",
                     "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added Associations]\n"
                     "application/x-tilvex=other.desktop;\n");
  ASSERT_TRUE(registerOurs());
  const AssociationNames n = associationNames("Tilvex");
  EXPECT_TRUE(read(config + "/mimeapps.list").contains("application/x-tilvex=kalvento-tilvex.desktop;other.desktop;"));

  QString error;
  ASSERT_TRUE(RemoveFileAssociation("Tilvex", ".tvq", &error)) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(n.mimeFile));
  EXPECT_FALSE(QFileInfo::exists(n.desktopFile));
  EXPECT_FALSE(QFileInfo::exists(data + "/icons/hicolor/128x128/mimetypes/application-x-tilvex.png"));
  EXPECT_TRUE(QFileInfo::exists(data + "/applications/other.desktop"));
  EXPECT_TRUE(QFileInfo::exists(data + "/mime/packages/other.xml"));
  const QString apps = read(config + "/mimeapps.list");
  EXPECT_FALSE(apps.contains("kalvento-tilvex.desktop")) << apps.toStdString();
  EXPECT_TRUE(apps.contains("text/plain=gedit.desktop;"));
  EXPECT_TRUE(apps.contains("application/x-tilvex=other.desktop;"));

  // Nothing registered: nothing changes, nothing fails. A file of our name that we did not
  // write stays.
  TempEnv::writeFile(n.desktopFile, "[Desktop Entry]\nName=Handmade\n");
  ASSERT_TRUE(RemoveFileAssociation("Tilvex", ".tvq"));
  EXPECT_TRUE(QFileInfo::exists(n.desktopFile));
  EXPECT_EQ(read(config + "/mimeapps.list"), apps);
}

// The desktop's files name programs and their entries: registering and removing ours leaves
// every other line of mimeapps.list byte for byte, also a name whose umlaut is a letter and a
// mark, which the desktop finds only as written.
TEST(Association, OtherEntriesKeepTheirNamesAsWritten) {
  TempEnv env;
  const QString config = env.home() + "/config";
  const QByteArray others = "[Default Applications]\ntext/plain=Wo\xCC\x88rterbuch.desktop;\n";
  const QByteArray added =
      "[Added Associations]\napplication/x-tilvex=U\xCC\x88"
      "bung.desktop;\n";
  TempEnv::writeFile(config + "/mimeapps.list", others + "\n" + added);
  const auto bytes = [&] {
    QFile f(config + "/mimeapps.list");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QString program = env.home() + QString::fromUtf8("/Wo\xCC\x88rter/bin/kalvento");
  ASSERT_TRUE(CreateFileAssociation("Tilvex", ".tvq", "Tilvex-Sitzung", QString(), QString(), nullptr, program));
  EXPECT_TRUE(bytes().contains("text/plain=Wo\xCC\x88rterbuch.desktop;\n")) << bytes().toStdString();
  EXPECT_TRUE(
      bytes().contains("application/x-tilvex=kalvento-tilvex.desktop;U\xCC\x88"
                       "bung.desktop;\n"))
      << bytes().toStdString();
  QFile entry(associationNames("Tilvex").desktopFile);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(entry.readAll().contains(("Exec=\"" + program + "\" %f\n").toUtf8()));
  EXPECT_TRUE(ownAssociationPresent("Tilvex"));
  ASSERT_TRUE(RemoveFileAssociation("Tilvex", ".tvq"));
  EXPECT_EQ(bytes(), others + "\n" + added);
}

TEST_F(OptionsTest, TheTwoButtonsRegisterAndRemoveAndAFailureIsReported) {
  const QString data = env->home() + "/data";
  dlg->setAssociationProgram(kProgram);
  // Each button tells the learner what it did, once.
  press(dlg->buttons().registerSessionFiles);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text,
            QString::fromUtf8("Die Sitzungsdateien (.tvq) sind jetzt mit Kalvento verknüpft: "
                              "Ein Doppelklick auf eine Sitzung öffnet sie in Kalvento."));
  EXPECT_EQ(fakes.prompts.asked[0].icon, IconInformation);
  EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento");
  const AssociationNames n = associationNames("Tilvex");
  EXPECT_TRUE(QFileInfo::exists(n.desktopFile));
  fakes.prompts.asked.clear();
  press(dlg->buttons().unregisterSessionFiles);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text,
            QString::fromUtf8("Die Sitzungsdateien (.tvq) sind nicht mehr mit Kalvento verknüpft."));
  EXPECT_EQ(fakes.prompts.asked[0].icon, IconInformation);
  EXPECT_FALSE(QFileInfo::exists(n.desktopFile));
  fakes.prompts.asked.clear();

  // The folder of the desktop entries is a file: registering cannot succeed.
  QDir(data + "/applications").removeRecursively();
  TempEnv::writeFile(data + "/applications", "in the way");
  press(dlg->buttons().registerSessionFiles);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(
      "Die Sitzungsdateien (.tvq) konnten nicht mit dem Programm verknüpft werden."));
  EXPECT_EQ(fakes.prompts.asked[0].icon, IconWarning);

  // Removing cannot rewrite the list of defaults when a folder stands in its place.
  QFile::remove(data + "/applications");
  ASSERT_TRUE(registerOurs());
  const QString apps = env->home() + "/config/mimeapps.list";
  QFile::remove(apps);
  QDir().mkpath(apps);
  fakes.prompts.asked.clear();
  press(dlg->buttons().unregisterSessionFiles);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(
      "Die Verknüpfung der Sitzungsdateien (.tvq) konnte nicht entfernt werden."));
}

// A disk that refuses every write: registering again and removing leave each file that was
// there whole, and the learner is told.
TEST_F(OptionsTest, AFailedWriteLeavesTheAssociationFilesWhole) {
  TempEnv::writeFile(env->home() + "/config/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop;\n");
  ASSERT_TRUE(registerOurs());
  const AssociationNames n = associationNames("Tilvex");
  const QStringList files{n.mimeFile, n.desktopFile, n.mimeAppsFile};
  QStringList before;
  for (const QString& f : files) before << read(f);

  dlg->setAssociationProgram("/usr/games/kalvento-neu");
  // Removing deletes our type and entry before it rewrites the list of defaults: only the
  // list is left to keep whole.
  const struct {
    QAbstractButton* button;
    const char* headline;
    int firstKept;
  } cases[] = {
      {dlg->buttons().registerSessionFiles,
       "Die Sitzungsdateien (.tvq) konnten nicht mit dem Programm verknüpft werden.", 0},
      {dlg->buttons().unregisterSessionFiles,
       "Die Verknüpfung der Sitzungsdateien (.tvq) konnte nicht entfernt werden.", 2},
  };
  for (const auto& c : cases) {
    fakes.prompts.asked.clear();
    {
      WriteFailure full(ENOSPC);
      press(c.button);
    }
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.headline;
    EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(QString::fromUtf8(c.headline) + "\r\nDer Datenträger ist voll."))
        << fakes.prompts.asked[0].text.toStdString();
    for (int i = c.firstKept; i < files.size(); ++i) EXPECT_EQ(read(files[i]), before[i]) << files[i].toStdString();
  }
}

namespace {
// XDG_DATA_DIRS for one test, put back afterwards.
struct DataDirs {
  explicit DataDirs(const QByteArray& value)
      : old_(qgetenv("XDG_DATA_DIRS")), had_(qEnvironmentVariableIsSet("XDG_DATA_DIRS")) {
    qputenv("XDG_DATA_DIRS", value);
  }
  ~DataDirs() {
    if (had_)
      qputenv("XDG_DATA_DIRS", old_);
    else
      qunsetenv("XDG_DATA_DIRS");
  }
  QByteArray old_;
  bool had_;
};
}  // namespace

// An installed Kalvento brings its own association of the session files: the button says so
// instead of writing a second one. A copy run from its build folder (whose folder the desktop
// does not read) still gets the per-user association.
TEST_F(OptionsTest, AnInstalledProgramsAssociationIsNamedNotRepeated) {
  const QString prefix = env->home() + "/usr";
  const QString id = QString::fromLatin1(kDesktopAppId);
  const QString program = TempEnv::writeFile(prefix + "/bin/kalvento", "");
  TempEnv::writeFile(
      prefix + "/share/applications/" + id + ".desktop",
      "[Desktop Entry]\nType=Application\nName=Kalvento\nExec=kalvento %f\nMimeType=application/x-tilvex;\n");
  TempEnv::writeFile(prefix + "/share/mime/packages/" + id + ".xml", "<mime-info/>\n");
  const AssociationNames n = associationNames("Tilvex");
  dlg->setAssociationProgram(program);

  {
    DataDirs dirs("/nowhere:" + QFile::encodeName(prefix) + "/share/");
    EXPECT_EQ(installedAssociation(n.mimeType, program), prefix + "/share/applications/" + id + ".desktop");
    EXPECT_EQ(installedAssociation("text/plain", program), "");
    press(dlg->buttons().registerSessionFiles);
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text,
              "Die Sitzungsdateien (.tvq) sind schon mit Kalvento verknüpft: Das hat die Installation von Kalvento "
              "eingerichtet.");
    EXPECT_EQ(fakes.prompts.asked[0].icon, IconInformation);
    EXPECT_FALSE(QFileInfo::exists(n.desktopFile));
    EXPECT_FALSE(QFileInfo::exists(n.mimeFile));

    // One written before by a copy elsewhere is brought up to date; removing it leaves the
    // installed one, and says so.
    ASSERT_TRUE(registerOurs());
    fakes.prompts.asked.clear();
    press(dlg->buttons().registerSessionFiles);
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith("Die Sitzungsdateien (.tvq) sind jetzt mit Kalvento verknüpft"));
    EXPECT_TRUE(read(n.desktopFile).contains("Exec=\"" + program + "\" %f\n"));
    fakes.prompts.asked.clear();
    press(dlg->buttons().unregisterSessionFiles);
    EXPECT_FALSE(QFileInfo::exists(n.desktopFile));
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith("Die Sitzungsdateien (.tvq) bleiben mit Kalvento verknüpft"));
  }
  fakes.prompts.asked.clear();
  // The desktop does not look in the prefix (the program in a build or test folder).
  DataDirs elsewhere("/usr/local/share:/usr/share");
  EXPECT_EQ(installedAssociation(n.mimeType, program), "");
  press(dlg->buttons().registerSessionFiles);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith("Die Sitzungsdateien (.tvq) sind jetzt mit Kalvento verknüpft"));
  EXPECT_TRUE(QFileInfo::exists(n.desktopFile));
}
