// The main window's life-cycle events, its window-wide keys, the small tool-bar commands and
// the shut-down.
#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "copying/msgscroller.h"
#include "core/aboutbox.h"
#include "core/buttonkeys.h"
#include "core/corestate.h"
#include "core/exceptionfilter.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "fill/fillcommands.h"
#include "fill/fillops.h"
#include "finder/finderdialog.h"
#include "games/memorygamewindow.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarpanel.h"
#include "mainwindow/wiring.h"
#include "options/optionsdialog.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/keysback.h"
#include "platform/log.h"
#include "platform/menucomponent.h"
#include "platform/picturefiles.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "platform/timercomponent.h"
#include "stemgame/stemgamedialog.h"
#include "words/dropper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace kv {

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    const bool r = QMainWindow::event(e);
    activate();
    return r;
  }
  // A desktop without a window manager never activates a new window by itself; the first
  // activation (welcome note, tip timer) must not wait for a click.
  if (e->type() == QEvent::Show && !activated_) keysback::toWindow(this);
  return QMainWindow::event(e);
}

void MainWindow::activate() {
  if (unloaded_) return;
  CanvasRedrawAll(board());
  if (activated_) return;
  activated_ = true;

  if (settings().showWelcomeMsg()) {
    welcome_->move(welcome_->x(), toolBar_->y() - welcome_->height());
    welcome_->show();
    welcome_->raise();
    // The greeting sounds half a second after the note has appeared.
    if (SettingsStore::storedSet(Setting::SoundOnActions)) clock().singleShot(500, this, [] { PlayResSound(117); });
  }
  // The learner can type a word from the start: the word box has the focus, not the note or
  // the first control of the tab chain.
  if (QWidget* box = controls_.wordBox; box && box->isEnabled() && box->isVisible())
    box->setFocus(Qt::ActiveWindowFocusReason);
  const MenuFlags flags = CurrentMenuFlags(board());
  if (!flags.GameRunning && settings().useLexTip() && tipTimer_) {
    tipTimer_->setInterval(convert::cint(double(settings().tipTime()) * 1000.0));
    tipTimer_->setEnabled(true);
  }
}

void MainWindow::closeWelcomeNote() { welcome_->hide(); }

int MainWindow::toolBarHeight() const { return toolBar_->height(); }

void MainWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  layOut();
}

void MainWindow::layOut() {
  if (!canvasWidget_ || !toolBar_) return;
  const QSize inner = size();
  QWidget* label2 = controls_.aboutLabel;
  const int strip = label2 ? label2->height() : 14;
  // The canvas reaches under the tool bar, which lies over its lower part. A window narrower
  // than the tool bar's controls (a small screen, a large scale) gets them in two rows, from
  // the stem button on.
  canvasWidget_->setGeometry(0, 0, inner.width(), qMax(0, inner.height() - strip));
  const int barHeight = toolBar_->fitWidth(inner.width(), controls_.stemButton);
  toolBar_->setGeometry(0, inner.height() - barHeight, inner.width(), barHeight);
  // The welcome note keeps its designed column where the window has the room and moves left
  // just enough to stay whole where it has not; it stands on the tool bar, which may have
  // grown.
  const int noteLeft = std::clamp(inner.width() - welcome_->width(), 0, convert::twipsToPixels(6720));
  welcome_->move(noteLeft, welcome_->isVisible() ? std::max(0, toolBar_->y() - welcome_->height()) : welcome_->y());
  // The home rows and the first stems were laid for the designed window; where the canvas
  // shows less (a small screen, a large scale) they move into what it shows above the tool bar
  // and beside the welcome note, and the home rows back as it grows. A spread under way holds
  // the tiles.
  MenuHost& fill = fillHostOf(*this);
  if (!fillBusy(fill)) KeepTilesInView(fill);
  canvasWidget_->update();
}

void MainWindow::openHelp() {
  // A missing help file or a failing browser start shows nothing.
  openHelpPage(QStringLiteral("tilvex.chm"));
}

void MainWindow::openHelpFromKey() {
  log::Scope("Form_KeyDown").enter(QStringLiteral(": Key F1"));
  openHelp();
}

namespace {
// Whether the keys are in the word box (its field or the box itself).
bool focusIn(const QWidget* box) {
  const QWidget* focus = QApplication::focusWidget();
  return box && focus && (focus == box || box->isAncestorOf(focus));
}
}  // namespace

