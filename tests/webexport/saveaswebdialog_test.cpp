// The export dialog: its settings, visibility rules, checks, messages, the page it makes and
// how it opens the page.
#include "session/saveaswebdialog.h"
#include "session/htmlwriter.h"
#include "session/sessionio.h"
#include "session/webexport.h"
#include "support/a11yevents.h"
#include "support/modal.h"

#include "platform/atomicfile.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/sessionhost.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <functional>

namespace kv {
namespace {

// Each test gets a temporary home, fakes that record every message and file dialog and hand out
// queued answers, a folder holding a session with one tile, and A.html beside it as the page path.
class SaveAsWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    // Viewing a page records its URL in opened instead of starting a browser; returning true
    // reports that the page was opened.
    SaveAsWebDialog::setPageOpener([this](const QUrl& u) {
      opened.push_back(u);
      return true;
    });
    // Today is fixed, so a date put on the page is the same on every run.
    SaveAsWebDialog::setToday([] { return QDate(2026, 12, 13); });
    folder = env.home() + QStringLiteral("/Sitzungen");
    QDir().mkpath(folder);
    session =
        test::TempEnv::writeFile(folder + QStringLiteral("/a.tvq"),
                                 "[ObjCounter]\r\nNumObjects=1\r\n[Morpheme1]\r\nType=TILVEX\r\nLeft=5\r\nTop=6\r\n"
                                 "Caption=\"Haus\"\r\n");
    page = folder + QStringLiteral("/A.html");
  }
  void TearDown() override {
    // Both hooks are reset because the opener captures this fixture, which no longer exists once
    // the test ends.
    SaveAsWebDialog::setPageOpener(nullptr);
    SaveAsWebDialog::setToday(nullptr);
  }
  // isHidden, not isVisible: most tests never show the dialog, and isVisible is false for every
  // child of a window that is not shown, while isHidden follows the control's own show and hide
  // calls.
  static bool shown(const QWidget* w) { return !w->isHidden(); }

  test::TempEnv env;
  test::Fakes fakes;
  std::vector<QUrl> opened;
  QString folder, session, page;
};

TEST_F(SaveAsWeb, FirstOpeningReadsDefaultsAndShowsOnlyWhatIsOn) {
  SaveAsWebDialog d;
  d.activate(session, page);
  // With no stored settings the controls get the built-in defaults: white page, black text, the
  // title "Wortbausteine", the sixth font size and the original colours.
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Sitzung speichern als Webseite"));
  EXPECT_EQ(d.controls().sessionBox->text(), session);
  // The session comes from the caller and cannot be edited in the dialog.
  EXPECT_FALSE(d.controls().sessionBox->isEnabled());
  EXPECT_EQ(d.controls().pageBox->text(), page);
  EXPECT_EQ(d.controls().titleBox->text(), QStringLiteral("Wortbausteine"));
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().pageColour), 0xFFFFFFu);
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().textColour), 0u);
  EXPECT_TRUE(d.controls().movableTiles->isChecked());
  EXPECT_TRUE(d.controls().tileBorder->isChecked());
  EXPECT_TRUE(d.controls().pictureByName->isChecked());
  EXPECT_TRUE(d.controls().fontSizes[5]->isChecked());
  EXPECT_TRUE(d.controls().originalColours->isChecked());
  EXPECT_FALSE(shown(d.controls().titleGroup));
  const SaveAsWebDialog::Controls& ui = d.controls();
  const QWidget* pictureControls[] = {ui.pictureXLabel, ui.pictureYLabel,  ui.pictureX,   ui.pictureY,
                                      ui.pictureBox,    ui.pictureButtons, ui.movePicture};
  const QWidget* customColourControls[] = {ui.tileColour, ui.textColour, ui.tileColourLabel, ui.textColourLabel};
  for (const QWidget* w : pictureControls) EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
  // Ticking addPicture shows all seven picture controls, and unticking hides them again.
  d.controls().addPicture->setChecked(true);
  for (const QWidget* w : pictureControls) EXPECT_TRUE(shown(w)) << w->objectName().toStdString();
  d.controls().addPicture->setChecked(false);
  for (const QWidget* w : pictureControls) EXPECT_FALSE(shown(w)) << w->objectName().toStdString();

  for (const QWidget* w : customColourControls) EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
  // The custom scheme shows the tile and text colour pickers and their labels.
  d.controls().customColours->setChecked(true);
  for (const QWidget* w : customColourControls) EXPECT_TRUE(shown(w)) << w->objectName().toStdString();

  d.controls().movableTiles->setChecked(false);
  // With tiles fixed, moveTitle shows as partly checked and cannot be changed; movable again, it
  // comes back unchecked rather than in any earlier state.
  EXPECT_EQ(d.controls().moveTitle->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(d.controls().moveTitle->isEnabled());
  d.controls().movableTiles->setChecked(true);
  EXPECT_EQ(d.controls().moveTitle->checkState(), Qt::Unchecked);
  EXPECT_TRUE(d.controls().moveTitle->isEnabled());
}

