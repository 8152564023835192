#pragma once
// The chain of a locus: the objects between its driver and its traced object,
// which every sample moves and recomputes; the sampling depth; and the driver
// state that each evaluation saves first and puts back afterwards.
//
// A locus keeps its chain in its own parents list after the fixed parents:
// traced object, driver path, driver point, then the driver and every object
// that depends on it and that the traced object depends on, in construction
// order, ending with the traced object (which so stands twice).

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Where the chain starts in the parents list of a path locus and of a
// parameter locus; a path locus recomputes from the entry after its driver.
inline constexpr size_t kPathLocusDriverIndex = 2;
inline constexpr size_t kParameterLocusDriverIndex = 1;

// Links the chain through the work link from *head (the driver first); true
// when the traced object depends on the driver and, with checkPath, the path
// does not.
bool Locus_CollectChain(GObj* path, GObj* driver, GObj* traced, bool checkPath, GObj** head);

// The parents list of a new locus laid out as above; 0 with error 0 when there
// is no chain, 0 with error 1 when the list cannot be allocated.
ListHandle Locus_BuildChain(GObj* path, GObj* driver, GObj* traced, int32_t& error);

// The parents list a locus should hold once the detached object no longer
// rests on its own parents: the chain collected again without passing
// through them. 0 when the list would not change or no chain is left.
ListHandle Locus_RebuildChain(GObj* locus, const GObj* detached);

// The index range of the chain in a locus's parents list; false for rows
// without one.
bool Locus_ChainRange(const GObj* locus, size_t& last, size_t& driverIndex);

// Recomputes entries fromIndex..last of the parents array. A point array
// inside the chain is resampled only when a later entry reads its samples;
// otherwise it only follows the defined flag of its parents.
void Locus_RecomputeChain(GObj* const* parents, size_t last, size_t fromIndex);

// Raised while a locus, plot or transformed object is sampled or evaluated.
int32_t SamplingDepth();
class SamplingScope {
 public:
  SamplingScope();
  ~SamplingScope();
  SamplingScope(const SamplingScope&) = delete;
  SamplingScope& operator=(const SamplingScope&) = delete;
};

// The state of a driver that an evaluation changes: a driver point's place
// and bounds, or a driving parameter's number and its validity word.
struct DriverState {
  PointD position;
  double value = 0;
  int32_t valueValid = 0;
  int16_t defined = 0;
  Rect16 bounds;
};
DriverState Locus_SaveDriver(const GObj* driver);
void Locus_RestoreDriver(GObj* driver, const DriverState& state);
// Puts the driver at a place without asking its path.
void Locus_PlaceDriver(GObj* driver, PointD at, bool defined);
// Whether a driver is a parameter (a value object) rather than a point.
bool Locus_IsParameterDriver(const GObj* driver);

}  // namespace vgp
