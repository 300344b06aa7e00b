#pragma once
// The common dialog set up to save a word list as a text file (".txt"), as the word list and
// the word finder ask for it.
#include <QString>

class QWidget;

namespace kv::log {
class Scope;
}

namespace kv {

// The file the learner names, ".txt" added when the name has no extension; "" when the
// learner cancels. A failing dialog is logged under `scope` and also gives "". `flags` are
// the dialog's cdl… flags.
QString askTextFileToSave(const QString& title, QWidget* parent, qint32 flags, const QString& startFolder,
                          const log::Scope& scope);

}  // namespace kv
