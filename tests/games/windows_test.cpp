// The games' windows offscreen: the name prompt, the best-list windows, and whole memory
// games played by clicking the cards of the real window.
#include <gtest/gtest.h>
#include "support/material.h"

#include <QAccessible>
#include <QFontMetrics>

#include "boxes/boxes.h"
#include "boxes/install.h"
#include "controls/syscolor.h"
#include "fakehost.h"
#include "games/bestlistfile.h"
#include "games/bestlistwindow.h"
#include "games/besttimeswindow.h"
#include "games/enternamedialog.h"
#include "games/games.h"
#include "games/memorybestlist.h"
#include "games/memorygamewindow.h"
#include "games/scorelist.h"
#include "platform/settingsarea.h"
#include "support/a11yevents.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "support/wait.h"

using namespace kv;
using namespace kv::games;
using namespace kv::test;

namespace {

void grab(QWidget* w, const char* name) {
  if (qEnvironmentVariableIsSet("KV_GRAB_DIR"))
    w->grab().save(qEnvironmentVariable("KV_GRAB_DIR") + u'/' + QString::fromLatin1(name) + ".png");
}

// Real prompt windows (no prompt fake) for the tests that drive them.
// A clock on which a second passes between any two readings: every key reaches a prompt
// after the moment in which a child could not have read it yet.
struct SteppingClock : FakeClock {
  qint64 msecs() override { return ms += 1000; }
};

struct RealWindows : ::testing::Test {
  TempEnv env;
  SteppingClock clock;
  void SetUp() override {
    installGameWindows();
    setClock(&clock);
  }
  void TearDown() override { setClock(nullptr); }
};

QString stemList(const QString& dir, int lines) {
  QByteArray content;
  for (int i = 0; i < lines; ++i) content += "st" + QByteArray::number(100 + i) + "x\r\n";
  return TempEnv::writeFile(dir + QStringLiteral("/text/Meine Stämme.txt"), content);
}

}  // namespace

TEST_F(RealWindows, NamePromptAnswersTheTextOnEnterAndNothingOnTheCloseBox) {
  EnterNameDialog prompt;
  // Broken into lines as the design breaks them; a reader reads no carriage return out.
  EXPECT_EQ(prompt.LblCaption()->text(), QStringLiteral("Herzlichen Glückwunsch!\nDein Name wird in die Bestenliste "
                                                        "aufgenommen!\n\nGib bitte deinen Namen ein:"));
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(prompt.LblCaption());
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->text(QAccessible::Name).contains(u'\r'));
  whenShown([&](QWidget* w) {
    EXPECT_EQ(w, &prompt);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Bestenliste Tilvexspiele"));
    EXPECT_EQ(prompt.nameBox()->selectedText(), QStringLiteral("Sieger"));
    QTest::keyClick(prompt.nameBox(), Qt::Key_Escape);  // Esc does nothing
    QTest::keyClicks(prompt.nameBox(), QStringLiteral("Annalena Mueller-Luedenscheid"));
    QTest::keyClick(prompt.okButton(), Qt::Key_Space);  // nor does Space on "OK"
    grab(&prompt, "frmEnterName");
    QTest::keyClick(prompt.nameBox(), Qt::Key_Return);
  });
  const std::optional<QString> typed = prompt.run(QStringLiteral("Bestenliste Tilvexspiele"));
  ASSERT_TRUE(typed);
  EXPECT_EQ(*typed, QStringLiteral("Annalena Mueller-Lue"));  // the box takes at most 20 characters
  whenShown([&](QWidget*) { prompt.close(); });
  EXPECT_FALSE(prompt.run(QStringLiteral("x")));
  whenShown([&](QWidget*) {
    EXPECT_EQ(prompt.nameBox()->text(), QStringLiteral("Sieger"));  // each use starts afresh
    QTest::mouseClick(prompt.okButton(), Qt::LeftButton);
  });
  EXPECT_EQ(prompt.run(QStringLiteral("x")).value_or(QString()), QStringLiteral("Sieger"));
}

TEST_F(RealWindows, TheNamePromptIgnoresAKeyHeldDownSinceBeforeItShowed) {
  FakeClock still;
  setClock(&still);
  EnterNameDialog prompt;
  // Key events as the window system stamps them (milliseconds).
  auto send = [&](QEvent::Type type, int key, const QString& text, bool repeat, quint64 at) {
    QKeyEvent e(type, key, Qt::NoModifier, text, repeat);
    e.setTimestamp(at);
    QApplication::sendEvent(prompt.nameBox(), &e);
  };
  const QString enter = QStringLiteral("\r"), a = QStringLiteral("a");
  whenShown([&](QWidget*) {
    // The game's time ran out while the Enter of the last word was down: a press reaches the
    // prompt as it shows, then the key's repeats (a release and a press at one moment, often
    // not marked as repeats), and those of a letter held with it.
    send(QEvent::KeyPress, Qt::Key_Return, enter, false, 1000);
    still.advance(1000);
    for (quint64 at = 1040; at < 1400; at += 40) {
      send(QEvent::KeyRelease, Qt::Key_Return, enter, at == 1040, at);
      send(QEvent::KeyPress, Qt::Key_Return, enter, at == 1040, at);
      send(QEvent::KeyPress, Qt::Key_A, a, true, at);
    }
    send(QEvent::KeyRelease, Qt::Key_Return, enter, false, 2000);
    send(QEvent::KeyRelease, Qt::Key_A, a, false, 2000);
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.nameBox()->text(), QStringLiteral("Sieger"));
    // Keys pressed in the prompt work as ever, held ones too.
    QTest::keyClicks(prompt.nameBox(), QStringLiteral("Lott"));
    send(QEvent::KeyPress, Qt::Key_A, a, false, 3000);
    send(QEvent::KeyPress, Qt::Key_A, a, true, 3040);
    send(QEvent::KeyRelease, Qt::Key_A, a, false, 3050);
    send(QEvent::KeyPress, Qt::Key_Return, enter, false, 4000);
    if (prompt.isVisible()) prompt.close();  // a failure above must not leave the prompt open
  });
  EXPECT_EQ(prompt.run(QStringLiteral("Bestenliste Tilvexspiele")).value_or(QString()), QStringLiteral("Lottaa"));
  setClock(&clock);
}

