/*
 * Builds one table of tile commands, keyed by menu key, and runs its rows for menu presses and for
 * keyboard shortcuts. Each FillTable method adds the rows of one menu group; table() builds them
 * once, and shortcuts() runs last so it can attach key codes to rows the menus already made. A
 * menu press goes through RunFillMenuCommand, which logs, skips the command while an arranging
 * operation is busy unless the row allows it, and calls the row's run. A shortcut goes through
 * runShortcutRow and the row's byKey. Commands check the tile counters, may ask for confirmation,
 * call an operation of fillops.h and close with Steps, which runs snapshot, backup, filter and
 * sound on the host in the order the caller lists them.
 */
#include "fill/fillcommands.h"
#include "canvas/menucommands.h"
#include "canvas/menuicons.h"
#include "canvas/menukeys.h"
#include "canvas/mousehandler.h"

#include "boxes/boxes.h"
#include "canvas/canvasstate.h"
#include "canvas/tilefocus.h"
#include "core/settingsstore.h"
#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fill/placer.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/sound.h"

#include <functional>
#include <map>

namespace kv {

namespace {

// Reads the board's counter for kind 0, 1 or 2; anyTile treats a positive counter of any of the
// three as a tile on the board.
int counterValue(const FillHost& h, int kind) { return h.board().counters.value(kind); }
bool anyTile(const FillHost& h) { return counterValue(h, 0) > 0 || counterValue(h, 1) > 0 || counterValue(h, 2) > 0; }

void info(const QString& text) { ShowInfoBox(text, 3, QStringLiteral("Kalvento"), QStringLiteral("INFO")); }

// The closing steps every command is made of, in the words of canvas/tilechanges.h, run on
// the host (so tests can fake the undo ring and the event passes).
struct Steps {
  // Both members are references, so a Steps must not outlive the host or the press it was built
  // from; this is why the spread's closing lambda holds its own copy of the press.
  FillHost& h;
  const MenuPress& p;
  void snapshot() { h.setCollBuffer(); }
  void backup() {
    // The flag was read when the press started, so the backup follows the setting as it stood
    // then.
    if (p.backupFlag) h.writeBackup();
  }
  void filter() { h.recallFilter(p.filter); }
  void sound(int id) {
    // The sound plays only when the setting asks for it; the id is passed on as given.
    if (settings().soundOnActions()) PlayResSound(id);
  }
  // Steps run in the order the caller lists them, so commands differ by order as well as by
  // choice: for example, the line-up yields before its snapshot, while the refills yield last.
  void run(std::initializer_list<AfterStep> steps) {
    for (const AfterStep& step : steps) {
      switch (step.kind) {
        case AfterStep::SnapshotStep:
          snapshot();
          break;
        case AfterStep::BackupStep:
          backup();
          break;
        case AfterStep::FilterStep:
          filter();
          break;
        case AfterStep::SoundStep:
          sound(step.sound);
          break;
        // The window paints once the command has returned; nothing waits for it here.
        case AfterStep::YieldStep:
          break;
      }
    }
  }
};

// Entry lines of menu commands go under this scope; the keyboard shortcuts use their own scope
// further down.
const log::Scope kFillPressLog("picCanvas_MouseDown");

// A count guard: `kind` 0..2 needs that kind, 3 needs any tile.
bool guard(const FillHost& h, int kind, const QString& refusal) {
  // Kind 3 passes if counter 0, 1 or 2 is positive. For example, counters 0, 2, 0 pass for kind 3
  // and for kind 1, but refuse kind 0 and show the refusal text.
  const bool ok = kind == 3 ? anyTile(h) : counterValue(h, kind) > 0;
  if (!ok) info(refusal);
  return ok;
}

bool confirm(const QString& question, const QString& title, const QString& style) {
  // An answer of 0 counts as yes, and any other answer cancels the command; the erase-confirmation
  // setting is handed to the box.
  return ShowMBox(question, settings().confirmBeforeErase(), 3, title, style) == 0;
}

// The count box text is converted to a number and clamped by clampStemCount before any refill uses
// it.
int presetNumber(MenuHost& h) { return fill::clampStemCount(convert::val(h.countBoxText())); }

void newTile(MenuHost& h, const MenuPress& p, int kind) {
  Steps s{h, p};
  // The box stands where the menu was opened, on the screen.
  const QString text = AskNewTileText(h.board(), kind, p.x, p.y);
  // An empty answer means no tile: only the filter is recalled, and the command ends without
  // snapshot, backup or sound.
  if (text.isEmpty()) {
    s.run({after::Filter});
    return;
  }
  // Beside the press that asked for it; from a key, on a free place, where it is seen.
  const QPoint at = p.pointed ? QPoint(convert::cint(p.x) + 20, convert::cint(p.y) + 20) : FreeTilePlace(h);
  LayKindTile(h.board(), at, text, kind, !p.pointed);
  // The total is brought up to date with the new tile before the closing steps run.
  h.board().counters.updateTotal();
  s.run({after::Snapshot, after::Backup, after::Filter, after::sound(123), after::Yield});
}

using Command = std::function<void(MenuHost&, const MenuPress&)>;
// What the item of a command shows.
struct FillLook {
  QString caption;
  int icon = IcoNone;
  QString hint = QString();
};
struct Row {
  FillLook look;
  QString log;  // empty: no entry line of its own
  Command run;
  // Most rows leave this empty. When it is set, the test decides whether the item is enabled when
  // its menu opens.
  MenuFlagTest enabledWhen;
  int keyCode = 0;                       // its keyboard shortcut (keyboard.h); 0: none
  std::function<void(FillHost&)> byKey;  // what the shortcut runs
  bool whileArranging = false;           // runs even while an arranging operation pauses
};

// Declared ahead so that shortcuts() can name them; they are defined in the keyboard part below.
void addOneStemByKey(FillHost& h);
void lineUpStemsByKey(FillHost& h);
void spreadStemsByKey(FillHost& h);
void replaceStemsByKey(FillHost& h);
void shuffleStemsByKey(FillHost& h);
void showTipByKey(FillHost& h);
void undoByKey(FillHost& h);
void redoByKey(FillHost& h);

// The rows of the commands, filled a menu at a time. Each row is a plain operation behind a
// guard, an optional question and a closing sequence.
struct FillTable {
  // Keyed by menu key. std::map keeps the keys sorted, so fillMenuKeys() and fillCommandRows()
  // list them in key order, not in menu order.
  std::map<QString, Row> t;

