#include "stemgame/htmltotext.h"

#include "stemgame/htmlentities.h"

#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/steppedwork.h"
#include "platform/textcodec.h"
#include "platform/vb.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <new>
#include <optional>

namespace kv::stemgame {

// Named rather than unnamed: the stepped conversion below keeps a converter as a member.
namespace html_detail {

const QString kCrLf = QStringLiteral("\r\n");

// "X", or "X" followed by a blank and more.
bool named(const QString& upper, QLatin1String x) {
  return upper.size() >= x.size() && upper.startsWith(x) && (upper.size() == x.size() || upper.at(x.size()) == u' ');
}

// The tag's name is `name` (in capitals), followed by nothing, white space or "/", as browsers
// read names; the raw-text and block elements use it, so "<div\n class=...>" counts too.
bool nameIs(QStringView upper, QLatin1String name) {
  if (!upper.startsWith(name)) return false;
  if (upper.size() == name.size()) return true;
  const QChar next = upper.at(name.size());
  return next.unicode() <= 32 || next == u'/';
}

// Elements whose start and end tags end the paragraph, so that the words of two blocks never
// meet ("Igel</h2><p>Der" is "Igel", an empty line, "Der"); "</p>" does the same.
const QLatin1String kBlocks[] = {
    QLatin1String("H1"),       QLatin1String("H2"),         QLatin1String("H3"),     QLatin1String("H4"),
    QLatin1String("H5"),       QLatin1String("H6"),         QLatin1String("DIV"),    QLatin1String("BLOCKQUOTE"),
    QLatin1String("SECTION"),  QLatin1String("ARTICLE"),    QLatin1String("HEADER"), QLatin1String("FOOTER"),
    QLatin1String("NAV"),      QLatin1String("ASIDE"),      QLatin1String("MAIN"),   QLatin1String("ADDRESS"),
    QLatin1String("FIGURE"),   QLatin1String("FIGCAPTION"), QLatin1String("PRE"),    QLatin1String("HR"),
    QLatin1String("DL"),       QLatin1String("DT"),         QLatin1String("DD"),     QLatin1String("FORM"),
    QLatin1String("FIELDSET"), QLatin1String("TABLE")};

bool isBlock(QStringView upperName) {
  return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](QLatin1String b) { return nameIs(upperName, b); });
}

class Converter {
 public:
  Converter(const QString& page, ProgressSink* p) : t_(page), n_(int(page.size())), p_(p) {
    out_.reserve(n_ + n_ / 8 + 16);
  }

  // Scans up to `chars` more characters; true once the scan is over (the page's end, or a
  // tag left open at its end).
  bool scan(int chars) {
    for (int budget = chars; i_ < n_ && budget > 0; --budget) {
      ++steps_;
      if (steps_ % 10 == 0 && p_) p_->setValue(p_->value() + 1);
      const QChar c = t_[i_];
      const bool goOn = (c == u'<' && !comment_) ? tag(i_) : character(i_);
      if (!goOn) {
        i_ = n_;
        break;
      }
      ++i_;
    }
    return i_ >= n_;
  }

  QString result() const { return out_; }
  // Numeric entities above 255 met in the body (each gives nothing).
  long long outOfRange() const { return outOfRange_; }

 private:
  // Whatever is written goes after the paragraph end a block left pending, and takes the
  // place of a blank left pending (text asks for that blank first: `partWords`).
  void write(const QString& s) {
    flushParagraph();
    blankPending_ = false;
    out_ += s;
  }
  void write(QChar c) {
    flushParagraph();
    blankPending_ = false;
    out_ += c;
  }
  void textWritten() { blank_ = brk_ = para_ = false; }
  // Text of the page (a reference's characters: possibly none).
  void writeText(const QString& s) {
    if (s.isEmpty()) {
      textWritten();
      return;
    }
    partWords();
    write(s);
    wroteText_ = true;
    textWritten();
    addColumn(int(s.size()));
  }
  void writeText(QChar c) { writeText(QString(c)); }
  void addColumn(int k) { column_ = qint16(column_ + k); }