TEST_F(RealWindows, TheNamePromptThroughThePromptServiceNeverAnswersEmpty) {
  IBoxResult() = QStringLiteral("alt");
  whenShown([](QWidget* w) { w->close(); });
  EXPECT_EQ(AskBestListName(QStringLiteral("Bestenliste Sarnol")), QStringLiteral("Sieger"));
  whenShown([](QWidget* w) {
    auto* prompt = qobject_cast<EnterNameDialog*>(w);
    ASSERT_TRUE(prompt);
    QLineEdit* box = prompt->nameBox();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("Ole:~"));
    QTest::keyClick(box, Qt::Key_Enter);
  });
  EXPECT_EQ(AskBestListName(QStringLiteral("Bestenliste Sarnol")), QStringLiteral("Ole  "));
  EXPECT_EQ(IBoxResult(), QStringLiteral("Ole  "));
}

TEST_F(RealWindows, HighScoreWindowShowsTheRowsAndClosesOnlyWithOk) {
  ScoreList l = ScoreList::defaults();
  l.insert(1, QStringLiteral("Jörg"), 42);
  HighScoreView v = HighScoreView::of(l);
  v.caption = QStringLiteral("Bestenliste - Sarnol");
  v.title = QStringLiteral("Sarnol");
  v.encourage = QStringLiteral("Punkte: 42 Sehr gut!");
  whenShown([&](QWidget* w) {
    auto* hs = qobject_cast<BestListWindow*>(w);
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->windowTitle(), QStringLiteral("Bestenliste - Sarnol"));
    EXPECT_EQ(hs->lblName(1)->text(), QStringLiteral("Jörg"));
    EXPECT_EQ(hs->lblScore(1)->text(), QStringLiteral("42"));
    EXPECT_EQ(hs->lblScore(10)->text(), QStringLiteral("2"));
    EXPECT_EQ(hs->lblEncourage()->text(), v.encourage);
    EXPECT_EQ(hs->titleLabel()->text(), QStringLiteral("Sarnol"));
    EXPECT_EQ(hs->placeNumber(10)->text(), QStringLiteral("10."));
    EXPECT_FALSE(hs->windowFlags() & Qt::WindowCloseButtonHint);
    grab(hs, "frmHighScore");
    QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);
  });
  ShowHighScore(v);
  EXPECT_FALSE(BestListWindow::instance()->isVisible());
}

