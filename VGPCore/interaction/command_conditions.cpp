// Gathering the CommandConditions from the current sketch's selection.

#include "VGPCore/interaction/command_conditions.h"

#include <cmath>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// The one record, refilled in place by UpdateCommandConditions. A reference taken through
// Conditions() stays valid but shows new values after each update.
CommandConditions g_conditions;
bool g_shift = false;

// The value form of independent parameters.
constexpr int32_t kParameterValueForm = 4;
// The style words of the colour; they are kept or dropped together.
constexpr size_t kFirstColourWord = 7;

bool IsIndependent(const GObj* object) {
  // Only free objects and points on a path can pass; among those, points pass directly and values
  // need the parameter form.
  const bool freeOrOnPath = object->constraint == kFreeRow || object->constraint == kPointOnPathRow;
  if (!freeOrOnPath) return false;
  // A calculation has the form of a parameter too, but it is not free.
  return object->kind == kPointKind ||
         (object->kind == kValueKind && StateSources().valueForm(object) == kParameterValueForm);
}

bool HasTextStyle(const GObj* object) {
  const int32_t appearance = ObjectAppearanceClass(object);
  // Appearance class 0 has text just while its label is shown, classes 1 to 5 have it in any case,
  // and a number outside 0 to 5 has none.
  if (appearance < 0 || appearance >= 6) return false;
  return appearance != 0 || object->label.shown != 0;
}

bool CanTakeLabel(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row && row->hasLabel && row->hasLabel(object) != 0;
}

bool ValueUsable(const GObj* object) {
  if (!object->defined) return false;
  double value = 0;
  // An object whose value cannot be read is not held against the selection. Being undefined, or
  // giving an infinite or not-a-number value, is.
  return !ReadParentValue(object, value) || std::isfinite(value);
}

// A word on which the styled objects disagree becomes 0 and stays 0 for the rest of the selection.
// The first object has to be copied whole, as comparing it with the cleared array would wipe its
// words.
void FoldStyle(CommandConditions& c, const GObj* object, bool first) {
  const int16_t* words = object->appearance.fields;
  if (first) {
    for (size_t i = 0; i < c.commonStyle.size(); ++i) c.commonStyle[i] = words[i];
    return;
  }
  bool colourDiffers = false;
  for (size_t i = 0; i < c.commonStyle.size(); ++i) {
    if (c.commonStyle[i] == words[i]) continue;
    if (i >= kFirstColourWord) colourDiffers = true;
    c.commonStyle[i] = 0;
  }
  // One differing colour word clears them all. If two colours agree in word 7 but not in word 8,
  // keeping word 7 would leave part of a colour that stands for neither.
  if (colourDiffers) {
    for (size_t i = kFirstColourWord; i < c.commonStyle.size(); ++i) c.commonStyle[i] = 0;
  }
}

void EnterStyles(CommandConditions& c, const GObj* object, uint32_t traits) {
  auto enter = [](auto& present, int32_t value) {
    // A style value outside the array is ignored, so an unusual value in an object cannot write
    // past its end.
    if (value >= 0 && static_cast<size_t>(value) < present.size()) present[static_cast<size_t>(value)] = true;
  };
  if (traits & style_trait::kLineStyle) enter(c.dashPresent, object->style[1]);
  if (traits & style_trait::kThickness) enter(c.widthPresent, object->style[0]);
  if (traits & style_trait::kPointShape) enter(c.pointSizePresent, object->style[2]);
}

int32_t FoldGenus(int32_t common, int32_t genus) {
  // A common genus of 0 means that nothing has been folded in yet, so the first object's genus is
  // taken as it is.
  if (common == 0 || common == genus) return genus;
  if (common == kObjectGenus) return common;  // no nearer ancestor can follow
  return RawValue(CommonGenus(GenusRow{common}, GenusRow{genus}));
}

// Which genus rows are measurement values, asked once per row rather than
// once per selected object.
struct MeasurementRows {
  std::array<bool, kGenusRowCount> is = {};
  MeasurementRows() {
    // Fills the table by asking GenusIsA for every row, so the genus table must be ready when the
    // first MeasurementRows is made.
    for (int32_t g = 0; g < kGenusRowCount; ++g)
      is[static_cast<size_t>(g)] = GenusIsA(GenusRow{g}, GenusRow{kMeasurementGenus});
  }
  bool operator()(int32_t genus) const {
    // A genus outside the table counts as no measurement instead of being used as an index.
    return genus >= 0 && genus < kGenusRowCount && is[static_cast<size_t>(genus)];
  }
};

