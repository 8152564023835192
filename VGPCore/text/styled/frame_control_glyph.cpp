// Frame-control glyphs: as wide as the font's ascent (made even) plus a thin
// line, a quarter of it below the baseline.

#include "VGPCore/text/styled/frame_control_glyph.h"

#include <cstring>

#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/structure_metrics.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Kept as raw bytes in the graphic node's userData and copied in and out with memcpy, so it must
// stay trivially copyable and fit there.
struct ControlData {
  int32_t kind = 0;
  int32_t state = 1;
};
static_assert(sizeof(ControlData) <= sizeof(MfsGraphicNode::userData));

ControlData ReadControl(const MfsGraphicNode* node) {
  ControlData data;
  std::memcpy(&data, node->userData, sizeof data);
  return data;
}

// The quarter is rounded down and taken off the even ascent, so both parts add up to it again:
// ascent 11 becomes 12, giving 9 above the baseline, 3 below and, with a thin line of 1, a width
// of 13.
int LayOutControl(MfsGraphicNode* node, TextDrawState* state) {
  int a = StateFontMetrics(*state).ascent;
  if (a % 2 != 0) ++a;
  const int w = CurrentStructureMetrics().thinLine;
  return SetMfsBox(node, a + w, 0, a - a / 4, a - a / 4, a / 4, 1);
}

// Insetting by the thin line at the left, right and top, but not at the bottom, leaves a square:
// 11 by 11 in a box 13 wide, 9 up and 3 down.
void DrawControl(MfsGraphicNode* node, TextDrawState* state) {
  const int w = CurrentStructureMetrics().thinLine;
  const Rect16 rect{static_cast<int16_t>(state->penX + w), static_cast<int16_t>(state->penY + w - node->textAscent),
                    static_cast<int16_t>(state->penX + node->width - w),
                    static_cast<int16_t>(state->penY + node->descent)};
  const ControlData data = ReadControl(node);
  Host().DrawCoreFrameControl(rect, state->port, data.state, data.kind);
}

}  // namespace

MfsNode* CreateFrameControlNode(MfsNode* parent, int32_t userValue) {
  MfsNode* node = CreateGraphicNode(parent, userValue);
  if (!node) return nullptr;
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  SetGraphicNodeCallback(node, LayOutControl);
  graphic->draw = DrawControl;
  const ControlData data;
  std::memcpy(graphic->userData, &data, sizeof data);
  MarkMfsNodeDirty(node);
  return node;
}

// The node must come from CreateFrameControlNode, since the cast is unchecked and the bytes are
// overwritten. LayOutControl reads neither value, so the size does not change with them.
void SetFrameControlState(MfsNode* node, int32_t kind, int32_t state) {
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  const ControlData data{kind, state};
  std::memcpy(graphic->userData, &data, sizeof data);
  MarkMfsNodeDirty(node);
}

// Either pointer may be null when only the other value is wanted.
void GetFrameControlState(const MfsNode* node, int32_t* kind, int32_t* state) {
  const ControlData data = ReadControl(static_cast<const MfsGraphicNode*>(node));
  if (kind) *kind = data.kind;
  if (state) *state = data.state;
}

}  // namespace vgp
