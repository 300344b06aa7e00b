// Saving and opening a session, and writing and reading the backup, for a canvas of 5,000
// tiles: the formats alone and the whole procedures with the canvas, beside the plain way of
// doing the same (BM_SaveObjectsPlain, BM_RestoreObjectsPlain).
#include <benchmark/benchmark.h>

#include "benchhome.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "core/settingsstore.h"
#include "platform/folders.h"
#include "platform/program.h"
#include "session/backupfile.h"
#include "session/sessionfile.h"
#include "session/sessionio.h"
#include "words/wordsets.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>

using namespace kv;
using namespace kv::session;

namespace {
constexpr int kTiles = 5000;

// The session works on the host's board and word material; fillCanvas() gives every run
// fresh ones.
struct BenchSessionHost : SessionHost {
  CanvasState& board() override { return *board_; }
  WordsState& words() override { return *words_; }
  std::unique_ptr<CanvasState> board_;
  std::unique_ptr<WordsState> words_;
  void holdPlacers(bool) override {}
  void setStemListTip(const QString&) override {}
};
BenchSessionHost benchSession;

std::vector<SessionTile> someTiles() {
  std::vector<SessionTile> tiles;
  const uint32_t backs[] = {StemBack, PrefixBack, SuffixBack};
  for (int i = 0; i < kTiles; ++i)
    tiles.push_back({backs[i % 3], (i * 37) % 1000, (i * 53) % 700, QStringLiteral("wort%1").arg(i)});
  return tiles;
}

void fillCanvas() {
  program().reset();
  benchSession.board_ = std::make_unique<CanvasState>();
  benchSession.words_ = std::make_unique<WordsState>();
  for (const SessionTile& t : someTiles())
    CanvasDrawTilvex(benchSession.board(), t.left, t.top, t.text, t.backColor, textOfKind(kindOfColor(t.backColor)));
}

QTemporaryDir& dir() {
  static QTemporaryDir d;
  return d;
}

void BM_SessionFormatWrite(benchmark::State& state) {
  const auto tiles = someTiles();
  for (auto _ : state) benchmark::DoNotOptimize(writeSessionText(tiles, "/x/text/Basis.txt"));
}
BENCHMARK(BM_SessionFormatWrite)->Unit(benchmark::kMillisecond);

void BM_SessionFormatParse(benchmark::State& state) {
  const QString text = writeSessionText(someTiles(), "/x/text/Basis.txt");
  for (auto _ : state) benchmark::DoNotOptimize(parseSession(text));
}
BENCHMARK(BM_SessionFormatParse)->Unit(benchmark::kMillisecond);

void BM_SaveObjects(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("bench.tvq");
  for (auto _ : state) SaveObjects(&benchSession, path);
}
BENCHMARK(BM_SaveObjects)->Unit(benchmark::kMillisecond);

void BM_RestoreObjects(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("bench.tvq");
  SaveObjects(&benchSession, path);
  for (auto _ : state) RestoreObjects(&benchSession, path);
  if (benchSession.board().MorphemeColl.Count() != kTiles) state.SkipWithError("tiles lost");
}
BENCHMARK(BM_RestoreObjects)->Unit(benchmark::kMillisecond);

// The best plain alternative to saving and opening a session, doing the same work in the same
// run: the board's tiles written as the same INI text through a QTextStream into a QSaveFile
// (the whole file or nothing, as the program writes it), and read back by splitting the file
// into lines and each "key=value" at its "=", the tiles laid on a cleared board as opening
// lays them. No checks of broken files, no log, no recent files, no stem list: what the
// program does beyond this is what a session must do and the plain way leaves out. Before the
// timing the plain file must hold the program's bytes and read back the program's tiles.
const char* plainType(uint32_t back) {
  return back == StemBack ? "Tilvex" : back == PrefixBack ? "Prefix" : back == SuffixBack ? "Suffix" : nullptr;
}

bool plainSave(const CanvasState& board, const QString& stemListName, const QString& path) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QTextStream out(&f);
  int n = 0;
  for (const TileRef& t : board.MorphemeColl) {
    out << "[Morpheme" << ++n << "]\r\n";
    if (const char* type = plainType(t->BGColor())) out << "Type=" << type << "\r\n";
    out << "Left=" << t->xLeft() << "\r\nTop=" << t->yTop() << "\r\nCaption=\"" << t->txt() << "\"\r\n";
  }
  out << "[ObjCounter]\r\nNumObjects=" << n << "\r\n[LexiconInUse]\r\nName=" << stemListName << "\r\n";
  out.flush();
  return f.commit();
}

bool plainRestore(CanvasState& board, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QString text = QString::fromUtf8(f.readAll());
  ClearCanvas(board);
  uint32_t back = 0;
  int left = 0, top = 0;
  for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
      back = 0;
      continue;
    }
    const QStringView key = line.left(eq), value = line.mid(eq + 1);
    if (key == u"Type")
      back = value == u"Tilvex" ? StemBack : value == u"Prefix" ? PrefixBack : value == u"Suffix" ? SuffixBack : 0;
    else if (key == u"Left")
      left = value.toInt();
    else if (key == u"Top")
      top = value.toInt();
    else if (key == u"Caption")
      CanvasDrawTilvex(board, left, top, value.mid(1, value.size() - 2).toString(), back,
                       textOfKind(kindOfColor(back)));
  }
  board.counters.recount(board.MorphemeColl);
  return true;
}

