#pragma once
// The main menu's rows that the main window's wiring carries out, each made from what runs
// it: help, about and quit (the window), the options, printing, the web page, the word
// finder's copying source and the stem game. Made from nothing (null), the rows show and
// are not to be run.
#include "canvas/menucommands.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace kv {

class MainWindow;
class Printing;
namespace stemgame {
class StemGame;
}

std::vector<CommandRow> windowCommandRows(QPointer<MainWindow> w);
std::vector<CommandRow> optionsCommandRows(QPointer<MainWindow> w);
std::vector<CommandRow> printingCommandRows(std::function<Printing*()> printing);
std::vector<CommandRow> webExportCommandRows(QPointer<MainWindow> w);
std::vector<CommandRow> finderCommandRows(QPointer<MainWindow> w);
std::vector<CommandRow> stemGameCommandRows(QPointer<MainWindow> w, stemgame::StemGame* game);

}  // namespace kv
