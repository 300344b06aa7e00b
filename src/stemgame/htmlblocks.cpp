// The kinds of element the web-page converter lays out apart: blocks, the head, elements that
// hold nothing and the containers of list items and cells.
#include "stemgame/htmlblocks.h"

#include <algorithm>
#include <iterator>

namespace kv::stemgame::html_detail {

namespace {
// Elements whose start and end tags end the paragraph, so that the words of two blocks never
// meet ("Igel</h2><p>Der" is "Igel", an empty line, "Der"); "</p>" does the same.
const QLatin1String kBlocks[] = {
    QLatin1String("H1"),      QLatin1String("H2"),         QLatin1String("H3"),     QLatin1String("H4"),
    QLatin1String("H5"),      QLatin1String("H6"),         QLatin1String("DIV"),    QLatin1String("BLOCKQUOTE"),
    QLatin1String("SECTION"), QLatin1String("ARTICLE"),    QLatin1String("HEADER"), QLatin1String("FOOTER"),
    QLatin1String("NAV"),     QLatin1String("ASIDE"),      QLatin1String("MAIN"),   QLatin1String("ADDRESS"),
    QLatin1String("FIGURE"),  QLatin1String("FIGCAPTION"), QLatin1String("PRE"),    QLatin1String("LISTING"),
    QLatin1String("HR"),      QLatin1String("DL"),         QLatin1String("DT"),     QLatin1String("DD"),
    QLatin1String("FORM"),    QLatin1String("FIELDSET"),   QLatin1String("TABLE"),  QLatin1String("DETAILS"),
    QLatin1String("SUMMARY"), QLatin1String("DIALOG")};

// What may stand in a page's head: until a tag of another name, or text other than white
// space, the page's body has not begun.
const QLatin1String kHeadNames[] = {QLatin1String("HTML"),     QLatin1String("HEAD"),     QLatin1String("TITLE"),
                                    QLatin1String("META"),     QLatin1String("LINK"),     QLatin1String("BASE"),
                                    QLatin1String("BASEFONT"), QLatin1String("BGSOUND"),  QLatin1String("STYLE"),
                                    QLatin1String("SCRIPT"),   QLatin1String("NOSCRIPT"), QLatin1String("TEMPLATE"),
                                    QLatin1String("NOFRAMES")};

// Elements that hold nothing: a hidden one hides nothing after it.
const QLatin1String kVoidNames[] = {QLatin1String("AREA"),  QLatin1String("BASE"),  QLatin1String("BR"),
                                    QLatin1String("COL"),   QLatin1String("EMBED"), QLatin1String("HR"),
                                    QLatin1String("IMG"),   QLatin1String("INPUT"), QLatin1String("LINK"),
                                    QLatin1String("META"),  QLatin1String("PARAM"), QLatin1String("SOURCE"),
                                    QLatin1String("TRACK"), QLatin1String("WBR"),   QLatin1String("KEYGEN")};
}  // namespace

bool isBlock(const TagName& tag) {
  return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](QLatin1String b) { return tag.is(b); });
}

bool isPre(const TagName& tag) { return tag.is(QLatin1String("PRE")) || tag.is(QLatin1String("LISTING")); }

bool startsBody(const TagName& tag) {
  if (tag.closing)
    return tag.is(QLatin1String("HEAD")) || tag.is(QLatin1String("BODY")) || tag.is(QLatin1String("HTML")) ||
           tag.is(QLatin1String("BR"));
  // Declarations, comments and processing instructions ("<!doctype", "<!--", "<?xml").
  if (tag.name.startsWith(u'!') || tag.name.startsWith(u'?')) return false;
  return std::none_of(std::begin(kHeadNames), std::end(kHeadNames), [&](QLatin1String h) { return tag.is(h); });
}

bool isVoid(const TagName& tag) {
  return std::any_of(std::begin(kVoidNames), std::end(kVoidNames), [&](QLatin1String v) { return tag.is(v); });
}

bool isContainer(const TagName& tag) {
  return isAnyOf(tag, {"UL", "OL", "MENU", "DL", "SELECT", "DATALIST", "TABLE", "RUBY"});
}

}  // namespace kv::stemgame::html_detail
