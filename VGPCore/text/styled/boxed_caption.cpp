// Boxed captions: the content inset by 5 units across and 3 down, a filled
// background and a frame of 1.5 units drawn half a pen inside the box.

#include "VGPCore/text/styled/boxed_caption.h"

#include <cstring>

#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Builds graphic nodes that measure and paint a frame round a child tree. CreateInlineObjectNode
// installs the layout, draw and describe callbacks and clears the BoxData record in the node's
// user data. Layout fills that record from the content unless the stored-size flag is set; setting
// or clearing the flag marks the node dirty, so that layout must run before the new size shows.
// The fill source and the filled switch are globals shared by all boxes.
MfsSketchFillFn g_fillSource = nullptr;
bool g_boxesFilled = true;

// What the box keeps in its graphic node's user data.
struct BoxData {
  int16_t height = 0;  // above the baseline
  int16_t depth = 0;
  int16_t width = 0;
  uint16_t flags = 0;  // bit 0: the stored size is used and the content not drawn
};
constexpr uint16_t kUseStoredSize = 1;
// The copies below move sizeof(BoxData) bytes and would run past the user data if the record
// outgrew it.
static_assert(sizeof(BoxData) <= sizeof(MfsGraphicNode::userData));

// Answers a copy; changes to it last only once WriteBox puts them back.
BoxData ReadBox(const MfsGraphicNode* node) {
  BoxData data;
  std::memcpy(&data, node->userData, sizeof data);
  return data;
}

void WriteBox(MfsGraphicNode* node, const BoxData& data) { std::memcpy(node->userData, &data, sizeof data); }

// Content with ascent 10, descent 4, width 40 and overhang 2 is recorded as 10, 4 and 42, and
// gives a box 52 wide, 13 above the baseline and 7 below. A new box without content comes out as
// 10, 3 and 3.
int LayOutBox(MfsGraphicNode* node, TextDrawState*) {
  BoxData data = ReadBox(node);
  MfsNode* content = node->firstChild;
  const bool stored = (data.flags & kUseStoredSize) != 0;
  // At a stored size the content must not overwrite the record, so it is neither read nor placed.
  if (content && !stored) {
    data.height = static_cast<int16_t>(content->ascent);
    data.depth = static_cast<int16_t>(content->descent);
    data.width = static_cast<int16_t>(content->width + content->overhang);
    content->offsetX = 5;
    content->offsetY = 0;
    WriteBox(node, data);
  }
  const int textAscent = (stored || !content ? data.height : content->textAscent) + 3;
  return SetMfsBox(node, data.width + 10, 0, textAscent, data.height + 3, data.depth + 3, 1);
}

void DrawBox(MfsGraphicNode* node, TextDrawState* state) {
  auto f = [](int v) { return static_cast<float>(v); };
  const RectF box{f(state->penX), f(state->penY - node->ascent), f(state->penX + node->width),
                  f(state->penY + node->descent)};
  GraphicsPort* port = state->port;
  ColorRef fill = 0;
  if (g_boxesFilled && g_fillSource && g_fillSource(&fill)) {
    // Saving the port state keeps the fill colour from reaching the content and the frame.
    port->PushPortState();
    CurrentPenState pen = port->GetPenState();
    pen.color = fill;
    pen.alpha = state->alpha;
    port->SetPenState(pen);
    port->PortFillRect(box);
    port->PopPortState();
  }
  // Drawn after the fill, which would otherwise cover it.
  if (!(ReadBox(node).flags & kUseStoredSize)) DrawMfsChildren(node, state, nullptr);
  PushStylePen(*state, 1.5f);
  // The 0.75 inset keeps the whole stroke within the box: with the left edge at 100 the line runs
  // at 100.75 and covers 100 to 101.5.
  const PointF frame[4] = {{box.left + 0.75f, box.top + 0.75f},
                           {box.right - 0.75f, box.top + 0.75f},
                           {box.right - 0.75f, box.bottom - 0.75f},
                           {box.left + 0.75f, box.bottom - 0.75f}};
  port->PortDrawPolygon(frame);
  PopStylePen(*state);
}

// The box is described by a copy of its content alone, without the frame.
MfsNode* DescribeBox(const MfsGraphicNode* node) {
  return node->firstChild ? CloneMfsTree(node->firstChild) : CreateMfsNode(kMfsEmpty, nullptr, 0);
}

}  // namespace

void SetMfsSketchFillSource(MfsSketchFillFn source) { g_fillSource = source; }

// The old value is saved before the body overwrites it, so nested scopes restore correctly when
// they end in reverse order.
MfsBoxFillScope::MfsBoxFillScope(bool filled) : previous_(g_boxesFilled) { g_boxesFilled = filled; }

MfsBoxFillScope::~MfsBoxFillScope() { g_boxesFilled = previous_; }

MfsNode* CreateInlineObjectNode(MfsNode* parent, int32_t userValue, MfsNode* content) {
  MfsNode* node = CreateGraphicNode(nullptr, userValue);
  if (!node) return nullptr;
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  SetGraphicNodeCallback(node, LayOutBox);
  graphic->draw = DrawBox;
  graphic->describe = DescribeBox;
  // Zeroed flags make the first layout measure the content.
  WriteBox(graphic, BoxData{});
  if (content) AttachMfsChild(node, content);
  if (parent) AttachMfsChild(parent, node);
  return node;
}

// The node must be a box made here, as the cast is unchecked and its user data is overwritten.
// Sizes exclude the margins: 12, 4 and 30 lay out as 15 up, 7 down and 40 wide.
void SetInlineObjectStoredSize(MfsNode* node, int ascent, int descent, int width) {
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  BoxData data = ReadBox(graphic);
  data.height = static_cast<int16_t>(ascent);
  data.depth = static_cast<int16_t>(descent);
  data.width = static_cast<int16_t>(width);
  data.flags |= kUseStoredSize;
  WriteBox(graphic, data);
  MarkMfsNodeDirty(node);
}

// The old numbers stay until the next layout measures the content; a box without content goes on
// using them.
void UseInlineObjectContentSize(MfsNode* node) {
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  BoxData data = ReadBox(graphic);
  data.flags = static_cast<uint16_t>(data.flags & ~kUseStoredSize);
  WriteBox(graphic, data);
  MarkMfsNodeDirty(node);
}

bool InlineObjectUsesStoredSize(const MfsNode* node) {
  if (!node || node->type != kMfsGraphic) return false;
  const auto* graphic = static_cast<const MfsGraphicNode*>(node);
  // The layout callback tells a box from other graphic nodes, whose user data is not a BoxData.
  return graphic->layout == LayOutBox && (ReadBox(graphic).flags & kUseStoredSize) != 0;
}

}  // namespace vgp
