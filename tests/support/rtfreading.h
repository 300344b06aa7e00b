// A rich-text file read as the stem game's mode reads it, its steps run one after another at
// once: the one path of the reading, for the tests, the benchmark and the fuzz target.
#pragma once

#include "platform/steppedwork.h"
#include "stemgame/documents/rtfreader.h"

#include <QTextDocument>

namespace kv::stemgame {

// Replaces the document's content by the text of `rtf`, in the size of the document's default
// font. False (document untouched) when the file is refused; `why` tells why. `cut` tells that
// the text was cut to what the box lays out quickly, `incomplete` that groups nested too deep
// were left out.
inline bool ReadRtf(const QByteArray& rtf, QTextDocument* document, RtfRefusal* why = nullptr, bool* cut = nullptr,
                    bool* incomplete = nullptr) {
  RtfReading reading(rtf, document);
  SteppedWork::runToEnd([&reading] { return reading.step(); });
  if (why) *why = reading.refusal();
  if (cut) *cut = reading.cut();
  if (incomplete) *incomplete = reading.incomplete();
  return reading.refusal() == RtfRefusal::None;
}

}  // namespace kv::stemgame
