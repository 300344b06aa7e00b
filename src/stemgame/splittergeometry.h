#pragma once
// The arithmetic of the stem game's splitter bar (`PanelSplitter`, panelsplitter.h): where the bar
// sits and how big the two panels are, apart from any window. All sizes are pixels.
#include <QRect>
#include <array>

namespace kv::stemgame {

// The arithmetic of the bar, apart from any window.
struct SplitterGeometry {
  int orientation = 1;  // 1: panels above and below; 2: side by side
  int position = 128;   // size of panel 1 along the split axis
  float proportion = 0.5f;
  bool keepProportion = false;
  int splitterSize = 4;
  std::array<int, 2> minimumSize{8, 8};    // 0 or less: no minimum
  std::array<int, 2> maximumSize{-1, -1};  // 0 or less: no maximum

  // Applies the limits in this order: maximum 2, maximum 1, minimum 2, minimum 1 (the minimum
  // of panel 1 wins over all). The position may end outside 0..extent.
  void clampPosition(int extent);
  // proportion = position / extent; a container without extent keeps the proportion (there
  // is nothing to measure it against).
  void updateProportion(int extent);
  // With keep proportion the position follows the proportion, then the limits.
  void resize(int extent);
  // The two panels in a container of width w and height h.
  std::array<QRect, 2> panels(int w, int h) const;
};

}  // namespace kv::stemgame