TEST_F(RealWindows, MemoryBestListWindowNumbersItsPlacesWithoutADot) {
  settingsarea::save(QStringLiteral("MemoryGame"), QStringLiteral("Top 10:Suffixe"), QStringLiteral(" 17,Mia"));
  whenShown([&](QWidget* w) {
    auto* bt = qobject_cast<BestTimesWindow*>(w);
    ASSERT_TRUE(bt);
    EXPECT_EQ(bt->windowTitle(), QStringLiteral("Bestenliste - Pindary (Suffixe)"));
    EXPECT_EQ(bt->placeLabel(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(bt->placeLabel(9)->text(), QStringLiteral("10"));
    EXPECT_EQ(bt->lblName(1)->text(), QStringLiteral("Mia"));
    EXPECT_EQ(bt->lblScore(1)->text(), QStringLiteral(" 17"));
    EXPECT_EQ(bt->lblEncourage()->text(), QStringLiteral("Gut gemacht"));
    grab(bt, "frmBestTimes");
    bt->close();  // the close box closes it too
  });
  ShowBestTimes(QStringLiteral("Gut gemacht"), *memoryKind(QStringLiteral("SUFFIX")));
}

// A best list names each of its places once as it is built and filled, and tells nothing twice
// as it shows.
TEST_F(RealWindows, BestListsTellAReaderEachPlaceOnce) {
  A11yUpdates told;
  BestListWindow words;
  words.fill(HighScoreView::of(ScoreList::defaults()));
  words.show();
  BestTimesWindow memory;
  memory.fill(MemoryBestList::parse(MemoryBestList::defaultValue()), QStringLiteral("Bestenliste - Pindary (Suffixe)"),
              QStringLiteral("Gut gemacht"));
  memory.show();
  QApplication::processEvents();
  const QStringList again = told.repeated();
  EXPECT_TRUE(again.isEmpty()) << again.size() << " repeated: " << again.join(u'\n').toStdString();
  EXPECT_EQ(told.count(QAccessible::ObjectShow, &words), 1);
  EXPECT_EQ(told.count(QAccessible::ObjectShow, &memory), 1);
  for (int place : {0, 9}) {
    EXPECT_LE(told.count(QAccessible::NameChanged, words.placeNumber(place + 1)), 1);
    EXPECT_LE(told.count(QAccessible::NameChanged, memory.placeLabel(place)), 1);
  }
}

// A learner without a mouse leaves each best list with Esc as with Return ("OK").
TEST_F(RealWindows, EveryBestListClosesWithEscAndWithReturn) {
  HighScoreView v = HighScoreView::of(ScoreList::defaults());
  v.caption = QStringLiteral("Bestenliste - Kobrel");
  const std::function<void()> show[] = {
      [&] { ShowHighScore(v); },
      [] { ShowBestTimes(QStringLiteral("Gut gemacht"), *memoryKind(QStringLiteral("PREFIX"))); },
  };
  for (const auto& showList : show) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      QString shown;
      whenShown([&](QWidget* w) {
        shown = w->objectName();
        // Its "OK", which Return presses, wears the focus ring from the start: black just
        // outside the button, white outside that.
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(ok);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        const QImage look = w->grab().toImage();
        const QRect r = ok->geometry();
        for (const QPoint& out : {QPoint(-1, 0), QPoint(0, -1), QPoint(1, 0), QPoint(0, 1)}) {
          const QPoint edge(out.x() < 0   ? r.left()
                            : out.x() > 0 ? r.right()
                                          : r.center().x(),
                            out.y() < 0   ? r.top()
                            : out.y() > 0 ? r.bottom()
                                          : r.center().y());
          EXPECT_EQ(look.pixelColor(edge + out), QColor(Qt::black)) << shown.toStdString();
          EXPECT_EQ(look.pixelColor(edge + 3 * out), QColor(Qt::white)) << shown.toStdString();
        }
        QTest::keyClick(w, key);
      });
      showList();
      EXPECT_FALSE(shown.isEmpty()) << key;
      for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == shown && w->isVisible()) << shown.toStdString() << " stays open on " << key;
    }
  }
}

TEST_F(RealWindows, LongTextsShowWholeOnTheCardsAndUnderTheMemoryBestList) {
  QWidget board;
  MemoryCard card(&board, 0);
  card.showFace(0xFFFF, 0xFF0000, FaceOf(QStringLiteral("zusammengesetzt")), true);
  EXPECT_LE(QFontMetrics(card.textFont()).horizontalAdvance(card.shownText()), card.width());
  card.showFace(0xFFFF, 0xFF0000, FaceOf(QStringLiteral("ab")), true);
  EXPECT_EQ(card.textFont(), card.font());  // a short part keeps the card's font

  BestTimesWindow bt;
  bt.fill(MemoryBestList::parse(MemoryBestList::defaultValue()), QStringLiteral("Bestenliste - Pindary (Präfixe)"),
          QStringLiteral("Herzlichen Glückwunsch!\r\n\r\nDu hast nur 136 Klicks benötigt, und es hat 1121 Sekunden "
                         "gedauert.\r\n\r\nDu hast einen neuen Rekord aufgestellt!"));
  EXPECT_LE(bt.lblEncourage()->geometry().right(), bt.width());
}

namespace {

struct MemoryWindow : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  FakeGamesHost host;
  std::unique_ptr<Games> games;
  void SetUp() override {
    wordsState().TilvexListPath = stemList(env.home(), 12);
    games = std::make_unique<Games>(host);
    fakes.clock.manual = true;  // the intro's steps run when a test runs them
  }
  void TearDown() override {
    if (MemoryGameWindow* w = games->memoryWindow()) w->close();
    QApplication::processEvents();
  }
  // Shows `main` as the game's owner, active, with the keyboard in its word box.
  QLineEdit* showOwnerWithWordBox(QWidget& main) {
    auto* wordBox = new QLineEdit(&main);
    host.owner = &main;
    main.show();
    QApplication::setActiveWindow(&main);
    wordBox->setFocus();
    return wordBox;
  }
  // Opens the window and plays its intro through to the deal.
  MemoryGameWindow* open(const char* kind = "TILVEX") {
    games->MemoryDisplay(QLatin1String(kind));
    MemoryGameWindow* w = games->memoryWindow();
    while (w && w->introRunning() && fakes.clock.runNext()) {
    }
    return w;
  }
  // The pairs the board shows found: its cards turned for good, two to a pair.
  static int matchedPairs(const MemoryBoard& b) {
    int matched = 0;
    for (int i = 0; i < MemoryCards; ++i) matched += b.state(i) == MemoryBoard::State::Matched;
    return matched / 2;
  }
  // The other card of the pair of card i (the one with the same face).
  static int twin(const MemoryGameWindow* w, int i) {
    for (int j = 0; j < MemoryCards; ++j)
      if (j != i && w->board().face(j) == w->board().face(i)) return j;
    return -1;
  }
  static void click(MemoryGameWindow* w, int i) { QTest::mouseClick(w->card(i), Qt::LeftButton); }
  // A key typed where the window's keyboard focus is.
  static void type(MemoryGameWindow* w, int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* f = w->focusWidget();
    ASSERT_TRUE(f) << "no focus in the memory window";
    QTest::keyClick(f, Qt::Key(key), modifiers);
  }
  // Walks the focus to card i with the arrow keys, rows first.
  static void walkTo(MemoryGameWindow* w, int i) {
    for (int guard = 0; guard < 12 && w->focusWidget() != w->card(i); ++guard) {
      const auto* at = qobject_cast<MemoryCard*>(w->focusWidget());
      ASSERT_TRUE(at) << "the focus left the cards";
      const int dr = i / 6 - at->index() / 6, dc = i % 6 - at->index() % 6;
      type(w, dr > 0 ? Qt::Key_Down : dr < 0 ? Qt::Key_Up : dc > 0 ? Qt::Key_Right : Qt::Key_Left);
    }
    ASSERT_EQ(w->focusWidget(), w->card(i));
  }
  static QAccessibleInterface* a11y(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
};

}  // namespace

