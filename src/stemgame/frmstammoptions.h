#pragma once
// "Sarnol - Optionen": the ten settings of the stem game (keys beginning with "Sarnol" in
// section "Settings") and the reset of its best list. Created once and kept hidden between
// openings: the stem game reads four settings live from its controls (Check1 no duplicates,
// Check2 list mistakes, Check5 sounds, Text12 game time).
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {
class clsTextBox;
}

namespace kv::stemgame {

class StemGame;

struct StammSetting {
  const char* key;
  const char* control;
  const char* missing;  // value when the key is missing
  bool check;           // a check box (else a number box)
};
// The ten settings in read and save order.
const std::vector<StammSetting>& StammSettings();
// A stored setting straight from the settings area as a 16-bit number, with its default;
// std::nullopt for a stored text that is not such a number.
std::optional<int> StoredStammNumber(const QString& key);

class frmStammOptions : public QDialog {
  Q_OBJECT
 public:
  explicit frmStammOptions(StemGame* game, QWidget* parent = nullptr);
  ~frmStammOptions() override;

  void GetSettings();
  void subSnapShot();
  // Opening from the stem game: GetSettings, subSnapShot, modal over `owner`.
  void open(QWidget* owner);
  using QDialog::open;

  // Live values read by the stem game.
  bool showNoDup() const;
  bool showFalse() const;
  bool useSounds() const;
  QString gameTimeText() const;
  QGroupBox* frame1() const { return frame1_; }

  QLineEdit* numberBox(const QString& name) const;
  QCheckBox* checkBox(const QString& name) const;

  void cmdOK_Click();
  void cmdCancel_Click();
  void resetBestList();  // Command11_Click: empties the stem game's best list

 protected:
  void reject() override;  // Esc closes nothing
  void paintEvent(QPaintEvent*) override;

 private:
  bool IsChanged() const;
  void CheckEmptyFields();
  void ApplySettings();
  QString valueOf(const StammSetting& s) const;
  QWidget* controlOf(const StammSetting& s) const;

  StemGame* game_;
  QGroupBox* frame1_ = nullptr;
  QStringList snapshot_;
  clsTextBox* textBox_ = nullptr;
  QImage background_;
};

}  // namespace kv::stemgame
