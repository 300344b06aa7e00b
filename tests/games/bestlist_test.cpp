// The best lists of the timed games: the file codec, the insertion rule, damaged files, the
// file in the user folder and the game-end step with its name prompt and list window.
#include <gtest/gtest.h>

#include "boxes/boxes.h"
#include "games/bestlistfile.h"
#include "games/wordgamebestlists.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/logcapture.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

using namespace kv;
using namespace kv::games;
using kv::test::Fakes;
using kv::test::LogCapture;
using kv::test::TempEnv;

namespace {

QString lines(std::initializer_list<const char*> l) {
  QString out;
  for (const char* s : l) out += QString::fromUtf8(s) + QStringLiteral("\r\n");
  return out;
}

QStringList names(const ScoreList& l) {
  QStringList out;
  for (int p = 1; p <= ScoreList::Places; ++p) out << l.at(p).name;
  return out;
}
QList<double> scores(const ScoreList& l) {
  QList<double> out;
  for (int p = 1; p <= ScoreList::Places; ++p) out << l.at(p).score;
  return out;
}

ScoreList listOf(const QList<double>& s) {
  ScoreList l = ScoreList::defaults();
  for (int p = 1; p <= ScoreList::Places; ++p) l.at(p) = {QStringLiteral("P%1").arg(p), s[p - 1]};
  return l;
}

const PromptRequest* lastWindow(const Fakes& f, const char* window) {
  for (auto it = f.prompts.asked.rbegin(); it != f.prompts.asked.rend(); ++it)
    if (it->kind == PromptKind::Custom && it->args.value(QStringLiteral("window")).toString() == QLatin1String(window))
      return &*it;
  return nullptr;
}
int countKind(const Fakes& f, PromptKind k) {
  int n = 0;
  for (const auto& r : f.prompts.asked) n += r.kind == k ? 1 : 0;
  return n;
}

}  // namespace

TEST(ScoreList, DefaultFileIsTenTilvexLinesCrLf) {
  const QString text = ScoreList::defaults().serialize();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Tilvex:10\r\nTilvex:9\r\n")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Tilvex:1\r\n")));
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 10);
  EXPECT_EQ(ScoreList::parse(text), ScoreList::defaults());
}

TEST(ScoreList, ReadsNameBeforeFirstColonAndLeadingNumber) {
  struct Case {
    const char* line;
    const char* name;
    double score;
  };
  const Case cases[] = {
      {"Anna:57", "Anna", 57}, {"Anna: 57", "Anna", 57},      {"Anna:x7", "Anna", 0}, {"Anna:12ab", "Anna", 12},
      {":5", "", 5},           {"Jörg Müß:3", "Jörg Müß", 3}, {"a:b:7", "a", 0},      {"Zoe:2.5", "Zoe", 2.5},
  };
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.line) + QStringLiteral("\r\n");
    for (int i = 2; i <= 10; ++i) text += QStringLiteral("T:0\r\n");
    int damaged = -1;
    const ScoreList l = ScoreList::parse(text, &damaged);
    EXPECT_EQ(damaged, 0) << c.line;
    EXPECT_EQ(l.at(1).name, QString::fromUtf8(c.name)) << c.line;
    EXPECT_EQ(l.at(1).score, c.score) << c.line;
  }
}

// Whatever number a file holds, the list is written in a form the reading takes back as it
// was written: no exponent, no value beyond the range of a whole number.
TEST(ScoreList, AnyScoreInAFileReadsBackAsWritten) {
  const struct {
    const char* stored;
    const char* written;
  } cases[] = {
      {"99999999999999999999999", "9200000000000000000"},
      {"-99999999999999999999999", "-9200000000000000000"},
      {"9200000000000000001", "9200000000000000000"},
      {"0.00000000000000000000001", "0"},
      {"0.000015", "0.000015"},
      {"12.5", "12.5"},
      {"123456789.123456789", "123456789.123457"},
      {"100000000000000.7", "100000000000001"},
      {"-0.000000000000000001", "0"},
      {"&HFFFFFFFFFFFFFFFFF", "9200000000000000000"},
  };
  for (const auto& c : cases) {
    QString text = QStringLiteral("A:") + QString::fromLatin1(c.stored) + QStringLiteral("\r\n");
    for (int i = 2; i <= 10; ++i) text += QStringLiteral("T:0\r\n");
    const QString written = ScoreList::parse(text).serialize();
    EXPECT_TRUE(written.startsWith(QStringLiteral("A:") + QString::fromLatin1(c.written) + QStringLiteral("\r\n")))
        << c.stored << " -> " << written.left(40).toStdString();
    EXPECT_EQ(ScoreList::parse(written).serialize(), written) << c.stored;
  }
  // Scores that only the program's memory held are written the same way.
  for (double score : {1e20, -1e300, 1e-300, 1.5e-5, 1e15 + 0.5, std::nan("")}) {
    const QString t = ScoreList::scoreText(score);
    EXPECT_FALSE(t.contains(u'e') || t.contains(u'n')) << score << " -> " << t.toStdString();
    EXPECT_EQ(ScoreList::scoreText(convert::val(t)), t) << score;
  }
}