  // Reads the tag at i ("<"), looks at the white space after it and carries out its action.
  // i ends on the tag's ">" (or on the last "-" of "<!--"). False: the conversion ends.
  bool tag(int& i) {
    QString text;
    int k = i + 1;
    bool bang = false;
    for (;;) {
      if (k >= n_ - 1) return false;  // a tag not closed before the end
      const QChar c = t_[k];
      if (c != u'>') {
        text += c;
        ++k;
      }
      if (c == u'>' || k >= n_ - 1) break;
      if (text == QLatin1String("!--")) {
        bang = true;
        break;
      }
    }
    // After "<!--" the next pass reads the character right behind it: an empty comment
    // "<!---->" then closes at once instead of hiding the page up to the next "-->".
    i = bang ? k - 1 : k;
    text = text::trimBlanks(text);
    // White space after "<!--" or a script's or style's start tag lies inside it.
    if (!whiteSpaceAfter(i, !bang && rawTextEnd(text::ucase(text)).isEmpty())) return false;
    return act(text, i);
  }

  // Only sets the blank flag; white space is read again as text by the next passes. White
  // space that the flag leaves out (before a tag, or ending in a line break) still parts two
  // words that come to stand on one line: "<b>fett</b> <i>kursiv</i>", "<a>Start</a>\nText".
  bool whiteSpaceAfter(int i, bool partsWords) {
    int k = i + 1;
    if (k >= n_) return false;
    if (t_[k].unicode() > 32) return true;
    bool lastBlank = false;
    while (k < n_ && t_[k].unicode() <= 32) {
      lastBlank = t_[k] == u' ';
      ++k;
    }
    // Only white space up to the end: nothing more can be written. A last character that is
    // not white space is text and stays.
    if (k >= n_) return false;
    blank_ = t_[k] == u'<' ? true : !lastBlank;
    if (blank_ && partsWords) blankPending_ = true;
    return true;
  }

  // Before text: the blank that white space left out between two tags, unless a line break
  // or the paragraph's end comes first or the line already ends in white space.
  void partWords() {
    if (!blankPending_) return;
    blankPending_ = false;
    if (paraPending_ || out_.isEmpty()) return;
    const QChar last = out_.back();
    if (last == u' ' || last == u'\n' || last == u'\t') return;
    write(u' ');
    addColumn(1);
    if (column_ >= 75) {
      write(kCrLf);
      column_ = 0;
    }
  }

