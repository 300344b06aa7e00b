#include <gtest/gtest.h>

#include "controls/syscolor.h"
#include "controls/vberror.h"
#include "platform/textcodec.h"
#include "stemgame/bestlist.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webarchive.h"
#include "stemgame/documents/xmlpage.h"
#include "stemgame/panelsplitter.h"
#include "stemgame/stemcheck.h"
#include "stemgame/stemmarking.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/rtfreading.h"
#include "support/webpagetext.h"
#include "words/wordset.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

using namespace kv;
using namespace kv::stemgame;

namespace {

// The box's find run stem by stem, search after search: the measure the one-pass search agrees with.
std::vector<int> stemOccurrencesOneByOne(const QString& folded, const QString& stem) {
  std::vector<int> hits;
  if (stem.isEmpty()) return hits;
  const QString needle = FoldForSearch(stem);
  const QStringView hay(folded);
  const int n = int(hay.size());
  const int len = int(needle.size());
  int from = 0;
  while (from + len <= n) {
    const qsizetype at = hay.indexOf(needle, from, Qt::CaseSensitive);
    if (at < 0) break;
    hits.push_back(int(at));
    from = int(at) + len + 1;  // the character right after a match is never searched
  }
  return hits;
}

// The distinct words as the stem game's window splits them: piece after piece.
QStringList splitWords(const QString& text, int wordLength) {
  WordSplit split(text, wordLength);
  while (!split.step(7)) {
  }
  return split.words();
}

// The text a rich-text file puts into the stem game's box ("" when the box refuses it).
QString readRtf(const QByteArray& rtf) {
  QTextDocument doc;
  return ReadRtf(rtf, &doc) ? doc.toPlainText() : QString();
}

// The text a rich-text file of tests/stemgame/pages/ puts into the box; a file that cannot be
// read fails the test.
QString readRtfPage(const char* name) {
  QFile page(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + QLatin1String(name));
  if (!page.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << name;
  return readRtf(page.readAll());
}

// A rich-text file and the text it shows, named for the report.
struct RtfCase {
  const char* name;
  QByteArray rtf;
  QString text;
};
void expectRtfTexts(const std::vector<RtfCase>& cases) {
  for (const RtfCase& c : cases) EXPECT_EQ(readRtf(c.rtf), c.text) << c.name;
}

}  // namespace

// --- RTF reader ---------------------------------------------------------------------------------

TEST(RtfReader, ShowsTextParagraphsAndSpecialCharacters) {
  const QByteArray deep(70, '{');
  const QByteArray deepEnd(70, '}');
  // A worksheet's drop-down form field, with the items a child chooses from.
  const auto dropDown = [](const QByteArray& around, const QByteArray& choice, const QByteArray& result) {
    return "{\\rtf1\\ansi Igel fressen {" + around +
           "\\field{\\*\\fldinst { FORMDROPDOWN }{{\\*\\datafield 0000}{\\*\\formfield{\\fftype2" + choice +
           "{\\*\\ffname Futter}{\\*\\ffl K\\'e4fer}{\\*\\ffl \\'c4pfel}{\\*\\ffl Schnecken}}}}}{\\fldrslt " + result +
           "}}.}";
  };
  expectRtfTexts({
      {"plain words", "{\\rtf1\\ansi Hallo Welt}", "Hallo Welt"},
      {"paragraphs", "{\\rtf1 eins\\par zwei\\par\r\ndrei}", "eins\nzwei\ndrei"},
      {"hex bytes in Windows-1252", "{\\rtf1\\ansi\\ansicpg1252 Stra\\'dfe \\'c4pfel}",
       QString::fromUtf8("Straße Äpfel")},
      {"unicode with its fallback skipped", "{\\rtf1\\uc1 \\u8364?uro}", QString::fromUtf8("€uro")},
      {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"font and colour tables are not text",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}Text}", "Text"},
      {"pictures and objects are skipped", "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\object{\\*\\objdata 0102}}c}",
       "abc"},
      {"a field shows its result, never its instruction",
       "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Link}} ende}", "Link ende"},
      // A drop-down form field whose result is empty shows the item chosen, else its default.
      {"a drop-down's item chosen", dropDown("", "\\ffres2\\ffdefres0", ""), "Igel fressen Schnecken."},
      {"a drop-down's default where none is chosen", dropDown("", "\\ffres25\\ffdefres1", ""),
       QString::fromUtf8("Igel fressen Äpfel.")},
      {"a drop-down's first item where nothing is said", dropDown("", "", ""),
       QString::fromUtf8("Igel fressen Käfer.")},
      {"a drop-down's result as the file holds it", dropDown("", "\\ffres2", "Brot"), "Igel fressen Brot."},
      {"a drop-down in hidden text", dropDown("\\v", "\\ffres2", ""), "Igel fressen ."},
      {"a drop-down in a field's instruction",
       "{\\rtf1 a{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst FORMDROPDOWN {\\*\\formfield\\fftype2{\\*\\ffl X}}}"
       "{\\fldrslt }}}{\\fldrslt b}}c}",
       "abc"},
      // An embedded object shows its result where that is text, as a word processor does; a
      // picture shows nothing here.
      {"an embedded object's text",
       "{\\rtf1\\ansi Igel {\\object\\objemb\\rsltrtf{\\*\\objclass Word.Document.12}{\\*\\objdata 0105}"
       "{\\result {\\b schlafen}}} lange.}",
       "Igel schlafen lange."},
      {"an embedded object's picture",
       "{\\rtf1\\ansi a{\\object{\\*\\objclass Paint.Picture}{\\*\\objdata 0105}{\\result{\\*\\shppict{\\pict\\pngblip "
       "8950}}{\\nonshppict{\\pict\\wmetafile8 0100}}}}b}",
       "ab"},
      {"an embedded object in a header", "{\\rtf1\\ansi{\\header{\\object{\\result Kopf}}}Text}", "Text"},
      {"optional destinations are skipped", "{\\rtf1 a{\\*\\generator Writer;}b}", "ab"},
      {"an optional destination not known is skipped", "{\\rtf1 a{\\*\\abiunbekannt {\\b Text}}b}", "ab"},
      // "\\*" lets a reader skip a destination it does not know; one it knows is read as usual.
      {"a field's result marked optional",
       "{\\rtf1\\ansi Mehr auf der {\\field{\\*\\fldinst {HYPERLINK \"https://x\"}}{\\*\\fldrslt {\\ul Seite}}}.}",
       "Mehr auf der Seite."},
      // A MACROBUTTON field shows its display text where it has no result, as a word processor
      // shows a placeholder; a result shows as the file holds it.
      {"a placeholder without a result",
       "{\\rtf1\\ansi Liebe {\\field{\\*\\fldinst  MACROBUTTON None Vorname }}, liebe {\\field{\\*\\fldinst "
       "MACROBUTTON NoMacro [Name des Kindes]}{\\fldrslt }}!}",
       "Liebe Vorname, liebe [Name des Kindes]!"},
      {"a placeholder in its code page and by number",
       "{\\rtf1\\ansi {\\field{\\*\\fldinst macrobutton None {\\b Gr\\\'fc\\u223?e}}}.}", QString::fromUtf8("Grüße.")},
      {"a placeholder's result", "{\\rtf1\\ansi {\\field{\\*\\fldinst MACROBUTTON None Vorname}{\\fldrslt Anna}}}",
       "Anna"},
      {"a placeholder hidden", "{\\rtf1\\ansi a{\\v{\\field{\\*\\fldinst MACROBUTTON None Vorname}}}b}", "ab"},
      {"other fields show nothing without a result",
       "{\\rtf1\\ansi a{\\field{\\*\\fldinst PAGE}}{\\field{\\*\\fldinst MACROBUTTON}}b}", "ab"},
      {"tabs and dashes", "{\\rtf1 a\\tab b\\emdash c}", QString::fromUtf8("a\tb—c")},
      // Picture data written as raw bytes (\binN) is skipped whole, braces and backslashes among
      // them too; a count that is negative announces nothing, one beyond the file ends it.
      {"raw picture bytes, braces among the bytes", "{\\rtf1 vor{\\pict\\wmetafile8\\bin4 }}{{}nach}", "vornach"},
      {"raw picture bytes, control words among the bytes", "{\\rtf1 vor{\\pict\\bin5 \\par}}nach\\par ende}",
       "vornach\nende"},
      {"raw picture bytes, no delimiter before the bytes", "{\\rtf1 a{\\pict\\bin2}}}b}", "ab"},
      {"raw picture bytes, in a group too deep to read", "{\\rtf1 vor" + deep + "\\bin3 }}}" + deepEnd + "nach}",
       "vornach"},
      {"raw picture bytes, negative count", "{\\rtf1 a{\\pict\\bin-5 }b}", "ab"},
      {"raw picture bytes, count beyond the file", "{\\rtf1 a{\\pict\\bin1000 }}}}", "a"},
      {"raw picture bytes, count beyond any int", "{\\rtf1 a{\\pict\\bin99999999999 }}}}", "a"},
      // A list item's number or bullet shows before it, as in a word processor.
      {"list numbers", "{\\rtf1\\ansi{\\pntext\\f0 1.\\tab}Lies den Text zweimal.\\par{\\pntext 2.\\tab}Dann}",
       "1.\tLies den Text zweimal.\n2.\tDann"},
      {"list bullets",
       "{\\rtf1\\ansi{\\listtext\\pard\\plain\\f3 \\'b7\\tab}Eins\\par{\\listtext\\uc1 \\u-3913 ?\\tab}Zwei}",
       QString::fromUtf8("•\tEins\n•\tZwei")},
      {"a middle dot outside a list stays", "{\\rtf1\\ansi a\\'b7b}", QString::fromUtf8("a·b")},
      // The box would draw VT and NEL as missing letters and FF not at all.
      // A footnote shows its mark, numbered in order; its text stays out.
      {"footnote marks",
       "{\\rtf1\\ansi Der Igel legt Fettpolster an.{\\cs16\\super \\chftn}{\\footnote \\pard{\\super \\chftn} "
       "Unter der Haut.} Er schl\\'e4ft.{\\super\\chftn}{\\footnote {\\super\\chftn} Bis M\\'e4rz.}}",
       QString::fromUtf8("Der Igel legt Fettpolster an.1 Er schläft.2")},
      // Endnotes are numbered on their own, i, ii, iii unless the document says otherwise.
      {"endnote marks",
       "{\\rtf1\\ansi a{\\super\\chftn}{\\footnote\\ftnalt {\\super\\chftn} E}b{\\super\\chftn}{\\footnote "
       "{\\super\\chftn} F}c{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain {\\super\\chftn} E}}",
       "aib1cii"},
      {"note marks as the document numbers them",
       "{\\rtf1\\ansi\\aftnnar\\ftnnalc\\aftnstart5 a\\chftn{\\footnote\\ftnalt E}b\\chftn{\\footnote F}"
       "c\\chftn{\\footnote F}d\\chftn{\\footnote\\ftnalt E}}",
       "a5bacbd6"},
      // A control word's number is read to its end, however long: beyond its value's bounds it
      // takes the bound, and no digit of it shows.
      {"numbers beyond 32 bits",
       "{\\rtf1\\ansi a\\fs99999999999999999999 b\\cf-99999999999 c\\revdttm-2147483649 d\\u99999999999 ?e}", "abcde"},
      {"a character by a number beyond 16 bits", "{\\rtf1\\ansi\\uc1 a\\u65536?b\\u-32769?c}", "abc"},
      {"VT, FF and NEL end lines", "{\\rtf1\\ansi\\uc0 Absatz\\u11 VT\\u12 FF\\u133 NEL}", "Absatz\nVT\nFF\nNEL"},
  });

