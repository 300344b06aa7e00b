/*
 * Connects the prompt service to the program's boxes, with one handler per prompt kind, each
 * turning a PromptRequest into a PromptAnswer. The message and information boxes come from a
 * BoxWindows shared by the two lambdas that capture it, so their windows are made on first use and
 * reused; the tile and word input boxes live on the stack of one call.
 */
#include "boxes/boxwidgets.h"

#include "boxes/correctwordsdialog.h"
#include "boxes/informationbox.h"
#include "boxes/messagebox.h"
#include "boxes/tileinputbox.h"
#include "platform/keptwindow.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace kv::boxes {

namespace {
// The client area of the main window, which the tile input box's placement refers to.
QSize mainClientSize(const PromptRequest& r) {
  // Sizes the caller passes come first, and a missing clientHeight then reads as 0. Otherwise the
  // visible main window is used, then the primary screen's free area, and 1024 by 768 only when
  // there is no screen.
  if (r.args.contains(QStringLiteral("clientWidth")))
    return QSize(r.args.value(QStringLiteral("clientWidth")).toInt(),
                 r.args.value(QStringLiteral("clientHeight")).toInt());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmMain") && w->isVisible()) return w->size();
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry().size();
  return QSize(1024, 768);
}

PromptAnswer mbox(BoxWindows& windows, const PromptRequest& r) {
  MessageBox* box = windows.messageBox();
  box->prepare(r.text, r.buttons, r.title, r.style);
  PromptAnswer a;
  a.button = box->run();
  // run gives 1 only for the second button, Esc or closing the window; the first button and Enter
  // give 0.
  a.cancelled = a.button == 1;
  return a;
}

PromptAnswer infoBox(BoxWindows& windows, const PromptRequest& r) {
  InformationBox* box = windows.infoBox();
  box->prepare(r.text, r.title, r.args.value(QStringLiteral("picture")).toString());
  PromptAnswer a;
  // r.answered runs inside the box as it is answered, before run returns.
  a.button = box->run(r.answered);
  a.cancelled = a.button == 1;
  return a;
}

PromptAnswer tileInput(const PromptRequest& r) {
  TileInputBox box;
  box.prepare(r.text, r.args.value(QStringLiteral("kind")).toInt(),
              r.args.value(QStringLiteral("defaultText")).toString(), r.title);
  const QSize client = mainClientSize(r);
  box.place(r.args.value(QStringLiteral("x")).toDouble(), r.args.value(QStringLiteral("y")).toDouble(), client.width(),
            client.height());
  PromptAnswer a;
  const std::optional<QString> t = box.run();
  // An empty optional means the box was left without an answer; an empty text that was answered is
  // not a cancel.
  a.cancelled = !t;
  a.text = t.value_or(QString());
  return a;
}

PromptAnswer wordInput(const PromptRequest& r) {
  CorrectWordsDialog box;
  box.prepare(r.text, r.args.value(QStringLiteral("mode")).toInt(),
              r.args.value(QStringLiteral("defaultText")).toString(), r.title);
  PromptAnswer a;
  const std::optional<QString> t = box.run();
  a.cancelled = !t;
  a.text = t.value_or(QString());
  return a;
}
}  // namespace

BoxWindows::~BoxWindows() {
  // Past the application's end (the prompt service outlives it) a widget may not be deleted.
  if (!QCoreApplication::instance()) return;
  // QPointer reads null for a window already deleted elsewhere, so these deletes then do nothing.
  delete messageBox_;
  delete infoBox_;
}

MessageBox* BoxWindows::messageBox() {
  if (!messageBox_) {
    messageBox_ = keptUntilTheLoopEnds(new MessageBox(nullptr));
    // Closing the message box must hide it, not delete it, because the same window serves the next
    // call.
    messageBox_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  return messageBox_;
}

InformationBox* BoxWindows::infoBox() {
  if (!infoBox_) infoBox_ = keptUntilTheLoopEnds(new InformationBox(nullptr));
  return infoBox_;
}

BoxWindows& installBoxWidgets() {
  auto windows = std::make_shared<BoxWindows>();
  WidgetPrompts& w = widgetPrompts();
  w.setHandler(PromptKind::MBox, [windows](const PromptRequest& r) { return mbox(*windows, r); });
  w.setHandler(PromptKind::InfoBox, [windows](const PromptRequest& r) { return infoBox(*windows, r); });
  w.setHandler(PromptKind::TileInput, tileInput);
  w.setHandler(PromptKind::WordInput, wordInput);
  return *windows;
}

}  // namespace kv::boxes
