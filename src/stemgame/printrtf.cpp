#include "stemgame/printrtf.h"

#include "platform/fonts.h"
#include "stemgame/stemcheck.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <QThread>

namespace kv::stemgame {
namespace {
// A printer's resolution is the same on both axes.
double dots(const QPagedPaintDevice& p, int twips) { return twips * p.logicalDpiX() / 1440.0; }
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
  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    painter.save();
    painter.translate(area.left(), area.top() - page * area.height());
    copy.drawContents(&painter, QRectF(0, page * area.height(), area.width(), area.height()));
    painter.restore();

    painter.setFont(small);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(small, &printer);
    const QString number = QStringLiteral("- %1 -").arg(page + 1);
    painter.drawText(QPointF(area.right() - fm.horizontalAdvance(number), dots(printer, 360) + fm.ascent()), number);
    if (!header.isEmpty())
      painter.drawText(QRectF(0, area.top() / 2.0, paper.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, header);
    if (!footer.isEmpty())
      painter.drawText(QRectF(0, area.bottom() + (paper.height() - area.bottom() - fm.height()) / 2.0, paper.width(), fm.height()),
                       Qt::AlignHCenter | Qt::AlignTop, footer);
  }
  painter.end();
  return pages;
}

}  // namespace kv::stemgame
