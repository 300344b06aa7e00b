#include "canvas/menus.h"
#include "canvas/menukeys.h"

#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "core/settingsstore.h"
#include "platform/menucomponent.h"
#include "platform/log.h"
#include "platform/vb.h"

#include <vector>

namespace kv {

namespace {

// The image-list positions the menus use.
enum Icon : int {
  IcoPrefix = 0, IcoTilvex = 1, IcoSuffix = 2, IcoWortliste = 3, IcoSpiele = 4, IcoOptionen = 5,
  IcoBeenden = 6, IcoWortkontrolle = 7, IcoOne = 8, IcoWoerterbuch = 9, IcoBuchZeigen = 10,
  IcoGameResult = 11, IcoEntfernen = 12, IcoSmiley = 13, IcoZeigen = 14, IcoHilfe = 15,
  IcoLogo = 16, IcoSpeichern = 17, IcoAlle = 19, IcoCopy = 20, IcoOpenFolder = 21,
  IcoListen = 22, IcoPrint = 24, IcoEdit = 25, IcoCase = 26, IcoAbschreiben = 27,
  IcoWeb = 28, IcoShuffle = 29, IcoSpread = 30, IcoTipp = 32, IcoUndo = 33, IcoRedo = 34,
  IcoAnordnen = 35, IcoSuffixTitle = 51, IcoTilvexTitle = 52, IcoPrefixTitle = 56,
};
constexpr int None = -1;

// Adds one item; a failing add is logged and the menu is stored without it.
long add(PopupMenu6& cp, const QString& caption, const QString& hint, long parent, int icon,
         const QString& key = QString(), bool enabled = true, long data = 0, bool checked = false) {
  const QString text = hint.isEmpty() ? caption : caption + QLatin1Char('\t') + hint;
  return cp.AddItem(text, QString(), data, parent, icon, checked, enabled, key);
}
constexpr long Sub = -32768;  // item data of the commands inside submenus

QString quoted(const char* word) {
  return QStringLiteral("%1 auf \"i\"").arg(QLatin1String(word));
}

void buildMain(PopupMenu6& cp, const MenuFlags& f) {
  auto& s = canvasState();
  const bool busy = f.RetypeRunning || f.GameRunning;
  cp.Clear();
  add(cp, "-Hauptmenü", {}, 0, None);

  long h = add(cp, "Präfix", {}, 0, IcoPrefix);
  add(cp, "-Präfix", {}, h, None);
  add(cp, "Präfix-Liste zeigen", "gelbe Taste+Rechtsklick", h, IcoListen, menukey::ShowPrefixList, true, Sub);
  add(cp, "Nur Präfixe zeigen", "gelbe Taste+Linksklick", h, IcoPrefix, menukey::OnlyPrefixes, true, Sub);
  add(cp, "Alle Präfixe großschreiben", {}, h, IcoCase, menukey::CapitalisePrefixes, true, Sub);
  add(cp, "Neues Präfix eingeben", "Umschalt+Linksklick", h, IcoOne, menukey::NewPrefix, true, Sub);
  add(cp, "Alle Präfixe vertauschen", {}, h, IcoShuffle, menukey::ShufflePrefixes, true, Sub);
  add(cp, "Alle Präfixe entfernen", {}, h, IcoEntfernen, menukey::RemovePrefixes, true, Sub);

  h = add(cp, "Tilvex", {}, 0, IcoTilvex);
  add(cp, "-Tilvex", {}, h, None);
  add(cp, "Tilvex-Liste(n) auswählen", "Tilvex-Taste+Rechtsklick", h, IcoOpenFolder, menukey::ChooseStemLists, true, Sub);
  add(cp, "Tilvex-Liste zeigen", "rote Taste+Rechtsklick", h, IcoListen, menukey::ShowStemList, true, Sub);
  add(cp, "Nur Tilvexe zeigen", "rote Taste+Linksklick", h, IcoTilvex, menukey::OnlyStems, true, Sub);
  add(cp, "Alle Tilvexe großschreiben", {}, h, IcoCase, menukey::CapitaliseStems, true, Sub);
  long h2 = add(cp, "Neues Tilvex einfügen", {}, h, None);
  add(cp, "-Neues Tilvex einfügen", {}, h2, None);
  const char* nums[] = {"1", "2", "3", "4", "5", "10", "15"};
  for (int i = 0; i < 7; ++i)
    add(cp, QStringLiteral("Einfügen %1").arg(QLatin1String(nums[i])), {}, h2, None,
        menukey::InsertStems[i], true, Sub);
  add(cp, "Voreingestellte Anzahl", "Tilvex-Taste+Linksklick", h2, None, menukey::InsertPresetStems, true, Sub);
  h2 = add(cp, "Neues Tilvex hinzufügen", {}, h, None);
  add(cp, "-Neues Tilvex hinzufügen", {}, h2, None);
  for (int i = 0; i < 7; ++i)
    add(cp, QStringLiteral("Hinzufügen %1").arg(QLatin1String(nums[i])), i == 0 ? "Strg+A" : "",
        h2, None, menukey::AddStems[i], true, Sub);
  add(cp, "Hinzufügen: voreingestellte Anzahl", {}, h2, None, menukey::AddPresetStems, true, Sub);
  add(cp, "Neues Tilvex schreiben", "Strg+Linksklick", h, IcoOne, menukey::NewStem, true, Sub);
  add(cp, "Alle Tilvexe vertauschen", "Strg+F", h, IcoShuffle, menukey::ShuffleStems, true, Sub);
  add(cp, "Alle Tilvexe ersetzen", "Strg+E", h, None, menukey::ReplaceStems, true, Sub);
  add(cp, "Alle Tilvexe ohne Überdeckung platzieren", "Strg+D", h, IcoSpread, menukey::SpreadStems, true, Sub);
  h2 = add(cp, "Alle Tilvexe anordnen", {}, h, IcoAnordnen);
  add(cp, "-Alle Tilvexe anordnen", {}, h2, None);
  add(cp, "Alphabetisch [Doppelte entfernen]", {}, h2, None, menukey::SortStemsUnique, true, Sub);
  add(cp, "Alphabetisch", "Strg+B", h2, None, menukey::SortStems, true, Sub);
  add(cp, "Unsortiert", {}, h2, None, menukey::UnsortStems, true, Sub);
  add(cp, "Alle Tilvexe entfernen", {}, h, IcoEntfernen, menukey::RemoveStems, true, Sub);

  h = add(cp, "Suffix", {}, 0, IcoSuffix);
  add(cp, "-Suffix", {}, h, None);
  add(cp, "Suffix-Liste zeigen", "blaue Taste+Rechtsklick", h, IcoListen, menukey::ShowSuffixList, true, Sub);
  add(cp, "Nur Suffixe zeigen ", "blaue Taste+Linksklick", h, IcoSuffix, menukey::OnlySuffixes, true, Sub);
  add(cp, "Neues Suffix eingeben", "Alt+Linksklick", h, IcoOne, menukey::NewSuffix, true, Sub);
  add(cp, "Alle Suffixe vertauschen", {}, h, IcoShuffle, menukey::ShuffleSuffixes, true, Sub);
  add(cp, "Alle Suffixe entfernen", {}, h, IcoEntfernen, menukey::RemoveSuffixes, true, Sub);

  h = add(cp, "Alle Morpheme", {}, 0, IcoAlle);
  add(cp, "-Alle Morpheme", {}, h, None);
  add(cp, "Alle drei Listen zeigen", {}, h, IcoListen, menukey::ShowAllLists, true, Sub);
  add(cp, "Alle Morpheme zeigen", {}, h, IcoAlle, menukey::ShowAllKinds, true, Sub);
  add(cp, "Alle Morpheme vertauschen", {}, h, IcoShuffle, menukey::ShuffleAll, true, Sub);
  add(cp, "Alle Morpheme ohne Überdeckung platzieren [Doppelte entfernen]", {}, h, IcoSpread,
      menukey::SpreadAllUnique, true, Sub);
  add(cp, "Alle Morpheme ohne Überdeckung platzieren", {}, h, None, menukey::SpreadAll, true, Sub);
  add(cp, "Alle Morpheme entfernen", {}, h, IcoEntfernen, menukey::RemoveAll, true, Sub);

  h = add(cp, "Wörterbuch", {}, 0, IcoWoerterbuch, {}, !busy);
  add(cp, "-Wörterbuch", {}, h, None);
  add(cp, "Zeigen", quoted("Linksklick"), h, IcoBuchZeigen, menukey::ShowDictionary, true, Sub);
  add(cp, "Laden", quoted("Rechtsklick"), h, IcoOpenFolder, menukey::LoadDictionary, true, Sub);

  h = add(cp, "Wörterliste", {}, 0, IcoWortliste, {}, !busy);
  add(cp, "-Wörterliste", {}, h, None);
  add(cp, "Zeigen", "Linksklick auf Haken", h, IcoZeigen, menukey::ShowWordList, true, Sub);
  add(cp, "Kopieren", {}, h, IcoCopy, menukey::CopyWordList, true, Sub);
  add(cp, "Speichern", "Rechtsklick auf Haken", h, IcoSpeichern, menukey::SaveWordList, true, Sub);
  add(cp, "Drucken", {}, h, IcoPrint, menukey::PrintWordList, true, Sub);
  add(cp, "Bearbeiten", "Rechtsklick auf Liste", h, IcoEdit, menukey::EditWordList, true, Sub);

  add(cp, "Wortkontrolle", {}, 0, IcoWortkontrolle, menukey::WordCheck);

  h = add(cp, "Abschreiben", {}, 0, IcoAbschreiben, {}, !f.GameRunning);
  s.RetypeMenuIndex = h;
  add(cp, "-Abschreiben", {}, h, None);
  add(cp, "Wörterliste", "Linksklick auf Abschreiben", h, None, menukey::CopyFromWordList, true, Sub);
  add(cp, "Wörterbuch alle", "Rechtsklick auf Abschreiben", h, None, menukey::CopyFromDictionary, true, Sub);
  add(cp, "Wörterbuch Kleinschr.", {}, h, None, menukey::CopyDictionaryLower, true, Sub);
  add(cp, "Wörterbuch Großschr.", {}, h, None, menukey::CopyDictionaryUpper, true, Sub);
  add(cp, "Wörterbuch mit Präfix", {}, h, None, menukey::CopyDictionaryWithPrefix, true, Sub);
  add(cp, "Wörterbuch mit Tilvex", {}, h, None, menukey::CopyDictionaryWithStem, true, Sub);
  add(cp, "Wörterbuch mit Suffix", {}, h, None, menukey::CopyDictionaryWithSuffix, true, Sub);
  add(cp, "Unsinnswörter", "Umschalt+Rechtsklick auf Abschreiben", h, None, menukey::CopyMadeUpWords, true, Sub);
  add(cp, "Ausgewählte Wörter", {}, h, None, menukey::CopySelectedWords, true, Sub);

  h = add(cp, "S p i e l e", {}, 0, IcoSpiele, {}, !f.RetypeRunning);
  s.GamesMenuIndex = h;
  add(cp, "Kobrel", "Linksklick auf Stoppuhr", h, None, menukey::Kobrel, true, Sub);
  h2 = add(cp, "Pindary", {}, h, None);
  add(cp, "-Pindary", {}, h2, None);
  add(cp, "Präfix", {}, h2, IcoPrefix, menukey::PindaryPrefix, true, Sub);
  add(cp, "Tilvex", {}, h2, IcoTilvex, menukey::PindaryStem, true, Sub);
  add(cp, "Suffix", {}, h2, IcoSuffix, menukey::PindarySuffix, true, Sub);
  add(cp, "Sarnol", {}, h, None, menukey::Sarnol, true, Sub);
  h2 = add(cp, "Ludrim", {}, h, None);
  add(cp, "-Ludrim", {}, h2, None);
  add(cp, "Kurzvokale", {}, h2, None, menukey::LudrimShortVowels, true, Sub);
  add(cp, "Langvokale", {}, h2, None, menukey::LudrimLongVowels, true, Sub);

  h = add(cp, "Bestenliste", {}, 0, IcoSmiley);
  add(cp, "-Bestenliste", {}, h, None);
  h2 = add(cp, "Kobrel", {}, h, None);
  add(cp, "-Kobrel", {}, h2, None);
  add(cp, "Zeigen", {}, h2, IcoGameResult, menukey::ShowKobrelBest, true, Sub);
  add(cp, "Zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetKobrelBest, true, Sub);
  h2 = add(cp, "Pindary", {}, h, None);
  add(cp, "-Pindary", {}, h2, None);
  add(cp, "Tilvex zeigen", {}, h2, IcoGameResult, menukey::ShowPindaryStemBest, true, Sub);
  add(cp, "Tilvex zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetPindaryStemBest, true, Sub);
  add(cp, "-", {}, h2, None);
  add(cp, "Präfix zeigen", {}, h2, IcoGameResult, menukey::ShowPindaryPrefixBest, true, Sub);
  add(cp, "Präfix zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetPindaryPrefixBest, true, Sub);
  add(cp, "-", {}, h2, None);
  add(cp, "Suffix zeigen", {}, h2, IcoGameResult, menukey::ShowPindarySuffixBest, true, Sub);
  add(cp, "Suffix zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetPindarySuffixBest, true, Sub);
  h2 = add(cp, "Sarnol", {}, h, None);
  add(cp, "-Sarnol", {}, h2, None);
  add(cp, "Zeigen", {}, h2, IcoGameResult, menukey::ShowSarnolBest, true, Sub);
  add(cp, "Zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetSarnolBest, true, Sub);
  h2 = add(cp, "Ludrim", {}, h, None);
  add(cp, "-Ludrim", {}, h2, None);
  add(cp, "Zeigen", {}, h2, IcoGameResult, menukey::ShowLudrimBest, true, Sub);
  add(cp, "Zurücksetzen", {}, h2, IcoEntfernen, menukey::ResetLudrimBest, true, Sub);

  h = add(cp, "Rechtschreib-Tipp", {}, 0, IcoTipp);
  add(cp, "-Rechtschreib-Tipp", {}, h, None);
  add(cp, "Tipp zeigen", "Strg+H", h, IcoTipp, menukey::ShowTip, true, Sub);

  h = add(cp, "Sitzung", {}, 0, IcoSpeichern);
  add(cp, "-Sitzung", {}, h, None);
  add(cp, "Sitzung laden", {}, h, IcoOpenFolder, menukey::LoadSession, !busy, Sub);
  add(cp, "Sitzung speichern als", {}, h, IcoSpeichern, menukey::SaveSessionAs, true, Sub);
  add(cp, "-", {}, h, None);
  add(cp, "Sitzung speichern als Webseite", {}, h, IcoWeb, menukey::SaveSessionAsWebPage, true, Sub);
  add(cp, "-", {}, h, None);
  add(cp, "Sitzung drucken", {}, h, IcoPrint, menukey::PrintSession, !busy, Sub);
  add(cp, "Druckereinstellungen", {}, h, None, menukey::PrinterSetup, true, Sub);

  // "Aktion" is a submenu only while undo is on exactly (1); a stored value that is missing
  // counts as 1.
  const bool undoOn = vb::toInteger(SettingsStore::storedValue(Setting::UseUndo)) == 1;
  h = add(cp, "Aktion", {}, 0, None, {}, undoOn);
  s.ActionMenuIndex = h;
  if (undoOn) {
    add(cp, "-Aktion", {}, h, None);
    add(cp, "Rückgängig machen", "Strg+I", h, IcoUndo, menukey::Undo, true, Sub);
    add(cp, "Wiederholen", "Strg+J", h, IcoRedo, menukey::Redo, true, Sub);
  }

  add(cp, "Optionen", {}, 0, IcoOptionen, menukey::Options, !busy);

  h = add(cp, "Hilfe", {}, 0, IcoLogo);
  add(cp, "-Hilfe", {}, h, None);
  add(cp, "Inhalt", "F1", h, IcoHilfe, menukey::HelpContents, true, Sub);
  add(cp, "Über Kalvento...", {}, h, IcoLogo, menukey::About, true, Sub);

  add(cp, "Menü schließen", "ESC", 0, None);
  add(cp, "Beenden", {}, 0, IcoBeenden, menukey::Quit);
  cp.Store(QStringLiteral("MainMenu"));
}

void buildTileMenu(PopupMenu6& cp, int kind) {
  cp.Clear();
  const char* title = kind == KindPrefix ? "Präfix" : kind == KindSuffix ? "Suffix" : "Tilvex";
  const int titleIcon = kind == KindPrefix ? IcoPrefixTitle : kind == KindSuffix ? IcoSuffixTitle : IcoTilvexTitle;
  const long t = add(cp, QString::fromUtf8(title), {}, 0, titleIcon);
  cp.SetTitle(t, true);
  if (kind != KindSuffix) add(cp, "Groß/klein schreiben", {}, 0, IcoCase, tilekey::CapitalToggle);
  const long h = add(cp, "Kopien hinzufügen", {}, 0, IcoCopy);
  add(cp, "-Kopien hinzufügen", {}, h, None);
  const char* nums[] = {"1", "2", "3", "4", "5", "10", "15"};
  for (int i = 0; i < 7; ++i)
    add(cp, QStringLiteral("Hinzufügen %1").arg(QLatin1String(nums[i])),
        i == 0 ? "Umschalt+Rechtsklick" : "", h, None, tilekey::AddCopies[i], true, Sub);
  add(cp, "Hinzufügen: voreingestellte Anzahl", {}, h, None, tilekey::AddPresetCopies, true, Sub);
  add(cp, "Bearbeiten", {}, 0, IcoEdit, tilekey::Edit);
  add(cp, "Entfernen", "Strg+Rechtsklick", 0, IcoEntfernen, tilekey::Remove);
  add(cp, "Menü schließen", "ESC", 0, None);
  cp.Store(menuOfKind(kind));
}

}  // namespace

void AddMenuFlagSource(std::function<void(MenuFlags&)> source) {
  canvasState().menuFlagSources.push_back(std::move(source));
}

MenuFlags CurrentMenuFlags() {
  MenuFlags f;
  for (const auto& src : canvasState().menuFlagSources)
    if (src) src(f);
  return f;
}

void CreateMenus() {
  log::Scope("CreateMenus").enter();
  try {
    auto& cp = canvasState().CP();
    const MenuFlags f = CurrentMenuFlags();
    buildMain(cp, f);
    buildTileMenu(cp, KindPrefix);
    buildTileMenu(cp, KindSuffix);
    buildTileMenu(cp, KindStem);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CreateMenus").tail());
  }
}

void CP_InitPopupMenu(long& index) {
  auto& s = canvasState();
  auto& cp = s.CP();
  // Only the main menu has submenus that follow the program's state; the copies submenu of a
  // tile menu opens as built.
  if (cp.currentName() != QLatin1String("MainMenu")) return;
  try {
    const MenuFlags f = CurrentMenuFlags();
    if (index == s.RetypeMenuIndex) {
      cp.ClearSubItems(index);
      struct Row { const char* caption; const char* hint; const char* key; bool flag; };
      const Row rows[] = {
          {"Wörterliste", "Linksklick auf Abschreiben", menukey::CopyFromWordList, f.RetypeUserWords},
          {"Wörterbuch", "Rechtsklick auf Abschreiben", menukey::CopyFromDictionary, f.RetypeRndWords},
          {"Unsinnswörter", "Umschalt+Rechtsklick auf Abschreiben", menukey::CopyMadeUpWords, f.RetypePseudoWords},
          {"Ausgewählte Wörter", "", menukey::CopySelectedWords, f.RetypeSelectedWords},
      };
      int on = -1;
      for (int i = 0; i < 4; ++i)
        if (rows[i].flag) {
          on = i;
          break;
        }
      for (int i = 0; i < 4; ++i)
        add(cp, QString::fromUtf8(rows[i].caption), QString::fromUtf8(rows[i].hint), index, None,
            QLatin1String(rows[i].key), on < 0 || on == i, Sub, on == i);
    } else if (index == s.ActionMenuIndex) {
      cp.ClearSubItems(index);
      add(cp, "Rückgängig machen", "Strg+I", index, IcoUndo, menukey::Undo, CanUndo(), Sub);
      add(cp, "Wiederholen", "Strg+J", index, IcoRedo, menukey::Redo, CanRedo(), Sub);
    } else if (index == s.GamesMenuIndex) {
      cp.ClearSubItems(index);
      EventPass();
      const MenuFlags g = CurrentMenuFlags();
      add(cp, "Kobrel", "Linksklick auf Stoppuhr", index, None, menukey::Kobrel, true, Sub,
          g.GameRunning && !g.KurzVokalMode && !g.LangVokalMode);
      const long p = add(cp, "Pindary", {}, index, None);
      add(cp, "-Pindary", {}, p, None);
      add(cp, "Präfix", {}, p, IcoPrefix, menukey::PindaryPrefix, true, Sub);
      add(cp, "Tilvex", {}, p, IcoTilvex, menukey::PindaryStem, true, Sub);
      add(cp, "Suffix", {}, p, IcoSuffix, menukey::PindarySuffix, true, Sub);
      add(cp, "Sarnol", {}, index, None, menukey::Sarnol, !g.GameRunning, Sub);
      const long l = add(cp, "Ludrim", {}, index, None, {}, !g.GameRunning);
      add(cp, "-Ludrim", {}, l, None);
      add(cp, "Kurzvokale", {}, l, None, menukey::LudrimShortVowels, true, Sub);
      add(cp, "Langvokale", {}, l, None, menukey::LudrimLongVowels, true, Sub);
    }
    cp.Store(QStringLiteral("MainMenu"));
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CP_InitPopupMenu").tail());
  }
}

}  // namespace kv
