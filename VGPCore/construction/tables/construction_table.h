#pragma once
// The ways of construction. An object's header names the row that built it; the
// row says what the result is, which parents it takes, which solver recomputes it,
// how its parameter block travels through files, how it is named, reused and
// deleted. Solvers and parameter-stream routines are named by id here and looked
// up in the routine tables of the kinds, so this table stays plain data.

#include <array>
#include <cstdint>
#include <span>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// The solver of a row: (object, parents) recomputes the object from its parents
// and parameter block and sets its defined flag.
enum class SolverId : uint16_t {
  ValueObject_Solve,
  ValueObject_FunctionSolve,
  DataFunction_Solve,
  ComputeMeasurement,
  EquationText_Solve,
  Point_SolveMidpoint,
  Point_SolveLineLine,
  Point_SolveLineCircle,
  Point_SolveCircleCircle,
  Point_SolveLinePolygon,
  Point_SolveOnPath,
  Point_SolveCopy,
  Point_SolvePlotted,
  Point_SolveAtValue,
  UnitPoint_SolveFree,
  UnitPoint_SolveTied,
  Straight_SolveThroughPoints,
  Straight_SolvePerpendicular,
  Straight_SolveParallel,
  Straight_SolveBisector,
  Axis_SolveByUnitPoint,
  Axis_SolveByLength,
  Axis_SolveByCircle,
  Circle_SolveCentrePoint,
  Circle_SolveCentreRadius,
  CircleInterior_Solve,
  Polygon_Solve,
  Arc_SolveCentreTwoPoints,
  Arc_SolveThreePoints,
  ArcInterior_Solve,
  TransformObject,
  ColorByValue_Solve,
  IterationRule_Solve,
  IterationRule_SolveWithDepthValue,
  IteratedImage_Solve,
  Locus_Solve,
  TransformedPoint_Solve,
  Plot_Solve,
  CoordSystem_Recompute,
  Button_Solve,  // buttons have nothing to recompute: an empty routine
  TextRow_SolveReferences,
  TextRow_SolveTiedToPoint,
  Table_Solve,
  Table_SolveIteration,
  Picture_SolvePoint,
  Picture_SolvePointScaled,
  Picture_SolveTwoPoints,
  Picture_SolveThreePoints,
  Picture_SolveCrop,
  PictureLocus_Solve,
  PathIntersection_Solve,
  AngleMark_Recompute,
  TickMark_Recompute,
  kSolverCount
};

// How a row's parameter block is written to and read from files.
enum class ParamStreamId : uint16_t {
  kNone,           // the row keeps no parameter block in files
  kPathParameter,  // the path class's point-on-path parameter
  kTransform1,     // transformation parameters, layout 1 (and so on)
  kTransform2,
  kTransform3,
  kTransform5,
  kTransform6,
  kTransform8,
  kTransform9,
  kTransform10,
  kTransform15,
  kTransform20,
  kNumbers8,   // a list of 8-byte items of 64-bit floats
  kNumbers16,  // 16-byte items
  kNumbers24,  // 24-byte items
  kBytes4,     // a list of 4-byte items copied as bytes
  kBytes12,    // 12-byte items
  kButtonParameters,
  kColorByValueParameters,
  kStreamCount
};

// The transformation layout of a kTransform… stream; 0 for the other streams.
int TransformStreamLayout(ParamStreamId stream);
// The item size of a kNumbers… or kBytes… stream; 0 for the other streams.
constexpr int ListStreamItemBytes(ParamStreamId stream) {
  switch (stream) {
    using enum ParamStreamId;
    case kNumbers8:
      return 8;
    case kNumbers16:
      return 16;
    case kNumbers24:
      return 24;
    case kBytes4:
      return 4;
    case kBytes12:
      return 12;
    default:
      return 0;
  }
}
// Whether a list stream's items are 64-bit floats rather than bytes.
constexpr bool ListStreamHoldsNumbers(ParamStreamId stream) {
  return stream == ParamStreamId::kNumbers8 || stream == ParamStreamId::kNumbers16 ||
         stream == ParamStreamId::kNumbers24;
}

