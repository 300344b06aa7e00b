// A web page converted to plain text in steps: the converter's scan, then the replacement list.
#include "stemgame/documents/webpagetext.h"

#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/htmlscan.h"

#include "platform/convert.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <memory>
#include <new>

namespace kv::stemgame {

using namespace html_detail;

struct WebPageText::Work {
  Work(QString p, ProgressSink* progress, PageRules rules) : page(std::move(p)), conv(page, progress, rules) {}
  QString page;
  Converter conv;
};

WebPageText::WebPageText(QString page, ProgressSink* progress, PageRules rules) : progress_(progress) {
  if (progress_) {
    progress_->setMax(convert::cint(page.size() / 10.0));
    progress_->setValue(0);
    progress_->setVisible(true);
  }
  try {
    // Composed before it is read: lines break after as many letters as its composed twin's.
    work_ = std::make_unique<Work>(text::composed(page), progress, rules);
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
}

WebPageText::~WebPageText() = default;

void WebPageText::outOfMemory() {
  work_.reset();
  scanned_.clear();
  result_.clear();
  done_ = true;
  standardMessage(QString::fromUtf8("Für diese Webseite reicht der Speicher nicht."), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
}

bool WebPageText::step(int chars) {
  if (done_) return true;
  try {
    if (!work_->conv.scan(chars)) return false;
    logOutOfRange(work_->conv.outOfRange());
    scanned_ = work_->conv.result();
    content_ = work_->conv.content();
    const std::vector<TextSpan> asWritten = work_->conv.asWritten();
    work_.reset();
    // Composed again last: a reference may write a mark of its own after a letter
    // ("u&#776;"); the replacements keep to the positions of the scan.
    result_ = text::composed(ApplyReplacementList(scanned_, progress_, asWritten));
    done_ = true;
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
  return true;
}

QString WebPageText::finish(const QString& outputFile) {
  if (progress_) progress_->setVisible(false);
  if (!outputFile.isEmpty()) text::writeTextAtomic(outputFile, scanned_ + kCrLf);
  return result_;
}

}  // namespace kv::stemgame
