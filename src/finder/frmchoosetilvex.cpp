/*
 * Implements the finder window's handlers. Each one reads the controls by name, builds a request
 * or a word list and hands it to mode_, while render() copies the mode's FinderView onto the
 * controls. The costly controls are touched only where the view differs from shown_. List marks
 * are read and written through static helpers over a view's selection model. Mouse and keys reach
 * the same handlers through eventFilter and keyPressEvent. The window is left only through
 * unload(), which records the outcome before done().
 */
#include "finder/frmchoosetilvex.h"

#include "boxes/boxes.h"
#include "controls/ccommondialog.h"
#include "controls/qlprogressbar.h"
#include "controls/textsavedialog.h"
#include "core/buttonkeys.h"
#include "core/filehelpers.h"
#include "finder/finderpicks.h"
#include "finder/finderport.h"
#include "finder/finderresults.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "words/waitcursor.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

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

const QString kApp = QStringLiteral("Kalvento");
// The owner name given to every log scope here.
const char* const kChooseTilvexOwner = "Form frmChooseTilvex";

}  // namespace

// The mode keeps both states; the window only forwards which one applies.
void frmChooseTilvex::setCopyingState() { mode_.setForStemGame(false); }
void frmChooseTilvex::setStemGameState() { mode_.setForStemGame(true); }

void frmChooseTilvex::render(const finder::FinderView& v) {
  control<QWidget>(QStringLiteral("Check1"))->setVisible(v.allWordsButton);
  auto* check3 = control<FinderButton>(QStringLiteral("Check3"));
  check3->setText(v.markedButton);
  check3->setAccessibleName(v.markedButton);
  // The wait cursor is made on the first busy view and dropped on the first idle one, so repeated
  // busy views never stack cursors.
  if (v.busy && !wait_) wait_.emplace();
  if (!v.busy) wait_.reset();
  for (const char* name :
       {"List2", "Check1", "Check2", "Check3", "Check5", "Check20", "TxtNumWords", "ChkUsePrefixes", "ChkUseSuffixes"})
    control<QWidget>(QLatin1String(name))->setEnabled(v.inputsEnabled);
  if (v.listLocked != shown_.listLocked) {
    // Drawing of the found list is held back while the mode locks it, and one repaint catches up
    // when it is unlocked.
    list2_->setUpdatesEnabled(!v.listLocked);
    if (!v.listLocked) list2_->update();
  }
  // Revision numbers spare a reset of a model that may hold hundreds of thousands of words on
  // every render. The marks are set after the words because a model reset clears the selection.
  if (v.foundRevision != shown_.foundRevision) model_->setWords(mode_.foundWords());
  if (v.marksRevision != shown_.marksRevision) setMarks(list2_, mode_.pickedMarks());
  list2_->setToolTip(v.foundTip);

  bar_->setVisible(v.barVisible);
  if (v.barMax != shown_.barMax || v.barValue != shown_.barValue) {
    // The mode keeps the value within the range; going through the bottom keeps it so here.
    bar_->setValue(bar_->Min());
    bar_->setMax(v.barMax);
    bar_->setValue(v.barValue);
  }
  if (v.barCaption != shown_.barCaption) bar_->setCaptionCustom(v.barCaption);
  label6_->setVisible(v.searchStop);
  label7_->setVisible(v.stemShown);
  label7_->setText(v.stem);
  label8_->setVisible(v.pickStop);
  // Counts are fitted again only when they change, since showCount builds a font each time.
  if (v.foundCount != shown_.foundCount) showCount(label3_, v.foundCount);
  if (v.markedCount != shown_.markedCount) showCount(label4_, v.markedCount);
  // shown_ is the baseline for the next call's comparisons, so it is stored last.
  shown_ = v;
}

// ---------------------------------------------------------------- window events

void frmChooseTilvex::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

void frmChooseTilvex::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Every time the window is shown, the mode copies the word parts again.
  Form_Activate();
}

