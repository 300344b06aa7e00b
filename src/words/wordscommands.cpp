// The word check's main-menu entries.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "words/wordsui.h"

namespace kv {

void registerWordsCommands() {
  struct Row {
    const char* key;
    const char* log;  // nullptr: the entry writes no line of its own
    void (*run)(WordsUi&);
  };
  static const Row rows[] = {
      {menukey::ShowDictionary, "Main-menu: Wörterbuch Zeigen", [](WordsUi& u) { u.Command3_MouseDown(1); }},
      {menukey::LoadDictionary, "Main-menu: Wörterbuch Laden", [](WordsUi& u) { u.Command3_MouseDown(2); }},
      {menukey::ShowWordList, "Main-menu: Wörterliste Zeigen", [](WordsUi& u) { u.Command4_MouseDown(1); }},
      {menukey::CopyWordList, "Main-menu: Wörterliste Kopieren", [](WordsUi& u) { u.CorrectWordsToClip(); }},
      {menukey::SaveWordList, "Main-menu: Wörterliste Speichern", [](WordsUi& u) { u.Command4_MouseDown(2); }},
      {menukey::EditWordList, "Main-menu: Wörterliste Bearbeiten", [](WordsUi& u) { u.EditWordList(); }},
      {menukey::WordCheck, "Main-menu: Wortkontrolle", [](WordsUi& u) { u.Command2_MouseDown(1); }},
      {menukey::LudrimShortVowels, nullptr, [](WordsUi& u) { u.StartVowelGame(0); }},
      {menukey::LudrimLongVowels, nullptr, [](WordsUi& u) { u.StartVowelGame(1); }},
  };
  for (const Row& r : rows) {
    RegisterMenuCommand(QStringLiteral("MainMenu"), QLatin1String(r.key), [r](CommandContext&) {
      if (r.log) LogPressLine(QString::fromUtf8(r.log));
      if (WordsUi* u = wordsUi()) r.run(*u);
    });
  }
}

}  // namespace kv
