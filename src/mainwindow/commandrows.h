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

class frmMain;
class Printing;
namespace stemgame {
class StemGame;
}

std::vector<CommandRow> windowCommandRows(QPointer<frmMain> w);
std::vector<CommandRow> optionsCommandRows(QPointer<frmMain> w);
std::vector<CommandRow> printingCommandRows(std::function<Printing*()> printing);
std::vector<CommandRow> webExportCommandRows(QPointer<frmMain> w);
std::vector<CommandRow> finderCommandRows(QPointer<frmMain> w);
std::vector<CommandRow> stemGameCommandRows(QPointer<frmMain> w, stemgame::StemGame* game);

}  // namespace kv
