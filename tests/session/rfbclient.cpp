/*
 * Speaks just enough of the remote-framebuffer protocol over one localhost TCP socket for tests.
 * connectTo connects with retries, does the handshake and asks for 32-bit raw pixels, and stores
 * the size and pixel-format fields that grab decodes with. key and pointer each send one input
 * message. grab requests the whole screen and paints the raw rectangles into an image, and settled
 * repeats grab until two frames agree. Every read blocks in readExact until its byte count arrives
 * or its deadline passes.
 */
#include "rfbclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QtEndian>

namespace kv::test {

// Listens on port 0 so the system picks a free port, then releases it when the probe goes out of
// scope; another process may take the port before the caller binds it.
quint16 RfbClient::freePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Waits in 50 ms slices. The deadline and the connection state are checked only after a slice
// brings nothing, so bytes that keep arriving can run past timeoutMs.
bool RfbClient::readExact(char* out, qint64 n, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  qint64 got = 0;
  while (got < n) {
    if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(50)) {
      if (t.elapsed() > timeoutMs || socket_.state() != QAbstractSocket::ConnectedState) return false;
      continue;
    }
    const qint64 r = socket_.read(out + got, n - got);
    if (r < 0) return false;
    got += r;
  }
  return true;
}

// RFB sends its integers in network order, so each one is converted from big-endian.
template <class T>
bool RfbClient::readBig(T& v, int timeoutMs) {
  char b[sizeof(T)];
  if (!readExact(b, sizeof(T), timeoutMs)) return false;
  v = qFromBigEndian<T>(b);
  return true;
}

bool RfbClient::connectTo(quint16 port, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (true) {
    socket_.abort();
    socket_.connectToHost(QHostAddress::LocalHost, port);
    if (socket_.waitForConnected(500)) break;
    if (t.elapsed() > timeoutMs) return false;
    QThread::msleep(100);
  }
  char version[12];
  if (!readExact(version, 12, timeoutMs)) return false;
  // The server's version decides the dialect: 3.3 is echoed back, and any other version is
  // answered with 3.8.
  const bool v33 = QByteArray(version, 12) == "RFB 003.003\n";
  socket_.write(v33 ? "RFB 003.003\n" : "RFB 003.008\n");
  if (v33) {
    quint32 security = 0;
    if (!readBig(security, timeoutMs) || security != 1) return false;
  } else {
    // An empty type list is a refusal. Type 1 must be among those offered, and the security result
    // after choosing it must be 0.
    quint8 count = 0;
    if (!readBig(count, timeoutMs) || count == 0) return false;
    QByteArray types(count, '\0');
    if (!readExact(types.data(), count, timeoutMs) || !types.contains('\x01')) return false;
    socket_.write("\x01", 1);
    quint32 result = 1;
    if (!readBig(result, timeoutMs) || result != 0) return false;
  }
  socket_.write("\x01", 1);  // shared
  quint16 w = 0, h = 0;
  char format[16];
  quint32 nameLength = 0;
  if (!readBig(w, timeoutMs) || !readBig(h, timeoutMs) || !readExact(format, 16, timeoutMs) ||
      !readBig(nameLength, timeoutMs))
    return false;
  // The name is read only to keep the stream aligned for the next message.
  QByteArray name(int(nameLength), '\0');
  if (!readExact(name.data(), nameLength, timeoutMs)) return false;
  width_ = w;
  height_ = h;
  bpp_ = quint8(format[0]);
  bigEndian_ = format[2] != 0;
  redMax_ = qFromBigEndian<quint16>(format + 4);
  greenMax_ = qFromBigEndian<quint16>(format + 6);
  blueMax_ = qFromBigEndian<quint16>(format + 8);
  redShift_ = quint8(format[10]);
  greenShift_ = quint8(format[11]);
  blueShift_ = quint8(format[12]);
  // 32-bit little-endian true colour, and raw rectangles (the server sends nothing before it
  // knows an encoding).
  const char pixelFormat[20] = {0, 0, 0, 0, 32, 24, 0, 1, 0, char(255), 0, char(255), 0, char(255), 16, 8, 0, 0, 0, 0};
  socket_.write(pixelFormat, 20);
  const char encodings[8] = {2, 0, 0, 1, 0, 0, 0, 0};
  socket_.write(encodings, 8);
  socket_.flush();
  // From here on the server sends in the requested format, so these values replace the server's
  // own. Pixel bytes 10 20 30 00 give v = 0x00302010, so red is 0x30, green 0x20 and blue 0x10.
  bpp_ = 32;
  bigEndian_ = false;
  redMax_ = greenMax_ = blueMax_ = 255;
  redShift_ = 16;
  greenShift_ = 8;
  blueShift_ = 0;
  return true;
}

