#pragma once
// The data columns of the kind table: for each object kind, its sample shape,
// the kind it builds as a transformed image, its drawing category, layout and
// placement classes and creation flags. The kind table joins these with the
// kinds' routines.

#include <cstdint>
#include <span>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// Which shape record samples objects of a kind when they are traced or iterated.
enum class ShapeIndex : int32_t {
  kPoint = 0,
  kStraight = 1,
  kCircle = 2,
  kPolygon = 3,
  kArc = 4,
  kPointArray = 5,
  kPicture = 6,
  kPictureLocusMesh = 7,
  kText = 8,
  kNone = 10,  // the kind cannot be sampled
};

// Whether a point may be put on objects of a kind.
enum class HoldsPoint : int32_t {
  kNo = 0,
  kYes = -1,
  kAskKind = 1,  // the kind decides per object
};

inline constexpr int32_t kCategoryPerObject = 13;
inline constexpr int32_t kNoAppearanceClass = 8;

// Creation flags.
inline constexpr uint32_t kCreationFixedLineStyle = 0x1;
inline constexpr uint32_t kCreationRecomputeAfterStyle = 0x2;
inline constexpr uint32_t kCreationTextReferable = 0x4;
inline constexpr uint32_t kCreationNotInReferenceCaptions = 0x8;

struct ClassDescriptorFill {
  KindId kind;
  ShapeIndex shape;
  KindId constructionKind;  // the kind built as a transformed image of this kind
  int32_t category;         // category list and drawing layer; kCategoryPerObject decides per object
  bool isBoxObject;         // moved and redrawn as a box
  bool isUnbounded;         // may span the whole view
  int32_t appearanceClass;  // 0 labels, 1 texts, 2 values, 3 buttons, 4 tables, 5 axes, 8 none
  HoldsPoint holdsPoint;
  int32_t positionClass;  // 0 text-like boxes, 1 buttons and pictures, 3 geometric objects
  uint32_t creationFlags;
};

// All kinds, indexed by KindId.
std::span<const ClassDescriptorFill, kKindCount> ClassDescriptorFillTable();

}  // namespace vgp
