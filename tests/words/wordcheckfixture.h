#pragma once
// The word check over a small program folder, its copying exercise and games scripted.
// `WordCheckFixture` builds it on a window of its own that holds just the controls it takes
// over, with its own word material and board; `WindowFixture` (windowfixture.h) builds the
// whole main window, for the tests of the window's own wiring.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "core/settingsstore.h"
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "fill/homerows.h"
#include "mainwindow/toolbarrender.h"
#include "platform/settingsarea.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/material.h"
#include "support/printers.h"
#include "support/toolbaritems.h"
#include "support/wait.h"
#include "words/dropper.h"
#include "words/wordchecknotice.h"
#include "words/wordsets.h"
#include "words/wordsports.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <type_traits>
#include <vector>

namespace kv::test {

inline QByteArray crlfLines(const QStringList& l) {
  return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The program folder, the settings, the fakes and the helpers both ways of building share.
class WordCheckFixtureBase : public ::testing::Test {
 protected:
  // Writes the word material and the settings; the program folder is the temporary one.
  void prepareProgramFolder() {
    put("text/Hauptbausteine.Txt", {"haus", "lauf", "hand", "bau"});
    put("facit/Hauptbausteine.lex", {"Haus", "Hausaufgabe", "Baum", "Straße", "verlauf", "Essen", "essen"});
    QStringList p, s;
    for (int i = 1; i <= 20; ++i) p << QStringLiteral("p%1").arg(i), s << QStringLiteral("s%1").arg(i);
    put("affix/prefix.afx", p);
    put("affix/suffix.afx", s);
    put("text kurz lang/kurzer Stammvokal.Txt", {"hand", "kind"});
    put("text kurz lang/langer Stammvokal.Txt", {"lauf", "bau"});
    env = std::make_unique<TempEnv>(prog.path());
    for (auto [k, v] : {std::pair{"NoOverlapOnStart", "0"},
                        {"FillAffix", "0"},
                        {"ShowWelcomeMsg", "0"},
                        {"UseLexTip", "0"},
                        {"NumTilvex", "3"}})
      settingsarea::save(QStringLiteral("Settings"), QLatin1String(k), QLatin1String(v));
  }
  // Once the word check stands: focus moves only inside the active window.
  void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, kv::test::kHangDeadlineMs));
    ASSERT_NE(ui, nullptr);
    fakes.prompts.asked.clear();
    fakes.sound.resources.clear();
  }

  QString root() const { return prog.path() + QStringLiteral("/"); }
  QString put(const QString& relative, const QStringList& lines) {
    return TempEnv::writeFile(root() + relative, crlfLines(lines));
  }
  QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(ctl(name)); }
  // Clicks the control `name` with the mouse button `b`, as the learner does: a switched-off
  // control does nothing.
  void press(const char* name, Qt::MouseButton b = Qt::LeftButton) {
    QWidget* c = ctl(name);
    ASSERT_TRUE(c) << name;
    QTest::mouseClick(c, b);
  }
  virtual QWidget* ctl(const char* name) const = 0;
  // The tool bar's controls by their role (support/toolbaritems.h names them).
  QWidget* ctl(ToolBarItem item) const { return ctl(objectNameOf(item).toLatin1().constData()); }
  QAbstractButton* button(ToolBarItem item) const { return qobject_cast<QAbstractButton*>(ctl(item)); }
  void press(ToolBarItem item, Qt::MouseButton b = Qt::LeftButton) {
    QWidget* c = ctl(item);
    ASSERT_TRUE(c) << objectNameOf(item).toStdString();
    QTest::mouseClick(c, b);
  }
  void type(const QString& word) { ui->wordBox()->setCaption(word); }
  // Runs the word check on `word` and lets its notice rise, stay and sink again.
  void check(const QString& word) {
    type(word);
    press(ToolBarItem::checkButton);
    finishNotice();
  }
  // Moves the fake time on until the notice is fully open, or until it has gone.
  void riseNotice() {
    while (ui->checkMode().state() == words::WordCheckMode::State::Opening && fakes.clock.runNext()) {
    }
  }
  void finishNotice() {
    while (ui->checkMode().noticeUp() && fakes.clock.runNext()) {
    }
  }
  std::vector<PromptRequest> asked(PromptKind k) const {
    std::vector<PromptRequest> r;
    for (const auto& a : fakes.prompts.asked)
      if (a.kind == k) r.push_back(a);
    return r;
  }

  QTemporaryDir prog;
  std::unique_ptr<TempEnv> env;
  Fakes fakes;
  FakeCopying copying;
  FakeGames games;
  WordsUi* ui = nullptr;
};

