// Saving and opening sessions and the backup through the canvas, with scripted dialogs.
#include <gtest/gtest.h>
#include "support/logcapture.h"
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "session/backupfile.h"
#include "session/sessionapi.h"
#include "session/sessionfile.h"
#include "session/sessionio.h"
#include "support/fakes.h"
#include "support/sessionhost.h"
#include "words/wordsstate.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include "canvas/canvasstate.h"

using namespace kv;
using namespace kv::session;
using kv::test::Fakes;
using kv::test::LogCapture;
using kv::test::TempEnv;

namespace {

// What undo brings back, step after step to the oldest state it keeps: walked on a copy of the
// ring, so the ring itself stays as it is (the snapshots share their tiles with it).
std::vector<kv::CollBuffer::Snapshot> undoSteps(kv::CollBuffer ring) {
  std::vector<kv::CollBuffer::Snapshot> steps;
  while (ring.CanUndo()) steps.push_back(ring.undo());
  return steps;
}

struct Tile {
  int x, y;
  QString text;
  WinColor back;
  bool operator==(const Tile&) const = default;
};

std::vector<Tile> canvasTiles() {
  std::vector<Tile> out;
  for (const TileRef& t : canvasState().MorphemeColl) {
    out.push_back({t->xLeft(), t->yTop(), t->txt(), t->BGColor()});
    EXPECT_EQ(t->TxtColor(), textOfKind(kindOfColor(t->BGColor()))) << t->txt().toStdString();
  }
  return out;
}

void put(const std::vector<Tile>& tiles) {
  for (const Tile& t : tiles) {
    CanvasDrawTilvex(canvasState(), t.x, t.y, t.text, t.back, textOfKind(kindOfColor(t.back)));
    if (isKindColor(t.back)) canvasState().counters.addOne(kindOfColor(t.back));
  }
  UpdateTotal(canvasState(), "test");
}

QStringList counters() {
  QStringList c;
  for (int k = 0; k < 4; ++k) c << canvasState().counters.caption(k);
  return c;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const std::vector<Tile> kSample{{12, 5, "ver", PrefixBack},
                                {100, 40, "  Haus ", StemBack},
                                {-20, 300, QStringLiteral("ung ß"), SuffixBack},
                                {200, 200, "bau", StemBack}};

// A fresh user, an undo ring that works, and answers scripted for every box.
struct SessionTest : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  kv::test::RegistrySessionHost sessionHost;
  // The host the procedures are handed; a case may hand another one, or none.
  SessionHost* session = &sessionHost;
  QTemporaryDir dir;
  void SetUp() override {
    settingsarea::save("Settings", "UseUndo", "1");
    ClearCollBuffer(canvasState());
  }
  QString file(const QString& name) const { return dir.filePath(name); }
  // A program folder `program` whose word material holds the stem list `name` (its text and
  // dictionary files), with sessions asked to bring their stem list.
  void useProgramWithStemList(const QTemporaryDir& program, const QString& name, const QByteArray& stems,
                              const QByteArray& dictionary) {
    TempEnv::writeFile(program.filePath("text/" + name + ".txt"), stems);
    TempEnv::writeFile(program.filePath("facit/" + name + ".lex"), dictionary);
    qputenv("KALVENTO_HOME", program.path().toUtf8());
    folders::resetForTests();
    settings().setCheck("OpenTVQWithStoredLex", 1);
  }
  // The texts of the boxes shown so far (file dialogs left out).
  QStringList messages() const {
    QStringList m;
    for (const auto& r : fakes.prompts.asked)
      if (r.kind == PromptKind::StandardMessage) m << r.text;
    return m;
  }
};

}  // namespace

TEST_F(SessionTest, SavedSessionOpensAgainWithItsTilesCountersAndNames) {
  put(kSample);
  const QString path = file("Haus.TVQ");
  ASSERT_TRUE(SaveObjects(session, path));
  EXPECT_EQ(session->sessionState().SessionFileName, path);
  EXPECT_EQ(session->sessionState().WebPageFileName, file("Haus.html"));

  ClearCanvas(canvasState());
  put({{1, 1, "weg", StemBack}});
  session->sessionState() = {};
  ASSERT_TRUE(RestoreObjects(session, path));
  EXPECT_EQ(canvasTiles(), kSample);
  EXPECT_EQ(counters(), (QStringList{"2", "1", "1", "4"}));
  EXPECT_EQ(canvasState().filter, KindAll);
  EXPECT_EQ(session->sessionState().SessionFileName, path);
  EXPECT_EQ(session->sessionState().WebPageFileName, file("Haus.html"));
  EXPECT_TRUE(messages().isEmpty());
}

