#pragma once
// Who holds the copyright of Kalvento and the licence it is given under, spelled once for
// every place the program names them (--version, the about box and the splash). The
// packaging names the same holder: .reuse/dep5, the AppStream metainfo and data/README.

namespace kv {

inline constexpr char kCopyrightHolder[] = "Die Kalvento-Entwickler";
inline constexpr char kCopyrightYears[] = "2026";

}  // namespace kv
