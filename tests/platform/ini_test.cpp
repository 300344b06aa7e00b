#include <gtest/gtest.h>

#include <cmath>

#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFileInfo>

using namespace kv;

namespace {
// A value written as the settings area writes one: the file read, the value set, the file
// saved whole.
bool writeValue(const QString& section, const QString& key, const QString& value, const QString& file) {
  IniDocument doc = IniDocument::fromFile(file);
  doc.setValue(section, key, value);
  return doc.save(file);
}
}  // namespace

TEST(Ini, NamesMatchWithoutCaseAndWritesKeepOtherLines) {
  test::TempEnv env;
  const QString file = env.home() + "/s.ini";
  ASSERT_TRUE(writeValue("Morpheme1", "Type", "Prefix", file));
  ASSERT_TRUE(writeValue("Morpheme1", "Caption", "\"ver\"", file));
  ASSERT_TRUE(writeValue("ObjCounter", "Count", "1", file));
  EXPECT_EQ(ReadIni("Morpheme1", "Type", file), "Prefix");
  EXPECT_EQ(ReadIni("MORPHEME1", "TYPE", file), "Prefix");
  EXPECT_EQ(ReadIni("morpheme1", "caption", file), "\"ver\"");   // read back as written
  ASSERT_TRUE(writeValue("morpheme1", "type", "Suffix", file));  // replaced in place
  EXPECT_EQ(text::readFile(file), "[Morpheme1]\r\nType=Suffix\r\nCaption=\"\"ver\"\"\r\n[ObjCounter]\r\nCount=1\r\n");
  EXPECT_EQ(ReadIni("Nope", "Type", file), "");
  EXPECT_EQ(ReadIni("Morpheme1", "Type", env.home() + "/missing.ini"), "");
  ASSERT_TRUE(writeValue("Long", "V", QString(800, 'x'), file));
  EXPECT_EQ(ReadIni("Long", "V", file).size(), 749);
}

TEST(Vb, RoundingAndConversions) {
  struct Case {
    double in;
    int out;
  };
  for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.4, 0}, Case{1.6, 2}})
    EXPECT_EQ(convert::cint(c.in), c.out) << c.in;
  EXPECT_FALSE(convert::toInt16(40000).has_value());
  EXPECT_EQ(*convert::toInt16(-32768), -32768);
  EXPECT_EQ(convert::val(" 12ab"), 12);
  EXPECT_EQ(convert::val("abc"), 0);
  EXPECT_EQ(convert::val("&HFF"), 255);
  // A number from a text never lies beyond the range of a whole number, however long it is.
  EXPECT_EQ(convert::val("&H7FFFFFFFFFFFFFFF"), convert::NumberLimit);
  EXPECT_EQ(convert::val("&HFFFFFFFFFFFFFFFFF"), convert::NumberLimit);
  EXPECT_EQ(convert::val("&H" + QString(400, u'F')), convert::NumberLimit);
  EXPECT_EQ(convert::val("1" + QString(400, u'0')), convert::NumberLimit);
  EXPECT_EQ(convert::val("-1" + QString(400, u'0') + ".5"), -convert::NumberLimit);
  EXPECT_EQ(convert::val("99999999999999999999"), convert::NumberLimit);
  EXPECT_EQ(convert::val("0." + QString(400, u'0') + "1"), 0);
  EXPECT_EQ(convert::val("-0.000001"), -0.000001);
  EXPECT_EQ(convert::cint(convert::val("1" + QString(30, u'0'))), 2147483647);
  struct BoolCase {
    const char* in;
    std::optional<bool> out;
  };
  for (BoolCase c : {BoolCase{"True", true}, BoolCase{"false", false}, BoolCase{"1", true}, BoolCase{"0", false},
                     BoolCase{"-1", true}, BoolCase{"", std::nullopt}, BoolCase{"ja", std::nullopt}})
    EXPECT_EQ(convert::toBool(c.in), c.out) << c.in;
  struct IntCase {
    const char* in;
    std::optional<long long> out;
  };
  for (IntCase c :
       {IntCase{" 12 ", 12}, IntCase{"2.5", 2}, IntCase{"x", std::nullopt}, IntCase{"", std::nullopt},
        IntCase{"-3", -3}, IntCase{"nan", std::nullopt}, IntCase{"-inf", std::nullopt}, IntCase{"1e300", std::nullopt}})
    EXPECT_EQ(convert::toInteger(c.in), c.out) << c.in;
  EXPECT_EQ(convert::val("1 2 3"), 123);  // blanks inside a number are skipped
  EXPECT_EQ(convert::val("-7a"), -7);
  EXPECT_EQ(convert::boolText(true), "True");
  // Values that are not numbers or lie beyond every integer never reach an undefined cast.
  EXPECT_EQ(convert::cint(std::nan("")), 0);
  EXPECT_EQ(convert::cint(1e300), 2147483647);
  EXPECT_EQ(convert::cint(-1e300), -2147483647 - 1);
}

