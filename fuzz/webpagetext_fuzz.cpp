// The web-page converter takes any bytes: read in the set the page declares (or by the text
// file rule), converted in pieces of any size it gives what one pass gives (tags, comments,
// scripts and references cut by a piece's end included), each step but the last reads on by at
// least a piece in one of its stages (composing the page; the scan, where a tag, a comment or a
// raw text counts as one character: nothing is read twice to be counted, a reversed list's
// numbers included; the replacement list's two passes, each part between stretches kept as
// written counting one more; composing the text), and the few-pass replacement list gives
// what the list gives item by item.
#include "../tests/support/replacementreference.h"
#include "../tests/support/webpagetext.h"
#include "fuzzsupport.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/webpagetext.h"

#include <QFile>

using namespace kv;

namespace {
// The item-by-item list runs 69 passes over its text; asked of the first characters only, it
// still sees every item meet every other while the run goes on to new inputs quickly.
constexpr qsizetype kReferenceChars = 512;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  if (size < 1) return 0;
  // The first byte sets the size of the pieces.
  const int piece = 1 + data[0] % 64;
  const QString page = stemgame::DecodePage(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  const QString scannedFile = fuzz::scratchFile("gescannt.txt");
  const QString whole = stemgame::webPageText(page, scannedFile);
  QFile scanned(scannedFile);
  KV_FUZZ_CHECK(scanned.open(QIODevice::ReadOnly));
  // The scan's text, without the line end the file adds.
  const qsizetype m = QString::fromUtf8(scanned.readAll()).size() - 2;
  stemgame::WebPageText conv(page);
  qsizetype steps = 0;
  while (!conv.step(piece)) KV_FUZZ_CHECK(++steps <= (2 * page.size() + 5 * m) / piece + 1);
  KV_FUZZ_CHECK(conv.finish() == whole);
  const QString sample = page.left(kReferenceChars);
  KV_FUZZ_CHECK(stemgame::ApplyReplacementList(sample) == stemgame::ApplyReplacementListItemByItem(sample));
  return 0;
}
