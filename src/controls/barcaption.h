#pragma once
// The caption of a progress bar that shows a text of its own (the minutes left, the words left
// to copy, a request to wait) in place of a percentage.
class QProgressBar;
class QString;

namespace kv {

// Shows `caption` on `bar` as plain text and, where `named`, gives it to a screen reader as the
// bar's name, which tells the reader of the change.
void setBarCaption(QProgressBar* bar, const QString& caption, bool named = true);

// Shows the count a caption tells as the bar's value out of `max` (at least 1), and the
// caption: a screen reader hears the value move through the bar's value, and reads the caption
// as its name where `named` (a caption that only counts the steps of one piece of work on
// keeps the name the work started with).
void setBarProgress(QProgressBar* bar, int max, int value, const QString& caption, bool named = true);

}  // namespace kv
