// Applying a custom tool given by given.

#include "VGPCore/interaction/custom_tools/custom_tool_interaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/step_label_sequences.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

constexpr int32_t kRefused = 1;
constexpr int32_t kGivensDone = 203;

struct CustomToolInteraction {
  bool active = false;
  Sketch* tool = nullptr;
  Sketch* sketch = nullptr;
  ToolApplication context;
  std::vector<GObj*> madeGivens;  // free points made for point givens
  std::vector<GObj*> collected;   // the points clicked so far for a given of a path genus
};

CustomToolInteraction g_interaction;

const GenusPair* Pairs() { return g_interaction.tool->toolDefinition.genusPairs; }

// A given of a path genus may be drawn by clicking its points, as the
// construction tools draw theirs: how many, and the construction that
// builds it from them. {0, 0} when the genus is no such path.
struct DrawnGiven {
  int32_t points = 0;
  int32_t row = 0;
};

DrawnGiven DrawnGivenOf(int32_t genus) {
  const GenusRecord* record = GenusRecordAt(GenusRow{genus});
  if (!record) return {};
  switch (record->pathClass) {
    case PathClass::kSegment:
      return {2, kSegmentRow};
    case PathClass::kRay:
      return {2, kRayRow};
    case PathClass::kLine:
      return {2, kLineRow};
    case PathClass::kCircle:
      return {2, kCircleCentrePointRow};
    case PathClass::kPolygonPerimeter:
      return {3, kPolygonRow};
    default:
      return {};
  }
}

int32_t GivenCount() { return g_interaction.tool->toolDefinition.pairCount; }

// A given of the point genus is placed by a click, and so is each point of a
// given drawn by its points.
bool PlacesPoints(int32_t genus) {
  return GenusIsA(GenusRow{kPointGenus}, GenusRow{genus}) || DrawnGivenOf(genus).points > 0;
}

int32_t SlotOfGiven(int32_t given) {
  const GObj* object = Pairs()[given].object;
  return object ? object->givenIndex : -1;
}

bool ParentsMapped(const GObj* step) {
  Sketch* previous = nullptr;
  SetCurrentSketch(g_interaction.tool, &previous);
  size_t count = 0;
  ListItem* items = PointerList_Items(step->parents, &count);
  bool mapped = true;
  for (size_t i = 0; i < count && mapped; ++i) {
    const int32_t slot = static_cast<const GObj*>(items[i])->givenIndex;
    mapped = slot >= 0 && slot < g_interaction.context.slotCount && g_interaction.context.mapping[slot].object;
  }
  SetCurrentSketch(previous);
  return mapped;
}

// Builds every step not built yet whose parents are known; 0 or the copy error.
int32_t BuildKnownSteps() {
  ToolApplication& context = g_interaction.context;
  Sketch* sketch = CurrentSketch();
  const int32_t mode = sketch->creationContext;
  sketch->creationContext = kCopyApplying;
  int32_t result = kResultOk;
  for (int32_t i = context.givenCount; i < context.objectCount && result == kResultOk; ++i) {
    if (context.mapping[i].object) continue;
    GObj* source = ToolObjectAt(g_interaction.tool, i);
    if (!source || !ParentsMapped(source)) continue;
    GObj* made = nullptr;
    result = Tool_CopyObject(context, source, &made, true);
    if (result == kResultOk && made && context.mapping[i].flags != kMappedSupplied) RecomputeAndRedrawObject(made);
  }
  sketch->creationContext = mode;
  return result;
}

bool GivenMapped(int32_t given) {
  const int32_t slot = SlotOfGiven(given);
  return slot >= 0 && slot < g_interaction.context.slotCount && g_interaction.context.mapping[slot].object;
}

void TakeBack() {
  ToolApplication& context = g_interaction.context;
  // Newest first, so that nothing is removed before what is built on it.
  for (auto it = context.created.rbegin(); it != context.created.rend(); ++it) {
    Selection_RemoveObject(*it);
    DestroyObject(*it, true, true);
  }
  for (auto it = g_interaction.madeGivens.rbegin(); it != g_interaction.madeGivens.rend(); ++it) {
    Selection_RemoveObject(*it);
    DestroyObject(*it, true, true);
  }
  context.created.clear();
  g_interaction.madeGivens.clear();
}

void Release() {
  ToolApplication_Free(g_interaction.context, false);
  g_interaction = CustomToolInteraction{};
}

