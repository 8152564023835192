// The kind table's rows, filled from the data columns and the kinds' registrations, and the solver look-up.

#include "VGPCore/construction/sketch/kind_table.h"

#include <array>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Keeps one descriptor row per kind and one routine per solver, both filled with defaults first
// and then overridden by registration. A row is put together from the data columns of the fill
// table and the shared routines picked in kDefaults, and a kind's registration then replaces
// single slots. The row table is built on first use, the solver table during static
// initialisation. A reset returns both to their defaults and drops the caption layouts, so kinds
// and solvers must register again afterwards.
constexpr int32_t kSolverCount = static_cast<int32_t>(SolverId::kSolverCount);

// The solver of free objects: a free object of any kind but a value keeps its
// own geometry. Values compute through their kind's routine.
SolverRoutine g_valueSolver = nullptr;

// This stays in the solver slot for good, and the routine registered for values is reached through
// it. That way a free object of another kind returns before any value code sees it.
void SolveFreeObject(GObj* object, GObj* const* parents, size_t count) {
  if (object->kind != kValueKind) return;
  if (!g_valueSolver) {
    // Until a value routine is registered a value cannot be computed, so it is marked undefined
    // instead of keeping a stale result.
    object->defined = 0;
    return;
  }
  g_valueSolver(object, parents, count);
}

// Buttons have nothing to recompute.
void SolveNothing(GObj*, GObj* const*, size_t) {}

// Indexed by solver number. An empty entry means no routine, and SolverRoutineOf then answers
// null, which its caller has to expect.
std::array<SolverRoutine, kSolverCount> g_solvers{};

// The default routines each kind's row starts with. Own routines and the
// null entries of the table stay null until the kind registers.
struct DefaultColumns {
  // True puts the shared bounds-based routine, or for the layout and clone columns the shared
  // layout refresh or clone, into the slot; false leaves the slot null.
  bool refreshLayout, hitTest, intersectsRect, transferGeometry, clone, transform;
  // From here on the columns hold the routines themselves and are copied into the row as they are,
  // null included. A null traits entry, for example, makes ObjectStyleTraits answer 0 until the
  // kind registers its own.
  ObjectPredicate hasLabel;
  DefaultOpacityRoutine opacity;
  AnchorPointRoutine anchor;
  StyleTraitsRoutine traits;
  int32_t colorClass;  // -1: decided by the kind
};

constexpr ObjectPredicate kYes = &GObj_HasLabelYes;
constexpr ObjectPredicate kNo = &GObj_HasLabelNo;
constexpr DefaultOpacityRoutine kFull = &GObj_FullOpacity;
constexpr DefaultOpacityRoutine kInterior = &GObj_InteriorOpacity;
constexpr AnchorPointRoutine kBox = &GObj_AnchorPoint;
constexpr AnchorPointRoutine kCentre = &GObj_AnchorCentre;
constexpr StyleTraitsRoutine kOutline = &GObj_OutlineStyleTraits;
constexpr StyleTraitsRoutine kInteriorTraits = &GObj_InteriorStyleTraits;
// Texts, measurements, values, tables and buttons take a colour and nothing
// else; a tick mark takes a colour and a thickness.
uint32_t ColourStyleTraits(const GObj*) { return style_trait::kColor; }
constexpr StyleTraitsRoutine kColourOnly = &ColourStyleTraits;
uint32_t ColourAndWidthStyleTraits(const GObj*) { return style_trait::kColor | style_trait::kThickness; }
constexpr StyleTraitsRoutine kColourAndWidth = &ColourAndWidthStyleTraits;

// clang-format off
constexpr DefaultColumns kDefaults[kKindCount] = {
    //  layout hit    rect   geom   clone  xform  label  opacity    anchor   traits           colour class
    {false, false, true,  true,  false, true,  kNo,   kFull,     kBox,    kColourOnly,      9},  // text
    {true,  false, false, false, true,  false, kYes,  kFull,     kCentre, nullptr,         -1},  // point
    {true,  false, false, false, true,  false, kYes,  kFull,     nullptr, kOutline,        -1},  // straight object
    {true,  false, false, false, true,  false, kYes,  kFull,     nullptr, kOutline,         2},  // circle
    {true,  false, false, false, false, false, kYes,  kInterior, nullptr, kInteriorTraits,  3},  // polygon
    {true,  false, false, false, false, false, kYes,  kInterior, nullptr, kInteriorTraits,  3},  // circle interior
    {true,  false, false, false, false, false, nullptr, nullptr, nullptr, nullptr,         -1},  // point array
    {false, true,  true,  true,  false, true,  kNo,   kFull,     kBox,    kColourOnly,      9},  // measurement
    {false, false, false, false, false, false, kNo,   kFull,     kBox,    nullptr,         -1},  // coordinate grid
    {true,  false, false, false, false, false, kYes,  kFull,     nullptr, kOutline,        -1},  // axis
    {true,  true,  true,  true,  false, true,  kNo,   kFull,     kBox,    kColourOnly,     10},  // action button
    {false, true,  true,  true,  false, true,  kNo,   kFull,     kBox,    kColourOnly,      9},  // value
    {true,  false, false, false, false, false, kYes,  kFull,     nullptr, kOutline,         2},  // arc
    {true,  false, false, false, false, false, kYes,  kInterior, nullptr, kInteriorTraits,  3},  // arc interior
    {false, false, false, false, false, false, kNo,   kFull,     kCentre, nullptr,          6},  // iteration rule
    {false, false, false, false, false, false, kNo,   nullptr,   kCentre, nullptr,         -1},  // iterated image
    {false, false, false, false, false, false, kNo,   kFull,     kBox,    nullptr,         -1},  // picture
    {false, true,  true,  true,  false, true,  kNo,   kFull,     kBox,    kColourOnly,      9},  // table
    {true,  false, false, false, true,  false, kYes,  nullptr,   nullptr, nullptr,         -1},  // angle mark
    {false, false, false, false, true,  false, kNo,   kFull,     kBox,    kColourAndWidth, -1},  // tick mark
};
// clang-format on