// The session saves the board and names the stem list its host hands it; without a host
// there is no board, and nothing is written, opened or laid.
TEST_F(SessionTest, WorksOnTheBoardItsHostHands) {
  struct OwnBoardHost : SessionHost {
    CanvasState ownBoard;
    WordsState ownWords;
    CanvasState& board() override { return ownBoard; }
    WordsState& words() override { return ownWords; }
    void holdPlacers(bool) override {}
    void setStemListTip(const QString&) override {}
  } own;
  put(kSample);
  own.ownBoard.MorphemeColl.Add(canvasState().MorphemeColl.Item(2));
  own.ownBoard.MorphemeColl.Add(canvasState().MorphemeColl.Item(4));
  own.ownWords.TilvexListPath = "/irgendwo/text/Tiere.txt";
  wordsState().TilvexListPath = "/irgendwo/text/Pflanzen.txt";

  session = &own;
  ASSERT_TRUE(SaveObjects(session, file("eigen.tvq")));
  const SessionContent saved = parseSession(text::decodeUncomposed(readAll(file("eigen.tvq"))));
  ASSERT_EQ(saved.tiles.size(), 2u);
  EXPECT_EQ(saved.tiles[0].text, kSample[1].text);
  EXPECT_EQ(saved.tiles[1].text, kSample[3].text);
  EXPECT_EQ(saved.lexiconName, "Tiere");

  session = nullptr;
  settingsarea::save("Settings", "UseBackup", "1");
  EXPECT_FALSE(SaveObjects(session, file("ohne.tvq")));
  EXPECT_FALSE(RestoreObjects(session, file("eigen.tvq")));
  EXPECT_FALSE(WriteBackup(session));
  EXPECT_FALSE(RestoreMyObjects(session, file("eigen.tvq")));
  session = &sessionHost;
  EXPECT_FALSE(QFile::exists(file("ohne.tvq")));
  EXPECT_FALSE(QFile::exists(backupFilePath()));
  EXPECT_EQ(canvasTiles(), kSample);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SessionTest, SaveThroughTheDialogAsksBeforeReplacingAndWritesAFreshFile) {
  const QString path = file("alt.tvq");
  put(kSample);
  ASSERT_TRUE(SaveObjects(session, path));
  ClearCanvas(canvasState());
  put({{5, 6, "neu", PrefixBack}});

  // Declining keeps the old file and the old names.
  fakes.prompts.answerFiles({path});
  fakes.prompts.answerButton(AnsNo);
  EXPECT_FALSE(SaveObjects(session, ""));
  EXPECT_TRUE(readAll(path).contains("Morpheme4"));

  fakes.prompts.answerFiles({path});
  fakes.prompts.answerButton(AnsYes);
  ASSERT_TRUE(SaveObjects(session, ""));
  const QByteArray saved = readAll(path);
  EXPECT_FALSE(saved.contains("Morpheme2"));  // nothing of the longer session is left
  EXPECT_TRUE(saved.contains("NumObjects=1"));
  ASSERT_EQ(fakes.prompts.asked.size(), 4u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Sitzung speichern");
  // The dialog itself must not ask as well: one question is enough.
  EXPECT_FALSE(fakes.prompts.asked[0].args.value("overwritePrompt").toBool());
  EXPECT_EQ(fakes.prompts.asked[1].kind, PromptKind::StandardMessage);
  EXPECT_EQ(settingsarea::get("Path", "SaveTVQ"), dir.path() + "/");

  // A name typed without ending gets ".tvq"; a new file needs no question.
  fakes.prompts.asked.clear();
  fakes.prompts.answerFiles({file("ohne")});
  ASSERT_TRUE(SaveObjects(session, ""));
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(QFile::exists(file("ohne.tvq")));
  EXPECT_EQ(session->sessionState().WebPageFileName, file("ohne.html"));

  fakes.prompts.answerCancel();
  EXPECT_FALSE(SaveObjects(session, ""));
  EXPECT_EQ(session->sessionState().SessionFileName, file("ohne.tvq"));
}

TEST_F(SessionTest, FailedSaveIsReportedAndKeepsTheNames) {
  put(kSample);
  ASSERT_TRUE(SaveObjects(session, file("gut.tvq")));
  QFile blocker(file("kein-ordner"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(SaveObjects(session, file("kein-ordner/x.tvq")));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Die Sitzung (.tvq) konnte nicht gespeichert werden.\r\n\r\n"));
  EXPECT_EQ(session->sessionState().SessionFileName, file("gut.tvq"));
}

// Whatever stops a save, the box says the cause in German words a teacher can act on, never a
// bare error number nor the program's English description of it; the number goes to the log.
TEST_F(SessionTest, AFailedSaveSaysItsCauseInGermanAndLogsItsNumber) {
  put(kSample);
  settingsarea::save("Settings", "UseBackup", "1");
  TempEnv::writeFile(file("Datei"), "kein Ordner");
  const LogCapture errorLog(file("errors.log"));
  const struct {
    const char* what;
    QString path;  // empty: the backup
    int injected, number;
    const char* plain;
  } cases[] = {
      {"a folder that is a file", file("Datei/x.tvq"), 0, 76, "Der Ordner wurde nicht gefunden."},
      {"a folder without write permission", file("x.tvq"), EACCES, 70, "Der Ordner ist schreibgeschützt."},
      {"a full disk", file("x.tvq"), ENOSPC, 61, "Der Datenträger ist voll."},
      {"a full disk under the backup", QString(), ENOSPC, 61, "Der Datenträger ist voll."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.prompts.asked.clear();
    QFile::remove(errorLog.path);
    fileio::injectWriteFailure(c.injected);
    const bool saved = c.path.isEmpty() ? WriteBackup(session) : SaveObjects(session, c.path);
    fileio::injectWriteFailure(0);
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages().size(), 1);
    const char* headline = c.path.isEmpty() ? "Die Sicherungsdatei (.bak) konnte nicht gespeichert werden."
                                            : "Die Sitzung (.tvq) konnte nicht gespeichert werden.";
    EXPECT_EQ(messages()[0], QString::fromUtf8(headline) + "\r\n\r\n" + QString::fromUtf8(c.plain));
    EXPECT_TRUE(errorLog.text().contains(QStringLiteral("Error %1 (").arg(c.number)));
  }
}

// A disk that fills up while the new file is written: the session and the backup saved
// before stay whole, and the learner is told.
TEST_F(SessionTest, FullDiskKeepsTheOldSessionAndBackupWhole) {
  put(kSample);
  settingsarea::save("Settings", "UseBackup", "1");
  ASSERT_TRUE(SaveObjects(session, file("alt.tvq")));
  ASSERT_TRUE(WriteBackup(session));
  const QByteArray oldSession = readAll(file("alt.tvq")), oldBackup = readAll(backupFilePath());
  ASSERT_FALSE(oldSession.isEmpty());
  ASSERT_FALSE(oldBackup.isEmpty());
  put({{400, 400, "neu", StemBack}});

  fileio::injectWriteFailure(ENOSPC, 10);
  const bool saved = SaveObjects(session, file("alt.tvq"));
  const bool backedUp = WriteBackup(session);
  fileio::injectWriteFailure(0);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(backedUp);
  EXPECT_EQ(readAll(file("alt.tvq")), oldSession);
  EXPECT_EQ(readAll(backupFilePath()), oldBackup);
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[0].startsWith("Die Sitzung (.tvq) konnte nicht gespeichert werden.\r\n\r\n"))
      << messages()[0].toStdString();
  EXPECT_TRUE(messages()[1].startsWith("Die Sicherungsdatei (.bak) konnte nicht gespeichert werden.\r\n\r\n"))
      << messages()[1].toStdString();
  // The cause in words a teacher can use.
  for (const QString& m : messages()) EXPECT_TRUE(m.endsWith("\r\nDer Datenträger ist voll.")) << m.toStdString();
  // No half-written copies are left beside the files.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"alt.tvq"});
}

// Only a folder that took the session is where the next save dialog starts.
TEST_F(SessionTest, AFailedSaveLeavesTheDialogsStartFolder) {
  put(kSample);
  settingsarea::save("Path", "SaveTVQ", dir.path() + "/");
  const QString blocked = file("voll/neu.tvq");
  ASSERT_TRUE(QDir().mkpath(blocked));  // a folder where the file should go: it cannot be written
  fakes.prompts.answerFiles({blocked});
  fakes.prompts.answerButton(AnsYes);  // "replace it?"
  EXPECT_FALSE(SaveObjects(session, ""));
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].startsWith("Die Sitzung (.tvq) konnte nicht gespeichert werden."));
  EXPECT_TRUE(messages()[1].endsWith("An der Stelle der Datei ist ein Ordner.")) << messages()[1].toStdString();
  EXPECT_EQ(settingsarea::get("Path", "SaveTVQ"), dir.path() + "/");

  fakes.prompts.answerFiles({file("voll/gut.tvq")});
  EXPECT_TRUE(SaveObjects(session, ""));
  EXPECT_EQ(settingsarea::get("Path", "SaveTVQ"), file("voll") + "/");
}

