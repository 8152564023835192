// The construction-tool machine of the built-in tools.

#include "VGPCore/interaction/tools/construction_tool_machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/memory_reserve_gate.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/toolbox.h"
#include "VGPCore/interaction/tools/construction_prompt.h"
#include "VGPCore/kinds/coordinates/plotted_points.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/path_intersection_point.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Per built-in tool 4..11: the genus of the object made, and for the tools
// that collect points the points needed and the construction that builds it.
struct BuiltInTool {
  int32_t genus;
  int32_t pointsNeeded;
  int32_t row;
};
constexpr BuiltInTool kBuiltInTools[] = {
    {kPointGenus, 0, 0},             // point
    {22, 2, kCircleCentrePointRow},  // compass
    {kSegmentGenus, 2, kSegmentRow},
    {kRayGenus, 2, kRayRow},
    {12, 2, kLineRow},
    {kPolygonGenus, 3, kPolygonRow},  // polygon edges
    {kPolygonGenus, 3, kPolygonRow},  // polygon with edges
    {kPolygonGenus, 3, kPolygonRow},  // polygon
};

constexpr int32_t kConstructionCursor = 8;
constexpr int16_t kNoPosition = static_cast<int16_t>(0x8000);
constexpr uint16_t kStepExisted = 0x1;
constexpr uint16_t kStepRevealed = 0x2;
constexpr int32_t kEdgesOnlyDescription = 27;

struct Step {
  GObj* object = nullptr;
  uint16_t flags = 0;
};

struct ToolInteraction {
  bool active = false;
  Sketch* sketch = nullptr;  // the front sketch the tool was armed in
  ToolId tool = kNoTool;
  std::vector<Step> steps;  // step 0 is the tool's object; vertices and edges follow
  int32_t givenGenus = 0;
  int32_t stepState = kStepPointGiven;
  int32_t pointsNeeded = 0;
  int32_t vertexCount = 0;
  int32_t runStart = -1;  // the step of the run's first vertex
  int32_t hoverKind = kHoverNone;
  GObj* hovered = nullptr;
  GObj* hovered2 = nullptr;
  int32_t hoverRow = 0;
  PointD hoverCrossing;  // where the offered crossing lies
  ParameterBlock pathBlock;
  GObj* provisional = nullptr;
  std::vector<GObj*> previews;  // the rubber band: built on the provisional point
  SketchPoint last{kNoPosition, kNoPosition};
  SketchPoint press{kNoPosition, kNoPosition};
  PointD anchor;
  bool snapping = false;
  bool firstPress = true;
  bool keepCompleted = false;  // a refused construction keeps what was completed
  AutoLabelSequence labels[kAutoLabelSequenceCount] = {};
  uint32_t seed = 0;
};

ToolInteraction g_tool;
AppliedToolRoutines g_appliedTool;

bool IsAppliedCustomTool() { return g_tool.active && g_tool.tool == kAppliedCustomTool; }

const BuiltInTool* ToolRow(ToolId tool) {
  if (tool < kPointTool || tool > kPolygonTool) return nullptr;
  return &kBuiltInTools[tool - kPointTool];
}
bool IsPolygonGiven() { return g_tool.givenGenus == kPolygonGenus; }
bool BuildsEdges() { return g_tool.tool == kPolygonEdgesTool || g_tool.tool == kPolygonWithEdgesTool; }

void SaveSequences() {
  if (Sketch* sketch = CurrentSketch()) std::memcpy(g_tool.labels, sketch->labelSequences, sizeof(g_tool.labels));
  g_tool.seed = Random_GetSeed();
}
void RestoreSequences() {
  if (Sketch* sketch = CurrentSketch()) std::memcpy(sketch->labelSequences, g_tool.labels, sizeof(g_tool.labels));
  Random_SetSeed(g_tool.seed);
}

