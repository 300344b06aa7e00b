// The games: the game button and the level buttons of the tool bar, the games' menu entries,
// the window side of the games' host, and the games' port on the board.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/drag.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "controls/announce.h"
#include "controls/radioarrows.h"
#include "core/buttonkeys.h"
#include "core/windowhelpers.h"
#include "games/games.h"
#include "games/gameshost.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/ownedchild.h"
#include "words/dropper.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

namespace kv {

namespace {

class WindowGamesHost : public GamesHost {
 public:
  explicit WindowGamesHost(MainWindow& w) : w_(&w), board_(w.board()), words_(w.wordMaterial()) {}

  QWidget* window() override { return w_; }
  GamesLayout layout() const override {
    GamesLayout l;
    if (QWidget* c = w_ ? w_->centralWidget() : nullptr) l.client = c->size();
    if (QWidget* t = w_ ? w_->toolBar() : nullptr) l.toolbarTop = t->y();
    if (QWidget* list = c().correctWordList) {
      l.wordListLeft = list->x();
      l.wordListHeight = list->height();
    }
    if (QWidget* hint = c().wordHint) l.hintSize = hint->size();
    return l;
  }

  void render(const games::WordGameView& v) override {
    const games::WordGameView& was = shown_;
    // Only what changed: between games the controls are left to the others who switch them.
    auto changed = [&](auto member) { return v.*member != was.*member; };
    using View = games::WordGameView;
    if (changed(&View::busy)) SetWaitPointer(v.busy);
    if (changed(&View::wordBoxEnabled) && !v.wordBoxEnabled) focusWorkLeavingWordBox();
    // The tool bar's shared controls and the progress bar are the tool bar's to set, from
    // every mode's view.
    if (w_) toolBarRenderOf(*w_).gameChanged(v);
    if (changed(&View::correctListPos) || (v.correctListVisible && changed(&View::correctListVisible)))
      if (QWidget* x = c().correctWordList) x->move(v.correctListPos);
    if (changed(&View::correctListVisible)) show(c().correctWordList, v.correctListVisible);
    if (changed(&View::hint))
      if (QLineEdit* e = c().wordHint) e->setText(v.hint);
    if (changed(&View::hintVisible)) show(c().wordHint, v.hintVisible);
    shown_ = v;
  }
  void focusWordBox() override {
    if (w_) w_->ports().wordBox->focusWordBox();
  }
  // The building phase switches the word box off: the focus it has (or a focus nowhere) goes to
  // where the work is, the canvas, before the box goes off. Handed on by the box itself, it
  // would pass through the tool bar's controls that go off with it and end nowhere.
  void focusWorkLeavingWordBox() {
    QWidget* box = c().wordBox;
    QWidget* canvas = c().canvas;
    if (!w_ || !box || !canvas) return;
    QWidget* now = w_->focusWidget();
    if (!now || now == box || box->isAncestorOf(now)) canvas->setFocus(Qt::OtherFocusReason);
  }
  void clearWordBox() override {
    if (Dropper* d = c().wordBox) d->setCaption(QString());
  }

  void applyVowelBox(int) override {
    if (w_) w_->ports().wordBox->applyVowelBoxes();
  }
  void enterVowelMode(int index) override {
    applyVowelBox(index);
    if (w_) w_->ports().wordBox->prepareVowelExercise(index);
  }

  WordsState& words() override { return words_; }
  CanvasState& board() override { return board_; }
  QList<QPair<QString, quint32>> canvasTiles() const override {
    QList<QPair<QString, quint32>> out;
    const MorphemeColl& coll = board_.MorphemeColl;
    for (int i = 1; i <= coll.Count(); ++i) out.append({coll.Item(i)->txt(), quint32(coll.Item(i)->BGColor())});
    return out;
  }
  void unselectAllTiles() override { kv::CanvasUnSelectAllTilvex(board_); }
  void recallFilter(int kind) override { kv::RecallFilter(board_, kind); }
  void showAllKinds() override { PressKindButton(board_, 3); }
  void closeDictionaryView() override {
    if (!c().dictionaryList || !c().dictionaryList->isVisible()) return;
    if (w_) w_->ports().wordBox->showDictionaryView(false);
  }
  void rebuildMenus() override { kv::CreateMenus(board_); }

  bool sarnolOrChooseOpen() const override { return MainWindow::StemGameOrFinderIsLoaded(); }

  // The game's presses, each carried out once.
  // Presses the drag-mode button and runs its click action, as a click by the learner would;
  // the other button of the pair lets go.
  void pressDragButton(int index) {
    if (QAbstractButton* other = c().dragModes[1 - index]) {
      const bool exclusive = other->autoExclusive();
      other->setAutoExclusive(false);
      other->setChecked(false);
      other->setAutoExclusive(exclusive);
    }
    QAbstractButton* b = c().dragModes[index];
    if (!b) return;
    b->setChecked(true);
    setDragMode(w_->board(), index);
  }
  void placeHint(games::WordGame::HintPlace place, QPoint pos) {
    QWidget* x = c().wordHint;
    if (!x) return;
    if (place == games::WordGame::HintPlace::At)
      x->move(pos);
    else
      CenterOnFreeSpace(x, w_ && w_->toolBar() ? w_->toolBar()->height() : 0);
  }
  // The boxes are the word check's; their value change applies the vowel modes.
  void unsetVowelBoxes() {
    for (int i = 0; i < 2; ++i)
      if (w_) w_->ports().wordBox->setVowelBox(i, false);
  }

