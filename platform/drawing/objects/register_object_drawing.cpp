// Registering the stroked kinds' draw slots in the kind table.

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
  DrawRoutine drawScaled;  // null: the kind's own
};

constexpr std::array<DrawSlots, 4> kDrawSlots{{
    {kPointKind, PointObject_Draw, PointObject_DrawSelected, PointObject_DrawScaled},
    {kStraightKind, StraightObject_Draw, StraightObject_DrawSelected, nullptr},
    {kCircleKind, CircleObject_Draw, CircleObject_DrawSelected, nullptr},
    {kArcKind, ArcObject_Draw, ArcObject_DrawSelected, nullptr},
}};

}  // namespace

void RegisterObjectDrawing() {
  for (const DrawSlots& slots : kDrawSlots) {
    KindOperations operations;
    operations.draw = slots.draw;
    operations.drawSelected = slots.drawSelected;
    operations.drawScaled = slots.drawScaled;
    RegisterKindOperations(KindId{slots.kind}, operations);
  }
}

}  // namespace vgp