// A reader walking the dialog meets each check box by a name of its own, and none of the group
// that never shows.
TEST_F(SaveAsWeb, AReaderTellsTheCheckBoxesApartAndMeetsNoneThatNeverShows) {
  SaveAsWebDialog d;
  d.activate(session, page);
  d.controls().addPicture->setChecked(true);  // both "Mobil" boxes show
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QStringList names;
  // Walks the accessibility tree from the dialog and collects the name of every check box met; the
  // depth limit of 40 ends the walk should the tree loop back on itself.
  std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* a, int depth) {
    if (!a || depth > 40) return;
    if (a->role() == QAccessible::CheckBox) names << a->text(QAccessible::Name);
    for (int i = 0; i < a->childCount(); ++i) walk(a->child(i), depth + 1);
  };
  walk(QAccessible::queryAccessibleInterface(&d), 0);
  EXPECT_TRUE(names.contains(QStringLiteral("Mobil (Hintergrund)"))) << names.join(" | ").toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("Mobil (Morpheme)"))) << names.join(" | ").toStdString();
  // A set of the names as large as the list means no two check boxes share a name.
  EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), names.size()) << names.join(" | ").toStdString();
  // These two captions must never reach a reader.
  EXPECT_FALSE(names.contains(QStringLiteral("<---->")));
  EXPECT_FALSE(names.contains(QStringLiteral("Keep")));
  // The group follows the boxes it belongs to all the same.
  d.controls().movableTiles->setChecked(false);
  // Hidden from the reader or not, moveTitle still follows movableTiles.
  EXPECT_EQ(d.controls().moveTitle->checkState(), Qt::PartiallyChecked);
}

// What does not show is not in the tree a reader walks: the picture's options while "Bild" is
// unticked, the custom colours' controls while the colours are the original ones; ticked, they
// are there, and a reader is told each one that joins or leaves.
TEST_F(SaveAsWeb, AReaderMeetsOnlyTheControlsThatShow) {
  SaveAsWebDialog d;
  d.activate(session, page);
  d.controls().addPicture->setChecked(false);
  d.controls().originalColours->setChecked(true);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // Each object the walk meets by its widget's name; those that do not show apart.
  const auto walk = [&](QStringList* hidden) {
    QStringList met;
    std::function<void(QAccessibleInterface*, int)> down = [&](QAccessibleInterface* a, int depth) {
      if (!a || depth > 40) return;
      if (const auto* w = qobject_cast<const QWidget*>(a->object())) {
        met << w->objectName();
        if (!w->isVisible()) *hidden << w->objectName();
      }
      for (int i = 0; i < a->childCount(); ++i) down(a->child(i), depth + 1);
    };
    down(QAccessible::queryAccessibleInterface(&d), 0);
    return met;
  };
  QStringList hidden;
  QStringList met = walk(&hidden);
  EXPECT_EQ(hidden, QStringList()) << "met without showing";
  // With the picture unticked and the original colours chosen, none of these widgets is met.
  for (const char* name : {"LimitedPosX", "txtbgpic", "ChkMovePic", "Command5", "Picture2", "TxtMainJava"})
    EXPECT_FALSE(met.contains(QLatin1String(name))) << name;
  EXPECT_TRUE(met.contains(QStringLiteral("chkAddBGPic")));
  // The picture's check box sits inside a widget that a reader meets as a group.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(d.controls().addPicture->parentWidget())->role(),
            QAccessible::Grouping);

  // told records the accessibility updates sent from here on.
  test::A11yUpdates told;
  d.controls().addPicture->setChecked(true);
  d.controls().customColours->setChecked(true);
  met = walk(&hidden);
  EXPECT_EQ(hidden, QStringList()) << "met without showing";
  // After ticking both boxes these five are met, and every widget met shows.
  for (const char* name : {"LimitedPosX", "txtbgpic", "ChkMovePic", "Command5", "Picture2"})
    EXPECT_TRUE(met.contains(QLatin1String(name))) << name;
  // Showing the picture box tells a reader exactly once that it was created, and hiding it exactly
  // once that it is gone.
  EXPECT_EQ(told.count(QAccessible::ObjectCreated, d.controls().pictureBox), 1);
  d.controls().addPicture->setChecked(false);
  EXPECT_EQ(told.count(QAccessible::ObjectDestroyed, d.controls().pictureBox), 1);
  // A fresh walk no longer meets the box once it is hidden again.
  EXPECT_FALSE(walk(&hidden).contains(QStringLiteral("txtbgpic")));
  EXPECT_EQ(hidden, QStringList());
}

