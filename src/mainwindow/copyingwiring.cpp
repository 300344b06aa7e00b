// The copying exercise: its strip on the window, its host (the tool bar, the progress bar and
// "X", the word box, the vowel boxes, the word list), the copying button, the canvas menu's
// entries and the flags the menus tick.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "canvas/tileedit.h"
#include "controls/syscolor.h"
#include "copying/copyingexercise.h"
#include "core/buttonkeys.h"
#include "fill/fillcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace kv {

namespace {

class WindowCopyingHost : public CopyingHost {
 public:
  explicit WindowCopyingHost(MainWindow* w)
      : w_(w), board_(w->board()), words_(w->wordMaterial()), ports_(w->ports()) {}

  Ports& ports() const { return ports_; }
  // Only what changed is shown again: other parts of the window (the word game) share these
  // controls between exercises.
  void render(const CopyingView& v, const CopyingView& before) override {
    if (v.busy != before.busy) SetWaitPointer(v.busy);
    if (v.toolBarEnabled != before.toolBarEnabled && w_) logPreparingLock(v.toolBarEnabled);
    // The tool bar's shared controls and the progress bar are the tool bar's to set, from
    // every mode's view.
    if (w_) toolBarRenderOf(*w_).copyingChanged(v);
    if (v.wordBoxColor != before.wordBoxColor)
      if (WordBoxPort* u = ports_.wordBox; u->wordBox()) u->wordBox()->setForeColor(paintColor(qint32(v.wordBoxColor)));
  }
  // The exercise's presses (its signals), with the controls' own actions.
  void pressNormalDragMode() {
    if (QAbstractButton* normal = MainWindow::controlsOf(w_).dragModes[1]) {
      if (normal->isChecked())
        normal->click();  // the click action runs as a press would
      else
        normal->setChecked(true);
    }
  }

  void clearWordBox() override {
    if (WordBoxPort* u = ports_.wordBox; u->wordBox()) u->wordBox()->setCaption(QString());
  }
  void focusWordBox() override { ports_.wordBox->focusWordBox(); }

  void unsetVowelBoxes() {
    for (int i = 0; i < 2; ++i) ports_.wordBox->setVowelBox(i, false);
  }
  bool kurzVokalMode() const override { return words_.KurzVokalMode; }
  bool langVokalMode() const override { return words_.LangVokalMode; }
  void setVowelModes(bool kurz, bool lang) override {
    words_.KurzVokalMode = kurz;
    words_.LangVokalMode = lang;
  }

  void setWordListVisible(bool visible) override {
    if (QWidget* l = wordList()) l->setVisible(visible);
  }
  void showWordListAboveToolBar() override {
    QWidget* l = wordList();
    if (!l || !w_) return;
    l->move(l->x(), toolBarTop() - l->height());
    l->show();
    l->raise();
  }
  void closeDictionaryView() override {
    // The dictionary button's left press toggles the view: pressed with the view shut it
    // would open it.
    if (words_.LexiconList.isVisible()) ports_.wordBox->showDictionaryView(false);
  }
  void openWordFinderForCopying() override {
    if (w_) ports_.finder->openForCopying(w_);
  }

  // Where the strip may go, read when it is placed.
  StripPlaces stripPlaces() const {
    StripPlaces p;
    if (w_ && w_->centralWidget()) p.client = w_->centralWidget()->size();
    p.toolBarTop = toolBarTop();
    if (w_ && w_->toolBar()) p.toolBarHeight = w_->toolBar()->height();
    if (QWidget* l = wordList()) p.wordListLeft = l->x();
    // The note and the strip lie on the same ground; where the window is the designed one, the
    // strip keeps the places it was designed with.
    if (QWidget* note = w_ ? w_->controls().welcomeNote : nullptr;
        note && note->isVisible() && !fillHostOf(*w_).shownPart().designed())
      p.note = note->geometry();
    return p;
  }

  bool gameRunning() const override { return ports_.games->running(); }
  std::vector<words::TileText> tiles() const override { return tileTexts(board_); }
  QString stemListPath() const override { return words_.TilvexListPath; }
  void CreateMenus() override { kv::CreateMenus(board_); }
  int stemTileCount() const override { return KindCount(board_, KindStem); }
  void EraseSpecifiedTilvex(const QString& word) override { kv::EraseSpecifiedTilvex(board_, word); }

