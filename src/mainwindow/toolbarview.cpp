/*
 * Works the tool bar out from the modes alone, holding no widgets. A fixed table of rows pairs
 * each control with rules that read all the modes at once and decide whether it is enabled and
 * whether it shows. toolBarView runs every row over the modes, picks which mode holds the progress
 * bar, and copies the count, tips and colours. ToolBarRender compares two such views and sets only
 * what differs.
 */
#include "mainwindow/toolbarview.h"

namespace kv {

namespace toolbar {
// A copying preparation (its tool bar locked) or a running spread counts as preparing; most
// enabled rules below then hold their control.
bool preparing(const ToolBarModes& m) { return !m.copying.toolBarEnabled || m.spreading; }
bool exerciseLayout(const ToolBarModes& m) { return m.copying.exerciseLayout; }
bool noticeHolds(const ToolBarModes& m) { return !m.check.inputEnabled; }
// During a game the dictionary and word-list buttons stay free of the word check's notice, which
// holds them otherwise.
bool listButtonsFreeOfNotice(const ToolBarModes& m) { return !noticeHolds(m) || m.gameRunning; }
bool dictionaryHoldsWordCheck(const ToolBarModes& m) { return m.words.dictionaryShown; }
// The dictionary holds the word-list button only when a search opened it; opened any other way, it
// holds only the check button and the check drag mode.
bool dictionaryHoldsWordList(const ToolBarModes& m) { return m.words.dictionaryShown && m.words.openedBySearch; }
bool stemListLoading(const ToolBarModes& m) { return m.words.stemListLoading; }
bool searchBoxOverWordBox(const ToolBarModes& m) { return m.words.dictionaryShown; }
bool gameHoldsCopyButton(const ToolBarModes& m) { return !m.game.copyButtonEnabled; }

// The order is the precedence: with a spread's report visible while a game shows its minutes, the
// spread holds the bar; the game holds it only when neither other mode shows one.
BarHolder progressBarHolder(const ToolBarModes& m) {
  if (m.spreadProgress.visible) return BarHolder::spread;
  if (m.copying.progressVisible) return BarHolder::copying;
  if (m.game.progressVisible) return BarHolder::game;
  return BarHolder::none;
}

namespace {
// The stem count box, "Alle" and the stem button: the game's, hidden by an exercise.
bool stemControlsOn(const ToolBarModes& m) {
  // Unlike the count's label, these also wait while a stem list loads.
  return m.game.stemControlsEnabled && !preparing(m) && !exerciseLayout(m) && !stemListLoading(m);
}
}  // namespace

// True only at the turn from off to on; render then drops "Alle"'s hold, so the count box comes
// back enabled.
bool stemControlsGivenBack(const ToolBarModes& before, const ToolBarModes& now) {
  return !stemControlsOn(before) && stemControlsOn(now);
}
}  // namespace toolbar

namespace {

using namespace toolbar;

// Showing follows only the game and the exercise layout, not preparing: while preparing, the
// controls keep their place and are only disabled.
bool stemControlsShown(const ToolBarModes& m) { return m.game.stemControlsVisible && !exerciseLayout(m); }
// The list counter's label, its "Alle" and the options button.
bool extrasShown(const ToolBarModes& m) { return m.game.toolbarExtrasVisible && !exerciseLayout(m); }
// Rule for the about label, the options button and the normal drag mode, which wait only for a
// preparation.
bool notPreparing(const ToolBarModes& m) { return !preparing(m); }
// The game button and the level buttons: the exercise's hold, and a spread's on the game
// button alone.
bool gameButtonOn(const ToolBarModes& m) { return m.copying.gameButtons && !m.spreading; }
// Unlike the game button, the level buttons do not wait for a spread.
bool levelButtonOn(const ToolBarModes& m) { return m.copying.gameButtons && m.game.levelButtonsEnabled; }
// A vowel box needs both the game and the copying exercise to allow it.
bool vowelBoxOn(const ToolBarModes& m) { return m.game.vowelBoxesEnabled && m.copying.vowelBoxes; }
bool dragButtonsShown(const ToolBarModes& m) { return m.game.dragButtonsVisible; }

// What the bar shows for its holder.
ProgressView heldProgress(const ToolBarModes& m, BarHolder holder) {
  // Copying and game bars are shown whenever they hold the bar, so their views are built visible;
  // the spread's report is taken whole, as it handed it over.
  switch (holder) {
    case BarHolder::spread:
      return m.spreadProgress;
    case BarHolder::copying:
      return {true, m.copying.progressMax, m.copying.progressValue, m.copying.progressCaption};
    case BarHolder::game:
      return {true, m.game.progressMax, m.game.progressValue, m.game.progressCaption};
    case BarHolder::none:
      break;
  }
  return {};
}

// The rows' order is the order of every view's controls; render compares two views index by index,
// which holds only because both come from this one table.
std::vector<ToolBarRow> makeRows() {
  std::vector<ToolBarRow> rows = {
      {.control = ToolBarItem::collectedCount,
       .visibleWhen = [](const ToolBarModes& m) { return m.game.collectedCountVisible; }},
      {.control = ToolBarItem::wordBox,
       .enabledWhen = [](const ToolBarModes& m) { return m.game.wordBoxEnabled && !preparing(m); }},
      {.control = ToolBarItem::searchBox, .visibleWhen = searchBoxOverWordBox, .onTop = true},
      {.control = ToolBarItem::checkButton,
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.checkButtonEnabled && !preparing(m) && !noticeHolds(m) && !dictionaryHoldsWordCheck(m);
           }},
      {.control = ToolBarItem::clearButton,
       .enabledWhen =
           [](const ToolBarModes& m) { return m.game.clearButtonEnabled && !preparing(m) && !noticeHolds(m); }},
      {.control = ToolBarItem::dictionaryButton,
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.dictionaryButtonEnabled && !preparing(m) && !exerciseLayout(m) && listButtonsFreeOfNotice(m);
           }},
      {.control = ToolBarItem::wordListButton,
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.wordListButtonEnabled && !preparing(m) && !exerciseLayout(m) && listButtonsFreeOfNotice(m) &&
                    !dictionaryHoldsWordList(m);
           }},
      {.control = ToolBarItem::aboutLabel, .enabledWhen = notPreparing},
      {.control = ToolBarItem::tileCount,
       .enabledWhen = [](const ToolBarModes& m) { return stemControlsOn(m) && !m.allStemsHoldCount; },
       .visibleWhen = stemControlsShown},
      {.control = ToolBarItem::allStems, .enabledWhen = stemControlsOn, .visibleWhen = stemControlsShown},
      {.control = ToolBarItem::stemButton, .enabledWhen = stemControlsOn, .visibleWhen = stemControlsShown},
      // The count's label waits with the count box, and not for a stem list's load.
      {.control = ToolBarItem::stemListName,
       .enabledWhen =
           [](const ToolBarModes& m) { return m.game.stemControlsEnabled && !preparing(m) && !exerciseLayout(m); },
       .visibleWhen = extrasShown},
      {.control = ToolBarItem::allStemsLabel, .visibleWhen = extrasShown},
      {.control = ToolBarItem::optionsButton, .enabledWhen = notPreparing, .visibleWhen = extrasShown},
      {.control = ToolBarItem::checkDragMode,
       .enabledWhen =
           [](const ToolBarModes& m) {
             return m.game.checkModeButtonEnabled && !preparing(m) && !exerciseLayout(m) &&
                    !dictionaryHoldsWordCheck(m);
           },
       .visibleWhen = dragButtonsShown},
      {.control = ToolBarItem::normalDragMode, .enabledWhen = notPreparing, .visibleWhen = dragButtonsShown},
      {.control = ToolBarItem::gameButton, .enabledWhen = gameButtonOn},
      {.control = ToolBarItem::copyButton,
       .enabledWhen = [](const ToolBarModes& m) { return !gameHoldsCopyButton(m) && !m.spreading; }},
      {.control = ToolBarItem::vowelPanel, .enabledWhen = [](const ToolBarModes& m) { return m.copying.vowelPanel; }},
      // "X": stops a copying exercise's preparation or a spread.
      {.control = ToolBarItem::cancelLabel,
       .visibleWhen = [](const ToolBarModes& m) { return m.copying.cancelLabel || m.spreadCancel; },
       .onTop = true},
  };
  // The three level buttons share one rule, appended after the table.
  for (ToolBarItem level : {ToolBarItem::level1, ToolBarItem::level2, ToolBarItem::level3})
    rows.push_back({.control = level, .enabledWhen = levelButtonOn});
  // So do the two vowel boxes.
  for (ToolBarItem box : {ToolBarItem::shortVowelBox, ToolBarItem::longVowelBox})
    rows.push_back({.control = box, .enabledWhen = vowelBoxOn});
  return rows;
}

}  // namespace

// Built on the first call and shared afterwards, so every view has the same rows in the same
// order.
const std::vector<ToolBarRow>& toolBarRows() {
  static const std::vector<ToolBarRow> rows = makeRows();
  return rows;
}

// A linear search over the view's controls; nullptr for an item that has no row.
const ToolBarControl* ToolBarView::control(ToolBarItem item) const {
  for (const ToolBarControl& c : controls)
    if (c.control == item) return &c;
  return nullptr;
}

ToolBarView toolBarView(const ToolBarModes& modes) {
  ToolBarView v;
  v.progressHolder = progressBarHolder(modes);
  v.progress = heldProgress(modes, v.progressHolder);
  for (const ToolBarRow& row : toolBarRows()) {
    // A row without a rule leaves that state nullopt in every view, so render never compares it as
    // changed and never sets it.
    ToolBarControl c{row.control, std::nullopt, std::nullopt, row.onTop};
    if (row.enabledWhen) c.enabled = row.enabledWhen(modes);
    if (row.visibleWhen) c.visible = row.visibleWhen(modes);
    v.controls.push_back(c);
  }
  // Taken as they are from the modes; render sets each one only when it differs from the last
  // view.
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
