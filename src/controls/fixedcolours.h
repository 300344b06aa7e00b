#pragma once
// Where the program fixes a background it fixes the text colour with it: a widget it paints
// itself (white, a gradient, a colour of its own) gets a light colour scheme that its
// controls take over, whatever scheme the desktop has; coloured texts on it are made readable
// on what lies under them.
#include <QColor>
#include <QImage>

class QProgressBar;
class QWidget;

namespace kv {

// Gives `w` and the controls inside it a light scheme on the background `back`: dark texts,
// white fields, light buttons. `fill` lets `w` paint `back` itself.
void fixColours(QWidget* w, const QColor& back, bool fill = false);
// Sets the text colour of `w` (the roles its text is drawn in) to `text`, keeping a dimmed
// form for the disabled state.
void setTextColour(QWidget* w, const QColor& text);

// Gives a progress bar the trough `trough` and the filled part `fill` in every style's roles,
// and a caption colour that reads on both: a style may lay the caption over the filled part,
// the empty one or both, in either text role.
void fixBarColours(QProgressBar* bar, const QColor& trough, const QColor& fill);

// A control with a text of its own colour that lies on a picture its parent paints: the
// colour wanted, which `readOnPicture` makes readable on the picture under the control.
void wantTextColour(QWidget* w, const QColor& wanted);
// Makes the texts of the controls below `canvas` that want a colour readable on `picture`,
// the picture `canvas` paints from its top-left corner.
void readOnPicture(QWidget* canvas, const QImage& picture);

}  // namespace kv
