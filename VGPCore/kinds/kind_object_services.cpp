// The object kinds' answers to the object-kind services: points, paths and label anchors.

#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/buttons/button_object.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/plots/plot_label.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/texts/text_dependency_ops.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

namespace {

// A polygon adds at most this many crossings, however many edges meet there.
constexpr size_t kPolygonCrossings = 3;

// Compares each axis with a tolerance of 1e-9, so (2, 0) and (2, 5e-10) are one point. An empty
// list makes any point distinct.
bool Distinct(const PointD* found, size_t count, PointD p) {
  for (size_t i = 0; i < count; ++i) {
    if (std::fabs(found[i].x - p.x) < 1e-9 && std::fabs(found[i].y - p.y) < 1e-9) return false;
  }
  return true;
}

// The crossings of a line of the type with the circle, both roots.
size_t LineCrossings(const LineRecord& line, LineType type, const CircleLike& circle, PointD* out, size_t capacity) {
  // A tangent line yields the same point for both roots, and Distinct keeps just one. The capacity
  // is tested before each root, so a full buffer ends the search without a write past its end.
  size_t count = 0;
  for (int root : {1, -1}) {
    PointD p;
    ParameterPair pair;
    if (count < capacity && IntersectLineCircle(line, circle, type, root, &p, &pair) && Distinct(out, count, p)) {
      out[count++] = p;
    }
  }
  return count;
}

}  // namespace

bool KindObjectServices::PointPosition(const GObj* point, PointD& at) {
  if (!AsPoint(point)) return false;
  // The qualifier reaches the free function; the bare name would find this member instead.
  at = vgp::PointPosition(point);
  return true;
}

bool KindObjectServices::PictureOrigin(const GObj* picture, PointD& origin) {
  if (!PictureOf(picture)) return false;
  // The origin is the top left corner of the bounds, so it has whole coordinates.
  origin = {double(picture->bounds.left), double(picture->bounds.top)};
  return true;
}

void KindObjectServices::SetPictureOrigin(GObj* picture, PointD origin) {
  if (PictureObject* record = PictureOf(picture)) Picture_MoveTo(origin.x, origin.y, record);
}

void KindObjectServices::AnchorPictureAtPoint(GObj* picture) {
  PictureObject* record = PictureOf(picture);
  if (!record) return;
  // A picture turned and scaled about a point keeps the size and turn it had.
  if (picture->constraint == kAnchoredPictureRow) Picture_ParamsFromTransform(record);
  Picture_UpdateAnchored(picture, true);
}

ListHandle KindObjectServices::AnchoredPictureBlock(const GObj* picture) {
  return Picture_ScaledBlock(PictureOf(picture));
}

// Unlike AnchorPictureAtPoint, this does not first derive the parameters from the transform.
void KindObjectServices::UpdateAnchoredPicture(GObj* picture) { Picture_UpdateAnchored(picture, true); }

bool KindObjectServices::PictureAnimatable(const GObj* picture) {
  const PictureObject* record = PictureOf(picture);
  return record && record->anchored != 0;
}

void KindObjectServices::SetPointPosition(GObj* point, PointD at) {
  Point_SetPosition(point, at.x, at.y, 1, nullptr, true);
}

void KindObjectServices::PointParameterFromPosition(GObj* point) {
  if (AsPoint(point)) Point_ParameterFromPosition(point);
}

bool KindObjectServices::PathParameterRange(const GObj* path, const Rect16* visible, double& low, double& high) {
  const PathMethods* methods = PathMethodsOf(path);
  // A path's kind may have no method table, or a table without this entry. Both give false, with
  // low and high left as they were.
  if (!methods || !methods->parameterRange) return false;
  const PathInterval range = methods->parameterRange(path, visible);
  low = range.low;
  high = range.high;
  return true;
}

bool KindObjectServices::PathPointAt(const GObj* path, double t, PointD& point) {
  const PathMethods* methods = PathMethodsOf(path);
  // A missing table or entry and a failed evaluation all come back as the same false.
  return methods && methods->pointAt && methods->pointAt(path, t, point);
}

bool KindObjectServices::PathNearestParameter(const GObj* path, PointD near, double& t, PointD& onPath) {
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods || !methods->nearestParameter) return false;
  const PathNearest nearest = methods->nearestParameter(path, near);
  t = nearest.t;
  onPath = nearest.point;
  return true;
}

