#pragma once
// The one object through which windows ask for a file name, a colour, a font or a printer.
// The program asks through the functions at the end of this file (askOpenFile ...), which
// answer nothing when the learner cancels; each makes a fresh instance for one question, sets
// the properties, calls one Show operation and reads the results. A Show operation returns
// false when the dialog is cancelled (Filename() is then empty); it throws kv::VbError only
// for properties no dialog can take (an overlong file name or filter, too many copies).
// Every dialog goes through the prompt service (PromptKind::OpenFile, SaveFile, ChooseColor,
// ChooseFont, Print), so tests answer them without a window.
#include "controls/vberror.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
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
  cdlEnableTemplate = 64,
  cdlAllowMultiselect = 512,
  cdlPathMustExist = 2048,
  cdlFileMustExist = 4096,
  cdlExplorer = 0x80000,
  // colour dialog
  cdlCCFullOpen = 2,
  cdlCCPreventFullOpen = 4,
  cdlCCAnyColor = 256,
  // print dialog
  cdlPDSelection = 1,
  cdlPDPageNums = 2,
  cdlPDNoSelection = 4,
  cdlPDCollate = 16,
  cdlPDPrintToFile = 32,
  cdlPDPrintSetup = 64,
  cdlPDNoWarning = 128,
  cdlPDDisablePrintToFile = 0x80000,
  cdlPDHidePrintToFile = 0x100000,
};

class CommonDialog : public QObject {  // cCommonDialog
  Q_OBJECT
 public:
  explicit CommonDialog(QObject* parent = nullptr);
  ~CommonDialog() override;

  // Description/pattern pairs separated by "|" ("Text Dateien (*.txt)|*.txt|Alle|*.*");
  // after OK only the chosen pair, description and pattern separated by a zero character.
  QString Filter() const { return filter_; }
  void setFilter(const QString& v) { filter_ = v; }
  qint32 FilterIndex() const { return filterIndex_; }
  void setFilterIndex(qint32 v) { filterIndex_ = v; }
  // After a multi-selection: the folder, a zero, the names separated by zeros, then zeros
  // (see ParseMultiFileName).
  QString Filename() const { return filename_; }
  void setFilename(const QString& v) { filename_ = v; }
  QString FileTitle() const { return fileTitle_; }
  void setFileTitle(const QString& v) { fileTitle_ = v; }
  qint32 Color() const { return color_; }
  void setColor(qint32 v) { color_ = v; }
  qint32 Copies() const { return copies_; }
  void setCopies(qint32 v) { copies_ = v; }
  qint32 flags() const { return flags_; }
  void setFlags(qint32 v) { flags_ = v; }
  QString DialogTitle() const { return dialogTitle_; }
  void setDialogTitle(const QString& v) { dialogTitle_ = v; }
  QString DefaultExt() const { return defaultExt_; }
  void setDefaultExt(const QString& v) { defaultExt_ = v; }
  QString InitDir() const { return initDir_; }
  void setInitDir(const QString& v) { initDir_ = v; }
  // Owner of the dialogs; nullptr: no owner.
  QWidget* hwnd() const { return owner_; }
  void setHwnd(QWidget* w) { owner_ = w; }
  qint32 FromPage() const { return fromPage_; }
  void setFromPage(qint32 v) { fromPage_ = v; }
  qint32 ToPage() const { return toPage_; }
  void setToPage(qint32 v) { toPage_ = v; }
  qint32 Min() const { return min_; }
  void setMin(qint32 v) { min_ = v; }
  qint32 Max() const { return max_; }
  void setMax(qint32 v) { max_ = v; }
  // Printer the print dialog's choices are applied to (copies, orientation, paper size).
  QPrinter* Object() const { return object_; }
  void setObject(QPrinter* p) { object_ = p; }
  bool HookDialog() const { return hookDialog_; }
  void setHookDialog(bool v) { hookDialog_ = v; }
  qint32 HelpCommand() const { return helpCommand_; }
  void setHelpCommand(qint32 v) { helpCommand_ = v; }
  QString HelpFile() const { return helpFile_; }
  void setHelpFile(const QString& v) { helpFile_ = v; }