TEST_F(SessionTest, UnreadableOrInvalidSessionLeavesEverythingAsItWas) {
  put(kSample);
  SetCollBuffer(canvasState());
  ASSERT_TRUE(SaveObjects(session, file("vorher.tvq")));
  TempEnv::writeFile(file("kaputt.tvq"),
                     "[Morpheme1]\r\nType=Prefix\r\nLeft=1\r\nTop=2\r\nCaption=a\r\n"
                     "[ObjCounter]\r\nNumObjects=zwei\r\n");
  const auto undo = undoSteps(canvasState().CollBuffer);

  const struct {
    QString path;
    QString message;
  } cases[] = {
      {file("gibtsnicht.tvq"), "Die Datei fehlt oder kann nicht gelesen werden."},
      {file(""), "Die Datei fehlt oder kann nicht gelesen werden."},
      {file("kaputt.tvq"), "Die Datei enthält ungültige Daten."},
  };
  for (const auto& c : cases) {
    fakes.prompts.asked.clear();
    EXPECT_FALSE(RestoreObjects(session, c.path));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Die Sitzung (.tvq) konnte nicht gelesen werden: " + c.path));
    EXPECT_TRUE(messages()[0].contains(c.message));
    EXPECT_EQ(canvasTiles(), kSample);
    EXPECT_EQ(counters(), (QStringList{"2", "1", "1", "4"}));
    EXPECT_EQ(undoSteps(canvasState().CollBuffer), undo);
    EXPECT_TRUE(CanUndo(canvasState()));
    EXPECT_EQ(session->sessionState().SessionFileName, file("vorher.tvq"));
  }
}

