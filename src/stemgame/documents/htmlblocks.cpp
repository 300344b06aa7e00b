// The kinds of element the web-page converter lays out apart: blocks, the head, elements that
// hold nothing and the containers of list items and cells. The blocks are those the HTML
// rendering rules display as blocks, list items or table parts.
#include "stemgame/documents/htmlblocks.h"

namespace kv::stemgame::html_detail {

bool isBlock(const TagName& tag) {
  return isAnyOf(tag, {"H1",      "H2",         "H3",     "H4",      "H5",      "H6",     "DIV",  "BLOCKQUOTE",
                       "SECTION", "ARTICLE",    "HEADER", "FOOTER",  "NAV",     "ASIDE",  "MAIN", "ADDRESS",
                       "FIGURE",  "FIGCAPTION", "PRE",    "LISTING", "HR",      "DL",     "DT",   "DD",
                       "FORM",    "FIELDSET",   "TABLE",  "DETAILS", "SUMMARY", "DIALOG", "XMP",  "PLAINTEXT"});
}

bool isLineBlock(const TagName& tag) {
  return isAnyOf(tag, {"CENTER", "LEGEND", "SEARCH", "HGROUP", "OPTGROUP", "CAPTION", "TEXTAREA"});
}

bool isList(const TagName& tag) { return isAnyOf(tag, {"UL", "OL", "MENU", "DIR"}); }

bool isPre(const TagName& tag) { return isAnyOf(tag, {"PRE", "LISTING"}); }

bool startsBody(const TagName& tag) {
  if (tag.closing) return isAnyOf(tag, {"HEAD", "BODY", "HTML", "BR"});
  // Declarations, comments and processing instructions ("<!doctype", "<!--", "<?xml").
  if (tag.name.startsWith(u'!') || tag.name.startsWith(u'?')) return false;
  // What may stand in a page's head.
  return !isAnyOf(tag, {"HTML", "HEAD", "TITLE", "META", "LINK", "BASE", "BASEFONT", "BGSOUND", "STYLE", "SCRIPT",
                        "NOSCRIPT", "TEMPLATE", "NOFRAMES"});
}

bool isVoid(const TagName& tag) {
  return isAnyOf(tag, {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "LINK", "META", "PARAM", "SOURCE",
                       "TRACK", "WBR", "KEYGEN"});
}

bool isContainer(const TagName& tag) {
  return isAnyOf(tag, {"UL", "OL", "MENU", "DIR", "DL", "SELECT", "DATALIST", "TABLE", "RUBY"});
}

}  // namespace kv::stemgame::html_detail