  // A worksheet with drop-downs chosen, an embedded text, a picture, footnotes and endnotes.
  EXPECT_EQ(
      readRtfPage("formular.rtf"),
      QString::fromUtf8("Igel im Herbst: große Futtersuche\n"
                        "Klasse 3b, Frau Müller\n"
                        "Igel fressen am liebsten Schnecken und Käfer.\n"
                        "Igel schlafen von November bis März.\n"
                        "\n"
                        "Im Winter wird es kalt.1 Igel halten Winterschlaf.i Sie brauchen ein Laubnest.2 Ihr Herz "
                        "schlägt langsam.ii\n"));
  // A word processor that marks every field's result as optional: each link shows its words.
  EXPECT_EQ(
      readRtfPage("ferien.rtf"),
      QString::fromUtf8("Hausaufgaben für die Ferien\n"
                        "Mehr Übungen findest du auf der Übungsseite der Schule.\n"
                        "Lies jeden Tag eine Seite in deinem Buch. Die Liste der Bücher steht unter Bücherliste.\n"));
}

// Text formatted hidden shows neither on screen nor in print in a word processor: a worksheet's
// solutions and the teacher's notes stay out of the child's text and of its words.
TEST(RtfReader, LeavesHiddenTextOut) {
  expectRtfTexts({
      {"hidden in a group", "{\\rtf1\\ansi Haus {\\v Baum }Maus}", "Haus Maus"},
      {"hidden up to \\v0", "{\\rtf1\\ansi Haus \\v Baum \\v0 Maus}", "Haus Maus"},
      {"\\plain ends hidden text", "{\\rtf1\\ansi Haus \\v\\b Baum \\plain Maus}", "Haus Maus"},
      {"a hidden paragraph leaves no line", "{\\rtf1\\ansi Haus\\par{\\v Notiz\\par}Maus}", "Haus\nMaus"},
      {"a hidden paragraph mark joins its paragraph to the next", "{\\rtf1\\ansi Haus{\\v\\par}Maus}", "HausMaus"},
      {"hidden characters by number, their fallback skipped too", "{\\rtf1\\ansi\\uc1 a{\\v\\u8364?}b\\'e4}",
       QString::fromUtf8("abä")},
      {"hidden list numbers and footnote marks", "{\\rtf1\\ansi{\\listtext\\v 1.\\tab}Eins{\\v\\chftn}}", "Eins"},
  });

  const QString shown = readRtfPage("lueckentext.rtf");
  EXPECT_EQ(shown, QString::fromUtf8("Lückentext: Verben im Perfekt\n"
                                     "1. Der Zug ist schon ____________ .\n"
                                     "2. Wir haben den Kuchen ____________ .\n"
                                     "3. Die Kinder sind nach Hause ____________.\n"
                                     "4. Der Hund hat den Ball ____________ .\n"
                                     "Name: ____________\n"));
  EXPECT_FALSE(splitWords(shown, 0).contains(QStringLiteral("abgefahren")));
}

// A worksheet a colleague edited with the changes tracked shows as the changes make it, as a
// word processor shows it with the marks off: deleted text, paragraph marks and table rows
// out, inserted text in, and only those words reach the split.
TEST(RtfReader, ShowsTrackedChangesAsMade) {
  expectRtfTexts({
      {"deleted then inserted", "{\\rtf1\\ansi Paul {\\deleted\\revauthdel1 rannte}{\\revised\\revauth1 fuhr} weg.}",
       "Paul fuhr weg."},
      {"deleted up to \\deleted0", "{\\rtf1\\ansi Haus \\deleted Baum \\deleted0 Maus}", "Haus Maus"},
      {"\\plain ends deleted text", "{\\rtf1\\ansi Haus \\deleted\\b Baum \\plain Maus}", "Haus Maus"},
      {"deleted characters by number, their fallback skipped too", "{\\rtf1\\ansi\\uc1 a{\\deleted\\u8364?}b\\'e4}",
       QString::fromUtf8("abä")},
      {"a deleted paragraph leaves no line", "{\\rtf1\\ansi Haus\\par{\\deleted Notiz\\par}Maus}", "Haus\nMaus"},
      {"a deleted paragraph mark joins its paragraph to the next",
       "{\\rtf1\\ansi Haus.{\\deleted\\par}{\\revised  }Maus}", "Haus. Maus"},
      {"a deleted table row with its cells",
       "{\\rtf1\\ansi\\trowd\\cellx1000\\intbl Haus\\cell\\row{\\deleted\\intbl Baum\\cell\\trowd\\cellx1000\\row}"
       "\\intbl Maus\\cell\\row}",
       "Haus\t\nMaus\t\n"},
      {"a change of format only shows the text", "{\\rtf1\\ansi ein {\\b\\crauth1\\crdate1741503538 Igel}}",
       "ein Igel"},
      {"text moved shows where it went", "{\\rtf1\\ansi {\\mvf Igel }Haus {\\mvt\\revised Igel}}", "Haus Igel"},
      {"the authors' table is no text", "{\\rtf1\\ansi{\\*\\revtbl {Unknown;}{Frau M\\'fcller;}}Text}", "Text"},
      // A change's date packed into 32 bits is ten digits after a minus sign on a Thursday or a
      // Friday.
      {"a change dated on a Friday",
       "{\\rtf1\\ansi {\\revised\\revauth1\\revdttm-1477743596 \\'84Schau mal, ein Eichh\\'f6rnchen!\\'93, rief "
       "Aylin.}}",
       QString::fromUtf8("„Schau mal, ein Eichhörnchen!“, rief Aylin.")},
      {"a change of format dated on a Thursday", "{\\rtf1\\ansi ein {\\b\\crauth1\\crdate-2014630879 Wortstamm}}",
       "ein Wortstamm"},
      {"a change of a paragraph's format dated on a Thursday",
       "{\\rtf1\\ansi\\pard\\prauth1\\prdate-2014630879 Wortstamm\\par}", "Wortstamm\n"},
      {"a deletion dated on a Thursday",
       "{\\rtf1\\ansi Haus {\\deleted\\revauthdel1\\revdttmdel-2014630879 Baum }Maus}", "Haus Maus"},
  });

  const QString shown = readRtfPage("korrektur.rtf");
  EXPECT_EQ(shown, QString::fromUtf8("Der Fuchs im Winter\n"
                                     "Paul fuhr mit dem Rad zum Wald.\n"
                                     "Ihr schlaft im Winter lange.\n"
                                     "Im Wald sah Paul einen Fuchs.\n"
                                     "Der Igel frisst viel. Dann ruht er.\n"
                                     "Wort\tStamm\t\n"
                                     "fuhr\tfahr\t\n"
                                     "Schreibe die Verben ab.\n"));
  const QStringList words = splitWords(PrepareForSplit(shown), 0);
  for (const char* gone : {"rannte", "ranntefuhr", "kleinen", "Dieser", "renn"})
    EXPECT_FALSE(words.contains(QLatin1String(gone))) << gone;
  for (const char* gone : {"schläft", "schläftschlaft"}) EXPECT_FALSE(words.contains(QString::fromUtf8(gone))) << gone;
  EXPECT_TRUE(words.contains(QStringLiteral("schlaft")));
  // Stems are looked for in the text shown only: none inside a deleted word or row.
  const auto stems = FindAllStems(FoldForSearch(shown), {"renn", "fahr", "klein"});
  EXPECT_TRUE(stems[0].empty());
  EXPECT_EQ(stems[1].size(), 1u);
  EXPECT_TRUE(stems[2].empty());
}

// A text written twice, in the document's code page and as Unicode (\\upr with its \\ud), shows
// its letters as written.
TEST(RtfReader, ShowsTheUnicodeFormOfATextWrittenTwice) {
  const QByteArray name = "{\\upr{Cagla Yildiz}{\\*\\ud{\\uc1 \\u199\\'43a\\u287\\'67la Y\\u305\\'69ld\\u305\\'69z}}}";
  expectRtfTexts({
      {"in the text", "{\\rtf1\\ansi Name: " + name + " (3b)}", QString::fromUtf8("Name: Çağla Yıldız (3b)")},
      {"formatted, then the text goes on", "{\\rtf1\\ansi {\\b " + name + "}\\par weiter}",
       QString::fromUtf8("Çağla Yıldız\nweiter")},
      {"in a part that is not shown", "{\\rtf1\\ansi{\\info{\\author " + name + "}}Text}", "Text"},
      {"hidden", "{\\rtf1\\ansi a{\\v " + name + "}b}", "ab"},
      {"a Unicode form without its twin is not shown", "{\\rtf1\\ansi a{\\*\\ud{Text}}b}", "ab"},
  });
}

// Bytes written as \\'xx are in the code page of their font (its \\cpg, else its character set),
// else of the document (\\ansicpg): a letter from a Polish machine shows its Polish letters.
TEST(RtfReader, ReadsBytesInTheirCodePage) {
  expectRtfTexts({
      {"the document's code page", "{\\rtf1\\ansi\\ansicpg1250 Szko\\'b3a}", QString::fromUtf8("Szkoła")},
      {"the font's character set",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset238 Arial CE;}{\\f1\\fnil\\fcharset204 "
       "Arial Cyr;}}\\f0 \\'a3\\'f3d\\'9f \\f1\\'cc\\'e8\\'f0 \\plain\\'e4}",
       QString::fromUtf8("Łódź Мир ä")},
      {"the default font's character set",
       "{\\rtf1\\ansi\\deff1{\\fonttbl\\f0\\fcharset0 A;\\f1\\fcharset161 B;}\\'e1}", QString::fromUtf8("α")},
      {"DEFAULT takes the document's", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 A;}}\\f0\\'c4}",
       QString::fromUtf8("Д")},
      {"a font without a character set takes the document's",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}}\\f0\\'c4}", QString::fromUtf8("Д")},
      // A parents' letter written on a Cyrillic-locale machine, its German font ANSI.
      {"ANSI is Windows-1252 whatever the document's code page",
       "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 "
       "M\\'fchlbach, Gr\\'fc\\'dfe, 3,50 \\'80}",
       QString::fromUtf8("Mühlbach, Grüße, 3,50 €")},
      {"the font's own code page first",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238\\cpg1253{\\*\\panose 0}A;}}\\f0\\'e1}", QString::fromUtf8("α")},
      {"a symbol font as written", "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\'b3}",
       QString::fromUtf8("³")},
      {"no code page named", "{\\rtf1\\ansi\\ansicpg9999 \\'e4}", QString::fromUtf8("ä")},
      {"two bytes to a Japanese character, the second one a symbol or a letter",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0\\'82\\'a0\\'83\\\\\\'83|}",
       QString::fromUtf8("あソポ")},
      {"a character by number between bytes", "{\\rtf1\\ansi\\ansicpg1250\\uc1 \\'b3\\u8364\\'80\\'b3}",
       QString::fromUtf8("ł€ł")},
  });
  // A long text of one font in a double-byte code page is read a piece at a time, each piece
  // ended after a character of its own, never between the two bytes of one.
  EXPECT_EQ(readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 " +
                    QByteArray("\\'82\\'a0\\'83\\\\ ").repeated(9000) + "}"),
            QString::fromUtf8("あソ ").repeated(9000));
  // A font table of more fonts than a document names keeps the first ones.
  QByteArray fonts = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl";
  for (int f = 0; f < 5000; ++f) fonts += "{\\f" + QByteArray::number(f) + "\\fcharset204 F;}";
  EXPECT_EQ(readRtf(fonts + "}\\f1\\'c4\\f4999\\'c4}"), QString::fromUtf8("ДÄ"));

  EXPECT_EQ(readRtfPage("brief-polnisch.rtf"), QString::fromUtf8("Szkoła Podstawowa nr 3 w Łodzi\n"
                                                                 "Drogi Łukaszu,\n"
                                                                 "dziękujemy za zdjęcia z wycieczki do Žilina. "
                                                                 "Grüße aus München!\n"
                                                                 "Pozdrawiam, Анна\n"));
}

