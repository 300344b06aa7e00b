/*
 * Turns the properties set on a CommonDialog into one PromptRequest per Show operation, sends it
 * through prompts().ask, and writes the answer back into the same properties for the caller to
 * read. The file dialogs convert the "|" filter list twice: once into Qt name filters for the
 * request, and once into a zero-separated form from which the chosen pair is cut after OK. A
 * multi-selection is packed into Filename() as zero-separated text, which ParseMultiFileName
 * splits again. The hook notifications only re-emit signals. The free functions at the end build a
 * fresh dialog per question, so no state carries from one question to the next.
 */
#include "controls/ccommondialog.h"

#include "controls/syscolor.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/vb.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace kv {

namespace {
constexpr int ErrInvalidArgument = 5;
constexpr int ErrInvalidHelpCommand = 13705;
// Longest Filename() or FileTitle() a single-file dialog accepts; MultiBuffer is the limit with
// multi-selection and also the length a multi-selection result is padded to with zeros.
constexpr int SmallBuffer = 260;
constexpr int MultiBuffer = 8192;

// Built on first use and shared by every CommonDialog, so a replacement set through setUrlOpener
// affects all instances.
CommonDialog::UrlOpener& urlOpener() {
  static CommonDialog::UrlOpener opener = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
  return opener;
}

QString source() { return errorSource(QStringLiteral(".cCommonDialog")); }

// The dialog's answer may carry extra values in a map; a fake that answers only with the
// files leaves them out.
QVariantMap answerMap(const PromptAnswer& a) { return a.value.toMap(); }
}  // namespace

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {}
CommonDialog::~CommonDialog() = default;

void CommonDialog::setUrlOpener(UrlOpener opener) {
  // An empty opener brings back the default that calls QDesktopServices, so a test can undo its
  // replacement by passing nullptr.
  urlOpener() = opener ? std::move(opener) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

// Created on first access, so every Font* accessor and ShowFont act on this one stored font until
// setFont replaces it.
QFont& CommonDialog::Font() {
  if (!font_) font_.emplace();
  return *font_;
}

// Filled from sysColor(0..15) only once; after that, stores by setCustomColor or ShowColor are
// kept because customFilled_ stays true.
void CommonDialog::fillCustomColors() {
  if (customFilled_) return;
  for (int i = 0; i < 16; ++i) custom_[size_t(i)] = sysColor(i);
  customFilled_ = true;
}

qint32 CommonDialog::CustomColor(int i) {
  fillCustomColors();
  return i >= 0 && i < 16 ? custom_[size_t(i)] : -1;
}

void CommonDialog::setCustomColor(int i, qint32 color) {
  fillCustomColors();
  if (i >= 0 && i < 16) custom_[size_t(i)] = color;
}

// Example: "A|*.a|B|*.b" becomes "A", zero, "*.a", zero, "B", zero, "*.b", then the two closing
// zeros.
QString CommonDialog::convertFilter(const QString& filter) {
  QString out = filter;
  for (QChar& c : out)
    if (c == u'|' || c == u':') c = QChar(0);
  out += QChar(0);
  out += QChar(0);
  return out;
}

// Walks the zeros two at a time. Continuing the example, with the last "b" at index 10: for n = 2,
// pos = 6, first = 7, second = 11, giving "B", zero, "*.b". For n = 3, pos = 12, and no zero
// follows the one there, so the result is "".
QString CommonDialog::FilterPair(const QString& converted, int n) {
  if (converted.isEmpty() || n < 1) return QString();
  qsizetype pos = 0;
  for (int pair = 1;; ++pair) {
    const qsizetype first = converted.indexOf(QChar(0), pos);
    if (first < 0) return QString();
    const qsizetype second = converted.indexOf(QChar(0), first + 1);
    if (second < 0) return QString();
    if (pair == n) {
      // A pair made only of the zeros at the end counts as no pair.
      if (first == pos && second == first + 1) return QString();  // only the closing zeros
      return converted.mid(pos, second - pos);
    }
    pos = second + 1;
    if (pos >= converted.size()) return QString();
  }
}

// Example: "Text (*.txt)|*.txt;*.log|Alle|*.*" gives "Text (*.txt *.log)" and "Alle (*.*)". A
// trailing description with no pattern is dropped by the loop bound.
QStringList CommonDialog::qtNameFilters(const QString& filter) {
  // ":" separates like "|", so the pairs shown match the numbers FilterIndex counts.
  QString list = filter;
  list.replace(u':', u'|');
  const QStringList parts = list.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    pattern.replace(u';', u' ');
    // "Text (*.txt)" already shows its pattern: Qt reads the patterns from the last brackets.
    if (desc.endsWith(u')')) {
      const qsizetype open = desc.lastIndexOf(u'(');
      // open > 0 keeps a description that starts with its bracket.
      if (open > 0) desc = desc.left(open).trimmed();
    }
    out << desc + QStringLiteral(" (") + pattern + u')';
  }
  return out;
}

