// Registering the stroked kinds' draw slots in the kind table.

#include "platform/drawing/objects/register_object_drawing.h"

#include <array>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/drawing/objects/button_drawing.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/picture_drawing.h"
#include "platform/drawing/objects/table_drawing.h"
#include "platform/drawing/objects/text_box_drawing.h"

namespace vgp {

namespace {

// Connects the drawing routines to the kind table and the style sizes to the core. Each row of a
// constant table pairs a kind with its routines, and one loop registers them; tables, buttons and
// text boxes register themselves through their own calls at the end. The style hooks are set
// before any kind is registered.
struct DrawSlots {
  int32_t kind;
  DrawRoutine draw;
  DrawRoutine drawSelected;
  DrawRoutine drawScaled;  // null: the kind's own
};

// The array size is spelled out, so it must grow with the rows. A size larger than the list would
// leave zeroed rows, which the loop would register as kind 0 with null routines.
constexpr std::array<DrawSlots, 14> kDrawSlots{{
    {kPointKind, PointObject_Draw, PointObject_DrawSelected, PointObject_DrawScaled},
    {kStraightKind, StraightObject_Draw, StraightObject_DrawSelected, nullptr},
    {kCircleKind, CircleObject_Draw, CircleObject_DrawSelected, nullptr},
    {kArcKind, ArcObject_Draw, ArcObject_DrawSelected, nullptr},
    {kPolygonKind, PolygonInterior_Draw, PolygonInterior_DrawSelected, nullptr},
    {kCircleInteriorKind, CircleInterior_Draw, CircleInterior_DrawSelected, nullptr},
    {kArcInteriorKind, ArcInterior_Draw, ArcInterior_DrawSelected, nullptr},
    {kCoordinateSystemKind, GridObject_Draw, GridObject_DrawSelected, nullptr},
    {kAxisKind, AxisObject_Draw, StraightObject_DrawSelected, nullptr},
    {kAngleMarkKind, AngleMarkObject_Draw, AngleMarkObject_DrawSelected, nullptr},
    {kTickMarkKind, TickMarkObject_Draw, TickMarkObject_DrawSelected, nullptr},
    {kPointArrayKind, PointArrayObject_Draw, PointArrayObject_DrawSelected, PointArrayObject_DrawScaled},
    {kPictureKind, PictureObject_Draw, PictureObject_DrawSelected, nullptr},
    {kIteratedImageKind, IteratedImageObject_Draw, IteratedImageObject_DrawSelected, IteratedImageObject_DrawScaled},
}};

// Hit tests and bounds measure a point by the size it is drawn at.
PointStyleSize DrawnPointSize(int32_t pointStyle) {
  // The row is looked up at each call rather than kept, so sizes follow the latest rescaling of
  // the table.
  const PointStyleRow& row = PointStyleMetrics(pointStyle);
  return {row.radius, row.rimWidth};
}

}  // namespace

void RegisterObjectDrawing() {
  // Installing the scaler covers later changes of scale; the direct call after it covers the scale
  // already set.
  SetStyleMetricsScaler(ScaleObjectStyleMetrics);
  // The tables follow the scale in force when the drawing comes in.
  ScaleObjectStyleMetrics(StyleMetricsScale());
  SetStyleSizeSource({DrawnPointSize, LargestObjectStyleExtent});
  for (const DrawSlots& slots : kDrawSlots) {
    // A fresh record for each row, so no routine carries over from the row before. Fields not set
    // here keep their defaults.
    KindOperations operations;
    operations.draw = slots.draw;
    operations.drawSelected = slots.drawSelected;
    operations.drawScaled = slots.drawScaled;
    RegisterKindOperations(KindId{slots.kind}, operations);
  }
  RegisterTableDrawing();
  RegisterButtonDrawing();
  RegisterTextBoxDrawing();
}

}  // namespace vgp
