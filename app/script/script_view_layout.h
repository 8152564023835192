#pragma once
// The script view's sizes without a window: the size it answers its dock for
// each layout request (docked sizes never change by floating resizes), how
// far the splitter between comment and list may move, and the text-size
// repeat of the "+" and "-" buttons.

#include <QSize>
#include <cstdint>

namespace vgp {

// Layout requests, as a dock asks them.
enum ScriptLayoutMode : uint32_t {
  kLayoutStretch = 0x01,
  kLayoutHorizontal = 0x02,
  kLayoutMruWidth = 0x04,
  kLayoutHorizontalDock = 0x08,
  kLayoutVerticalDock = 0x10,
  kLayoutLengthY = 0x20,
};

struct ScriptViewSizes {
  QSize defaultSize;  // the template's
  QSize docked;
  QSize floating;
};

// The size for a request; a floating request stores the new floating size.
QSize CalcDynamicLayout(ScriptViewSizes& sizes, int length, uint32_t mode);

inline constexpr int kCommentMinimumHeight = 18;
inline constexpr int kStepListMinimumHeight = 36;
// The splitter's move limited so that the comment keeps 18 pixels and the
// list 36.
int LimitSplitterDelta(int delta, int editTop, int editBottom, int listHeight);

// How often a held "+" or "-" changes the text size once more.
inline constexpr int kTextSizeRepeatMs = 250;

}  // namespace vgp
