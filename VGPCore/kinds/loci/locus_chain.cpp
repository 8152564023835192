// Collecting, storing and recomputing the chain of a locus, and the driver state around an evaluation.

#include "VGPCore/kinds/loci/locus_chain.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// A count rather than a flag, so that an inner scope ending does not end the outer one.
int32_t g_samplingDepth = 0;

// Loci, transformed paths and pictures, and a point's image under a custom
// transformation keep a chain in their parents.
bool IsChainHolder(const GObj* object) {
  // The image of a point is itself a point, not a point array, so its row is tested apart from the
  // other locus rows.
  if (object->constraint == kPointImageRow) return object->kind == kPointKind;
  return object->kind == kPointArrayKind && IsLocusRow(object->constraint);
}

struct DescentWalk {
  int32_t stamp;
  const GObj* driver;
  const GObj* traced;
  const GObj* cut = nullptr;  // an object that no longer rests on its parents
};

// A locus built on the same driver and traced object is no way through.
bool IsTwinLocus(const GObj* object, const DescentWalk& walk) {
  if (!IsChainHolder(object)) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  // Compares positions of the path locus layout: traced object at 0, driver at 2. The count test
  // keeps index 2 inside the list.
  return count > kPathLocusDriverIndex && parents[0] == walk.traced && parents[kPathLocusDriverIndex] == walk.driver;
}

// Answers 1 to go on to the object's dependents and 0 to stop there. The cut object stays
// unstamped, unless it is the driver, from which the walk starts.
int StampDescendant(GObj* object, intptr_t data) {
  const auto& walk = *reinterpret_cast<const DescentWalk*>(data);
  if (object->visitStamp == walk.stamp || (object == walk.cut && object != walk.driver)) return 0;
  // Stamped before the twin test: a twin counts as reached, but nothing is reached through it.
  object->visitStamp = walk.stamp;
  return IsTwinLocus(object, walk) ? 0 : 1;
}

struct AncestorWalk {
  int32_t first;
  int32_t second;
};

int RestampAncestor(GObj* object, intptr_t data) {
  const auto& walk = *reinterpret_cast<const AncestorWalk*>(data);
  // Only objects stamped by the descent take the second stamp, which leaves the intersection:
  // dependents of the driver that the traced object rests on. Objects already restamped fail the
  // test as well, so none is expanded twice.
  if (object->visitStamp != walk.first) return 0;
  object->visitStamp = walk.second;
  return 1;
}

bool ReadsSamplesOf(const GObj* reader, const GObj* array) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{reader->constraint});
  if (!row || !(row->flags & constraint_flag::kLocus)) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(reader, &count);
  for (size_t i = 0; i < count; ++i) {
    if (parents[i] == array) return true;
  }
  return false;
}

// One defined parent is enough; an object without parents counts as undefined.
bool AnyParentDefined(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    if (parents[i]->defined) return true;
  }
  return false;
}

// Marks what depends on the driver, narrows that to what the traced object needs, then links the
// rest in construction order. If A and C depend on driver D, but traced object T rests only on A,
// C keeps the first stamp and the chain is D, A, T.
bool CollectChain(GObj* path, GObj* driver, GObj* traced, bool checkPath, const GObj* cut, GObj** head) {
  *head = nullptr;
  Sketch* sketch = CurrentSketch();
  if (!sketch || !driver || !traced) return false;
  DescentWalk descent{NewVisitStamp(sketch), driver, traced, cut};
  VisitDescendants(&StampDescendant, reinterpret_cast<intptr_t>(&descent), true, driver);
  // A path resting on the driver would itself move while the driver is carried along it.
  if (checkPath && path && path->visitStamp == descent.stamp) return false;
  if (traced->visitStamp != descent.stamp) return false;
  AncestorWalk ancestors{descent.stamp, NewVisitStamp(sketch)};
  VisitAncestors(&RestampAncestor, reinterpret_cast<intptr_t>(&ancestors), true, traced);
  *head = driver;
  GObj* tail = driver;
  // Construction order puts parents before their dependents, so one pass over the finished chain
  // recomputes it correctly.
  for (GObj* o = driver->nextInOrder; o && o != kNoLink; o = o->nextInOrder) {
    if (o->visitStamp != ancestors.second) continue;
    tail->workLink = o;
    tail = o;
    if (o == traced) {
      tail->workLink = nullptr;
      return true;
    }
  }
  // The order ran out before the traced object; the partial chain is ended and withheld from the
  // caller.
  tail->workLink = nullptr;
  *head = nullptr;
  return false;
}

// For the chain D, A, T a point driver gives the list T, path, D, A, T, and a parameter gives T,
// D, A, T. These are the layouts the two driver index constants rely on.
ListHandle BuildChain(GObj* path, GObj* driver, GObj* traced, const GObj* cut, int32_t& error) {
  error = 0;
  GObj* head = nullptr;
  const bool pointDriver = driver && driver->kind == kPointKind;
  if (!CollectChain(path, driver, traced, pointDriver, cut, &head)) return 0;
  ListHandle list = 0;
  bool ok = PointerList_Append(&list, traced);
  if (ok && pointDriver) ok = PointerList_Append(&list, path);
  for (GObj* o = head; ok && o; o = o->workLink) ok = PointerList_Append(&list, o);
  // A half-built list is freed here; error 1 tells this case from a missing chain, which leaves
  // error at 0.
  if (!ok) {
    PointerList_Free(&list);
    error = 1;
    return 0;
  }
  return list;
}

}  // namespace

