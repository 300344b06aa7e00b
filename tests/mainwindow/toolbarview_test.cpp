// The tool bar worked out from the modes' views together: which shared controls are off and
// which are hidden, for the combinations of modes the learner can reach.
#include <gtest/gtest.h>

#include "mainwindow/toolbarview.h"
#include "support/toolbaritems.h"

#include <QStringList>
#include <functional>

namespace kv::test {
namespace {

// The word game's view as it holds the tool bar: a phase under way (`building`: the level 1
// building phase, which keeps the word box off), or between two phases (the tool bar given
// back, the copying and level buttons and the vowel boxes still held).
void gamePhase(ToolBarModes& m, bool building) {
  games::WordGameView& g = m.game;
  m.gameRunning = true;
  g.collectedCountVisible = true;
  g.dictionaryButtonEnabled = g.wordListButtonEnabled = false;
  g.stemControlsVisible = g.stemControlsEnabled = g.toolbarExtrasVisible = false;
  g.vowelBoxesEnabled = g.copyButtonEnabled = g.levelButtonsEnabled = false;
  g.checkModeButtonEnabled = false;
  if (building) g.wordBoxEnabled = g.checkButtonEnabled = g.clearButtonEnabled = false;
}
void gameBetweenPhases(ToolBarModes& m) {
  gamePhase(m, false);
  games::WordGameView& g = m.game;
  g.dictionaryButtonEnabled = g.wordListButtonEnabled = true;
  g.stemControlsVisible = g.stemControlsEnabled = g.toolbarExtrasVisible = true;
  g.checkModeButtonEnabled = true;
}
void notice(ToolBarModes& m) { m.check.inputEnabled = false; }
// The game's minutes on the bar, a copying exercise's words, a spread's tiles.
void gameBar(ToolBarModes& m) {
  m.game.progressVisible = true;
  m.game.progressCaption = QStringLiteral("2 Minuten übrig");
}
void copyingBar(ToolBarModes& m) {
  m.copying.progressVisible = true;
  m.copying.progressCaption = QStringLiteral("Bitte warten...");
}
void spreadBar(ToolBarModes& m) { m.spreadProgress = {true, 40, 3, QStringLiteral("3 von 40 Morphemen platziert")}; }
// The copying exercise: preparing its words (the tool bar locked, the game's buttons and the
// vowel panel held), or running with its layout.
void copyingPreparing(ToolBarModes& m) {
  m.copying.toolBarEnabled = false;
  m.copying.cancelLabel = true;
  m.copying.gameButtons = m.copying.vowelBoxes = m.copying.vowelPanel = false;
}
void copyingRunning(ToolBarModes& m) {
  m.copying.exerciseLayout = true;
  m.copying.gameButtons = m.copying.vowelBoxes = false;
}

const char* const kLocked =
    "Dropper1 Command2 Command5 Command3 Command4 Label2 Text1 Check1 Check2 Label3 Command6 Option1(0) Option1(1)";
const char* const kGameHolds =
    "Command3 Command4 Text1 Check1 Check2 Label3 Option1(0) Check4 Option2(0) Option2(1) Option2(2) ChkVokal(0) "
    "ChkVokal(1)";
const char* const kStemsHidden = "Text1 Check1 Check2 Label3 Label6 Command6";

struct Case {
  const char* what;
  std::function<void(ToolBarModes&)> modes;
  QString off;                      // every control the rows switch off; all others on
  QString hidden;                   // every control the rows hide; all others shown
  BarHolder bar = BarHolder::none;  // whose progress the bar shows
};

// The row's control of that object name; null when no row switches it.
const ToolBarControl* named(const ToolBarView& v, const QString& name) {
  for (const ToolBarControl& c : v.controls)
    if (objectNameOf(c.control) == name) return &c;
  return nullptr;
}

TEST(ToolBarViewTest, SharedControlsFollowEveryModeTogether) {
  const Case cases[] = {
      {"between modes", [](ToolBarModes&) {}, "", "Label1 Label4 Text2"},
      {"a notice holds the word box's buttons and the list buttons", notice, "Command2 Command5 Command3 Command4",
       "Label1 Label4 Text2"},
      {"a game's building phase", [](ToolBarModes& m) { gamePhase(m, true); },
       QString(kGameHolds) + " Dropper1 Command2 Command5", QString(kStemsHidden) + " Label4 Text2"},
      {"a notice during a game's typing phase adds the word box's buttons to the game's hold",
       [](ToolBarModes& m) {
         gamePhase(m, false);
         notice(m);
       },
       QString(kGameHolds) + " Command2 Command5", QString(kStemsHidden) + " Label4 Text2"},
      {"a notice between a game's phases leaves the list buttons to the game, which gave them back",
       [](ToolBarModes& m) {
         gameBetweenPhases(m);
         notice(m);
       },
       "Command2 Command5 Check4 Option2(0) Option2(1) Option2(2) ChkVokal(0) ChkVokal(1)", "Label4 Text2"},
      {"a copying exercise's preparation locks the tool bar, holds the game's buttons and shows its X",
       copyingPreparing, QString(kLocked) + " Check3 Option2(0) Option2(1) Option2(2) ChkVokal(0) ChkVokal(1) Picture3",
       "Label1 Text2"},
      {"a running copying exercise hides the stem controls and greys the list buttons", copyingRunning,
       "Command3 Command4 Text1 Check1 Check2 Label3 Option1(0) Check3 Option2(0) Option2(1) Option2(2) ChkVokal(0) "
       "ChkVokal(1)",
       QString("Label1 Label4 Text2 ") + kStemsHidden},
      {"a notice during a copying exercise",
       [](ToolBarModes& m) {
         copyingRunning(m);
         notice(m);
       },
       "Command2 Command5 Command3 Command4 Text1 Check1 Check2 Label3 Option1(0) Check3 Option2(0) Option2(1) "
       "Option2(2) ChkVokal(0) ChkVokal(1)",
       QString("Label1 Label4 Text2 ") + kStemsHidden},
      {"the dictionary view holds the word check and its drag mode",
       [](ToolBarModes& m) { m.words.dictionaryShown = true; }, "Command2 Option1(0)", "Label1 Label4"},
      {"opened by the word-check button's search, the view holds the word-list button too",
       [](ToolBarModes& m) { m.words.dictionaryShown = m.words.openedBySearch = true; }, "Command2 Option1(0) Command4",
       "Label1 Label4"},
      {"closed, a view the search opened holds nothing", [](ToolBarModes& m) { m.words.openedBySearch = true; }, "",
       "Label1 Label4 Text2"},
      {"ticked, \"Alle\" holds the count box alone", [](ToolBarModes& m) { m.allStemsHoldCount = true; }, "Text1",
       "Label1 Label4 Text2"},
      {"a game holds the copy button", [](ToolBarModes& m) { m.game.copyButtonEnabled = false; }, "Check4",
       "Label1 Label4 Text2"},
      {"the stem button's load holds the stem controls, not the count's label",
       [](ToolBarModes& m) { m.words.stemListLoading = true; }, "Text1 Check1 Check2", "Label1 Label4 Text2"},
      {"a spread of the tiles locks the tool bar and the game and copying buttons",
       [](ToolBarModes& m) { m.spreading = m.spreadCancel = true; }, QString(kLocked) + " Check3 Check4",
       "Label1 Text2"},
      {"a spread within a copying exercise's preparation: both locks hold",
       [](ToolBarModes& m) {
         copyingPreparing(m);
         m.spreading = true;
       },
       QString(kLocked) + " Check3 Check4 Option2(0) Option2(1) Option2(2) ChkVokal(0) ChkVokal(1) Picture3",
       "Label1 Text2"},
      {"the game's minutes show on the bar",
       [](ToolBarModes& m) {
         gamePhase(m, false);
         gameBar(m);
       },
       kGameHolds, QString(kStemsHidden) + " Label4 Text2", BarHolder::game},
      {"a copying exercise's words show over the game's minutes",
       [](ToolBarModes& m) {
         gameBar(m);
         copyingBar(m);
       },
       "", "Label1 Label4 Text2", BarHolder::copying},
      {"a spread's progress shows over the game's minutes",
       [](ToolBarModes& m) {
         gamePhase(m, false);
         gameBar(m);
         m.spreading = m.spreadCancel = true;
         spreadBar(m);
       },
       QString(kGameHolds) + " Dropper1 Command2 Command5 Label2 Command6 Option1(1) Check3",
       QString(kStemsHidden) + " Text2", BarHolder::spread},
      {"a spread's progress shows over a copying exercise's preparation",
       [](ToolBarModes& m) {
         copyingPreparing(m);
         copyingBar(m);
         m.spreading = true;
         spreadBar(m);
       },
       QString(kLocked) + " Check3 Check4 Option2(0) Option2(1) Option2(2) ChkVokal(0) ChkVokal(1) Picture3",
       "Label1 Text2", BarHolder::spread},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolBarModes modes;
    c.modes(modes);
    const ToolBarView v = toolBarView(modes);
    const QStringList off = c.off.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList hidden = c.hidden.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A name the case gives must be a control the rows switch that way.
    for (const QString& n : off) EXPECT_TRUE(named(v, n) && named(v, n)->enabled) << n.toStdString();
    for (const QString& n : hidden) EXPECT_TRUE(named(v, n) && named(v, n)->visible) << n.toStdString();
    for (const ToolBarControl& control : v.controls) {
      const QString name = objectNameOf(control.control);
      if (control.enabled) {
        EXPECT_EQ(*control.enabled, !off.contains(name)) << name.toStdString();
      }
      if (control.visible) {
        EXPECT_EQ(*control.visible, !hidden.contains(name)) << name.toStdString();
      }
    }
    // The bar shows its holder's progress, all of it; hidden, it shows nothing of anyone's.
    EXPECT_EQ(v.progressHolder, c.bar);
    ToolBarModes only;
    if (c.bar == BarHolder::game) gameBar(only);
    if (c.bar == BarHolder::copying) copyingBar(only);
    if (c.bar == BarHolder::spread) spreadBar(only);
    EXPECT_EQ(v.progress, toolBarView(only).progress);
    EXPECT_EQ(v.progress.visible, c.bar != BarHolder::none);
  }
}

// The hold of "Alle" on the count box ends where a mode gives the stem controls back, and only
// there.
TEST(ToolBarViewTest, TheStemControlsComeBackAtTheEndOfEveryHold) {
  const ToolBarModes rest;
  const struct {
    const char* what;
    std::function<void(ToolBarModes&)> hold;
  } holds[] = {{"a preparation", copyingPreparing},
               {"a game phase", [](ToolBarModes& m) { gamePhase(m, false); }},
               {"a stem list's load", [](ToolBarModes& m) { m.words.stemListLoading = true; }},
               {"a spread", [](ToolBarModes& m) { m.spreading = true; }}};
  for (const auto& h : holds) {
    SCOPED_TRACE(h.what);
    ToolBarModes held;
    h.hold(held);
    EXPECT_TRUE(toolbar::stemControlsGivenBack(held, rest));
    EXPECT_FALSE(toolbar::stemControlsGivenBack(rest, held));
    EXPECT_FALSE(toolbar::stemControlsGivenBack(held, held));
  }
  ToolBarModes ticked;
  ticked.allStemsHoldCount = true;
  EXPECT_FALSE(toolbar::stemControlsGivenBack(rest, ticked));
}

}  // namespace
}  // namespace kv::test