 private:
  static void show(QWidget* x, bool v) {
    if (x) x->setVisible(v);
  }
  // The window's controls, bound when it was built; none once it has gone.
  const MainWindowControls& c() const { return MainWindow::controlsOf(w_); }
  QPointer<MainWindow> w_;
  // The board and the word material the window hands over.
  CanvasState& board_;
  WordsState& words_;
  // The view the controls show: the window as built is the view between games.
  games::WordGameView shown_;
};

// The games live as long as their window.
class GamesOwner : public QObject {
 public:
  explicit GamesOwner(MainWindow& w) : QObject(&w), ports(w.ports()), host(w), games(host) {
    games::WordGame& g = games.wordGame();
    connect(&g, &games::WordGame::dragModePressed, this, [this](int mode) { host.pressDragButton(mode); });
    connect(&g, &games::WordGame::hintPlaced, this, [this](auto place, QPoint pos) { host.placeHint(place, pos); });
    connect(&g, &games::WordGame::vowelBoxesUnset, this, [this] { host.unsetVowelBoxes(); });
    // The minutes show on the progress bar, which has no focus: a reader hears them as the game
    // starts, wherever the keys are (the canvas in the building phase).
    connect(&g, &games::WordGame::startTold, this,
            [speaker = makeSpeaker(&w, QStringLiteral("Spielansage"))](const QString& told) {
              announce(speaker, told, QString());
            });
  }
  ~GamesOwner() override {
    if (ports.games == &games) ports.games = &gamesNone();
  }
  // The window's wiring board, which outlives its children.
  Ports& ports;
  WindowGamesHost host;
  games::Games games;
  // The menus got the games' flag source from this window's wiring.
  bool flagSourceAdded = false;
};

GamesOwner* ownerOf(MainWindow& w) { return ownedChild<GamesOwner>(w); }

// The game button: the left and the right button do different things (the keys that stand
// for them too); the click itself only lets the button up again.
class GameButton : public QObject {
 public:
  GameButton(QAbstractButton* b, games::Games& g) : QObject(b), games_(g) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    const std::optional<ButtonKeyPress> key = buttonPressOfKey(e);
    if (e->type() != QEvent::MouseButtonPress && !key) return false;
    // Greyed out (during a copying exercise, say) the button does nothing, whichever mouse
    // button presses it.
    if (!static_cast<QWidget*>(o)->isEnabled()) return false;
    const int button = key ? key->button : buttonCode(static_cast<QMouseEvent*>(e)->button());
    if (button == 1)
      games_.startOrStopGame();
    else if (button == 2)
      games_.showGameBestList();
    // The press is taken here, so the button never goes down (its click only let it up).
    log::Scope("Check3_Click").enter();
    return true;
  }

 private:
  games::Games& games_;
};

}  // namespace

void offerGames(MainWindow& w, Ports& board) {
  // A port already on the board (a test's scripted games) stays: the window then has none.
  if (board.games != &gamesNone() && !ownerOf(w)) return;
  GamesOwner* owner = ownerOf(w);
  if (!owner) owner = new GamesOwner(w);
  board.games = &owner->games;
}

void wireGames(MainWindow& w, const Ports& board) {
  GamesOwner* owner = ownerOf(w);
  if (!owner) return;
  games::Games* g = &owner->games;
  games::installGameWindows();
  g->setCopying(board.copying);
  g->setTips(board.tips);
  const MainWindowControls& c = w.controls();
  if (QAbstractButton* gameButton = c.gameButton) gameButton->installEventFilter(new GameButton(gameButton, *g));
  // A level chosen on the tool bar is the game's level from then on, starting with the one
  // the window was built with; the vowel boxes tell the game each change, whoever makes it.
  makeRadioGroup({c.levels[0], c.levels[1], c.levels[2]});
  for (int i = 0; i < 3; ++i)
    if (QAbstractButton* b = c.levels[i]) {
      if (b->isChecked()) g->wordGame().setGameLevel(i + 1);
      QObject::connect(b, &QAbstractButton::toggled, b, [g, i](bool on) {
        if (on) g->wordGame().setGameLevel(i + 1);
      });
    }
  for (int i = 0; i < 2; ++i)
    if (QAbstractButton* box = c.vowelBoxes[i]) {
      g->wordGame().vowelBoxChanged(i, box->isChecked());
      QObject::connect(box, &QAbstractButton::toggled, box, [g, i](bool on) { g->wordGame().vowelBoxChanged(i, on); });
    }
  // The menus read the flag through the window's board, which drops the games with their
  // window; a source left by a window that has gone says nothing (a board handed to a later
  // window keeps it).
  if (!std::exchange(owner->flagSourceAdded, true))
    AddMenuFlagSource(w.board(), [win = QPointer<MainWindow>(&w)](MenuFlags& f) {
      if (win) f.GameRunning = win->ports().games->running();
    });
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), g->commandRows());
  g->ReadScores();
}

}  // namespace kv
