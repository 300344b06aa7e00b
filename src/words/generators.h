#pragma once
// The word generators: real words, scrambled real words, made-up words and letter puzzles,
// built from the texts of the tiles on the canvas. Plain code over word sets and the random
// source; whoever shows the progress and takes a stop request plugs in a ProgressSink. The
// copying exercise and the stem game each run them in steps from their own mode
// (GenerateInto).
//
// Every generator draws until it has `count` entries, until the stop request is set, or until
// it has made AttemptLimit(count) draws: tiles that allow fewer distinct entries than asked
// for would otherwise keep it drawing for ever. It then ends with what it found.
#include "platform/progresssink.h"
#include "platform/random.h"
#include "words/wordset.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kv {
struct WordsState;
}

namespace kv::words {

// What the generators never offer a child. The program folder's filter/ holds it, written by
// the word-list generator beside the dictionaries:
// - realwords.lex: the real German word forms (and the blocked words) that the made-up word
//   rules can build from the shipped tiles; none of them is a made-up word;
// - blocklist.txt: the block list's patterns ('*' any letters; the case marks '=' and '~' of
//   the dictionaries are ignored: generated text has no case to trust);
// - roots.txt: vulgar, insulting and Nazi letter strings that chance joins can spell.
// A real word is refused when it is blocked as a whole. A made-up word, scramble or letter
// puzzle is refused when a block pattern matches it from any letter on ("Vermordung" holds
// the blocked "mord*", "unerschießlich" the blocked "erschieß*") or when it holds a root
// anywhere; a made-up word also when it is on the list of real words. Case is ignored.
class WordFilter {
 public:
  // Refuses nothing.
  WordFilter();
  WordFilter(const QStringList& realWords, const QStringList& blockPatterns, const QStringList& roots);
  // Reads the three files of `folder` (one that is missing counts as empty).
  static WordFilter fromFolder(const QString& folder);
  // The filter of the program folder's filter/, read on first use and kept (another program
  // folder, as in tests, gets its own).
  static const WordFilter& shipped();

  bool isRealWord(const QString& word) const;
  bool isBlocked(const QString& word) const;
  bool holdsBlocked(const QString& text) const;

  bool refusesRealWord(const QString& word) const { return isBlocked(word); }
  bool refusesMadeUpWord(const QString& word) const { return isRealWord(word) || holdsBlocked(word); }
  // Scrambles and letter puzzles.
  bool refusesPuzzle(const QString& text) const { return holdsBlocked(text); }

 private:
  std::shared_ptr<const WordSet> real_;
  QRegularExpression whole_, inside_;
};

// The text and the back colour (its kind) of one tile, in the canvas's creation order.
struct TileText {
  QString text;
  quint32 back = 0;
};

// The three work lists of a generation (each text at most once, case ignored).
struct WorkLists {
  WordSet& prefixes;
  WordSet& stems;
  WordSet& suffixes;
  void clear();
};

struct GenerationResult {
  int draws = 0;
  bool stopped = false;  // the stop request ended it
  bool limited = false;  // the attempt limit ended it
};

// One generation, one draw at a time, so that a window can run it in steps between its
// events (SteppedWork) and its stop button is read between draws. The lists it was made with
// must outlive it. `progress` (none: nothing shown, never stopped) is asked whether to stop
// before every draw and gets the caption "<n> `one`/`many` vorbereitet" whenever the result
// list changed.
class Generation {
 public:
  // One attempt; true when the result list changed.
  using Draw = std::function<bool()>;
  Generation(int count, const WordSet& out, ProgressSink* progress, QString one, QString many, Draw draw);
  // One draw, or the end: true once the generation has ended (`result` then says how).
  bool step();
  bool done() const { return done_; }
  const GenerationResult& result() const { return r_; }
  // All the draws at once.
  GenerationResult run();