  void add(const char* key, FillLook look, const char* log, Command c) {
    // operator[] creates the row on first use and otherwise returns the existing one, so add() and
    // shortcut() can fill the same row. A second add() for a key replaces look, log and run but
    // keeps keyCode and enabledWhen.
    Row& row = t[QLatin1String(key)];
    row.look = look;
    // A null log leaves the row with an empty log, and RunFillMenuCommand then writes no entry
    // line for it.
    row.log = log ? QString::fromUtf8(log) : QString();
    row.run = std::move(c);
  }
  void shortcut(const char* key, int code, std::function<void(FillHost&)> byKey) {
    Row& row = t[QLatin1String(key)];
    row.keyCode = code;
    row.byKey = std::move(byKey);
  }

  // The rows prefixes and suffixes share: list, filter, new tile, shuffle and remove.
  struct AffixRows {
    int kind;                                                  // 1 prefixes, 2 suffixes
    const char *showList, *only, *newTile, *shuffle, *remove;  // keys
    const char *showCaption, *showKeys, *onlyCaption, *onlyKeys, *newCaption, *newKeys, *newLog;
    const char *plural, *style;  // "Präfixe", "PREFIX"
    int onlyIcon;
    // Shuffles every tile of this kind; a false result skips the closing steps.
    bool (*shuffleAll)(FillHost&);
    // The tile background of this kind, handed to the erase and capitalise operations.
    quint32 back;
  };
  void affixRows(const AffixRows& a);
  void prefixRows();
  void stemRows();
  void stemListRows();
  void stemFillRows();
  void stemBoardRows();
  void suffixRows();
  void allKindRows();
  void actionRows();
  void shortcuts();
};

void FillTable::affixRows(const AffixRows& a) {
  const int kind = a.kind;
  const QString plural = QString::fromUtf8(a.plural);
  // Log lines are built from the trimmed caption, so "Nur Suffixe zeigen " becomes "Main-menu: Nur
  // Suffixe zeigen".
  const auto log = [](const char* caption) {
    return QStringLiteral("Main-menu: %1").arg(QString::fromUtf8(caption).trimmed()).toStdString();
  };
  // These strings live until affixRows returns, which is long enough because add() copies them
  // into the row.
  const std::string showLog = log(a.showCaption), onlyLog = log(a.onlyCaption);
  const std::string shuffleLog = "Main-menu: Alle " + std::string(a.plural) + " vertauschen";
  const std::string removeLog = "Main-menu: Alle " + std::string(a.plural) + " entfernen";
  add(a.showList, {a.showCaption, IcoListen, a.showKeys}, showLog.c_str(),
      [kind](MenuHost& h, const MenuPress&) { h.toggleSourceList(kind); });
  add(a.only, {a.onlyCaption, a.onlyIcon, a.onlyKeys}, onlyLog.c_str(),
      [kind](MenuHost& h, const MenuPress&) { h.pressKindButton(kind); });
  add(a.newTile, {a.newCaption, IcoOne, a.newKeys}, a.newLog,
      [kind](MenuHost& h, const MenuPress& p) { newTile(h, p, kind); });
  add(a.shuffle, {("Alle " + std::string(a.plural) + " vertauschen").c_str(), IcoShuffle}, shuffleLog.c_str(),
      [kind, plural, shuffleAll = a.shuffleAll](MenuHost& h, const MenuPress& p) {
        if (!guard(h, kind, QStringLiteral("Es gibt keine %1 zu vertauschen").arg(plural))) return;
        Steps s{h, p};
        // The sound plays before the shuffle, so it sounds even when the shuffle then returns
        // false.
        s.run({after::sound(109)});
        if (!shuffleAll(h)) return;
        s.run({after::Snapshot, after::Backup});
      });
  add(a.remove, {("Alle " + std::string(a.plural) + " entfernen").c_str(), IcoEntfernen}, removeLog.c_str(),
      [kind, plural, style = QString::fromLatin1(a.style), back = a.back](MenuHost& h, const MenuPress& p) {
        if (!guard(h, kind, QStringLiteral("Es gibt keine %1 zu entfernen").arg(plural))) return;
        if (!confirm(QStringLiteral("Alle %1 entfernen?").arg(plural), QStringLiteral("Entfernen"), style)) return;
        // The erase happens only after the guard passes and the answer is yes; the closing steps
        // then snapshot and back up the emptied state.
        h.eraseAllOfKind(back);
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(122), after::Yield});
      });
}