// The canvas operations without a canvas widget, on the fixture's board and material; the
// stem count is the count box's.
class WordCheckFillHost : public HeadlessFillHost {
 public:
  WordCheckFillHost(CanvasState& board, WordsState& words) : board_(board), words_(words) {}
  CanvasState& board() const override { return board_; }
  WordsState& words() const override { return words_; }
  QString countBoxText() const override { return countBox ? countBox->text() : QString(); }
  QPointer<QLineEdit> countBox;

 private:
  CanvasState& board_;
  WordsState& words_;
};

// Records each refill the word check asks for and runs it on the fill host, so the tiles
// change as they would on the window.
class RecordingWordsHost : public WordsHost {
 public:
  explicit RecordingWordsHost(MenuHost& fill) : fill_(fill) {}
  void refill(bool vowels) override {
    refills.push_back(vowels);
    if (vowels)
      Refill_Vokals(fill_);
    else
      Refill(fill_);
  }
  std::vector<bool> refills;

 private:
  MenuHost& fill_;
};

// The word check on a window holding its controls only, named and laid out as on the main
// window, over word material loaded from the program folder and a canvas laid with stems and
// home rows.
class WordCheckFixture : public WordCheckFixtureBase {
 protected:
  void SetUp() override {
    prepareProgramFolder();
    // The notice's steps and time run when a test moves the time on.
    fakes.clock.manual = true;
    settings().GetSettings();
    buildWindow();
    QString missing;
    ASSERT_TRUE(LoadStartupWordSets(ownWords, &missing)) << missing.toStdString();
    FillKurzLanglist(ownWords);

    ownBoard.surface.resize(w->centralWidget()->size());
    ownBoard.CanvasInputEnabled = true;
    PressKindButton(ownBoard, KindAll);
    fill.countBox = qobject_cast<QLineEdit*>(ctl(ToolBarItem::tileCount));
    fill.countBox->setText(settings().value(Setting::NumTilvex));
    // The start's board as the window lays it on a screen of the first size code.
    LayStartupBoard(fill, w->height() + suffixRowOffset(1), fill.countBox->text().toInt());
    ClearCollBuffer(ownBoard);

    ui = new WordsUi(w.get(), ownWords, ownBoard, handed);
    // The tool bar's controls are set by its render, as on the main window.
    auto* render = new ToolBarRender(
        *w, [this](ToolBarItem item) { return w->findChild<QWidget*>(objectNameOf(item)); }, nullptr,
        [this] { return games.isRunning; });
    followWordsUi(*render, *ui);
    ui->handPorts({&wordsHost, &copying, &games, nullptr});
    registerWordsCommands(ownBoard, *ui);
    showActive(w.get());
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }

  WordsState& st() { return ownWords; }
  CanvasState& board() { return ownBoard; }
  using WordCheckFixtureBase::ctl;
  QWidget* ctl(const char* name) const override { return w->findChild<QWidget*>(QLatin1String(name)); }

  // The material and the board outlive the window, whose word check works on them.
  WordsState ownWords;
  CanvasState ownBoard;
  WordCheckFillHost fill{ownBoard, ownWords};
  RecordingWordsHost wordsHost{fill};
  std::unique_ptr<QMainWindow> w;
  // The controls the window hands the word check, bound as they are made.
  WordsControls handed;