void MainWindow::stopCopyingOnEsc() {
  if (focusIn(controls_.wordBox)) {
    // In the word box Esc belongs to the box: a learner who presses it there to make something
    // go away would lose the copy, at once where the question before it is switched off in the
    // options (it is on unless the learner switched it off). A reader, who sees no "X", hears
    // how to stop it; a tip shown goes first (closeNotesOnEsc), one Esc for one thing.
    if (ports().copying->running() && !ports().tips->tipVisible()) {
      if (!escSpeaker_) escSpeaker_ = makeSpeaker(this, QStringLiteral("Escansage"));
      announce(escSpeaker_, QStringLiteral("Das Abschreiben läuft weiter"),
               QStringLiteral("Zum Beenden drücke Esc auf der Arbeitsfläche oder den Knopf „Abschreiben abbrechen“."));
    }
    return;
  }
  log::Scope("Form_KeyDown").enter(QStringLiteral(": Key Esc"));
  if (ports().copying->running()) ports().copying->EscPressed();
}

void MainWindow::closeNotesOnEsc() {
  // The tip stays over the tiles while the learner types: Esc in the word box takes it away.
  if (focusIn(controls_.wordBox)) {
    if (ports().tips->tipVisible()) ports().tips->hideTip();
    return;
  }
  if (welcome_->isVisible()) closeWelcomeNote();
  ports().tips->hideTip();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
  QStringList files;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) files << u.toLocalFile();
  e->acceptProposedAction();
  takeDroppedFiles(files);
}

void MainWindow::takeDroppedFiles(const QStringList& files) {
  log::Scope("Form_OLEDragDrop").enter();
  const QString path = files.value(0);
  // The extension is everything after the last dot of the whole path, also when that dot
  // lies in a folder name.
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot >= 0 ? path.mid(dot + 1) : QString();
  if (pictures::isPictureExtension(ext)) {
    if (!setCanvasBackground(path)) log::Scope("Form_OLEDragDrop").error(convert::ErrInvalidPicture, 3);
  } else {
    standardMessage(pictures::wrongFormatText(ext), BtnOk, IconInformation, pictures::wrongFormatTitle(), this);
  }
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (closing_ == Closing::Open) {
    log::Scope("Form_QueryUnload").enter();
    // An end the system asked for has noted its own reason.
    if (!endingNow()) noteEndReason(QStringLiteral("Event: Main window closed, ending"));
    // An end the system asks for does not wait for the sound.
    if (SettingsStore::storedSet(Setting::SoundOnActions) && !endingNow()) {
      // The closing sound gets a second to be heard while the window still stands; the
      // close then comes again from the clock.
      closing_ = Closing::Sounding;
      PlayResSound(118);
      clock().singleShot(1000, this, [this] { close(); });
      e->ignore();
      return;
    }
  }
  finishClosing();
  e->accept();
}

void MainWindow::finishClosing() {
  if (closing_ == Closing::Closed) return;
  closing_ = Closing::Closed;
  closeOtherWindows();
  unload();
}

void MainWindow::releaseTipTimer() {
  if (tipTimer_) {
    tipTimer_->setEnabled(false);
    tipTimer_->deleteLater();
  }
  tipTimer_ = nullptr;
}

void MainWindow::closeOtherWindows() {
  releaseTipTimer();
  removeExceptionFilter();
  // The other windows of the program go with the main window; the hidden options record is
  // not saved on the way.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  // The hidden options window too, so that its unload is logged before the log's last line.
  delete findChild<OptionsDialog*>(QString(), Qt::FindDirectChildrenOnly);
}