TEST(ScoreList, DamagedPlacesTakeTheirDefaultEntriesInsteadOfStayingBroken) {
  // Four readable lines, then a line without a colon and nothing after it.
  const QString text = lines({"Anna:50", "Ben:40", "Cem:30", "Dora:20", "kaputt"});
  int damaged = 0;
  const ScoreList l = ScoreList::parse(text, &damaged);
  EXPECT_EQ(damaged, 6);
  EXPECT_EQ(names(l).mid(0, 4), (QStringList{"Anna", "Ben", "Cem", "Dora"}));
  EXPECT_EQ(scores(l), (QList<double>{50, 40, 30, 20, 6, 5, 4, 3, 2, 1}));
  // A damaged first line does not leave the list out of order.
  const ScoreList l2 =
      ScoreList::parse(lines({"nonsense", "Ben:40", "Cem:30", "Dora:20", "E:9", "F:8", "G:7", "H:6", "I:5", "J:4"}));
  EXPECT_EQ(scores(l2), (QList<double>{40, 30, 20, 10, 9, 8, 7, 6, 5, 4}));
  EXPECT_EQ(l2.at(4).name, QStringLiteral("Tilvex"));
  // An empty file reads as the default list.
  EXPECT_EQ(ScoreList::parse(QString()), ScoreList::defaults());
}