TEST_F(MemoryWindow, OpensColouredByKindAndDealsAfterTheIntro) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(games->memoryOpen());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tilvex-Memory"));
  EXPECT_FALSE(w->kindLabel()->isVisible());  // the kind label went to the leader's place
  EXPECT_EQ(w->kindLabel()->text(), QStringLiteral("MEINE STÄMME"));
  EXPECT_TRUE(w->board().dealt());
  EXPECT_TRUE(w->cmdCommand(0)->isEnabled());
  EXPECT_TRUE(w->bestListButton()->isVisible());  // the ball left the card area
  EXPECT_EQ(w->LblCurrentScore()->text(), QStringLiteral("0"));
  EXPECT_EQ(w->leaderLabel()->text(), QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nTilvex\r\n990 Klicks"));
  for (int i = 0; i < MemoryCards; ++i) {
    EXPECT_TRUE(w->card(i)->isVisible());
    EXPECT_EQ(w->card(i)->back(), 0xFFu);
    EXPECT_TRUE(w->card(i)->shownText().isEmpty());
  }
  // 12 stems filled up with 7 marked copies: the cards show texts of that list.
  click(w, 0);
  EXPECT_TRUE(w->card(0)->shownText().startsWith(QStringLiteral("st1")));
  EXPECT_EQ(w->card(0)->textColour(), 0xFFFFFFu);
  EXPECT_EQ(fakes.sound.resources.back(), 114);
  grab(w, "frmMemory");
  // The menu opens it again for another kind: no ball, a new game at once.
  QByteArray prefixes;
  for (int i = 0; i < 20; ++i) prefixes += "pre" + QByteArray::number(10 + i) + "\r\n";
  wordsState().PrefixListPath = TempEnv::writeFile(env.home() + QStringLiteral("/affix/prefix.afx"), prefixes);
  const int steps = fakes.clock.scheduled.size();
  EXPECT_EQ(open("PREFIX"), w);
  EXPECT_EQ(int(fakes.clock.scheduled.size()), steps + 1);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Präfix-Memory"));
  EXPECT_EQ(w->card(0)->back(), 0xFFFFu);
  EXPECT_TRUE(w->card(0)->shownText().isEmpty());
}

TEST_F(MemoryWindow, ClosingHandsTheKeyboardBackToTheMainWindow) {
  QWidget main;
  QLineEdit* wordBox = showOwnerWithWordBox(main);
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == w; }));
  QTest::mouseClick(w->cmdCommand(3), Qt::LeftButton);  // "Abbrechen"
  EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &main; }));
  EXPECT_TRUE(
      waitUntil([&] { return QApplication::focusWidget() == wordBox; }));  // the learner types on in the word box
}

TEST_F(MemoryWindow, OpensCentredInFrontOfTheMainWindow) {
  QWidget main;
  main.setGeometry(0, 0, 1000, 700);
  host.owner = &main;
  main.show();
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  // A dialog-type window of the main window: the window manager keeps it above its owner.
  EXPECT_EQ(w->parentWidget(), &main);
  EXPECT_EQ(w->windowType(), Qt::Dialog);
  ASSERT_TRUE(w->windowHandle());
  EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
  const QPoint centre = main.screen()->availableGeometry().center();
  EXPECT_LE((w->geometry().center() - centre).manhattanLength(), 6);  // a platform's frame may shift it a little
  // A new deal leaves the window where the learner put it.
  w->move(40, 30);
  QTest::mouseClick(w->cmdCommand(0), Qt::LeftButton);
  EXPECT_EQ(w->pos(), QPoint(40, 30));
}

TEST_F(MemoryWindow, MatchedCardsStayReadableOnEveryKind) {
  EXPECT_EQ(matchedTextColour(memoryKind(QStringLiteral("PREFIX"))->back), 0x000000u);
  EXPECT_EQ(matchedTextColour(memoryKind(QStringLiteral("TILVEX"))->back), 0x000000u);
  EXPECT_EQ(matchedTextColour(memoryKind(QStringLiteral("SUFFIX"))->back), 0xFFFFFFu);  // not black on dark blue
  QByteArray suffixes;
  for (int i = 0; i < 20; ++i) suffixes += "suf" + QByteArray::number(10 + i) + "\r\n";
  wordsState().SuffixListPath = TempEnv::writeFile(env.home() + QStringLiteral("/affix/suffix.afx"), suffixes);
  MemoryGameWindow* w = open("SUFFIX");
  ASSERT_TRUE(w);
  click(w, 0);
  EXPECT_EQ(w->card(0)->textColour(), 0xFFFFu);  // open: yellow
  click(w, twin(w, 0));
  EXPECT_EQ(matchedPairs(w->board()), 1);
  EXPECT_EQ(w->card(0)->textColour(), 0xFFFFFFu);  // matched: white, told apart from an open card
  EXPECT_EQ(w->card(twin(w, 0))->textColour(), 0xFFFFFFu);
  grab(w, "frmMemorySuffix");
}