TEST_F(SaveAsWeb, OkWritesTheTwentyThreeSettingsAndTheNextRunReadsThem) {
  {
    SaveAsWebDialog d;
    d.activate(session, page);
    SaveAsWebDialog::setSwatchColor(d.controls().pageColour, 255);
    d.controls().addPicture->setChecked(true);
    d.controls().pictureBox->setText(QStringLiteral("hof.gif"));
    d.controls().pictureX->setText(QStringLiteral("12"));
    d.controls().fontSizes[0]->setChecked(true);
    d.controls().customColours->setChecked(true);
    d.controls().tileBorder->setChecked(false);
    d.controls().titleBox->setText(QString::fromUtf8("Übung"));
    // Ok stores every setting in the Web section.
    d.controls().okButton->click();
  }
  const QStringList order = {"WebBGColor",          "WebWordBGColor",  "WebWordFColor",
                             "WebAddDate",          "WebStripPicExt",  "WebAddBGPic",
                             "WebMovePic",          "WebPicXPos",      "WebPicYPos",
                             "WebBGPicPath",        "WebMoveWords",    "WebMoveTitle",
                             "WebUseBorderOnWords", "WebUseTitle",     "WebFontUseDefaultSize",
                             "WebFontUsePlus2",     "WebFontUsePlus3", "WebFontUsePlus4",
                             "WebFontUsePlus5",     "WebFontUsePlus1", "WebUseYBQColors",
                             "WebUseCustomColors",  "WebTitle"};
  // After one Ok the section holds exactly these 23 keys, in this order.
  EXPECT_EQ(settingsarea::keys("Web"), order);
  EXPECT_EQ(settingsarea::get("Web", "WebBGColor"), "255");
  // Yes/no settings come in two forms: some are written as 1 or 0, others as True or False, and
  // each key keeps its own form.
  EXPECT_EQ(settingsarea::get("Web", "WebAddBGPic"), "1");
  EXPECT_EQ(settingsarea::get("Web", "WebUseBorderOnWords"), "0");
  EXPECT_EQ(settingsarea::get("Web", "WebFontUsePlus1"), "True");
  EXPECT_EQ(settingsarea::get("Web", "WebFontUseDefaultSize"), "False");
  EXPECT_EQ(settingsarea::get("Web", "WebUseCustomColors"), "True");
  EXPECT_EQ(settingsarea::get("Web", "WebTitle"), QString::fromUtf8("Übung"));

  // A new dialog reads back what was written, down to which controls show.
  SaveAsWebDialog again;
  again.activate(session, page);
  EXPECT_EQ(SaveAsWebDialog::swatchColor(again.controls().pageColour), 255u);
  EXPECT_TRUE(shown(again.controls().pictureBox));
  EXPECT_EQ(again.controls().pictureBox->text(), "hof.gif");
  EXPECT_TRUE(again.controls().fontSizes[0]->isChecked());
  EXPECT_TRUE(shown(again.controls().tileColour));
  EXPECT_FALSE(again.controls().tileBorder->isChecked());
  EXPECT_EQ(again.controls().titleBox->text(), QString::fromUtf8("Übung"));
}

// "Ok" on a full disk: the settings written before stay, the learner is told in German and
// the dialog still closes.
TEST_F(SaveAsWeb, OkOnAFullDiskKeepsTheStoredSettingsAndSaysSo) {
  settingsarea::save("Web", "WebTitle", "Alt");
  SaveAsWebDialog d;
  d.activate(session, page);
  d.controls().titleBox->setText(QStringLiteral("Neu"));
  // ENOSPC makes file writes fail as on a full disk until 0 lifts the failure again.
  fileio::injectWriteFailure(ENOSPC);
  d.controls().okButton->click();
  fileio::injectWriteFailure(0);
  // The dialog is accepted although nothing could be stored.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text,
            "Die Einstellungen der Webseite konnten nicht gespeichert werden.\r\n\r\n"
            "Der Datenträger ist voll.");
  // Nothing is partly replaced: WebTitle keeps "Alt" and none of the other keys is added.
  EXPECT_EQ(settingsarea::get("Web", "WebTitle"), "Alt");
  EXPECT_EQ(settingsarea::keys("Web"), QStringList{"WebTitle"});
}

