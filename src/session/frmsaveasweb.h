#pragma once
// SaveAsWebDialog, "Sitzung speichern als Webseite": turns the session just saved into a web page.
// It holds the page's options (title and date, page colour or background picture, tile
// colours, font size, frames, draggable tiles and picture), makes the page, opens it in the
// desktop's browser and keeps its 23 options in the settings section "Web" ("Ok" and a page
// made write them).
#include "session/webpage.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QUrl;

namespace kv {

class SaveAsWebDialog : public QDialog {  // FrmSaveAsWeb
  Q_OBJECT
 public:
  explicit SaveAsWebDialog(QWidget* owner = nullptr);

  // Loads the settings on the first call; every call shows the session and page paths anew.
  void activate(const QString& sessionFileName, const QString& webPageFileName);
  // activate() and the modal show; returns when "Ok" or "Abbrechen" hid the dialog.
  void Display(const QString& sessionFileName, const QString& webPageFileName);

  // The page's options as the controls hold them now.
  WebPageOptions pageOptions() const;

  // Files dropped on one of the three path boxes (the first one counts).
  void dropFiles(QLineEdit* box, const QStringList& paths);

  // The Windows colour value a colour swatch shows.
  static quint32 swatchColor(const QWidget* swatch);
  static void setSwatchColor(QWidget* swatch, quint32 windowsColor);

  // How "Webseite ansehen" opens a page; tests replace it so that no browser starts.
  using PageOpener = std::function<bool(const QUrl&)>;
  static void setPageOpener(PageOpener opener);

  // The date a page made now carries (tests fix it).
  static void setToday(std::function<QDate()> today);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  // The parts of the window, each made in its place in the order of the design; the page's
  // group (Frame1) holds the background's and the tiles' groups.
  QWidget* buildFileGroups();
  void buildBackgroundGroup(QWidget* page);
  void buildTileGroup(QWidget* page);
  void buildButtons();
  void connectControls();
  void fitCaptions();
  void LoadWebSettings();
  void saveWebSettings();
  // What the buttons do.
  void makePage();       // cmdMakeWebPage_Click
  void viewPage();       // cmdViewWebpage_Click
  void keepAndClose();   // cmdClose_Click ("Ok")
  void cancel();         // Command2_Click ("Abbrechen")
  void choosePage();     // Command1_Click
  void choosePicture();  // Command5_Click
  // A click on one of the colour swatches.
  void pickColor(QWidget* swatch);
  // What the options show or switch.
  void showPictureOptions();  // chkAddBGPic_Click
  void showCustomColours();   // Option2_Click
  void followMovableTiles();  // ChkMoveable_Click
  void switchPicturePath();   // ChkStripExt_Click
  QString startFolder(const QString& current) const;
  // An existing file chosen in the open dialog titled "Kalvento" + `title`, started beside
  // `startAt`; "" when cancelled.
  QString askForExistingFile(const QString& title, const QString& filter, const QString& startAt);
  // One of the settings in the section "Web": its key, its control and its value when none
  // is stored.
  struct WebSetting {
    const char* key;
    QWidget* control;
    enum Kind { Color, Check, Text, Option } kind;
    const char* fallback;
  };
  // The 23 settings in the order they are read and written.
  std::vector<WebSetting> webSettings() const;

  QLineEdit* sessionBox_;             // TxtInfile
  QLineEdit* pageBox_;                // txtoutfile
  QPushButton* choosePageButton_;     // Command1
  QLineEdit* titleBox_;               // TextWebTitle
  QCheckBox* addDate_;                // ChkAddDate
  QCheckBox* addPicture_;             // chkAddBGPic
  QCheckBox* movePicture_;            // ChkMovePic
  QLineEdit* pictureX_;               // LimitedPosX
  QLineEdit* pictureY_;               // LimitedPosY
  QWidget* pageColour_;               // Picture1
  QLineEdit* pictureBox_;             // txtbgpic
  QPushButton* choosePictureButton_;  // Command5
  QCheckBox* pictureByName_;          // ChkStripExt ("Stutzen")
  QRadioButton* originalColours_;     // Option2(0)
  QRadioButton* customColours_;       // Option2(1)
  QWidget* tileColour_;               // Picture2
  QWidget* textColour_;               // Picture3
  QRadioButton* fontSizes_[6];        // OptFontSize(0..5): +1 ... +5, then the normal size
  QCheckBox* movableTiles_;           // ChkMoveable
  QCheckBox* tileBorder_;             // ChkUseBorder
  QCheckBox* moveTitle_;              // ChkMoveTitle
  QCheckBox* keepTitle_;              // ChkKeepTitle
  QPlainTextEdit* script_;            // TxtMainJava
  QPushButton* makePageButton_;       // cmdMakeWebPage
  // Shown only with a background picture (Label7, Label8, the position boxes, the picture's
  // box, Frame7, ChkMovePic), and only with custom colours (the two swatches, Label1, Label4).
  std::vector<QWidget*> pictureParts_;
  std::vector<QWidget*> customColourParts_;

  bool loaded_ = false;
  // The picture last chosen or dropped, whole path: "Stutzen" shows only its name.
  QString pictureSource_;
};

}  // namespace kv