bool MarkedSystemNotPolar() {
  // The marked system itself: asking for its origin could make a point.
  const GObj* system = CurrentCoordinateSystem();
  // With no marked system, or one that is undefined, the answer is "not polar", the same value the
  // flag starts with.
  if (!system || !system->defined) return true;
  const CoordinateSystemObject* data = CoordinateSystemOf(system);
  return !data || data->gridForm != kGridPolar;
}

bool TwoDistinctPoints(const Sketch* sketch, const CommandConditions& c) {
  // Relies on the counts having been added up to the parent rows already, so that points of a
  // narrower genus are included. A selection count of 2 also guarantees that both pointers below
  // are set.
  if (c.flags[kCondSelectionCount] != 2 || c.counts[kPointGenus] != 2) return false;
  const GObj* a = sketch->selectionHead;
  const GObj* b = a->nextSelected;
  // When either object is not of the point kind, the top-left corners of the bounds are compared
  // instead of exact positions.
  if (a->kind != kPointKind || b->kind != kPointKind)
    return a->bounds.left != b->bounds.left || a->bounds.top != b->bounds.top;
  const PointD pa = ParentPointPosition(a);
  const PointD pb = ParentPointPosition(b);
  return pa.x != pb.x || pa.y != pb.y;
}

}  // namespace

CommandConditions& Conditions() { return g_conditions; }
bool CommandShiftHeld() { return g_shift; }
// CommandShiftHeld sees the new state at once, whereas the kCondShift flag keeps the old one until
// the next UpdateCommandConditions.
void StoreCommandShiftState(bool held) { g_shift = held; }

