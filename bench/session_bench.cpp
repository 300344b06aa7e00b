// Saving and opening a session, and writing and reading the backup, for a canvas of 5,000
// tiles: the formats alone and the whole procedures with the canvas.
#include <benchmark/benchmark.h>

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
#include <QTemporaryDir>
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
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
