// Texts on the program's own colours stay readable under a dark desktop scheme as under a
// light one: each reaches a contrast of 4.5:1 on what lies under it.
#include "boxes/correctwordsdialog.h"
#include "boxes/informationbox.h"
#include "boxes/install.h"
#include "boxes/tileinputbox.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "controls/gradient.h"
#include "controls/readablecolours.h"
#include "core/aboutbox.h"
#include "finder/finderdialog.h"
#include "games/bestlistwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarpanel.h"
#include "stemgame/stemgamedialog.h"
#include "support/fakes.h"
#include "support/inkcontrast.h"
#include "support/material.h"
#include "support/modal.h"
#include "words/vowelsoundsdialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>

#include <functional>
#include <memory>

using namespace kv;

namespace {

QPalette darkScheme() {
  QPalette p;
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, QColor(0x2D, 0x2D, 0x2D)},
      {QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0)},
      {QPalette::Base, QColor(0x1E, 0x1E, 0x1E)},
      {QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A)},
      {QPalette::Text, QColor(0xF0, 0xF0, 0xF0)},
      {QPalette::Button, QColor(0x3A, 0x3A, 0x3A)},
      {QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0)},
      {QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9)},
      {QPalette::HighlightedText, QColor(0x10, 0x10, 0x10)},
      {QPalette::Light, QColor(0x50, 0x50, 0x50)},
      {QPalette::Midlight, QColor(0x45, 0x45, 0x45)},
      {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
      {QPalette::Dark, QColor(0x1A, 0x1A, 0x1A)},
      {QPalette::Shadow, QColor(0x00, 0x00, 0x00)},
      {QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0)},
  };
  for (const auto& [role, c] : roles) p.setColor(role, c);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return p;
}

// Where a text lies: on its own ground (a role of its palette) or on the picture its window
// paints under it.
enum class Ground { Field, Button, Window, Picture };

struct Scheme {
  const char* name;
  QPalette palette;
};

// Runs `check` once under a dark and once under a light scheme, then gives the application its
// palette back.
void inEveryScheme(const std::function<void()>& check) {
  const QPalette before = QApplication::palette();
  const Scheme schemes[] = {{"dark", darkScheme()}, {"light", QApplication::style()->standardPalette()}};
  for (const Scheme& s : schemes) {
    SCOPED_TRACE(s.name);
    QApplication::setPalette(s.palette);
    check();
  }
  QApplication::setPalette(before);
}

// The smallest contrast of the widget's text on its ground.
double contrastOf(QWidget* w, Ground ground, QWidget* painter, const QImage& picture, QString* told) {
  w->ensurePolished();
  const QPalette& p = w->palette();
  QColor text;
  QList<QColor> backs;
  switch (ground) {
    case Ground::Field:
      text = p.color(QPalette::Text);
      backs = {p.color(QPalette::Base)};
      break;
    case Ground::Button:
      text = p.color(QPalette::ButtonText);
      backs = {p.color(QPalette::Button)};
      break;
    case Ground::Window:
      text = p.color(QPalette::WindowText);
      backs = {w->parentWidget()->palette().color(QPalette::Window)};
      break;
    case Ground::Picture:
      text = p.color(w->foregroundRole());
      backs = backgroundsIn(picture, QRect(w->mapTo(painter, QPoint(0, 0)), w->size()));
      break;
  }
  *told = text.name();
  for (const QColor& b : backs) *told += QLatin1Char(' ') + b.name();
  return backs.isEmpty() ? 0.0 : worstContrast(text, backs);
}

void expectReadable(QWidget* w, Ground ground, QWidget* painter = nullptr, const QImage& picture = QImage()) {
  ASSERT_NE(w, nullptr);
  QString told;
  EXPECT_GE(contrastOf(w, ground, painter, picture, &told), MinTextContrast)
      << w->objectName().toStdString() << ": " << told.toStdString();
}

// The secondary windows' gradient as the boxes paint it: on white, over their whole size.
QImage windowGradient(const QSize& size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  Gradient::windowBackground().Draw(img);
  return img;
}

}  // namespace

