// A web page converted as the stem game's mode converts it, its steps run one after another
// at once: the one path of the conversion, for the tests, the benchmark and the fuzz target.
#pragma once

#include "platform/steppedwork.h"
#include "stemgame/documents/webpagetext.h"

namespace kv::stemgame {

// The page's whole text in, the plain text out (lines separated by CR LF, no line break added
// at the end). `outputFile`, when not empty, also receives the text gathered before the
// entity replacement pass. `progress` may be null.
inline QString webPageText(const QString& pageText, const QString& outputFile = QString(),
                           ProgressSink* progress = nullptr, PageRules rules = PageRules::Html) {
  WebPageText conv(pageText, progress, rules);
  SteppedWork::runToEnd([&conv] { return conv.step(); });
  return conv.finish(outputFile);
}

}  // namespace kv::stemgame
