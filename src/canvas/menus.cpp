#include "canvas/menus.h"
#include "canvas/menucommands.h"
#include "canvas/menuicons.h"
#include "canvas/menukeys.h"

#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/menucomponent.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

namespace kv {

namespace {

// Builds a menu's shape: heads, headings and separators are spelled here; a command item
// shows the row registered under its key (canvas/menucommands.h) and is left out when there
// is none. Collecting the shape, every key is added, row or not.
struct MenuBuilder {
  MenuComponent& cp;
  const MenuFlags& f;
  QString menu;
  bool shape = false;
  // Whose rows the items show; none while only the shape is walked.
  const CanvasState* board = nullptr;

  long add(const QString& caption, const QString& hint, long parent, int icon, const QString& key = QString(),
           bool enabled = true, long data = 0, bool checked = false, const QString& help = QString()) {
    const QString text = hint.isEmpty() ? caption : caption + QLatin1Char('\t') + hint;
    return cp.AddItem(text, help, data, parent, icon, checked, enabled, key);
  }
  long head(const char* caption, long parent, int icon, bool enabled = true, const QString& help = QString()) {
    return add(QString::fromUtf8(caption), {}, parent, icon, {}, enabled, 0, false, help);
  }
  // A head with its heading (its caption after a dash) as the first line of its submenu.
  long headed(const char* caption, long parent, int icon, bool enabled = true, const QString& help = QString()) {
    const long h = head(caption, parent, icon, enabled, help);
    heading(caption, h);
    return h;
  }
  // Names the commands among `keys` that only a vowel mode greys, as a submenu's description:
  // a reader walking the menu by keys never meets a greyed entry, so the head says which are
  // missing and why. Empty outside a vowel mode.
  QString greyedByVowelMode(std::initializer_list<const char*> keys) const {
    if (!board || !(f.KurzVokalMode || f.LangVokalMode)) return {};
    MenuFlags plain = f;
    plain.KurzVokalMode = plain.LangVokalMode = false;
    QStringList names;
    for (const char* key : keys) {
      const CommandRow* r = FindCommand(*board, menu, QLatin1String(key));
      if (r && r->enabledWhen && !r->enabledWhen(f) && r->enabledWhen(plain)) names << r->caption;
    }
    if (names.isEmpty()) return {};
    const QString last = names.takeLast();
    const QString list = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
    return QString::fromUtf8("Bei kurzen oder langen Vokalen (K oder L) nicht wählbar: ") + list + u'.';
  }
  void heading(const char* caption, long parent) {
    add(QLatin1Char('-') + QString::fromUtf8(caption), {}, parent, IcoNone);
  }
  void separator(long parent) { add(QStringLiteral("-"), {}, parent, IcoNone); }
  // A command. Items of a submenu that is rebuilt on opening are built enabled and unchecked
  // (`live` false): their row's states count from the opening on.
  long item(long parent, const char* key, bool live = true) {
    const QString k = QLatin1String(key);
    const CommandRow* row = board ? FindCommand(*board, menu, k) : nullptr;
    if (!row && !shape) return 0;
    const CommandRow none;
    const CommandRow& r = row ? *row : none;
    const bool enabled = !live || !r.enabledWhen || r.enabledWhen(f);
    const bool checked = live && r.checkedWhen && r.checkedWhen(f);
    const QString& caption = !live && !r.builtCaption.isEmpty() ? r.builtCaption : r.caption;
    return add(caption, r.shortcut, parent, r.icon, k, enabled, parent == 0 ? 0 : Sub, checked);
  }
  static constexpr long Sub = -32768;  // item data of the commands inside submenus
};

void copyingItems(MenuBuilder& b, long h, bool opening) {
  b.item(h, menukey::CopyFromWordList, opening);
  b.item(h, menukey::CopyFromDictionary, opening);
  if (!opening)
    for (const char* key :
         {menukey::CopyDictionaryLower, menukey::CopyDictionaryUpper, menukey::CopyDictionaryWithPrefix,
          menukey::CopyDictionaryWithStem, menukey::CopyDictionaryWithSuffix})
      b.item(h, key, false);
  b.item(h, menukey::CopyMadeUpWords, opening);
  b.item(h, menukey::CopySelectedWords, opening);
}

void actionItems(MenuBuilder& b, long h, bool opening) {
  b.item(h, menukey::Undo, opening);
  b.item(h, menukey::Redo, opening);
}

void gameItems(MenuBuilder& b, long h, bool opening) {
  b.item(h, menukey::Kobrel, opening);
  const long p = b.headed("Pindary", h, IcoNone);
  b.item(p, menukey::PindaryPrefix, opening);
  b.item(p, menukey::PindaryStem, opening);
  b.item(p, menukey::PindarySuffix, opening);
  b.item(h, menukey::Sarnol, opening);
  const long l = b.headed("Ludrim", h, IcoNone, !opening || !b.f.GameRunning);
  b.item(l, menukey::LudrimShortVowels, opening);
  b.item(l, menukey::LudrimLongVowels, opening);
}

// The submenus of the four kinds of tile: prefixes, stems, suffixes and all of them.
void tileMenus(MenuBuilder& b) {
  using namespace menukey;
  long h = b.headed("Präfix", 0, IcoPrefix);
  for (const char* key : {ShowPrefixList, OnlyPrefixes, CapitalisePrefixes, NewPrefix, ShufflePrefixes, RemovePrefixes})
    b.item(h, key);

  h = b.headed("Tilvex", 0, IcoTilvex);
  for (const char* key : {ChooseStemLists, ShowStemList, OnlyStems, CapitaliseStems}) b.item(h, key);
  long h2 = b.headed("Neues Tilvex einfügen", h, IcoNone);
  for (const char* key : InsertStems) b.item(h2, key);
  b.item(h2, InsertPresetStems);
  h2 = b.headed("Neues Tilvex hinzufügen", h, IcoNone);
  for (const char* key : AddStems) b.item(h2, key);
  b.item(h2, AddPresetStems);
  for (const char* key : {NewStem, ShuffleStems, ReplaceStems, SpreadStems}) b.item(h, key);
  h2 = b.headed("Alle Tilvexe anordnen", h, IcoAnordnen);
  for (const char* key : {SortStemsUnique, SortStems, UnsortStems}) b.item(h2, key);
  b.item(h, RemoveStems);

  h = b.headed("Suffix", 0, IcoSuffix);
  for (const char* key : {ShowSuffixList, OnlySuffixes, NewSuffix, ShuffleSuffixes, RemoveSuffixes}) b.item(h, key);

  h = b.headed("Alle Morpheme", 0, IcoAlle);
  for (const char* key : {ShowAllLists, ShowAllKinds, ShuffleAll, SpreadAllUnique, SpreadAll, RemoveAll})
    b.item(h, key);
}

void bestListMenu(MenuBuilder& b) {
  using namespace menukey;
  const long h = b.headed("Bestenliste", 0, IcoSmiley);
  long h2 = b.headed("Kobrel", h, IcoNone);
  for (const char* key : {ShowKobrelBest, ResetKobrelBest}) b.item(h2, key);
  h2 = b.headed("Pindary", h, IcoNone);
  b.item(h2, ShowPindaryStemBest);
  b.item(h2, ResetPindaryStemBest);
  b.separator(h2);
  b.item(h2, ShowPindaryPrefixBest);
  b.item(h2, ResetPindaryPrefixBest);
  b.separator(h2);
  b.item(h2, ShowPindarySuffixBest);
  b.item(h2, ResetPindarySuffixBest);
  h2 = b.headed("Sarnol", h, IcoNone);
  for (const char* key : {ShowSarnolBest, ResetSarnolBest}) b.item(h2, key);
  h2 = b.headed("Ludrim", h, IcoNone);
  for (const char* key : {ShowLudrimBest, ResetLudrimBest}) b.item(h2, key);
}

void sessionMenu(MenuBuilder& b) {
  using namespace menukey;
  const long h = b.headed("Sitzung", 0, IcoSpeichern);
  b.item(h, LoadSession);
  b.item(h, SaveSessionAs);
  b.separator(h);
  b.item(h, SaveSessionAsWebPage);
  b.separator(h);
  b.item(h, PrintSession);
  b.item(h, PrinterSetup);
}

// The head indexes of the rebuilt submenus go to `heads` (none while only the shape is walked).
void buildMain(MenuBuilder& b, CanvasState* heads) {
  using namespace menukey;
  const MenuFlags& f = b.f;
  const bool busy = f.RetypeRunning || f.GameRunning;
  b.cp.Clear();
  b.heading("Hauptmenü", 0);

  tileMenus(b);

  long h = b.headed("Wörterbuch", 0, IcoWoerterbuch, !busy);
  for (const char* key : {ShowDictionary, LoadDictionary}) b.item(h, key);

  h = b.headed("Wörterliste", 0, IcoWortliste, !busy);
  for (const char* key : {ShowWordList, CopyWordList, SaveWordList, PrintWordList, EditWordList}) b.item(h, key);

  b.item(0, WordCheck);

  h = b.headed("Abschreiben", 0, IcoAbschreiben, !f.GameRunning,
               b.greyedByVowelMode({CopyFromWordList, CopyFromDictionary, CopyMadeUpWords, CopySelectedWords}));
  if (heads) heads->RetypeMenuIndex = h;
  copyingItems(b, h, false);

  h = b.head("S p i e l e", 0, IcoSpiele, !f.RetypeRunning);
  if (heads) heads->GamesMenuIndex = h;
  gameItems(b, h, false);

  bestListMenu(b);

  h = b.headed("Rechtschreib-Tipp", 0, IcoTipp);
  b.item(h, ShowTip);

  sessionMenu(b);

  // "Aktion" is a submenu only while undo is on exactly (1); a stored value that is missing
  // counts as 1.
  const bool undoOn = convert::toInteger(SettingsStore::storedValue(Setting::UseUndo)) == 1;
  h = b.head("Aktion", 0, IcoNone, undoOn);
  if (heads) heads->ActionMenuIndex = h;
  if (undoOn || b.shape) {
    b.heading("Aktion", h);
    actionItems(b, h, false);
  }

  b.item(0, Options);

  h = b.headed("Hilfe", 0, IcoLogo);
  for (const char* key : {HelpContents, About}) b.item(h, key);

  b.add(QString::fromUtf8("Menü schließen"), QStringLiteral("ESC"), 0, IcoNone);
  b.item(0, Quit);
}

void buildTileMenu(MenuBuilder& b, int kind) {
  MenuComponent& cp = b.cp;
  cp.Clear();
  const char* title = kind == KindPrefix ? "Präfix" : kind == KindSuffix ? "Suffix" : "Tilvex";
  const int titleIcon = kind == KindPrefix ? IcoPrefixTitle : kind == KindSuffix ? IcoSuffixTitle : IcoTilvexTitle;
  const long t = b.head(title, 0, titleIcon);
  cp.SetTitle(t, true);
  if (kind != KindSuffix) b.item(0, tilekey::CapitalToggle);
  const long h = b.headed("Kopien hinzufügen", 0, IcoCopy);
  for (const char* key : tilekey::AddCopies) b.item(h, key);
  b.item(h, tilekey::AddPresetCopies);
  b.item(0, tilekey::Edit);
  b.item(0, tilekey::Remove);
  b.add(QString::fromUtf8("Menü schließen"), QStringLiteral("ESC"), 0, IcoNone);
}

}  // namespace

void AddMenuFlagSource(CanvasState& board, std::function<void(MenuFlags&)> source) {
  board.menuFlagSources.push_back(std::move(source));
}

MenuFlags CurrentMenuFlags(const CanvasState& board) {
  MenuFlags f;
  for (const auto& src : board.menuFlagSources)
    if (src) src(f);
  f.CanUndo = CanUndo(board);
  f.CanRedo = CanRedo(board);
  return f;
}

void CreateMenus(CanvasState& board) {
  log::Scope("CreateMenus").enter();
  try {
    auto& cp = board.CP();
    const MenuFlags f = CurrentMenuFlags(board);
    MenuBuilder main{cp, f, QStringLiteral("MainMenu"), false, &board};
    buildMain(main, &board);
    cp.Store(main.menu);
    for (int kind : {KindPrefix, KindSuffix, KindStem}) {
      MenuBuilder tiles{cp, f, menuOfKind(kind), false, &board};
      buildTileMenu(tiles, kind);
      cp.Store(tiles.menu);
    }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CreateMenus").tail());
  }
}

void CP_InitPopupMenu(CanvasState& s, long& index) {
  auto& cp = s.CP();
  // Only the main menu has submenus that follow the program's state; the copies submenu of a
  // tile menu opens as built.
  if (cp.currentName() != QLatin1String("MainMenu")) return;
  try {
    const MenuFlags f = CurrentMenuFlags(s);
    if (index == s.RetypeMenuIndex) {
      cp.ClearSubItems(index);
      MenuBuilder b{cp, f, QStringLiteral("MainMenu"), false, &s};
      copyingItems(b, index, true);
    } else if (index == s.ActionMenuIndex) {
      cp.ClearSubItems(index);
      MenuBuilder b{cp, f, QStringLiteral("MainMenu"), false, &s};
      actionItems(b, index, true);
    } else if (index == s.GamesMenuIndex) {
      cp.ClearSubItems(index);
      const MenuFlags g = CurrentMenuFlags(s);
      MenuBuilder b{cp, g, QStringLiteral("MainMenu"), false, &s};
      gameItems(b, index, true);
    }
    cp.Store(QStringLiteral("MainMenu"));
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CP_InitPopupMenu").tail());
  }
}

std::vector<QString> MenuShapeKeys(const QString& menu) {
  MenuComponent scratch;
  const MenuFlags f;
  // Walked on a scratch component: the built menus and their head indexes stay.
  MenuBuilder b{scratch, f, menu, true};
  if (menu == QLatin1String("MainMenu"))
    buildMain(b, nullptr);
  else
    for (int kind : {KindPrefix, KindSuffix, KindStem})
      if (menuOfKind(kind) == menu) buildTileMenu(b, kind);
  std::vector<QString> keys;
  for (const auto& item : scratch.items())
    if (!item.key.isEmpty()) keys.push_back(item.key);
  return keys;
}

}  // namespace kv
