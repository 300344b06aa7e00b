/*
 * Mirrors the search mode's state onto the finder window and turns the learner's presses into
 * requests to that mode. render() compares each new view with the one shown last (shown_) and
 * touches only the controls that changed. The key and mouse handlers route presses to the mode,
 * the menus or cancel(). The static mark helpers translate between a list's selection and row
 * texts or a per-row mark vector. Leaving always goes through unload(): it sets outcome_, lets the
 * mode leave and ends exec(), which the opener waits on.
 */
#include "finder/finderdialog.h"

#include "boxes/boxes.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "controls/progressbar.h"
#include "controls/textsavedialog.h"
#include "core/buttonkeys.h"
#include "core/filehelpers.h"
#include "finder/finderpicks.h"
#include "finder/finderport.h"
#include "finder/finderresults.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/waitcursor.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace kv {
namespace {

// Title of every message box the window shows; a failed save appends " - Fehler" to it.
const QString kApp = QStringLiteral("Kalvento");
// Owner name passed to each log::Scope, so every logged procedure is filed under this window.
const char* const kChooseTilvexOwner = "Form frmChooseTilvex";

}  // namespace

void FinderDialog::setCopyingState() { mode_.setForStemGame(false); }
void FinderDialog::setStemGameState() { mode_.setForStemGame(true); }

// shown_ is overwritten with v at the end, so each comparison below is against the previous call's
// view, and the first call compares against a default-built view.
void FinderDialog::render(const finder::FinderView& v) {
  controls_.allWordsButton->setVisible(v.allWordsButton);
  // Renamed only when its caption changes: a reader is told of every new name.
  if (v.markedButton != shown_.markedButton || controls_.markedWordsButton->text() != v.markedButton) {
    controls_.markedWordsButton->setText(v.markedButton);
    controls_.markedWordsButton->setAccessibleName(v.markedButton);
  }
  // One wait cursor lives in the optional for the whole busy span across many render calls; it is
  // dropped on the first view that is no longer busy.
  if (v.busy && !wait_) wait_.emplace();
  if (!v.busy) wait_.reset();
  // Unlike most steps, this runs on every call, whether or not inputsEnabled changed.
  for (QWidget* c : lockedWhileBusy_) c->setEnabled(v.inputsEnabled);
  if (v.listLocked != shown_.listLocked) {
    // Painting is held off while the mode locks the list; the single update() on unlock repaints
    // it once with everything that changed meanwhile.
    controls_.foundList->setUpdatesEnabled(!v.listLocked);
    if (!v.listLocked) controls_.foundList->update();
  }
  // The revisions are counters the mode moves when its words or marks change, so the possibly huge
  // model is reloaded only when its content really changed.
  if (v.foundRevision != shown_.foundRevision) model_->setWords(mode_.foundWords());
  if (v.marksRevision != shown_.marksRevision) setMarks(controls_.foundList, mode_.pickedMarks());
  controls_.foundList->setToolTip(v.foundTip);

  controls_.progressBar->setVisible(v.barVisible);
  if (v.barMax != shown_.barMax || v.barValue != shown_.barValue) {
    // The mode keeps the value within the range; going through the bottom keeps it so here.
    controls_.progressBar->setValue(controls_.progressBar->Min());
    controls_.progressBar->setMax(v.barMax);
    controls_.progressBar->setValue(v.barValue);
  }
  if (v.barCaption != shown_.barCaption) controls_.progressBar->setCaptionCustom(v.barCaption);
  controls_.stopSearchX->setVisible(v.searchStop);
  controls_.searchedStemLabel->setVisible(v.stemShown);
  controls_.searchedStemLabel->setText(v.stem);
  controls_.stopPickX->setVisible(v.pickStop);
  if (v.foundCount != shown_.foundCount) showCount(controls_.foundCountLabel, QStringLiteral("Wörter:"), v.foundCount);
  if (v.markedCount != shown_.markedCount)
    showCount(controls_.markedCountLabel, QStringLiteral("Ausgewählt:"), v.markedCount);
  // searchesDone advances once per finished search, so the result is spoken exactly once per
  // search even if other fields change later.
  if (v.searchesDone != shown_.searchesDone) announce(resultSpeaker_, windowTitle(), v.searchResult);
  shown_ = v;
}