bool CommonDialog::fileDialog(bool save) {
  // With this set, CentreDialog and GetDialogSize act on the dialog's top window. The other Show
  // operations clear it.
  parentFlag_ = true;
  const bool mustExist = flags_ & cdlFileMustExist;
  const bool multi = !save && (flags_ & cdlAllowMultiselect);
  const bool overwrite = save && (flags_ & cdlOverwritePrompt);
  const bool readOnly = flags_ & cdlReadOnly;
  const bool hideReadOnly = flags_ & cdlHideReadOnly;
  // Custom dialog templates cannot be loaded here: their flag is cleared.
  flags_ &= ~qint32(cdlEnableTemplate);
  // An open dialog given index 0 starts at the first pair.
  if (!save && filterIndex_ == 0) filterIndex_ = 1;

  const int buffer = multi ? MultiBuffer : SmallBuffer;
  // The limit depends on multi-selection, so the same name can be accepted with it and rejected
  // without it.
  if (filename_.size() > buffer || fileTitle_.size() > buffer)
    throw VbError(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"), source());
  if (filter_.size() > 32767)
    throw VbError(convert::ErrOverflow, convert::errorDescription(convert::ErrOverflow), source());

  // The flags the dialog works with come from the switches alone.
  qint32 sysFlags = 0;
  if (save) {
    sysFlags = cdlHideReadOnly | (overwrite ? cdlOverwritePrompt : 0);
  } else {
    if (readOnly) sysFlags |= cdlReadOnly;
    if (hideReadOnly) sysFlags |= cdlHideReadOnly;
    if (mustExist) sysFlags |= cdlFileMustExist;
    if (multi) sysFlags |= cdlAllowMultiselect | cdlExplorer;
  }
  if (hookDialog_) sysFlags |= cdlExplorer;

  const QString converted = convertFilter(filter_);
  PromptRequest r;
  r.kind = save ? PromptKind::SaveFile : PromptKind::OpenFile;
  r.title = dialogTitle_;
  r.parent = owner_;
  // The same name filters go both joined with ";;" and as a list, so the answering side can use
  // either.
  const QStringList nameFilters = qtNameFilters(filter_);
  r.args.insert(QStringLiteral("filter"), nameFilters.join(QStringLiteral(";;")));
  r.args.insert(QStringLiteral("filters"), nameFilters);
  r.args.insert(QStringLiteral("filterIndex"), filterIndex_);
  r.args.insert(QStringLiteral("initialDir"), initDir_);
  r.args.insert(QStringLiteral("fileName"), filename_);
  r.args.insert(QStringLiteral("flags"), sysFlags);
  r.args.insert(QStringLiteral("multi"), multi);
  r.args.insert(QStringLiteral("fileMustExist"), mustExist);
  r.args.insert(QStringLiteral("overwritePrompt"), overwrite);
  r.args.insert(QStringLiteral("defaultExt"), defaultExt_);
  // Passes this object so a hooked dialog can call the notification methods below.
  if (hookDialog_) r.args.insert(QStringLiteral("hook"), QVariant::fromValue<QObject*>(this));

  const PromptAnswer a = prompts().ask(r);
  // Cancelling or returning no files both lead to the reset below.
  if (!a.cancelled && !a.files.isEmpty()) {
    const QVariantMap m = answerMap(a);
    // One file gives its full path. Several give the first file's folder, then each name relative
    // to it after a zero. Both end with two zeros and zero padding up to MultiBuffer. Example:
    // "/d/a.txt" and "/d/b.txt" give "/d", zero, "a.txt", zero, "b.txt", zero, zero, then padding.
    if (multi) {
      QString result;
      if (a.files.size() == 1) {
        result = a.files.first();
      } else {
        const QString dir = QFileInfo(a.files.first()).absolutePath();
        const QDir d(dir);
        result = dir;
        for (const QString& f : a.files) {
          result += QChar(0);
          result += d.relativeFilePath(f);
        }
      }
      result += QChar(0);
      result += QChar(0);
      if (result.size() < MultiBuffer) result += QString(MultiBuffer - result.size(), QChar(0));
      filename_ = result;
    } else {
      filename_ = a.files.first();
      // FileTitle is only set for a single file; after a multi-selection it keeps its earlier
      // value.
      fileTitle_ = QFileInfo(filename_).fileName();
    }
    // The caller's other flags are dropped: only the switches sent, plus cdlReadOnly when the
    // answer reports it, remain.
    qint32 returned = sysFlags;
    if (m.value(QStringLiteral("readOnly")).toBool()) returned |= cdlReadOnly;
    flags_ = returned;
    if (m.contains(QStringLiteral("filterIndex"))) filterIndex_ = m.value(QStringLiteral("filterIndex")).toInt();
    // Filter() now holds only the chosen pair. An index naming no pair leaves it empty.
    filter_ = FilterPair(converted, filterIndex_);
    return true;
  }
  // After a cancel, FilterIndex reads 0 for a save and -1 for an open.
  filename_.clear();
  fileTitle_.clear();
  filter_.clear();
  flags_ = 0;
  filterIndex_ = save ? 0 : -1;
  return false;
}

bool CommonDialog::ShowOpen() { return fileDialog(false); }
bool CommonDialog::ShowSave() { return fileDialog(true); }

bool CommonDialog::ShowColor() {
  parentFlag_ = false;
  const qint32 start = translateColor(color_);
  // Filled before sending so the dialog gets the sysColor defaults even if no custom colour was
  // read or set.
  fillCustomColors();
  PromptRequest r;
  r.kind = PromptKind::ChooseColor;
  r.title = dialogTitle_;
  r.parent = owner_;
  r.args.insert(QStringLiteral("color"), start);
  r.args.insert(QStringLiteral("anyColor"), bool(flags_ & cdlCCAnyColor));
  r.args.insert(QStringLiteral("fullOpen"), bool(flags_ & cdlCCFullOpen));
  r.args.insert(QStringLiteral("preventFullOpen"), bool(flags_ & cdlCCPreventFullOpen));
  QVariantList custom;
  for (qint32 c : custom_) custom << c;
  r.args.insert(QStringLiteral("customColors"), custom);
  if (hookDialog_) r.args.insert(QStringLiteral("hook"), QVariant::fromValue<QObject*>(this));
  const PromptAnswer a = prompts().ask(r);
  // An answer without a value counts as cancelled.
  if (a.cancelled || !a.value.isValid()) return false;
  // The answer is either a map carrying the colour and custom colours, or a bare colour.
  if (a.value.typeId() == QMetaType::QVariantMap) {
    const QVariantMap m = a.value.toMap();
    color_ = m.value(QStringLiteral("color")).toInt();
    const QVariantList back = m.value(QStringLiteral("customColors")).toList();
    // Only as many entries as came back are replaced, at most 16.
    for (int i = 0; i < 16 && i < back.size(); ++i) custom_[size_t(i)] = back[i].toInt();
  } else {
    color_ = a.value.toInt();
  }
  return true;
}

bool CommonDialog::ShowFont() {
  parentFlag_ = false;
  QFont& f = Font();
  PromptRequest r;
  r.kind = PromptKind::ChooseFont;
  r.title = dialogTitle_;
  r.parent = owner_;
  r.args.insert(QStringLiteral("font"), f);
  r.args.insert(QStringLiteral("color"), fontColor_);
  r.args.insert(QStringLiteral("minSize"), min_);
  r.args.insert(QStringLiteral("maxSize"), max_);
  r.args.insert(QStringLiteral("flags"), flags_);
  if (hookDialog_) r.args.insert(QStringLiteral("hook"), QVariant::fromValue<QObject*>(this));
  const PromptAnswer a = prompts().ask(r);
  if (a.cancelled || !a.value.isValid()) return false;
  // The answer is either a bare QFont or a map that may carry the font and its colour.
  if (a.value.typeId() == QMetaType::QFont) {
    f = a.value.value<QFont>();
  } else {
    const QVariantMap m = a.value.toMap();
    if (m.contains(QStringLiteral("font"))) f = m.value(QStringLiteral("font")).value<QFont>();
    if (m.contains(QStringLiteral("color"))) fontColor_ = m.value(QStringLiteral("color")).toInt();
  }
  // Sizes are whole points.
  f.setPointSize(qRound(f.pointSizeF()));
  return true;
}

bool CommonDialog::ShowPrinter() {
  parentFlag_ = false;
  // All three counts must pass convert::toInt16; otherwise the overflow is thrown before any
  // dialog appears.
  if (!convert::toInt16(copies_) || !convert::toInt16(fromPage_) || !convert::toInt16(toPage_))
    throw VbError(convert::ErrOverflow, convert::errorDescription(convert::ErrOverflow), source());
  PromptRequest r;
  r.kind = PromptKind::Print;
  r.title = dialogTitle_;
  r.parent = owner_;
  r.args.insert(QStringLiteral("flags"), flags_);
  r.args.insert(QStringLiteral("fromPage"), fromPage_);
  r.args.insert(QStringLiteral("toPage"), toPage_);
  r.args.insert(QStringLiteral("copies"), copies_);
  // The flags are inverted: page numbers are disabled unless cdlPDPageNums is set, and
  // print-to-file is shown unless its hide flag is set.
  r.args.insert(QStringLiteral("disablePageNumbers"), !(flags_ & cdlPDPageNums));
  r.args.insert(QStringLiteral("disableSelection"), bool(flags_ & cdlPDNoSelection));
  r.args.insert(QStringLiteral("showPrintToFile"), !(flags_ & cdlPDHidePrintToFile));
  r.args.insert(QStringLiteral("disablePrintToFile"), bool(flags_ & cdlPDDisablePrintToFile));
  r.args.insert(QStringLiteral("collate"), bool(flags_ & cdlPDCollate));
  // Passed as a raw pointer so the answer's "printer" entry can be compared with it below.
  if (object_) r.args.insert(QStringLiteral("printer"), QVariant::fromValue<void*>(object_));
  if (hookDialog_) r.args.insert(QStringLiteral("hook"), QVariant::fromValue<QObject*>(this));
  const PromptAnswer a = prompts().ask(r);
  if (a.cancelled || !a.value.isValid()) return false;
  const QVariantMap m = a.value.toMap();
  if (m.contains(QStringLiteral("copies"))) copies_ = m.value(QStringLiteral("copies")).toInt();
  if (m.contains(QStringLiteral("fromPage"))) fromPage_ = m.value(QStringLiteral("fromPage")).toInt();
  if (m.contains(QStringLiteral("toPage"))) toPage_ = m.value(QStringLiteral("toPage")).toInt();
  // When the dialog used this same printer, its choices are already on it and nothing is copied.
  if (object_ && m.value(QStringLiteral("printer")).value<void*>() != object_) {
    // The dialog worked on a printer of its own: carry the choices over, one at a time.
    object_->setCopyCount(qMax(1, copies_));
    if (m.contains(QStringLiteral("orientation")))
      object_->setPageOrientation(m.value(QStringLiteral("orientation")).toInt() == 2 ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
    if (m.contains(QStringLiteral("pageSize")))
      object_->setPageSize(QPageSize(QPageSize::PageSizeId(m.value(QStringLiteral("pageSize")).toInt())));
  }
  return true;
}

void CommonDialog::ShowHelp() {
  parentFlag_ = false;
  // These two commands throw at once, before any file is looked up.
  if (helpCommand_ == 0x201 || helpCommand_ == 0x203)
    throw VbError(ErrInvalidHelpCommand, QStringLiteral("Invalid WinHelp Command Passed to ShowHelp function."),
                  source());
  constexpr qint32 HelpQuit = 2;
  if (helpCommand_ == HelpQuit) return;  // the browser is the learner's to close
  // The help file is HTML in the program folder's "help/": "tilvex.chm" opens
  // "help/tilvex.html" when there is one, else the help's start page.
  const QString helpDir = folders::appFolder() + QStringLiteral("help/");
  // Backslashes become slashes so QFileInfo finds the base name on any platform: "a\\b\\guide.chm"
  // gives "guide".
  QString base = QFileInfo(QString(helpFile_).replace(u'\\', u'/')).completeBaseName();
  QString page;
  if (!base.isEmpty()) {
    // ".html" is tried before ".htm"; each candidate goes through folders::resolveCaseInsensitive
    // first.
    for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".htm")}) {
      const QString p = folders::resolveCaseInsensitive(helpDir + base + ext);
      if (QFileInfo(p).isFile()) {
        page = p;
        break;
      }
    }
  }
  if (page.isEmpty()) page = folders::resolveCaseInsensitive(helpDir + QStringLiteral("index.html"));
  if (!QFileInfo(page).isFile())
    throw VbError(convert::ErrFileNotFound,
                  convert::errorDescription(convert::ErrFileNotFound) + QStringLiteral(": ") + page, source());
  // A failure of the opener is reported as path not found, naming the page.
  if (!urlOpener()(QUrl::fromLocalFile(page)))
    throw VbError(convert::ErrPathNotFound, QStringLiteral("The help page could not be opened: ") + page, source());
}

