#include <gtest/gtest.h>

#include "platform/association.h"
#include "platform/folders.h"
#include "platform/soundplayer.h"
#include "support/privatehome.h"
#include "support/testhome.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// What `cmake --install` puts into a prefix is what a distribution packages and a desktop
// reads: every file is there and the desktop's own checkers accept it.
namespace {
struct ToolRun {
  bool finished = false;
  int code = -1;
  QString output;
};

ToolRun run(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  ToolRun r;
  r.finished = p.waitForFinished(120000);
  if (!r.finished) {
    p.kill();
    p.waitForFinished(5000);
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.output = QString::fromLocal8Bit(p.readAll());
  return r;
}
}  // namespace

// Run as a child with the installed MIME database: prints the type the desktop gives each file.
TEST(InstallProbe, DISABLED_MimeTypes) {
  QMimeDatabase db;
  for (const QString& f : qEnvironmentVariable("KV_PROBE_FILES").split(u'\n'))
    std::printf("%s\n", qPrintable(db.mimeTypeForFile(f).name()));
  std::fflush(stdout);
  std::exit(0);
}

// The build installed into a temporary prefix, as a package's build does it.
class Install : public ::testing::Test {
 protected:
  explicit Install(bool strip = false) : strip_(strip) {}
  void SetUp() override {
    const QString cmake = QStandardPaths::findExecutable("cmake");
    ASSERT_FALSE(cmake.isEmpty()) << "cmake is needed to install";
    ASSERT_TRUE(prefix.isValid());
    QStringList args{"--install", KV_BINARY_DIR, "--prefix", prefix.path()};
    if (strip_) args << "--strip";
    const ToolRun install = run(cmake, args);
    ASSERT_TRUE(install.finished && install.code == 0) << install.output.toStdString();
  }
  QString program() const { return prefix.path() + "/" KV_INSTALL_BINDIR "/kalvento"; }
  // Where the program looks for its sound player: by the path from its own folder.
  QString soundModule() const {
    return QDir::cleanPath(prefix.path() + "/" KV_INSTALL_BINDIR "/" KV_SOUND_MODULE_DIR "/kalvento_sound.so");
  }
  QTemporaryDir prefix;