  QFont& Font();
  void setFont(const QFont& f) { font_ = f; }
  bool FontBold() { return Font().bold(); }
  void setFontBold(bool v) { Font().setBold(v); }
  bool FontItalic() { return Font().italic(); }
  void setFontItalic(bool v) { Font().setItalic(v); }
  QString FontName() { return Font().family(); }
  void setFontName(const QString& v) { Font().setFamily(v); }
  qint32 FontSize() { return qRound(Font().pointSizeF()); }
  void setFontSize(qint32 v) { Font().setPointSize(v); }
  bool FontStrikethru() { return Font().strikeOut(); }
  void setFontStrikethru(bool v) { Font().setStrikeOut(v); }
  bool FontUnderline() { return Font().underline(); }
  void setFontUnderline(bool v) { Font().setUnderline(v); }
  qint32 FontColor() const { return fontColor_; }
  void setFontColor(qint32 v) { fontColor_ = v; }

  // Entry i (0..15) of the colour dialog's custom colours, which last as long as this object;
  // -1 for any other index, whose stores are ignored.
  qint32 CustomColor(int i);
  void setCustomColor(int i, qint32 color);

  // The dialogs. Each returns true when the learner pressed OK.
  bool ShowOpen();
  bool ShowSave();
  bool ShowColor();
  bool ShowFont();
  bool ShowPrinter();
  // Opens the HTML help named by HelpFile() in the program folder's "help/" in the browser.
  void ShowHelp();

  // Splits Filename() into a folder and names. sFiles[0] is the first name (position 1).
  void ParseMultiFileName(QString& sDir, QStringList& sFiles, int& iFileCount) const;

  // Centres `dialog` on `centreTo`, or on the screen's work area when there is none.
  void CentreDialog(QWidget* dialog, QWidget* centreTo);
  void GetDialogSize(QWidget* dialog, int& left, int& top, int& width, int& height) const;

  // Notifications of a hooked dialog (HookDialog() true); each raises its signal.
  qint32 InitDialog(QWidget* dlg);
  qint32 FileChange(QWidget* dlg);
  qint32 FolderChange(QWidget* dlg);
  bool ConfirmOK();
  qint32 TypeChange(QWidget* dlg);
  void DialogClose();

  // The converted filter list ("|" and ":" become zero characters, two zeros at the end) and
  // its pair n (1-based): description, a zero, pattern. An index that names no pair gives "".
  static QString convertFilter(const QString& filter);
  static QString FilterPair(const QString& converted, int n);
  // Qt name filters ("Description (patterns)") made from a "|" filter list.
  static QStringList qtNameFilters(const QString& filter);

  // How ShowHelp opens a page; tests replace it so that no browser starts.
  using UrlOpener = std::function<bool(const QUrl&)>;
  static void setUrlOpener(UrlOpener opener);

 signals:
  void dialogInitialised(QWidget* dlg);
  void selectionChanged(QWidget* dlg);
  void folderChanged(QWidget* dlg);
  void okPressed(bool* cancel);
  void fileTypeChanged(QWidget* dlg);
  void dialogClosing();

 private:
  bool fileDialog(bool save);
  void fillCustomColors();

  QString filter_;
  qint32 filterIndex_ = 1;
  QString filename_, fileTitle_;
  qint32 color_ = 0, copies_ = 0, flags_ = 0;
  QString dialogTitle_, defaultExt_, initDir_;
  QPointer<QWidget> owner_;
  qint32 fromPage_ = 0, toPage_ = 0, min_ = 0, max_ = 0;
  bool hookDialog_ = false;
  QPrinter* object_ = nullptr;
  qint32 helpCommand_ = 0;
  QString helpFile_;
  std::optional<QFont> font_;
  qint32 fontColor_ = 0;
  bool customFilled_ = false;
  std::array<qint32, 16> custom_{};
  bool parentFlag_ = false;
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
// Opens the help page for `helpFile` (see CommonDialog::ShowHelp); false when there is no
// page or the browser cannot be started.
bool openHelpPage(const QString& helpFile);

}  // namespace kv