int32_t ColorClassTwo(const GObj*) { return 2; }
// Each of these ignores its argument, so KindColorClass can call them without an object.
int32_t ColorClassThree(const GObj*) { return 3; }
int32_t ColorClassSix(const GObj*) { return 6; }
int32_t ColorClassNine(const GObj*) { return 9; }
int32_t ColorClassTen(const GObj*) { return 10; }

// Turns the number in the colour-class column into a routine, because the row's slot takes a
// function and not a value. Only the numbers listed here are known: -1, or a new number added to
// kDefaults without a case here, gives null, and the object then reports no colour class.
ColorClassRoutine ConstantColorClass(int32_t value) {
  switch (value) {
    case 2:
      return &ColorClassTwo;
    case 3:
      return &ColorClassThree;
    case 6:
      return &ColorClassSix;
    case 9:
      return &ColorClassNine;
    case 10:
      return &ColorClassTen;
    default:
      return nullptr;
  }
}

// Both tables are indexed by the kind number, so their rows must stand in kind order; a row out of
// place would give one kind the behaviour of another. Slots not assigned here, such as draw, init
// and destroy, keep the descriptor's initial values until a registration fills them.
ClassDescriptor DefaultRow(int32_t kind) {
  const ClassDescriptorFill& fill = ClassDescriptorFillTable()[static_cast<size_t>(kind)];
  const DefaultColumns& d = kDefaults[kind];
  ClassDescriptor row;
  row.kind = fill.kind;
  // Every kind starts at the size of the bare object; a kind with a larger record has to register
  // its size before objects of it are created.
  row.instanceSize = kBareObjectSize;
  row.shape = fill.shape;
  row.refreshLayout = d.refreshLayout ? &GObj_RefreshLayout : nullptr;
  row.hitTest = d.hitTest ? &GObj_HitTestBounds : nullptr;
  row.intersectsRect = d.intersectsRect ? &GObj_IntersectsBounds : nullptr;
  row.transferGeometry = d.transferGeometry ? &GObj_TransferBounds : nullptr;
  row.clone = d.clone ? &GObj_Clone : nullptr;
  row.transform = d.transform ? &GObj_TransformBox : nullptr;
  row.constructionKind = fill.constructionKind;
  row.hasLabel = d.hasLabel;
  row.defaultOpacity = d.opacity;
  row.category = fill.category;
  row.styleTraits = d.traits;
  row.isBoxObject = fill.isBoxObject;
  row.isUnbounded = fill.isUnbounded;
  row.appearanceClass = fill.appearanceClass;
  row.canHoldPoint = fill.holdsPoint;
  row.positionClass = fill.positionClass;
  row.colorClass = ConstantColorClass(d.colorClass);
  row.anchorPoint = d.anchor;
  row.creationFlags = fill.creationFlags;
  return row;
}

std::array<ClassDescriptor, kKindCount> MakeDefaultTable() {
  std::array<ClassDescriptor, kKindCount> table{};
  for (int32_t kind = 0; kind < kKindCount; ++kind) table[static_cast<size_t>(kind)] = DefaultRow(kind);
  return table;
}

// The table is a function-local static, so it is built on the first call, even when that call
// comes from another unit's static initialisation.
std::array<ClassDescriptor, kKindCount>& Table() {
  static std::array<ClassDescriptor, kKindCount> table = [] {
    // The size source reads Table() itself, so it must not be called before this initialiser has
    // finished, or the static would be entered again while under construction. MakeDefaultTable
    // keeps to this, as it takes sizes only from the constant.
    SetObjectSizeSource([](int32_t kind) {
      return kind >= 0 && kind < kKindCount ? Table()[static_cast<size_t>(kind)].instanceSize : 0;
    });
    return MakeDefaultTable();
  }();
  return table;
}

