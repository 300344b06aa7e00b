#pragma once
// Character references and the replacement list that runs over a converted page's text; and
// what the converter shares with them (one log line for the references of a page that stand
// for no character, the legacy names a page may write without ";").
#include "platform/progresssink.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

namespace kv::stemgame {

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

// The replacement list run over a text in steps, for a window that converts a page piece by
// piece from a timer: what `ApplyReplacementList` gives, each step reading on by about the
// characters it is given. `progress` receives the values of the list's checkpoints once it
// is done.
class ReplacementRun {
 public:
  // The shipped list, around the stretches `asWritten` (see below).
  explicit ReplacementRun(QString text, ProgressSink* progress = nullptr, std::vector<TextSpan> asWritten = {});
  ReplacementRun(QString text, const std::vector<Replacement>& list, ProgressSink* progress = nullptr,
                 std::vector<TextSpan> asWritten = {});
  ~ReplacementRun();
  ReplacementRun(const ReplacementRun&) = delete;
  ReplacementRun& operator=(const ReplacementRun&) = delete;
  // Replaces in up to `chars` more characters; true once the list has run over the whole text.
  bool step(qsizetype chars);
  // After the last step: the text replaced.
  QString take();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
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

namespace kv::stemgame::html_detail {

// The length of the longest name a character reference may have.
int longestEntityName();

// One line for `count` references without a character (none for 0): a page may hold millions.
void logOutOfRange(long long count);

// The longest legacy name that `text` begins with, as a browser reads "&copy 2024" or
// "&notit;" in a page's text: its length (0 for none) and, in `decoded`, its characters.
qsizetype legacyReference(QStringView text, QString* decoded);

}  // namespace kv::stemgame::html_detail