bool KindObjectServices::PathRandomParameter(const GObj* path, const Rect16* visible, double& t) {
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods || !methods->randomPoint) return false;
  // Only the parameter is kept; the block picked along with it is dropped, and PointOnPathBlock
  // can build one from t.
  t = methods->randomPoint(path, true, visible, false).t;
  return true;
}

ListHandle KindObjectServices::PointOnPathBlock(const GObj* path, double t) {
  const PathMethods* methods = PathMethodsOf(path);
  // A handle of 0 tells the caller that no block was made.
  if (!methods || !methods->encodeParameter) return 0;
  // The block's length comes from the path's kind, so it must be built with the methods of the
  // path the point will lie on.
  return MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords);
}

ListHandle KindObjectServices::ReversedPathBlock(const GObj* path, ListHandle block) {
  // Only a straight object's parameter runs from its first defining point to
  // its second; a circle's or a polygon's does not turn with its parents.
  const PathClass pathClass = PathClassOfGenus(path->genus);
  if (pathClass != PathClass::kSegment && pathClass != PathClass::kRay && pathClass != PathClass::kLine) return 0;
  const PathMethods* methods = PathMethodsOf(path);
  ParameterBlock held;
  // Also fills held from the list, so the next line may use it only once this has succeeded.
  if (!methods || !ReadParameterBlockList(block, held)) return 0;
  // Swapping the two defining points turns t into 1 - t: a quarter along, 0.25, becomes 0.75, and
  // the ends 0 and 1 change places.
  return MakeParameterBlockList(MakeSingleParameterBlock(1 - ParameterBlock_Double(held, 0)), methods->parameterWords);
}

int32_t KindObjectServices::PointUndefinedReason(const GObj* point) {
  // Only points placed by a value can give a reason here; a point of any other construction
  // answers 0.
  if (point->constraint != kPointAtValueRow && point->constraint != kPointAtStoredValueRow) return 0;
  return PointAtValue_InRange(point);
}

// Tries the object as a line, then as a circle or arc, then as a polygon, and returns how many
// points were written to out. An object that fits none of these gives 0.
size_t KindObjectServices::CircleCrossings(const GObj* object, PointD centre, double radius, PointD* out,
                                           size_t capacity) {
  CircleLike small;
  small.centre = centre;
  small.radius = radius;
  LineRecord line;
  LineType type = kLineTypeLine;
  bool isArc = false;
  // The type found here goes on to the intersection, so a segment or ray is cut as what it is and
  // not as a full line.
  if (GetLineRecord(object, &line, &type, &isArc)) return LineCrossings(line, type, small, out, capacity);
  CircleLike circle;
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kCurveGenus}) && GetCircleLike(object, circle)) {
    size_t count = 0;
    // IntersectCircles numbers its roots 1 and 2, where the line version takes 1 and -1.
    for (int root : {1, 2}) {
      PointD p;
      if (count < capacity && IntersectCircles(circle, small, root, &p) && Distinct(out, count, p)) out[count++] = p;
    }
    return count;
  }
  PathObjectGeometry geometry;
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kPolygonGenus}) && ReadPathObjectGeometry(object, geometry)) {
    const std::span<const PointD> v = geometry.vertices;
    // The smaller of the caller's room and the polygon limit stops both loops below.
    const size_t limit = std::min(capacity, kPolygonCrossings);
    size_t count = 0;
    for (size_t i = 0; i < v.size() && count < limit; ++i) {
      // The remainder closes the polygon: with four vertices, the edge for i = 3 joins vertex 3 to
      // vertex 0.
      const LineRecord edge = MakeLineRecord(v[i], v[(i + 1) % v.size()]);
      // An edge meets the circle at most twice, so two places are enough. The points are collected
      // here first because LineCrossings compares only within one edge.
      PointD found[2];
      const size_t n = LineCrossings(edge, kLineTypeSegment, small, found, 2);
      for (size_t k = 0; k < n && count < limit; ++k) {
        // A vertex lying on the circle is found by both edges that share it; comparing with all
        // earlier points counts it once.
        if (Distinct(out, count, found[k])) out[count++] = found[k];
      }
    }
    return count;
  }
  return 0;
}

bool KindObjectServices::LineThrough(const GObj* straight, PointD& a, PointD& b) {
  LineRecord line;
  LineType type = kLineTypeLine;
  bool isArc = false;
  // A line record can be delivered for an arc as well, so the flag is checked too; a and b are set
  // only for a straight object.
  if (!GetLineRecord(straight, &line, &type, &isArc) || isArc) return false;
  a = line.p0;
  b = line.p1;
  return true;
}