 private:
  int toolBarTop() const { return w_ && w_->toolBar() ? w_->toolBar()->y() : 0; }
  QWidget* wordList() const {
    WordBoxPort* u = ports_.wordBox;
    return u ? static_cast<QWidget*>(u->wordListView()) : nullptr;
  }
  QPointer<MainWindow> w_;
  // The board and the word material the window hands over.
  CanvasState& board_;
  WordsState& words_;
  // The window's wiring board, which outlives its children.
  Ports& ports_;
};

// The copying button reports its presses with their button and keys, as its mouse-down
// handler wants them; Space, Return and the menu keys typed on it are such presses.
class CopyButton : public QObject {
 public:
  CopyButton(QObject* parent, CopyingExercise* ex) : QObject(parent), ex_(ex) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    const std::optional<ButtonKeyPress> key = buttonPressOfKey(e);
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick && !key) return false;
    // Qt hands the presses on a greyed button to its filter all the same: a disabled button
    // does nothing, whichever mouse button presses it. The second press of a double click is
    // no press of its own, as with the other buttons.
    auto* check4 = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonDblClick || (check4 && !check4->isEnabled())) return true;
    if (!ex_) return false;
    if (key) {
      ex_->mode().copyButtonPressed(key->button, key->shift);
      return true;
    }
    auto* m = static_cast<QMouseEvent*>(e);
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 0;
    const Qt::KeyboardModifiers k = m->modifiers();
    const int shift =
        (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) | (k & Qt::AltModifier ? 4 : 0);
    ex_->mode().copyButtonPressed(button, shift);
    return true;
  }

 private:
  QPointer<CopyingExercise> ex_;
};

// The exercise and its host live as long as the window; the board gets the stand-in back
// when they go.
class WindowCopying : public QObject {
 public:
  explicit WindowCopying(MainWindow& w)
      : QObject(&w),
        host(&w),
        exercise(new CopyingExercise(
            host, w.wordMaterial(), w.controls().strip, [this] { return host.stripPlaces(); }, this)) {
    connect(&exercise->mode(), &CopyingMode::normalDragModePressed, this, [this] { host.pressNormalDragMode(); });
    connect(&exercise->mode(), &CopyingMode::vowelBoxesUnset, this, [this] { host.unsetVowelBoxes(); });
  }
  ~WindowCopying() override {
    if (host.ports().copying == &exercise->mode()) host.ports().copying = &copyingNone();
    delete exercise;
  }
  WindowCopyingHost host;
  CopyingExercise* exercise;
};

}  // namespace

std::vector<words::TileText> tileTexts(const CanvasState& board) {
  std::vector<words::TileText> out;
  for (const TileRef& t : board.MorphemeColl) out.push_back({t->txt(), t->BGColor()});
  return out;
}

void offerCopying(MainWindow& w, Ports& board) {
  // A port put on the board before the window loaded (a test's scripted one) stays.
  if (board.copying != &copyingNone()) return;
  board.copying = &(new WindowCopying(w))->exercise->mode();
}

bool copyingStripKey(MainWindow& w, int key, Qt::KeyboardModifiers modifiers) {
  auto* ex = w.findChild<CopyingExercise*>();
  return ex && w.ports().copying == &ex->mode() && ex->stripKey(key, modifiers);
}

void wireCopying(MainWindow& w, const Ports&) {
  // Only the window's own exercise is wired (a scripted port on the board has no controls).
  auto* ex = w.findChild<CopyingExercise*>();
  if (!ex || w.ports().copying != &ex->mode()) return;
  // The window's load sets the strip's spacing and clock: one word at a time comes in.
  if (MsgScroller* strip = ex->strip()) {
    strip->setSeparator(QString(36, QLatin1Char(' ')));
    strip->setScrollInterval(125);
  }
  const MainWindowControls& c = w.controls();
  if (QWidget* copyButton = c.copyButton) copyButton->installEventFilter(new CopyButton(copyButton, ex));
  // The vowel boxes' values are the mode's input: handed on whenever one changes.
  QAbstractButton* kurz = c.vowelBoxes[0];
  QAbstractButton* lang = c.vowelBoxes[1];
  if (kurz && lang) {
    const auto hand = [ex, kurz = QPointer<QAbstractButton>(kurz), lang = QPointer<QAbstractButton>(lang)] {
      if (kurz && lang) ex->mode().vowelBoxesChanged(kurz->isChecked(), lang->isChecked());
    };
    for (QAbstractButton* box : {kurz, lang}) QObject::connect(box, &QAbstractButton::toggled, ex, hand);
    hand();
  }
  QPointer<CopyingExercise> pex(ex);
  AddMenuFlagSource(w.board(), [pex, win = QPointer<MainWindow>(&w)](MenuFlags& f) {
    if (!pex) return;
    if (win) {
      f.KurzVokalMode = win->wordMaterial().KurzVokalMode;
      f.LangVokalMode = win->wordMaterial().LangVokalMode;
    }
    const CopyingMode& m = pex->mode();
    f.RetypeRunning = m.running();
    f.RetypeUserWords = m.userWords();
    f.RetypeRndWords = m.rndWords();
    f.RetypePseudoWords = m.pseudoWords();
    f.RetypeSelectedWords = m.selectedWords();
  });
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), CopyingExercise::commandRows(pex));
}

}  // namespace kv
