// Folding a bar's groups of buttons into rows.

#include "app/frame/bars/bar_wrap.h"

#include <algorithm>
#include <climits>

namespace vgp {

namespace {

// Folds a bar's items into rows without ever splitting a group. WrapBarItems measures the shape
// for a width, and PlaceBarItems gives the positions by the same rule, so the two must be changed
// together. The other functions look for a narrower shape by calling WrapBarItems again with one
// pixel less than the last width reached, until a limit is passed.
int ItemWidth(const BarItem& item, int buttonWidth) {
  if (item.hidden) return 0;
  return item.separator ? item.width : buttonWidth;
}

// A hidden separator still starts a group, though it takes no width.
bool StartsGroup(const BarItem& item) { return item.separator && !item.hasCommand; }

}  // namespace

// With buttons 20 wide and 22 high, two buttons, a separator of 8 and two more wrapped at 60 give
// groups of 40 and 48. As 88 passes 60, the second starts a row of 48 - 8 = 40, and the result is
// 40 by 50. No items give width 0 and one row's height.
BarWrap WrapBarItems(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int wrapWidth) {
  BarWrap wrap{0, buttonHeight};
  int row = 0;
  size_t i = 0;
  while (i < items.size()) {
    // One group: its leading separator (when it has one) and what follows up to the next.
    const int lead = StartsGroup(items[i]) ? ItemWidth(items[i], buttonWidth) : 0;
    int group = ItemWidth(items[i], buttonWidth);
    // The item at i is taken whatever it is, so each round moves on.
    size_t next = i + 1;
    for (; next < items.size() && !StartsGroup(items[next]); ++next) group += ItemWidth(items[next], buttonWidth);
    if (row > 0 && row + group > wrapWidth) {
      wrap.height += buttonHeight + 6;
      row = group - lead;
    } else {
      row += group;
    }
    wrap.width = std::max(wrap.width, row);
    i = next;
  }
  return wrap;
}

BarWrap CalcDynamicLayoutSize(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int layoutWidth,
                              int layoutHeight, int borderWidth, int borderHeight) {
  const int width = layoutWidth + borderWidth;
  const BarWrap first = WrapBarItems(items, buttonWidth, buttonHeight, width);
  const int height = std::max(layoutHeight + borderHeight, first.height);
  int current = first.width;
  while (current > 1) {
    const BarWrap narrower = WrapBarItems(items, buttonWidth, buttonHeight, current - 1);
    if (narrower.height > height || narrower.width > current - 1) break;
    // Going straight to the width reached skips widths that would give the same rows: in the
    // example of WrapBarItems, one row of 88 tried at 87 folds to 40 at once.
    current = narrower.width;
  }
  // The height is the limit the rows were held to, which can be more than the rows need.
  return {current - borderWidth, height - borderHeight};
}

std::vector<BarPlace> PlaceBarItems(std::span<const BarItem> items, int buttonWidth, int wrapWidth) {
  std::vector<BarPlace> places(items.size());
  int row = 0;
  int x = 0;
  size_t i = 0;
  while (i < items.size()) {
    int group = ItemWidth(items[i], buttonWidth);
    size_t next = i + 1;
    for (; next < items.size() && !StartsGroup(items[next]); ++next) group += ItemWidth(items[next], buttonWidth);
    size_t first = i;
    if (x > 0 && x + group > wrapWidth) {
      ++row;
      x = 0;
      if (StartsGroup(items[i])) {
        // The separator that would lead the new row is placed but not shown, and the item after it
        // starts at 0.
        places[i] = {row, 0, false};
        first = i + 1;
      }
    }
    for (size_t k = first; k < next; ++k) {
      places[k] = {row, x, !items[k].hidden};
      x += ItemWidth(items[k], buttonWidth);
    }
    i = next;
  }
  return places;
}

BarWrap WrapBarToHeight(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int height) {
  // An unlimited width gives a single row, which is also the answer when even that is taller than
  // the height.
  BarWrap best = WrapBarItems(items, buttonWidth, buttonHeight, INT_MAX);
  int current = best.width;
  while (current > 1) {
    const BarWrap narrower = WrapBarItems(items, buttonWidth, buttonHeight, current - 1);
    if (narrower.width > current - 1 || narrower.height > height) break;
    best = narrower;
    current = narrower.width;
  }
  return best;
}

BarWrap WrapBarToWidth(std::span<const BarItem> items, int buttonWidth, int buttonHeight, int width) {
  // A negative width counts as 0, which puts each group with any width on a row of its own.
  const BarWrap wrap = WrapBarItems(items, buttonWidth, buttonHeight, std::max(width, 0));
  return CalcDynamicLayoutSize(items, buttonWidth, buttonHeight, wrap.width, wrap.height, 0, 0);
}

}  // namespace vgp