TEST_F(SessionTest, OpeningFromTheDialogLeavesTheUndoRingToTheCaller) {
  put(kSample);
  ASSERT_TRUE(SaveObjects(session, file("s.tvq")));
  SetCollBuffer(canvasState());
  const auto undo = undoSteps(canvasState().CollBuffer);
  fakes.prompts.answerCancel();
  EXPECT_FALSE(RestoreObjects(session, ""));
  EXPECT_TRUE(CanUndo(canvasState()));

  fakes.prompts.answerFiles({file("s.tvq")});
  ASSERT_TRUE(RestoreObjects(session, ""));
  EXPECT_TRUE(CanUndo(canvasState()));
  EXPECT_EQ(undoSteps(canvasState().CollBuffer), undo);
  EXPECT_EQ(fakes.prompts.asked[1].kind, PromptKind::OpenFile);
  EXPECT_EQ(fakes.prompts.asked[1].title, "Kalvento - Sitzung laden");
  EXPECT_EQ(settingsarea::get("Path", "RestoreTQV"), dir.path() + "/");
  EXPECT_EQ(canvasTiles(), kSample);
}

TEST_F(SessionTest, SessionBringsItsStemListOnlyByBareName) {
  QTemporaryDir program;
  useProgramWithStemList(program, "Tiere", "Hund\r\nKatze\r\n", "Hund\r\nHunde\r\nKatze\r\n");
  wordsState().TilvexListPath = "/somewhere/text/Alt.txt";

  const struct {
    QString name;
    bool loads;
  } cases[] = {{"Tiere", true}, {"../text/Tiere", false}, {"Fehlt", false}};
  for (const auto& c : cases) {
    wordsState().TilvexList.clear();
    TempEnv::writeFile(file("mit.tvq"),
                       ("[ObjCounter]\r\nNumObjects=0\r\n[LexiconInUse]\r\nName=" + c.name + "\r\n").toUtf8());
    fakes.prompts.asked.clear();
    ASSERT_TRUE(RestoreObjects(session, file("mit.tvq"))) << c.name.toStdString();
    if (c.loads) {
      EXPECT_TRUE(messages().isEmpty());
      EXPECT_EQ(wordsState().TilvexList.count(), 2);
      EXPECT_EQ(wordsState().LexiconList.count(), 3);
    } else {
      ASSERT_EQ(messages().size(), 1) << c.name.toStdString();
      EXPECT_EQ(messages()[0], "Datei " + c.name +
                                   " fehlt\r\n\r\nDie Tilvex-Liste dieser Sitzung kann nicht geladen werden.\r\n\r\n"
                                   "Sub: RestoreObjects. Line: 0");
      EXPECT_EQ(wordsState().TilvexList.count(), 0);
    }
  }
}