TEST_F(SaveAsWeb, StoredValuesThatDoNotConvertLeaveTheControls) {
  settingsarea::saveMany(
      "Web",
      {{"WebBGColor", "rot"}, {"WebAddBGPic", "ja"}, {"WebUseYBQColors", "False"}, {"WebUseCustomColors", "False"}});
  SaveAsWebDialog d;
  d.activate(session, page);
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().pageColour), 0xFFFFFFu);
  EXPECT_FALSE(d.controls().addPicture->isChecked());
  // Neither scheme pressed: the page's tiles get no colour.
  EXPECT_FALSE(d.controls().originalColours->isChecked());
  EXPECT_FALSE(d.controls().customColours->isChecked());
  EXPECT_EQ(d.pageOptions().colorScheme, -1);
}

TEST_F(SaveAsWeb, CancelKeepsChangesForTheRunAndWritesNothing) {
  SaveAsWebDialog d;
  d.activate(session, page);
  SaveAsWebDialog::setSwatchColor(d.controls().pageColour, 65535);
  d.controls().pageBox->setText(QStringLiteral("/tmp/anders.html"));
  // Cancel stores no setting.
  d.controls().cancelButton->click();
  EXPECT_TRUE(settingsarea::keys("Web").isEmpty());
  // Activating again keeps the colour changed in this run, while the page box takes the path
  // passed to activate.
  d.activate(session, page);
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().pageColour), 65535u);
  EXPECT_EQ(d.controls().pageBox->text(), page);
}

TEST_F(SaveAsWeb, ChecksBeforeMakingThePage) {
  SaveAsWebDialog d;
  struct Case {
    QString in, out;
    const char* title;
  };
  // A missing or empty session gives one title, a missing page name or one without a web extension
  // another; each case brings exactly one warning.
  const Case cases[] = {
      {QString(), page, "Kalvento - Sitzungsdatei fehlt"},
      {folder + "/fehlt.tvq", page, "Kalvento - Sitzungsdatei fehlt"},
      {session, QString(), "Kalvento - Zieldatei fehlt"},
      {session, folder + "/seite.txt", "Kalvento - Zieldatei fehlt"},
  };
  for (const Case& k : cases) {
    // Prompts are cleared per case, so each case counts only its own.
    fakes.prompts.asked.clear();
    d.activate(k.in, k.out);
    d.controls().makePageButton->click();
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << k.title;
    EXPECT_EQ(fakes.prompts.asked[0].title, QString::fromLatin1(k.title));
    EXPECT_EQ(fakes.prompts.asked[0].icon, IconWarning);
  }
  // After the loop the list holds only the prompt of the last case, the name ending in ".txt".
  EXPECT_EQ(fakes.prompts.asked[0].text, "Bitte gib den Namen der Webseite an, die erstellt werden soll (.html)!");
  // Lower-case extension and ".htm.txt" pass the tests.
  const QString odd = folder + "/seite.htm.txt";
  fakes.prompts.asked.clear();
  d.activate(session, odd);
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + odd);
  // The page is written under the very name given, ".txt" ending and all.
  EXPECT_TRUE(QFileInfo::exists(odd));
}

TEST_F(SaveAsWeb, ExistingPageAsksFirstAndEscMakesThePage) {
  SaveAsWebDialog d;
  d.activate(session, page);
  test::TempEnv::writeFile(page, "alt");
  // Answers are used in order: this Cancel goes to the question whether to replace the page.
  fakes.prompts.answerButton(AnsCancel);
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QString::fromUtf8("Kalvento - Bestätigen"));
  EXPECT_EQ(fakes.prompts.asked[0].buttons, BtnOkCancel);
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Cancel leaves the old page untouched.
  EXPECT_EQ(f.readAll(), QByteArray("alt"));
  f.close();

  // One Ok confirms replacing the page and the next dismisses the success message.
  fakes.prompts.answerButton(AnsOk);
  fakes.prompts.answerButton(AnsOk);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc makes the page rather than closing the dialog; the three prompts are the first question,
  // the second question and the success message.
  QApplication::sendEvent(&d, &esc);
  ASSERT_EQ(fakes.prompts.asked.size(), 3u);
  EXPECT_EQ(fakes.prompts.asked[2].text, "Die Datei wurde gespeichert als " + page);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray html = f.readAll();
  // The session's one tile appears as Word1, together with its drag call and the function that
  // call needs.
  EXPECT_TRUE(html.contains("id= \"Word1\""));
  EXPECT_TRUE(html.contains("SET_DRAGGABLE(CURSOR_POINTER,\"Word1\",\"NO\")"));
  EXPECT_TRUE(html.contains("function SET_DRAGGABLE("));
}