// Each font character set of the rich-text format's table reads its bytes in its own code
// page, whatever the document's (here Cyrillic) says.
TEST(RtfReader, ReadsFontCharsetsByTheRtfTable) {
  struct Case {
    int charset;
    const char* bytes;
    const char* text;
  };
  const Case cases[] = {
      {0, "\\'e4\\'80", "ä€"},   {2, "\\'b3", "³"},         {77, "\\'8a", "ä"},        {128, "\\'82\\'a0", "あ"},
      {129, "\\'c7\\'d1", "한"}, {134, "\\'c4\\'e3", "你"}, {136, "\\'a4\\'a4", "中"}, {161, "\\'e1", "α"},
      {162, "\\'d0", "Ğ"},       {163, "\\'c3", "Ă"},       {177, "\\'e0", "א"},       {178, "\\'c7", "ا"},
      {186, "\\'e8", "č"},       {204, "\\'c4", "Д"},       {222, "\\'a1", "ก"},       {238, "\\'9f", "ź"},
      {254, "\\'9b", "¢"},       {255, "\\'9b", "ø"},
  };
  for (const Case& c : cases) {
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset" + QByteArray::number(c.charset) +
                           " F;}}\\f0 " + c.bytes + "}";
    EXPECT_EQ(readRtf(rtf), QString::fromUtf8(c.text)) << c.charset;
  }
}

// A text box (a worksheet's "Merkkasten") shows its text after the paragraph it is anchored
// in, as a word processor's printed page shows it below its anchor; the fallback a writer adds
// for readers without shapes is not shown twice, and a box in a header or a picture's shape
// shows nothing.
TEST(RtfReader, ShowsATextBoxAfterItsParagraph) {
  const QByteArray box =
      "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom1000{\\sp{\\sn shapeType}{\\sv 202}}"
      "{\\shptxt \\pard\\plain\\b Merkkasten\\par\\pard\\plain Nomen schreibt man gro\\'df.\\par}}"
      "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext\\pard\\plain\\b Merkkasten\\par\\pard\\plain Nomen "
      "schreibt man gro\\'df.\\par}}}}";
  expectRtfTexts({
      {"anchored in a paragraph", "{\\rtf1\\ansi\\pard Lies den Text." + box + " Dann schreibe.\\par Ende.\\par}",
       QString::fromUtf8("Lies den Text. Dann schreibe.\nMerkkasten\nNomen schreibt man groß.\nEnde.\n")},
      {"anchored in the last paragraph", "{\\rtf1\\ansi Text" + box + "}",
       QString::fromUtf8("Text\nMerkkasten\nNomen schreibt man groß.\n")},
      {"two boxes in one paragraph, in their order",
       "{\\rtf1\\ansi A{\\shp{\\*\\shpinst{\\shptxt Eins}}}{\\shp{\\*\\shpinst{\\shptxt Zwei\\par}}} B\\par C\\par}",
       QString::fromUtf8("A B\nEins\nZwei\nC\n")},
      {"a hidden solution in a box", "{\\rtf1\\ansi A\\par{\\shp{\\*\\shpinst{\\shptxt L\\'f6sung: {\\v Haus}\\par}}}}",
       QString::fromUtf8("A\nLösung: \n")},
      {"a box in a header", "{\\rtf1\\ansi{\\header{\\shp{\\*\\shpinst{\\shptxt Kopf\\par}}}}Text\\par}",
       QString::fromUtf8("Text\n")},
      {"a picture's shape",
       "{\\rtf1\\ansi A{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 89504e}}}}"
       "{\\shprslt{\\pict\\pngblip 89504e}}} B\\par}",
       QString::fromUtf8("A B\n")},
  });
  // The box keeps its own formats.
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf("{\\rtf1\\ansi Text" + box + "}", &doc));
  ASSERT_EQ(doc.blockCount(), 4) << doc.toPlainText().toStdString();
  const QTextBlock heading = doc.findBlockByNumber(1), rule = doc.findBlockByNumber(2);
  EXPECT_EQ(heading.text(), QStringLiteral("Merkkasten"));
  const auto weightOf = [](const QTextBlock& b) {
    QTextCursor c(b);
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat().fontWeight();
  };
  EXPECT_EQ(weightOf(heading), QFont::Bold);
  EXPECT_NE(weightOf(rule), QFont::Bold);
}

// A letter and its combining marks in runs of different formats (a mark underlined alone, a run
// a word processor ended before the mark) read as the one letter, in the letter's format; a
// mark with no letter before it in its paragraph stays as written.
TEST(RtfReader, ALetterAndItsMarkInTwoFormatsComposeInTheLettersFormat) {
  QTextDocument doc;
  ASSERT_TRUE(
      ReadRtf("{\\rtf1\\ansi\\uc1 K{\\b u}{\\i\\u776?}rbis {\\ul U}\\u776?ber {\\b o}{\\i\\u776?}{\\ul\\u772?}"
              "{\\v x}{\\i\\u776?}\\par\\u776?a}",
              &doc));
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Kürbis Über \u022B\u0308\n\u0308a"));
  const auto formatOf = [&](int pos) {
    QTextCursor c(&doc);
    c.setPosition(pos + 1);
    return c.charFormat();
  };
  EXPECT_EQ(formatOf(1).fontWeight(), QFont::Bold);
  EXPECT_FALSE(formatOf(1).fontItalic());
  EXPECT_TRUE(formatOf(7).fontUnderline());
  EXPECT_EQ(formatOf(12).fontWeight(), QFont::Bold);
  EXPECT_EQ(readRtf("{\\rtf1\\ansi\\uc1 K{\\b u}{\\i\\u776?}rbis}"),
            RtfToPlainText("{\\rtf1\\ansi\\uc1 K{\\b u}{\\i\\u776?}rbis}"));
}

TEST(RtfReader, KeepsCharacterFormats) {
  QTextDocument doc;
  ASSERT_TRUE(
      ReadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
              "n {\\b fett} {\\i kursiv} \\cf1 rot\\cf0  {\\highlight2 blau} \\fs40 gross}",
              &doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("n fett kursiv rot blau gross"));
  auto formatAt = [&](int pos) {
    QTextCursor c(&doc);
    c.setPosition(pos + 1);
    return c.charFormat();
  };
  EXPECT_EQ(formatAt(2).fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatAt(7).fontItalic());
  EXPECT_EQ(formatAt(14).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(formatAt(18).background().color(), QColor(0, 0, 255));
  EXPECT_EQ(formatAt(24).fontPointSize(), 20.0);

  // Capitals are a format of the box, as in a word processor: the letters stay as written
  // ("ß" too), so the text keeps its length and its nouns. A number beyond 32 bits takes the
  // bound, not what is left of it in 32 bits (40 half-points, colour 1).
  ASSERT_TRUE(
      ReadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\caps gro\\'dfe} {\\scaps Igel} {\\caps\\caps0 klein} "
              "\\fs4294967336 riesig \\cf4294967297 schwarz}",
              &doc));
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("große Igel klein riesig schwarz"));
  EXPECT_EQ(formatAt(0).fontCapitalization(), QFont::AllUppercase);
  EXPECT_EQ(formatAt(6).fontCapitalization(), QFont::SmallCaps);
  EXPECT_EQ(formatAt(11).fontCapitalization(), QFont::MixedCase);
  EXPECT_EQ(formatAt(17).fontPointSize(), kMaxRtfPointSize);
  EXPECT_NE(formatAt(24).foreground().color(), QColor(255, 0, 0));
}

TEST(RtfReader, RefusesWhatIsNotRichTextAndBoundsDepth) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("alt"));
  EXPECT_FALSE(ReadRtf("kein rtf", &doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("alt"));
  EXPECT_FALSE(ReadRtf(QByteArray(kMaxRtfBytes + 1, 'x').prepend("{\\rtf1 "), &doc));
  // Groups nested deeper than the limit are skipped whole; the text around them stays, and
  // the reader says the text is not whole.
  const QByteArray deep = "{\\rtf1 vor" + QByteArray(5000, '{') + "tief" + QByteArray(5000, '}') + "nach}";
  EXPECT_EQ(readRtf(deep), QStringLiteral("vornach"));
  bool incomplete = false;
  ASSERT_TRUE(ReadRtf(deep, &doc, nullptr, nullptr, &incomplete));
  EXPECT_TRUE(incomplete);
  const QByteArray allowed =
      "{\\rtf1 vor" + QByteArray(kMaxRtfDepth - 1, '{') + "tief" + QByteArray(kMaxRtfDepth - 1, '}') + "nach}";
  ASSERT_TRUE(ReadRtf(allowed, &doc, nullptr, nullptr, &incomplete));
  EXPECT_FALSE(incomplete);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("vortiefnach"));
  // An unbalanced file ends where it ends.
  EXPECT_EQ(readRtf("{\\rtf1 offen {\\b fett"), QStringLiteral("offen fett"));
}

// The paragraphs and lines of what the box shows: every paragraph, and every line its text
// ends within it.
static int linesEndedByText(const QTextDocument& doc) {
  int lines = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) lines += 1 + int(b.text().count(QChar::LineSeparator));
  return lines;
}