ListHandle ListOf(std::span<GObj* const> objects) {
  ListHandle list = 0;
  for (GObj* o : objects) {
    if (!PointerList_Append(&list, o)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

GObj* Create(int32_t row, std::span<GObj* const> parents, ListHandle block, uint16_t* flags) {
  ListHandle list = parents.empty() ? 0 : ListOf(parents);
  if (!parents.empty() && !list) {
    PointerList_Free(&block);
    return nullptr;
  }
  uint16_t result = kCreatedNew;
  GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, block, true, false, &result);
  if (object && result == kCreatedNew) RecomputeObject(object, nullptr, false);
  if (flags) *flags = result;
  return object;
}

uint16_t StepFlagsOf(uint16_t creation) {
  if (creation == kCreatedNew) return 0;
  return (creation & kReshown) != 0 ? (kStepExisted | kStepRevealed) : kStepExisted;
}

GObj* NewProvisionalPoint(SketchPoint at, bool defined) {
  GObj* point = Create(kFreeRow, {}, 0, nullptr);
  if (!point) return nullptr;
  Point_SetPosition(point, at.x, at.y, defined ? 1 : 0, nullptr, false);
  point->toolStepMark = 1;
  return point;
}

void Destroy(GObj* object) {
  if (!object) return;
  Selection_RemoveObject(object);
  // What the view shows of it goes with it: a rolled-back rubber band or
  // provisional point would otherwise stay on screen until something else
  // repaints its place.
  SketchServicesInUse().InvalidateObject(object);
  DestroyObject(object, true, true);
}

void SetHighlight(GObj* object, bool on) {
  if (object) SetObjectDrawFlag(object, kDrawFlagHighlighted, on);
}

void ClearHover() {
  SetHighlight(g_tool.hovered, false);
  SetHighlight(g_tool.hovered2, false);
  g_tool.hovered = nullptr;
  g_tool.hovered2 = nullptr;
}

// Takes the rubber band down: the preview objects go, newest first.
void DestroyPreviews() {
  for (auto it = g_tool.previews.rbegin(); it != g_tool.previews.rend(); ++it) Destroy(*it);
  g_tool.previews.clear();
}

// Rolls the preview back: the rubber band and the provisional point go, and
// the label sequences and the random seed are as they were after the last
// vertex, so that previews use up neither.
void DestroyProvisional() {
  DestroyPreviews();
  if (!g_tool.provisional) return;
  Destroy(g_tool.provisional);
  g_tool.provisional = nullptr;
  RestoreSequences();
}

// The point the offer stands for, created now: on the hovered path at the
// projected place, or at the hovered crossing. Null when creation failed.
GObj* CreateOffered(uint16_t& stepFlags) {
  GObj* path = g_tool.hovered;
  GObj* other = g_tool.hovered2;
  const int32_t row = g_tool.hoverRow;
  const PointD crossing = g_tool.hoverCrossing;
  const ParameterBlock block = g_tool.pathBlock;
  const bool onPath = g_tool.hoverKind == kHoverPath;
  ClearHover();
  DestroyProvisional();
  uint16_t creation = kCreatedNew;
  GObj* vertex = nullptr;
  if (onPath) {
    const PathMethods* methods = PathMethodsOf(path);
    GObj* parents[] = {path};
    if (methods)
      vertex = Create(kPointOnPathRow, parents, MakeParameterBlockList(block, methods->parameterWords), &creation);
  } else {
    GObj* parents[] = {path, other};
    // A path intersection stands for the crossing that was offered.
    const ListHandle crossingBlock =
        row == kPathIntersectionRow ? PathIntersection_CreateParams(path, other, crossing) : 0;
    vertex = Create(row, parents, crossingBlock, &creation);
  }
  stepFlags = StepFlagsOf(creation);
  return vertex;
}

// The points of the current run in order.
std::vector<GObj*> RunVertices() {
  std::vector<GObj*> vertices;
  if (g_tool.runStart < 0) return vertices;
  for (size_t i = static_cast<size_t>(g_tool.runStart); i < g_tool.steps.size(); ++i) {
    GObj* o = g_tool.steps[i].object;
    if (o && o->kind == kPointKind) vertices.push_back(o);
  }
  return vertices;
}

// A vertex joins as a real point (later presses may pick it, to close a
// polygon); an edge stays provisional until the steps are accepted.
void AppendStep(GObj* object, uint16_t flags) {
  object->toolStepMark = object->kind == kPointKind ? 0 : 1;
  g_tool.steps.push_back(Step{object, flags});
}

// The preview that follows the pointer: the edge from the last vertex and,
// once one point is missing, the object itself with the provisional point last.
void BuildPreviews() {
  const std::vector<GObj*> vertices = RunVertices();
  if (!g_tool.provisional || vertices.empty()) return;
  const BuiltInTool* row = ToolRow(g_tool.tool);
  if (BuildsEdges()) {
    GObj* parents[] = {vertices.back(), g_tool.provisional};
    if (GObj* edge = Create(kSegmentRow, parents, 0, nullptr)) {
      edge->toolStepMark = 1;
      g_tool.previews.push_back(edge);
    }
  }
  if (g_tool.pointsNeeded != 1 || g_tool.tool == kPolygonEdgesTool) return;
  std::vector<GObj*> parents = vertices;
  parents.push_back(g_tool.provisional);
  if (!CheckDistinctParents(ConstraintRow{row->row}, std::span<GObj* const>(parents))) return;
  if (GObj* preview = Create(row->row, parents, 0, nullptr)) {
    preview->toolStepMark = 1;
    g_tool.previews.push_back(preview);
  }
}

int32_t BeginNextGiven() {
  ClearStatusProvider(false);
  ForgetConstructionPrompt();
  const BuiltInTool* row = ToolRow(g_tool.tool);
  if (!row) return kToolGivensDone;
  if (g_tool.givenGenus != 0) return kToolGivensDone;
  g_tool.givenGenus = row->genus;
  g_tool.steps.assign(1, Step{});
  SaveSequences();
  g_tool.last = SketchPoint{kNoPosition, kNoPosition};
  g_tool.provisional = nullptr;
  g_tool.snapping = false;
  g_tool.runStart = -1;
  if (g_tool.givenGenus == kPointGenus) {
    g_tool.stepState = kStepPointGiven;
    g_tool.provisional = NewProvisionalPoint(SketchPoint{}, false);
    if (!g_tool.provisional) return kToolOutOfMemory;
  } else {
    g_tool.stepState = kStepPathGiven;
    g_tool.provisional = NewProvisionalPoint(SketchPoint{}, false);
    if (!g_tool.provisional) return kToolOutOfMemory;
  }
  g_tool.hoverKind = kHoverJustPressed;
  Pointer().cursorCode = kConstructionCursor;
  return kToolGoesOn;
}

void SelectResults() {
  if (g_tool.tool == kPolygonEdgesTool) {
    for (size_t i = 1; i < g_tool.steps.size(); ++i) {
      GObj* o = g_tool.steps[i].object;
      if (o && o->kind == kStraightKind && IsDefinedAndShown(o)) Selection_Add(o);
    }
  } else if (GObj* result = g_tool.steps[0].object) {
    Selection_Add(result);
  }
}

bool IsUsedByAnotherStep(const GObj* object) {
  for (const Step& step : g_tool.steps) {
    if (!step.object || step.object == object) continue;
    size_t count = 0;
    GObj* const* parents = ParentsOf(step.object, &count);
    if (std::find(parents, parents + count, object) != parents + count) return true;
  }
  return false;
}

// A cancelled interaction drops the vertices that nothing built on; one that
// a construction refused keeps every completed step.
void CommitToolResult(bool unfinished) {
  if (unfinished) DestroyProvisional();
  if (g_tool.steps.empty()) return;
  if (unfinished && !g_tool.keepCompleted) {
    for (size_t i = 1; i < g_tool.steps.size(); ++i) {
      Step& step = g_tool.steps[i];
      if (!step.object || step.object->kind != kPointKind || IsUsedByAnotherStep(step.object)) continue;
      if (!(step.flags & kStepExisted)) {
        Destroy(step.object);
      } else if (step.flags & kStepRevealed) {
        SetObjectHidden(step.object, kObjectHiddenByUser, false);
      }
      step = Step{};
    }
  }
  std::vector<GObj*> created;
  std::vector<GObj*> shown;
  for (Step& step : g_tool.steps) {
    if (!step.object) continue;
    step.object->toolStepMark = 0;
    if (step.flags & kStepRevealed) {
      if (std::find(shown.begin(), shown.end(), step.object) == shown.end()) shown.push_back(step.object);
    } else if (!(step.flags & kStepExisted)) {
      if (std::find(created.begin(), created.end(), step.object) == created.end()) created.push_back(step.object);
    }
  }
  if (created.empty() && shown.empty()) return;
  // Points the tool made take their names once they are sure to stay, so
  // that a rolled-back preview uses up no letter.
  for (GObj* object : created) {
    if (object->kind == kPointKind) SketchServicesInUse().ShowLabelIfWanted(object);
  }
  // Undo takes objects out in the order of the list: construction order keeps
  // every object ahead of what was built on it.
  std::sort(created.begin(), created.end(),
            [](const GObj* a, const GObj* b) { return a->constructionIndex < b->constructionIndex; });
  GObj* first = g_tool.steps[0].object ? g_tool.steps[0].object : created.empty() ? shown[0] : created[0];
  UndoDescription description{created.empty() ? uint16_t{kUndoShown} : uint16_t{kUndoCreated},
                              static_cast<int16_t>(first->genus * 2 - 2), false, nullptr};
  if (g_tool.tool == kPolygonEdgesTool) description.displayCode = kEdgesOnlyDescription;
  const size_t sections = (created.empty() ? 0 : 1) + (shown.empty() ? 0 : 1);
  UndoCursor cursor;
  UndoRecord* record =
      BeginUndoRecord(description, sections, UndoObjectBytes(created.size()) + UndoObjectBytes(shown.size()), cursor);
  if (!record) return;
  if (!created.empty()) AppendObjectSection(created.data(), created.size(), kUndoCreated, cursor);
  if (!shown.empty()) AppendObjectSection(shown.data(), shown.size(), kUndoShown, cursor);
  CommitUndoRecord(record, false);
}

int32_t FinishResult(int32_t result) {
  if (result == kToolGivensDone) SelectResults();
  g_tool.keepCompleted = result == kToolParentsRefused;
  if (result != kToolGoesOn) FinishToolInteraction(result != kToolGivensDone, true, result == kToolOutOfMemory);
  return result;
}

// What lies under the pointer for the machine: points, paths and crossings.
int AcceptsForTool(GObj* object, uint32_t*, intptr_t) {
  return object->kind == kPointKind || IsPathObject(object) ? 1 : 0;
}

void Offer(int32_t kind, GObj* object, GObj* second) {
  if (object != g_tool.hovered || second != g_tool.hovered2) {
    ClearHover();
    g_tool.hovered = object;
    g_tool.hovered2 = second;
    SetHighlight(object, true);
    SetHighlight(second, true);
  }
  g_tool.hoverKind = kind;
}

// What a press of a tool would take at the point: labels and axis handles
// are no objects to build on.
GObj* ToolHitAt(SketchPoint at, uint8_t& flags) {
  HitFilter filter;
  filter.postFilter = &AcceptsForTool;
  GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, &filter);
  return (flags & (hit_flag::kLabel | hit_flag::kAxisHandle)) ? nullptr : hit;
}

// Offers the crossing or the path that a new point would lie on; `place`
// becomes where it would be. False when the hit offers neither.
bool OfferCrossingOrPath(GObj* hit, uint8_t flags, PointD& place) {
  if (hit && (flags & hit_flag::kImplicitIntersection)) {
    const ImplicitIntersection crossing = GetImplicitIntersection();
    g_tool.hoverRow = crossing.row;
    g_tool.hoverCrossing = crossing.point;
    Offer(kHoverIntersection, crossing.first, crossing.second);
    place = crossing.point;
    return true;
  }
  if (hit && (flags & hit_flag::kOutline)) {
    const PathMethods* methods = PathMethodsOf(hit);
    if (!methods || !methods->nearestParameter) return false;
    const PathNearest nearest = methods->nearestParameter(hit, place);
    g_tool.pathBlock = nearest.block;
    place = nearest.point;
    Offer(kHoverPath, hit, nullptr);
    return true;
  }
  return false;
}

SketchPoint Snapped(SketchPoint at, bool snap) {
  if (!snap || !g_tool.snapping) return at;
  PointD p{double(at.x), double(at.y)};
  SnapDirection15(p, g_tool.anchor);
  auto clamp = [](double v) { return static_cast<int16_t>(std::clamp(std::lround(v), -30000L, 30000L)); };
  return SketchPoint{clamp(p.x), clamp(p.y)};
}

// While points are being placed, a sketch that snaps to its grid pulls the
// pointer onto a node of its marked coordinate system, but only from close
// by, so that a point can still be put between the nodes.
constexpr double kGridPullPixels = 14;

bool SnappedToGrid(SketchPoint at, PointD& node) {
  const Sketch* sketch = g_tool.sketch;
  if (g_tool.stepState > kStepCollecting || !sketch || !sketch->snapToGrid) return false;
  if (!NearestMarkedGridNode(sketch, PointD{double(at.x), double(at.y)}, node)) return false;
  return std::fabs(node.x - at.x) <= kGridPullPixels && std::fabs(node.y - at.y) <= kGridPullPixels;
}

// Where a point put down on empty space goes: the grid node that pulls it,
// or the pointer itself.
PointD FreePlace(SketchPoint at) {
  PointD node;
  return SnappedToGrid(at, node) ? node : PointD{double(at.x), double(at.y)};
}

void PlaceProvisional(PointD at, bool defined) {
  if (!g_tool.provisional) return;
  // The place it leaves is repainted too: a jump of the pointer farther than
  // the point is wide would otherwise leave it drawn where nothing is.
  SketchServicesInUse().InvalidateObject(g_tool.provisional);
  Point_SetPosition(g_tool.provisional, at.x, at.y, defined ? 1 : 0, nullptr, false);
  RecomputeDependents(g_tool.provisional);
}

int32_t CompleteToolStep() {
  const bool polygon = IsPolygonGiven();
  if (polygon) ++g_tool.vertexCount;
  --g_tool.pointsNeeded;
  if (polygon && g_tool.pointsNeeded == 0) g_tool.pointsNeeded = 1;
  bool closed = false;
  GObj* vertex = nullptr;
  uint16_t vertexFlags = 0;
  bool keepEdge = false;
  switch (g_tool.hoverKind) {
    case kHoverObject: {
      const std::vector<GObj*> run = RunVertices();
      if (polygon && g_tool.vertexCount > 1 && std::find(run.begin(), run.end(), g_tool.hovered) != run.end()) {
        --g_tool.vertexCount;  // the closing press adds no vertex
        closed = true;
        g_tool.pointsNeeded = 0;
      } else {
        vertex = g_tool.hovered;
        vertexFlags = kStepExisted;
      }
      ClearHover();
      DestroyProvisional();
      break;
    }
    case kHoverPath:
    case kHoverIntersection:
      vertex = CreateOffered(vertexFlags);
      if (!vertex) return kToolOutOfMemory;
      break;
    default:  // free: the provisional point is the vertex, its edge a real one
      vertex = g_tool.provisional;
      g_tool.provisional = nullptr;
      keepEdge = BuildsEdges() && !g_tool.previews.empty();
      if (keepEdge) {
        GObj* edge = g_tool.previews.front();
        g_tool.previews.erase(g_tool.previews.begin());
        DestroyPreviews();
        AppendStep(edge, 0);
      } else {
        DestroyPreviews();
      }
      break;
  }
  if (!closed) {
    const std::vector<GObj*> before = RunVertices();
    if (g_tool.runStart < 0) g_tool.runStart = static_cast<int32_t>(g_tool.steps.size());
    AppendStep(vertex, vertexFlags);
    if (BuildsEdges() && !keepEdge && !before.empty()) {
      GObj* parents[] = {before.back(), vertex};
      if (CheckDistinctParents(ConstraintRow{kSegmentRow}, std::span<GObj* const>(parents))) {
        uint16_t creation = kCreatedNew;
        if (GObj* edge = Create(kSegmentRow, parents, 0, &creation)) AppendStep(edge, StepFlagsOf(creation));
      }
    }
    g_tool.anchor = PointPosition(vertex);
    SaveSequences();
  }
  const BuiltInTool* row = ToolRow(g_tool.tool);
  if (g_tool.pointsNeeded > 0) {
    g_tool.provisional = NewProvisionalPoint(SketchPoint{}, false);
    if (!g_tool.provisional) return kToolOutOfMemory;
    PlaceProvisional(g_tool.anchor, true);
    BuildPreviews();
    g_tool.hoverKind = kHoverJustPressed;
    return kToolGoesOn;
  }
  const std::vector<GObj*> vertices = RunVertices();
  if (BuildsEdges() && vertices.size() > 2) {
    GObj* parents[] = {vertices.back(), vertices.front()};
    uint16_t creation = kCreatedNew;
    if (GObj* edge = Create(kSegmentRow, parents, 0, &creation)) AppendStep(edge, StepFlagsOf(creation));
  }
  if (g_tool.tool != kPolygonEdgesTool) {
    if (!CheckDistinctParents(ConstraintRow{row->row}, std::span<GObj* const>(vertices)) ||
        (polygon && vertices.size() < 3)) {
      return kToolParentsRefused;
    }
    if (polygon) Random_SetSeed(g_tool.seed);
    uint16_t creation = kCreatedNew;
    GObj* made = Create(row->row, vertices, 0, &creation);
    if (!made) return kToolOutOfMemory;
    g_tool.steps[0] = Step{made, StepFlagsOf(creation)};
  } else {
    g_tool.steps[0] = Step{};
  }
  return kToolGivensDone;
}

// The prompt for what the next press does with the offer: the start of the
// object in state 1, its end in state 2, the point itself for the point tool.
int32_t PromptOfOffer() {
  const bool pointTool = g_tool.givenGenus == kPointGenus;
  const bool start = g_tool.stepState == kStepPathGiven;
  switch (g_tool.hoverKind) {
    case kHoverObject:
      return start ? kPromptStartAtPoint : pointTool ? kPromptPointAtPoint : kPromptEndAtObject;
    case kHoverIntersection:
      return start ? kPromptStartAtIntersection : pointTool ? kPromptPointAtIntersection : kPromptEndAtIntersection;
    case kHoverPath:
      return start ? kPromptStartOnPath : pointTool ? kPromptPointOnPath : kPromptEndOnPath;
    case kHoverNothing:
      return start ? kPromptConstruct : g_tool.stepState == kStepPointGiven ? kPromptMatchGiven : kPromptNone;
    default:
      return kPromptNone;
  }
}

void StopConstruction(uint16_t) {
  if (g_tool.active) FinishToolInteraction(true, true, false);
}

// A fresh interaction of the tool on the current sketch, the pointer in
// construction.
void StartToolInteraction(ToolId tool) {
  g_tool = ToolInteraction{};
  g_tool.active = true;
  g_tool.sketch = CurrentSketch();
  g_tool.tool = tool;
  SetActivity(activity::kConstruction);
  EndToolTracking(nullptr);
  SetPointerState(kPointerConstructing);
}

}  // namespace

