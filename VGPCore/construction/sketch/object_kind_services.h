#pragma once
// What the naming, label, mark, merge, recompute and function-notation code
// asks of the object kinds and of the styled-text labels, which live in their
// own parts: a button's caption, a plot's equation, a point's position, a
// path's parameters, why a point is undefined, a coordinate system's axes, a
// picture's anchor, a value object's notation flag. Each answers here as a sketch without that part
// would: no caption, no position, no path, no coordinate system. The parts
// install their own implementation; tests install a fake.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"

namespace vgp {

class GraphicsPort;
struct CoreDocument;
struct GObj;
struct SampleTable;

class ObjectKindServices {
 public:
  virtual ~ObjectKindServices() = default;

  // --- names ------------------------------------------------------------------------
  // The caption that names a button; false when the object has none.
  virtual bool ButtonCaption(const GObj* button, std::u16string& text) {
    (void)button;
    (void)text;
    return false;
  }
  // The equation text that names a function plot.
  virtual bool FunctionPlotEquation(const GObj* plot, std::u16string& text) {
    (void)plot;
    (void)text;
    return false;
  }
  // Whether a value object is a parameter: by its type when no value part is
  // there to ask.
  virtual bool IsParameter(const GObj* value);
  // The text-dependency test of the object's kind: whether a caption of the
  // object must be rebuilt when a name it shows changes (mode 0 the object's
  // own name, 1 a parent's, 2 a caption it refers to).
  virtual bool AcceptsNameReference(const GObj* object, int32_t mode) {
    (void)object;
    (void)mode;
    return false;
  }
  // Rebuilds the object's caption from the names it shows.
  virtual void RefreshCaption(GObj* object) { (void)object; }
  // Gives the caption of a text or a value its object's appearance: the
  // caption's own copy of the style, and its styled text in that style and
  // the object's colour.
  virtual void RestyleCaption(GObj* object) { (void)object; }
  // The current document has changed (its title shows the mark).
  virtual void MarkDocumentChanged(CoreDocument* document) { (void)document; }

  // --- labels ----------------------------------------------------------------------
  // Draws the object's label tree with its top-left corner at (x, y); while
  // measuring (no port) only stores the label's width and height in the
  // object. Without styled-text labels a label measures nothing.
  virtual void DrawObjectLabel(GObj* object, GraphicsPort* port, int x, int y, bool measuring, float opacity);
  // The opacity of the object's drawing, 0..1.
  virtual float DrawOpacity(const GObj* object);
  // Paths: the parameter range (over the visible rectangle when one is given),
  // the point at a parameter (false when it is not valid), the parameter of
  // the path point nearest a point, and a random parameter of a constrained
  // point. All false for an object that is no path.
  virtual bool PathParameterRange(const GObj* path, const Rect16* visible, double& low, double& high) {
    (void)path;
    (void)visible;
    (void)low;
    (void)high;
    return false;
  }
  virtual bool PathPointAt(const GObj* path, double t, PointD& point) {
    (void)path;
    (void)t;
    (void)point;
    return false;
  }
  virtual bool PathNearestParameter(const GObj* path, PointD near, double& t, PointD& onPath) {
    (void)path;
    (void)near;
    (void)t;
    (void)onPath;
    return false;
  }
  virtual bool PathRandomParameter(const GObj* path, const Rect16* visible, double& t) {
    (void)path;
    (void)visible;
    (void)t;
    return false;
  }
  // The parameter block of a point placed on the path at t (a list of the
  // path class's words); 0 when there is none to make.
  virtual ListHandle PointOnPathBlock(const GObj* path, double t) {
    (void)path;
    (void)t;
    return 0;
  }
  // The block of the same place on a path whose defining points run the
  // other way (a straight object's t becomes 1 - t); 0 when the path's
  // parameter has no such direction or memory is short.
  virtual ListHandle ReversedPathBlock(const GObj* path, ListHandle block) {
    (void)path;
    (void)block;
    return 0;
  }
  // The points where the drawn object crosses a small circle (straight
  // objects as far as they extend, curves, polygon edges: at most three);
  // answers how many were written.
  virtual size_t CircleCrossings(const GObj* object, PointD centre, double radius, PointD* out, size_t capacity) {
    (void)object;
    (void)centre;
    (void)radius;
    (void)out;
    (void)capacity;
    return 0;
  }
  // Two points of the line that a straight object or axis lies on.
  virtual bool LineThrough(const GObj* straight, PointD& a, PointD& b) {
    (void)straight;
    (void)a;
    (void)b;
    return false;
  }
  // An angle mark's bisector segment, from the point inside the angle to the
  // point beyond its outermost stroke.
  virtual bool AngleMarkBisector(const GObj* mark, PointD& from, PointD& to) {
    (void)mark;
    (void)from;
    (void)to;
    return false;
  }