// Every character at which the box ends a paragraph or a line counts as one against the
// bound, in plain text and in rich text alike; a CR LF pair is one paragraph end. Each of
// these texts once went into the box whole (a box of hundreds of thousands of paragraphs, or
// a paragraph of as many lines, holds the window for minutes).
TEST(LayoutBudget, EveryLineAndParagraphEndCounts) {
  struct C {
    const char* name;
    QString end;
    int repeats;
    bool cut;
  };
  const int cap = kMaxDocumentParagraphs;
  const std::vector<C> cases = {
      {"LF", "\n", cap + 100, true},
      {"CR", "\r", cap + 100, true},
      {"paragraph separator", QString(QChar::ParagraphSeparator), cap + 100, true},
      {"line separator", QString(QChar::LineSeparator), cap + 100, true},
      {"vertical tab", "\v", cap + 100, true},
      {"form feed", "\f", cap + 100, true},
      {"next line", QString(QChar(0x85)), cap + 100, true},
      {"frame mark", QString(QChar(0xFDD0)), cap + 100, true},
      {"CR LF", "\r\n", cap - 100, false},
      {"CR LF beyond the bound", "\r\n", cap + 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = (u'a' + c.end).repeated(c.repeats);
    const qsizetype fits = FittingLength(text, 12);
    EXPECT_EQ(fits < text.size(), c.cut);
    QTextDocument plain;
    plain.setPlainText(text.left(fits));
    EXPECT_LE(plain.blockCount(), cap);
    EXPECT_LE(linesEndedByText(plain), cap);

    QByteArray rtf = "{\\rtf1\\ansi\\uc0 ";
    QByteArray end;
    for (QChar ch : c.end) end += "\\u" + QByteArray::number(ch.unicode()) + " ";
    rtf += ("a" + end).repeated(c.repeats) + "}";
    QTextDocument rich;
    bool cut = false;
    ASSERT_TRUE(ReadRtf(rtf, &rich, nullptr, &cut));
    EXPECT_EQ(cut, c.cut);
    EXPECT_LE(rich.blockCount(), cap);
    EXPECT_LE(linesEndedByText(rich), cap);
    if (!c.cut) {
      EXPECT_EQ(rich.blockCount(), c.repeats + 1);
    }
  }
}

// A run of text without a place to break costs the box the square of its length: such a run
// is cut, in plain and in rich text (format changes do not break it), where as many characters
// with places to break between them are laid out whole. The places are those the box's own
// layout breaks at: a narrow line takes all of the run's beginning exactly where the budget
// counts the run as unbroken ("1-1-1", runs of dashes, letters joined by non-breaking blanks),
// and breaks it where it does not (CJK, slashes).
TEST(LayoutBudget, ARunWithoutABreakCountsWhatItsLayoutCosts) {
  struct C {
    const char* name;
    QString unit;
    bool cut;
  };
  const std::vector<C> cases = {
      {"one word", QStringLiteral("Hausaufgabe"), true},
      {"words and blanks", QStringLiteral("Hausaufgab "), false},
      {"words and hyphens", QStringLiteral("Hausaufgab-"), false},
      {"words and soft hyphens", QStringLiteral("Hausaufgab") + QChar(0x00AD), false},
      {"words joined by non-breaking blanks", QStringLiteral("Hausaufgab") + QChar(0x00A0), true},
      {"digits and hyphens", QStringLiteral("1-"), true},
      {"numbers and hyphens", QStringLiteral("12-345-"), true},
      {"hyphens", QStringLiteral("-"), true},
      {"en dashes", QString(QChar(0x2013)), true},
      {"em dashes", QString(QChar(0x2014)), true},
      {"words and slashes", QStringLiteral("Haus/"), false},
      {"combining marks", QString(QChar(0x0301)), true},
      {"emoji joined by zero-width joiners", QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D"), true},
      {"Arabic", QString::fromUtf8("كتاب"), true},
      {"Hebrew", QString::fromUtf8("ספר"), true},
      {"CJK", QString::fromUtf8("漢字"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString text;
    while (text.size() < 25000) text += c.unit;
    // The box's own layout at a narrow width, of the run's beginning.
    QTextLayout layout(text.left(600));
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) l.setLineWidth(100);
    layout.endLayout();
    EXPECT_EQ(layout.lineCount() == 1, c.cut);

    EXPECT_EQ(FittingLength(text, 12) < text.size(), c.cut);
    QByteArray rtf = "{\\rtf1\\ansi\\uc0 ";
    // Every other 110 characters bold.
    for (qsizetype k = 0; k < text.size(); k += 110) {
      const bool bold = k % 220 != 0;
      rtf += bold ? "{\\b " : "";
      for (QChar ch : text.mid(k, 110))
        rtf += ch.unicode() < 128 ? QByteArray(1, char(ch.unicode())) : "\\u" + QByteArray::number(ch.unicode()) + " ";
      rtf += bold ? "}" : "";
    }
    QTextDocument doc;
    bool cut = false;
    ASSERT_TRUE(ReadRtf(rtf + "}", &doc, nullptr, &cut));
    EXPECT_EQ(cut, c.cut);
  }
}

// A long paragraph costs the box more than its share: a megabyte of text with blanks for its
// line ends (text pasted from a PDF) is cut, the same text in lines is not.
TEST(LayoutBudget, ALongParagraphCountsWhatItsLayoutCosts) {
  QString lines;
  while (lines.size() < (1 << 20)) lines += QStringLiteral("Der Hund und das Haus am See und die Katze im Garten.\n");
  QString joined = lines;
  joined.replace(u'\n', u' ');
  EXPECT_EQ(FittingLength(lines, 12), lines.size());
  const qsizetype fits = FittingLength(joined, 12);
  EXPECT_LT(fits, joined.size());
  EXPECT_GT(fits, joined.size() / 10);  // not cut to a trifle either
  QTextDocument doc;
  bool cut = false;
  QByteArray rtf = lines.toLatin1();
  rtf.replace("\n", "\\par ");
  ASSERT_TRUE(ReadRtf("{\\rtf1\\ansi " + rtf + "}", &doc, nullptr, &cut));
  EXPECT_FALSE(cut);
  ASSERT_TRUE(ReadRtf("{\\rtf1\\ansi " + joined.toLatin1() + "}", &doc, nullptr, &cut));
  EXPECT_TRUE(cut);
}

// A tab takes the width to the next tab stop, not that of half a letter: a text of tabs is
// cut where one of as many blanks is not.
TEST(LayoutBudget, TabsCountTheirWidth) {
  const QString tabs = (QStringLiteral("a\t").repeated(50) + u'\n').repeated(6000);
  const QString letters = (QStringLiteral("a ").repeated(50) + u'\n').repeated(6000);
  EXPECT_LT(FittingLength(tabs, 12), tabs.size());
  EXPECT_EQ(FittingLength(letters, 12), letters.size());
  QTextDocument doc;
  bool cut = false;
  ASSERT_TRUE(ReadRtf("{\\rtf1\\ansi " + (QByteArray("a\\tab ").repeated(50) + "\\par ").repeated(6000) + "}", &doc,
                      nullptr, &cut));
  EXPECT_TRUE(cut);
  ASSERT_TRUE(
      ReadRtf("{\\rtf1\\ansi " + (QByteArray("a ").repeated(50) + "\\par ").repeated(6000) + "}", &doc, nullptr, &cut));
  EXPECT_FALSE(cut);
}

// --- stem check ---------------------------------------------------------------------------------

namespace {
struct Lists {
  words::WordSet stems{words::WordSet::Order::Sorted};
  words::WordSet found{words::WordSet::Order::Sorted};
  words::WordSet prefixes{words::WordSet::Order::Sorted};
  words::WordSet suffixes{words::WordSet::Order::Sorted};
  QStringList lexicon;
  Lists() {
    stems.addAll({"haus", "renn", "end", "ein", "herr", "lauf", "er"});
    prefixes.addAll(FixedPrefixes());
    suffixes.addAll(FixedSuffixes());
    lexicon = {"Haus", "laufen", "Hund"};
  }
  StemLookups lookups() {
    StemLookups l;
    l.isStem = [this](const QString& s) { return stems.findExact(s) >= 0; };
    l.alreadyFound = [this](const QString& s) { return found.findExact(s) >= 0; };
    l.isPrefix = [this](const QString& s) { return prefixes.findExact(s) >= 0; };
    l.isSuffix = [this](const QString& s) { return suffixes.findExact(s) >= 0; };
    l.inLexicon = [this](const QString& s) { return lexicon.contains(s, Qt::CaseInsensitive); };
    return l;
  }
};

QString joined(const StemCheckResult& r) {
  QString s;
  for (const auto& p : r.response) s += p.text;
  return s;
}
}  // namespace

TEST(StemCheck, VerdictTexts) {
  Lists lists;
  auto hint = [](const QString& s) { return QStringLiteral("Beispiele zu ") + s; };
  struct V {
    const char* selection;
    Verdict verdict;
    QString text;
  };
  const std::vector<V> cases = {
      {"haus", Verdict::Stem, "ist ein Wortstamm\r\n"},
      {" Haus ", Verdict::Stem, "ist ein Wortstamm\r\n"},
      {"renn", Verdict::Stem,
       QString::fromUtf8("ist ein Wortstamm\r\naber prüfe selbst, ob renn\r\nhier nicht zu einem anderen Stamm "
                         "gehört, wie z. B.:\r\nBeispiele zu renn")},
      {"END", Verdict::Stem,
       QString::fromUtf8("ist ein Wortstamm\r\naber prüfe selbst,\r\nob es hier nicht doch ein Suffix ist!")},
      {"ein", Verdict::Stem,
       QString::fromUtf8("ist ein Wortstamm\r\naber prüfe selbst,\r\nob es hier nicht doch ein Präfix ist!")},
      {"herr", Verdict::Stem,
       QString::fromUtf8("ist ein Wortstamm\r\naber prüfe selbst, ob herr\r\nhier kein Präfix ist!\r\n")},
      {"ver", Verdict::Prefix, QString::fromUtf8("ver\r\nist kein Wortstamm,\r\nsondern ein Präfix.\r\n")},
      {"ung", Verdict::Suffix, "ung\r\nist kein Wortstamm,\r\nsondern ein Suffix.\r\n"},
      {"xyz", Verdict::Neither, "xyz\r\nsteht nicht in der Wortstamm-Liste"},
      {"Hund", Verdict::Neither, "Hund\r\nsteht nicht in der Wortstamm-Liste\r\nHund\r\nist ein Wort im Wörterbuch"},
      {"   ", Verdict::Neither, "\r\nsteht nicht in der Wortstamm-Liste"},
      {"lau\r\nf", Verdict::Neither, "lau f\r\nsteht nicht in der Wortstamm-Liste"},
  };
  for (const auto& c : cases) {
    const StemCheckResult r = CheckStem(QString::fromUtf8(c.selection), lists.lookups(), {}, hint);
    EXPECT_EQ(r.verdict, c.verdict) << c.selection;
    EXPECT_EQ(joined(r), c.text) << c.selection;
  }
  // "er" is a stem here; without it in the stem list it is a prefix before a suffix.
  lists.stems.clear();
  EXPECT_EQ(CheckStem("er", lists.lookups(), {}, hint).verdict, Verdict::Prefix);
}

TEST(StemCheck, ColoursListsAndSounds) {
  Lists lists;
  StemCheckOptions o;
  o.showNoDup = true;
  o.showFalse = true;
  StemCheckResult r = CheckStem("Haus", lists.lookups(), o, {});
  EXPECT_TRUE(r.addFound && r.playFoundSound && !r.beep);
  EXPECT_EQ(r.response.front(), (ResponsePiece{"ist ein Wortstamm", kBlue}));
  lists.found.add("haus");
  EXPECT_FALSE(CheckStem("HAUS", lists.lookups(), o, {}).addFound);  // no second entry, no point
  o.showNoDup = false;
  EXPECT_TRUE(CheckStem("HAUS", lists.lookups(), o, {}).addFound);

  r = CheckStem(" ver ", lists.lookups(), o, {});
  EXPECT_TRUE(r.addFalse && r.beep);
  EXPECT_EQ(r.falseEntry, " ver ");  // the prefix verdict lists the selection as made
  EXPECT_EQ(r.response[0], (ResponsePiece{"ver", kRed}));
  EXPECT_EQ(CheckStem(" xyz ", lists.lookups(), o, {}).falseEntry, "xyz");
  o.showFalse = false;
  o.soundStored = false;
  r = CheckStem("xyz", lists.lookups(), o, {});
  EXPECT_FALSE(r.addFalse || r.beep);
}

TEST(StemCheck, HintFileMissingOrDamagedIsReported) {
  test::Fakes fakes;
  QTemporaryDir dir;
  EXPECT_EQ(GetExtraStammInfo("renn", dir.filePath("fehlt.ini")), QString());
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QStringLiteral("Die Stamm-Datei (Tilvex enthalten.ini) fehlt."));
  const QString damaged = test::TempEnv::writeFile(dir.filePath("d.ini"), "[irr]\r\nStamm=wirr\r\n");
  EXPECT_EQ(GetExtraStammInfo("irr", damaged), QString());
  EXPECT_TRUE(fakes.prompts.asked[1].text.contains(QString::fromUtf8("beschädigt")));
  const QString good = test::TempEnv::writeFile(
      dir.filePath("g.ini"), QString::fromUtf8("[renn]\r\nStamm=brennen\r\n[ließ]\r\nStamm=Fließband\r\n").toUtf8());
  EXPECT_EQ(GetExtraStammInfo("RENN", good), QStringLiteral("brennen"));
  EXPECT_EQ(GetExtraStammInfo(QString::fromUtf8("ließ"), good), QStringLiteral("Fließband"));
  EXPECT_EQ(GetExtraStammInfo("lag", good), QString());
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
}

// --- marking --------------------------------------------------------------------------------------

TEST(Marking, MarksWhiteOnRedAndRemovesOnlyHighlights) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Das Haus\nund das Haus"));
  EXPECT_FALSE(HasHighlight(&doc));
  MarkRanges(&doc, {{4, 4}, {17, 4}}, kRed);
  auto fmt = [&](int pos) {
    QTextCursor c(&doc);
    c.setPosition(pos + 1);
    return c.charFormat();
  };
  EXPECT_EQ(fmt(4).background().color(), QColor(255, 0, 0));
  EXPECT_EQ(fmt(4).foreground().color(), QColor(255, 255, 255));
  EXPECT_EQ(fmt(20).background().color(), QColor(255, 0, 0));
  EXPECT_EQ(fmt(2).background().style(), Qt::NoBrush);
  EXPECT_EQ(fmt(8).background().style(), Qt::NoBrush);  // the line break stays unmarked
  EXPECT_TRUE(HasHighlight(&doc));
  RemoveHighlights(&doc);
  EXPECT_FALSE(HasHighlight(&doc));
  EXPECT_EQ(fmt(4).foreground().color(), QColor(255, 255, 255));  // the text colour stays
  SetAllTextColour(&doc, kBlack);
  EXPECT_EQ(fmt(4).foreground().color(), QColor(0, 0, 0));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("Das Haus\nund das Haus"));
}

