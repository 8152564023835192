/*
 * Gives tests a sketch they can fill by construction row or by kind, with a fake in place of the
 * real kind services. The fake is installed before SetUp runs; SetUp then ties the sketch to a
 * document and registers bare kinds and empty solvers, so no geometry is computed by solving.
 * Tests steer the answers by filling maps keyed by object, and an object without an entry mostly
 * gets false or null. Requests that would change or show something are recorded in logs or maps,
 * where a test can check them afterwards.
 */
#pragma once
// A sketch with the test point kind and bare records for the other kinds that
// names, labels, marks and merges meet: straight objects, circles, polygons,
// axes, buttons, values and angle marks. Fake kind services answer what those
// kinds would: points know their position, straight objects are the line
// through their first two parents, circles have their centre and a point on
// them, labels measure 6 pixels a character and 12 high.

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "construction_fixture.h"

namespace vgp::testing {

inline std::string Text(std::u16string_view text) { return Utf8(text); }

class FakeKindServices : public ObjectKindServices {
 public:
  std::map<const GObj*, std::u16string> captions;
  std::map<const GObj*, std::u16string> equations;
  // Holds one line of text per logged request, in the order the requests came, so tests can check
  // sequence as well as content.
  std::vector<std::string> calls;
  int32_t labelCharWidth = 6;
  int32_t labelHeight = 12;
  // Clearing this makes the three path queries fail for lines and circles alike, as if no object
  // were a path. LineThrough and CircleCrossings do not look at it.
  bool paths = true;
  std::map<const GObj*, std::pair<PointD, PointD>> bisectors;
  std::map<const GObj*, GObj*> angleMarkVertices;
  std::map<const GObj*, std::pair<int32_t, int32_t>> axisSettings;
  std::map<const GObj*, bool> remark;
  std::map<const GObj*, PointD> origins;
  std::map<const GObj*, PointD> pictureOrigins;
  std::map<GObj*, int32_t> notation;
  std::map<GObj*, SampleTable*> samples;
  std::map<const GObj*, std::pair<double, double>> domains;
  std::vector<std::vector<GObj*>> feedback;
  std::vector<PointD> moves;
  // Runs after each point moved: a test's clock can move as if moving cost time.
  std::function<void()> afterMove;
  // Objects whose captions show names: bit m accepts reference mode m.
  std::map<const GObj*, int> referenceModes;

  // Does not check the kind, so the object must be a test point. The const is cast away only to
  // reach the coordinates; nothing is written.
  static PointD PointOf(const GObj* p) {
    return PointD{TestPointKind::Of(const_cast<GObj*>(p))->x, TestPointKind::Of(const_cast<GObj*>(p))->y};
  }
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }

  bool ButtonCaption(const GObj* button, std::u16string& text) override {
    auto it = captions.find(button);
    if (it == captions.end()) return false;
    text = it->second;
    return true;
  }
  bool FunctionPlotEquation(const GObj* plot, std::u16string& text) override {
    auto it = equations.find(plot);
    if (it == equations.end()) return false;
    text = it->second;
    return true;
  }
  void DrawObjectLabel(GObj* object, GraphicsPort* port, int x, int y, bool measuring, float) override {
    // Measuring only stores the size and logs nothing, so the log holds real drawing alone. A
    // label "AB" becomes 12 wide and 12 high with the default settings.
    if (measuring) {
      object->labelWidth = static_cast<int16_t>(labelCharWidth * LabelTextOf(object).size());
      object->labelHeight = static_cast<int16_t>(labelHeight);
      return;
    }
    calls.push_back("DrawLabel " + Text(LabelTextOf(object)) + " at " + std::to_string(x) + "," + std::to_string(y) +
                    (port ? "" : " without port"));
  }
  bool AcceptsNameReference(const GObj* object, int32_t mode) override {
    auto it = referenceModes.find(object);
    // A stored 5 has bits 0 and 2 set, so modes 0 and 2 are accepted and mode 1 is refused. An
    // object without an entry refuses each mode.
    return it != referenceModes.end() && (it->second & (1 << mode));
  }
  void RefreshCaption(GObj* object) override { calls.push_back("RefreshCaption " + Text(LabelTextOf(object))); }
  void RestyleCaption(GObj* object) override {
    calls.push_back("RestyleCaption size " + std::to_string(object->appearance.fields[1]));
  }
  void MarkDocumentChanged(CoreDocument*) override { calls.push_back("MarkDocumentChanged"); }

