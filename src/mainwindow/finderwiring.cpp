// The word finder: its port on the board, the window around it, and the canvas menu's
// "Abschreiben" > "Ausgewählte Wörter".
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "copying/copyingexercise.h"
#include "finder/finder.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <QObject>
#include <QPointer>

namespace kv {
namespace {

class WindowFinderHost final : public FinderHost {
 public:
  explicit WindowFinderHost(MainWindow& w) : words_(w.wordMaterial()), ports_(w.ports()) {}
  WordsState& words() override { return words_; }
  CopyingPort& copying() override { return *ports_.copying; }
  // RetypeSelectedWords is the copying exercise's flag.
  void selectRetypeSelectedWords() override { ports_.copying->setSelectedWords(true); }
  void clearRetypeSelectedWords() override { ports_.copying->setSelectedWords(false); }
  bool retypeSelectedWords() const override { return ports_.copying->selectedWords(); }
  void closeWordViews() override {
    // The dictionary button toggles its view: pressed for a shown word list it would open
    // the dictionary view (whose search box covers the word box) under the finder.
    if (words_.CorrectWordList.isVisible()) words_.CorrectWordList.setVisible(false);
    if (words_.LexiconList.isVisible()) ports_.wordBox->showDictionaryView(false);
  }

 private:
  WordsState& words_;
  // The window's wiring board, which outlives its children.
  Ports& ports_;
};

// The finder lives as long as the main window; when it goes, the stand-in takes its place.
class FinderAttachment : public QObject {
 public:
  explicit FinderAttachment(MainWindow& w) : QObject(&w), ports(w.ports()), host(w) {}
  ~FinderAttachment() override {
    if (ports.finder == &finder) ports.finder = &finderNone();
  }
  Ports& ports;
  WindowFinderHost host;
  Finder finder{host};
};

// Each window's own finder, made when the window offers it.
FinderAttachment* attachmentOf(MainWindow& w) { return ownedChild<FinderAttachment>(w); }

}  // namespace

void offerFinder(MainWindow& w, Ports& board) {
  FinderAttachment* a = attachmentOf(w);
  if (!a) a = new FinderAttachment(w);
  board.finder = &a->finder;
}

std::vector<CommandRow> finderCommandRows(QPointer<MainWindow> window) {
  // The fourth source of "Abschreiben".
  CommandRow r = CopyingExercise::sourceRow(3, menukey::CopySelectedWords, "Ausgewählte Wörter", "");
  r.run = [window](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Benützerdefinierte Wörter abschreiben"));
    if (!window) return;
    if (FinderAttachment* a = attachmentOf(*window)) a->finder.MainMenu1608(window);
  };
  return {r};
}

void wireFinder(MainWindow& w, const Ports&) {
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), finderCommandRows(&w));
}

}  // namespace kv
