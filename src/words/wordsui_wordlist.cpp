// The word list: showing, saving, copying and editing it.
#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "controls/commondialogs.h"
#include "controls/textsavedialog.h"
#include "core/columns.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>

namespace kv {
namespace {

const QString kListCaption = QStringLiteral("Kalvento");

// Each word is followed by CR LF, the last one too, and an empty set gives an empty text; for
// example "Haus", "Maus" become "Haus\r\nMaus\r\n". Saving and copying both use it, so the file
// and the clipboard hold the same lines.
QString exportText(const words::WordSet& set) {
  QString out;
  for (int i = 0; i < set.count(); ++i) out += set.at(i) + QStringLiteral("\r\n");
  return out;
}

}  // namespace

void WordsUi::wordListButtonPressed(int button) {
  log::Scope("Command4_MouseDown").enter();
  if (button == 1)
    toggleWordList();
  else if (button == 2)
    saveWordList();
}

// The view is placed above the tool bar before it is flipped. Either way an open dictionary view
// is then toggled shut, which tells the tool bar and gives the focus back to the word box.
void WordsUi::toggleWordList() {
  log::Scope("Show_Result").enter();
  placeAboveToolBar(wordListView_);
  words_.CorrectWordList.setVisible(!words_.CorrectWordList.isVisible());
  if (lexiconShown()) toggleDictionaryView();
}

// An empty list gets an info box and no file dialog.
void WordsUi::saveWordList() {
  log::Scope("Save_Result").enter();
  if (words_.CorrectWordList.isEmpty()) {
    ShowInfoBox(QStringLiteral("Es gibt noch keine richtigen Wörter zum Speichern!"), 3, kListCaption,
                QStringLiteral("INFO"));
    return;
  }
  // The dialog asks before an existing file is replaced.
  const QString file = askTextFileToSave(
      QStringLiteral("Richtige Wörter speichern"), main_, cdlPathMustExist | cdlFileMustExist | cdlOverwritePrompt,
      folders::dialogStartFolder(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export"), QString())));
  // An empty name means the dialog was cancelled; nothing is written.
  if (file.isEmpty()) return;

  // One word a line, laid out into columns in a scratch file first, so that the file is
  // written once, whole, and an old file stays as it was when anything fails.
  const QString words = exportText(words_.CorrectWordList);
  bool ok = false;
  QString error;
  // Cleared before writing, so that a cause read after a failure belongs to this save.
  fileio::forgetLastFailure();
  const auto& s = settings();
  // Read as 16-bit numbers; the layouts keep the columns within 1 to 4, so no word is lost.
  const int columns = convert::toInt16(double(s.saveNoColumns())).value_or(3);
  const int blocks = convert::toInt16(double(s.saveNoBlocks())).value_or(3);
  // With both column settings on, plain columns win over blocks. The plain text goes to a scratch
  // folder, which is removed when `tmp` leaves scope, and the columnizer writes the chosen file
  // from it.
  if (s.saveCopyWithCol() || s.saveCopyWithColBl()) {
    QTemporaryDir tmp;
    const QString plain = tmp.filePath(QStringLiteral("words.txt"));
    ok = tmp.isValid() && text::writeTextAtomic(plain, words, &error);
    if (ok) {
      ok = s.saveCopyWithCol() ? Columnize(plain, file, columns) : ColumnizeInBlocks(plain, file, columns, blocks);
    }
  } else {
    ok = text::writeTextAtomic(file, words, &error);
  }
  // On failure the export folder is not remembered; the cause is added after a blank line only
  // when there is one.
  if (!ok) {
    log::Scope("Save_Result").error(75, QStringLiteral("Path/File access error"), 0);
    // The cause of the write that failed, in German with the system's words.
    const QString cause = fileio::lastCauseLines(error);
    standardMessage(QStringLiteral("Die richtigen Wörter konnten nicht in die Datei geschrieben werden.") +
                        (cause.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + cause),
                    BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), main_);
    return;
  }
  // The folder is stored with a trailing slash for the next dialog's start, e.g.
  // "C:/Listen/wort.txt" gives "C:/Listen/".
  QString folder = QFileInfo(file).absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  settingsarea::save(QStringLiteral("Path"), QStringLiteral("Export"), folder);
}

void WordsUi::copyWordListToClipboard() {
  log::Scope("CorrectWordsToClip").enter();
  const auto& set = words_.CorrectWordList;
  if (set.isEmpty()) {
    ShowInfoBox(QStringLiteral("Es gibt noch keine richtigen Wörter zum Kopieren!"), 3, kListCaption,
                QStringLiteral("INFO"));
    return;
  }
  QGuiApplication::clipboard()->setText(exportText(set));
}

// Only a right press opens a menu. An empty list gets the menu whose entry adds a first word.
void WordsUi::wordListPressed(int button, const QPoint& globalPos) {
  log::Scope("CorrectWordList_MouseDown").enter();
  if (button != 2) return;
  (words_.CorrectWordList.isEmpty() ? emptyListMenu_ : wordListMenu_)->popup(globalPos);
}

// Unlike toggleWordList this only shows the list. Without a view the menu opens at the screen's
// origin.
void WordsUi::EditWordList() {
  placeAboveToolBar(wordListView_);
  words_.CorrectWordList.setVisible(true);
  const QPoint corner = wordListView_ ? wordListView_->mapToGlobal(QPoint(0, 0)) : QPoint();
  (words_.CorrectWordList.isEmpty() ? emptyListMenu_ : wordListMenu_)->popup(corner);
}

// Editing and adding from the full list's menu need a selected row and are refused in either vowel
// mode. The empty list's menu starts from an empty answer. A cancelled or empty answer, a word
// missing from the dictionary in any capitals, or one already listed changes nothing. The word is
// stored in ProperCase's form and the copying port is told.
void WordsUi::addOrEditWord(bool edit, bool fromEmptyMenu) {
  const int sel = wordListView_ ? wordListView_->ListIndex() : -1;
  QString current;
  if (!fromEmptyMenu) {
    if (sel < 0) return;
    if (words_.KurzVokalMode || words_.LangVokalMode) return;
    current = words_.CorrectWordList.at(sel);
  }
  const QPoint at = wordListView_ ? wordListView_->mapToGlobal(QPoint(0, 0)) : QPoint();
  const QString answer = ShowWordInput(
      QStringLiteral("Bitte gib ein Wort ein.\rEs wird aber nur in deine Liste übernommen, wenn es auch "
                     "im Tilvex-Wörterbuch vorkommt!"),
      1, current, edit ? QStringLiteral("Wort bearbeiten") : QStringLiteral("Wort hinzufügen"), at.x(), at.y());
  if (answer.isEmpty()) return;
  // Only dictionary words, and none the list holds already in any capitals.
  if (!inDictionaryAnyCase(words_, answer) || ChkForDuplicates(words_, answer)) return;
  const QString proper = ProperCase(words_, answer);
  if (edit)
    words_.CorrectWordList.replaceAt(sel, proper);
  else
    words_.CorrectWordList.add(proper);
  copying().wordListChanged(true);
}

void WordsUi::editSelectedWord() {
  log::Scope("mnuEditWord_Click").enter();
  addOrEditWord(true, false);
}

void WordsUi::addWord() {
  log::Scope("mnuAddWord_Click").enter();
  addOrEditWord(false, false);
}

void WordsUi::addWordToEmptyList() {
  log::Scope("mnuAddWord2_Click").enter();
  addOrEditWord(false, true);
}

// With no row selected nothing is removed, but the copying port is still told.
void WordsUi::deleteSelectedWord() {
  log::Scope("mnuDeleteWord_Click").enter();
  const int sel = wordListView_ ? wordListView_->ListIndex() : -1;
  if (sel >= 0) words_.CorrectWordList.removeAt(sel);
  copying().wordListChanged(false);
}

void WordsUi::deleteAllWords() {
  log::Scope("mnuDeleteAllWords_Click").enter();
  // A reply of 1 keeps the list; any other reply clears it.
  if (ShowMBox(QStringLiteral("Alle Wörter entfernen?"), settings().confirmBeforeErase(), 3,
               QString::fromUtf8("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 1)
    return;
  words_.CorrectWordList.clear();
  copying().wordListChanged(false);
}

// A copy is inserted above, then the original, now one row lower, is removed. E.g. [a,b,c] with
// row 2 gives [a,c,b,c] and then [a,c,b], and row 1 is selected. The first row, or no selection,
// does nothing. The copying port is not told.
void WordsUi::moveWordUp() {
  log::Scope("mnuMoveUp_Click").enter();
  auto& set = words_.CorrectWordList;
  const int i = wordListView_ ? wordListView_->ListIndex() : -1;
  if (i <= 0) return;
  const QString word = set.at(i);
  set.insertAt(i - 1, word);
  set.removeAt(i + 1);
  wordListView_->setListIndex(i - 1);
}

// The copy goes two rows down, then the original at row i is removed. E.g. [a,b,c] with row 0
// gives [a,b,a,c] and then [b,a,c], and row 1 is selected. The last row, or no selection, does
// nothing.
void WordsUi::moveWordDown() {
  log::Scope("mnuMoveDown_Click").enter();
  auto& set = words_.CorrectWordList;
  const int i = wordListView_ ? wordListView_->ListIndex() : -1;
  if (i < 0 || i >= set.count() - 1) return;
  const QString word = set.at(i);
  set.insertAt(i + 2, word);
  set.removeAt(i);
  wordListView_->setListIndex(i + 1);
}

// A toggle: the list is hidden when it shows, and an open dictionary view is closed as well.
void WordsUi::closeWordList() {
  log::Scope("mnuCloseTheList_Click").enter();
  toggleWordList();
}

}  // namespace kv