// ---------------------------------------------------------------- window events

void FinderDialog::paintEvent(QPaintEvent*) {
  // The background image is drawn at its own size from the top-left corner, unscaled.
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

void FinderDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs on every show, not only the first.
  mode_.copyWordParts();  // Form_Activate
}

void FinderDialog::closeEvent(QCloseEvent* e) {
  // The title bar's close and Alt+F4 do nothing: the window is left through its buttons. The
  // program ending unasked closes it; nothing is chosen then.
  if (endingNow())
    e->accept();
  else if (outcome_ == Outcome::Open)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

// Left empty so that QDialog's Esc handling and any other reject() call cannot close the window;
// Esc is handled in keyPressEvent instead.
void FinderDialog::reject() {}

// Esc is accepted in every case. It stops the search if its "X" shows, else the pick if its "X"
// shows, else cancels, but only while idle, so a busy state without a shown "X" swallows it.
void FinderDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(e);
    return;
  }
  e->accept();
  if (shown_.searchStop)
    mode_.stopSearch();
  else if (shown_.pickStop)
    mode_.stopPick();
  else if (!busy())
    cancel();
}

bool FinderDialog::eventFilter(QObject* o, QEvent* e) {
  // The context-menu key or Shift+F10 in a list is its right click on the current entry.
  if (o == controls_.stemList && isMenuKey(e)) {
    // 2 is the right-button code, so the menu opens as for a right click, at the point
    // keyMenuPoint gives.
    openStemMenu(2, keyMenuPoint(controls_.stemList));
    return true;
  }
  if (o == controls_.foundList && isMenuKey(e)) {
    openFoundMenu(2, keyMenuPoint(controls_.foundList));
    return true;
  }
  // Every press on the found list's viewport is offered to openFoundMenu, which acts only on the
  // right button; left and middle presses fall through so the list changes its marks as usual.
  if (e->type() == QEvent::MouseButtonPress && controls_.foundList && o == controls_.foundList->viewport()) {
    auto* me = static_cast<QMouseEvent*>(e);
    openFoundMenu(buttonCode(me->button()), me->globalPosition().toPoint());
    // The right button opens the menu and leaves the marks as they are.
    if (me->button() == Qt::RightButton) return true;
  }
  // The marked count is taken on release, after the list has applied the press to its selection.
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == controls_.stopSearchX)
      mode_.stopSearch();  // Label6_Click
    else if (o == controls_.stopPickX)
      mode_.stopPick();  // Label8_Click
    else if (controls_.foundList && o == controls_.foundList->viewport())
      countMarkedFound();
  }
  return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- marks