void FillTable::prefixRows() {
  // --- Präfix ---
  affixRows({1, menukey::ShowPrefixList, menukey::OnlyPrefixes, menukey::NewPrefix, menukey::ShufflePrefixes,
             menukey::RemovePrefixes, "Präfix-Liste zeigen", "gelbe Taste+Rechtsklick", "Nur Präfixe zeigen",
             "gelbe Taste+Linksklick", "Neues Präfix eingeben", "Umschalt+Linksklick", "Main-menu: Neues Präfix",
             "Präfixe", "PREFIX", IcoPrefix, ShuffleAllPrefix, fill::PrefixBack});
  add(menukey::CapitalisePrefixes, {"Alle Präfixe großschreiben", IcoCase}, "Main-menu: Alle Präfixe Großschreibung",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 1, QStringLiteral("Es sind keine Präfixe auf dem Bildschirm"))) return;
        // Capitals are set on the tiles with the prefix background only.
        h.initCapOfKind(fill::PrefixBack);
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup});
      });
}

void FillTable::stemRows() {
  stemListRows();
  stemFillRows();
  stemBoardRows();
}

// The stem list, the filter and the capitals.
void FillTable::stemListRows() {
  // --- Tilvex ---
  add(menukey::ChooseStemLists, {"Tilvex-Liste(n) auswählen", IcoOpenFolder, "Tilvex-Taste+Rechtsklick"},
      "Main-menu: Tilvex-Liste(n) auswählen ", [](MenuHost& h, const MenuPress&) { h.chooseStemLists(); });
  // Kind 0 stands for the stems in the counters, the list toggle and the kind button alike.
  add(menukey::ShowStemList, {"Tilvex-Liste zeigen", IcoListen, "rote Taste+Rechtsklick"},
      "Main-menu: Tilvex-Liste zeigen", [](MenuHost& h, const MenuPress&) { h.toggleSourceList(0); });
  add(menukey::OnlyStems, {"Nur Tilvexe zeigen", IcoTilvex, "rote Taste+Linksklick"}, "Main-menu: Nur Tilvexe zeigen",
      [](MenuHost& h, const MenuPress&) { h.pressKindButton(0); });
  add(menukey::CapitaliseStems, {"Alle Tilvexe großschreiben", IcoCase}, "Main-menu: Alle Tilvexe Großschreibung",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 0, QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm."))) return;
        h.initCapOfKind(fill::StemBack);
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup});
      });
}