// The marks kept and the marks drawn (the lines' extra formats) of a document, as text with the
// marked stretches in brackets.
QString shownMarks(QTextDocument& doc, const StemMarks& marks) {
  const QString text = doc.toPlainText();
  auto render = [&](auto isMarked) {
    QString out;
    bool open = false;
    for (int i = 0; i <= text.size(); ++i) {
      const bool m = i < text.size() && text[i] != u'\n' && isMarked(i);  // a line break shows no mark
      if (m != open) out += m ? u'[' : u']';
      open = m;
      if (i < text.size()) out += text[i];
    }
    return out;
  };
  const QString kept = render([&](int i) { return marks.covers(i); });
  const QString drawn = render([&](int i) {
    const QTextBlock b = doc.findBlock(i);
    for (const auto& r : b.layout()->formats())
      if (i - b.position() >= r.start && i - b.position() < r.start + r.length)
        return r.format.background().color() == QColor(255, 0, 0) &&
               r.format.foreground().color() == QColor(255, 255, 255);
    return false;
  });
  EXPECT_EQ(kept, drawn);
  return kept;
}

TEST(StemMarks, DrawnOverTheTextWithoutChangingIt) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Das Haus\nund das Haus"));
  StemMarks marks(&doc, kRed);
  marks.add({{17, 4}, {4, 4}, {6, 1}, {20, 50}});  // unsorted, overlapping, beyond the end
  EXPECT_EQ(shownMarks(doc, marks), QStringLiteral("Das [Haus]\nund das [Haus]"));
  EXPECT_EQ(marks.ranges(), (std::vector<TextRange>{{4, 4}, {17, 4}}));
  marks.add({{8, 2}});  // across the line break: the break itself stays unmarked
  EXPECT_EQ(shownMarks(doc, marks), QStringLiteral("Das [Haus]\n[u]nd das [Haus]"));
  EXPECT_FALSE(HasHighlight(&doc));  // no character changed its format
  marks.clear();
  EXPECT_TRUE(marks.isEmpty());
  EXPECT_EQ(shownMarks(doc, marks), QStringLiteral("Das Haus\nund das Haus"));
}

TEST(StemMarks, FollowTheLearnersEdits) {
  struct Edit {
    int at, remove;
    const char* insert;
    const char* shown;
  };
  // Starting from "ab [Haus] cd [Hund]" each time.
  const std::vector<Edit> edits = {
      {0, 0, "xy", "xyab [Haus] cd [Hund]"},    // before: the marks move along
      {3, 0, "x", "ab x[Haus] cd [Hund]"},      // right before a mark
      {7, 0, "x", "ab [Haus]x cd [Hund]"},      // right after it: not marked
      {5, 0, "xx", "ab [Ha]xx[us] cd [Hund]"},  // inside: splits it
      {4, 2, "", "ab [Hs] cd [Hund]"},          // deleted inside: the rest stays
      {2, 4, "", "ab[s] cd [Hund]"},            // deleted across its start
      {3, 9, "", "ab [und]"},                   // deleted across two marks
      {5, 2, "\n", "ab [Ha]\n cd [Hund]"},      // a line break replaces the end of one
      {7, 1, "\n", "ab [Haus]\ncd [Hund]"},     // a new line after it
      {3, 4, "Maus", "ab [Maus] cd [Hund]"},    // as many characters: the mark stays
  };
  for (const auto& e : edits) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setPlainText(QStringLiteral("ab Haus cd Hund"));
    StemMarks marks(&doc, kRed);
    marks.add({{3, 4}, {11, 4}});
    QTextCursor c(&doc);
    c.setPosition(e.at);
    c.setPosition(e.at + e.remove, QTextCursor::KeepAnchor);
    c.insertText(QString::fromUtf8(e.insert));
    EXPECT_EQ(shownMarks(doc, marks), QString::fromUtf8(e.shown)) << e.at << " " << e.remove << " " << e.insert;
  }
}

TEST(StemMarks, ANewTextTakesEveryMarkAway) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Das Haus"));
  StemMarks marks(&doc, kRed);
  marks.add({{4, 4}});
  doc.setPlainText(QStringLiteral("Die Maus"));  // as long as the old text
  EXPECT_TRUE(marks.isEmpty());
  EXPECT_EQ(shownMarks(doc, marks), QStringLiteral("Die Maus"));
  marks.add({{4, 4}});
  doc.clear();
  EXPECT_TRUE(marks.isEmpty());
}

// A long text with "Haus" on every line, laid out as a box shows it.
struct LongText {
  QTextDocument doc;
  std::vector<TextRange> houses;
  LongText() {
    doc.setUndoRedoEnabled(false);
    QString text;
    while (text.size() < 3 * StemMarks::kDeferLayoutFrom) text += QStringLiteral("Der Hund und das Haus.\n");
    doc.setPlainText(text);
    doc.setPageSize(QSizeF(400, 1e6));
    (void)doc.documentLayout()->documentSize();  // laid out once
    const auto found = FindAllStems(text, {QStringLiteral("haus")});
    for (int p : found[0]) houses.push_back({p, 4});
  }
  bool drawn(int pos) {
    const QTextBlock b = doc.findBlock(pos);
    for (const auto& r : b.layout()->formats())
      if (pos - b.position() >= r.start && pos - b.position() < r.start + r.length) return true;
    return false;
  }
};

TEST(StemMarks, ALargeChangeLeavesTheLayoutToTheNextPass) {
  LongText t;
  ASSERT_GT(int(t.houses.size()), StemMarks::kDrawAtOnce);
  const QSizeF page = t.doc.pageSize();
  StemMarks marks(&t.doc, kRed);
  marks.add(t.houses);
  EXPECT_EQ(t.doc.pageSize(), page);  // the page is given back
  EXPECT_EQ(marks.ranges().size(), t.houses.size());
  EXPECT_TRUE(t.drawn(t.houses.front().start) && t.drawn(t.houses.back().start));
  // Laid out again, every line still there with its mark.
  EXPECT_GT(t.doc.documentLayout()->documentSize().height(), 1000.0);
  EXPECT_GT(t.doc.findBlock(t.houses.back().start).layout()->lineCount(), 0);
}

TEST(StemMarks, DrawnOnDemandABoxDrawsTheLinesItShows) {
  LongText t;
  StemMarks marks(&t.doc, kRed);
  marks.setDrawnOnDemand(true);
  marks.add({t.houses[3]});  // a small change: drawn at once
  EXPECT_TRUE(t.drawn(t.houses[3].start));
  marks.add(t.houses);  // a change of many lines: no line is drawn yet
  EXPECT_TRUE(marks.covers(t.houses[5].start));
  EXPECT_FALSE(t.drawn(t.houses[5].start));
  const QTextBlock first = t.doc.findBlock(t.houses[4].start), last = t.doc.findBlock(t.houses[9].start);
  marks.drawLines(last, first);  // in either order
  for (int k = 4; k <= 9; ++k) EXPECT_TRUE(t.drawn(t.houses[size_t(k)].start)) << k;
  EXPECT_FALSE(t.drawn(t.houses[10].start));
  EXPECT_GT(first.layout()->lineCount(), 0);  // laid out again at once, with its marks
  marks.clear();                              // the drawn lines lose their marks when they are shown next
  EXPECT_TRUE(t.drawn(t.houses[4].start));
  marks.drawLines(first, last);
  EXPECT_FALSE(t.drawn(t.houses[4].start));
  // An edit draws its line at once, also while other lines wait.
  marks.add(t.houses);
  QTextCursor c(&t.doc);
  c.setPosition(t.houses[20].start + 2);
  c.insertText(QStringLiteral("x"));
  EXPECT_TRUE(t.drawn(t.houses[20].start) && !t.drawn(t.houses[20].start + 2) && t.drawn(t.houses[20].start + 3));
}

