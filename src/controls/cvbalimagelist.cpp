/*
 * Keeps images_ and keys_ as parallel lists. keys_ may be shorter than images_, and a missing
 * entry reads as an empty key; key arguments are resolved through index0, and failures throw
 * VbError through raise. Images enter through AddFromHandle, which the file, resource and
 * picture-box methods all end in, and they are masked and cropped or scaled to sizeX_ by sizeY_.
 * SaveToFile writes a header, then each image as a 32-bit colour bitmap plus a 1-bit mask, then
 * the keys. LoadFromFile reads that layout, or a headerless one with 24-bit colour, and changes
 * the list only after the whole file has been parsed. Create must succeed before anything can be
 * added, drawn or saved.
 */
#include "controls/cvbalimagelist.h"

#include "controls/syscolor.h"
#include "controls/vberror.h"
#include "platform/vb.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include "platform/atomicfile.h"
#include <QScreen>
#include <QtEndian>

namespace kv {

namespace {
constexpr quint32 Magic = 0x5745E456;
constexpr int ErrDuplicateKey = 457;
constexpr int ErrBadFormat = 321;
constexpr int ErrFileAccess = 75;

QString imageListSource() { return errorSource(QStringLiteral(".vbalImageList")); }
[[noreturn]] void raise(int number, const QString& description) { throw VbError(number, description, imageListSource()); }

// Averages each colour channel with `with` and keeps the alpha. Example: red 200 blended with 100
// gives 150.
QImage blended(const QImage& img, const QColor& with) {
  QImage out = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      line[x] = qRgba((qRed(p) + with.red()) / 2, (qGreen(p) + with.green()) / 2, (qBlue(p) + with.blue()) / 2,
                      qAlpha(p));
    }
  }
  return out;
}

// Little-endian writer and a reader that refuses to read past the end of its data.
struct Writer {
  QByteArray data;
  void u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    data.append(b, 4);
  }
  void u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    data.append(b, 2);
  }
};

// `end` can be set below the data size so that a second reader stays inside one section. need()
// raises on a negative count or on one that reaches past `end`, and every read calls it first.
struct Reader {
  const QByteArray& data;
  qsizetype pos = 0;
  qsizetype end;
  Reader(const QByteArray& d) : data(d), end(d.size()) {}
  qsizetype left() const { return end - pos; }
  void need(qsizetype n) const {
    if (n < 0 || n > left()) raise(vb::ErrInputPastEnd, QStringLiteral("Input past end of file"));
  }
  quint32 u32() {
    need(4);
    const quint32 v = qFromLittleEndian<quint32>(data.constData() + pos);
    pos += 4;
    return v;
  }
  quint16 u16() {
    need(2);
    const quint16 v = qFromLittleEndian<quint16>(data.constData() + pos);
    pos += 2;
    return v;
  }
  const uchar* bytes(qsizetype n) {
    need(n);
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + pos);
    pos += n;
    return p;
  }
};

struct BitmapDesc {
  qint32 width, height;
};

// Writes 24 bytes: a zero word, the width, the height, the bytes per row, a 1, the bits per pixel
// and a zero word.
void writeDesc(Writer& w, int width, int height, int widthBytes, int bpp) {
  w.u32(0);
  w.u32(quint32(width));
  w.u32(quint32(height));
  w.u32(quint32(widthBytes));
  w.u16(1);
  w.u16(quint16(bpp));
  w.u32(0);  // the bits' address has no meaning in a file
}

// Reads the same 24 bytes and keeps only the width and height. A size outside 1..4096 raises
// before any buffer is sized from it.
BitmapDesc readDesc(Reader& r) {
  r.u32();
  BitmapDesc d;
  d.width = qint32(r.u32());
  d.height = qint32(r.u32());
  r.u32();
  r.u16();
  r.u16();
  r.u32();
  if (d.width <= 0 || d.height <= 0 || d.width > 4096 || d.height > 4096)
    raise(ErrBadFormat, QStringLiteral("Invalid file format"));
  return d;
}

// Rows are padded to whole 32-bit words, and the qint64 width keeps width * bpp from overflowing.
// Example: width 16 at 1 bpp is (16+31)/32*4 = 4 bytes, and at 24 bpp it is 48 bytes.
qsizetype rowBytes(qint64 width, int bpp) { return qsizetype(((width * bpp + 31) / 32) * 4); }
}  // namespace

int cVBALImageList::SystemColourDepth() const {
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a primary screen the depth is taken as 32.
  return s ? s->depth() : 32;
}

