#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include "platform/atomicfile.h"

#include "core/applysettings.h"
#include "core/settingsstore.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>

using namespace kv;

namespace {
void store(const test::TempEnv& env, const QString& body) {
  test::TempEnv::writeFile(env.configFile(), ("[Settings]\r\n" + body).toUtf8());
  settingsarea::reload();
}

struct Recorded : SettingsTargets {
  QList<QPair<QString, QVariant>> calls;
  bool pictureOk = true;
  template <class V>
  void rec(const char* name, V v) {
    calls.append({name, QVariant::fromValue(v)});
  }
  void setScrollerAllowPan(bool on) override { rec("pan", on); }
  void setScrollerToolTip(const QString& tip) override { rec("tip", tip); }
  void setScrollerSpeed(int v) override { rec("speed", v); }
  bool setCanvasBackground(const QString& p) override {
    rec("background", p);
    return pictureOk;
  }
  void setTileCount(const QString& t) override { rec("tiles", t); }
  void setLevelButton(int i) override { rec("levelButton", i); }
  void setMaxPlaceTries(qint32 t) override { rec("maxTries", t); }
  QVariant last(const QString& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->first == name) return it->second;
    return {};
  }
  bool called(const QString& name) const { return last(name).isValid(); }
};
}  // namespace

TEST(Settings, MissingKeysTakeTheirDefaults) {
  test::TempEnv env;
  SettingsStore& s = settings();
  EXPECT_TRUE(s.GetSettings().isEmpty());
  EXPECT_EQ(s.text("TxtNumTilvex"), "20");
  EXPECT_EQ(s.text("Text2"), folders::appFolder() + "text/Hauptbausteine.Txt");
  EXPECT_EQ(s.text("Text7"), "");
  EXPECT_TRUE(s.option("Option1(1)"));  // random place
  EXPECT_FALSE(s.option("Option1(0)"));
  EXPECT_TRUE(s.option("OptExport(0)"));
  EXPECT_TRUE(s.option("Option2(0)"));
  EXPECT_EQ(s.text("Text15"), "1");
  EXPECT_EQ(s.check("ChkConfErase"), 1);
  EXPECT_EQ(s.check("ChkUseBackup"), 0);
  EXPECT_EQ(SettingsStore::table().size(), size_t(Setting::Count));
  EXPECT_EQ(SettingsStore::saveOrder().size(), qsizetype(Setting::Count));
}

// The save order comes from the one list's save places: each key has exactly one.
TEST(Settings, EveryKeyHasOnePlaceInTheSaveOrder) {
  QStringList keys;
  for (const SettingDef& d : SettingsStore::table()) keys << QString::fromLatin1(d.key);
  QStringList saved = SettingsStore::saveOrder();
  EXPECT_EQ(saved.first(), "NumTilvex");
  EXPECT_EQ(saved.last(), "ScrollerLeftUpPos");
  keys.sort();
  saved.sort();
  EXPECT_EQ(saved, keys);
}

