#pragma once
// Web pages a browser saved whole in one file (MHTML, ".mhtml" or ".mht"): a MIME message whose
// parts are the page itself and its pictures, styles and frames. The stem game reads the page's
// part through the web-page reader and never shows the message itself.
#include "stemgame/documents/webpagetext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kv::stemgame {

// True for data that begins as such an archive: message headers (after blank lines) whose
// Content-Type is multipart/related.
bool LooksLikeWebArchive(QByteArrayView data);

// The page an archive holds, as text for the web-page reader: its first HTML part (in a
// multipart/related message, or the message itself when it is one page), its transfer encoding
// (quoted-printable, base64, 7bit, 8bit, binary) undone, read in the charset its Content-Type
// names where it names one a browser knows, else as a page file is read (DecodePage; an XHTML
// part as an XML page is read, XmlPageText). nullopt
// when the archive holds no such part, or its XHTML part's entities cannot be read. The page is never larger than the
// archive. `rules`, where given, receives the rules the page is read by (XML's for an XHTML part).
std::optional<QString> WebArchivePage(const QByteArray& archive, PageRules* rules = nullptr);

}  // namespace kv::stemgame
