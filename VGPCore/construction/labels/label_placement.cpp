// Placing labels at their anchors, clamping their offsets, and their rectangles, hit tests and drawing.

#include "VGPCore/construction/labels/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/render_context.h"

namespace vgp {

namespace {

// Ties a label to an anchor on its object and keeps the outcome as labelPosition, counted from the
// top-left of the object's bounds. RepositionLabel and SetLabelFromPoint each find the anchor by
// the object's kind, settle the offset from it and end in StorePosition; the rectangle, hit test
// and drawing code then reads bounds plus labelPosition. The label's parameter carries the place
// along the object between calls, and kLabelNotPlaced asks for a first placement. Measuring has to
// come before placing, since the clamp and the angle mark's centring use the label's size, and a
// width of -1 means not measured.
constexpr int32_t kModifiedGroup = 4;
constexpr double kAngleMarkFirstFraction = 0.9;
constexpr double kSketchLimit = 30000.0;

bool IsAngleMark(const GObj* object) { return object->kind == kAngleMarkKind; }

// A label that is not measured has width -1 and counts as 0 here. Halves are whole pixels, so a
// width of 25 gives 12; code that adds and later removes the half must use this same value to come
// back to the same corner.
SketchPoint HalfSize(const GObj* object) {
  const int16_t w = object->labelWidth > 0 ? object->labelWidth : 0;
  const int16_t h = object->labelHeight > 0 ? object->labelHeight : 0;
  return SketchPoint{static_cast<int16_t>(w / 2), static_cast<int16_t>(h / 2)};
}

bool IsPath(const GObj* object) {
  const GenusRecord* record = GenusRecordAt(GenusRow{object->genus});
  return record && record->pathClass != PathClass::kNone;
}

PointD BoundsCentre(const GObj* object) {
  return PointD{static_cast<double>((object->bounds.left + object->bounds.right) / 2),
                static_cast<double>((object->bounds.top + object->bounds.bottom) / 2)};
}

SketchPoint Rounded(PointD p) { return SketchPoint{RoundSketchCoordinate(p.x), RoundSketchCoordinate(p.y)}; }

int16_t Saturate(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

void StorePosition(GObj* object, SketchPoint anchor) {
  // Called while labelPosition still holds the old place; the next statement overwrites it.
  NoteObjectAreaChanged(object);
  // Stored relative to the bounds, so the label travels with them: anchor 100, offset 8 and
  // bounds.left 90 store 18.
  object->labelPosition = SketchPoint{Saturate(anchor.x + object->label.anchorOffset.x - object->bounds.left),
                                      Saturate(anchor.y + object->label.anchorOffset.y - object->bounds.top)};
}

const Rect16* VisibleRect() {
  Sketch* sketch = CurrentSketch();
  return sketch && sketch->view ? &sketch->visibleRect : nullptr;
}

// The anchor of a path's label at its parameter, or at the path point nearest
// the label when the parameter gives no point.
bool PathAnchor(GObj* object, bool unplaced, PointD& anchor) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  // A first placement picks a fixed fraction of the path's parameter range: with a range of 0 to 8
  // a circle gets 7, an axis 0.4 and other paths 2.
  if (unplaced) {
    double low = 0;
    double high = 0;
    if (!kinds.PathParameterRange(object, VisibleRect(), low, high)) return false;
    double f = 0.25;
    if (object->kind == kCircleKind) f = 0.875;
    if (object->kind == kAxisKind) f = 0.05;
    double t = low + f * (high - low);
    // t already holds the quarter point, which stays in force if this call leaves it alone.
    if (object->kind == kPointArrayKind) kinds.PathRandomParameter(object, VisibleRect(), t);
    object->label.parameter = t;
  }
  if (kinds.PathPointAt(object, object->label.parameter, anchor)) return true;
  // The label's last stored corner decides which path point is nearest. The parameter found is
  // written back, so that the next call starts from one that lies on the path.
  const PointD labelCorner{static_cast<double>(object->bounds.left + object->labelPosition.x),
                           static_cast<double>(object->bounds.top + object->labelPosition.y)};
  double t = 0;
  if (!kinds.PathNearestParameter(object, labelCorner, t, anchor)) return false;
  object->label.parameter = t;
  return true;
}

bool AngleMarkPoint(const GObj* object, double fraction, PointD& at) {
  PointD a;
  PointD b;
  if (!ObjectKindServicesInUse().AngleMarkBisector(object, a, b)) return false;
  at = PointD{a.x + fraction * (b.x - a.x), a.y + fraction * (b.y - a.y)};
  return true;
}

void NoteChange() {
  if (!CurrentDocument()) return;
  ObjectKindServicesInUse().MarkDocumentChanged(CurrentDocument());
  if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedGroup);
}

}  // namespace

