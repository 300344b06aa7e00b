#pragma once
// What a screen reader hears that a seeing learner reads off the screen: a result that appears
// without the focus moving to it (a verdict, a tip, a count) is spoken as it appears, the way
// the word check's notice is. Readers speak an alert as it shows (the "showing" change the
// desktop's accessibility bus passes on) and read its name and description.
#include <QAccessible>
#include <QString>
#include <vector>

class QWidget;

namespace kv {

// Gives `w` the role a reader meets it by, where its Qt class says something else (a panel
// that is an alert, a line drawn by hand that is text, a window drawn as a plain widget, a
// choice of a group whose buttons exclude each other by the program's own rule). A button keeps
// its checked state and its press. A control whose focus proxy takes its focus is not itself
// the focused object. Called as the control is built; an interface made before is made again
// with the role.
void setAccessibleRole(QWidget* w, QAccessible::Role role);

// Shows or hides `parts` of a container for the eye and for a reader alike: a hidden child is
// still a child for Qt's accessibility, and a reader walking the window would meet controls
// that do not show. The container then lists its shown children only, and a reader is told
// each part that joins or leaves it.
void showParts(QWidget* container, const std::vector<QWidget*>& parts, bool shown);

// Give `w` its accessible name or description only when it changes: Qt sends a reader an event
// for every call, the same text included, and a control refreshed on each step of an animation
// or each tile laid would flood the reader with the same words.
void setReaderName(QWidget* w, const QString& name);
void setReaderDescription(QWidget* w, const QString& description);

// Has `alert` (an alert: see setAccessibleRole) read out `name` and `text`: it takes them as its
// name and description, and when it is already up it shows anew, so that a reader hears it again.
// An alert that is hidden is heard when its owner shows it.
void announce(QWidget* alert, const QString& name, const QString& text);

// An alert without a look of its own, a child of `parent`, for results that land in controls a
// reader does not read out by themselves (a field without the focus, a counter). It shows only
// as `announce` has it speak while `parent` shows, and hides with `parent`: what it was told
// while `parent` was hidden is not heard later.
QWidget* makeSpeaker(QWidget* parent, const QString& objectName);

// Puts the reader's filter in front of Qt's accessibility events. A reader meets a window as it
// shows and asks it and its controls what they are; what a window was told while it was built
// and never shown, and the showing of each of its controls with it, is news to no one, and Qt
// sends it all, a flood at each opening. The filter holds back, for a window that has never
// shown, the changes of its controls' names, descriptions, values, states, texts, carets and
// selections, the focus a list tells of its current row as it is built (no control of a window
// that never showed has the keys), and the showing of its controls as it first shows, except that of an alert or a
// tip, which a reader speaks as it shows. From its first showing on a reader may know the
// window: every change of it goes out, a control's value once a pass of the event loop (a bar
// counting the steps of a piece of work moves many times before the window paints again, and a
// reader hears where it stands after the pass). A window's activation is told
// only where it changed since a reader was last told it (Qt tells the window behind a menu active
// again as the menu opens and as it closes, though it stays active all along). The window's own
// showing, the focus and all else pass untouched, on to the handler installed before or to Qt's
// own delivery to the desktop's bus.
// Once as the application starts, before any window shows; called again (a recorder installed
// since) it puts itself back in front, passing on to that one.
void filterReaderUpdates();

}  // namespace kv