// When two zeros follow each other, only the text before them counts: the first zero-separated
// piece is the folder and the rest are names, while text with no zero is one name with an empty
// folder. Otherwise Filename() is a plain path, counted as one file and split at its last slash or
// backslash; an empty Filename() still yields one empty name.
void CommonDialog::ParseMultiFileName(QString& sDir, QStringList& sFiles, int& iFileCount) const {
  sDir.clear();
  sFiles.clear();
  iFileCount = 0;
  const QString zz(2, QChar(0));
  const qsizetype end = filename_.indexOf(zz);
  if (end >= 0) {
    const QString text = filename_.left(end);
    if (text.contains(QChar(0))) {
      const QStringList pieces = text.split(QChar(0));
      sDir = pieces.first();
      for (qsizetype i = 1; i < pieces.size(); ++i) sFiles << pieces[i];
    } else {
      sFiles << text;
    }
    iFileCount = int(sFiles.size());
    return;
  }
  iFileCount = 1;
  const qsizetype slash = qMax(filename_.lastIndexOf(u'/'), filename_.lastIndexOf(u'\\'));
  // slash >= 1, so a path like "/a" keeps its leading slash in the name and gets no folder.
  if (slash >= 1) {
    sDir = filename_.left(slash);
    sFiles << filename_.mid(slash + 1);
  } else {
    sFiles << filename_;
  }
}