TEST(Ini, ReadRulesTable) {
  const QString text =
      "; a comment\r\n"
      "[Tips]\r\n"
      "  Eins = erster Tipp  \r\n"
      "Zwei=a=b\r\n"
      "Drei=\"\"zitiert\"\"\r\n"
      "Vier=\"nur links\r\n"
      "Leer=\r\n"
      "[tips]\r\n"
      "Eins=zweite Sektion gleichen Namens\r\n"
      "[Other]\r\n"
      "Eins=anders\r\n";
  const IniDocument doc = IniDocument::fromText(text);
  struct Case {
    const char* section;
    const char* key;
    QString value;
    bool present;
  };
  const Case cases[] = {
      {"Tips", "Eins", "erster Tipp", true},                              // blanks around name and value go
      {"TIPS", "eins", "erster Tipp", true},                              // the first section of that name counts
      {"Tips", "Zwei", "a=b", true},                                      // the first "=" separates
      {"Tips", "Drei", "\"zitiert\"", true},                              // one pair of quotes
      {"Tips", "Vier", "\"nur links", true}, {"Tips", "Leer", "", true},  // present with an empty value
      {"Tips", "Fehlt", "", false},          {"Other", "Eins", "anders", true}, {"Nope", "Eins", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.value(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(doc.hasKey(c.section, c.key), c.present) << c.section << "/" << c.key;
  }
  // Unchanged text comes back as it was (comment included).
  EXPECT_EQ(doc.toText(), text);
}

TEST(Ini, WritesAppendWhereTheSectionEnds) {
  IniDocument doc = IniDocument::fromText("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  doc.setValue("a", "z", "3");      // after the last entry of A, before the blank line
  doc.setValue("C", "Neu", "ä ö");  // a new section at the end, names as given
  doc.setValue("B", "Y", "5");      // replaced in place, the stored name kept
  EXPECT_EQ(doc.toText(), QString::fromUtf8("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=5\r\n[C]\r\nNeu=ä ö\r\n"));
}

TEST(Ini, SettingsFileThatCannotBeReadIsNotOverwritten) {
  test::TempEnv env;
  const QString dir = folders::settingsFile();
  ASSERT_TRUE(QDir().mkpath(dir));
  settingsarea::reload();
  QString error;
  EXPECT_FALSE(settingsarea::save("S", "K", "V", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir).isDir());
  settingsarea::reload();
}

TEST(Ini, ValueWithALineBreakIsRefusedAndTheFileKept) {
  test::TempEnv env;
  const QString file = env.home() + "/s.ini";
  ASSERT_TRUE(writeValue("Path", "Export", "/home/a", file));
  for (const QString& bad : {QStringLiteral("/home/a\nb"), QStringLiteral("x\ry")}) {
    EXPECT_FALSE(writeValue("Path", "Export", bad, file));
    EXPECT_FALSE(writeValue("Path", bad, "v", file));
  }
  EXPECT_EQ(text::readFile(file), "[Path]\r\nExport=/home/a\r\n");
}

TEST(Ini, EveryValueReadsBackAsWrittenAndOldFilesReadAsBefore) {
  test::TempEnv env;
  const QString file = env.home() + "/s.ini";
  // A written value that reading would trim or unquote goes into one more pair of quotes;
  // any other value is written as it stands.
  const struct {
    QString value, line;
  } cases[] = {
      {"/home/anna/Bilder/Wiese.png", "/home/anna/Bilder/Wiese.png"},
      {"/home/anna/Liste ", "\"/home/anna/Liste \""},
      {" /home/anna/Liste", "\" /home/anna/Liste\""},
      {"\"Tilvex\"", "\"\"Tilvex\"\""},
      {"\"\"", "\"\"\"\""},
      {"\t/x", "\"\t/x\""},
      {"  ", "\"  \""},
      {"\"", "\""},
      {"\"links", "\"links"},
      {"rechts\"", "rechts\""},
      {"a \"b\" c", "a \"b\" c"},
      {"", ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(writeValue("Path", "K", c.value, file)) << c.value.toStdString();
    EXPECT_EQ(ReadIni("Path", "K", file), c.value) << c.value.toStdString();
    EXPECT_EQ(text::readFile(file), "[Path]\r\nK=" + c.line + "\r\n") << c.value.toStdString();
  }
  // A file written before, or by hand, reads as it always did.
  test::TempEnv::writeFile(file, "[Path]\r\nA= /home/a \r\nB=\"/home/b\"\r\n");
  EXPECT_EQ(ReadIni("Path", "A", file), "/home/a");
  EXPECT_EQ(ReadIni("Path", "B", file), "/home/b");
  // A value written again keeps the other lines as they were.
  ASSERT_TRUE(writeValue("Path", "C", "x ", file));
  EXPECT_EQ(text::readFile(file), "[Path]\r\nA= /home/a \r\nB=\"/home/b\"\r\nC=\"x \"\r\n");
}

namespace {
// "Wörter" with its umlaut written as a letter and a combining mark, as a zip made on a Mac
// unpacks it, and its composed twin.
const QString kApart = QString::fromUtf8("Wo\xCC\x88rter");
const QString kTogether = QString::fromUtf8("W\xC3\xB6rter");
}  // namespace

// The settings file names files: every name is handed on as written, so that it names the
// folder it was chosen in and not its composed twin, and a value written again keeps every
// other line as it was. Only the values that are text come composed.
TEST(Ini, TheSettingsAreaGivesNamesAsWrittenAndTextComposed) {
  test::TempEnv env;
  ASSERT_NE(kApart, kTogether);
  const QString folder = env.home() + "/" + kApart + "/";
  const struct {
    const char* section;
    const char* key;
    QString written;
    bool isText;
  } values[] = {
      {"Settings", "TilvexFile", folder + "text/Natur.txt", false},
      {"Settings", "BackgroundPicture", folder + "Wiese.png", false},
      {"Path", "RestoreBGPath", folder, false},
      {"Path", "SaveTVQ", folder, false},
      {"Path", "RestoreTQV", folder, false},
      {"Path", "Export", folder, false},
      {"Path", "PrintSarnol", folder, false},
      {"Path", "InternalOpenSarnol", folder, false},
      {"Web", "WebBGPicPath", folder + "Wiese.png", false},
      {"Web", "WebTitle", kApart, true},
      {"MemoryGame", "TilvexList", "12," + kApart, true},
  };
  QString file;
  QString section;
  for (const auto& v : values) {
    if (section != QLatin1String(v.section)) file += QStringLiteral("[%1]\r\n").arg(section = v.section);
    file += QString::fromLatin1(v.key) + u'=' + v.written + QStringLiteral("\r\n");
  }
  test::TempEnv::writeFile(env.configFile(), file.toUtf8());
  settingsarea::reload();
  for (const auto& v : values) {
    SCOPED_TRACE(v.key);
    EXPECT_EQ(settingsarea::get(v.section, v.key), v.written);
    if (v.isText) {
      EXPECT_EQ(settingsarea::text(v.section, v.key), text::composed(v.written));
    }
  }
  EXPECT_EQ(settingsarea::text("Web", "WebTitle"), kTogether);
  EXPECT_EQ(settingsarea::text("Web", "Fehlt", "Wortbausteine"), "Wortbausteine");

  ASSERT_TRUE(settingsarea::save("Settings", "GameTimeOut", "9"));
  settingsarea::reload();
  QFile written(env.configFile());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), file.replace("[Path]", "GameTimeOut=9\r\n[Path]").toUtf8());
  EXPECT_EQ(settingsarea::get("Settings", "TilvexFile"), folder + "text/Natur.txt");
  settingsarea::reload();
}

// The program's text files name their sections after words and stem lists: a section and
// the name asked for meet however either writes its umlauts, and the text comes composed.
TEST(Ini, TextFilesAreReadComposedWithTheNamesAskedFor) {
  test::TempEnv env;
  const QString file = test::TempEnv::writeFile(env.home() + "/lextip.ini",
                                                ("[" + kApart + "]\r\nTipp=Viele " + kApart + "\r\n").toUtf8());
  for (const QString& asked : {kApart, kTogether}) {
    EXPECT_EQ(ReadIni(asked, "Tipp", file), "Viele " + kTogether) << asked.toStdString();
    EXPECT_EQ(ReadIni(text::ucase(asked), "TIPP", file), "Viele " + kTogether) << asked.toStdString();
  }
  // Read as written, the same file keeps every character.
  EXPECT_EQ(IniDocument::fromFile(file).value(kApart, "Tipp"), "Viele " + kApart);
  EXPECT_EQ(IniDocument::fromFile(file).text(kApart, "Tipp"), "Viele " + kTogether);
  EXPECT_TRUE(text::readFileAsWritten(file).contains(kApart));
  EXPECT_FALSE(text::readFile(file).contains(kApart));
}
