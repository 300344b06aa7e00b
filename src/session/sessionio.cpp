#include "session/sessionio.h"

#include "core/windowhelpers.h"
#include "platform/atomicfile.h"

#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "controls/commondialogs.h"
#include "core/corestate.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "session/backupfile.h"
#include "session/sessionapi.h"
#include "session/sessionfile.h"
#include "words/wordsets.h"
#include "words/wordsstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <optional>
#include <utility>

namespace kv::session {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kSessionUnread = QStringLiteral("Die Sitzung (.tvq) konnte nicht gelesen werden: ");
const QString kBackupUnread = QStringLiteral("Die Sicherungsdatei (.bak) konnte nicht gelesen werden: ");

QString appTitle() { return QStringLiteral("Kalvento"); }

QWidget* owner(SessionHost* h) {
  QWidget* canvas = h ? qobject_cast<QWidget*>(h->board().canvasWidget.data()) : nullptr;
  return canvas ? canvas->window() : nullptr;
}

// Asks for a session file through the common dialog; "" when cancelled or nothing chosen.
// `folder` receives the chosen file's folder (the path with its file title cut from the end).
QString askForFile(SessionHost* h, bool save, QString* folder) {
  const FileQuestion q{
      .title = save ? QStringLiteral("Kalvento - Sitzung speichern") : QStringLiteral("Kalvento - Sitzung laden"),
      .filter = QStringLiteral("Tilvex-Sitzungen (*.tvq)|*.tvq"),
      .startFolder = folders::dialogStartFolder(settingsarea::get(
          QStringLiteral("Path"), save ? QStringLiteral("SaveTVQ") : QStringLiteral("RestoreTQV"), QString())),
      .defaultExt = save ? QStringLiteral(".tvq") : QString(),
      // Saving asks nothing in the dialog: the question before replacing a file comes after it.
      .flags = save ? 0 : cdlPathMustExist | cdlFileMustExist,
      .owner = owner(h)};
  const auto path = save ? askSaveFile(q) : askOpenFile(q);
  if (!path) return {};
  *folder = StringUtilities().RTrimText(*path, QFileInfo(*path).fileName(), true);
  return *path;
}

// Why a session file was not opened; each has its own line in the box that names the file.
enum class Unopened { Unreadable, Invalid, Incomplete };

QString unopenedReason(Unopened why) {
  switch (why) {
    case Unopened::Unreadable:
      return QStringLiteral("Die Datei fehlt oder kann nicht gelesen werden.");
    case Unopened::Invalid:
      return QStringLiteral("Die Datei enthält ungültige Daten.");
    case Unopened::Incomplete:
      return QStringLiteral(
          "Die Datei ist unvollständig. Vielleicht wurde sie nicht fertig kopiert oder "
          "gespeichert.");
  }
  return {};
}

void unopenedMessage(SessionHost* h, const QString& opening, const QString& path, Unopened why) {
  standardMessage(opening + path + kLineBreak + kLineBreak + unopenedReason(why) + kLineBreak + kLineBreak +
                      QStringLiteral("Das Laden wird abgebrochen..."),
                  BtnOk, IconWarning, appTitle() + QStringLiteral(" - Fehler"), owner(h));
}

// Reads a whole file; false when it is missing or cannot be read.
bool readWhole(const QString& path, QByteArray& bytes) {
  QFile f(path);
  if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  bytes = f.readAll();
  return f.error() == QFileDevice::NoError;
}

// Reads a whole file, or logs and tells the learner that it is missing or unreadable.
bool readOrReport(SessionHost* h, const QString& path, const QString& opening, const char* procedure,
                  QByteArray& bytes) {
  if (readWhole(path, bytes)) return true;
  log::Scope(procedure).error(convert::ErrFileNotFound, 0);
  unopenedMessage(h, opening, path, Unopened::Unreadable);
  return false;
}

// Reads and parses a session file; why it cannot be opened, or nothing when `content` holds
// a session to lay on the board.
std::optional<Unopened> readSession(const QString& path, SessionContent& content) {
  QByteArray bytes;
  if (!readWhole(path, bytes)) return Unopened::Unreadable;
  content = parseSession(text::decodeUncomposed(bytes));
  if (content.invalid) return Unopened::Invalid;
  if (content.incomplete) return Unopened::Incomplete;
  return std::nullopt;
}

// Puts the read tiles on an emptied canvas with the counters loading gave them.
void replaceCanvas(CanvasState& s, const std::vector<LoadedTile>& tiles, const int counts[3]) {
  ClearCanvas(s);
  for (int k = 0; k < 3; ++k) s.counters.setCaption(k, QStringLiteral("0"));
  s.counters.setCaption(3, QStringLiteral("0"));
  for (const LoadedTile& t : tiles) CanvasDrawTilvex(s, t.x, t.y, t.text, t.backColor, t.textColor);
  for (int k = 0; k < 3; ++k) s.counters.setCaption(k, QString::number(counts[k]));
}

// Loads the session's stem list and its dictionary, when the option asks for it.
void loadStoredStemList(SessionHost* h, const QString& name) {
  if (!settings().openTVQWithStoredLex() || name.isEmpty()) return;
  const QString path =
      isBareFileName(name) ? folders::dataFile(QStringLiteral("text/") + name + QStringLiteral(".txt")) : QString();
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    standardMessage(QStringLiteral("Datei ") + name + QStringLiteral(" fehlt") + kLineBreak + kLineBreak +
                        QString::fromUtf8("Die Tilvex-Liste dieser Sitzung kann nicht geladen werden.") + kLineBreak +
                        kLineBreak + QStringLiteral("Sub: RestoreObjects. Line: 0"),
                    BtnOk, IconWarning, appTitle(), owner(h));
    return;
  }
  ReloadTilvexList(h->words(), path);
  h->setStemListTip(plainToolTip(withoutTxtEnding(name)));
}

