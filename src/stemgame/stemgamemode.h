#pragma once
// The stem game's long work as a state machine: reading a file's bytes, reading a text file
// and measuring what of it the box lays out, converting a web page into text, reading a
// rich-text file, splitting a text into its words, and a word generation running for the
// window. Each shows the progress bar FillProgress; the work runs in steps from a timer, so the
// window answers meanwhile, and closing the window stops it. The learner's "X" (Label9) asks a
// generation to stop. The mode runs the generation itself (words/generators.h) over the main
// window's word material. It also keeps the stem check's results: the lists of found stems and
// of mistakes, their counts, the answer and the stem found last.
#include "platform/steppedwork.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/stemcheck.h"
#include "stemgame/stemgamehost.h"
#include "stemgame/stemgamestate.h"
#include "stemgame/stemmarking.h"
#include "words/generators.h"
#include "words/wordset.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {
struct WordsState;
}

namespace kv::stemgame {

// What the stem game window shows of the work.
struct StemGameView {
  bool progressVisible = false;
  int progressMax = 100;
  int progressValue = 0;
  QString progressCaption = QStringLiteral("Bitte warten...");
  bool stopVisible = false;  // the "X" that stops a generation
  bool busy = false;         // the wait cursor
  bool operator==(const StemGameView&) const = default;
};

// What the stem game window shows of the stem checks' results.
struct StemCheckView {
  int found = 0;                      // entries of the found list (Label3); the timed game's points (Label8)
  int wrong = 0;                      // entries of the list of mistakes (Label14)
  std::vector<ResponsePiece> answer;  // the answer box (rtfResponse), piece by piece
  QString stem;                       // the stem of the last check (Text1); empty after a wrong selection
  bool smiley = false;                // Image1: the last check found a stem
  bool operator==(const StemCheckView&) const = default;
};

// The stem game's generated word sources (the kinds of OptFilltype(2) to (5)).
enum class WordSource { PseudoWords, LetterMix, Scrambles, RealWords };

class StemGameMode : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Converting, Splitting, Generating, Closed };  // Converting: a page or a rich text
  explicit StemGameMode(StemGameState& shared, QObject* parent = nullptr);
  ~StemGameMode() override;

  State state() const { return state_; }
  const StemGameView& view() const { return view_; }
  const StemCheckView& checkView() const { return checkView_; }
  // The list controls show these sets (UserFoundTilvexList, UserFalseTilvexList).
  words::WordSet& foundList() { return found_; }
  words::WordSet& falseList() { return false_; }
  const words::WordSet& foundList() const { return found_; }
  const words::WordSet& falseList() const { return false_; }
  // The timed game's points: the stems found.
  int points() const { return found_.count(); }

  // --- events ---
  // A web page's text to convert; `done` gets the text, and what the page's body showed, once
  // the bar stood full for a moment. Work already running is stopped first (its done never
  // runs). `rules`: the rules the page's markup is read by.
  void convertPage(QString page, std::function<void(const QString& text, PageContent shows)> done,
                   PageRules rules = PageRules::Html);
  // The same for a conversion that reads its page in its first steps (a page file's bytes, a
  // page written as XML): `make` makes it, given the bar it reports on.
  void convertPage(const std::function<std::unique_ptr<WebPageText>(ProgressSink*)>& make,
                   std::function<void(const QString& text, PageContent shows)> done);
  // The bytes of a file open for reading, read in steps of a megabyte (a file at the page limit
  // holds 32); `done` gets them (those there were, where the file is shorter than it said).
  // Work already running is stopped first.
  void readBytes(std::shared_ptr<QFile> file, std::function<void(QByteArray bytes)> done);
  // A text file's bytes (no rich text) to read by the text-file rule (`text::decode`: composed),
  // in steps; `done` gets the text with its line ends LF (a CR LF pair or a lone CR too: the box
  // takes LF as a line end and drops a lone CR). Work already running is stopped first.
  void readText(QByteArray bytes, std::function<void(const QString& text)> done);
  // How much of `text` the box lays out in `points` type in a few seconds (`TextFitting`),
  // measured in steps; `done` gets that length. Work already running is stopped first.
  void measureText(QString text, double points, std::function<void(qsizetype fits)> done);
  // A rich-text file to read into `document` (`RtfReading`); `done` gets the reading once its
  // last step ran, the text written or the file refused. Work already running is stopped first
  // (its done never runs).
  void readRichText(QByteArray rtf, QTextDocument* document, std::function<void(const RtfReading& reading)> done);
  // Another text shows meanwhile: a page's conversion or a rich text's reading stops (its done
  // never runs), where its text would replace the text shown.
  void stopConverting();
  // A text to split into its distinct words (of `wordLength` characters unless 0).
  void splitWords(QString text, int wordLength, std::function<void(const QStringList& words)> done);
  // A word generation from `source` of up to `count` words (letter puzzles of
  // `letterMixLength` characters) from the canvas tiles `host` gives, into the word material
  // `words` (PseudoWordList, or CorrectWordList for the real words), in steps; `done` runs
  // once it has ended, also after the learner's stop (the words made until then stand in the
  // output list) and at once for a generation that cannot start (a count below 0, or the
  // copying exercise preparing its words), never after `close`. Refused while a generation
  // runs; other work is stopped first. `host` and `words` must outlive the generation.
  void generate(GenerationHost& host, WordsState& words, WordSource source, int count, int letterMixLength,
                std::function<void()> done);
  // The learner clicked "X": a running generation stops.
  void stopClicked();
  // The window closes: the work stops, its done never runs, and nothing starts again.
  void close();

  // --- the stem check ---
  // The selection (line ends as CR LF) checked as a stem against `lists` (the mode answers
  // for its own found list): the answer, the stem, the counts and the lists as the verdict
  // says, with its sound. The window marks a stem found.
  StemCheckResult checkSelection(const QString& selectedRaw, StemLookups lists, const StemCheckOptions& options);
  // "Suche": every occurrence of `stems` in `text` checked as a selection; the found list
  // gains the new stems and the answer is the last occurrence's. Returns the occurrences to
  // mark (none: nothing changes).
  std::vector<TextRange> searchStems(const QString& text, const QStringList& stems, StemLookups lists,
                                     const StemCheckOptions& options);
  void clearAnswer();
  void clearFoundList();  // "Alle entfernen" (Command1)
  void clearFalseList();  // "Alle entfernen" (Command2)
  // A new timed game: both lists and the answer empty.
  void clearResults();

  // True when a generation should stop (asked by the learner or the window closed).
  bool stopRequested() const;

  // --- the bar, as the long work reports on it ---
  void setProgressVisible(bool on);
  void setProgressMax(int max);  // refused unless above 0
  void setProgressValue(int v);  // refused outside 0 .. the maximum
  void setProgressCaption(const QString& caption);

  // The pause with a full bar before a converted page shows.
  static constexpr int kShowFullBarMs = 10;

 signals:
  void viewChanged(const StemGameView& view);
  void checkViewChanged(const StemCheckView& view);

 private:
  class Sink;
  void setState(State s);
  void update(const std::function<void(StemGameView&)>& change);
  // The view of the results after a change of the lists, with `change` applied.
  void updateCheck(const std::function<void(StemCheckView&)>& change = {});
  // A verdict into the lists, the view and the sound.
  void show(const StemCheckResult& r);
  StemLookups withFoundList(StemLookups lists) const;
  void finish();
  // Runs `step` from the event loop until the work is done; then the mode is idle, the bar
  // hidden, and `done` runs (never for work stopped).
  void runSteps(SteppedWork::Step step, std::function<void()> done);
  // Runs the conversion as the window's work (other work stopped already).
  void convert(std::shared_ptr<WebPageText> conv, std::function<void(const QString&, PageContent)> done);
  // Runs `step` as the window's work with the bar shown from 0 to `max`, then `done` once it is
  // complete (never after `close` or other work).
  void runStepped(State state, int max, std::function<bool()> step, std::function<void()> done);
  // Stops the work that runs (a generation at once); its done never runs.
  void stopWork();
  void clearStopRequest();
  void setStopVisible(bool on);
  // The end of a generation, `stopped` or not: the real words in the dictionary's spelling
  // after a full run, the exercise's stopped end after a stop, the bar of `barMax` reset.
  void endGeneration(bool stopped, int barMax);

  StemGameState& shared_;
  State state_ = State::Idle;
  StemGameView view_;
  StemCheckView checkView_;
  words::WordSet found_{words::WordSet::Order::Sorted};
  words::WordSet false_{words::WordSet::Order::Sorted};
  SteppedWork work_;
  std::unique_ptr<Sink> sink_;
  quint64 generation_ = 0;  // tells a delayed end from a later work's
  // While a generation runs: what it makes, where, and for whom.
  std::optional<words::Generation> wordGeneration_;
  WordSource source_ = WordSource::PseudoWords;
  GenerationHost* host_ = nullptr;
  WordsState* words_ = nullptr;
};

}  // namespace kv::stemgame
