#pragma once
// The caption of a progress bar that shows a text of its own (the minutes left, the words left
// to copy, a request to wait) in place of a percentage.
class QProgressBar;
class QString;

namespace kv {

// Shows `caption` on `bar` as plain text and gives it to a screen reader as the bar's name,
// which tells the reader of the change.
void setBarCaption(QProgressBar* bar, const QString& caption);

}  // namespace kv
