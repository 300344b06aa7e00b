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
#include "fill/fillcommands.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>

namespace kv {

namespace {

class WindowCopyingHost : public CopyingHost {
 public:
  explicit WindowCopyingHost(frmMain* w)
      : w_(w), board_(w->board()), words_(w->wordMaterial()), ports_(w->ports()), fill_(fillHostHandleOf(*w)) {}

  Ports& ports() const { return ports_; }
  void busyPointer(bool on) override {
    if (on == busy_) return;
    busy_ = on;
    SetWaitPointer(on);
  }

  // The stop request is the placers' on the window's fill host: "X" and Esc set it there.
  // The preparation polls it per word: the host is held, not looked up among the window's children.
  bool cancelRequested() const override {
    const std::shared_ptr<MenuHost> fill = fill_.lock();
    return w_ && fill && fill->placerState().CancelRequested;
  }
  void setCancelRequested(bool on) override {
    if (const std::shared_ptr<MenuHost> fill = fill_.lock(); w_ && fill) fill->placerState().CancelRequested = on;
  }
  void showCancelLabel(bool visible) override {
    if (QWidget* l = find("Label4")) {
      l->setVisible(visible);
      if (visible) l->raise();
    }
  }
  void setProgress(int max, int value) override {
    if (auto* p = bar()) {
      p->setMaximum(std::max(1, max));
      p->setValue(std::clamp(value, 0, p->maximum()));
    }
  }
  void setProgressValue(int value) override {
    if (auto* p = bar()) p->setValue(std::clamp(value, 0, p->maximum()));
  }
  void setProgressCaption(const QString& caption) override {
    if (auto* p = bar()) {
      // The caption is plain text: a "%" must not read as a placeholder.
      QString f = caption;
      f.replace(QLatin1Char('%'), QStringLiteral("%%"));
      p->setFormat(f);
      p->setTextVisible(true);
      p->repaint();
    }
  }
  void setProgressVisible(bool visible) override {
    if (auto* p = bar()) {
      p->setVisible(visible);
      if (visible) p->raise();
    }
  }

  void ToggleButtonsOnPreparing(bool enable) override {
    if (w_) w_->ToggleButtonsOnPreparing(enable);
  }
  void enableGameButtons(bool enable) override {
    for (const char* name : {"Check3", "Option2(0)", "Option2(1)", "Option2(2)"}) enable1(name, enable);
  }
  void enableVowelBoxes(bool enable) override {
    enable1("ChkVokal(0)", enable);
    enable1("ChkVokal(1)", enable);
  }
  void enablePicture3(bool enable) override { enable1("Picture3", enable); }
  void setCopyButtonTip(const QString& tip) override {
    if (QWidget* b = find("Check4")) {
      b->setToolTip(tip);
      b->setAccessibleName(tip);
    }
  }
  void setCopyButtonColor(quint32 color) override {
    if (QWidget* b = find("Check4")) {
      QPalette p = b->palette();
      p.setColor(QPalette::ButtonText, paintColor(qint32(color)));
      b->setPalette(p);
    }
  }
  void exerciseToolBar(bool running) override {
    for (const char* name : {"Text1", "Check1", "Check2", "Label3", "Label6", "Command6"})
      if (QWidget* c = find(name)) c->setVisible(!running);
    for (const char* name : {"Command3", "Command4", "Text1", "Check1", "Check2", "Option1(0)", "Label3"})
      enable1(name, !running);
    if (auto* normal = qobject_cast<QAbstractButton*>(find("Option1(1)"))) {
      if (normal->isChecked()) normal->click();  // the click action runs as a press would
      else normal->setChecked(true);
    }
  }

  void setWordBoxColor(quint32 color) override {
    if (WordsUi* u = words_.ui; u && u->Dropper1()) u->Dropper1()->setForeColor(paintColor(qint32(color)));
  }
  void clearWordBox() override {
    if (WordsUi* u = words_.ui; u && u->Dropper1()) u->Dropper1()->setCaption(QString());
  }
  void focusWordBox() override {
    WordsUi* u = words_.ui;
    QWidget* d = u ? u->Dropper1() : nullptr;
    if (!d) return;
    d->setEnabled(true);
    d->setVisible(true);
    d->raise();
    d->setFocus(Qt::OtherFocusReason);
  }

  bool vowelBox(int index) const override { return words_.ui && words_.ui->chkVokal(index); }
  void setVowelBox(int index, bool on) override {
    if (WordsUi* u = words_.ui) u->setChkVokal(index, on);
  }
  bool kurzVokalMode() const override { return words_.KurzVokalMode; }
  bool langVokalMode() const override { return words_.LangVokalMode; }
  void setVowelModes(bool kurz, bool lang) override {
    words_.KurzVokalMode = kurz;
    words_.LangVokalMode = lang;
  }

