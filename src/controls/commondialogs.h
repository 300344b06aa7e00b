#pragma once
// The questions through which windows ask for a file name, a colour or a printer, and the
// help page (cCommonDialog). Each answers nothing when the learner cancels; a file question
// throws kv::VbError only for what no dialog can take (an overlong file name or filter).
// Every dialog goes through the prompt service (PromptKind::OpenFile, SaveFile, ChooseColor,
// Print), so tests answer them without a window.
#include "controls/vberror.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPrinter;
class QUrl;

namespace kv {

// File dialog flags the callers pass.
enum CdlFlags : qint32 {
  cdlReadOnly = 1,
  cdlOverwritePrompt = 2,
  cdlHideReadOnly = 4,
  cdlAllowMultiselect = 512,
  cdlPathMustExist = 2048,
  cdlFileMustExist = 4096,
  cdlExplorer = 0x80000,
};

// One question for a file name: the window's title, the "|" filter list (its first pair is
// chosen at the start), the folder to start in, a file name to offer, the extension a save
// adds and the dialog flags (cdlFileMustExist ...).
struct FileQuestion {
  // Each empty unless given: a question names only what it needs.
  QString title = {};
  QString filter = {};
  QString startFolder = {};
  QString fileName = {};
  QString defaultExt = {};
  qint32 flags = 0;
  QWidget* owner = nullptr;
};

// The questions the program asks, each answered through the prompt service; nothing when the
// learner cancels or chooses no file.
std::optional<QString> askOpenFile(const FileQuestion& q);
// Several files (cdlAllowMultiselect is implied): their whole paths.
std::optional<QStringList> askOpenFiles(const FileQuestion& q);
std::optional<QString> askSaveFile(const FileQuestion& q);
// A colour (0x00BBGGRR) starting from `start`, with the custom colours and any colour offered.
std::optional<quint32> askColor(quint32 start, QWidget* owner);
// The printer dialog working on `printer`; false when cancelled.
bool askPrinterSettings(QPrinter* printer, QWidget* owner);
// Opens the HTML help page for `helpFile` in the program folder's "help/" in the browser:
// "tilvex.chm" opens "help/tilvex.html" when there is one, else the help's start page. False
// when there is no page or the browser cannot be started.
bool openHelpPage(const QString& helpFile);
// How openHelpPage opens a page; tests replace it so that no browser starts (nullptr: the
// desktop's browser again).
using UrlOpener = std::function<bool(const QUrl&)>;
void setHelpUrlOpener(UrlOpener opener);

}  // namespace kv