int16_t RoundSketchCoordinate(double value) {
  // NaN fails both comparisons below and would reach the cast, whose result is then undefined; the
  // two limits keep large values away from it for the same reason. Halves go up: 2.5 gives 3 and
  // -2.5 gives -2.
  if (std::isnan(value)) return 0;
  if (value >= kSketchLimit) return static_cast<int16_t>(kSketchLimit);
  if (value <= -kSketchLimit) return static_cast<int16_t>(-kSketchLimit);
  return static_cast<int16_t>(std::floor(value + 0.5));
}

SketchPoint LabelOrigin(const GObj* object) {
  SketchPoint origin{Saturate(object->bounds.left + object->labelPosition.x),
                     Saturate(object->bounds.top + object->labelPosition.y)};
  // labelPosition holds the top-left corner for angle marks too, so half the size is added to
  // reach the centre. SetLabelFromPoint takes the same half off again, and a drag relies on the
  // two agreeing.
  if (IsAngleMark(object)) {
    const SketchPoint half = HalfSize(object);
    origin = SketchPoint{Saturate(origin.x + half.x), Saturate(origin.y + half.y)};
  }
  return origin;
}

void LayoutLabel(GObj* object) {
  if (object->visibility != kObjectShown || !object->defined || !object->label.shown) {
    // Only the width is reset, which is why callers test the width and not the height to see
    // whether a layout is due.
    object->labelWidth = -1;
    return;
  }
  MeasureLabel(object);
}

void MeasureLabel(GObj* object) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  // Measuring goes through the drawing service with no port and the measuring flag set. The clamp
  // has to follow, because its limits depend on the size just found.
  kinds.DrawObjectLabel(object, nullptr, 0, 0, true, kinds.DrawOpacity(object));
  ClampLabelOffset(object);
}

void ClampLabelOffset(GObj* object) {
  const int32_t w = object->labelWidth > 0 ? object->labelWidth : 0;
  const int32_t h = object->labelHeight > 0 ? object->labelHeight : 0;
  // An angle mark's label is kept near its anchor by its centre.
  const SketchPoint shift = IsAngleMark(object) ? HalfSize(object) : SketchPoint{};
  SketchPoint& offset = object->label.anchorOffset;
  // The label may lie on either side of the anchor with a gap of at most 8 across and 5 down. A
  // label 40 wide and 12 high can have an x offset from -48 to 8 and a y offset from -17 to 5. For
  // an angle mark the shift turns the offset into that of the centre for the test, and is taken
  // off again afterwards.
  const int32_t x = std::min(std::max(offset.x + shift.x, -8 - w), 8);
  const int32_t y = std::min(std::max(offset.y + shift.y, -5 - h), 5);
  offset = SketchPoint{Saturate(x - shift.x), Saturate(y - shift.y)};
}