void setNames(SessionHost* h, const QString& path) {
  auto& st = h->sessionState();
  st.SessionFileName = path;
  st.WebPageFileName = webPageFileNameFor(path);
}

struct WaitPointer {
  WaitPointer() { SetWaitPointer(true); }
  ~WaitPointer() { SetWaitPointer(false); }
};

}  // namespace

QString backupFilePath() { return BackupFilePath(); }

SaveOutcome saveSession(SessionHost* h, const QString& fileName) {
  log::Scope("SaveObjects").enter();
  if (!h) return SaveOutcome::Failed;
  QString path = fileName;
  QString folder;  // chosen in the dialog: the next dialog starts there once a file is written
  if (path.isEmpty()) {
    path = askForFile(h, true, &folder);
    if (path.isEmpty()) return SaveOutcome::Declined;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".tvq");
    if (QFileInfo::exists(path) &&
        standardMessage(QStringLiteral("Die Datei ") + path + QStringLiteral(" ist bereits vorhanden.") + kLineBreak +
                            QStringLiteral("Soll sie ersetzt werden?"),
                        BtnYesNo, IconWarning, QStringLiteral("Kalvento - Sitzung speichern"), owner(h)) != AnsYes)
      return SaveOutcome::Declined;
  }

  WaitPointer wait;
  std::vector<SessionTile> tiles;
  const CanvasState& board = h->board();
  tiles.reserve(size_t(board.MorphemeColl.Count()));
  for (const TileRef& t : board.MorphemeColl)
    tiles.push_back(SessionTile{t->BGColor(), t->xLeft(), t->yTop(), t->txt()});
  const QString content = writeSessionText(tiles, h->words().TilvexListPath);
  // The whole file or nothing: the old file stays until the new one is complete.
  const fileio::WriteResult written = fileio::writeAtomic(path, text::encode(content));
  if (!written) {
    const int err = fileio::errorNumberOf(written);
    log::Scope("SaveObjects").error(err, written.reason, 0);
    // The cause in words a teacher can act on; its number is for the log.
    standardMessage(QStringLiteral("Die Sitzung (.tvq) konnte nicht gespeichert werden.") + kLineBreak + kLineBreak +
                        fileio::causeLines(written),
                    BtnOk, IconWarning, appTitle() + QStringLiteral(" - Fehler"), owner(h));
    return SaveOutcome::Failed;
  }
  if (!folder.isEmpty()) settingsarea::save(QStringLiteral("Path"), QStringLiteral("SaveTVQ"), folder);
  setNames(h, path);
  return SaveOutcome::Saved;
}

bool SaveObjects(SessionHost* h, const QString& fileName) { return saveSession(h, fileName) == SaveOutcome::Saved; }

bool RestoreObjects(SessionHost* h, const QString& fileName, QStringList* unopened) {
  log::Scope("RestoreObjects").enter();
  if (!h) return false;
  QString path = fileName;
  if (path.isEmpty()) {
    QString folder;
    path = askForFile(h, false, &folder);
    if (path.isEmpty()) return false;
    settingsarea::save(QStringLiteral("Path"), QStringLiteral("RestoreTQV"), folder);
  }

  SessionContent content;
  if (const std::optional<Unopened> why = readSession(path, content)) {
    const int number = *why == Unopened::Unreadable   ? convert::ErrFileNotFound
                       : *why == Unopened::Incomplete ? convert::ErrInputPastEnd
                                                      : convert::ErrTypeMismatch;
    log::Scope("RestoreObjects").error(number, 0);
    if (unopened)
      *unopened << path;
    else
      unopenedMessage(h, kSessionUnread, path, *why);
    return false;
  }

  WaitPointer wait;
  // The undo ring keeps the canvas the session replaces: whoever opened it takes the
  // snapshot that makes the replacement one step to undo.
  replaceCanvas(h->board(), content.tiles, content.counts);
  loadStoredStemList(h, content.lexiconName);
  UpdateTotal(h->board(), "RestoreObjects");
  RecallFilter(h->board(), KindAll);
  AddToRecentDocs(path);
  setNames(h, path);
  return true;
}