TEST_F(MemoryWindow, AWholeGameWithAMismatchEndsInTheBestListAsARecord) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  fakes.prompts.answerText(QStringLiteral("Nele"));
  // One mismatch first: card 0 and a card of another pair.
  int other = 1;
  while (w->board().face(other) == w->board().face(0)) ++other;
  click(w, 0);
  click(w, other);
  EXPECT_EQ(w->LblCurrentScore()->text(), QStringLiteral("1"));
  EXPECT_EQ(fakes.sound.resources.back(), 115);
  EXPECT_TRUE(w->turnBackPending());
  EXPECT_EQ(fakes.clock.scheduled.back(), 2000);
  for (int i = 0; i < MemoryCards; ++i) EXPECT_FALSE(w->card(i)->usable());
  click(w, 5);  // nothing until the turn-back
  EXPECT_EQ(w->board().clicks(), 1);
  fakes.clock.advance(1999);
  EXPECT_TRUE(w->turnBackPending());
  fakes.clock.advance(1);
  EXPECT_FALSE(w->turnBackPending());
  EXPECT_TRUE(w->card(0)->shownText().isEmpty());
  EXPECT_TRUE(w->card(other)->shownText().isEmpty());
  // Then every pair in turn; the game takes 75 seconds (the turn-back's 2 among them).
  fakes.clock.advance(75 * 1000 - 2000);
  for (int i = 0; i < MemoryCards; ++i) {
    if (w->board().state(i) == MemoryBoard::State::Matched) continue;
    click(w, i);
    click(w, twin(w, i));
    EXPECT_EQ(w->card(i)->textColour(), 0u);  // matched: black text
    EXPECT_EQ(w->card(i)->back(), 0xFFu);
  }
  EXPECT_EQ(matchedPairs(w->board()), MemoryPairs);
  EXPECT_EQ(w->board().clicks(), 19);
  EXPECT_EQ(fakes.sound.resources.back(), 112);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Bestenliste Pindary (Tilvexe)"));
  EXPECT_EQ(fakes.prompts.asked[1].text,
            QStringLiteral("Herzlichen Glückwunsch!\r\n\r\nDu hast nur 19 Klicks benötigt, und es hat 75 "
                           "Sekunden gedauert.\r\n\r\nDu hast einen neuen Rekord aufgestellt!"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("19"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Name")), QStringLiteral("Nele"));
  EXPECT_EQ(w->leaderLabel()->text(), QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nNele\r\n 19 Klicks"));
  // A finished board takes no clicks until "Anfangen" deals again.
  click(w, 3);
  EXPECT_EQ(w->board().clicks(), 19);
  QTest::mouseClick(w->cmdCommand(0), Qt::LeftButton);
  EXPECT_EQ(w->board().clicks(), 0);
  EXPECT_EQ(w->LblCurrentScore()->text(), QStringLiteral("0"));
  EXPECT_EQ(w->leaderLabel()->text(),
            QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nNele\r\n 19 Klicks"));  // still the leader

  // A worse game than the leader is still offered to the list (and enters it), without the
  // record line and without touching the leader keys.
  fakes.prompts.asked.clear();
  fakes.prompts.answerText(QStringLiteral("Tom"));
  for (int i = 0; i < MemoryCards; ++i) {
    if (w->board().state(i) == MemoryBoard::State::Matched) continue;
    // A wrong card first while there is one, then the right one.
    int wrong = 0;
    while (wrong < MemoryCards && (wrong == i || w->board().face(wrong) == w->board().face(i) ||
                                   w->board().state(wrong) == MemoryBoard::State::Matched))
      ++wrong;
    if (wrong < MemoryCards) {
      click(w, i);
      click(w, wrong);
      ASSERT_TRUE(fakes.clock.runNext());  // the turn-back
    }
    click(w, i);
    click(w, twin(w, i));
  }
  EXPECT_EQ(matchedPairs(w->board()), MemoryPairs);
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("19"));
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_FALSE(fakes.prompts.asked[1].text.contains(QStringLiteral("Rekord")));
  EXPECT_EQ(MemoryBestList::read(*memoryKind(QStringLiteral("TILVEX"))).entries()[1].name, QStringLiteral("Tom"));
}

// The cards by the arrow keys, a turn by Space or Return, the buttons by Tab: a whole game
// without a mouse, its rules as with clicks.
TEST_F(MemoryWindow, AWholeGameIsPlayedByKeysAlone) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  fakes.prompts.answerText(QStringLiteral("Ida"));
  EXPECT_EQ(w->focusWidget(), w->card(0));  // the deal hands the keyboard to the cards
  // The board's edge stops a step.
  type(w, Qt::Key_Left);
  type(w, Qt::Key_Up);
  EXPECT_EQ(w->focusWidget(), w->card(0));
  walkTo(w, 35);
  walkTo(w, 0);

  // A mismatch; during its turn-back the focus stays on the cards and a turn is refused.
  int other = 1;
  while (w->board().face(other) == w->board().face(0)) ++other;
  type(w, Qt::Key_Space);
  walkTo(w, other);
  type(w, Qt::Key_Return);
  ASSERT_TRUE(w->turnBackPending());
  EXPECT_EQ(w->board().clicks(), 1);
  const int idle = other == 35 ? 34 : 35;
  walkTo(w, idle);
  type(w, Qt::Key_Space);
  EXPECT_EQ(w->board().state(idle), MemoryBoard::State::Hidden);
  EXPECT_EQ(w->board().clicks(), 1);
  ASSERT_TRUE(fakes.clock.runNext());  // the turn-back
  EXPECT_FALSE(w->turnBackPending());
  EXPECT_EQ(w->focusWidget(), w->card(idle));

  // The open card once more counts nothing; Enter of the keypad turns a card as Return does.
  walkTo(w, 0);
  type(w, Qt::Key_Space);
  type(w, Qt::Key_Return);
  EXPECT_EQ(w->board().clicks(), 1);
  walkTo(w, twin(w, 0));
  type(w, Qt::Key_Enter);
  EXPECT_EQ(matchedPairs(w->board()), 1);

  for (int i = 0; i < MemoryCards; ++i) {
    if (w->board().state(i) == MemoryBoard::State::Matched) continue;
    walkTo(w, i);
    type(w, Qt::Key_Space);
    walkTo(w, twin(w, i));
    type(w, Qt::Key_Space);
  }
  EXPECT_EQ(matchedPairs(w->board()), MemoryPairs);
  EXPECT_EQ(w->board().clicks(), 19);
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_TRUE(fakes.prompts.asked.back().text.startsWith(QStringLiteral("Herzlichen Glückwunsch!")));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Name")), QStringLiteral("Ida"));

  // Tab leaves the cards for "Anfangen", which Space presses; Shift+Tab comes back to the
  // card the learner left.
  type(w, Qt::Key_Tab);
  EXPECT_EQ(w->focusWidget(), w->cmdCommand(0));
  type(w, Qt::Key_Space);
  EXPECT_EQ(w->board().clicks(), 0);
  EXPECT_EQ(matchedPairs(w->board()), 0);
  type(w, Qt::Key_Tab);
  EXPECT_EQ(w->focusWidget(), w->cmdCommand(3));
  type(w, Qt::Key_Backtab, Qt::ShiftModifier);
  type(w, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(w->focusWidget(), w->card(w->currentCard()));
  // Esc closes the window as its close box does.
  type(w, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(games->memoryOpen());
}

// The card the keyboard moved the focus to carries a ring that shows on the kind's colour; a
// card the deal or the mouse gave the focus carries none. An open card's word stands whole
// and centred inside the ring.
TEST_F(MemoryWindow, TheKeysShowAFocusRingAndTheWordStandsInsideIt) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  w->activateWindow();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == w->card(0); }));
  const QColor back = toQColor(qint32(w->card(1)->back()));
  auto ringed = [&](int i) {
    const QImage card = w->card(i)->grab().toImage();
    return card.pixelColor(1, 1) == QColor(Qt::white) && card.pixelColor(5, 5) == QColor(Qt::black);
  };
  auto bare = [&](int i) {
    const QImage card = w->card(i)->grab().toImage();
    return card.pixelColor(1, 1) == back && card.pixelColor(5, 5) == back;
  };
  EXPECT_TRUE(bare(0));  // dealt
  type(w, Qt::Key_Right);
  ASSERT_EQ(w->focusWidget(), w->card(1));
  EXPECT_TRUE(ringed(1));
  EXPECT_TRUE(bare(2));
  type(w, Qt::Key_Space);
  ASSERT_EQ(w->card(1)->state(), MemoryBoard::State::Open);
  ASSERT_FALSE(w->card(1)->shownText().isEmpty());
  EXPECT_TRUE(ringed(1));
  // The word's ink: every pixel of the card's middle band that is neither the card's colour
  // nor the ring's.
  const QImage open = w->card(1)->grab().toImage();
  const int ring = 6;
  int left = open.width(), right = -1;
  for (int y = ring; y < open.height() - ring; ++y)
    for (int x = 0; x < open.width(); ++x) {
      const QColor c = open.pixelColor(x, y);
      const bool ringInk = (x < ring || x >= open.width() - ring) && (c == Qt::white || c == Qt::black);
      if (c != back && !ringInk) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  ASSERT_GE(right, 0) << "no word on the open card";
  EXPECT_GE(left, ring) << "the ring covers the word's first letter";
  EXPECT_LT(right, open.width() - ring);
  EXPECT_LE(std::abs(left - (open.width() - 1 - right)), 3) << "the word stands off centre";

  click(w, 2);
  ASSERT_EQ(w->focusWidget(), w->card(2));
  EXPECT_TRUE(bare(2));
}

// A screen reader meets the cards as buttons that tell their number, face and state, and the
// side panel's labels with what they show.
TEST_F(MemoryWindow, CardsAndCountsTellAScreenReaderWhatTheyShow) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  // The window is read as a dialog by its title.
  EXPECT_EQ(a11y(w)->role(), QAccessible::Dialog);
  EXPECT_EQ(a11y(w)->text(QAccessible::Name), w->windowTitle());
  QAccessibleInterface* first = a11y(w->card(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->role(), QAccessible::Button);
  EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Karte 1, verdeckt"));
  EXPECT_TRUE(first->state().focusable);
  EXPECT_TRUE(first->state().checkable);
  EXPECT_FALSE(first->state().checked);
  EXPECT_FALSE(first->state().disabled);
  EXPECT_EQ(a11y(w->LblCurrentScore())->text(QAccessible::Name), QStringLiteral("0 Klicks"));
  EXPECT_EQ(a11y(w->leaderLabel())->text(QAccessible::Name), QStringLiteral("Memory-Velgrin: Tilvex, 990 Klicks"));

  // The screen reader's press turns the card as a click does.
  ASSERT_TRUE(first->actionInterface());
  first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  const CardFace face = w->board().face(0);
  EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Karte 1: ") + face.text +
                                                (face.mark.isEmpty() ? QString() : u' ' + face.mark) +
                                                QStringLiteral(", offen"));
  EXPECT_TRUE(first->state().checked);

  int other = 1;
  while (w->board().face(other) == w->board().face(0)) ++other;
  click(w, other);
  EXPECT_EQ(a11y(w->LblCurrentScore())->text(QAccessible::Name), QStringLiteral("1 Klick"));
  const int idle = other == 35 ? 34 : 35;
  EXPECT_TRUE(a11y(w->card(idle))->state().disabled);  // no turn until the turn-back
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_FALSE(a11y(w->card(idle))->state().disabled);
  EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Karte 1, verdeckt"));

  click(w, 0);
  click(w, twin(w, 0));
  const QString found = QStringLiteral("Karte %1: ") + w->board().face(0).text + QStringLiteral(", gefunden");
  EXPECT_EQ(first->text(QAccessible::Name), found.arg(1));
  EXPECT_EQ(a11y(w->card(twin(w, 0)))->text(QAccessible::Name), found.arg(twin(w, 0) + 1));
  EXPECT_TRUE(first->state().checked);
  EXPECT_EQ(a11y(w->LblCurrentScore())->text(QAccessible::Name), QStringLiteral("2 Klicks"));
}

