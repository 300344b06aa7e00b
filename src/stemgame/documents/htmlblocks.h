#pragma once
// How the web-page converter lays out an element by its kind: blocks that end the paragraph,
// preformatted text, what may stand in a page's head, elements that hold nothing, and the
// containers of list items and cells.
#include "stemgame/documents/htmltags.h"

namespace kv::stemgame::html_detail {

// Elements whose start and end tags end the paragraph, so that the words of two blocks never
// meet ("Igel</h2><p>Der" is "Igel", an empty line, "Der"); "</p>" does the same.
bool isBlock(const TagName& tag);

// The other elements the HTML rendering rules display as blocks (a browser's text gives them a
// line of their own, no empty line): "Haus<center>Maus</center>" is "Haus", "Maus" on lines
// apart. A text area is a box of its own on the line, so its words stand apart too.
bool isLineBlock(const TagName& tag);

// Lists, each counting its own items: "menu" and "dir" are unordered lists as "ul" is.
bool isList(const TagName& tag);

// Blocks of preformatted text (blocks as well): PRE and its old kin. XMP and PLAINTEXT keep
// their blanks as the raw text they hold, not by this.
bool isPre(const TagName& tag);

// Until a tag that may not stand in a page's head (or text other than white space), the
// page's body has not begun.
bool startsBody(const TagName& tag);

// Elements that hold nothing: a hidden one hides nothing after it.
bool isVoid(const TagName& tag);

// The elements inside which a list item, a cell or the like belongs to that element.
bool isContainer(const TagName& tag);

}  // namespace kv::stemgame::html_detail