TEST(Readability, TheContrastFormula) {
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
  EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);  // just short
  EXPECT_NEAR(contrastRatio(Qt::red, Qt::white), 4.0, 0.01);
  // A colour that does not read is moved just far enough, keeping its hue.
  const QColor darkRed = readableOn(Qt::red, {Qt::white});
  EXPECT_GE(contrastRatio(darkRed, Qt::white), MinTextContrast);
  EXPECT_GT(darkRed.red(), 150);
  EXPECT_EQ(darkRed.green(), 0);
  EXPECT_EQ(readableOn(Qt::black, {Qt::white}), QColor(Qt::black));
  const QColor onNavy = readableOn(QColor(0, 0, 255), {QColor(0, 0, 120)});
  EXPECT_GE(contrastRatio(onNavy, QColor(0, 0, 120)), MinTextContrast);
}

TEST(Readability, TheMainWindowsTextsReadOnItsOwnColoursInEveryScheme) {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  inEveryScheme([&] {
    MainWindow w(canvasState(), wordsState());
    w.setCommandLine({});
    w.prepare();
    ASSERT_FALSE(w.loadEnded());
    const MainWindowControls& x = w.controls();
    const struct {
      QWidget* control;
      Ground ground;
    } cases[] = {
        {w.control(QStringLiteral("lblprefix")), Ground::Field},  // the word typed into the word box
        {x.allStemsLabel, Ground::Picture},                       // "Alle"
        {x.stemListName, Ground::Picture},                        // "[1]"
        {x.aboutLabel, Ground::Picture},                          // "Pliskar"
        {x.collectedCount, Ground::Picture},                      // the game's word counter
        {x.allStems, Ground::Picture},
        {x.levels[0], Ground::Button},
        {x.levels[1], Ground::Button},
        {x.levels[2], Ground::Button},
        {x.stemButton, Ground::Button},
        {x.vowelBoxes[0], Ground::Button},
        {x.vowelBoxes[1], Ground::Button},
        {x.kinds[0], Ground::Button},
        {x.kinds[1], Ground::Button},
        {x.kinds[2], Ground::Button},
        {x.kinds[3], Ground::Button},
        {x.tileCount, Ground::Field},
    };
    auto* bar = qobject_cast<ToolBarPanel*>(w.controls().toolBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->picture().isNull());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.control->objectName().toStdString());
      expectReadable(c.control, c.ground, bar, bar->picture());
    }
  });
}

// The progress bar's caption (the minutes left of a word game, the words left to copy) is
// measured where it is painted: over the filled part of the bar and over the empty one.
TEST(Readability, TheProgressCaptionReadsOverTheFilledAndTheEmptyPartInEveryScheme) {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  inEveryScheme([&] {
    MainWindow w(canvasState(), wordsState());
    w.setCommandLine({});
    w.prepare();
    ASSERT_FALSE(w.loadEnded());
    auto* bar = w.controls().progress;
    ASSERT_NE(bar, nullptr);
    w.show();
    bar->show();
    bar->setMaximum(10);
    bar->setValue(5);
    const int middle = bar->width() / 2;
    const QRect filled(0, 0, middle - 4, bar->height()), empty(middle + 4, 0, bar->width() - middle - 4, bar->height());
    for (const QString& caption :
         {QStringLiteral("7 Minuten zum Wortbau"), QStringLiteral("3 Wörter zum Abschreiben")}) {
      SCOPED_TRACE(caption.toStdString());
      bar->setFormat(caption);
      const QImage with = bar->grab().toImage();
      bar->setFormat(QString());
      const QImage without = bar->grab().toImage();
      for (const QRect& part : {filled, empty}) {
        const test::InkContrast c = test::inkContrast(with, without, part);
        EXPECT_GT(c.strokes, 10) << part.x();
        EXPECT_GE(c.best, MinTextContrast) << part.x();
      }
    }
    w.hide();
  });
}

// The best list: blue places, red names and yellow points on the light blue gradient.
TEST(Readability, TheBestListReadsOnItsGradientInEveryScheme) {
  test::Fakes fakes;
  inEveryScheme([] {
    games::BestListWindow box;
    games::HighScoreView view;
    view.title = QStringLiteral("Bestenliste");
    view.encourage = QStringLiteral("Weiter so!");
    for (int i = 0; i < games::ScoreList::Places; ++i) {
      view.names[i] = QStringLiteral("Anna");
      view.scores[i] = QStringLiteral("120");
    }
    box.fill(view);
    box.show();
    const QImage picture = Gradient::windowBackground().Image(box.size());
    for (QLabel* l : box.findChildren<QLabel*>()) expectReadable(l, Ground::Picture, &box, picture);
    box.hide();
  });
}

