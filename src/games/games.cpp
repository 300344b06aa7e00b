/*
 * Connects the games to the program's prompt system and main menu. installGameWindows registers
 * handlers that show the high-score, best-times and name-entry windows whenever a prompt of that
 * name or kind is asked for. Games owns the word game and the score lists, creates the memory
 * window on first use and keeps it under a guarded pointer. commandRows builds the games' menu
 * rows; each row holds a QPointer to Games and does nothing once Games is gone.
 */
#include "games/games.h"

#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "games/bestlistwindow.h"
#include "games/besttimeswindow.h"
#include "games/enternamedialog.h"
#include "games/gameshost.h"
#include "games/memorybestlist.h"
#include "games/memorygamewindow.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <QApplication>

namespace kv::games {

namespace {
// Uses the one shared high-score window. Names and scores are copied for ScoreList::Places places;
// places beyond the given lists get empty strings from QStringList::value.
PromptAnswer showHighScore(const PromptRequest& r) {
  BestListWindow* w = BestListWindow::instance();
  HighScoreView v;
  v.caption = r.title;
  v.encourage = r.text;
  v.title = r.args.value(QStringLiteral("title")).toString();
  const QStringList names = r.args.value(QStringLiteral("names")).toStringList();
  const QStringList scores = r.args.value(QStringLiteral("scores")).toStringList();
  for (int i = 0; i < ScoreList::Places; ++i) {
    v.names[i] = names.value(i);
    v.scores[i] = scores.value(i);
  }
  w->fill(v);
  w->exec();
  // An empty answer: the window only shows the list.
  return {};
}

PromptAnswer askName(const PromptRequest& r) {
  // Without a requesting parent, the prompt is owned by the window active at that moment.
  EnterNameDialog prompt(r.parent ? r.parent : QApplication::activeWindow());
  const std::optional<QString> name = prompt.run(r.title);
  PromptAnswer a;
  // Closing the prompt with its close box means cancelled with empty text; an entered name, even
  // an empty one, is not cancelled.
  a.cancelled = !name;
  a.text = name.value_or(QString());
  return a;
}

PromptAnswer showBestTimes(const PromptRequest& r) {
  QWidget* owner = r.parent;
  // Without a parent the list is owned by a visible memory game window (the last one found among
  // the top-level widgets), or else by the active window.
  if (!owner)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<MemoryGameWindow*>(w) && w->isVisible()) owner = w;
  BestTimesWindow window(owner ? owner : QApplication::activeWindow());
  // The "list" argument is the stored best list text, parsed into entries.
  window.fill(MemoryBestList::parse(r.args.value(QStringLiteral("list")).toString()), r.title, r.text);
  window.exec();
  return {};
}
}  // namespace

void installGameWindows() {
  WidgetPrompts& w = widgetPrompts();
  // Registered by name, so the custom prompts "frmHighScore" and "frmBestTimes" go to these
  // windows.
  w.setCustomHandler(QStringLiteral("frmHighScore"), showHighScore);
  w.setCustomHandler(QStringLiteral("frmBestTimes"), showBestTimes);
  w.setHandler(PromptKind::NameInput, askName);
}

Games::Games(GamesHost& host, QObject* parent) : QObject(parent), host_(host), word_(host, scores_, this) {
  // Lets the word game ask whether a memory game is open, without knowing about the memory window.
  word_.memoryOpen = [this] { return memoryOpen(); };
}

Games::~Games() {
  // memory_ is null once the window has deleted itself on closing, so only a still-open window is
  // deleted here.
  if (memory_) delete memory_.data();
}

// A window that exists but is hidden does not count as open.
bool Games::memoryOpen() const { return memory_ && memory_->isVisible(); }

void Games::MemoryDisplay(const QString& kind) {
  if (!memoryKind(kind)) return;
  // Created on first use with the main window as owner, and reused while it exists.
  if (!memory_) memory_ = new MemoryGameWindow(host_.words(), host_.window());
  memory_->Display(kind);
}

void Games::ShowBestTimes(const QString& message, const QString& kind) {
  // The list is read from the settings; no memory window is loaded for it, so showing a list
  // never counts as an open memory game afterwards.
  if (const MemoryKind* k = memoryKind(kind)) games::ShowBestTimes(message, *k);
}

void Games::ResetMemoryVelgrin(const QString& kind) { games::ResetMemoryVelgrin(kind); }