// A reader is told the states that changed, no more: a turn that switches the covered cards off
// until the turn-back tells neither each of them again that it is not turned up, nor that it
// waits, but for the card the reader stands on.
TEST(MemoryCardReader, ToldOnlyTheStatesThatChanged) {
  using S = MemoryBoard::State;
  const struct {
    S was;
    bool wasUsable;
    S now;
    bool usable, focused;
    bool checked, disabled;
  } cases[] = {
      {S::Hidden, true, S::Hidden, false, false, false, false},  // covered, off until the turn-back
      {S::Hidden, false, S::Hidden, true, false, false, false},  // and on again
      {S::Hidden, true, S::Hidden, false, true, false, true},    // the card the reader stands on
      {S::Hidden, true, S::Open, false, true, true, true},       // turned up
      {S::Open, false, S::Hidden, true, false, true, false},     // turned back
      {S::Open, false, S::Matched, false, false, false, false},  // found: still face up
      {S::Hidden, true, S::Hidden, true, true, false, false},    // nothing changed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    const QAccessible::State told = MemoryCard::statesTold(c.was, c.wasUsable, c.now, c.usable, c.focused);
    EXPECT_EQ(bool(told.checked), c.checked);
    EXPECT_EQ(bool(told.disabled), c.disabled);
  }
}

