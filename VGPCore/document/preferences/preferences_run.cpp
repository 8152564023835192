// One run of the preferences sheet: preparing and finishing its page records,
// the callback after each edit, and the reset of all preferences.

#include "VGPCore/document/preferences/preferences_run.h"

#include <memory>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"

namespace vgp {

namespace {

// Keeps the one run state that the group handlers share and takes its page records through their
// life. Preparing fills a record and gathers into it, the change callback keeps dependent items in
// step while the sheet is open, and finishing applies or frees each present record and empties it.
// Gathering reads the working copy and the system unit, so both must be set beforehand.
constexpr int32_t kInchUnit = 2;

PreferencesRunState g_run;

int32_t SheetGroupCount(bool advanced) { return advanced ? kPrefGroupCount : kSimplePrefGroups; }

void DiscardGroup(int32_t group) {
  GroupValueRecord& record = g_run.groups[group];
  if (!record.present) return;
  PrefGroupTable[group].handler(kGroupFree, record);
  FreeGroupItemData(record);
  record.items.clear();
  record.present = false;
}

// The system page's resolution is per centimetre or per inch; a pixel counts
// as an inch for it.
double ResolutionUnitScale(const PreferencesRecord& prefs, int32_t unit) {
  return PixelsPerUnit(prefs, unit == 0 ? kInchUnit : unit);
}

}  // namespace

PreferencesRunState& PreferencesRun() { return g_run; }

int32_t PrepareGroup(int32_t group) {
  if (group < 0 || group >= kPrefGroupCount) return 0;
  GroupValueRecord& record = g_run.groups[group];
  // A present record keeps its items and is only gathered again; reloading the template would lose
  // the pointers they own.
  if (!record.present) PrefGroupTable[group].defaults(record);
  return PrefGroupTable[group].handler(kGroupGather, record);
}

void PrepareGroupsForSheet(bool advanced) {
  const int32_t shown = SheetGroupCount(advanced);
  for (int32_t group = 0; group < kPrefGroupCount; ++group) {
    if (group < shown) {
      PrepareGroup(group);
    } else {
      DiscardGroup(group);
    }
  }
}

void FinishGroups(bool ok) {
  for (int32_t group = kPrefGroupCount - 1; group >= 0; --group) {
    GroupValueRecord& record = g_run.groups[group];
    if (!record.present) continue;
    PrefGroupTable[group].handler(ok ? kGroupApply : kGroupFree, record);
    FreeGroupItemData(record);
    record.items.clear();
    record.present = false;
  }
}

int PreferencesChanged(void*, int) {
  GroupValueRecord& sampling = g_run.groups[kPrefSampling];
  if (sampling.present) {
    const int32_t maximum = sampling.items[kSamplingMaximumItem].value.integer;
    sampling.items[kSamplingLocusItem].upper = maximum;
    sampling.items[kSamplingPlotItem].upper = maximum;
  }
  const GroupValueRecord& units = g_run.groups[kPrefUnits];
  if (!units.present) return 1;
  const int32_t unit = units.items[kUnitsDistanceUnitItem].value.integer;
  if (unit == g_run.systemUnit || unit < 0 || unit > kInchUnit) return 1;
  GroupValueRecord& system = g_run.groups[kPrefSystem];
  const PreferencesRecord& prefs = g_run.working;
  if (system.present) {
    double& speed = system.items[kSystemSpeedItem].value.real;
    // Converts by way of pixels: 2 inches per second at 96 pixels per inch becomes 192 when the
    // unit changes to pixels.
    speed = speed * PixelsPerUnit(prefs, g_run.systemUnit) / PixelsPerUnit(prefs, unit);
    double& resolution = system.items[kSystemResolutionItem].value.real;
    resolution = resolution / ResolutionUnitScale(prefs, g_run.systemUnit) * ResolutionUnitScale(prefs, unit);
  }
  // Updated only after both conversions, which need the old unit, and even without a system page,
  // so that the next change starts from the right one.
  g_run.systemUnit = unit;
  LoadSystemUnitTexts(system, unit);
  return 1;
}

bool ResetAllPreferences() {
  const int32_t page = g_run.shownPage;
  // Records must go before the groups are prepared again, so that they restart from their
  // templates.
  for (int32_t group = kPrefGroupCount - 1; group >= 0; --group) DiscardGroup(group);
  Prefs_SetDefaults(g_run.working, false);
  if (g_run.documentInFront) g_run.target = kTargetBoth;
  // The system group's gather reads this unit, so it has to be set before the groups are prepared.
  g_run.systemUnit = g_run.working.sketch.distanceUnit;
  const int32_t shown = SheetGroupCount(g_run.advanced);
  for (int32_t group = 0; group < shown; ++group) PrepareGroup(group);
  GroupValueRecord& system = g_run.groups[kPrefSystem];
  if (system.present) {
    auto* colors = static_cast<CustomColorList*>(system.items[kSystemColorListItem].value.data);
    // The gather has just copied the custom colours in use, which this reset does not change, so
    // the defaults replace them in the item and take effect on apply.
    if (colors) colors->colors.assign(kDefaultCustomColors.begin(), kDefaultCustomColors.end());
  }
  g_run.shownPage = page;
  return true;
}

}  // namespace vgp
