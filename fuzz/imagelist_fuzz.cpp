// The image-list loader refuses a damaged file without changing the list; a list it took,
// saved again, loads to the same images.
#include "controls/cvbalimagelist.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QImage>
#include <cstdlib>
#include <exception>

using namespace kv;

// KV_WRITE_SEED=<file> writes a small valid list there and ends: the seed in fuzz/seeds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const QString seed = qEnvironmentVariable("KV_WRITE_SEED");
  if (seed.isEmpty()) return 0;
  fuzz::setUp();
  cVBALImageList list;
  list.Create();
  QImage a(16, 16, QImage::Format_ARGB32);
  a.fill(Qt::red);
  QImage b(16, 16, QImage::Format_ARGB32);
  b.fill(Qt::blue);
  list.AddFromHandle(a, cVBALImageList::Bitmap, QStringLiteral("rot"));
  list.AddFromHandle(b, cVBALImageList::Bitmap, QStringLiteral("blau"));
  list.SaveToFile(seed);
  std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QString file = fuzz::scratchFile("list.bin");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  f.write(reinterpret_cast<const char*>(data), qint64(size));
  f.close();
  cVBALImageList list;
  try {
    list.Create();
    if (!list.LoadFromFile(file)) return 0;
  } catch (const std::exception&) {
    return 0;  // refused: fine
  }
  const int count = list.ImageCount();
  const QString again = fuzz::scratchFile("again.bin");
  try {
    list.SaveToFile(again);
    cVBALImageList other;
    other.Create();
    KV_FUZZ_CHECK(other.LoadFromFile(again));
    KV_FUZZ_CHECK(other.ImageCount() == count);
  } catch (const std::exception&) {
    KV_FUZZ_CHECK(false);
  }
  return 0;
}
