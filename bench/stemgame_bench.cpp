// Costs of the stem game's two long operations on a 1 MB text: marking every occurrence of
// hundreds of stems, and converting a web page to text. Each is measured the way the program
// does it and beside the loop the original form took (one search and one document change per
// occurrence; a window-message pass after every character and the entity list applied item by
// item), so the gain stays visible.
#include "benchhome.h"
#include "rounds.h"

#include <benchmark/benchmark.h>

#include "../tests/support/replacementreference.h"
#include "../tests/support/wait.h"
#include "../tests/support/webpagetext.h"
#include "platform/program.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/stemcheck.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamedialog.h"
#include "stemgame/stemmarking.h"
#include "words/wordset.h"
#include "words/wordsstate.h"

#include <sys/resource.h>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kv;
using namespace kv::stemgame;

namespace {

QStringList dictionary() {
  static const QStringList words = text::readLines(QStringLiteral(KV_SOURCE_DIR "/data/facit/Hauptbausteine.lex"));
  return words;
}

QStringList stems() {
  static const QStringList s = [] {
    QStringList out;
    for (const QString& l : text::readLines(QStringLiteral(KV_SOURCE_DIR "/data/text/Hauptbausteine.Txt")))
      if (!l.trimmed().isEmpty()) out << l.trimmed();
    return out;
  }();
  return s;
}

// About `kib` KiB of words (1 MB unless told), 12 to a line: dictionary words only (each
// holds a stem), or every second word a short word of running text ("der", "und" ...), as a
// story has them.
QString megabyteText(bool story = false, int kib = 1024) {
  static const QStringList small = {"der", "die", "das", "und", "ist", "nicht", "mit", "zu",
                                    "von", "den", "dem", "im",  "es",  "sich",  "sie", "wir"};
  static std::map<std::pair<bool, int>, QString> made;
  QString& s = made[{story, kib}];
  if (!s.isEmpty()) return s;
  std::mt19937 gen(7);
  const QStringList& w = dictionary();
  const qsizetype size = qsizetype(kib) * 1024;
  s.reserve(size + 64);
  int n = 0;
  while (s.size() < size) {
    s += story && n % 2 ? small[int(gen() % small.size())] : w[int(gen() % w.size())];
    s += ++n % 12 == 0 ? u'\n' : u' ';
  }
  return s;
}

// About 1 MB of web page: paragraphs, lists, a table, entities and comments.
QString megabytePage() {
  static const QString p = [] {
    std::mt19937 gen(11);
    const QStringList& w = dictionary();
    QString s = QStringLiteral("<html><head><title>Seite &amp; Text</title></head><body>\n");
    while (s.size() < (1 << 20)) {
      s += QStringLiteral("<p>");
      for (int k = 0; k < 40; ++k)
        s += w[int(gen() % w.size())] + (k % 9 == 8 ? QStringLiteral(" &auml;&szlig; ") : QStringLiteral(" "));
      s += QStringLiteral("</p>\n<ul><li>eins</li><li>zwei&nbsp;drei</li></ul><!-- ein Kommentar -->\n");
      s += QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>\n");
    }
    return s + QStringLiteral("</body></html>");
  }();
  return p;
}

QStringList benchStems(int n) { return stems().mid(0, n); }

// A document as the shown box holds it: laid out at a line width of about 600 pixels.
std::unique_ptr<QTextDocument> laidOutDocument(bool story, int kib = 1024) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  doc->setPlainText(megabyteText(story, kib));
  doc->setPageSize(QSizeF(600, 1e9));
  (void)doc->documentLayout()->documentSize();
  return doc;
}

std::vector<TextRange> stemRanges(const QString& text, const QStringList& list) {
  const auto all = FindAllStems(text, list);
  std::vector<TextRange> ranges;
  for (int k = 0; k < list.size(); ++k)
    for (int p : all[size_t(k)]) ranges.push_back({p, int(list[k].size())});
  return ranges;
}

// The program's way: every stem found in one folded copy of the text, the marks kept beside
// it and drawn over the lines of the first screenful (the box draws the others when it comes
// to show them). The third argument is the text's size in KiB: its cost must grow as the
// text does (256, 512, 1024 and 2048).
// The timed part, a function of its own so that an instruction count can be taken of it
// alone: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*markStems*'.
Q_NEVER_INLINE long markStems(QTextDocument& doc, StemMarks& stemMarks, const QStringList& list) {
  const auto ranges = stemRanges(doc.toPlainText(), list);
  stemMarks.add(ranges);
  stemMarks.drawLines(doc.begin(), doc.findBlockByNumber(40));  // a screenful
  return long(ranges.size());
}