  bool wordListVisible() const override {
    QWidget* l = wordList();
    return l && l->isVisible();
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
    if (WordsUi* u = words_.ui; u && words_.LexiconList.isVisible()) u->Command3_MouseDown(1);
  }
  void openWordFinderForCopying() override {
    if (w_) ports_.finder->openForCopying(w_);
  }

  QSize clientSize() const override { return w_ && w_->centralWidget() ? w_->centralWidget()->size() : QSize(); }
  int toolBarTop() const override { return w_ && w_->toolBar() ? w_->toolBar()->y() : 0; }
  int toolBarHeight() const override { return w_ && w_->toolBar() ? w_->toolBar()->height() : 0; }
  int wordListLeft() const override {
    QWidget* l = wordList();
    return l ? l->x() : 0;
  }

  bool gameRunning() const override { return ports_.games->running(); }
  std::vector<copying::TileText> tiles() const override {
    std::vector<copying::TileText> out;
    for (const TileRef& t : board_.MorphemeColl) out.push_back({t->txt(), t->BGColor()});
    return out;
  }
  QString stemListPath() const override { return words_.TilvexListPath; }
  void CreateMenus() override { kv::CreateMenus(board_); }
  int stemTileCount() const override { return KindCount(board_, KindStem); }
  void EraseSpecifiedTilvex(const QString& word) override { kv::EraseSpecifiedTilvex(board_, word); }

 private:
  QWidget* find(const char* name) const { return w_ ? w_->control(QLatin1String(name)) : nullptr; }
  QProgressBar* bar() const { return qobject_cast<QProgressBar*>(find("GameProgress")); }
  QWidget* wordList() const {
    WordsUi* u = words_.ui;
    return u ? static_cast<QWidget*>(u->CorrectWordList()) : nullptr;
  }
  void enable1(const char* name, bool on) {
    if (QWidget* c = find(name)) c->setEnabled(on);
  }

  QPointer<frmMain> w_;
  // The board and the word material the window hands over.
  CanvasState& board_;
  WordsState& words_;
  // The window's wiring board, which outlives its children.
  Ports& ports_;
  std::weak_ptr<MenuHost> fill_;  // the window's fill host, which keeps the stop request
  bool busy_ = false;
};

// The copying button reports its presses with their button and keys, as its mouse-down
// handler wants them.
class CopyButton : public QObject {
 public:
  CopyButton(QObject* parent, CopyingExercise* ex) : QObject(parent), ex_(ex) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    // Qt hands the presses on a greyed button to its filter all the same: a disabled button
    // does nothing, whichever mouse button presses it. The second press of a double click is
    // no press of its own, as with the other buttons.
    auto* check4 = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonDblClick || (check4 && !check4->isEnabled())) return true;
    if (!ex_) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 0;
    const Qt::KeyboardModifiers k = m->modifiers();
    const int shift = (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) | (k & Qt::AltModifier ? 4 : 0);
    ex_->copyButtonPressed(button, shift);
    return true;
  }

 private:
  QPointer<CopyingExercise> ex_;
};

// The exercise and its host live as long as the window; the board gets the stand-in back
// when they go.
class WindowCopying : public QObject {
 public:
  explicit WindowCopying(frmMain& w)
      : QObject(&w), host(&w), exercise(new CopyingExercise(host, w.wordMaterial(), w.findChild<MsgScroller*>(QStringLiteral("MsgScroller")), this)) {}
  ~WindowCopying() override {
    if (host.ports().copying == exercise) host.ports().copying = &copyingNone();
    delete exercise;
  }
  WindowCopyingHost host;
  CopyingExercise* exercise;
};

}  // namespace

void offerCopying(frmMain& w, Ports& board) {
  // A port put on the board before the window loaded (a test's scripted one) stays.
  if (board.copying != &copyingNone()) return;
  board.copying = (new WindowCopying(w))->exercise;
}

void wireCopying(frmMain& w, const Ports&) {
  // Only the window's own exercise is wired (a scripted port on the board has no controls).
  auto* ex = w.findChild<CopyingExercise*>();
  if (!ex || w.ports().copying != ex) return;
  // The window's load sets the strip's spacing and clock: one word at a time comes in.
  if (MsgScroller* strip = ex->strip()) {
    strip->setSeperator(QString(36, QLatin1Char(' ')));
    strip->setScrollInterval(125);
  }
  if (QWidget* check4 = w.control(QStringLiteral("Check4"))) check4->installEventFilter(new CopyButton(check4, ex));
  QPointer<CopyingExercise> pex(ex);
  AddMenuFlagSource(w.board(), [pex](MenuFlags& f) {
    if (!pex) return;
    f.RetypeRunning = pex->running();
    f.RetypeUserWords = pex->userWords();
    f.RetypeRndWords = pex->rndWords();
    f.RetypePseudoWords = pex->pseudoWords();
    f.RetypeSelectedWords = pex->selectedWords();
  });
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), CopyingExercise::commandRows(pex));
}

}  // namespace kv