bool cVBALImageList::Create() {
  // Destroy runs first, so Create always empties the list; a zero or negative size leaves no list
  // and returns false.
  Destroy();
  exists_ = sizeX_ > 0 && sizeY_ > 0;
  return exists_;
}

void cVBALImageList::Destroy() {
  exists_ = false;
  images_.clear();
  keys_.clear();
}

void cVBALImageList::Clear() {
  // Re-creates the list with the current sizes, so all images and keys are gone.
  Create();
  keys_.clear();
}

// Numeric types, and texts that parse as numbers, are 1-based indexes rounded by vb::cint.
// Anything else is looked up among the keys, where a miss gives -1 + 1 = 0 and fails the range
// check. Example: "2" and 2.0 both give 1 (0-based). A text key that reads as a number is
// therefore taken as an index.
int cVBALImageList::index0(const QVariant& key) const {
  bool numeric = false;
  int index = 0;
  const auto t = key.typeId();
  if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Short ||
      t == QMetaType::UInt) {
    index = vb::cint(key.toDouble());
    numeric = true;
  } else {
    const QString text = key.toString().trimmed();
    const double d = text.toDouble(&numeric);
    if (numeric) index = vb::cint(d);
  }
  if (!numeric) {
    index = int(keys_.indexOf(key.toString())) + 1;
  }
  if (index < 1 || index > ImageCount()) raise(vb::ErrSubscript, vb::errorDescription(vb::ErrSubscript));
  return index - 1;
}

int cVBALImageList::ItemIndex(const QVariant& key) const { return index0(key) + 1; }

QString cVBALImageList::ItemKey(int index) const {
  if (index < 1 || index > ImageCount()) raise(vb::ErrSubscript, vb::errorDescription(vb::ErrSubscript));
  // keys_ may be shorter than the image count, so value() returns an empty key there.
  return keys_.value(index - 1);
}

void cVBALImageList::setItemKey(int index, const QString& key) {
  if (index < 1 || index > ImageCount()) raise(vb::ErrSubscript, vb::errorDescription(vb::ErrSubscript));
  StoreKey(index - 1, key);
}

// False whenever no images are counted, including when the list does not exist.
bool cVBALImageList::KeyExists(const QString& key) const { return ImageCount() > 0 && keys_.contains(key); }