// The refills: a number of stems laid anew or added.
void FillTable::stemFillRows() {
  // The numbered entries of the two submenus: caption and log line "<word> <n>", each
  // laying n stems and closing like every refill.
  using NumberedFill = bool (*)(MenuHost&, int);
  // For each of the seven slots that has a key, the row gets the caption and log "<word> <count>",
  // using kStemCounts at the same index, and a run that fills with that count. A null key leaves
  // its slot without a row.
  const auto numbered = [this](const char* const keys[], const char* word, NumberedFill fill) {
    for (int i = 0; i < 7; ++i) {
      if (!keys[i]) continue;
      const int count = menukey::kStemCounts[i];
      // The row is taken straight from the map, so its icon and hint stay at their defaults.
      Row& row = t[QLatin1String(keys[i])];
      row.look.caption = QStringLiteral("%1 %2").arg(QString::fromUtf8(word)).arg(count);
      row.log = QStringLiteral("Main-menu: %1 %2").arg(QString::fromUtf8(word)).arg(count);
      row.run = [count, fill](MenuHost& h, const MenuPress& p) {
        // A false result from the fill ends the command with no snapshot, backup or sound.
        if (!fill(h, count)) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(120), after::Yield});
      };
    }
  };
  numbered(menukey::InsertStems, "Einfügen", [](MenuHost& h, int n) { return RefillWithSpecNum(h, n); });
  add(menukey::InsertPresetStems, {"Voreingestellte Anzahl", IcoNone, "Tilvex-Taste+Linksklick"},
      "Main-menu: Einfügen Ben. def. Anzahl", [](MenuHost& h, const MenuPress& p) {
        // The preset count is read from the count box at the moment of the press.
        if (!RefillWithSpecNum(h, presetNumber(h), true)) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(120), after::Yield});
      });
  add(menukey::AddStems[0], {"Hinzufügen 1", IcoNone, "Strg+A"}, "Main-menu: Hinzufügen 1",
      [](MenuHost& h, const MenuPress& p) {
        // Nothing is added while an arranging operation is busy.
        if (fillBusy(h)) return;
        // Adding the single stem has no failure result, so the closing steps always follow it.
        AddOneRandomTilvex(h);
        h.board().counters.updateTotal();
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(120), after::Yield});
      });
  // "Hinzufügen 1" has its own entry above (it takes one stem without the refill's checks).
  const char* const addKeys[] = {nullptr,
                                 menukey::AddStems[1],
                                 menukey::AddStems[2],
                                 menukey::AddStems[3],
                                 menukey::AddStems[4],
                                 menukey::AddStems[5],
                                 menukey::AddStems[6]};
  // The first slot is null, so numbered() skips it; slots 1 to 6 line up with kStemCounts by
  // index.
  numbered(addKeys, "Hinzufügen", [](MenuHost& h, int n) { return AddRandomTilvex(h, n); });
  add(menukey::AddPresetStems, {"Hinzufügen: voreingestellte Anzahl"}, "Main-menu: Hinzufügen Ben. def. Anzahl",
      [](MenuHost& h, const MenuPress& p) {
        if (!AddRandomTilvex(h, presetNumber(h))) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(120), after::Yield});
      });
}