bool IsToolInteractionActive() { return g_tool.active; }
int32_t ToolHoverKindNow() { return g_tool.hoverKind; }
bool ToolAwaitsFirstPress() { return g_tool.active && g_tool.firstPress; }
GObj* ToolProvisionalPoint() { return g_tool.provisional; }

bool ArmConstructionTool() {
  if (g_tool.active) FinishToolInteraction(true, true, false);
  if (!CurrentSketch() || CurrentSketch() != FrontSketch()) return true;
  const ToolId tool = CurrentTool();
  if (tool == kAppliedCustomTool && g_appliedTool.arm) {
    if (EnsureMemoryReserve() != 0 || !g_appliedTool.arm()) {
      SelectDefaultTool();
      return false;
    }
    StartToolInteraction(tool);
    return true;
  }
  if (!ToolRow(tool) || EnsureMemoryReserve() != 0) {
    SelectDefaultTool();
    return false;
  }
  StartToolInteraction(tool);
  const int32_t result = BeginNextGiven();
  if (result != kToolGoesOn) {
    FinishToolInteraction(result != kToolGivensDone, true, true);
    return false;
  }
  g_tool.hoverKind = kHoverNone;
  return true;
}

void TrackToolPointer(uint32_t packedPoint, bool snap) {
  if (!g_tool.active) return;
  if (IsAppliedCustomTool()) {
    Pointer().cursorCode = kConstructionCursor;
    const SketchPoint at = UnpackPoint(packedPoint);
    // The release of a click comes as a press too: it counts only once the
    // pointer has left the press by 7 pixels (a drag gives the next given).
    if (g_tool.hoverKind == kHoverJustPressed && g_tool.press.x != kNoPosition && std::abs(at.x - g_tool.press.x) < 7 &&
        std::abs(at.y - g_tool.press.y) < 7) {
      return;
    }
    g_tool.last = at;
    int32_t genus = 0;
    bool placesPoint = false;
    const int32_t given = g_appliedTool.nextGiven ? g_appliedTool.nextGiven(&genus, &placesPoint) : -1;
    GObj* offered = at.x != -32768 && g_appliedTool.objectAt ? g_appliedTool.objectAt(at) : nullptr;
    PointD place{double(at.x), double(at.y)};
    if (offered) {
      Offer(kHoverObject, offered, nullptr);
    } else if (given >= 0 && at.x != -32768 && placesPoint) {
      // A point given may be made on the path or at the crossing under the pointer.
      uint8_t flags = 0;
      GObj* hit = ToolHitAt(at, flags);
      if (!OfferCrossingOrPath(hit, flags, place)) {
        ClearHover();
        g_tool.hoverKind = kHoverNothing;
      }
    } else {
      ClearHover();
      g_tool.hoverKind = kHoverNothing;
    }
    // Where a press would place a point, a provisional one follows the
    // pointer, onto the point, path or crossing offered; over another
    // object it is hidden.
    if (placesPoint && at.x != -32768) {
      if (!g_tool.provisional) {
        SaveSequences();
        g_tool.provisional = NewProvisionalPoint(at, false);
        if (g_tool.provisional && g_appliedTool.nameProvisional) g_appliedTool.nameProvisional(g_tool.provisional);
      }
      const bool onPoint = offered && offered->kind == kPointKind;
      if (onPoint) place = PointPosition(offered);
      PlaceProvisional(place, !offered || onPoint);
      // The rubber band: the given as it would be with the pointer's point last.
      std::vector<GObj*> points;
      const int32_t row = g_appliedTool.drawnSoFar ? g_appliedTool.drawnSoFar(points) : 0;
      if (row != 0 && g_tool.provisional && g_tool.previews.empty()) {
        points.push_back(g_tool.provisional);
        if (GObj* band = Create(row, points, 0, nullptr)) {
          band->toolStepMark = 1;
          g_tool.previews.push_back(band);
        }
      }
    } else {
      DestroyProvisional();
    }
    int32_t code = kPromptMatchGiven;
    if (g_tool.hoverKind == kHoverObject) code = kPromptEndAtObject;
    if (g_tool.hoverKind == kHoverIntersection) code = kPromptEndAtIntersection;
    if (g_tool.hoverKind == kHoverPath) code = kPromptEndOnPath;
    if (given < 0) {
      SetConstructionPrompt(0, kPromptNone, nullptr);
    } else {
      SetConstructionPrompt(genus, code, g_tool.hovered, given + 1);
    }
    return;
  }
  SketchPoint at = UnpackPoint(packedPoint);
  Pointer().cursorCode = kConstructionCursor;
  if (g_tool.hoverKind == kHoverJustPressed && g_tool.press.x != kNoPosition && std::abs(at.x - g_tool.press.x) < 7 &&
      std::abs(at.y - g_tool.press.y) < 7) {
    return;
  }
  g_tool.last = at;
  if (at.x == -32768) {
    ClearHover();
    g_tool.hoverKind = kHoverNothing;
    PlaceProvisional(PointD{}, false);
    return;
  }
  at = Snapped(at, snap);
  PointD node;
  const bool onGrid = SnappedToGrid(at, node);
  if (onGrid) {
    at = SketchPoint{static_cast<int16_t>(std::clamp(std::lround(node.x), -30000L, 30000L)),
                     static_cast<int16_t>(std::clamp(std::lround(node.y), -30000L, 30000L))};
  }
  uint8_t flags = 0;
  GObj* hit = ToolHitAt(at, flags);
  PointD place = onGrid ? node : PointD{double(at.x), double(at.y)};
  bool defined = g_tool.stepState != kStepPathGiven;
  if (hit && hit->kind == kPointKind) {
    Offer(kHoverObject, hit, nullptr);
    place = PointPosition(hit);
  } else if (OfferCrossingOrPath(hit, flags, place)) {
    defined = true;
  } else {
    ClearHover();
    g_tool.hoverKind = kHoverNothing;
  }
  if (g_tool.stepState == kStepPathGiven && g_tool.hoverKind == kHoverObject) defined = false;
  PlaceProvisional(place, defined);
  SetConstructionPrompt(g_tool.givenGenus, PromptOfOffer(), g_tool.hovered);
}

