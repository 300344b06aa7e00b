#pragma once
// The common dialog set up to save a word list as a text file (".txt"), as the word list and
// the word finder ask for it.
#include <QString>

class QWidget;

namespace kv {

// The file the learner names, ".txt" added when the name has no extension; "" when the
// learner cancels. `flags` are the dialog's cdl… flags.
QString askTextFileToSave(const QString& title, QWidget* parent, qint32 flags, const QString& startFolder);

}  // namespace kv
