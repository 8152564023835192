#pragma once
// Captions of what the sketch holds marked, for the dialogs that show the
// marked centre, angle, ratio, distance or vector beside their fixed values.
// The trees are new; the caller frees them with FreeMfsNode.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// The string list whose items 30 to 33 describe marked transformation values.
inline constexpr int32_t kTransformDescriptionList = 17;
inline constexpr int32_t kAboutCentreItem = 30;         // the centre: %1
inline constexpr int32_t kAngleOfThreePointsItem = 31;  // the angle %1 %2 %3
inline constexpr int32_t kRatioOfTwoSegmentsItem = 32;  // %1 over %2
inline constexpr int32_t kRatioOfThreePointsItem = 33;  // %1%3 over %1%2

// The caption of the object in a mark slot: a value's own caption (its
// measurement), the name of anything else. Null when the slot's group is not
// marked, the slot holds no object, or memory is short.
MfsNode* MarkedObjectCaption(int32_t slot);

// Item `templateItem` of the list parsed with the captions of the objects in
// slots a, b and d (names without their kinds) as its arguments %1, %2 and %3. Null unless the groups of
// all three slots are marked, or when the template does not parse.
MfsNode* BuildTransformDescription(int32_t slotA, int32_t slotB, int32_t templateItem, int32_t slotD);

// The marked ratio of a dilation as its image takes it: a marked value's
// caption; two segments as the first over the second; three points A, B, C
// (marked in that order) as AC over AB. Null when no ratio is marked.
MfsNode* MarkedRatioCaption();

}  // namespace vgp