// Rows whose parents are accepted one by one by a routine of the result's kind
// instead of a genera template.
enum class ParentFilterId : uint8_t { kNone, kIterationRule, kActionButton };

// Bits of ConstraintRecord::flags that the core and the kinds test; other bits are
// carried for the readers that know them.
namespace constraint_flag {
inline constexpr uint32_t kNeedsDefinedParents = 0x1;
inline constexpr uint32_t kIterationRule = 0x2;
inline constexpr uint32_t kFreeParameter = 0x4;  // a point with a free parameter along a parent
inline constexpr uint32_t kSplittable = 0x8;     // a constructed point that split may detach
inline constexpr uint32_t kParentsAsSet = 0x20;  // re-parenting treats the parents as a set
inline constexpr uint32_t kUndoAwareEdit = 0x40;
inline constexpr uint32_t kBindsParent = 0x80;  // hiding the parent is refused while shown
inline constexpr uint32_t kStyleFromFirstParent = 0x100;
inline constexpr uint32_t kFunctionDefinition = 0x200;
inline constexpr uint32_t kLabelPlacement = 0x4000;
inline constexpr uint32_t kDeleteClassMask = 0x38000;  // which parents go with the object on delete
inline constexpr uint32_t kCustomTool = 0x40000;
inline constexpr uint32_t kLocus = 0x80000;
inline constexpr uint32_t kBindsParentWhenHidden = 0x100000;
inline constexpr uint32_t kStyleFromSecondParent = 0x200000;
inline constexpr uint32_t kLocusSupport = 0x400000;
inline constexpr uint32_t kNoAutomaticPlacement = 0x800000;
inline constexpr uint32_t kLabelHandling = 0x1000000;
}  // namespace constraint_flag

// Rules of CheckDistinctParents besides the position groups of other values.
inline constexpr uint16_t kDistinctNone = 0;
inline constexpr uint16_t kDistinctAtLeastThree = 1;
inline constexpr uint16_t kDistinctAll = 255;

inline constexpr uint16_t kNoReparentPosition = 65535;
inline constexpr uint16_t kNoCaptionSize = 65535;
inline constexpr uint16_t kCaptionSizeByGenus = 65534;

// Drag responses: for three drag modes, the response of parents 0..4.
using DragResponses = std::array<std::array<int32_t, 5>, 3>;

struct ConstraintRecord {
  ConstraintCode code;
  ResultKind resultKind;
  ResultGenus resultGenus;
  int32_t reuseClass;  // 0 never reuse; otherwise how an existing equivalent is compared
  uint16_t distinctRule;
  TemplateIndex generaTemplate;
  NamingClass namingClass;
  MeasurementIndex measurement;
  uint16_t descriptionTemplate;  // script-step description template
  SolverId solver;
  ParamStreamId parameterStream;
  uint32_t flags;
  uint16_t reparentPosition;  // the parent that re-parenting and tool copies may exchange
  uint16_t captionSize;       // size of the caption's list of referenced objects
  uint16_t undefinedReason;   // item of the undefined-reason string list
  // 0x1..0x8: parents 0..3 that lie on the object; 0x10..0x80: parents 0..3 the object lies on.
  uint16_t parentPositionBits;
  int32_t relationClass;
  DragResponses dragResponses;
};

// All rows, indexed by ConstraintRow.
std::span<const ConstraintRecord, kConstraintRowCount> ConstraintTable();

// The record of a row; null for a row outside the table (sentinels).
// Inline: every recompute and every transformation looks its row up.
namespace construction_table_detail {
extern const ConstraintRecord* const g_rows;
}  // namespace construction_table_detail
inline const ConstraintRecord* ConstraintRecordAt(ConstraintRow row) {
  return IsValidConstraintRow(row) ? &construction_table_detail::g_rows[RawValue(row)] : nullptr;
}

// The per-parent acceptance routine of a row; kNone for rows checked by template.
ParentFilterId ParentFilterForConstraint(ConstraintRow row);

}  // namespace vgp
