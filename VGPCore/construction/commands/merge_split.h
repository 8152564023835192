#pragma once
// The Split/Merge command edits the construction graph: a free point merges
// into another point (everything built on it moves to the other), onto a path
// (it becomes a point on the path), or a free picture onto a point; a point
// or picture splits from its path or definition (it becomes free), and a free
// point on which separately merged groups rest splits into one point per
// group. Every edit is an undo record, carried out by applying that record,
// so that undo and redo run the same code in opposite directions.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Execute handlers of the command table.
inline constexpr int32_t kSplitCommandHandler = 15;
inline constexpr int32_t kMergeCommandHandler = 16;
inline constexpr int32_t kMergeTextCommandHandler = 17;

// Command_Split arguments.
inline constexpr int32_t kSplitIntoGroups = 0;
inline constexpr int32_t kSplitFromDefinition = 1;
// Command_Merge arguments.
inline constexpr int32_t kMergePoints = 0;
inline constexpr int32_t kMergeOntoPath = 1;
inline constexpr int32_t kMergePictureOntoPoint = 2;

// A point's children could not be told apart into groups.
inline constexpr int32_t kSplitNoGroupsError = 114;
// The merge would make a construction invalid; nothing was changed.
inline constexpr int32_t kMergeRefused = 105;

// Split moves a point or picture this far right and down.
inline constexpr double kSplitOffset = 10.0;
// Split points sit on a circle of this radius around the old place.
inline constexpr double kSplitRadius = 15.0;

struct SplitMergeChoice {
  std::u16string text;  // the menu item text
  int32_t item = 0;     // the item of the command-name list the text comes from
  int32_t code = 0;     // the placeholder code of the item
  int32_t handler = 0;  // 0: the command does not apply (the item is disabled)
  int32_t argument = 0;
};

// What the command does to the current selection; true when it applies. Shift
// lets any constructed point or picture split from its definition.
bool SplitMergeState(SplitMergeChoice& choice, bool shiftHeld);
// Both answer 0, 114 (split) or the first error; nothing changes on an error.
int32_t Command_Split(int32_t argument, bool shiftHeld = false);
int32_t Command_Merge(int32_t argument);

// The parents list a locus should hold once one of the objects of its chain
// has left its definition: the chain collected again from its driver to its
// traced object in construction order, passing no longer through that object.
// 0 when the locus keeps the list it has (its chain is unchanged, or there is
// none any more). The loci install it; without it a split leaves loci as
// they are.
using LocusChainRebuilder = ListHandle (*)(GObj* locus, const GObj* detached);
void SetLocusChainRebuilder(LocusChainRebuilder rebuilder);

// What a polygon is once its vertices changed under a merge or split (or its
// undo): its genus by its distinct vertices, carried down to the polygons
// that descend from it. The polygons install it; without it the genus stays.
using PolygonGenusRefresh = void (*)(GObj* polygon);
void SetPolygonGenusRefresh(PolygonGenusRefresh refresh);

// Installs the apply and release routines of the command's undo sections
// (done by the commands themselves before their first record).
void RegisterMergeSplitSections();

}  // namespace vgp