// A session names its stem list as the file is named: a list whose name writes its umlaut as a
// letter and a mark is found beside its composed twin, and each name brings its own list.
TEST_F(SessionTest, SessionBringsTheStemListItNamesAsWrittenNotItsComposedTwin) {
  QTemporaryDir program;
  const QString apart = QString::fromUtf8("Wo\xCC\x88rter"), together = QString::fromUtf8("W\xC3\xB6rter");
  useProgramWithStemList(program, apart, "Hund\r\n", "Hund\r\n");
  useProgramWithStemList(program, together, "Hund\r\nKatze\r\nMaus\r\n", "Hund\r\n");
  ASSERT_EQ(QDir(program.filePath("text")).entryList(QDir::Files).size(), 2);
  for (const auto& [name, stems] : {std::pair{apart, 1}, std::pair{together, 3}}) {
    wordsState().TilvexList.clear();
    wordsState().TilvexListPath = program.filePath("text/Alt.txt");
    TempEnv::writeFile(file("mit.tvq"),
                       ("[ObjCounter]\r\nNumObjects=0\r\n[LexiconInUse]\r\nName=" + name + "\r\n").toUtf8());
    fakes.prompts.asked.clear();
    ASSERT_TRUE(RestoreObjects(session, file("mit.tvq")));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(wordsState().TilvexList.count(), stems);
    EXPECT_EQ(wordsState().TilvexListPath, program.filePath("text/" + name + ".txt"));
  }
}

// The stem list's name comes from the session file: its tool tip shows it as written.
TEST_F(SessionTest, StemListNameInTheToolTipStaysPlainText) {
  QTemporaryDir program;
  useProgramWithStemList(program, "<u>Tiere &amp;", "Hund\r\n", "Hund\r\n");
  QWidget window;
  auto* canvas = new QWidget(&window);
  auto* label3 = new QLabel(&window);
  // The window's host puts the tip on its count label.
  struct LabelHost : SessionHost {
    QLabel* label = nullptr;
    CanvasState& board() override { return canvasState(); }
    WordsState& words() override { return wordsState(); }
    void holdPlacers(bool) override {}
    void setStemListTip(const QString& tip) override { label->setToolTip(tip); }
  } labelHost;
  labelHost.label = label3;
  SessionHost* before = session;
  session = &labelHost;
  canvasState().canvasWidget = canvas;
  TempEnv::writeFile(file("mit.tvq"), "[ObjCounter]\r\nNumObjects=0\r\n[LexiconInUse]\r\nName=<u>Tiere &amp;\r\n");
  EXPECT_TRUE(RestoreObjects(session, file("mit.tvq")));
  canvasState().canvasWidget = nullptr;
  session = before;
  EXPECT_EQ(wordsState().TilvexList.count(), 1);
  EXPECT_TRUE(label3->toolTip().contains("&lt;u&gt;Tiere &amp;amp;")) << label3->toolTip().toStdString();
}

TEST_F(SessionTest, BackupIsWrittenOnlyWhenSwitchedOn) {
  put({{12, 5, "ver", PrefixBack}});
  settingsarea::save("Settings", "UseBackup", "0");
  EXPECT_TRUE(WriteBackup(session));
  EXPECT_FALSE(QFile::exists(backupFilePath()));

  settingsarea::save("Settings", "UseBackup", "1");
  EXPECT_TRUE(WriteBackup(session));
  EXPECT_EQ(backupFilePath(), env.userFolder() + "TVQAutoSave.bak");
  EXPECT_EQ(readAll(backupFilePath()).toHex(), (QByteArray(16, '\0') + QByteArray::fromHex("02004D3101005000004041"
                                                                                           "0000A040"
                                                                                           "0300766572"
                                                                                           "0100"))
                                                   .toHex());

  ClearCanvas(canvasState());
  settingsarea::save("Settings", "UseBackup", "2");  // any non-zero number is on
  EXPECT_TRUE(WriteBackup(session));
  EXPECT_EQ(readAll(backupFilePath()), QByteArray(16, '\0'));
}

