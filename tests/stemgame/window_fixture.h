// The stem game window's tests share this: the window on a stem game whose main window is a
// stand-in (it gives the canvas tiles the generations build from and records the word finder,
// the best list and the winner's name), and the look into the window's controls, text, marks and long work.
#pragma once

#include <gtest/gtest.h>
#include "support/material.h"

#include "boxes/boxwidgets.h"

#include "controls/progressbar.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "printing/pdffile.h"
#include "printing/printjob.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/generationmaterial.h"
#include "stemgame/panelsplitter.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamedialog.h"
#include "stemgame/stemgameoptionsdialog.h"
#include "stemgame/stemgamestate.h"
#include "stemgame/stemmarking.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/printers.h"
#include "support/wait.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <cerrno>
#include <cstring>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QThreadPool>

#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <ctime>
#include "support/wait.h"

namespace stemgamewindow {

using namespace kv;
using namespace kv::stemgame;

// The rest of the program as the stem game sees it.
struct FakeHost : StemGameHost {
  int stems = 3;
  int stopAfter = -1;  // the learner clicks "X" once this many words are made
  QLabel* stopLabel = nullptr;
  std::vector<QString> calls;
  std::function<void()> finder;  // what the word finder does when it opens
  BestListShow shown;
  int shows = 0;
  QString winner = QStringLiteral("Anna");
  QString nameCaption;
  int wordListChanges = 0;  // the main window's word list emptied, as told to the copying strip
  int scroller = 2;         // the copying strip's words

  int canvasStemCount() const override { return stems; }
  // The canvas a generation builds from; each generation asks for it once.
  test::GenerationMaterial material;
  mutable int generations = 0;
  std::vector<words::TileText> canvasTiles() const override {
    ++generations;
    return material.tiles();
  }
  void openWordFinderForStemGame() override {
    calls.push_back("finder");
    if (finder) finder();
  }
  void clearVowelBoxes() override { calls.push_back("vowels"); }
  void wordListChanged() override { ++wordListChanges; }
  void scrollerClear() override { scroller = 0; }
  void showBestList(const BestListShow& s) override {
    shown = s;
    ++shows;
  }
  QString askWinnerName(const QString& caption) override {
    nameCaption = caption;
    return winner;
  }
};

struct StemGameWindow : ::testing::Test {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  FakeHost host;
  std::unique_ptr<StemGame> game;
  std::unique_ptr<StemGameDialog> w;

  void SetUp() override {
    program().reset();
    folders::resetForTests();
    settingsarea::reload();
    wordsState().TilvexListPath = folders::appFolder() + QStringLiteral("text/Hauptbausteine.txt");  // stored as ".Txt"
    game = std::make_unique<StemGame>(&host, wordsState());
    w = std::make_unique<StemGameDialog>(*game);
    test::GenerationMaterial::spreadDraws(fakes.random, 400000);
    // The learner's "X" once the bar counts `stopAfter` words, between two draws.
    QObject::connect(&w->mode(), &StemGameMode::viewChanged, [this](const StemGameView& v) {
      if (host.stopAfter >= 0 && host.stopLabel && v.progressCaption.section(u' ', 0, 0).toInt() == host.stopAfter)
        QTest::mouseClick(host.stopLabel, Qt::LeftButton);
    });
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    game.reset();
  }

  template <class T = QWidget>
  T* control(const QString& name) {
    return w->findChild<T*>(name);
  }
  QPushButton* button(const char* name) { return control<QPushButton>(QLatin1String(name)); }
  StemGameControls controls() const { return w->controls(); }
  void click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton); }
  QString label(const QLabel* l) { return l->text(); }
  // The options window's controls, and a click on one of its buttons.
  StemGameOptionsControls options() const { return game->options()->controls(); }
  void clickOption(const char* name) {
    QTest::mouseClick(game->options()->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
  }

  void select(int start, int length) {
    QTextCursor c(w->document()->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    w->document()->setTextCursor(c);
  }
  QTextCharFormat formatAt(int pos) {
    QTextCursor c(w->document()->document());
    c.setPosition(pos + 1);
    return c.charFormat();
  }
  // What the learner sees at `pos`: the character's format with the marks drawn over it.
  QTextCharFormat shownAt(int pos) {
    QTextCharFormat f = formatAt(pos);
    const QTextBlock b = w->document()->document()->findBlock(pos);
    const int at = pos - b.position();
    for (const auto& r : b.layout()->formats())
      if (at >= r.start && at < r.start + r.length) f.merge(r.format);
    return f;
  }
  bool marked(int pos) {
    const bool shown = shownAt(pos).background().color() == QColor(255, 0, 0);
    EXPECT_EQ(shown, w->marks().covers(pos)) << pos;  // drawn as kept
    return shown;
  }
  // A mouse release in the document, as the automatic check needs.
  void releaseInDocument() {
    QWidget* vp = w->document()->viewport();
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
  }
  QStringList words(words::WordSet& s) { return s.toStringList(); }
  // The window's long work (a web page's conversion, a split into words) has ended.
  bool workDone(int ms = test::kHangDeadlineMs) {
    return test::waitUntil([this] { return w->mode().state() == StemGameMode::State::Idle; }, ms);
  }
};

}  // namespace stemgamewindow
