#pragma once
// Printing the stem game's document page by page with a page number ("- 1 -"), a header and a
// footer on each page. Margins are twips (1440 to the inch), measured from the paper's edges.
#include "stemgame/stemmarking.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace kv::stemgame {

// Prints `document` on `printer` (a copy is laid out, the document stays as it is), the
// stems in `marks` white on red. The margins count from the paper's edges: a printer is set
// to its full page (`QPrinter::setFullPage`) before. Returns the number of pages printed, 0 when the printer
// could not be started.
int PrintRTF(const QTextDocument& document, QPagedPaintDevice& printer, int leftMargin, int topMargin,
             int rightMargin, int bottomMargin, const QString& header, const QString& footer,
             const std::vector<TextRange>& marks = {});

}  // namespace kv::stemgame