void BM_MarkStems(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  const bool story = state.range(1) != 0;
  const int kib = int(state.range(2));
  long long marks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = laidOutDocument(story, kib);
    StemMarks stemMarks(doc.get(), kRed);
    stemMarks.setDrawnOnDemand(true);
    state.ResumeTiming();
    marks = markStems(*doc, stemMarks, list);
  }
  state.counters["stems"] = double(list.size());
  state.counters["marks"] = double(marks);
  state.counters["ns_per_char"] = benchmark::Counter(
      double(kib) * 1024, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkStems)
    ->Args({235, 0, 1024})
    ->Args({235, 1, 1024})
    ->Args({235, 0, 256})
    ->Args({235, 0, 512})
    ->Args({235, 0, 2048})
    ->Unit(benchmark::kMillisecond);

// Every line drawn at once, the layout of the whole text left to the next passes.
void BM_MarkStemsEveryLine(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = laidOutDocument(false);
    StemMarks stemMarks(doc.get(), kRed);
    state.ResumeTiming();
    stemMarks.add(stemRanges(doc->toPlainText(), list));
  }
}
BENCHMARK(BM_MarkStemsEveryLine)->Args({235, 0})->Unit(benchmark::kMillisecond);

// The same marks as formats of the characters, the layout held back as well.
void BM_MarkStemsAsCharacterFormats(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  const bool story = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = laidOutDocument(story);
    state.ResumeTiming();
    const auto ranges = stemRanges(doc->toPlainText(), list);
    DeferredLayout deferred(doc.get());
    MarkRanges(doc.get(), ranges, kRed);
  }
}
BENCHMARK(BM_MarkStemsAsCharacterFormats)->Args({235, 0})->Args({235, 1})->Unit(benchmark::kMillisecond);

// Character formats with every changed line laid out at once, as a document a box shows
// does it unless its layout is held back.
void BM_MarkStemsAsCharacterFormatsLaidOut(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = laidOutDocument(false);
    state.ResumeTiming();
    MarkRanges(doc.get(), stemRanges(doc->toPlainText(), list), kRed);
  }
}
BENCHMARK(BM_MarkStemsAsCharacterFormatsLaidOut)->Args({235, 0})->Unit(benchmark::kMillisecond)->Iterations(rounds(2));

void BM_FindStemsOnly(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  const QString text = megabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(FindAllStems(text, list));
}
BENCHMARK(BM_FindStemsOnly)->Arg(235)->Unit(benchmark::kMillisecond);

// The same through the shown stem game window (list entries, answer box, points), as "Suche"
// on the selected stems runs it, until the window has painted the marked text; the box shows
// the start of the text or, with the third argument 1, its middle (the text is laid out down
// to there again before the box shows it). The fourth argument is the text's size in KiB.
Q_NEVER_INLINE void markStemsInWindow(StemGameDialog& w, const QStringList& list) {
  w.LocateStems(list);
  QCoreApplication::processEvents();
  w.document()->viewport()->repaint();
}

void BM_MarkStemsInWindow(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  const bool story = state.range(1) != 0;
  const bool middle = state.range(2) != 0;
  const int kib = int(state.range(3));
  WordsState words;
  StemGame game(nullptr, words);
  for (auto _ : state) {
    state.PauseTiming();
    StemGameDialog w(game);
    w.stemList().clear();
    w.stemList().addAll(list);
    w.show();
    w.document()->setPlainText(megabyteText(story, kib));
    (void)w.document()->document()->documentLayout()->documentSize();  // laid out to the end
    QCoreApplication::processEvents();
    if (middle) {
      QTextCursor c(w.document()->document());
      c.setPosition(megabyteText(story, kib).size() / 2);
      w.document()->setTextCursor(c);
      w.document()->ensureCursorVisible();
    }
    w.document()->viewport()->repaint();
    state.ResumeTiming();
    markStemsInWindow(w, list);
  }
}
BENCHMARK(BM_MarkStemsInWindow)
    ->Args({235, 0, 0, 1024})
    ->Args({235, 1, 0, 1024})
    ->Args({235, 0, 1, 1024})
    ->Args({235, 0, 0, 256})
    ->Args({235, 0, 0, 512})
    ->Args({235, 0, 0, 2048})
    ->Unit(benchmark::kMillisecond);

// The best plain alternative to the window's marking: per stem one case-blind regular
// expression, its matches taken by the box's find rule (the next search one character after a
// match), and every match shown as an extra selection of a shown QTextEdit of the window's box
// size, until painted. It must mark what the program marks (checked before the timing).
QSize programBoxSize();