// Sorts the directions, finds the widest gap between neighbours and puts the label in the middle
// of it. With the single direction 0 the gap is the full turn and its middle is pi, so a half
// width of 20 gives x = -20 - 8 - 20 = -48: the label ends 8 pixels left of the anchor.
PointD Label_Place(double* directions, size_t count, double halfWidth, double halfHeight) {
  if (count == 0) return PointD{8, 5};
  std::sort(directions, directions + count);
  // The first direction is repeated one turn later, so that the gap across the end of the list is
  // scored like the others. This is the extra slot the caller must provide.
  directions[count] = directions[0] + 2 * std::numbers::pi;
  double bestScore = 0;
  double bestMiddle = 0;
  for (size_t i = 0; i < count; ++i) {
    const double middle = (directions[i] + directions[i + 1]) / 2;
    const double turned = middle + 3 * std::numbers::pi / 4;
    const double fromUpLeft = std::min(std::fabs(turned), std::fabs(2 * std::numbers::pi - turned));
    // The small second term settles ties by favouring the gap further from up-left (y grows
    // downwards). For a horizontal line, directions 0 and pi, both gaps are pi wide; the middle
    // below scores 3 pi / 4 against pi / 4 above, so the label goes below.
    const double score = (directions[i + 1] - directions[i]) + 0.001 * fromUpLeft;
    if (score > bestScore) {
      bestScore = score;
      bestMiddle = middle;
    }
  }
  // The label's centre is put on an ellipse 8 and 5 pixels larger than its half size, then the
  // half size is taken off to give the top-left offset.
  return PointD{std::cos(bestMiddle) * (halfWidth + 8) - halfWidth,
                std::sin(bestMiddle) * (halfHeight + 5) - halfHeight};
}

bool PlacePointLabel(GObj* object, SketchPoint anchor) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  // Up to three crossings for the object itself and for each parent and child; the reserve adds
  // one for the slot Label_Place writes to.
  const size_t capacity = 3 * (PointerList_Count(object->parents) + PointerList_Count(object->children) + 1);
  std::vector<double> directions;
  directions.reserve(capacity + 1);
  const PointD centre{static_cast<double>(anchor.x), static_cast<double>(anchor.y)};
  // Finds where a shown neighbour crosses a small circle around the anchor, and records the angle
  // of each crossing as a direction in which a line leaves. Undefined or hidden objects do not
  // take up room.
  auto collect = [&](const GObj* other) {
    if (!IsDefinedAndShown(other) || directions.size() >= capacity) return;
    PointD crossings[3];
    const size_t n = kinds.CircleCrossings(other, centre, kLabelCollectorRadius, crossings,
                                           std::min<size_t>(3, capacity - directions.size()));
    for (size_t i = 0; i < n && directions.size() < capacity; ++i) {
      directions.push_back(std::atan2(crossings[i].y - centre.y, crossings[i].x - centre.x));
    }
  };
  collect(object);
  for (size_t i = 0; i < PointerList_Count(object->children); ++i) {
    collect(static_cast<GObj*>(PointerList_At(object->children, i)));
  }
  for (size_t i = 0; i < PointerList_Count(object->parents); ++i) {
    collect(static_cast<GObj*>(PointerList_At(object->parents, i)));
  }
  // The count is taken before the filler is pushed, so the filler only provides the extra slot and
  // is not treated as a direction.
  const size_t count = directions.size();
  directions.push_back(0);
  const double a = std::max<int16_t>(object->labelWidth, 0) / 2.0;
  const double b = std::max<int16_t>(object->labelHeight, 0) / 2.0;
  const PointD placed = Label_Place(directions.data(), count, a, b);
  const SketchPoint offset{static_cast<int16_t>(std::floor(placed.x + 0.5)),
                           static_cast<int16_t>(std::floor(placed.y + 0.5))};
  if (offset == object->label.anchorOffset) return false;
  object->label.anchorOffset = offset;
  return true;
}

