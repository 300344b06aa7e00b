// Where a hidden element of a web page ends although its end tag is left out.
#include "stemgame/documents/htmlhiding.h"

#include "stemgame/documents/htmlblocks.h"

namespace kv::stemgame::html_detail {

bool endsWithoutEndTag(const Hider& h, const TagName& tag) {
  const TagName hidden{false, h.name};
  if (h.containers > 0) return false;
  if (hidden.is(QLatin1String("LI"))) return tag.closing ? isList(tag) : tag.is(QLatin1String("LI"));
  if (isAnyOf(hidden, {"DT", "DD"})) return tag.closing ? tag.is(QLatin1String("DL")) : isAnyOf(tag, {"DT", "DD"});
  if (hidden.is(QLatin1String("OPTION")))
    return tag.closing ? isAnyOf(tag, {"SELECT", "DATALIST", "OPTGROUP"}) : isAnyOf(tag, {"OPTION", "OPTGROUP"});
  if (isAnyOf(hidden, {"RP", "RT"})) return tag.closing ? tag.is(QLatin1String("RUBY")) : isAnyOf(tag, {"RP", "RT"});
  if (hidden.is(QLatin1String("TR")))
    return tag.closing ? isAnyOf(tag, {"TABLE", "TBODY", "THEAD", "TFOOT"}) : tag.is(QLatin1String("TR"));
  if (isAnyOf(hidden, {"TD", "TH"}))
    return tag.closing ? isAnyOf(tag, {"TR", "TABLE"}) : isAnyOf(tag, {"TD", "TH", "TR"});
  if (hidden.is(QLatin1String("P")))
    return tag.closing ? isBlock(tag) && !tag.is(QLatin1String("P"))
                       : isBlock(tag) || isList(tag) || isAnyOf(tag, {"P", "LI"});
  return false;
}

}  // namespace kv::stemgame::html_detail
