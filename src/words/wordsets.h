#pragma once
// Loading the word files into a WordsState's word sets and asking the sets about words. Each
// procedure works on the word material it is handed, never on one it finds for itself.
#include "words/wordsstate.h"

#include <QString>
#include <QStringList>

namespace kv {

// A word file by the line rules: each line loses its leading and trailing blanks, lines
// that are then empty are skipped. `ok` false when the file cannot be read.
QStringList ReadWordFile(const QString& path, bool* ok = nullptr);
// The words of a word file's text: its lines without leading and trailing blanks, empty
// ones skipped.
QStringList WordLines(const QString& text);
// Leading and trailing space characters removed (tabs and other white space stay).
QString TrimBlanks(const QString& s);

// The dictionary of a stem list: the last folder named exactly "text" becomes "facit",
// trailing ".txt" copies are removed (any case) and ".lex" is appended.
QString DictionaryPathFor(const QString& stemListPath);

// Loaders. None clears a set first: several files loaded in a row merge.
// Appends a dictionary and drops adjacent duplicates; a missing file is reported with a
// message and leaves the dictionary as it was. Returns whether the file was loaded.
bool Fill_Lexicon(WordsState& words, const QString& path);
// Appends a stem list (adjacent duplicates dropped), sets TilvexListPath (always) and
// LexiconPath, and loads the list's dictionary. A missing stem list is skipped silently.
bool FillTilvexList(WordsState& words, const QString& path);
// Empties the stem list and the dictionary and fills them from the stem list at `path` and
// its dictionary, as opening a session with its stored stem list does. When both sets still
// hold exactly those files, unchanged on disk and untouched since, nothing is read again:
// the paths, the log, the random seed and the hidden dictionary are as the load leaves them.
bool ReloadTilvexList(WordsState& words, const QString& path);
// Adds the entries of the two vowel files that the vowel lists do not hold yet (case
// ignored); a missing file is reported and the other one still loads.
void FillKurzLanglist(WordsState& words);

// The start-up loading: stem list of the setting TilvexFile, its dictionary (kept with its
// adjacent duplicates), "prefix.afx" and "suffix.afx". Sets the paths. On a missing file
// returns false with its path in `missingPath`; nothing is reported here.
bool LoadStartupWordSets(WordsState& words, QString* missingPath);
// The configured stem list (setting TilvexFile, or the default stem list when empty).
QString ConfiguredStemList();

// Look-ups; none changes a set.
bool ChkForDuplicates(const WordsState& words, const QString& word);  // word list, exact search
// The whole entry, case ignored (ChkForDuplicates2).
bool inDictionaryAnyCase(const WordsState& words, const QString& word);
bool GameChkCollectedDupl(const WordsState& words, const QString& word);  // collected game words, exact search
// "KURZ" or "LANG" (exactly); any other kind gives false.
bool InKurzLangVokalList(const WordsState& words, const QString& word, const QString& kind);
// Dictionary; case told apart when the setting CaseCheck is 1, ignored when 0, false else.
bool In_Lexicon(const WordsState& words, const QString& word);
// Made-up words, with the setting UseCaseOnPseudo.
bool In_PseudoWordsList(const WordsState& words, const QString& word);
// The dictionary's spelling: the first entry equal ignoring case; "" when none.
QString ProperCase(const WordsState& words, const QString& word);
// The dictionary's spelling by the exact search (second entry first, first entry last).
QString ProperCase2(const WordsState& words, const QString& word);

}  // namespace kv