  // False: the conversion ends (a script or style without its end tag).
  bool act(const QString& text, int& i) {
    const QString up = text::ucase(text);
    if (up.startsWith(u'/')) {
      closing(text::ucase(RemoveAllSpaces(text)));
      return true;
    }
    if (up.startsWith(QLatin1String("TITLE"))) {
      int k = i + 1;
      // The title's references decode as the body's do.
      while (k < n_ - 1 && t_[k] != u'<') {
        QString decoded;
        const int semi = t_[k] == u'&' ? reference(k, &decoded) : -1;
        if (semi < 0) {
          write(t_[k++]);
          continue;
        }
        write(decoded);
        k = semi + 1;
      }
      write(kCrLf + kCrLf);
      column_ = 0;
      para_ = true;
      i = k - 1;
    } else if (up.startsWith(QLatin1String("BODY"))) {
      body_ = true;
    } else if (named(up, QLatin1String("P"))) {
      endParagraph();
    } else if (named(up, QLatin1String("TR"))) {
      shortRow_ = measureRow(i + 1);
      // A row right after a paragraph end (the table's own) begins on the line that end
      // left: its break, and a long row's break before its first cell, would each add an
      // empty line.
      rowAtLineStart_ = para_ || paraPending_;
      if (!rowAtLineStart_) write(kCrLf);
      column_ = 0;
      brk_ = true;
      cell_ = false;
    } else if (named(up, QLatin1String("TD")) || named(up, QLatin1String("TH"))) {
      if (shortRow_) {
        if (cell_) write(QStringLiteral("   "));
      } else if (cell_ || !rowAtLineStart_) {
        write(kCrLf);
        brk_ = true;
      }
      cell_ = true;
    } else if (nameIs(up, QLatin1String("BR"))) {
      // "<br/>" and "<br clear=all>" break the line too: pages written as XHTML use them for
      // every line break, and words on both sides must not meet.
      if (content_ && !brk_) {
        write(kCrLf);
        column_ = 0;
        brk_ = true;
      }
    } else if (named(up, QLatin1String("OPTION"))) {
      write(kCrLf + u'\t');
      column_ = 0;
    } else if (const QLatin1String end = rawTextEnd(up); !end.isEmpty()) {
      return skipRawText(end, i);
    } else if (up.startsWith(QLatin1String("!--"))) {
      if (body_) comment_ = true;
    } else if (named(up, QLatin1String("OL"))) {
      ordered_ = true;
      write(kCrLf + kCrLf);
      column_ = 0;
    } else if (named(up, QLatin1String("UL"))) {
      unordered_ = true;
      write(kCrLf + kCrLf);
      column_ = 0;
    } else if (named(up, QLatin1String("LI"))) {
      write(kCrLf);
      column_ = 0;
      if (ordered_) {
        orderedCount_ = qint16(orderedCount_ + 1);
        write(QString::number(orderedCount_) + QStringLiteral(". "));
      } else if (unordered_) {
        unorderedCount_ = qint16(unorderedCount_ + 1);
        write(QString::number(unorderedCount_) + QStringLiteral(". "));
      } else {
        write(QString(QChar(0x2022)) + u' ');
      }
      addColumn(2);
    } else if (isBlock(up)) {
      blockEnd();
    }
    return true;
  }

  // The end tag of a script or style that `up` starts; empty for any other tag.
  static QLatin1String rawTextEnd(const QString& up) {
    if (nameIs(up, QLatin1String("SCRIPT"))) return QLatin1String("</SCRIPT");
    if (nameIs(up, QLatin1String("STYLE"))) return QLatin1String("</STYLE");
    return QLatin1String();
  }

  // Scripts and styles are raw text, as browsers read them: nothing inside is a tag, a
  // comment or a reference ("if (a < b)" opens no tag), and only their own end tag, in any
  // case, ends them. i moves to just before that end tag, which the next pass reads. False:
  // the end tag is missing, and the rest of the page belongs to the element.
  bool skipRawText(QLatin1String endTag, int& i) const {
    for (int from = i + 1;;) {
      const int at = t_.indexOf(endTag, from, Qt::CaseInsensitive);
      if (at < 0) return false;
      const int after = at + int(endTag.size());
      // "</scripts>" is text inside a script; the end tag's name stops at white space, "/" or ">".
      if (after >= n_ || t_[after].unicode() <= 32 || t_[after] == u'/' || t_[after] == u'>') {
        i = at - 1;
        return true;
      }
      from = at + 1;
    }
  }

  // P, and the end of a list: the paragraph ends here.
  void endParagraph() {
    if (!content_ || para_) return;
    paraPending_ = true;
    flushParagraph();
  }
  // The start or end of a block: the paragraph ends before anything more is written, so a
  // page neither starts nor ends with empty lines for its blocks.
  void blockEnd() {
    if (wroteText_ && !para_) paraPending_ = true;
  }
  void flushParagraph() {
    if (!paraPending_) return;
    paraPending_ = false;
    out_ += kCrLf + kCrLf;
    column_ = 0;
    para_ = true;
  }

  void closing(const QString& up) {
    if (content_ && up.startsWith(QLatin1String("/OL"))) {
      ordered_ = false;
      endParagraph();
      orderedCount_ = 0;
    } else if (content_ && up.startsWith(QLatin1String("/UL"))) {
      unordered_ = false;
      endParagraph();
      unorderedCount_ = 0;
    } else if (nameIs(QStringView(up).mid(1), QLatin1String("P")) || isBlock(QStringView(up).mid(1))) {
      blockEnd();
    }
  }