  bool PointPosition(const GObj* point, PointD& at) override {
    if (point->kind != 1) return false;
    at = PointOf(point);
    return true;
  }
  void SetPointPosition(GObj* point, PointD at) override {
    // Other kinds are ignored without a log entry. For a point the move comes first, then the log,
    // then the hook, so afterMove already sees the new position.
    if (point->kind != 1) return;
    MovePoint(point, at.x, at.y);
    moves.push_back(at);
    if (afterMove) afterMove();
  }

  // Straight objects (kind 2) and axes (kind 9) run from their first parent (t = 0) to their
  // second (t = 1) and on; circles (kind 3) have the centre and a point on them.
  bool Line(const GObj* o, PointD& a, PointD& b) const {
    // The count is checked before Parent is called, because Parent itself asks for an index
    // without looking at the size of the list.
    if ((o->kind != 2 && o->kind != 9) || PointerList_Count(o->parents) < 2) return false;
    a = PointOf(Parent(o, 0));
    b = PointOf(Parent(o, 1));
    return true;
  }
  bool Circle(const GObj* o, PointD& c, double& r) const {
    if (o->kind != 3 || PointerList_Count(o->parents) < 2) return false;
    c = PointOf(Parent(o, 0));
    const PointD p = PointOf(Parent(o, 1));
    // The radius is worked out from the parents on each call, so moving either point changes the
    // circle at once with no recompute.
    r = std::hypot(p.x - c.x, p.y - c.y);
    return true;
  }
  bool LineThrough(const GObj* straight, PointD& a, PointD& b) override { return Line(straight, a, b); }
  bool PathParameterRange(const GObj* path, const Rect16*, double& low, double& high) override {
    PointD a, b, c;
    double r = 0;
    if (!paths) return false;
    if (Line(path, a, b)) {
      low = 0;
      high = 1;
      return true;
    }
    if (Circle(path, c, r)) {
      low = 0;
      high = 2 * std::numbers::pi;
      return true;
    }
    return false;
  }
  bool PathPointAt(const GObj* path, double t, PointD& point) override {
    PointD a, b, c;
    double r = 0;
    if (!paths) return false;
    if (Line(path, a, b)) {
      // The point is filled in even when the answer is false: on a line from (0,0) to (10,0), t =
      // 1.5 gives (15,0) and false. Callers that need the path itself must look at the result, not
      // only at the point.
      point = PointD{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      return t >= 0 && t <= 1;
    }
    if (Circle(path, c, r)) {
      // Subtracting the sine makes growing angles turn towards smaller y: with centre (0,0) and
      // radius 10, a quarter turn gives (0,-10). PathNearestParameter negates y to match, and the
      // two must change together.
      point = PointD{c.x + r * std::cos(t), c.y - r * std::sin(t)};
      return true;
    }
    return false;
  }
  bool PathNearestParameter(const GObj* path, PointD near, double& t, PointD& onPath) override {
    PointD a, b, c;
    double r = 0;
    if (!paths) return false;
    if (Line(path, a, b)) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      // Projects the point onto the line as a fraction of its length, then holds it between the
      // two parents. From (0,0) to (10,0), a point at (13,4) projects to 1.3, is held at 1 and
      // lands on (10,0).
      t = std::clamp(((near.x - a.x) * dx + (near.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      onPath = PointD{a.x + t * dx, a.y + t * dy};
      return true;
    }
    if (Circle(path, c, r)) {
      t = std::atan2(-(near.y - c.y), near.x - c.x);
      // atan2 answers between minus pi and pi, while PathParameterRange promises 0 to 2 pi, so
      // negative angles gain a full turn. A point straight towards larger y gives minus pi/2 and
      // becomes 3 pi/2.
      if (t < 0) t += 2 * std::numbers::pi;
      onPath = PointD{c.x + r * std::cos(t), c.y - r * std::sin(t)};
      return true;
    }
    return false;
  }
  ListHandle PointOnPathBlock(const GObj*, double t) override {
    ListHandle block = 0;
    if (!PointerList_AllocCounted(1, &block, 1)) return 0;
    // The bytes of t are copied unchanged into the single slot, so a reader has to copy them back
    // into a double rather than convert the slot's value. If the allocation fails the handle is 0.
    std::memcpy(PointerList_Data(block), &t, sizeof(t));
    return block;
  }
  size_t CircleCrossings(const GObj* object, PointD centre, double radius, PointD* out, size_t capacity) override {
    PointD a, b;
    if (!Line(object, a, b) || capacity == 0) return 0;
    // The whole line through the two points.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    // Drops a perpendicular from the centre and steps half the chord both ways from its foot. For
    // the line (0,0) to (10,0), centre (3,4) and radius 5, the foot is (3,0), the distance 4 and
    // the half chord 3, giving (6,0) and then (0,0). The crossing further along the line's
    // direction comes first; a caller with room for one gets only that. A line that just touches
    // yields the same point twice and the count 2.
    const double along = (centre.x - a.x) * ux + (centre.y - a.y) * uy;
    const PointD foot{a.x + along * ux, a.y + along * uy};
    const double d = std::hypot(centre.x - foot.x, centre.y - foot.y);
    if (d > radius) return 0;
    const double h = std::sqrt(radius * radius - d * d);
    out[0] = PointD{foot.x + h * ux, foot.y + h * uy};
    if (capacity < 2) return 1;
    out[1] = PointD{foot.x - h * ux, foot.y - h * uy};
    return 2;
  }
  bool AngleMarkBisector(const GObj* mark, PointD& from, PointD& to) override {
    auto it = bisectors.find(mark);
    if (it == bisectors.end()) return false;
    from = it->second.first;
    to = it->second.second;
    return true;
  }

  GObj* AngleMarkVertex(const GObj* mark) override {
    auto it = angleMarkVertices.find(mark);
    return it == angleMarkVertices.end() ? nullptr : it->second;
  }
  void ShowMarkFeedback(GObj* const* objects, size_t count, int32_t) override {
    // Copies the pointers into a new entry, so the caller's array may go away; the objects
    // themselves are not copied. The last argument is not recorded.
    feedback.emplace_back(objects, objects + count);
  }
  bool AxisSettings(const GObj* system, int32_t& x, int32_t& y) override {
    auto it = axisSettings.find(system);
    if (it == axisSettings.end()) return false;
    x = it->second.first;
    y = it->second.second;
    return true;
  }
  bool CoordinateFrame(const GObj* system, PointD& origin, double& xs, double& ys) override {
    auto it = origins.find(system);
    if (it == origins.end()) return false;
    origin = it->second;
    // The two scales differ, so a result that mixes up the axes can be told from a correct one.
    xs = 10;
    ys = 20;
    return true;
  }
  // The systems asked to be made: {form, x axis setting, y axis setting}.
  std::vector<std::array<int32_t, 3>> systemsAsked;
  GObj* CreateCoordinateSystem(int32_t form, int32_t x, int32_t y, double, double) override {
    // Only the request is recorded, without the two doubles. The null result means the caller goes
    // on as if no system had been made.
    systemsAsked.push_back({form, x, y});
    return nullptr;
  }
  // Asking about an unknown system answers false and also adds an entry for it, so the size of the
  // map says nothing about which flags were set.
  bool RemarkFlag(const GObj* system) override { return remark[system]; }
  void SetRemarkFlag(GObj* system, bool set) override { remark[system] = set; }
  void SetPlotDomain(GObj* plot, double start, double end, int32_t) override { domains[plot] = {start, end}; }
  bool PictureOrigin(const GObj* picture, PointD& origin) override {
    auto it = pictureOrigins.find(picture);
    if (it == pictureOrigins.end()) return false;
    origin = it->second;
    return true;
  }
  void SetPictureOrigin(GObj* picture, PointD origin) override { pictureOrigins[picture] = origin; }
  void AnchorPictureAtPoint(GObj* picture) override { calls.push_back("AnchorPicture " + Text(LabelTextOf(picture))); }
  // A block of three words standing for the picture's placement; none when
  // the test says memory is short.
  ListHandle AnchoredPictureBlock(const GObj* picture) override {
    // Logged before the block is made, so a request that fails for lack of memory shows up too.
    calls.push_back("AnchoredBlock " + Text(LabelTextOf(picture)));
    ListHandle block = 0;
    if (!anchoredBlocksFail) PointerList_AllocCounted(3, &block, 3);
    return block;
  }
  bool anchoredBlocksFail = false;
  void UpdateAnchoredPicture(GObj* picture) override {
    calls.push_back("UpdateAnchored " + Text(LabelTextOf(picture)));
  }

  int32_t* FunctionNotationFlag(GObj* value) override {
    auto it = notation.find(value);
    // The caller gets a pointer into the map and may write through it. It stays valid while other
    // entries are added, but not after its own entry is erased.
    return it == notation.end() ? nullptr : &it->second;
  }
  SampleTable* DataFunctionSamples(GObj* value) override {
    auto it = samples.find(value);
    return it == samples.end() ? nullptr : it->second;
  }
  void ClearTextReferences(GObj* object) override {
    calls.push_back("ClearTextReferences " + Text(LabelTextOf(object)));
  }
};

// Installed exactly as long as it lives. The destructor installs null rather than whatever was
// there before, so two of these must not overlap; copying is deleted because a copy's end would
// remove the services too early.
class ScopedFakeKindServices : public FakeKindServices {
 public:
  ScopedFakeKindServices() { InstallObjectKindServices(this); }
  ~ScopedFakeKindServices() override { InstallObjectKindServices(nullptr); }
  ScopedFakeKindServices(const ScopedFakeKindServices&) = delete;
  ScopedFakeKindServices& operator=(const ScopedFakeKindServices&) = delete;
};

// Construction rows used by these tests.
inline constexpr int32_t kCircleRow = 3;
inline constexpr int32_t kTranslationRow = 20;
inline constexpr int32_t kAxisRow = 66;
inline constexpr int32_t kFunctionRow = 85;
inline constexpr int32_t kPrimedRow = 114;

class NamesTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    // The sketch belongs to a document, so that changes can mark it changed.
    sketch_->document = reinterpret_cast<CoreDocument*>(&documentToken_);
    // Passing through null makes the next call a real change of sketch, even if the base SetUp had
    // already made this one current.
    SetCurrentSketch(nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    KindOperations point;
    point.hasLabel = &GObj_HasLabelYes;
    RegisterKindOperations(KindId{1}, point);
    for (int32_t kind : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 16, 18}) {
      KindOperations ops;
      ops.instanceSize = kBareObjectSize + 16;
      // Kinds 10, 11 and 16 get no hasLabel operation, which leaves them at the default; the
      // others say yes.
      if (kind != 10 && kind != 11 && kind != 16) ops.hasLabel = &GObj_HasLabelYes;
      RegisterKindOperations(KindId{kind}, ops);
    }
    // Every construction these tests build is defined once recomputed.
    for (SolverId solver :
         {SolverId::Straight_SolveThroughPoints, SolverId::Circle_SolveCentrePoint, SolverId::Polygon_Solve,
          SolverId::TransformObject, SolverId::Axis_SolveByUnitPoint, SolverId::ValueObject_FunctionSolve,
          SolverId::Point_SolveOnPath, SolverId::TransformedPoint_Solve, SolverId::DataFunction_Solve,
          SolverId::CoordSystem_Recompute, SolverId::Picture_SolvePointScaled}) {
      // Solvers compute nothing here. Positions come from the parents through the fake, and Build
      // marks the result as defined.
      RegisterSolver(solver, [](GObj*, GObj* const*, size_t) {});
    }
  }

  GObj* Point(double x = 0, double y = 0) { return FreePoint(x, y); }
  GObj* Build(int32_t row, std::initializer_list<GObj*> parents, int32_t visibility = 0) {
    uint16_t flags = 0;
    GObj* o =
        CreateConstrainedObject(visibility, ConstraintRow{row}, ParentList(parents), nullptr, 0, true, true, &flags);
    if (o && flags == kCreatedNew) {
      // Only a newly created object is recomputed and marked. If creation answers with another
      // flag, the object is returned as it stands. The mark is set last so that it holds whatever
      // the recompute left.
      RecomputeObjectForTest(o);
      o->defined = 1;
    }
    return o;
  }
  // A free object of a kind and genus (a value, an axis, a button ...).
  GObj* Free(int32_t kind, int32_t genus, int32_t visibility = 0) {
    // Fields not set below stay at their initial values; opacity and layer order are given
    // explicitly because they need particular ones.
    GObj prototype{};
    prototype.kind = kind;
    prototype.genus = genus;
    prototype.visibility = visibility;
    prototype.opacity = 1.0f;
    prototype.layerOrder = kLayerOrderUnset;
    uint16_t flags = 0;
    GObj* o = CreateObject(prototype, nullptr, 0, 0, nullptr, true, true, &flags, false);
    if (o) o->defined = 1;
    return o;
  }
  static std::string Name(GObj* o, int32_t level) { return Text(GetLabelText(o, level)); }
  // Reads the label text directly, where Name goes through GetLabelText with a level.
  static std::string Stored(const GObj* o) { return Text(LabelTextOf(o)); }

  // As a member it outlives TearDown, so services are still there while the sketch is taken apart.
  ScopedFakeKindServices kinds_;
  // Only the address is used, as a document that is not null. It must not be read as a
  // CoreDocument.
  int documentToken_ = 0;
};

}  // namespace vgp::testing