bool KindObjectServices::AngleMarkBisector(const GObj* mark, PointD& from, PointD& to) {
  return AngleMark_BisectorSegment(mark, from, to);
}

GObj* KindObjectServices::AngleMarkVertex(const GObj* mark) { return AngleMark_MarkedObject(mark); }

int32_t KindObjectServices::AngleMarkStrokeCount(const GObj* mark) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  // An object without an angle mark record draws no strokes.
  return angle ? angle->strokeCount : 0;
}

bool KindObjectServices::AxisSettings(const GObj* system, int32_t& x, int32_t& y) {
  if (!CoordinateSystemOf(system)) return false;
  // The record is checked first, so x and y stay untouched for an object that is not a coordinate
  // system.
  CoordSystem_AxisTrigUnits(system, &x, &y);
  return true;
}

bool KindObjectServices::CoordinateFrame(const GObj* system, PointD& origin, double& xScale, double& yScale) {
  const CoordinateSystemObject* record = CoordinateSystemOf(system);
  if (!record) return false;
  // The scales handed out are the record's units for x and y, kept apart because the two axes may
  // differ.
  origin = record->origin;
  xScale = record->xUnit;
  yScale = record->yUnit;
  return true;
}

bool KindObjectServices::RemarkFlag(const GObj* system) {
  const CoordinateSystemObject* record = CoordinateSystemOf(system);
  return record && record->remarkFlag != 0;
}

bool KindObjectServices::ButtonCaption(const GObj* button, std::u16string& text) {
  return Button_Caption(button, text);
}

bool KindObjectServices::FunctionPlotEquation(const GObj* plot, std::u16string& text) {
  text = FunctionPlot_EquationText(plot);
  // An empty equation means there is none; text has been replaced by then, even when the answer is
  // false.
  return !text.empty();
}

bool KindObjectServices::AcceptsNameReference(const GObj* object, int32_t mode) {
  const TextDependencyOps* ops = TextDependencyOpsOf(object);
  // An object whose kind has no text-dependency record, or one without this entry, accepts no
  // name.
  return ops && ops->dependsOnLabels && ops->dependsOnLabels(object, mode) != 0;
}

void KindObjectServices::RefreshCaption(GObj* object) {
  const TextDependencyOps* ops = TextDependencyOpsOf(object);
  if (ops && ops->refreshReferences) ops->refreshReferences(object);
}

// A text draws its caption in its object's style, but the caption keeps the
// widths it was measured at: a new font, size or weight is measured anew.
void KindObjectServices::RestyleCaption(GObj* object) {
  // Only marks the caption's tree; nothing is measured in this call. An object without a text
  // record or caption is left alone.
  if (TextObject* text = TextObjectOf(object); text && text->caption) MarkMfsTreeDirty(text->caption);
}

void KindObjectServices::SetPlotDomain(GObj* plot, double start, double end, int32_t form) {
  PointArrayObject* array = PointArrayOf(plot);
  if (!array) return;
  // Stores the three settings together and starts no recomputation; a caller that wants the plot
  // redrawn over the new range must see to that itself.
  array->rangeStart = start;
  array->rangeEnd = end;
  array->plotForm = form;
}

void KindObjectServices::SetRemarkFlag(GObj* system, bool set) {
  if (CoordinateSystemObject* record = CoordinateSystemOf(system)) record->remarkFlag = set ? 1 : 0;
}

void KindObjectServices::ShowCoordinateSystem(GObj* system) { SetCoordinateSystemShown(system, true); }

GObj* KindObjectServices::CreateCoordinateSystem(int32_t form, int32_t x, int32_t y, double xExtent, double yExtent) {
  // The form goes second, between x and y, unlike in this method's own parameters; all three are
  // int32_t, so a mix-up would compile. The extents are passed as addresses of this call's
  // parameters, valid only until it returns.
  return vgp::CreateCoordinateSystem(x, form, y, 0, false, true, &xExtent, &yExtent);
}

void InstallKindObjectServices() {
  // Being static, the object outlives this call, so the installed pointer stays valid; calling
  // again installs the same object.
  static KindObjectServices services;
  InstallObjectKindServices(&services);
}

}  // namespace vgp