void CommonDialog::CentreDialog(QWidget* dialog, QWidget* centreTo) {
  if (!dialog) return;
  QWidget* w = parentFlag_ && dialog->parentWidget() ? dialog->window() : dialog;
  QRect target;
  if (centreTo) {
    target = centreTo->frameGeometry();
  } else if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
    target = s->availableGeometry();
  }
  // An empty target, or one wholly above or left of the origin, leaves the dialog where it is.
  if (target.right() <= 0 || target.bottom() <= 0) return;
  const QRect r = w->frameGeometry();
  // Example: a 1920x1080 work area at (0,0) and a 400x300 dialog move it to (760,390).
  w->move(target.left() + (target.width() - r.width()) / 2, target.top() + (target.height() - r.height()) / 2);
}

void CommonDialog::GetDialogSize(QWidget* dialog, int& left, int& top, int& width, int& height) const {
  // All four are 0 when there is no dialog.
  left = top = width = height = 0;
  if (!dialog) return;
  QWidget* w = parentFlag_ && dialog->parentWidget() ? dialog->window() : dialog;
  const QRect r = w->frameGeometry();
  left = r.left();
  top = r.top();
  width = r.width();
  height = r.height();
}

qint32 CommonDialog::InitDialog(QWidget* dlg) {
  emit dialogInitialised(dlg);
  return 0;
}
qint32 CommonDialog::FileChange(QWidget* dlg) {
  emit selectionChanged(dlg);
  return 0;
}
qint32 CommonDialog::FolderChange(QWidget* dlg) {
  emit folderChanged(dlg);
  return 0;
}
bool CommonDialog::ConfirmOK() {
  // Any slot connected to okPressed may set the flag, and then OK is refused.
  bool cancel = false;
  emit okPressed(&cancel);
  return !cancel;
}
qint32 CommonDialog::TypeChange(QWidget* dlg) {
  emit fileTypeChanged(dlg);
  return 0;
}
void CommonDialog::DialogClose() { emit dialogClosing(); }

