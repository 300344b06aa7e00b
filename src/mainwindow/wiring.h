#pragma once
// The wiring board: the one place where the subsystems meet the main window and each other.
//
// Each subsystem has one wiring file beside the main window (mainwindow/<subsystem>wiring.cpp)
// and one row in the table of wiring.cpp. The main window builds the subsystems' controls
// through their factories when it is built; when it loads, it runs the wiring in two rounds:
//   offer  every subsystem that others call puts its ports on the board (Ports below);
//   wire   every subsystem takes the ports it needs from the board, gets its host, has its
//          controls connected and its commands registered.
// So a subsystem finds its neighbours' ports whatever the order of the rows. See
// mainwindow/DESIGN.md.
#include "finder/finderport.h"
#include "words/copyingport.h"
#include "words/gameport.h"
#include "words/tipsport.h"
#include "words/wordboxport.h"

#include <memory>
#include <vector>

namespace kv {

class MainWindow;
struct CanvasState;
namespace words {
struct TileText;
}
class MenuHost;
namespace stemgame {
class StemGame;
}
namespace session {
class SessionHost;
}

// The ports on the board: the stand-ins until their subsystem offers its own. Each main window
// holds its own board (MainWindow::ports()).
struct Ports {
  CopyingPort* copying = &copyingNone();
  GamePort* games = &gamesNone();
  TipsPort* tips = &tipsNone();
  FinderPort* finder = &finderNone();
  WordBoxPort* wordBox = &wordBoxNone();
  stemgame::StemGame* stemGame = nullptr;  // the finder presses its "Einfügen"
};

// The games' port of window `w`; the stand-in once the window has gone (a command row or a menu
// flag source may outlive it).
GamePort& gamesOf(const MainWindow* w);

// One row per subsystem. `offer` may be null (a subsystem nobody calls).
struct Wiring {
  const char* subsystem;
  void (*offer)(MainWindow& w, Ports& board);
  void (*wire)(MainWindow& w, const Ports& board);
};

void wireCanvas(MainWindow& w, const Ports& board);  // canvaswiring.cpp
void offerWords(MainWindow& w, Ports& board);        // wordswiring.cpp
void wireWords(MainWindow& w, const Ports& board);
void wireFill(MainWindow& w, const Ports& board);  // fillwiring.cpp
// The filling operations' host of the window, made by the fill wiring, handed to whoever runs
// them on the window (start-up, key filter, refills of the word lists).
MenuHost& fillHostOf(MainWindow& w);  // fillwiring.cpp
// The same host for one that may outlive the window (it keeps the placers' state).
std::weak_ptr<MenuHost> fillHostHandleOf(MainWindow& w);  // fillwiring.cpp
void wireSession(MainWindow& w, const Ports& board);      // sessionwiring.cpp
// The session host of the window (its board, word material and the names of the session saved
// or opened last), handed to the start-up, the hand-over and the web export.
session::SessionHost& sessionHostOf(MainWindow& w);   // sessionwiring.cpp
void wireOptions(MainWindow& w, const Ports& board);  // optionswiring.cpp
// Opens the options dialog modally over the window and shows `savedFilter` again after it.
void openOptions(MainWindow& w, int savedFilter);  // optionswiring.cpp
void offerFinder(MainWindow& w, Ports& board);     // finderwiring.cpp
void wireFinder(MainWindow& w, const Ports& board);
void offerGames(MainWindow& w, Ports& board);  // gameswiring.cpp
void wireGames(MainWindow& w, const Ports& board);
void offerCopying(MainWindow& w, Ports& board);  // copyingwiring.cpp
void wireCopying(MainWindow& w, const Ports& board);
// The copying strip's keys, wherever the focus is in the window (copyingwiring.cpp).
bool copyingStripKey(MainWindow& w, int key, Qt::KeyboardModifiers modifiers);
// The board's tiles in collection order, as the word generations build from them.
std::vector<words::TileText> tileTexts(const CanvasState& board);  // copyingwiring.cpp
void offerTips(MainWindow& w, Ports& board);                       // tipswiring.cpp
void wireTips(MainWindow& w, const Ports& board);                  // tipswiring.cpp
void wirePrinting(MainWindow& w, const Ports& board);              // printingwiring.cpp
void wireWebExport(MainWindow& w, const Ports& board);             // webexportwiring.cpp
// The tip timers exist only later in the load: the load hands them to the tips then.
void connectTipTimers(MainWindow& w);             // tipswiring.cpp
void offerStemGame(MainWindow& w, Ports& board);  // stemgamewiring.cpp
void wireStemGame(MainWindow& w, const Ports& board);

// Runs both rounds over the table. Called once by MainWindow::prepare.
void wireSubsystems(MainWindow& w);

}  // namespace kv