 private:
  bool strip_;
};

// Installed as a distribution ships it: the debugging information goes into a package of its
// own (and names the sources, as it must).
class StrippedInstall : public Install {
 protected:
  StrippedInstall() : Install(true) {}
};

TEST_F(Install, IntoAPrefixGivesEveryDesktopFileAndTheyValidate) {
  const QString share = prefix.path() + "/" KV_INSTALL_DATAROOTDIR "/";
  const QString doc = share + "doc/kalvento/";
  const QString id = QString::fromLatin1(kv::kDesktopAppId);
  const QString desktop = share + "applications/" + id + ".desktop";
  const QString metainfo = share + "metainfo/" + id + ".metainfo.xml";
  QStringList expected{program(),
                       soundModule(),
                       prefix.path() + "/" KV_INSTALL_DATADIR "/kalvento/text/Hauptbausteine.Txt",
                       desktop,
                       metainfo,
                       share + "mime/packages/" + id + ".xml",
                       share + "icons/hicolor/scalable/apps/" + id + ".svg",
                       share + "icons/hicolor/scalable/mimetypes/application-x-tilvex.svg",
                       doc + "COPYING",
                       doc + "README.md",
                       doc + "README.data",
                       doc + "LICENSES/GPL-2.0-only.txt",
                       doc + "LICENSES/CC0-1.0.txt"};
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = share + QStringLiteral("icons/hicolor/%1x%1/").arg(n);
    expected << folder + "apps/" + id + ".png" << folder + "mimetypes/application-x-tilvex.png";
  }
  for (const QString& f : expected) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
  // Each licence text once (the GPL version 3 is COPYING), and nothing the program does not
  // read in its data folder.
  EXPECT_EQ(QDir(doc + "LICENSES").entryList(QDir::Files).size(), 2);
  EXPECT_FALSE(QFile::exists(prefix.path() + "/" KV_INSTALL_DATADIR "/kalvento/README"));
  QFile licence(doc + "COPYING");
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  EXPECT_TRUE(licence.readAll().contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
  // The installed program names it in its notice where it is: as installed, as Debian's
  // packaging compresses it, or not at all where a package leaves it out for its own
  // copyright file.
  const QString programFolder = QFileInfo(program()).absolutePath();
  EXPECT_EQ(kv::folders::installedLicence(programFolder), QDir::cleanPath(doc + "COPYING"));
  licence.close();
  ASSERT_TRUE(QFile::rename(doc + "COPYING", doc + "COPYING.gz"));
  EXPECT_EQ(kv::folders::installedLicence(programFolder), QDir::cleanPath(doc + "COPYING.gz"));
  ASSERT_TRUE(QFile::remove(doc + "COPYING.gz"));
  EXPECT_EQ(kv::folders::installedLicence(programFolder), QString());

  // The entry starts the program by name with the file, for the type the program's own
  // association button registers, so the two never disagree.
  QFile entry(desktop);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString entryText = QString::fromUtf8(entry.readAll());
  const kv::AssociationNames own = kv::associationNames("Tilvex");
  EXPECT_TRUE(entryText.contains("\nExec=kalvento %f\n"));
  EXPECT_TRUE(entryText.contains("\nIcon=" + id + "\n"));
  EXPECT_TRUE(entryText.contains("\nMimeType=" + own.mimeType + ";\n"));
  EXPECT_TRUE(entryText.contains("\nCategories=Education;Languages;"));

  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (package desktop-file-utils) is needed";
  const ToolRun checked = run(validate, {desktop});
  EXPECT_EQ(checked.code, 0) << checked.output.toStdString();
  // appstreamcli is the distributions' checker; where it is installed it must pass too, with
  // no warning even at its strictest.
  const QString appstream = QStandardPaths::findExecutable("appstreamcli");
  if (!appstream.isEmpty()) {
    const ToolRun meta = run(appstream, {"validate", "--pedantic", "--no-net", metainfo});
    EXPECT_EQ(meta.code, 0) << meta.output.toStdString();
    for (const QString& line : meta.output.split(u'\n'))
      EXPECT_FALSE(line.startsWith("W:") || line.startsWith("E:")) << line.toStdString();
  }
  // A software centre shows the English texts by default and the German ones to German
  // users; the program's window is matched to the entry by its class.
  EXPECT_TRUE(entryText.contains("\nGenericName[de]=Rechtschreib-Lernspiel\n"));
  EXPECT_TRUE(entryText.contains("\nStartupWMClass=Kalvento\n"));
  QFile meta(metainfo);
  ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
  const QString metaText = QString::fromUtf8(meta.readAll());
  EXPECT_TRUE(metaText.contains("<summary>German spelling with word parts</summary>"));
  EXPECT_TRUE(metaText.contains("<summary xml:lang=\"de\">"));
  // No address that does not exist: the project publishes none yet (README, "Packaging").
  EXPECT_FALSE(metaText.contains("http")) << metaText.toStdString();

  // The scalable icons draw every word as outlines: a text element would depend on the fonts
  // of the machine that draws it.
  for (const QString& svg : {share + "icons/hicolor/scalable/apps/" + id + ".svg",
                             share + "icons/hicolor/scalable/mimetypes/application-x-tilvex.svg"}) {
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << svg.toStdString();
    EXPECT_FALSE(f.readAll().contains("<text")) << svg.toStdString();
  }

  // The desktop knows a session by its name and, without the name, by its first line.
  const QString updateMime = QStandardPaths::findExecutable("update-mime-database");
  ASSERT_FALSE(updateMime.isEmpty()) << "update-mime-database (package shared-mime-info) is needed";
  const ToolRun mime = run(updateMime, {"-V", share + "mime"});
  ASSERT_EQ(mime.code, 0) << mime.output.toStdString();
  EXPECT_FALSE(mime.output.contains("Warning", Qt::CaseInsensitive)) << mime.output.toStdString();
  QTemporaryDir files;
  const struct {
    QString name;
    QByteArray text;
    QString type;
  } cases[] = {
      {"Stunde.tvq", "", own.mimeType},
      {"ohne-endung", "[Morpheme1]\r\nType=Stamm\r\nLeft=10\r\n", own.mimeType},
      {"leer", "[ObjCounter]\r\nNumObjects=0\r\n", own.mimeType},
      {"von-windows", "\xEF\xBB\xBF[Morpheme1]\r\nLeft=1\r\n", own.mimeType},
      {"brief", "Liebe Anna,\r\n[Morpheme1]\r\n", "text/plain"},
  };
  QStringList paths, types;
  for (const auto& c : cases) {
    QFile f(files.path() + "/" + c.name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    paths << f.fileName();
    types << c.type;
  }
  QProcessEnvironment env = kv::test::environmentForOneTest();
  env.insert("XDG_DATA_DIRS", share + ":/usr/share");
  env.insert("XDG_DATA_HOME", files.path() + "/nothing");
  env.insert("KV_PROBE_FILES", paths.join(u'\n'));
  const ToolRun probe = run(QCoreApplication::applicationFilePath(),
                            {"--gtest_also_run_disabled_tests", "--gtest_filter=InstallProbe.DISABLED_MimeTypes"}, env);
  ASSERT_EQ(probe.code, 0) << probe.output.toStdString();
  QStringList found;
  for (const QString& line : probe.output.split(u'\n'))
    if (line.contains(u'/') && !line.contains(u' ')) found << line.trimmed();
  EXPECT_EQ(found, types) << probe.output.toStdString();

  // The installed program answers without a display.
  QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
  bare.remove("DISPLAY");
  bare.remove("WAYLAND_DISPLAY");
  bare.remove("QT_QPA_PLATFORM");
  const ToolRun version = run(program(), {"--version"}, bare);
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.output.startsWith("Kalvento " KALVENTO_VERSION "\n")) << version.output.toStdString();
}

// A source folder is named as its packager or developer likes: Debian unpacks a repacked source
// as "kalvento-1.1.8+ds", and projects are often kept below "c++". From there the word material
// installs whole and without its README, which goes with the documentation. Configured without
// tests, as a distribution builds, the build's test step (Debian's dh_auto_test runs it) finds
// nothing to run and succeeds.
TEST(InstallFromAnyFolder, TheWordMaterialWithoutItsReadme) {
  const QString cmake = QStandardPaths::findExecutable("cmake");
  ASSERT_FALSE(cmake.isEmpty()) << "cmake is needed to install";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.path() + "/c++/kalvento-" KALVENTO_VERSION "+ds";
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/c++"));
  ASSERT_TRUE(QFile::link(QStringLiteral(KV_SOURCE_DIR), source));
  const QString build = dir.path() + "/build";
  const ToolRun configure =
      run(cmake, {"-S", source, "-B", build, "-G", KV_CMAKE_GENERATOR, "-DCMAKE_CXX_COMPILER=" KV_CXX_COMPILER,
                  "-DKALVENTO_BUILD_TESTS=OFF", "-DCMAKE_INSTALL_DATADIR=" KV_INSTALL_DATADIR});
  ASSERT_EQ(configure.code, 0) << configure.output.toStdString();
  const ToolRun test = run(cmake, {"--build", build, "--target", "test"});
  EXPECT_EQ(test.code, 0) << test.output.toStdString();
  const QString prefix = dir.path() + "/prefix";
  const ToolRun install = run(cmake, {"--install", build, "--component", "wordmaterial", "--prefix", prefix});
  EXPECT_EQ(install.code, 0) << install.output.toStdString();
  const QString data = prefix + "/" KV_INSTALL_DATADIR "/kalvento/";
  EXPECT_TRUE(QFile::exists(data + "text/Hauptbausteine.Txt"));
  EXPECT_FALSE(QFile::exists(data + "README"));
}

// The manual page in English by default and in German for German users, each naming the
// licence and the folder it is installed in (that of this prefix, as roff writes a path), not
// a file name a distribution may change (Debian's packaging compresses COPYING to COPYING.gz).
TEST_F(Install, ManualPagesInEnglishAndGerman) {
  QString folder = prefix.path() + "/" KV_INSTALL_DATAROOTDIR "/doc/kalvento/";
  const QByteArray docFolder =
      ("\"\\%" + folder.replace(u'-', QStringLiteral("\\-")).replace(u' ', QStringLiteral("\\ ")) + '"').toUtf8();
  const struct {
    QString path;
    const char* heading;
  } pages[] = {{prefix.path() + "/" KV_INSTALL_MANDIR "/man6/kalvento.6", ".SH NAME"},
               {prefix.path() + "/" KV_INSTALL_MANDIR "/de/man6/kalvento.6", ".SH BEZEICHNUNG"}};
  for (const auto& page : pages) {
    QFile f(page.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.path.toStdString();
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains(page.heading)) << page.path.toStdString();
    EXPECT_TRUE(text.contains("GPL-3.0-or-later")) << page.path.toStdString();
    EXPECT_EQ(text.count(docFolder), 2) << page.path.toStdString() << " names not " << docFolder.toStdString();
    EXPECT_FALSE(text.contains("@")) << page.path.toStdString();
  }
}

// Started as installed, with no word material named, the program finds its own below the
// configured data folder and shows its main window.
TEST_F(Install, TheInstalledProgramFindsItsWordMaterial) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("KALVENTO_HOME");
  kv::test::liveIn(env, home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QString ready = home.path() + "/ready";
  env.insert("KALVENTO_READY_FILE", ready);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program(), {});
  ASSERT_TRUE(p.waitForStarted(10000));
  const bool shown = kv::test::waitUntil([&] { return QFile::exists(ready) || p.state() != QProcess::Running; }) &&
                     QFile::exists(ready);
  p.terminate();
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  EXPECT_TRUE(shown) << "no main window; output:\n" << p.readAll().toStdString();
}