// Enter presses the button that has the focus; from a box or an option it makes the page.
TEST_F(SaveAsWeb, EnterPressesTheFocusedButtonElseMakesThePage) {
  SaveAsWebDialog d;
  d.activate(session, page);
  d.show();
  // Return on the focused Cancel button closes the dialog as rejected, with no prompt and no page.
  QTest::keyClick(d.controls().cancelButton, Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_FALSE(QFileInfo::exists(page));

  d.show();
  // From a text box, Return makes the page, which brings one success message.
  QTest::keyClick(d.controls().titleBox, Qt::Key_Return);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + page);

  // Enter on Ok accepts without making the page again and stores the settings, so the default
  // title is written.
  QTest::keyClick(d.controls().okButton, Qt::Key_Enter);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(settingsarea::get("Web", "WebTitle"), "Wortbausteine");
}

TEST_F(SaveAsWeb, ViewOpensThePageAsAFileWhateverItsNameHolds) {
  SaveAsWebDialog d;
  // The name holds spaces, a semicolon, an ampersand, quotes and a command substitution.
  const QString odd = folder + QStringLiteral("/a b; touch x & 'c' \"d\" $(id).html");
  d.activate(session, odd);
  // With no file at that path nothing is opened and the learner is told to make the page first.
  d.controls().viewPageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Keine Webseite zum Anzeigen");
  EXPECT_EQ(fakes.prompts.asked[0].text, "Bitte erstelle zuerst die Webseite aus einer Sitzung (.tvq)!");
  EXPECT_TRUE(opened.empty());

  test::TempEnv::writeFile(odd, "<html></html>");
  d.controls().viewPageButton->click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].isLocalFile());
  // The opener gets a file URL of the exact path, so every character of the name stays part of the
  // file name.
  EXPECT_EQ(opened[0].toLocalFile(), odd);
  // No file "x" appears, so the command inside the name did not run.
  EXPECT_FALSE(QFileInfo::exists(folder + "/x"));
}

TEST_F(SaveAsWeb, DropsTakeTheFirstFileOfAnAcceptedKind) {
  SaveAsWebDialog d;
  d.activate(session, page);
  d.controls().addPicture->setChecked(true);
  auto* pic = d.controls().pictureBox;
  // Only the first dropped file counts: the tiff is refused with a message naming its format, and
  // the gif after it is not tried.
  d.dropFiles(pic, {"/x/Hof.tiff", "/x/b.gif"});
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text,
            QString::fromUtf8(
                "Bitte wähle ein Bild im Format PNG, JPEG, GIF oder BMP aus!\r\n\r\nDieses Bild hat das Format: tiff"));
  EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Fehler: Format");
  EXPECT_TRUE(pic->text().isEmpty());
  // Extensions match regardless of case; each drop takes its first file, ignores the jpg after it
  // and brings no further message.
  for (const char* file : {"/x/Hof.GIF", "/x/Hof.png", "/x/Hof.jpeg", "/x/Hof.BMP"}) {
    d.dropFiles(pic, {QString::fromLatin1(file), "/x/b.jpg"});
    EXPECT_EQ(pic->text(), file);
  }
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);

  auto* out = d.controls().pageBox;
  d.dropFiles(out, {"/x/Seite.Htm"});
  EXPECT_EQ(out->text(), "/x/Seite.Htm");
  d.dropFiles(out, {"/x/Seite.PDF"});
  // A refused page shows its extension as written, and the box keeps its earlier path.
  EXPECT_EQ(fakes.prompts.asked.back().text,
            QString::fromUtf8("Nur Webseiten (.html oder .htm) werden unterstützt.\r\n\"PDF\""));
  EXPECT_EQ(out->text(), "/x/Seite.Htm");

  // The session box is disabled and takes no drops.
  d.dropFiles(d.controls().sessionBox, {"/x/b.tvq"});
  // The disabled box still holds the session it was given.
  EXPECT_EQ(d.controls().sessionBox->text(), session);
}

