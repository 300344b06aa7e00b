#pragma once
// A small client of the remote-framebuffer protocol, enough to look at and press on the
// real program run on Qt's "vnc" platform: keys, the pointer and raw screen grabs.
#include "support/wait.h"

#include <QImage>
#include <QTcpSocket>

namespace kv::test {

class RfbClient {
 public:
  // Connects, retrying until the program's server answers or the time is up.
  bool connectTo(quint16 port, int timeoutMs);
  QSize size() const { return {width_, height_}; }

  void key(quint32 keysym, bool down);
  void tap(quint32 keysym) {
    key(keysym, true);
    key(keysym, false);
  }
  // buttons: bit 0 left, bit 1 middle, bit 2 right.
  void pointer(int x, int y, quint8 buttons);
  // The whole screen now; a null image when the server stops answering (a busy machine's
  // slow answer is still one).
  QImage grab(int timeoutMs = kHangDeadlineMs);
  // Grabs until two grabs in a row agree (the program has settled).
  QImage settled(int timeoutMs = 15000);

  static quint16 freePort();

 private:
  bool readExact(char* out, qint64 n, int timeoutMs);
  template <class T>
  bool readBig(T& v, int timeoutMs);

  QTcpSocket socket_;
  int width_ = 0, height_ = 0;
  int bpp_ = 32;
  bool bigEndian_ = false;
  int redMax_ = 255, greenMax_ = 255, blueMax_ = 255;
  int redShift_ = 16, greenShift_ = 8, blueShift_ = 0;
};

}  // namespace kv::test
