/*
 * Keeps the three word-part sets and the found words, and runs the dictionary search and the
 * random word pick one at a time, guarded by state_ and driven step by step through work_. After
 * each step the whole FinderView goes out through viewChanged. A search collects into working_ and
 * replaces found_ only in searchDone, after the word filter. A pick draws from foundList_, and
 * pickDone keeps its marks only if foundRevision has not moved since the pick began. The hand-over
 * calls check the word count against kMaxHandOver before returning words.
 */
#include "finder/findermode.h"

#include "boxes/boxes.h"
#include "core/filehelpers.h"
#include "finder/finderresults.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/wordsstate.h"

#include <QDateTime>
#include <algorithm>

namespace kv::finder {
namespace {
// Owner name given to every log::Scope in this file: fillStems on entry, and setBarMax on a
// refused bar top.
const char* const kOwner = "Form frmChooseTilvex";
// Title of the info and error boxes shown here.
const QString kApp = QStringLiteral("Kalvento");
}  // namespace

// Carries a running search's progress into the view: the stem being searched and the bar. The
// bar stops at its top when a pass has more steps than it has room for.
class FinderMode::Progress : public SearchListener {
 public:
  // The stems are kept so stemDone can name each one by its index.
  Progress(FinderMode& mode, QStringList stems) : mode_(mode), stems_(std::move(stems)) {}
  // Index is zero-based, so the bar shows finished stems: with 40 stems, index 0 puts the bar at 1
  // and index 39 puts it at 40. stemsDone counts the calls, and searchStep reads it to honour a
  // stop request.
  bool stemDone(int index) override {
    mode_.view_.stem = stems_.value(index);
    mode_.view_.barValue = std::min(index + 1, mode_.view_.barMax);
    ++stemsDone;
    return true;
  }
  // The bar takes the step count itself, not one more: with barMax 2000, step(2500) leaves the bar
  // at 2000.
  bool step(int steps) override {
    mode_.view_.barValue = std::min(steps, mode_.view_.barMax);
    return true;
  }
  int stemsDone = 0;