// What acts on the stems on the board: a new one, shuffle, replace, spread, line up, remove.
void FillTable::stemBoardRows() {
  add(menukey::NewStem, {"Neues Tilvex schreiben", IcoOne, "Strg+Linksklick"}, "Main-menu: Neues Tilvex",
      [](MenuHost& h, const MenuPress& p) { newTile(h, p, 0); });
  add(menukey::ShuffleStems, {"Alle Tilvexe vertauschen", IcoShuffle, "Strg+F"}, "Main-menu: Alle Tilvexe vertauschen",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 0, QStringLiteral("Es gibt keine Tilvexe zu vertauschen."))) return;
        // A false result stops before any closing step, so nothing is snapshotted or backed up.
        if (!ShuffleAllTilvex(h)) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::Yield, after::sound(109)});
      });
  add(menukey::ReplaceStems, {"Alle Tilvexe ersetzen", IcoNone, "Strg+E"}, "Main-menu: Alle Tilvexe ersetzen",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 0, QStringLiteral("Es gibt keine Tilvexe zu ersetzen."))) return;
        // The confirmation comes after the guard, so an empty board is refused without asking.
        if (!confirm(QStringLiteral("Alle Tilvexe ersetzen?"), QStringLiteral("Bestätigen"), QStringLiteral("TILVEX")))
          return;
        if (!ReplaceAllTilvex(h)) return;
        Steps s{h, p};
        s.run({after::Backup, after::Yield, after::sound(109)});
      });
  add(menukey::SpreadStems, {"Alle Tilvexe ohne Überdeckung platzieren", IcoSpread, "Strg+D"},
      "Main-menu: Alle Tilvexe Ohne Überdeckung platzieren", [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 0, QStringLiteral("Es gibt keine Tilvexe zu platzieren."))) return;
        if (!confirm(QStringLiteral("Alle Tilvexe ohne Überdeckung platzieren?"), QStringLiteral("Bestätigen"),
                     QStringLiteral("TILVEX")))
          return;
        if (!SpreadMorpheme(h, fill::StemBack)) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup});
      });
  // Makes one command per choice of sorting and duplicate removal. The three menu entries differ
  // only in these flags; for example, "Alphabetisch [Doppelte entfernen]" passes true, true.
  auto lineUp = [](bool sort, bool dup) {
    return [sort, dup](MenuHost& h, const MenuPress& p) {
      if (!guard(h, 0, QStringLiteral("Es gibt keine Tilvexe anzuordnen."))) return;
      if (!LineUpTilvexes(h, sort, dup)) return;
      Steps s{h, p};
      s.run({after::Yield, after::Snapshot, after::Backup, after::sound(109)});
    };
  };
  // These three rows pass no log, so a press on them writes no entry line.
  add(menukey::SortStemsUnique, {"Alphabetisch [Doppelte entfernen]"}, nullptr, lineUp(true, true));
  add(menukey::SortStems, {"Alphabetisch", IcoNone, "Strg+B"}, nullptr, lineUp(true, false));
  add(menukey::UnsortStems, {"Unsortiert"}, nullptr, lineUp(false, false));
  add(menukey::RemoveStems, {"Alle Tilvexe entfernen", IcoEntfernen}, "Main-menu: Alle Tilvexe entfernen",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 0, QStringLiteral("Es gibt keine Tilvexe zu entfernen"))) return;
        if (!confirm(QStringLiteral("Alle Tilvexe entfernen?"), QStringLiteral("Entfernen"), QStringLiteral("TILVEX")))
          return;
        h.eraseAllOfKind(fill::StemBack);
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(122), after::Yield});
      });
}

void FillTable::suffixRows() {
  // --- Suffix ---
  affixRows({2, menukey::ShowSuffixList, menukey::OnlySuffixes, menukey::NewSuffix, menukey::ShuffleSuffixes,
             menukey::RemoveSuffixes, "Suffix-Liste zeigen", "blaue Taste+Rechtsklick", "Nur Suffixe zeigen ",
             "blaue Taste+Linksklick", "Neues Suffix eingeben", "Alt+Linksklick", "Main-menu: Neues Suffix", "Suffixe",
             "SUFFIX", IcoSuffix, ShuffleAllSuffix, fill::SuffixBack});
}

