#include "platform/prompts.h"


namespace kv {
namespace {
IPrompts* g_prompts = nullptr;

}  // namespace

void WidgetPrompts::setHandler(PromptKind kind, Handler handler) {
  handlers_[kind] = std::move(handler);
}

void WidgetPrompts::setFallback(PromptKind kind, Handler handler) {
  fallbacks_[kind] = std::move(handler);
}

void WidgetPrompts::setCustomHandler(const QString& window, Handler handler) {
  custom_[window] = std::move(handler);
}

PromptAnswer WidgetPrompts::ask(const PromptRequest& request) {
  if (request.kind == PromptKind::Custom) {
    auto c = custom_.find(request.args.value(QStringLiteral("window")).toString());
    if (c != custom_.end() && c->second) return c->second(request);
  }
  auto it = handlers_.find(request.kind);
  if (it != handlers_.end() && it->second) return it->second(request);
  auto fallback = fallbacks_.find(request.kind);
  if (fallback != fallbacks_.end() && fallback->second) return fallback->second(request);
  PromptAnswer a;
  a.cancelled = true;
  a.button = 1;
  return a;
}

WidgetPrompts& widgetPrompts() {
  static WidgetPrompts real;
  return real;
}

IPrompts& prompts() { return g_prompts ? *g_prompts : widgetPrompts(); }

void setPrompts(IPrompts* p) { g_prompts = p; }

int standardMessage(const QString& text, int buttons, int icon, const QString& title,
                    QWidget* parent) {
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