std::vector<SessionTile> tilesOf(const CanvasState& board) {
  std::vector<SessionTile> tiles;
  for (const TileRef& t : board.MorphemeColl) tiles.push_back({t->BGColor(), t->xLeft(), t->yTop(), t->txt()});
  return tiles;
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_SaveObjectsPlain(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("plain.tvq");
  SaveObjects(&benchSession, dir().filePath("bench.tvq"));
  const QString name = lexiconNameOf(benchSession.words().TilvexListPath);
  if (!plainSave(benchSession.board(), name, path) || contentOf(path) != contentOf(dir().filePath("bench.tvq"))) {
    state.SkipWithError("the plain file differs from the program's");
    return;
  }
  for (auto _ : state) plainSave(benchSession.board(), name, path);
}
BENCHMARK(BM_SaveObjectsPlain)->Unit(benchmark::kMillisecond);

void BM_RestoreObjectsPlain(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("bench.tvq");
  SaveObjects(&benchSession, path);
  RestoreObjects(&benchSession, path);
  const std::vector<SessionTile> program = tilesOf(benchSession.board());
  CanvasState board;
  plainRestore(board, path);
  const std::vector<SessionTile> plain = tilesOf(board);
  const bool same = std::equal(
      program.begin(), program.end(), plain.begin(), plain.end(), [](const SessionTile& a, const SessionTile& b) {
        return a.backColor == b.backColor && a.left == b.left && a.top == b.top && a.text == b.text;
      });
  if (!same || board.counters.value(3) != benchSession.board().counters.value(3)) {
    state.SkipWithError("the plain reading lays other tiles than the program");
    return;
  }
  for (auto _ : state) plainRestore(board, path);
}
BENCHMARK(BM_RestoreObjectsPlain)->Unit(benchmark::kMillisecond);

// A session that names a stem list whose dictionary is the full German word list (Debian's
// "ngerman", package wngerman), opened with "open with its stem list" on while that stem list
// and dictionary are already loaded.
void BM_RestoreObjectsWithFullDictionary(benchmark::State& state) {
  const QString full = QStringLiteral("/usr/share/dict/ngerman");
  if (!QFileInfo(full).isFile()) {
    state.SkipWithError("no /usr/share/dict/ngerman (install the package wngerman)");
    return;
  }
  // A program folder like the shipped one, with a stem list "Voll" beside the others.
  QTemporaryDir prog;
  const QDir data(QStringLiteral(KV_SOURCE_DIR "/data"));
  for (const QFileInfo& e : data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (e.fileName() != QLatin1String("text") && e.fileName() != QLatin1String("facit"))
      QFile::link(e.absoluteFilePath(), prog.filePath(e.fileName()));
  QDir(prog.path()).mkpath(QStringLiteral("text"));
  QDir(prog.path()).mkpath(QStringLiteral("facit"));
  QFile::copy(data.filePath(QStringLiteral("text/Hauptbausteine.Txt")), prog.filePath(QStringLiteral("text/Voll.txt")));
  QFile::link(full, prog.filePath(QStringLiteral("facit/Voll.lex")));
  const QByteArray oldHome = qgetenv("KALVENTO_HOME");
  qputenv("KALVENTO_HOME", prog.path().toUtf8());
  folders::resetForTests();

  fillCanvas();
  settings().setCheck(QStringLiteral("OpenTVQWithStoredLex"), 1);
  FillTilvexList(benchSession.words(), prog.filePath(QStringLiteral("text/Voll.txt")));
  const QString path = dir().filePath("full.tvq");
  SaveObjects(&benchSession, path);
  for (auto _ : state) RestoreObjects(&benchSession, path);
  if (benchSession.board().MorphemeColl.Count() != kTiles) state.SkipWithError("tiles lost");
  state.counters["dictionary"] = benchSession.words().LexiconList.count();
  qputenv("KALVENTO_HOME", oldHome);
  folders::resetForTests();
}
BENCHMARK(BM_RestoreObjectsWithFullDictionary)->Unit(benchmark::kMillisecond);

void BM_SaveMyObjects(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("bench.bak");
  for (auto _ : state) SaveMyObjects(&benchSession, path);
}
BENCHMARK(BM_SaveMyObjects)->Unit(benchmark::kMillisecond);

void BM_RestoreMyObjects(benchmark::State& state) {
  fillCanvas();
  const QString path = dir().filePath("bench.bak");
  SaveMyObjects(&benchSession, path);
  for (auto _ : state) RestoreMyObjects(&benchSession, path);
  if (benchSession.board().MorphemeColl.Count() != kTiles) state.SkipWithError("tiles lost");
}
BENCHMARK(BM_RestoreMyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const BenchHome home;
  qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
