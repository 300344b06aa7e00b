#pragma once
// "Sarnol - Optionen": the ten settings of the stem game (keys beginning with "Sarnol" in
// section "Settings") and the reset of its best list. Created once and kept hidden between
// openings: the stem game reads four settings live from its controls (no duplicates, list
// mistakes, sounds, game time).
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {
class InputFields;
}

namespace kv::stemgame {

class StemGame;

struct StammSetting {
  const char* key;
  const char* missing;  // value when the key is missing
};
// The ten settings in read and save order.
const std::vector<StammSetting>& StammSettings();
// A stored setting straight from the settings area as a 16-bit number, with its default;
// std::nullopt for a stored text that is not such a number.
std::optional<int> StoredStammNumber(const QString& key);

// The window's controls as its code, a test or a tool reaches them, each bound once as the
// window is built and held only here; the object name each keeps stands beside it.
struct StemGameOptionsControls {
  QGroupBox* settingsFrame = nullptr;      // Frame1
  QLineEdit* randomWordsBox = nullptr;     // Text8
  QLineEdit* pseudoWordsBox = nullptr;     // Text11
  QLineEdit* scrambleWordsBox = nullptr;   // Text1
  QLineEdit* letterMixWordsBox = nullptr;  // Text2
  QLineEdit* gameTimeBox = nullptr;        // Text12
  QCheckBox* showListsBox = nullptr;       // Check6
  QCheckBox* noDuplicatesBox = nullptr;    // Check1
  QCheckBox* showFalseBox = nullptr;       // Check2
  QCheckBox* soundsBox = nullptr;          // Check5
  QCheckBox* toolTipsBox = nullptr;        // Check7
};

class StemGameOptionsDialog : public QDialog {  // frmStammOptions
  Q_OBJECT
 public:
  // The controls, as bound when the window was built.
  const StemGameOptionsControls& controls() const { return c_; }
  explicit StemGameOptionsDialog(StemGame* game, QWidget* parent = nullptr);
  ~StemGameOptionsDialog() override;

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
  // The settings a game must not change while it runs.
  QGroupBox* settingsFrame() const { return c_.settingsFrame; }  // Frame1

 protected:
  void reject() override;  // Esc closes nothing
  void paintEvent(QPaintEvent*) override;

 private:
  // The window's parts: the settings' frame, the games' frame in it, the buttons on `page`,
  // and the controls of the settings bound in the table's order.
  void buildSettingsFrame();
  void buildGamesFrame();
  void buildButtons(QWidget* page);
  void bindSettingControls();
  // A number box with its caption on `parent`, `y` pixels down, taking `maxLength` digits.
  QLineEdit* makeNumber(QWidget* parent, const char* label, const QString& caption, const char* name, int y,
                        int maxLength, int left, int labelWidth);
  // What the buttons do.
  void confirm();        // "OK" (cmdOK_Click)
  void cancel();         // "Abbrechen" (cmdCancel_Click)
  void resetBestList();  // "Bestenliste zurücksetzen" (Command11_Click)
  bool IsChanged() const;
  void CheckEmptyFields();
  void ApplySettings();
  // The value of the setting `k` of StammSettings() as its control shows it.
  QString valueOf(size_t k) const;

  StemGame* game_;
  StemGameOptionsControls c_;
  // The control of each setting, in the order of StammSettings(): a number box or a check box.
  struct SettingControl {
    QLineEdit* number = nullptr;
    QCheckBox* check = nullptr;
  };
  std::array<SettingControl, 10> settingControls_;
  QStringList snapshot_;
  InputFields* textBox_ = nullptr;
  QImage background_;
};

}  // namespace kv::stemgame