std::vector<CommandRow> Games::commandRows(QPointer<Games> g) {
  using namespace menukey;
  // The best lists are left alone while a game runs.
  auto whenIdle = [g](std::function<void()> body) {
    return [g, body](CommandContext&) {
      // Runs the body only while Games still exists and no word game runs; otherwise the command
      // is silently skipped.
      if (g && !g->word_.GameRunning()) body();
    };
  };
  auto logged = [](const char* line, MenuCommand body) {
    return [line, body](CommandContext& ctx) {
      // The log line is written before the command's body runs.
      log::write(QString::fromUtf8(line));
      body(ctx);
    };
  };
  // The memory window stays open beside the canvas: the press's filter comes back.
  auto memory = [g](const char* kind) {
    return [g, kind](CommandContext& ctx) {
      if (!g) return;
      g->MemoryDisplay(QLatin1String(kind));
      // After opening, the canvas gets a yield and its filter back, since the memory window stays
      // beside it.
      AfterChange(g->host_.board(), {after::Yield, after::Filter}, ctx);
    };
  };
  auto showMemoryBest = [g, whenIdle](const char* kind) {
    return whenIdle([g, kind] {
      g->ShowBestTimes(QString(), QLatin1String(kind));
      // After a memory list the host shows all kinds again.
      g->host_.showAllKinds();
    });
  };
  auto resetMemoryBest = [g, whenIdle](const char* kind) {
    return whenIdle([g, kind] { g->ResetMemoryVelgrin(QLatin1String(kind)); });
  };
  const auto row = commandRow;
  std::vector<CommandRow> rows = {
      row(Kobrel, "Kobrel", IcoNone,
          logged("Main-menu: Spielmodus Aktiviert/Nicht Aktiviert",
                 [g](CommandContext&) {
                   if (!g) return;
                   // The learner's word list is kept and both vowel boxes are cleared and applied
                   // before the game starts or stops, so a game never begins in a vowel mode.
                   g->word_.keepLearnersWordList();
                   g->word_.unsetVowelBoxes();
                   g->host_.applyVowelBox(0);
                   g->host_.applyVowelBox(1);
                   g->word_.startOrStop();
                 })),
      row(PindaryPrefix, "Präfix", IcoPrefix, memory("PREFIX")),
      row(PindaryStem, "Tilvex", IcoTilvex, memory("TILVEX")),
      row(PindarySuffix, "Suffix", IcoSuffix, memory("SUFFIX")),
      row(ShowKobrelBest, "Zeigen", IcoGameResult, logged("Main-menu: Bestenliste Zeigen", whenIdle([g] {
                                                            g->scores_.DisplayHighScores(QStringLiteral("TILVEX"), 0,
                                                                                         0);
                                                            g->host_.showAllKinds();
                                                          }))),
      row(ResetKobrelBest, "Zurücksetzen", IcoEntfernen, logged("Main-menu: Bestenliste Zurücksetzen", whenIdle([g] {
                                                                  g->scores_.ResetScores();
                                                                  // The lists are re-read after resetting, so the
                                                                  // shown scores match the stored ones.
                                                                  g->scores_.ReadScores();
                                                                }))),
      row(ShowPindaryStemBest, "Tilvex zeigen", IcoGameResult, showMemoryBest("TILVEX")),
      row(ShowPindaryPrefixBest, "Präfix zeigen", IcoGameResult, showMemoryBest("PREFIX")),
      row(ShowPindarySuffixBest, "Suffix zeigen", IcoGameResult, showMemoryBest("SUFFIX")),
      row(ResetPindaryStemBest, "Tilvex zurücksetzen", IcoEntfernen, resetMemoryBest("TILVEX")),
      row(ResetPindaryPrefixBest, "Präfix zurücksetzen", IcoEntfernen, resetMemoryBest("PREFIX")),
      row(ResetPindarySuffixBest, "Suffix zurücksetzen", IcoEntfernen, resetMemoryBest("SUFFIX")),
      row(ShowLudrimBest, "Zeigen", IcoGameResult, logged("Main-menu: Bestenliste Vokale Zeigen", whenIdle([g] {
                                                            // The vowel scores are read fresh before they are
                                                            // shown.
                                                            g->scores_.ReadScoresVokal();
                                                            g->scores_.DisplayHiScoresVokal(QStringLiteral("VOKAL"), 0,
                                                                                            0);
                                                            g->host_.showAllKinds();
                                                          }))),
      row(ResetLudrimBest, "Zurücksetzen", IcoEntfernen,
          logged("Main-menu: Bestenliste Vokale Zurücksetzen", whenIdle([g] {
                   g->scores_.ResetScoresVokal();
                   g->scores_.ReadScoresVokal();
                 }))),
  };
  // Kobrel is ticked while its game runs (not a vowel game), once the games' submenu opens.
  rows[0].shortcut = QStringLiteral("Linksklick auf Pokal");
  rows[0].checkedWhen = [](const MenuFlags& f) { return f.GameRunning && !f.KurzVokalMode && !f.LangVokalMode; };
  return rows;
}

}  // namespace kv::games
