// The main window's start-up: the load sequence and the start-up fill.
#include "canvas/canvasops.h"
#include "canvas/menus.h"
#include "copying/msgscroller.h"
#include "core/brand.h"
#include "core/corestate.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "fill/fillapi.h"
#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "mainwindow/keyfilter.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarpanel.h"
#include "mainwindow/wiring.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/timercomponent.h"
#include "session/sessionapi.h"
#include "tips/picalpha.h"
#include "words/wordsets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace kv {

namespace {

const QString kLoadTail = log::Scope("Form_Load").tail();
const QString kInitTail = log::Scope("ProgInit").tail();

}  // namespace

void MainWindow::prepare() {
  log::Scope("Form_Load").enter();
  cmdLineHandled_ = false;
  fillHostOf(*this).placerState().CancelRequested = false;

  // The command line: a second copy has handed its arguments over before this window was
  // made, so only the session paths of this copy remain.
  if (!haveCommandLine_) commandLinePaths_ = startState().CommandLinePaths;
  if (QLineEdit* hidden = controls_.hiddenText)
    if (!commandLinePaths_.join(QLatin1Char(' ')).trimmed().isEmpty())
      hidden->setText(commandLinePaths_.join(QLatin1Char(' ')));
  cmdLineHandled_ = true;

  // Colours and the tool bar's picture.
  {
    QPalette p = centralWidget()->palette();
    p.setColor(QPalette::Window, QColor(0, 128, 192));
    centralWidget()->setPalette(p);
  }
  toolBar_->paintGradient(-100.0f, 61 | (149 << 8) | (255 << 16), 0xFFFFFF);

  fillHostOf(*this).homeRows().clear();

  settings().GetSettings();

  // The subsystems attach to the controls before anything draws or counts.
  wireSubsystems(*this);
  applyStoredSettings();

  int n = 0;
  if (QLineEdit* text1 = controls_.tileCount) n = std::abs(convert::cint(convert::val(text1->text())));
  layWordMaterial(qMin(n, 32767));
  if (loadEnded_) return;
  finishLoad();
}

// The stored settings into the controls, the placers, the canvas and the copying exercise.
void MainWindow::applyStoredSettings() {
  auto& set = settings();
  if (QLineEdit* text1 = controls_.tileCount) text1->setText(set.value(Setting::NumTilvex));
  if (auto tries = placeTriesOf(set.maxTriesToPlace()))
    fillHostOf(*this).placerState().MaxPlaceTries = *tries;
  else
    log::error(convert::ErrOverflow, 0, kLoadTail);
  board().CanvasInputEnabled = true;

  // The first level setting that is on; with none, the design's level stays.
  for (int i = 0; i < 3; ++i) {
    if (set.isOn(Setting(int(Setting::GameDifficult1) + i))) {
      if (QAbstractButton* b = controls_.levels[i]) b->setChecked(true);
      break;
    }
  }

  PressKindButton(board(), KindAll);

  const QString background = set.backgroundPicture();
  if (FileExists(background)) {
    if (!setCanvasBackground(background)) log::error(convert::ErrInvalidPicture, 20, kLoadTail);
  }

  // The scrolling line stays idle and hidden until the copying exercise starts; its saved
  // properties go to the exercise.
  if (QWidget* scroller = controls_.strip) scroller->setVisible(false);
  {
    CopyingPort& copying = *ports().copying;
    copying.setScrollerEnabled(false);
    copying.setScrollerSpeed(int(set.scrollerSpeed()));
    const int pan = set.checkState(Setting::ScrollerCanPan);
    copying.setScrollerAllowPan(pan != 0);
    if (pan == 1)
      copying.setScrollerToolTip(QStringLiteral("Verschieben / Anhalten"));
    else if (pan == 0)
      copying.setScrollerToolTip(QString());
  }
  if (QWidget* alpha = controls_.tipOverlay) alpha->hide();
}

