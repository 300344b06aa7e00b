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

bool parsed(const QByteArray& rtf, Reader& r) {
  if (rtf.size() > kMaxRtfBytes || !LooksLikeRtf(rtf)) return false;
  r.parse();
  return true;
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

bool ReadRtf(const QByteArray& rtf, QTextDocument* document, RtfRefusal* why, bool* cut, bool* incomplete) {
  if (cut) *cut = false;
  if (incomplete) *incomplete = false;
  auto refuse = [why](RtfRefusal reason) {
    if (why) *why = reason;
    return false;
  };
  if (why) *why = RtfRefusal::None;
  if (!document) return false;
  if (rtf.size() > kMaxRtfBytes) return refuse(RtfRefusal::TooLarge);
  Reader r(rtf);
  if (!parsed(rtf, r)) return refuse(RtfRefusal::NotRtf);
  int changes = 0;
  for (const auto& run : r.runs) {
    if (++changes > kMaxRtfFormatChangesPerParagraph) return refuse(RtfRefusal::TooManyFormatChanges);
    if (run.paragraphEnd) changes = 0;
  }
  document->clear();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  auto colourAt = [&](int index) {
    return index > 0 && index < int(r.colours.size()) ? r.colours[size_t(index)] : QColor();
  };
  bool first = true;
  QString all;
  for (const auto& run : r.runs) {
    all += run.text;
    if (run.paragraphEnd) all += QChar::ParagraphSeparator;
  }
  LayoutBudget budget(std::move(all), document->defaultFont().pointSizeF());
  for (const auto& run : r.runs) {
    const double points = run.format.halfPoints / 2.0;
    const qsizetype fits = budget.fit(run.text.size(), points);
    QTextCharFormat f;
    if (run.format.bold) f.setFontWeight(QFont::Bold);
    if (run.format.italic) f.setFontItalic(true);
    if (run.format.underline) f.setFontUnderline(true);
    // Capitals are a format, as in a word processor: the letters stay as written (a heading in
    // capitals still offers its nouns as nouns), and the box draws each by its own capital, so
    // "ß" stays "ß" and nothing moves.
    if (run.format.caps)
      f.setFontCapitalization(QFont::AllUppercase);
    else if (run.format.smallCaps)
      f.setFontCapitalization(QFont::SmallCaps);
    if (run.format.halfPoints > 0) f.setFontPointSize(run.format.halfPoints / 2.0);
    const QColor fg = colourAt(run.format.colour);
    if (fg.isValid()) f.setForeground(fg);
    const QColor bg = colourAt(run.format.highlight);
    if (bg.isValid()) f.setBackground(bg);
    if (first) {
      cursor.setCharFormat(f);
      first = false;
    }
    cursor.insertText(fits < run.text.size() ? run.text.left(fits) : run.text, f);
    if (budget.spent()) break;
    if (run.paragraphEnd) {
      if (budget.fit(1, points) < 1) break;
      cursor.insertBlock(QTextBlockFormat(), f);
    }
  }
  if (cut) *cut = budget.spent();
  if (incomplete) *incomplete = r.tooDeep;
  cursor.endEditBlock();
  return true;
}

QString RtfToPlainText(const QByteArray& rtf) {
  Reader r(rtf);
  if (!parsed(rtf, r)) return {};
  QString out;
  for (const auto& run : r.runs) {
    out += run.text;
    if (run.paragraphEnd) out += u'\n';
  }
  return out;
}

}  // namespace kv::stemgame
