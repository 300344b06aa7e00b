// Exports two pages from one session and hands them to the browser test (drag.test.mjs),
// which drives them in headless Chromium through playwright-core with node's own test runner.
#include "session/dragscript.h"
#include "session/webpage.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kv {
namespace {

const char* kSession =
    "[ObjCounter]\r\nNumObjects=3\r\n"
    "[Morpheme1]\r\nType=PREFIX\r\nLeft=40\r\nTop=30\r\nCaption=\"ver\"\r\n"
    "[Morpheme2]\r\nType=TILVEX\r\nLeft=140\r\nTop=30\r\nCaption=\"\xC3\x84hre\"\r\n"
    "[Morpheme3]\r\nType=SUFFIX\r\nLeft=260\r\nTop=90\r\nCaption=\"B\xC3\xA4"
    "cker<&>\"\r\n";

TEST(Browser, ExportedPageInChromium) {
  const QString source = QStringLiteral(KV_SOURCE_DIR "/tests/browser");
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  const QString chromium = qEnvironmentVariable("KV_CHROMIUM", QStringLiteral("/usr/bin/chromium"));
  if (node.isEmpty() || !QFileInfo::exists(chromium) || !QFileInfo::exists(source + "/node_modules/playwright-core"))
    GTEST_SKIP() << "node, Chromium or playwright-core missing: run scripts/setup";

  QTemporaryDir dir;
  const QString session = test::TempEnv::writeFile(dir.filePath("sitzung.tvq"), kSession);
  // The picture lies in a folder with a capital and has a blank in its name: the page must
  // name it exactly as it is.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Bilder")));
  const QString pictureFile = dir.filePath(QStringLiteral("Bilder/Sonne Bild.PNG"));
  QImage picture(240, 160, QImage::Format_RGB32);
  picture.fill(QColor(120, 200, 120));
  ASSERT_TRUE(picture.save(pictureFile, "PNG"));

  WebPageOptions o;
  o.sessionPath = session;
  o.title = QString::fromUtf8("Wörter zum Schieben");
  o.body.script = dragDropScript();
  o.body.addPicture = true;
  o.body.picturePath = pictureFile;  // the whole path, as the picture dialog gives it
  o.body.pictureX = QStringLiteral("420");
  o.body.pictureY = QStringLiteral("260");
  o.movePicture = false;
  o.pagePath = dir.filePath("beweglich.html");
  ASSERT_TRUE(buildWebPage(o, QDate(2026, 12, 13)).written);
  // "Stutzen": the file name alone; the picture is put beside the page, in another folder.
  o.body.picturePath = QStringLiteral("Sonne Bild.PNG");
  o.pictureSource = pictureFile;
  o.body.tilesMovable = false;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Seiten")));
  o.pagePath = dir.filePath("Seiten/fest.html");
  ASSERT_TRUE(buildWebPage(o, QDate(2026, 12, 13)).written);
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("Seiten/Sonne Bild.PNG")));

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KV_PAGE_DIR", dir.path());
  env.insert("KV_CHROMIUM", chromium);
  env.insert("KV_SCREENSHOT", QStringLiteral(KV_BINARY_DIR "/tests/browser-page.png"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(source);
  p.setProcessChannelMode(QProcess::MergedChannels);
  // TAP whatever the Node.js release prefers by default (18 and 20 differ), so the count
  // below reads the same.
  p.start(node, {QStringLiteral("--test"), QStringLiteral("--test-reporter=tap"), QStringLiteral("drag.test.mjs")});
  ASSERT_TRUE(p.waitForFinished(180000)) << "the browser test did not end";
  const QString out = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("# pass 5"))) << out.toStdString();
}

}  // namespace
}  // namespace kv
