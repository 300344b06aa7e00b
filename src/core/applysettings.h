#pragma once
// Saving the settings record and pushing into the running program the few values that are
// not read live from the record.
#include <QString>

class QWidget;

namespace kv {

// Where the applied values go in the running program. Each main window implements it (its
// controls, the placers, the games' and the copying exercise's ports) and its options
// dialog hands it to ApplySettings.
class SettingsTargets {
 public:
  virtual ~SettingsTargets() = default;
  // The scrolling line of the copying exercise (MsgScroller).
  virtual void setScrollerAllowPan(bool on) = 0;
  virtual void setScrollerToolTip(const QString& tip) = 0;
  // Pixels per tick; the scrolling line itself ignores a value below 1.
  virtual void setScrollerSpeed(int pixels) = 0;
  // The canvas background picture: a path of an existing file, or "" to remove it. Returns
  // false when the file is not a picture (the background then stays as it was).
  virtual bool setCanvasBackground(const QString& path) = 0;
  // The main window's tile-count field Text1.
  virtual void setTileCount(const QString& text) = 0;
  // Presses the main window's level button Option2(index), index 0..2; the button's toggle
  // sets the word game's level.
  virtual void setLevelButton(int index) = 0;
  // The attempt limit of the no-overlap placers.
  virtual void setMaxPlaceTries(qint32 tries) = 0;
};

// Targets that take every value and push it nowhere (a dialog with no window behind it).
SettingsTargets& noSettingsTargets();

// Fills empty fields, writes every key to section "Settings" and pushes the values above
// into `targets`. `dialog` (the options dialog) shows the busy pointer meanwhile. A key
// that cannot be written is logged and reported to the learner. Returns the keys that were
// not saved.
QStringList ApplySettings(SettingsTargets& targets, QWidget* dialog = nullptr);

// The learner's message for settings that could not be written: the cause of the last failed
// write in plain German and in the system's words, else `detail` (why the file could not be
// had at all).
QString settingsNotSavedText(const QString& detail = QString());

}  // namespace kv