int32_t Prepare(Sketch* tool) {
  g_interaction.tool = tool;
  g_interaction.sketch = CurrentSketch();
  if (!ToolApplication_Init(g_interaction.context, tool, true, true)) return kResultOutOfMemory;
  int32_t unmatched = 0;
  AutoMatchGivens(g_interaction.context, &unmatched, false);
  if (unmatched > 0) {
    ShowMissingGivens(tool, g_interaction.context.mapping);
    return kToolGivenNotFound;
  }
  g_interaction.active = true;
  const int32_t built = BuildKnownSteps();
  SetScriptStep(CustomToolNextGiven(), false);
  return built;
}

// The application is whole: one undo record, the results selected, and a
// fresh application armed.
int32_t Complete() {
  ToolApplication& context = g_interaction.context;
  std::vector<ToolResultPair> pairs;
  for (GObj* made : g_interaction.madeGivens) pairs.push_back(ToolResultPair{made, 0});
  for (int32_t i = context.givenCount; i < context.objectCount; ++i) {
    if (context.mapping[i].object) pairs.push_back(ToolResultPair{context.mapping[i].object, context.mapping[i].flags});
  }
  Selection_Clear();
  SelectNewResults(context);
  RecordToolApplicationUndo(pairs, ToolTitleText(g_interaction.tool, 1));
  ToolApplication_RecomputeDerivatives(context);
  Sketch* tool = g_interaction.tool;
  Release();
  SetScriptStep(-1, false);
  SettleGivenMatch();
  Prepare(tool);
  return kGivensDone;
}

}  // namespace

bool IsCustomToolInteractionActive() { return g_interaction.active; }

int32_t CustomToolNextGiven() {
  if (!g_interaction.active) return -1;
  for (int32_t i = 0; i < GivenCount(); ++i) {
    if (!GivenMapped(i)) return i;
  }
  return -1;
}

int32_t ArmAppliedCustomTool(Sketch* tool) {
  if (g_interaction.active) FinishCustomToolInteraction();
  if (!tool || !CurrentSketch()) return kResultInternal;
  const int32_t result = Prepare(tool);
  if (result != kResultOk) {
    TakeBack();
    Release();
  }
  return result;
}

int32_t CustomToolNextGivenGenus(int32_t* genus, bool* placesPoint) {
  const int32_t given = CustomToolNextGiven();
  const int32_t wanted = given < 0 ? 0 : Pairs()[given].genus;
  if (genus) *genus = wanted;
  if (placesPoint) {
    *placesPoint = given >= 0 && PlacesPoints(wanted);
  }
  return given;
}

GObj* CustomToolObjectAt(SketchPoint at) {
  const int32_t given = CustomToolNextGiven();
  if (given < 0) return nullptr;
  const int32_t genus = Pairs()[given].genus;
  HitFilter filter;
  filter.genus = genus;
  GObj* hit = HitTest_AtPoint(at, nullptr, false, nullptr, &filter);
  // Hit testing may pass over the type; the given's type decides.
  if (hit && !GenusIsA(GenusRow{hit->genus}, GenusRow{genus})) hit = nullptr;
  // An object already given to this application is not given twice.
  for (int32_t i = 0; hit && i < GivenCount(); ++i) {
    if (GivenMapped(i) && g_interaction.context.mapping[SlotOfGiven(i)].object == hit) hit = nullptr;
  }
  return hit;
}

