#pragma once
// The positions in the menus' image list, for the rows that say which picture an item shows.

namespace kv {

enum MenuIcon : int {
  IcoNone = -1,
  IcoPrefix = 0,
  IcoTilvex = 1,
  IcoSuffix = 2,
  IcoWortliste = 3,
  IcoSpiele = 4,
  IcoOptionen = 5,
  IcoBeenden = 6,
  IcoWortkontrolle = 7,
  IcoOne = 8,
  IcoWoerterbuch = 9,
  IcoBuchZeigen = 10,
  IcoGameResult = 11,
  IcoEntfernen = 12,
  IcoSmiley = 13,
  IcoZeigen = 14,
  IcoHilfe = 15,
  IcoLogo = 16,
  IcoSpeichern = 17,
  IcoAlle = 19,
  IcoCopy = 20,
  IcoOpenFolder = 21,
  IcoListen = 22,
  IcoPrint = 24,
  IcoEdit = 25,
  IcoCase = 26,
  IcoAbschreiben = 27,
  IcoWeb = 28,
  IcoShuffle = 29,
  IcoSpread = 30,
  IcoTipp = 32,
  IcoUndo = 33,
  IcoRedo = 34,
  IcoAnordnen = 35,
  IcoSuffixTitle = 51,
  IcoTilvexTitle = 52,
  IcoPrefixTitle = 56,
};

}  // namespace kv