void FillTable::allKindRows() {
  // --- Alle Morpheme ---
  add(menukey::ShowAllLists, {"Alle drei Listen zeigen", IcoListen}, "Main-menu: Alle 3 Listen zeigen",
      [](MenuHost& h, const MenuPress&) { h.toggleAllMorphemeLists(); });
  add(menukey::ShowAllKinds, {"Alle Morpheme zeigen", IcoAlle}, "Main-menu: Alle Morpheme zeigen",
      [](MenuHost& h, const MenuPress&) { h.pressKindButton(3); });
  add(menukey::ShuffleAll, {"Alle Morpheme vertauschen", IcoShuffle}, nullptr, [](MenuHost& h, const MenuPress& p) {
    // The guard accepts tiles of any kind here, because the shuffle acts on all three kinds.
    if (!guard(h, 3, QStringLiteral("Es sind keine Morpheme auf dem Bildschirm"))) return;
    Steps s{h, p};
    s.run({after::sound(109)});
    // After a successful shuffle, the closing runs only the backup step.
    if (!ShuffleAllMorpheme(h)) return;
    s.run({after::Backup});
  });
  auto spreadAll = [](bool dup) {
    return [dup](MenuHost& h, const MenuPress& p) {
      if (!guard(h, 3, QStringLiteral("Es gibt keine Morpheme, die \"ohne Überdeckung\" platziert werden könnten")))
        return;
      // The closing steps follow the spread's last step.
      SpreadAllMorpheme(h, dup, [&h, p] {
        // The lambda holds its own copy of p, so Steps refers to it however late the spread calls
        // back; h must still outlive the spread.
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup});
      });
    };
  };
  add(menukey::SpreadAllUnique, {"Alle Morpheme ohne Überdeckung platzieren [Doppelte entfernen]", IcoSpread}, nullptr,
      spreadAll(true));
  add(menukey::SpreadAll, {"Alle Morpheme ohne Überdeckung platzieren"}, nullptr, spreadAll(false));
  add(menukey::RemoveAll, {"Alle Morpheme entfernen", IcoEntfernen}, "Main-menu: Alle Morpheme entfernen",
      [](MenuHost& h, const MenuPress& p) {
        if (!guard(h, 3, QStringLiteral("Es gibt keine Morpheme zu entfernen"))) return;
        if (!confirm(QStringLiteral("Alle Morpheme entfernen?"), QStringLiteral("Bestätigen"),
                     QStringLiteral("CONFIRM")))
          return;
        // All morphemes are removed by refilling with a count of 0; a false result skips the
        // closing steps.
        if (!RefillWithSpecNum(h, 0, true)) return;
        Steps s{h, p};
        s.run({after::Snapshot, after::Backup, after::sound(122), after::Yield});
      });
}

void FillTable::actionRows() {
  // --- Aktion ---
  add(menukey::Undo, {"Rückgängig machen", IcoUndo, "Strg+I"}, nullptr, [](MenuHost& h, const MenuPress&) {
    // Does nothing when the ring has nothing to undo, so a press on a disabled entry is ignored.
    if (h.canUndo()) h.undo();
  });
  add(menukey::Redo, {"Wiederholen", IcoRedo, "Strg+J"}, nullptr, [](MenuHost& h, const MenuPress&) {
    if (h.canRedo()) h.redo();
  });
  // Their submenu follows the undo ring when it opens.
  t[QLatin1String(menukey::Undo)].enabledWhen = [](const MenuFlags& f) { return f.CanUndo; };
  t[QLatin1String(menukey::Redo)].enabledWhen = [](const MenuFlags& f) { return f.CanRedo; };

  // --- Rechtschreib-Tipp ---
  add(menukey::ShowTip, {"Tipp zeigen", IcoTipp, "Strg+H"}, nullptr, [](MenuHost& h, const MenuPress&) {
    // A tip that is already showing is left alone rather than shown again.
    if (!h.tipVisible()) h.showLexiconTip();
  });
  // This row runs even while an arranging operation is busy, which RunFillMenuCommand checks
  // before running.
  t[QLatin1String(menukey::ShowTip)].whileArranging = true;
}

void FillTable::shortcuts() {
  // --- the shortcuts: each with its own entry line and closing steps ---
  shortcut(menukey::AddStems[0], 1, addOneStemByKey);
  shortcut(menukey::SortStems, 2, lineUpStemsByKey);
  shortcut(menukey::SpreadStems, 4, spreadStemsByKey);
  shortcut(menukey::ReplaceStems, 5, replaceStemsByKey);
  shortcut(menukey::ShuffleStems, 6, shuffleStemsByKey);
  shortcut(menukey::ShowTip, 8, showTipByKey);
  shortcut(menukey::Undo, 9, undoByKey);
  shortcut(menukey::Redo, 10, redoByKey);
}