namespace {

// A point made for a given shows the label of the tool's given, unless that
// label starts with "."; no automatic label of the sketch is used up.
constexpr size_t kGivenLabelLimit = 81;

void TakeGivenLabel(GObj* made, int32_t given, const LabelSequences& sequences) {
  const GObj* source = Pairs()[given].object;
  std::u16string text(source ? LabelTextOf(source) : std::u16string_view());
  if (text.size() > kGivenLabelLimit) text.resize(kGivenLabelLimit);
  if (!text.empty() && text.front() != u'.' && KindHasLabel(made)) {
    // The name is the tool's, as firm as there: no automatic naming redoes it.
    made->label.level = std::max(made->label.level, source->label.level);
    if (SetObjectLabel(made, text, false) == kResultOk) ShowObjectLabel(made, true, nullptr, true);
  }
  if (Sketch* sketch = CurrentSketch()) std::copy(sequences.begin(), sequences.end(), sketch->labelSequences);
}

// The given takes the object; what its parents now allow is built, and the
// application completes when it was the last given.
int32_t Supply(int32_t given, GObj* hit) {
  g_interaction.context.mapping[SlotOfGiven(given)] = ToolMapping{hit, kMappedSupplied};
  const int32_t built = BuildKnownSteps();
  if (built != kResultOk) {
    TakeBack();
    Sketch* tool = g_interaction.tool;
    Release();
    Prepare(tool);
    return built;
  }
  if (CustomToolNextGiven() < 0) return Complete();
  SetScriptStep(CustomToolNextGiven(), GenusIsA(GenusRow{kPointGenus}, GenusRow{Pairs()[CustomToolNextGiven()].genus}));
  return kResultOk;
}

// One more point of a given drawn by its points; the last one builds the
// path, which the given then takes.
int32_t Collect(int32_t given, const DrawnGiven& drawn, GObj* point) {
  std::vector<GObj*>& collected = g_interaction.collected;
  collected.push_back(point);
  if (static_cast<int32_t>(collected.size()) < drawn.points) return kResultOk;
  ListHandle parents = 0;
  for (GObj* p : collected) {
    if (!PointerList_Append(&parents, p)) {
      PointerList_Free(&parents);
      collected.clear();
      return kResultOutOfMemory;
    }
  }
  collected.clear();
  uint16_t flags = 0;
  GObj* path = CreateConstrainedObject(0, ConstraintRow{drawn.row}, parents, nullptr, 0, true, false, &flags);
  // Two clicks on one point give no segment: the points stay for another try.
  if (!path) return kToolAmbiguousStep;
  RecomputeAndRedrawObject(path);
  if (flags == kCreatedNew) g_interaction.madeGivens.push_back(path);
  return Supply(given, path);
}

}  // namespace

int32_t HandleCustomToolPress(SketchPoint at) {
  if (!g_interaction.active) return kRefused;
  const int32_t given = CustomToolNextGiven();
  if (given < 0) return Complete();
  const int32_t genus = Pairs()[given].genus;
  GObj* hit = CustomToolObjectAt(at);
  const DrawnGiven drawn = DrawnGivenOf(genus);
  if (!hit && PlacesPoints(genus)) {
    // A point under the press is taken as it is; elsewhere a new one is made.
    if (drawn.points > 0) {
      HitFilter points;
      points.genus = kPointGenus;
      hit = HitTest_AtPoint(at, nullptr, false, nullptr, &points);
      if (hit && hit->kind != kPointKind) hit = nullptr;
    }
    if (!hit) {
      const LabelSequences sequences = LabelSequencesOf(CurrentSketch());
      uint16_t flags = 0;
      hit = CreateConstrainedObject(0, ConstraintRow{kFreeRow}, 0, nullptr, 0, true, false, &flags);
      if (!hit) return kResultOutOfMemory;
      Point_SetPosition(hit, at.x, at.y, 1, nullptr, false);
      if (drawn.points == 0) TakeGivenLabel(hit, given, sequences);
      InvalidateObject(hit);
      g_interaction.madeGivens.push_back(hit);
    }
  }
  if (!hit) return kRefused;
  if (drawn.points > 0 && hit->kind == kPointKind) return Collect(given, drawn, hit);
  return Supply(given, hit);
}

int32_t CustomToolDrawnSoFar(std::vector<GObj*>& points) {
  const int32_t given = CustomToolNextGiven();
  if (given < 0 || g_interaction.collected.empty()) return 0;
  const DrawnGiven drawn = DrawnGivenOf(Pairs()[given].genus);
  if (static_cast<int32_t>(g_interaction.collected.size()) + 1 != drawn.points) return 0;
  points = g_interaction.collected;
  return drawn.row;
}

void NameCustomToolProvisional(GObj* point) {
  const int32_t given = CustomToolNextGiven();
  if (!point || given < 0 || !GenusIsA(GenusRow{kPointGenus}, GenusRow{Pairs()[given].genus})) return;
  TakeGivenLabel(point, given, LabelSequencesOf(CurrentSketch()));
}

int32_t SupplyCustomToolPoint(GObj* point, bool existed) {
  if (!point) return kRefused;
  const int32_t given = CustomToolNextGiven();
  const int32_t genus = given < 0 ? 0 : Pairs()[given].genus;
  const DrawnGiven drawn = DrawnGivenOf(genus);
  if (given < 0 || !PlacesPoints(genus)) {
    if (!existed) DestroyObject(point, true, true);
    return kRefused;
  }
  if (!existed) g_interaction.madeGivens.push_back(point);
  if (drawn.points > 0) return Collect(given, drawn, point);
  return Supply(given, point);
}

void FinishCustomToolInteraction() {
  if (!g_interaction.active && !g_interaction.context.mapping) return;
  TakeBack();
  Release();
  SetScriptStep(-1, false);
}

}  // namespace vgp
