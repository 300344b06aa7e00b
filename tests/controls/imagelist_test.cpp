/*
 * Tests cVBALImageList, a keyed image list with 1-based indexes that must be created before images
 * can be added. Images go in through AddFromHandle or AddFromPictureBox. They are found by key, by
 * index or by a key made of digits, and come out singly, as a strip, or through a file that
 * LoadFromFile appends to the list. Errors arrive as VbError exceptions, whose numbers errorOf
 * returns for the checks.
 */
#include "controls/cvbalimagelist.h"
#include "controls/syscolor.h"
#include "controls/vberror.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace kv;

namespace {
QImage solid(QColor c, int size = 16) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// Adds one 16-pixel solid image per key, the nth in red 10 times n, so that later checks can tell
// the images apart.
void fill(cVBALImageList& l, QStringList keys) {
  int i = 0;
  for (const QString& k : keys) ASSERT_TRUE(l.AddFromHandle(solid(QColor(10 * ++i, 0, 0)), cVBALImageList::Icon, k));
}

// Returns the number of the VbError that f raises, or 0 when f returns normally; any other
// exception passes through.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}
}  // namespace

TEST(ImageList, KeysIndexesAndPlaces) {
  cVBALImageList l;
  EXPECT_FALSE(l.AddFromHandle(solid(Qt::red), cVBALImageList::Icon));  // no list yet
  ASSERT_TRUE(l.Create());
  fill(l, {"a", "b", "c", "d"});
  EXPECT_EQ(l.ItemIndex("c"), 3);
  // A key made of digits is read as an index, so "2" finds the second image although no key is
  // "2".
  EXPECT_EQ(l.ItemIndex("2"), 2);
  EXPECT_EQ(l.ItemIndex(4), 4);
  // Keys are case-sensitive: "C" does not find "c" and raises 9, as index 5 past the four images
  // does.
  EXPECT_EQ(errorOf([&] { l.ItemIndex("C"); }), 9);
  EXPECT_EQ(errorOf([&] { l.ItemIndex(5); }), 9);
  // Duplicate keys raise 457, whether image 1 is renamed to image 2's key or another "a" is added.
  EXPECT_EQ(errorOf([&] { l.setItemKey(1, "b"); }), 457);
  EXPECT_EQ(errorOf([&] { l.AddFromHandle(solid(Qt::red), cVBALImageList::Icon, "a"); }), 457);
  // Removing image 2 moves the later images down by one: "c" goes from 3 to 2.
  l.RemoveImage(2);
  EXPECT_EQ(l.ImageCount(), 3);
  EXPECT_EQ(l.ItemKey(2), "c");
  EXPECT_EQ(l.ItemKey(3), "d");
  // After image "a": the new one becomes 2 and the others move down.
  ASSERT_TRUE(l.AddFromHandle(solid(Qt::blue), cVBALImageList::Icon, "new", -1, "a"));
  EXPECT_EQ(l.ItemIndex("new"), 2);
  EXPECT_EQ(l.ItemKey(3), "c");
  EXPECT_EQ(l.ItemKey(4), "d");
  EXPECT_EQ(l.image("new").pixelColor(3, 3), QColor(Qt::blue));
  EXPECT_TRUE(l.KeyExists("d"));
  EXPECT_FALSE(l.KeyExists("x"));
}

