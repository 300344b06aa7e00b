// Where a hidden element of a web page ends although its end tag is left out.
#include "stemgame/documents/htmlhiding.h"

#include "stemgame/documents/htmlscan.h"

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

bool Converter::hidesAfter(const HiderStep& step) const {
  switch (step.change) {
    case HiderStep::Push:
    case HiderStep::Set:
      return step.hider.hides();
    case HiderStep::Pop:
      return hiders_.size() > 1 && hiders_[hiders_.size() - 2].hides();
    case HiderStep::Keep:
      break;
  }
  return hiding();
}

void Converter::apply(const HiderStep& step) {
  if (step.change == HiderStep::Pop) hiders_.pop_back();
  if (step.change == HiderStep::Push) hiders_.push_back(step.hider);
  if (step.change == HiderStep::Set) hiders_.back() = step.hider;
}

HiderStep Converter::startsHiding(const QString& text, const TagName& name, HiderStep::Change change) const {
  if (name.closing || text.startsWith(u'!') || text.startsWith(u'?')) return {};
  if (svgDepth_ > 0) {
    // An inline picture's description is for programs, as its title (raw text) is.
    if (!name.is(QLatin1String("DESC")) || text.endsWith(u'/')) return {};
    return {change, Hider{name.name.toString(), 1, 0, false, false, false}, false};
  }
  const bool closedDetails = name.is(QLatin1String("DETAILS")) && !hasAttribute(text, QLatin1String("open"));
  // A formula's annotations (its TeX source, its content markup) are for programs: a browser
  // shows a formula's first child alone.
  const bool annotation = mathDepth_ > 0 && isAnyOf(name, {"ANNOTATION", "ANNOTATION-XML"});
  const bool hidden = hasAttribute(text, QLatin1String("hidden")) ||
                      (name.is(QLatin1String("DIALOG")) && !hasAttribute(text, QLatin1String("open"))) ||
                      isAnyOf(name, {"VIDEO", "AUDIO", "RP", "METER", "PROGRESS"}) || annotation;
  if (!hidden && !closedDetails) return {};
  if (isVoid(name) || (annotation && text.endsWith(u'/'))) return {HiderStep::Keep, Hider(), false};
  // A closed details lays out as a block and shows its summary; the rest was never laid out.
  return {change, Hider{name.name.toString(), 1, 0, !hidden, false, false}, !hidden};
}

HiderStep Converter::hiderStep(const QString& text, const TagName& name) const {
  if (hiders_.empty()) return startsHiding(text, name, HiderStep::Push);
  Hider h = hiders_.back();
  if (h.inSummary) {
    if (!name.closing || !name.is(QLatin1String("SUMMARY"))) return startsHiding(text, name, HiderStep::Push);
    h.inSummary = false;
    return {HiderStep::Set, h, true};
  }
  if (endsWithoutEndTag(h, name)) {
    HiderStep next = startsHiding(text, name, HiderStep::Set);
    if (next.change == HiderStep::Keep) next.change = HiderStep::Pop;
    return next;
  }
  if (text::equalsAsciiNoCase(name.name, h.name)) {
    if (!name.closing) {
      ++h.depth;
      return {HiderStep::Set, h, false};
    }
    if (--h.depth > 0) return {HiderStep::Set, h, false};
    // The end of a closed details ends its block; other hidden elements were never laid out.
    return {HiderStep::Pop, Hider(), h.details};
  }
  if (isContainer(name)) {
    h.containers += name.closing ? (h.containers > 0 ? -1 : 0) : 1;
    return {HiderStep::Set, h, false};
  }
  // A closed details shows its first summary.
  if (h.details && h.depth == 1 && h.containers == 0 && !h.summarySeen && !name.closing &&
      name.is(QLatin1String("SUMMARY"))) {
    h.summarySeen = h.inSummary = true;
    return {HiderStep::Set, h, true};
  }
  return {HiderStep::Keep, h, false};
}

}  // namespace kv::stemgame::html_detail
