// Redrawing a full canvas: 5,000 tiles cleared and painted again in collection order, as
// every filter change, removal and undo does. A frame is about 16 ms. Beside it the plain
// QPainter loop, and the same loop with each word laid out once (cached QStaticText).
#include <benchmark/benchmark.h>

#include "benchhome.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "platform/program.h"
#include "platform/random.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <memory>
#include <vector>

using namespace kv;

namespace {
// A fresh board with `count` tiles.
std::unique_ptr<CanvasState> fill(int count) {
  program().reset();
  auto board = std::make_unique<CanvasState>();
  CanvasState& s = *board;
  s.surface.resize(QSize(1920, 1080));
  seedRandom(4711);
  static const char* words[] = {"lauf", "ver", "ung", "Hausmeister", "zusammen", "keit", "spiel", "ab"};
  for (int i = 0; i < count; ++i) {
    const int kind = rng().below(3);
    CanvasDrawTilvex(s, rng().below(1850), rng().below(1050), QString::fromLatin1(words[rng().below(8)]),
                     backOfKind(kind), textOfKind(kind));
    s.counters.addOne(kind);
  }
  s.surface.image();
  return board;
}

void BM_RedrawAllTiles(benchmark::State& state) {
  const auto board = fill(int(state.range(0)));
  for (auto _ : state) {
    CanvasRedrawAll(*board);
    benchmark::DoNotOptimize(board->surface.image().constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawAllTiles)->Arg(5000)->Unit(benchmark::kMillisecond);

// The baseline in the same run: the plain QPainter loop a Qt engineer would write for the
// same picture (the image cleared, each tile a filled rectangle with its word), without the
// program's tile objects, kinds or filter.
void BM_RedrawPlainPainter(benchmark::State& state) {
  struct Tile {
    QRect box;
    QString text;
    QColor back, fore;
  };
  std::vector<Tile> tiles;
  seedRandom(4711);
  static const char* words[] = {"lauf", "ver", "ung", "Hausmeister", "zusammen", "keit", "spiel", "ab"};
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const QFontMetrics fm(QApplication::font());
  for (int i = 0; i < int(state.range(0)); ++i) {
    const int kind = rng().below(3);
    const int x = rng().below(1850), y = rng().below(1050);
    const QString text = QString::fromLatin1(words[rng().below(8)]);
    tiles.push_back({QRect(x, y, fm.horizontalAdvance(text) + 8, fm.height() + 4), text, toQColor(backOfKind(kind)),
                     toQColor(textOfKind(kind))});
  }
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    for (const Tile& t : tiles) {
      p.fillRect(t.box, t.back);
      p.setPen(t.fore);
      p.drawRect(t.box.adjusted(0, 0, -1, -1));
      p.drawText(t.box, Qt::AlignCenter, t.text);
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawPlainPainter)->Arg(5000)->Unit(benchmark::kMillisecond);

// The best plain alternative: the same loop with each word's layout made once before the
// timing (a QStaticText for each of the eight words, prepared for the painter's font) and
// drawn at the place the centred text takes, so no frame lays a word out again.
void BM_RedrawCachedStaticText(benchmark::State& state) {
  struct Tile {
    QRect box;
    int word;
    QColor back, fore;
  };
  static const char* words[] = {"lauf", "ver", "ung", "Hausmeister", "zusammen", "keit", "spiel", "ab"};
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const QFont font = QApplication::font();
  const QFontMetrics fm(font);
  std::vector<QStaticText> texts;
  for (const char* w : words) {
    QStaticText t(QString::fromLatin1(w));
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), font);
    texts.push_back(t);
  }
  std::vector<Tile> tiles;
  seedRandom(4711);
  for (int i = 0; i < int(state.range(0)); ++i) {
    const int kind = rng().below(3);
    const int x = rng().below(1850), y = rng().below(1050);
    const int word = rng().below(8);
    tiles.push_back({QRect(x, y, fm.horizontalAdvance(QString::fromLatin1(words[word])) + 8, fm.height() + 4), word,
                     toQColor(backOfKind(kind)), toQColor(textOfKind(kind))});
  }
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    for (const Tile& t : tiles) {
      p.fillRect(t.box, t.back);
      p.setPen(t.fore);
      p.drawRect(t.box.adjusted(0, 0, -1, -1));
      const QStaticText& text = texts[size_t(t.word)];
      const QSizeF size = text.size();
      p.drawStaticText(
          QPointF(t.box.x() + (t.box.width() - size.width()) / 2, t.box.y() + (t.box.height() - size.height()) / 2),
          text);
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawCachedStaticText)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RedrawOneKind(benchmark::State& state) {
  const auto board = fill(int(state.range(0)));
  for (auto _ : state) {
    RecallFilter(*board, KindPrefix);
    benchmark::DoNotOptimize(board->surface.image().constBits());
  }
}
BENCHMARK(BM_RedrawOneKind)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_HitTestLastTile(benchmark::State& state) {
  const auto board = fill(int(state.range(0)));
  const auto& last = board->MorphemeColl.Item(board->MorphemeColl.Count());
  const int x = last->xLeft() + 1, y = last->yTop() + 1;
  for (auto _ : state) benchmark::DoNotOptimize(TypeOfSelectedTilvex(*board, x, y));
}
BENCHMARK(BM_HitTestLastTile)->Arg(5000)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const BenchHome home;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
