/*
 * Hands three of the host's calls to the canvas's own functions: rebuilding the menus, counting
 * stem tiles and erasing a tile.
 */
#include "copying/copyinghost.h"

#include "canvas/canvasops.h"
#include "canvas/menus.h"
#include "canvas/tileedit.h"
#include "canvas/tilekind.h"

namespace kv {

void CopyingHost::CreateMenus() { kv::CreateMenus(); }

int CopyingHost::stemTileCount() const { return KindCount(KindStem); }

void CopyingHost::EraseSpecifiedTilvex(const QString& word) { kv::EraseSpecifiedTilvex(word); }

}  // namespace kv
