#pragma once
// Every modal question the program asks goes through one service: message and information
// boxes, input boxes, file/colour/font/print dialogs and the platform's standard boxes.
// Windows build a request and read the answer; tests install a scripted fake and run the real
// code path without a nested event loop.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace kv {

enum class PromptKind {
  StandardMessage,  // the platform's message box: title, text, icon, buttons (see below)
  MBox,             // colour-coded message box (text, title, buttons code, style)
  InfoBox,          // information box with a picture (text, title, picture)
  TileInput,        // tile input box (title, text = prompt, defaultText, kind, point)
  WordInput,        // word input box (title, text = prompt, defaultText)
  NameInput,        // best-list name prompt
  OpenFile,         // args: filter, initialDir, fileName, flags, multi
  SaveFile,         // args: filter, initialDir, fileName, flags, defaultExt
  ChooseColor,      // args: color (Windows value), customColors (QVariantList)
  Print,            // args: flags, fromPage, toPage, copies
  PageSetup,
  Custom,  // any other modal window; args["window"] names it ("fAbout" ...)
};

// Buttons of a standard message box.
enum StandardButtons : int {
  BtnOk = 0,
  BtnOkCancel = 1,
  BtnAbortRetryIgnore = 2,
  BtnYesNoCancel = 3,
  BtnYesNo = 4,
  BtnRetryCancel = 5,
};
// Icons of a standard message box.
enum StandardIcon : int { IconNone = 0, IconCritical = 16, IconQuestion = 32, IconWarning = 48, IconInformation = 64 };
// Answers of a standard message box (the values the platform uses).
enum StandardAnswer : int {
  AnsOk = 1,
  AnsCancel = 2,
  AnsAbort = 3,
  AnsRetry = 4,
  AnsIgnore = 5,
  AnsYes = 6,
  AnsNo = 7
};

struct PromptRequest {
  PromptKind kind = PromptKind::StandardMessage;
  QString title;
  QString text;
  int buttons = 0;  // standard buttons, or the box's button code
  int icon = 0;     // standard icon
  // args["defaultButton"]: the StandardAnswer of the default button of a standard box.
  QString style;     // MBox colour key ("PREFIX", "TILVEX", "SUFFIX", "CONFIRM" ...)
  QVariantMap args;  // anything else the kind needs
  QWidget* parent = nullptr;
  // Runs as the box is answered, before it goes (the boxes that offer it: the information
  // box). What takes the keys after the box is set here: the window behind the box, given
  // them back as the box goes, then gives them straight to that control rather than first to
  // the one it had before the box.
  std::function<void()> answered;
};

struct PromptAnswer {
  int button = 0;     // standard answer, or the box's button index (0 first, 1 second)
  QString text;       // input boxes: typed text ("" when cancelled)
  QStringList files;  // file dialogs: chosen paths (empty when cancelled)
  QVariant value;     // colour, font, printer settings ...
  bool cancelled = false;
};

class IPrompts {
 public:
  virtual ~IPrompts() = default;
  virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

// The real service: hands each request to the handler registered for its kind; a kind
// without a handler falls back to the plain dialog registered for it (the standard box and
// the file dialogs, `platform/promptdialogs.cpp`) or answers as cancelled.
class WidgetPrompts : public IPrompts {
 public:
  using Handler = std::function<PromptAnswer(const PromptRequest&)>;
  void setHandler(PromptKind kind, Handler handler);
  // What a kind without a handler shows; the window library registers the plain dialogs.
  void setFallback(PromptKind kind, Handler handler);
  // The handler of one Custom window, chosen by args["window"]; it wins over a handler of
  // the whole Custom kind.
  void setCustomHandler(const QString& window, Handler handler);
  bool hasCustomHandler(const QString& window) const { return custom_.count(window) > 0; }
  // Runs after each box or dialog shown has closed, with its request: the window library gives
  // the keys back to the window behind it there.
  void setAfterClosed(std::function<void(const PromptRequest&)> action) { afterClosed_ = std::move(action); }
  // While the program ends unasked (`endingNow`) nothing is shown: the answer is the one a
  // closed box gives (`closedAnswer`), also for a box that was open when the end began.
  PromptAnswer ask(const PromptRequest& request) override;
  // Runs `action` once no box the service shows stands any more and the code that asked the
  // last one has returned to the event loop it was asked from; at once where none stands.
  // A window that goes away while the run goes on (destroyed from outside under its box)
  // waits here: a box whose owner went would go with it while it waits, and the code that
  // asked it would go on in a window that is gone. Dropped when `context` goes first.
  void afterOpenBoxes(QObject* context, std::function<void()> action);

 private:
  PromptAnswer show(const PromptRequest& request);
  void boxesClosed();
  int open_ = 0;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> afterBoxes_;
  std::map<PromptKind, Handler> handlers_;
  std::map<PromptKind, Handler> fallbacks_;
  std::map<QString, Handler> custom_;
  std::function<void(const PromptRequest&)> afterClosed_;
};

// What a box closed without a choice answers: cancelled, the way out among its buttons
// (Cancel, else No or Abort; OK for a box that has nothing else; a box of the program's own
// its second button).
PromptAnswer closedAnswer(const PromptRequest& request);

IPrompts& prompts();
// Test seam: tests install FakePrompts (tests/support/fakes.h), which records each request and
// gives scripted answers; nullptr restores the real one.
void setPrompts(IPrompts* p);
// The real service, for registering box handlers at start-up.
WidgetPrompts& widgetPrompts();

// A standard message box: returns the StandardAnswer.
int standardMessage(const QString& text, int buttons, int icon, const QString& title, QWidget* parent = nullptr);

}  // namespace kv