 private:
  FinderMode& mode_;
  const QStringList stems_;
};

FinderMode::FinderMode(WordsState& words, QWidget* boxParent, QObject* parent)
    : QObject(parent), words_(words), boxParent_(boxParent), work_(this) {
  for (words::WordSet* s : {&stems_, &prefixes_, &suffixes_}) s->setVisible(true);
}

FinderMode::~FinderMode() = default;

// Sends the whole view on each call. Only marksChanged checks for a real change before calling.
void FinderMode::publish() { emit viewChanged(view_); }

void FinderMode::setForStemGame(bool on) {
  // In the stem game, the all-words button is hidden and the marked-words button inserts rather
  // than copies.
  view_.allWordsButton = !on;
  view_.markedButton =
      on ? QStringLiteral("Ausgewählte Wörter einfügen") : QStringLiteral("Abschreiben: Ausgewählte Wörter");
  publish();
}

// ---------------------------------------------------------------- word parts

void FinderMode::copyWordParts() {
  // The flag makes the copy happen on the first call only, so a window shown again does not append
  // the same parts a second time.
  if (partsCopied_) return;
  stems_.addAll(words_.TilvexList.toStringList());
  prefixes_.addAll(words_.PrefixList.toStringList());
  suffixes_.addAll(words_.SuffixList.toStringList());
  partsCopied_ = true;
}

void FinderMode::fillStems(const QString& path) {
  // The entry is logged before the file check, so even a missing path leaves a trace. A file that
  // exists but cannot be read adds nothing either.
  log::Scope("FillChooseTilvexList", kOwner).enter();
  if (!FileExists(path)) return;
  if (const std::optional<QStringList> add = readStemList(path)) stems_.addAll(*add);
}

void FinderMode::loadStems(const QStringList& paths) {
  // The set is emptied first, so loading with an empty path list leaves no stems.
  stems_.clear();
  for (const QString& path : paths) fillStems(path);
}

bool FinderMode::addWordPart(words::WordSet& list, const QString& typed) {
  // The lookup runs before the box answer is set, and the answer is set before the early return,
  // so both outcomes leave the capitals as the answer.
  const bool listed = list.findExact(typed) >= 0;
  IBoxResult() = text::ucase(typed);
  if (listed) return false;
  list.add(typed);
  return true;
}

// ---------------------------------------------------------------- the found words

void FinderMode::foundReplaced(const QStringList& words) {
  // Only the list and the revision change here. Callers bring found_ in step themselves, before or
  // after this call.
  foundList_ = words;
  ++view_.foundRevision;
  view_.markedCount = QStringLiteral("0");  // the marks go with the words
}

void FinderMode::showCounts() {
  view_.foundCount = QString::number(found_.count());
  // The tip pointing to the menu appears only when there are words to act on.
  view_.foundTip = found_.count() == 0 ? QString() : QStringLiteral("Rechtsklick: Menü zeigen");
}

void FinderMode::setFoundWords(const QStringList& words) {
  // found_ is replaced before the list, counts and view so that showCounts reads the new count.
  found_.clear();
  found_.addAll(words);
  foundReplaced(words);
  showCounts();
  publish();
}

void FinderMode::clearFound() { setFoundWords({}); }

void FinderMode::marksChanged(int count) {
  // Selection changes fire often with the same count, so an unchanged text publishes nothing.
  const QString text = QString::number(count);
  if (view_.markedCount == text) return;
  view_.markedCount = text;
  publish();
}

// ---------------------------------------------------------------- the search

void FinderMode::setBarMax(int max, const char* procedure) {
  // The bar refuses a top that is not above its bottom (0) and keeps the one it had.
  if (max <= 0) {
    // The procedure name goes into the log's scope, and barMax keeps its earlier value. For
    // example, a one-word lexicon gives (1-1)/10 = 0 and is refused here.
    log::error(convert::ErrInvalidProperty, convert::errorDescription(convert::ErrInvalidProperty), 0,
               log::Scope(procedure, kOwner).tail());
    return;
  }
  view_.barMax = max;
}

// For each ticked vowel box, the file's path is built under the data folder and its stems read.
// The result then goes to collectSearchStems with the marked stems and all listed stems.
QStringList FinderMode::searchStems(const SearchRequest& request) {
  QStringList vowelStems[2];
  const struct {
    bool wanted;
    const char* file;
    QString WordsState::*path;
  } lists[] = {{request.longVowels, "langer Stammvokal.Txt", &WordsState::LangVokalListPath},
               {request.shortVowels, "kurzer Stammvokal.Txt", &WordsState::KurzVokalListPath}};
  for (int k = 0; k < 2; ++k) {
    if (!lists[k].wanted) continue;
    const QString path = folders::dataFile(QStringLiteral("text kurz lang/") + QLatin1String(lists[k].file));
    // The path is recorded in WordsState through the member pointer before the file is checked, so
    // it is stored even when the file is missing.
    words_.*(lists[k].path) = path;
    std::optional<QStringList> read = FileExists(path) ? readStemList(path) : std::nullopt;
    if (read) {
      vowelStems[k] = *read;
      continue;
    }
    // The box does not end the search: the loop goes on, and that vowel list stays empty.
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\n\nBreche ab...\n\nSub: ProgInit Line: 0"),
                    BtnOk, IconCritical, kApp + QStringLiteral(" - Fehler"), boxParent_);
  }
  return collectSearchStems(request.markedStems, stems_.toStringList(), vowelStems[0], vowelStems[1]);
}

