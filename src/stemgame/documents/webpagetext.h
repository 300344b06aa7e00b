#pragma once
// A web page as plain text for the stem game, in steps a window runs from a timer: the page is
// read as a browser's tokenizer reads it (htmltags.h) and laid out as a browser's text shows
// it (the converter's scan, htmlscan.h): the title on a paragraph of its own, then the body's
// text; paragraphs, blocks, list items with their numbers, options and table rows on lines of
// their own; white space folded, lines broken after about 75 characters, character references
// decoded, and only what a browser shows by HTML alone. The replacement list (htmlentities.h)
// runs over the text last. The page is composed (`text::composed`: a letter and its combining
// mark become the one letter) before it is read, and what it shows once more at the end, for
// the marks that references write.
#include "platform/progresssink.h"

#include <QString>
#include <memory>

namespace kv::stemgame {

class PageDecoding;
class XmlPage;

// Pages larger than this (characters) are not converted: the stem game is for texts a child
// reads, and a scan of a huge file would hold the window for minutes.
constexpr int kMaxPageChars = 32 * 1024 * 1024;

// The rules a page's markup is read by: HTML's, or XML's for a page written as XML
// (`XmlPageText`), where text in a table outside its cells stays where it stands (HTML moves it
// before the table).
enum class PageRules { Html, Xml };

// What a page's body shows a reader: text, nothing at all, or nothing because the page is a
// frameset (its text lies in the files of its frames); or a page written as XML whose entities
// cannot be read (`XmlPage`), which is not read at all.
enum class PageContent { Text, Nothing, Frameset, Unreadable };

// The conversion in steps, so a window can run it piece by piece from a timer and stop it
// between two pieces. The progress shows from the start; `finish` hides it.
class WebPageText {
 public:
  explicit WebPageText(QString page, ProgressSink* progress = nullptr, PageRules rules = PageRules::Html);
  // A page file's bytes, read in the first steps (`PageDecoding`); `size` about its characters.
  WebPageText(std::unique_ptr<PageDecoding> page, qsizetype size, ProgressSink* progress = nullptr);
  // A page written as XML, made into the page the converter reads in the first steps.
  explicit WebPageText(std::unique_ptr<XmlPage> page, ProgressSink* progress = nullptr);
  ~WebPageText();
  WebPageText(const WebPageText&) = delete;
  WebPageText& operator=(const WebPageText&) = delete;
  // Converts up to `chars` more characters of the page in each of its stages that this step
  // reaches (a page file's bytes read or an XML page made, the page composed, the converter's
  // scan, the replacement list, the text composed), so that no step costs more than a few
  // pieces of that size; true once the text is whole.
  bool step(int chars = 20000);
  // After the last step: hides the progress, gives the text (lines separated by CR LF, no line
  // break added at the end) and, when `outputFile` is not empty, writes the text gathered
  // before the entity replacement pass into it.
  QString finish(const QString& outputFile = QString());
  // After the last step: what the page's body showed.
  PageContent content() const { return content_; }

 private:
  struct Work;
  template <typename Page>
  void start(Page page);
  void outOfMemory();
  std::unique_ptr<Work> work_;
  ProgressSink* progress_;
  QString scanned_, result_;
  bool done_ = false;
  PageContent content_ = PageContent::Text;
};

}  // namespace kv::stemgame
