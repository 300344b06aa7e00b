// The pages' buttons: best lists, file choosers, emptying, the level buttons' colour and
// dropping a stem list onto its field.
#include "optionsfixture.h"

#include "platform/log.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <cerrno>

using namespace kv;
using namespace kv::test;

TEST_F(OptionsTest, BestListResetsAskTheGamesAndReadTheListsAgain) {
  press(dlg->buttons().resetWordGameBestList);
  press(dlg->buttons().resetVowelGameBestList);
  press(dlg->buttons().resetMemoryBestLists);
  EXPECT_EQ(host.calls, (QStringList{"resetScores", "readScores", "resetScoresVokal", "readScoresVokal",
                                     "resetMemoryVelgrin(ALL)"}));
  // The resets act at once, not through OK: the dialog's own state is untouched.
  EXPECT_FALSE(dlg->IsChanged());
}

TEST_F(OptionsTest, ChoosingTheStemListStartsAtTheCurrentOneAndTakesTheChosenPath) {
  const QString folder = env->home() + "/Meine Listen";
  const QString list = TempEnv::writeFile(folder + "/neu.txt", "Haus\r\n");
  field(Setting::TilvexFile)->setText(folder + "/alt.txt");
  fakes.prompts.answerFiles({list});
  press(dlg->buttons().chooseStemList);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  const PromptRequest& r = fakes.prompts.asked[0];
  EXPECT_EQ(r.kind, PromptKind::OpenFile);
  EXPECT_EQ(r.title, QString::fromUtf8("Tilvex-Liste für den Start wählen"));
  EXPECT_EQ(r.args.value("initialDir").toString(), folder);
  EXPECT_TRUE(r.args.value("filter").toString().contains("*.txt"));
  EXPECT_EQ(field(Setting::TilvexFile)->text(), list);

  // Cancelled: nothing changes and nothing is shown.
  fakes.prompts.answerCancel();
  press(dlg->buttons().chooseStemList);
  EXPECT_EQ(field(Setting::TilvexFile)->text(), list);
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(dlg->cursor().shape(), Qt::ArrowCursor);
}

// A stem list and a picture chosen in a folder whose name writes its umlaut as a letter and a
// mark (as a zip made on a Mac unpacks) are stored as the dialog gave them and read back so at
// the next opening and the next start: they name that folder, not its composed twin beside it.
TEST_F(OptionsTest, FilesChosenInAFolderWrittenDecomposedAreStoredAndReadAsWritten) {
  const QString apart = env->home() + QString::fromUtf8("/Wo\xCC\x88rter");
  const QString together = env->home() + QString::fromUtf8("/W\xC3\xB6rter");
  const QString list = TempEnv::writeFile(apart + "/text/Natur.txt", "Haus\r\n");
  const QString picture = TempEnv::writeFile(apart + "/Wiese.png", "");
  ASSERT_TRUE(QDir().mkpath(together));
  ASSERT_NE(QFileInfo(apart).canonicalFilePath(), QFileInfo(together).canonicalFilePath());
  ASSERT_FALSE(QFileInfo::exists(together + "/text/Natur.txt"));

  fakes.prompts.answerFiles({list});
  press(dlg->buttons().chooseStemList);
  fakes.prompts.answerFiles({picture});
  press(dlg->buttons().chooseBackgroundPicture);
  pressOk();
  QFile file(env->configFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  for (const QString& line : {"TilvexFile=" + list, "BackgroundPicture=" + picture, "RestoreBGPath=" + apart + "/"})
    EXPECT_TRUE(bytes.contains((line + "\r\n").toUtf8())) << line.toStdString() << "\n" << bytes.toStdString();
  EXPECT_TRUE(targets.calls.contains({"background", picture}));

  // Read again, as the next start and the next opening read them.
  settingsarea::reload();
  settings().GetSettings();
  EXPECT_EQ(settings().tilvexFile(), list);
  EXPECT_EQ(settings().backgroundPicture(), picture);
  EXPECT_TRUE(QFileInfo(settings().tilvexFile()).isFile());
  dlg->GetSettings();
  EXPECT_EQ(field(Setting::TilvexFile)->text(), list);
  fakes.prompts.answerCancel();
  press(dlg->buttons().chooseStemList);
  EXPECT_EQ(fakes.prompts.asked.back().args.value("initialDir").toString(), apart + "/text");
}

TEST_F(OptionsTest, ChoosingAPictureKeepsItsFolderAtOnceEvenWhenTheDialogIsCancelled) {
  const QString pic = TempEnv::writeFile(env->home() + "/Bilder/Sommer Wiese.jpg", "not really");
  fakes.prompts.answerFiles({pic});
  press(dlg->buttons().chooseBackgroundPicture);
  EXPECT_EQ(fakes.prompts.asked[0].title, "Hintergrund für Tilvex wählen");
  // Every picture format the canvas shows is offered, PNG first.
  EXPECT_EQ(fakes.prompts.asked[0].args.value("filters").toStringList().value(0),
            "Alle Bilder (*.png *.jpg *.jpeg *.gif *.bmp)");
  EXPECT_EQ(field(Setting::BackgroundPicture)->text(), pic);
  pressCancel();
  settingsarea::reload();
  EXPECT_EQ(settingsarea::get("Path", "RestoreBGPath"), env->home() + "/Bilder/");
  EXPECT_EQ(field(Setting::BackgroundPicture)->text(), "");
  // The next choice starts in that folder.
  fakes.prompts.answerCancel();
  press(dlg->buttons().chooseBackgroundPicture);
  EXPECT_EQ(fakes.prompts.asked[1].args.value("initialDir").toString(), env->home() + "/Bilder");
}

TEST_F(OptionsTest, ThePicturesEmptyButtonClearsItsFieldAndTheStemListIsEmptiedByKeys) {
  field(Setting::BackgroundPicture)->setText("/a/b.jpg");
  press(dlg->buttons().clearBackgroundPicture);
  EXPECT_EQ(field(Setting::BackgroundPicture)->text(), "");
  EXPECT_EQ(settings().text("BackgroundPicture"), "");
  // The stem list's empty button stays hidden: the learner empties the field itself.
  field(Setting::TilvexFile)->setText("/a/b.txt");
  QTest::keyClick(field(Setting::TilvexFile), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field(Setting::TilvexFile), Qt::Key_Delete);
  EXPECT_EQ(settings().text("TilvexFile"), "");
}

TEST_F(OptionsTest, TheDictionaryPageButtonSaysItIsNotBuiltIn) {
  press(dlg->buttons().tellDictionaryNotBuiltIn);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Diese Funktion ist noch nicht ins Programm eingebaut.");
  EXPECT_EQ(fakes.prompts.asked[0].icon, IconInformation);
}

// In a red as dark (or, on a dark scheme, as light) as the window needs: measured in pixels
// with every button's caption.
TEST_F(OptionsTest, LevelButtonsOnceSetStayRed) {
  const QColor before = levelButton(1)->palette().color(QPalette::WindowText);
  press(dlg->holderOf(Setting::GameDifficult2));
  press(dlg->holderOf(Setting::GameDifficult3));
  const QColor red = levelButton(1)->palette().color(QPalette::WindowText);
  EXPECT_NE(red, before);
  EXPECT_GE(red.red() - red.green(), 128) << red.name().toStdString();
  EXPECT_EQ(red.green(), red.blue()) << red.name().toStdString();
  EXPECT_EQ(levelButton(2)->palette().color(QPalette::WindowText), red);
  // Set by the store as well: level 1 is the default.
  EXPECT_EQ(levelButton(0)->palette().color(QPalette::WindowText), red);
}

namespace {
// Drops `urls` onto `box` as a file manager does; true when the box took the drag.
bool dropOnto(QLineEdit* box, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &drop);
  return enter.isAccepted();
}
}  // namespace