// The first key a child presses as the window opens must not end the game: while the ball
// flies the window itself holds the keyboard (a reader says its title), a Space goes nowhere,
// and the deal hands the keyboard to the first card.
TEST_F(MemoryWindow, DuringTheIntroTheKeyboardIsOnTheBoardAndASpaceEndsNothing) {
  QWidget main;
  showOwnerWithWordBox(main);
  A11yUpdates told;
  games->MemoryDisplay(QStringLiteral("TILVEX"));
  MemoryGameWindow* w = games->memoryWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == w; }));
  ASSERT_TRUE(w->introRunning());
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, w);
  EXPECT_EQ(told.count(QAccessible::Focus, w->cmdCommand(3)), 0);
  ASSERT_TRUE(focus);
  QTest::keyClick(focus, Qt::Key_Space);
  QTest::keyClick(focus, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(games->memoryOpen());
  EXPECT_TRUE(w->introRunning());
  while (w->introRunning() && fakes.clock.runNext()) {
  }
  EXPECT_TRUE(w->board().dealt());
  EXPECT_EQ(QApplication::focusWidget(), w->card(0));
  EXPECT_EQ(told.count(QAccessible::Focus, w->cmdCommand(3)), 0);
}

// The intro moves the ball and the kind's name some hundred times: a reader is told of the
// window, its buttons, the count and the leader once, not at every step.
TEST_F(MemoryWindow, TheIntroTellsAReaderNothingTwice) {
  A11yUpdates told;
  games->MemoryDisplay(QStringLiteral("TILVEX"));
  MemoryGameWindow* w = games->memoryWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(fakes.clock.runNext());
  const int before = told.count(QAccessible::NameChanged) + told.count(QAccessible::DescriptionChanged);
  for (int step = 0; step < 100; ++step) ASSERT_TRUE(fakes.clock.runNext());
  ASSERT_TRUE(w->introRunning());
  EXPECT_EQ(told.count(QAccessible::NameChanged) + told.count(QAccessible::DescriptionChanged), before);
  while (w->introRunning() && fakes.clock.runNext()) {
  }
  EXPECT_TRUE(w->board().dealt());
  const QStringList again = told.repeated();
  EXPECT_TRUE(again.isEmpty()) << again.size() << " repeated, first: " << again.mid(0, 6).join(u'\n').toStdString();
  // The leader is named once, by what a reader hears of it, not first by its lines on the panel.
  auto* leader = w->findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_TRUE(leader);
  EXPECT_EQ(told.count(QAccessible::NameChanged, leader), 1);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(leader)->text(QAccessible::Name), leader->accessibleName());
}