std::vector<TextRange> regexRanges(const QString& text, const QStringList& list) {
  std::vector<TextRange> ranges;
  for (const QString& stem : list) {
    const QRegularExpression re(QRegularExpression::escape(stem), QRegularExpression::CaseInsensitiveOption);
    for (qsizetype from = 0;;) {
      const QRegularExpressionMatch m = re.match(text, from);
      if (!m.hasMatch()) break;
      ranges.push_back({int(m.capturedStart()), int(m.capturedLength())});
      from = m.capturedEnd() + 1;
    }
  }
  return UniteRanges(std::move(ranges));
}

Q_NEVER_INLINE void markWithExtraSelections(QTextEdit& box, const QStringList& list) {
  QTextCharFormat f;
  f.setForeground(QColor(255, 255, 255));
  f.setBackground(QColor(255, 0, 0));
  QList<QTextEdit::ExtraSelection> selections;
  for (const TextRange& r : regexRanges(box.toPlainText(), list)) {
    QTextCursor c(box.document());
    c.setPosition(r.start);
    c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
    selections.append({c, f});
  }
  box.setExtraSelections(selections);
  QCoreApplication::processEvents();
  box.viewport()->repaint();
}

void BM_MarkStemsRegexExtraSelections(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  const bool story = state.range(1) != 0;
  const int kib = int(state.range(3));
  const QString& text = megabyteText(story, kib);
  if (regexRanges(text, list) != UniteRanges(stemRanges(text, list))) {
    state.SkipWithError("the regular expressions mark other places");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    QTextEdit box;
    box.resize(programBoxSize());
    box.show();
    box.setPlainText(text);
    (void)box.document()->documentLayout()->documentSize();  // laid out to the end
    QCoreApplication::processEvents();
    box.viewport()->repaint();
    state.ResumeTiming();
    markWithExtraSelections(box, list);
  }
}
BENCHMARK(BM_MarkStemsRegexExtraSelections)
    ->Args({235, 0, 0, 256})
    ->Args({235, 0, 0, 1024})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The original loop: per stem, the box's find from the last match on, and every match
// coloured as a change of its own.
void BM_MarkStemsOneByOne(benchmark::State& state) {
  const QStringList list = benchStems(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setPlainText(megabyteText());
    state.ResumeTiming();
    for (const QString& stem : list) {
      int from = 0;
      for (;;) {
        const QTextCursor hit = doc.find(stem, from);
        if (hit.isNull()) break;
        MarkRanges(&doc, {TextRange{hit.selectionStart(), int(stem.size())}}, kRed);
        from = hit.selectionEnd() + 1;
      }
    }
  }
}
BENCHMARK(BM_MarkStemsOneByOne)->Arg(20)->Arg(235)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WebPageText(benchmark::State& state) {
  const QString page = megabytePage();
  for (auto _ : state) benchmark::DoNotOptimize(webPageText(page));
  state.counters["chars"] = double(page.size());
}
BENCHMARK(BM_WebPageText)->Unit(benchmark::kMillisecond);

// About `size` characters of word-list page: one long table, a word and its meaning in each
// row, with the end tags "</td>" and "</tr>" or, as old pages often have it, without them.
QString tablePage(int size, bool endTags) {
  std::mt19937 gen(5);
  const QStringList& w = dictionary();
  QString s = QStringLiteral("<html><body><table>\n");
  while (s.size() < size) {
    const QString a = w[int(gen() % w.size())], b = w[int(gen() % w.size())];
    s += endTags ? QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(a, b)
                 : QStringLiteral("<tr><td>%1<td>%2\n").arg(a, b);
  }
  return s + QStringLiteral("</table></body></html>");
}