std::map<QString, Row>& table() {
  // Built once on the first call as a function-local static, so every caller shares one table for
  // the life of the program; nothing here changes it afterwards.
  static std::map<QString, Row> rows = [] {
    FillTable f;
    f.prefixRows();
    f.stemRows();
    f.suffixRows();
    f.allKindRows();
    f.actionRows();
    f.shortcuts();
    // Moving the map out leaves the FillTable empty, and the FillTable ends with the lambda.
    return std::move(f.t);
  }();
  return rows;
}

}  // namespace

const std::vector<QString>& fillMenuKeys() {
  // The keys are collected once, in the map's sorted order.
  static const std::vector<QString> keys = [] {
    std::vector<QString> k;
    for (const auto& [key, row] : table()) k.push_back(key);
    return k;
  }();
  return keys;
}

bool RunFillMenuCommand(MenuHost& h, const MenuPress& press) {
  auto it = table().find(press.key);
  if (it == table().end()) return false;
  // The entry line is written before the busy check, so a skipped command is still logged.
  if (!it->second.log.isEmpty()) kFillPressLog.enter(QStringLiteral(" ") + it->second.log);
  // An arranging operation pausing for events keeps the canvas as it is until it ends.
  if (fillBusy(h) && !it->second.whileArranging) return true;
  it->second.run(h, press);
  return true;
}

// ---- keyboard ----

namespace {
const log::Scope kFillKeyPressLog("Form_KeyPress");

// A shortcut's closing steps: the backup as stored when the key came, the filter given.
Steps keySteps(FillHost& h, MenuPress& press, bool useBackup, int filter = 3) {
  // The flag is stored in the local press, so the Backup step reads the value captured when the
  // key arrived.
  press.backupFlag = useBackup;
  press.filter = filter;
  return Steps{h, press};
}

void addOneStemByKey(FillHost& h) {
  // UseBackup is read before the work, so the backup follows the setting as it stood when the key
  // came.
  const bool backup = SettingsStore::storedSet(Setting::UseBackup);
  kFillKeyPressLog.enter(QStringLiteral(": Key Ctrl+A"));
  // The pressed kind filter is read before adding, and the Filter step recalls it afterwards.
  const int k = h.filterKind();
  // The setting chooses which of the two adders runs.
  if (settings().noOverlapOnStart()) {
    AddOneStemWithoutOverlap(h);
  } else {
    AddOneRandomTilvex(h);
  }
  h.board().counters.updateTotal();
  MenuPress press;
  keySteps(h, press, backup, k).run({after::Snapshot, after::Backup, after::Filter});
}

void lineUpStemsByKey(FillHost& h) {
  // The keyboard path checks the counter itself instead of calling guard(), and writes its entry
  // line only when there are stems.
  if (counterValue(h, 0) > 0) {
    kFillKeyPressLog.enter(QStringLiteral(" Tilvexe Alphabetisch Anordnen (keep duplicates)"));
    // Sorts and keeps duplicates, like "Alphabetisch", the menu row that shares Ctrl+B.
    LineUpTilvexes(h, true, false);
  } else {
    info(QStringLiteral("Es gibt keine Tilvexe anzuordnen."));
  }
}

void spreadStemsByKey(FillHost& h) {
  // Here the entry line comes before the counter check, so it is written even when the board has
  // no stems.
  kFillKeyPressLog.enter(QStringLiteral(" Alle Tilvexe Ohne Überdeckung platzieren"));
  if (counterValue(h, 0) > 0) {
    if (ShowMBox(QStringLiteral("Alle Tilvexe ohne Überdeckung platzieren?"), settings().confirmBeforeErase(), 3,
                 QStringLiteral("Bestätigen"), QStringLiteral("TILVEX")) == 0)
      SpreadMorpheme(h, fill::StemBack);
  } else {
    info(QStringLiteral("Es gibt keine Tilvexe zu platzieren."));
  }
}

void replaceStemsByKey(FillHost& h) {
  const bool backup = SettingsStore::storedSet(Setting::UseBackup);
  kFillKeyPressLog.enter(QStringLiteral(" Alle Tilvexe ersetzen"));
  if (counterValue(h, 0) > 0) {
    const int answer = ShowMBox(QStringLiteral("Alle Tilvexe ersetzen?"), settings().confirmBeforeErase(), 3,
                                QStringLiteral("Bestätigen"), QStringLiteral("TILVEX"));
    MenuPress press;
    // Both a yes and a successful replace are needed before the backup runs; the filter defaults
    // to 3 and this step list does not use it.
    if (answer == 0 && ReplaceAllTilvex(h)) keySteps(h, press, backup).run({after::Backup});
  } else {
    info(QStringLiteral("Es gibt keine Tilvexe zu ersetzen."));
  }
}

void shuffleStemsByKey(FillHost& h) {
  const bool backup = SettingsStore::storedSet(Setting::UseBackup);
  kFillKeyPressLog.enter(QStringLiteral(" Alle Tilvexe vertauschen"));
  if (counterValue(h, 0) > 0) {
    // As in the menu row, the sound comes before the shuffle and plays whatever the shuffle
    // returns.
    if (settings().soundOnActions()) PlayResSound(109);
    if (ShuffleAllTilvex(h)) {
      MenuPress press;
      keySteps(h, press, backup).run({after::Snapshot, after::Backup});
    }
  } else {
    info(QStringLiteral("Es gibt keine Tilvexe zu vertauschen."));
  }
}

void showTipByKey(FillHost& h) {
  kFillKeyPressLog.enter(QStringLiteral(" Rechtschreib-Tipp zeigen"));
  if (!h.tipVisible()) h.showLexiconTip();
}

void undoByKey(FillHost& h) {
  kFillKeyPressLog.enter(QStringLiteral(" Rückgängig machen (Undo action)"));
  if (h.canUndo()) h.undo();
}

void redoByKey(FillHost& h) {
  kFillKeyPressLog.enter(QStringLiteral(" 'Wiederholen (Redo action)"));
  if (h.canRedo()) h.redo();
}

// Code 0 marks a row with no shortcut, so it is refused before the scan; otherwise the first row
// in key order with that code is returned.
const Row* shortcutRowOf(int keyAscii) {
  if (keyAscii == 0) return nullptr;
  for (const auto& [key, row] : table())
    if (row.keyCode == keyAscii) return &row;
  return nullptr;
}

// A shortcut's own action; while an arranging operation pauses for events the tiles are not
// touched.
void runShortcutRow(FillHost& h, const Row& row) {
  // A shortcut pressed while an arranging operation is busy is dropped; nothing keeps it to run
  // later.
  if (!fillBusy(h)) row.byKey(h);
}
}  // namespace