void reportUnopenedSessions(SessionHost* h, const QStringList& paths) {
  if (paths.isEmpty()) return;
  if (paths.size() == 1) {
    // One file: the reason is known well enough to say it.
    SessionContent content;
    unopenedMessage(h, kSessionUnread, paths.first(), readSession(paths.first(), content).value_or(Unopened::Invalid));
    return;
  }
  // A box lists a screenful of names; the rest are counted.
  constexpr int kShown = 15;
  QString list;
  for (int i = 0; i < paths.size() && i < kShown; ++i) list += paths[i] + kLineBreak;
  if (paths.size() > kShown) list += QStringLiteral("… und %1 weitere").arg(paths.size() - kShown) + kLineBreak;
  standardMessage(
      QString::fromUtf8("Diese Sitzungen (.tvq) konnten nicht geöffnet werden:") + kLineBreak + kLineBreak + list +
          kLineBreak +
          QStringLiteral("Die Dateien fehlen, können nicht gelesen werden, sind unvollständig oder enthalten "
                         "ungültige Daten."),
      BtnOk, IconWarning, appTitle() + QStringLiteral(" - Fehler"), owner(h));
}

bool SaveMyObjects(SessionHost* h, const QString& fileName) {
  log::Scope("SaveMyObjects").enter();
  if (!h) return false;
  h->holdPlacers(true);
  const CanvasState& board = h->board();
  std::vector<BackupRecord> records(1);
  records.reserve(size_t(board.MorphemeColl.Count()) + 1);
  int n = 0;
  for (const TileRef& t : board.MorphemeColl) {
    ++n;
    const QString kind = backupKindOf(t->BGColor());
    if (kind.isEmpty()) continue;
    // The index is a 16-bit field that nothing reads back; past 32767 it wraps.
    records.push_back(BackupRecord{QStringLiteral("M") + QString::number(n), kind, float(t->xLeft()), float(t->yTop()),
                                   t->txt(), int16_t(records.size())});
  }
  const fileio::WriteResult written = fileio::writeAtomic(fileName, encodeBackup(records));
  h->holdPlacers(false);
  bool& told = h->sessionState().backupFailureTold;
  if (!written) {
    const int err = fileio::errorNumberOf(written);
    log::Scope("SaveMyObjects").error(err, written.reason, 0);
    if (std::exchange(told, true)) return false;
    standardMessage(QStringLiteral("Die Sicherungsdatei (.bak) konnte nicht gespeichert werden.") + kLineBreak +
                        kLineBreak + fileio::causeLines(written),
                    BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), owner(h));
    return false;
  }
  told = false;
  return true;
}

bool RestoreMyObjects(SessionHost* h, const QString& fileName) {
  log::Scope("RestoreMyObjects").enter();
  if (!h) return false;
  QByteArray bytes;
  if (!readOrReport(h, fileName, kBackupUnread, "RestoreMyObjects", bytes)) return false;
  WaitPointer wait;
  const BackupReadResult read = decodeBackup(bytes);
  if (read.truncated) log::Scope("RestoreMyObjects").error(convert::ErrInputPastEnd, 0);
  std::vector<LoadedTile> tiles;
  tiles.reserve(read.records.size());
  int counts[3] = {0, 0, 0};
  for (const BackupRecord& r : read.records) {
    int kind = -1;
    if (r.kind == QLatin1String("P"))
      kind = KindPrefix;
    else if (r.kind == QLatin1String("M"))
      kind = KindStem;
    else if (r.kind == QLatin1String("S"))
      kind = KindSuffix;
    if (kind < 0) continue;
    ++counts[kind];
    const auto x = convert::toInt16(double(r.x)), y = convert::toInt16(double(r.y));
    if (!x || !y) {
      log::Scope("RestoreMyObjects").error(convert::ErrOverflow, 0);
      continue;
    }
    tiles.push_back(LoadedTile{*x, *y, r.text, backOfKind(kind), textOfKind(kind)});
  }
  replaceCanvas(h->board(), tiles, counts);
  UpdateTotal(h->board(), "RestoreMyObjects");
  return true;
}

}  // namespace kv::session
