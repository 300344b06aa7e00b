#include "core/applysettings.h"

#include "core/corestate.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/eventpump.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/vb.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <limits>

namespace kv {
namespace {
const QString kTail = QStringLiteral(" in procedure ApplySettings of Form frmOptions");

// The busy pointer on the dialog; put back at once when a step fails, as well as at the end.
struct BusyPointer {
  explicit BusyPointer(QWidget* w) : w_(w) {
    if (w_) w_->setCursor(Qt::WaitCursor);
  }
  void release() {
    if (w_) w_->unsetCursor();
  }
  ~BusyPointer() { release(); }
  QPointer<QWidget> w_;
};

// The values go nowhere while no targets are handed over.
class NoTargets : public SettingsTargets {
 public:
  void setScrollerAllowPan(bool) override {}
  void setScrollerToolTip(const QString&) override {}
  void setScrollerSpeed(int) override {}
  bool setCanvasBackground(const QString&) override { return true; }
  void setTileCount(const QString&) override {}
  void setLevelButton(int) override {}
  void setGameMinutes(int) override {}
  void setPreparationMinutes(int) override {}
  void setGameLevel(int) override {}
  void setMaxPlaceTries(qint32) override {}
};
}  // namespace

void setSettingsTargets(SettingsTargets* targets) { coreState().settingsTargets = targets; }
SettingsTargets* settingsTargets() { return coreState().settingsTargets; }

QStringList ApplySettings(QWidget* dialog) {
  SettingsStore& s = settings();
  NoTargets none;
  SettingsTargets& t = settingsTargets() ? *settingsTargets() : none;
  log::entry(QStringLiteral("ApplySettings"), QStringLiteral("frmOptions"));
  BusyPointer busy(dialog);
  auto fail = [&](int number, int line) {
    log::error(number, line, kTail);
    busy.release();
  };

  s.FillEmptyDefaults();
  const QStringList failed = s.saveAll();
  if (!failed.isEmpty()) {
    busy.release();
    const fileio::WriteResult why = fileio::lastFailure();
    standardMessage(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\r\n") +
                        (why ? QString() : QStringLiteral("Ursache: ") + why.reason + QStringLiteral("\r\n")) +
                        QStringLiteral("Nicht gespeichert: ") + failed.join(QStringLiteral(", ")),
                    BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), dialog);
  }

  const int pan = s.check(QStringLiteral("Check1"));
  t.setScrollerAllowPan(pan != 0);
  if (pan == 1) t.setScrollerToolTip(QStringLiteral("Verschieben / Anhalten"));
  else if (pan == 0) t.setScrollerToolTip(QString());

  if (auto speed = vb::toInt16(vb::val(s.text(QStringLiteral("Text9")))))
    t.setScrollerSpeed(int(*speed));
  else
    fail(vb::ErrOverflow, 7);

  const QString picture = s.text(QStringLiteral("Text7"));
  if (picture.isEmpty()) {
    t.setCanvasBackground(QString());
  } else if (FileExists(picture) && !t.setCanvasBackground(picture)) {
    fail(vb::ErrInvalidPicture, 8);
  }

  t.setTileCount(s.text(QStringLiteral("TxtNumTilvex")));

  if (auto m = vb::toInt16(vb::val(s.text(QStringLiteral("Text1")))))
    t.setGameMinutes(int(*m));
  else
    fail(vb::ErrOverflow, 10);
  if (auto m = vb::toInt16(vb::val(s.text(QStringLiteral("Text10")))))
    t.setPreparationMinutes(int(*m));
  else
    fail(vb::ErrOverflow, 10);

  const double tries = std::nearbyint(double(s.number(QStringLiteral("Text15"))) * 1000.0);
  if (tries >= std::numeric_limits<qint32>::min() && tries <= std::numeric_limits<qint32>::max())
    t.setMaxPlaceTries(static_cast<qint32>(tries));
  else
    fail(vb::ErrOverflow, 11);

  for (int i = 0; i < 3; ++i) {
    if (s.option(QStringLiteral("Option2(%1)").arg(i))) {
      t.setLevelButton(i);
      t.setGameLevel(i + 1);
      break;
    }
  }

  DoEvents();
  return failed;
}

}  // namespace kv
