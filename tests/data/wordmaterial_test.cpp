// The program folder's word material hangs together: every stem list has its dictionary,
// the vowel lists agree with the class table, the tip files have the sections the program
// insists on and every recording the program plays is a WAV it can play.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/ini.h"
#include "platform/textcodec.h"

#include "data/material.h"

namespace {

using material::kData;
using material::kDataGen;
using material::sourceLines;
using material::stemListBase;
using material::stemLists;
using material::wordLines;

QSet<QString> lowerSet(const QStringList& items) {
  QSet<QString> s;
  for (const QString& i : items) s.insert(kv::text::lcase(i));
  return s;
}

struct VowelTable {
  QHash<QString, int> classOf;  // stem -> class 1..20
  int stems = 0;
  int classes = 0;
};

VowelTable readVowelTable() {
  VowelTable t;
  for (const QString& line : sourceLines(kDataGen + "vowel_table.txt")) {
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    const int number = parts.value(0).toInt();
    ++t.classes;
    for (int i = 2; i < parts.size(); ++i) {
      EXPECT_FALSE(t.classOf.contains(parts[i])) << "stem in two classes: " << parts[i].toStdString();
      t.classOf.insert(parts[i], number);
      ++t.stems;
    }
  }
  return t;
}

}  // namespace

TEST(WordMaterial, EveryStemListHasAUsableDictionary) {
  const QStringList lists = stemLists();
  ASSERT_TRUE(lists.contains(QStringLiteral("Hauptbausteine.Txt")));
  QSet<QString> specialNames;
  for (const QString& name : lists) {
    SCOPED_TRACE(name.toStdString());
    specialNames.insert(kv::text::ucase(stemListBase(name)));
    const QStringList stems = wordLines(kData + "text/" + name);
    // The memory game needs 18 different texts without marked copies.
    EXPECT_GE(stems.size(), 18);
    EXPECT_EQ(lowerSet(stems).size(), stems.size()) << "a stem is listed twice";
    for (const QString& s : stems) {
      EXPECT_EQ(s, kv::text::lcase(s)) << s.toStdString();
      // A last digit would be taken for the memory game's copy mark.
      EXPECT_FALSE(s.back().isDigit()) << s.toStdString();
    }

    const QString lexPath = kData + "facit/" + stemListBase(name) + ".lex";
    ASSERT_TRUE(QFileInfo::exists(lexPath)) << lexPath.toStdString();
    const QStringList words = wordLines(lexPath);
    const QString lexText = kv::text::lcase(words.join(u'\n'));
    for (const QString& s : stems) EXPECT_TRUE(lexText.contains(s)) << "no word built on " << s.toStdString();
  }
  // Both lists the generators treat specially are present under the names they compare.
  EXPECT_TRUE(specialNames.contains(QStringLiteral("IG ODER LICH")));
  EXPECT_TRUE(specialNames.contains(QStringLiteral("UNG HEIT KEIT SCHAFT NIS TUM")));

  // Every dictionary belongs to a stem list (the stem game maps them back).
  QSet<QString> bases;
  for (const QString& name : lists) bases.insert(stemListBase(name));
  for (const QString& lex : QDir(kData + "facit").entryList({"*.lex"}, QDir::Files))
    EXPECT_TRUE(bases.contains(lex.chopped(4))) << lex.toStdString();
}

TEST(WordMaterial, DefaultDictionarySpellsNounsWithCapitals) {
  const QStringList words = wordLines(kData + "facit/Hauptbausteine.lex");
  const QSet<QString> set(words.begin(), words.end());
  for (const char* w :
       {"Haus", "Häuser", "laufen", "Läufer", "spielen", "Freundschaft", "schreiben", "fährt", "verlaufen"})
    EXPECT_TRUE(set.contains(QString::fromUtf8(w))) << w;
  // Nouns only in their capitalised form, so the case check can tell "haus" from "Haus".
  for (const char* w : {"haus", "läufer", "freundschaft"}) EXPECT_FALSE(set.contains(QString::fromUtf8(w))) << w;
}

TEST(WordMaterial, AffixListsFillTheHomeRows) {
  for (const char* file : {"affix/prefix.afx", "affix/suffix.afx"}) {
    SCOPED_TRACE(file);
    const QStringList items = wordLines(kData + file);
    ASSERT_GE(items.size(), 20);
    EXPECT_EQ(lowerSet(items.mid(0, 20)).size(), 20) << "home rows repeat an entry";
    EXPECT_EQ(lowerSet(items).size(), items.size());
  }
}

