#include "mainwindow/toolbarview.h"

namespace kv {

namespace toolbar {
bool preparing(const ToolBarModes& m) { return !m.copying.toolBarEnabled || m.spreading; }
bool exerciseLayout(const ToolBarModes& m) { return m.copying.exerciseLayout; }
bool noticeHolds(const ToolBarModes& m) { return !m.check.inputEnabled; }
bool listButtonsFreeOfNotice(const ToolBarModes& m) { return !noticeHolds(m) || m.gameRunning; }
bool dictionaryHoldsWordCheck(const ToolBarModes& m) { return m.words.dictionaryShown; }
bool dictionaryHoldsWordList(const ToolBarModes& m) { return m.words.dictionaryShown && m.words.openedBySearch; }
bool stemListLoading(const ToolBarModes& m) { return m.words.stemListLoading; }
bool searchBoxOverWordBox(const ToolBarModes& m) { return m.words.dictionaryShown; }
bool gameHoldsCopyButton(const ToolBarModes& m) { return !m.game.copyButtonEnabled; }

namespace {
// The stem count box, "Alle" and the stem button: the game's, hidden by an exercise.
bool stemControlsOn(const ToolBarModes& m) {
  return m.game.stemControlsEnabled && !preparing(m) && !exerciseLayout(m) && !stemListLoading(m);
}
}  // namespace

bool stemControlsGivenBack(const ToolBarModes& before, const ToolBarModes& now) {
  return !stemControlsOn(before) && stemControlsOn(now);
}
}  // namespace toolbar

namespace {

using namespace toolbar;

bool stemControlsShown(const ToolBarModes& m) { return m.game.stemControlsVisible && !exerciseLayout(m); }
// The list counter's label, its "Alle" and the options button.
bool extrasShown(const ToolBarModes& m) { return m.game.toolbarExtrasVisible && !exerciseLayout(m); }
bool notPreparing(const ToolBarModes& m) { return !preparing(m); }
// The game button and the level buttons: the exercise's hold, and a spread's on the game
// button alone.
bool gameButtonOn(const ToolBarModes& m) { return m.copying.gameButtons && !m.spreading; }
bool levelButtonOn(const ToolBarModes& m) { return m.copying.gameButtons && m.game.levelButtonsEnabled; }
bool vowelBoxOn(const ToolBarModes& m) { return m.game.vowelBoxesEnabled && m.copying.vowelBoxes; }
bool dragButtonsShown(const ToolBarModes& m) { return m.game.dragButtonsVisible; }

std::vector<ToolBarRow> makeRows() {
  std::vector<ToolBarRow> rows = {
      {.control = "Label1", .visibleWhen = [](const ToolBarModes& m) { return m.game.collectedCountVisible; }},
      {.control = "Dropper1",
       .enabledWhen = [](const ToolBarModes& m) { return m.game.wordBoxEnabled && !preparing(m); }},
      {.control = "Text2", .visibleWhen = searchBoxOverWordBox, .onTop = true},
      {.control = "Command2",
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.checkButtonEnabled && !preparing(m) && !noticeHolds(m) && !dictionaryHoldsWordCheck(m);
           }},
      {.control = "Command5",
       .enabledWhen =
           [](const ToolBarModes& m) { return m.game.clearButtonEnabled && !preparing(m) && !noticeHolds(m); }},
      {.control = "Command3",
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.dictionaryButtonEnabled && !preparing(m) && !exerciseLayout(m) && listButtonsFreeOfNotice(m);
           }},
      {.control = "Command4",
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.wordListButtonEnabled && !preparing(m) && !exerciseLayout(m) && listButtonsFreeOfNotice(m) &&
                    !dictionaryHoldsWordList(m);
           }},
      {.control = "Label2", .enabledWhen = notPreparing},
      {.control = "Text1",
       .enabledWhen = [](const ToolBarModes& m) { return stemControlsOn(m) && !m.allStemsHoldCount; },
       .visibleWhen = stemControlsShown},
      {.control = "Check1", .enabledWhen = stemControlsOn, .visibleWhen = stemControlsShown},
      {.control = "Check2", .enabledWhen = stemControlsOn, .visibleWhen = stemControlsShown},
      // The count's label waits with the count box, and not for a stem list's load.
      {.control = "Label3",
       .enabledWhen =
           [](const ToolBarModes& m) { return m.game.stemControlsEnabled && !preparing(m) && !exerciseLayout(m); },
       .visibleWhen = extrasShown},
      {.control = "Label6", .visibleWhen = extrasShown},
      {.control = "Command6", .enabledWhen = notPreparing, .visibleWhen = extrasShown},
      {.control = "Option1(0)",
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.checkModeButtonEnabled && !preparing(m) && !exerciseLayout(m) &&
                    !dictionaryHoldsWordCheck(m);
           },
       .visibleWhen = dragButtonsShown},
      {.control = "Option1(1)", .enabledWhen = notPreparing, .visibleWhen = dragButtonsShown},
      {.control = "Check3", .enabledWhen = gameButtonOn},
      {.control = "Check4",
       .enabledWhen = [](const ToolBarModes& m) { return !gameHoldsCopyButton(m) && !m.spreading; }},
      {.control = "Picture3", .enabledWhen = [](const ToolBarModes& m) { return m.copying.picture3; }},
      // "X": stops a copying exercise's preparation or a spread.
      {.control = "Label4",
       .visibleWhen = [](const ToolBarModes& m) { return m.copying.cancelLabel || m.spreadCancel; },
       .onTop = true},
  };
  for (int i = 0; i < 3; ++i)
    rows.push_back({.control = QStringLiteral("Option2(%1)").arg(i), .enabledWhen = levelButtonOn});
  for (int i = 0; i < 2; ++i)
    rows.push_back({.control = QStringLiteral("ChkVokal(%1)").arg(i), .enabledWhen = vowelBoxOn});
  return rows;
}

}  // namespace

const std::vector<ToolBarRow>& toolBarRows() {
  static const std::vector<ToolBarRow> rows = makeRows();
  return rows;
}

const ToolBarControl* ToolBarView::control(const QString& name) const {
  for (const ToolBarControl& c : controls)
    if (c.control == name) return &c;
  return nullptr;
}

ToolBarView toolBarView(const ToolBarModes& modes) {
  ToolBarView v;
  for (const ToolBarRow& row : toolBarRows()) {
    ToolBarControl c{row.control, std::nullopt, std::nullopt, row.onTop};
    if (row.enabledWhen) c.enabled = row.enabledWhen(modes);
    if (row.visibleWhen) c.visible = row.visibleWhen(modes);
    v.controls.push_back(c);
  }
  v.collectedCount = modes.game.collectedCount;
  v.gameButtonTip = modes.game.gameButtonTip;
  v.gameButtonHighlight = modes.game.gameButtonColour;
  v.checkButtonTip = modes.game.checkButtonTip;
  v.copyButtonTip = modes.copying.copyButtonTip;
  v.copyButtonColour = modes.copying.copyButtonColor;
  v.dictionaryButtonTip = modes.words.dictionaryButtonTip;
  return v;
}

}  // namespace kv
