// A web page converted to plain text in steps: the page composed, the converter's scan, the
// replacement list, the text composed.
#include "stemgame/documents/webpagetext.h"

#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/htmlscan.h"
#include "stemgame/documents/xmlpage.h"

#include "platform/convert.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace kv::stemgame {

using namespace html_detail;

// The conversion's stages, each in steps: the page composed, the converter's scan, the
// replacement list, the text composed again.
struct WebPageText::Work {
  Work(QString p, PageRules r) : composing(std::move(p)), rules(r) {}
  explicit Work(std::unique_ptr<XmlPage> p) : xml(std::move(p)), rules(PageRules::Xml) {}
  explicit Work(std::unique_ptr<PageDecoding> p) : decoding(std::move(p)), rules(PageRules::Html) {}
  std::unique_ptr<PageDecoding> decoding;  // a page's bytes, until they are read
  std::unique_ptr<XmlPage> xml;            // a page written as XML, until it is made
  std::optional<text::Composer> composing;
  PageRules rules;
  QString page;  // composed: what the converter reads
  std::optional<Converter> conv;
  std::optional<ReplacementRun> replacing;
  std::optional<text::Composer> composingText;
};

namespace {
void showProgress(ProgressSink* progress, qsizetype size) {
  if (!progress) return;
  progress->setMax(convert::cint(double(size) / 10.0));
  progress->setValue(0);
  progress->setVisible(true);
}
}  // namespace

WebPageText::WebPageText(QString page, ProgressSink* progress, PageRules rules) : progress_(progress) {
  showProgress(progress_, page.size());
  try {
    work_ = std::make_unique<Work>(std::move(page), rules);
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
}

WebPageText::WebPageText(std::unique_ptr<PageDecoding> page, qsizetype size, ProgressSink* progress)
    : progress_(progress) {
  showProgress(progress_, size);
  start(std::move(page));
}

WebPageText::WebPageText(std::unique_ptr<XmlPage> page, ProgressSink* progress) : progress_(progress) {
  showProgress(progress_, page->size());
  start(std::move(page));
}

template <typename Page>
void WebPageText::start(Page page) {
  try {
    work_ = std::make_unique<Work>(std::move(page));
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
    Work& w = *work_;
    if (w.decoding) {
      if (!w.decoding->step(chars)) return false;
      w.composing.emplace(w.decoding->take());
      w.decoding.reset();
    }
    if (w.xml) {
      if (!w.xml->step(chars)) return false;
      if (!w.xml->readable()) {
        content_ = PageContent::Unreadable;
        work_.reset();
        done_ = true;
        return true;
      }
      w.composing.emplace(w.xml->take());
      w.xml.reset();
    }
    if (w.composing) {
      // Composed before it is read: lines break after as many letters as its composed twin's.
      if (!w.composing->step(chars)) return false;
      w.page = w.composing->take();
      w.composing.reset();
      w.conv.emplace(w.page, progress_, w.rules);
    }
    if (w.conv) {
      if (!w.conv->scan(chars)) return false;
      logOutOfRange(w.conv->outOfRange());
      scanned_ = w.conv->result();
      content_ = w.conv->content();
      std::vector<TextSpan> asWritten = w.conv->asWritten();
      w.conv.reset();
      w.page.clear();
      w.replacing.emplace(scanned_, progress_, std::move(asWritten));
    }
    if (w.replacing) {
      if (!w.replacing->step(chars)) return false;
      // Composed again last: a reference may write a mark of its own after a letter
      // ("u&#776;"); the replacements keep to the positions of the scan.
      w.composingText.emplace(w.replacing->take());
      w.replacing.reset();
    }
    if (!w.composingText->step(chars)) return false;
    result_ = w.composingText->take();
    work_.reset();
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