TEST(WordMaterial, VowelListsAgreeWithTheClassTable) {
  const VowelTable table = readVowelTable();
  EXPECT_EQ(table.classes, 20);
  EXPECT_EQ(table.stems, 574);

  QHash<QString, QChar> additions;
  for (const QString& line : sourceLines(kDataGen + "vowel_additions.txt")) {
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 2) << line.toStdString();
    EXPECT_FALSE(table.classOf.contains(parts[1])) << "addition repeats the table: " << parts[1].toStdString();
    additions.insert(parts[1], parts[0].at(0));
  }

  const QString folder = kData + "text kurz lang/";
  const QStringList shortStems = wordLines(folder + "kurzer Stammvokal.Txt");
  const QStringList longStems = wordLines(folder + "langer Stammvokal.Txt");
  const auto check = [&](const QStringList& stems, bool isShort) {
    for (const QString& s : stems) {
      if (table.classOf.contains(s)) {
        EXPECT_EQ(table.classOf.value(s) <= 8, isShort) << s.toStdString();
      } else {
        ASSERT_TRUE(additions.contains(s)) << "not in the table nor an addition: " << s.toStdString();
        EXPECT_EQ(additions.value(s), isShort ? u'K' : u'L') << s.toStdString();
      }
    }
  };
  check(shortStems, true);
  check(longStems, false);
  EXPECT_TRUE((lowerSet(shortStems) & lowerSet(longStems)).isEmpty());
  // Nothing of the table or the additions was lost on the way.
  EXPECT_EQ(shortStems.size() + longStems.size(), table.stems + additions.size());

  // The stem game's list knows every stem of the vowel lists and of every stem list.
  const QSet<QString> all = lowerSet(wordLines(folder + "alle.txt"));
  QStringList expected = shortStems + longStems;
  for (const QString& name : stemLists()) expected += wordLines(kData + "text/" + name);
  for (const QString& s : expected) EXPECT_TRUE(all.contains(kv::text::lcase(s))) << s.toStdString();
}

TEST(WordMaterial, TipFilesHoldTheRequiredSections) {
  const kv::IniDocument lex = kv::IniDocument::fromFile(kData + "lextip.ini");
  EXPECT_FALSE(lex.value("hauptbausteine", "Tipp").isEmpty());
  // Each dictionary has its own tip; a tip fits what the reader returns.
  for (const QString& name : stemLists()) {
    const QString tip = lex.value(stemListBase(name), "Tipp");
    EXPECT_FALSE(tip.isEmpty()) << name.toStdString();
    EXPECT_LE(tip.size(), kv::kIniValueMax) << name.toStdString();
  }

  const kv::IniDocument vowel = kv::IniDocument::fromFile(kData + "vokaltip.ini");
  for (const char* section : {"Kurzvokal", "Langvokal"}) {
    const QString tip = vowel.value(section, "Tipp");
    EXPECT_FALSE(tip.isEmpty()) << section;
    EXPECT_LE(tip.size(), kv::kIniValueMax) << section;
  }
}

TEST(WordMaterial, StemHintsNameWordsThatHoldTheStemsLetters) {
  const QString file = kData + "Tilvex enthalten.ini";
  const QStringList stems = {"RENN", "IRR",  "LASS", "ESS",  "ECK",   "NICK", "LOCK", "RUCK", "RÜCK", "RANK",
                             "HALT", "LEB",  "LAG",  "LEG",  "RAT",   "aß",   "LAS",  "EIS",  "ließ", "LEIT",
                             "LIEB", "RIEB", "LIEF", "LIEG", "RIECH", "LIES", "AHN",  "EHR",  "LIEH"};
  ASSERT_EQ(stems.size(), 29);
  EXPECT_FALSE(kv::ReadIni("renn", "Stamm", file).isEmpty());
  for (const QString& upper : stems) {
    const QString stem = kv::text::lcase(upper);
    const QString text = kv::ReadIni(stem, "Stamm", file);
    ASSERT_FALSE(text.isEmpty()) << stem.toStdString();
    for (const QString& word : text.split(u',', Qt::SkipEmptyParts))
      EXPECT_TRUE(kv::text::lcase(word.trimmed()).contains(stem))
          << word.toStdString() << " lacks " << stem.toStdString();
  }
  // No section beyond the stems'.
  EXPECT_EQ(kv::text::readLines(file).filter(QRegularExpression(QStringLiteral("^\\s*\\["))).size(), 29);
}

