#pragma once
// Saving the settings record and pushing into the running program the few values that are
// not read live from the record. The main window (and whoever owns the shared game values)
// registers where those values go; a target left empty is skipped.
#include <QString>
#include <functional>

class QWidget;

namespace kv {

struct ApplyTargets {
  // The scrolling line of the copying exercise (MsgScroller).
  std::function<void(bool)> setScrollerAllowPan;
  std::function<void(const QString&)> setScrollerToolTip;
  // Pixels per tick; the scrolling line itself ignores a value below 1.
  std::function<void(int)> setScrollerSpeed;
  // The canvas background picture: a path of an existing file, or "" to remove it. Returns
  // false when the file is not a picture (the background then stays as it was).
  std::function<bool(const QString&)> setCanvasBackground;
  // The main window's tile-count field Text1.
  std::function<void(const QString&)> setTileCount;
  // Presses the main window's level button Option2(index), index 0..2.
  std::function<void(int)> setLevelButton;
  // Shared values of the games and of the no-overlap placers.
  std::function<void(int)> setGameMinutes;
  std::function<void(int)> setPreparationMinutes;
  std::function<void(int)> setGameLevel;  // 1..3
  std::function<void(qint32)> setMaxPlaceTries;
};

// The registered targets (kept in the core state; program().reset() clears them).
ApplyTargets& applyTargets();

// Fills empty fields, writes all 62 keys to section "Settings" and pushes the values above
// into the targets. `dialog` (the options dialog) shows the busy pointer meanwhile. A key
// that cannot be written is logged and reported to the learner. Returns the keys that were
// not saved.
QStringList ApplySettings(QWidget* dialog = nullptr);

}  // namespace kv