 private:
  int count_ = 0;
  int limit_ = 0;
  const WordSet* out_ = nullptr;
  ProgressSink* progress_ = nullptr;
  QString one_, many_;
  Draw draw_;
  GenerationResult r_;
  bool done_ = false;
};

// The number of draws after which a generation of `count` entries gives up.
int AttemptLimit(int count);

// The name of a stem list as the generators compare it: the file name without its folder,
// without trailing ".txt" (any case), in upper case.
QString StemListName(const QString& stemListPath);
// The stem lists the made-up words treat specially.
inline const char* const kNounEndingsList = "UNG HEIT KEIT SCHAFT NIS TUM";
inline const char* const kIgOderLichList = "IG ODER LICH";

// ---- filling the work lists from the tiles ----
// Real words and scrambles: every kind, each text once.
void FillWorkListsReal(const std::vector<TileText>& tiles, WorkLists& lists);
// Made-up words: in noun-ending mode prefixes are left out and only the noun suffixes are
// taken; otherwise the suffixes "s" and "er" are left out.
void FillWorkListsPseudo(const std::vector<TileText>& tiles, WorkLists& lists, bool nounMode);
// Letter puzzles: the stems each once, and for every prefix and suffix tile a random string of
// 1 to 8 lower-case letters (it stands for the tile: every puzzle draws new letters).
void FillWorkListsLetterMix(const std::vector<TileText>& tiles, WorkLists& lists, IRandom& rnd);

// ---- the generators ----
// Each one refuses what `filter` refuses (see WordFilter); the default is the program's own.
// Each hands its generation over to be run in steps (its arguments must outlive the
// Generation); `run()` makes all its draws at once.
// Real words: prefix + stem + suffix drawn at random, kept when the dictionary holds the word
// and `out` does not yet. Left in the tiles' spelling (see ToDictionarySpelling).
Generation RealWords(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                     ProgressSink* progress, const WordFilter& filter = WordFilter::shipped());
// Scrambles: a real word's three parts joined again in one of five orders other than its own.
Generation Scrambles(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                     ProgressSink* progress, const WordFilter& filter = WordFilter::shipped());
// Made-up words (see PseudoCandidate); never a dictionary word, never one made already.
// `initCapSuffixes` is read for every candidate (the setting InitCapPseudoSuffixes).
Generation PseudoWords(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                       const std::function<bool()>& initCapSuffixes, ProgressSink* progress,
                       const WordFilter& filter = WordFilter::shipped());
// Letter puzzles of `targetLength()` characters (read for every puzzle). A stem is drawn from
// the stem list; a prefix or suffix, where the canvas has one of that kind, is a new random
// string of 1 to 8 letters for every puzzle.
Generation LetterMix(int count, const WorkLists& lists, WordSet& out, const std::function<int()>& targetLength,
                     IRandom& rnd, ProgressSink* progress, const WordFilter& filter = WordFilter::shipped());

// ---- a generation over the word material, as the copying exercise and the stem game run one ----
enum class Generated { RealWords, Scrambles, MadeUpWords, LetterMix };
// The generation of `what` over the word material `w`, `count` entries asked for: its output
// list (CorrectWordList for the real words, PseudoWordList for the rest) and the three work
// lists emptied, the work lists filled from `tiles` (made-up words in noun-ending mode when
// `nounEndings`); letter puzzles of `targetLength` characters. The caller runs it in steps;
// real words stay in the tiles' spelling until it calls ToDictionarySpelling.
Generation GenerateInto(WordsState& w, Generated what, int count, const std::vector<TileText>& tiles, bool nounEndings,
                        int targetLength, ProgressSink* progress);

// Replaces every entry by the dictionary's spelling of it (the first dictionary entry equal
// to it, case ignored).
void ToDictionarySpelling(WordSet& list, const WordSet& dictionary);

// ---- the rules, one candidate at a time ----
// One made-up word from three drawn parts, or "" when the rules drop it. Draws from `rnd`
// only where a rule picks among endings.
QString PseudoCandidate(const QString& prefix, const QString& stem, const QString& suffix, IRandom& rnd,
                        bool initCapSuffixes);
// Whether an upper-case text holds a letter sequence German spelling does not have; with
// `withSst` also "SST" (the clean-up after every candidate).
bool HasForbiddenSequence(const QString& upper, bool withSst);
// The order of a scramble, 1 to 5: suffix stem prefix, suffix prefix stem, stem prefix
// suffix, stem suffix prefix, prefix suffix stem.
QString ScrambleOrder(int order, const QString& prefix, const QString& stem, const QString& suffix);
// `length` random lower-case letters a to z; "" for 0 or less.
QString CreateRandomString(int length, IRandom& rnd);
// One letter puzzle from its drawn parts: arrangement 1 to 7, then filled up with random
// letters to `targetLength` characters.
QString LetterMixPuzzle(int arrangement, const QString& p, const QString& s, const QString& x, int targetLength,
                        IRandom& rnd);

}  // namespace kv::words