void UpdateCommandConditions() {
  CommandConditions& c = g_conditions;
  const CommandStateSources& sources = StateSources();
  c.flags[kCondMotionBarVisible] = Host().IsMotionBarVisible() ? 1 : 0;
  Sketch* sketch = CurrentSketch();
  if (!sketch) {
    // Besides this flag, just the motion bar's has been refreshed. The counts, styles and other
    // flags still describe an earlier selection, so kCondNoSketch has to be tested before they are
    // used.
    c.flags[kCondNoSketch] = 1;
    return;
  }
  c.counts.fill(0);
  c.dashPresent.fill(false);
  c.widthPresent.fill(false);
  c.pointSizePresent.fill(false);
  // Saved over the fill below, which would otherwise wipe the value just asked of the host.
  const int32_t barVisible = c.flags[kCondMotionBarVisible];
  c.flags.fill(0);
  c.flags[kCondMotionBarVisible] = barVisible;
  c.commonGenus = 0;
  c.animatedGenus = 0;
  c.animatedCount = 0;
  c.commonStyle.fill(0);
  const bool any = sketch->selectionHead != nullptr;
  // The "all" flags start true and are cleared by the first object that fails. These start from
  // whether anything is selected, so an empty selection is not "all styled", though it does pass
  // as "all traced".
  c.flags[kCondAllStyled] = any;
  c.flags[kCondGridNotPolar] = 1;
  c.flags[kCondAllMotionRole3] = 1;
  c.flags[kCondAllTraced] = 1;
  c.flags[kCondAllLabelsShown] = 1;
  c.flags[kCondValuesDefined] = 1;
  c.flags[kCondAllLabelable] = any;
  // Refreshed once before the loop, which asks for the motion role of each selected object.
  sources.refreshMotionRoles();

  // Built at the first update that has a sketch and kept from then on.
  static const MeasurementRows isMeasurement;
  bool someIndependent = false;
  for (const GObj* o = sketch->selectionHead; o; o = o->nextSelected) {
    ++c.flags[kCondSelectionCount];
    const int32_t genus = o->genus;
    if (genus >= 1 && genus < kConditionGenusCount) {
      ++c.counts[static_cast<size_t>(genus)];
    } else {
      // A genus outside the counted rows goes to the general object row, so the object is still
      // counted somewhere.
      ++c.counts[kObjectGenus];
    }
    if (isMeasurement(genus) && !ValueUsable(o)) c.flags[kCondValuesDefined] = 0;
    if (IsIndependent(o)) someIndependent = true;
    if (o->constraint == kColorByValueRow) c.flags[kCondSomeColourByValue] = 1;
    c.commonGenus = FoldGenus(c.commonGenus, genus);
    const uint32_t traits = ObjectStyleTraits(o);
    // An object without this trait leaves kCondAllTraced alone. One traced object and one
    // untraceable one give "all traced", "some traceable" and "some untraceable" together.
    if (traits & style_trait::kInteriorOutline) {
      c.flags[kCondSomeTraceable] = 1;
      if (o->traced) {
        c.flags[kCondSomeTraced] = 1;
      } else {
        c.flags[kCondAllTraced] = 0;
      }
    } else {
      c.flags[kCondSomeUntraceable] = 1;
    }
    if (traits & style_trait::kColor) c.flags[kCondSomeColoured] = 1;
    EnterStyles(c, o, traits);
    const int32_t role = sources.motionRole(o);
    // Role 2 sets the first flag and clears the second; role 3 sets the first and leaves the
    // second as it is; roles below 2 just clear the second.
    if (role >= 2) c.flags[kCondSomeMotionRole2] = 1;
    if (role < 3) c.flags[kCondAllMotionRole3] = 0;
    if (CanTakeLabel(o)) {
      c.flags[kCondSomeLabel] = 1;
      if (!o->label.shown) c.flags[kCondAllLabelsShown] = 0;
    } else {
      c.flags[kCondAllLabelable] = 0;
    }
    if (HasTextStyle(o)) {
      // The flag still being 0 is what marks the first styled object, so it must be set after the
      // fold.
      FoldStyle(c, o, c.flags[kCondSomeStyled] == 0);
      c.flags[kCondSomeStyled] = 1;
    } else {
      c.flags[kCondAllStyled] = 0;
    }
    if (PointerList_Count(o->parents) > 0) c.flags[kCondSomeParents] = 1;
    if (PointerList_Count(o->children) > 0) c.flags[kCondSomeChildren] = 1;
    if (o->kind == kPointArrayKind) c.flags[kCondSomePointArray] = 1;
    if (sources.canAnimate(o)) {
      c.animatedGenus = FoldGenus(c.animatedGenus, genus);
      ++c.animatedCount;
      c.flags[kCondSomeAnimatable] = 1;
    }
  }
  const int32_t count = c.flags[kCondSelectionCount];
  // The count is tested first, because an empty selection has no head to look into.
  c.flags[kCondOneValueObject] = count == 1 && sketch->selectionHead->kind == kValueKind;

  const auto genera = GenusTable();
  // Adds each genus's count to its parent's, from the highest row down, so a row is complete
  // before it is passed on. Two objects in a row 9 under a row 4 under row 1 add 2 to row 4 and
  // then 2 to row 1. This relies on parents having lower numbers than their children; a row where
  // that fails passes nothing on.
  for (int32_t g = kConditionGenusCount - 1; g >= 1; --g) {
    const int32_t parent = RawValue(genera[static_cast<size_t>(g)].parent);
    if (parent >= 1 && parent < g) c.counts[static_cast<size_t>(parent)] += c.counts[static_cast<size_t>(g)];
  }
  const auto& n = c.counts;
  const int32_t pointsPathsPictures = n[3] + n[6] + n[62];
  // An object counted in row 1 but in none of the listed rows breaks the equality. Rows 17 and 73
  // may accompany the others but are not enough alone: three objects in row 3 and one in row 17
  // give 4 = 3 + 1, while row 17 by itself fails the first test.
  c.flags[kCondTransformable] = pointsPathsPictures > 0 && n[1] == pointsPathsPictures + n[17] + n[73];
  c.flags[kCondOnlyPointsPathsPictures] = n[1] > 0 && n[1] == n[3] + n[5] + n[62];
  c.flags[kCondSomePointOrPath] = n[3] + n[6] > 0;
  c.flags[kCondTwoDistinctPoints] = TwoDistinctPoints(sketch, c);
  c.flags[kCondMotionsRunning] = ActivityRunning(activity::kMotionsRunning);
  c.flags[kCondMotionsPaused] = ActivityRunning(activity::kMotionsPaused);
  c.flags[kCondShift] = g_shift;
  c.flags[kCondMotionsAnywhere] = sources.sketchesWithMotions() > 0;
  c.flags[kCondGridNotPolar] = MarkedSystemNotPolar();
  // A common genus of kObjectGenus says just that all are objects, so the selection needs a
  // narrower one as well as an independent member.
  c.flags[kCondIndependentWithCommonGenus] = someIndependent && c.commonGenus > kObjectGenus;
  c.flags[kCondNoSketch] = 0;
  c.flags[kCondCollinearComputed] = 0;

  // Ties the record to this sketch, its selection counter, the common genus and the count, so a
  // later change of selection can be told from the one described here.
  c.signature = SelectionSignature{sketch, sketch->selectionCounter, c.commonGenus, count};
  // Results worked out for an earlier selection must not outlast it, so these two are put back to
  // "not computed" and the layer summary below is emptied.
  c.pathIntersections = kNotComputed;
  c.collinear = kNotComputed;
  c.arrowShape = 4;
  c.arrowDirection = 3;
  c.layers = CommandConditions::LayerSummary{};
}

}  // namespace vgp