TEST_F(MemoryWindow, ATooShortListIsRefusedWithAMessage) {
  wordsState().TilvexListPath = stemList(env.home(), 8);
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->board().dealt());
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_TRUE(fakes.prompts.asked.back().text.contains(QStringLiteral("mindestens 9 Tilvexe")));
  wordsState().TilvexListPath = env.home() + QStringLiteral("/text/fehlt.txt");
  QTest::mouseClick(w->cmdCommand(0), Qt::LeftButton);
  EXPECT_EQ(fakes.prompts.asked.back().text,
            QStringLiteral("Datei ") + wordsState().TilvexListPath + QStringLiteral(" fehlt\r\n\r\nBreche ab..."));
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Kalvento - Fehler"));
}

TEST_F(MemoryWindow, ClosingWritesTheColoursAndClosingDuringTheIntroDealsNothing) {
  MemoryGameWindow* w = open();
  ASSERT_TRUE(w);
  QTest::mouseClick(w->cmdCommand(3), Qt::LeftButton);  // "Abbrechen"
  QApplication::processEvents();
  EXPECT_FALSE(games->memoryOpen());
  for (const char* k : {"Current", "BG", "Morpheme1", "Morpheme2"})
    EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QLatin1String(k)), QStringLiteral("255")) << k;
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Fore")), QStringLiteral("16777215"));

  // Closed in the middle of the ball's flight: the intro takes no further step and deals
  // nothing.
  games->MemoryDisplay(QStringLiteral("SUFFIX"));
  MemoryGameWindow* flying = games->memoryWindow();
  ASSERT_TRUE(flying);
  int steps = 0;
  while (steps < 50 && fakes.clock.runNext()) ++steps;
  ASSERT_TRUE(flying->introRunning());
  flying->close();
  while (fakes.clock.runNext()) ++steps;
  EXPECT_LT(steps, 60);
  EXPECT_FALSE(flying->introRunning());
  EXPECT_FALSE(flying->board().dealt());
  QApplication::processEvents();
  EXPECT_FALSE(games->memoryOpen());
}

namespace {
// One minute of the game's running minute clock on the fake clock, with its tick (its first
// step comes 1 ms after its start).
void minute(FakeClock& c) { c.advance(60 * 1000 + 1); }
}  // namespace

TEST_F(RealWindows, AWholeLevelOneGameThroughTheRealBoxesAndBestList) {
  boxes::install();
  FakeClock clock;
  clock.manual = true;  // the minutes pass where the test moves time, not while a box is open
  FakeSound sound;
  setClock(&clock);  // in place of the fixture's
  setSound(&sound);
  FakeGamesHost host;
  Games games(host);
  host.attach(games.wordGame());
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
  settings().setText(QStringLiteral("GameTimeOut"), QStringLiteral("1"));
  games.setGameLevel(1);
  games.startOrStopGame();
  ASSERT_EQ(games.wordGame().phase(), WordGame::Phase::Preparation);
  // The preparation ends with the real information box; the typing clock waits for it.
  bool boxSeen = false;
  whenShown([&](QWidget* w) {
    boxSeen = true;
    EXPECT_EQ(clock.pending(), 0);  // the typing clock waits for the box
    QTest::keyClick(w, Qt::Key_Return);
  });
  minute(clock);
  EXPECT_TRUE(boxSeen);
  ASSERT_EQ(games.wordGame().phase(), WordGame::Phase::Typing);
  games.wordCollected(QStringLiteral("Fußball"));
  games.wordCollected(QStringLiteral("Ei"));
  // The end: the name prompt, then the best list with the points.
  whenShown([&](QWidget* w) {
    auto* prompt = qobject_cast<EnterNameDialog*>(w);
    ASSERT_TRUE(prompt);
    QLineEdit* box = prompt->nameBox();
    clock.advance(1000);  // the child reads the prompt first
    QTest::keyClicks(box, QStringLiteral("Pia"));
    QTest::keyClick(box, Qt::Key_Return);
    whenShown([](QWidget* list) {
      auto* hs = qobject_cast<BestListWindow*>(list);
      ASSERT_TRUE(hs);
      EXPECT_EQ(hs->lblName(2)->text(), QStringLiteral("Pia"));  // 7 + 2 letters: below the default 10
      EXPECT_EQ(hs->lblScore(2)->text(), QStringLiteral("9"));
      EXPECT_EQ(hs->lblEncourage()->text(), QStringLiteral("Punkte: 9\r\n(1 richtiges Wort). Sehr gut!"));
      QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);
    });
  });
  wordsState().LexiconList.add(QStringLiteral("Ei"));
  minute(clock);
  EXPECT_FALSE(games.running());
  EXPECT_EQ(games.scores().words().list.at(2).name, QStringLiteral("Pia"));
  setClock(nullptr);
  setSound(nullptr);
}
