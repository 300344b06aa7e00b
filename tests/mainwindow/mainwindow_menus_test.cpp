// The main window's commands: its menus, keys and hints, printing, dropped files, settings
// and pictures reaching it, its neighbours on the wiring board, and what screen readers and
// tool tips tell.
#include "mainwindow/mainwindow_fixture.h"

#include "finder/finderdialog.h"
#include "finder/finderport.h"
#include "games/memorygamewindow.h"
#include "support/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>

using namespace kv;
using mainwindowtest::lines;
using mainwindowtest::lockToolBarForPreparing;
using mainwindowtest::MainWindowTest;
using mainwindowtest::numbered;

TEST_F(MainWindowTest, ContextMenuKeyRunsMainMenuCommands) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  std::vector<QUrl> opened;
  setHelpUrlOpener([&](const QUrl& u) {
    opened.push_back(u);
    return true;
  });
  MainWindow& m = load();
  QString shownMenu;
  MenuComponent::setChooser([&](MenuComponent& cp) {
    shownMenu = cp.currentName();
    return cp.findPath({QStringLiteral("Hilfe"), QStringLiteral("Inhalt")});
  });
  m.showMainMenuOverCanvas();
  EXPECT_EQ(shownMenu, "MainMenu");
  EXPECT_EQ(opened.size(), 1u);
  setHelpUrlOpener(nullptr);

  MenuComponent::setChooser([](MenuComponent&) { return 0L; });  // dismissed: nothing happens
  m.showMainMenuOverCanvas();
  EXPECT_EQ(tiles().Count(), 45);

  // "Beenden" closes the program exactly as the close box does.
  MenuComponent::setChooser([](MenuComponent& cp) { return cp.findPath({QStringLiteral("Beenden")}); });
  m.show();
  m.showMainMenuOverCanvas();
  MenuComponent::setChooser(nullptr);
  EXPECT_TRUE(test::waitUntil([&] { return !m.isVisible(); }));
  EXPECT_EQ(tiles().Count(), 0);
  const HomeRows& rows = fillHostOf(m).homeRows();
  EXPECT_TRUE(rows.PrefixLeftColl.isEmpty() && rows.SuffixLeftColl.isEmpty());  // forgotten with the canvas
}

// Every key of every built menu has its handler, except the keys of subsystems that are not
// attached yet. The list shrinks as they attach; a key that gets a handler must leave it.
TEST_F(MainWindowTest, EveryMenuKeyHasAHandler) {
  using namespace menukey;
  // Keys that run nothing by design: the dictionary copies leave their submenu once it opens.
  const QSet<QString> withoutCommand = {CopyDictionaryLower, CopyDictionaryUpper, CopyDictionaryWithPrefix,
                                        CopyDictionaryWithStem, CopyDictionaryWithSuffix};
  // Keys of subsystems not attached yet (none now: every subsystem is).
  const QSet<QString> notYetAttached = {};
  set("UseUndo", "1");
  load();
  MenuComponent& cp = canvasState().CP();
  int keys = 0;
  for (const char* menu : {"MainMenu", "PrefixMenu", "TilvexMenu", "SuffixMenu"}) {
    ASSERT_TRUE(cp.Restore(QLatin1String(menu))) << menu;
    // The shape's keys, whether a row came for them or not; each row carries its caption.
    for (const QString& key : MenuShapeKeys(QLatin1String(menu))) {
      ++keys;
      const CommandRow* row = FindCommand(canvasState(), QLatin1String(menu), key);
      EXPECT_TRUE(row && !row->caption.isEmpty()) << menu << " " << key.toStdString() << " has no caption";
      const bool handled = HasMenuCommand(canvasState(), QLatin1String(menu), key);
      if (withoutCommand.contains(key)) {
        EXPECT_FALSE(handled) << menu << " " << key.toStdString() << " runs nothing";
      } else if (notYetAttached.contains(key)) {
        EXPECT_FALSE(handled) << menu << " " << key.toStdString() << " has a handler now: strike it off";
      } else
        EXPECT_TRUE(handled) << menu << " " << key.toStdString() << " (" << (row ? row->caption.toStdString() : "")
                             << ")";
    }
  }
  EXPECT_GT(keys, 80);
}

