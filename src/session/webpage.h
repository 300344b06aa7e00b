#pragma once
// The web page made from a saved session: every complete tile stands at its canvas place as a
// one-cell table in its colours, and the page's own script lets the reader drag the tiles
// (and the background picture) with the mouse. The page's options are those of the export
// dialog, handed over as they stand when the page is made.
#include "session/htmlwriter.h"

#include <QDate>
#include <QString>

namespace kv {

struct WebPageOptions {
  QString sessionPath;                              // TxtInfile
  QString pagePath;                                 // txtoutfile
  QString title = QStringLiteral("Wortbausteine");  // TextWebTitle
  bool addDate = false;                             // ChkAddDate
  bool tileBorder = true;                           // ChkUseBorder
  // The pressed font-size option: 0..4 give "+1".."+5", 5 (or anything else) no size.
  int fontSize = 5;
  // Colour scheme: 0 "Original" (kind colours), 1 "Benutzerdefiniert", -1 neither pressed.
  int colorScheme = 0;
  quint32 tileBackColor = 0xFFFFFF;  // Picture2
  bool movePicture = false;          // ChkMovePic
  WebBodyOptions body;               // BODY line, picture block, script and drag block
  // The picture file that a name without a folder in body.picturePath stands for ("Stutzen"):
  // the page names the picture beside itself, so the picture is put there. Empty: the
  // picture must already lie where the page names it.
  QString pictureSource;
};

struct WebPageResult {
  bool written = false;
  QString error;     // why the page could not be written
  QString dragList;  // WebDragList, the argument list of the page's drag call
};

// The title with the date behind it: the abbreviated month, two-digit day and four-digit year
// in the language of QLocale() (the system's), joined by its date separator: "Dez.13.2026" on
// a German system, "Dec/13/2026" on an English one that writes "/".
QString webTitle(const QString& title, bool addDate, const QDate& date);

// Writes the page. Failures within the page (a tile count that is no number, a tile of
// unknown kind) are logged and the page goes on; a page that cannot be written is reported
// in the result and nothing is left at its place. A page whose picture the browser would not
// find is not written either: a picture named by a relative path is looked for from the
// page's folder, and `pictureSource` is copied there first, never over a different file.
// The copy goes again when the page cannot be written.
WebPageResult buildWebPage(const WebPageOptions& o, const QDate& today);

// The closing message shown to the learner: "Die Datei wurde gespeichert als ..." only when
// the page was written.
void reportWebPage(const WebPageOptions& o, const WebPageResult& r, QWidget* owner);

}  // namespace kv
