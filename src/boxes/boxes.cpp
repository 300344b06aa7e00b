/*
 * Each box fills a PromptRequest, puts the default title (and style or picture) in for an empty
 * one, and waits on the prompt service's ask for the answer. The answer is written into the
 * BoxesState kept by the program object, through MBoxResult or IBoxResult, and that same stored
 * value is returned, so the return value and the remembered answer always agree.
 */
#include "boxes/boxes.h"

#include "platform/program.h"
#include "platform/prompts.h"

#include <utility>

namespace kv {

// Both accessors return references into the one BoxesState the program object keeps, so any caller
// can read or overwrite the last answer.
int& MBoxResult() { return program().state<BoxesState>().mboxResult; }
QString& IBoxResult() { return program().state<BoxesState>().iboxResult; }

int ShowMBox(const QString& prompt, bool show, int buttons, const QString& title, const QString& style) {
  if (!show) {
    // Even without a box the stored answer is overwritten, so a later reader of MBoxResult sees 0
    // rather than an older answer.
    MBoxResult() = 0;
    return 0;
  }
  PromptRequest r;
  r.kind = PromptKind::MBox;
  r.text = prompt;
  r.buttons = buttons;
  r.title = title.isEmpty() ? QStringLiteral("Kalvento") : title;
  r.style = style.isEmpty() ? QStringLiteral("PREFIX") : style;
  // Only a button value of exactly 1 stores 1; any other value, 2 for instance, stores 0.
  MBoxResult() = prompts().ask(r).button == 1 ? 1 : 0;
  return MBoxResult();
}

int ShowInfoBox(const QString& prompt, int buttons, const QString& title, const QString& picture,
                std::function<void()> answered) {
  PromptRequest r;
  r.answered = std::move(answered);
  r.kind = PromptKind::InfoBox;
  r.text = prompt;
  r.buttons = buttons;
  r.title = title.isEmpty() ? QStringLiteral("Kalvento") : title;
  r.args.insert(QStringLiteral("picture"), picture.isEmpty() ? QStringLiteral("SMILEY") : picture);
  MBoxResult() = prompts().ask(r).button == 1 ? 1 : 0;
  return MBoxResult();
}

namespace {
// Both input boxes ask the same way and leave the answer in IBoxResult ("" when cancelled).
QString AskForText(PromptKind kind, const QString& text, const char* flagName, int flag, const QString& defaultText,
                   const QString& title, double x, double y) {
  PromptRequest r;
  r.kind = kind;
  r.text = text;
  r.title = title.isEmpty() ? QStringLiteral("Kalvento") : title;
  r.args.insert(QLatin1String(flagName), flag);
  r.args.insert(QStringLiteral("defaultText"), defaultText);
  r.args.insert(QStringLiteral("x"), x);
  r.args.insert(QStringLiteral("y"), y);
  const PromptAnswer a = prompts().ask(r);
  // A cancelled answer stores an empty string whatever text the service returned with it.
  IBoxResult() = a.cancelled ? QString() : a.text;
  return IBoxResult();
}
}  // namespace

QString ShowTileInput(const QString& prompt, int kind, const QString& defaultText, const QString& title, double x,
                      double y) {
  return AskForText(PromptKind::TileInput, prompt, "kind", kind, defaultText, title, x, y);
}

QString ShowWordInput(const QString& caption, int mode, const QString& defaultText, const QString& title, double x,
                      double y) {
  return AskForText(PromptKind::WordInput, caption, "mode", mode, defaultText, title, x, y);
}

}  // namespace kv