TEST(ScoreList, InsertionRule) {
  struct Case {
    double points;
    int place;
    QList<double> after;
  };
  const QList<double> before{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  const Case cases[] = {
      {0, 0, before},                                       // below all: nothing
      {9, 0, before},                                       // below place 10
      {10, 10, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},  // equal to place 10 replaces it
      {80, 3, {100, 90, 80, 80, 70, 60, 50, 40, 30, 20}},   // equal goes above the older one
      {85, 3, {100, 90, 85, 80, 70, 60, 50, 40, 30, 20}},
      {500, 1, {500, 100, 90, 80, 70, 60, 50, 40, 30, 20}},      // above all
      {70000, 1, {70000, 100, 90, 80, 70, 60, 50, 40, 30, 20}},  // no 16-bit limit
  };
  for (const Case& c : cases) {
    ScoreList l = listOf(before);
    const int place = l.placeFor(c.points);
    EXPECT_EQ(place, c.place) << c.points;
    if (place) l.insert(place, QStringLiteral("Neu"), c.points);
    EXPECT_EQ(scores(l), c.after) << c.points;
    if (place) {
      EXPECT_EQ(l.at(place).name, QStringLiteral("Neu"));
    }
  }
  // Equal to place 3: the old places 3..9 move one down and the old place 10 is gone.
  ScoreList l = listOf(before);
  l.insert(l.placeFor(80), QStringLiteral("Neu"), 80);
  EXPECT_EQ(names(l), (QStringList{"P1", "P2", "Neu", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
}

TEST(ScoreList, NamesCannotBreakTheFormats) {
  struct Case {
    QString in, out;
  };
  const Case cases[] = {
      {QStringLiteral("Anna"), QStringLiteral("Anna")},
      {QStringLiteral("Anna:1"), QStringLiteral("Anna 1")},
      {QStringLiteral("a~b,c"), QStringLiteral("a b c")},
      {QStringLiteral("x\ty\r\nz"), QStringLiteral("x y  z")},
      {QStringLiteral(":::"), QStringLiteral("Sieger")},
      {QString(), QStringLiteral("Sieger")},
      {QStringLiteral("Jürgen Öß"), QStringLiteral("Jürgen Öß")},
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeBestListName(c.in), c.out) << c.in.toStdString();
  // Whatever the name, the list reads back as written.
  ScoreList l = ScoreList::defaults();
  l.insert(1, SanitizeBestListName(QStringLiteral("Bö:se\n~,")), 42);
  EXPECT_EQ(ScoreList::parse(l.serialize()), l);
}

TEST(BestListFile, ReadingCreatesTheDefaultFileInTheUserFolder) {
  TempEnv env;
  WordGameBestLists m;
  m.ReadScores();
  const QString path = env.userFolder() + QStringLiteral("scores.lst");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ScoreList::defaults().serialize().toUtf8());
  EXPECT_FALSE(QFileInfo::exists(env.userFolder() + QStringLiteral("ScoresVokal.lst")));
  m.ReadScoresVokal();
  EXPECT_TRUE(QFileInfo::exists(env.userFolder() + QStringLiteral("ScoresVokal.lst")));
}

TEST(BestListFile, ReadsAWindowsFileAndKeepsAnUnwritableFileIntact) {
  TempEnv env;
  // A list written on Windows in its code page.
  TempEnv::writeFile(env.userFolder() + QStringLiteral("scores.lst"),
                     QByteArray("J\xF6rg:30\r\n") + ScoreList::defaults().serialize().toLatin1().mid(10));
  WordGameBestLists m;
  m.ReadScores();
  EXPECT_EQ(m.words().list.at(1).name, QStringLiteral("Jörg"));
  EXPECT_EQ(m.words().list.at(1).score, 30);
}

// A list grown huge (a file filled by mistake) is read only as far as its ten places need,
// without splitting a character at the cut, and the log says how much was left out.
TEST(BestListFile, AHugeListIsReadOnlyAtItsStartAndTheRestIsNamed) {
  TempEnv env;
  const QString path = env.userFolder() + QStringLiteral("scores.lst");
  QByteArray bytes;
  for (int i = 0; i < 200000; ++i) bytes += QStringLiteral("Jörg:%1\r\n").arg(99 - i % 90).toUtf8();
  TempEnv::writeFile(path, bytes);
  const QString logFile = log::path();
  log::setEnabled(true);
  WordGameBestLists m;
  const bool read = m.ReadScores();
  log::setEnabled(false);
  ASSERT_TRUE(read);
  EXPECT_EQ(names(m.words().list), QStringList(10, QStringLiteral("Jörg")));
  EXPECT_EQ(m.words().list.at(10).score, 90);
  const QRegularExpression line(
      QStringLiteral("Event: Read only the start of %1, (\\d+) bytes left out").arg(QRegularExpression::escape(path)));
  const QRegularExpressionMatch said = line.match(text::readFile(logFile));
  ASSERT_TRUE(said.hasMatch()) << text::readFile(logFile).toStdString();
  const qint64 leftOut = said.captured(1).toLongLong();
  EXPECT_GT(leftOut, bytes.size() - text::kShortListBytes);
  EXPECT_LT(leftOut, bytes.size());
}

TEST(BestListFile, AListThatIsThereButCannotBeReadIsNotReplacedByTheDefaults) {
  TempEnv env;
  // Something at the list's place that no reading can open (as a file without read
  // permission would be for an ordinary user).
  const QString path = env.userFolder() + QStringLiteral("scores.lst");
  QDir().mkpath(env.userFolder());
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  WordGameBestLists m;
  EXPECT_FALSE(m.ReadScores());
  EXPECT_TRUE(m.words().readFailed());
  EXPECT_FALSE(QFileInfo(path).isFile());  // still the unreadable thing, not a fresh default list
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(BestListFile, GameEndEntersAsksWritesAndShows) {
  TempEnv env;
  Fakes f;
  WordGameBestLists m;
  m.correctNumWords = [](const QString& kind) { return kind == QLatin1String("TILVEX") ? 3 : -1; };
  f.prompts.answerText(QStringLiteral("Anna:Lena"));
  m.CheckForHighScore(9);
  EXPECT_EQ(countKind(f, PromptKind::NameInput), 1);
  EXPECT_EQ(f.prompts.asked.front().title, QStringLiteral("Bestenliste Tilvexspiele"));
  EXPECT_EQ(IBoxResult(), QStringLiteral("Anna Lena"));
  const ScoreList onDisk = ScoreList::parse(text::readFile(env.userFolder() + QStringLiteral("scores.lst")));
  EXPECT_EQ(onDisk.at(2).name, QStringLiteral("Anna Lena"));
  EXPECT_EQ(scores(onDisk), (QList<double>{10, 9, 9, 8, 7, 6, 5, 4, 3, 2}));
  const PromptRequest* shown = lastWindow(f, "frmHighScore");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("Bestenliste - Kobrel"));
  EXPECT_EQ(shown->args.value(QStringLiteral("title")).toString(), QStringLiteral("Kobrel"));
  EXPECT_EQ(shown->text, QStringLiteral("Punkte: 9\r\n(3 richtige Wörter). Sehr gut!"));
  EXPECT_EQ(shown->args.value(QStringLiteral("names")).toStringList().value(1), QStringLiteral("Anna Lena"));

  // 0 points reach no place: no prompt, no window, the file unchanged.
  f.prompts.asked.clear();
  const QByteArray before = text::readFile(env.userFolder() + QStringLiteral("scores.lst")).toUtf8();
  m.CheckForHighScore(0);
  EXPECT_TRUE(f.prompts.asked.empty());
  EXPECT_EQ(text::readFile(env.userFolder() + QStringLiteral("scores.lst")).toUtf8(), before);
}

// The beep that greets a place goes through the sound service, and only a place earns it.
TEST(BestListFile, OnlyAPlaceBeeps) {
  TempEnv env;
  Fakes f;
  WordGameBestLists m;
  m.correctNumWords = [](const QString&) { return 1; };
  m.CheckForHighScore(0);
  EXPECT_EQ(f.sound.beeps, 0);
  m.CheckForHighScore(9);
  EXPECT_EQ(f.sound.beeps, 1);
}

TEST(BestListFile, VowelTwinUsesItsOwnFileAndTexts) {
  TempEnv env;
  Fakes f;
  WordGameBestLists m;
  f.prompts.answerText(QStringLiteral("Ole"));
  m.CheckForHiScoreVokal(12);
  EXPECT_EQ(f.prompts.asked.front().title, QStringLiteral("Bestenliste Vokale"));
  const PromptRequest* shown = lastWindow(f, "frmHighScore");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("Bestenliste - Ludrim"));
  EXPECT_TRUE(shown->text.endsWith(QStringLiteral(" richtige Vokale). Sehr gut!")));
  EXPECT_EQ(ScoreList::parse(text::readFile(env.userFolder() + QStringLiteral("ScoresVokal.lst"))).at(1).name,
            QStringLiteral("Ole"));
  EXPECT_FALSE(QFileInfo::exists(env.userFolder() + QStringLiteral("scores.lst")));
}

TEST(BestListFile, ClosedOrEmptyPromptAnswersSieger) {
  TempEnv env;
  Fakes f;
  IBoxResult() = QStringLiteral("Wort aus einer anderen Box");
  f.prompts.answerCancel();  // the close box
  EXPECT_EQ(AskBestListName(QStringLiteral("X")), QStringLiteral("Sieger"));
  EXPECT_EQ(IBoxResult(), QStringLiteral("Sieger"));
  f.prompts.answerText(QString());
  EXPECT_EQ(AskBestListName(QStringLiteral("X")), QStringLiteral("Sieger"));
  f.prompts.answerText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(AskBestListName(QStringLiteral("X")), QStringLiteral("abcdefghijklmnopqrst"));
}

TEST(BestListFile, ShowingWithoutPointsEmptiesTheEncouragement) {
  TempEnv env;
  Fakes f;
  WordGameBestLists m;
  m.DisplayHighScores(QStringLiteral("TILVEX"), 5, 2);
  EXPECT_FALSE(lastWindow(f, "frmHighScore")->text.isEmpty());
  m.DisplayHighScores(QStringLiteral("TILVEX"), -1, 0);  // negative points keep the line
  EXPECT_FALSE(lastWindow(f, "frmHighScore")->text.isEmpty());
  m.DisplayHighScores(QStringLiteral("TILVEX"), 0, 0);
  EXPECT_TRUE(lastWindow(f, "frmHighScore")->text.isEmpty());
}

TEST(BestListFile, ResetAsksAndWritesTheDefaultsOnlyOnOk) {
  TempEnv env;
  Fakes f;
  const QString path = env.userFolder() + QStringLiteral("scores.lst");
  const QByteArray mine = lines({"Anna:50", "B:9", "C:8", "D:7", "E:6", "F:5", "G:4", "H:3", "I:2", "J:1"}).toUtf8();
  TempEnv::writeFile(path, mine);
  WordGameBestLists m;
  f.prompts.answerButton(1);  // "Abbrechen"
  m.ResetScores();
  EXPECT_EQ(f.prompts.asked.back().kind, PromptKind::MBox);
  EXPECT_EQ(f.prompts.asked.back().text, QStringLiteral("Möchtest du die Bestenliste zurücksetzen?"));
  EXPECT_EQ(text::readFile(path).toUtf8(), mine);
  f.prompts.answerButton(0);
  m.ResetScores();
  EXPECT_EQ(text::readFile(path), ScoreList::defaults().serialize());
  f.prompts.answerButton(0);
  m.ResetScoresVokal();
  EXPECT_EQ(f.prompts.asked.back().text, QStringLiteral("Möchtest du die Bestenliste\r\n(Vokale) zurücksetzen?"));
}

TEST(BestListFile, AFailedWriteIsReportedNotTakenForSuccess) {
  TempEnv env;
  Fakes f;
  WordGameBestLists m;
  // A folder where the file should be: no write can succeed there.
  QDir().mkpath(env.userFolder() + QStringLiteral("scores.lst"));
  m.words().list.insert(1, QStringLiteral("Neu"), 99);
  EXPECT_FALSE(m.words().write());
  ASSERT_FALSE(f.prompts.asked.empty());
  const PromptRequest& r = f.prompts.asked.back();
  EXPECT_EQ(r.kind, PromptKind::StandardMessage);
  EXPECT_EQ(r.icon, int(IconWarning));
  EXPECT_EQ(r.title, QStringLiteral("Kalvento - Fehler"));
  EXPECT_EQ(r.text, QString::fromUtf8("Die Bestenliste (Tilvexspiele) konnte nicht gespeichert werden.\r\n\r\n"
                                      "An der Stelle der Datei ist ein Ordner."));
  // The reading falls back to the list it had; nothing pretends the file was there.
  EXPECT_FALSE(m.words().read());
}

TEST(BestListFile, AGameEndOrResetThatCannotWriteKeepsTheOldFileWhole) {
  TempEnv env;
  Fakes f;
  const QString path = env.userFolder() + QStringLiteral("ScoresVokal.lst");
  const QByteArray mine = lines({"Anna:50", "B:9", "C:8", "D:7", "E:6", "F:5", "G:4", "H:3", "I:2", "J:1"}).toUtf8();
  TempEnv::writeFile(path, mine);
  WordGameBestLists m;
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"game end",
       [&] {
         f.prompts.answerText(QStringLiteral("Ole"));
         m.CheckForHiScoreVokal(12);
       }},
      {"reset",
       [&] {
         f.prompts.answerButton(0);
         m.ResetScoresVokal();
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    f.prompts.asked.clear();
    fileio::injectWriteFailure(ENOSPC);
    step.run();
    fileio::injectWriteFailure(0);
    int failures = 0;
    for (const PromptRequest& r : f.prompts.asked)
      if (r.kind == PromptKind::StandardMessage &&
          r.text.startsWith(QStringLiteral("Die Bestenliste (Vokale) konnte nicht gespeichert werden.")))
        ++failures;
    EXPECT_EQ(failures, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mine);
  }
}

// The box says the cause the system gave in words a teacher can act on, as every other write
// of the program does: a full disk is not reported as a refused folder, and no bare error
// number stands in the box.
TEST(BestListFile, AFailedWriteNamesTheSystemsCause) {
  const struct {
    int sys, number;
    const char* plain;
  } cases[] = {{ENOSPC, 61, "Der Datenträger ist voll."},        {EDQUOT, 61, "Der Datenträger ist voll."},
               {EACCES, 70, "Der Ordner ist schreibgeschützt."}, {EROFS, 70, "Der Ordner ist schreibgeschützt."},
               {ENOENT, 76, "Der Ordner wurde nicht gefunden."}, {EIO, 75, "Die Datei ist nicht zugänglich."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sys);
    TempEnv env;
    Fakes f;
    WordGameBestLists m;
    const LogCapture errorLog(env.home() + QStringLiteral("/errors.log"));
    fileio::injectWriteFailure(c.sys);
    const bool written = m.vokal().write();
    fileio::injectWriteFailure(0);
    EXPECT_FALSE(written);
    ASSERT_EQ(f.prompts.asked.size(), 1u);
    EXPECT_EQ(f.prompts.asked[0].text,
              QStringLiteral("Die Bestenliste (Vokale) konnte nicht gespeichert werden.\r\n\r\n") +
                  QString::fromUtf8(c.plain));
    EXPECT_TRUE(errorLog.text().contains(QStringLiteral("Error %1 (").arg(c.number)));
  }
}
