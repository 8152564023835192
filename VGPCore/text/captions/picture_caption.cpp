// The captions texts show of pictures: the name, or the picture inline.

#include "VGPCore/text/captions/picture_caption.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {
namespace {

// Lets texts quote a picture, either by its name or as a small drawing within the line. The
// registered record leads a text to Build, which makes the name caption first and, for the inline
// type, hands it to CreatePictureNode to be wrapped in a graphic node. That node keeps its picture
// pointer and name tree as raw bytes in its userData, and its callbacks read them back from there.
// MeasureNode sets the box into which DrawNode later scales the picture, so measuring has to come
// before drawing.
constexpr int kLeastHeight = 20;

// The picture is only pointed to, while the name tree belongs to the node: FreeNodeData frees it
// and CloneNodeData copies it.
struct NodeData {
  GObj* picture;
  MfsNode* name;
};
// Read and Write copy the struct byte by byte into userData, so a field added here must still fit
// and must be plain data.
static_assert(sizeof(NodeData) <= sizeof(MfsGraphicNode::userData));

NodeData Read(const MfsGraphicNode* node) {
  NodeData data;
  std::memcpy(&data, node->userData, sizeof data);
  return data;
}

void Write(MfsGraphicNode* node, const NodeData& data) { std::memcpy(node->userData, &data, sizeof data); }

// Type 0 counts as inline, and a type that is neither 17 nor 11 falls back to the name, so 27
// becomes 11.
int32_t NormalizeType(int32_t type) {
  if (type == 0) return kPictureInlineCaption;
  return type == kPictureInlineCaption || type == kPictureNameCaption ? type : kPictureNameCaption;
}

// One and a half lines of the surrounding text high (at least 20, scaled
// with a printed or exported output), the picture's proportions wide.
int MeasureNode(MfsGraphicNode* node, TextDrawState* state) {
  const PortFontMetrics font = StateFontMetrics(*state);
  // With ascent 12, descent 3 and internal leading 1 this gives 1.5 * 16 = 24.
  int height = static_cast<int>(1.5 * (font.ascent + font.descent + font.internalLeading));
  const double scale = state->port ? CurrentOutputTransform(state->port).scale : 1.0;
  height = std::max(height, static_cast<int>(std::lround(kLeastHeight * scale)));
  const PictureObject* picture = PictureOf(Read(node).picture);
  // Multiplying before dividing keeps the proportions in whole numbers: 200 by 100 pixels at
  // height 24 give width 48. A missing picture or a zero pixel height gives width 0 instead of a
  // division by zero.
  const int width = picture && picture->pixelHeight > 0 ? height * picture->pixelWidth / picture->pixelHeight : 0;
  // Centres the box on half the font's ascent: ascent 12 and height 24 give 6 + 12 = 18 above the
  // baseline and 6 below.
  const int ascent = font.ascent / 2 + height / 2;
  const int descent = height - ascent;
  // An unchanged box answers 0 and is not set again.
  if (node->width == width && node->ascent == ascent && node->descent == descent) return 0;
  return SetMfsBox(node, width, 0, ascent, ascent, descent, 1) ? 1 : 0;
}

void DrawNode(MfsGraphicNode* node, TextDrawState* state) {
  const PictureObject* picture = PictureOf(Read(node).picture);
  PictureData* data = picture ? PictureTable_Get(picture->pictureHandle) : nullptr;
  // The pixel sizes are divisors below, so both must be positive.
  if (!data || !data->image || !state->port || picture->pixelWidth <= 0 || picture->pixelHeight <= 0) return;
  const double sx = static_cast<double>(node->width) / picture->pixelWidth;
  const double sy = static_cast<double>(node->ascent + node->descent) / picture->pixelHeight;
  PictureTransform transform;
  // Scales pixels to the measured box and moves the origin to the box's top left corner; the pen
  // stands on the baseline, hence the ascent is taken off.
  const double m[6] = {sx, 0, static_cast<double>(state->penX), 0, sy, static_cast<double>(state->penY - node->ascent)};
  std::copy(std::begin(m), std::end(m), transform.m);
  state->port->PortDrawPicture(data->image, transform, state->alpha);
}

void FreeNodeData(MfsGraphicNode* node) {
  NodeData data = Read(node);
  FreeMfsNode(data.name);
  // Cleared and written back so that the node no longer points at the freed tree.
  data.name = nullptr;
  Write(node, data);
}

int CloneNodeData(MfsGraphicNode* copy, const MfsGraphicNode* source) {
  NodeData data = Read(source);
  if (data.name) {
    data.name = CloneMfsTree(data.name);
    if (!data.name) {
      // The copy gets a null name, so destroying it after the failure cannot free the source's
      // tree.
      Write(copy, NodeData{data.picture, nullptr});
      return 0;
    }
  }
  Write(copy, data);
  return 1;
}

MfsNode* DescribeNode(const MfsGraphicNode* node) {
  const NodeData data = Read(node);
  // Hands out a copy, since the node keeps its own tree until it is destroyed.
  return data.name ? CloneMfsTree(data.name) : nullptr;
}

constexpr int32_t kTypes[] = {kPictureInlineCaption, kPictureSecondCaption};

int32_t Types(const GObj*, const int32_t** list) {
  *list = kTypes;
  return static_cast<int32_t>(std::size(kTypes));
}

void TypeFlags(const GObj*, int32_t type, TextHostTypeFlags& flags) {
  flags = TextHostTypeFlags{};
  if (NormalizeType(type) == kPictureInlineCaption) {
    flags.followsChanges = 1;
  } else {
    flags.inUse = 1;
  }
}

MfsNode* Build(GObj* object, int32_t type, TextCaptionForm& form, MfsStyle& style, bool& owned) {
  form = TextCaptionForm{};
  style = ObjectLabelStyle(object);
  owned = true;
  MfsNode* name = BuildObjectNameCaption(object, nullptr, 0, false);
  // A failed name ends both types with null; otherwise the inline node takes the name over.
  if (!name || NormalizeType(type) != kPictureInlineCaption) return name;
  return CreatePictureNode(object, name);
}

constexpr TextHostOps kPictureHostOps{&Types, &TypeFlags, &Build};

const void* PictureHostOps(const GObj*) { return &kPictureHostOps; }

}  // namespace

MfsNode* CreatePictureNode(GObj* picture, MfsNode* name) {
  MfsNode* node = CreateGraphicNode(nullptr, 0);
  if (!node) {
    FreeMfsNode(name);
    return nullptr;
  }
  auto* graphic = static_cast<MfsGraphicNode*>(node);
  SetGraphicNodeCallback(node, &MeasureNode);
  graphic->draw = &DrawNode;
  graphic->describe = &DescribeNode;
  graphic->destroyData = &FreeNodeData;
  graphic->cloneData = &CloneNodeData;
  Write(graphic, NodeData{picture, name});
  // The box starts empty and gets its real size from MeasureNode, which needs the font of the text
  // around it.
  SetMfsBox(node, 0, 0, 0, 0, 0, 1);
  MarkMfsNodeDirty(node);
  return node;
}

void RegisterPictureCaptions() {
  KindOperations picture;
  picture.textHostOps = &PictureHostOps;
  RegisterKindOperations(KindId{kPictureKind}, picture);
}

void UnregisterPictureCaptions() {
  // A kind's registration only fills slots: the record is taken back by
  // putting an empty routine in its place.
  KindOperations picture;
  picture.textHostOps = [](const GObj*) -> const void* { return nullptr; };
  RegisterKindOperations(KindId{kPictureKind}, picture);
}

}  // namespace vgp
