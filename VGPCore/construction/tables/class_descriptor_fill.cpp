// The table of the kind table's data columns, one row per object kind.

#include "VGPCore/construction/tables/class_descriptor_fill.h"

namespace vgp {
namespace {

constexpr ClassDescriptorFill F(int32_t kind, ShapeIndex shape, int32_t constructionKind, int32_t category, int32_t box,
                                int32_t unbounded, int32_t appearance, HoldsPoint holds, int32_t position,
                                uint32_t creationFlags) {
  return {KindId{kind}, shape,        KindId{constructionKind}, category, box != 0, unbounded != 0, appearance, holds,
          position,     creationFlags};
}

using enum ShapeIndex;

// clang-format off
constexpr ClassDescriptorFill kFill[kKindCount] = {
    // kind shape            constr. category box unbounded appearance holds point          position flags
    F( 0, kText            ,  0,  8, 1, 0, 1, HoldsPoint::kNo     , 0,  4),  // text
    F( 1, kPoint           ,  1, 11, 0, 0, 0, HoldsPoint::kNo     , 3,  4),  // point
    F( 2, kStraight        ,  2,  5, 0, 1, 0, HoldsPoint::kYes    , 3,  4),  // straight object
    F( 3, kCircle          ,  3,  5, 0, 0, 0, HoldsPoint::kYes    , 3,  4),  // circle
    F( 4, kPolygon         ,  4,  1, 0, 0, 0, HoldsPoint::kYes    , 3,  4),  // polygon
    F( 5, kCircle          ,  5,  1, 0, 0, 0, HoldsPoint::kNo     , 3,  4),  // circle interior
    F( 6, kPointArray      ,  6, 13, 0, 1, 0, HoldsPoint::kAskKind, 3,  4),  // point array
    F( 7, kNone            ,  7,  8, 1, 0, 2, HoldsPoint::kNo     , 0,  4),  // measurement
    F( 8, kNone            ,  8,  3, 0, 1, 0, HoldsPoint::kNo     , 3,  1),  // coordinate grid
    F( 9, kNone            ,  2,  4, 0, 1, 5, HoldsPoint::kYes    , 3,  5),  // axis
    F(10, kNone            , 10,  9, 1, 0, 3, HoldsPoint::kNo     , 1,  4),  // action button
    F(11, kNone            , 11,  8, 1, 0, 2, HoldsPoint::kNo     , 0,  4),  // value
    F(12, kArc             , 12,  5, 0, 0, 0, HoldsPoint::kYes    , 3,  4),  // arc
    F(13, kArc             , 13,  1, 0, 0, 0, HoldsPoint::kNo     , 3,  4),  // arc interior
    F(14, kNone            , 14,  0, 0, 0, 8, HoldsPoint::kNo     , 3,  0),  // iteration rule
    F(15, kNone            , 15, 13, 0, 1, 8, HoldsPoint::kNo     , 3,  0),  // iterated image
    F(16, kPicture         , 16,  1, 0, 0, 8, HoldsPoint::kNo     , 1,  0),  // picture
    F(17, kNone            , 17,  7, 1, 0, 4, HoldsPoint::kNo     , 0,  0),  // table
    F(18, kNone            , 18,  2, 0, 0, 0, HoldsPoint::kNo     , 3,  2),  // angle mark
    F(19, kNone            , 19,  6, 0, 0, 0, HoldsPoint::kNo     , 3, 10),  // tick mark
};
// clang-format on

}  // namespace

std::span<const ClassDescriptorFill, kKindCount> ClassDescriptorFillTable() {
  return std::span<const ClassDescriptorFill, kKindCount>(kFill);
}

}  // namespace vgp
