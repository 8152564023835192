// The table of ways of construction, and the look-ups of their parent filters and stream layouts.

#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {
namespace {

// Builds, at compile time, a fixed table in which one record describes one way of construction,
// and answers two small questions about such records and their parameter streams. Each table line
// is a Columns literal that C turns into a ConstraintRecord, with D or kNoDrag filling its last
// column. The finished array is private to this source and is exposed read-only, through
// ConstraintTable as a sized span and through g_rows as a bare pointer to the same storage.
// Position and code are separate keys: ParentFilterForConstraint works on the position, while
// TransformStreamLayout needs neither and works on a record's stream value.
constexpr int32_t kNoTmpl = RawValue(kNoTemplate);
// Widened to int32_t to match the naming column, then narrowed back to uint16_t in C. Zero cannot
// stand for the general class, because row 20 uses 0 as a naming class of its own.
constexpr int32_t kGeneral = RawValue(kGeneralNamingClass);
// Marks rows that have no measurement. A separate marker is needed since 0 is a real index here:
// row 43 uses measurement 0.
constexpr int32_t kNoMeasure = RawValue(kNoMeasurement);
// Stays uint16_t, unlike the three constants above, because the reparent column is itself uint16_t
// and C passes it on without a cast. It is needed as a marker because 0 is a usable position: the
// TransformObject rows 20 to 41 hold 0, and rows 5 and 6 hold 1.
constexpr uint16_t kNoReparent = kNoReparentPosition;
// Empty braces value-initialise the whole grid, so its numbers are 0 unless the type gives its own
// defaults. Rows with no drag entries name this constant instead of spelling out fifteen arguments
// to D.
constexpr DragResponses kNoDrag{};

// Packs fifteen numbers into a grid of three groups of five, in the order a, b, c. No parameter
// has a default, so a row with fourteen numbers does not compile, but two swapped numbers do
// compile and silently change the row. Row 20 shows that groups may differ: its first is 1, 2, 2,
// 0, 0, and its second and third are 1, 3, 3, 0, 0.
constexpr DragResponses D(int32_t a0, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t b0, int32_t b1,
                          int32_t b2, int32_t b3, int32_t b4, int32_t c0, int32_t c1, int32_t c2, int32_t c3,
                          int32_t c4) {
  // The outer braces open the DragResponses object and the array inside it, and the inner three
  // each fill one group. For row 5 this gives a 2 at index 1 of the first and third groups, while
  // the middle group stays all zero.
  return {{{a0, a1, a2, a3, a4}, {b0, b1, b2, b3, b4}, {c0, c1, c2, c3, c4}}};
}

// One table line before conversion. The members are filled by position from the braces in the
// table, so their order must match the column list written above the table. Neighbouring members
// often share a type, and two such values entered in the wrong order compile without complaint;
// only a mix-up between unlike types, such as a number where a SolverId belongs, is rejected.
struct Columns {
  // The code is a key separate from the row position. Rows 0 to 15 have equal code and position,
  // but row 16 has code 76 and row 20 has code 16. Codes reach 127 while the last row is 122, and
  // 103 to 107 do not occur, so a code must not be used as an index into the table. No code occurs
  // twice, and that is what tells otherwise equal rows apart: rows 11 and 12 differ in nothing
  // else, and neither do rows 13 and 14.
  int32_t code, kind, genus, reuse;
  // Being uint16_t, this member is range-checked when a row is written: a constant that does not
  // fit is a narrowing error inside the braces. Rows use either a named kDistinct constant or a
  // direct hexadecimal value such as 0x60c.
  uint16_t distinct;
  // These four are int32_t so that a row can mix plain numbers with the widened markers kNoTmpl,
  // kGeneral and kNoMeasure. The price is that a number too large for uint16_t is accepted here
  // and is cut down later in C. Several rows may share one value: template 2 serves rows 2, 3 and
  // 7 among others, and measurement 17 serves rows 85, 90 and 101.
  int32_t genera, naming, measure, description;
  // One solver can serve many rows. Rows 20 to 41 all name TransformObject and are told apart by
  // their other columns, such as code and naming class. Changing what a solver does therefore
  // affects each row that names it.
  SolverId solver;
  // Names the row's parameter stream, with kNone for rows that have none. TransformStreamLayout
  // turns the kTransform values of this column into numbers.
  ParamStreamId stream;
  // Needs 32 bits: row 114 holds 0x1200000, which a uint16_t could not keep. The value is copied
  // into the record unchanged.
  uint32_t flags;
  // Four neighbouring uint16_t columns, so a swap among them goes unnoticed by the compiler. The
  // caption column holds either a size, such as 7 for the ComputeMeasurement row 43, or one of two
  // markers, kNoCaptionSize and kCaptionSizeByGenus, the latter in rows 0 and 87. The last member
  // is a bit mask and is written in hexadecimal: 0x70 in row 8 sets bits 4, 5 and 6.
  uint16_t reparent, caption, undefinedReason, parentBits;
  // Values 0 to 4 occur, and nearly all rows hold 4. The exceptions are row 2 with 0, row 72 with
  // 1, row 93 with 2, and rows 91 and 92 with 3. Zero is therefore not a neutral filler for a new
  // row, as it would put that row in the same class as row 2.
  int32_t relation;
  // Comes last, so a row that left it out would still compile and get a value-initialised grid.
  // Writing kNoDrag in such rows keeps the choice visible.
  DragResponses drag;
};

// Turns the loose integers of a table line into the typed fields of a record. Because it is
// constexpr and the table is a constexpr array, the conversion is finished during compilation, and
// no start-up code has to run before the table can be read. The literal passed in is a temporary
// that lives until the call ends, which is long enough because the fields are copied out by value.
constexpr ConstraintRecord C(const Columns& c) {
  // The values are matched to ConstraintRecord by position, so a field added to or moved in that
  // type needs the same change here. Braces refuse narrowing, which is why the template, naming,
  // measurement and description values are cast to uint16_t explicitly. A cast does not check the
  // range: 65536 would become 0 and quietly select template 0. The largest plain values in the
  // table are 61, 26, 23 and 161 in that order, far below the limit.
  return {ConstraintCode{c.code},
          ResultKind{c.kind},
          ResultGenus{c.genus},
          c.reuse,
          c.distinct,
          TemplateIndex{static_cast<uint16_t>(c.genera)},
          NamingClass{static_cast<uint16_t>(c.naming)},
          MeasurementIndex{static_cast<uint16_t>(c.measure)},
          static_cast<uint16_t>(c.description),
          c.solver,
          c.stream,
          c.flags,
          c.reparent,
          c.caption,
          c.undefinedReason,
          c.parentBits,
          c.relation,
          c.drag};
}

using enum SolverId;
using enum ParamStreamId;

// clang-format off
// Columns: code, result kind, result genus, reuse, distinct-parents rule, genera template, naming class, measurement,
// description template, solver, parameter stream, flags, re-parent position, caption size, undefined reason,
// parent-position bits, relation class, drag responses.
constexpr ConstraintRecord kConstraintTable[kConstraintRowCount] = {
    /*   0 */ C({  0,  1,  4,  0, kDistinctNone,         0,       kGeneral, 23,         156, ValueObject_Solve,                 kNone,                   0x400002,  kNoReparent, kCaptionSizeByGenus, 0,  0,    4, kNoDrag}),
    /*   1 */ C({  1,  1, 11,  1, kDistinctNone,         1,       kGeneral, kNoMeasure, 1,   Point_SolveMidpoint,               kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      1,  0x1,  4, kNoDrag}),
    /*   2 */ C({  2,  2, 14,  4, kDistinctAll,          2,       kGeneral, kNoMeasure, 2,   Straight_SolveThroughPoints,       kNone,                   0x404011,  kNoReparent, kNoCaptionSize,      6,  0x30, 0, kNoDrag}),
    /*   3 */ C({  3,  3, 22,  1, kDistinctAll,          2,       kGeneral, kNoMeasure, 5,   Circle_SolveCentrePoint,           kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      6,  0x20, 4, kNoDrag}),
    /*   4 */ C({  4,  3, 22,  1, kDistinctNone,         3,       kGeneral, kNoMeasure, 6,   Circle_SolveCentreRadius,          kNone,                   0x41,      kNoReparent, kNoCaptionSize,      4,  0,    4, D(0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)}),
    /*   5 */ C({  5,  2, 42,  1, kDistinctNone,         4,       kGeneral, kNoMeasure, 7,   Straight_SolvePerpendicular,       kNone,                   0x400001,  1,           kNoCaptionSize,      1,  0x10, 4, D(0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0)}),
    /*   6 */ C({  6,  2, 41,  1, kDistinctNone,         4,       kGeneral, kNoMeasure, 8,   Straight_SolveParallel,            kNone,                   0x400001,  1,           kNoCaptionSize,      1,  0x10, 4, D(0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0)}),
    /*   7 */ C({  7,  2, 39,  1, 0x60c,                 2,       kGeneral, kNoMeasure, 9,   Straight_SolveBisector,            kNone,                   0x1,       kNoReparent, kNoCaptionSize,      11, 0x20, 4, kNoDrag}),
    /*   8 */ C({  8,  4, 15,  1, kDistinctAtLeastThree, 2,       kGeneral, kNoMeasure, 10,  Polygon_Solve,                     kNone,                   0x1,       kNoReparent, kNoCaptionSize,      1,  0x70, 4, kNoDrag}),
    /*   9 */ C({  9,  1, 40,  5, kDistinctAll,          5,       kGeneral, kNoMeasure, 11,  Point_SolveLineLine,               kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /*  10 */ C({ 10,  5, 16,  1, kDistinctNone,         6,       kGeneral, kNoMeasure, 12,  CircleInterior_Solve,              kNone,                   0x4001,    kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /*  11 */ C({ 11,  1, 40,  6, kDistinctNone,         7,       kGeneral, kNoMeasure, 11,  Point_SolveLineCircle,             kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /*  12 */ C({ 12,  1, 40,  6, kDistinctNone,         7,       kGeneral, kNoMeasure, 11,  Point_SolveLineCircle,             kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /*  13 */ C({ 13,  1, 40,  7, kDistinctAll,          8,       kGeneral, kNoMeasure, 11,  Point_SolveCircleCircle,           kNone,                   0x9,       kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /*  14 */ C({ 14,  1, 40,  7, kDistinctAll,          8,       kGeneral, kNoMeasure, 11,  Point_SolveCircleCircle,           kNone,                   0x9,       kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /*  15 */ C({ 15,  1, 10,  0, kDistinctNone,         9,       kGeneral, kNoMeasure, 13,  Point_SolveOnPath,                 kPathParameter,          0x40000d,  kNoReparent, kNoCaptionSize,      7,  0x1,  4, D(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0)}),
    /*  16 */ C({ 76, 14, 51,  0, kDistinctNone,         kNoTmpl, kGeneral, kNoMeasure, 159, IterationRule_Solve,               kNone,                   0x40020,   kNoReparent, kNoCaptionSize,      1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  17 */ C({ 89, 14, 51,  0, kDistinctNone,         kNoTmpl, kGeneral, kNoMeasure, 159, IterationRule_SolveWithDepthValue, kNone,                   0x40020,   kNoReparent, kNoCaptionSize,      1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  18 */ C({ 77, 15, 52,  1, kDistinctNone,         26,      kGeneral, kNoMeasure, 18,  IteratedImage_Solve,               kNone,                   0x18100,   kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /*  19 */ C({ 88,  1,  4,  1, kDistinctNone,         26,      kGeneral, kNoMeasure, 19,  Point_SolveCopy,                   kNone,                   0x108,     kNoReparent, kNoCaptionSize,      1,  0x1,  4, kNoDrag}),
    /*  20 */ C({ 16, 22, 92, 10, kDistinctNone,         11,      0,        kNoMeasure, 20,  TransformObject,                   kNone,                   0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 2, 2, 0, 0, 1, 3, 3, 0, 0, 1, 3, 3, 0, 0)}),
    /*  21 */ C({ 17, 22, 92,  2, kDistinctNone,         12,      1,        kNoMeasure, 21,  TransformObject,                   kTransform1,             0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0)}),
    /*  22 */ C({ 18, 22, 92,  2, kDistinctNone,         13,      2,        kNoMeasure, 22,  TransformObject,                   kTransform2,             0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0)}),
    /*  23 */ C({ 19, 22, 92,  2, kDistinctNone,         13,      3,        kNoMeasure, 23,  TransformObject,                   kTransform3,             0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0)}),
    /*  24 */ C({ 20, 22, 92,  1, kDistinctNone,         13,      4,        kNoMeasure, 24,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 4, 0, 0, 1, 4, 4, 0, 0, 1, 4, 4, 0, 0)}),
    /*  25 */ C({ 21, 22, 92,  2, kDistinctNone,         12,      5,        kNoMeasure, 25,  TransformObject,                   kTransform5,             0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0)}),
    /*  26 */ C({ 22, 22, 92,  2, 0xe,                   11,      6,        kNoMeasure, 26,  TransformObject,                   kTransform6,             0x400101,  0,           kNoCaptionSize,      14, 0,    4, D(1, 2, 2, 2, 0, 1, 2, 2, 2, 0, 1, 2, 2, 2, 0)}),
    /*  27 */ C({ 23, 22, 92,  2, kDistinctNone,         14,      8,        kNoMeasure, 27,  TransformObject,                   kTransform8,             0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0)}),
    /*  28 */ C({117, 22, 92,  2, kDistinctNone,         15,      9,        kNoMeasure, 28,  TransformObject,                   kTransform9,             0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0)}),
    /*  29 */ C({ 24, 22, 92,  2, kDistinctNone,         13,      10,       kNoMeasure, 29,  TransformObject,                   kTransform10,            0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0)}),
    /*  30 */ C({ 25, 22, 92,  1, 0x1c,                  16,      11,       kNoMeasure, 30,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      13, 0,    4, D(1, 2, 2, 2, 4, 1, 2, 2, 2, 4, 1, 2, 2, 2, 4)}),
    /*  31 */ C({ 26, 22, 92,  1, kDistinctNone,         17,      13,       kNoMeasure, 31,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 4, 0, 0, 1, 4, 4, 0, 0, 1, 4, 4, 0, 0)}),
    /*  32 */ C({118, 22, 92,  1, kDistinctNone,         18,      14,       kNoMeasure, 32,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 4, 4, 0, 0, 1, 4, 4, 0, 0, 1, 4, 4, 0, 0)}),
    /*  33 */ C({ 27, 22, 92,  8, kDistinctNone,         11,      15,       kNoMeasure, 33,  TransformObject,                   kTransform15,            0x101,     0,           kNoCaptionSize,      1,  0,    4, D(1, 3, 0, 0, 0, 1, 3, 0, 0, 0, 1, 3, 0, 0, 0)}),
    /*  34 */ C({ 28, 22, 92,  1, 0x38,                  11,      16,       kNoMeasure, 34,  TransformObject,                   kNone,                   0x101,     0,           kNoCaptionSize,      14, 0,    4, D(1, 3, 2, 2, 2, 1, 3, 2, 2, 2, 1, 3, 2, 2, 2)}),
    /*  35 */ C({ 29, 22, 92,  1, kDistinctNone,         19,      18,       kNoMeasure, 35,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 3, 4, 0, 0, 1, 3, 4, 0, 0, 1, 3, 4, 0, 0)}),
    /*  36 */ C({119, 22, 92,  1, kDistinctNone,         20,      19,       kNoMeasure, 36,  TransformObject,                   kNone,                   0x400101,  0,           kNoCaptionSize,      4,  0,    4, D(1, 3, 3, 0, 0, 1, 3, 3, 0, 0, 1, 3, 3, 0, 0)}),
    /*  37 */ C({ 30, 22, 92,  2, kDistinctNone,         11,      20,       kNoMeasure, 37,  TransformObject,                   kTransform20,            0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 3, 0, 0, 0, 1, 3, 0, 0, 0, 1, 3, 0, 0, 0)}),
    /*  38 */ C({ 31, 22, 92,  1, 0x18,                  22,      21,       kNoMeasure, 38,  TransformObject,                   kNone,                   0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 3, 4, 4, 0, 1, 3, 4, 4, 0, 1, 3, 4, 4, 0)}),
    /*  39 */ C({ 32, 22, 92,  1, 0x38,                  11,      22,       kNoMeasure, 39,  TransformObject,                   kNone,                   0x400101,  0,           kNoCaptionSize,      15, 0,    4, D(1, 3, 2, 2, 2, 1, 3, 2, 2, 2, 1, 3, 2, 2, 2)}),
    /*  40 */ C({ 33, 22, 92,  1, kDistinctNone,         23,      23,       kNoMeasure, 40,  TransformObject,                   kNone,                   0x400141,  0,           kNoCaptionSize,      4,  0,    4, D(1, 3, 4, 0, 0, 1, 3, 4, 0, 0, 1, 3, 4, 0, 0)}),
    /*  41 */ C({ 34, 22, 92,  9, kDistinctNone,         24,      24,       kNoMeasure, 41,  TransformObject,                   kNone,                   0x400101,  0,           kNoCaptionSize,      1,  0,    4, D(1, 3, 0, 0, 0, 1, 3, 0, 0, 0, 1, 3, 0, 0, 0)}),
    /*  42 */ C({ 35,  6, 93,  1, kDistinctNone,         25,      kGeneral, kNoMeasure, 42,  Locus_Solve,                       kNone,                   0x0,       kNoReparent, kNoCaptionSize,      1,  0,    4, D(0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2)}),
    /*  43 */ C({ 36,  7, 43, 13, kDistinctNone,         1,       kGeneral, 0,          43,  ComputeMeasurement,                kNone,                   0x0,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  44 */ C({ 37,  7, 43, 13, kDistinctNone,         2,       kGeneral, 1,          44,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  45 */ C({ 38,  7, 43, 13, kDistinctNone,         4,       kGeneral, 2,          83,  ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  46 */ C({ 39,  7, 43, 13, kDistinctNone,         47,      kGeneral, 3,          45,  ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  47 */ C({ 40,  7, 43, 13, kDistinctNone,         36,      kGeneral, 4,          46,  ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  48 */ C({ 41,  7, 44, 13, 0x60c,                 2,       kGeneral, 5,          47,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  49 */ C({120,  7, 44, 13, kDistinctNone,         10,      kGeneral, 21,         48,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  50 */ C({ 42,  7, 45, 13, kDistinctNone,         48,      kGeneral, 6,          49,  ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  51 */ C({ 43,  7, 44, 13, kDistinctNone,         28,      kGeneral, 7,          154, ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  52 */ C({ 44,  7, 43, 13, kDistinctNone,         28,      kGeneral, 8,          153, ComputeMeasurement,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  53 */ C({ 45,  7, 46, 13, kDistinctNone,         29,      kGeneral, 9,          54,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  54 */ C({ 46,  7, 43, 13, kDistinctNone,         46,      kGeneral, 10,         55,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  55 */ C({ 47,  7, 46, 13, kDistinctNone,         35,      kGeneral, 11,         152, ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  56 */ C({ 48, 11, 28, 14, kDistinctNone,         30,      kGeneral, 12,         157, ComputeMeasurement,                kNone,                   0x400041,  kNoReparent, 8,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  57 */ C({ 49,  0, 29,  0, kDistinctNone,         31,      kGeneral, kNoMeasure, 59,  EquationText_Solve,                kNone,                   0x1,       kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  58 */ C({ 50,  0, 31,  0, kDistinctNone,         32,      kGeneral, kNoMeasure, 60,  EquationText_Solve,                kNone,                   0x1,       kNoReparent, 13,                  1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  59 */ C({ 51,  0, 32,  0, kDistinctNone,         33,      kGeneral, kNoMeasure, 60,  EquationText_Solve,                kNone,                   0x1,       kNoReparent, 37,                  1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  60 */ C({ 52,  1, 35,  1, kDistinctNone,         2,       kGeneral, kNoMeasure, 61,  UnitPoint_SolveFree,               kNumbers8,               0x10005,   kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 4, 4, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 4)}),
    /*  61 */ C({ 53,  1, 35,  1, kDistinctNone,         2,       kGeneral, kNoMeasure, 62,  UnitPoint_SolveFree,               kNumbers8,               0x10005,   kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 4, 4, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 4)}),
    /*  62 */ C({ 54,  1, 35,  1, kDistinctNone,         2,       25,       kNoMeasure, 62,  UnitPoint_SolveTied,               kNumbers8,               0x8001,    kNoReparent, kNoCaptionSize,      1,  0,    4, D(1, 4, 4, 4, 4, 1, 4, 4, 4, 4, 1, 4, 4, 4, 4)}),
    /*  63 */ C({ 55,  1, 35,  1, kDistinctNone,         2,       kGeneral, kNoMeasure, 62,  UnitPoint_SolveTied,               kNumbers8,               0x8005,    kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 4, 4, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 4)}),
    /*  64 */ C({ 56,  1, 35,  1, kDistinctNone,         34,      kGeneral, kNoMeasure, 62,  UnitPoint_SolveTied,               kNumbers8,               0x8001,    kNoReparent, kNoCaptionSize,      1,  0,    4, D(0, 4, 4, 4, 4, 0, 4, 4, 4, 4, 0, 4, 4, 4, 4)}),
    /*  65 */ C({ 57,  1, 35,  1, kDistinctNone,         34,      kGeneral, kNoMeasure, 62,  UnitPoint_SolveTied,               kNumbers8,               0x8005,    kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 4, 4, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 4)}),
    /*  66 */ C({ 58,  9, 33,  0, kDistinctNone,         2,       kGeneral, kNoMeasure, 63,  Axis_SolveByUnitPoint,             kNone,                   0x20021,   kNoReparent, kNoCaptionSize,      1,  0x30, 4, kNoDrag}),
    /*  67 */ C({ 59,  9, 33,  0, kDistinctNone,         3,       kGeneral, kNoMeasure, 63,  Axis_SolveByLength,                kNone,                   0x61,      kNoReparent, kNoCaptionSize,      9,  0x10, 4, D(0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}),
    /*  68 */ C({ 60,  9, 33,  0, kDistinctNone,         6,       kGeneral, kNoMeasure, 64,  Axis_SolveByCircle,                kNone,                   0x21,      kNoReparent, kNoCaptionSize,      10, 0,    4, kNoDrag}),
    /*  69 */ C({ 61,  8, 34,  1, kDistinctNone,         34,      kGeneral, kNoMeasure, 65,  CoordSystem_Recompute,             kNone,                   0x8020,    kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /*  70 */ C({ 62, 10, 20,  0, kDistinctAll,          kNoTmpl, kGeneral, kNoMeasure, 155, Button_Solve,                      kButtonParameters,       0x0,       kNoReparent, kNoCaptionSize,      0,  0,    4, D(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7)}),
    /*  71 */ C({ 63,  2, 12,  4, kDistinctAll,          2,       kGeneral, kNoMeasure, 4,   Straight_SolveThroughPoints,       kNone,                   0x404011,  kNoReparent, kNoCaptionSize,      6,  0x30, 4, kNoDrag}),
    /*  72 */ C({ 64,  2, 13,  1, kDistinctAll,          2,       kGeneral, kNoMeasure, 3,   Straight_SolveThroughPoints,       kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      6,  0x30, 1, kNoDrag}),
    /*  73 */ C({ 65,  7, 46, 13, kDistinctNone,         31,      kGeneral, 13,         66,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  74 */ C({ 66,  7, 46, 13, kDistinctNone,         31,      kGeneral, 14,         67,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  75 */ C({124,  7, 46, 13, kDistinctNone,         31,      kGeneral, 15,         68,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  76 */ C({125,  7, 44, 13, kDistinctNone,         31,      kGeneral, 16,         69,  ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  77 */ C({ 67,  1, 53,  3, kDistinctNone,         38,      kGeneral, kNoMeasure, 70,  Point_SolvePlotted,                kNumbers16,              0x400009,  kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /*  78 */ C({109,  1, 53,  3, kDistinctNone,         39,      kGeneral, kNoMeasure, 71,  Point_SolvePlotted,                kNumbers8,               0x400009,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /*  79 */ C({110,  1, 53,  3, kDistinctNone,         39,      kGeneral, kNoMeasure, 72,  Point_SolvePlotted,                kNumbers8,               0x400009,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /*  80 */ C({ 69,  1, 53,  1, kDistinctNone,         40,      kGeneral, kNoMeasure, 73,  Point_SolvePlotted,                kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 4, 0, 0, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0, 0)}),
    /*  81 */ C({ 68,  1, 53,  3, kDistinctNone,         38,      kGeneral, kNoMeasure, 74,  Point_SolvePlotted,                kNumbers16,              0x400009,  kNoReparent, kNoCaptionSize,      4,  0,    4, kNoDrag}),
    /*  82 */ C({111,  1, 53,  3, kDistinctNone,         39,      kGeneral, kNoMeasure, 75,  Point_SolvePlotted,                kNumbers8,               0x400049,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /*  83 */ C({112,  1, 53,  3, kDistinctNone,         39,      kGeneral, kNoMeasure, 76,  Point_SolvePlotted,                kNumbers8,               0x400009,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /*  84 */ C({ 70,  1, 53,  1, kDistinctNone,         40,      kGeneral, kNoMeasure, 77,  Point_SolvePlotted,                kNone,                   0x400049,  kNoReparent, kNoCaptionSize,      4,  0,    4, D(4, 4, 0, 0, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0, 0)}),
    /*  85 */ C({ 71, 11, 54, 14, kDistinctNone,         30,      kGeneral, 17,         78,  ValueObject_FunctionSolve,         kNone,                   0x201,     kNoReparent, 1,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  86 */ C({ 72,  6, 55,  1, kDistinctNone,         41,      kGeneral, kNoMeasure, 158, Plot_Solve,                        kNone,                   0x1,       kNoReparent, kNoCaptionSize,      1,  0,    4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /*  87 */ C({ 73,  0, 56,  0, kDistinctNone,         42,      kGeneral, kNoMeasure, 80,  TextRow_SolveReferences,           kNone,                   0x80,      kNoReparent, kCaptionSizeByGenus, 1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  88 */ C({ 74,  0, 29,  0, kDistinctNone,         31,      kGeneral, kNoMeasure, 82,  EquationText_Solve,                kNone,                   0x1,       kNoReparent, 8,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  89 */ C({ 75, 22, 92,  1, kDistinctNone,         43,      26,       kNoMeasure, 160, ColorByValue_Solve,                kColorByValueParameters, 0x400101,  0,           kNoCaptionSize,      4,  0,    4, D(0, 6, 6, 6, 6, 0, 6, 6, 6, 6, 0, 6, 6, 6, 6)}),
    /*  90 */ C({ 78, 11, 59, 12, kDistinctNone,         44,      kGeneral, 17,         112, ValueObject_FunctionSolve,         kNone,                   0x201,     kNoReparent, 1,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /*  91 */ C({ 79, 12, 24,  1, 0x6,                   45,      kGeneral, kNoMeasure, 104, Arc_SolveCentreTwoPoints,          kNone,                   0x6001,    kNoReparent, kNoCaptionSize,      10, 0x60, 3, kNoDrag}),
    /*  92 */ C({ 80, 12, 24,  1, 0xe,                   2,       kGeneral, kNoMeasure, 105, Arc_SolveCentreTwoPoints,          kNone,                   0x6001,    kNoReparent, kNoCaptionSize,      1,  0x60, 3, kNoDrag}),
    /*  93 */ C({ 81, 12, 24,  1, 0xe,                   2,       kGeneral, kNoMeasure, 106, Arc_SolveThreePoints,              kNone,                   0x4001,    kNoReparent, kNoCaptionSize,      12, 0x70, 2, kNoDrag}),
    /*  94 */ C({ 82, 13, 26,  1, kDistinctNone,         49,      kGeneral, kNoMeasure, 107, ArcInterior_Solve,                 kNone,                   0x4001,    kNoReparent, kNoCaptionSize,      8,  0,    4, kNoDrag}),
    /*  95 */ C({ 83, 13, 27,  1, kDistinctNone,         49,      kGeneral, kNoMeasure, 108, ArcInterior_Solve,                 kNone,                   0x4001,    kNoReparent, kNoCaptionSize,      8,  0,    4, kNoDrag}),
    /*  96 */ C({ 84, 16, 91,  0, kDistinctNone,         2,       kGeneral, kNoMeasure, 161, Picture_SolvePoint,                kNone,                   0x1,       kNoReparent, kNoCaptionSize,      1,  0x10, 4, kNoDrag}),
    /*  97 */ C({ 99, 16, 91,  0, kDistinctNone,         2,       kGeneral, kNoMeasure, 161, Picture_SolvePointScaled,          kNumbers24,              0x9,       kNoReparent, kNoCaptionSize,      1,  0x10, 4, kNoDrag}),
    /*  98 */ C({ 85, 16, 91,  0, 0x6,                   2,       kGeneral, kNoMeasure, 161, Picture_SolveTwoPoints,            kNone,                   0x1,       kNoReparent, kNoCaptionSize,      6,  0x30, 4, kNoDrag}),
    /*  99 */ C({100, 16, 91,  0, 0xe,                   2,       kGeneral, kNoMeasure, 161, Picture_SolveThreePoints,          kNone,                   0x1,       kNoReparent, kNoCaptionSize,      6,  0x70, 4, kNoDrag}),
    /* 100 */ C({108, 16, 91,  1, 0x6,                   59,      kGeneral, kNoMeasure, 161, Picture_SolveCrop,                 kNone,                   0x101,     kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /* 101 */ C({122, 11, 60,  0, kDistinctNone,         60,      kGeneral, 17,         125, DataFunction_Solve,                kBytes12,                0x400201,  kNoReparent, 1,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 102 */ C({ 86,  7, 46, 13, kDistinctNone,         50,      kGeneral, 18,         129, ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 103 */ C({ 87,  7, 46, 13, kDistinctNone,         51,      kGeneral, 19,         130, ComputeMeasurement,                kNone,                   0x400001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 104 */ C({ 90,  0, 56,  0, kDistinctNone,         52,      kGeneral, kNoMeasure, 81,  TextRow_SolveTiedToPoint,          kNone,                   0x800081,  kNoReparent, 4,                   1,  0x10, 4, D(0, 2, 5, 5, 5, 0, 2, 5, 5, 5, 0, 2, 5, 5, 5)}),
    /* 105 */ C({ 91, 17, 68,  1, kDistinctNone,         26,      kGeneral, kNoMeasure, 131, Table_Solve,                       kNone,                   0x100000,  kNoReparent, kNoCaptionSize,      0,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 106 */ C({ 92, 17, 69,  1, kDistinctNone,         26,      kGeneral, kNoMeasure, 132, Table_SolveIteration,              kNone,                   0x100000,  kNoReparent, kNoCaptionSize,      0,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 107 */ C({ 93,  1, 40,  1, kDistinctAll,          53,      kGeneral, kNoMeasure, 133, Point_SolveLinePolygon,            kNone,                   0x400009,  kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /* 108 */ C({ 97,  6, 93,  1, kDistinctNone,         26,      kGeneral, kNoMeasure, 134, Locus_Solve,                       kNone,                   0x0,       kNoReparent, kNoCaptionSize,      1,  0,    4, D(0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2)}),
    /* 109 */ C({ 94,  7, 46, 13, kDistinctNone,         54,      kGeneral, 20,         137, ComputeMeasurement,                kNone,                   0x480001,  kNoReparent, 7,                   1,  0,    4, D(5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)}),
    /* 110 */ C({ 95,  1, 53,  1, kDistinctNone,         55,      kGeneral, kNoMeasure, 138, Point_SolveAtValue,                kNone,                   0x9,       kNoReparent, kNoCaptionSize,      21, 0x2,  4, D(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0)}),
    /* 111 */ C({123,  1, 53,  3, kDistinctNone,         9,       kGeneral, kNoMeasure, 139, Point_SolveAtValue,                kNumbers8,               0x9,       kNoReparent, kNoCaptionSize,      21, 0x1,  4, kNoDrag}),
    /* 112 */ C({ 98,  1, 40,  3, kDistinctNone,         56,      kGeneral, kNoMeasure, 11,  PathIntersection_Solve,            kBytes4,                 0x80009,   kNoReparent, kNoCaptionSize,      5,  0x3,  4, kNoDrag}),
    /* 113 */ C({ 96,  6, 72,  1, kDistinctNone,         57,      kGeneral, kNoMeasure, 140, PictureLocus_Solve,                kNumbers8,               0x1000000, kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2)}),
    /* 114 */ C({101,  1, 70, 11, kDistinctNone,         58,      kGeneral, kNoMeasure, 140, TransformedPoint_Solve,            kNone,                   0x1200000, kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2)}),
    /* 115 */ C({102,  6, 71,  1, kDistinctNone,         25,      kGeneral, kNoMeasure, 140, Locus_Solve,                       kNone,                   0x1000000, kNoReparent, kNoCaptionSize,      1,  0,    4, D(2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2)}),
    /* 116 */ C({113, 18, 74,  1, 0x60c,                 2,       kGeneral, kNoMeasure, 146, AngleMark_Recompute,               kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /* 117 */ C({114, 18, 74,  1, 0x60c,                 2,       kGeneral, kNoMeasure, 147, AngleMark_Recompute,               kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /* 118 */ C({115, 18, 74,  1, 0x60c,                 2,       kGeneral, kNoMeasure, 148, AngleMark_Recompute,               kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /* 119 */ C({116, 18, 74,  1, 0x60c,                 2,       kGeneral, kNoMeasure, 149, AngleMark_Recompute,               kNone,                   0x404001,  kNoReparent, kNoCaptionSize,      1,  0,    4, kNoDrag}),
    /* 120 */ C({121, 19, 75, 15, kDistinctNone,         9,       kGeneral, kNoMeasure, 150, TickMark_Recompute,                kNone,                   0x400001,  kNoReparent, kNoCaptionSize,      7,  0,    4, kNoDrag}),
    /* 121 */ C({126,  6, 76,  1, kDistinctNone,         61,      kGeneral, kNoMeasure, 135, Plot_Solve,                        kNone,                   0x400001,  kNoReparent, kNoCaptionSize,      1,  0,    4, D(4, 4, 0, 0, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0, 0)}),
    /* 122 */ C({127,  6, 76,  1, kDistinctNone,         61,      kGeneral, kNoMeasure, 136, Plot_Solve,                        kNone,                   0x400001,  kNoReparent, kNoCaptionSize,      1,  0,    4, D(4, 4, 0, 0, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0, 0)}),
};
// clang-format on

}  // namespace

// Gives a view of the table without copying it. The array has static storage, so the span stays
// valid for the whole run and callers may keep it or pointers into it. The row count is part of
// the return type, so the length is known at compile time. An index into the span is a row
// position, not a construction code.
std::span<const ConstraintRecord, kConstraintRowCount> ConstraintTable() {
  // The extent in the span type must equal the array's bound, and both use kConstraintRowCount, so
  // they cannot drift apart. The table lists rows 0 to 122, which makes 123 entries: a smaller
  // count would fail to compile, but a larger one would compile and leave value-initialised
  // records at the end.
  return std::span<const ConstraintRecord, kConstraintRowCount>(kConstraintTable);
}

// Points at the same rows as ConstraintTable but carries no length, so whoever indexes it must
// keep the index between 0 and kConstraintRowCount - 1. The address of a static array is a
// constant, so the pointer is already set before any dynamic initialiser runs and can be used from
// one. Both the pointer and the records it leads to are const.
const ConstraintRecord* const construction_table_detail::g_rows = kConstraintTable;

// Picks a parent filter from the row position alone and does not read the table. Any row without a
// case of its own gets ParentFilterId::kNone, and so does a value outside the table, since nothing
// is indexed.
ParentFilterId ParentFilterForConstraint(ConstraintRow row) {
  // The switch is on the position, not the code, and mixing them up would give a wrong answer
  // without an error. Row 16, an iteration rule, has code 76, yet position 76 is a
  // ComputeMeasurement row. The case labels are positions too, so inserting or moving table rows
  // means the named row constants must be brought into line.
  switch (RawValue(row)) {
    // Both iteration rules share one filter. In the table they are the neighbouring rows 16 and
    // 17, which match except for their code, 76 against 89, and their solver.
    case kIterationRuleRow:
    case kIterationRuleWithDepthValueRow:
      return ParentFilterId::kIterationRule;
    // The row solved by Button_Solve stands at position 70 but has code 62, another case where the
    // position has to be used.
    case kButtonRow:
      return ParentFilterId::kActionButton;
    // A new kind of row that needs a filter must be given a case above; without one it ends up
    // here and is treated as having no filter.
    default:
      // The qualifier matters: a bare kNone here would mean the ParamStreamId enumerator brought
      // in by the using enum line above the table, and that is a different type from the one
      // returned.
      return ParentFilterId::kNone;
  }
}

// Maps a transform stream to its layout number, and returns 0 for a stream that has none. In the
// table the number agrees with the naming class of the row that uses the stream: row 26 has naming
// class 6 and kTransform6, which gives 6. A change to one of these columns should keep that
// agreement.
int TransformStreamLayout(ParamStreamId stream) {
  // The numbers are spelled out case by case and not derived from the enumerators' own values, so
  // reordering ParamStreamId does not alter the results. The short enumerator names are visible
  // here because the using enum lines stand in the unnamed namespace, whose names can be used in
  // the rest of vgp.
  switch (stream) {
    case kTransform1:
      return 1;
    case kTransform2:
      return 2;
    case kTransform3:
      return 3;
    // There is no case for 4. Row 24 has naming class 4, but its stream is kNone, so it comes out
    // as 0 through the default.
    case kTransform5:
      return 5;
    case kTransform6:
      return 6;
    // No table row has naming class 7, so the numbers go from 6 straight to 8, which belongs to
    // row 27.
    case kTransform8:
      return 8;
    // Row 28 uses this stream. Its code is 117, far from the 23 and 24 of the rows around it, so
    // the layout number cannot be worked out from the code.
    case kTransform9:
      return 9;
    case kTransform10:
      return 10;
    // The rows with naming classes 11, 13 and 14, which are rows 30 to 32, have the stream kNone,
    // so nothing between 10 and 15 needs a case. Row 33 uses this one.
    case kTransform15:
      return 15;
    // The highest layout number, used by row 37. The TransformObject rows after it, 38 to 41 with
    // naming classes 21 to 24, have the stream kNone and so give 0.
    case kTransform20:
      return 20;
    // Takes in kNone as well as streams of other kinds, such as kPathParameter, kNumbers8 and
    // kColorByValueParameters. It also catches a newly added transform stream that was given no
    // case, and because a default is present, compilers do not normally warn about the omission.
    default:
      // Zero means that the stream has no transform layout, and should not be read as naming class
      // 0. Row 20 does have naming class 0, but it reaches this result because its stream is
      // kNone, just as row 24 does with naming class 4.
      return 0;
  }
}

}  // namespace vgp
