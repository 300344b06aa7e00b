#pragma once
// The one table of menu keys: every command of the canvas's main menu ("MainMenu") and of the
// three tile menus ("PrefixMenu", "TilvexMenu", "SuffixMenu") by name. The menus are built
// with these keys (canvas/menus.cpp) and every handler registers under them
// (RegisterMenuCommand in canvas/menucommands.h); a test walks the built menus and checks
// that each key has its handler.

namespace kv {

// The main menu.
namespace menukey {
inline constexpr char ShowPrefixList[] = "101";
inline constexpr char OnlyPrefixes[] = "102";
inline constexpr char NewPrefix[] = "103";
inline constexpr char RemovePrefixes[] = "104";
inline constexpr char CapitalisePrefixes[] = "105";
inline constexpr char ShufflePrefixes[] = "108";
inline constexpr char PindaryPrefix[] = "150";
inline constexpr char ChooseStemLists[] = "201";
inline constexpr char ShowStemList[] = "202";
inline constexpr char OnlyStems[] = "203";
inline constexpr char NewStem[] = "204";
inline constexpr char InsertPresetStems[] = "213";
inline constexpr char AddPresetStems[] = "223";
inline constexpr char RemoveStems[] = "234";
inline constexpr char CapitaliseStems[] = "235";
inline constexpr char ShuffleStems[] = "236";
inline constexpr char ReplaceStems[] = "240";
inline constexpr char SpreadStems[] = "241";
inline constexpr char PindaryStem[] = "250";
inline constexpr char SortStemsUnique[] = "260";
inline constexpr char SortStems[] = "261";
inline constexpr char UnsortStems[] = "264";
inline constexpr char ShowTip[] = "275";
inline constexpr char ShowSuffixList[] = "301";
inline constexpr char OnlySuffixes[] = "302";
inline constexpr char NewSuffix[] = "303";
inline constexpr char RemoveSuffixes[] = "304";
inline constexpr char ShuffleSuffixes[] = "308";
inline constexpr char PindarySuffix[] = "350";
inline constexpr char ShowDictionary[] = "401";
inline constexpr char LoadDictionary[] = "402";
inline constexpr char ShowWordList[] = "501";
inline constexpr char CopyWordList[] = "502";
inline constexpr char SaveWordList[] = "503";
inline constexpr char PrintWordList[] = "504";
inline constexpr char EditWordList[] = "506";
inline constexpr char WordCheck[] = "601";
inline constexpr char Kobrel[] = "701";
inline constexpr char Options[] = "901";
inline constexpr char HelpContents[] = "1001";
inline constexpr char About[] = "1003";
inline constexpr char ShowAllLists[] = "1501";
inline constexpr char ShowAllKinds[] = "1502";
inline constexpr char RemoveAll[] = "1503";
inline constexpr char ShuffleAll[] = "1504";
inline constexpr char SpreadAll[] = "1505";
inline constexpr char SpreadAllUnique[] = "1522";
inline constexpr char CopyFromWordList[] = "1600";
inline constexpr char CopyFromDictionary[] = "1601";
inline constexpr char CopyDictionaryLower[] = "1602";
inline constexpr char CopyDictionaryUpper[] = "1603";
inline constexpr char CopyDictionaryWithPrefix[] = "1604";
inline constexpr char CopyDictionaryWithStem[] = "1605";
inline constexpr char CopyDictionaryWithSuffix[] = "1606";
inline constexpr char CopyMadeUpWords[] = "1607";
inline constexpr char CopySelectedWords[] = "1608";
inline constexpr char Sarnol[] = "1701";
inline constexpr char LudrimShortVowels[] = "1702";
inline constexpr char LudrimLongVowels[] = "1703";
inline constexpr char LoadSession[] = "1901";
inline constexpr char SaveSessionAs[] = "1903";
inline constexpr char PrintSession[] = "1904";
inline constexpr char PrinterSetup[] = "1905";
inline constexpr char Quit[] = "1906";
inline constexpr char SaveSessionAsWebPage[] = "1907";
inline constexpr char Undo[] = "2801";
inline constexpr char Redo[] = "2802";
inline constexpr char ShowKobrelBest[] = "2900";
inline constexpr char ResetKobrelBest[] = "2901";
inline constexpr char ShowPindaryStemBest[] = "2902";
inline constexpr char ResetPindaryStemBest[] = "2903";
inline constexpr char ShowPindaryPrefixBest[] = "2904";
inline constexpr char ResetPindaryPrefixBest[] = "2905";
inline constexpr char ShowPindarySuffixBest[] = "2906";
inline constexpr char ResetPindarySuffixBest[] = "2907";
inline constexpr char ShowSarnolBest[] = "3104";
inline constexpr char ResetSarnolBest[] = "3105";
inline constexpr char ShowLudrimBest[] = "3106";
inline constexpr char ResetLudrimBest[] = "3107";
// "Einfügen 1 ... 15" and "Hinzufügen 1 ... 15" of the stems: one key per count of
// kStemCounts.
inline constexpr int kStemCounts[7] = {1, 2, 3, 4, 5, 10, 15};
inline constexpr const char* InsertStems[7] = {"206", "207", "208", "209", "210", "211", "212"};
inline constexpr const char* AddStems[7] = {"216", "217", "218", "219", "220", "221", "222"};
}  // namespace menukey

// The three tile menus (the same keys in each; suffixes have no CapitalToggle).
namespace tilekey {
inline constexpr char CapitalToggle[] = "106";
inline constexpr char Edit[] = "104";
inline constexpr char Remove[] = "105";
// "Hinzufügen 1 ... 15" (counts of menukey::kStemCounts) and the preset count.
inline constexpr const char* AddCopies[7] = {"116", "117", "118", "119", "120", "121", "122"};
inline constexpr char AddPresetCopies[] = "123";
}  // namespace tilekey

}  // namespace kv
