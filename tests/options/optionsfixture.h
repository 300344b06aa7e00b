#pragma once
// The options dialog over a fresh settings area, with scripted prompts and a host that
// records what the dialog asked of the program around it.
#include "core/applysettings.h"
#include "core/settingsstore.h"
#include "options/optionsdialog.h"
#include "options/optionshost.h"
#include "platform/ini.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <memory>

namespace kv::test {

// What the options window asks before it takes changes.
inline const QString kConfirm =
    QString::fromUtf8("Es wurden Änderungen vorgenommen.\r\rWillst du die Änderungen bestätigen?");

// Where applied values go, as calls with their values ("maxTries" 12000 ...).
class RecordingTargets : public SettingsTargets {
 public:
  void setScrollerAllowPan(bool on) override { calls.append({"pan", on}); }
  void setScrollerToolTip(const QString& tip) override { calls.append({"tip", tip}); }
  void setScrollerSpeed(int pixels) override { calls.append({"speed", pixels}); }
  bool setCanvasBackground(const QString& path) override {
    calls.append({"background", path});
    return true;
  }
  void setTileCount(const QString& text) override { calls.append({"tiles", text}); }
  void setLevelButton(int index) override { calls.append({"levelButton", index}); }
  void setMaxPlaceTries(qint32 tries) override { calls.append({"maxTries", tries}); }
  QList<QPair<QString, QVariant>> calls;
};

class RecordingOptionsHost : public OptionsHost {
 public:
  SettingsTargets& settingsTargets() override { return targets; }
  void recallFilter(int kind) override { calls << QStringLiteral("recallFilter(%1)").arg(kind); }
  void resetScores() override { calls << QStringLiteral("resetScores"); }
  void readScores() override { calls << QStringLiteral("readScores"); }
  void resetScoresVokal() override { calls << QStringLiteral("resetScoresVokal"); }
  void readScoresVokal() override { calls << QStringLiteral("readScoresVokal"); }
  void resetMemoryVelgrin(const QString& kind) override { calls << QStringLiteral("resetMemoryVelgrin(%1)").arg(kind); }
  QStringList calls;
  RecordingTargets targets;
};

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = std::make_unique<TempEnv>();
    settings().GetSettings();
    dlg = std::make_unique<OptionsDialog>(host);
  }
  void TearDown() override {
    dlg.reset();
    env.reset();
    settingsarea::reload();
  }

  template <class T = QWidget>
  T* control(const QString& name) const {
    T* w = dlg->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // The field that holds `setting`.
  QLineEdit* field(Setting setting) const {
    auto* f = qobject_cast<QLineEdit*>(dlg->holderOf(setting));
    EXPECT_NE(f, nullptr) << int(setting);
    return f;
  }
  // The field named in the settings table, for the tests of the binding by those names.
  QLineEdit* field(const QString& holder) const { return control<QLineEdit>(holder); }
  // The level button of level `index` + 1.
  QRadioButton* levelButton(int index) const {
    constexpr Setting levels[] = {Setting::GameDifficult1, Setting::GameDifficult2, Setting::GameDifficult3};
    return qobject_cast<QRadioButton*>(dlg->holderOf(levels[index]));
  }
  void barMainClick(int item) { dlg->pageButtons().at(size_t(item - 1))->click(); }
  // Presses a button as the learner does: on its page, shown first.
  void press(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    ASSERT_NE(button, nullptr);
    QStackedWidget* pages = dlg->pages();
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(button)) barMainClick(i + 1);
    EXPECT_TRUE(button->isVisibleTo(dlg.get())) << button->objectName().toStdString() << " is hidden";
    button->click();
  }
  void pressOk() { press(dlg->buttons().ok); }
  void pressCancel() { press(dlg->buttons().cancel); }

  // Writes [Settings] of the settings file and loads it as an opening does.
  void storeSettings(const QString& body) {
    TempEnv::writeFile(env->configFile(), ("[Settings]\r\n" + body).toUtf8());
    settingsarea::reload();
    dlg->GetSettings();
    dlg->subSnapShot();
  }
  bool settingsFileWritten() const { return QFileInfo::exists(env->configFile()); }
  // What the settings file holds for a key of "Settings" (read from disk, not the cache).
  QString stored(const QString& key) const {
    return IniDocument::fromFile(env->configFile()).value(QStringLiteral("Settings"), key);
  }
  bool storedHas(const QString& key) const {
    return IniDocument::fromFile(env->configFile()).hasKey(QStringLiteral("Settings"), key);
  }

  // The requests of one kind the prompts were asked.
  std::vector<PromptRequest> asked(PromptKind kind) const { return fakes.prompts.askedOf(kind); }

  std::unique_ptr<TempEnv> env;
  Fakes fakes;
  RecordingOptionsHost host;
  RecordingTargets& targets = host.targets;
  std::unique_ptr<OptionsDialog> dlg;
};

}  // namespace kv::test
