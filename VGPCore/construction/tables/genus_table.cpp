// The genus tree as a table of rows.

#include "VGPCore/construction/tables/genus_table.h"

namespace vgp {
namespace {

constexpr GenusRecord G(int32_t code, int32_t parent, int32_t representative, PathClass path, int32_t shape,
                        int32_t flags) {
  return {GenusCode{code}, GenusRow{parent}, GenusRow{representative}, path, shape, flags};
}

using enum PathClass;

// clang-format off
constexpr GenusRecord kGenusTable[kGenusRowCount] = {
    // code parent repr. path class       shape flags      row  type
    G(  0,   0,   0, kNone            , 6, 0),  //  0 (root)
    G(  1,   0,   1, kNone            , 6, 0),  //  1 object
    G(  2,   1,   2, kNone            , 6, 0),  //  2 object
    G(  3,   2,   3, kNone            , 6, 0),  //  3 object
    G(  4,   3,   4, kNone            , 6, 0),  //  4 point
    G(  5,   2,   5, kNone            , 0, 0),  //  5 path object
    G(  6,   5,   6, kNone            , 0, 0),  //  6 path object
    G(  7,   6,   7, kNone            , 0, 0),  //  7 straight object
    G(  8,   6,   8, kNone            , 3, 0),  //  8 curve
    G(  9,   6,   9, kNone            , 6, 0),  //  9 interior
    G( 10,   4,  10, kNone            , 6, 1),  // 10 point
    G( 11,   4,   4, kNone            , 6, 1),  // 11 midpoint
    G( 12,   7,  12, kLine            , 2, 0),  // 12 line
    G( 13,   7,  13, kRay             , 1, 0),  // 13 ray
    G( 14,   7,  14, kSegment         , 0, 0),  // 14 segment
    G( 15,   9,  15, kPolygonPerimeter, 4, 0),  // 15 polygon
    G( 16,   9,  16, kCircle          , 6, 0),  // 16 circle interior
    G( 17,   1,  17, kNone            , 6, 0),  // 17 text
    G( 18,  17,  18, kNone            , 6, 0),  // 18 measurement
    G( 19,  17,  19, kNone            , 6, 0),  // 19 caption
    G( 23,   1,  20, kNone            , 6, 0),  // 20 action button
    G( 27,  17,  21, kNone            , 6, 0),  // 21 analytic measurement
    G( 28,   8,  22, kCircle          , 3, 0),  // 22 circle
    G( 66,   8,  23, kNone            , 6, 0),  // 23 arc
    G( 67,  23,  24, kArcOutline      , 6, 0),  // 24 arc
    G( 71,  23,  25, kArcOutline      , 6, 0),  // 25 arc interior
    G( 68,  25,  26, kArcOutline      , 6, 0),  // 26 sector
    G( 69,  25,  27, kArcOutline      , 6, 0),  // 27 arc segment
    G( 33,  18,  28, kNone            , 6, 0),  // 28 measurement
    G( 34,  21,  29, kNone            , 6, 0),  // 29 coordinates
    G( 35,  21,  30, kNone            , 6, 0),  // 30 equation
    G( 36,  30,  31, kNone            , 6, 0),  // 31 linear equation
    G( 37,  30,  32, kNone            , 6, 0),  // 32 quadratic equation
    G( 38,  12,  33, kAxis            , 6, 1),  // 33 axis
    G( 39,   2,  34, kNone            , 6, 0),  // 34 coordinate system
    G( 40,   4,  35, kNone            , 6, 1),  // 35 unit point
    G( 41,   4,   4, kNone            , 6, 1),  // 36 origin
    G( 42,   5,  37, kSampledCurve    , 6, 0),  // 37 locus
    G( 43,   2,  38, kNone            , 6, 0),  // 38 locus
    G( 44,  13,  13, kRay             , 6, 1),  // 39 bisector
    G( 45,   4,   4, kNone            , 6, 1),  // 40 intersection
    G( 46,  12,  12, kLine            , 6, 1),  // 41 parallel
    G( 47,  12,  12, kLine            , 6, 1),  // 42 perpendicular
    G( 48,  28,  43, kNone            , 6, 0),  // 43 distance measurement
    G( 49,  28,  44, kNone            , 6, 0),  // 44 angle measurement
    G( 50,  28,  45, kNone            , 6, 0),  // 45 area measurement
    G( 51,  28,  46, kNone            , 6, 0),  // 46 measurement
    G( 52,  15,  15, kPolygonPerimeter, 6, 0),  // 47 triangle
    G( 53,  15,  15, kPolygonPerimeter, 6, 0),  // 48 quadrilateral
    G( 54,  15,  15, kPolygonPerimeter, 6, 0),  // 49 pentagon
    G( 55,  15,  15, kPolygonPerimeter, 6, 0),  // 50 hexagon
    G( 64,   1,  51, kNone            , 6, 0),  // 51 iteration rule
    G( 65,   2,  52, kNone            , 6, 0),  // 52 iterated image
    G( 56,   4,   4, kNone            , 6, 1),  // 53 plotted point
    G( 57,  30,  54, kNone            , 6, 0),  // 54 function
    G( 58,   5,  55, kSampledCurve    , 6, 0),  // 55 function plot
    G( 59,  19,  56, kNone            , 6, 0),  // 56 text
    G( 70,  54,  54, kNone            , 6, 0),  // 57 derivative
    G( 75,  57,  54, kNone            , 6, 0),  // 58 derivative
    G( 76,  57,  54, kNone            , 6, 0),  // 59 approximate derivative
    G( 97,  54,  54, kNone            , 6, 0),  // 60 data function
    G( 77,   1,  61, kNone            , 6, 0),  // 61 imported object
    G( 78,  61,  62, kNone            , 6, 0),  // 62 picture
    G( 98,  62,  63, kNone            , 6, 0),  // 63 drawing
    G( 79,  46,  64, kNone            , 6, 0),  // 64 parameter
    G( 80,  43,  65, kNone            , 6, 0),  // 65 distance parameter
    G( 81,  44,  66, kNone            , 6, 0),  // 66 angle parameter
    G( 82,   1,  67, kNone            , 6, 1),  // 67 table
    G( 83,  67,  68, kNone            , 6, 1),  // 68 table
    G( 84,  67,  69, kNone            , 6, 1),  // 69 table
    G( 89,   4,   4, kNone            , 6, 0),  // 70 transformed point
    G( 90,  37,  37, kSampledCurve    , 6, 0),  // 71 transformed path
    G( 91,   2,  72, kNone            , 6, 0),  // 72 transformed picture
    G( 94,   1,  73, kNone            , 6, 0),  // 73 mark
    G( 95,  73,  74, kNone            , 6, 0),  // 74 angle mark
    G( 96,  73,  75, kNone            , 6, 0),  // 75 tick mark
    G( 99,  37,  37, kSampledCurve    , 6, 0),  // 76 parametric curve
    G( 60,  14,  43, kNone            , 0, 0),  // 77 distance (union)
    G( 61,  22,  16, kNone            , 3, 0),  // 78 circle (union)
    G( 62,  22,   9, kNone            , 3, 0),  // 79 area (union)
    G( 63,   6,   3, kNone            , 6, 0),  // 80 pre-image (union)
    G( 72,  78,  23, kNone            , 3, 0),  // 81 curve (union)
    G( 73,  79,  25, kNone            , 3, 0),  // 82 area (union)
    G( 74,  15,  25, kNone            , 6, 0),  // 83 boundary interior (union)
    G( 85,  55,  37, kNone            , 6, 0),  // 84 plotted path (union)
    G( 86,  22,  24, kNone            , 6, 0),  // 85 circle or simple path (union)
    G( 87,  85,   7, kNone            , 6, 0),  // 86 simple path (union)
    G( 88,  84,  86, kNone            , 6, 0),  // 87 simple path (union)
    G( 92,  80,  62, kNone            , 6, 0),  // 88 pre-image (union)
    G( 93,  13,  14, kNone            , 1, 0),  // 89 ray or segment (union)
};
// clang-format on

}  // namespace

std::span<const GenusRecord, kGenusRowCount> GenusTable() {
  return std::span<const GenusRecord, kGenusRowCount>(kGenusTable);
}

const GenusRecord* GenusRecordAt(GenusRow row) { return IsValidGenusRow(row) ? &kGenusTable[RawValue(row)] : nullptr; }

}  // namespace vgp