TEST_F(SaveAsWeb, FileDialogsStartInAWritableFolderAndStutzenKeepsTheName) {
  SaveAsWebDialog d;
  // When the page's folder cannot be written to, the file dialog starts in one that can, and
  // cancelling leaves the page box unchanged.
  d.activate(session, QStringLiteral("/usr/share/kalvento/x.html"));
  fakes.prompts.answerCancel();
  d.controls().choosePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  const QString start = fakes.prompts.asked[0].args.value("initialDir").toString();
  EXPECT_TRUE(QFileInfo(start).isWritable()) << start.toStdString();
  EXPECT_EQ(fakes.prompts.asked[0].title, QString::fromUtf8("Kalvento - Webseite öffnen"));
  EXPECT_EQ(d.controls().pageBox->text(), "/usr/share/kalvento/x.html");

  d.activate(session, page);
  fakes.prompts.answerCancel();
  d.controls().choosePageButton->click();
  // For a page in a writable folder the file dialog starts in that very folder.
  EXPECT_EQ(fakes.prompts.asked[1].args.value("initialDir").toString(), folder);

  d.controls().addPicture->setChecked(true);
  fakes.prompts.answerFiles({folder + "/Bilder/Hof.GIF"});
  d.controls().choosePictureButton->click();
  EXPECT_EQ(fakes.prompts.asked[2].title, QString::fromUtf8("Kalvento - Bild wählen"));
  // The same pictures as the canvas background takes, PNG first.
  EXPECT_EQ(fakes.prompts.asked[2].args.value("filters").toStringList(),
            QStringList({"Alle Bilder (*.png *.jpg *.jpeg *.gif *.bmp)", "PNG-Bilder (*.png)",
                         "JPEG-Bilder (*.jpg *.jpeg)", "GIF-Bilder (*.gif)", "BMP-Bilder (*.bmp)"}));
  // With pictureByName ticked only the file name goes into the box.
  EXPECT_EQ(d.controls().pictureBox->text(), "Hof.GIF");
  d.controls().pictureByName->setChecked(false);
  fakes.prompts.answerFiles({folder + "/Bilder/Hof.GIF"});
  d.controls().choosePictureButton->click();
  // Unticked, the whole path goes in.
  EXPECT_EQ(d.controls().pictureBox->text(), folder + "/Bilder/Hof.GIF");
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  // "<missing>" marks a file that cannot be read, so it never equals expected bytes, not even
  // empty ones.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// "Stutzen" names the picture by its name: the picture goes beside the page, which then shows
// it; unticking gives the whole path back. A different file of that name is never replaced.
TEST_F(SaveAsWeb, StutzenPutsThePictureBesideThePage) {
  const QString picture = test::TempEnv::writeFile(folder + "/Bilder/Hof.png", "png bytes");
  SaveAsWebDialog d;
  d.activate(session, page);
  d.controls().addPicture->setChecked(true);
  auto* pic = d.controls().pictureBox;
  auto* strip = d.controls().pictureByName;
  fakes.prompts.answerFiles({picture});
  d.controls().choosePictureButton->click();
  EXPECT_EQ(pic->text(), "Hof.png");
  // Unticking brings back the full path of the chosen picture, and ticking again trims it to the
  // name.
  strip->setChecked(false);
  EXPECT_EQ(pic->text(), picture);
  strip->setChecked(true);
  EXPECT_EQ(pic->text(), "Hof.png");

  fakes.prompts.asked.clear();
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + page);
  // Making the page copies the picture beside it byte for byte, and the page names it by file name
  // alone.
  EXPECT_EQ(bytesOf(folder + "/Hof.png"), "png bytes");
  EXPECT_TRUE(bytesOf(page).contains("<img src=\"Hof.png\" border=0>"));

  // Beside the next page lies another picture of that name: it stays, and no success is told.
  const QString other = folder + "/Andere/B.html";
  const QString theirs = test::TempEnv::writeFile(folder + "/Andere/Hof.png", "their picture");
  d.activate(session, other);
  fakes.prompts.asked.clear();
  // The page beside the other picture is not made; the one message says why.
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_FALSE(fakes.prompts.asked[0].text.contains("gespeichert als"));
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QString::fromUtf8("andere Datei mit dem Namen „Hof.png“")))
      << fakes.prompts.asked[0].text.toStdString();
  EXPECT_EQ(bytesOf(theirs), "their picture");
  // No page is written either.
  EXPECT_FALSE(QFileInfo::exists(other));

  // Unticked, the page names the picture where it lies.
  strip->setChecked(false);
  fakes.prompts.asked.clear();
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + other);
  // With the box unticked the img names the picture's own path and nothing is copied, so their
  // picture stays as it was.
  EXPECT_TRUE(bytesOf(other).contains(("<img src=\"" + picture + "\" border=0>").toUtf8()));
  EXPECT_EQ(bytesOf(theirs), "their picture");
}

