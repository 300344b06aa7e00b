#include "copying/copyinghost.h"

#include "canvas/canvasops.h"
#include "canvas/menus.h"
#include "canvas/tileedit.h"
#include "canvas/tilekind.h"
#include "words/wordsstate.h"

namespace kv {

bool CopyingHost::kurzVokalMode() const { return wordsState().KurzVokalMode; }
bool CopyingHost::langVokalMode() const { return wordsState().LangVokalMode; }
void CopyingHost::setVowelModes(bool kurz, bool lang) {
  wordsState().KurzVokalMode = kurz;
  wordsState().LangVokalMode = lang;
}

void CopyingHost::CreateMenus() { kv::CreateMenus(); }

std::vector<copying::TileText> CopyingHost::tiles() const {
  std::vector<copying::TileText> out;
  for (const TileRef& t : canvasState().MorphemeColl) out.push_back({t->txt(), t->BGColor()});
  return out;
}

int CopyingHost::stemTileCount() const { return KindCount(KindStem); }

void CopyingHost::EraseSpecifiedTilvex(const QString& word) { kv::EraseSpecifiedTilvex(word); }

QString CopyingHost::stemListPath() const { return wordsState().TilvexListPath; }

}  // namespace kv
