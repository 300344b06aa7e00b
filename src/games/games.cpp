#include "games/games.h"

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
  if (!memory_) memory_ = new frmMemory(host_.window());
  memory_->Display(kind);
}

void Games::ShowBestTimes(const QString& message, const QString& kind) {
  // The list is read from the settings; no memory window is loaded for it, so showing a list
  // never counts as an open memory game afterwards.
  if (const MemoryKind* k = memoryKind(kind)) games::ShowBestTimes(message, *k);
}

void Games::ResetMemoryVelgrin(const QString& kind) { games::ResetMemoryVelgrin(kind); }

bool Games::runMenuCommand(int key) {
  const bool idle = !word_.GameRunning();
  switch (key) {
    case 701:
      log::write(QStringLiteral("Main-menu: Spielmodus Aktiviert/Nicht Aktiviert"));
      host_.setVowelBox(0, false);
      host_.setVowelBox(1, false);
      host_.ChkVokal_Click(0);
      host_.ChkVokal_Click(1);
      word_.Check3_MouseDown(1, 0);
      return true;
    case 150:
      MemoryDisplay(QStringLiteral("PREFIX"));
      return true;
    case 250:
      MemoryDisplay(QStringLiteral("TILVEX"));
      return true;
    case 350:
      MemoryDisplay(QStringLiteral("SUFFIX"));
      return true;
    case 2900:
      log::write(QStringLiteral("Main-menu: Bestenliste Zeigen"));
      if (idle) {
        scores_.DisplayHighScores(QStringLiteral("TILVEX"), 0, 0);
        host_.showAllKinds();
      }
      return true;
    case 2901:
      log::write(QStringLiteral("Main-menu: Bestenliste Zurücksetzen"));
      if (idle) {
        scores_.ResetScores();
        scores_.ReadScores();
      }
      return true;
    case 2902:
    case 2904:
    case 2906:
      if (idle) {
        ShowBestTimes(QString(), key == 2902 ? QStringLiteral("TILVEX") : key == 2904 ? QStringLiteral("PREFIX") : QStringLiteral("SUFFIX"));
        host_.showAllKinds();
      }
      return true;
    case 2903:
    case 2905:
    case 2907:
      if (idle)
        ResetMemoryVelgrin(key == 2903 ? QStringLiteral("TILVEX") : key == 2905 ? QStringLiteral("PREFIX") : QStringLiteral("SUFFIX"));
      return true;
    case 3106:
      log::write(QStringLiteral("Main-menu: Bestenliste Vokale Zeigen"));
      if (idle) {
        scores_.ReadScoresVokal();
        scores_.DisplayHiScoresVokal(QStringLiteral("VOKAL"), 0, 0);
        host_.showAllKinds();
      }
      return true;
    case 3107:
      log::write(QStringLiteral("Main-menu: Bestenliste Vokale Zurücksetzen"));
      if (idle) {
        scores_.ResetScoresVokal();
        scores_.ReadScoresVokal();
      }
      return true;
    default:
      return false;
  }
}

void Games::shutdown() {
  word_.shutdown();
  if (memory_) memory_->close();
}

}  // namespace kv::games