TEST(Settings, StoredValuesConvertPerKindAndBadRowsAreLogged) {
  test::TempEnv env;
  log::setPath(env.home() + "/errors.log");
  log::setEnabled(true);
  store(env,
        "ScrollerLeftDownPos=True\r\nScrollerRndPos=False\r\nScrollerMiddlePos=True\r\n"
        "ScrollerLeftUpPos=False\r\nGameDifficult1=False\r\nGameDifficult2=False\r\n"
        "GameDifficult3=False\r\nConfirmBeforeErase=x\r\nFillAffix=5\r\nCaseCheck=0\r\n"
        "GameTimeOut=7a\r\nMaxTriesToPlace=123\r\nNumTilvex=\r\nAddToSuffixPosition=-20\r\n"
        "UseBackup=\r\n");
  SettingsStore& s = settings();
  const QStringList failed = s.GetSettings();
  log::setEnabled(false);
  log::setPath(QString());
  EXPECT_EQ(failed, (QStringList{"ConfirmBeforeErase", "FillAffix", "UseBackup"}));
  EXPECT_TRUE(s.option("Option1(2)"));  // the higher index of two "True" wins
  EXPECT_FALSE(s.option("Option1(0)"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.option(QString("Option2(%1)").arg(i)));
  EXPECT_EQ(s.check("ChkConfErase"), 0);  // failed row keeps its initial value
  EXPECT_EQ(s.check("ChkAffixFill"), 0);
  EXPECT_EQ(s.check("ChkUseCase"), 0);  // rows after a failure load as usual
  EXPECT_EQ(s.text("Text1"), "7");
  EXPECT_EQ(s.text("Text15"), "123");
  EXPECT_EQ(s.text("TxtNumTilvex"), "");  // present but empty is not missing
  EXPECT_EQ(s.text("Text12"), "-20");
  const QString log = text::readFile(env.home() + "/errors.log");
  EXPECT_TRUE(log.contains("Event: In procedure GetSettings of Form frmOptions"));
  EXPECT_TRUE(log.contains("Error 13 (Type mismatch) 41 in procedure GetSettings of Form frmOptions"));
  EXPECT_TRUE(log.contains("Error 380 (Invalid property value) 42 in procedure GetSettings of Form frmOptions"));
}

TEST(Settings, ApplyFillsSavesAndPushes) {
  test::TempEnv env;
  test::Fakes fakes;
  Recorded rec;
  SettingsStore& s = settings();
  s.GetSettings();
  s.setText("Text15", "");
  s.setText("Text12", "-");
  s.setText("Text2", "   ");
  s.setText("Text9", "0");
  s.setText("TxtVokalTipInterval", "");
  s.setCheck("Check1", 0);
  s.setText("Text7", env.home() + "/nothing.jpg");
  s.setText("TxtNumTilvex", "33");
  s.setOption("Option2(2)", true);
  EXPECT_TRUE(ApplySettings(rec).isEmpty());
  EXPECT_TRUE(fakes.prompts.asked.empty());

  settingsarea::reload();
  EXPECT_EQ(settingsarea::get("Settings", "MaxTriesToPlace"), "1");
  EXPECT_EQ(settingsarea::get("Settings", "AddToSuffixPosition"), "0");
  EXPECT_EQ(settingsarea::get("Settings", "TilvexFile"), SettingsStore::defaultStemList());
  EXPECT_EQ(settingsarea::get("Settings", "ScrollerSpeed"), "0");
  EXPECT_EQ(settingsarea::get("Settings", "VokalTipTime"), "60");
  EXPECT_EQ(settingsarea::get("Settings", "GameDifficult3"), "True");
  EXPECT_EQ(settingsarea::get("Settings", "BackgroundPicture"), env.home() + "/nothing.jpg");
  EXPECT_EQ(IniDocument::fromFile(env.configFile()).keys("Settings"), SettingsStore::saveOrder());

  EXPECT_EQ(rec.last("maxTries").toInt(), 1000);
  EXPECT_EQ(rec.last("pan").toBool(), false);
  EXPECT_EQ(rec.last("tip").toString(), "");
  EXPECT_EQ(rec.last("speed").toInt(), 0);
  EXPECT_FALSE(rec.called("background"));  // a missing picture leaves the canvas alone
  EXPECT_EQ(rec.last("tiles").toString(), "33");
  EXPECT_EQ(rec.last("levelButton").toInt(), 2);

  rec.calls.clear();
  s.setText("Text15", "12");
  s.setCheck("Check1", 1);
  s.setText("Text7", "");
  for (int i = 0; i < 3; ++i) s.setOption(QString("Option2(%1)").arg(i), false);
  ApplySettings(rec);
  EXPECT_EQ(rec.last("maxTries").toInt(), 12000);
  EXPECT_EQ(rec.last("tip").toString(), "Verschieben / Anhalten");
  EXPECT_EQ(rec.last("pan").toBool(), true);
  EXPECT_EQ(rec.last("background").toString(), "");  // emptied: the picture is removed
  EXPECT_FALSE(rec.called("levelButton"));           // no level chosen: nothing changes
  EXPECT_EQ(settingsarea::get("Settings", "GameDifficult1"), "False");
}

TEST(Settings, AKeyThatCannotBeWrittenIsReported) {
  test::TempEnv env;
  test::Fakes fakes;
  // The settings folder is taken by a file: nothing can be written there.
  test::TempEnv::writeFile(env.home() + "/config/Kalvento", "blocked");
  settingsarea::reload();
  settings().GetSettings();
  const QStringList failed = ApplySettings(noSettingsTargets());
  EXPECT_EQ(failed, SettingsStore::saveOrder());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento - Fehler");
  // The teacher reads that nothing was saved, not the names the settings file uses.
  const QString box = fakes.prompts.asked[0].text;
  EXPECT_TRUE(box.startsWith("Die Einstellungen konnten nicht gespeichert werden.")) << box.toStdString();
  EXPECT_FALSE(box.contains("NumTilvex")) << box.toStdString();
  // The record keeps the values the learner chose.
  EXPECT_EQ(settings().text("TxtNumTilvex"), "20");
}

// A path with a line break cannot be stored: that field is named and keeps its stored value,
// and the other settings are saved all the same. Paths come back exactly as they were typed.
TEST(Settings, APathWithALineBreakIsNamedAndTheOthersAreSaved) {
  test::TempEnv env;
  test::Fakes fakes;
  SettingsStore& s = settings();
  s.GetSettings();
  s.setText("Text7", env.home() + "/Bilder/Wiese.png");
  ASSERT_TRUE(ApplySettings(noSettingsTargets()).isEmpty());
  const QString list = env.home() + "/Listen/\"Klasse 3\" ";
  s.setText("Text2", list);
  s.setText("Text7", env.home() + "/Bilder/Zeile\nzwei.png");
  s.setText("TxtNumTilvex", "33");
  EXPECT_EQ(ApplySettings(noSettingsTargets()), QStringList{"BackgroundPicture"});
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  const PromptRequest& r = fakes.prompts.asked[0];
  EXPECT_EQ(r.title, "Kalvento - Fehler");
  EXPECT_EQ(r.text, QString::fromUtf8("Die Einstellung „Hintergrund“ wurde nicht gespeichert: Der Pfad enthält einen "
                                      "Zeilenumbruch.\r\nAlle anderen Einstellungen wurden gespeichert."));

  settingsarea::reload();
  EXPECT_EQ(settingsarea::get("Settings", "NumTilvex"), "33");
  EXPECT_EQ(settingsarea::get("Settings", "BackgroundPicture"), env.home() + "/Bilder/Wiese.png");
  EXPECT_EQ(settingsarea::get("Settings", "TilvexFile"), list);  // trailing blank and quotes kept
  s.GetSettings();
  EXPECT_EQ(s.tilvexFile(), list);
}

// Each typed read has one rule, and a hand-edited number never leaves the integer range.
TEST(Settings, TypedReadsFollowOneRuleAndStayInRange) {
  test::TempEnv env;
  store(env,
        "UseBackup=True\r\nHideTaskbar=2\r\nUseUndo=0\r\nSoundOnActions=ja\r\n"
        "AddToSuffixPosition=800000000000000000000000000\r\nVerifyWinTime=-900000000000000000000\r\n"
        "MaxTriesToPlace=99\r\nCaseCheck=2\r\nNumTilvex=0042\r\nSaveCopyWithCol=True\r\n");
  SettingsStore& s = settings();
  s.GetSettings();
  EXPECT_TRUE(SettingsStore::storedSet(Setting::UseBackup));
  EXPECT_TRUE(SettingsStore::storedSet(Setting::HideTaskbar));  // greyed counts as set
  EXPECT_FALSE(SettingsStore::storedSet(Setting::UseUndo));
  EXPECT_FALSE(SettingsStore::storedSet(Setting::SoundOnActions));  // not a truth value
  EXPECT_EQ(SettingsStore::storedWhole(Setting::AddToSuffixPosition), 2147483647);
  EXPECT_EQ(SettingsStore::storedWhole(Setting::VerifyWinTime), -2147483647 - 1);
  EXPECT_EQ(s.numTilvex(), 42);
  EXPECT_EQ(s.value(Setting::NumTilvex), "0042");
  EXPECT_TRUE(s.caseCheck());
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 2);
  EXPECT_TRUE(s.saveCopyWithCol());
  EXPECT_FALSE(s.saveCopyWithLF());  // one option of a group on
  EXPECT_EQ(placeTriesOf(s.maxTriesToPlace()), 99000);
  EXPECT_EQ(placeTriesOf(2147484), std::nullopt);  // beyond 32 bits once counted in thousands
  // Names are found without regard to case, by holder or key, and the typed reads agree.
  EXPECT_EQ(s.text("nUMtILVEX"), s.value(Setting::NumTilvex));
  EXPECT_EQ(s.text("TxtNumTilvex"), "0042");
  EXPECT_EQ(SettingsStore::find("chkusebackup")->key, QByteArray("UseBackup"));
}