namespace {

// Reads the RIFF header: a PCM format chunk and a data chunk with samples.
QString wavProblem(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("missing");
  const QByteArray b = f.readAll();
  if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return "not RIFF/WAVE";
  if (qFromLittleEndian<quint32>(b.constData() + 4) + 8 != quint32(b.size())) return "RIFF size";
  bool pcm = false;
  quint32 dataBytes = 0;
  qsizetype pos = 12;
  while (pos + 8 <= b.size()) {
    const QByteArray id = b.mid(pos, 4);
    const quint32 size = qFromLittleEndian<quint32>(b.constData() + pos + 4);
    if (pos + 8 + qsizetype(size) > b.size()) return "chunk " + QString::fromLatin1(id) + " overruns";
    if (id == "fmt ") {
      if (size < 16) return "short fmt";
      const char* p = b.constData() + pos + 8;
      const auto format = qFromLittleEndian<quint16>(p);
      const auto channels = qFromLittleEndian<quint16>(p + 2);
      const auto rate = qFromLittleEndian<quint32>(p + 4);
      const auto bits = qFromLittleEndian<quint16>(p + 14);
      pcm = format == 1 && channels >= 1 && channels <= 2 && rate >= 8000 && (bits == 8 || bits == 16);
      if (!pcm) return "not plain PCM";
    } else if (id == "data") {
      dataBytes = size;
    }
    pos += 8 + size + (size & 1);
  }
  if (!pcm) return "no fmt chunk";
  if (dataBytes < 2000) return "no sound in it";
  return {};
}

}  // namespace

TEST(WordMaterial, EveryVowelRecordingIsAPcmWave) {
  const QStringList names = {"ka",      "ke",        "ki",      "ko",      "ku",      "kä",      "kö",       "kü",
                             "la",      "le",        "li",      "lo",      "lu",      "lä",      "lö",       "lü",
                             "lei",     "lau",       "läu",     "leu",     "klassen", "kkennen", "kbitten",  "kkommen",
                             "kzucken", "kschätzen", "kkönnen", "krücken", "lfahren", "lgehen",  "lspielen", "lholen",
                             "lrufen",  "lzählen",   "lhören",  "lführen", "llaufen", "lzeigen", "lheulen"};
  ASSERT_EQ(names.size(), 39);
  for (const QString& n : names) {
    const QString problem = wavProblem(kData + "sounds kurz lang/" + n + ".wav");
    EXPECT_TRUE(problem.isEmpty()) << n.toStdString() << ": " << problem.toStdString();
  }
  // Every recording the class table names is among them.
  for (const QString& line : sourceLines(kDataGen + "vowel_table.txt"))
    EXPECT_TRUE(names.contains(line.section(u' ', 1, 1).chopped(4))) << line.toStdString();
}

TEST(WordMaterial, WavCheckerRejectsBrokenFiles) {
  QTemporaryDir dir;
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  };
  QFile good(kData + "sounds kurz lang/ka.wav");
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray wav = good.readAll();
  EXPECT_TRUE(wavProblem(write("ok.wav", wav)).isEmpty());
  EXPECT_FALSE(wavProblem(write("cut.wav", wav.left(wav.size() / 2))).isEmpty());
  QByteArray floatWav = wav;
  floatWav[20] = 3;  // IEEE float instead of PCM
  EXPECT_FALSE(wavProblem(write("float.wav", floatWav)).isEmpty());
  EXPECT_FALSE(wavProblem(dir.filePath("absent.wav")).isEmpty());
}

// The material the program comes with is written composed, as every text it reads is made:
// its word lists go into the sets as they are (no letter of it is taken apart), and what the
// learner types or a teacher's file holds meets it letter for letter.
TEST(WordMaterial, EveryTextIsWrittenComposed) {
  int texts = 0;
  QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/data"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav") || suffix == QLatin1String("png")) continue;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString read = kv::text::decodeUncomposed(f.readAll());
    EXPECT_EQ(kv::text::composed(read), read) << path.toStdString();
    ++texts;
  }
  EXPECT_GT(texts, 30);
}