TEST_F(SessionTest, BackupRestoresTheCanvasAndClearsTheUndoRing) {
  std::vector<Tile> many = kSample;
  many.insert(many.begin() + 1, Tile{50, 50, "grün", 0x00FF00});  // no kind: not kept
  for (int i = 0; i < 2100; ++i) many.push_back({i % 800, i % 600, "t" + QString::number(i), StemBack});
  put(many);
  settingsarea::save("Settings", "UseBackup", "1");
  ASSERT_TRUE(WriteBackup(session));
  const auto records = decodeBackup(readAll(backupFilePath())).records;
  ASSERT_EQ(records.size(), many.size());
  EXPECT_EQ(records[2].key, "M3");  // numbers follow the canvas, the skipped tile included
  EXPECT_EQ(records[2].index, 2);

  ClearCanvas(canvasState());
  put({{9, 9, "start", StemBack}});
  SetCollBuffer(canvasState());
  ASSERT_TRUE(RestoreBackup(session));
  many.erase(many.begin() + 1);
  EXPECT_EQ(canvasTiles(), many);
  EXPECT_EQ(counters(), (QStringList{"2102", "1", "1", "2104"}));
  EXPECT_FALSE(CanUndo(canvasState()));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SessionTest, TruncatedBackupRestoresItsWholeRecords) {
  put(kSample);
  settingsarea::save("Settings", "UseBackup", "1");
  ASSERT_TRUE(WriteBackup(session));
  const QByteArray full = readAll(backupFilePath());
  TempEnv::writeFile(backupFilePath(), full.left(full.size() - 3));
  ClearCanvas(canvasState());
  ASSERT_TRUE(RestoreBackup(session));
  EXPECT_EQ(canvasTiles(), std::vector<Tile>(kSample.begin(), kSample.end() - 1));
  EXPECT_EQ(counters(), (QStringList{"1", "1", "1", "3"}));
}

TEST_F(SessionTest, BackupFailuresAreReported) {
  put(kSample);
  SetCollBuffer(canvasState());
  settingsarea::save("Settings", "UseBackup", "1");
  ASSERT_FALSE(QFile::exists(backupFilePath()));
  EXPECT_FALSE(RestoreBackup(session));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Die Sicherungsdatei (.bak) konnte nicht gelesen werden: " + backupFilePath()))
      << messages()[0].toStdString();
  EXPECT_EQ(canvasTiles(), kSample);
  EXPECT_TRUE(CanUndo(canvasState()));

  // A folder where the file should be: the write cannot succeed.
  ASSERT_TRUE(QDir().mkpath(backupFilePath()));
  fakes.prompts.asked.clear();
  EXPECT_FALSE(WriteBackup(session));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0],
            "Die Sicherungsdatei (.bak) konnte nicht gespeichert werden.\r\n\r\n"
            "An der Stelle der Datei ist ein Ordner.");
  EXPECT_EQ(fakes.prompts.asked.back().title, "Kalvento - Fehler");

  // Every canvas action wants a backup: the failure is told once, until a backup is written
  // again; a later failure is told again.
  EXPECT_FALSE(WriteBackup(session));
  EXPECT_FALSE(WriteBackup(session));
  EXPECT_EQ(messages().size(), 1);
  ASSERT_TRUE(QDir().rmdir(backupFilePath()));
  EXPECT_TRUE(WriteBackup(session));
  fileio::injectWriteFailure(ENOSPC);
  EXPECT_FALSE(WriteBackup(session));
  EXPECT_FALSE(WriteBackup(session));
  fileio::injectWriteFailure(0);
  ASSERT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[1],
            "Die Sicherungsdatei (.bak) konnte nicht gespeichert werden.\r\n\r\nDer Datenträger ist voll.");
}

