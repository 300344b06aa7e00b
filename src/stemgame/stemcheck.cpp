/*
 * Decides what a selected piece of text is by asking the caller's lookups in a fixed order: the
 * stem list first, then prefixes, then suffixes, and for anything else the dictionary. CheckStem
 * builds the answer as coloured pieces and sets flags telling the caller which list gains an entry
 * and which sound to play; it changes no list itself. Stems that readily belong to other stems or
 * look like affixes get a warning, and the hint stems pull their example text through the caller's
 * hint function, which GetExtraStammInfo can serve from the hint file.
 */
#include "stemgame/stemcheck.h"

#include "core/filehelpers.h"
#include "core/stringutilities.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <QCoreApplication>

namespace kv::stemgame {
namespace {

// Line breaks in the answer are separate black pieces in CR LF form; the dialog turns them into
// its own breaks when it draws the answer.
const QString kLineEnd = QStringLiteral("\r\n");

// Stems whose letters easily hide in another stem; the hint file names examples.
const QStringList& hintStems() {
  // Built once on first call; the entries are in mixed case and are compared only after
  // text::ucase.
  static const QStringList s = {
      QStringLiteral("RENN"),    QStringLiteral("IRR"),  QStringLiteral("LASS"),    QStringLiteral("ESS"),
      QStringLiteral("ECK"),     QStringLiteral("NICK"), QStringLiteral("LOCK"),    QStringLiteral("RUCK"),
      QString::fromUtf8("RÜCK"), QStringLiteral("RANK"), QStringLiteral("HALT"),    QStringLiteral("LEB"),
      QStringLiteral("LAG"),     QStringLiteral("LEG"),  QStringLiteral("RAT"),     QString::fromUtf8("aß"),
      QStringLiteral("LAS"),     QStringLiteral("EIS"),  QString::fromUtf8("ließ"), QStringLiteral("LEIT"),
      QStringLiteral("LIEB"),    QStringLiteral("RIEB"), QStringLiteral("LIEF"),    QStringLiteral("LIEG"),
      QStringLiteral("RIECH"),   QStringLiteral("LIES"), QStringLiteral("AHN"),     QStringLiteral("EHR"),
      QStringLiteral("LIEH")};
  return s;
}

// The comparison keeps case, so callers pass upper-cased text and the names are written
// upper-case.
bool inUpper(const QString& selUpper, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (selUpper == QLatin1String(n)) return true;
  return false;
}

bool isHintStem(const QString& selUpper) {
  for (const auto& h : hintStems())
    if (selUpper == text::ucase(h)) return true;
  return false;
}

// An empty text or an unset lookup counts as a no, so a missing list never makes a text a stem,
// prefix or suffix.
bool ask(const std::function<bool(const QString&)>& f, const QString& s) { return !s.isEmpty() && f && f(s); }

}  // namespace

const QStringList& FixedPrefixes() {
  static const QStringList s = {
      "ab", "an", "auf",   "aus", "be",  "ein", "ent", "er", "ge", "her", "hin", "nach", QString::fromUtf8("über"),
      "um", "un", "unter", "ver", "vor", "zer", "zu"};
  return s;
}

const QStringList& FixedSuffixes() {
  static const QStringList s = {"bar",  "e",   "en",  "end", "er",  "erei",   "haft", "heit", "ig",  "keit",
                                "lich", "los", "nis", "s",   "sam", "schaft", "st",   "t",    "tum", "ung"};
  return s;
}

QString CheckedText(const QString& selectedRaw) { return text::trimBlanks(StripControlChars(selectedRaw, false)); }

StemCheckResult CheckStem(const QString& selectedRaw, const StemLookups& lists, const StemCheckOptions& options,
                          const std::function<QString(const QString&)>& hint) {
  StemCheckResult r;
  r.sel = CheckedText(selectedRaw);
  const QString& sel = r.sel;
  auto say = [&](const QString& t, quint32 colour) { r.response.push_back({t, colour}); };
  // A stem ends the check here, with no beep and nothing for the list of mistakes. Example: the
  // raw selection " Renn " is checked as "Renn"; its upper case "RENN" is a hint stem, so the
  // warning and the hint text in red follow the blue verdict.
  if (ask(lists.isStem, sel)) {
    r.verdict = Verdict::Stem;
    r.addFound = !options.showNoDup || !ask(lists.alreadyFound, sel);
    say(QStringLiteral("ist ein Wortstamm"), kBlue);
    say(kLineEnd, kBlack);
    r.playFoundSound = options.soundLive;
    const QString up = text::ucase(sel);
    // Only the first matching warning is given, and the hint stems are tried first.
    if (isHintStem(up)) {
      say(QStringLiteral("aber prüfe selbst, ob "), kBlack);
      say(sel, kRed);
      say(kLineEnd, kBlack);
      say(QString::fromUtf8("hier nicht zu einem anderen Stamm gehört, wie z. B.:"), kBlack);
      say(kLineEnd, kBlack);
      say(hint ? hint(sel) : QString(), kRed);
    } else if (inUpper(up, {"END", "LOS"})) {
      say(QString::fromUtf8("aber prüfe selbst,"), kBlack);
      say(kLineEnd, kBlack);
      say(QStringLiteral("ob es hier nicht doch ein Suffix ist!"), kBlack);
    } else if (inUpper(up, {"EIN"})) {
      say(QString::fromUtf8("aber prüfe selbst,"), kBlack);
      say(kLineEnd, kBlack);
      say(QString::fromUtf8("ob es hier nicht doch ein Präfix ist!"), kBlack);
    } else if (inUpper(up, {"HERR", "HERZ", "BET", "ERB", "GEB", "GEH", "ZERR"})) {
      say(QString::fromUtf8("aber prüfe selbst, ob "), kBlack);
      say(sel, kRed);
      say(kLineEnd, kBlack);
      say(QString::fromUtf8("hier kein Präfix ist!"), kBlack);
      say(kLineEnd, kBlack);
    }
    return r;
  }
  // Every non-stem verdict beeps when the stored sound setting is on, and each of them sets
  // addFalse from showFalse below.
  r.beep = options.soundStored;
  // Prefixes are asked before suffixes, so a text in both lists is judged a prefix.
  if (ask(lists.isPrefix, sel)) {
    r.verdict = Verdict::Prefix;
    say(sel, kRed);
    say(kLineEnd, kBlack);
    say(QStringLiteral("ist kein Wortstamm,"), kBlack);
    say(kLineEnd, kBlack);
    say(QString::fromUtf8("sondern ein Präfix."), kRed);
    say(kLineEnd, kBlack);
    r.falseEntry = selectedRaw;  // the prefix verdict lists the selection as made
  } else if (ask(lists.isSuffix, sel)) {
    r.verdict = Verdict::Suffix;
    say(sel, kRed);
    say(kLineEnd, kBlack);
    say(QStringLiteral("ist kein Wortstamm,"), kBlack);
    say(kLineEnd, kBlack);
    say(QStringLiteral("sondern ein Suffix."), kRed);
    say(kLineEnd, kBlack);
    r.falseEntry = sel;
  } else {
    r.verdict = Verdict::Neither;
    say(sel, kRed);
    say(kLineEnd, kBlack);
    say(QStringLiteral("steht nicht in der Wortstamm-Liste"), kBlack);
    // The dictionary is asked only for a text in none of the three lists and only adds a note; the
    // verdict stays Neither.
    if (ask(lists.inLexicon, sel)) {
      say(kLineEnd, kBlack);
      say(sel, kRed);
      say(kLineEnd, kBlack);
      say(QString::fromUtf8("ist ein Wort im Wörterbuch"), kBlack);
    }
    r.falseEntry = sel;
  }
  r.addFalse = options.showFalse;
  return r;
}

QString HintFile() { return folders::dataFile(QStringLiteral("Tilvex enthalten.ini")); }

QString GetExtraStammInfo(const QString& stem, const QString& file) {
  log::Scope("GetExtraStammInfo", "Form frmSarnol").enter();
  const QString title =
      QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Kalvento") : QCoreApplication::applicationName();
  if (!FileExists(file)) {
    standardMessage(QStringLiteral("Die Stamm-Datei (Tilvex enthalten.ini) fehlt."), BtnOk, IconWarning, title);
    return {};
  }
  // The entry read with "renn" and "Stamm" serves as a probe: when it is empty the file counts as
  // damaged and the stem itself is not looked up.
  if (ReadIni(QStringLiteral("renn"), QStringLiteral("Stamm"), file).isEmpty()) {
    standardMessage(QString::fromUtf8("Die Stamm-Datei (Tilvex enthalten.ini) ist beschädigt oder unvollständig."),
                    BtnOk, IconWarning, title);
    return {};
  }
  return ReadIni(stem, QStringLiteral("Stamm"), file);
}

}  // namespace kv::stemgame