// A hint "Linksklick auf …" names what the learner sees on the tool bar: the picture a button
// shows, or the button's tool tip where it shows no picture of that name.
TEST_F(MainWindowTest, MenuHintsNameWhatTheButtonsShow) {
  load();
  struct Shown {
    const char* name;     // as the hints say it
    QWidget* control;     // the control clicked
    const char* picture;  // the picture it shows, or nullptr: its tool tip begins with the name
  } const shown[] = {
      {"Buch", w->controls().dictionaryButton, ":/menu/9.png"}, {"Haken", w->controls().wordListButton, ":/menu/3.png"},
      {"Pokal", w->controls().gameButton, ":/menu/11.png"},     {"Abschreiben", w->controls().copyButton, nullptr},
      {"Liste", w->controls().correctWordList, nullptr},
  };
  const auto same = [](const QIcon& icon, const QString& resource) {
    // Compared premultiplied, as the icon keeps its pixmaps.
    const QImage want = QImage(resource).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !want.isNull() &&
           icon.pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == want;
  };
  MenuComponent& cp = canvasState().CP();
  ASSERT_TRUE(cp.Restore(QStringLiteral("MainMenu")));
  const QRegularExpression click(QStringLiteral("klick auf (.+)$"));
  int hints = 0;
  for (const auto& item : cp.items()) {
    const auto m = click.match(item.caption.section(QLatin1Char('\t'), 1));
    if (!m.hasMatch()) continue;
    ++hints;
    const QString name = m.captured(1);
    const auto it =
        std::find_if(std::begin(shown), std::end(shown), [&](const Shown& s) { return name == QLatin1String(s.name); });
    ASSERT_NE(it, std::end(shown)) << item.caption.toStdString() << ": names nothing the window shows";
    QWidget* c = it->control;
    ASSERT_NE(c, nullptr) << it->name;
    if (!it->picture) continue;
    auto* b = qobject_cast<QAbstractButton*>(c);
    ASSERT_NE(b, nullptr) << c->objectName().toStdString();
    EXPECT_TRUE(same(b->icon(), QLatin1String(it->picture)))
        << c->objectName().toStdString() << " does not show a " << it->name;
  }
  EXPECT_GE(hints, 8);
  // The comparison tells the pictures apart.
  EXPECT_FALSE(same(w->controls().dictionaryButton->icon(), QStringLiteral(":/menu/11.png")));
  EXPECT_TRUE(w->controls().copyButton->toolTip().startsWith(QLatin1String("Abschreiben")));
}

TEST_F(MainWindowTest, AboutFromTheMainMenu) {
  load();
  PressKindButton(canvasState(), KindPrefix);
  fakes.prompts.asked.clear();
  CommandContext c = CommandContext::now(canvasState());
  c.menu = "MainMenu";
  c.key = menukey::About;
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(fakes.prompts.asked[0].parent, w.get());
  EXPECT_EQ(canvasState().filter, KindAll);
}

TEST_F(MainWindowTest, OptionsAndAboutKeepOrResetTheKindFilter) {
  MainWindow& m = load();
  m.controls().kinds[1]->click();
  ASSERT_EQ(canvasState().filter, 1);
  // The options dialog (here its stand-in) shows every kind while it is open; afterwards the
  // filter from before is back.
  fakes.prompts.answerWith([](const PromptRequest& r) {
    EXPECT_EQ(r.args.value("window").toString(), "frmOptions");
    PressKindButton(canvasState(), KindAll);
    return PromptAnswer{};
  });
  m.controls().optionsButton->click();
  EXPECT_EQ(canvasState().SavedFilter, 1);
  EXPECT_EQ(canvasState().filter, 1);
  EXPECT_TRUE(m.controls().kinds[1]->isChecked());

  fakes.prompts.asked.clear();
  QTest::mouseClick(m.controls().aboutLabel, Qt::LeftButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(canvasState().filter, 3);
  EXPECT_TRUE(m.controls().kinds[3]->isChecked());
}

TEST_F(MainWindowTest, HelpAndAppliedSettingsReachTheWindow) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  std::vector<QUrl> opened;
  setHelpUrlOpener([&](const QUrl& u) {
    opened.push_back(u);
    return true;
  });
  test::FakeGames games;
  test::FakeCopying copying;
  MainWindow& m = load([&](Ports& p) {
    p.games = &games;
    p.copying = &copying;
  });
  m.openHelpFromKey();
  QTest::mousePress(m.controls().helpButton, Qt::LeftButton);
  setHelpUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toLocalFile(), folder() + QStringLiteral("help/index.html"));

  // What the options dialog applies reaches the window's controls and the placers.
  // The saved values of the scrolling line reached it at the load.
  EXPECT_EQ(copying.speed, settings().text(QStringLiteral("ScrollerSpeed")).toInt());
  SettingsTargets& t = w->settingsTargets();
  t.setMaxPlaceTries(7000);
  t.setLevelButton(1);
  t.setTileCount(QStringLiteral("33"));
  EXPECT_EQ(fillHostOf(m).placerState().MaxPlaceTries, 7000);
  EXPECT_TRUE(m.controls().levels[1]->isChecked());
  EXPECT_EQ(m.controls().tileCount->text(), "33");
  EXPECT_FALSE(t.setCanvasBackground(folder() + QStringLiteral("text/Hauptbausteine.Txt")));
}