void frmChooseTilvex::closeEvent(QCloseEvent* e) {
  // The title bar's close and Alt+F4 do nothing: the window is left through its buttons. The
  // program ending unasked closes it; nothing is chosen then.
  if (endingNow())
    e->accept();
  else if (outcome_ == Outcome::Open)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

// Left empty so that rejecting by Esc or otherwise does nothing on its own; keyPressEvent handles
// Esc.
void frmChooseTilvex::reject() {}

void frmChooseTilvex::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(e);
    return;
  }
  // Esc is always consumed. It stops a running search first, then a running pick, and cancels only
  // when neither runs and the mode is idle.
  e->accept();
  if (shown_.searchStop)
    Label6_Click();
  else if (shown_.pickStop)
    Label8_Click();
  else if (!busy())
    Check2_Click();
}

bool frmChooseTilvex::eventFilter(QObject* o, QEvent* e) {
  // The context-menu key or Shift+F10 in a list is its right click on the current entry.
  if (o == list1_ && isMenuKey(e)) {
    // 2 is the right-button code; keyMenuPoint gives the place where the menu opens for the key
    // press.
    List1_MouseDown(2, keyMenuPoint(list1_));
    return true;
  }
  if (o == list2_ && isMenuKey(e)) {
    List2_MouseDown(2, keyMenuPoint(list2_));
    return true;
  }
  // List presses arrive at the viewport, not at the list widget itself.
  if (e->type() == QEvent::MouseButtonPress && list2_ && o == list2_->viewport()) {
    auto* me = static_cast<QMouseEvent*>(e);
    // buttonCode turns Qt's button into the 1, 2, 4 codes the handlers take.
    List2_MouseDown(buttonCode(me->button()), me->globalPosition().toPoint());
    // The right button opens the menu and leaves the marks as they are.
    if (me->button() == Qt::RightButton) return true;
  }
  // A release on one of the two stop labels acts as its click; a release in the found list reports
  // the new marked count.
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == label6_)
      Label6_Click();
    else if (o == label8_)
      Label8_Click();
    else if (list2_ && o == list2_->viewport())
      List2_MouseUp();
  }
  return QDialog::eventFilter(o, e);
}

void frmChooseTilvex::Form_Activate() { mode_.copyWordParts(); }

// ---------------------------------------------------------------- marks