// After the word material: the menus, the key preview, the tip timers, a backup to restore,
// the buttons' focus and the sessions named on the command line.
void MainWindow::finishLoad() {
  registerMenuCommands();
  CreateMenus(board());

  // Key preview: the window sees every key before the control that has the focus. Only
  // keys: the window's controls report their clicks to the window through their own filters.
  keyFilter_ = new WindowKeyFilter(*this);
  qApp->installEventFilter(keyFilter_);

  // The tip timers exist from here on, idle until something starts them.
  tipTimer_ = new TimerComponent(this);
  tipTimer_->setObjectName(QStringLiteral("TipTimer"));
  tipTimer_->setEnabled(false);
  vokalTipTimer_ = new TimerComponent(this);
  vokalTipTimer_->setObjectName(QStringLiteral("VokalTipTimer"));
  vokalTipTimer_->setEnabled(false);
  connectTipTimers(*this);

  ClearCollBuffer(board());

  CoreState& start = startState();
  if (start.RestoreBackupOnStart) {
    start.RestoreBackupOnStart = false;
    session::RestoreBackup(&sessionHostOf(*this));
  }

  // Buttons the subsystems added take the focus by Tab only, as the window's own do. Only the
  // window's own: the dialogs it owns (the options) keep their own focus behaviour.
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (b->window() == this) b->setFocusPolicy(Qt::TabFocus);
  NameControlsForScreenReaders(this);

  // Session files named on the command line come last, so their tiles replace the rest.
  QLineEdit* hidden = controls_.hiddenText;
  if (hidden && !hidden->text().isEmpty()) {
    const QStringList paths = commandLinePaths_;
    cmdLineHandled_ = false;
    hidden->clear();
    cmdLineHandled_ = true;
    session::OpenSessions(&sessionHostOf(*this), paths);
  }
}

void MainWindow::missingFile(const QString& path) {
  // Noted before the box, so that an end signal that comes while it waits is noted after it.
  noteEndReason(QStringLiteral("Event: File ") + path + QStringLiteral(" missing, ending"));
  standardMessage(
      QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\r\n\r\nIch breche ab...\r\n\r\nSub: ProgInit Line: 0"),
      BtnOk, IconCritical, QStringLiteral("Kalvento - Fehler"), this);
  loadEnded_ = true;
  // The run ends here, not where the log's end is written as the program returns.
  writeEndOfLog(true);
  programExit().exitNow(1);
}

void MainWindow::layWordMaterial(int n) {
  log::Scope("ProgInit").enter();
  auto& ws = wordMaterial();
  auto& cs = board();

  // The stem-list label names the dictionary in use, without folder and ending.
  {
    QString dict = GetOnlyFileName(DictionaryPathFor(ConfiguredStemList()));
    if (dict.endsWith(QLatin1String(".lex"), Qt::CaseInsensitive)) dict.chop(4);
    if (QWidget* label3 = controls_.stemListName) label3->setToolTip(plainToolTip(dict));
  }

  QString missing;
  if (!LoadStartupWordSets(ws, &missing)) {
    missingFile(missing);
    return;
  }

  setWindowTitle(QStringLiteral("Kalvento ") + versionText());
  cs.surface.clear();

  // The home rows are recorded for the refills, then laid with the stems by the same loops
  // the refills use. The field holds at most three characters; a hand-edited value stays
  // within them.
  const int add = int(std::clamp<qint64>(SettingsStore::storedWhole(Setting::AddToSuffixPosition), -99, 999));
  const int d = suffixRowOffset(startState().ScreenResolutionCode);
  LayStartupBoard(fillHostOf(*this), height() + d + 10 * add, n);

  FillKurzLanglist(ws);
}

void WindowSettingsTargets::setScrollerAllowPan(bool on) { w_->ports().copying->setScrollerAllowPan(on); }
void WindowSettingsTargets::setScrollerToolTip(const QString& tip) { w_->ports().copying->setScrollerToolTip(tip); }
void WindowSettingsTargets::setScrollerSpeed(int pixels) { w_->ports().copying->setScrollerSpeed(pixels); }
bool WindowSettingsTargets::setCanvasBackground(const QString& path) { return w_->setCanvasBackground(path); }
void WindowSettingsTargets::setTileCount(const QString& text) {
  if (QLineEdit* e = w_->controls().tileCount) e->setText(text);
}
void WindowSettingsTargets::setLevelButton(int index) {
  // An index beyond the three level buttons chooses none.
  if (index < 0 || index >= int(std::size(w_->controls().levels))) return;
  if (QAbstractButton* b = w_->controls().levels[index]) b->setChecked(true);
}
void WindowSettingsTargets::setMaxPlaceTries(qint32 tries) { fillHostOf(*w_).placerState().MaxPlaceTries = tries; }

bool MainWindow::setCanvasBackground(const QString& path) {
  // Only a file that reads as a picture replaces the background; anything else leaves the
  // canvas as it was, and the caller reports it.
  QImage picture;
  if (!path.isEmpty()) {
    picture.load(path);
    if (picture.isNull()) return false;
  }
  board().surface.setBackground(picture);
  // The tiles go back on top of the new background, with the kind filter that is on.
  if (PressedKind(board()) == KindAll)
    CanvasRedrawAll(board());
  else
    CanvasFilterAndDraw(board());
  return true;
}

}  // namespace kv
