#pragma once
// The options dialog "Optionen": the settings of the settings store on six pages chosen in
// a list bar, left with OK (change test, confirmation, save and apply, or back to the stored
// values) or Abbrechen (back to the stored values). Its setting controls are bound to the
// live settings record both ways: an edit reaches the record at once, and every change of
// the record (loading, filling defaults) shows in the control. The pages' buttons reset the
// games' best lists, choose or empty the stem list and the background picture, and register
// or remove the association of session files.
//
// The controls keep the names the settings, the logs and the tests use (Text2, Command7,
// Option2(0) ...); the code knows each by a member named for what it does, and a press
// reaches what it does only through its control.
//
// Created once by the main window's wiring and kept, hidden between uses; it reopens on the
// page shown last.
#include "core/settingsstore.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace Ui {
class OptionsDialogShell;
}

namespace kv {

class OptionsHost;
class SettingsStore;
class InputFields;

class OptionsDialog : public QDialog {  // frmOptions
  Q_OBJECT
 public:
  explicit OptionsDialog(OptionsHost& host, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // Opening from the main window: the stored values into the controls, the snapshot and the
  // modal dialog. Returns when the dialog hid itself.
  void Open();
  // The snapshot and the modal dialog alone (for an opener that loaded the values itself).
  void showModal();

  void GetSettings();
  void subSnapShot();
  bool IsChanged();

  // The page shown, 1..6.
  int currentPage() const { return page_; }
  // Program path the association's command starts (empty: this program).
  void setAssociationProgram(const QString& path) { associationProgram_ = path; }

  // The window's controls, each bound once as it is built: the control that holds a setting,
  // the buttons (the object name beside), the list bar's page buttons and the pages.
  QWidget* holderOf(Setting setting) const { return holders_.at(size_t(setting)); }
  struct Buttons {
    QAbstractButton* ok = nullptr;                        // cmdOK
    QAbstractButton* cancel = nullptr;                    // cmdCancel
    QAbstractButton* resetWordGameBestList = nullptr;     // Command1
    QAbstractButton* tellDictionaryNotBuiltIn = nullptr;  // Command2
    QAbstractButton* chooseStemList = nullptr;            // Command3
    QAbstractButton* chooseBackgroundPicture = nullptr;   // Command4
    QAbstractButton* clearBackgroundPicture = nullptr;    // Command5
    QAbstractButton* clearStemList = nullptr;             // Command6
    QAbstractButton* registerSessionFiles = nullptr;      // Command7
    QAbstractButton* unregisterSessionFiles = nullptr;    // Command8
    QAbstractButton* resetMemoryBestLists = nullptr;      // Command9
    QAbstractButton* resetVowelGameBestList = nullptr;    // Command10
  };
  const Buttons& buttons() const { return buttons_; }
  const std::vector<QAbstractButton*>& pageButtons() const { return pageButtons_; }
  QStackedWidget* pages() const;

 protected:
  void reject() override;  // Esc and the window's close request act as Abbrechen
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();  // Form_Load
  // The six pages' designed controls, made on the pages in the order of the list bar.
  struct Pages;
  void addPages(Pages& pages);
  void buildBanner();
  void buildListBar(QWidget* bar);
  void connectPresses(const Ui::OptionsDialogShell& shell, const Pages& pages);
  void bindSettings();
  void syncControl(int row);
  void pushControl(int row);
  void paintBanner();
  // Puts the focus on the first control of the page shown that Tab reaches.
  void focusPage();
  // The first control of `page` in the Tab order, whether the page shows or not.
  QWidget* firstControlOf(QWidget* page) const;
  void hideSelf();
  // The page area shows page `index`, 1..6.
  void ShowProperFrame(int index);

  // What the learner's presses do; each is reached only through its control.
  void showPage(int index);         // barMain_ItemClick; 1..6
  void confirmAndClose();           // cmdOK_Click
  void discardAndClose();           // cmdCancel_Click
  void resetWordGameBestList();     // Command1_Click
  void resetMemoryBestLists();      // Command9_Click
  void resetVowelGameBestList();    // Command10_Click
  void tellDictionaryNotBuiltIn();  // Command2_Click
  void chooseStemList();            // Command3_Click
  void chooseBackgroundPicture();   // Command4_Click
  void clearBackgroundPicture();    // Command5_Click
  void clearStemList();             // Command6_Click
  void registerSessionFiles();      // Command7_Click
  void unregisterSessionFiles();    // Command8_Click
  void markLevelButton(int index);  // Option2_Click
  // Files dropped onto the stem list's field (local paths; only the first counts).
  void takeDroppedStemList(const QStringList& files);  // Text2_OLEDragDrop

  OptionsHost& host_;
  SettingsStore& store_;
  std::unique_ptr<InputFields> textBox_;
  QPointer<QStackedWidget> pages_;               // Picture1
  QPointer<QWidget> banner_;                     // picBanner
  QPointer<QLabel> pageDescription_;             // lblSelected
  std::vector<QAbstractButton*> pageButtons_;    // barMain(1) ... barMain(6)
  QLineEdit* stemListField_ = nullptr;           // Text2
  std::array<QRadioButton*, 3> levelButtons_{};  // Option2(0) ... Option2(2)
  std::vector<QWidget*> holders_;                // one control per row of the settings table
  Buttons buttons_;
  QStringList snapshot_;
  int page_ = 0;
  bool syncing_ = false;
  QString associationProgram_;
};

}  // namespace kv
