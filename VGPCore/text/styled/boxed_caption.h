#pragma once
// Boxed captions: a styled tree drawn inside a frame on the sketch's second
// scheme colour, as measurement captions show their values. The box is a
// graphic node whose first child is the content.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// A boxed caption under the parent (null when memory runs out; the content is
// then still the caller's). The content becomes the box's child.
MfsNode* CreateInlineObjectNode(MfsNode* parent, int32_t userValue, MfsNode* content);
// Draws the box at the stored size without its content (the content is not
// measured either), or back at the content's size.
void SetInlineObjectStoredSize(MfsNode* node, int ascent, int descent, int width);
void UseInlineObjectContentSize(MfsNode* node);
// Whether the box is drawn at its stored size (its content is being edited
// elsewhere, say).
bool InlineObjectUsesStoredSize(const MfsNode* node);

// The fill behind boxed captions comes from the current sketch: the sketch
// layer installs the routine that answers its second scheme colour, or false
// when no sketch is current (the box is then not filled).
using MfsSketchFillFn = bool (*)(ColorRef* color);
void SetMfsSketchFillSource(MfsSketchFillFn source);

// That colour is the sketch's colour of selected objects: an object's
// caption drawn unselected keeps its boxes unfilled for the scope's life.
class MfsBoxFillScope {
 public:
  explicit MfsBoxFillScope(bool filled);
  ~MfsBoxFillScope();
  MfsBoxFillScope(const MfsBoxFillScope&) = delete;
  MfsBoxFillScope& operator=(const MfsBoxFillScope&) = delete;

 private:
  bool previous_;
};

}  // namespace vgp