// The boxes that paint their own ground: the gradient of the word-list box and the retype
// box, the kind colours of the tile box.
TEST(Readability, TheBoxesReadOnTheirOwnGroundsInEveryScheme) {
  test::Fakes fakes;
  inEveryScheme([] {
    {
      boxes::CorrectWordsDialog box;
      box.prepare(QStringLiteral("Gib ein neues Wort ein"), 1, QString(), QStringLiteral("Wörterliste"));
      expectReadable(box.caption(), Ground::Picture, &box, windowGradient(box.size()));
      expectReadable(box.okButton(), Ground::Button);
      expectReadable(box.input(), Ground::Field);
    }
    {
      boxes::InformationBox box;
      box.prepare(QStringLiteral("Schreibe das Wort ab"), QStringLiteral("Kalvento"), QStringLiteral("WRITE"));
      expectReadable(box.message(), Ground::Picture, &box, windowGradient(box.size()));
    }
    for (int kind : {1, 2, 3}) {
      SCOPED_TRACE(kind);
      boxes::TileInputBox box;
      box.prepare(QStringLiteral("Neuer Baustein"), kind, QString(), QStringLiteral("Einfügen"));
      expectReadable(box.prompt(), Ground::Window);
    }
  });
}

namespace {

// A check box or a radio button no wider than its mark shows its caption in a label beside it
// (measured with the labels).
bool captionShows(QAbstractButton* b) {
  QStyle::SubElement contents;
  if (qobject_cast<QCheckBox*>(b))
    contents = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<QRadioButton*>(b))
    contents = QStyle::SE_RadioButtonContents;
  else
    return true;
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  return b->style()->subElementRect(contents, &o, b).intersected(b->rect()).width() >=
         b->fontMetrics().averageCharWidth();
}

// Every button's text as drawn, in pixels: the window's picture of the button with its text
// against the same without it, on every page of the window's stacks. Buttons that are off
// (their text dimmed on purpose) and buttons without a text are left out.
void expectButtonTextsReadable(QWidget* window) {
  const std::string where = window->objectName().toStdString() + " " + window->windowTitle().toStdString();
  auto checkShown = [&] {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || !b->isEnabled() || b->text().isEmpty() || !captionShows(b)) continue;
      const QString text = b->text();
      const QRect area(b->mapTo(window, QPoint(0, 0)), b->size());
      const QImage with = window->grab(area).toImage();
      b->setText(QString());
      const QImage without = window->grab(area).toImage();
      b->setText(text);
      const test::InkContrast c = test::inkContrast(with, without, with.rect());
      const std::string button = where + ": " + b->objectName().toStdString() + " \"" + text.toStdString() + '"';
      EXPECT_GT(c.strokes, 0) << button;
      EXPECT_GE(c.best, MinTextContrast) << button;
    }
  };
  checkShown();
  for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
    if (!stack->isVisible()) continue;
    const int shown = stack->currentIndex();
    for (int i = 0; i < stack->count(); ++i) {
      if (i == shown) continue;
      stack->setCurrentIndex(i);
      checkShown();
    }
    stack->setCurrentIndex(shown);
  }
}

void runMenu(MainWindow& w, const char* key) {
  CommandContext c = CommandContext::now(w.board());
  c.menu = QStringLiteral("MainMenu");
  c.key = QLatin1String(key);
  DispatchMenuCommand(w.board(), c);
}

std::unique_ptr<MainWindow> loadedMainWindow() {
  auto w = std::make_unique<MainWindow>(canvasState(), wordsState());
  w->setCommandLine({});
  w->prepare();
  EXPECT_FALSE(w->loadEnded());
  w->show();
  w->resize(1280, 1024);  // the whole tool bar inside the window's picture
  return w;
}

}  // namespace

