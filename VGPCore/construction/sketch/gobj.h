#pragma once
// GObj, the record of every object of a sketch: the header all core code reads.
//
// Every object of a sketch is one GObj record: a header that all core code
// reads, followed by the data of its kind. The kind selects the kind's table
// row (record size and operations); the constraint selects the construction
// that built the object and recomputes it. Objects refer to one another only
// through the sketch's list arena and through the header's links.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/observer_list.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"

namespace vgp {

struct GObj;
struct MfsNode;
struct PathIntersectionCacheNode;

// Sentinels of the header.
// A link holding kNoLink is not linked (not in the construction order, not
// selected, not in a category list); null ends a list.
inline GObj* const kNoLink = reinterpret_cast<GObj*>(intptr_t{-1});
inline constexpr int32_t kLayerOrderUnset = -999999;
inline constexpr double kLabelNotPlaced = 9101966.0335;
inline constexpr int32_t kObjectKindCount = 20;

// Visibility states.
enum ObjectVisibility : int32_t {
  kObjectShown = 0,
  kObjectHiddenByUser = 1,
  kObjectHiddenBySystem = 4,
};

// The object's label: its name and where it is drawn. A name of up to four
// characters is held inline; a longer one in an owned block of length + 1
// characters, with its length here.
struct ObjectLabel {
  // First, so that a recompute that asks whether to re-place the label reads
  // the bytes right after the header's hot fields.
  int32_t shown = 0;  // 1 while the label is shown
  int32_t level = 0;  // how the name was obtained
  union {
    char16_t inlineText[4];
    char16_t* longText;
  } text = {};
  uint16_t longLength = 0;  // 0 while the text is inline
  uint16_t optionWord = 0;  // kept with the label in older documents
  MfsNode* tree = nullptr;  // the label's styled text, owned; null until built
  double parameter = 0.0;   // the label's place; kLabelNotPlaced until placed
  SketchPoint anchorOffset;
};

// The 22-byte appearance: eleven 16-bit style fields (font, size, weight,
// slant, underline, overscore, width, red, green, blue, script level).
struct ObjectAppearance {
  int16_t fields[11] = {};
  friend bool operator==(const ObjectAppearance&, const ObjectAppearance&) = default;
};
static_assert(sizeof(ObjectAppearance) == 22);

struct GObj {
  // The fields every pass over the construction order reads or writes (order
  // and work links, parents, marks, the recompute and motion states, the
  // screen bounds and whether the label is shown) share the first 64 bytes,
  // so that such a pass brings in one line of each header it walks past
  // rather than several. The small fields are as narrow as their values
  // allow, to make room for the motion state and the label's shown word.
  GObj* nextInOrder;   // construction order; kNoLink = not linked, null = last
  GObj* workLink;      // chains objects for a batch or an undo step
  ListHandle parents;  // ordered parent list
  int32_t constraint;  // construction row; 0 = a free object
  int8_t kind;         // 0..19
  int8_t visibility;   // ObjectVisibility
  int16_t defined;     // 1 when the last recompute produced a value
  int16_t givenIndex;  // -1; in a custom-tool definition, the given it stands for
  int8_t motionState;  // MovingState: non-zero while dragged or animated
  uint8_t drawFlags;   // set by drawing passes around one object: highlighted, ghost, fading, dimmed
  // Traversal stamps live apart from the construction index, so that a
  // traversal never overwrites the order that a move behind the parents reads.
  int32_t visitStamp;
  // Membership in the recompute passes under way (recompute.cpp); only those
  // passes write it, so no other traversal a solver starts can disturb them.
  uint32_t passMark;
  int32_t recomputeCount;
  Rect16 bounds;  // screen rectangle as last recomputed
  ObjectLabel label;
  GObj* previousInOrder;     // kNoLink = not linked, null = first
  GObj* nextSelected;        // kNoLink = not selected, null = the oldest selected
  GObj* previousInCategory;  // circular category list; kNoLink = in none
  GObj* nextInCategory;
  ListHandle children;  // objects that have this one as a parent
  ListHandle parameterBlock;
  int32_t genus;          // object type
  int32_t layerOrder;     // drawing order in the layer-ordered category; kLayerOrderUnset
  float opacity;          // 0..1
  int32_t style[3];       // thickness, line style, point shape
  int32_t flags;          // kept with the header in files
  uint32_t color;         // 24-bit RGB, red in the low byte
  int32_t reservedWord0;  // 0 at creation
  int32_t flagMarks;
  int32_t constructionIndex;  // renumbered 0, 1, 2 ... in construction order
  Rect16 extent;              // drawn extent of unbounded kinds
  ObjectAppearance appearance;
  SketchPoint labelPosition;  // label's top-left relative to the bounds' top-left
  int16_t labelWidth;         // -1 = not measured
  int16_t labelHeight;
  uint16_t traced;       // leaves a trace while it moves; files keep the whole 16-bit word
  uint8_t toolStepMark;  // 1 while a construction-tool step is in progress
  uint8_t handlesFlag;   // 1 at creation
  uint8_t detachedCopy;  // shares its parameter block with the object it was copied from
  uint8_t flagByte;      // bit 0: the label is being dragged
  int8_t reservedWord1;  // -1 at creation
  uint8_t hasSideParts;  // 1 once ObjectSidePartsOf made the object's side parts
  uint16_t recordUnits;  // the record's size in 8-byte units as the pool gave it; 0 = larger
};
static_assert(offsetof(GObj, bounds) + sizeof(Rect16) <= 64, "the hot fields must share the first 64 bytes");
static_assert(offsetof(GObj, motionState) + sizeof(GObj::motionState) <= 64, "the moving set reads the motion state");
static_assert(offsetof(GObj, label) + sizeof(ObjectLabel::shown) <= 64, "the label's shown word is read by every pass");
static_assert(sizeof(GObj) == 248, "the header's size is part of every record's; keep it small");

// What only a few objects ever have, kept apart from the header so that
// every record does not pay for it: the object's observers, and the
// path-intersection cache entries it belongs to. Made on first use; released
// with the record.
struct ObjectSideParts {
  ObserverList observers = nullptr;
  PathIntersectionCacheNode* intersectionEntries = nullptr;
};

// The object's side parts, made when it has none yet.
ObjectSideParts& ObjectSidePartsOf(GObj* object);
// The object's side parts; null when it has none.
ObjectSideParts* FindObjectSideParts(const GObj* object);
// The object's observer list, made when needed (for ObserverList_Add).
inline ObserverList* ObjectObservers(GObj* object) { return &ObjectSidePartsOf(object).observers; }
// Tells the object's observers of the event; nothing when it has none.
void NotifyObjectObservers(GObj* object, int32_t event);
// The first path-intersection cache entry the object belongs to; null for none.
inline PathIntersectionCacheNode* ObjectIntersectionEntries(const GObj* object) {
  const ObjectSideParts* side = FindObjectSideParts(object);
  return side ? side->intersectionEntries : nullptr;
}

// The byte size of a kind's records, header included; 0 for a kind that has
// none. The kind table installs its source; until then no kind has records.
using ObjectSizeSource = size_t (*)(int32_t kind);
void SetObjectSizeSource(ObjectSizeSource source);
size_t ObjectRecordSize(int32_t kind);

// A new record of the kind with its header set up from the prototype: the
// construction, traced flag, visibility, layer order, opacity, style, flags and
// colour are copied; the genus is left 0 for the caller. The record is
// unlinked, unselected and in no category list, has no lists, is no given, and
// has an empty label. Null when memory is short or the kind has no records.
// Records come from the record pool (object_record_pool.h): records made one
// after another lie next to each other in memory.
GObj* CreateObjectRecord(int32_t kind, const GObj& prototype);

// The header's share of destroying an object: tells its observers that it is
// being destroyed and closes them, frees its parent and children lists, its
// parameter block (unless it is a detached copy), a long label text and its
// side parts, and frees the record. The lists are freed in the current arena.
void ReleaseObjectRecord(GObj* object);

// The last step of destroying an object, for callers that released what the
// header owns themselves: closes its observers, drops its side parts and
// frees the record.
void FreeObjectRecord(GObj* object);

// True when the object is defined and shown.
inline bool IsDefinedAndShown(const GObj* object) { return object->defined != 0 && object->visibility == 0; }

}  // namespace vgp
