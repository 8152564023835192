#pragma once
// How a floating bar folds its buttons into rows: the narrowest shape that
// is no taller than the bar's own layout gives, so that a bar dragged out of
// its dock keeps its groups together instead of wrapping button by button.

#include <span>
#include <vector>

namespace vgp {

// One position of a bar. Plain separators start a group; the placeholders of
// controls are separators with a command id and stay inside their group.
struct BarItem {
  int width = 0;  // a separator's own width; other buttons take the bar's
  bool separator = false;
  bool hasCommand = true;
  bool hidden = false;
};

struct BarWrap {
  int width = 0;   // the widest row
  int height = 0;  // all rows
};

// Groups laid out in rows no wider than `wrapWidth`: a group that would pass
// it in a row that is not empty starts a new row without its leading
// separator, and each new row adds the button height + 6. A single group
// wider than the width still takes a row of its own.
BarWrap WrapBarItems(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int wrapWidth);

// Where each item goes when the groups are wrapped at `wrapWidth`, by the
// same rule: its row (counted from 0) and its left edge in the row. Hidden
// items and the leading separator of a wrapped row are not shown.
struct BarPlace {
  int row = 0;
  int x = 0;
  bool shown = true;
};
std::vector<BarPlace> PlaceBarItems(std::span<const BarItem> items, int buttonWidth, int wrapWidth);

// The narrowest shape whose rows are no taller than `height` (at least one
// row): the shape a floating bar takes when its top or bottom edge is dragged.
BarWrap WrapBarToHeight(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int height);

// The shape a floating bar takes when its side is dragged to `width`: the
// groups wrapped at that width, then narrowed as far as the rows allow.
BarWrap WrapBarToWidth(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int width);

// The floating bar's size: wrapped at the width of the bar's own layout
// (plus its borders), then narrowed a pixel at a time while the rows get
// neither taller nor wider than the width tried; borders taken off again.
BarWrap CalcDynamicLayoutSize(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int layoutWidth,
                              int layoutHeight, int borderWidth, int borderHeight);

}  // namespace vgp