TEST_F(MainWindowTest, BackgroundPictureFromSettingsDropsAndTheOptions) {
  const auto picture = [this](const char* name, QColor c) {
    QImage img(2000, 1500, QImage::Format_RGB32);
    img.fill(c);
    const QString path = folder() + QLatin1String(name);
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
  };
  const QString green = picture("wiese.bmp", QColor(0, 160, 0));
  const QString red = picture("abend.BMP", QColor(200, 0, 0));
  const QString notAPicture = folder() + QStringLiteral("kaputt.jpg");
  test::TempEnv::writeFile(notAPicture, "no picture in here");
  set("BackgroundPicture", green);
  load();

  // A place no tile covers shows the picture; a tile's inside shows the tile.
  const auto free = [this] {
    for (int y = 5; y < 700; y += 7)
      for (int x = 5; x < 1000; x += 7) {
        bool covered = false;
        for (const auto& t : tiles())
          covered =
              covered || (x >= t->xLeft() - 2 && x <= t->right() + 40 && y >= t->yTop() - 2 && y <= t->bottom() + 2);
        if (!covered) return QPoint(x, y);
      }
    return QPoint(-1, -1);
  };
  const QPoint p = free();
  ASSERT_GE(p.x(), 0);
  const auto at = [](QPoint q) { return canvasState().surface.image().pixelColor(q); };
  ASSERT_GT(tiles().Count(), 0);
  const auto& first = tiles().Item(1);
  const QPoint inTile(first->xLeft() + 1, first->yTop() + 2);
  EXPECT_EQ(at(p), QColor(0, 160, 0));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));

  // A dropped picture replaces it; a dropped file that is no picture changes nothing.
  MainWindow& m = *w;
  m.takeDroppedFiles({red});
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));
  m.takeDroppedFiles({notAPicture});
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_EQ(settings().text(QStringLiteral("BackgroundPicture")), green);

  // The options: an empty path removes the picture, a stored one puts it back.
  SettingsTargets& t = w->settingsTargets();
  EXPECT_FALSE(t.setCanvasBackground(notAPicture));
  EXPECT_EQ(at(p), QColor(200, 0, 0));
  EXPECT_TRUE(t.setCanvasBackground(QString()));
  EXPECT_EQ(at(p), toQColor(CanvasBack));
  EXPECT_EQ(at(inTile), toQColor(first->BGColor()));
  EXPECT_TRUE(t.setCanvasBackground(green));
  EXPECT_EQ(at(p), QColor(0, 160, 0));

  // The shut-down takes the picture away; one that cannot be read at start-up leaves the
  // plain canvas.
  w->close();
  EXPECT_TRUE(test::waitUntil([] { return canvasState().surface.background().isNull(); }));
  w.reset();
  set("BackgroundPicture", notAPicture);
  load();
  EXPECT_EQ(at(free()), toQColor(CanvasBack));
}

