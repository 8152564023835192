#pragma once
// The object types (genera) as a tree. Every object carries its genus row; menus,
// tools, captions and undo names ask the tree what an object is. Rows 77..89 are
// unions of two other rows that only serve as parent requirements.

#include <cstdint>
#include <span>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// Which path-class record moves a point along objects of a genus.
enum class PathClass : int32_t {
  kSegment = 0,
  kRay = 1,
  kLine = 2,
  kAxis = 3,
  kPolygonPerimeter = 4,
  kCircle = 5,
  kSampledCurve = 6,
  kArcOutline = 7,
  kNone = 9,  // the genus is not a path
};

// Bit 0 of a genus's flags: a specialised type (midpoint, intersection, parallel
// ...) that generalises to its parent when an image or a name needs the plain type.
inline constexpr int32_t kGenusSpecialised = 0x1;

struct GenusRecord {
  GenusCode code;
  // Ordinary rows: the parent type, always a lower row. Union rows: the first member.
  GenusRow parent;
  // Ordinary rows: the type that stands for this one in names and generalisations.
  // Union rows: the second member.
  GenusRow representative;
  PathClass pathClass;
  int32_t shapeCode;
  int32_t flags;
};

// All rows, indexed by GenusRow.
std::span<const GenusRecord, kGenusRowCount> GenusTable();

// The record of a row; null for a row outside the table (sentinels and rules).
const GenusRecord* GenusRecordAt(GenusRow row);

}  // namespace vgp
