/*
 * Saves every setting and then pushes the values the running program does not read live into a
 * SettingsTargets. The save comes first. A partial failure names the unsaved fields in German, a
 * total failure shows the general message, and both release the busy pointer before the message.
 * The pushes then run in a fixed order. A value that cannot be converted, or a picture the target
 * rejects, is logged with its error number, and the remaining pushes still run.
 */
#include "core/applysettings.h"

#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <limits>

namespace kv {
namespace {
const log::Scope kApplySettingsLog("ApplySettings", "Form frmOptions");

// Accepts every value and drops it. Reporting success for the background keeps ApplySettings from
// logging a picture error.
class NoTargets : public SettingsTargets {
 public:
  void setScrollerAllowPan(bool) override {}
  void setScrollerToolTip(const QString&) override {}
  void setScrollerSpeed(int) override {}
  bool setCanvasBackground(const QString&) override { return true; }
  void setTileCount(const QString&) override {}
  void setLevelButton(int) override {}
  void setMaxPlaceTries(qint32) override {}
};
// The name the options dialog shows for a setting, for a box that names it; the key where
// the dialog shows none.
QString fieldName(const QString& key) {
  if (key == QLatin1String("TilvexFile")) return QStringLiteral("Tilvex-Liste für den Start");
  if (key == QLatin1String("BackgroundPicture")) return QStringLiteral("Hintergrund");
  return key;
}
}  // namespace

SettingsTargets& noSettingsTargets() {
  // One shared instance serves every caller.
  static NoTargets none;
  return none;
}

QString settingsNotSavedText(const QString& detail) {
  QString text = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.");
  const QString cause = fileio::lastCauseLines(detail);
  if (!cause.isEmpty()) text += QStringLiteral("\r\n") + cause;
  return text;
}

QStringList ApplySettings(SettingsTargets& t, QWidget* dialog) {
  SettingsStore& s = settings();
  log::Scope("ApplySettings", "Form frmOptions").enter();
  WindowBusyPointer busy(dialog);
  // Logs the error with a fixed number of its own and releases the busy pointer; ApplySettings
  // then goes on with the next value.
  auto fail = [&](int number, int line) {
    kApplySettingsLog.error(number, line);
    busy.release();
  };

  s.FillEmptyDefaults();
  const QStringList failed = s.saveAll();
  // Fewer failed keys than there are keys in saveOrder means a partial save; as many or more means
  // nothing was written. Example: one failed key gives the singular message naming that one field.
  if (!failed.isEmpty() && failed.size() < SettingsStore::saveOrder().size()) {
    // The file was written; only values that cannot be stored were left out.
    busy.release();
    QStringList fields;
    for (const QString& key : failed) fields << QStringLiteral("„") + fieldName(key) + QStringLiteral("“");
    const bool one = fields.size() == 1;
    standardMessage(
        (one ? QStringLiteral("Die Einstellung %1 wurde nicht gespeichert: Der Pfad enthält einen Zeilenumbruch.")
             : QStringLiteral("Die Einstellungen %1 wurden nicht gespeichert: Die Pfade enthalten Zeilenumbrüche."))
                .arg(fields.join(QStringLiteral(", "))) +
            QStringLiteral("\r\nAlle anderen Einstellungen wurden gespeichert."),
        BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), dialog);
  } else if (!failed.isEmpty()) {
    busy.release();
    // The keys are written in one go: none of them is saved, which the headline says.
    standardMessage(settingsNotSavedText(), BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), dialog);
  }

  // Any nonzero state allows panning, but only state 1 sets the tip and only state 0 clears it;
  // any other state leaves the tip as it was.
  const int pan = s.checkState(Setting::ScrollerCanPan);
  t.setScrollerAllowPan(pan != 0);
  if (pan == 1)
    t.setScrollerToolTip(QStringLiteral("Verschieben / Anhalten"));
  else if (pan == 0)
    t.setScrollerToolTip(QString());

  // When toInt16 yields no value, the target keeps its old speed.
  if (auto speed = convert::toInt16(double(s.scrollerSpeed())))
    t.setScrollerSpeed(int(*speed));
  else
    fail(convert::ErrOverflow, 7);

  const QString picture = s.backgroundPicture();
  if (picture.isEmpty()) {
    t.setCanvasBackground(QString());
  } else if (FileExists(picture) && !t.setCanvasBackground(picture)) {
    fail(convert::ErrInvalidPicture, 8);
  }

  t.setTileCount(s.value(Setting::NumTilvex));

  if (auto tries = placeTriesOf(s.maxTriesToPlace()))
    t.setMaxPlaceTries(*tries);
  else
    fail(convert::ErrOverflow, 11);

  // The first of the three difficulty settings that is on picks the button, and with none on, no
  // button is pressed. These settings must follow one another in the Setting enum.
  for (int i = 0; i < 3; ++i) {
    if (s.isOn(Setting(int(Setting::GameDifficult1) + i))) {
      t.setLevelButton(i);
      break;
    }
  }

  return failed;
}

}  // namespace kv
