#pragma once
// What the converter and the character references share: one log line for the entities of a
// page that stand for no character. The references themselves are declared in htmltotext.h.

#include <QString>

namespace kv::stemgame::html_detail {

// The length of the longest name a character reference may have.
int longestEntityName();

// One line for `count` references without a character (none for 0): a page may hold millions.
void logOutOfRange(long long count);

// The longest legacy name that `text` begins with, as a browser reads "&copy 2024" or
// "&notit;" in a page's text: its length (0 for none) and, in `decoded`, its characters.
qsizetype legacyReference(QStringView text, QString* decoded);

}  // namespace kv::stemgame::html_detail