void BM_WebPageTextTable(benchmark::State& state) {
  const QString page = tablePage(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(webPageText(page));
  state.counters["chars"] = double(page.size());
}
BENCHMARK(BM_WebPageTextTable)->Args({1 << 20, 1})->Args({1 << 20, 0})->Unit(benchmark::kMillisecond);

// The row measure as the converter first had it: from each TR tag on, up to "/TR" or
// "/TABLE", a cell up to its "/TD". Without the end tags each row is measured together with
// every row after it. Run at each TR of the page, as the scan runs it.
bool rowMeasureToTheTableEnd(const QString& t, int k) {
  const int n = int(t.size());
  auto named = [](const QString& up, QLatin1String x) {
    return up.startsWith(x) && (up.size() == x.size() || up.at(x.size()) == u' ');
  };
  int count = 0;
  QString rowTag;
  for (;; ++k) {
    if (k >= n) return count < 65;
    if (t[k] == u'<') {
      const int e = int(t.indexOf(u'>', k + 1));
      if (e < 0) return count < 65;
      rowTag = t.mid(k + 1, e - k - 1);
      k = e;
    }
    const QString up = rowTag.toUpper();
    if (up == QLatin1String("/TR") || up == QLatin1String("/TABLE")) return count < 65;
    if (up == QLatin1String("TABLE") || up.startsWith(QLatin1String("TABLE "))) return false;
    if (named(up, QLatin1String("TD")) || named(up, QLatin1String("TH"))) {
      for (;;) {
        ++k;
        if (k >= n) return count < 65;
        if (t[k] != u'<') {
          ++count;
          continue;
        }
        const int e = int(t.indexOf(u'>', k + 1));
        if (e < 0) return count < 65;
        const QString cellTag = t.mid(k + 1, e - k - 1);
        k = e;
        if (QString(cellTag).remove(u' ').toUpper() == QLatin1String("/TD")) {
          rowTag.clear();
          break;
        }
        const QString cu = cellTag.toUpper();
        if (named(cu, QLatin1String("P")) || named(cu, QLatin1String("BR"))) {
          count = 66;
          break;
        }
      }
    }
  }
}

void BM_RowMeasureToTheTableEnd(benchmark::State& state) {
  const QString page = tablePage(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    int shortRows = 0;
    for (int k = int(page.indexOf(QStringLiteral("<tr>"))); k >= 0;
         k = int(page.indexOf(QStringLiteral("<tr>"), k + 1)))
      shortRows += rowMeasureToTheTableEnd(page, k + 4);
    benchmark::DoNotOptimize(shortRows);
  }
  state.counters["chars"] = double(page.size());
}
BENCHMARK(BM_RowMeasureToTheTableEnd)
    ->Args({1 << 20, 1})
    ->Args({16 << 10, 0})
    ->Args({64 << 10, 0})
    ->Args({256 << 10, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The baseline for the conversion, on the same pages: Qt's own HTML reader, as a Qt
// engineer would write it (a QTextDocument given the page, its plain text taken).
void BM_WebPageTextQtDocument(benchmark::State& state) {
  const QString page = megabytePage();
  for (auto _ : state) {
    QTextDocument doc;
    doc.setHtml(page);
    benchmark::DoNotOptimize(doc.toPlainText());
  }
  state.counters["chars"] = double(page.size());
}
BENCHMARK(BM_WebPageTextQtDocument)->Unit(benchmark::kMillisecond);

void BM_WebPageTextTableQtDocument(benchmark::State& state) {
  const QString page = tablePage(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    QTextDocument doc;
    doc.setHtml(page);
    benchmark::DoNotOptimize(doc.toPlainText());
  }
  state.counters["chars"] = double(page.size());
}
BENCHMARK(BM_WebPageTextTableQtDocument)->Args({1 << 20, 1})->Args({1 << 20, 0})->Unit(benchmark::kMillisecond);

void BM_ReplacementListOnePass(benchmark::State& state) {
  const QString text = webPageText(megabytePage()).replace(QStringLiteral("ä"), QStringLiteral("&auml;"));
  for (auto _ : state) benchmark::DoNotOptimize(ApplyReplacementList(text));
}
BENCHMARK(BM_ReplacementListOnePass)->Unit(benchmark::kMillisecond);

void BM_ReplacementListItemByItem(benchmark::State& state) {
  const QString text = webPageText(megabytePage()).replace(QStringLiteral("ä"), QStringLiteral("&auml;"));
  for (auto _ : state) benchmark::DoNotOptimize(ApplyReplacementListItemByItem(text));
}
BENCHMARK(BM_ReplacementListItemByItem)->Unit(benchmark::kMillisecond);

// "Alle Wörter --> Text" with the full German word list (wngerman, 356,010 words) in the
// stem game's list, until the window has painted the text; the argument 1 with the
// accessibility layer active (as with a screen reader running; off screen Qt's own layer,
// on X with the bridge see main). The baseline: a bare shown QPlainTextEdit of the same size
// given the program's own text (the words 64 lines to a paragraph) in one setPlainText call,
// with the same accessibility state. Before the timing both boxes are filled once and must
// read back the same text.
const QStringList& fullList() {
  static const QStringList words = text::readLines(QStringLiteral("/usr/share/dict/ngerman"));
  return words;
}

// The size of the stem game's text box as the window shows it.
QSize programBoxSize() {
  static const QSize size = [] {
    WordsState words;
    StemGame game(nullptr, words);
    StemGameDialog w(game);
    w.show();
    QCoreApplication::processEvents();
    return w.document()->size();
  }();
  return size;
}

// Page faults of the process so far (minor ones: memory touched for the first time). On a
// virtual machine each costs tens of microseconds, so both sides report theirs.
double pageFaults() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_minflt);
}

QString programText() {
  WordsState words;
  StemGame game(nullptr, words);
  StemGameDialog w(game);
  w.wordList().addAll(fullList());
  w.allWordsToText();
  return w.document()->toPlainText();
}

void BM_AllWordsToText(benchmark::State& state) {
  if (fullList().isEmpty()) {
    state.SkipWithError("no /usr/share/dict/ngerman (install the package wngerman)");
    return;
  }
  QAccessible::setActive(state.range(0) != 0);
  WordsState words;
  StemGame game(nullptr, words);
  double faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StemGameDialog w(game);
    w.wordList().addAll(fullList());
    w.show();
    QCoreApplication::processEvents();
    const double before = pageFaults();
    state.ResumeTiming();
    w.allWordsToText();
    QCoreApplication::processEvents();
    w.document()->viewport()->repaint();
    state.PauseTiming();
    faults += pageFaults() - before;
    w.close();
    state.ResumeTiming();
  }
  QAccessible::setActive(false);
  state.counters["words"] = fullList().size();
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllWordsToText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(rounds(3));

// The whole text of "Alle Wörter --> Text", the pieces the box takes put together.
QString allWordsAsText(const words::WordSet& words) {
  QString text;
  for (int first = 0; first >= 0;) first = AppendAllWordsPiece(words, first, text);
  return text;
}

// The whole list given to a bare shown box of type `Edit` in one setPlainText call, laid out
// and painted; `kind` names the box in a report.
template <class Edit>
void allWordsToTextInBareBox(benchmark::State& state, const char* kind) {
  if (fullList().isEmpty()) {
    state.SkipWithError("no /usr/share/dict/ngerman (install the package wngerman)");
    return;
  }
  {
    words::WordSet list;
    list.addAll(fullList());
    Edit check;
    check.setPlainText(allWordsAsText(list));
    if (check.toPlainText() != programText()) {
      state.SkipWithError((std::string("the ") + kind + " and the stem game's box hold different texts").c_str());
      return;
    }
  }
  QAccessible::setActive(state.range(0) != 0);
  WordsState words;
  StemGame game(nullptr, words);
  double faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The same window with the same list as the program's side holds, made and dropped in
    // every iteration (untimed): both sides start from the same memory.
    StemGameDialog w(game);
    w.wordList().addAll(fullList());
    w.show();
    const QString given = allWordsAsText(w.wordList());
    Edit edit;
    edit.setFont(w.document()->font());  // the game's box's type: as many lines to lay out
    edit.resize(programBoxSize());
    edit.show();
    QCoreApplication::processEvents();
    const double before = pageFaults();
    state.ResumeTiming();
    edit.setPlainText(given);
    QCoreApplication::processEvents();
    edit.viewport()->repaint();
    state.PauseTiming();
    faults += pageFaults() - before;
    w.close();
    state.ResumeTiming();
  }
  QAccessible::setActive(false);
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void BM_AllWordsToTextPlainEdit(benchmark::State& state) {
  allWordsToTextInBareBox<QPlainTextEdit>(state, "plain box");
}
BENCHMARK(BM_AllWordsToTextPlainEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(rounds(3));

// The plain way in the kind of box the game needs: a bare shown QTextEdit in the game box's
// type, given the whole text in one setPlainText call. The stem game's box shows rich text (a
// file's bold, italic, colours), which a QPlainTextEdit cannot, so the QPlainTextEdit above is
// the floor a plain box gives, not a way open to the game. In the game's own box one
// setPlainText of the whole text is the slower way (128 ms against the pieces' 83 ms, where
// this bare box took 72 ms, in one run on a busy machine): the program keeps its pieces.
void BM_AllWordsToTextRichEdit(benchmark::State& state) { allWordsToTextInBareBox<QTextEdit>(state, "rich-text box"); }
BENCHMARK(BM_AllWordsToTextRichEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(rounds(3));

// The box's layout of a text without a place to break (one "word" of `chars` letters) beside
// a text of as many letters in words with blanks between them (second argument 0): the box
// lays out each line of the word by measuring all the rest of it, so the word costs the square
// of its length where the words cost their length. Shown at the window's box size, laid out to
// the end and painted. `budget_chars` is where the layout's bound cuts the text (the window
// shows no more of it); 220,000 letters are what held the window for 10 s.
void BM_LayOutWordWithoutBreak(benchmark::State& state) {
  const int chars = int(state.range(0));
  const bool unbroken = state.range(1) != 0;
  const QString text =
      QString(unbroken ? QStringLiteral("Hausaufgabe") : QStringLiteral("Hausaufgab ")).repeated(chars / 11);
  QTextEdit box;
  box.resize(214, 424);  // the stem game's text box
  box.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    box.setPlainText(text);
    (void)box.document()->documentLayout()->documentSize();
    box.viewport()->repaint();
    state.PauseTiming();
    box.clear();
    state.ResumeTiming();
  }
  state.SetLabel(unbroken ? "one word" : "words");
  state.counters["budget_chars"] = double(FittingLength(text, box.document()->defaultFont().pointSizeF()));
}
BENCHMARK(BM_LayOutWordWithoutBreak)
    ->ArgsProduct({{20000, 40000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(3));
BENCHMARK(BM_LayOutWordWithoutBreak)
    ->Args({220000, 0})
    ->Args({220000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Opening a hostile file in the shown stem game window as "Text öffnen" does, until the text is
// laid out to its end and painted: each of these once held the window for minutes (or loaded
// far past the bound on paragraphs), as its lines and paragraphs went uncounted. The files are
// full size; the window cuts each to what its box lays out quickly and says so (the note is
// answered at once here). The tests only check that the bound holds; its cost is measured here,
// in processor time as well as on the wall clock, and `hold_ms` is the longest the window did
// not answer (one pass of its event loop): the box lays a text out a screenful at a time, but
// each paragraph whole.
struct HostileFile {
  const char* name;
  QByteArray content;
};
// `chars` characters of words with blanks, in lines of about 70.
QByteArray wordsInLines(int chars) {
  QByteArray line = QByteArray("Hausaufgab ").repeated(6);
  line.back() = '\n';
  return line.repeated(chars / int(line.size()) + 1).left(chars);
}
// A megabyte of text in the lines of a book.
QByteArray book() {
  return QByteArray("Der Hund und das Haus am See und die Katze im Garten hinter dem Zaun.\n").repeated(15000);
}
const std::vector<HostileFile>& hostileFiles() {
  static const std::vector<HostileFile> files = [] {
    const QString lineEnd(QChar::LineSeparator);
    return std::vector<HostileFile>{
        {"zeilentrenner.rtf", "{\\rtf1\\ansi\\uc0 " + QByteArray("\\u8232 ").repeated(1700000) + "}"},
        {"zeilenenden.rtf", "{\\rtf1\\ansi\\uc0 " + QByteArray("a\\u10 ").repeated(500000) + "}"},
        {"zeilentrenner.txt", (u'a' + lineEnd).repeated(1700000).toUtf8()},
        {"zeilentrenner.htm", "<html><body>" + QByteArray("a&#8232;").repeated(1000000) + "</body></html>"},
        {"leer.rtf", "{\\rtf1\\ansi " + QByteArray("\\par").repeated(1600000) + "}"},
        {"tabs.txt", QByteArray("a\t").repeated(4000000)},
        {"wort.txt", QByteArray("Hausaufgabe").repeated(1000000)},
        // Runs the box cannot break and one long paragraph, each beside its twin: as many
        // characters of words in lines (the paragraph: the same text in its lines).
        {"bindestriche.txt", QByteArray("1-").repeated(500000)},
        {"bindestriche-zwilling.txt", wordsInLines(1000000)},
        {"geviertstriche.txt", QString(QChar(0x2014)).repeated(400000).toUtf8()},
        {"geviertstriche-zwilling.txt", wordsInLines(400000)},
        {"absatz.txt", QByteArray(book()).replace('\n', ' ')},
        {"absatz-zwilling.txt", book()},
        {"wort80000.txt", QByteArray("Hausaufgabe").repeated(8000).left(80000)},
        {"wort80000-zwilling.txt", wordsInLines(80000)},
        // A web page of words joined by non-breaking blanks, as characters and as references.
        {"geschuetzt.htm",
         "<html><body>" + QStringLiteral("Hausaufgab\u00A0").repeated(90000).toUtf8() + "</body></html>"},
        {"geschuetzt-referenz.htm", "<html><body>" + QByteArray("Hausaufgab&nbsp;").repeated(60000) + "</body></html>"},
        {"geschuetzt-zwilling.htm", "<html><body>" + QByteArray("Hausaufgab ").repeated(90000) + "</body></html>"},
        // A rich text of 8 MB in lines with a bold word each, read in steps, beside its twin: the
        // same words as a plain text.
        {"gross.rtf",
         "{\\rtf1\\ansi " + QByteArray("{\\b Hausaufgabe} Hausaufgab Hausaufgab Ende\\par\n").repeated(175000) + "}"},
        {"gross-zwilling.txt", QByteArray("Hausaufgabe Hausaufgab Hausaufgab Ende\n").repeated(175000)},
    };
  }();
  return files;
}

struct QuietPrompts : IPrompts {
  PromptAnswer ask(const PromptRequest&) override { return PromptAnswer{}; }
};

// `file` written into `dir`; "" (the benchmark told why) when it cannot be.
QString writtenFile(benchmark::State& state, const QTemporaryDir& dir, const HostileFile& file) {
  const QString path = dir.filePath(QLatin1String(file.name));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(file.content) != file.content.size()) {
    state.SkipWithError("cannot write the file");
    return {};
  }
  return path;
}

// Opens the file in the window as "Text öffnen" does, until it is laid out to the end and
// painted; false (the benchmark told why) when it is still converting at the tests' hang
// deadline. The loop spins without sleeping: it lies inside the timed part.
bool openInWindow(benchmark::State& state, StemGameDialog& w, const QString& path, double* longestHold = nullptr,
                  double* longestProcessorHold = nullptr) {
  QElapsedTimer held;
  held.start();
  double longest = 0, longestProcessor = 0;
  // The processor time of this thread: what a machine busy with other work does not stretch.
  const auto processorMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  double processorStart = processorMs();
  const auto hold = [&] {
    longest = std::max(longest, double(held.nsecsElapsed()) / 1e6);
    held.restart();
    const double now = processorMs();
    longestProcessor = std::max(longestProcessor, now - processorStart);
    processorStart = now;
  };
  w.openChosenFile(path);
  hold();
  const QDeadlineTimer deadline(test::kHangDeadlineMs);
  QTextDocument* doc = w.document()->document();
  // The box lays a long text out in steps while the program waits for input: the file is open
  // once the conversion is done and the box laid out its last line.
  while (w.mode().state() != StemGameMode::State::Idle || doc->lastBlock().layout()->lineCount() == 0) {
    if (deadline.hasExpired()) {
      state.SkipWithError("the file was still being converted at the deadline");
      return false;
    }
    QCoreApplication::processEvents();
    hold();
  }
  (void)doc->documentLayout()->documentSize();
  w.document()->viewport()->repaint();
  hold();
  if (longestHold) *longestHold = std::max(*longestHold, longest);
  if (longestProcessorHold) *longestProcessorHold = std::max(*longestProcessorHold, longestProcessor);
  return true;
}

// What opening the hostile file of the benchmark's first argument in the window needs: the
// file written, the questions answered at once, the game.
struct HostileFileBench {
  explicit HostileFileBench(benchmark::State& state)
      : HostileFileBench(state, hostileFiles()[size_t(state.range(0))]) {}
  HostileFileBench(benchmark::State& state, HostileFile f) : file(std::move(f)) {
    state.SetLabel(file.name);
    path = writtenFile(state, dir, file);
    setPrompts(&quiet);
  }
  ~HostileFileBench() { setPrompts(nullptr); }
  // Opens the file in a new shown window in each round, timed; `read` is given the window
  // before it closes.
  void openInRounds(benchmark::State& state, double* longestHold, const std::function<void(StemGameDialog&)>& read,
                    double* longestProcessorHold = nullptr) {
    for (auto _ : state) {
      state.PauseTiming();
      StemGameDialog w(game);
      w.show();
      QCoreApplication::processEvents();
      state.ResumeTiming();
      if (!openInWindow(state, w, path, longestHold, longestProcessorHold)) break;
      state.PauseTiming();
      read(w);
      w.close();
      state.ResumeTiming();
    }
  }
  HostileFile file;
  QTemporaryDir dir;
  QString path;
  QuietPrompts quiet;
  WordsState words;
  StemGame game{nullptr, words};
};

void BM_OpenHostileFile(benchmark::State& state) {
  HostileFileBench bench(state);
  if (bench.path.isEmpty()) return;
  int blocks = 0;
  double longestHold = 0;
  bench.openInRounds(state, &longestHold, [&](StemGameDialog& w) { blocks = w.document()->document()->blockCount(); });
  state.counters["megabytes"] = double(bench.file.content.size()) / (1 << 20);
  state.counters["paragraphs"] = blocks;
  state.counters["hold_ms"] = longestHold;
}
BENCHMARK(BM_OpenHostileFile)
    ->DenseRange(0, 19)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(2));

// Marking every stem of the window's list, as its list's "Suche" on all stems does, in a file
// opened as "Text öffnen" opens it (cut where the layout's bound cuts it): a word of 80,000
// letters and a paragraph of a megabyte (the first argument, an index into hostileFiles()),
// each beside its twin, until the window has painted the marks. `load_ms` is what opening the
// same file took, so marking can be set beside it.
void BM_MarkStemsInOpenedFile(benchmark::State& state) {
  HostileFileBench bench(state);
  if (bench.path.isEmpty()) return;
  StemGame& game = bench.game;
  const QString& path = bench.path;
  double loadSeconds = 0;
  size_t marks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StemGameDialog w(game);
    w.show();
    QCoreApplication::processEvents();
    const auto started = std::chrono::steady_clock::now();
    if (!openInWindow(state, w, path)) break;
    loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const QStringList all = w.stemList().toStringList();
    state.ResumeTiming();
    markStemsInWindow(w, all);
    state.PauseTiming();
    marks = w.marks().ranges().size();
    w.close();
    state.ResumeTiming();
  }
  state.counters["marks"] = double(marks);
  state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarkStemsInOpenedFile)
    ->DenseRange(11, 14)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(2));

// Opening a file at the reader's page limit in the shown window, as "Text öffnen" does, each
// beside its twin in the same run: a text and a page with their umlauts taken apart beside the
// same text composed, and an XHTML page whose text its entities make beside the same page
// written out. The second argument is the file's size in MiB (32: the limit). `hold_ms` is the
// longest the window did not answer; the twins' ratio is what decomposing or the entities cost.
struct LimitFile {
  const char* name;
  QByteArray (*content)(int bytes);
};
// `unit` repeated to about `bytes` bytes of UTF-8, ending at the end of a unit.
QByteArray repeatedTo(const char* unit, int bytes) {
  const QByteArray u(unit);
  return u.repeated(bytes / int(u.size()));
}
const char* const kComposedLine = "Kürbis Überfluss Mäuse Nüsse Bäume Vögel\n";
const char* const kTakenApartLine = "Ku\u0308rbis U\u0308berfluss Ma\u0308use Nu\u0308sse Ba\u0308ume Vo\u0308gel\n";
QByteArray limitPage(const char* line, int bytes) {
  const QByteArray head = "<html><body><p>", tail = "</p></body></html>";
  QByteArray body = repeatedTo(line, bytes - int(head.size() + tail.size()));
  body.replace("\n", "<br>\n");
  return head + body.left(bytes - int(head.size() + tail.size()) - 5) + tail;
}
// An XHTML page, its lines written by an entity of its internal subset or written out (without a
// subset, as such a page is written).
QByteArray xhtmlPage(bool entities, int bytes) {
  const QByteArray line = "Kürbis Überfluss Mäuse Nüsse Bäume Vögel<br/>\n";
  const QByteArray head = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                          (entities ? "<!DOCTYPE html [<!ENTITY z \"" + line + "\">]>\n" : "<!DOCTYPE html>\n") +
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>";
  const QByteArray tail = "</p></body></html>";
  const int lines = (bytes - int(head.size() + tail.size())) / int(line.size());
  return head + (entities ? QByteArray("&z;") : line).repeated(lines) + tail;
}
const LimitFile kLimitFiles[] = {
    {"zusammen.txt", [](int bytes) { return repeatedTo(kComposedLine, bytes); }},
    {"zerlegt.txt", [](int bytes) { return repeatedTo(kTakenApartLine, bytes); }},
    {"zusammen.htm", [](int bytes) { return limitPage(kComposedLine, bytes); }},
    {"zerlegt.htm", [](int bytes) { return limitPage(kTakenApartLine, bytes); }},
    {"ausgeschrieben.xhtml", [](int bytes) { return xhtmlPage(false, bytes); }},
    {"entitaeten.xhtml", [](int bytes) { return xhtmlPage(true, bytes); }},
};

void BM_OpenAtPageLimit(benchmark::State& state) {
  const LimitFile& file = kLimitFiles[state.range(0)];
  // Just below the limit: the file's bytes, and the characters its entities make.
  const int bytes = int(state.range(1)) * 1024 * 1024 - 4096;
  HostileFileBench bench(state, {file.name, file.content(bytes)});
  if (bench.path.isEmpty()) return;
  double longestHold = 0, longestProcessorHold = 0;
  int chars = 0;
  bench.openInRounds(
      state, &longestHold, [&](StemGameDialog& w) { chars = int(w.document()->document()->characterCount()); },
      &longestProcessorHold);
  state.counters["hold_ms"] = longestHold;
  state.counters["hold_processor_ms"] = longestProcessorHold;
  state.counters["shown_chars"] = chars;
}
BENCHMARK(BM_OpenAtPageLimit)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {1, 32}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(2));

// Whether a file is text at all, judged by all its bytes before it is read: a megabyte of
// words (range 0: as bytes, 1: as UTF-16 with its byte-order mark).
void BM_IsReadableText(benchmark::State& state) {
  QByteArray bytes = QByteArray(
                         "Der Fuchs springt \xC3\xBC"
                         "ber den Zaun.\r\n")
                         .repeated(1 << 15)
                         .left(1 << 20);
  if (state.range(0) == 1) {
    const QString text = QString::fromUtf8(bytes);
    bytes = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  for (auto _ : state) benchmark::DoNotOptimize(IsReadableText(bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_IsReadableText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Off screen unless told otherwise: on X (QT_QPA_PLATFORM=xcb) and under a session bus with
  // QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 the text box talks to the real accessibility bridge.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  const BenchHome home;
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
