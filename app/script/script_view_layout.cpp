// Sizes, splitter limits and text-size steps of the script view.

#include "app/script/script_view_layout.h"

#include <algorithm>

namespace vgp {

namespace {
// Answers layout requests and limits the splitter by plain arithmetic on sizes, without touching a
// window. A stretched dock gets this constant as its free dimension.
constexpr int kUnbounded = 32767;
}

QSize CalcDynamicLayout(ScriptViewSizes& sizes, int length, uint32_t mode) {
  if (mode & (kLayoutHorizontalDock | kLayoutVerticalDock)) {
    if (!(mode & kLayoutStretch)) return sizes.docked;
    if (mode & kLayoutHorizontal) return QSize(kUnbounded, sizes.docked.height());
    return QSize(sizes.docked.width(), kUnbounded);
  }
  if (mode & kLayoutMruWidth) return sizes.floating;
  if (mode & kLayoutLengthY) {
    sizes.floating.setHeight(std::max(length, sizes.defaultSize.height()));
    return sizes.floating;
  }
  sizes.floating.setWidth(std::max(length, sizes.defaultSize.width()));
  return sizes.floating;
}

// With the comment from 10 to 60 and a list 100 high, moves stay within -32 and 64. The list's
// limit is applied last and wins if both cannot hold.
int LimitSplitterDelta(int delta, int editTop, int editBottom, int listHeight) {
  delta = std::max(delta, editTop - editBottom + kCommentMinimumHeight);
  delta = std::min(delta, listHeight - kStepListMinimumHeight);
  return delta;
}

}  // namespace vgp