  // --- points and pictures ---------------------------------------------------------
  virtual bool PointPosition(const GObj* point, PointD& at) {
    (void)point;
    (void)at;
    return false;
  }
  // Moves a free point (its bounds follow).
  virtual void SetPointPosition(GObj* point, PointD at) {
    (void)point;
    (void)at;
  }
  // A point with a free parameter (on a path, a unit point at a distance)
  // takes its stored parameter from where it stands, as after a move.
  virtual void PointParameterFromPosition(GObj* point) { (void)point; }
  // A picture's rectangle origin, moving it, and anchoring a picture at a
  // point (its placement taken from where it stands) or re-anchoring it.
  virtual bool PictureOrigin(const GObj* picture, PointD& origin) {
    (void)picture;
    (void)origin;
    return false;
  }
  virtual void SetPictureOrigin(GObj* picture, PointD origin) {
    (void)picture;
    (void)origin;
  }
  virtual void AnchorPictureAtPoint(GObj* picture) { (void)picture; }
  // The parameters a picture turned and scaled about a point starts from:
  // the size and turn it has where it stands. 0 without memory.
  virtual ListHandle AnchoredPictureBlock(const GObj* picture) {
    (void)picture;
    return 0;
  }
  virtual void UpdateAnchoredPicture(GObj* picture) { (void)picture; }
  // Whether a picture can be animated: its own flag, set while it hangs on
  // points that can move.
  virtual bool PictureAnimatable(const GObj* picture) {
    (void)picture;
    return false;
  }

  // --- marks -----------------------------------------------------------------------
  // The vertex an angle mark marks.
  virtual GObj* AngleMarkVertex(const GObj* mark) {
    (void)mark;
    return nullptr;
  }
  // How many arcs an angle mark draws; 0 for any other object.
  virtual int32_t AngleMarkStrokeCount(const GObj* mark) {
    (void)mark;
    return 0;
  }
  // A brief feedback of a just-marked group on the front view, by the
  // installed runner (mark_feedback_runner.h); nothing without one.
  virtual void ShowMarkFeedback(GObj* const* objects, size_t count, int32_t group);
  // A coordinate system's axis settings, its origin and scales.
  virtual bool AxisSettings(const GObj* system, int32_t& x, int32_t& y) {
    (void)system;
    (void)x;
    (void)y;
    return false;
  }
  virtual bool CoordinateFrame(const GObj* system, PointD& origin, double& xScale, double& yScale) {
    (void)system;
    (void)origin;
    (void)xScale;
    (void)yScale;
    return false;
  }
  // The flag that marks a coordinate system again when its deletion is undone.
  virtual bool RemarkFlag(const GObj* system) {
    (void)system;
    return false;
  }
  virtual void SetRemarkFlag(GObj* system, bool set) {
    (void)system;
    (void)set;
  }
  virtual void ShowCoordinateSystem(GObj* system) { (void)system; }
  virtual GObj* CreateCoordinateSystem(int32_t form, int32_t x, int32_t y, double xExtent, double yExtent) {
    (void)form;
    (void)x;
    (void)y;
    (void)xExtent;
    (void)yExtent;
    return nullptr;
  }
  // A function plot's domain and form.
  virtual void SetPlotDomain(GObj* plot, double start, double end, int32_t form) {
    (void)plot;
    (void)start;
    (void)end;
    (void)form;
  }
  // --- reuse of equal constructions -------------------------------------------------
  // Whether an existing point is the very intersection of the two parents that
  // the intersection row asks for (and not, say, the other root).
  virtual bool IsIntersectionOf(int32_t row, const GObj* first, const GObj* existing, const GObj* second) {
    (void)row;
    (void)first;
    (void)existing;
    (void)second;
    return false;
  }
  // Whether two parameter blocks of a transformation row describe the same
  // transformation under the rule of the row.
  virtual bool SameTransformParameters(int32_t row, ListHandle a, ListHandle b) {
    (void)row;
    (void)a;
    (void)b;
    return false;
  }
  // The turn, in radians, that a rotation row's block holds; false for a row
  // or a block that holds none.
  virtual bool StoredTurn(int32_t row, ListHandle block, double& radians) {
    (void)row;
    (void)block;
    (void)radians;
    return false;
  }

  // --- undefined objects -------------------------------------------------------------
  // The item of string list 12 that says why an undefined point whose
  // construction leaves the reason to the point kind does not exist; without
  // the point kind, the plain "it does not exist at the moment" (0).
  virtual int32_t PointUndefinedReason(const GObj* point) {
    (void)point;
    return 0;
  }

  // --- value objects -----------------------------------------------------------------
  // The function-notation flag of a value object; null for other objects.
  virtual int32_t* FunctionNotationFlag(GObj* value) {
    (void)value;
    return nullptr;
  }
  // A parameter's value in display units, and setting it without undo (its
  // dependents are not recomputed); false for an object that is no parameter.
  virtual bool ParameterValue(const GObj* value, double& out) {
    (void)value;
    (void)out;
    return false;
  }
  virtual bool SetParameterValue(GObj* value, double number) {
    (void)value;
    (void)number;
    return false;
  }
  // A data function's sample table; null for other objects.
  virtual SampleTable* DataFunctionSamples(GObj* value) {
    (void)value;
    return nullptr;
  }
  // Forgets the cached object-reference nodes of the object's caption.
  virtual void ClearTextReferences(GObj* object) { (void)object; }
};

// The services in force: the installed ones, else the plain set above.
ObjectKindServices& ObjectKindServicesInUse();
// Installs services (not owned); nullptr goes back to the plain set.
void InstallObjectKindServices(ObjectKindServices* services);

}  // namespace vgp
