// The vowel buttons "K" and "L": the short- and long-vowel check and exercise.
#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "canvas/canvasops.h"
#include "canvas/menus.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "words/dropper.h"
#include "words/vowelsoundsdialog.h"
#include "words/waitcursor.h"
#include "words/wordsets.h"

#include <QAbstractButton>
#include <QLabel>
#include <utility>

namespace kv {

bool WordsUi::vowelBoxSet(int index) const {
  return index >= 0 && index < 2 && vowelBoxes_[index] && vowelBoxes_[index]->isChecked();
}

void WordsUi::setVowelBox(int index, bool set) {
  if (index >= 0 && index < 2 && vowelBoxes_[index]) vowelBoxes_[index]->setChecked(set);
}

void WordsUi::vowelBoxPressed(int index, int button) {
  if (index < 0 || index > 1) return;
  wordsAtVowelPress_ = words_.CorrectWordList.count();
  if (button == 1) {
    // Clearing the other box first runs its value change at once; the pressed box changes
    // its own value when the click completes.
    setVowelBox(1 - index, false);
    return;
  }
  if (button != 2) return;
  // A right press on the unset box plays the vowels; on the set box it prepares its exercise.
  if (!vowelBoxSet(index)) {
    vowelSounds_ = VowelSoundsDialog::showFor(main_);
    return;
  }
  prepareVowelExercise(index);
  // The learner types the stems' words next. A game that prepares the stems gives the focus
  // itself, where its phase has the work.
  focusWordBox();
}

void WordsUi::vowelBoxPressSettled() {
  // Leaving a vowel mode, entering one and preparing its exercise each take words off the
  // learner's list; a list that is all gone is no surprise at the next press of the copying
  // button.
  const int before = std::exchange(wordsAtVowelPress_, 0);
  if (before > 0 && words_.CorrectWordList.isEmpty())
    ShowInfoBox(QStringLiteral("Deine Wörterliste ist jetzt leer."), 3, QStringLiteral("Kalvento"),
                QStringLiteral("INFO"));
}

void WordsUi::prepareVowelExercise(int index) {
  if (index < 0 || index > 1) return;
  words_.KurzVokalMode = index == 0;
  words_.LangVokalMode = index == 1;
  {
    words::WaitCursor wait;
    FillKurzLanglist(words_);
    // Each mode needs its own list; without it the stems on the canvas stay as they are.
    const bool shortMode = index == 0;
    if ((shortMode ? words_.kurzvokalList : words_.langvokalList).isEmpty()) {
      const QString path = shortMode ? words_.KurzVokalListPath : words_.LangVokalListPath;
      if (FileExists(path))  // a missing file was reported while loading
        standardMessage(QStringLiteral("Die Datei ") + path + QStringLiteral(" enthält keine Wortstämme.") +
                            QStringLiteral("\r\n\r\nDie Übung kann nicht vorbereitet werden."),
                        BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"));
      return;
    }
    words_.TilvexList.clear();
    // Both exercises draw from both lists: the learner has to find the stems of the right
    // vowel length among all of them.
    words_.TilvexList.addAll(words_.kurzvokalList.toStringList() + words_.langvokalList.toStringList());
    refill(true);
    SetCollBuffer(board_);
    const bool sounds = settings().soundOnActions();
    CanvasEraseAllAffix(board_, 0xFFFF);
    SetCollBuffer(board_);
    if (sounds) PlayResSound(122);
    CanvasEraseAllAffix(board_, 0xFF0000);
    SetCollBuffer(board_);
    if (sounds) PlayResSound(122);
    words_.CorrectWordList.clear();
  }
}

void WordsUi::applyVowelBoxes() {
  // The same rule as the word check's: with both boxes set the modes stay as they were.
  setVowelModesFromBoxes();
  const bool k = vowelBoxSet(0), l = vowelBoxSet(1);
  if (!k && !l) {
    words_.CorrectWordList.clear();
    RestoreAfterVokal();
  } else if (k != l) {
    const QString kind = k ? QStringLiteral("KURZ") : QStringLiteral("LANG");
    for (int i = words_.CorrectWordList.count() - 1; i >= 0; --i)
      if (!InKurzLangVokalList(words_, words_.CorrectWordList.at(i), kind)) words_.CorrectWordList.removeAt(i);
  }
  // The menus say which entries a vowel mode greys, also where no tile changed.
  CreateMenus(board_);
}

void WordsUi::StartVowelGame(int index) {
  if (games().running()) return;
  games().keepLearnersWordList();
  setVowelBox(index, true);
  setVowelBox(1 - index, false);
  applyVowelBoxes();
  prepareVowelExercise(index);
  games().startOrStopGame();
}

void WordsUi::RestoreAfterVokal() {
  log::Scope("RestoreAfterVokal").enter();
  if (!words_.CorrectWordList.isEmpty()) words_.CorrectWordList.clear();
  words_.TilvexList.clear();
  {
    words::WaitCursor wait;
    words_.LexiconList.clear();
    const QString stems = ConfiguredStemList();
    FillTilvexList(words_, stems);
    if (QLabel* countLabel = controls_.stemListName)
      countLabel->setToolTip(
          plainToolTip(StringUtilities().RTrimText(GetOnlyFileName(stems), QStringLiteral(".txt"), true)));
    refill(false);
  }
}

}  // namespace kv