TEST_F(MainWindowTest, DroppedFilesAndTheToolBarSwitch) {
  MainWindow& m = load();
  struct D {
    const char* path;
    const char* shown;
  };
  const D drops[] = {{"/tmp/a.JPG", nullptr}, {"/tmp/b.bmp", nullptr}, {"/tmp/c.jpeg", nullptr},
                     {"/tmp/d.PNG", nullptr}, {"/tmp/e.tif", "tif"},   {"/tmp/bilder.x/katze", "x/katze"},
                     {"/tmp/katze", ""}};
  for (const D& d : drops) {
    fakes.prompts.asked.clear();
    m.takeDroppedFiles({QString::fromLatin1(d.path), QStringLiteral("/tmp/z.txt")});
    if (!d.shown) {
      EXPECT_TRUE(fakes.prompts.asked.empty()) << d.path;
      continue;
    }
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << d.path;
    EXPECT_EQ(fakes.prompts.asked[0].text,
              QString::fromUtf8(
                  "Bitte wähle ein Bild im Format PNG, JPEG, GIF oder BMP aus!\r\n\r\nDieses Bild hat das Format: ") +
                  QString::fromLatin1(d.shown));
    EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Fehler: Format");
  }

  const MainWindowControls& c = m.controls();
  QWidget* const held[] = {c.allStems,         c.stemButton,     c.stemListName, c.tileCount,  c.checkButton,
                           c.dictionaryButton, c.wordListButton, c.clearButton,  c.aboutLabel, c.optionsButton,
                           c.wordBox,          c.dragModes[0],   c.dragModes[1]};
  // "Alle" ticked holds the count box, until a preparation gives the tool bar back. A mode
  // handing the word box the focus switches nothing on: the tool bar stays as its render set it.
  m.controls().allStems->setChecked(true);
  EXPECT_FALSE(m.controls().tileCount->isEnabled());
  lockToolBarForPreparing(m, true);
  m.ports().wordBox->focusWordBox();
  for (QWidget* n : held) EXPECT_FALSE(n->isEnabled()) << n->objectName().toStdString();
  EXPECT_TRUE(m.controls().helpButton->isEnabled());
  EXPECT_TRUE(m.controls().kinds[0]->isEnabled());
  lockToolBarForPreparing(m, false);
  for (QWidget* n : held) EXPECT_TRUE(n->isEnabled()) << n->objectName().toStdString();
  m.controls().allStems->setChecked(false);
  m.controls().allStems->setChecked(true);
  EXPECT_FALSE(m.controls().tileCount->isEnabled());
  m.controls().allStems->setChecked(false);
  EXPECT_TRUE(m.controls().tileCount->isEnabled());

  QTest::mouseClick(m.controls().cancelLabel, Qt::LeftButton);
  EXPECT_TRUE(fillHostOf(m).placerState().CancelRequested);

  EXPECT_FALSE(MainWindow::StemGameFinderOrMemoryIsLoaded());
  {
    struct Host : FinderHost {
      WordsState& words() override { return wordsState(); }
      CopyingPort& copying() override { return copy; }
      void selectRetypeSelectedWords() override {}
      void clearRetypeSelectedWords() override {}
      bool retypeSelectedWords() const override { return false; }
      void closeWordViews() override {}
      test::FakeCopying copy;
    } host;
    FinderDialog finder(host);
    EXPECT_TRUE(MainWindow::StemGameOrFinderIsLoaded());
    EXPECT_TRUE(MainWindow::StemGameFinderOrMemoryIsLoaded());
  }
  {
    games::MemoryGameWindow memory(wordsState());
    EXPECT_FALSE(MainWindow::StemGameOrFinderIsLoaded());
    EXPECT_TRUE(MainWindow::StemGameFinderOrMemoryIsLoaded());
  }
  EXPECT_FALSE(MainWindow::StemGameFinderOrMemoryIsLoaded());
}

