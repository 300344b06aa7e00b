#pragma once
// Small pictures of the word check's windows, painted rather than loaded.
#include <QColor>
#include <QPixmap>

namespace kv::words {

QPixmap smileyPicture(int size);
// The notice's close button: normal, and while the pointer is on it.
QPixmap closePicture(int w, int h, bool hover);

}  // namespace kv::words
