#include "platform/prompts.h"

#include "platform/programexit.h"
#include "platform/textcodec.h"

#include <QObject>
#include <utility>

namespace kv {
namespace {
IPrompts* g_prompts = nullptr;

}  // namespace

void WidgetPrompts::setHandler(PromptKind kind, Handler handler) { handlers_[kind] = std::move(handler); }

void WidgetPrompts::setFallback(PromptKind kind, Handler handler) { fallbacks_[kind] = std::move(handler); }

void WidgetPrompts::setCustomHandler(const QString& window, Handler handler) { custom_[window] = std::move(handler); }

PromptAnswer closedAnswer(const PromptRequest& request) {
  PromptAnswer a;
  a.cancelled = true;
  // A box's second button is its way out (the close box of the program's own boxes answers
  // it); a standard box has the platform's.
  a.button = 1;
  if (request.kind == PromptKind::StandardMessage) {
    switch (request.buttons) {
      case BtnOk:
        a.button = AnsOk;
        break;
      case BtnAbortRetryIgnore:
        a.button = AnsAbort;
        break;
      case BtnYesNo:
        a.button = AnsNo;
        break;
      default:
        a.button = AnsCancel;
        break;
    }
  }
  return a;
}

PromptAnswer WidgetPrompts::ask(const PromptRequest& request) {
  // The program is ending unasked: nothing shows, and a box whose loop the end cut short
  // counts as closed, not as whatever its buttons held.
  if (endingNow()) return closedAnswer(request);
  ++open_;
  PromptAnswer a = show(request);
  if (afterClosed_) afterClosed_(request);
  if (--open_ == 0 && !afterBoxes_.empty()) boxesClosed();
  if (endingNow()) return closedAnswer(request);
  // What was typed into a box is composed as every text from outside: the one door of all
  // the boxes' typed answers.
  a.text = text::composed(a.text);
  return a;
}

PromptAnswer WidgetPrompts::show(const PromptRequest& request) {
  if (request.kind == PromptKind::Custom) {
    auto c = custom_.find(request.args.value(QStringLiteral("window")).toString());
    if (c != custom_.end() && c->second) return c->second(request);
  }
  auto it = handlers_.find(request.kind);
  if (it != handlers_.end() && it->second) return it->second(request);
  auto fallback = fallbacks_.find(request.kind);
  if (fallback != fallbacks_.end() && fallback->second) return fallback->second(request);
  return closedAnswer(request);
}

void WidgetPrompts::afterOpenBoxes(QObject* context, std::function<void()> action) {
  if (open_ == 0) {
    action();
    return;
  }
  afterBoxes_.emplace_back(context, std::move(action));
}

void WidgetPrompts::boxesClosed() {
  // A deferred deletion runs once the code that asked for it has returned to the event loop it
  // runs in, and no sooner in a box's loop that code opens next (the best list after the name):
  // the waiting actions go with such a deletion.
  auto* due = new QObject;
  QObject::connect(due, &QObject::destroyed, [waiting = std::exchange(afterBoxes_, {})] {
    for (const auto& [context, action] : waiting)
      if (context) action();
  });
  due->deleteLater();
}

WidgetPrompts& widgetPrompts() {
  static WidgetPrompts real;
  return real;
}

IPrompts& prompts() { return g_prompts ? *g_prompts : widgetPrompts(); }

void setPrompts(IPrompts* p) { g_prompts = p; }

int standardMessage(const QString& text, int buttons, int icon, const QString& title, QWidget* parent) {
  PromptRequest r;
  r.kind = PromptKind::StandardMessage;
  r.text = text;
  r.buttons = buttons;
  r.icon = icon;
  r.title = title;
  r.parent = parent;
  return prompts().ask(r).button;
}

}  // namespace kv
