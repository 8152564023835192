#pragma once
// The object kinds, genus rows and construction rows that code tells apart by
// name. They are plain numbers, as the object header holds them; wrap them
// (KindId, GenusRow, ConstraintRow) where a table is asked. A genus or
// construction row is named here only when code tells it apart; the kinds are
// listed in full.

#include <cstdint>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// Object kinds: the index of the kind table.
inline constexpr int32_t kTextKind = 0;
inline constexpr int32_t kPointKind = 1;
inline constexpr int32_t kStraightKind = 2;  // lines, rays and segments
inline constexpr int32_t kCircleKind = 3;
inline constexpr int32_t kPolygonKind = 4;
inline constexpr int32_t kCircleInteriorKind = 5;
inline constexpr int32_t kPointArrayKind = 6;  // loci, plots, traced and transformed paths
inline constexpr int32_t kMeasurementKind = 7;
inline constexpr int32_t kCoordinateSystemKind = 8;  // draws the grid
inline constexpr int32_t kAxisKind = 9;
inline constexpr int32_t kButtonKind = 10;
inline constexpr int32_t kValueKind = 11;
inline constexpr int32_t kArcKind = 12;
inline constexpr int32_t kArcInteriorKind = 13;
inline constexpr int32_t kIterationRuleKind = 14;
inline constexpr int32_t kIteratedImageKind = 15;
inline constexpr int32_t kPictureKind = 16;
inline constexpr int32_t kTableKind = 17;
inline constexpr int32_t kAngleMarkKind = 18;
inline constexpr int32_t kTickMarkKind = 19;

// Genus rows: the object types, asked mostly through GenusIsA, so that a row
// also stands for the types below it.
inline constexpr int32_t kRootGenus = 0;
inline constexpr int32_t kObjectGenus = 1;           // every object
inline constexpr int32_t kGeometricObjectGenus = 2;  // objects in the plane: points, paths, loci, images
inline constexpr int32_t kPointGenus = 4;
inline constexpr int32_t kPathGenus = 5;
inline constexpr int32_t kCurveGenus = 8;
inline constexpr int32_t kPointOnPathGenus = 10;
inline constexpr int32_t kRayGenus = 13;
inline constexpr int32_t kSegmentGenus = 14;
inline constexpr int32_t kPolygonGenus = 15;
inline constexpr int32_t kArcGenus = 24;
inline constexpr int32_t kArcInteriorGenus = 25;
inline constexpr int32_t kSectorGenus = 26;
inline constexpr int32_t kCircularSegmentGenus = 27;
inline constexpr int32_t kMeasurementGenus = 28;  // a measured value
inline constexpr int32_t kAxisGenus = 33;
inline constexpr int32_t kCoordinateSystemGenus = 34;
inline constexpr int32_t kUnitPointGenus = 35;
inline constexpr int32_t kPointLocusGenus = 37;   // the locus of a point, a path
inline constexpr int32_t kObjectLocusGenus = 38;  // the locus of any other object
inline constexpr int32_t kDistanceMeasurementGenus = 43;
inline constexpr int32_t kAngleMeasurementGenus = 44;
inline constexpr int32_t kAreaMeasurementGenus = 45;
inline constexpr int32_t kNumberMeasurementGenus = 46;
inline constexpr int32_t kTriangleGenus = 47;  // to the hexagon (50), one row per vertex
inline constexpr int32_t kFunctionGenus = 54;
inline constexpr int32_t kFunctionPlotGenus = 55;
inline constexpr int32_t kPlottedPathGenus = 84;  // a function plot or a locus of a point
inline constexpr int32_t kSimplePathGenus = 86;   // a straight object, circle or arc
inline constexpr int32_t kDerivativeGenus = 57;
inline constexpr int32_t kApproximateDerivativeGenus = 59;
inline constexpr int32_t kParameterGenus = 64;  // a number; the distance and angle parameters follow
inline constexpr int32_t kDistanceParameterGenus = 65;
inline constexpr int32_t kAngleParameterGenus = 66;
inline constexpr int32_t kTransformedPictureGenus = 72;
inline constexpr int32_t kParametricCurveGenus = 76;

