#pragma once
// The numbers of an axis as laid-out styled text: the ten label templates
// parsed once and filled in place, the tick-label style, the sizes the axis
// reserves for its numbers, the layout kept in the label cache, and the
// screen rectangle of a number.

#include <cstdint>

#include "VGPCore/kinds/coordinates/axis_numbers.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

class GraphicsPort;

// Ticks reach this far either side of the axis line; the numbers keep this
// gap from the ticks' ends.
inline constexpr int32_t kAxisTickHalfLength = 5;
inline constexpr int32_t kAxisNumberGap = 2;

struct AxisLabelPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Answers 1 when the ten templates are built (parsing them the first time),
// 0 when one of them fails; then none is kept.
int Axis_LabelTemplates();
// Frees the templates; the next use parses them again.
void Axis_FreeLabelTemplates();
// The template of the label with its placeholders set to the label's texts;
// the tree stays the templates' own (valid until the next call). Null without
// templates.
MfsNode* Axis_FillLabelTemplate(const AxisLabelText& text);

// The axis's tick-label style over the default style of axes.
MfsStyle Axis_TickLabelStyle(const AxisObject& axis);

// The largest width and height (ascent plus descent) of the sample labels,
// laid out on the port; answers 0 (sizes untouched) without templates or port.
int Axis_MeasureLabels(const AxisObject& axis, GraphicsPort* port, int16_t size[2]);

// Lays the tree out in the state and stores the label's offset from its tick
// and its size in the slot, marking it valid.
void Axis_LayoutLabel(const AxisObject& axis, MfsNode* tree, AxisLabelCacheSlot& slot, const TextDrawState& state,
                      bool centred);
// The slot of a label index, laid out when empty. tree receives the filled
// template when it was laid out now, else null.
AxisLabelCacheSlot& Axis_EnsureLabel(AxisObject& axis, const TextDrawState& state, int32_t labelIndex, bool absolute,
                                     MfsNode** tree);

// The screen rectangle of the number of a label index, written without its
// sign when absolute; 0 for index 0 (the origin has no number), else 1.
int Axis_LabelRect(AxisObject& axis, const TextDrawState& state, int32_t labelIndex, bool absolute, Rect16& out);

// Whether a point grabs the axis by its numbers: the nearest number's label
// index is found as Axis_ValueAtPosition finds it, and the point must lie
// between the axis line and the far side of that number (below a horizontal
// axis within the number's width, left of a vertical one within its height).
// value receives the number's value, offset the point's pixels from the
// origin along the axis.
bool Axis_HitTestValue(GObj* object, const TextDrawState& state, PointD point, double& value, double& offset);

// The screen reference point of a laid-out number at a tick: below the tick
// of a horizontal axis, left of that of a vertical one.
AxisLabelPoint Axis_LabelReference(const AxisObject& axis, const AxisLabelCacheSlot& slot, int32_t line, double tick);

}  // namespace vgp