int32_t HandleToolPress(uint32_t packedPoint, bool keepSelection, bool snap) {
  if (!g_tool.active) return 0;
  if (IsAppliedCustomTool()) {
    if (g_tool.firstPress) {
      g_tool.firstPress = false;
      if (!keepSelection) Selection_Clear();
    }
    // The release of the same click, or a press the pointer has not left.
    if (g_tool.hoverKind == kHoverJustPressed) return 1;
    const SketchPoint at = UnpackPoint(packedPoint);
    int32_t result = kToolParentsRefused;
    if ((g_tool.hoverKind == kHoverPath || g_tool.hoverKind == kHoverIntersection) && g_appliedTool.supplyPoint) {
      uint16_t flags = 0;
      GObj* made = CreateOffered(flags);
      result = made ? g_appliedTool.supplyPoint(made, (flags & kStepExisted) != 0) : kToolOutOfMemory;
    } else {
      ClearHover();
      DestroyProvisional();
      result = g_appliedTool.press ? g_appliedTool.press(at) : kToolParentsRefused;
    }
    g_tool.press = at;
    g_tool.hoverKind = kHoverJustPressed;
    if (result != kToolGoesOn && result != kToolGivensDone) Platform().MessageBeep(0);
    return 1;
  }
  if (g_tool.firstPress) {
    g_tool.firstPress = false;
    if (!keepSelection) Selection_Clear();
  }
  if (g_tool.hoverKind == kHoverJustPressed || g_tool.hoverKind == kHoverNone) return 1;
  const SketchPoint at = Snapped(UnpackPoint(packedPoint), snap);
  g_tool.press = at;
  int32_t result = kToolGoesOn;
  switch (g_tool.stepState) {
    case kStepPointGiven: {
      if (g_tool.hoverKind == kHoverNothing) PlaceProvisional(FreePlace(at), true);
      Step made;
      if (g_tool.hoverKind == kHoverObject) {
        made = Step{g_tool.hovered, kStepExisted};
        ClearHover();
        DestroyProvisional();
      } else if (g_tool.hoverKind == kHoverNothing) {
        made = Step{g_tool.provisional, 0};
        g_tool.provisional = nullptr;
      } else {
        made.object = CreateOffered(made.flags);
      }
      if (!made.object) {
        result = kToolOutOfMemory;
        break;
      }
      g_tool.steps[0] = made;
      result = kToolGivensDone;
      break;
    }
    case kStepPathGiven: {
      const BuiltInTool* row = ToolRow(g_tool.tool);
      g_tool.pointsNeeded = row->pointsNeeded;
      g_tool.stepState = kStepCollecting;
      g_tool.vertexCount = 0;
      g_tool.runStart = -1;
      g_tool.snapping = true;
      if (g_tool.hoverKind == kHoverNothing) PlaceProvisional(FreePlace(at), true);
      result = CompleteToolStep();
      break;
    }
    case kStepCollecting:
      if (g_tool.hoverKind == kHoverNothing) PlaceProvisional(FreePlace(at), true);
      result = CompleteToolStep();
      break;
    default:
      break;
  }
  if (result == kToolGoesOn) return 1;
  FinishResult(result);
  return 0;
}

