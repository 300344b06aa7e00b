#include "games/games.h"

#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "games/frmbesttimes.h"
#include "games/frmentername.h"
#include "games/frmhighscore.h"
#include "games/frmmemory.h"
#include "games/gameshost.h"
#include "games/memorybestlist.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <QApplication>

namespace kv::games {

namespace {
PromptAnswer showHighScore(const PromptRequest& r) {
  frmHighScore* w = frmHighScore::instance();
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
  return {};
}

PromptAnswer askName(const PromptRequest& r) {
  frmEnterName prompt(r.parent ? r.parent : QApplication::activeWindow());
  const std::optional<QString> name = prompt.run(r.title);
  PromptAnswer a;
  a.cancelled = !name;
  a.text = name.value_or(QString());
  return a;
}

PromptAnswer showBestTimes(const PromptRequest& r) {
  QWidget* owner = r.parent;
  if (!owner)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("frmMemory") && w->isVisible()) owner = w;
  frmBestTimes window(owner ? owner : QApplication::activeWindow());
  window.fill(MemoryBestList::parse(r.args.value(QStringLiteral("list")).toString()), r.title, r.text);
  window.exec();
  return {};
}
}  // namespace

void installGameWindows() {
  WidgetPrompts& w = widgetPrompts();
  w.setCustomHandler(QStringLiteral("frmHighScore"), showHighScore);
  w.setCustomHandler(QStringLiteral("frmBestTimes"), showBestTimes);
  w.setHandler(PromptKind::NameInput, askName);
}

Games::Games(GamesHost& host, QObject* parent) : QObject(parent), host_(host), word_(host, scores_, this) {
  word_.memoryOpen = [this] { return memoryOpen(); };
}

Games::~Games() {
  if (memory_) delete memory_.data();
}

void Games::setGameLevel(int level) {
  if (level < 1 || level > 3) return;
  word_.setGameLevel(level);
  host_.pressLevelButton(level - 1);
}

bool Games::memoryOpen() const { return memory_ && memory_->isVisible(); }

void Games::MemoryDisplay(const QString& kind) {
  if (!memoryKind(kind)) return;
  if (!memory_) memory_ = new frmMemory(host_.words(), host_.window());
  memory_->Display(kind);
}

void Games::ShowBestTimes(const QString& message, const QString& kind) {
  // The list is read from the settings; no memory window is loaded for it, so showing a list
  // never counts as an open memory game afterwards.
  if (const MemoryKind* k = memoryKind(kind)) games::ShowBestTimes(message, *k);
}

void Games::ResetMemoryVelgrin(const QString& kind) { games::ResetMemoryVelgrin(kind); }

std::vector<CommandRow> Games::commandRows() {
  using namespace menukey;
  // The best lists are left alone while a game runs.
  auto whenIdle = [this](std::function<void()> body) {
    return [this, body](CommandContext&) {
      if (!word_.GameRunning()) body();
    };
  };
  auto logged = [](const char* line, MenuCommand body) {
    return [line, body](CommandContext& ctx) {
      log::write(QString::fromUtf8(line));
      body(ctx);
    };
  };
  // The memory window stays open beside the canvas: the press's filter comes back.
  auto memory = [this](const char* kind) {
    return [this, kind](CommandContext& ctx) {
      MemoryDisplay(QLatin1String(kind));
      AfterChange({after::Yield, after::Filter}, ctx);
    };
  };
  auto showMemoryBest = [this, whenIdle](const char* kind) {
    return whenIdle([this, kind] {
      ShowBestTimes(QString(), QLatin1String(kind));
      host_.showAllKinds();
    });
  };
  auto resetMemoryBest = [this, whenIdle](const char* kind) {
    return whenIdle([this, kind] { ResetMemoryVelgrin(QLatin1String(kind)); });
  };
  auto row = [](const char* key, MenuCommand run) {
    CommandRow r;
    r.key = QLatin1String(key);
    r.run = std::move(run);
    return r;
  };
  return {
      row(Kobrel, logged("Main-menu: Spielmodus Aktiviert/Nicht Aktiviert",
                         [this](CommandContext&) {
                           host_.setVowelBox(0, false);
                           host_.setVowelBox(1, false);
                           host_.ChkVokal_Click(0);
                           host_.ChkVokal_Click(1);
                           word_.Check3_MouseDown(1, 0);
                         })),
      row(PindaryPrefix, memory("PREFIX")),
      row(PindaryStem, memory("TILVEX")),
      row(PindarySuffix, memory("SUFFIX")),
      row(ShowKobrelBest, logged("Main-menu: Bestenliste Zeigen", whenIdle([this] {
                                   scores_.DisplayHighScores(QStringLiteral("TILVEX"), 0, 0);
                                   host_.showAllKinds();
                                 }))),
      row(ResetKobrelBest, logged("Main-menu: Bestenliste Zurücksetzen", whenIdle([this] {
                                    scores_.ResetScores();
                                    scores_.ReadScores();
                                  }))),
      row(ShowPindaryStemBest, showMemoryBest("TILVEX")),
      row(ShowPindaryPrefixBest, showMemoryBest("PREFIX")),
      row(ShowPindarySuffixBest, showMemoryBest("SUFFIX")),
      row(ResetPindaryStemBest, resetMemoryBest("TILVEX")),
      row(ResetPindaryPrefixBest, resetMemoryBest("PREFIX")),
      row(ResetPindarySuffixBest, resetMemoryBest("SUFFIX")),
      row(ShowLudrimBest, logged("Main-menu: Bestenliste Vokale Zeigen", whenIdle([this] {
                                   scores_.ReadScoresVokal();
                                   scores_.DisplayHiScoresVokal(QStringLiteral("VOKAL"), 0, 0);
                                   host_.showAllKinds();
                                 }))),
      row(ResetLudrimBest, logged("Main-menu: Bestenliste Vokale Zurücksetzen", whenIdle([this] {
                                    scores_.ResetScoresVokal();
                                    scores_.ReadScoresVokal();
                                  }))),
  };
}

void Games::shutdown() {
  word_.shutdown();
  if (memory_) memory_->close();
}

}  // namespace kv::games