void RfbClient::key(quint32 keysym, bool down) {
  char m[8] = {4, char(down ? 1 : 0), 0, 0};
  qToBigEndian<quint32>(keysym, m + 4);
  socket_.write(m, 8);
  socket_.flush();
}

void RfbClient::pointer(int x, int y, quint8 buttons) {
  char m[6] = {5, char(buttons)};
  qToBigEndian<quint16>(quint16(x), m + 2);
  qToBigEndian<quint16>(quint16(y), m + 4);
  socket_.write(m, 6);
  socket_.flush();
}

// Asks for the full screen with the incremental flag clear, so every pixel comes back and not just
// the changes. Any timeout, any other message or any non-raw rectangle gives a null image.
QImage RfbClient::grab(int timeoutMs) {
  char req[10] = {3, 0};
  qToBigEndian<quint16>(0, req + 2);
  qToBigEndian<quint16>(0, req + 4);
  qToBigEndian<quint16>(quint16(width_), req + 6);
  qToBigEndian<quint16>(quint16(height_), req + 8);
  socket_.write(req, 10);
  socket_.flush();

  QImage img(width_, height_, QImage::Format_RGB32);
  img.fill(Qt::black);
  const int bytes = bpp_ / 8;
  while (true) {
    quint8 type = 0;
    if (!readBig(type, timeoutMs)) return {};
    if (type == 2) continue;   // bell
    if (type != 0) return {};  // nothing else is asked for
    char pad;
    quint16 rects = 0;
    if (!readExact(&pad, 1, timeoutMs) || !readBig(rects, timeoutMs)) return {};
    for (int r = 0; r < rects; ++r) {
      quint16 x, y, w, h;
      qint32 encoding;
      if (!readBig(x, timeoutMs) || !readBig(y, timeoutMs) || !readBig(w, timeoutMs) || !readBig(h, timeoutMs) ||
          !readBig(encoding, timeoutMs) || encoding != 0)
        return {};
      // The size is computed in qsizetype: a 100x50 rectangle at 4 bytes a pixel is 20000 bytes.
      QByteArray data(qsizetype(w) * h * bytes, '\0');
      if (!readExact(data.data(), data.size(), timeoutMs)) return {};
      const auto* p = reinterpret_cast<const uchar*>(data.constData());
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i, p += bytes) {
          quint32 v = 0;
          for (int k = 0; k < bytes; ++k) v |= quint32(p[bigEndian_ ? bytes - 1 - k : k]) << (8 * k);
          // Scales the channel to 0..255: with a max of 31, a value of 16 gives 16*255/31 = 131.
          const int red = int((v >> redShift_) & redMax_) * 255 / redMax_;
          const int green = int((v >> greenShift_) & greenMax_) * 255 / greenMax_;
          const int blue = int((v >> blueShift_) & blueMax_) * 255 / blueMax_;
          if (x + i < width_ && y + j < height_) img.setPixel(x + i, y + j, qRgb(red, green, blue));
        }
    }
    return img;
  }
}

// A null grab inside the loop returns a null image. After timeoutMs the last grab is returned,
// even if frames were still changing.
QImage RfbClient::settled(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  QImage last = grab();
  while (t.elapsed() < timeoutMs) {
    QThread::msleep(400);
    QImage now = grab();
    if (now.isNull()) return {};
    if (now == last) return now;
    last = now;
  }
  return last;
}

}  // namespace kv::test
