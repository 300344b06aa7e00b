// The web-page converter lays out tables: rows, cells, and the text a browser moves before a table.
#include "stemgame/documents/htmlscan.h"

#include <QLatin1String>
#include <QStringView>
#include <utility>

namespace kv::stemgame::html_detail {

namespace {

// Raw text that shows (a text field's, an XMP's, a title's) is a cell's text; a script's or a
// style's shows nothing.
bool rawTextShows(QStringView element) {
  return isAnyOf(TagName{false, element}, {"TITLE", "XMP", "TEXTAREA", "PLAINTEXT"});
}

}  // namespace

void Converter::startRow(int i) {
  shortRow_ = measureRow(i + 1);
  // A row right after a paragraph end (the table's own), or at the page's start, begins on
  // the line that end left: its break, and a long row's break before its first cell, would
  // each add an empty line.
  rowAtLineStart_ = para_ || paraPending_ || linePending_ || (out_.isEmpty() && marker_.isEmpty());
  if (!rowAtLineStart_) write(kCrLf);
  column_ = 0;
  cell_ = false;
}

void Converter::startCell() {
  if (shortRow_) {
    if (cell_ && !linePending_) write(QStringLiteral("   "));
  } else if (cell_ || !rowAtLineStart_) {
    write(kCrLf);
  }
  cell_ = true;
}

void Converter::beginTable() {
  if (tables_.empty() || tables_.back().place != NotBegun) return;
  Table& table = tables_.back();
  table.at = out_.size();
  table.breaksBefore = paraPending_ ? 2 : linePending_ ? 1 : 0;
  blockEnd();
  table.place = NoCell;
}

void Converter::foster(const QString& s) {
  QString& kept = tables_.back().foster;
  if (blankPending_ && !kept.isEmpty() && !kept.endsWith(u' ')) kept += u' ';
  blankPending_ = false;
  kept += s;
  wroteText_ = true;
  textWritten();
}

void Converter::endTable() {
  const Table table = std::move(tables_.back());
  tables_.pop_back();
  if (table.foster.isEmpty()) return;
  const qsizetype moved = out_.size() - table.at;
  if (moved > fosterBudget_) {
    lineEnd();
    write(table.foster);
    textWritten();
    return;
  }
  fosterBudget_ -= moved;
  int written = 0;
  for (qsizetype e = table.at; written < 2 && e >= 2 && out_[e - 1] == u'\n' && out_[e - 2] == u'\r'; e -= 2) ++written;
  QString before, after;
  if (table.at > 0)
    for (int k = written; k < table.breaksBefore; ++k) before += kCrLf;
  // The table's paragraph end, where nothing before the table asked for it (a title); at the
  // page's start its first row's line end.
  if (table.at < out_.size() && out_[table.at] != u'\r') after = table.at == 0 ? kCrLf : kCrLf + kCrLf;
  const QString moving = before + table.foster + after;
  out_.insert(table.at, moving);
  // The raw text and the items' waiting numbers written after the table's start move with it (no
  // more of them than characters were moved).
  for (auto span = asWritten_.rbegin(); span != asWritten_.rend() && span->begin >= table.at; ++span) {
    span->begin += moving.size();
    span->end += moving.size();
  }
  for (auto number = waiting_.rbegin(); number != waiting_.rend() && number->at >= table.at; ++number)
    number->at += moving.size();
}

bool Converter::measureRow(int k) const {
  // A row of more markup than any page's row holds is laid out as a long one: the measure is
  // one step of the conversion, and stays short on a page of any size.
  constexpr qsizetype kMeasuredChars = 1 << 20;
  int count = 0;
  bool inCell = false;
  for (Tokens tokens(t_, k); !tokens.atEnd() && count < 65;) {
    if (tokens.position() - k > kMeasuredChars) return false;
    const Token token = tokens.next();
    if (token.kind == Token::Text || (token.kind == Token::RawText && rawTextShows(token.name))) {
      if (inCell) count += int(qMin<qsizetype>(token.end - token.begin, 65));
      continue;
    }
    // Comments, and raw text that shows nothing (a script's, a style's).
    if (token.kind != Token::Tag) continue;
    if (!token.complete) break;
    const TagName tag{token.closing, token.name};
    const bool open = !tag.closing;
    if (tag.is(QLatin1String("TR")) || (tag.closing && tag.is(QLatin1String("TABLE")))) break;
    if (open && (tag.is(QLatin1String("TD")) || tag.is(QLatin1String("TH")))) {
      inCell = true;
      continue;
    }
    if (!inCell) {
      if (open && tag.is(QLatin1String("TABLE"))) return false;
      continue;
    }
    if (tag.closing && tag.is(QLatin1String("TD"))) {
      inCell = false;
    } else if (open && (tag.is(QLatin1String("P")) || tag.is(QLatin1String("BR")))) {
      count = 66;
    }
  }
  return count < 65;
}

}  // namespace kv::stemgame::html_detail