// Makes one CommandRow per table row, in key order. The run lambdas share host, so the host lives
// as long as any row holds it.
std::vector<CommandRow> fillCommandRows(std::shared_ptr<MenuHost> host) {
  std::vector<CommandRow> rows;
  for (const auto& [key, fill] : table()) {
    CommandRow row;
    row.key = key;
    row.caption = fill.look.caption;
    row.icon = fill.look.icon;
    row.shortcut = fill.look.hint;
    row.enabledWhen = fill.enabledWhen;
    // The menu's context is copied into a fresh MenuPress, and the command runs through
    // RunFillMenuCommand, so it gets the busy check and the logging.
    row.run = [host](CommandContext& c) {
      MenuPress p;
      p.key = c.key;
      p.x = c.X;
      p.y = c.Y;
      p.pointed = c.pointed;
      p.filter = c.filter;
      p.backupFlag = c.backup;
      RunFillMenuCommand(*host, p);
    };
    row.keyCode = fill.keyCode;
    // The pointer to the map's row stays valid because the table is a static whose nodes are not
    // moved or removed.
    if (fill.keyCode != 0) row.runByKey = [host, shortcut = &fill] { runShortcutRow(*host, *shortcut); };
    rows.push_back(std::move(row));
  }
  return rows;
}

bool isShortcutCode(int c) { return shortcutRowOf(c) != nullptr; }

// Returns false only for codes that have no row; a shortcut skipped because an operation is busy
// still counts as handled.
bool runShortcut(FillHost& h, int keyAscii) {
  const Row* row = shortcutRowOf(keyAscii);
  if (!row) return false;
  runShortcutRow(h, *row);
  return true;
}

}  // namespace kv
