// The word check's main-menu entries.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "words/wordsui.h"

namespace kv {

// Builds one command row per table entry; each row's action writes the entry's log line when it
// has one, then runs the entry on the word check's UI.
std::vector<CommandRow> wordsCommandRows(QPointer<WordsUi> ui) {
  struct Row {
    const char* key;
    const char* caption;
    int icon;
    const char* hint;
    const char* log;  // nullptr: the entry writes no line of its own
    // A captureless lambda, so the static table can hold it as a plain function pointer.
    void (*run)(WordsUi&);
  };
  // The dictionary's hints name the book its button shows.
  static const Row rows[] = {
      {menukey::ShowDictionary, "Zeigen", IcoBuchZeigen, "Linksklick auf Buch", "Main-menu: Wörterbuch Zeigen",
       [](WordsUi& u) { u.toggleDictionaryView(); }},
      {menukey::LoadDictionary, "Laden", IcoOpenFolder, "Rechtsklick auf Buch", "Main-menu: Wörterbuch Laden",
       [](WordsUi& u) { u.loadDictionaries(); }},
      {menukey::ShowWordList, "Zeigen", IcoZeigen, "Linksklick auf Haken", "Main-menu: Wörterliste Zeigen",
       [](WordsUi& u) { u.toggleWordList(); }},
      {menukey::CopyWordList, "Kopieren", IcoCopy, "", "Main-menu: Wörterliste Kopieren",
       [](WordsUi& u) { u.copyWordListToClipboard(); }},
      {menukey::SaveWordList, "Speichern", IcoSpeichern, "Rechtsklick auf Haken", "Main-menu: Wörterliste Speichern",
       [](WordsUi& u) { u.saveWordList(); }},
      {menukey::EditWordList, "Bearbeiten", IcoEdit, "Rechtsklick auf Liste", "Main-menu: Wörterliste Bearbeiten",
       [](WordsUi& u) { u.EditWordList(); }},
      {menukey::WordCheck, "Wortkontrolle", IcoWortkontrolle, "", "Main-menu: Wortkontrolle",
       [](WordsUi& u) { u.checkTypedWord(); }},
      {menukey::LudrimShortVowels, "Kurzvokale", IcoNone, "", nullptr, [](WordsUi& u) { u.StartVowelGame(0); }},
      {menukey::LudrimLongVowels, "Langvokale", IcoNone, "", nullptr, [](WordsUi& u) { u.StartVowelGame(1); }},
  };
  std::vector<CommandRow> out;
  for (const Row& r : rows) {
    // The row is captured by value and the UI as a QPointer, so the action outlives this loop;
    // once the UI is destroyed the pointer reads null and only the log line is written.
    CommandRow row = commandRow(r.key, r.caption, r.icon, [r, ui](CommandContext&) {
      if (r.log) LogPressLine(QString::fromUtf8(r.log));
      if (ui) r.run(*ui);
    });
    // The hint fills the shortcut field as text; an empty hint leaves it empty.
    row.shortcut = QString::fromUtf8(r.hint);
    out.push_back(std::move(row));
  }
  return out;
}

void registerWordsCommands(CanvasState& board, WordsUi& ui) {
  // The rows join the "MainMenu" group, and `&ui` becomes the QPointer each action checks before
  // running.
  RegisterCommands(board, QStringLiteral("MainMenu"), wordsCommandRows(&ui));
}

}  // namespace kv
