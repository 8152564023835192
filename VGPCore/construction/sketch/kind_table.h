#pragma once
// The kind table: one ClassDescriptor per object kind. Core code never switches
// on an object's kind to reach behaviour; it calls the slot of the kind's row.
// The rows start out with the data columns and the shared default routines;
// each kind adds its own routines (and its record size) when its code is
// linked in, through RegisterKindOperations. A slot that nobody filled is
// null, and callers treat null as "the kind does nothing here".
//
// The solvers named by the construction table are reached the same way: each
// belongs to a kind, and a kind registers its solvers with its routines. A
// solver that no kind has registered answers "not available" and leaves its
// object undefined, so a construction whose kind is not built yet can exist
// in a sketch without ever pretending to have a value.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/class_descriptor_fill.h"
#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/construction/tables/construction_table.h"

namespace vgp {

class GraphicsPort;

// How a record converter is asked to move an object's geometry: written into
// the buffer, read from it (the stored length may differ from the known one),
// exchanged with it (undo of moves keeps the other state in the buffer), or
// only measured (no buffer is needed), so that a caller can size the buffer
// for several records before writing them.
enum class GeometryTransferMode : int32_t { kStore = 0, kLoad = 1, kExchange = 2, kMeasure = 3 };

struct GeometryTransfer {
  GeometryTransferMode mode = GeometryTransferMode::kStore;
  uint8_t* buffer = nullptr;
  size_t capacity = 0;  // bytes the buffer can hold
  size_t length = 0;    // store and measure: set to the record's bytes; load: the stored length
};

// Style traits: which style attributes an object uses.
namespace style_trait {
inline constexpr uint32_t kInteriorOutline = 0x1;
inline constexpr uint32_t kColor = 0x2;
inline constexpr uint32_t kLineStyle = 0x4;
inline constexpr uint32_t kThickness = 0x8;
inline constexpr uint32_t kPointShape = 0x10;
inline constexpr uint32_t kPolygonInterior = 0x20;
inline constexpr uint32_t kOpacity = 0x40;
}  // namespace style_trait

inline constexpr int32_t kNoColorClass = 15;

// The parameters of a transformation belong to the kinds' transformation code;
// the table only passes them on.
struct TransformParams;
// A point-array transform: a positive count maps that many points (pairs of
// doubles), a count of 0 one length, a negative count one direction angle.
// Source and destination may be the same array.
using PointTransform = void (*)(const double* source, double* destination, int32_t count,
                                const TransformParams& params);

using DrawRoutine = void (*)(GObj* object, GraphicsPort* port);
using ObjectRoutine = void (*)(GObj* object);
using HitTestRoutine = int (*)(SketchPoint point, const GObj* object);
using IntersectsRectRoutine = int (*)(const Rect16& rect, const GObj* object);
// Up to room boxes that together hold the object's drawn shape (as its
// bounds hold it, within the same margins) and cover much less ground than
// its bounds: a sloped line's boxes along it. 0: none finer than the bounds.
using AreaPiecesRoutine = int32_t (*)(const GObj* object, Rect16* out, int32_t room);
// (object, creation data): 0 refuses the object. (null, data) releases
// creation data that was not used.
using InitRoutine = int (*)(GObj* object, void* creationData);
using TransferGeometryRoutine = int32_t (*)(GObj* object, GeometryTransfer& transfer);
// phase 0 before the object's records are written, 1 after; 13 leaves the
// rest of the object out.
using WriteHookRoutine = int32_t (*)(GObj* object, int32_t phase);
using CloneRoutine = GObj* (*)(GObj* object);
using CopyValueStateRoutine = void (*)(GObj* to, const GObj* from);
// (source, destination, parameters, transform): the destination's geometry
// becomes the source's mapped through the transform; both may be the same
// object. Images are computed from their source each time, so no error of
// earlier steps accumulates. Null parameters map nothing (a plain copy).
using TransformRoutine = void (*)(const GObj* source, GObj* destination, const TransformParams* parameters,
                                  PointTransform transform);
using TransferClassDataRoutine = int32_t (*)(GObj* object, void* stream);
using ObjectPredicate = int (*)(const GObj* object);
using DefaultOpacityRoutine = double (*)(const GObj* object);
using StyleTraitsRoutine = uint32_t (*)(const GObj* object);
using TextOpsRoutine = const void* (*)(const GObj* object);
// (object or null for the kind's default): the colour class.
using ColorClassRoutine = int32_t (*)(const GObj* object);
using CreateTrackerRoutine = void* (*)(GObj* object, SketchPoint at);
using AnchorPointRoutine = int (*)(const GObj* object, int32_t type, SketchPoint& out);
// The category of an object of a kind whose category is decided per object.
using ObjectCategoryRoutine = int32_t (*)(const GObj* object);

// (object, its parents in list order, their count): recomputes the object
// and may clear its defined flag.
using SolverRoutine = void (*)(GObj* object, GObj* const* parents, size_t count);

struct ClassDescriptor {
  KindId kind{};
  size_t instanceSize = 0;
  ShapeIndex shape = ShapeIndex::kNone;
  DrawRoutine draw = nullptr;
  DrawRoutine drawSelected = nullptr;  // null: the kind is never selected
  DrawRoutine drawScaled = nullptr;
  ObjectRoutine refreshLayout = nullptr;
  HitTestRoutine hitTest = nullptr;
  IntersectsRectRoutine intersectsRect = nullptr;
  AreaPiecesRoutine areaPieces = nullptr;
  InitRoutine init = nullptr;
  ObjectRoutine destroy = nullptr;
  TransferGeometryRoutine transferGeometry = nullptr;
  WriteHookRoutine writeHook = nullptr;
  CloneRoutine clone = nullptr;
  CopyValueStateRoutine copyValueState = nullptr;
  TransformRoutine transform = nullptr;
  KindId constructionKind{};
  TransferClassDataRoutine transferClassData = nullptr;
  ObjectPredicate hasLabel = nullptr;
  DefaultOpacityRoutine defaultOpacity = nullptr;
  int32_t category = 0;
  StyleTraitsRoutine styleTraits = nullptr;
  bool isBoxObject = false;
  bool isUnbounded = false;
  int32_t appearanceClass = kNoAppearanceClass;
  HoldsPoint canHoldPoint = HoldsPoint::kNo;
  ObjectPredicate holdsPointPredicate = nullptr;  // asked when canHoldPoint is kAskKind
  int32_t positionClass = 3;
  TextOpsRoutine textHostOps = nullptr;
  const void* textDependencyOps = nullptr;
  ColorClassRoutine colorClass = nullptr;
  CreateTrackerRoutine createTracker = nullptr;
  AnchorPointRoutine anchorPoint = nullptr;
  uint32_t creationFlags = 0;
  ObjectCategoryRoutine objectCategory = nullptr;  // for category kCategoryPerObject
};

// What a kind brings of its own. Null routines and a zero size leave the
// row's entry as it is.
struct KindOperations {
  size_t instanceSize = 0;
  DrawRoutine draw = nullptr;
  DrawRoutine drawSelected = nullptr;
  DrawRoutine drawScaled = nullptr;
  ObjectRoutine refreshLayout = nullptr;
  HitTestRoutine hitTest = nullptr;
  IntersectsRectRoutine intersectsRect = nullptr;
  AreaPiecesRoutine areaPieces = nullptr;
  InitRoutine init = nullptr;
  ObjectRoutine destroy = nullptr;
  TransferGeometryRoutine transferGeometry = nullptr;
  WriteHookRoutine writeHook = nullptr;
  CloneRoutine clone = nullptr;
  CopyValueStateRoutine copyValueState = nullptr;
  TransformRoutine transform = nullptr;
  TransferClassDataRoutine transferClassData = nullptr;
  ObjectPredicate hasLabel = nullptr;
  DefaultOpacityRoutine defaultOpacity = nullptr;
  StyleTraitsRoutine styleTraits = nullptr;
  ObjectPredicate holdsPointPredicate = nullptr;
  TextOpsRoutine textHostOps = nullptr;
  const void* textDependencyOps = nullptr;
  ColorClassRoutine colorClass = nullptr;
  CreateTrackerRoutine createTracker = nullptr;
  AnchorPointRoutine anchorPoint = nullptr;
  ObjectCategoryRoutine objectCategory = nullptr;
};

// A kind's objects are at least the header; kinds that keep data of their own
// register their size.
inline constexpr size_t kBareObjectSize = sizeof(GObj);

// The row of a kind; null for a kind outside the table.
const ClassDescriptor* KindDescriptor(KindId kind);
inline const ClassDescriptor* KindDescriptorOf(const GObj* object) { return KindDescriptor(KindId{object->kind}); }

// Puts the kind's own routines into its row; false for a kind outside the table.
bool RegisterKindOperations(KindId kind, const KindOperations& operations);
// Makes every row what it was before any kind registered, forgets every
// registered solver and caption layout routine, and installs the record sizes
// as the object-size source.
void ResetKindTable();
// Installs the table's record sizes as the object-size source (the first use
// of the table does so too).
void InstallKindTable();

// --- solvers ---------------------------------------------------------------------------
// Installs the routine of a solver; false for an id outside the table.
bool RegisterSolver(SolverId solver, SolverRoutine routine);
// The routine of a solver; null when no kind has supplied it, and a
// recompute then leaves the object undefined. A pass over many objects of
// one construction looks it up once.
SolverRoutine SolverRoutineOf(SolverId solver);

}  // namespace vgp