TEST_F(SessionTest, CommandLineSessionsOpenInTurnAndAreUndoneInOneStep) {
  settingsarea::save("Settings", "UseBackup", "1");
  BackupListener listener(session);
  setTileChangeListener(canvasState(), &listener);
  put(kSample);
  ASSERT_TRUE(SaveObjects(session, file("a.tvq")));
  ClearCanvas(canvasState());
  put({{1, 2, "b", SuffixBack}});
  ASSERT_TRUE(SaveObjects(session, file("b c.tvq")));
  ClearCanvas(canvasState());
  put({{3, 3, "start", StemBack}});
  SetCollBuffer(canvasState());

  QFile::remove(backupFilePath());

  OpenSessions(session, {file("a.tvq"), file("fehlt.tvq"), file("b c.tvq")});
  EXPECT_EQ(canvasTiles(), (std::vector<Tile>{{1, 2, "b", SuffixBack}}));
  EXPECT_EQ(session->sessionState().SessionFileName, file("b c.tvq"));
  EXPECT_EQ(messages().size(), 1);                                        // the missing one
  EXPECT_EQ(decodeBackup(readAll(backupFilePath())).records.size(), 2u);  // the header and "b"
  ASSERT_TRUE(CanUndo(canvasState()));
  UndoAction(canvasState());
  EXPECT_EQ(canvasTiles(), (std::vector<Tile>{{3, 3, "start", StemBack}}));
  setTileChangeListener(canvasState(), nullptr);
}

// A file with no section of a session (a picture double-clicked by mistake) or a session cut
// short (a copy that did not finish) is refused with the message that names it and its
// reason, whether handed over, named on the command line or chosen; the board, its undo ring,
// the names and the backup stay, and the next action backs up that board.
TEST_F(SessionTest, AFileThatIsNoWholeSessionIsRefusedAndTheBoardAndBackupStay) {
  settingsarea::save("Settings", "UseBackup", "1");
  BackupListener listener(session);
  setTileChangeListener(canvasState(), &listener);
  put(kSample);
  SetCollBuffer(canvasState());
  ASSERT_TRUE(SaveObjects(session, file("vorher.tvq")));
  ASSERT_TRUE(WriteBackup(session));
  const QByteArray backup = readAll(backupFilePath());
  const QString picture = file("Urlaub.png");
  TempEnv::writeFile(picture,
                     QByteArray::fromHex("89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE"));
  const QString half = file("halb.tvq");
  const QByteArray whole = readAll(file("vorher.tvq"));
  TempEnv::writeFile(half, whole.left(whole.indexOf("[ObjCounter]") - 10));
  const auto undo = undoSteps(canvasState().CollBuffer);
  const struct {
    QString path;
    QString reason;
  } files[] = {
      {picture, QString::fromUtf8("Die Datei enthält ungültige Daten.")},
      {half, QString::fromUtf8("Die Datei ist unvollständig. Vielleicht wurde sie nicht fertig kopiert oder "
                               "gespeichert.")},
  };
  for (const auto& f : files) {
    const std::function<void()> ways[] = {
        [&] { OpenSessions(session, {f.path}); },
        [&] { RestoreObjects(session, f.path); },
        [&] {
          fakes.prompts.answerFiles({f.path});
          RestoreObjects(session, "");
        },
    };
    for (const auto& open : ways) {
      fakes.prompts.asked.clear();
      open();
      ASSERT_EQ(messages().size(), 1);
      EXPECT_EQ(messages()[0], "Die Sitzung (.tvq) konnte nicht gelesen werden: " + f.path + "\r\n\r\n" + f.reason +
                                   "\r\n\r\nDas Laden wird abgebrochen...");
      EXPECT_EQ(canvasTiles(), kSample);
      EXPECT_EQ(counters(), (QStringList{"2", "1", "1", "4"}));
      EXPECT_EQ(undoSteps(canvasState().CollBuffer), undo);
      EXPECT_EQ(session->sessionState().SessionFileName, file("vorher.tvq"));
      EXPECT_EQ(readAll(backupFilePath()), backup);
    }
  }
  AfterChange(canvasState(), {after::Backup}, CommandContext::now(canvasState()));
  EXPECT_EQ(decodeBackup(readAll(backupFilePath())).records.size(), kSample.size() + 1);
  setTileChangeListener(canvasState(), nullptr);
}

