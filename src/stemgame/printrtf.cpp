#include "stemgame/printrtf.h"

#include "platform/fonts.h"
#include "stemgame/stemcheck.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include <algorithm>

namespace kv::stemgame {
namespace {
// A printer's resolution is the same on both axes.
double dots(const QPagedPaintDevice& p, int twips) { return twips * p.logicalDpiX() / 1440.0; }

// Where each block of the laid-out `doc` lies (its coordinates).
struct PlacedBlock {
  QTextBlock block;
  QRectF rect;
};
std::vector<PlacedBlock> placedBlocks(const QTextDocument& doc) {
  std::vector<PlacedBlock> blocks;
  const QAbstractTextDocumentLayout* layout = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.isVisible() && b.layout()) blocks.push_back({b, layout->blockBoundingRect(b)});
  return blocks;
}

// Draws the part of `doc` that lies on the page from `top` to `bottom` (its coordinates) on
// `painter`, translated and clipped to the page. Each line is drawn for the one page its top
// lies on: the document's own drawing also draws the last line of a paragraph's earlier page
// for the next, clipped away there, yet in the page's text for copying and searching. A
// paragraph that began on an earlier page is drawn here line by line, the rest as usual.
void drawPage(const QTextDocument& doc, const std::vector<PlacedBlock>& blocks, QPainter& painter, double top,
              double bottom) {
  QAbstractTextDocumentLayout::PaintContext context;
  painter.setPen(context.palette.color(QPalette::Text));  // as the document's drawing has it
  double from = top;
  for (const PlacedBlock& b : blocks) {
    if (b.rect.top() >= top || b.rect.bottom() <= top) continue;
    const QTextLayout* lines = b.block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      const double lineTop = b.rect.top() + line.y();
      if (lineTop >= top && lineTop < bottom) line.draw(&painter, b.rect.topLeft());
    }
    from = std::max(from, b.rect.bottom() + 1);
  }
  if (from >= bottom) return;
  context.clip = QRectF(0, from, doc.pageSize().width(), bottom - 1 - from);
  doc.documentLayout()->draw(&painter, context);
}
}  // namespace

QFont PrintSmallFont() { return mappedFont(QStringLiteral("Arial"), 10); }

std::unique_ptr<QTextDocument> PrintCopy(const QTextDocument& document) {
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->setUndoRedoEnabled(false);
  copy->moveToThread(nullptr);
  return copy;
}

int PrintRTF(QTextDocument& copy, QPagedPaintDevice& printer, int leftMargin, int topMargin, int rightMargin,
             int bottomMargin, const QString& header, const QString& footer, const QFont& smallFont,
             const std::vector<TextRange>& marks) {
  // A document bound to no thread is taken by the one that prints it (its layout is a child).
  if (!copy.thread()) copy.moveToThread(QThread::currentThread());
  MarkRanges(&copy, marks, kRed);  // before the layout: the copy is laid out once
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QRectF paper = printer.pageLayout().fullRectPixels(printer.logicalDpiX());
  const QRectF area(dots(printer, leftMargin), dots(printer, topMargin),
                    paper.width() - dots(printer, leftMargin) - dots(printer, rightMargin),
                    paper.height() - dots(printer, topMargin) - dots(printer, bottomMargin));
  copy.documentLayout()->setPaintDevice(&printer);
  copy.setPageSize(area.size());
  const int pages = qMax(1, copy.pageCount());

  const QFont small(smallFont, &printer);
  const std::vector<PlacedBlock> blocks = placedBlocks(copy);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    const double pageTop = page * area.height();
    painter.save();
    painter.translate(area.left(), area.top() - pageTop);
    painter.setClipRect(QRectF(0, pageTop, area.width(), area.height()));
    drawPage(copy, blocks, painter, pageTop, pageTop + area.height());
    painter.restore();

    painter.setFont(small);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(small, &printer);
    const QString number = QStringLiteral("- %1 -").arg(page + 1);
    painter.drawText(QPointF(area.right() - fm.horizontalAdvance(number), dots(printer, 360) + fm.ascent()), number);
    if (!header.isEmpty())
      painter.drawText(QRectF(0, area.top() / 2.0, paper.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       header);
    if (!footer.isEmpty())
      painter.drawText(
          QRectF(0, area.bottom() + (paper.height() - area.bottom() - fm.height()) / 2.0, paper.width(), fm.height()),
          Qt::AlignHCenter | Qt::AlignTop, footer);
  }
  painter.end();
  return pages;
}

}  // namespace kv::stemgame
