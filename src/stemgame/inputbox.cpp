/*
 * InputBox sends a custom prompt request through the prompt service, carrying the window name and
 * the proposal as args, and turns the answer into the typed text or nullopt. registerInputBox
 * makes the widget prompt service show that window with showInputBox, which builds a QInputDialog
 * from the request.
 */
#include "stemgame/inputbox.h"

#include "platform/prompts.h"

#include <QInputDialog>
#include <QLineEdit>

namespace kv::stemgame {

namespace {
PromptAnswer showInputBox(const PromptRequest& r) {
  QInputDialog box(r.parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  box.setObjectName(kInputBoxWindow);
  box.setWindowTitle(r.title);
  box.setAccessibleName(r.title);
  box.setInputMode(QInputDialog::TextInput);
  box.setLabelText(r.text);
  box.setTextValue(r.args.value(QStringLiteral("defaultText")).toString());
  box.setOkButtonText(QStringLiteral("OK"));
  box.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (auto* field = box.findChild<QLineEdit*>()) field->setAccessibleName(r.text);
  PromptAnswer a;
  // Any result other than Accepted counts as cancel, and the text is read only after OK; button 0
  // stands for OK and 1 for cancel.
  a.cancelled = box.exec() != QDialog::Accepted;
  a.button = a.cancelled ? 1 : 0;
  if (!a.cancelled) a.text = box.textValue();
  return a;
}
}  // namespace

void registerInputBox() {
  WidgetPrompts& wp = widgetPrompts();
  // A handler already set for this window name is kept, so repeated calls register nothing new.
  if (!wp.hasCustomHandler(kInputBoxWindow)) wp.setCustomHandler(kInputBoxWindow, showInputBox);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& proposal, QWidget* parent) {
  registerInputBox();
  PromptRequest r;
  r.kind = PromptKind::Custom;
  r.title = title;
  r.text = prompt;
  r.args.insert(QStringLiteral("window"), kInputBoxWindow);
  r.args.insert(QStringLiteral("defaultText"), proposal);
  r.parent = parent;
  const PromptAnswer a = prompts().ask(r);
  if (a.cancelled) return std::nullopt;
  return a.text;
}

}  // namespace kv::stemgame