// Clears the whole table before setting the two built-in entries, so nothing registered earlier
// survives. Values have no routine after this and come out undefined until one is registered.
void InstallDefaultSolvers() {
  g_solvers.fill(nullptr);
  g_solvers[static_cast<size_t>(SolverId::ValueObject_Solve)] = &SolveFreeObject;
  g_solvers[static_cast<size_t>(SolverId::Button_Solve)] = &SolveNothing;
  g_valueSolver = nullptr;
}

struct SolverTableInit {
  SolverTableInit() { InstallDefaultSolvers(); }
};
// Its constructor fills the solver table during static initialisation. Since that empties the
// table first, a solver registered before this point would be lost.
SolverTableInit g_solverTableInit;

template <class T>
void Take(T& slot, T value) {
  // A null entry means no change, so a kind fills in only the operations it has. It follows that
  // registration can replace a default but cannot remove one.
  if (value) slot = value;
}

}  // namespace

const ClassDescriptor* KindDescriptor(KindId kind) {
  if (!IsValidKind(kind)) return nullptr;
  // The pointer refers to a row in static storage and stays valid for the whole run, but the row's
  // contents change with later registrations and resets.
  return &Table()[static_cast<size_t>(RawValue(kind))];
}

// Works on the live row, so several calls for one kind add up, and a later routine wins over an
// earlier one in the same slot. The data columns, such as category, shape and appearance class,
// are not touched.
bool RegisterKindOperations(KindId kind, const KindOperations& ops) {
  if (!IsValidKind(kind)) return false;
  ClassDescriptor& row = Table()[static_cast<size_t>(RawValue(kind))];
  // A size below that of the bare object is ignored, so operations that give no size keep the one
  // already in the row.
  if (ops.instanceSize >= kBareObjectSize) row.instanceSize = ops.instanceSize;
  Take(row.draw, ops.draw);
  Take(row.drawSelected, ops.drawSelected);
  Take(row.drawScaled, ops.drawScaled);
  Take(row.refreshLayout, ops.refreshLayout);
  Take(row.hitTest, ops.hitTest);
  Take(row.intersectsRect, ops.intersectsRect);
  Take(row.areaPieces, ops.areaPieces);
  Take(row.init, ops.init);
  Take(row.destroy, ops.destroy);
  Take(row.transferGeometry, ops.transferGeometry);
  Take(row.writeHook, ops.writeHook);
  Take(row.clone, ops.clone);
  Take(row.copyValueState, ops.copyValueState);
  Take(row.transform, ops.transform);
  Take(row.transferClassData, ops.transferClassData);
  Take(row.hasLabel, ops.hasLabel);
  Take(row.defaultOpacity, ops.defaultOpacity);
  Take(row.styleTraits, ops.styleTraits);
  Take(row.holdsPointPredicate, ops.holdsPointPredicate);
  Take(row.textHostOps, ops.textHostOps);
  Take(row.textDependencyOps, ops.textDependencyOps);
  Take(row.colorClass, ops.colorClass);
  Take(row.createTracker, ops.createTracker);
  Take(row.anchorPoint, ops.anchorPoint);
  Take(row.objectCategory, ops.objectCategory);
  return true;
}

void ResetKindTable() {
  // The rows are overwritten in place, so descriptor pointers handed out earlier remain valid and
  // now show the defaults. Registered sizes fall back to the bare size too.
  Table() = MakeDefaultTable();
  InstallDefaultSolvers();
  // A kind's caption layout reads the kind's own record: it goes with the kind.
  ResetCaptionLayoutRoutines();
  InstallKindTable();
}

// Points the size look-up at this table again, in case another source has been set since the table
// was built. A kind outside the range has size 0.
void InstallKindTable() {
  SetObjectSizeSource([](int32_t kind) {
    return kind >= 0 && kind < kKindCount ? Table()[static_cast<size_t>(kind)].instanceSize : 0;
  });
}

bool RegisterSolver(SolverId solver, SolverRoutine routine) {
  const auto index = static_cast<size_t>(solver);
  // The cast turns a negative number into a very large index, so this one comparison rejects both
  // ends of the range.
  if (index >= g_solvers.size()) return false;
  // The value routine is stored beside the table, leaving SolveFreeObject in the slot. Passing
  // null here makes values undefined again, while for any other solver null empties its entry.
  if (solver == SolverId::ValueObject_Solve) {
    // Free objects of other kinds keep their geometry whatever values do.
    g_valueSolver = routine;
    return true;
  }
  g_solvers[index] = routine;
  return true;
}

SolverRoutine SolverRoutineOf(SolverId solver) {
  const auto index = static_cast<size_t>(solver);
  // For the value solver this answers SolveFreeObject and not the registered routine, so callers
  // get the check of the object's kind with it.
  return index < g_solvers.size() ? g_solvers[index] : nullptr;
}

}  // namespace vgp
