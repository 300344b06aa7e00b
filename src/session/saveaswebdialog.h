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
class QLabel;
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

  // The window's controls, each bound once as the window is built (the object name beside).
  struct Controls {
    QLineEdit* sessionBox = nullptr;             // TxtInfile
    QLineEdit* pageBox = nullptr;                // txtoutfile
    QPushButton* choosePageButton = nullptr;     // Command1
    QLineEdit* titleBox = nullptr;               // TextWebTitle
    QCheckBox* addDate = nullptr;                // ChkAddDate
    QCheckBox* addPicture = nullptr;             // chkAddBGPic
    QCheckBox* movePicture = nullptr;            // ChkMovePic
    QLineEdit* pictureX = nullptr;               // LimitedPosX
    QLineEdit* pictureY = nullptr;               // LimitedPosY
    QWidget* pageColour = nullptr;               // Picture1
    QLineEdit* pictureBox = nullptr;             // txtbgpic
    QPushButton* choosePictureButton = nullptr;  // Command5
    QCheckBox* pictureByName = nullptr;          // ChkStripExt ("Stutzen")
    QRadioButton* originalColours = nullptr;     // Option2(0)
    QRadioButton* customColours = nullptr;       // Option2(1)
    QWidget* tileColour = nullptr;               // Picture2
    QWidget* textColour = nullptr;               // Picture3
    QRadioButton* fontSizes[6] = {};             // OptFontSize(0..5): +1 ... +5, then the normal size
    QCheckBox* movableTiles = nullptr;           // ChkMoveable
    QCheckBox* tileBorder = nullptr;             // ChkUseBorder
    QCheckBox* moveTitle = nullptr;              // ChkMoveTitle
    QCheckBox* keepTitle = nullptr;              // ChkKeepTitle
    QPlainTextEdit* script = nullptr;            // TxtMainJava
    QPushButton* makePageButton = nullptr;       // cmdMakeWebPage
    QPushButton* viewPageButton = nullptr;       // cmdViewWebpage
    QPushButton* okButton = nullptr;             // cmdClose
    QPushButton* cancelButton = nullptr;         // Command2
    QWidget* titleGroup = nullptr;               // Frame10 (hidden)
    QLabel* pictureXLabel = nullptr;             // Label7
    QLabel* pictureYLabel = nullptr;             // Label8
    QWidget* pictureButtons = nullptr;           // Frame7
    QLabel* tileColourLabel = nullptr;           // Label1
    QLabel* textColourLabel = nullptr;           // Label4
  };
  const Controls& controls() const { return c_; }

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
  // is stored. A box's text is read composed, a file's name (`Path`) as written.
  struct WebSetting {
    const char* key;
    QWidget* control;
    enum Kind { Color, Check, Text, Path, Option } kind;
    const char* fallback;
  };
  // The 23 settings in the order they are read and written.
  std::vector<WebSetting> webSettings() const;

  Controls c_;
  // Shown only with a background picture (Label7, Label8, the position boxes, the picture's
  // box, Frame7, ChkMovePic), and only with custom colours (the two swatches, Label1, Label4),
  // each in its group (Frame4, Frame9), for the eye and for a reader alike.
  QWidget* pictureGroup_ = nullptr;
  std::vector<QWidget*> pictureParts_;
  QWidget* colourGroup_ = nullptr;
  std::vector<QWidget*> customColourParts_;

  bool loaded_ = false;
  // The picture last chosen or dropped, whole path: "Stutzen" shows only its name.
  QString pictureSource_;
};

}  // namespace kv
