#pragma once
// A row of images of one size, each with a mask (kept as transparency) and an optional text
// key, that can be filled from files, resources, images and pieces of pictures, drawn
// normally, selected, cut or disabled, and saved to and loaded from a file of its own
// format. Images are counted from 1. An index or key that names no image throws kv::VbError
// 9, a key that another image has already 457; a damaged file throws when loading and
// leaves the list as it was.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QPainter;

namespace kv {

class cVBALImageList {
 public:
  enum ImageType { Bitmap = 0, Icon = 1, Cursor = 2 };

  cVBALImageList() = default;
  ~cVBALImageList() { Destroy(); }

  int SystemColourDepth() const;
  int IconSizeX() const { return sizeX_; }
  void setIconSizeX(int v) { sizeX_ = v; }
  int IconSizeY() const { return sizeY_; }
  void setIconSizeY(int v) { sizeY_ = v; }
  int ColourDepth() const { return colourDepth_; }
  void setColourDepth(int v) { colourDepth_ = v; }
  // Non-zero while a list exists.
  qintptr hIml() const { return exists_ ? reinterpret_cast<qintptr>(this) : 0; }

  bool Create();
  void Destroy();
  void Clear();
  int ImageCount() const { return exists_ ? int(images_.size()) : 0; }

  // A key argument is a 1-based index (a number, or a text that reads as one) or a key.
  int ItemIndex(const QVariant& key) const;
  QString ItemKey(int index) const;
  void setItemKey(int index, const QString& key);
  bool KeyExists(const QString& key) const;
  void RemoveImage(const QVariant& key);
  // flags 0 copies the image of key2 onto the place of key1, 1 exchanges them; then the
  // keys of the two places are exchanged.
  void SwapOrCopyImage(const QVariant& key1, const QVariant& key2, int flags);

  QImage image(const QVariant& key) const;
  QPixmap ItemPicture(const QVariant& key) const;
  QIcon ItemCopyOfIcon(const QVariant& key) const;
  void DrawImage(QPainter& painter, const QVariant& key, int x, int y, bool selected = false, bool cut = false,
                 bool disabled = false, qint32 cutColour = -1) const;
  QImage ImagePictureStrip(const QVariant& startKey = QVariant(), const QVariant& endKey = QVariant(),
                           qint32 backColour = 0xFFFFFF) const;

  // maskColour -1 takes the colour of a bitmap's top-left pixel. afterKey empty or 0 appends.
  bool AddFromHandle(const QImage& image, ImageType type, const QString& key = QString(), qint32 maskColour = -1,
                     const QVariant& afterKey = QVariant());
  bool AddFromFile(const QString& file, ImageType type, const QString& key = QString(), bool map3DColors = false,
                   qint32 maskColour = -1, const QVariant& afterKey = QVariant());
  // A picture built into the program (a Qt resource path such as ":/boxes/info.png").
  bool AddFromResourceID(const QString& resource, ImageType type, const QString& key = QString(),
                         bool map3DColors = false, qint32 maskColour = -1, const QVariant& afterKey = QVariant());
  // A piece of at most 16 x 16 pixels of `picture` from (left, top); backColour -1 takes the
  // picture's top-left pixel.
  bool AddFromPictureBox(const QImage& picture, const QString& key = QString(), int left = 0, int top = 0,
                         qint32 backColour = -1);

  bool SaveToFile(const QString& file) const;
  bool LoadFromFile(const QString& file);

 private:
  int index0(const QVariant& key) const;
  void StoreKey(int place, const QString& key);
  QImage fitted(const QImage& img) const;

  bool exists_ = false;
  int sizeX_ = 16, sizeY_ = 16, colourDepth_ = 0;
  std::vector<QImage> images_;
  QStringList keys_;
};

}  // namespace kv
