#pragma once
// The plain input box the stem game asks a stem with: a prompt, a field holding a proposal,
// "OK" and "Abbrechen". Enter answers OK; Esc and the close box cancel. It goes through the
// prompt service like every other box (as the custom window "InputBox"), so tests answer it
// there.
#include <QString>
#include <optional>

class QWidget;

namespace kv::stemgame {

// The name the box's requests carry in args["window"].
inline const QString kInputBoxWindow = QStringLiteral("InputBox");

// The typed text ("" when the field was emptied); nothing when the learner cancelled.
std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& proposal,
                                QWidget* parent = nullptr);

// Makes the real prompt service show the box (done by the first InputBox call as well).
void registerInputBox();

}  // namespace kv::stemgame
