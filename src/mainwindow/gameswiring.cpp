// The games: the game button and the level buttons of the tool bar, the games' menu entries,
// the window side of the games' host, and the games' port on the board.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/drag.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "core/windowhelpers.h"
#include "games/games.h"
#include "games/gameshost.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "platform/eventpump.h"
#include "words/dropper.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <initializer_list>
#include <utility>

namespace kv {

namespace {

class WindowGamesHost : public GamesHost {
 public:
  explicit WindowGamesHost(frmMain& w) : w_(&w), board_(w.board()), words_(w.wordMaterial()) {}

  QWidget* window() override { return w_; }
  bool pump() override {
    DoEvents();
    return !w_.isNull();
  }
  void busyPointer(bool on) override { SetWaitPointer(on); }
  QSize clientSize() const override {
    QWidget* c = w_ ? w_->centralWidget() : nullptr;
    return c ? c->size() : QSize();
  }
  int toolbarTop() const override {
    QWidget* t = w_ ? w_->toolBar() : nullptr;
    return t ? t->y() : 0;
  }
  int wordListLeft() const override { return find("CorrectWordList") ? find("CorrectWordList")->x() : 0; }
  int wordListHeight() const override { return find("CorrectWordList") ? find("CorrectWordList")->height() : 0; }

  void showCollectedCount(bool v) override { show({"Label1"}, v); }
  void setCollectedCount(const QString& t) override {
    if (auto* l = qobject_cast<QLabel*>(find("Label1"))) l->setText(t);
  }
  void setGameButtonTip(const QString& t) override { setTip("Check3", t); }
  void setCheckButtonTip(const QString& t) override { setTip("Command2", t); }
  void enableWordEntry(bool e) override { enable({"Command2", "Command5", "Dropper1"}, e); }
  void enableWordBoxButtons(bool e) override { enable({"Command2", "Command3", "Command4", "Command5"}, e); }
  void enableDictionaryButton(bool e) override { enable({"Command3"}, e); }
  void enableWordListButton(bool e) override { enable({"Command4"}, e); }
  void openWordBox() override {
    enable({"Dropper1"}, true);
    show({"Dropper1"}, true);
    if (QWidget* x = find("Dropper1")) x->setFocus();
  }
  void enableWordBox(bool e) override { enable({"Dropper1"}, e); }
  void clearWordBox() override {
    if (auto* d = qobject_cast<Dropper*>(find("Dropper1"))) d->setCaption(QString());
  }
  void showStemControls(bool v) override { show({"Text1", "Check1", "Check2"}, v); }
  void enableStemControls(bool e) override { enable({"Text1", "Check1", "Check2", "Label3"}, e); }
  void showToolbarExtras(bool v) override { show({"Label3", "Label6", "Command6"}, v); }
  void showDragButtons(bool v) override { show({"Option1(0)", "Option1(1)"}, v); }
  void enableCheckModeButton(bool e) override { enable({"Option1(0)"}, e); }
  void enableCopyButton(bool e) override { enable({"Check4"}, e); }
  void enableLevelButtons(bool e) override { enable({"Option2(0)", "Option2(1)", "Option2(2)"}, e); }
  void enableVowelBoxes(bool e) override { enable({"ChkVokal(0)", "ChkVokal(1)"}, e); }
  void showGameProgress(bool v) override { show({"GameProgress"}, v); }
  void showCorrectWordList(const QPoint& p) override {
    if (QWidget* x = find("CorrectWordList")) x->move(p);
    show({"CorrectWordList"}, true);
  }
  void hideCorrectWordList() override { show({"CorrectWordList"}, false); }