// The buttons of every window and box the program shows, each opened the way the program
// opens it, under a dark and a light scheme.
TEST(Readability, EveryButtonsTextReadsInEveryWindowAndBoxInEveryScheme) {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  boxes::install();
  registerAboutBox();
  setPrompts(nullptr);  // the real boxes
  // Checks the buttons of a shown window and closes it as its close box does (a window that
  // counts itself open forgets it); one left only through its buttons is hidden.
  auto checkAndClose = [](QWidget* shown) {
    expectButtonTextsReadable(shown);
    shown->close();
    shown->hide();
  };
  const struct {
    const char* name;
    const char* key;
    std::function<void(QWidget*)> check;
  } windows[] = {
      {"options", menukey::Options, checkAndClose},
      {"about box", menukey::About, checkAndClose},
      {"word finder", menukey::CopySelectedWords,
       [](QWidget* finder) {
         expectButtonTextsReadable(finder);
         // Left through its cancel button only.
         auto* cancel = qobject_cast<FinderDialog*>(finder)->controls().cancelButton;
         ASSERT_NE(cancel, nullptr);
         cancel->click();
       }},
      {"best list", menukey::ShowKobrelBest, checkAndClose},
      {"memory best times", menukey::ShowPindaryStemBest, checkAndClose},
      {"stem game, and its options over it", menukey::Sarnol,
       [&checkAndClose](QWidget* sarnol) {
         expectButtonTextsReadable(sarnol);
         test::whenShown(checkAndClose);
         auto* options = static_cast<stemgame::StemGameDialog*>(sarnol)->controls().optionsButton;
         ASSERT_NE(options, nullptr);
         options->click();
         sarnol->close();
       }},
  };
  auto box = [](PromptKind kind, const QString& title, const QString& text, int buttons, const QString& style) {
    PromptRequest r;
    r.kind = kind;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.style = style;
    r.args[QStringLiteral("kind")] = 2;           // a stem, for the tile input
    r.args[QStringLiteral("picture")] = "WRITE";  // the copying exercise's picture, for the information
    return r;
  };
  std::vector<std::pair<const char*, PromptRequest>> boxes = {
      {"confirmation", box(PromptKind::MBox, "Kalvento - Bestätigen", "Wirklich?", 4, "CONFIRM")},
      {"message", box(PromptKind::MBox, "Kalvento", "Bitte markiere erst einen Wortstamm!", 0, "TILVEX")},
      {"prefix message", box(PromptKind::MBox, "Kalvento", "Präfix", 0, "PREFIX")},
      {"suffix message", box(PromptKind::MBox, "Kalvento", "Suffix", 0, "SUFFIX")},
      {"information", box(PromptKind::InfoBox, "Abschreiben: Fertig", "Fertig!", 0, QString())},
      {"tile input", box(PromptKind::TileInput, "Neues Tilvex", "Tilvex:", 0, QString())},
      {"word input", box(PromptKind::WordInput, "Wörterliste", "Gib ein neues Wort ein", 0, QString())},
      {"name prompt", box(PromptKind::NameInput, "Kalvento - Bestenliste", QString(), 0, QString())},
      {"standard message",
       box(PromptKind::StandardMessage, "Kalvento - Bestätigen", "Alle Wörter entfernen?", BtnYesNoCancel, QString())},
  };
  inEveryScheme([&] {
    // Each window from a main window of its own, as the first thing the learner opens there.
    for (const auto& c : windows) {
      SCOPED_TRACE(c.name);
      const std::unique_ptr<MainWindow> w = loadedMainWindow();
      QString shown;
      test::whenShown([&](QWidget* window) {
        shown = window->objectName();
        c.check(window);
      });
      runMenu(*w, c.key);
      ASSERT_FALSE(shown.isEmpty()) << "the window did not open";
    }
    const std::unique_ptr<MainWindow> w = loadedMainWindow();
    {
      SCOPED_TRACE("main window");
      expectButtonTextsReadable(w.get());
    }
    {
      SCOPED_TRACE("memory game");  // a window beside the main window
      runMenu(*w, menukey::PindaryStem);
      auto* memory = w->findChild<QWidget*>(QStringLiteral("frmMemory"));
      ASSERT_TRUE(memory && memory->isVisible());
      expectButtonTextsReadable(memory);
      memory->close();
    }
    {
      SCOPED_TRACE("vowel sounds");
      VowelSoundsDialog* vowels = VowelSoundsDialog::showFor(w.get());
      ASSERT_NE(vowels, nullptr);
      expectButtonTextsReadable(vowels);
      vowels->close();
    }
    for (auto& [name, request] : boxes) {
      SCOPED_TRACE(name);
      request.parent = w.get();
      test::whenShown(checkAndClose);
      prompts().ask(request);
    }
    w->hide();
  });
  setPrompts(&fakes.prompts);
}
