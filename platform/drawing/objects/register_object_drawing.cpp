#include "platform/drawing/objects/register_object_drawing.h"

#include <array>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/objects/object_draw_slots.h"

namespace vgp {

namespace {

struct DrawSlots {
  int32_t kind;
  DrawRoutine draw;
  DrawRoutine drawSelected;
};

constexpr std::array<DrawSlots, 4> kDrawSlots{{
    {kPointKind, PointObject_Draw, PointObject_DrawSelected},
    {kStraightKind, StraightObject_Draw, StraightObject_DrawSelected},
    {kCircleKind, CircleObject_Draw, CircleObject_DrawSelected},
    {kArcKind, ArcObject_Draw, ArcObject_DrawSelected},
}};

}  // namespace

void RegisterObjectDrawing() {
  for (const DrawSlots& slots : kDrawSlots) {
    KindOperations operations;
    operations.draw = slots.draw;
    operations.drawSelected = slots.drawSelected;
    RegisterKindOperations(KindId{slots.kind}, operations);
  }
}

}  // namespace vgp
