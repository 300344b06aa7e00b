// The dictionary view and the stem lists: showing and searching the dictionary, loading
// dictionaries and stem lists.
#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "canvas/canvasops.h"
#include "canvas/tilechanges.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "words/waitcursor.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace kv {
namespace {

// Selects a field's whole text as the focus arrives, once.
class SelectOnFocusIn : public QObject {
 public:
  static constexpr const char* kName = "selectOnFocusIn";
  explicit SelectOnFocusIn(QLineEdit* field) : QObject(field) { setObjectName(QLatin1String(kName)); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      static_cast<QLineEdit*>(o)->selectAll();
      o->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Gives the field the focus with its whole text selected, so that typing replaces it. When its
// window is not active yet (a menu that ran the command is still closing), the field takes the
// keys only later, and a line edit drops its selection as its window turns active: the text is
// selected again as the focus arrives.
void focusSelectingAll(QLineEdit* field) {
  field->setFocus();
  if (field->window()->focusWidget() != field) return;
  field->selectAll();
  if (field->hasFocus()) return;
  if (!field->findChild<QObject*>(QLatin1String(SelectOnFocusIn::kName), Qt::FindDirectChildrenOnly))
    field->installEventFilter(new SelectOnFocusIn(field));
}

}  // namespace

void WordsUi::searchTypedWord() {
  if (!wordBox_) return;
  if (wordBox_->Caption().isEmpty()) {
    ShowInfoBox(QStringLiteral("Gib bitte ein Wort ein."), 3, QStringLiteral("Kalvento: Wortkontrolle"),
                QStringLiteral("WRITE"));
    return;
  }
  if (settings().trimEnteredWords()) wordBox_->setCaption(TrimBlanks(wordBox_->Caption()));
  flipDictionaryView(false, wordBox_->Caption());
}

// ---------------------------------------------------------------- dictionary view

void WordsUi::dictionaryButtonPressed(int button) {
  if (button == 1)
    toggleDictionaryView();
  else if (button == 2)
    loadDictionaries();
}

void WordsUi::showDictionaryView(bool shown) {
  if (shown != lexiconShown()) toggleDictionaryView();
}

void WordsUi::toggleDictionaryView() {
  log::Scope("Command3_MouseDown").enter();
  if (flipDictionaryView(true, std::nullopt)) {
    toolBarView_.dictionaryButtonTip = QStringLiteral("Suchen");
    tellToolBar();
  } else {
    closeDictionaryView();
  }
}

bool WordsUi::flipDictionaryView(bool wordListButtonOn, const std::optional<QString>& search) {
  placeAboveToolBar(dictionaryView_);
  togglingView_ = true;
  words_.LexiconList.setVisible(!words_.LexiconList.isVisible());
  togglingView_ = false;
  toolBarView_.openedBySearch = !wordListButtonOn;
  // The open view switches the check buttons off: the focus one of them holds goes straight to
  // the search field, before Qt hands it to the next control on the tool bar and a reader hears
  // that one first.
  if (words_.LexiconList.isVisible() && searchBox_) searchBox_->setFocus(Qt::OtherFocusReason);
  tellToolBar();
  if (!words_.LexiconList.isVisible()) return false;
  if (correctShown()) words_.CorrectWordList.setVisible(false);
  if (searchBox_ && search) searchBox_->setText(*search);
  if (wordBox_) wordBox_->setCaption(QString());
  if (searchBox_) focusSelectingAll(searchBox_);
  return true;
}

void WordsUi::loadDictionaries() {
  log::Scope("Command3_MouseDown").enter();
  const QStringList files =
      chooseFiles(QString::fromUtf8("Wörterbücher laden (mehrere möglich)"),
                  folders::appFolder() + QStringLiteral("facit"), QStringLiteral("Wörterbücher (*.lex)|*.lex"));
  if (files.isEmpty()) return;
  // The hourglass only once the files are chosen: it would cover the file dialog as well.
  words::WaitCursor wait;
  if (QLabel* countLabel = controls_.stemListName) {
    countLabel->setText(QStringLiteral("[%1]").arg(files.size()));
    countLabel->adjustSize();
  }
  if (!words_.CorrectWordList.isEmpty()) words_.CorrectWordList.clear();
  // Hiding an open view closes it properly (see attach), so that the word check and the
  // word box work again once the new dictionary is in.
  words_.LexiconList.setVisible(false);
  words_.LexiconList.clear();
  for (const QString& f : files) Fill_Lexicon(words_, f);
}

void WordsUi::closeDictionaryView() {
  toolBarView_.dictionaryButtonTip = QStringLiteral("Wörterbuch");
  tellToolBar();
  focusWordBox();
}

void WordsUi::dictionaryViewPressed(int button, const QPoint& globalPos) {
  log::Scope("LexiconList_MouseDown").enter();
  if (button == 2 && !words_.LexiconList.isEmpty()) dictionaryMenu_->popup(globalPos);
}

void WordsUi::findTypedInDictionary() {
  if (!lexiconShown() || !dictionaryView_ || !searchBox_) return;
  const int found = words_.LexiconList.findPrefix(searchBox_->text());
  const bool moved = found != dictionaryView_->ListIndex();
  dictionaryView_->setListIndex(found);
  // The keys stay in the field, so the entry found is said, not focused.
  if (!moved || !main_) return;
  if (!searchSpeaker_) searchSpeaker_ = makeSpeaker(main_, QStringLiteral("Suchansage"));
  if (found < 0)
    announce(searchSpeaker_, QStringLiteral("Kein Wort gefunden"), QString());
  else
    announce(searchSpeaker_, QStringLiteral("Gefunden: ") + words_.LexiconList.at(found), QString());
}

void WordsUi::showDictionaryTip() {
  log::Scope("mnuShowTip_Click").enter();
  tips().ShowLexiconTip2(words_.LexiconPath, QStringLiteral("ONREQUEST"));
}

void WordsUi::addSelectedToWordList() {
  log::Scope("mnuAddToRetypeList_Click").enter();
  const int i = dictionaryView_ ? dictionaryView_->ListIndex() : -1;
  if (i < 0) return;
  const QString word = words_.LexiconList.at(i);
  // The word list holds each word once, whatever its capitals.
  if (!ChkForDuplicates(words_, word)) words_.CorrectWordList.add(word);
}

void WordsUi::clearWordList() {
  log::Scope("mnuClearRetypeList_Click").enter();
  words_.CorrectWordList.clear();
}

// ---------------------------------------------------------------- stem lists

QStringList WordsUi::chooseFiles(const QString& title, const QString& folder, const QString& filter) {
  // Several files, and only files that exist: a name that names nothing must not empty the
  // lists it was meant to replace.
  const auto chosen = askOpenFiles({.title = title,
                                    .filter = filter,
                                    .startFolder = folder,
                                    .flags = cdlFileMustExist | cdlPathMustExist,
                                    .owner = main_});
  QStringList files;
  for (const QString& path : chosen.value_or(QStringList()))
    if (!QFileInfo(path).fileName().isEmpty() && FileExists(path) && QFileInfo(path).isReadable()) files << path;
  return files;
}

void WordsUi::refill(bool vowels) {
  // The filling operations lay the stems and the home rows.
  host().refill(vowels);
}

// The stem button's right press and the menu row that offers the same choice.
void WordsUi::chooseStemLists() { stemButtonPressed(2); }

void WordsUi::stemButtonPressed(int button) {
  log::Scope("Check2_MouseDown").enter();
  if (button != 1 && button != 2) return;
  toolBarView_.stemListLoading = true;
  tellToolBar();
  // Chosen before the hourglass, which would cover the file dialog as well.
  const QStringList files = button == 2 ? chooseFiles(QStringLiteral("Tilvex-Listen laden (mehrere möglich)"),
                                                      folders::appFolder() + QStringLiteral("text"),
                                                      QStringLiteral("Textdateien (*.txt)|*.txt"))
                                        : QStringList();
  {
    words::WaitCursor wait;
    if (button == 1) {
      if (settings().soundOnActions()) PlayResSound(109);
      refill(false);
      SetCollBuffer(board_);
      if (SettingsStore::storedSet(Setting::UseBackup)) announceBackupWanted(board_);
    } else {
      if (!files.isEmpty()) {
        if (QWidget* tip = controls_.tipOverlay) tip->hide();
        QLabel* countLabel = controls_.stemListName;
        if (countLabel) {
          countLabel->setText(QStringLiteral("[%1]").arg(files.size()));
          countLabel->adjustSize();
        }
        if (!words_.CorrectWordList.isEmpty()) words_.CorrectWordList.clear();
        words_.TilvexList.clear();
        words_.TilvexList.setVisible(false);
        words_.LexiconList.clear();
        for (const QString& f : files) FillTilvexList(words_, f);
        StringUtilities su;
        QString tip;
        if (files.size() == 1) {
          tip = GetOnlyFileName(files.first());
        } else {
          for (const QString& f : files) tip += QStringLiteral("  ") + GetOnlyFileName(f);
        }
        tip = su.RTrimText(tip, QStringLiteral(".txt"), true);
        if (countLabel) countLabel->setToolTip(plainToolTip(tip));
        refill(false);
      }
    }
  }
  toolBarView_.stemListLoading = false;
  tellToolBar();
}

}  // namespace kv