bool HandleToolDoubleClick(uint32_t) {
  if (!g_tool.active || !IsPolygonGiven()) return false;
  if (g_tool.vertexCount < 2) {
    FinishToolInteraction(true, true, false);
    return true;
  }
  const std::vector<GObj*> run = RunVertices();
  ClearHover();
  g_tool.hovered = run.front();
  g_tool.hoverKind = kHoverObject;
  const int32_t result = CompleteToolStep();
  if (result == kToolGoesOn) return false;
  FinishResult(result);
  return true;
}

void FinishToolInteraction(bool unfinished, bool pointerIdle, bool reselectDefaultTool) {
  if (!g_tool.active) return;
  if (CurrentSketch() != g_tool.sketch) {
    // With no sketch current the interaction's sketch is being destroyed and
    // its objects are gone: only the interaction is forgotten. Another sketch
    // in front: the interaction ends in its own sketch.
    if (!CurrentSketch()) {
      if (Pointer().state == kPointerConstructing) Pointer().state = kPointerIdle;
      ClearActivity(activity::kConstruction);
      g_tool = ToolInteraction{};
      return;
    }
    Sketch* saved = nullptr;
    SetCurrentSketch(g_tool.sketch, &saved);
    FinishToolInteraction(unfinished, pointerIdle, false);
    SetCurrentSketch(saved);
    if (reselectDefaultTool) SelectDefaultTool();
    return;
  }
  if (IsAppliedCustomTool()) {
    g_tool.active = false;
    ClearHover();
    DestroyProvisional();
    if (g_appliedTool.finish) g_appliedTool.finish();
    if (pointerIdle && Pointer().state == kPointerConstructing) SetPointerState(kPointerIdle);
    ClearStatusProvider(false);
    ForgetConstructionPrompt();
    ClearActivity(activity::kConstruction);
    g_tool = ToolInteraction{};
    if (reselectDefaultTool) SelectDefaultTool();
    return;
  }
  g_tool.active = false;
  ClearHover();
  CommitToolResult(unfinished);
  if (pointerIdle && Pointer().state == kPointerConstructing) SetPointerState(kPointerIdle);
  ClearStatusProvider(false);
  ForgetConstructionPrompt();
  ClearActivity(activity::kConstruction);
  g_tool = ToolInteraction{};
  if (reselectDefaultTool) SelectDefaultTool();
}

void RefreshToolHover() {
  if (g_tool.active && g_tool.last.x != kNoPosition) TrackToolPointer(PackPoint(g_tool.last), false);
}

void ResetConstructionToolMachine() { g_tool = ToolInteraction{}; }

void SetAppliedToolRoutines(const AppliedToolRoutines& routines) { g_appliedTool = routines; }

void InstallConstructionToolMachine() { SetActivityStopRoutine(activity::kConstruction, &StopConstruction); }

}  // namespace vgp