// Names are found by a hashed table: every holder and key, in any case, names its own row (the
// first row of a name where two share it), as the row-by-row comparison with case ignored
// does, also for letters outside ASCII that Qt's case rule lets stand for ASCII ones.
TEST(Settings, NamesFindTheirRowInAnyCase) {
  const auto& t = SettingsStore::table();
  auto scan = [&](const QString& name) -> const SettingDef* {
    for (const SettingDef& d : t)
      if (name.compare(QLatin1String(d.holder), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0)
        return &d;
    return nullptr;
  };
  for (const SettingDef& d : t)
    for (const QString& n : {QString::fromLatin1(d.holder), QString::fromLatin1(d.key)})
      for (const QString& v : {n, n.toUpper(), n.toLower()}) {
        EXPECT_EQ(SettingsStore::find(v), scan(v)) << v.toStdString();
        EXPECT_NE(SettingsStore::find(v), nullptr) << v.toStdString();
      }
  for (const QString& v :
       {QString::fromUtf8("ſoundOnActions"), QString::fromUtf8("\u212Aeine"), QString(), QStringLiteral("CaseCheck "),
        QStringLiteral("Check"), QString(80, u'a'), QString::fromUtf8("TxtNumTilvex\u00e4")})
    EXPECT_EQ(SettingsStore::find(v), scan(v)) << v.toStdString();
  EXPECT_EQ(SettingsStore::find(QString::fromUtf8("ſoundOnActions")), SettingsStore::find("SoundOnActions"));
  settings().setCheck(QStringLiteral("chkuseCASE"), 0);
  EXPECT_EQ(settings().check(QStringLiteral("CaseCheck")), 0);
  settings().setCheck(QStringLiteral("CaseCheck"), 1);
  EXPECT_EQ(settings().text(QStringLiteral("ChkUseCase")), "1");
}

// A write the disk refuses is reported with the cause the system gave, not a guessed one.
TEST(Settings, AFailedSaveNamesTheSystemsCause) {
  test::TempEnv env;
  test::Fakes fakes;
  settingsarea::reload();
  settings().GetSettings();
  const QString logFile = log::path();
  log::setEnabled(true);
  fileio::injectWriteFailure(ENOSPC);
  const QStringList failed = ApplySettings(noSettingsTargets());
  fileio::injectWriteFailure(0);
  log::setEnabled(false);
  EXPECT_EQ(failed, SettingsStore::saveOrder());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  // In words a teacher can use: no settings keys, no system message.
  EXPECT_EQ(fakes.prompts.asked[0].text,
            QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden.\r\nDer Datenträger ist voll."));
  const QString logged = text::readFile(logFile);
  EXPECT_TRUE(logged.contains("Error 61 (")) << logged.toStdString();
  EXPECT_FALSE(logged.contains("Error 70 ("));
}

// The check states are kept as numbers beside their texts: every way a value changes (a
// typed text, a check, a reload of the settings file) shows in the next read.
TEST(Settings, CheckStatesFollowEveryChangeAtOnce) {
  test::TempEnv env;
  store(env, "CaseCheck=0\r\n");
  SettingsStore& s = settings();
  s.GetSettings();
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 0);
  s.setCheck("CaseCheck", 1);
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 1);
  s.setText("CaseCheck", "2");
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 2);
  EXPECT_FALSE(s.setText("CaseCheck", "x"));  // refused: the old state stays
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 2);
  store(env, "CaseCheck=1\r\n");
  s.GetSettings();
  EXPECT_EQ(s.checkState(Setting::CaseCheck), 1);
  EXPECT_EQ(s.checkState(Setting::UseCaseOnPseudo), int(s.value(Setting::UseCaseOnPseudo).toInt()));
}
