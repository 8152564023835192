#pragma once
// Text objects (kind 0): a styled caption as the object's whole appearance.
// The record keeps the caption and the caption's nodes by reference slot, so
// that a solver can rewrite numbers or switch an alternative in place. The
// caption is laid out and drawn by the caption code, which registers those
// slots.
//
// Records start zeroed (CreateObjectRecord), so every owned pointer is null
// until Init sets it and Destroy may run on a record whose Init failed.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

struct MfsNode;
struct CaptionPartList;

struct TextObject {
  GObj header;
  // Owned: entry i the caption node of reference slot i; null for a text
  // whose construction keeps no references.
  CaptionPartList* references;
  int32_t highlightedReference;  // index + 1 of the reference drawn highlighted, 0 none
  int32_t captionState;          // while not 0, label changes leave the caption alone
  int32_t refreshPending;        // the caption waits for a refresh hidden work put off
  int32_t captionRebuildGuard;   // 1 while the caption is rebuilt: stops recursion
  int32_t shownAngleUnit;        // the angle unit a caption with a unit was built for
  MfsNode* caption;              // the styled caption, owned
};

// The creation form of a text, also its class data in memory. The caption is
// owned until Init takes it; Init with a null object frees it.
struct TextBlockInit {
  MfsNode* caption = nullptr;
  bool hasPosition = false;
  int16_t x = 0;
  int16_t y = 0;
};

inline TextObject* TextObjectOf(GObj* object) {
  return object && object->kind == kTextKind ? reinterpret_cast<TextObject*>(object) : nullptr;
}
inline const TextObject* TextObjectOf(const GObj* object) {
  return object && object->kind == kTextKind ? reinterpret_cast<const TextObject*>(object) : nullptr;
}

// (object, TextBlockInit or null): 1, or 0 when the caption or the
// references cannot be had. (null, data) frees the creation form's caption.
int TextBlock_Init(GObj* object, void* creationData);
// The references list sized by the construction's caption size; none while a
// sketch stream is read or a tool is built (the solver makes the caption).
bool Text_AllocReferences(GObj* object);
void Text_ClearReferences(GObj* object);
void Text_Destroy(GObj* object);
// A copy without the references, caption state and caption.
GObj* Text_Clone(GObj* object);

// The kind's own slots; the caption code adds the layout and drawing.
void RegisterTextKind();

}  // namespace vgp
