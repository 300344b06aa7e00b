#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/textcodec.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/documents/xmlpage.h"
#include "support/printers.h"
#include "support/replacementreference.h"
#include "support/webpagetext.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace kv::stemgame;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString para = crlf + crlf;

QString body(const QString& inner) { return QStringLiteral("<html><body>") + inner + QStringLiteral("</body></html>"); }

struct Case {
  const char* name;
  QString page;
  QString expected;
};

// Records what the converter shows.
struct RecordingSink : kv::ProgressSink {
  void setMax(int v) override {
    if (v > 0)
      max = v;
    else
      refused++;
  }
  void setValue(int v) override {
    if (v >= 0 && v <= max)
      value_ = v;
    else
      refused++;
    values.push_back(v);
  }
  int value() const override { return value_; }
  void setVisible(bool on) override { shown.push_back(on); }
  int max = 0, value_ = 0, refused = 0;
  std::vector<int> values;
  std::vector<bool> shown;
};

}  // namespace

namespace {

// The distinct words as the stem game's window splits them: piece after piece.
QStringList splitWords(const QString& text, int wordLength) {
  WordSplit split(text, wordLength);
  while (!split.step(7)) {
  }
  return split.words();
}

}  // namespace

TEST(WebPageText, LaysOutPagesAsTheConverterDoes) {
  const QString words30 = [] {
    QString s;
    for (int i = 0; i < 30; ++i) s += QStringLiteral("wort ");
    return s;
  }();
  const QString line15 = QStringLiteral("wort ").repeated(15);
  const std::vector<Case> cases = {
      {"blanks fold to one", body("a   b"), "a b"},
      {"title first, then an empty line", "<title>Titel</title><body>Text</body>", "Titel" + crlf + crlf + "Text"},
      {"BR before any content writes nothing", body("<br>Wort"), "Wort"},
      {"BR with attributes breaks the line", body("a<br clear=all>b"), "a" + crlf + "b"},
      {"BR with a slash breaks the line", body("a<br/>b<br />c"), "a" + crlf + "b" + crlf + "c"},
      {"BR after content breaks the line", body("a<br>b"), "a" + crlf + "b"},
      {"closing tag then a line break keeps one blank", body("<b>a</b>\nb"), "a b"},
      {"closing tag then a blank keeps one blank", body("<b>a</b> b"), "a b"},
      {"UL items are numbered", body("Wort<ul><li>x<li>y</ul>"), "Wort" + para + "1. x" + crlf + "2. y"},
      {"LI outside a list gets the bullet", body("<li>x"), QString(QChar(0x2022)) + " x"},
      {"an inner list counts its own items", body("<ol><li>a<li>b<ul><li>c</ul><li>d</ol>"),
       "1. a" + crlf + "2. b" + para + "1. c" + para + "3. d"},
      // A page that begins with a table begins with its first row, as a browser shows it.
      {"short row on one line", body("<table><tr><td>a</td><td>b</td></tr></table>c"), "a   b" + para + "c"},
      {"long row: each cell on its own line",
       body("<table><tr><td>" + QString(40, u'x') + "</td><td>" + QString(30, u'y') + "</td></tr></table>"),
       QString(40, u'x') + crlf + QString(30, u'y')},
      {"a script in a cell is no text of the row",
       body("<table><tr><td>a<script>var s = '" + QString(70, u'x') + "';</script></td><td>b</td></tr></table>"),
       "a   b"},
      {"an empty title shows nothing", "<title></title><body>Text</body>", "Text"},
      {"a title of blanks shows nothing", "<title> \n </title><body>Text</body>", "Text"},
      {"dashes in a script are not written", body("a<script>x-y</script>b"), "ab"},
      {"a comment with a dash disappears whole", body("a <!-- x - y --> b"), "a b"},
      {"a dash before content is dropped, later ones kept", body("- a-b"), " a-b"},
      {"P tags in a row give one empty line", body("a<p><p><p>b"), "a" + crlf + crlf + "b"},
      {"P then a blank starts the line with it", body("a<p> b"), "a" + crlf + crlf + " b"},
      {"each OPTION starts a line with a tab", body("<select><option>a<option>b</select>"),
       crlf + "\ta" + crlf + "\tb"},
      {"thirty words give two lines of fifteen", body(words30.trimmed()), line15 + crlf + line15.trimmed()},
      {"entities decode in the body", body("Stra&szlig;e &auml;&Auml; &amp; &lt;b&gt;"),
       QString::fromUtf8("Straße äÄ & <b>")},
      {"an ampersand without an entity stands for itself", body("a & b"), "a & b"},
      {"empty page", "", ""},
      // An empty comment ends at once and hides nothing of the page.
      {"an empty comment hides nothing", body("a<!---->b c"), "ab c"},
      {"an empty comment before content hides nothing", body("<!---->Text"), "Text"},
      // The last character after a tag is kept.
      {"last character after a tag is kept", "<body>ab<b>c", "abc"},
      {"last character after white space is kept", "<body>ab<b> c", "ab c"},
      // A table left open to the end of the page is converted.
      {"an unclosed table keeps the rest", body("<table><tr><td>a<td>b"), "a   b"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// Scripts and styles are raw text up to their own end tag: a "<" in them opens no tag, and
// nothing in them shows or acts.
TEST(WebPageText, ScriptsAndStylesEndOnlyAtTheirEndTag) {
  EXPECT_EQ(webPageText("<html><head><title>Tiere</title><script>if (a < b) { zeige(); }</script></head>"
                        "<body><ol><li>Fuchs<li>Igel<li>Eule</ol></body></html>"),
            "Tiere" + para + "1. Fuchs" + crlf + "2. Igel" + crlf + "3. Eule");
  const std::vector<Case> cases = {
      {"a < in a body script", body("a<script>if (x < 1) y();</script>b"), "ab"},
      {"tags in a script do nothing", body("a<script>s = '<p>' + '<br>' + '<title>x</title>';</script>b"), "ab"},
      {"a comment opener in a script hides nothing", body("a<script><!-- x();</script>b"), "ab"},
      {"a longer name is no end tag", body("a<script>s = '</scripts>';</script>b"), "ab"},
      {"the end tag in any case, with a blank", body("a<SCRIPT>x()</ScRiPt >b"), "ab"},
      {"a start tag broken after its name", body("a<script\ntype=\"text/javascript\">x = 1;</script>b"), "ab"},
      {"a style in the body shows nothing", body("a<style>p > b { color: red; }</style>b"), "ab"},
      {"a < in a style", body("<style>a[title<\"x\"] { }</style>Text"), "Text"},
      {"a script without its end tag hides the rest", body("a<script>x < y; z"), "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// Blocks end the paragraph at their start and end tags, as <P> does, so the words of two
// blocks never meet; inline tags still join.
TEST(WebPageText, BlocksEndTheParagraph) {
  EXPECT_EQ(webPageText(body(QString::fromUtf8("<p>Der Fuchs schläft.</p><h2>Der Igel</h2><p>Der Igel frisst Käfer.</p>"
                                               "<div>Die Eule ruft.</div><blockquote>Ein Zitat</blockquote>"))),
            QString::fromUtf8("Der Fuchs schläft.") + para + "Der Igel" + para +
                QString::fromUtf8("Der Igel frisst Käfer.") + para + "Die Eule ruft." + para + "Ein Zitat");
  const QStringList blocks = {"h1",      "H2",         "h3",     "h4",     "h5",  "h6",    "div",  "BLOCKQUOTE",
                              "section", "article",    "header", "footer", "nav", "aside", "main", "address",
                              "figure",  "figcaption", "pre",    "dl",     "DT",  "dd",    "form", "fieldset"};
  for (const QString& b : blocks)
    EXPECT_EQ(webPageText(body("a<" + b + " class=\"x\">b</" + b + ">c")), "a" + para + "b" + para + "c")
        << b.toStdString();
  const std::vector<Case> cases = {
      {"a rule", body("a<hr>b<HR/>c<hr class=x>d"), "a" + para + "b" + para + "c" + para + "d"},
      {"a name broken by a line", body("a<div\nclass=\"x\">b</div\n>c"), "a" + para + "b" + para + "c"},
      {"the end of p", body("<p>a</p>b"), "a" + para + "b"},
      // The row's line starts where the table's paragraph end left the text, with no
      // empty line of the row's own; a long row's cells each take a line, rows one apart.
      {"a table, and the text after it", body("a<table><tr><td>b</td><td>c</td></tr></table>d"),
       "a" + para + "b   c" + para + "d"},
      {"a table of long rows after a paragraph",
       body("<p>a</p><table><tr><td>" + QString(40, u'x') + "<td>" + QString(30, u'y') + "<tr><td>" +
            QString(70, u'z') + "</table>"),
       "a" + para + QString(40, u'x') + crlf + QString(30, u'y') + crlf + crlf + QString(70, u'z')},
      {"inline tags join", body("Ki<span>nder</span>garten <em>und</em>"), "Kindergarten und"},
      {"names that only begin like a block's", body("a<head>b<divi>c<pref>d<hr-x>e"), "abcde"},
      {"no empty line before the text or after it", body("<div><h1>a</h1></div>\n<footer></footer>"), "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// White space that the layout leaves out next to tags still parts two words on one line; it
// gives way to a line break, and writes nothing inside a comment or script or at either end.
TEST(WebPageText, WhiteSpaceBetweenTagsPartsWords) {
  const std::vector<Case> cases = {
      {"between two tags", body("<b>fett</b> <i>kursiv</i>"), "fett kursiv"},
      {"a line break between two tags", body("<a href=x>Start</a>\n<a href=y>Natur</a>"), "Start Natur"},
      {"a line break before text", body("Das ist <b>wichtig</b>\nund gut."), "Das ist wichtig und gut."},
      {"before a reference", body("<b>Tee</b>\n&amp; Kuchen"), "Tee & Kuchen"},
      {"a blank already written", body("a <b>\n<i>b"), "a b"},
      {"gives way to a line break", body("a</b>\n<br>b"), "a" + crlf + "b"},
      {"gives way to the paragraph", body("<p>a</p>\n<p>b</p>\n"), "a" + para + "b"},
      {"gives way to a table cell", body("<table><tr><td>a</td>\n<td>b</td></tr></table>"), "a   b"},
      {"gives way to a list item", body("<ul>\n<li>a</li>\n<li>b</li>\n</ul>"), "1. a" + crlf + "2. b"},
      {"not at the start", body("\n<div>\n<b>a</b>"), "a"},
      {"not at the end", body("a</b>\n</body>\n"), "a"},
      {"inside a comment", body("a<!--\nx-->b"), "ab"},
      {"inside a script", body("a<script>\nx()</script>b"), "ab"},
      {"before a comment", body("a</b>\n<!-- x -->b"), "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// A page need not hold a BODY tag: its body begins after "</head>", or at the first tag or
// text that does not belong in a head.
TEST(WebPageText, BodyBeginsWhereABrowserBeginsIt) {
  const std::vector<Case> cases = {
      {"a minified page",
       "<!doctype html><meta charset=utf-8><title>Laterne</title><h1>Laternen basteln</h1><p>Wir basteln "
       "heute.</p><ol><li>Eins<li>Zwei</ol>",
       "Laterne" + para + "Laternen basteln" + para + "Wir basteln heute." + para + "1. Eins" + crlf + "2. Zwei"},
      {"paragraphs without html or body", "<html><p>Hallo</p><p>Welt</p></html>", "Hallo" + para + "Welt"},
      {"after the head's end", "<html><head><title>T</title></head>\nText", "T" + para + "Text"},
      {"text alone", "Nur Text", "Nur Text"},
      {"head tags and white space write nothing",
       "<?xml version=\"1.0\"?>\n<html>\n <head>\n  <meta charset=\"utf-8\"><link rel=icon href=x.png>\n  "
       "<base href=x><style>p { }</style><script>s()</script>\n  Wort",
       "Wort"},
      {"a comment in the head is a comment", "<head><!-- <body> Notiz --></head><p>Text", "Text"},
      {"an inline tag begins the body", "<title>T</title><b>fett</b> und mehr", "T" + para + "fett und mehr"},
      {"a reference begins the body", "<meta charset=utf-8>&auml;u&szlig;ern", QString::fromUtf8("äußern")},
      {"a head with white space only", "<html>\n<head>\n<title>T</title>\n</head>\n", "T" + para},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// A "<" not followed by a letter, "/", "!" or "?" is text, as browsers read it.
TEST(WebPageText, ALessThanSignThatOpensNoTagIsText) {
  const std::vector<Case> cases = {
      {"sums on a worksheet", body("<p>3 < 5 und 7 > 2. 12 <= 15 ist wahr. Ende</p>"),
       "3 < 5 und 7 > 2. 12 <= 15 ist wahr. Ende"},
      {"before a digit, a sign or the end", body("a<1 b<-c <"), "a<1 b<-c <"},
      {"in the title", "<title>1 < 2</title><body>x", "1 < 2" + para + "x"},
      {"in a table cell", body("<table><tr><td>1 < 2</td><td>b</td></tr></table>"), "1 < 2   b"},
      {"a tag still follows", body("x < <b>y</b>"), "x < y"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// Each list counts its own items; an inner list's end returns to the outer list's count.
TEST(WebPageText, NestedListsKeepTheirOwnCount) {
  const QString steps = webPageText(body("<ol><li>A<ol><li>a1<li>a2</ol><li>B<li>C</ol>"));
  EXPECT_EQ(steps, "1. A" + para + "1. a1" + crlf + "2. a2" + para + "2. B" + crlf + "3. C");
  const std::vector<Case> cases = {
      {"an OL inside a UL", body("<ul><li>x<ol><li>y</ol><li>z</ul>"), "1. x" + para + "1. y" + para + "2. z"},
      {"the outer end closes the inner list", body("<ol><li>a<ul><li>b</ol><li>c"),
       "1. a" + para + "1. b" + para + QString(QChar(0x2022)) + " c"},
      {"an end without its list changes nothing", body("<ul><li>a</ol><li>b</ul>"), "1. a" + crlf + "2. b"},
      {"a new list counts from one", body("<ol><li>a</ol><ol><li>b</ol>"), "1. a" + para + "1. b"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// A tag is known by its name whatever white space follows it: a line break or a tab after
// the name acts as a blank does.
TEST(WebPageText, EveryTagIsKnownByItsNameWhateverWhiteSpaceFollows) {
  for (const char* tag : {"p", "li", "tr", "td", "th", "ol", "ul", "option", "br", "table", "div", "pre", "title"}) {
    const QString page = "<body>Eins<table><tr><td>a<" + QString::fromLatin1(tag) + "%1class=\"x\">Zwei</" +
                         QString::fromLatin1(tag) + "%1>Drei</td></tr></table></body>";
    const QString withBlank = webPageText(page.arg(QChar(u' ')));
    for (const QChar white : {u'\n', u'\t', u'\r', u'\f'})
      EXPECT_EQ(webPageText(page.arg(white)), withBlank) << tag << " " << int(white.unicode());
  }
  EXPECT_EQ(webPageText("<body\nclass=x>Eins<p\nclass=\"x\">Zwei"), "Eins" + para + "Zwei");
  EXPECT_EQ(webPageText(body("<script\ttype=x>a()</script\n>b<style\n>c</style>")), "b");
  // A longer name is another tag.
  EXPECT_EQ(webPageText(body("a<pa>b<lix>c<trx>d<tablet>e<bodyx>f")), "abcdef");
}

// What a browser never shows stays out: templates, an iframe's fallback text, an inline
// picture's title and description (which is not the page's title either). PRE keeps its
// line breaks and blanks.
TEST(WebPageText, WhatABrowserNeverShowsStaysOut) {
  const std::vector<Case> cases = {
      {"a template", body("a<template><p>Vorlage</p> x</template>b"), "ab"},
      {"nested templates", body("a<template>x<template>y</template>z</template>b"), "ab"},
      {"a template's white space", body("a <template>\n x\n</template>\nb"), "a b"},
      {"a script in a template holding its end", body("a<template><script>s='</template>'</script>x</template>b"),
       "ab"},
      {"a template in the head", "<head><template><p>x</template></head><body>b", "b"},
      {"an iframe's fallback", body("a<iframe src=\"karte.html\">Dein Browser zeigt keine <b>Rahmen</b>.</iframe>b"),
       "ab"},
      {"an inline picture's title and description",
       "<title>Schule</title><body><svg viewBox=\"0 0 9 9\"><title>Logo der Schule</title><desc>Ein Baum</desc>"
       "<path d=\"M0 0\"/></svg>Willkommen</body>",
       "Schule" + para + "Willkommen"},
      {"an icon is not the page's title", body("<a href=x><svg><title>Pfeil</title></svg>Weiter</a>"), "Weiter"},
      {"after the picture titles count again", "<body><svg><title>x</title></svg><svg/><title>T</title>y",
       "T" + para + "y"},
      {"noembed and noframes", body("a<noembed>x</noembed><noframes>y</noframes>b"), "ab"},
      {"pre keeps its lines",
       body(QString::fromUtf8("<p>Maße:</p><pre>\nBreite: 7 cm\nHöhe:  20 cm\r\nLoch:\t4 cm</pre>Fertig")),
       QString::fromUtf8("Maße:") + para + "Breite: 7 cm" + crlf + QString::fromUtf8("Höhe:  20 cm") + crlf +
           "Loch:\t4 cm" + para + "Fertig"},
      {"white space outside pre folds again", body("<pre>a  b</pre>c  d"), "a  b" + para + "c d"},
      {"a listing is a pre block", body("x<listing>a  b</listing>c  d"), "x" + para + "a  b" + para + "c d"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// Comments end where a browser's tokenizer ends them: at once for "<!-->" and "<!--->", at the
// first "-->" or "--!>", not at "-- >". Declarations, processing instructions and "</"
// without a letter are comments up to the first ">", quotes or not.
TEST(WebPageText, CommentsEndWhereABrowserEndsThem) {
  const std::vector<Case> cases = {
      {"a comment ending in \"--!>\"", body("<p>Haus</p><!-- a --!><p>Baum</p><p>Maus</p>"),
       "Haus" + para + "Baum" + para + "Maus"},
      {"\"<!-->\" ends at once", body("a<!-->b<!-- x -->c"), "abc"},
      {"\"<!--->\" ends at once", body("a<!--->b<!-- x -->c"), "abc"},
      {"\"-- >\" does not end it", body("a<!-- x -- >b -->c"), "ac"},
      {"dashes before the end", body("a<!--x--->b<!--x----!>c<!--!>-->d<!---->e"), "abcde"},
      {"a comment opener inside a comment", body("a<!-- <!-- x -->b"), "ab"},
      {"declarations and processing instructions", body("Haus<!foo>Baum<?xml version=\"1.0\" ?>Maus"), "HausBaumMaus"},
      {"end tags without a letter", body("Haus</ 3>Baum</>Maus"), "HausBaumMaus"},
      {"no quotes in a comment", body("<p>Haus</ p x=\"a>b\">Igel"), "Hausb\">Igel"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// XMP and PLAINTEXT show their text as written and a title holding tags shows them; a text
// field shows its text on lines of its own, its references decoded; what these show is not
// replaced again (a written "&amp;" stays, as a browser shows it), also where a table's text
// moves before it. An old page's script, hidden in a comment from browsers without scripts,
// ends where a browser ends it, not in the middle of its code.
TEST(WebPageText, RawTextEndsWhereABrowserEndsIt) {
  const std::vector<Case> cases = {
      {"xmp: tags and references as written, blanks kept",
       body("a<xmp>x &hearts; &amp; &nbsp;%20&quot;<b>y</b>\n  z</xmp><p>b"),
       "a" + para + "x &hearts; &amp; &nbsp;%20&quot;<b>y</b>" + crlf + "  z" + para + "b"},
      {"plaintext runs to the page's end", "<body>a<plaintext>x &amp;auml; <b>y</b></plaintext>\nz",
       "a" + para + "x &amp;auml; <b>y</b></plaintext>" + crlf + "z"},
      {"the list still runs around raw text", body("a&amp;amp;b<xmp>&amp;</xmp>c&amp;auml;"),
       "a&b" + para + "&amp;" + para + QString::fromUtf8("cä")},
      {"raw text in a table after moved text", body("<table><tr><td><xmp>&amp;</xmp></td></tr>Haus&amp;amp;</table>"),
       "Haus&" + crlf + "&amp;"},
      {"a title holding tags", "<title>Haus <b>Maus</b> &amp; Igel</title><p>Text",
       "Haus <b>Maus</b> & Igel" + para + "Text"},
      {"a title without its end tag", "<title>Haus <p>Maus", "Haus <p>Maus" + para},
      {"a text field", body("a<textarea>x &amp; <b>y</b></textarea>b"), "a" + crlf + "x & <b>y</b>" + crlf + "b"},
      {"a text field's lines", body("a<textarea>\nx &amp;amp;\n  y</textarea>b"),
       "a" + crlf + "x &amp;" + crlf + "  y" + crlf + "b"},
      {"xmp inside pre: pre keeps its blanks after it", body("<pre>a<xmp>x</xmp>  b\n c</pre>d"),
       "a" + para + "x" + para + "  b" + crlf + " c" + para + "d"},
      {"hidden raw text", body("a<div hidden><xmp></div></xmp>Haus</div>Igel"), "aIgel"},
      {"an old script writing a script",
       body("a<script><!-- document.write(\"<script>x()</script>\"); --></script>Igel"), "aIgel"},
      {"its end tag inside the comment ends it", body("a<script><!-- s = '</script>'; Haus --></script>Igel"),
       "a'; Haus -->Igel"},
      {"the comment's end ends the script inside", body("a<script><!-- <script> x --> Maus</script>Igel"), "aIgel"},
      {"\"<!-->\" in a script", body("a<script><!--><script></script>Igel"), "aIgel"},
      {"a longer name opens no script", body("a<script><!-- <scripts> </script>Igel"), "aIgel"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// The page's declared character set decides how its bytes are read; a byte not valid in it
// shows as U+FFFD. Without a declaration the rule of every text file holds.
TEST(WebPageText, DeclaredCharsetDecides) {
  struct Bytes {
    const char* name;
    QByteArray page;
    QString expected;
  };
  const QByteArray utf8Word("f\xC3\xBCr \xE2\x80\x9ELaterne\xE2\x80\x9C");
  const QString word = QString::fromUtf8("für „Laterne“");
  const std::vector<Bytes> cases = {
      {"UTF-8 with one stray byte", "<meta charset=\"UTF-8\"><p>" + utf8Word + " \xFC</p>",
       word + QString::fromUtf8(" \uFFFD")},
      {"the Content-Type of http-equiv",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\"><p>" + utf8Word + "\x80",
       word + QChar(0xFFFD)},
      {"Windows-1252 declared", "<meta http-equiv=content-type content='text/html;charset=windows-1252'>f\xC3\xBC",
       QString::fromUtf8("fÃ¼")},
      {"Latin-1 is read as Windows-1252", "<meta charset=iso-8859-1>\x84Hallo\x93", QString::fromUtf8("„Hallo“")},
      {"ISO 8859-15", "<meta charset=\"iso-8859-15\">5 \xA4", QString::fromUtf8("5 €")},
      {"no declaration, not UTF-8",
       "<p>M\xFC"
       "he \x80",
       QString::fromUtf8("Mühe €")},
      {"no declaration, UTF-8", "<p>" + utf8Word, word},
      // The first declaration in the head decides wherever it stands there, one in the body
      // only in the page's first 1,024 bytes.
      {"in the head behind a long comment",
       "<html><head><title>Elternbrief</title>\n<!--" + QByteArray(1265, 'x') +
           "-->\n<meta charset=\"iso-8859-15\">\n</head><body><p>Ausflug: 89 \xA4</p>",
       QString::fromUtf8("Elternbrief") + para + QString::fromUtf8("Ausflug: 89 €")},
      {"in the body within the first 1,024 bytes", "<p>Hallo</p><meta charset=windows-1252>f\xC3\xBC",
       "Hallo" + para + QString::fromUtf8("fÃ¼")},
      {"in the body beyond them",
       "<body><p>Hallo</p><!--" + QByteArray(1030, 'x') + "--><meta charset=windows-1252>" + utf8Word,
       "Hallo" + para + word},
      {"after the head's end beyond them",
       "<head><!--" + QByteArray(1030, 'x') + "--></head><meta charset=windows-1252>" + utf8Word, word},
      {"after text, which begins the body, beyond them",
       "<head><title>T</title>Hallo <!--" + QByteArray(1030, 'x') + "--><meta charset=windows-1252>" + utf8Word,
       "T" + para + "Hallo " + word},
      {"a declaration in a comment", "<!-- <meta charset=windows-1252> -->" + utf8Word, word},
      {"after a comment ending in \"--!>\"", "<!-- Kopf --!><meta charset=windows-1252>f\xC3\xBC",
       QString::fromUtf8("fÃ¼")},
      {"a declaration in a script", "<head><script>s = '<meta charset=windows-1252>';</script></head>" + utf8Word,
       word},
      {"a declaration in a title", "<title>a <meta charset=windows-1252> b</title><body>" + utf8Word,
       "a <meta charset=windows-1252> b" + para + word},
      {"an attribute value that only holds the word", "<link title='x <meta charset=windows-1252 y'>" + utf8Word, word},
      {"content without http-equiv", "<meta content=\"text/html; charset=windows-1252\">" + utf8Word, word},
      {"an unknown set", "<meta charset=x-unbekannt>" + utf8Word, word},
      {"UTF-16 declared in ASCII bytes", "<meta charset=utf-16>" + utf8Word, word},
      {"a byte-order mark goes first", "\xEF\xBB\xBF<meta charset=windows-1252>" + utf8Word, word},
      {"UTF-16 with its byte-order mark", QByteArray("\xFF\xFE<\0p\0>\0\xFC\0", 10), QString::fromUtf8("ü")},
      // Every label a browser knows, where Qt's converter reads the set.
      {"Windows-1250",
       "<meta charset=windows-1250><p>\xA3\xF3"
       "d\x9F",
       QString::fromUtf8("Łódź")},
      {"ISO 8859-2 by another label",
       "<meta http-equiv=Content-Type content='text/html; charset=Latin2'>\xA3\xF3"
       "d\xBC",
       QString::fromUtf8("Łódź")},
      {"KOI8-R", "<meta charset=\"koi8-r\">\xCD\xC1\xCD\xC1", QString::fromUtf8("мама")},
      {"ISO 8859-9 is read as Windows-1254", "<meta charset=iso-8859-9>\x80\xD0", QString::fromUtf8("€Ğ")},
      {"x-user-defined is read as Windows-1252", "<meta charset=x-user-defined>\x80", QString::fromUtf8("€")},
      {"ISO 8859-16, which Qt does not read, by the program's table", "<meta charset=iso-8859-16>Bucure\xBAti",
       QString::fromUtf8("București")},
      {"an unknown label, then a known one", "<meta charset=x-unbekannt><meta charset=cp1250>\x9F",
       QString::fromUtf8("ź")},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(DecodePage(c.page)), c.expected) << c.name;
}

// Pages as teachers find them (a news article, a school's home page, an encyclopedia entry
// for children, with scripts holding "<" and ">", styles, comments, menus and headings): the
// word split offers the words a browser shows, no more, no fewer, none glued to another.
// NAME.browser.txt is Chromium's text of the page (pages/browsertext.sh makes it).
TEST(WebPageText, RealPagesGiveTheWordsABrowserShows) {
  const auto read = [](const QString& name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return kv::text::decode(f.readAll());
  };
  for (const char* page : {"nachrichten", "schule", "lexikon"}) {
    const QString text = webPageText(read(QString::fromLatin1(page) + ".html"));
    const QString shown = read(QString::fromLatin1(page) + ".browser.txt");
    ASSERT_FALSE(shown.isEmpty()) << page;
    EXPECT_EQ(splitWords(PrepareForSplit(text), 0), splitWords(PrepareForSplit(shown), 0)) << page << "\n"
                                                                                           << text.toStdString();
  }
}

namespace {
// Every word of a text in order, repeats included: the runs of letters.
QStringList wordSequence(const QString& text) {
  QStringList words;
  QString word;
  for (const QChar c : text + u' ') {
    if (c.isLetter()) {
      word += c;
    } else if (!word.isEmpty()) {
      words << word;
      word.clear();
    }
  }
  return words;
}
}  // namespace

// Pages that leave out the BODY tag, declare their character set (one with a stray byte),
// hold sums with "<", nested lists, inline picture icons, a template, an iframe and a PRE
// block, a cookie banner in a closed dialog, questions in closed details, a video with its
// fallback, references without ";", comments inside sentences and attributes holding ">":
// every word a browser shows, in its order, and no other. The page file is read as
// the window reads it.
TEST(WebPageText, PagesGiveEveryWordABrowserShowsInOrder) {
  const auto bytes = [](const QString& name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
  };
  QHash<QString, QString> texts;
  for (const char* page : {"laterne", "brief", "rechnen", "schulhaus", "newsletter", "gartenclub", "fragen", "igelfilm",
                           "alteseite", "bastelanleitung", "sternwarte"}) {
    const QString text = webPageText(DecodePage(bytes(QString::fromLatin1(page) + ".html")));
    const QString shown = QString::fromUtf8(bytes(QString::fromLatin1(page) + ".browser.txt"));
    ASSERT_FALSE(shown.isEmpty()) << page;
    EXPECT_EQ(wordSequence(text), wordSequence(shown)) << page << "\n" << text.toStdString();
    texts.insert(QString::fromLatin1(page), text);
  }
  EXPECT_TRUE(texts["laterne"].contains(QString::fromUtf8("Breite: 7 cm\r\nHöhe:   20 cm\r\nLoch:   4 cm")));
  EXPECT_TRUE(texts["laterne"].contains("1. Erst die Vorderseite" + crlf + "2. Dann die "))
      << texts["laterne"].toStdString();
  EXPECT_TRUE(texts["laterne"].contains(QString::fromUtf8("3. Hänge die Laterne")));
  EXPECT_TRUE(texts["brief"].simplified().contains(
      QString::fromUtf8("Kuchen für das Buffet mit. Der Eintritt kostet 2 \uFFFD pro")));
  EXPECT_TRUE(texts["rechnen"].contains("3 < 5 und 7 > 2. 12 <= 15 ist wahr. Ende"));
  EXPECT_TRUE(texts["rechnen"].contains("8 < 9   kleiner"));
  EXPECT_TRUE(texts["schulhaus"].startsWith("Grundschule am Bach" + para));
  EXPECT_TRUE(texts["newsletter"].contains(QString::fromUtf8("Wir üben das Einmaleins.")));
}

namespace {
// A small page's body beside the text Chromium shows of it (scripts off, `innerText`).
struct Shown {
  const char* name;
  QString body;
  QString browser;
};

// The converter's words of each page are Chromium's words, in order, none glued to another.
void expectTheBrowsersWords(const std::vector<Shown>& cases) {
  for (const Shown& c : cases) {
    const QString text = webPageText(body(c.body));
    EXPECT_EQ(wordSequence(text), wordSequence(c.browser)) << c.name << "\n" << text.toStdString();
  }
}
}  // namespace

// What a browser hides by HTML alone stays out: an element with the `hidden` attribute, the
// body of a closed `details` (its summary shows), a closed `dialog`, the fallback inside a
// video, an audio, a meter or a progress bar, and the brackets of ruby text.
TEST(WebPageText, WhatABrowserHidesStaysOut) {
  expectTheBrowsersWords({
      {"a hidden mobile menu",
       QString::fromUtf8("<p>Start</p><ul hidden><li>Mobiles Menü: Start, Tiere, Bücher, Rätsel</ul><p>Willkommen im "
                         "Zoo</p>"),
       "Start\n\nWillkommen im Zoo"},
      {"hidden inline elements", "Wir <span hidden>nicht </span>basteln <b hidden=hidden>heute</b>morgen.",
       "Wir basteln morgen."},
      {"a hidden element holding one of its own name", "<div hidden><div>innen</div>noch weg</div>da", "da"},
      {"a hidden item ended by the next", "<ul><li>Eins<li hidden>Zwei<li>Drei</ul>", "Eins\nDrei"},
      {"a closed details",
       "<details><summary>Wie alt wird ein Igel?</summary><p>Etwa sieben Jahre.</p></details><p>Weiter</p>",
       "Wie alt wird ein Igel?\n\nWeiter"},
      {"an open details", "<details open><summary>Frage</summary>Antwort</details>Ende", "Frage\nAntwort\nEnde"},
      {"a hidden word in the summary of a closed details",
       "<details><summary>Frage <span hidden>schl\u00e4ft</span>heute</summary>Antwort</details>", "Frage heute"},
      {"an open details inside a closed one",
       "<details><summary>A</summary><details open><summary>B</summary>C</details></details>D", "A\nD"},
      {"a closed and an open dialog",
       QString::fromUtf8("<dialog><p>Melde dich für unseren Newsletter an!</p><button>Schließen</button></dialog>"
                         "<p>Text</p><dialog open>Offen</dialog>"),
       "Text\n\nOffen"},
      {"the fallback of a video and an audio",
       "<video src=\"igel.mp4\" controls>Dein Browser kann dieses Video leider nicht abspielen.</video><p>Nach dem "
       "Film</p><audio><source src=a.ogg>Kein Ton</audio>",
       "Nach dem Film"},
      {"the fallback of a meter and a progress bar",
       "<p>Punkte: <meter value=\"6\" max=\"10\">6 von 10 Punkten</meter> gut</p><p>Fortschritt <progress value=3 "
       "max=5>3 von 5</progress> weiter</p>",
       "Punkte:  gut\n\nFortschritt  weiter"},
      {"ruby brackets",
       QString::fromUtf8("<ruby>蒲公英<rp>(</rp><rt>tanpopo</rt><rp>)</rp></ruby> Blume "
                         "<ruby>漢<rp>(<rt>kan<rp>)</ruby>"),
       QString::fromUtf8("蒲公英tanpopo Blume 漢kan")},
  });
  // Nothing of the hidden parts is written, and the page goes on where they end.
  EXPECT_EQ(webPageText(body("a<div hidden><p>x<br>y</p></div>b")), "ab");
  EXPECT_EQ(webPageText(body("a<img hidden src=x>b<li hidden>x<li hidden>y</li>c<br hidden>d")), "abcd");
}

// A comment is no text: the white space on either side counts as if it were not there.
TEST(WebPageText, ACommentBetweenWordsGluesNothing) {
  expectTheBrowsersWords({
      {"a comment before a blank", "Wir basteln<!-- Bild fehlt noch --> eine Laterne.", "Wir basteln eine Laterne."},
      {"comments on lines of their own, after a blank, inside a word",
       QString::fromUtf8("Der Igel<!--\n  Bild: igel.jpg\n-->\nschläft. Die Eule <!-- x -->ruft. Ein<!-- x -->horn"),
       QString::fromUtf8("Der Igel schläft. Die Eule ruft. Einhorn")},
  });
}

// A tag ends at the first ">" outside a quoted attribute value, in the text as in the
// measure of a table's row.
TEST(WebPageText, AGreaterThanSignInAQuotedValueEndsNoTag) {
  expectTheBrowsersWords({
      {"quoted values",
       "<a title=\"Seite 2 > Ende\">Weiter</a> <img alt=\"Igel > Maus\">Text <a title='a>b' "
       "href=x>Link</a>",
       "Weiter Text Link"},
      {"a quote inside an unquoted value, blanks around \"=\"",
       "<a href=x?a=\"c>d\">Link</a> <p class = \"x>y\" >Satz</p>", "d\">Link\n\nSatz"},
  });
  EXPECT_EQ(webPageText(body("<table><tr><td title=\"> " + QString(70, u'x') + "\">a</td><td>b</td></tr></table>")),
            "a   b");
}

// The legacy names browsers accept without ";" decode in the text, the longest that fits.
TEST(WebPageText, LegacyReferencesWithoutSemicolonDecode) {
  const QString refs =
      "Tom &amp Jerry, &copy 2024, Gr&uumlnde, 3 &lt 5, &notit; &notin; &AMP &Amp &ampx &kurzwort "
      "&#228x &#x41y";
  const QString chromium = QString::fromUtf8("Tom & Jerry, © 2024, Gründe, 3 < 5, ¬it; ∉ & &Amp &x &kurzwort äx Ay");
  expectTheBrowsersWords({{"legacy names and numbers without \";\"", refs, chromium}});
  EXPECT_EQ(webPageText(body(refs)), chromium);
  EXPECT_EQ(webPageText("<title>Tom &amp Jerry</title>" + body("x")), "Tom & Jerry" + para + "x");
}

// The end of a list box parts its last option from the text after it.
TEST(WebPageText, TextAfterAListBoxStartsALine) {
  expectTheBrowsersWords({
      {"text right after the box", QString::fromUtf8("<select><option>Rot<option>Gelb</select>Wähle eine Farbe aus."),
       QString::fromUtf8("Rot\nGelb\nWähle eine Farbe aus.")},
      {"a box inside a label",
       QString::fromUtf8("<label>Farbe <select name=f><option>Blau</option></select></label>"
                         "wählen"),
       QString::fromUtf8("Farbe \nBlau\nwählen")},
  });
}

// The marks an office suite's form fields leave in a page it saves (U+0004 and U+0005 around a
// field's text) and the other control characters that are no white space show nothing,
// neither a letter nor a blank, as Chromium draws them: "sieben." keeps its full stop, and a
// field's text its blanks. formularfelder.browser.txt holds them as Chromium's text does.
TEST(WebPageText, ControlCharactersShowAsABrowserDrawsThem) {
  const auto bytes = [](const char* name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
  };
  QString browser = QString::fromUtf8(bytes("formularfelder.browser.txt"));
  ASSERT_TRUE(browser.contains(QStringLiteral("sieben\u0004\u0005.")));
  browser.removeIf([](QChar c) { return c.unicode() < 32 && c != u'\n'; });
  EXPECT_EQ(webPageText(DecodePage(bytes("formularfelder.html"))).replace(crlf, QStringLiteral("\n")), browser);
  // In text a browser shows as written, and beside a blank or a line's end.
  EXPECT_EQ(webPageText(body(QStringLiteral("<xmp>sieben\u0004\u0005.</xmp>"))), QStringLiteral("sieben."));
  EXPECT_EQ(webPageText(body(QStringLiteral("a\u0001b \u000Bc\u001E \u0004d"))), QStringLiteral("ab c d"));
}

// Small pages made by tools/browser_pages.mjs (nested lists, tables, pre blocks, references,
// comments, bare "<", attributes, hidden elements; from seed 64 on also the blocks of the
// rendering rules, stray end tags and text in tables, formulas with annotations, numbered
// lists, option groups and NUL bytes) that once gave other words than Chromium, each beside
// Chromium's text: every word in order. The tool runs this test over pages of its
// own with KV_BROWSER_PAGES naming their folder; a page that differs is named in a line
// "differs: NAME".
TEST(WebPageText, GeneratedPagesGiveTheBrowsersWords) {
  const QByteArray folder = qgetenv("KV_BROWSER_PAGES");
  const QDir dir(folder.isEmpty() ? QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/generated")
                                  : QString::fromLocal8Bit(folder));
  const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(pages.isEmpty()) << dir.path().toStdString();
  int differ = 0;
  for (const QString& page : pages) {
    QFile html(dir.filePath(page));
    QFile shown(dir.filePath(QString(page).replace(QLatin1String(".html"), QLatin1String(".browser.txt"))));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly) && shown.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString text = webPageText(DecodePage(html.readAll()));
    if (wordSequence(text) == wordSequence(QString::fromUtf8(shown.readAll()))) continue;
    ++differ;
    ADD_FAILURE() << "differs: " << page.toStdString() << "\n" << text.toStdString();
  }
  std::printf("%d of %d pages give the browser's words\n", int(pages.size()) - differ, int(pages.size()));
}

TEST(WebPageText, UnclosedTagOrCommentEndsWithTheTextBefore) {
  EXPECT_EQ(webPageText(body("abc<i")), QStringLiteral("abc"));
  EXPECT_EQ(webPageText("<body>abc<br"), QStringLiteral("abc"));
  EXPECT_EQ(webPageText("<body>abc<!-- never closed <p> x"), QStringLiteral("abc"));
  // A tag on the very last character has nothing after it to act on.
  EXPECT_EQ(webPageText("<body>abc<br>"), QStringLiteral("abc"));
}

TEST(WebPageText, TitleReferencesDecodeAsTheBodysDo) {
  EXPECT_EQ(webPageText("<title>&quot;A&quot;&nbsp;B%20C &AUML;</title><body>x</body>"),
            QString::fromUtf8("\"A\"\u00a0B C Ä") + crlf + crlf + "x");
}

// Every reference a browser decodes gives its character, in the title as in the body;
// text that only looks like one stands as written.
TEST(WebPageText, EveryCharacterReferenceKeepsItsCharacter) {
  const QString refs =
      QStringLiteral("&#x41;pfel &#X42;irne &euro; &ndash; &bdquo;Hund&ldquo; &hellip; &quot;x&quot; &#8364; &#128;");
  const QString shown = QString::fromUtf8("Apfel Birne € – „Hund“ … \"x\" € €");
  EXPECT_EQ(webPageText("<title>" + refs + "</title><body>" + refs + "</body>"), shown + crlf + crlf + shown);
  const std::vector<Case> cases = {
      {"a long name", body("a&CounterClockwiseContourIntegral;b"), QString::fromUtf8("a∳b")},
      {"two characters of one name", body("&NotEqualTilde;"), QString::fromUtf8("\u2242\u0338")},
      {"beyond the first plane", body("&#x1F600;&#128512;"), QString::fromUtf8("😀😀")},
      {"an unknown name stands as written", body("&kurzwort; Salz & Pfeffer; Essig"),
       "&kurzwort; Salz & Pfeffer; Essig"},
      {"a number naming no character gives nothing", body("a&#x110000;&#55296;&#7;b"), "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

TEST(WebPageText, ShowsProgressAndHidesItAgain) {
  RecordingSink sink;
  const QString page = body(QString(200, u'a'));
  webPageText(page, QString(), &sink);
  EXPECT_EQ(sink.max, qRound(page.size() / 10.0));
  ASSERT_FALSE(sink.shown.empty());
  EXPECT_TRUE(sink.shown.front());
  EXPECT_FALSE(sink.shown.back());
  EXPECT_EQ(sink.values.back(), 100);  // refused: beyond the maximum; the bar keeps its value

  RecordingSink empty;
  EXPECT_EQ(webPageText(QString(), QString(), &empty), QString());
  EXPECT_EQ(empty.refused, 1 + 7);  // maximum 0 and the values beyond it
  EXPECT_EQ(empty.shown, (std::vector<bool>{true, false}));
}

// A window converts a page in pieces: tags, comments and references cut by a piece's end
// come out as from one pass, and the bar grows piece by piece and stays until the end.
// Whether the body showed any text: a title alone is none, and a frameset's text lies in
// other files.
TEST(WebPageText, TellsWhetherTheBodyShowsText) {
  const auto shows = [](const QString& page) {
    WebPageText conv(page);
    while (!conv.step()) {
    }
    conv.finish();
    return conv.content();
  };
  EXPECT_EQ(shows("<title>Klasse 3</title><frameset cols=\"20%,*\"><frame src=a.htm><frame src=b.htm></frameset>"
                  "<noframes>Kein Rahmen</noframes>"),
            PageContent::Frameset);
  EXPECT_EQ(shows("<title>Bilder</title><body><img src=a.png> <!-- Text --><div hidden>x</div>\n</body>"),
            PageContent::Nothing);
  EXPECT_EQ(shows(QString()), PageContent::Nothing);
  EXPECT_EQ(shows("<title>T</title><p>Igel</p>"), PageContent::Text);
}

TEST(WebPageText, ConvertsInStepsAsInOnePass) {
  const QString page =
      "<title>T&amp;uuml;r</title><body><p>Das &Auml;pfel<!-- x <p> --><b>chen</b>"
      "<table><tr><td>a<td>b</table><script>x()</script>&#x20AC; ende</body>";
  const QString whole = webPageText(page);
  for (int chars : {1, 2, 7, 100000}) {
    RecordingSink sink;
    WebPageText conv(page, &sink);
    int steps = 0;
    int lastValue = -1;
    bool grew = true;
    while (!conv.step(chars)) {
      ++steps;
      grew = grew && sink.value_ >= lastValue;
      lastValue = sink.value_;
    }
    EXPECT_TRUE(grew) << chars;
    EXPECT_EQ(sink.shown, std::vector<bool>{true}) << chars;
    EXPECT_EQ(conv.finish(), whole) << chars;
    EXPECT_EQ(sink.shown, (std::vector<bool>{true, false})) << chars;
    EXPECT_EQ(steps > 0, chars < page.size()) << chars;
  }
}

// A page written as XML is made in the conversion's steps: in pieces of any size it gives
// what reading it whole gives, and a page whose entities cannot be read gives none.
TEST(WebPageText, APageWrittenAsXmlConvertsInStepsAsInOnePass) {
  const QByteArray page =
      "<?xml version=\"1.0\"?><!DOCTYPE html [<!ENTITY t \"<b>Ku&#776;rbis</b> &w;\"><!ENTITY w \"und &amp; "
      "Wo&#776;rter\">]><html><body><p>&t;<!-- &t; --><![CDATA[<&t;>]]>&t;<br/>&w;&unbekannt;</p></body></html>";
  const QString whole = webPageText(XmlPageText(page).value_or(QString()), QString(), nullptr, PageRules::Xml);
  ASSERT_TRUE(whole.contains(QString::fromUtf8("Kürbis und & Wörter"))) << whole.toStdString();
  for (int chars : {1, 3, 50, 100000}) {
    WebPageText conv(std::make_unique<XmlPage>(page));
    while (!conv.step(chars)) {
    }
    EXPECT_EQ(conv.finish(), whole) << chars;
  }
  // An entity that refers to itself: the conversion ends without a text.
  WebPageText refused(std::make_unique<XmlPage>("<!DOCTYPE html [<!ENTITY a \"&a;\">]><p>x &a;</p>"));
  while (!refused.step(2)) {
  }
  EXPECT_EQ(refused.finish(), QString());
  EXPECT_EQ(refused.content(), PageContent::Unreadable);
}

// No step of a page's conversion takes more than a small share of the whole, whatever stage
// it reaches: a page of words, the same with its umlauts taken apart, a page written as XML
// whose entities make its text. Each step's processor time, in the same run.
TEST(WebPageText, NoStepOfAConversionTakesMoreThanASmallShare) {
  const auto seconds = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  const QString line = QString::fromUtf8("Kürbis Überfluss &amp; Mäuse Nüsse Bäume Vögel<br>\n");
  const QString body = line.repeated(1 << 20 >> 6);
  const QByteArray xml = "<!DOCTYPE html [<!ENTITY z \"" + line.toUtf8().replace("<br>", "<br/>") +
                         "\">]><html><body><p>" + QByteArray("&z;").repeated(1 << 20 >> 6) + "</p></body></html>";
  struct Page {
    const char* name;
    std::function<std::unique_ptr<WebPageText>()> make;
  };
  const std::vector<Page> pages = {
      {"words", [&] { return std::make_unique<WebPageText>("<html><body><p>" + body); }},
      {"umlauts taken apart",
       [&] {
         // Taken apart line by line: Qt takes a long text apart in time that grows with its square.
         return std::make_unique<WebPageText>("<html><body><p>" +
                                              line.normalized(QString::NormalizationForm_D).repeated(1 << 20 >> 6));
       }},
      {"entities", [&] { return std::make_unique<WebPageText>(std::make_unique<XmlPage>(xml)); }},
  };
  for (const Page& p : pages) {
    // The least share of three conversions: a step that the machine (its memory, another
    // process) stretches once does not count, a step that is long every time does.
    double share = 1;
    for (int round = 0; round < 3; ++round) {
      const std::unique_ptr<WebPageText> conv = p.make();
      double longest = 0, total = 0;
      for (bool done = false; !done;) {
        const double started = seconds();
        done = conv->step();
        const double took = seconds() - started;
        longest = std::max(longest, took);
        total += took;
      }
      EXPECT_GT(conv->finish().size(), 1 << 19) << p.name;
      share = std::min(share, longest / total);
    }
    // Before, the last step alone (the replacement list and composing over the whole text) took
    // about half of a page's time.
    EXPECT_LT(share, 1.0 / 8) << p.name;
  }
}

TEST(WebPageText, OutputFileHoldsTheScanBeforeReplacement) {
  QTemporaryDir dir;
  const QString file = dir.filePath("out.txt");
  EXPECT_EQ(webPageText("<title>&amp;quot;T</title><body>x</body>", file), "'T" + crlf + crlf + "x");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "&quot;T" + crlf + crlf + "x" + crlf);
}

TEST(HtmlEntities, DecodesNamesAndNumbers) {
  struct E {
    const char* name;
    QString expected;
  };
  const std::vector<E> cases = {
      {"", ""},
      {"#", ""},
      {"#228", QString::fromUtf8("ä")},
      {"228", QString::fromUtf8("ä")},
      {"#65", "A"},
      {"#0", ""},
      {"#9", "\t"},
      {"#129", ""},
      {"#128", QString::fromUtf8("€")},
      {"#8364", QString::fromUtf8("€")},
      {"#x41", "A"},
      {"#X20ac", QString::fromUtf8("€")},
      {"#x", ""},
      {"#xD800", ""},
      {"auml", QString::fromUtf8("ä")},
      {"Auml", QString::fromUtf8("Ä")},
      {"AUML", QString::fromUtf8("Ä")},
      {"NBSP", QString(QChar(0xA0))},
      {"QUOT", "\""},
      {"quot", "\""},
      {"euro", QString::fromUtf8("€")},
      {"hellip", QString::fromUtf8("…")},
      {"ndash", QString::fromUtf8("–")},
      {"bdquo", QString::fromUtf8("„")},
      {"ldquo", QString::fromUtf8("“")},
      {"Euro", ""},
      {"kurzwort", ""},
      {"SZLIG", QString::fromUtf8("ß")},
      {"times", QString::fromUtf8("×")},
      {"iquest", QString::fromUtf8("¿")},
      {"thorn", QString::fromUtf8("þ")},
      {"THORN", QString::fromUtf8("Þ")},
      {"amp", "&"},
      {"lt", "<"},
      {"gt", ">"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeCharacterReference(QString::fromUtf8(c.name)).value_or(QString()), c.expected) << c.name;
}

TEST(HtmlEntities, ReplacementListCases) {
  EXPECT_EQ(ApplyReplacementList("&quot;x&quot;"), "'x'");
  EXPECT_EQ(ApplyReplacementList("a&nbsp;b"), "a b");
  EXPECT_EQ(ApplyReplacementList("a%20b"), "a b");
  EXPECT_EQ(ApplyReplacementList("&AUML;"), QString::fromUtf8("Ä"));
  EXPECT_EQ(ApplyReplacementList("&amp;auml;"), QString::fromUtf8("ä"));
  EXPECT_EQ(ApplyReplacementList("&#38;"), "#38;");
  EXPECT_EQ(ApplyReplacementList("&amp;amp;"), "&amp;");
}

// The one-pass form must give what the list gives item by item, for any text.
TEST(HtmlEntities, OnePassAgreesWithTheListItemByItem) {
  const QStringList pieces = {"&",      "amp;",    "&amp;", "auml;", "Auml;",   "&AElig;",
                              "#",      "&#",      "%20",   "%2",    "0",       "quot;",
                              "&QUOT;", ";",       "x",     " ",     "&szlig;", "nbsp;",
                              "&yuml;", "&THORN;", "lt;",   "gt;",   "&Ouml",   QString::fromUtf8("ä")};
  QRandomGenerator gen(42);
  for (int round = 0; round < 3000; ++round) {
    QString s;
    const int n = int(gen.bounded(12));
    for (int k = 0; k < n; ++k) s += pieces[int(gen.bounded(int(pieces.size())))];
    ASSERT_EQ(ApplyReplacementList(s), ApplyReplacementListItemByItem(s)) << s.toStdString();
  }
}

// The list the conversion applies is the list: an entry added to it is applied, by the
// few-pass form as by the item-by-item form, wherever it stands.
TEST(HtmlEntities, AnEntryAddedToTheListIsApplied) {
  std::vector<Replacement> list = ReplacementList();
  list.push_back({"&euro;", QString::fromUtf8("€"), QString()});
  // In front, and its replacement makes a match for items after it.
  list.insert(list.begin(), Replacement{"&apos;", "&auml;", QString()});
  EXPECT_EQ(ApplyReplacementList("5 &EURO; &apos;", list), QString::fromUtf8("5 € ä"));
  EXPECT_EQ(ApplyReplacementListItemByItem("5 &EURO; &apos;", list), QString::fromUtf8("5 € ä"));
  EXPECT_EQ(ApplyReplacementList("5 &euro; &apos;"), "5 &euro; &apos;");  // not in the shipped list

  const QStringList pieces = {"&",     "amp;",  "&amp;",  "auml;",   "&apos;",
                              "apos;", "euro;", "&EURO;", "#",       "&#",
                              "%20",   ";",     "x",      "&szlig;", QString::fromUtf8("ä")};
  // 2000 texts of up to 10 pieces, 25 to a call: no item spans a line break, so each line of a
  // call is replaced on its own and a difference is reported by its line.
  QRandomGenerator gen(7);
  for (int call = 0; call < 80; ++call) {
    QStringList texts;
    for (int round = 0; round < 25; ++round) {
      QString s;
      const int n = int(gen.bounded(10));
      for (int k = 0; k < n; ++k) s += pieces[int(gen.bounded(int(pieces.size())))];
      texts << s;
    }
    const QStringList fewPasses = ApplyReplacementList(texts.join(u'\n'), list).split(u'\n');
    const QStringList itemByItem = ApplyReplacementListItemByItem(texts.join(u'\n'), list).split(u'\n');
    ASSERT_EQ(fewPasses.size(), texts.size());
    ASSERT_EQ(itemByItem.size(), texts.size());
    for (qsizetype k = 0; k < texts.size(); ++k) ASSERT_EQ(fewPasses[k], itemByItem[k]) << texts[k].toStdString();
  }
}

// Old word-list pages leave out "</td>" and "</tr>", as HTML allows: each row is laid out on
// its own whatever end tags the page writes.
TEST(WebPageText, RowsWithoutEndTagsAreLaidOutAsRowsWithThem) {
  const QString longCell = QString(40, u'x');
  struct Rows {
    const char* name;
    QString cellEnd, rowEnd;
  };
  const QString expected = "a   b" + crlf + longCell + "   c" + crlf + crlf + longCell + crlf + longCell;
  for (const Rows& r : {Rows{"both end tags", "</td>", "</tr>"}, Rows{"no </td>", "", "</tr>"},
                        Rows{"no </tr>", "</td>", ""}, Rows{"neither", "", ""}}) {
    const QString row1 = "<tr><td>a" + r.cellEnd + "<td>b" + r.cellEnd + r.rowEnd;
    const QString row2 = "<tr><td>" + longCell + r.cellEnd + "<td>c" + r.cellEnd + r.rowEnd;
    const QString row3 = "<tr><td>" + longCell + r.cellEnd + "<td>" + longCell + r.cellEnd + r.rowEnd;
    EXPECT_EQ(webPageText(body("<table>" + row1 + row2 + row3 + "</table>")), expected) << r.name;
  }
}

// Each row is measured once: a long page of rows without end tags converts in about the time
// of its size, not of its size squared (at this size the squared cost takes minutes).
TEST(WebPageText, ALongTableWithoutEndTagsConvertsQuickly) {
  QString rows;
  for (int i = 0; i < 20000; ++i) rows += QStringLiteral("<tr><td>Wort%1<td>Bedeutung\n").arg(i);
  const QString page = body("<table>" + rows + "</table>");
  // Processor time, which a busy machine does not stretch: linear, this takes well under a
  // second even with sanitizers; the cost itself is measured in bench/stemgame_bench.cpp.
  const std::clock_t started = std::clock();
  const QString text = webPageText(page);
  EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 30.0) << "about 600 KB";
  EXPECT_TRUE(text.contains(QStringLiteral("Wort19999   Bedeutung")));
}

// Pages made of what keeps a comment, a raw text or the search for the declared character set
// open (runs of "<!--", of "-- >", of scripts opened inside an old script's comment, of
// titles, of heads full of comments) convert in about the time of a page of words of the
// same size: each character is read a bounded number of times. Processor time, which a busy
// machine does not stretch; read as often as it is opened, such a page would take minutes.
TEST(WebPageText, PagesThatKeepCommentsAndRawTextOpenConvertInLinearTime) {
  constexpr int kChars = 400000;
  const auto run = [](const char* unit, const char* end = "") {
    const QByteArray u(unit);
    return u.repeated(kChars / int(u.size())) + end;
  };
  const auto seconds = [](const QByteArray& page) {
    const std::clock_t started = std::clock();
    const QString text = webPageText(DecodePage(page));
    return std::make_pair(double(std::clock() - started) / CLOCKS_PER_SEC, text);
  };
  struct Shape {
    const char* name;
    QByteArray page;
  };
  const std::vector<Shape> shapes = {
      {"comment openers", "<body>Haus" + run("<!--", "-->Maus")},
      {"almost comment ends", "<body>Haus<!--" + run("-- >", "-->Maus")},
      {"bang endings in the head", "<head>" + run("<!--x--!>", "<meta charset=utf-8></head><body>Maus")},
      {"declarations without an end", "<body>Haus" + run("<!x")},
      {"end tags without a letter", "<body>Haus" + run("</ ", ">Maus")},
      {"scripts in an old script's comment", "<body>Haus<script>" + run("<!--<script>", "</script>Maus")},
      {"script ends in an old script's comment", "<body>Haus<script><!--<script>" + run("</script>", "-->Maus")},
      {"titles", run("<title>", "</title>Maus")},
      {"titles in the head", "<head>" + run("<title></title>", "</head>Maus")},
      {"xmp openers", "<body>Haus<xmp>" + run("<xmp>")},
  };
  const double twin = seconds("<body>" + run("Haus Maus ")).first;
  for (const Shape& s : shapes) {
    const auto [took, text] = seconds(s.page);
    EXPECT_LT(took, 4 * twin + 0.25) << s.name << ": its twin of words took " << twin << " s";
    EXPECT_TRUE(text.startsWith(QLatin1String("Haus")) || text.endsWith(QLatin1String("Maus"))) << s.name;
  }
}

// A reversed list still open when a tag that never ends follows (an unclosed quoted value, a
// run of "<b ", an unclosed comment or declaration) is counted in one pass, as the rest of the
// page is read: within a small multiple of the processor time of a page of words of the same
// size, measured in the same run. Read again from every "<", such a page held the window for
// the square of its size.
TEST(WebPageText, AReversedListBeforeATagThatNeverEndsConvertsInLinearTime) {
  constexpr int kChars = 120000;
  const auto run = [](const char* unit) {
    const QString u = QString::fromUtf8(unit);
    return u.repeated(kChars / int(u.size()));
  };
  const auto seconds = [](const QString& page) {
    const std::clock_t started = std::clock();
    const QString text = webPageText(page);
    return std::make_pair(double(std::clock() - started) / CLOCKS_PER_SEC, text);
  };
  const QString list = QStringLiteral("<body><ol reversed><li>Haus<li>Maus");
  struct Shape {
    const char* name;
    QString page;
  };
  const std::vector<Shape> shapes = {
      {"an unclosed quoted value", list + "<p title=\"" + run("Wort <li>Igel ")},
      {"a run of \"<b \"", list + run("<b ")},
      {"quoted values over two open lists", list + "<ol reversed><p title=\"" + run("<a x=\" Wort ")},
      {"an unclosed comment", list + "<!--" + run("<li>Wort ")},
      {"an unclosed declaration", list + "<!" + run("Wort <li ")},
  };
  const double twin = seconds("<body>" + run("Haus Maus ")).first;
  for (const Shape& s : shapes) {
    const auto [took, text] = seconds(s.page);
    EXPECT_LT(took, 4 * twin + 0.25) << s.name << ": its twin of words took " << twin << " s";
    EXPECT_TRUE(text.startsWith("2. Haus" + crlf + "1. Maus")) << s.name << ": " << text.left(40).toStdString();
  }
}

// A page full of numbers that name no character writes one log line, not one per reference.
TEST(WebPageText, EntitiesWithoutACharacterAreLoggedOnce) {
  QTemporaryDir dir;
  const QString logFile = dir.filePath("errors.log");
  kv::log::setPath(logFile);
  kv::log::setEnabled(true);
  const QString text = webPageText(body(QStringLiteral("a&#x110000;").repeated(1000) + "&#55296;"));
  kv::log::setEnabled(false);
  kv::log::setPath(QString());
  EXPECT_EQ(text, QStringLiteral("a").repeated(1000));
  QFile f(logFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("HTMLSpecChar2ASCII"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("1001"))) << lines[0].toStdString();
}

// A text saved by Windows' Notepad as "Unicode" (UTF-16 with a byte-order mark) is text,
// though every ASCII character of it holds a zero byte; a zero character still is not.
TEST(TextFiles, Utf16WithItsByteOrderMarkIsText) {
  const QString words = QString::fromUtf8("Hausaufgabe für Montag\r\n");
  QByteArray le("\xFF\xFE");
  for (const QChar c : words) {
    le += char(c.unicode() & 0xFF);
    le += char(c.unicode() >> 8);
  }
  EXPECT_TRUE(IsReadableText(le));
  EXPECT_EQ(kv::text::decode(le), words);
  EXPECT_FALSE(IsReadableText(le + QByteArray("\0\0", 2)));
  EXPECT_FALSE(IsReadableText(QByteArray("Haus\0", 5)));
}

// A file is judged text or not by all of it, 64 KB at a time as by its start: binary bytes
// after a page of text refuse it, while control characters as rare as a text may hold them
// (one in a hundred of a piece, one Ctrl-Z at the end of a DOS file) do not.
TEST(TextFiles, BinaryAnywhereIsNoText) {
  QByteArray words;
  while (words.size() < 200 * 1024)
    words +=
        "Der Fuchs springt \xC3\xBC"
        "ber den Zaun.\r\n";
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : QString::fromUtf8(words)) {
    utf16 += char(c.unicode() & 0xFF);
    utf16 += char(c.unicode() >> 8);
  }
  QByteArray sparse = words;
  for (qsizetype i = 0; i < sparse.size(); i += 200) sparse[i] = '\x1B';
  QByteArray dense = words;
  for (qsizetype i = 150 * 1024; i < 150 * 1024 + 8000; i += 5) dense[i] = '\x02';
  struct Case {
    const char* name;
    QByteArray bytes;
    bool text;
  };
  const Case cases[] = {
      {"words", words, true},
      {"words, one NUL far on", words.left(100 * 1024) + '\0' + words.mid(100 * 1024), false},
      {"words, then controls", words + QByteArray(2000, '\x01'), false},
      {"words, one control in 200", sparse, true},
      {"words, a stretch of controls far on", dense, false},
      {"words, then a Ctrl-Z", words + '\x1A', true},
      {"UTF-16 words", utf16, true},
      {"UTF-16 words, then a zero character", utf16 + QByteArray(2, '\0') + utf16.mid(2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReadableText(c.bytes), c.text) << c.name;
}

// The elements the HTML rendering rules display as blocks, list items or table parts break
// the line as a browser breaks it (beside Chromium's text of each); an end tag whose element
// is not open ends nothing, as in a browser.
TEST(WebPageText, TheBlocksOfTheRenderingRulesBreakLines) {
  expectTheBrowsersWords({
      {"center", "Haus<center>Maus</center>Igel", "Haus\nMaus\nIgel"},
      {"a legend", "Haus<fieldset><legend>Tiere</legend>Igel</fieldset>", "Haus\nTiere\nIgel"},
      {"an option group outside a box", "Haus<optgroup label=x>Maus</optgroup>Igel", "Haus\nMaus\nIgel"},
      {"menu and dir", "Haus<menu><li>Maus<li>Igel</menu>Fuchs<dir><li>Eule</dir>Wald",
       "Haus\nMaus\nIgel\nFuchs\nEule\nWald"},
      {"a hidden item ended by the end of dir or menu",
       "<dir><li>Haus<li hidden>Maus</dir>Igel<menu><li hidden>Fuchs</menu>Eule<p hidden>Wald<dir><li>Blume</dir>",
       "Haus\nIgel\nEule\nBlume"},
      {"search and hgroup", "Haus<search>Maus</search>Igel<hgroup>Fuchs</hgroup>Eule", "Haus\nMaus\nIgel\nFuchs\nEule"},
      {"the end of xmp", "Haus<xmp>Maus</xmp>Igel", "Haus\nMaus\nIgel"},
      {"an end tag of br", "Haus</br>Maus", "Haus\nMaus"},
      {"the texts of an inline picture", "Haus<svg><text>Maus</text><text>Igel</text></svg>Fuchs",
       "Haus\nMaus\nIgel\nFuchs"},
      {"a caption", "Haus<table><caption>Maus</caption><tr><td>Igel</td></tr></table>", "Haus\nMaus\nIgel"},
      {"text before a table's first row joins the text before the table",
       "Haus<table>Maus<tr><td>Igel</td></tr></table>Fuchs", "HausMaus\nIgel\nFuchs"},
      {"text after a cell or row goes before the table",
       "Igel <table><tr><td>Haus</td>Maus<td>Fuchs</td></tr> Eule</table>", "Igel Maus Eule\nHaus\tFuchs"},
      {"text outside the cells of a table in a cell",
       "<table><tr><td>a<table><tr><td>b</td>Haus</table>c</td>Maus</table>", "Maus\naHaus\nb\nc"},
      {"a table ends an open paragraph", "Haus<p>Maus<table>Igel<tr><td>Fuchs</td></tr></table>",
       "Haus\n\nMaus\n\nIgel\nFuchs"},
      {"the end of an item", "Haus<ul><li>Maus</li>Igel</ul>", "Haus\nMaus\nIgel"},
      {"stray end tags end nothing", "Haus</div>Maus</h2>Igel</search>Fuchs</li>Eule", "HausMausIgelFuchsEule"},
      {"an end tag of another list", "<menu><li>Haus</ul>Maus</menu>", "HausMaus"},
      {"a stray end of p is an empty paragraph", "Haus</p>Maus", "Haus\n\nMaus"},
      {"a table's parts outside a table", "Haus<tr><td>Maus</td></tr>Igel<caption>Fuchs</caption>Eule<th>Wald",
       "HausMausIgelFuchsEuleWald"},
  });
  const std::vector<Case> cases = {
      {"center's lines", body("Haus<center>Maus</center>Igel"), "Haus" + crlf + "Maus" + crlf + "Igel"},
      {"a title inside the body", body("Haus<title>Maus</title>Igel"), "Haus" + para + "Maus" + para + "Igel"},
      {"text after a cell goes before the table", body("<table><tr><td>Haus</td>Maus<td>Igel</td></tr></table>"),
       "Maus" + crlf + "Haus   Igel"},
      {"text after a cell, after the title",
       "<title>Igel</title>" + body("<table><tr>Haus <td>Maus</td></tr> Fuchs</table>"),
       "Igel" + para + "Haus Fuchs" + para + "Maus"},
      {"text after a row, after a paragraph", body("<p>Igel</p><table><tr><td>Haus</td></tr>Maus</table>Fuchs"),
       "Igel" + para + "Maus" + para + "Haus" + para + "Fuchs"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
  // A text area is a box of its own on the line: the words before and after it stand apart.
  const QString area = webPageText(body("Haus<textarea>Maus Igel</textarea>Fuchs"));
  EXPECT_TRUE(area.startsWith("Haus" + crlf) && area.endsWith(crlf + "Fuchs")) << area.toStdString();
}

// A formula shows its first child alone: its annotations (the TeX source an encyclopedia
// writes beside it, content markup) stay out; elsewhere such a name is an unknown element.
TEST(WebPageText, AFormulasAnnotationsStayOut) {
  const std::vector<Case> cases = {
      {"the TeX source",
       body(QString::fromUtf8("Es gilt <math><semantics><mrow><mn>5</mn><mo>⋅</mo><mn>1000</mn><mo>=</mo><mn>5000</mn>"
                              "</mrow><annotation encoding=\"application/x-tex\">{\\displaystyle 5\\cdot 1000=5000}"
                              "</annotation></semantics></math>. Weiter")),
       QString::fromUtf8("Es gilt 5⋅1000=5000. Weiter")},
      {"content markup and a second annotation",
       body("<math><semantics><mi>ab</mi><annotation-xml encoding=\"MathML-Content\"><ci>Maus</ci></annotation-xml>"
            "<annotation>Igel</annotation></semantics></math> und"),
       "ab und"},
      {"an empty annotation written as XML", body("<math><semantics><mi>ab</mi><annotation/></semantics></math> Haus"),
       "ab Haus"},
      {"outside a formula", body("Haus<annotation>Maus</annotation>"), "HausMaus"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// Lists are numbered as a browser numbers them: from `start`, downwards when `reversed`
// (from the number of the list's own items where no start is given), an item's `value`
// giving its number and those after it counting on.
TEST(WebPageText, ListsNumberAsABrowserNumbers) {
  const std::vector<Case> cases = {
      {"start", body("<ol start=\"4\"><li>a<li>b</ol>"), "4. a" + crlf + "5. b"},
      {"start read as HTML reads an integer", body("<ol start=\" 3x\"><li>a</ol><ol start=x><li>b</ol>"),
       "3. a" + para + "1. b"},
      {"a start below one", body("<ol start=-1><li>a<li>b<li>c</ol>"), "-1. a" + crlf + "0. b" + crlf + "1. c"},
      {"reversed", body("<ol reversed><li>a<li>b<li>c</ol>"), "3. a" + crlf + "2. b" + crlf + "1. c"},
      {"reversed from a start", body("<OL REVERSED START=10><li>a<li>b</ol>"), "10. a" + crlf + "9. b"},
      {"a value", body("<ol><li value=7>a<li>b<li value=\"2\">c<li>d</ol>"),
       "7. a" + crlf + "8. b" + crlf + "2. c" + crlf + "3. d"},
      {"a value in a reversed list", body("<ol reversed><li value=5>a<li>b</ol>"), "5. a" + crlf + "4. b"},
      {"reversed, with a list inside", body("<ol reversed><li>a<ol><li>x<li>y<li>z</ol><li>b</ol>"),
       "2. a" + para + "1. x" + crlf + "2. y" + crlf + "3. z" + para + "1. b"},
      {"reversed inside reversed", body("<ol reversed><li>a<ol reversed><li>x<li>y</ol><li>b<li>c</ol>"),
       "3. a" + para + "2. x" + crlf + "1. y" + para + "2. b" + crlf + "1. c"},
      {"items in comments and scripts are no items",
       body("<ol reversed><li>a<!-- <li>x --><script>s = '<li>';</script><li>b</ol>"), "2. a" + crlf + "1. b"},
      {"a reversed list left open", body("<ol reversed><li>a<li>b"), "2. a" + crlf + "1. b"},
      // A tag the page ends in is no tag, nor is anything after its "<".
      {"items in a tag left open are no items", body("<ol reversed><li>a<li>b<p title=\"<li>x<li>y"),
       "2. a" + crlf + "1. b"},
      {"an unordered list ignores value", body("<ul><li value=9>a<li>b</ul>"), "1. a" + crlf + "2. b"},
      // A reversed list counts the items the page shows in it, as Chromium does: an end tag of
      // a list not open ends nothing, and what a template holds or the page hides is no item.
      {"a reversed list after a stray end tag", body("<ol reversed><li>Fuchs<li>Hase</ul><li>Igel</ol>"),
       "3. Fuchs" + crlf + "2. Hase" + crlf + "1. Igel"},
      {"a reversed list with an item in a template",
       body("<ol reversed><li>Fuchs<template><li>X</template><li>Hase<li>Igel</ol>"),
       "3. Fuchs" + crlf + "2. Hase" + crlf + "1. Igel"},
      {"a reversed list with a hidden item", body("<ol reversed><li>Fuchs<li hidden>X<li>Hase</ol>"),
       "2. Fuchs" + crlf + "1. Hase"},
      {"a value among a reversed list's items", body("<ol reversed><li>a<li value=5>b<li>c</ol>"),
       "3. a" + crlf + "5. b" + crlf + "4. c"},
      // Its numbers go where its items stand, also where a table's text moves before them
      // and raw text kept as written follows them.
      {"a reversed list in a table with text outside its cells",
       body("<table><tr><td><ol reversed><li>a<li>b</ol></td>Haus</table>"), "Haus" + crlf + "2. a" + crlf + "1. b"},
      {"raw text in a reversed list's item", body("<ol reversed><li>a<li><xmp>&amp;</xmp>x&amp;amp;</ol>"),
       "2. a" + para + "1. &amp;" + para + "x&"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// A list's `type` numbers its items with letters or Roman numerals as a browser's markers
// do; where those have no sign for a number (0 and below, Roman beyond 3999), the number.
TEST(WebPageText, ListsNumberByTheirType) {
  const std::vector<Case> cases = {
      {"small letters", body("<ol type=\"a\"><li>a<li>b<li>c</ol>"), "a. a" + crlf + "b. b" + crlf + "c. c"},
      {"capitals beyond Z", body("<ol type=A start=26><li>a<li>b<li>c</ol>"), "Z. a" + crlf + "AA. b" + crlf + "AB. c"},
      {"small Roman numerals", body("<ol type=i start=3><li>a<li>b<li>c</ol>"),
       "iii. a" + crlf + "iv. b" + crlf + "v. c"},
      {"capital Roman numerals", body("<ol type=I start=1999><li>a</ol>"), "MCMXCIX. a"},
      {"reversed letters", body("<ol type=a reversed><li>a<li>b</ol>"), "b. a" + crlf + "a. b"},
      {"no letter for nought", body("<ol type=a start=0><li>a<li>b</ol>"), "0. a" + crlf + "a. b"},
      {"no numeral beyond 3999", body("<ol type=I start=3999><li>a<li>b</ol>"), "MMMCMXCIX. a" + crlf + "4000. b"},
      {"an unknown type counts in numbers", body("<ol type=b><li>a</ol><ol type=1><li>b</ol>"), "1. a" + para + "1. b"},
      {"a list inside keeps its own type", body("<ol type=I><li>a<ol type=a><li>x</ol><li>b</ol>"),
       "I. a" + para + "a. x" + para + "II. b"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// A list box's options stand on lines of their own, and so does what follows the box, a
// blank before it included; the line it asks for counts with the paragraph after it.
TEST(WebPageText, TheTextAfterAListBoxStandsOnItsOwnLine) {
  const std::vector<Case> cases = {
      {"a blank after the box",
       body(QString::fromUtf8("<p>Farbe: <select><option>Rot<option>Gelb</select> wählen</p><p>Weiter</p>")),
       "Farbe: " + crlf + "\tRot" + crlf + "\tGelb" + crlf + QString::fromUtf8(" wählen") + para + "Weiter"},
      {"a paragraph after the box", body("<p><select><option>Rot</select></p><p>Weiter</p>"),
       crlf + "\tRot" + para + "Weiter"},
      {"option groups",
       body(QString::fromUtf8("<select><optgroup label=Obst><option>Apfel<option>Birne</optgroup><optgroup "
                              "label=Gemüse><option>Lauch</select>Weiter")),
       crlf + "\tApfel" + crlf + "\tBirne" + crlf + "\tLauch" + crlf + "Weiter"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
}

// The line and paragraph ends that blocks ask for count together as a browser's text counts
// them: the largest is written, the line ends already written counted, none at either end.
TEST(WebPageText, EmptyLinesAreCountedAsABrowserCountsThem) {
  const std::vector<Case> cases = {
      {"paragraphs in items", body("<ul><li><p>Igel</p></li><li><p>Fuchs</p></li></ul>"),
       "1. Igel" + para + "2. Fuchs"},
      {"a list after a heading, a paragraph after the list", body("<h2>Tiere</h2><ul><li>Igel</ul><p>Fuchs"),
       "Tiere" + para + "1. Igel" + para + "Fuchs"},
      {"a line break ending a block", body("<div>Igel<br></div><div>Fuchs</div>"), "Igel" + para + "Fuchs"},
      {"a list at the start and the end", body("<ol><li>Igel</ol>"), "1. Igel"},
      {"an item without text keeps its number", body("<ol><li><li>Igel</ol>"), "1. " + crlf + "2. Igel"},
      {"the last item without text", body("<ol><li>Igel<li></ol><p>Fuchs"), "1. Igel" + crlf + "2. " + para + "Fuchs"},
      {"an ended item without text", body("<ol><li></li>Igel</ol>"), "1. " + crlf + "Igel"},
      {"a paragraph after a list box's line", body("<select><option>Rot</select><p>Weiter"),
       crlf + "\tRot" + para + "Weiter"},
      {"a line end before the first paragraph", "<body>\n<p>Igel</p>\n<p>Fuchs</p>", "Igel" + para + "Fuchs"},
      {"a list after a line end", "<body>\r\n<ol>\n<li>\n<p>Igel</ol>", "1. Igel"},
      {"each line break counts", body("Haus<br><br>Maus<br>\n<br>\n<br>Igel"),
       "Haus" + para + "Maus" + para + crlf + "Igel"},
  };
  for (const auto& c : cases) EXPECT_EQ(webPageText(c.page), c.expected) << c.name;
  // Real pages as teachers find them (their lists, headings, items holding paragraphs): never
  // two empty lines in a row, where a browser shows none.
  for (const char* page : {"nachrichten", "schule", "lexikon", "laterne", "fragen", "schulhaus", "sternwarte"}) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + QString::fromLatin1(page) + ".html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
    const QString text = webPageText(DecodePage(f.readAll()));
    EXPECT_FALSE(text.contains(para + crlf)) << page << "\n" << text.toStdString();
  }
}

// A browser drops a NUL in a page's text.
TEST(WebPageText, ANulInTheTextIsDropped) {
  EXPECT_EQ(webPageText(body(QStringLiteral("Ha") + QChar(0) + QStringLiteral("us"))), "Haus");
}

// Lists nested thousands deep, reversed ones read ahead, and as many end tags of lists not
// open convert in about the time of the page's size (each reversed list read ahead on its
// own, or each end tag searched through the open lists, would take minutes).
TEST(WebPageText, DeepListsConvertQuickly) {
  const QString page = body(QStringLiteral("<ol reversed><li>Wort").repeated(20000) +
                            QStringLiteral("</ul>").repeated(20000) + QStringLiteral("</ol>").repeated(20000));
  const std::clock_t started = std::clock();
  const QString text = webPageText(page);
  EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 30.0) << "about 600 KB";
  EXPECT_TRUE(text.startsWith("1. Wort" + crlf + crlf + "1. Wort")) << text.left(100).toStdString();
}

// Tables nested thousands deep, each with text outside its cells, convert within a small
// multiple of the processor time of their twin, the same tables with that text in cells: the
// text moved before each table moves no more than the page's size in all (moved table by
// table, it takes many times as long, and the square of the page's size).
TEST(WebPageText, DeepTablesWithTextOutsideTheirCellsConvertQuickly) {
  const int levels = 80000;
  const auto seconds = [](const QString& page, QString* text) {
    const std::clock_t started = std::clock();
    *text = webPageText(page);
    return double(std::clock() - started) / CLOCKS_PER_SEC;
  };
  QString text, twinText;
  const double twin = seconds(body(QStringLiteral("<table><tr><td>Wort</td><td>Haus<td>").repeated(levels) +
                                   QStringLiteral("</table>").repeated(levels)),
                              &twinText);
  const double outside = seconds(body(QStringLiteral("<table><tr><td>Wort</td>Haus<td>").repeated(levels) +
                                      QStringLiteral("</table>").repeated(levels)),
                                 &text);
  EXPECT_LT(outside, 4 * twin + 0.5) << outside << " s against " << twin << " s";
  EXPECT_EQ(text.count(QStringLiteral("Haus")), levels);
  EXPECT_EQ(twinText.count(QStringLiteral("Haus")), levels);
}
