#pragma once
// Printing the stem game's document page by page with a page number ("- 1 -"), a header and a
// footer on each page. Margins are twips (1440 to the inch), measured from the paper's edges.
//
// The pages of a long text take a while to lay out and paint, so they can be made off the UI
// thread: the copy to print is taken on the UI thread (PrintCopy), the pages are made from it
// on any one thread (PrintRTF).
#include "stemgame/stemmarking.h"

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace kv::stemgame {

// A copy of `document` to print, not laid out yet and bound to no thread: the thread that
// prints it takes it.
std::unique_ptr<QTextDocument> PrintCopy(const QTextDocument& document);

// Prints `copy` (from PrintCopy) on `printer`, the stems in `marks` white on red, the page
// numbers, header and footer in `small`. The margins count from the paper's edges: a printer is set to its full page
// (`QPrinter::setFullPage`) before. Returns the number of pages printed, 0 when the printer
// could not be started. Touches nothing else, so it may run on a worker thread.
int PrintRTF(QTextDocument& copy, QPagedPaintDevice& printer, int leftMargin, int topMargin, int rightMargin,
             int bottomMargin, const QString& header, const QString& footer, const QFont& small,
             const std::vector<TextRange>& marks);

// The font of the page numbers, the header and the footer.
QFont PrintSmallFont();

}  // namespace kv::stemgame