// The options a page was made with are kept as "Ok" keeps them, also when the dialog is then
// left with "Abbrechen".
TEST_F(SaveAsWeb, MakingAPageKeepsItsOptions) {
  const QString picture = test::TempEnv::writeFile(folder + "/Bilder/Hof.gif", "gif");
  {
    SaveAsWebDialog d;
    d.activate(session, page);
    d.controls().titleBox->setText(QString::fromUtf8("Wörter am Hof"));
    d.controls().addDate->setChecked(true);
    d.controls().addPicture->setChecked(true);
    d.controls().pictureByName->setChecked(false);
    d.controls().pictureBox->setText(picture);
    d.controls().makePageButton->click();
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    ASSERT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + page);
    // Cancel after making the page takes back none of the stored settings.
    d.controls().cancelButton->click();
  }
  // All 23 keys are there although the dialog was cancelled.
  EXPECT_EQ(settingsarea::keys("Web").size(), 23);
  SaveAsWebDialog again;
  again.activate(session, page);
  EXPECT_EQ(again.controls().titleBox->text(), QString::fromUtf8("Wörter am Hof"));
  EXPECT_TRUE(again.controls().addDate->isChecked());
  EXPECT_TRUE(again.controls().addPicture->isChecked());
  EXPECT_FALSE(again.controls().pictureByName->isChecked());
  EXPECT_EQ(again.controls().pictureBox->text(), picture);
}

// The picture's stored path names a file: it stays as written, so that a folder whose name
// writes its umlaut as a letter and a mark (as a zip made on a Mac unpacks) is the one the page
// shows, not its composed twin beside it. The title and the session's captions are text and
// come composed.
TEST_F(SaveAsWeb, AStoredPicturePathIsKeptAsWrittenAndTheTextsComposed) {
  const QString apart = QString::fromUtf8("Wo\xCC\x88rter"), together = QString::fromUtf8("W\xC3\xB6rter");
  // Each folder holds a Hof.png with bytes of its own, so the page can be checked to name only the
  // one written apart.
  const QString picture = test::TempEnv::writeFile(folder + "/" + apart + "/Hof.png", "ours");
  test::TempEnv::writeFile(folder + "/" + together + "/Hof.png", "its twin");
  const QString decomposed = test::TempEnv::writeFile(
      folder + "/" + apart + "/a.tvq",
      ("[ObjCounter]\r\nNumObjects=1\r\n[Morpheme1]\r\nType=TILVEX\r\nLeft=5\r\nTop=6\r\nCaption=\"" + apart + "\"\r\n")
          .toUtf8());
  // The settings file is written directly and reloaded, so the dialog reads the path and the title
  // written apart.
  test::TempEnv::writeFile(env.configFile(), ("[Web]\r\nWebAddBGPic=1\r\nWebStripPicExt=0\r\nWebBGPicPath=" + picture +
                                              "\r\nWebTitle=" + apart + "\r\n")
                                                 .toUtf8());
  settingsarea::reload();
  SaveAsWebDialog d;
  d.activate(decomposed, page);
  // The path comes back as written; the title comes back composed.
  EXPECT_EQ(d.controls().pictureBox->text(), picture);
  EXPECT_EQ(d.controls().titleBox->text(), together);
  d.controls().makePageButton->click();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, "Die Datei wurde gespeichert als " + page);
  const QByteArray made = bytesOf(page);
  EXPECT_TRUE(made.contains(("<img src=\"" + pictureReference(picture) + "\" border=0>").toUtf8()))
      << made.toStdString();
  // The separate mark is kept in the reference, its bytes percent-encoded after the o.
  EXPECT_TRUE(made.contains("o%CC%88rter/Hof.png")) << made.toStdString();
  // The title and the caption as the page writes a composed "ö".
  EXPECT_TRUE(made.contains("<TITLE>W&#246;rter</TITLE>")) << made.toStdString();
  EXPECT_GE(made.count("W&#246;rter"), 2) << made.toStdString();
  // No reference to a lone combining mark appears anywhere in the page.
  EXPECT_FALSE(made.contains("&#776;")) << made.toStdString();
  settingsarea::reload();
  // Reloaded, the settings file still holds the path exactly as written.
  EXPECT_TRUE(bytesOf(env.configFile()).contains(("WebBGPicPath=" + picture + "\r\n").toUtf8()));
}

TEST_F(SaveAsWeb, ColourSwatchTakesTheChosenColour) {
  SaveAsWebDialog d;
  d.activate(session, page);
  PromptAnswer a;
  // The fake colour dialog answers with 0x00FF00.
  a.value = QVariantMap{{"color", 0x00FF00}};
  fakes.prompts.answer(a);
  QTest::mouseClick(d.controls().pageColour, Qt::LeftButton);
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().pageColour), 0x00FF00u);
  // The colour dialog is opened with the swatch's current colour, white.
  EXPECT_EQ(fakes.prompts.asked[0].args.value("color").toInt(), 0xFFFFFF);
  fakes.prompts.answerCancel();
  QTest::mouseClick(d.controls().pageColour, Qt::LeftButton);
  // Cancelling the colour dialog leaves the swatch as it was.
  EXPECT_EQ(SaveAsWebDialog::swatchColor(d.controls().pageColour), 0x00FF00u);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The command first asks where to save the session; here that dialog is cancelled, and the web