// A hand-over of many files that cannot be opened is one box, not one per file.
TEST_F(SessionTest, ManyUnopenedSessionsAreReportedInOneBox) {
  put(kSample);
  ASSERT_TRUE(SaveObjects(session, file("gut.tvq")));
  QStringList paths;
  for (int i = 0; i < 255; ++i) paths << file(QStringLiteral("fehlt%1.tvq").arg(i));
  paths << file("gut.tvq");
  OpenSessions(session, paths);
  ASSERT_EQ(messages().size(), 1);
  const QString box = messages()[0];
  EXPECT_TRUE(box.startsWith(QString::fromUtf8("Diese Sitzungen (.tvq) konnten nicht geöffnet werden:")))
      << box.toStdString();
  EXPECT_TRUE(box.contains(file("fehlt0.tvq")));
  EXPECT_TRUE(box.contains(file("fehlt14.tvq")));
  EXPECT_TRUE(box.contains(QStringLiteral("… und 240 weitere")));
  EXPECT_FALSE(box.contains(file("gut.tvq")));
  EXPECT_EQ(session->sessionState().SessionFileName, file("gut.tvq"));
}

TEST_F(SessionTest, FileDialogsStartInTheLearnersFolders) {
  const QString docs = QDir::homePath() + "/Documents";
  QDir().mkpath(docs);
  settingsarea::save("Path", "SaveTVQ", folders::appFolder());
  settingsarea::save("Path", "RestoreTQV", dir.path());
  fakes.prompts.answerCancel();
  SaveObjects(session, QString());
  fakes.prompts.answerCancel();
  RestoreObjects(session, QString());
  std::vector<QString> dirs;
  for (const auto& r : fakes.prompts.asked) dirs.push_back(r.args.value("initialDir").toString());
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(dirs[0], docs);  // never the program folder
  EXPECT_EQ(dirs[1], dir.path());
}

TEST_F(SessionTest, MenuKeysOpenAndSaveSessions) {
  // As the wiring does: the commands and the backup writer work on the session's host, and
  // the writer hears the tile changes that want a backup. The fixture keeps the host.
  const std::shared_ptr<SessionHost> handed(session, [](SessionHost*) {});
  RegisterSessionCommands(canvasState(), handed);
  BackupListener listener(session);
  setTileChangeListener(canvasState(), &listener);
  put(kSample);
  settingsarea::save("Settings", "UseBackup", "1");

  CommandContext save = CommandContext::now(canvasState());
  save.menu = "MainMenu";
  save.key = "1903";
  fakes.prompts.answerFiles({file("menu.tvq")});
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), save));
  EXPECT_EQ(session->sessionState().SessionFileName, file("menu.tvq"));

  ClearCanvas(canvasState());
  put({{7, 7, "anders", StemBack}});
  ClearCollBuffer(canvasState());
  CommandContext open = CommandContext::now(canvasState());
  open.menu = "MainMenu";
  open.key = "1901";
  ASSERT_TRUE(open.backup);

  // A cancelled dialog changes no tile, yet the press still takes its snapshot and backup.
  fakes.prompts.answerCancel();
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), open));
  EXPECT_TRUE(CanUndo(canvasState()));
  EXPECT_EQ(decodeBackup(readAll(backupFilePath())).records.size(), 2u);

  fakes.prompts.answerFiles({file("menu.tvq")});
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), open));
  EXPECT_EQ(canvasTiles(), kSample);
  EXPECT_EQ(decodeBackup(readAll(backupFilePath())).records.size(), kSample.size() + 1);
  // One undo brings back the canvas the opened session replaced.
  ASSERT_TRUE(CanUndo(canvasState()));
  UndoAction(canvasState());
  EXPECT_EQ(canvasTiles(), (std::vector<Tile>{{7, 7, "anders", StemBack}}));
  setTileChangeListener(canvasState(), nullptr);  // the listener ends with this case
}

// A session whose file was edited with its umlauts taken apart (as some Macs save UTF-8)
// lays the tiles of its composed twin.
TEST_F(SessionTest, ASessionWithUmlautsTakenApartOpensAsItsComposedTwin) {
  const std::vector<Tile> tiles{{12, 5, QString::fromUtf8("über"), PrefixBack},
                                {100, 40, QString::fromUtf8("Kürbis"), StemBack},
                                {200, 200, QString::fromUtf8("äu"), StemBack}};
  put(tiles);
  const QString twin = file("Kürbis.TVQ");
  ASSERT_TRUE(SaveObjects(session, twin));
  const QString apart = file("zerlegt.TVQ");
  TempEnv::writeFile(apart, QString::fromUtf8(readAll(twin)).normalized(QString::NormalizationForm_D).toUtf8());
  ASSERT_NE(readAll(apart), readAll(twin));
  ClearCanvas(canvasState());
  ASSERT_TRUE(RestoreObjects(session, apart));
  EXPECT_EQ(canvasTiles(), tiles);
  EXPECT_TRUE(messages().isEmpty());
}
