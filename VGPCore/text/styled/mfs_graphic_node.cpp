// Graphic nodes: a box whose size, drawing and description come from callbacks.

#include "VGPCore/text/styled/mfs_graphic_node.h"

#include <cstring>

#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_slots.h"

namespace vgp {

namespace {

// Implements a box node that leaves its size, drawing, description and data handling to callbacks.
// Initializing installs a default square and an empty description, so a new node can be drawn at
// once. The size is either set directly or worked out by a layout callback while measuring;
// setting one directly removes the callback. Each graphic counts as a single caret position, and a
// clone takes over the callbacks, the user data and the box.
MfsGraphicNode* AsGraphic(MfsNode* node) { return static_cast<MfsGraphicNode*>(node); }
const MfsGraphicNode* AsGraphic(const MfsNode* node) { return static_cast<const MfsGraphicNode*>(node); }

// Without a drawing of its own, a graphic shows a 50 x 50 square from the pen
// up and to the right.
void DrawDefaultSquare(MfsGraphicNode*, TextDrawState* state) {
  const float x = state->penX;
  const float y = state->penY;
  const PointF square[4] = {{x, y}, {x + 50, y}, {x + 50, y - 50}, {x, y - 50}};
  state->port->PortDrawPolygon(square);
}

MfsNode* DescribeNothing(const MfsGraphicNode*) { return nullptr; }

}  // namespace

MfsNode* CreateGraphicNode(MfsNode* parent, int32_t userValue) { return CreateMfsNode(kMfsGraphic, parent, userValue); }

void SetGraphicNodeSize(MfsNode* node, int ascent, int descent, int width) {
  MfsGraphicNode* graphic = AsGraphic(node);
  graphic->textAscent = graphic->ascent = ascent;
  graphic->descent = descent;
  graphic->width = width;
  graphic->overhang = 0;
  // A callback left in place would run at the next measure and could replace the size just set.
  graphic->layout = nullptr;
  MarkMfsNodeDirty(node);
}

// The present box stays until the callback changes it during a measure.
void SetGraphicNodeCallback(MfsNode* node, MfsGraphicLayoutFn layout) {
  AsGraphic(node)->layout = layout;
  MarkMfsNodeDirty(node);
}

int GraphicInit(MfsNode* node) {
  MfsGraphicNode* graphic = AsGraphic(node);
  graphic->firstLineIsText = 1;
  graphic->lastLineIsText = 1;
  graphic->draw = DrawDefaultSquare;
  graphic->describe = DescribeNothing;
  // The box is 52 wide for a square of 50, which leaves 2 free on its right; all of the height is
  // above the baseline.
  SetMfsBox(node, 52, 0, 50, 50, 0, 1);
  return 1;
}

void GraphicDestroy(MfsNode* node) {
  MfsGraphicNode* graphic = AsGraphic(node);
  if (graphic->destroyData) graphic->destroyData(graphic);
}

// The two flags say whether the graphic's first or last line counts as text, and the one asked for
// is the answer.
int GraphicBaseline(const MfsNode* node, int firstLine, int*, int* textAscent) {
  *textAscent = node->textAscent;
  return firstLine ? AsGraphic(node)->firstLineIsText : AsGraphic(node)->lastLineIsText;
}

int GraphicMeasure(MfsNode* node, TextDrawState* state) {
  MfsGraphicNode* graphic = AsGraphic(node);
  int changed = graphic->layout ? graphic->layout(graphic, state) : 0;
  // The position count is forced back to 1 after the callback, and a correction is reported as a
  // change.
  if (node->positions != 1) {
    node->positions = 1;
    changed = 1;
  }
  return changed;
}

void GraphicDraw(MfsNode* node, TextDrawState* state, const Rect16*) {
  MfsGraphicNode* graphic = AsGraphic(node);
  if (graphic->draw) graphic->draw(graphic, state);
}

void GraphicPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  const MfsGraphicNode* graphic = AsGraphic(node);
  // The description is a tree made for this call and freed below, so the callback must hand over
  // one that nothing else owns.
  MfsNode* description = graphic->describe ? graphic->describe(graphic) : nullptr;
  if (!description) return;
  out->append(PrintMfsPlainText(description, flags));
  FreeMfsNode(description);
}

int GraphicClone(MfsNode* copy, const MfsNode* source) {
  MfsGraphicNode* to = AsGraphic(copy);
  const MfsGraphicNode* from = AsGraphic(source);
  to->firstLineIsText = from->firstLineIsText;
  to->lastLineIsText = from->lastLineIsText;
  to->layout = from->layout;
  to->draw = from->draw;
  to->describe = from->describe;
  to->destroyData = from->destroyData;
  to->cloneData = from->cloneData;
  std::memcpy(to->userData, from->userData, sizeof to->userData);
  // With the box copied, the clone has a size before it is measured.
  SetMfsBox(copy, from->width, from->overhang, from->textAscent, from->ascent, from->descent, from->positions);
  // cloneData runs last, when the copy already holds the callbacks and the raw user data bytes, so
  // it can replace what must not be shared. Its answer becomes the result of the clone.
  return from->cloneData ? from->cloneData(to, from) : 1;
}

}  // namespace vgp