  void setGameButtonColour(bool game) override {
    if (QWidget* b = find("Check3")) {
      // During a game the button's text takes the desktop's highlight colour, as dark or
      // light as the button's face needs.
      const QColor face = b->palette().color(QPalette::Button);
      const QColor c = game ? readableOn(QApplication::palette().color(QPalette::Highlight), {face})
                            : readableOn(Qt::black, {face});
      setTextColour(b, c);
    }
  }
  void setGameButtonPressed(bool pressed) override {
    if (auto* b = qobject_cast<QAbstractButton*>(find("Check3"))) {
      if (b->isCheckable()) b->setChecked(pressed);
      b->setDown(pressed);
    }
  }
  int pressedLevelButton() const override {
    for (int i = 0; i < 3; ++i)
      if (auto* b = qobject_cast<QAbstractButton*>(find(QStringLiteral("Option2(%1)").arg(i))); b && b->isChecked()) return i;
    return -1;
  }
  void pressLevelButton(int index) override {
    if (auto* b = qobject_cast<QAbstractButton*>(find(QStringLiteral("Option2(%1)").arg(index)))) b->setChecked(true);
  }
  void setDragButton(int index, bool pressed) override {
    auto* b = qobject_cast<QAbstractButton*>(find(QStringLiteral("Option1(%1)").arg(index)));
    if (!b) return;
    if (!pressed) {
      const bool exclusive = b->autoExclusive();
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(exclusive);
      return;
    }
    b->setChecked(true);
    // Pressing runs the buttons' click action, as a click by the learner would.
    w_->board().drag.modeButton = index;
    Option1_Click(w_->board(), index);
  }
  bool vowelBox(int index) const override { return words_.ui && words_.ui->chkVokal(index); }
  void setVowelBox(int index, bool set) override {
    if (words_.ui) words_.ui->setChkVokal(index, set);
  }
  void ChkVokal_Click(int) override {
    if (words_.ui) words_.ui->applyVowelBoxes();
  }
  void ChkVokal_RightPress(int index) override {
    if (words_.ui) words_.ui->prepareVowelExercise(index);
  }

  WordsState& words() override { return words_; }
  CanvasState& board() override { return board_; }
  QList<QPair<QString, quint32>> canvasTiles() const override {
    QList<QPair<QString, quint32>> out;
    const MorphemeColl& coll = board_.MorphemeColl;
    for (int i = 1; i <= coll.Count(); ++i) out.append({coll.Item(i)->txt(), quint32(coll.Item(i)->BGColor())});
    return out;
  }
  void CanvasUnSelectAllTilvex() override { kv::CanvasUnSelectAllTilvex(board_); }
  void RecallFilter(int kind) override { kv::RecallFilter(board_, kind); }
  void showAllKinds() override { PressKindButton(board_, 3); }
  bool lexiconViewVisible() const override { return find("LexiconList") && find("LexiconList")->isVisible(); }
  void Command3_LeftPress() override {
    if (words_.ui) words_.ui->toggleDictionaryView();
  }
  void CreateMenus() override { kv::CreateMenus(board_); }

  bool sarnolOrChooseOpen() const override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("FrmSarnol") || w->objectName() == QLatin1String("frmChooseTilvex")) return true;
    return false;
  }

  int progressMax() const override { return bar() ? bar()->maximum() : 1; }
  void setProgressMax(int max) override {
    if (bar()) bar()->setMaximum(max);
  }
  int progressValue() const override { return bar() ? bar()->value() : 0; }
  void setProgressValue(int value) override {
    if (!bar()) return;
    // The game runs its own value-change step; the signal is for changes others make.
    const QSignalBlocker block(bar());
    bar()->setValue(value);
  }
  QString progressCaption() const override { return caption_; }
  void setProgressCaption(const QString& caption) override {
    caption_ = caption;
    if (!bar()) return;
    QString f = caption;
    f.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bar()->setFormat(f);
    bar()->setTextVisible(true);
    bar()->repaint();
  }
  void setWordHint(const QString& text) override {
    if (auto* e = qobject_cast<QLineEdit*>(find("TxtWordHint"))) e->setText(text);
  }
  QString wordHint() const override {
    auto* e = qobject_cast<QLineEdit*>(find("TxtWordHint"));
    return e ? e->text() : QString();
  }
  QSize wordHintSize() const override { return find("TxtWordHint") ? find("TxtWordHint")->size() : QSize(); }
  void showWordHint(bool v) override { show({"TxtWordHint"}, v); }
  void moveWordHint(const QPoint& p) override {
    if (QWidget* x = find("TxtWordHint")) x->move(p);
  }
  void centreWordHint() override {
    if (QWidget* x = find("TxtWordHint")) CenterOnFreeSpace(x, w_ && w_->toolBar() ? w_->toolBar()->height() : 0);
  }