// The marks in a word longer than kPaintedRunChars are painted over the lines the box shows:
// its line keeps no formats (with them the box measures the rest of the word again for each
// line). The text between the marks shows in the box's colours, the selection over it; once
// blanks break the word, its marks are formats again.
TEST(StemMarks, MarksInALongWordArePaintedOverIt) {
  QTextDocument doc;
  doc.setUndoRedoEnabled(false);
  // Letters drawn without smoothing have pixels of their full colour in any font: smoothed,
  // the thin strokes of some (Noto Sans) have none.
  QFont font = doc.defaultFont();
  font.setStyleStrategy(QFont::NoAntialias);
  doc.setDefaultFont(font);
  doc.setPlainText(QStringLiteral("Hausaufgabe").repeated(900));
  doc.setTextWidth(200);
  (void)doc.documentLayout()->documentSize();
  StemMarks marks(&doc, kRed);
  marks.add({{0, 4}, {11, 4}, {5500, 4}});
  const QTextBlock block = doc.begin();
  EXPECT_TRUE(StemMarks::paintedOver(block));
  EXPECT_TRUE(block.layout()->formats().isEmpty());
  const QTextLine first = block.layout()->lineAt(0);
  QTextCharFormat plain, selected;
  plain.setBackground(Qt::white);
  plain.setForeground(Qt::black);
  selected.setBackground(Qt::blue);
  selected.setForeground(Qt::white);
  // The box's view of the first lines, painted over.
  const auto paint = [&](const QTextCursor& cursor, int caretWidth) {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    marks.paintOver(p, block, block, QRectF(0, 0, 200, 60), plain, cursor, selected, caretWidth);
    return image;
  };
  QTextCursor selection(&doc);
  selection.setPosition(5);
  selection.setPosition(6, QTextCursor::KeepAnchor);
  const QImage shown = paint(selection, 0);
  const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
  const int top = int(origin.y() + first.y()), bottom = int(origin.y() + first.y() + first.height());
  const auto x = [&](int at) { return int(origin.x() + first.cursorToX(at)); };
  // The pixels of the first line between two characters of the text that are `colour`.
  const auto count = [&](int from, int to, const QColor& colour) {
    int n = 0;
    for (int px = x(from); px < x(to); ++px)
      for (int py = top; py < bottom; ++py) n += shown.pixelColor(px, py) == colour;
    return n;
  };
  EXPECT_GT(count(0, 4, Qt::red), 0);
  EXPECT_GT(count(0, 4, Qt::white), 0);  // the letters
  EXPECT_GT(count(11, 15, Qt::red), 0);
  EXPECT_GT(count(5, 6, Qt::blue), 0);  // the selection over the text between them
  EXPECT_EQ(count(6, 11, Qt::red), 0);
  EXPECT_GT(count(6, 11, Qt::black), 0);
  // Without a selection the box's caret is drawn again in its line.
  QTextCursor caret(&doc);
  caret.setPosition(8);
  const auto caretPixels = [&](int width) {
    const QImage image = paint(caret, width);
    int n = 0;
    for (int py = top; py < bottom; ++py) n += image.pixelColor(x(8) + 1, py) == QColor(Qt::black);
    return n;
  };
  EXPECT_GT(caretPixels(2), caretPixels(0));

  QTextCursor c(&doc);
  for (int at = 9900; at > 0; at -= 990) {
    c.setPosition(at);
    c.insertText(QStringLiteral(" "));
  }
  EXPECT_FALSE(StemMarks::paintedOver(block));
  ASSERT_FALSE(block.layout()->formats().isEmpty());
  EXPECT_EQ(block.layout()->formats().front().start, 0);
  EXPECT_EQ(block.layout()->formats().front().length, 4);
}

TEST(Marking, FindsOccurrencesAsTheBoxFindDoes) {
  const QString text = QStringLiteral("Haus haushaus Rathaus HAUS");
  const auto hits = FindAllStems(text, {QStringLiteral("haus")})[0];
  EXPECT_EQ(hits, (std::vector<int>{0, 5, 17, 22}));               // "haushaus": the second follows at once, not found
  EXPECT_EQ(FindAllStems("ab", {"b"})[0], (std::vector<int>{1}));  // ends the text
  EXPECT_TRUE(FindAllStems("abc", {""})[0].empty());
  EXPECT_EQ(FoldForSearch(QString::fromUtf8("ÄÖÜß")), QString::fromUtf8("äöüß"));
  const auto all = FindAllStems(text, {"rat", "xyz"});
  EXPECT_EQ(all[0], (std::vector<int>{14}));
  EXPECT_TRUE(all[1].empty());
}

// --- split into words and stem lists --------------------------------------------------------------