// A colour print takes the canvas and its tiles only: the welcome note lying over the canvas
// and the tip panel inside it stay on the screen.
TEST_F(MainWindowTest, AColourPrintLeavesOutTheWelcomeNoteAndTheTip) {
  set("ShowWelcomeMsg", "1");
  set("PrintInColor", "1");
  Printing::setPrinterAvailable([] { return false; });
  MainWindow& m = load();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kv::test::kHangDeadlineMs));
  m.activate();
  auto* note = m.control<QPlainTextEdit>("txtWelcomeMsg");
  QWidget* tip = m.picCanvas()->findChild<QWidget*>("PicAlpha");
  ASSERT_NE(tip, nullptr);
  tip->show();
  ASSERT_TRUE(note->isVisible());
  ASSERT_TRUE(note->geometry().intersects(m.picCanvas()->geometry()));
  auto print = [&](const QString& pdf) {
    fakes.prompts.answerFiles({pdf});
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QString::fromLatin1(menukey::PrintSession);
    EXPECT_TRUE(DispatchMenuCommand(canvasState(), c));
    // The worker writes the file; the print ends when the hourglass goes.
    EXPECT_TRUE(test::waitUntil([&] { return QFileInfo::exists(pdf) && !QGuiApplication::overrideCursor(); }))
        << pdf.toStdString();
    return m.controls().printPicture->pixmap().toImage();  // the picture the sheet shows
  };
  const QImage withNotes = print(env->home() + "/mit.pdf");
  EXPECT_TRUE(note->isVisible());  // printing leaves the screen as it was
  m.closeWelcomeNote();
  tip->hide();
  const QImage bare = print(env->home() + "/ohne.pdf");
  Printing::setPrinterAvailable(nullptr);
  ASSERT_FALSE(bare.isNull());
  EXPECT_TRUE(withNotes == bare) << "the note or the tip reached the sheet";
  // Not one pixel in the note's pale yellow.
  const QColor noteColour = note->palette().color(QPalette::Base);
  int found = 0;
  for (int y = 0; y < withNotes.height(); ++y)
    for (int x = 0; x < withNotes.width(); ++x) found += withNotes.pixelColor(x, y) == noteColour;
  EXPECT_EQ(found, 0);
}

TEST_F(MainWindowTest, EscGoesToARunningCopyingExercise) {
  test::FakeCopying copying;
  MainWindow& m = load([&](Ports& p) { p.copying = &copying; });
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 0);  // no copying exercise: nothing to stop
  copying.isRunning = true;
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 1);  // the exercise asks what it stops
}

// The wiring board belongs to its window: a second window starts with the stand-ins, its keys
// reach none of the first window's neighbours, and the first keeps its own when the second goes.
TEST_F(MainWindowTest, EachWindowWiresItsOwnNeighbours) {
  test::FakeCopying copying;
  copying.isRunning = true;
  MainWindow& m = load([&](Ports& p) { p.copying = &copying; });
  ASSERT_NE(m.ports().games, &gamesNone());  // the loaded window offered its own games
  {
    MainWindow other;
    EXPECT_EQ(other.ports().copying, &copyingNone());
    EXPECT_EQ(other.ports().games, &gamesNone());
    EXPECT_EQ(other.ports().tips, &tipsNone());
    EXPECT_EQ(other.ports().finder, &finderNone());
    EXPECT_EQ(other.ports().stemGame, nullptr);
    other.stopCopyingOnEsc();
    EXPECT_EQ(copying.escapes, 0);
  }
  EXPECT_EQ(m.ports().copying, &copying);
  m.stopCopyingOnEsc();
  EXPECT_EQ(copying.escapes, 1);

  // Each window keeps its own finder, however often the windows offer theirs.
  MainWindow a, b;
  offerFinder(a, a.ports());
  offerFinder(b, b.ports());
  FinderPort* first = a.ports().finder;
  offerFinder(a, a.ports());
  EXPECT_EQ(a.ports().finder, first);
  EXPECT_NE(b.ports().finder, first);
}

// A screen reader names every button and list of the window by its caption or tool tip.
TEST_F(MainWindowTest, ButtonsAndListsHaveAccessibleNames) {
  MainWindow& m = load();
  int checked = 0;
  for (QWidget* c : m.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAbstractItemView*>(c)) continue;
    if (c->toolTip().isEmpty() && !qobject_cast<QAbstractButton*>(c)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << c->objectName().toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(m.controls().stemButton->accessibleName(), "Tilvex");
  EXPECT_EQ(m.controls().dictionaryButton->accessibleName(), QString("Wörterbuch zeigen / Wörterbuch laden"));

  // The kind buttons show counts: a screen reader names them by their kind and tells the
  // count, also after it changed.
  struct Kind {
    const char* name;
    int kind;
  };
  QApplication::processEvents();  // the counts show once the window's first pass is over
  for (const Kind& k : {Kind{"Präfixe", 1}, Kind{"Tilvexe", 0}, Kind{"Suffixe", 2}, Kind{"Alle Wortbausteine", 3}}) {
    QAbstractButton* button = m.controls().kinds[k.kind];
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(k.name));
    EXPECT_EQ(a->text(QAccessible::Description), "Anzahl: " + caption(k.kind) + ". " + button->toolTip())
        << button->objectName().toStdString();
  }
  canvasState().counters.addOne(KindPrefix);
  EXPECT_TRUE(kv::test::waitUntil([&] {
    return QAccessible::queryAccessibleInterface(m.controls().kinds[1])->text(QAccessible::Description) ==
           "Anzahl: " + caption(KindPrefix) + QString::fromUtf8(". nur Präfixe zeigen / Präfix-Liste zeigen");
  }));
}