 private:
  void show(std::initializer_list<const char*> names, bool v) {
    for (const char* c : names)
      if (QWidget* x = find(c)) x->setVisible(v);
  }
  void enable(std::initializer_list<const char*> names, bool e) {
    for (const char* c : names)
      if (QWidget* x = find(c)) x->setEnabled(e);
  }
  void setTip(const char* name, const QString& tip) {
    if (QWidget* x = find(name)) {
      x->setToolTip(tip);
      x->setAccessibleName(tip);
    }
  }
  QWidget* find(const QString& name) const { return w_ ? w_->control(name) : nullptr; }
  QWidget* find(const char* name) const { return find(QString::fromLatin1(name)); }
  QProgressBar* bar() const { return qobject_cast<QProgressBar*>(find("GameProgress")); }
  QPointer<frmMain> w_;
  // The board and the word material the window hands over.
  CanvasState& board_;
  WordsState& words_;
  QString caption_;
};

// The games live as long as their window.
class GamesOwner : public QObject {
 public:
  explicit GamesOwner(frmMain& w) : QObject(&w), ports(w.ports()), host(w), games(host) {}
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

GamesOwner* ownerOf(frmMain& w) { return ownedChild<GamesOwner>(w); }

// The game button: the left and the right button do different things; the click itself
// only lets the button up again.
class GameButton : public QObject {
 public:
  GameButton(QAbstractButton* b, games::Games& g) : QObject(b), games_(g) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress) return false;
    // Greyed out (during a copying exercise, say) the button does nothing, whichever mouse
    // button presses it.
    if (!static_cast<QWidget*>(o)->isEnabled()) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
    const int shift = (m->modifiers() & Qt::ShiftModifier ? 1 : 0) | (m->modifiers() & Qt::ControlModifier ? 2 : 0) |
                      (m->modifiers() & Qt::AltModifier ? 4 : 0);
    games_.Check3_MouseDown(button, shift);
    games_.wordGame().Check3_Click();
    return true;
  }

 private:
  games::Games& games_;
};

}  // namespace

void offerGames(frmMain& w, Ports& board) {
  // A port already on the board (a test's scripted games) stays: the window then has none.
  if (board.games != &gamesNone() && !ownerOf(w)) return;
  GamesOwner* owner = ownerOf(w);
  if (!owner) owner = new GamesOwner(w);
  board.games = &owner->games;
}

void wireGames(frmMain& w, const Ports& board) {
  GamesOwner* owner = ownerOf(w);
  if (!owner) return;
  games::Games* g = &owner->games;
  games::installGameWindows();
  g->setCopying(board.copying);
  g->setTips(board.tips);
  if (auto* check3 = w.control<QAbstractButton>(QStringLiteral("Check3"))) check3->installEventFilter(new GameButton(check3, *g));
  // A level chosen on the tool bar is the game's level from then on.
  for (int i = 0; i < 3; ++i)
    if (auto* b = w.control<QAbstractButton>(QStringLiteral("Option2(%1)").arg(i)))
      QObject::connect(b, &QAbstractButton::toggled, b, [g, i](bool on) {
        if (on) g->wordGame().setGameLevel(i + 1);
      });
  if (auto* bar = w.control<QProgressBar>(QStringLiteral("GameProgress")))
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [g] { g->wordGame().GameProgress_ValueChanged(); });
  // The menus read the flag through the window's board, which drops the games with their
  // window; a source left by a window that has gone says nothing (a board handed to a later
  // window keeps it).
  if (!std::exchange(owner->flagSourceAdded, true))
    AddMenuFlagSource(w.board(), [win = QPointer<frmMain>(&w)](MenuFlags& f) {
      if (win) f.GameRunning = win->ports().games->running();
    });
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), g->commandRows());
  g->ReadScores();
}

}  // namespace kv