TEST(SplitWords, DistinctWordsInOrder) {
  struct S {
    const char* text;
    int length;
    QStringList words;
  };
  const std::vector<S> cases = {
      {"Haus haus HAUS Maus", 0, {"Haus", "Maus"}},
      {"Haus haus HAUS Maus", 4, {"Haus", "Maus"}},
      {"Haus haus HAUS Maus", 5, {}},
      {"abc123 12ab", 0, {"abc123", "ab"}},
      {"Straße-Bahn", 0, {QString::fromUtf8("Straße"), "Bahn"}},
      {"Café", 0, {"Caf"}},
      {"ende", 0, {"ende"}},
      {"a1 b22", 3, {"b22"}},
      // Invisible characters inside a word belong to it and are left out of the word offered.
      {"Donau\u00ADdampf\u200Bschiff", 0, {"Donaudampfschiff"}},
      {"Haus\u200C\u200Dt\u00FCr\u2060en", 0, {QString::fromUtf8("Haustüren")}},
      {"Do\u00ADnau Do\u200Bnau", 5, {"Donau"}},
      // Ligatures (text copied from a PDF) are letters, offered as the letters they stand for.
      {"Die Au\uFB02age vom Schi\uFB00 \uFB01ndet Ha\uFB06e",
       0,
       {"Die", "Auflage", "vom", "Schiff", "findet", "Haste"}},
      {"Schi\uFB00 Schiff Stoff", 6, {"Schiff"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitWords(QString::fromUtf8(c.text), c.length), c.words) << c.text;
  // Every line end between two words keeps them apart once the text is prepared.
  EXPECT_EQ(
      splitWords(PrepareForSplit(QString::fromUtf8("  eins\nzwei\r\ndrei\tvier\rfünf\u2029sechs\u2028sieben  ")), 0),
      (QStringList{"eins", "zwei", "drei", "vier", QString::fromUtf8("fünf"), "sechs", "sieben"}));
}

// A file whose name tells nothing is read as what its beginning plainly is.
TEST(TextSources, KindOfAFileByItsBeginning) {
  struct C {
    QByteArray start;
    TextKind kind;
  };
  const std::vector<C> cases = {
      {"<!DOCTYPE html>\n<html lang=\"de\">", TextKind::WebPage},
      {"\xEF\xBB\xBF \r\n\t<!doctype HTML><p>Igel", TextKind::WebPage},
      {"<HTML>", TextKind::WebPage},
      {"<html\nlang=de>", TextKind::WebPage},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">",
       TextKind::WebPage},
      {"<?xml version='1.0'?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\">", TextKind::WebPage},
      {QByteArray("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), TextKind::WebPage},
      {"<htmlx>", TextKind::Plain},
      {"Liebe Eltern, <html> beginnt eine Seite.", TextKind::Plain},
      {"<?xml version=\"1.0\"?><rss version=\"2.0\">", TextKind::Plain},
      {"<?xml version=\"1.0\" <html>", TextKind::Plain},
      {"<p>Nur ein Absatz</p>", TextKind::Plain},
      {"{\\rtf1 <html>}", TextKind::Plain},
      {"From: <Saved by Blink>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n"
       "\tboundary=\"----b\"\r\n\r\n",
       TextKind::WebArchive},
      {"Content-Type: text/plain\r\n\r\nHallo", TextKind::Plain},
  };
  for (const C& c : cases) EXPECT_EQ(KindOfContent(c.start), c.kind) << c.start.toStdString();
}

// A chosen file is read as what its name says unless its first bytes plainly begin another kind
// the stem game reads: a failed download saved as ".rtf" is a page. A ".txt" file stays text
// (rich text is told apart when it is read) and a dictionary stays a dictionary.
TEST(TextSources, AChosenFileIsReadAsWhatItsBytesPlainlyAre) {
  const QByteArray page = "<!DOCTYPE html>\n<html lang=\"de\"><p>Igel</p>";
  const QByteArray rtf = "{\\rtf1\\ansi Igel}";
  const QByteArray archive = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n";
  const QByteArray xhtml = "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">";
  struct C {
    const char* name;
    QByteArray start;
    TextKind kind;
  };
  const std::vector<C> cases = {
      {"igel.rtf", page, TextKind::WebPage},
      {"igel.rtf", archive, TextKind::WebArchive},
      {"igel.rtf", "Nur Text", TextKind::Rich},
      {"igel.RTF", rtf, TextKind::Rich},
      {"igel.html", rtf, TextKind::Rich},
      {"igel.html", archive, TextKind::WebArchive},
      {"igel.html", "<p>Igel</p>", TextKind::WebPage},
      {"igel.mht", page, TextKind::WebPage},
      {"igel.mht", rtf, TextKind::Rich},
      {"igel.mht", "Nur Text", TextKind::WebArchive},
      {"igel.txt", page, TextKind::Plain},
      {"igel.txt", rtf, TextKind::Plain},
      {"igel.lex", page, TextKind::Dictionary},
      {"igel", rtf, TextKind::Rich},
      {"igel", page, TextKind::WebPage},
      {"igel", "Nur Text", TextKind::Plain},
      {"igel.rtf", "", TextKind::Rich},
      {"igel", "", TextKind::Plain},
  };
  for (const C& c : cases)
    EXPECT_EQ(KindOfChosenFile(QStringLiteral("/a/") + QLatin1String(c.name), c.start), c.kind)
        << c.name << " " << c.start.toStdString();
  // A page written as XML under a name that is no page's reads as XML; one named as HTML reads as
  // a browser reads HTML.
  EXPECT_TRUE(IsXmlPage("/a/igel.rtf", xhtml));
  EXPECT_FALSE(IsXmlPage("/a/igel.htm", xhtml));
  EXPECT_FALSE(IsXmlPage("/a/igel.rtf", page));
}

namespace {
// The text's UTF-16 bytes without a byte-order mark, as an editor that writes none saves it.
QByteArray Utf16(const QString& text, bool little) {
  return QStringEncoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE).encode(text);
}
}  // namespace

// A text an editor saved as UTF-16 without a byte-order mark reads as UTF-16, where its zero
// bytes plainly say so; any other data is left as it is, and what is no text stays refused.
TEST(TextSources, Utf16WithoutItsMarkIsToldByItsZeroBytes) {
  const QString words = QString::fromUtf8("Der Igel schläft im Laub.\r\nÜber ihm liegt Schnee.\r\n");
  const QString chinese = QString::fromUtf8("刺猬在树叶里睡觉。");
  QByteArray oneInFifty = Utf16(words.repeated(20), true);
  for (qsizetype i = 0; i < oneInFifty.size(); i += 100) oneInFifty[i + 1] = '\x01', oneInFifty[i] = '\0';
  struct C {
    const char* name;
    QByteArray bytes;
    QString text;  // as read; "" where the bytes are left as they are
    bool readable;
  };
  const std::vector<C> cases = {
      {"little endian", Utf16(words, true), words, true},
      {"big endian", Utf16(words, false), words, true},
      {"one letter", Utf16("a", true), "a", true},
      {"German words in another script's half", Utf16(words + chinese, true), words + chinese, true},
      {"with a mark already", QByteArray("\xFF\xFE") + Utf16(words, true), "", true},
      {"UTF-8", words.toUtf8(), "", true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + words.toUtf8(), "", true},
      {"Windows-1252", words.toLatin1(), "", true},
      {"an odd number of bytes", Utf16(words, true) + 'x', "", false},
      // Too few Latin letters to tell: still refused.
      {"Chinese with blanks", Utf16(QString::fromUtf8("刺猬 在 树叶 里 睡觉。"), true), "", false},
      {"zero bytes on both sides", oneInFifty, "", false},
      {"a zero character", Utf16(words, true) + QByteArray(2, '\0') + Utf16(words, true), words + QChar(0) + words,
       false},
      {"nothing", "", "", true},
  };
  for (const C& c : cases) {
    QByteArray bytes = c.bytes;
    MarkUnmarkedUtf16(bytes);
    if (c.text.isEmpty()) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
    } else {
      EXPECT_EQ(text::decode(bytes), c.text) << c.name;
    }
    EXPECT_EQ(IsReadableText(bytes), c.readable) << c.name;
  }
}

// A page written as XML reads as XML reads it: an element written empty is empty, a CDATA
// section is text, the XML declaration names the encoding. A page is XML by its name, or by
// its declaration where its name tells nothing.
TEST(XmlPage, ReadsAsXmlReadsIt) {
  struct C {
    const char* name;
    QByteArray page;
    QString text;
  };
  const std::vector<C> cases = {
      {"empty title, script and style",
       "<?xml version=\"1.0\"?><html><head><title/><script src=\"a.js\" /><style/>"
       "</head><body><p>Igel</p></body></html>",
       "Igel"},
      {"empty elements that HTML knows as empty",
       "<html><body><p>Igel<br/>Maus<img src=\"a/\" alt=\"\"/></p></body></html>", "Igel Maus"},
      {"a \"/>\" inside a quoted value", "<html><body><p title=\"a/>\">Igel</p><p a='/>'/>Maus</body></html>",
       "Igel Maus"},
      {"a quote inside an unquoted value",
       "<html><head><meta name=autor content=Jo's><script src=\"a.js\"/></head><body><p "
       "title='a'>Igel</p></body></html>",
       "Igel"},
      {"CDATA is text", "<html><body><p>x<![CDATA[ < y & z]]></p></body></html>", "x < y & z"},
      {"the declared encoding", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><html><body><p>\xb3\xf3\x64\x9f</p>",
       QString::fromUtf8("łódź")},
      {"a byte-order mark before the declared encoding",
       "\xEF\xBB\xBF<?xml version='1.0' encoding='windows-1250'?><html><body><p>\xc5\x82</p>", QString::fromUtf8("ł")},
      {"UTF-8 without a declaration, whatever a meta says",
       "<html><head><meta charset=\"iso-8859-1\"/></head><body><p>Gr\xc3\xbc\xc3\x9f"
       "e</p></body></html>",
       QString::fromUtf8("Grüße")},
      {"the entities of the internal subset, none from outside",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE html [\n  <!ENTITY tier \"Fuchs\">\n  <!ENTITY % teil \"Igel\">\n"
       "  <!ENTITY fern SYSTEM \"tiere.ent\">\n  <!ENTITY tier \"Hase\">\n]>\n"
       "<html><body><p>Der &tier; und &fern;</p></body></html>",
       "Der Fuchs und &fern;"},
      {"an entity holding markup and another entity",
       "<!DOCTYPE html [ <!ENTITY tier 'Fuchs'> <!ENTITY satz \"<b>Der &tier;</b>&#33;\"> ]><html><body><p>&satz; "
       "<![CDATA[&tier;]]></p></body></html>",
       "Der Fuchs! &tier;"},
      {"text between a table's rows stays where it stands",
       "<html><body><p>Vor</p><table><tr><td>Igel</td></tr>\n Maus <tr><td>Fuchs</td></tr></table></body></html>",
       "Vor Igel Maus Fuchs"},
      // Beside Chromium's text of the page read as XML.
      {"comments, processing instructions and declarations end as XML ends them",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE html [\n  <!-- Die Klammer ]> endet nichts -->\n"
       "  <!ENTITY satz \"Der Igel > schl\xC3\xA4"
       "ft [im] Laub.\">\n]>\n"
       "<html><body><p>Der <!-->Igel--> Hase</p><p>Ein<?php echo \"a>b\" ?>horn</p><p>&satz;</p></body></html>",
       QString::fromUtf8("Der Hase Einhorn Der Igel > schläft [im] Laub.")},
  };
  // The words in their order: the lines between them are the web-page reader's.
  for (const C& c : cases)
    EXPECT_EQ(webPageText(XmlPageText(c.page).value_or(QString()), QString(), nullptr, PageRules::Xml).simplified(),
              c.text)
        << c.name;
  // Entities nested eight levels deep are read; deeper ones, and entities that grow without
  // end (beyond the size of page the reader takes), make the page unreadable, as in a browser.
  const auto nested = [](int levels) {
    QByteArray page = "<!DOCTYPE html [ <!ENTITY a0 \"Igel\">";
    for (int k = 1; k < levels; ++k)
      page += "<!ENTITY a" + QByteArray::number(k) + " \"&a" + QByteArray::number(k - 1) + ";\">";
    return page + " ]><html><body><p>&a" + QByteArray::number(levels - 1) + ";</p></body></html>";
  };
  EXPECT_EQ(webPageText(XmlPageText(nested(8)).value_or(QString()), QString(), nullptr, PageRules::Xml),
            QStringLiteral("Igel"));
  EXPECT_FALSE(XmlPageText(nested(9)));
  // An entity may be used as often as the page likes: one sentence in 1,500 paragraphs gives a
  // page far larger than its file, and every paragraph shows, as in Chromium.
  const QByteArray sentence =
      "Der Igel sucht im Herbstlaub nach K\xC3\xA4"
      "fern und W\xC3\xBCrmern.";
  const QByteArray reused = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html [ <!ENTITY satz \"" + sentence +
                            "\"> ]>\n<html><body>" + QByteArray("<p>&satz;</p>\n").repeated(1500) + "</body></html>";
  const QString shown = webPageText(XmlPageText(reused).value_or(QString()), QString(), nullptr, PageRules::Xml);
  EXPECT_EQ(shown.count(QString::fromUtf8(sentence)), 1500);
  QByteArray laughs = "<!DOCTYPE html [ <!ENTITY l0 \"ha\">";
  for (int k = 1; k < 10; ++k)
    laughs += QByteArray("<!ENTITY l") + QByteArray::number(k) + " \"" +
              QByteArray("&l" + QByteArray::number(k - 1) + ";").repeated(10) + "\">";
  laughs += " ]><html><body><p>&l9;</p></body></html>";
  EXPECT_FALSE(XmlPageText(laughs));

  // An empty file, or one of white space, is an empty page.
  EXPECT_EQ(XmlPageText(QByteArray()), std::optional<QString>(QString()));
  EXPECT_EQ(XmlPageText(" \n"), std::optional<QString>(QStringLiteral(" \n")));

  EXPECT_TRUE(IsXmlPage("/a/kapitel.xhtml", "<html>"));
  EXPECT_TRUE(IsXmlPage("/a/kapitel.XHT", ""));
  EXPECT_TRUE(IsXmlPage("/a/kapitel", "\xEF\xBB\xBF\r\n<?xml version=\"1.0\"?><html>"));
  EXPECT_TRUE(IsXmlPage("/a/kapitel.dat", "<?xml version=\"1.0\"?><html>"));
  EXPECT_FALSE(IsXmlPage("/a/kapitel", "<!DOCTYPE html><html>"));
  // A page named as HTML reads as a browser reads HTML, whatever it begins with.
  EXPECT_FALSE(IsXmlPage("/a/seite.html", "<?xml version=\"1.0\"?><html>"));
}

// A page a browser saved whole in one file shows as the page saved alone shows, whatever
// transfer encoding and charset its part has; an archive without a page is refused.
TEST(WebArchive, ReadsThePageItHolds) {
  const auto fixture = [](const char* name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
  };
  const std::optional<QString> saved = WebArchivePage(fixture("ausflug.mhtml"));
  ASSERT_TRUE(saved);
  const QString shown = webPageText(*saved);
  EXPECT_EQ(shown, webPageText(DecodePage(fixture("ausflug.html"))));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Brötchen und Äpfel"))) << shown.toStdString();

  const QByteArray head = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"=_b\"\r\n\r\n";
  struct C {
    const char* name;
    QByteArray archive;
    QString page;  // the page's text; "" for an archive refused
  };
  const std::vector<C> cases = {
      {"base64 in the charset of the part",
       head +
           "--=_b\r\nContent-Type: text/html; charset=\"windows-1250\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           QByteArray("<p>\xa3\xf3\x64\x9f</p>").toBase64() + "\r\n--=_b--\r\n",
       QString::fromUtf8("Łódź")},
      {"quoted-printable, the page after a style sheet, folded headers",
       "Content-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n\tboundary=\"----=_NextPart_000\"\r\n\r\n"
       "This is a multi-part message in MIME format.\r\n\r\n------=_NextPart_000\r\nContent-Type: text/css\r\n\r\n"
       "p { color: red }\r\n------=_NextPart_000\r\nContent-Type: text/html;\r\n\tcharset=\"iso-8859-1\"\r\n"
       "Content-Transfer-Encoding: Quoted-Printable\r\n\r\n<p class=3D\"gruss\">Viele Gr=FC=DFe aus "
       "M=\r\n=FCnchen</p>=\r\n"
       "\r\n------=_NextPart_000--\r\n",
       QString::fromUtf8("Viele Grüße aus München")},
      {"a byte-order mark before the part's charset",
       head + "--=_b\r\nContent-Type: text/html; charset=windows-1250\r\n\r\n\xEF\xBB\xBF<p>\xC3\xA4</p>\r\n--=_b--",
       QString::fromUtf8("ä")},
      {"the page's own declaration where the part names none",
       head + "--=_b\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
              "<meta charset=\"windows-1251\"><p>\xcc\xe8\xf0</p>\n--=_b--",
       QString::fromUtf8("Мир")},
      {"a page in an alternative inside the archive",
       head + "--=_b\r\nContent-Type: multipart/alternative; boundary=inner\r\n\r\n--inner\r\n"
              "Content-Type: text/plain\r\n\r\nnein\r\n--inner\r\nContent-Type: text/html\r\n\r\n<p>Igel</p>\r\n"
              "--inner--\r\n--=_b--\r\n",
       "Igel"},
      {"a message that is one page", "Content-Type: text/html; charset=utf-8\r\n\r\n<p>Igel</p>", "Igel"},
      // The root part is the one the archive's `start` names, else its first page.
      {"the root part named by start",
       "Content-Type: multipart/related; boundary=b; start=\"<seite@x>\"; type=\"text/html\"\r\n\r\n"
       "--b\r\nContent-Type: text/html\r\nContent-ID: <rahmen@x>\r\n\r\n<p>Werbung im Rahmen</p>\r\n"
       "--b\r\nContent-Type: text/html\r\nContent-ID: <seite@x>\r\n\r\n<p>Igel</p>\r\n--b--\r\n",
       "Igel"},
      {"a start that names no part",
       "Content-Type: multipart/related; boundary=b; start=\"<fehlt@x>\"\r\n\r\n"
       "--b\r\nContent-Type: text/css\r\nContent-ID: <stil@x>\r\n\r\np {}\r\n"
       "--b\r\nContent-Type: text/html\r\nContent-ID: <seite@x>\r\n\r\n<p>Igel</p>\r\n--b--\r\n",
       "Igel"},
      {"a root part that is no page",
       "Content-Type: multipart/related; boundary=b; start=\"<bild@x>\"\r\n\r\n"
       "--b\r\nContent-Type: text/html\r\n\r\n<p>Igel</p>\r\n"
       "--b\r\nContent-Type: image/png\r\nContent-ID: <bild@x>\r\n\r\nPNG\r\n--b--\r\n",
       "Igel"},
      {"no page in it", head + "--=_b\r\nContent-Type: image/png\r\n\r\nPNG\r\n--=_b--\r\n", ""},
      {"an encoding not known",
       head + "--=_b\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: x-uuencode\r\n\r\nbegin\r\n--=_b--", ""},
      {"no boundary", "Content-Type: multipart/related\r\n\r\n--x\r\nContent-Type: text/html\r\n\r\n<p>a</p>", ""},
      {"the last part already ended", head + "--=_b--\r\n--=_b\r\nContent-Type: text/html\r\n\r\n<p>a</p>", ""},
      {"no message at all", "Hallo", ""},
  };
  // A header of many parameters is read in one pass.
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(WebArchivePage("Content-Type: multipart/related" + QByteArray(300000, ';') +
                             " boundary=b\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\n<p>Igel</p>\r\n--b--"));
  EXPECT_LT(clock.elapsed(), 2000);
  for (const C& c : cases) {
    const std::optional<QString> page = WebArchivePage(c.archive);
    EXPECT_EQ(page.has_value(), !c.page.isEmpty()) << c.name;
    if (page) {
      EXPECT_EQ(webPageText(*page), c.page) << c.name;
    }
  }
}

TEST(TextSources, KindsAndStemListPaths) {
  EXPECT_EQ(KindOfTextFile("/a/b.TXT"), TextKind::Plain);
  EXPECT_EQ(KindOfTextFile("/a/b.rtf"), TextKind::Rich);
  EXPECT_EQ(KindOfTextFile("/a/b.Lex"), TextKind::Dictionary);
  EXPECT_EQ(KindOfTextFile("/a/b.htm"), TextKind::WebPage);
  EXPECT_EQ(KindOfTextFile("/a/b.html"), TextKind::WebPage);
  EXPECT_EQ(KindOfTextFile("/a.b/datei"), TextKind::Unknown);
  EXPECT_EQ(KindOfTextFile("/a/kapitel.xhtml"), TextKind::WebPage);
  EXPECT_EQ(KindOfTextFile("/a/b.XHT"), TextKind::WebPage);
  EXPECT_EQ(KindOfTextFile("/a/b.mhtml"), TextKind::WebArchive);
  EXPECT_EQ(KindOfTextFile("/a/b.Mht"), TextKind::WebArchive);
  EXPECT_EQ(StemListName("/x/text/Hauptbausteine.Txt"), QStringLiteral("Hauptbausteine"));

  QTemporaryDir dir;
  test::TempEnv::writeFile(dir.filePath("text/abc.txt"), "  haus \r\n\r\nlauf\r\nhaus\r\n");
  EXPECT_EQ(StemListForDictionary(dir.filePath("facit/abc.lex")), dir.filePath("text/abc.txt"));
  EXPECT_EQ(StemListForDictionary(dir.filePath("Facit/abc.LEX")), dir.filePath("Facit/abc.txt"));
  bool existed = false;
  EXPECT_EQ(ReadStemListFile(dir.filePath("text/ABC.TXT"), &existed), (QStringList{"haus", "lauf", "haus"}));
  EXPECT_TRUE(existed);
  EXPECT_TRUE(ReadStemListFile(dir.filePath("text/none.txt"), &existed).isEmpty());
  EXPECT_FALSE(existed);
  // The shipped program folder: the dictionary's stem list is stored as "Hauptbausteine.Txt".
  const QString shipped = StemListForDictionary(QStringLiteral(KV_SOURCE_DIR "/data/facit/Hauptbausteine.lex"));
  EXPECT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
}

// --- splitter ---------------------------------------------------------------------------------------

TEST(Splitter, Arithmetic) {
  SplitterGeometry g;
  g.orientation = 2;
  auto p = g.panels(300, 100);
  EXPECT_EQ(p[0], QRect(0, 0, 128, 100));
  EXPECT_EQ(p[1], QRect(132, 0, 168, 100));

  g.keepProportion = true;
  g.minimumSize = {1, 8};
  g.proportion = 0.0f;
  g.resize(300);
  EXPECT_EQ(g.position, 1);
  g.maximumSize = {80, -1};
  g.proportion = 0.5f;
  g.resize(300);
  EXPECT_EQ(g.position, 80);
  g.resize(400);
  EXPECT_EQ(g.position, 80);  // a quarter of 400 would be 100: the maximum holds

  SplitterGeometry m;
  m.minimumSize = {500, 8};
  m.position = 10;
  m.clampPosition(300);
  EXPECT_EQ(m.position, 500);  // the minimum of panel 1 wins over all
  m.updateProportion(300);
  EXPECT_GT(m.proportion, 1.0f);

  // A container without extent never divides by it.
  SplitterGeometry z;
  z.proportion = 0.3f;
  z.updateProportion(0);
  EXPECT_FLOAT_EQ(z.proportion, 0.3f);
}

TEST(Splitter, PropertiesAndDrag) {
  QWidget container;
  container.resize(300, 100);
  QWidget a(&container), b(&container);
  PanelSplitter s;
  s.setOrientation(2);
  s.setContainer(&container);
  s.Bind(&a, &b);
  EXPECT_EQ(a.width(), 128);
  EXPECT_EQ(b.geometry(), QRect(132, 0, 168, 100));
  EXPECT_THROW(s.setProportion(100.5f), VbError);
  EXPECT_NO_THROW(s.setProportion(100));
  EXPECT_THROW(s.setSplitterSize(-1), VbError);
  EXPECT_THROW(s.setMinimumSize(3, 1), VbError);

  s.setMinimumSize(1, 500);
  s.setPosition(10);
  EXPECT_EQ(s.Position(), 500);
  EXPECT_FLOAT_EQ(s.Proportion(), 100.0f);  // the stored fraction 500/300 is cut to 1
  s.setMinimumSize(1, 8);
  s.setKeepProportion(false);
  s.setPosition(100);
  s.setMaximumSize(1, 50);
  EXPECT_EQ(s.Position(), 100);  // a new maximum alone does not move the bar

  s.MouseDown(2, 0, 101, 5);
  EXPECT_FALSE(s.dragging());  // only the left button drags
  s.MouseDown(1, 0, 101, 5);
  s.MouseMove(1, 0, 91, 5);
  EXPECT_EQ(a.width(), 50);  // the maximum applies while dragging
  s.MouseUp(1, 0, 81, 5);
  EXPECT_FALSE(s.dragging());
  EXPECT_EQ(s.Position(), 50);
  EXPECT_NEAR(s.Proportion(), 50.0f / 3.0f, 0.01f);
}

// --- best list --------------------------------------------------------------------------------------

TEST(BestList, FileFormatPlacesAndNames) {
  BestList l = DefaultBestList();
  EXPECT_EQ(BestListText(l).left(23), QStringLiteral("Tilvex:10\r\nTilvex:9\r\nTi"));
  EXPECT_TRUE(BestListText(l).endsWith(QStringLiteral("Tilvex:1\r\n")));
  EXPECT_EQ(PlaceFor(l, 0), -1);
  EXPECT_EQ(PlaceFor(l, 1), 9);
  EXPECT_EQ(PlaceFor(l, 8), 2);  // equal to place 3 goes above it
  InsertAt(l, 2, "Anna", 8);
  EXPECT_EQ(l.names[2], "Anna");
  EXPECT_EQ(l.scores[3], 8);
  EXPECT_EQ(l.scores[9], 2);  // the old tenth place dropped out

  // A name with ":" or a line break cannot corrupt the file.
  InsertAt(l, 0, "Ben:99\r\nTilvex:1000", 42);
  BestList back = DefaultBestList("x");
  ASSERT_TRUE(ParseBestList(BestListText(l), back));
  EXPECT_EQ(back.names[0], "Ben:99 Tilvex:1000");
  EXPECT_EQ(back.scores[0], 42);
  EXPECT_EQ(back.names[3], "Anna");
  EXPECT_EQ(BestListText(l).count(QStringLiteral("\r\n")), 10);

  // A damaged file fails; the places not read keep their values.
  BestList partial = DefaultBestList("alt");
  EXPECT_FALSE(ParseBestList("Neu:50\r\nohne Doppelpunkt\r\n", partial));
  EXPECT_EQ(partial.names[0], "Neu");
  EXPECT_EQ(partial.names[1], "alt");
}

// The one-pass search of many stems finds what the box's find gives stem by stem.
TEST(Marking, AllStemsAtOnceAgreesWithOneByOne) {
  QRandomGenerator gen(5);
  const QStringList stems = {"ab", "b", "aba", "Ab", "ä", "bä", "aaa", "", "c"};
  for (int round = 0; round < 300; ++round) {
    QString text;
    const int n = int(gen.bounded(60));
    for (int k = 0; k < n; ++k) text += QString::fromUtf8("aAbBäÄc ")[int(gen.bounded(8))];
    const auto all = FindAllStems(text, stems);
    const QString folded = FoldForSearch(text);
    for (int k = 0; k < stems.size(); ++k)
      ASSERT_EQ(all[size_t(k)], stemOccurrencesOneByOne(folded, stems[k]))
          << text.toStdString() << " / " << stems[k].toStdString();
  }
  EXPECT_EQ(UniteRanges({{5, 2}, {0, 3}, {3, 1}, {9, 1}}), (std::vector<TextRange>{{0, 4}, {5, 2}, {9, 1}}));
}