 private:
  template <class T>
  static T* make(QWidget* parent, const char* name, const QRect& r, const QString& text = QString()) {
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(r);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLineEdit, T> ||
                  std::is_base_of_v<QLabel, T>)
      if (!text.isNull()) c->setText(text);
    if constexpr (std::is_base_of_v<QAbstractButton, T>) c->setFocusPolicy(Qt::NoFocus);
    return c;
  }
  // The main window's sizes and places, in pixels.
  void buildWindow() {
    w = std::make_unique<QMainWindow>();
    w->setWindowTitle(QStringLiteral("Kalvento"));
    w->resize(624, 543);
    auto* client = new QWidget(w.get());
    w->setCentralWidget(client);
    client->resize(624, 543);

    for (const QString& name : wordListNames()) {
      QListView* l = makeWordList(ownWords, name, client);
      handed.lists[name] = l;
      l->setGeometry(name == QLatin1String("LexiconList") || name == QLatin1String("CorrectWordList")
                         ? QRect(30, 16, 184, 292)
                         : QRect(250, 16, 60, 80));
      l->hide();
    }
    handed.tipOverlay = make<QWidget>(client, "PicAlpha", QRect(90, 16, 200, 100));
    handed.tipOverlay->hide();
    handed.strip = make<QWidget>(client, "MsgScroller", QRect(32, 304, 182, 37));
    handed.strip->hide();

    auto* bar = make<QWidget>(client, "Picture1", QRect(0, 543 - 73, 624, 73));
    handed.toolBar = bar;
    auto* modes = make<QWidget>(bar, "Picture2", QRect(2, 4, 25, 42));
    for (int i = 0; i < 2; ++i) {
      auto* b = make<QToolButton>(modes, i == 0 ? "Option1(0)" : "Option1(1)", QRect(0, 22 * i, 25, 20));
      b->setCheckable(true);
      b->setAutoExclusive(true);
      b->setChecked(i == 1);
    }
    auto* dropper = new Dropper(bar);
    handed.wordBox = dropper;
    dropper->setObjectName(QStringLiteral("Dropper1"));
    dropper->setGeometry(30, 6, 182, 40);
    handed.searchBox = make<QLineEdit>(bar, "Text2", QRect(32, 16, 175, 22), QStringLiteral("?"));
    handed.searchBox->hide();
    handed.checkButton = make<QPushButton>(bar, "Command2", QRect(216, 6, 25, 20), QStringLiteral("?"));
    handed.clearButton = make<QPushButton>(bar, "Command5", QRect(216, 25, 25, 20), QStringLiteral("C"));
    handed.wordListButton = make<QPushButton>(bar, "Command4", QRect(240, 6, 25, 20), QStringLiteral("L"));
    handed.dictionaryButton = make<QPushButton>(bar, "Command3", QRect(240, 25, 25, 20), QStringLiteral("B"));
    make<QLabel>(bar, "Label1", QRect(273, 12, 20, 14), QStringLiteral("10"))->hide();
    handed.stemButton = make<QPushButton>(bar, "Check2", QRect(504, 2, 49, 52), QStringLiteral("Tilvex"));
    make<QCheckBox>(bar, "Check1", QRect(556, 4, 14, 13));
    auto* count = make<QLabel>(bar, "Label3", QRect(576, 15, 30, 14), QStringLiteral("[1]"));
    handed.stemListName = count;
    count->setTextFormat(Qt::PlainText);
    make<QLineEdit>(bar, "Text1", QRect(556, 32, 25, 20), QStringLiteral("20"));
    auto* vowels = make<QWidget>(bar, "Picture3", QRect(600, 2, 20, 52));
    for (int i = 0; i < 2; ++i) {
      handed.vowelBoxes[i] = make<QPushButton>(vowels, i == 0 ? "ChkVokal(0)" : "ChkVokal(1)", QRect(0, 24 * i, 18, 24),
                                               i == 0 ? QStringLiteral("K") : QStringLiteral("L"));
      handed.vowelBoxes[i]->setCheckable(true);
    }
    bar->raise();
  }
};

}  // namespace kv::test
