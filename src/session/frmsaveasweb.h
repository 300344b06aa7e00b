#pragma once
// FrmSaveAsWeb, "Sitzung speichern als Webseite": turns the session just saved into a web page.
// It holds the page's options (title and date, page colour or background picture, tile
// colours, font size, frames, draggable tiles and picture), makes the page, opens it in the
// desktop's browser and keeps its 23 options in the settings section "Web" ("Ok" and a page
// made write them).
#include "session/webpage.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QUrl;

namespace kv {

class FrmSaveAsWeb : public QDialog {
  Q_OBJECT
 public:
  explicit FrmSaveAsWeb(QWidget* owner = nullptr);

  // Loads the settings on the first call; every call shows the session and page paths anew.
  void activate(const QString& sessionFileName, const QString& webPageFileName);
  // activate() and the modal show; returns when "Ok" or "Abbrechen" hid the dialog.
  void Display(const QString& sessionFileName, const QString& webPageFileName);

  // The page's options as the controls hold them now.
  WebPageOptions pageOptions() const;

  // The buttons' work (the buttons call these).
  void cmdMakeWebPage_Click();
  void cmdViewWebpage_Click();
  void cmdClose_Click();
  void Command2_Click();
  void Command1_Click();
  void Command5_Click();
  // A click on one of the colour swatches Picture1, Picture2, Picture3.
  void pickColor(QWidget* swatch);
  // Files dropped on one of the three path boxes (the first one counts).
  void dropFiles(QLineEdit* box, const QStringList& paths);

  quint32 swatchColor(const QString& name) const;
  void setSwatchColor(const QString& name, quint32 windowsColor);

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
  void fitCaptions();
  void LoadWebSettings();
  void saveWebSettings();
  void chkAddBGPic_Click();
  void Option2_Click();
  void ChkMoveable_Click();
  void ChkStripExt_Click();
  QString startFolder(const QString& current) const;
  // An existing file chosen in the open dialog titled "Kalvento" + `title`, started beside
  // `startAt`; "" when cancelled.
  QString askForExistingFile(const QString& title, const QString& filter, const QString& startAt);
  template <class T>
  T* control(const char* name) const;

  bool loaded_ = false;
  // The picture last chosen or dropped, whole path: "Stutzen" shows only its name.
  QString pictureSource_;
};

}  // namespace kv
