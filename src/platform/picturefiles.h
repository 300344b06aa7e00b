#pragma once
// The picture files the program takes wherever a learner or teacher chooses one (the canvas
// background, the web page's picture): PNG, JPEG, GIF and BMP, the formats both Qt and every
// browser show. One list, so a file one chooser offers is never refused by another.
#include <QString>

namespace kv::pictures {

// The open dialog's filter ("caption|patterns|..."): all pictures first, then each format.
QString dialogFilter();
// Whether a file's extension (the text after its last ".", any case) names one of them.
bool isPictureExtension(const QString& extension);
// What a box says when a dropped file is no such picture ("Dieses Bild hat das Format: " and
// the extension as the file has it).
QString wrongFormatText(const QString& extension);
// That box's title.
QString wrongFormatTitle();

}  // namespace kv::pictures