void RepositionLabel(GObj* object) {
  // Read at the start because the branches below overwrite the parameter, after which the label no
  // longer counts as unplaced.
  const bool unplaced = object->label.parameter == kLabelNotPlaced;
  if (object->visibility != kObjectShown || !object->defined || !object->label.shown || !KindHasLabel(object)) {
    return;
  }
  if (object->labelWidth == -1) LayoutLabel(object);
  PointD anchor;
  bool placeByDirections = unplaced;
  if (IsAngleMark(object)) {
    if (unplaced) {
      object->label.parameter = kAngleMarkFirstFraction;
      const SketchPoint half = HalfSize(object);
      // Half the size is taken off so that a new label is centred on the bisector point. It needs
      // no search for a free direction.
      object->label.anchorOffset = SketchPoint{static_cast<int16_t>(-half.x), static_cast<int16_t>(-half.y)};
      placeByDirections = false;
    }
    if (!AngleMarkPoint(object, object->label.parameter, anchor)) anchor = BoundsCentre(object);
  } else if (!IsPath(object)) {
    if (object->kind != kPointKind || !ObjectKindServicesInUse().PointPosition(object, anchor)) {
      anchor = BoundsCentre(object);
    }
    // Any value other than kLabelNotPlaced records that the placement is done, so later calls keep
    // the offset and only follow the anchor.
    object->label.parameter = 0;
  } else {
    // Left unplaced on purpose: the parameter is untouched, so a call after the object has been
    // recomputed still makes the first placement.
    if (unplaced && object->recomputeCount == 0) return;
    if (!PathAnchor(object, unplaced, anchor)) {
      // A path whose kind answers no path questions keeps its label at the
      // middle of its bounds.
      anchor = BoundsCentre(object);
      object->label.parameter = 0;
    }
  }
  const SketchPoint rounded = Rounded(anchor);
  if (placeByDirections && PlacePointLabel(object, rounded)) ClampLabelOffset(object);
  // Stored even when the offset is unchanged, since the anchor or the bounds may have moved.
  StorePosition(object, rounded);
}

void PlaceLabelAfterRead(GObj* object) {
  constexpr int32_t kPointLabelClass = 0;
  constexpr int32_t kAxisLabelClass = 5;
  const int32_t appearance = ObjectAppearanceClass(object);
  if (appearance == kPointLabelClass || appearance == kAxisLabelClass) RepositionLabel(object);
}

// Finds the anchor nearest to the requested place, takes the rest as the offset, clamps it and
// stores the position. The label can therefore stop short of the pointer once that is too far from
// the object.
void SetLabelFromPoint(GObj* object, SketchPoint topLeft) {
  const PointD p{static_cast<double>(topLeft.x), static_cast<double>(topLeft.y)};
  PointD anchor = BoundsCentre(object);
  if (IsAngleMark(object)) {
    PointD a;
    PointD b;
    if (ObjectKindServicesInUse().AngleMarkBisector(object, a, b)) {
      const double dx = b.x - a.x;
      const double dy = b.y - a.y;
      const double lengthSquared = dx * dx + dy * dy;
      // Projects the point onto the bisector. From (0,0) to (100,0), the point (130,20) gives t =
      // 1.3, which is clamped to 1 and puts the anchor at (100,0). A bisector of no length gives t
      // = 0, which avoids a division by zero.
      double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      object->label.parameter = t;
      anchor = PointD{a.x + t * dx, a.y + t * dy};
    }
  } else if (IsPath(object)) {
    double t = 0;
    PointD on;
    // If the path gives no nearest point, the anchor stays at the middle of the bounds and the
    // parameter keeps its value.
    if (ObjectKindServicesInUse().PathNearestParameter(object, p, t, on)) {
      anchor = on;
      object->label.parameter = t;
    }
  } else {
    // Placed by hand: the placement by free directions must not undo it.
    object->label.parameter = 0;
  }
  const SketchPoint rounded = Rounded(anchor);
  SketchPoint offset{Saturate(topLeft.x - rounded.x), Saturate(topLeft.y - rounded.y)};
  if (IsAngleMark(object)) {
    const SketchPoint half = HalfSize(object);
    // For an angle mark the point passed in is the centre, while the stored offset is that of the
    // corner. With a half width of 10, a centre 6 right of the anchor gives -4.
    offset = SketchPoint{Saturate(offset.x - half.x), Saturate(offset.y - half.y)};
  }
  object->label.anchorOffset = offset;
  ClampLabelOffset(object);
  const SketchPoint before = object->labelPosition;
  StorePosition(object, rounded);
  // The document is marked as changed only when the stored position differs, so a drag held
  // against the clamp does not mark it again.
  if (!(before == object->labelPosition)) NoteChange();
}