namespace {
// The marked rows as ranges that do not overlap, in list order.
std::vector<std::pair<int, int>> markedRanges(const QAbstractItemView* view) {
  // The ranges of a selection come in no set order and may overlap; sorting by top lets the
  // callers below skip rows already taken.
  std::vector<std::pair<int, int>> out;
  if (!view || !view->selectionModel()) return out;
  for (const QItemSelectionRange& r : view->selectionModel()->selection()) out.emplace_back(r.top(), r.bottom());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

QStringList FinderDialog::markedEntries(const QAbstractItemView* view) {
  QStringList out;
  const QAbstractItemModel* m = view ? view->model() : nullptr;
  if (!m) return out;
  // Example: ranges (0,3) and (2,5) yield rows 0 to 3, then next is 4, so the second range adds
  // only rows 4 and 5.
  int next = 0;  // guards against a row counted twice
  for (const auto& [top, bottom] : markedRanges(view))
    for (int row = std::max(top, next); row <= bottom && row < m->rowCount(); ++row) {
      out << m->data(m->index(row, 0)).toString();
      next = row + 1;
    }
  return out;
}

// Same overlap rule as markedEntries. Example (0,3),(2,5): n becomes 4 and next 4; then from is 4
// and n grows by 2, giving 6. Rows are not checked against rowCount here.
int FinderDialog::markedCount(const QAbstractItemView* view) {
  int n = 0, next = 0;
  for (const auto& [top, bottom] : markedRanges(view)) {
    const int from = std::max(top, next);
    if (bottom >= from) n += bottom - from + 1;
    next = std::max(next, bottom + 1);
  }
  return n;
}

void FinderDialog::markAll(QAbstractItemView* view, bool on) {
  if (!view || !view->selectionModel()) return;
  const int n = view->model()->rowCount();
  // Clearing is also the answer for an empty model, where index(n - 1) would be invalid.
  if (!on || n == 0) {
    view->selectionModel()->clearSelection();
    return;
  }
  view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                                 QItemSelectionModel::ClearAndSelect);
}

// One char per row, nonzero meaning marked; each run of marked rows becomes one range. Example
// {1,1,0,1} gives rows 0 to 1 and row 3. Marks beyond rowCount are ignored, and ClearAndSelect
// drops all earlier marks.
void FinderDialog::setMarks(QAbstractItemView* view, const std::vector<char>& marks) {
  if (!view || !view->selectionModel()) return;
  const int n = std::min(view->model()->rowCount(), int(marks.size()));
  QItemSelection sel;
  for (int i = 0; i < n;) {
    if (!marks[size_t(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && marks[size_t(j + 1)]) ++j;
    sel.select(view->model()->index(i, 0), view->model()->index(j, 0));
    i = j + 1;
  }
  view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// ---------------------------------------------------------------- the search

void FinderDialog::search() {
  finder::SearchRequest r;
  // The groups are exclusive: one search type and one filter are pressed.
  r.type = searchTypes_->checkedId();
  r.markedStems = markedEntries(controls_.stemList);
  r.markedPrefixes = markedEntries(controls_.prefixList);
  r.markedSuffixes = markedEntries(controls_.suffixList);
  r.longVowels = controls_.longVowels->isChecked();
  r.shortVowels = controls_.shortVowels->isChecked();
  r.adjective = controls_.adjectives->isChecked();
  r.noun = controls_.nouns->isChecked();
  r.clearBefore = controls_.clearBefore->isChecked();
  // With no filter pressed, the request keeps its own default filter.
  if (const int filter = wordFilters_->checkedId(); filter >= 0) r.filter = filter;
  mode_.search(r);
}

void FinderDialog::setFoundWords(const QStringList& words) { mode_.setFoundWords(words); }

void FinderDialog::showCount(QLabel* label, const QString& caption, const QString& count) {
  // The counts sit in narrow places: six digits do not fit there at the labels' own size.
  label->setFont(wholeFont(mappedFont(QStringLiteral("Arial"), 9.75, true), count, label->width()));
  label->setText(count);
  // The count may carry padding, hence trimmed; the caption comes first so a reader hears what the
  // number counts.
  label->setAccessibleName(caption + u' ' + count.trimmed());
}

// ---------------------------------------------------------------- random picks

void FinderDialog::pickInList(QAbstractItemView* view, const QLineEdit* count) {
  // Seeded from the clock before every pick, so repeated picks on the same list differ.
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  // The typed count is turned into a number by finder::pickCount; the mark vector then replaces
  // the list's marks through setMarks.
  const int picks = finder::pickCount(count->text());
  setMarks(view, finder::pickEntries(view->model()->rowCount(), picks, rng()));
}

void FinderDialog::pickWords() {
  finder::PickRequest r;
  r.count = controls_.wordPickCount->text();
  r.markedPrefixes = markedEntries(controls_.prefixList);
  r.markedSuffixes = markedEntries(controls_.suffixList);
  r.withPrefixes = controls_.withPrefixes->isChecked();
  r.withSuffixes = controls_.withSuffixes->isChecked();
  mode_.pickWords(r);
}

// ---------------------------------------------------------------- word parts

void FinderDialog::addWordPart(int button, WordSetView* list, const QWidget* inputAt, const QString& kind,
                               const QString& prompt, const QString& title, const char* procedure) {
  // The scope is entered before the button check, so even ignored presses are logged.
  log::Scope(procedure, kChooseTilvexOwner).enter();
  if (button != 1) return;
  // Nothing is asked unless the list has a current entry.
  if (!list->currentIndex().isValid()) return;
  // The word box opens at the top-left corner of inputAt, in screen coordinates.
  const QPoint p = inputAt->mapToGlobal(QPoint(0, 0));
  const QString typed = ShowWordInput(prompt, 1, kind, title, p.x(), p.y());
  // An empty answer is taken as cancelled and adds nothing.
  if (typed.isEmpty()) return;
  mode_.addWordPart(*list->wordSet(), typed);
}

void FinderDialog::addStemOrLoadStems(int button) {
  // A right press on the stem button loads stem lists from files instead of asking for one stem.
  if (button == 2) {
    log::Scope("Check17_MouseDown", kChooseTilvexOwner).enter();
    loadStemLists();
    return;
  }
  addWordPart(button, controls_.stemList, controls_.stemList, QStringLiteral("Tilvex"),
              QStringLiteral("Bitte gib ein Tilvex ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Tilvex-Liste vorkommt!"),
              QStringLiteral("Tilvex hinzufügen"), "Check17_MouseDown");
}

void FinderDialog::addPrefix(int button) {
  // The word box opens at the stem list, as it does for a stem.
  addWordPart(button, controls_.prefixList, controls_.stemList, QStringLiteral("Präfix"),
              QStringLiteral("Bitte gib ein Präfix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Präfix-Liste vorkommt!"),
              QStringLiteral("Präfix hinzufügen"), "Check18_MouseDown");
}

void FinderDialog::addSuffix(int button) {
  addWordPart(button, controls_.suffixList, controls_.suffixList, QStringLiteral("Suffix"),
              QStringLiteral("Bitte gib ein Suffix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Suffix-Liste vorkommt!"),
              QStringLiteral("Suffix hinzufügen"), "Check19_MouseDown");
}

void FinderDialog::loadStemLists() {
  // The button stays off while the file dialog is open and the lists load, and comes back on even
  // when the dialog is cancelled.
  controls_.addStemButton->setEnabled(false);
  std::optional<QStringList> paths;
  {
    // The wait cursor is scoped to the file dialog alone and ends before loading starts.
    words::WaitCursor wait;
    paths = askOpenFiles({.title = QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"),
                          .filter = QStringLiteral("Textdateien (*.txt)|*.txt"),
                          .startFolder = folders::appFolder() + QStringLiteral("text"),
                          .owner = this});
  }
  // No paths when the dialog was cancelled; then nothing is loaded.
  if (paths) mode_.loadStems(*paths);
  controls_.addStemButton->setEnabled(true);
}

void FinderDialog::openStemMenu(int button, const QPoint& globalPos) {
  log::Scope("List1_MouseDown", kChooseTilvexOwner).enter();
  if (button != 2 || stems().isEmpty()) return;
  // The menu acts on the stem that was right-clicked, not on the list's current entry, which
  // may be another one the learner never sees marked. A click below the last stem offers
  // nothing to remove.
  menuStem_ =
      QPersistentModelIndex(controls_.stemList->indexAt(controls_.stemList->viewport()->mapFromGlobal(globalPos)));
  // The menu still opens below the last stem, with its remove entry switched off.
  removeStemAction_->setEnabled(menuStem_.isValid());
  stemMenu_->popup(globalPos);
}

void FinderDialog::removeMenuStem() {
  log::Scope("mnuDelTilvex_Click", kChooseTilvexOwner).enter();
  // The stored stem is taken and cleared at once, so a repeated trigger removes nothing; the row
  // check covers a set that shrank while the menu was open.
  const QPersistentModelIndex stem = std::exchange(menuStem_, QPersistentModelIndex());
  if (!stem.isValid() || stem.row() >= stems().count()) return;
  stems().removeAt(stem.row());
}

// ---------------------------------------------------------------- results

void FinderDialog::openFoundMenu(int button, const QPoint& globalPos) {
  log::Scope("List2_MouseDown", kChooseTilvexOwner).enter();
  // Only a right press, and only when there are found words to act on.
  if (button == 2 && mode_.found().count() > 0) foundMenu_->popup(globalPos);
}

// The mode receives the new number of marks and shows it on the next render.
void FinderDialog::countMarkedFound() { mode_.marksChanged(markedCount(controls_.foundList)); }

void FinderDialog::markAllFound(bool on) { markAll(controls_.foundList, on); }

// Two refusals, both warned about: no found words at all, or none marked. Example: "Kopieren"
// gives "Es gibt keine Wörter zum Kopieren." and, lowered, "...die du kopieren willst."
QStringList FinderDialog::markedForMenu(const QString& verb) {
  if (mode_.found().count() == 0) {
    standardMessage(QString::fromUtf8("Es gibt keine Wörter zum ") + verb + QLatin1Char('.'), BtnOk, IconWarning, kApp,
                    this);
    return {};
  }
  const QStringList marked = markedEntries(controls_.foundList);
  if (marked.isEmpty())
    standardMessage(
        QString::fromUtf8("Bitte markiere zuerst die Wörter, die du ") + verb.toLower() + QStringLiteral(" willst."),
        BtnOk, IconWarning, kApp, this);
  return marked;
}

void FinderDialog::copyMarkedWords() {
  const QStringList marked = markedForMenu(QStringLiteral("Kopieren"));
  if (!marked.isEmpty()) QGuiApplication::clipboard()->setText(finder::joinWords(marked));
}

void FinderDialog::saveMarkedWords() {
  const QStringList marked = markedForMenu(QStringLiteral("Speichern"));
  if (!marked.isEmpty()) saveWords(marked);
}

void FinderDialog::saveWords(const QStringList& words) {
  log::Scope("Save_Result", kChooseTilvexOwner).enter();
  // A new file may be named, and replacing one that exists is asked first.
  const QString file = askTextFileToSave(QStringLiteral("Ausgewählte Wörter speichern"), this,
                                         cdlPathMustExist | cdlOverwritePrompt, finder::exportStartFolder());
  if (file.isEmpty()) return;
  QString error;
  // The previous failure is forgotten first, so the cause lines shown below belong to this write
  // alone.
  fileio::forgetLastFailure();
  if (!finder::writeWordFile(file, words, finder::WordFileLayout::fromSettings(), &error)) {
    // Logged as error 75 under the same procedure name as the scope entered above.
    log::error(75, QStringLiteral("Path/File access error"), 0, log::Scope("Save_Result", kChooseTilvexOwner).tail());
    const QString cause = fileio::lastCauseLines(error);
    standardMessage(QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.") +
                        (cause.isEmpty() ? QString() : QStringLiteral("\n\n") + cause),
                    BtnOk, IconWarning, kApp + QStringLiteral(" - Fehler"), this);
    return;
  }
  // The folder is remembered only after a successful write, as the next save's start folder.
  finder::rememberExportFolder(file);
}

// ---------------------------------------------------------------- leaving

void FinderDialog::handOver(const QStringList& words, Outcome outcome) {
  // The opener hands them on once the window is gone: the learner's word list is the
  // copying exercise's to set aside and give back.
  chosen_ = words;
  // chosen_ is set before unload, so chosenWords() holds the words once exec() returns.
  unload(outcome);
}

// outcome_ is set first, so closeEvent no longer ignores a close while done(0) ends the window;
// the mode leaves before exec() returns to the opener.
void FinderDialog::unload(Outcome outcome) {
  outcome_ = outcome;
  mode_.leave();
  done(0);
}

void FinderDialog::handOverAll() {
  // No words from the mode means it refused the hand-over; the window then stays open.
  if (const std::optional<QStringList> words = mode_.chooseAll()) handOver(*words, Outcome::AllWords);
}

void FinderDialog::handOverMarked() {
  // The mode receives the marked rows' texts and may likewise refuse, leaving the window open.
  if (const std::optional<QStringList> words = mode_.chooseMarked(markedEntries(controls_.foundList)))
    handOver(*words, Outcome::MarkedWords);
}

void FinderDialog::cancel() {
  // Cancelling clears the host's retype-selected-words tick, which Finder::MainMenu1608 checks,
  // before the window is unloaded.
  host_.clearRetypeSelectedWords();
  unload(Outcome::Cancelled);
}

}  // namespace kv
