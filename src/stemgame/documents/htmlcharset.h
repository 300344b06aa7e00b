#pragma once
// How the stem game reads a web page's bytes: the character set the page declares.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include "platform/textcodec.h"

#include <optional>

namespace kv::stemgame {

// A page file's bytes as text, as browsers read them: a byte-order mark decides first, then
// the character set the page declares in its head, wherever it stands there, or in its first
// 1,024 bytes (`<meta charset>`, or the Content-Type of `<meta http-equiv>`; any label a
// browser knows, where Qt's converter reads that set), then the rule every text file is read
// by. A byte not valid in the declared set shows as U+FFFD. The text is not yet composed: the
// conversion composes what the page shows (`WebPageText`).
QString DecodePage(const QByteArray& bytes);
// The set a page declares in its head or its first 1,024 bytes by the first label a browser
// knows, as Qt's converter names it ("" for a set a browser reads as nothing but one
// replacement character).
std::optional<QByteArray> DeclaredEncoding(QByteArrayView bytes);
// A page's bytes as text, in the character set `charset` names where it names one a browser
// knows (an archive part's Content-Type, an XML declaration: the declaration a browser honours
// first, after a byte-order mark), else as a page file is read (DecodePage).
QString DecodePageIn(const QByteArray& bytes, QByteArrayView charset);
// Whether `charset` decides how the bytes are read: it names a set a browser knows, and no
// byte-order mark decides first.
bool DeclaresCharset(const QByteArray& bytes, QByteArrayView charset);
// `DecodePage` (or `DecodePageIn` with a `charset`) in steps, for a window that reads a page
// piece by piece from a timer: the set is found at once, the bytes are read in the steps (each
// reading on by about the bytes it is given; a set only Qt's converter reads, all at once).
class PageDecoding {
 public:
  explicit PageDecoding(QByteArray bytes, QByteArrayView charset = {});
  bool step(qsizetype bytes);
  // After the last step: the text.
  QString take();

 private:
  std::optional<text::Decoding> decoding_;
  QString text_;  // where a converter read it at once
};

}  // namespace kv::stemgame
