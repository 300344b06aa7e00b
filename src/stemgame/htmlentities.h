#pragma once
// What the converter and the character references share: one log line for the entities of a
// page that stand for no character. The references themselves are declared in htmltotext.h.

namespace kv::stemgame::html_detail {

// One line for `count` references without a character (none for 0): a page may hold millions.
void logOutOfRange(long long count);

}  // namespace kv::stemgame::html_detail