// dialog still opens with the last session and page names.
TEST(SaveSessionAsWebpage, SavesFirstThenShowsTheDialogWithTheLastSession) {
  test::TempEnv env;
  test::Fakes fakes;
  test::RegistrySessionHost sessionHost;
  sessionHost.sessionState().SessionFileName = QStringLiteral("/x/alt.tvq");
  sessionHost.sessionState().WebPageFileName = QStringLiteral("/X/ALT.html");
  QWidget owner;
  fakes.prompts.answerCancel();  // the save dialog
  QString shownSession, shownPage;
  // Runs when the dialog shows: reads both boxes, then cancels so the command returns.
  test::whenShown([&](QWidget* w) {
    auto* d = qobject_cast<SaveAsWebDialog*>(w);
    ASSERT_TRUE(d);
    shownSession = d->controls().sessionBox->text();
    shownPage = d->controls().pageBox->text();
    d->controls().cancelButton->click();
  });
  SaveSessionAsWebpage(&sessionHost, owner);
  ASSERT_GE(fakes.prompts.asked.size(), 1u);
  // The first prompt is the save file dialog, asked before the web dialog opens.
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(shownSession, "/x/alt.tvq");
  EXPECT_EQ(shownPage, "/X/ALT.html");
  // After closing, the dialog stays as a hidden child of owner, and saveAsWebDialog finds it.
  ASSERT_NE(saveAsWebDialog(owner), nullptr);
  EXPECT_EQ(saveAsWebDialog(owner)->parentWidget(), &owner);
  EXPECT_TRUE(saveAsWebDialog(owner)->isHidden());
  // The session state belongs to the host and is reset so that later tests start without these
  // names.
  sessionHost.sessionState() = {};
}

// A session that could not be written (full disk, no permission) ends the command after its
// message: no dialog offers the session saved before, so no page lands beside that one.
TEST(SaveSessionAsWebpage, AFailedSaveOpensNoDialog) {
  test::TempEnv env;
  test::Fakes fakes;
  test::RegistrySessionHost sessionHost;
  const QString old =
      test::TempEnv::writeFile(env.home() + QStringLiteral("/alt.tvq"), "[ObjCounter]\r\nNumObjects=0\r\n");
  // A file where the folder should be: no folder can be made there.
  test::TempEnv::writeFile(env.home() + QStringLiteral("/datei"), "x");
  const struct {
    const char* why;
    QString file;
    int error;  // injected write failure, 0 none
  } cases[] = {{"full disk", env.home() + QStringLiteral("/neu.tvq"), ENOSPC},
               {"no folder", env.home() + QStringLiteral("/datei/neu.tvq"), 0}};
  for (const auto& c : cases) {
    sessionHost.sessionState().SessionFileName = old;
    sessionHost.sessionState().WebPageFileName = env.home() + QStringLiteral("/alt.html");
    fakes.prompts.asked.clear();
    fakes.prompts.answerFiles({c.file});
    QWidget owner;
    bool shown = false;
    // Were the dialog to open, it is closed again so that the test ends and says so.
    QTimer watch;
    // Every 5 ms the timer looks for the web dialog as the active modal widget; its loop would
    // keep the timer running while the command waits.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<SaveAsWebDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        d->controls().cancelButton->click();
      }
    });
    watch.start();
    // The failure is injected only around the command and lifted right after it.
    fileio::injectWriteFailure(c.error);
    SaveSessionAsWebpage(&sessionHost, owner);
    fileio::injectWriteFailure(0);
    watch.stop();
    EXPECT_FALSE(shown) << c.why;
    // Exactly two prompts: the save file dialog and the message that saving failed.
    ASSERT_EQ(fakes.prompts.asked.size(), 2u) << c.why;
    EXPECT_EQ(fakes.prompts.asked[1].kind, PromptKind::StandardMessage) << c.why;
    EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith("Die Sitzung (.tvq) konnte nicht gespeichert werden.")) << c.why;
    EXPECT_FALSE(QFileInfo::exists(c.file)) << c.why;
    // The session keeps its old name, so no later run offers the unsaved file.
    EXPECT_EQ(sessionHost.sessionState().SessionFileName, old) << c.why;
    // No page is made beside the old session.
    EXPECT_FALSE(QFileInfo::exists(env.home() + QStringLiteral("/alt.html"))) << c.why;
  }
  // Reset so that later tests start without this session state.
  sessionHost.sessionState() = {};
}

}  // namespace
}  // namespace kv