TEST_F(OptionsTest, DroppedStemListsNeedATxtName) {
  const struct {
    QStringList files;
    QString text2;    // expected field afterwards ("" = unchanged)
    QString warning;  // expected warning ("" = none)
  } cases[] = {
      {{"/home/anna/a.txt"}, "/home/anna/a.txt", ""},
      {{"/home/anna/B.TXT", "/home/anna/c.jpg"}, "/home/anna/B.TXT", ""},
      {{"/home/anna/d.Txt"}, "/home/anna/d.Txt", ""},
      // A folder whose umlaut is a letter and a mark stays as it is named.
      {{QString::fromUtf8("/home/anna/Wo\xCC\x88rter/e.txt")},
       QString::fromUtf8("/home/anna/Wo\xCC\x88rter/e.txt"),
       ""},
      {{"/home/anna/bild.jpg"}, "", ".TXT\r\n.jpg"},
      {{"/home/anna.v2/liste"}, "", ".TXT\r\n.v2/liste"},
      {{}, "", ".TXT\r\n."},  // a web address only: no file
  };
  for (const auto& c : cases) {
    field(Setting::TilvexFile)->setText("/old.txt");
    fakes.prompts.asked.clear();
    QList<QUrl> urls;
    for (const QString& f : c.files) urls << QUrl::fromLocalFile(f);
    if (urls.isEmpty()) urls << QUrl("https://example.org/liste.txt");
    EXPECT_TRUE(dropOnto(field(Setting::TilvexFile), urls));
    EXPECT_EQ(field(Setting::TilvexFile)->text(), c.text2.isEmpty() ? "/old.txt" : c.text2);
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(fakes.prompts.asked.empty());
    } else {
      ASSERT_EQ(fakes.prompts.asked.size(), 1u);
      EXPECT_EQ(fakes.prompts.asked[0].text, c.warning);
      EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Fehler: Format");
      EXPECT_EQ(fakes.prompts.asked[0].icon, IconWarning);
    }
  }
}

TEST_F(OptionsTest, AFileDroppedOntoTheFieldArrives) {
  dlg->show();
  QLineEdit* box = field(Setting::TilvexFile);
  EXPECT_TRUE(dropOnto(box, {QUrl::fromLocalFile("/home/anna/Listen/x y.txt")}));
  EXPECT_EQ(box->text(), "/home/anna/Listen/x y.txt");
  dlg->hide();
}

TEST_F(OptionsTest, APictureFolderThatCannotBeSavedIsReportedAndTheSettingsFileStaysWhole) {
  storeSettings("GameTimeOut=9\r\n");
  const QString before = text::readFile(env->configFile());
  const QString pic = TempEnv::writeFile(env->home() + "/Bilder/Wiese.jpg", "not really");
  fakes.prompts.answerFiles({pic});
  {
    WriteFailure full(ENOSPC);
    press(dlg->buttons().chooseBackgroundPicture);
  }
  const auto warnings = asked(PromptKind::StandardMessage);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(
      warnings[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden.\r\nDer Datenträger ist voll."))
      << warnings[0].text.toStdString();
  EXPECT_EQ(text::readFile(env->configFile()), before);
  EXPECT_EQ(field(Setting::BackgroundPicture)->text(), pic);  // the choice itself still counts
}
