#pragma once
// What the web-page converter leaves out because a browser hides it by HTML alone.
#include "stemgame/documents/htmltags.h"

#include <QString>

namespace kv::stemgame::html_detail {

// What a browser hides by HTML alone (CSS aside): an element with the `hidden` attribute, a
// closed dialog, the fallback inside a video, an audio, a meter or a progress bar (which draw
// themselves), ruby's brackets, an inline picture's description, and the body of a closed
// details but for its summary.
struct Hider {
  QString name;        // the element whose content is hidden
  int depth = 0;       // open elements of that name, itself among them; 0: nothing hidden
  int containers = 0;  // lists, tables and the like opened inside it
  bool details = false, summarySeen = false, inSummary = false;
  bool hides() const { return depth > 0 && !inSummary; }
};

// What a tag does to the hiders open (the innermost last: a hidden part inside the summary of
// a closed details stands above the details), and whether it acts as it does anywhere else.
struct HiderStep {
  enum Change { Keep, Push, Pop, Set } change = Keep;
  Hider hider;  // what Push and Set put on top
  bool acts = true;
};

// Elements whose end tag a page may leave out: the tag that ends such a hidden element
// without its end tag (the next item, or the end of the list around it).
bool endsWithoutEndTag(const Hider& h, const TagName& tag);

}  // namespace kv::stemgame::html_detail