  // Whether the row that starts at k goes on one line: its cells hold fewer than 65
  // characters in all and no paragraph or line break. The row ends at the next "<tr",
  // "</tr" or "</table", a cell at the next "<td", "<th" or "<tr" as well as at its "</td":
  // pages that leave the end tags out (as HTML allows) are measured row by row, so every
  // character is read by one measure only. A table left open up to the end of the page is
  // measured up to there (the rest of the page is still converted).
  bool measureRow(int k) const {
    int count = 0;
    bool inCell = false;
    while (k < n_ && count < 65) {
      if (t_[k] != u'<') {
        if (inCell) ++count;
        ++k;
        continue;
      }
      const int e = t_.indexOf(u'>', k + 1);
      if (e < 0) break;
      const QStringView tag = QStringView(t_).mid(k + 1, e - k - 1);
      k = e + 1;
      if (tagIs(tag, u"TR") || tagIs(tag, u"/TR") || tagIs(tag, u"/TABLE")) break;
      if (tagIs(tag, u"TD") || tagIs(tag, u"TH")) {
        inCell = true;
        continue;
      }
      if (!inCell) {
        if (tagIs(tag, u"TABLE")) return false;
        continue;
      }
      if (tagIs(tag, u"/TD")) {
        inCell = false;
      } else if (tagNamed(tag, u"P") || tagNamed(tag, u"BR")) {
        count = 66;
      }
    }
    return count < 65;
  }