namespace {
// A dialog set up for one file question.
void prepare(CommonDialog& d, const FileQuestion& q, qint32 extraFlags) {
  d.setHwnd(q.owner);
  d.setDialogTitle(q.title);
  d.setFilter(q.filter);
  // Every question starts at the first filter pair, whatever the dialog held before.
  d.setFilterIndex(1);
  d.setInitDir(q.startFolder);
  d.setFilename(q.fileName);
  d.setDefaultExt(q.defaultExt);
  d.setFlags(q.flags | extraFlags);
}

std::optional<QString> chosenFile(CommonDialog& d, bool answered) {
  // A cancelled dialog and an empty file name both give no answer.
  if (!answered || d.Filename().isEmpty()) return std::nullopt;
  return d.Filename();
}
}  // namespace

std::optional<QString> askOpenFile(const FileQuestion& q) {
  CommonDialog d;
  prepare(d, q, 0);
  return chosenFile(d, d.ShowOpen());
}

std::optional<QString> askSaveFile(const FileQuestion& q) {
  CommonDialog d;
  prepare(d, q, 0);
  return chosenFile(d, d.ShowSave());
}

std::optional<QStringList> askOpenFiles(const FileQuestion& q) {
  CommonDialog d;
  prepare(d, q, cdlAllowMultiselect);
  // The file name itself is ignored here; it only checks that there is an answer before
  // ParseMultiFileName splits it.
  if (!chosenFile(d, d.ShowOpen())) return std::nullopt;
  QString dir;
  QStringList names;
  int count = 0;
  d.ParseMultiFileName(dir, names, count);
  QStringList paths;
  // A name with no folder, as after a single pick, is already a whole path and is used as it is.
  for (const QString& name : names) paths << (dir.isEmpty() ? name : dir + u'/' + name);
  return paths;
}

std::optional<quint32> askColor(quint32 start, QWidget* owner) {
  CommonDialog d;
  // Opens the colour dialog fully, allowing any colour.
  d.setFlags(cdlCCFullOpen | cdlCCAnyColor);
  d.setColor(qint32(start));
  d.setHwnd(owner);
  if (!d.ShowColor()) return std::nullopt;
  return quint32(d.Color());
}

bool askPrinterSettings(QPrinter* printer, QWidget* owner) {
  CommonDialog d;
  d.setHwnd(owner);
  d.setObject(printer);
  return d.ShowPrinter();
}

bool openHelpPage(const QString& helpFile) {
  CommonDialog d;
  d.setHelpFile(helpFile);
  // Only VbError is turned into false; any other exception passes on to the caller.
  try {
    d.ShowHelp();
  } catch (const VbError&) {
    return false;
  }
  return true;
}

}  // namespace kv