bool GetLabelRect(GObj* object, Rect16& rect) {
  if (!object->label.shown) return false;
  // The layout may leave the width at -1, for instance for an undefined object. The rectangle then
  // has no width, but the result is still true.
  if (object->labelWidth == -1) LayoutLabel(object);
  const int32_t left = object->bounds.left + object->labelPosition.x;
  const int32_t top = object->bounds.top + object->labelPosition.y;
  const int32_t w = object->labelWidth > 0 ? object->labelWidth : 0;
  const int32_t h = object->labelHeight > 0 ? object->labelHeight : 0;
  rect = Rect16{Saturate(left), Saturate(top), Saturate(left + w), Saturate(top + h)};
  return true;
}

bool GetLabelPaintRect(GObj* object, Rect16& rect) {
  if (!GetLabelRect(object, rect)) return false;
  // Rounded up, so a height of 15 widens the area by 8 on every side.
  const int32_t reach = (rect.bottom - rect.top + 1) / 2;
  rect = Rect16{Saturate(rect.left - reach), Saturate(rect.top - reach), Saturate(rect.right + reach),
                Saturate(rect.bottom + reach)};
  return true;
}

bool HitTestLabel(GObj* object, SketchPoint point) {
  Rect16 rect;
  return GetLabelRect(object, rect) && Rect16_ContainsPoint(rect, point);
}

void InvalidateLabel(GObj* object) {
  if (!IsDefinedAndShown(object) || !object->label.shown) return;
  Rect16 rect;
  if (GetLabelPaintRect(object, rect)) InvalidateSketchRect(&rect);
}

void DrawLabelInSketch(GObj* object, RenderContext& context) {
  if (object->labelWidth == -1) LayoutLabel(object);
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  double x = object->bounds.left + object->labelPosition.x;
  double y = object->bounds.top + object->labelPosition.y;
  Rect16 area;
  const bool bounded = GetLabelPaintRect(object, area);
  // The area is used for clipping only when bounded is true; a hidden label supplies none.
  PortRect clip{area.left, area.top, area.right, area.bottom};
  const ScaledOutputState& output = context.scaledOutput;
  if (output.active) {
    // Laid out again at the output scale.
    if (object->label.tree) MarkMfsTreeDirty(object->label.tree);
    // The offset is added before scaling: 100 with offset -20 and scale 2 maps to 160. The clip
    // goes through the same mapping as the origin, so the two stay aligned.
    auto mapX = [&](double v) { return RoundSketchCoordinate((v + output.offsetX) * output.scale); };
    auto mapY = [&](double v) { return RoundSketchCoordinate((v + output.offsetY) * output.scale); };
    x = mapX(x);
    y = mapY(y);
    clip = PortRect{mapX(area.left), mapY(area.top), mapX(area.right), mapY(area.bottom)};
  }
  GraphicsPort* port = context.Port();
  // What a repaint of the label takes in is all the label may ink: a glyph
  // reaching further would leave its overhang behind when the label moves.
  const bool clipped = port && bounded;
  if (clipped) {
    // The clip is narrowed inside a saved port state, and the pop below is tied to the same flag,
    // so pushes and pops stay paired.
    port->PushPortState();
    port->IntersectPortClip(clip);
  }
  kinds.DrawObjectLabel(object, port, RoundSketchCoordinate(x), RoundSketchCoordinate(y), false,
                        kinds.DrawOpacity(object));
  if (clipped) port->PopPortState();
}

}  // namespace vgp