  // The tag's name (blanks ignored before it and inside a closing tag's "/ name") is `name`,
  // followed by nothing or by a character that cannot continue a name.
  static bool tagIs(QStringView tag, QStringView name) {
    int i = 0, j = 0;
    const int n = int(tag.size());
    while (i < n && tag[i] == u' ') ++i;
    while (j < name.size()) {
      if (i < n && tag[i] == u' ' && j > 0 && name[j - 1] == u'/') {
        ++i;
        continue;
      }
      if (i >= n || tag[i].toUpper() != name[j]) return false;
      ++i;
      ++j;
    }
    return i == n || !tag[i].isLetterOrNumber();
  }
  // Named as the tag actions name tags: the name alone or followed by a blank.
  static bool tagNamed(QStringView tag, QStringView name) {
    return tag.size() >= name.size() && tag.first(name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
           (tag.size() == name.size() || tag[name.size()] == u' ');
  }

  void whiteAsBlank() {
    if (blank_) return;
    if (!comment_) write(u' ');
    blank_ = true;
    addColumn(1);
    if (column_ >= 75) {
      write(kCrLf);
      column_ = 0;
    }
  }

  // A character that does not start a tag. False: the conversion ends.
  bool character(int& i) {
    if (!body_) return true;
    const QChar c = t_[i];
    if (c == u'<') return true;
    if (c == u' ') {
      whiteAsBlank();
      return true;
    }
    if (c == u'-') {
      // Inside a comment a dash always looks for the comment's end, also before any content,
      // so that an early empty comment cannot hide the page.
      if (comment_) return commentEnd(i);
      if (!content_) return true;
      writeText(c);
      return true;
    }
    if (c == u'&') {
      entity(i);
      return true;
    }
    content_ = true;
    const ushort code = c.unicode();
    if (code < 31) {
      whiteAsBlank();
    } else if (code > 31 && !comment_) {
      writeText(c);
    }
    return true;
  }

  bool commentEnd(int& i) {
    int k = i;
    for (;;) {
      const int e = t_.indexOf(u'>', k);
      if (e < 0) return false;  // a comment without an end hides the rest
      // The stretch from the dash to this ">", blanks left out, ends with "-->"?
      int j = e - 1;
      int dashes = 0;
      while (j >= i && dashes < 2) {
        if (t_[j] == u' ') {
          --j;
          continue;
        }
        if (t_[j] != u'-') break;
        ++dashes;
        --j;
      }
      if (dashes == 2) {
        comment_ = false;
        i = e;
        return true;
      }
      k = e + 1;
    }
  }

  // The reference that starts at i ("&"): the position of its ";" and its characters, or -1
  // where the text is no reference the page's reader would see as one (it then stands as
  // written). Up to 7 characters after the "&" anything may stand before the ";" ("&#
  // 65;"); beyond, only a name's letters and digits, up to the longest name.
  int reference(int i, QString* decoded) {
    int semi = -1;
    for (int k = i + 1; k <= i + kLongestEntityName + 1 && k < n_; ++k) {
      const QChar d = t_[k];
      if (d == u';') {
        semi = k;
        break;
      }
      if (d == u'&') break;
      if (k > i + 7 && !(d.unicode() < 128 && (d.isLetterOrNumber() || d == u'#'))) break;
    }
    if (semi < 0) return -1;
    bool outOfRange = false;
    const auto s = DecodeCharacterReference(t_.mid(i + 1, semi - i - 1), &outOfRange);
    if (!s) return -1;
    // Comments show nothing, so nothing in them is worth a log line.
    if (outOfRange && !comment_) ++outOfRange_;
    *decoded = *s;
    return semi;
  }

  void entity(int& i) {
    QString s;
    const int semi = reference(i, &s);
    if (semi >= 0) {
      i = semi;
      if (!comment_) writeText(s);
      return;
    }
    if (!comment_) writeText(u'&');
  }

  const QString& t_;
  const int n_;
  ProgressSink* p_;
  int i_ = 0;
  long long steps_ = 0;
  QString out_;
  bool body_ = false, content_ = false, comment_ = false, wroteText_ = false;
  bool blank_ = false, brk_ = false, para_ = false, paraPending_ = false, blankPending_ = false;
  qint16 column_ = 0;
  bool ordered_ = false, unordered_ = false;
  qint16 orderedCount_ = 0, unorderedCount_ = 0;
  bool shortRow_ = false, cell_ = false, rowAtLineStart_ = false;
  long long outOfRange_ = 0;
};

}  // namespace html_detail

using namespace html_detail;

struct PageConversion::Work {
  Work(QString p, ProgressSink* progress) : page(std::move(p)), conv(page, progress) {}
  QString page;
  Converter conv;
};

PageConversion::PageConversion(QString page, ProgressSink* progress) : progress_(progress) {
  if (progress_) {
    progress_->setMax(vb::cint(page.size() / 10.0));
    progress_->setValue(0);
    progress_->setVisible(true);
  }
  try {
    work_ = std::make_unique<Work>(std::move(page), progress);
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
}

PageConversion::~PageConversion() = default;

void PageConversion::outOfMemory() {
  work_.reset();
  scanned_.clear();
  result_.clear();
  done_ = true;
  standardMessage(QString::fromUtf8("Für diese Webseite reicht der Speicher nicht."), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
}

bool PageConversion::step(int chars) {
  if (done_) return true;
  try {
    if (!work_->conv.scan(chars)) return false;
    logOutOfRange(work_->conv.outOfRange());
    scanned_ = work_->conv.result();
    work_.reset();
    result_ = ApplyReplacementList(scanned_, progress_);
    done_ = true;
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
  return true;
}

QString PageConversion::finish(const QString& outputFile) {
  if (progress_) progress_->setVisible(false);
  if (!outputFile.isEmpty()) text::writeTextAtomic(outputFile, scanned_ + kCrLf);
  return result_;
}

QString HTML2Text(const QString& pageText, const QString& outputFile, ProgressSink* progress) {
  PageConversion conv(pageText, progress);
  SteppedWork::runToEnd([&conv] { return conv.step(); });
  return conv.finish(outputFile);
}

}  // namespace kv::stemgame
