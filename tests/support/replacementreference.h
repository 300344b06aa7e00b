// The web-page converter's replacement list applied as it reads: one item after the other,
// each over the whole text. It is the measure the few-pass form in the program must agree
// with; tests, the benchmark and the fuzz target compare the two.
#pragma once

#include "platform/textcodec.h"
#include "stemgame/documents/htmlentities.h"

#include <vector>

namespace kv::stemgame {

inline QString ApplyReplacementListItemByItem(const QString& text,
                                              const std::vector<Replacement>& list = ReplacementList()) {
  QString s = text;
  for (const Replacement& r : list) {
    if (r.find.isEmpty()) continue;
    // Every occurrence, left to right, not overlapping; a match holding no capital letter
    // takes the small letter where the item has a capital form.
    QString out;
    qsizetype from = 0;
    for (qsizetype at; (at = s.indexOf(r.find, from, Qt::CaseInsensitive)) >= 0; from = at + r.find.size()) {
      const QString written = s.mid(at, r.find.size());
      out += QStringView(s).mid(from, at - from);
      out += r.putCapital.isEmpty() || StrEqualBinary(written, text::lcase(written)) ? r.put : r.putCapital;
    }
    if (from == 0) continue;
    out += QStringView(s).mid(from);
    s = out;
  }
  return s;
}

}  // namespace kv::stemgame