// keys_ is padded up to place first. Empty keys may repeat; a non-empty key may sit only at its
// own place, otherwise 457 is raised and the key is not stored.
void cVBALImageList::StoreKey(int place, const QString& key) {
  while (keys_.size() <= place) keys_ << QString();
  if (!key.isEmpty()) {
    const qsizetype other = keys_.indexOf(key);
    if (other >= 0 && other != place)
      raise(ErrDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
  }
  keys_[place] = key;
}

void cVBALImageList::RemoveImage(const QVariant& key) {
  const int i = index0(key);
  images_.erase(images_.begin() + i);
  // Only an existing key entry is removed, because keys_ can be shorter than images_.
  if (i < keys_.size()) keys_.removeAt(i);
}

void cVBALImageList::SwapOrCopyImage(const QVariant& key1, const QVariant& key2, int flags) {
  // Both keys are resolved before any change, so a bad one raises with the list untouched. keys_
  // is then padded so that swapItemsAt has both places.
  if (!exists_) return;
  const int a = index0(key1), b = index0(key2);
  if (flags == 1) std::swap(images_[size_t(a)], images_[size_t(b)]);
  else images_[size_t(a)] = images_[size_t(b)];
  while (keys_.size() < ImageCount()) keys_ << QString();
  keys_.swapItemsAt(a, b);
}

QImage cVBALImageList::image(const QVariant& key) const {
  // Without a list the image is null, and ItemPicture, ItemCopyOfIcon and DrawImage turn that into
  // nothing.
  if (!exists_) return QImage();
  return images_[size_t(index0(key))];
}

QPixmap cVBALImageList::ItemPicture(const QVariant& key) const {
  const QImage img = image(key);
  return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QIcon cVBALImageList::ItemCopyOfIcon(const QVariant& key) const {
  const QPixmap p = ItemPicture(key);
  return p.isNull() ? QIcon() : QIcon(p);
}

void cVBALImageList::DrawImage(QPainter& painter, const QVariant& key, int x, int y, bool selected, bool cut,
                               bool disabled, qint32 cutColour) const {
  QImage img = image(key);
  if (img.isNull()) return;
  // Only one effect applies, in the order cut, disabled, selected. A cut colour that translates to
  // a negative value uses the system window colour. The coordinates are narrowed to qint16 when
  // drawing.
  if (cut) {
    const qint32 c = translateColor(cutColour);
    img = blended(img, c < 0 ? paintColor(sysColorValue(SysWindow)) : toQColor(c));
  } else if (disabled) {
    img = QIcon(QPixmap::fromImage(img)).pixmap(QSize(sizeX_, sizeY_), QIcon::Disabled).toImage();
  } else if (selected) {
    img = blended(img, paintColor(sysColorValue(SysHighlight)));
  }
  painter.drawImage(QPoint(qint16(x), qint16(y)), img);
}

// The strip is as wide as all the images and filled with backColour, and each image in the range
// is drawn at its own list position i * sizeX_. A range whose start is not before its end gives a
// null image.
QImage cVBALImageList::ImagePictureStrip(const QVariant& startKey, const QVariant& endKey, qint32 backColour) const {
  if (!exists_ || images_.empty()) return QImage();
  const int start = startKey.isValid() ? index0(startKey) : 0;
  const int end = endKey.isValid() ? index0(endKey) : ImageCount() - 1;
  if (start >= end) return QImage();
  QImage strip(ImageCount() * sizeX_, sizeY_, QImage::Format_RGB32);
  strip.fill(paintColor(backColour));
  QPainter p(&strip);
  for (int i = start; i <= end; ++i) p.drawImage(i * sizeX_, 0, images_[size_t(i)]);
  return strip;
}

QImage cVBALImageList::fitted(const QImage& img) const {
  QImage out = img.convertToFormat(QImage::Format_ARGB32);
  // Scales, with smoothing and ignoring the aspect ratio, only when the size differs.
  if (out.size() != QSize(sizeX_, sizeY_))
    out = out.scaled(sizeX_, sizeY_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return out;
}

bool cVBALImageList::AddFromHandle(const QImage& source, ImageType type, const QString& key, qint32 maskColour,
                                   const QVariant& afterKey) {
  if (!exists_ || source.isNull()) return false;
  int after = -1;
  // An afterKey that reads as "0" or empty, or an empty list, means the image is appended. Any
  // other afterKey is resolved first, so a bad one raises before anything is added.
  if (afterKey.isValid() && !(afterKey.toString() == QLatin1String("0") || afterKey.toString().isEmpty()) &&
      !images_.empty())
    after = index0(afterKey);
  // A duplicate non-empty key raises before the image is stored.
  if (!key.isEmpty() && keys_.contains(key))
    raise(ErrDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
  QImage img;
  if (type == Bitmap) {
    // A bitmap is cropped from its top-left corner, not scaled, and every pixel whose RGB equals
    // the mask colour (alpha ignored) becomes fully transparent. Other types go through fitted.
    QImage bmp = source.convertToFormat(QImage::Format_ARGB32).copy(0, 0, sizeX_, sizeY_);
    const QRgb mask = maskColour == -1 ? (bmp.pixel(0, 0) | 0xFF000000u)
                                       : (toQColor(translateColor(maskColour)).rgb() | 0xFF000000u);
    for (int y = 0; y < bmp.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(bmp.scanLine(y));
      for (int x = 0; x < bmp.width(); ++x)
        if ((line[x] | 0xFF000000u) == mask) line[x] = 0;
    }
    img = bmp;
  } else {
    img = fitted(source);
  }
  images_.push_back(img);
  while (keys_.size() < ImageCount() - 1) keys_ << QString();
  keys_ << QString();
  int place = ImageCount() - 1;
  // The new image moves down to after + 1 through adjacent swaps, taking its key with it. Example:
  // with 5 images and after = 1, place 4 moves to 2. If after is place - 1 or beyond, the image
  // stays at the end.
  if (after >= 0 && after < place - 1) {
    while (place > after + 1) {
      std::swap(images_[size_t(place)], images_[size_t(place - 1)]);
      keys_.swapItemsAt(place, place - 1);
      --place;
    }
  }
  // The duplicate check has already passed, so StoreKey only places the key.
  StoreKey(place, key);
  return true;
}

bool cVBALImageList::AddFromFile(const QString& file, ImageType type, const QString& key, bool, qint32 maskColour,
                                 const QVariant& afterKey) {
  // map3DColors is ignored. A file that does not load gives a null image, so AddFromHandle returns
  // false.
  const QImage img(file);
  return AddFromHandle(img, type, key, maskColour, afterKey);
}

bool cVBALImageList::AddFromResourceID(const QString& resource, ImageType type, const QString& key, bool,
                                       qint32 maskColour, const QVariant& afterKey) {
  // The resource name is loaded as a file path, which also covers Qt resource paths.
  return AddFromFile(resource, type, key, false, maskColour, afterKey);
}

bool cVBALImageList::AddFromPictureBox(const QImage& picture, const QString& key, int left, int top, qint32 backColour) {
  if (!exists_) return false;
  qint32 back = backColour;
  // With -1 the background is the picture's top-left pixel, or 0xC0C0C0 when there is no picture;
  // a colour that translates to a negative value also becomes 0xC0C0C0.
  if (back == -1) back = picture.isNull() ? 0xC0C0C0 : winColor(picture.pixelColor(0, 0));
  else back = translateColor(back) < 0 ? 0xC0C0C0 : translateColor(back);
  QImage bmp(sizeX_, sizeY_, QImage::Format_ARGB32);
  bmp.fill(toQColor(back));
  // The piece is at most 16 pixels each way, limited by the list size and by what is left of the
  // picture from (left, top). The background colour then serves as the mask, so background pixels
  // become transparent.
  const int w = std::min({16, sizeX_, picture.width() - left});
  const int h = std::min({16, sizeY_, picture.height() - top});
  if (w > 0 && h > 0 && left >= 0 && top >= 0) {
    QPainter p(&bmp);
    p.drawImage(QPoint(0, 0), picture, QRect(left, top, w, h));
  }
  return AddFromHandle(bmp, Bitmap, key, back);
}

bool cVBALImageList::SaveToFile(const QString& file) const {
  if (!exists_) return false;
  Writer body;
  QStringList savedKeys;
  for (int i = 0; i < ImageCount(); ++i) {
    const QImage img = images_[size_t(i)].convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) continue;  // an image without an icon is left out with its key
    const int W = img.width(), H = img.height();
    // Each record holds three words (1, half width, half height), a colour bitmap written
    // bottom-up with B, G, R bytes and a zero fourth byte, and a 1-bit mask. A mask bit (most
    // significant bit first) is set for each pixel whose alpha is below 128, and those pixels get
    // zero colour.
    body.u32(1);
    body.u32(quint32(W / 2));
    body.u32(quint32(H / 2));
    const qsizetype cr = rowBytes(W, 32), mr = rowBytes(W, 1);
    writeDesc(body, W, H, W * 4, 32);
    for (int y = H - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      QByteArray row(cr, '\0');
      for (int x = 0; x < W; ++x) {
        const QRgb p = qAlpha(line[x]) < 128 ? 0 : line[x];
        row[4 * x] = char(qBlue(p));
        row[4 * x + 1] = char(qGreen(p));
        row[4 * x + 2] = char(qRed(p));
      }
      body.data += row;
    }
    // This descriptor records 16-bit-padded row bytes ((16+15)/16*2 = 2 for 16 pixels), while the
    // rows use the 32-bit padding of rowBytes (4 bytes); LoadFromFile sizes rows with rowBytes,
    // not with this field.
    writeDesc(body, W, H, int(((W + 15) / 16) * 2), 1);
    for (int y = H - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      QByteArray row(mr, '\0');
      for (int x = 0; x < W; ++x)
        if (qAlpha(line[x]) < 128) row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
      body.data += row;
    }
    // Keys are collected only for the images written, so key i stays beside record i.
    savedKeys << keys_.value(i);
  }
  QByteArray keyBytes;
  // Each key is written as Latin-1 followed by 0xFF, and one more 0xFF ends the list.
  for (const QString& k : savedKeys) {
    keyBytes += k.toLatin1();
    keyBytes += char(0xFF);
  }
  keyBytes += char(0xFF);
  Writer out;
  out.u32(Magic);
  const auto version = QStringLiteral(KALVENTO_VERSION).split(u'.');
  // The version word is the major number (15 bits) * 65536 + the minor number. Example: "2.3"
  // gives 0x00020003.
  out.u32(quint32((version.value(0).toInt() & 0x7FFF) * 65536 + version.value(1).toInt()));
  out.u32(quint32(body.data.size()));
  out.data += body.data;
  out.u32(quint32(keyBytes.size()));
  out.data += keyBytes;
  // A write failure raises instead of returning false.
  if (!fileio::writeAtomic(file, out.data)) raise(ErrFileAccess, QStringLiteral("Path/File access error"));
  return true;
}

bool cVBALImageList::LoadFromFile(const QString& file) {
  if (!exists_) return false;
  QFile f(file);
  // A missing file and one that cannot be opened raise different errors, and a list that does not
  // exist returns false without reading.
  if (!f.exists()) raise(vb::ErrFileNotFound, vb::errorDescription(vb::ErrFileNotFound));
  if (!f.open(QIODevice::ReadOnly)) raise(ErrFileAccess, QStringLiteral("Path/File access error"));
  const QByteArray data = f.readAll();
  f.close();
  // Everything is read and checked before the list changes: every length must fit the file.
  Reader r(data);
  quint32 version = 0;
  // When the first word is the magic value, a version and a data length follow. Otherwise that
  // first word is the data length and the version stays 0, which selects 24-bit colour rows.
  quint32 first = r.u32();
  quint32 dataLength = first;
  if (first == Magic) {
    version = r.u32();
    dataLength = r.u32();
  }
  // The whole records section must fit in the file before parsing starts, and the second Reader is
  // bounded to recordsEnd so every record stays inside it.
  r.need(qsizetype(dataLength));
  const qsizetype recordsEnd = r.pos + qsizetype(dataLength);
  std::vector<QImage> loaded;
  {
    Reader rec(data);
    rec.pos = r.pos;
    rec.end = recordsEnd;
    const int bpp = version == 0 ? 24 : 32;
    while (rec.pos < rec.end) {
      // Skips the three leading words of the record.
      rec.u32();
      rec.u32();
      rec.u32();
      const BitmapDesc c = readDesc(rec);
      const qsizetype cr = rowBytes(c.width, bpp);
      // The colour block must fit before it is taken. Heights are at most 4096 from readDesc, so
      // cr * height stays small.
      rec.need(cr * c.height);
      const uchar* colour = rec.bytes(cr * c.height);
      const BitmapDesc m = readDesc(rec);
      // The mask and colour sizes must agree, otherwise the file is refused.
      if (m.width != c.width || m.height != c.height) raise(ErrBadFormat, QStringLiteral("Invalid file format"));
      const qsizetype mr = rowBytes(m.width, 1);
      rec.need(mr * m.height);
      const uchar* mask = rec.bytes(mr * m.height);
      QImage img(c.width, c.height, QImage::Format_ARGB32);
      for (int y = 0; y < c.height; ++y) {
        // Rows are stored bottom-up, so image row y reads stored row height - 1 - y. A set mask
        // bit gives a transparent pixel; otherwise the pixel is opaque, built from the B, G, R
        // bytes.
        const uchar* crow = colour + cr * (c.height - 1 - y);
        const uchar* mrow = mask + mr * (c.height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < c.width; ++x) {
          const uchar* px = crow + x * (bpp / 8);
          const bool transparent = mrow[x / 8] & (0x80 >> (x % 8));
          line[x] = transparent ? 0 : qRgb(px[2], px[1], px[0]);
        }
      }
      // Loaded images are scaled to the list's current size.
      loaded.push_back(fitted(img));
    }
  }
  // Reading continues after the records, and a file that ends there has no keys.
  r.pos = recordsEnd;
  QStringList newKeys;
  if (r.left() > 0) {
    const qsizetype k = qsizetype(r.u32());
    const uchar* bytes = r.bytes(k);
    const QByteArray text(reinterpret_cast<const char*>(bytes), k);
    const QList<QByteArray> parts = text.split(char(0xFF));
    // At most as many keys are taken as images were loaded.
    for (qsizetype i = 0; i < parts.size() && newKeys.size() < qsizetype(loaded.size()); ++i)
      newKeys << QString::fromLatin1(parts[i]);
  }
  // New keys are checked against the existing keys and against earlier keys from the same file
  // before images_ or keys_ change; empty keys may repeat.
  QStringList all = keys_;
  while (all.size() < ImageCount()) all << QString();
  for (const QString& k : newKeys)
    if (!k.isEmpty() && all.contains(k))
      raise(ErrDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    else
      all << k;
  // Only now are the images appended. keys_ is cut or padded to the old count so that the new keys
  // line up with the new images.
  const int base = ImageCount();
  for (QImage& img : loaded) images_.push_back(std::move(img));
  keys_ = keys_.mid(0, base);
  while (keys_.size() < base) keys_ << QString();
  for (int i = 0; i < int(loaded.size()); ++i) keys_ << newKeys.value(i);
  return true;
}

}  // namespace kv