// The installed program and its sound player carry no folder of the build machine: a build
// folder named in the program could be removed and then made again by anyone, whose code the
// program would load; and two builds in different folders would differ. Qt's texts are
// UTF-16, so each folder is looked for in both encodings.
TEST_F(StrippedInstall, TheProgramHoldsNoFolderOfTheBuildMachineAndFindsItsSoundPlayer) {
  // The sanitizers' type descriptors name the sources (clang keeps the full path of a lambda
  // there) and their run-time library brings libraries of its own.
  if (kv::test::kSanitizedBuild) GTEST_SKIP() << "a program built with the sanitizers is no program for use";
  const QString module = soundModule();
  for (const QString& file : {program(), module}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    for (const QString& folder : {QStringLiteral(KV_BINARY_DIR), QStringLiteral(KV_SOURCE_DIR)}) {
      const QByteArray utf16(reinterpret_cast<const char*>(folder.utf16()), folder.size() * 2);
      EXPECT_FALSE(bytes.contains(folder.toUtf8())) << file.toStdString() << " names " << folder.toStdString();
      EXPECT_FALSE(bytes.contains(utf16)) << file.toStdString() << " names " << folder.toStdString();
    }
  }
  // The player installed where the program looks for it loads and offers its entry point.
  QLibrary player(module);
  EXPECT_TRUE(player.resolve(KV_SOUND_PLAYER_ENTRY)) << player.errorString().toStdString();

  // A package depends on every library the program names, so it names only those it calls
  // (the dynamic loader, which ldd always lists, aside).
  const QString ldd = QStandardPaths::findExecutable("ldd");
  if (ldd.isEmpty()) return;
  for (const QString& file : {program(), module}) {
    const ToolRun unused = run(ldd, {"-u", "-r", file});
    for (const QString& line : unused.output.split(u'\n'))
      if (line.trimmed().startsWith(u'/')) {
        EXPECT_TRUE(line.contains("/ld-linux")) << file.toStdString() << " names unused " << line.toStdString();
      }
  }
}