TEST(ImageList, MasksStripsAndPictureBoxPieces) {
  cVBALImageList l;
  l.Create();
  QImage bmp = solid(Qt::magenta);
  bmp.setPixelColor(5, 5, Qt::green);
  // Bitmap takes the top-left colour as transparent, so the magenta is masked and the green pixel
  // stays.
  ASSERT_TRUE(l.AddFromHandle(bmp, cVBALImageList::Bitmap, "m", -1));  // top-left colour is the mask
  EXPECT_EQ(l.image(1).pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(l.image(1).pixelColor(5, 5), QColor(Qt::green));
  EXPECT_TRUE(l.ImagePictureStrip().isNull());  // one image: no strip
  fill(l, {"", "", "", ""});
  // The strip is 80 wide, room for all five 16-pixel images, but only images 2 to 3 are drawn; the
  // other places are filled with the blue back colour.
  const QImage strip = l.ImagePictureStrip(2, 3, RGB(0, 0, 255));
  EXPECT_EQ(strip.size(), QSize(80, 16));
  EXPECT_EQ(strip.pixelColor(2, 2), QColor(Qt::blue));    // image 1's place in the back colour
  EXPECT_EQ(strip.pixelColor(18, 2), QColor(10, 0, 0));   // image 2
  EXPECT_EQ(strip.pixelColor(70, 2), QColor(Qt::blue));   // image 5's place
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).fillRect(30, 30, 10, 10, Qt::red);
  // Takes a 16-pixel square at (30, 30), of which only 10 pixels reach the picture's edge; white
  // fills the rest and is masked.
  ASSERT_TRUE(l.AddFromPictureBox(picture, "piece", 30, 30, RGB(255, 255, 255)));
  const QImage piece = l.image("piece");
  EXPECT_EQ(piece.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(piece.pixelColor(12, 12).alpha(), 0);  // past the picture's edge: back colour, masked
}

TEST(ImageList, FileRoundTripAppendsWithKeys) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/icons.iml";
  cVBALImageList a;
  a.Create();
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int i = 0; i < 16; ++i) img.setPixelColor(i, i, QColor(200, 100, 50));
  ASSERT_TRUE(a.AddFromHandle(img, cVBALImageList::Icon, "x"));
  ASSERT_TRUE(a.AddFromHandle(solid(Qt::yellow), cVBALImageList::Icon, ""));
  ASSERT_TRUE(a.AddFromHandle(solid(Qt::cyan), cVBALImageList::Icon, "Präfix"));
  ASSERT_TRUE(a.SaveToFile(path));

  cVBALImageList b;
  b.Create();
  fill(b, {"p", "q", "r"});
  // Loading appends: the three saved images follow p, q and r as 4 to 6, keeping their keys (the
  // empty one too) and their transparency.
  ASSERT_TRUE(b.LoadFromFile(path));
  ASSERT_EQ(b.ImageCount(), 6);
  EXPECT_EQ(b.ItemIndex("x"), 4);
  EXPECT_EQ(b.ItemKey(5), "");
  EXPECT_EQ(b.ItemKey(6), "Präfix");
  EXPECT_EQ(b.image(4).pixelColor(3, 3), QColor(200, 100, 50));
  EXPECT_EQ(b.image(4).pixelColor(3, 4).alpha(), 0);
  EXPECT_EQ(b.image(5).pixelColor(7, 7), QColor(Qt::yellow));
  EXPECT_EQ(b.ItemKey(1), "p");

  cVBALImageList none;
  // A list that was never created neither saves nor loads.
  EXPECT_FALSE(none.SaveToFile(path));
  EXPECT_FALSE(none.LoadFromFile(path));
}

TEST(ImageList, DamagedFilesAreRefusedAndChangeNothing) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/good.iml";
  cVBALImageList a;
  a.Create();
  fill(a, {"a", "b"});
  ASSERT_TRUE(a.SaveToFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  f.close();

  // Writes value as four little-endian bytes at offset at, into a copy of the saved file.
  auto patched = [&](qsizetype at, quint32 value) {
    QByteArray d = good;
    for (int i = 0; i < 4; ++i) d[at + i] = char((value >> (8 * i)) & 0xFF);
    return d;
  };
  struct Case {
    const char* what;
    QByteArray data;
  } cases[] = {
      {"cut short", good.left(good.size() / 2)},
      {"data length past the end", patched(8, 0x7FFFFFF0)},
      {"huge width", patched(12 + 12 + 4, 100000)},
      {"height past the data", patched(12 + 12 + 8, 60)},
      {"key length past the end", good.left(good.size() - 7) + QByteArray("\xff\xff\xff\x0f", 4) + QByteArray(3, 'k')},
      {"only a magic number", good.left(4)},
  };
  // Each damaged copy must raise an error and leave the list with its one image "z".
  for (const Case& c : cases) {
    const QString bad = dir.path() + "/bad.iml";
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(c.data);
    out.close();
    cVBALImageList l;
    l.Create();
    fill(l, {"z"});
    EXPECT_NE(errorOf([&] { l.LoadFromFile(bad); }), 0) << c.what;
    EXPECT_EQ(l.ImageCount(), 1) << c.what;
  }
  cVBALImageList l;
  l.Create();
  // A missing file raises 53.
  EXPECT_EQ(errorOf([&] { l.LoadFromFile(dir.path() + "/missing.iml"); }), 53);
}
