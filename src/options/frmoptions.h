#pragma once
// The options dialog "Optionen": the settings of the settings store on six pages chosen in
// a list bar, left with OK (change test, confirmation, save and apply, or back to the stored
// values) or Abbrechen (back to the stored values). Its setting controls are bound to the
// live settings record both ways: an edit reaches the record at once, and every change of
// the record (loading, filling defaults) shows in the control. The pages' buttons reset the
// games' best lists, choose or empty the stem list and the background picture, and register
// or remove the association of session files.
//
// Created once by the main window's wiring and kept, hidden between uses; it reopens on the
// page shown last.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace kv {

class OptionsHost;
class SettingsStore;
class clsTextBox;

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  explicit frmOptions(OptionsHost& host, QWidget* parent = nullptr);
  ~frmOptions() override;

  // Opening from the main window: the stored values into the controls, the snapshot and the
  // modal dialog. Returns when the dialog hid itself.
  void Open();
  // The snapshot and the modal dialog alone (for an opener that loaded the values itself).
  void showModal();

  void GetSettings();
  void subSnapShot();
  bool IsChanged();

  // Event handlers, callable by tests as the learner's actions.
  void barMain_ItemClick(int index);  // 1..6
  void cmdOK_Click();
  void cmdCancel_Click();
  void Command1_Click();   // word game best list
  void Command9_Click();   // memory game best lists
  void Command10_Click();  // vowel game best list
  void Command2_Click();   // dictionary page placeholder
  void Command3_Click();   // choose the stem list into Text2
  void Command4_Click();   // choose the background picture into Text7
  void Command5_Click();   // empty Text7
  void Command6_Click();   // empty Text2
  void Command7_Click();   // register the session file association
  void Command8_Click();   // remove it
  void Option2_Click(int index);
  // Files dropped onto Text2 (local paths; only the first counts).
  void Text2_OLEDragDrop(const QStringList& files);

  // The page shown, 1..6.
  int currentPage() const { return page_; }
  // Program path the association's command starts (empty: this program).
  void setAssociationProgram(const QString& path) { associationProgram_ = path; }

 protected:
  void reject() override;  // Esc and the window's close request act as Abbrechen
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Form_Load();
  void ShowProperFrame(const QString& frameName);
  void bindSettings();
  void syncControl(int row);
  void pushControl(int row);
  void paintBanner();
  // Puts the focus on the first control of the page shown that Tab reaches.
  void focusPage();
  void hideSelf();

  OptionsHost& host_;
  SettingsStore& store_;
  std::unique_ptr<clsTextBox> textBox_;
  QPointer<QStackedWidget> pages_;
  QPointer<QWidget> banner_;
  QPointer<QLabel> lblSelected_;
  std::vector<QAbstractButton*> barItems_;
  std::vector<QWidget*> holders_;  // one control per row of the settings table
  QStringList snapshot_;
  int page_ = 0;
  bool syncing_ = false;
  QString associationProgram_;
};

}  // namespace kv
