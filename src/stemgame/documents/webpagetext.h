#pragma once
// Web pages as plain text for the stem game. The converter knows a handful of tags (TITLE,
// BODY, P, BR, TR, TD, TH, OPTION, OL, UL, LI and comments), lays out paragraphs, list items,
// options and table rows with line breaks, folds white space, breaks lines after about 75
// characters and decodes character entities. Scripts and styles are raw text that shows
// nothing and ends only at its own end tag; the start and end tags of blocks (headings, DIV,
// TABLE, SECTION and the like) and "</p>" end the paragraph, the other blocks of the HTML
// rendering rules the line. Only the text after the BODY tag
// is copied (the title excepted), and only what a browser shows by HTML alone: hidden
// elements, closed dialogs and the bodies of closed details, video fallback and ruby's
// brackets stay out.
#include "platform/progresssink.h"
#include "platform/textcodec.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kv::stemgame {

// Pages larger than this (characters) are not converted: the stem game is for texts a child
// reads, and a scan of a huge file would hold the window for minutes.
constexpr int kMaxPageChars = 32 * 1024 * 1024;

// The rules a page's markup is read by: HTML's, or XML's for a page written as XML
// (`XmlPageText`), where text in a table outside its cells stays where it stands (HTML moves it
// before the table).
enum class PageRules { Html, Xml };

// What a page's body shows a reader: text, nothing at all, or nothing because the page is a
// frameset (its text lies in the files of its frames).
enum class PageContent { Text, Nothing, Frameset };

// The conversion in steps, so a window can run it piece by piece from a timer and stop it
// between two pieces. The progress shows from the start; `finish` hides it.
class PageConversion {
 public:
  explicit PageConversion(QString page, ProgressSink* progress = nullptr, PageRules rules = PageRules::Html);
  ~PageConversion();
  PageConversion(const PageConversion&) = delete;
  PageConversion& operator=(const PageConversion&) = delete;
  // Converts up to `chars` more characters of the page (the replacements run in the last
  // step); true once the text is whole.
  bool step(int chars = 20000);
  // After the last step: hides the progress, gives the text (lines separated by CR LF, no line
  // break added at the end) and, when `outputFile` is not empty, writes the text gathered
  // before the entity replacement pass into it.
  QString finish(const QString& outputFile = QString());
  // After the last step: what the page's body showed.
  PageContent content() const { return content_; }

 private:
  struct Work;
  void outOfMemory();
  std::unique_ptr<Work> work_;
  ProgressSink* progress_;
  QString scanned_, result_;
  bool done_ = false;
  PageContent content_ = PageContent::Text;
};

// One character reference: the characters between "&" and ";". A decimal number (with or
// without "#") up to 255 gives the Windows-1252 character of that code, as browsers read it,
// a larger one or "#x" with hexadecimal digits the Unicode character; every named reference
// of HTML gives its characters (the name as written; the Latin-1 names also in capitals, a
// capital letter where the name holds one). A number that names no character the text box
// can show (a control character, beyond Unicode) gives "" and is logged, or only reported
// through `outOfRange` when that is given (the converter logs all of a page's in one line).
// nullopt: no reference (an unknown name); the page shows it as written.
std::optional<QString> DecodeCharacterReference(const QString& name, bool* outOfRange = nullptr);
// Equal character for character, capital and small letters different.
bool StrEqualBinary(const QString& a, const QString& b);

// One replacement: every occurrence of `find` (capital and small letters alike) becomes `put`;
// where `putCapital` is given, a match holding a capital letter becomes that instead.
struct Replacement {
  QString find;
  QString put;
  QString putCapital;
};
// The list of 69 replacements applied after the scan (entities left in the title or made by
// doubly encoded text, "%20"), in the order they apply.
const std::vector<Replacement>& ReplacementList();

// A stretch [begin, end) of a text.
struct TextSpan {
  qsizetype begin, end;
};

// Applies a list as it reads, item after item over the whole text, but in as few passes over
// the text as give the same result (one for most of the list). `progress` receives the values
// the list's checkpoints stand for (10 .. 60, then 100). Without a list: `ReplacementList()`,
// which runs around the stretches `asWritten` (in order, apart), each part of the text
// between them on its own; those stay as they are.
QString ApplyReplacementList(const QString& text, ProgressSink* progress = nullptr,
                             const std::vector<TextSpan>& asWritten = {});
QString ApplyReplacementList(const QString& text, const std::vector<Replacement>& list,
                             ProgressSink* progress = nullptr);

}  // namespace kv::stemgame
