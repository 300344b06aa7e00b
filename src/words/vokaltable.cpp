/*
 * Maps German word stems to the recorded vowel sound of their class and plays that sound.
 * vokalClasses holds the fixed table, built once; vokalFileFor lowercases a word and scans the
 * table for an exact stem; vokalSoundPath places the file in the data folder's sound folder; and
 * PlayTheVokal chains the two behind the sound setting. vokalLabelFiles is a separate list of
 * vowel and example-word recordings and is not derived from the table.
 */
#include "words/vokaltable.h"

#include "core/settingsstore.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/textcodec.h"

namespace kv {

// Each class pairs one sound file with the lower-case stems spoken with that vowel; the "k" files
// are short and the "l" files long. The table is built on the first call, thread-safely under the
// language's rules for local statics, and every caller gets the same object by reference.
const std::vector<VokalClass>& vokalClasses() {
  // Short vowels a e i o u ä ö ü, then the long group with the diphthongs.
  static const std::vector<VokalClass> classes = {
      {"ka.wav",
       {"farb",  "hand",  "land",    "sand",  "stand",  "schaff", "fang",  "gang",   "hang",    "klang", "mach",
        "krach", "back",  "hack",    "knack", "pack",   "zack",   "dank",  "rank",   "schrank", "krank", "trank",
        "tank",  "park",  "stark",   "fall",  "schall", "knall",  "prall", "stamm",  "mann",    "spann", "tarn",
        "warn",  "klapp", "schnapp", "knarr", "wachs",  "fass",   "hass",  "lass",   "blass",   "pass",  "saft",
        "acht",  "halt",  "schalt",  "wart",  "hast",   "salz",   "walz",  "pflanz", "platz",   "kratz", "satz"}},
      {"ke.wav",
       {"gelb",  "erb",     "sterb",  "werb",    "meld",  "end",   "blend",   "send",    "wend",    "treff",   "werf",
        "brech", "frech",   "mensch", "eck",     "deck",  "leck",  "fleck",   "schmeck", "dreck",   "schreck", "streck",
        "steck", "weck",    "welk",   "schenk",  "lenk",  "senk",  "merk",    "stell",   "well",    "schwell", "hemm",
        "klemm", "schwemm", "kenn",   "nenn",    "renn",  "brenn", "trenn",   "lern",    "schlepp", "herr",    "sperr",
        "zerr",  "brems",   "ess",    "kess",    "mess",  "fress", "press",   "heft",    "gelt",    "kennt",   "west",
        "fett",  "rett",    "wett",   "schmelz", "grenz", "herz",  "schmerz", "netz",    "setz"}},
      {"ki.wav", {"bild",  "wild",    "bind",  "find",   "kind",   "blind", "wind",  "kniff",   "griff",   "hilf",
                  "impf",  "kling",   "bring", "dring",  "spring", "sing",  "misch", "glitsch", "schick",  "blick",
                  "klick", "nick",    "knick", "strick", "blink",  "trink", "sink",  "wink",    "wirk",    "grimm",
                  "stimm", "schwimm", "kipp",  "irr",    "klirr",  "wirr",  "knips", "miss",    "wiss",    "gift",
                  "stift", "dicht",   "licht", "richt",  "sicht",  "wicht", "wirt",  "bitt",    "schnitt", "quitt",
                  "filz",  "hitz",    "blitz", "spritz", "sitz",   "witz"}},
      {"ko.wav",
       {"lord", "hoff", "klopf", "tropf", "folg", "sorg", "knoch", "forsch", "lock", "block", "stock", "roll", "soll",
        "woll", "komm", "sonn", "zorn", "kost", "trotz"}},
      {"ku.wav",
       {"schuld", "kund",  "grund", "muff",  "sumpf", "busch",  "guck",    "schluck", "ruck",    "druck", "zuck",
        "funk",   "trunk", "dumm",  "brumm", "turn",  "strupp", "knurr",   "fluss",   "schluss", "muss",  "wuss",
        "frucht", "dunst", "durst", "lust",  "kurz",  "sturz",  "schmutz", "nutz",    "putz"}},
      {"kä.wav",
       {"schänd", "ständ", "häng", "tränk", "stärk", "fäll", "männ", "häss", "läss", "kräft", "mächt", "prächt", "läst",
        "ängst", "gänz", "glänz", "schätz", "sätz"}},
      {"kö.wav", {"nörd", "wört", "köst", "plötz"}},
      {"kü.wav", {"bünd",  "künd", "münd",  "gründ", "würd",  "dürf",   "glück",  "rück",  "drück", "stück",
                  "füll",  "hüll", "brüll", "flüss", "künft", "flücht", "tücht",  "pünkt", "gült",  "günst",
                  "künst", "rüst", "brüst", "kürz",  "stürz", "würz",   "schütz", "nütz",  "stütz"}},
      {"la.wav",
       {"gab",  "hab",  "grab", "trab", "bad",  "lad",  "schlaf", "traf",  "jag",    "lag",  "schlag", "klag", "frag",
        "trag", "sag",  "tag",  "wag",  "sah",  "mal",  "mahl",   "prahl", "strahl", "wahl", "zahl",   "kam",  "kram",
        "lahm", "nahm", "plan", "ahn",  "bahn", "mahn", "wahn",   "zahn",  "spar",   "war",  "fahr",   "nahr", "wahr",
        "las",  "blas", "glas", "aß",   "maß",  "fraß", "saß",    "bat",   "rat",    "brat", "trat",   "tat",  "art"}},
      {"le.wav", {"geb",  "heb",  "leb",  "kleb", "red",  "feg",  "leg",   "pfleg", "reg",  "weg",  "geh",
                  "fleh", "dreh", "seh",  "steh", "fehl", "mehl", "stehl", "crem",  "nehm", "dehn", "lehn",
                  "sehn", "ehr",  "kehr", "lehr", "mehr", "wehr", "zehr",  "les",   "bet",  "tret"}},
      {"li.wav", {"schieb",  "lieb",   "blieb",  "rieb",  "schrieb", "trieb", "sieb",  "nied",  "fried", "lief",
                  "schlief", "rief",   "tief",   "bieg",  "lieg",    "flieg", "krieg", "sieg",  "stieg", "wieg",
                  "schwieg", "riech",  "kriech", "lieh",  "flieh",   "sieh",  "zieh",  "fiel",  "spiel", "ziem",
                  "dien",    "schien", "gier",   "frier", "schwier", "zier",  "lies",  "blies", "ries",  "wies",
                  "gieß",    "schieß", "ließ",   "fließ", "schließ", "spieß", "stieß", "biet",  "miet",  "riet"}},
      {"lo.wav",
       {"bog", "flog", "zog", "roh", "droh", "sohl", "wohl", "hol", "lohn", "wohn", "schon", "ton", "bohr", "los",
        "groß", "stoß", "bot", "trost"}},
      {"lu.wav", {"ruf", "klug", "trug", "such", "ruh", "quäl", "fuhr", "ruß", "blut", "mut"}},
      {"lä.wav",
       {"schäd", "träg", "säg", "täg", "wähl", "zähl", "däm", "näm", "lähm", "ähn", "klär", "wär", "fähr", "jähr",
        "nähr", "währ", "bläs", "mäß", "zärt"}},
      {"lö.wav",
       {"töd", "höf", "mög", "fröh", "höhl", "öl", "dröhn", "stöhn", "wöhn", "schön", "hör", "stör", "lös", "größ",
        "nöt", "töt", "tröst"}},
      {"lü.wav",
       {"üb", "trüb", "süd", "prüf", "lüg", "züg", "blüh", "glüh", "fühl", "kühl", "wühl", "führ", "rühr", "müß",
        "grüß", "süß", "brüt"}},
      {"lei.wav", {"bleib", "reib",   "schreib", "treib", "weib",   "scheid", "leid",    "kleid", "schneid", "feind",
                   "pfeif", "kneif",  "greif",   "feig",  "neig",   "steig",  "schweig", "zeig",  "gleich",  "reich",
                   "weich", "leih",   "reih",    "weih",  "frei",   "eitel",  "eil",     "heil",  "teil",    "heim",
                   "ein",   "schein", "klein",   "mein",  "gemein", "pein",   "rein",    "wein",  "eis",     "reis",
                   "kreis", "preis",  "weis",    "beiß",  "heiß",   "fleiß",  "schmeiß", "reiß",  "weiß",    "leit",
                   "gleit", "reit",   "breit",   "seit",  "zeit",   "geist",  "leist",   "heiz"}},
      {"lau.wav",
       {"glaub", "raub", "staub", "kauf", "lauf", "brauch", "staun", "haus", "braus", "graus", "saus", "laut", "bau",
        "klau"}},
      {"läu.wav", {"gläub", "träum", "häus", "gräu"}},
      {"leu.wav", {"freund", "freud", "zeug", "heul", "deut", "neu", "kreuz"}},
  };
  return classes;
}

QString vokalFileFor(const QString& word) {
  // Lowercasing is the only normalising step: the word must equal a stem exactly, so "Hand" finds
  // "hand" and ka.wav, while "Hände" or "hand " find nothing.
  const QString w = text::lcase(word);
  // Classes are searched in table order and the first match wins, so a stem listed under two
  // classes would always give the earlier file. Every call walks the whole table and converts each
  // stem again.
  for (const VokalClass& c : vokalClasses())
    for (const char* stem : c.stems)
      if (w == QString::fromUtf8(stem)) return QString::fromUtf8(c.file);
  // Returns a null string, so callers test isEmpty(); an empty word also ends here, because no
  // stem is empty.
  return QString();
}

QString vokalSoundPath(const QString& fileName) {
  // The folder name holds spaces and ends in a slash, so "ka.wav" becomes the data file "sounds
  // kurz lang/ka.wav"; the name is not checked against the table.
  return folders::dataFile(QStringLiteral("sounds kurz lang/") + fileName);
}

bool PlayTheVokal(const QString& word) {
  const QString file = vokalFileFor(word);
  // Unknown words return here, before the setting is read.
  if (file.isEmpty()) return false;
  // Returns false both for an unknown word and when sound is off, so the caller cannot tell the
  // two cases apart.
  if (!settings().soundOnActions()) return false;
  sound().playFile(vokalSoundPath(file));
  // Returns true as soon as playback has been requested; nothing from playFile reaches the result.
  return true;
}

// The short group comes first: eight vowel recordings for a e i o u ä ö ü, then the eight example
// words in the same vowel order, so the example for the vowel at index k is at k + 8. The long
// group starts at index 16 with eleven vowel and diphthong recordings followed by their eleven
// examples, so the vowel is at 16 + k and its example at 27 + k; for example "lei.wav" at 25 pairs
// with "lzeigen.wav" at 36.
const std::vector<const char*>& vokalLabelFiles() {
  static const std::vector<const char*> files = {
      // short vowels, then their example words
      "ka.wav", "ke.wav", "ki.wav", "ko.wav", "ku.wav", "kä.wav", "kö.wav", "kü.wav", "klassen.wav", "kkennen.wav",
      "kbitten.wav", "kkommen.wav", "kzucken.wav", "kschätzen.wav", "kkönnen.wav", "krücken.wav",
      // long vowels and diphthongs, then their example words
      "la.wav", "le.wav", "li.wav", "lo.wav", "lu.wav", "lä.wav", "lö.wav", "lü.wav", "lau.wav", "lei.wav", "leu.wav",
      "lfahren.wav", "lgehen.wav", "lspielen.wav", "lholen.wav", "lrufen.wav", "lzählen.wav", "lhören.wav",
      "lführen.wav", "llaufen.wav", "lzeigen.wav", "lheulen.wav"};
  // This list has its own order, not that of vokalClasses: the diphthongs run au, ei, eu, and
  // läu.wav, which the table uses, has no entry here.
  return files;
}

}  // namespace kv