bool Locus_CollectChain(GObj* path, GObj* driver, GObj* traced, bool checkPath, GObj** head) {
  return CollectChain(path, driver, traced, checkPath, nullptr, head);
}

ListHandle Locus_BuildChain(GObj* path, GObj* driver, GObj* traced, int32_t& error) {
  return BuildChain(path, driver, traced, nullptr, error);
}

ListHandle Locus_RebuildChain(GObj* locus, const GObj* detached) {
  size_t last = 0;
  size_t driverIndex = 0;
  if (!Locus_ChainRange(locus, last, driverIndex)) return 0;
  size_t count = 0;
  GObj* const* parents = ParentsOf(locus, &count);
  GObj* driver = parents[driverIndex];
  // A detached driver keeps its present chain: 0 means there is no list to swap in.
  if (driver == detached) return 0;
  GObj* path = driverIndex == kPathLocusDriverIndex ? parents[1] : nullptr;
  int32_t error = 0;
  ListHandle list = BuildChain(path, driver, parents[0], detached, error);
  if (!list) return 0;
  size_t fresh = 0;
  // Fetched again after the build, since making lists can move the arena that the earlier pointer
  // looks into.
  GObj* const* items = ParentsOf(locus, &count);
  ListItem* made = PointerList_Items(list, &fresh);
  bool same = fresh == count;
  for (size_t i = 0; same && i < count; ++i) same = made[i] == items[i];
  if (same) PointerList_Free(&list);
  return list;
}

bool Locus_ChainRange(const GObj* locus, size_t& last, size_t& driverIndex) {
  last = 0;
  driverIndex = 0;
  if (!locus || !IsChainHolder(locus)) return false;
  const size_t count = PointerList_Count(locus->parents);
  driverIndex = locus->constraint == kParameterLocusRow ? kParameterLocusDriverIndex : kPathLocusDriverIndex;
  // The driver needs at least one entry after it, so a path locus has four or more parents. The
  // output indices count only when the answer is true.
  if (count <= driverIndex + 1) return false;
  last = count - 1;
  return true;
}

void Locus_RecomputeChain(GObj* const* parents, size_t last, size_t fromIndex) {
  // Runs of plain entries go to the recompute together.
  size_t runStart = fromIndex;
  for (size_t i = fromIndex; i <= last; ++i) {
    GObj* entry = parents[i];
    // The last entry is the traced object, whose result the sample is taken from, so it is
    // recomputed in any case.
    if (i == last || entry->kind != kPointArrayKind || !IsSampledPointArrayRow(entry->constraint)) continue;
    bool read = false;
    for (size_t j = i + 1; j <= last && !read; ++j) read = ReadsSamplesOf(parents[j], entry);
    if (read) continue;
    // The run before the array goes first, because the array's flag is read from parents that may
    // be in that run. With entries 3 to 6 and an unread array at 5, entries 3 and 4 are
    // recomputed, 5 gets its flag, and 6 starts the next run.
    RecomputeObjectsQuietly(parents + runStart, i - runStart);
    entry->defined = AnyParentDefined(entry) ? 1 : 0;
    runStart = i + 1;
  }
  if (runStart <= last) RecomputeObjectsQuietly(parents + runStart, last + 1 - runStart);
}

int32_t SamplingDepth() { return g_samplingDepth; }
SamplingScope::SamplingScope() { ++g_samplingDepth; }
SamplingScope::~SamplingScope() { --g_samplingDepth; }

bool Locus_IsParameterDriver(const GObj* driver) { return driver && driver->kind == kValueKind; }

DriverState Locus_SaveDriver(const GObj* driver) {
  DriverState state;
  state.defined = driver->defined;
  state.bounds = driver->bounds;
  if (Locus_IsParameterDriver(driver)) {
    ReadParameterDriver(driver, state.value, state.valueValid);
  } else {
    state.position = PointPosition(driver);
  }
  return state;
}

// Puts back the driver alone. Dependents in the chain keep their sampled state until they are
// recomputed.
void Locus_RestoreDriver(GObj* driver, const DriverState& state) {
  if (Locus_IsParameterDriver(driver)) {
    // Sampling never moves a parameter's bounds: only its number changed.
    WriteParameterDriver(driver, state.value, state.valueValid, state.defined);
    return;
  }
  if (PointObject* point = AsPoint(driver)) {
    point->x = state.position.x;
    point->y = state.position.y;
  }
  driver->defined = state.defined;
  driver->bounds = state.bounds;
}

// Leaves the driver's bounds alone. A driver that is not a point only gets its defined flag set.
void Locus_PlaceDriver(GObj* driver, PointD at, bool defined) {
  if (PointObject* point = AsPoint(driver)) {
    point->x = at.x;
    point->y = at.y;
  }
  driver->defined = defined ? 1 : 0;
}

}  // namespace vgp