void FinderMode::search(const SearchRequest& request) {
  // The box answer is cleared even when the request is then ignored.
  IBoxResult().clear();
  if (state_ != State::Idle || stems_.isEmpty()) return;
  state_ = State::Searching;
  view_.busy = true;
  view_.barVisible = true;
  view_.barValue = 0;
  view_.barCaption = QStringLiteral("Bitte warten...");
  view_.searchStop = true;
  // Clearing happens before working_ is copied from found_, so a cleared search starts empty.
  // Without clearBefore, new words join the old ones.
  if (request.clearBefore) {
    found_.clear();
    foundReplaced({});
  }
  view_.inputsEnabled = false;
  view_.listLocked = true;
  publish();

  working_.assign(found_);
  filter_ = request.filter;
  stemSearch_ = request.type == SearchRequest::Stems;
  const words::WordSet& lexicon = words_.LexiconList;
  QStringList stems;
  if (request.type == SearchRequest::Prefixes || request.type == SearchRequest::Suffixes) {
    const bool prefixes = request.type == SearchRequest::Prefixes;
    // One bar step stands for ten lexicon words: 20001 words give (20001-1)/10 = 2000 as the top.
    setBarMax(int(convert::roundEven((lexicon.count() - 1) / 10.0)),
              prefixes ? "AddSelPrefixFromLex" : "AddSelSuffixFromLex");
    view_.barValue = 0;
    search_ = prefixes
                  ? DictionarySearch::forPrefixes(lexicon, request.markedPrefixes)
                  : DictionarySearch::forSuffixes(lexicon, request.markedSuffixes, request.adjective, request.noun);
  } else if (stemSearch_) {
    stems = searchStems(request);
    view_.stemShown = true;
    abort_ = false;
    view_.barValue = 0;
    // With no stems gathered, the bar keeps the top it had before.
    if (!stems.isEmpty()) setBarMax(int(stems.size()), "Check4_Mousedown");
    search_ = DictionarySearch::forStems(lexicon, stems);
  } else {
    search_ = DictionarySearch::forStems(lexicon, {});  // no search type: nothing to search
  }
  // Prefix and suffix passes get an empty stem list. QStringList::value then yields an empty name
  // for any index.
  progress_ = std::make_unique<Progress>(*this, stems);
  publish();
  // searchStep returns whether the search has finished. When it has, searchDone closes the search.
  work_.start([this] { return searchStep(); }, [this](bool) { searchDone(); });
}

bool FinderMode::searchStep() {
  // The stem loop reads the stop request after each stem, once the learner had the chance to
  // give it: between two steps.
  if (stemSearch_ && abort_ && progress_->stemsDone > 0) return true;
  const bool done = search_->step(working_, *progress_);
  const QString count = QString::number(working_.count());
  // The count shown during the search is that of working_, which grows step by step.
  view_.foundCount = count;
  publish();
  return done;
}

void FinderMode::searchDone() {
  if (stemSearch_) {
    view_.stemShown = false;
    abort_ = false;
  }
  // The word filter runs after every search, over the whole list.
  const QStringList kept = filterWords(working_.toStringList(), filter_);
  // Every word stays under "Alle Wörter": the list and its repeat test are taken as found.
  if (kept.size() == working_.count()) {
    // assign keeps working_ whole, with its repeat test. Otherwise found_ is rebuilt from the kept
    // words only.
    found_.assign(working_);
  } else {
    found_.clear();
    found_.addAll(kept);
  }
  working_.clear();
  // The list, its revision and a zero mark count follow the filtered words.
  foundReplaced(kept);
  search_.reset();
  progress_.reset();
  state_ = State::Idle;
  view_.busy = false;
  view_.barVisible = false;
  view_.barCaption.clear();
  view_.listLocked = false;
  view_.inputsEnabled = true;
  view_.searchStop = false;
  showCounts();
  // The counter changes on every search, so the window can announce a result even when its text
  // matches the last one.
  ++view_.searchesDone;
  view_.searchResult =
      text::counted(found_.count(), QStringLiteral("Wort"), QStringLiteral("Wörter")) + QStringLiteral(" gefunden");
  publish();
}

