#include "platform/prompts.h"

// The plain Qt dialogs a kind without a handler of its own falls back to (standard boxes and
// file dialogs). They register themselves with the real prompt service when the program
// starts, so the service itself stays free of widgets.
#include "platform/filedialogoptions.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace kv {
namespace promptdialogs {
namespace {
PromptAnswer standardBox(const PromptRequest& r) {
  // A box is centred over its owner: one that does not show yet (the main window while it
  // loads, still at its designed size in the screen's corner) would put the box in that
  // corner. Then the box stands in the middle of the screen, as the program's own boxes and
  // the splash do.
  QWidget* owner = r.parent && r.parent->window()->isVisible() ? r.parent : nullptr;
  QMessageBox box(owner);
  box.setWindowTitle(r.title);
  box.setTextFormat(Qt::PlainText);
  // Texts are joined with CR LF as on the platform they were written for; a label shows LF.
  QString shown = r.text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setText(shown);
  switch (r.icon) {
    case IconCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case IconQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case IconWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case IconInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  std::map<QAbstractButton*, int> answers;
  auto add = [&](QMessageBox::StandardButton b, int answer) { answers[box.addButton(b)] = answer; };
  switch (r.buttons) {
    case BtnOkCancel:
      add(QMessageBox::Ok, AnsOk);
      add(QMessageBox::Cancel, AnsCancel);
      break;
    case BtnAbortRetryIgnore:
      add(QMessageBox::Abort, AnsAbort);
      add(QMessageBox::Retry, AnsRetry);
      add(QMessageBox::Ignore, AnsIgnore);
      break;
    case BtnYesNoCancel:
      add(QMessageBox::Yes, AnsYes);
      add(QMessageBox::No, AnsNo);
      add(QMessageBox::Cancel, AnsCancel);
      break;
    case BtnYesNo:
      add(QMessageBox::Yes, AnsYes);
      add(QMessageBox::No, AnsNo);
      break;
    case BtnRetryCancel:
      add(QMessageBox::Retry, AnsRetry);
      add(QMessageBox::Cancel, AnsCancel);
      break;
    default:
      add(QMessageBox::Ok, AnsOk);
      break;
  }
  const int def = r.args.value(QStringLiteral("defaultButton"), 0).toInt();
  for (const auto& [button, answer] : answers)
    if (answer == def) box.setDefaultButton(qobject_cast<QPushButton*>(button));
  box.exec();
  PromptAnswer a;
  auto it = answers.find(box.clickedButton());
  a.button = it != answers.end() ? it->second : (r.buttons == BtnOk ? AnsOk : AnsCancel);
  a.cancelled = a.button == AnsCancel;
  return a;
}

PromptAnswer fileDialog(const PromptRequest& r) {
  PromptAnswer a;
  const QString filter = r.args.value(QStringLiteral("filter")).toString();
  QString dir = r.args.value(QStringLiteral("initialDir")).toString();
  const QString name = r.args.value(QStringLiteral("fileName")).toString();
  if (!name.isEmpty()) dir = dir.isEmpty() ? name : dir + u'/' + name;
  const bool save = r.kind == PromptKind::SaveFile;
  const QFileDialog::Options options = fileDialogOptions(save);
  if (!save) {
    if (r.args.value(QStringLiteral("multi")).toBool())
      a.files = QFileDialog::getOpenFileNames(r.parent, r.title, dir, filter, nullptr, options);
    else {
      QString f = QFileDialog::getOpenFileName(r.parent, r.title, dir, filter, nullptr, options);
      if (!f.isEmpty()) a.files << f;
    }
  } else {
    QString f = QFileDialog::getSaveFileName(r.parent, r.title, dir, filter, nullptr, options);
    if (!f.isEmpty()) a.files << f;
  }
  a.cancelled = a.files.isEmpty();
  return a;
}

const bool registeredFallbacks = [] {
  WidgetPrompts& w = widgetPrompts();
  w.setFallback(PromptKind::StandardMessage, standardBox);
  w.setFallback(PromptKind::OpenFile, fileDialog);
  w.setFallback(PromptKind::SaveFile, fileDialog);
  return true;
}();
}  // namespace
}  // namespace promptdialogs
}  // namespace kv