// The word box, the search box, the lists and the welcome note are read by what they are (a
// tool tip says what a click does, and is read as the description); a word list that does not
// show offers none of its entries (the dictionary's list holds the whole dictionary).
TEST_F(MainWindowTest, ScreenReadersHearTheWordBoxTheNoteAndOnlyShownLists) {
  MainWindow& m = load();
  struct Named {
    QWidget* control;
    const char* name;
  };
  const MainWindowControls& c = m.controls();
  for (const Named& n : {Named{m.control(QStringLiteral("lblprefix")), "Wort eingeben"},
                         Named{c.searchBox, "Im Wörterbuch suchen"}, Named{c.correctWordList, "Wörterliste"},
                         Named{c.dictionaryList, "Wörterbuch"}, Named{c.sourceLists[0], "Tilvex-Liste"},
                         Named{c.sourceLists[1], "Präfix-Liste"}, Named{c.sourceLists[2], "Suffix-Liste"},
                         // A letter alone tells a child nothing; the tool tip says what the box checks.
                         Named{c.vowelBoxes[0], "Kurze Vokale (K)"}, Named{c.vowelBoxes[1], "Lange Vokale (L)"}}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(n.control);
    ASSERT_NE(a, nullptr) << n.name;
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(n.name)) << n.name;
    EXPECT_EQ(a->text(QAccessible::Description), n.control->toolTip()) << n.name;
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(m.controls().correctWordList)->text(QAccessible::Description),
            QString::fromUtf8("Rechtsklick: Menü zeigen"));
  QAccessibleInterface* note = QAccessible::queryAccessibleInterface(m.control("txtWelcomeMsg"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text(QAccessible::Name).startsWith("Hallo! Mit einem Rechtsklick"))
      << note->text(QAccessible::Name).toStdString();
  EXPECT_TRUE(note->text(QAccessible::Name).endsWith("Viel Spaß!"));

  auto* list = qobject_cast<QListView*>(m.controls().dictionaryList);
  ASSERT_NE(list, nullptr);
  const int rows = list->model()->rowCount();
  ASSERT_GT(rows, 1);
  ASSERT_FALSE(list->isVisible());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_EQ(a->child(0), nullptr);
  // Shown, it offers its words to be read.
  m.show();
  list->show();
  EXPECT_EQ(a->childCount(), rows);
  ASSERT_NE(a->child(0), nullptr);
  EXPECT_EQ(a->child(0)->text(QAccessible::Name), list->model()->index(0, 0).data().toString());
  EXPECT_EQ(a->child(0)->role(), QAccessible::ListItem);
  EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
  list->hide();
  EXPECT_EQ(a->childCount(), 0);
}

TEST_F(MainWindowTest, FileNamesInToolTipsStayPlainText) {
  const QString name = QStringLiteral("<u>Wald &amp;");
  test::TempEnv::writeFile(folder() + QStringLiteral("text/") + name + QStringLiteral(".txt"), lines({"Wald"}));
  test::TempEnv::writeFile(folder() + QStringLiteral("facit/") + name + QStringLiteral(".lex"), lines({"Wald"}));
  set("TilvexFile", folder() + QStringLiteral("text/") + name + QStringLiteral(".txt"));
  MainWindow& m = load();
  ASSERT_FALSE(m.loadEnded());
  const QString tip = m.controls().stemListName->toolTip();
  EXPECT_TRUE(tip.contains(QStringLiteral("&lt;u&gt;Wald &amp;amp;")));  // shown as typed, not underlined
  EXPECT_EQ(tiles().Item(1)->txt(), "Wald");
}