void MainWindow::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  log::Scope("Form_Unload").enter();
  auto& cs = board();
  cs.MorphemeColl.Clear();
  cs.MorphemeTempColl.Clear();
  cs.CollBuffer.drop();
  fillHostOf(*this).homeRows().clear();
  if (vokalTipTimer_) vokalTipTimer_->setEnabled(false);
  cs.surface.setBackground(QImage());

  // A backup left behind tells the next start that this run did not end normally.
  if (SettingsStore::storedSet(Setting::UseBackup) && !backupKeptAtEnd()) {
    const QString bak = BackupFilePath();
    KillFile(bak);
    WriteLog(QStringLiteral("Event: Backup-file ") + bak + QStringLiteral(" closed"));
    WriteLog(QStringLiteral("Event: Backup-file ") + bak + QStringLiteral(" deleted"));
  }
  writeEndOfLog();
  if (qApp && keyFilter_) qApp->removeEventFilter(keyFilter_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (watched == controls_.helpButton) helpButtonPressed();
      break;
    case QEvent::KeyPress:
      // The help button acts on the press of any mouse button, and so on the keys for one.
      if (watched == controls_.helpButton && buttonPressOfKey(e)) {
        helpButtonPressed();
        return true;
      }
      break;
    case QEvent::ZOrderChange:
      if (welcome_->isVisible() && watched == controls_.strip) welcome_->raise();
      break;
    case QEvent::MouseButtonRelease:
      if (watched == welcome_->viewport())
        closeWelcomeNote();
      else if (watched == controls_.aboutLabel)
        aboutLabelClicked();
      else if (watched == controls_.cancelLabel)
        stopLabelClicked();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::helpButtonPressed() {
  log::Scope("Command1_MouseDown").enter();
  openHelp();
}

void MainWindow::optionsButtonClicked() {
  log::Scope("Command6_Click").enter();
  int filter = board().SavedFilter;
  for (int k = 0; k <= 3; ++k) {
    QAbstractButton* b = controls_.kinds[k];
    if (b && b->isChecked()) {
      filter = k;
      break;
    }
  }
  openOptions(*this, filter);
}

void MainWindow::aboutLabelClicked() {
  log::Scope("Label2_Click").enter();
  showAbout();
}

void MainWindow::showAbout() {
  showAboutBox(this);
  PressKindButton(board(), KindAll);
}

// The "X" serves a running spread and the copying exercise's preparation alike.
void MainWindow::stopLabelClicked() {
  fillHostOf(*this).placerState().CancelRequested = true;
  ports().copying->stopClicked();
}

void MainWindow::showMainMenuOverCanvas() {
  MenuComponent& cp = board().CP();
  if (!cp.Restore(QStringLiteral("MainMenu"))) return;
  // The place the menu has always used: half the difference between the screen in twips and
  // the canvas in pixels.
  const QSize screen = this->screen() ? this->screen()->size() : QSize(1024, 768);
  const long x = long(convert::roundEven(double(screen.width() * convert::TwipsPerPixel - canvasWidget_->width()))) / 2;
  const long y =
      long(convert::roundEven(double(screen.height() * convert::TwipsPerPixel - canvasWidget_->height()))) / 2;
  const long index = cp.ShowPopupMenu(x, y, 0, 0, 0, 0, true);
  if (index <= 0) return;
  CommandContext ctx = CommandContext::now(board());
  ctx.menu = QStringLiteral("MainMenu");
  ctx.key = cp.ItemKey(index);
  if (ctx.key.isEmpty()) return;
  try {
    DispatchMenuCommand(board(), ctx);
  } catch (const CommandError& e) {
    if (e.number() != convert::ErrUserCancel)
      log::error(e.number(), 0, log::Scope("picCanvas_KeyDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  } catch (const std::exception&) {
    log::error(convert::ErrUnhandledException, 0,
               log::Scope("picCanvas_KeyDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  }
}

// The rows stay on the board, which may outlive the window: each asks whether it is still there.
std::vector<CommandRow> windowCommandRows(QPointer<MainWindow> w) {
  CommandRow help;
  help.key = QLatin1String(menukey::HelpContents);
  help.caption = QStringLiteral("Inhalt");
  help.icon = IcoHilfe;
  help.shortcut = QStringLiteral("F1");
  help.run = [w](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Hilfe Inhalt"));
    if (w) w->openHelp();
  };
  CommandRow about;
  about.key = QLatin1String(menukey::About);
  about.caption = QStringLiteral("Über Kalvento...");
  about.icon = IcoLogo;
  about.run = [w](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Über Tilvex..."));
    if (w) w->showAbout();
  };
  CommandRow quit;
  quit.key = QLatin1String(menukey::Quit);
  quit.caption = QStringLiteral("Beenden");
  quit.icon = IcoBeenden;
  quit.run = [w](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Program Beenden"));
    if (w) w->close();
  };
  return {help, about, quit};
}

void MainWindow::registerMenuCommands() {
  RegisterCommands(board(), QStringLiteral("MainMenu"), windowCommandRows(this));
}

bool MainWindow::StemGameOrFinderIsLoaded() {
  const QWidgetList all = QApplication::topLevelWidgets();
  return std::any_of(all.begin(), all.end(), [](QWidget* w) {
    return qobject_cast<stemgame::StemGameDialog*>(w) || qobject_cast<FinderDialog*>(w);
  });
}

bool MainWindow::StemGameFinderOrMemoryIsLoaded() {
  const QWidgetList all = QApplication::topLevelWidgets();
  return StemGameOrFinderIsLoaded() ||
         std::any_of(all.begin(), all.end(), [](QWidget* w) { return qobject_cast<games::MemoryGameWindow*>(w); });
}

}  // namespace kv
