#pragma once
// Small pieces the stem game's windows share: layout in twips, the information box, the tips
// and the colours of the boxes.
#include "boxes/boxes.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "platform/convert.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace kv::stemgame::sarnol {

// A length laid out in twips, in whole pixels.
inline int px(int twips) { return convert::twipsToPixelsRounded(twips); }

// The tips of the text box and the stem list, and of the word list (when tips are on).
inline const QString kRightClickTip = QString::fromUtf8("Rechtsklick: Menü zeigen");
inline const QString kList1Tip = QString::fromUtf8(
    "Du kannst Wörter an einen bestimmten Platz im Textfenster ziehen. Setze zuerst den Cursor in "
    "eine neue Zeile");

// A box's background and its text, the text readable on that background.
inline void colours(QWidget* w, qint32 back, qint32 fore) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, toQColor(back));
  p.setColor(QPalette::Window, toQColor(back));
  w->setPalette(p);
  setTextColour(w, readableOn(toQColor(fore), {toQColor(back)}));
  w->setAutoFillBackground(true);
}

inline void info(const QString& text) { ShowInfoBox(text, 3, QStringLiteral("Kalvento"), QStringLiteral("INFO")); }

}  // namespace kv::stemgame::sarnol
