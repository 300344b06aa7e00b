#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// Starts the real program as a learner would, in a throw-away home, and waits for its main
// window. The program writes the milliseconds from its entry to the shown main window into
// the file named by KALVENTO_READY_FILE.
TEST(Start, MainWindowComesUpAfterTheSplash) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString ready = home.path() + "/ready";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
  QDir().mkpath(home.path() + "/run");
  QFile::setPermissions(home.path() + "/run",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KALVENTO_READY_FILE", ready);
  env.insert("KALVENTO_WINDOWS_FILE", home.path() + "/windows");

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer t;
  t.start();
  p.start(program, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  while (!QFile::exists(ready) && t.elapsed() < 30000 && p.state() == QProcess::Running)
    QThread::msleep(10);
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
  // The splash sequence waits 300 + 300 + 500 ms and 20 ms for the shadow.
  EXPECT_GE(inside, 1120);
  EXPECT_LT(outside, 15000);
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
// Runs the program until a window with `title` was shown (or 20 s passed); the titles shown.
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
  while (t.elapsed() < 20000 && !titles.contains(title) && p.state() != QProcess::NotRunning) {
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
  EXPECT_TRUE(titlesUntil("Kalvento - Befehlszeilenschalter", {"/?"}, "", "")
                  .contains("Kalvento - Befehlszeilenschalter"));
}