void FinderMode::stopSearch() {
  // Only searchStep reads the flag, and only for a stem search. The caption changes for every
  // search type.
  abort_ = true;
  view_.barCaption = QStringLiteral("Breche ab...");
  publish();
}

// ---------------------------------------------------------------- the word pick

void FinderMode::pickWords(const PickRequest& request) {
  if (state_ != State::Idle) return;
  state_ = State::Picking;
  // Seeded from the clock on every pick, so repeated picks over the same list differ.
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  view_.busy = true;
  view_.pickStop = true;
  view_.markedCount = QStringLiteral("0");
  abort_ = false;
  picked_.clear();
  // Bumping the revision with picked_ empty clears the marks the window shows before the draw
  // begins.
  ++view_.marksRevision;
  // Recorded so pickDone can tell whether the found words were replaced while the pick ran.
  pickedFrom_ = view_.foundRevision;
  publish();

  pickPrefixes_.emplace(request.markedPrefixes, AffixMatcher::End::Front);
  pickSuffixes_.emplace(request.markedSuffixes, AffixMatcher::End::Back);
  // With neither box ticked, accept stays empty and is handed on empty. The matchers live in
  // members, so the lambda can refer to them until the next pick.
  std::function<bool(const QString&)> accept;
  if (request.withPrefixes || request.withSuffixes)
    accept = [this, p = request.withPrefixes, s = request.withSuffixes](const QString& w) {
      return (!p || pickPrefixes_->matches(w)) && (!s || pickSuffixes_->matches(w));
    };
  // The count comes from the number box's text through pickCount.
  pick_.emplace(foundList_, pickCount(request.count), std::move(accept), rng());
  work_.start([this] { return pick_->draw(); }, [this](bool) { pickDone(); });
}

void FinderMode::pickDone() {
  // Marks are for the words the pick drew from: a list cleared or replaced meanwhile gets none.
  if (view_.foundRevision == pickedFrom_) picked_ = pick_->taken();
  pick_.reset();
  ++view_.marksRevision;
  abort_ = false;
  state_ = State::Idle;
  view_.busy = false;
  view_.pickStop = false;
  // Only entries equal to 1 count as marked: marks {1,0,1} give "2".
  view_.markedCount = QString::number(std::count(picked_.begin(), picked_.end(), 1));
  publish();
}

void FinderMode::stopPick() {
  abort_ = true;
  // A stop with no pick running only sets the flag.
  if (pick_) pick_->stop();
}

// ---------------------------------------------------------------- leaving

bool FinderMode::handOverAllowed(int count, const QString& none) {
  IBoxResult().clear();
  // With zero words the learner gets the given reason. A count above kMaxHandOver gets the limit
  // instead. Both return false so the caller hands over nothing.
  if (count == 0) {
    ShowInfoBox(none, 3, kApp, QStringLiteral("INFO"));
    return false;
  }
  if (count > kMaxHandOver) {
    ShowInfoBox(QStringLiteral("Es können max. %1 Wörter benutzt werden.").arg(kMaxHandOver), 3, kApp,
                QStringLiteral("INFO"));
    return false;
  }
  return true;
}

std::optional<QStringList> FinderMode::chooseAll() {
  // The count checked is found_'s, while the words returned are foundList_. Both are replaced
  // together in setFoundWords and searchDone.
  if (!handOverAllowed(found_.count(), QStringLiteral("Es gibt keine Wörter zum Abschreiben."))) return std::nullopt;
  return foundList_;
}

std::optional<QStringList> FinderMode::chooseMarked(const QStringList& marked) {
  if (!handOverAllowed(int(marked.size()), QStringLiteral("Es wurden keine Wörter ausgewählt."))) return std::nullopt;
  return marked;
}

void FinderMode::leave() {
  // A pick still running ends here, with the marks it made; a search cannot run, as its
  // buttons are disabled meanwhile.
  abort_ = true;
  work_.cancel();
}

}  // namespace kv::finder
