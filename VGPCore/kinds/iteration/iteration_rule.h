#pragma once
// The iteration rule (kind 14): the record that maps n pre-images to the
// images of m maps and applies the maps again and again up to its depth. It
// is never drawn; its iterated images (kind 15) and its iteration table show
// what the walk finds. The rule's parents are, in order: the depth value
// (row 17 only), the n pre-images, the n images of each map, then the chain
// of objects between the pre-images and what the iteration shows.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

struct Sketch;

// What a rule is made from, and what its class data record keeps.
struct IterationRuleCreation {
  uint16_t preImageCount = 0;
  uint16_t mapCount = 0;
  uint32_t depth = 0;
  uint32_t finalOnly = 0;
  uint32_t random = 0;
  uint32_t seed = 0;
};

struct IterationRuleObject {
  GObj header;
  uint16_t preImageCount;
  uint16_t mapCount;
  uint32_t depth;
  uint32_t finalOnly;
  uint32_t random;
  uint32_t seed;
  uint32_t generatedCount;
  uint8_t* savedPositions;  // owned: the parameter blocks of the images on paths
  size_t savedPositionBytes;
};

// Several maps never go deeper than this.
inline constexpr uint32_t kDeepestBranchingDepth = 20;

IterationRuleObject* IterationRuleOf(GObj* object);
const IterationRuleObject* IterationRuleOf(const GObj* object);

// The preference's maximum number of images one iterated object gets
// (100,000 unless the user chose otherwise).
int64_t MaximumIterationCount();

// How many images one iterated object gets: depth for one map, else
// m + m^2 + ... + m^depth. A sum that passes `limit` is answered as limit + 1:
// the callers only need to know that it is too many.
int64_t IterationGeneratedCount(uint32_t mapCount, uint32_t depth, int64_t limit);

// The depth a value gives: 0 for an undefined, invalid, infinite or
// non-positive value; else truncated and at most the maximum iteration count,
// at most 20 with several maps.
uint32_t IterationRule_DepthFromValue(const GObj* value, uint32_t mapCount);

// The genus the rule's parent i must have (the per-parent acceptance of rows
// 16 and 17): the depth value a value, a pre-image or image a point when it
// is one, else a value, a chain object anything.
int32_t IterationRule_ParentGenus(const GObj* rule, size_t index);

// Whether a parents list of `parentCount` can hold what the creation data
// counts: at least one pre-image and one map, and the depth value (row 17),
// the pre-images and every map's images. A damaged file can count more.
bool IterationRule_CountsFit(ConstraintRow row, const IterationRuleCreation& data, size_t parentCount);

// Index of the first pre-image and the start of the chain in the parents.
size_t IterationRule_FirstPreImage(const GObj* rule);
size_t IterationRule_ChainStart(const GObj* rule);
// Parent i of the rule (null outside the list).
GObj* IterationRule_Parent(const GObj* rule, size_t index);

// Whether the rule stands for a given of a custom-tool definition.
bool IterationRule_IsGiven(const GObj* rule);

// Accepts the depth, lowering it while it would make more images than the
// maximum count or while its images' samples cannot be allocated; the depth
// stored goes back through `depth`. 1 when accepted unchanged, 0 when lowered.
int IterationRule_SetDepth(GObj* rule, uint32_t& depth);

// Properties of IterationRule_SetProperty.
enum IterationProperty : int32_t {
  kIterationDepth = 0,
  kIterationFinalOnly = 1,
  kIterationSeed = 2,  // 0 draws a new seed
  kIterationRandom = 3,
  kIterationBeginBatch = 4,
  kIterationEndBatch = 5,
};
// 1 when the property changed (or the batch call ran), 0 when it already had
// the value or the rule is none.
int IterationRule_SetProperty(GObj* rule, int32_t property, uint32_t value);
// full: recompute the rule and everything built on it; otherwise redraw its
// images. Remembered instead while a batch is open; never for a given.
void IterationRule_Refresh(GObj* rule, bool full);
// Walks every rule of the sketch again with all it depends on: a rule read
// from a file is solved before its images exist, so their samples are filled
// only once the whole page has been read.
void IterationRules_RefreshAfterReading(Sketch* sketch);
// The sketch-wide failure counter of the depth setting (tests).
int32_t IterationRule_FailureCount();
// The images' sample resize, installed by the iterated images (so that the
// rule sets depths without knowing their record).
using IteratedImageResizer = bool (*)(GObj* image, uint32_t count);
void SetIteratedImageResizer(IteratedImageResizer resizer);

// The kind's slots.
int IterationRule_Init(GObj* object, void* creationData);
void IterationRule_Destroy(GObj* object);

}  // namespace vgp
