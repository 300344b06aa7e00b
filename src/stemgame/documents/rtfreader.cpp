#include "stemgame/documents/rtfreader.h"

#include "stemgame/documents/rtfscan.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace kv::stemgame {

namespace {

// What a character of a text makes of the box's layout.
enum class TextBreak {
  None,       // a character in its line
  Tab,        // a jump to the next tab stop
  Line,       // ends a line, the paragraph goes on (U+2028; VT, FF and NEL counted alike)
  Paragraph,  // ends a paragraph (LF, CR, U+2029 and the frame marks the box inserts as such)
};

// The break `text[at]` makes; a CR followed by LF makes none (the pair is one paragraph end).
TextBreak BreakAt(QStringView text, qsizetype at) {
  switch (text[at].unicode()) {
    case u'\t':
      return TextBreak::Tab;
    case u'\r':
      return at + 1 < text.size() && text[at + 1] == u'\n' ? TextBreak::None : TextBreak::Paragraph;
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0:  // QTextBeginningOfFrame
    case 0xFDD1:  // QTextEndOfFrame
      return TextBreak::Paragraph;
    case QChar::LineSeparator:
    case u'\v':
    case u'\f':
    case 0x0085:
      return TextBreak::Line;
    default:
      return TextBreak::None;
  }
}

constexpr double kBoxWidthPoints = 150;
// The box's tab stops lie 80 pixels apart: 60 points on a screen of 96 dots an inch.
constexpr double kTabPoints = 60;

// Whether `c` is about as wide as the type is high (an em dash, the characters of East Asian
// scripts), twice what the budget takes a character to be.
bool IsWide(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x2014 || u == 0x2E3A || u == 0x2E3B || (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
         (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
         (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

using rtf_detail::Reader;
using rtf_detail::Run;
using rtf_detail::Runs;

// How much of the file a step reads, and how many characters of runs a step composes or
// measures: a few milliseconds' work.
constexpr int kStepBytes = 64 * 1024;
constexpr qsizetype kStepChars = 32 * 1024;
// The bar: reading the file fills the first part, composing, measuring and writing the rest.
constexpr int kParseShare = 60, kComposedAt = 70, kMeasuredAt = 80, kBarMax = 100;

QTextCharFormat CharFormat(const rtf_detail::Format& format, const std::vector<QColor>& colours) {
  auto colourAt = [&](int index) {
    return index > 0 && index < int(colours.size()) ? colours[size_t(index)] : QColor();
  };
  QTextCharFormat f;
  if (format.bold) f.setFontWeight(QFont::Bold);
  if (format.italic) f.setFontItalic(true);
  if (format.underline) f.setFontUnderline(true);
  // Capitals are a format, as in a word processor: the letters stay as written (a heading in
  // capitals still offers its nouns as nouns), and the box draws each by its own capital, so
  // "ß" stays "ß" and nothing moves.
  if (format.caps)
    f.setFontCapitalization(QFont::AllUppercase);
  else if (format.smallCaps)
    f.setFontCapitalization(QFont::SmallCaps);
  if (format.halfPoints > 0) f.setFontPointSize(format.halfPoints / 2.0);
  const QColor fg = colourAt(format.colour);
  if (fg.isValid()) f.setForeground(fg);
  const QColor bg = colourAt(format.highlight);
  if (bg.isValid()) f.setBackground(bg);
  return f;
}

}  // namespace

LayoutBudget::LayoutBudget(QString text, double points) : text_(std::move(text)), default_(points > 0 ? points : 12) {}

void LayoutBudget::findBreaks(qsizetype from) {
  // The box finds the places to break the lines of each paragraph by Unicode's rules; a
  // paragraph end ends every rule, so several short paragraphs are looked at together. A
  // paragraph longer than a piece is looked at piece by piece, and a seam counts as no place
  // to break (a run is never counted shorter than the box lays it out).
  constexpr qsizetype kShortestPiece = 1 << 14, kLongestPiece = 1 << 20;
  const qsizetype size = text_.size();
  const qsizetype cap = qMin(size, from + kLongestPiece);
  qsizetype end = qMin(cap, from + kShortestPiece);
  while (end < cap && BreakAt(text_, end) != TextBreak::Paragraph) ++end;
  const bool seam = end == cap && end < size;
  if (!seam && end < size) ++end;  // with its paragraph end
  pieceStart_ = from;
  breaks_.assign(size_t(end - from), false);
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text_.constData() + from, end - from);
  for (qsizetype b = lines.toNextBoundary(); b > 0; b = lines.toNextBoundary()) breaks_[size_t(b - 1)] = true;
  if (seam) breaks_.back() = false;
}

bool LayoutBudget::breaksAfter(qsizetype at) {
  if (at < pieceStart_ || at >= pieceStart_ + qsizetype(breaks_.size())) findBreaks(at);
  return breaks_[size_t(at - pieceStart_)];
}

qsizetype LayoutBudget::fit(qsizetype length, double points) {
  if (spent_) return 0;
  const double pt = size(points);
  const double line = pt * 1.2;
  const double perChar = line * (pt * 0.5 / kBoxWidthPoints);
  const double perTab = line * qMin(1.0, kTabPoints / kBoxWidthPoints);
  const double charsPerLine = kBoxWidthPoints / (pt * 0.5);
  const qsizetype start = next_, end = qMin(text_.size(), next_ + length);
  for (qsizetype k = start; k < end; ++k) {
    const TextBreak brk = BreakAt(text_, k);
    if (brk == TextBreak::Line || brk == TextBreak::Paragraph) {
      if (!endLine(points, brk == TextBreak::Paragraph)) {
        // A CR that goes with this LF goes too: alone it would end a paragraph of its own.
        next_ = k > start && text_[k] == u'\n' && text_[k - 1] == u'\r' ? k - 1 : k;
        return next_ - start;
      }
      continue;
    }
    double cost = perChar * double(paragraph_) / kLongParagraphChars;
    ++paragraph_;
    const QChar c = text_[k];
    if (c.isMark()) {
      cost += perChar * double(marks_) / kMarkRunChars;
      ++marks_;
    } else {
      marks_ = 0;
    }
    const bool wide = IsWide(c);
    const int width = wide ? 2 : 1;  // in half the type's size
    const double own = perChar * (wide ? kWideCharCost : 1);
    if (brk == TextBreak::Tab) {
      cost += perTab;
      run_ = 0;
    } else if (breaksAfter(k)) {
      cost += own;
      run_ = 0;
    } else {
      cost += own + perChar * width *
                        (double(run_) / kUnbrokenRunChars + (double(run_) >= charsPerLine ? kUnbrokenLineFactor : 0));
      run_ += width;
    }
    height_ += cost;
    paragraphHeight_ += cost;
    if (height_ > kMaxDocumentHeightPoints || paragraphHeight_ > kMaxParagraphHeightPoints) {
      spent_ = true;
      next_ = k;
      return k - start;
    }
  }
  next_ = end;
  return end - start;
}

bool LayoutBudget::endLine(double points, bool paragraph) {
  const double line = size(points) * 1.2;
  height_ += line;
  paragraphHeight_ += line;
  run_ = 0;
  if (++lines_ > kMaxDocumentParagraphs || height_ > kMaxDocumentHeightPoints ||
      (!paragraph && paragraphHeight_ > kMaxParagraphHeightPoints))
    spent_ = true;
  if (paragraph) {
    paragraph_ = 0;
    paragraphHeight_ = 0;
  }
  return !spent_;
}

qsizetype FittingLength(const QString& text, double points) { return LayoutBudget(text, points).fit(text.size(), 0); }

void BreakLinesAtLineEnds(QString& text) {
  for (QChar& c : text)
    if (BreakAt(QStringView(&c, 1), 0) == TextBreak::Line) c = QChar::LineSeparator;
}

bool LooksLikeRtf(const QByteArray& data) {
  int i = 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t')) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

RtfReading::RtfReading(QByteArray rtf, QTextDocument* document, ProgressSink* progress)
    : rtf_(std::move(rtf)),
      document_(document),
      progress_(progress),
      reader_(std::make_unique<Reader>(rtf_)),
      composer_(std::make_unique<rtf_detail::RunComposer>()) {
  if (progress_) {
    progress_->setMax(kBarMax);
    progress_->setValue(0);
    progress_->setVisible(true);
  }
  if (rtf_.size() > kMaxRtfBytes)
    refuse(RtfRefusal::TooLarge);
  else if (!LooksLikeRtf(rtf_))
    refuse(RtfRefusal::NotRtf);
}

RtfReading::~RtfReading() = default;

bool RtfReading::incomplete() const { return reader_->tooDeep; }

void RtfReading::refuse(RtfRefusal why) {
  refusal_ = why;
  phase_ = Phase::Done;
}

void RtfReading::showProgress(int value) {
  if (progress_ && value > progress_->value()) progress_->setValue(qMin(value, kBarMax));
}

bool RtfReading::step() {
  switch (phase_) {
    case Phase::Parse:
      if (reader_->step(kStepBytes)) endParse();
      showProgress(int(qint64(reader_->position()) * kParseShare / qMax<qint64>(1, rtf_.size())));
      break;
    case Phase::Compose:
      composeSome();
      break;
    case Phase::Gather:
      gatherSome();
      break;
    case Phase::Measure:
      measureSome();
      break;
    case Phase::Write:
      writeSome();
      break;
    case Phase::Done:
      break;
  }
  return phase_ == Phase::Done;
}

// The box lays a paragraph out in a time that grows with the square of its changes of format,
// and nothing can stop it: a file with a paragraph of too many is refused before anything
// else is done with it.
void RtfReading::endParse() {
  int changes = 0;
  for (const Run& run : reader_->runs) {
    if (++changes > kMaxRtfFormatChangesPerParagraph) return refuse(RtfRefusal::TooManyFormatChanges);
    if (run.paragraphEnd) changes = 0;
  }
  phase_ = Phase::Compose;
}

void RtfReading::composeSome() {
  Runs& runs = reader_->runs;
  for (qsizetype chars = 0; next_ < runs.size() && chars < kStepChars; ++next_) {
    chars += runs[next_].text.size() + 1;
    composer_->add(runs, next_);
  }
  showProgress(kParseShare + int(qint64(next_) * (kComposedAt - kParseShare) / qMax<qint64>(1, qint64(runs.size()))));
  if (next_ < runs.size()) return;
  composer_->end(runs);
  next_ = 0;
  phase_ = Phase::Gather;
}

// The text as the budget measures it: the runs one after another, a paragraph separator where
// a paragraph ends.
void RtfReading::gatherSome() {
  const Runs& runs = reader_->runs;
  for (qsizetype chars = 0; next_ < runs.size() && chars < kStepChars; ++next_) {
    all_ += runs[next_].text;
    if (runs[next_].paragraphEnd) all_ += QChar::ParagraphSeparator;
    chars += runs[next_].text.size() + 1;
  }
  if (next_ < runs.size()) return;
  budget_ = std::make_unique<LayoutBudget>(std::move(all_), document_ ? document_->defaultFont().pointSizeF() : 0);
  all_.clear();
  next_ = 0;
  phase_ = Phase::Measure;
}

// What the box shows: the runs up to where the budget runs out, measured piece by piece (a run
// may be longer than a step's piece).
void RtfReading::measureSome() {
  Runs& runs = reader_->runs;
  for (qsizetype chars = 0; next_ < runs.size() && chars < kStepChars;) {
    Run& run = runs[next_];
    const double points = run.format.halfPoints / 2.0;
    const qsizetype fits = budget_->fit(qMin(run.text.size() - measured_, kStepChars - chars), points);
    measured_ += fits;
    chars += fits + 1;
    if (budget_->spent() || (measured_ == run.text.size() && run.paragraphEnd && budget_->fit(1, points) < 1)) {
      // Cut: the run shows as far as it fits, without its paragraph end.
      run.text.truncate(measured_);
      run.paragraphEnd = false;
      shownRuns_ = next_ + 1;
      cut_ = true;
      break;
    }
    if (measured_ < run.text.size()) continue;
    ++next_;
    measured_ = 0;
  }
  if (!cut_) shownRuns_ = next_;
  showProgress(kComposedAt + int(qint64(next_) * (kMeasuredAt - kComposedAt) / qMax<qint64>(1, qint64(runs.size()))));
  if (!cut_ && next_ < runs.size()) return;
  next_ = 0;
  phase_ = Phase::Write;
}

// The text read replaces the document's, a piece at a time, each piece one edit of its own that
// the box lays out as it lays out any other (a screenful at a time, while the window waits for
// input). The history starts with the text read, as with a plain text set whole.
void RtfReading::writeSome() {
  if (!document_) {  // the document went
    phase_ = Phase::Done;
    return;
  }
  const Runs& runs = reader_->runs;
  if (next_ == 0) document_->clear();
  const bool undo = document_->isUndoRedoEnabled();
  document_->setUndoRedoEnabled(false);
  QTextCursor cursor(document_);
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  for (qsizetype chars = 0; next_ < shownRuns_ && chars < kStepChars; ++next_) {
    const Run& run = runs[next_];
    const QTextCharFormat f = CharFormat(run.format, reader_->colours);
    if (next_ == 0) cursor.setCharFormat(f);
    cursor.insertText(run.text, f);
    if (run.paragraphEnd) cursor.insertBlock(QTextBlockFormat(), f);
    chars += run.text.size() + 1;
  }
  cursor.endEditBlock();
  document_->setUndoRedoEnabled(undo);
  showProgress(kMeasuredAt + int(qint64(next_) * (kBarMax - kMeasuredAt) / qMax<qint64>(1, qint64(shownRuns_))));
  if (next_ >= shownRuns_) phase_ = Phase::Done;
}

QString RtfToPlainText(const QByteArray& rtf) {
  if (rtf.size() > kMaxRtfBytes || !LooksLikeRtf(rtf)) return {};
  Reader r(rtf);
  r.parse();
  rtf_detail::RunComposer composer;
  for (size_t k = 0; k < r.runs.size(); ++k) composer.add(r.runs, k);
  composer.end(r.runs);
  QString out;
  for (const Run& run : r.runs) {
    out += run.text;
    if (run.paragraphEnd) out += u'\n';
  }
  return out;
}

}  // namespace kv::stemgame