// Construction rows: the ways of construction, as the object's constraint
// field holds them.
inline constexpr int32_t kFreeRow = RawValue(kFreeObjectRow);  // free objects of every kind
inline constexpr int32_t kMidpointRow = 1;
inline constexpr int32_t kSegmentRow = 2;  // through two points
inline constexpr int32_t kCircleCentrePointRow = 3;
inline constexpr int32_t kCircleCentreRadiusRow = 4;
inline constexpr int32_t kPolygonRow = 8;
inline constexpr int32_t kLineLineRow = 9;
inline constexpr int32_t kCircleInteriorRow = 10;
inline constexpr int32_t kLineCircleFirstRow = 11;
inline constexpr int32_t kLineCircleSecondRow = 12;
inline constexpr int32_t kCircleCircleFirstRow = 13;
inline constexpr int32_t kCircleCircleSecondRow = 14;
inline constexpr int32_t kPointOnPathRow = 15;
inline constexpr int32_t kIterationRuleRow = 16;                // a fixed depth
inline constexpr int32_t kIterationRuleWithDepthValueRow = 17;  // the depth read from a value
inline constexpr int32_t kIteratedImageRow = 18;
inline constexpr int32_t kPointCopyRow = 19;
inline constexpr int32_t kFixedRotationRow = 33;
inline constexpr int32_t kReflectionRow = 41;
inline constexpr int32_t kUnitPointXRow = 60;         // free, to the right of the origin
inline constexpr int32_t kUnitPointYRow = 61;         // free, above the origin
inline constexpr int32_t kUnitPointTiedRow = 62;      // as far from the origin as the other unit point
inline constexpr int32_t kUnitPointTiedFreeRow = 63;  // beside the other unit point, its own distance
inline constexpr int32_t kUnitPointAxisRow = 64;
inline constexpr int32_t kUnitPointAxisFreeRow = 65;
inline constexpr int32_t kAxisByUnitPointRow = 66;
inline constexpr int32_t kCoordinateSystemRow = 69;
inline constexpr int32_t kButtonRow = 70;
inline constexpr int32_t kPathLocusRow = 42;  // driven by a point on a path
inline constexpr int32_t kCalculationRow = 56;
inline constexpr int32_t kLineRow = 71;  // through two points
inline constexpr int32_t kRayRow = 72;   // through two points
inline constexpr int32_t kFirstPlottedRow = 77;
inline constexpr int32_t kFirstPolarPlottedRow = 81;
inline constexpr int32_t kLastPlottedRow = 84;
inline constexpr int32_t kFunctionRow = 85;
inline constexpr int32_t kFunctionPlotRow = 86;
inline constexpr int32_t kTextRow = 87;  // a text that refers to objects
inline constexpr int32_t kColorByValueRow = 89;
inline constexpr int32_t kDerivativeRow = 90;  // its first parent is the function it derives
inline constexpr int32_t kArcOnCircleRow = 91;
inline constexpr int32_t kArcAboutCentreRow = 92;
inline constexpr int32_t kPathIntersectionRow = 112;  // a path with a sampled curve, by the index of the crossing
inline constexpr int32_t kAnchoredPictureRow = 97;
inline constexpr int32_t kCroppedPictureRow = 100;
inline constexpr int32_t kDataFunctionRow = 101;
inline constexpr int32_t kTiedTextRow = 104;  // a text tied to a point
inline constexpr int32_t kLinePolygonRow = 107;
inline constexpr int32_t kParameterLocusRow = 108;  // driven by a parameter
inline constexpr int32_t kPointAtValueRow = 110;
inline constexpr int32_t kPointAtStoredValueRow = 111;
inline constexpr int32_t kPictureImageRow = 113;
inline constexpr int32_t kPointImageRow = 114;
inline constexpr int32_t kPathImageRow = 115;
inline constexpr int32_t kParametricCurveRow = 121;
inline constexpr int32_t kPolarCurveRow = 122;

}  // namespace vgp