namespace {
// The marked rows as ranges that do not overlap, in list order.
std::vector<std::pair<int, int>> markedRanges(const QAbstractItemView* view) {
  std::vector<std::pair<int, int>> out;
  if (!view || !view->selectionModel()) return out;
  // Sorting by top row puts the ranges in list order, but the ranges may still overlap.
  for (const QItemSelectionRange& r : view->selectionModel()->selection()) out.emplace_back(r.top(), r.bottom());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

QStringList frmChooseTilvex::markedEntries(const QAbstractItemView* view) {
  QStringList out;
  const QAbstractItemModel* m = view ? view->model() : nullptr;
  if (!m) return out;
  int next = 0;  // guards against a row counted twice
  for (const auto& [top, bottom] : markedRanges(view))
    for (int row = std::max(top, next); row <= bottom && row < m->rowCount(); ++row) {
      out << m->data(m->index(row, 0)).toString();
      next = row + 1;
    }
  return out;
}

int frmChooseTilvex::markedCount(const QAbstractItemView* view) {
  int n = 0, next = 0;
  for (const auto& [top, bottom] : markedRanges(view)) {
    const int from = std::max(top, next);
    // Same overlap rule, counted without reading data: (2,5) adds 4, and next becomes 6, so (4,7)
    // adds 2, for 6 rows.
    if (bottom >= from) n += bottom - from + 1;
    // max keeps next from moving back when a range lies inside an earlier one.
    next = std::max(next, bottom + 1);
  }
  return n;
}

void frmChooseTilvex::markAll(QAbstractItemView* view, bool on) {
  if (!view || !view->selectionModel()) return;
  const int n = view->model()->rowCount();
  // Clearing also covers an empty model, which has no last row to select up to.
  if (!on || n == 0) {
    view->selectionModel()->clearSelection();
    return;
  }
  // ClearAndSelect replaces any earlier marks with one range over all rows.
  view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                                 QItemSelectionModel::ClearAndSelect);
}

void frmChooseTilvex::setMarks(QAbstractItemView* view, const std::vector<char>& marks) {
  if (!view || !view->selectionModel()) return;
  // Marks beyond the model's rows are ignored, and rows beyond the marks end up unmarked.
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

void frmChooseTilvex::Check4_MouseDown(int button) {
  // Only the left button searches.
  if (button != 1) return;
  finder::SearchRequest r;
  const auto ticked = [this](const char* name) { return control<QCheckBox>(QLatin1String(name))->isChecked(); };
  // The pressed search type is looked for in the order stem, prefix, suffix.
  r.type = -1;
  for (int type : {1, 0, 2})
    if (r.type < 0 && control<QPushButton>(QStringLiteral("OptSearchType(%1)").arg(type))->isChecked()) r.type = type;
  r.markedStems = markedEntries(list1_);
  r.markedPrefixes = markedEntries(listPrefix_);
  r.markedSuffixes = markedEntries(listSuffix_);
  r.longVowels = ticked("ChkUseLangVokal");
  r.shortVowels = ticked("ChkUseKurzVokal");
  r.adjective = ticked("ChkUseAdjektiv");
  r.noun = ticked("ChkUseNomen");
  r.clearBefore = ticked("ChkClearListBefore");
  // If several filter buttons are checked, the last one wins; if none is checked, the filter keeps
  // the request's default.
  for (int k = 0; k < 5; ++k)
    if (control<QPushButton>(QStringLiteral("OptWordFilter(%1)").arg(k))->isChecked()) r.filter = k;
  mode_.search(r);
}

void frmChooseTilvex::Label6_Click() { mode_.stopSearch(); }

void frmChooseTilvex::Label8_Click() { mode_.stopPick(); }

void frmChooseTilvex::setFoundWords(const QStringList& words) { mode_.setFoundWords(words); }

void frmChooseTilvex::showCount(QLabel* label, const QString& count) {
  // The counts sit in narrow places: six digits do not fit there at the labels' own size.
  label->setFont(wholeFont(mappedFont(QStringLiteral("Arial"), 9.75, true), count, label->width()));
  label->setText(count);
}

// ---------------------------------------------------------------- random picks

void frmChooseTilvex::listPick(QAbstractItemView* view, const char* box) {
  // The generator is seeded again from the clock on each pick.
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  const int picks = finder::pickCount(control<QLineEdit>(QLatin1String(box))->text());
  // The marks from pickEntries replace the list's selection.
  setMarks(view, finder::pickEntries(view->model()->rowCount(), picks, rng()));
}

void frmChooseTilvex::Check12_MouseDown(int button) {
  // Each list has its own count box: Text3 for stems, Text2 for suffixes, Text1 for prefixes.
  if (button == 1) listPick(list1_, "Text3");
}
void frmChooseTilvex::Check13_MouseDown(int button) {
  if (button == 1) listPick(listSuffix_, "Text2");
}
void frmChooseTilvex::Check14_MouseDown(int button) {
  if (button == 1) listPick(listPrefix_, "Text1");
}

void frmChooseTilvex::Check5_MouseDown(int button) {
  if (button != 1) return;
  finder::PickRequest r;
  r.count = control<QLineEdit>(QStringLiteral("TxtNumWords"))->text();
  r.markedPrefixes = markedEntries(listPrefix_);
  r.markedSuffixes = markedEntries(listSuffix_);
  r.withPrefixes = control<QCheckBox>(QStringLiteral("ChkUsePrefixes"))->isChecked();
  r.withSuffixes = control<QCheckBox>(QStringLiteral("ChkUseSuffixes"))->isChecked();
  mode_.pickWords(r);
}

// ---------------------------------------------------------------- word parts

void frmChooseTilvex::addWordPart(int button, words::WordSet& target, const QString& kind, const QString& listName,
                                  const QString& prompt, const QString& title, const char* procedure) {
  // The scope is entered before the button check, so every press is logged, not only left ones.
  log::Scope(procedure, kChooseTilvexOwner).enter();
  if (button != 1) return;
  // The set is matched to its list by address; any set that is neither stems nor prefixes goes to
  // the suffix list.
  WordSetView* view = &target == &stems() ? list1_ : &target == &prefixes() ? listPrefix_ : listSuffix_;
  // Nothing is asked when the list has no current entry.
  if (!view->currentIndex().isValid()) return;
  const QWidget* at = control<QWidget>(listName);
  // The input box opens at the named list's top-left corner, in screen pixels.
  const QPoint p = at->mapToGlobal(QPoint(0, 0));
  const QString typed = ShowWordInput(prompt, 1, kind, title, p.x(), p.y());
  // An empty answer adds nothing.
  if (typed.isEmpty()) return;
  mode_.addWordPart(target, typed);
}

void frmChooseTilvex::Check17_MouseDown(int button) {
  // The right button loads whole stem lists instead of adding one stem.
  if (button == 2) {
    log::Scope("Check17_MouseDown", kChooseTilvexOwner).enter();
    loadStemLists();
    return;
  }
  addWordPart(button, stems(), QStringLiteral("Tilvex"), QStringLiteral("List1"),
              QStringLiteral("Bitte gib ein Tilvex ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Tilvex-Liste vorkommt!"),
              QStringLiteral("Tilvex hinzufügen"), "Check17_MouseDown");
}

void frmChooseTilvex::Check18_MouseDown(int button) {
  addWordPart(button, prefixes(), QStringLiteral("Präfix"), QStringLiteral("List1"),
              QStringLiteral("Bitte gib ein Präfix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Präfix-Liste vorkommt!"),
              QStringLiteral("Präfix hinzufügen"), "Check18_MouseDown");
}

void frmChooseTilvex::Check19_MouseDown(int button) {
  addWordPart(button, suffixes(), QStringLiteral("Suffix"), QStringLiteral("ListSuffix"),
              QStringLiteral("Bitte gib ein Suffix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Suffix-Liste vorkommt!"),
              QStringLiteral("Suffix hinzufügen"), "Check19_MouseDown");
}

void frmChooseTilvex::loadStemLists() {
  QWidget* check17 = control<QWidget>(QStringLiteral("Check17"));
  // The button stays disabled while the file box is open, so it cannot be pressed again meanwhile.
  check17->setEnabled(false);
  std::optional<QStringList> paths;
  {
    // The wait cursor lasts only as long as the file box and ends before the stems load.
    words::WaitCursor wait;
    paths = askOpenFiles({.title = QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"),
                          .filter = QStringLiteral("Textdateien (*.txt)|*.txt"),
                          .startFolder = folders::appFolder() + QStringLiteral("text"),
                          .owner = this});
  }
  // A dismissed box gives no paths and loads nothing.
  if (paths) mode_.loadStems(*paths);
  check17->setEnabled(true);
}

void frmChooseTilvex::FillChooseTilvexList(const QString& path) { mode_.fillStems(path); }

bool frmChooseTilvex::Duplicate(const QString& word) const {
  // An empty word never counts as a duplicate.
  return !word.isEmpty() && mode_.found().contains(word, false);
}

void frmChooseTilvex::List1_MouseDown(int button, const QPoint& globalPos) {
  log::Scope("List1_MouseDown", kChooseTilvexOwner).enter();
  // Only the right button opens the menu, and not at all while there are no stems.
  if (button != 2 || stems().isEmpty()) return;
  // The menu acts on the stem that was right-clicked, not on the list's current entry, which
  // may be another one the learner never sees marked. A click below the last stem offers
  // nothing to remove.
  menuStem_ = QPersistentModelIndex(list1_->indexAt(list1_->viewport()->mapFromGlobal(globalPos)));
  mnuDelTilvex_->setEnabled(menuStem_.isValid());
  mnuChooseTilvex_->popup(globalPos);
}

void frmChooseTilvex::mnuDelTilvex_Click() {
  log::Scope("mnuDelTilvex_Click", kChooseTilvexOwner).enter();
  // The exchange clears menuStem_, so a later menu click cannot act on the same stem again.
  const QPersistentModelIndex stem = std::exchange(menuStem_, QPersistentModelIndex());
  // The persistent index follows its row through changes; an index gone invalid, or a row no
  // longer in the set, removes nothing.
  if (!stem.isValid() || stem.row() >= stems().count()) return;
  stems().removeAt(stem.row());
}

// ---------------------------------------------------------------- results

void frmChooseTilvex::List2_MouseDown(int button, const QPoint& globalPos) {
  log::Scope("List2_MouseDown", kChooseTilvexOwner).enter();
  // The found-words menu opens only when there are found words.
  if (button == 2 && mode_.found().count() > 0) mnuChooseWords_->popup(globalPos);
}

// The count is read on release, after the view has changed its marks.
void frmChooseTilvex::List2_MouseUp() { mode_.marksChanged(markedCount(list2_)); }

void frmChooseTilvex::Check21_MouseDown() { mode_.clearFound(); }

void frmChooseTilvex::mnuSelectAll_Click() { markAll(list2_, true); }

void frmChooseTilvex::mnuUnSelectAll_Click() { markAll(list2_, false); }

QStringList frmChooseTilvex::markedForMenu(const QString& verb) {
  // With no found words, the learner is told there is nothing to take; with words but no marks, to
  // mark some first. In both cases the list returned is empty.
  if (mode_.found().count() == 0) {
    standardMessage(QString::fromUtf8("Es gibt keine Wörter zum ") + verb + QLatin1Char('.'), BtnOk, IconWarning, kApp,
                    this);
    return {};
  }
  const QStringList marked = markedEntries(list2_);
  if (marked.isEmpty())
    standardMessage(
        QString::fromUtf8("Bitte markiere zuerst die Wörter, die du ") + verb.toLower() + QStringLiteral(" willst."),
        BtnOk, IconWarning, kApp, this);
  return marked;
}

void frmChooseTilvex::mnuCopySelWords_Click() {
  const QStringList marked = markedForMenu(QStringLiteral("Kopieren"));
  // Nothing reaches the clipboard when no word is marked.
  if (!marked.isEmpty()) QGuiApplication::clipboard()->setText(finder::joinWords(marked));
}

void frmChooseTilvex::mnuSaveSelWords_Click() {
  const QStringList marked = markedForMenu(QStringLiteral("Speichern"));
  if (!marked.isEmpty()) Save_Result(marked);
}

void frmChooseTilvex::Save_Result(const QStringList& words) {
  log::Scope("Save_Result", kChooseTilvexOwner).enter();
  // A new file may be named, and replacing one that exists is asked first.
  const QString file = askTextFileToSave(QStringLiteral("Ausgewählte Wörter speichern"), this,
                                         cdlPathMustExist | cdlOverwritePrompt, finder::exportStartFolder());
  if (file.isEmpty()) return;
  QString error;
  // Any earlier failure is forgotten first, so the cause shown belongs to this write.
  fileio::forgetLastFailure();
  if (!finder::writeWordFile(file, words, finder::WordFileLayout::fromSettings(), &error)) {
    log::error(75, QStringLiteral("Path/File access error"), 0, log::Scope("Save_Result", kChooseTilvexOwner).tail());
    // An empty cause leaves the message as the single sentence.
    const QString cause = fileio::lastCauseLines(error);
    standardMessage(QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.") +
                        (cause.isEmpty() ? QString() : QStringLiteral("\n\n") + cause),
                    BtnOk, IconWarning, kApp + QStringLiteral(" - Fehler"), this);
    return;
  }
  // The folder is remembered only after a successful write.
  finder::rememberExportFolder(file);
}

// ---------------------------------------------------------------- leaving

void frmChooseTilvex::handOver(const QStringList& words, Outcome outcome) {
  // The opener hands them on once the window is gone: the learner's word list is the
  // copying exercise's to set aside and give back.
  chosen_ = words;
  // chosen_ is set before unload, so chosenWords() holds the words once the window is done.
  unload(outcome);
}

void frmChooseTilvex::unload(Outcome outcome) {
  outcome_ = outcome;
  mode_.leave();
  // done(0) gives the same dialog result for every outcome; outcome() tells the ways apart.
  done(0);
}

void frmChooseTilvex::Check1_MouseDown(int button) {
  if (button != 1) return;
  // When the mode returns no words, the window stays open.
  if (const std::optional<QStringList> words = mode_.chooseAll()) handOver(*words, Outcome::AllWords);
}

void frmChooseTilvex::Check3_MouseDown(int button) {
  if (button != 1) return;
  // The mode gets the found list's marked entries, in list order.
  if (const std::optional<QStringList> words = mode_.chooseMarked(markedEntries(list2_)))
    handOver(*words, Outcome::MarkedWords);
}

void frmChooseTilvex::Check2_Click() {
  // Cancelling calls the host's clearRetypeSelectedWords before unloading.
  host_.clearRetypeSelectedWords();
  unload(Outcome::Cancelled);
}

}  // namespace kv
