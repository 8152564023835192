// The seven preference groups: their item templates, their controls, and the
// handlers that move values between the working copy and the pages.

#include "VGPCore/document/preferences/pref_group_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <new>
#include <vector>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/field_text.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/document/streams/error_messages.h"
#include "platform/services/code_page_table.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Moves preference values between the run's working copy and the item records behind the sheet's
// pages. A record is filled from a constant template, then its group's handler gathers stored
// values into the items, applies them back, or just frees what they own. Templates, control lists
// and handlers agree on item positions by index alone, so a moved item must move in all of them.
// The text and system groups keep heap copies in their items, and these are released by item kind.
// The system page also relies on a code-page list built on first use and kept until another order
// is installed.
constexpr GroupValueItem Radio(int32_t upper) { return {kItemRadio, kItemEnabled, {.integer = 0}, upper, 0}; }
constexpr GroupValueItem Check(uint32_t flags = kItemEnabled) { return {kItemCheck, flags, {.integer = 0}, 1, 0}; }
constexpr GroupValueItem Choice(int32_t upper) { return {kItemChoice, kItemEnabled, {.integer = 0}, upper, 0}; }
constexpr GroupValueItem Integer(int32_t lower, int32_t upper) {
  // The struct holds the upper limit before the lower one, the reverse of this function's
  // parameters.
  return {kItemInteger, kItemEnabled, {.integer = 0}, upper, lower};
}
constexpr GroupValueItem Real(int32_t lower, int32_t upper) {
  return {kItemReal, kItemEnabled, {.real = 0.0}, upper, lower};
}
constexpr GroupValueItem Color() { return {kItemColor, kItemEnabled, {.integer = 0}, 0, 0}; }
// The null start lets a record be freed even when no gather has filled it, since deleting null
// does nothing.
constexpr GroupValueItem Owned(GroupItemKind kind) { return {kind, kItemEnabled, {.data = nullptr}, 0, 0}; }

// This is the largest index, not a count: 2 means the three choices 0 to 2. Appliers therefore
// pass the constant plus one to ChoiceIndex, and the mode and acceleration constants work the same
// way.
constexpr int32_t kUnitChoices = 2;
constexpr int32_t kPrecisionChoices = 5;
constexpr int32_t kModeChoices = 2;
constexpr int32_t kPercent = 100;
// One more than the slider's top, so a slider position of 0 to 15 turns into a fading of 16 down
// to 1 and cannot produce 0, the value for fading that was never set.
constexpr int32_t kFadingSteps = 16;
constexpr int32_t kFadingSliderTop = 15;
constexpr int32_t kFadingSliderWhenNone = 9;
constexpr int32_t kPageColors = 9;
constexpr int32_t kTextOptions = 7;
constexpr int32_t kAccelerationChoices = 2;
constexpr int32_t kFewestSamples = 20;
constexpr int32_t kFewestIterationSamples = 5;
constexpr int32_t kMostSamples = 500000;
constexpr int32_t kMostIterationSamples = 400000;
constexpr int32_t kLowestSpeed = 1;
constexpr int32_t kHighestSpeed = 500;
constexpr int32_t kLowestResolution = 5;
constexpr int32_t kHighestResolution = 500;
// The motion speed is shown in pixels per second: the speed moves 3 pixels a
// frame on the scale whose frames last 0.033 seconds.
constexpr double kSpeedToPixelsPerSecond = 3.0 / 0.033;
constexpr double kCentimetresPerInch = 2.54;
constexpr float kLeastOpacityWithoutBoundary = 0.1f;
constexpr int32_t kRestartNeededMessage = 139;
constexpr int kUnitTextList = 17;
constexpr int kSpeedUnitTextItem = 25;  // + the unit: pixels, centimetres, inches per second
constexpr int kPixelsPerCentimetreItem = 28;
constexpr int kPixelsPerInchItem = 29;
constexpr int32_t kPixelUnit = 0;
constexpr int32_t kCentimetreUnit = 1;
constexpr int32_t kInchUnit = 2;

// --- templates and controls ----------------------------------------------------------

const GroupValueItem kUnitsItems[] = {Choice(kUnitChoices), Choice(kPrecisionChoices), Choice(kUnitChoices),
                                      Choice(kPrecisionChoices), Choice(kPrecisionChoices)};
// Runs parallel to kUnitsItems: entry i belongs to item i. An item added to a template needs its
// control at the same position here, and the handler's indexes moved to match.
constexpr uint16_t kUnitsControls[] = {1110, 1108, 1111, 1112, 1115};

const GroupValueItem kColorItems[] = {Check(kItemEnablingCheck),
                                      Integer(0, kFadingSliderTop),
                                      Check(),
                                      Check(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color(),
                                      Color()};
constexpr uint16_t kColorControls[] = {1159, 1166, 1261, 1262, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const GroupValueItem kTextItems[] = {Check(), Check(), Check(), Check(),
                                     Check(), Check(), Check(), Owned(kItemTextStyles)};
constexpr uint16_t kTextControls[] = {1105, 1106, 1159, 1160, 1261, 1262, 1713, 0};

// The limit comes from the size of the radius list, so a longer list widens the choice without an
// edit here.
const GroupValueItem kToolsItems[] = {Choice(static_cast<int32_t>(std::size(kPickRadiusChoices)) - 1),
                                      Check(),
                                      Check(),
                                      Real(0, kPercent),
                                      Radio(kModeChoices),
                                      Choice(kModeChoices),
                                      Radio(1)};
constexpr uint16_t kToolsControls[] = {1442, 1441, 1553, 1252, 1266, 1556, 1557};

const GroupValueItem kExportItems[] = {Check(), Choice(static_cast<int32_t>(std::size(kBitmapScaleChoices)) - 1),
                                       Radio(1)};
constexpr uint16_t kExportControls[] = {1159, 1280, 1266};

// The upper limit of the first two items is only a placeholder; SamplingGroup sets it to the
// stored maximum sample count on each gather.
const GroupValueItem kSamplingItems[] = {Integer(kFewestSamples, 0), Integer(kFewestSamples, 0),
                                         Integer(kFewestSamples, kMostSamples),
                                         Integer(kFewestIterationSamples, kMostIterationSamples)};
constexpr uint16_t kSamplingControls[] = {1256, 1257, 1258, 1259};

const GroupValueItem kSystemItems[] = {Real(kLowestSpeed, kHighestSpeed),
                                       Owned(kItemFieldText),
                                       Real(kLowestResolution, kHighestResolution),
                                       Owned(kItemFieldText),
                                       Owned(kItemColorList),
                                       {kItemListChoice, kItemEnabled, {.integer = 0}, 0, 0},
                                       Check(kItemEnablingCheck),
                                       Choice(kAccelerationChoices)};
constexpr uint16_t kSystemControls[] = {1252, 1254, 1253, 1255, 1262, 1433, 1434, 1700};

// The array is a template argument, so each group gets its own plain function whose address fits
// the table.
template <const auto& kItems>
void FromTemplate(GroupValueRecord& record) {
  // This overwrites owned pointers without freeing them, so it is meant for a record that is not
  // present. The template itself is only copied, so limits that a gather changes do not reach the
  // next record.
  record.items.assign(std::begin(kItems), std::end(kItems));
  record.present = true;
}

// --- helpers ---------------------------------------------------------------------------

PreferencesRecord& Working() { return PreferencesRun().working; }

// Reads the integer member of the union, so it suits checks, radios, choices, integers and
// colours. Real items must go through value.real and owned items through value.data.
int32_t Int(const GroupValueRecord& r, size_t i) { return r.items[i].value.integer; }
bool On(const GroupValueRecord& r, size_t i) { return r.items[i].value.integer != 0; }
void SetInt(GroupValueRecord& r, size_t i, int32_t v) { r.items[i].value.integer = v; }
// Turns any nonzero setting into exactly 1, the upper limit of a check item.
void SetBool(GroupValueRecord& r, size_t i, int32_t v) { r.items[i].value.integer = v != 0 ? 1 : 0; }
// A choice as the page left it, kept to the choices there are: the pages
// hand back what the user picked, and an index past the list must not read
// past the table behind it.
size_t ChoiceIndex(const GroupValueRecord& r, size_t i, size_t count) {
  // The count must be at least 1, because a clamp whose top is below its bottom is undefined. With
  // three choices, 7 becomes 2 and -1 becomes 0.
  return static_cast<size_t>(std::clamp<int32_t>(Int(r, i), 0, static_cast<int32_t>(count) - 1));
}

template <size_t N>
int32_t IndexIn(const int32_t (&list)[N], int32_t value) {
  // A value the list lacks gives -1, which callers must turn into a real choice before using it as
  // an index.
  const auto* at = std::find(std::begin(list), std::end(list), value);
  return at == std::end(list) ? -1 : static_cast<int32_t>(at - std::begin(list));
}

// --- units ------------------------------------------------------------------------------

int32_t UnitsGroup(int32_t mode, GroupValueRecord& r) {
  SketchDefaults& s = Working().sketch;
  if (mode == kGroupGather) {
    SetInt(r, 0, s.distanceUnit);
    SetInt(r, 1, s.precisions[0]);
    SetInt(r, 2, s.angleUnit);
    SetInt(r, 3, s.precisions[1]);
    SetInt(r, 4, s.precisions[2]);
  } else if (mode == kGroupApply) {
    s.distanceUnit = static_cast<int32_t>(ChoiceIndex(r, 0, kUnitChoices + 1));
    s.precisions[0] = Int(r, 1);
    s.angleUnit = static_cast<int32_t>(ChoiceIndex(r, 2, kUnitChoices + 1));
    s.precisions[1] = Int(r, 3);
    s.precisions[2] = Int(r, 4);
  }
  return 0;
}

// --- colour -----------------------------------------------------------------------------

// The speed slider shows 16 - |fading|; fading that was never set shows the
// middle of the slider. Switching fading off keeps its magnitude, negated, so
// that switching it on again brings the same speed back.
int32_t ColorGroup(int32_t mode, GroupValueRecord& r) {
  SketchDefaults& s = Working().sketch;
  if (mode == kGroupGather) {
    // The sign carries the on/off state: 7 is on, while -7 is off with its speed remembered. Both
    // show the slider at 9.
    SetBool(r, 0, s.traceFading > 0);
    SetInt(r, 1, s.traceFading != 0 ? kFadingSteps - std::abs(s.traceFading) : kFadingSliderWhenNone);
    SetBool(r, 2, s.updateObjectsWithNewColor);
    SetBool(r, 3, s.randomInteriorColors);
    // The nine colours follow the four other items, so colour c is at item 4 + c here and in the
    // apply branch.
    for (int32_t c = 0; c < kPageColors; ++c) r.items[4 + c].value.integer = static_cast<int32_t>(s.colorScheme[c]);
  } else if (mode == kGroupApply) {
    if (On(r, 0)) {
      // A slider at 15 stores 1 and one at 0 stores 16. The result is at least 1, so the next
      // gather finds fading switched on.
      s.traceFading = kFadingSteps - std::clamp(Int(r, 1), 0, kFadingSliderTop);
    } else {
      // While fading is off the slider is not read, so moving it has no effect; a fading of 0
      // stays 0.
      s.traceFading = -std::abs(s.traceFading);
    }
    s.updateObjectsWithNewColor = On(r, 2) ? 1 : 0;
    s.randomInteriorColors = On(r, 3) ? 1 : 0;
    for (int32_t c = 0; c < kPageColors; ++c) s.colorScheme[c] = static_cast<uint32_t>(r.items[4 + c].value.integer);
  }
  return 0;
}

// --- text -------------------------------------------------------------------------------

constexpr size_t kStylesItem = 7;

int32_t TextGroup(int32_t mode, GroupValueRecord& r) {
  SketchDefaults& s = Working().sketch;
  if (mode == kGroupGather) {
    for (int32_t k = 0; k < kTextOptions; ++k) SetBool(r, static_cast<size_t>(k), s.textOptions[k]);
    // The new copy is made before the old one is freed, so a failed allocation returns with the
    // record still owning its earlier styles.
    auto* copy = new (std::nothrow) TextStyleSet;
    if (!copy) return kGroupOutOfMemory;
    std::copy(std::begin(s.textStyles), std::end(s.textStyles), copy->styles);
    FreeGroupItemData(r);
    r.items[kStylesItem].value.data = copy;
    return 0;
  }
  if (mode == kGroupApply) {
    for (int32_t k = 0; k < kTextOptions; ++k) s.textOptions[k] = On(r, static_cast<size_t>(k)) ? 1 : 0;
    // The pointer is null when no gather has succeeded, and the stored styles are then left as
    // they are.
    if (const auto* set = static_cast<const TextStyleSet*>(r.items[kStylesItem].value.data)) {
      std::copy(std::begin(set->styles), std::end(set->styles), s.textStyles);
    }
  }
  // Both the apply and the free mode end here; the styles must already have been copied out by
  // this point.
  FreeGroupItemData(r);
  return 0;
}

// --- tools ------------------------------------------------------------------------------

// A radius the list does not hold shows as the nearest choice by range.
int32_t PickRadiusChoice(int32_t radius) {
  const int32_t at = IndexIn(kPickRadiusChoices, radius);
  if (at >= 0) return at;
  // Reached only by radii outside the list: 1 gives choice 0, 3 and 8 give choice 1, and 12 gives
  // choice 2. Applying the page then stores the choice's own radius, so 12 becomes 9.
  if (radius <= 1) return 0;
  return radius < 10 ? 1 : 2;
}

int32_t ToolsGroup(int32_t mode, GroupValueRecord& r) {
  PreferencesRecord& p = Working();
  if (mode == kGroupGather) {
    SetInt(r, 0, PickRadiusChoice(p.pickRadius));
    SetBool(r, 1, p.doubleClickDeselects);
    SetBool(r, 2, p.polygonBoundaries);
    // The record keeps a fraction and the page shows a percentage: 0.5 appears as 50.
    r.items[3].value.real = static_cast<double>(p.newInteriorOpacity) * kPercent;
    SetInt(r, 4, p.informationMode);
    SetInt(r, 5, p.markerInk);
    SetBool(r, 6, p.markerThick);
  } else if (mode == kGroupApply) {
    p.pickRadius = kPickRadiusChoices[ChoiceIndex(r, 0, std::size(kPickRadiusChoices))];
    p.doubleClickDeselects = On(r, 1) ? 1 : 0;
    p.polygonBoundaries = On(r, 2) ? 1 : 0;
    // An interior without a boundary must stay visible enough to be found.
    float opacity = static_cast<float>(std::clamp(r.items[3].value.real, 0.0, double{kPercent}) / kPercent);
    // This tests the boundary setting written just above, so that assignment has to come first. An
    // entry of 5 percent is stored as 0.05 with boundaries on and raised to 0.1 with them off.
    if (opacity < kLeastOpacityWithoutBoundary && !p.polygonBoundaries) opacity = kLeastOpacityWithoutBoundary;
    p.newInteriorOpacity = opacity;
    p.informationMode = static_cast<int32_t>(ChoiceIndex(r, 4, kModeChoices + 1));
    p.markerInk = static_cast<int32_t>(ChoiceIndex(r, 5, kModeChoices + 1));
    p.markerThick = On(r, 6) ? 1 : 0;
  }
  return 0;
}

// --- export -----------------------------------------------------------------------------

int32_t ExportGroup(int32_t mode, GroupValueRecord& r) {
  PreferencesRecord& p = Working();
  if (mode == kGroupGather) {
    SetBool(r, 0, p.exportArrowheads);
    // A scale missing from the list gives -1 and is shown as choice 0, so applying the page stores
    // a scale of 1. A stored 4 shows as choice 2.
    SetInt(r, 1, std::max(0, IndexIn(kBitmapScaleChoices, p.clipboardBitmapScale)));
    SetBool(r, 2, p.clipboardBitmapOnly);
  } else if (mode == kGroupApply) {
    p.exportArrowheads = On(r, 0) ? 1 : 0;
    p.clipboardBitmapScale = kBitmapScaleChoices[ChoiceIndex(r, 1, std::size(kBitmapScaleChoices))];
    p.clipboardBitmapOnly = On(r, 2) ? 1 : 0;
  }
  return 0;
}

// --- sampling ---------------------------------------------------------------------------

int32_t SamplingGroup(int32_t mode, GroupValueRecord& r) {
  PreferencesRecord& p = Working();
  if (mode == kGroupGather) {
    SetInt(r, kSamplingLocusItem, p.locusSamples);
    SetInt(r, kSamplingPlotItem, p.plotSamples);
    SetInt(r, kSamplingMaximumItem, p.maximumSamples);
    SetInt(r, 3, p.maximumIterationSamples);
    // The locus and plot counts are limited by the maximum on the same page. PreferencesChanged
    // moves these two limits again when that maximum is edited.
    r.items[kSamplingLocusItem].upper = p.maximumSamples;
    r.items[kSamplingPlotItem].upper = p.maximumSamples;
    r.items[kSamplingMaximumItem].upper = kMostSamples;
    r.items[3].upper = kMostIterationSamples;
  } else if (mode == kGroupApply) {
    p.locusSamples = Int(r, kSamplingLocusItem);
    p.plotSamples = Int(r, kSamplingPlotItem);
    p.maximumSamples = Int(r, kSamplingMaximumItem);
    p.maximumIterationSamples = Int(r, 3);
  }
  return 0;
}

// --- system -----------------------------------------------------------------------------

constexpr size_t kUseCodePageItem = 6;
constexpr size_t kAccelerationItem = 7;

bool SameColors(const CustomColorList& list) {
  // Without a custom list the comparison is with the built-in table, the same source the gather
  // copies from, so an untouched page counts as unchanged in both cases.
  if (const CustomColorList* current = GetCustomColors()) return current->colors == list.colors;
  const auto& table = CustomColorTable();
  return std::equal(list.colors.begin(), list.colors.end(), table.begin(), table.end());
}

int32_t SystemGroup(int32_t mode, GroupValueRecord& r) {
  PreferencesRecord& p = Working();
  // The unit that the speed and resolution items are expressed in at the moment.
  // PreferencesChanged converts the items and updates it together, so apply must use this and not
  // the stored distance unit.
  const int32_t unit = PreferencesRun().systemUnit;
  if (mode == kGroupGather) {
    // PrepareGroup may gather again into a record that is already filled; without this the earlier
    // texts and colour list would leak when their pointers are replaced.
    FreeGroupItemData(r);
    auto* speedText = new (std::nothrow) FieldText81;
    auto* resolutionText = new (std::nothrow) FieldText81;
    auto* colors = new (std::nothrow) CustomColorList;
    // The pointers go into the items before they are checked, so if one allocation fails the
    // others are still owned by the record and get freed with it.
    r.items[kSystemSpeedTextItem].value.data = speedText;
    r.items[kSystemResolutionTextItem].value.data = resolutionText;
    r.items[kSystemColorListItem].value.data = colors;
    if (!speedText || !resolutionText || !colors) return kGroupOutOfMemory;
    // A motion speed of 1.0 is about 90.9 pixels per second. With 96 pixels per inch and inches as
    // the unit, the page shows about 0.95.
    double speed = p.motionSpeed * kSpeedToPixelsPerSecond;
    if (unit != kPixelUnit) speed /= PixelsPerUnit(p, unit);
    r.items[kSystemSpeedItem].value.real = speed;
    double resolution = p.resolutionSetting;
    // The setting is kept per inch, so 96 shows as about 37.8 per centimetre. For pixels and
    // inches it is shown unchanged.
    if (unit == kCentimetreUnit) resolution /= kCentimetresPerInch;
    r.items[kSystemResolutionItem].value.real = resolution;
    LoadSystemUnitTexts(r, unit);
    if (const CustomColorList* current = GetCustomColors()) {
      colors->colors = current->colors;
    } else {
      colors->colors.assign(CustomColorTable().begin(), CustomColorTable().end());
    }
    const std::span<const int32_t> offered = OfferedCodePages();
    // The preference holds a row of the code-page table, while the item holds a position in the
    // offered list. A row that is not offered shows as position 0.
    const auto at = std::find(offered.begin(), offered.end(), p.oldDocumentCodePage);
    GroupValueItem& codePage = r.items[kSystemCodePageItem];
    codePage.value.integer = at == offered.end() ? 0 : static_cast<int32_t>(at - offered.begin());
    codePage.upper = std::max<int32_t>(0, static_cast<int32_t>(offered.size()) - 1);
    // Set to agree with the check box at item 6, which governs this list.
    codePage.flags = p.useOldDocumentCodePage ? kItemEnabled : kItemDisabled;
    SetBool(r, kUseCodePageItem, p.useOldDocumentCodePage);
    SetInt(r, kAccelerationItem, p.accelerationMode);
    return 0;
  }
  if (mode == kGroupApply) {
    const double perUnit = unit == kPixelUnit ? 1.0 : PixelsPerUnit(p, unit);
    // The inverse of the gather: first back to pixels per second, then to the stored scale. For
    // pixels the factor is 1.
    p.motionSpeed = r.items[kSystemSpeedItem].value.real * perUnit / kSpeedToPixelsPerSecond;
    double resolution = r.items[kSystemResolutionItem].value.real;
    if (unit == kCentimetreUnit) resolution *= kCentimetresPerInch;
    // A value within 1.0 of both stored resolutions leaves the setting alone, so the small error
    // of converting to centimetres and back does not count as an edit.
    if (std::abs(resolution - p.screenResolution) > 1.0 || std::abs(resolution - p.resolutionSetting) > 1.0) {
      p.resolutionSetting = static_cast<int32_t>(std::lround(resolution));
      Error_Show(kRestartNeededMessage, false);
    }
    const std::span<const int32_t> offered = OfferedCodePages();
    // The position is looked up in the list as it is now, so the order must not change between
    // gather and apply. An empty list keeps the stored row and also spares ChoiceIndex a count of
    // 0.
    if (!offered.empty()) p.oldDocumentCodePage = offered[ChoiceIndex(r, kSystemCodePageItem, offered.size())];
    p.useOldDocumentCodePage = On(r, kUseCodePageItem) ? 1 : 0;
    p.accelerationMode = static_cast<int32_t>(ChoiceIndex(r, kAccelerationItem, kAccelerationChoices + 1));
    if (const auto* colors = static_cast<const CustomColorList*>(r.items[kSystemColorListItem].value.data)) {
      // Equal colours are skipped so that closing the page with OK does not install a custom list
      // where the built-in table was in use.
      if (!SameColors(*colors)) {
        auto list = std::make_unique<CustomColorList>(*colors);
        SetCustomColors(std::move(list));
      }
    }
  }
  // Reached by apply and free alike. The colour list was copied above, so releasing the item's own
  // list does not touch the one handed on.
  FreeGroupItemData(r);
  return 0;
}

}  // namespace

// Indexed by PrefGroup, so the rows must keep that enum's order. The spans refer to the static
// control arrays above and stay valid for the whole program.
const PrefGroupRecord PrefGroupTable[kPrefGroupCount] = {
    {&UnitsGroup, &FromTemplate<kUnitsItems>, 175, kUnitsControls},
    {&ColorGroup, &FromTemplate<kColorItems>, 191, kColorControls},
    {&TextGroup, &FromTemplate<kTextItems>, 174, kTextControls},
    {&ToolsGroup, &FromTemplate<kToolsItems>, 287, kToolsControls},
    {&ExportGroup, &FromTemplate<kExportItems>, 239, kExportControls},
    {&SamplingGroup, &FromTemplate<kSamplingItems>, 238, kSamplingControls},
    {&SystemGroup, &FromTemplate<kSystemItems>, 225, kSystemControls},
};

namespace {
CodePageListOrder g_codePageOrder = nullptr;
bool g_codePagesMade = false;
std::vector<int32_t>& CodePageRows() {
  static std::vector<int32_t> rows;
  return rows;
}
}  // namespace

void SetCodePageListOrder(CodePageListOrder order) {
  g_codePageOrder = order;
  // Only marks the list as stale. The next OfferedCodePages call rebuilds the same vector, so a
  // span obtained earlier must not be used after that.
  g_codePagesMade = false;
}

std::span<const int32_t> OfferedCodePages() {
  std::vector<int32_t>& rows = CodePageRows();
  if (!g_codePagesMade) {
    // Set before the order function runs, so if that function asks for the list itself it gets the
    // emptied one instead of recursing without end.
    g_codePagesMade = true;
    rows.clear();
    if (g_codePageOrder) {
      rows = g_codePageOrder();
    } else {
      for (int32_t row = 0; row < kCodePageRowCount; ++row) {
        // Rows are listed, not code-page numbers; a row needs both a nonzero code page and its
        // offered mark.
        if (kCodePageTable[row].codePage != 0 && kCodePageTable[row].offered != 0) rows.push_back(row);
      }
    }
  }
  return rows;
}

double PixelsPerUnit(const PreferencesRecord& prefs, int32_t unit) {
  // Pixels and units outside the known range count as 1.0, which also keeps the array index below
  // at 1 or 2.
  if (unit <= kPixelUnit || unit > kInchUnit) return 1.0;
  return prefs.pixelsPerUnit[unit];
}

void LoadSystemUnitTexts(GroupValueRecord& record, int32_t unit) {
  // PreferencesChanged calls this even when the system page has no record; the item list is then
  // empty and must not be indexed.
  if (!record.present) return;
  if (auto* speed = static_cast<FieldText81*>(record.items[kSystemSpeedTextItem].value.data)) {
    // Items 25, 26 and 27 hold the speed units for pixels, centimetres and inches, so unit 1 reads
    // item 26.
    CopyTextIntoField(speed->text, GetListString(kUnitTextList, kSpeedUnitTextItem + std::clamp(unit, 0, 2)));
  }
  if (auto* resolution = static_cast<FieldText81*>(record.items[kSystemResolutionTextItem].value.data)) {
    const int item = unit == kCentimetreUnit ? kPixelsPerCentimetreItem : kPixelsPerInchItem;
    CopyTextIntoField(resolution->text, GetListString(kUnitTextList, item));
  }
}

void FreeGroupItemData(GroupValueRecord& record) {
  for (GroupValueItem& item : record.items) {
    // The pointer is untyped, so the item's kind decides which type is deleted. A kind must not
    // change while the item owns data.
    switch (item.kind) {
      case kItemFieldText:
        delete static_cast<FieldText81*>(item.value.data);
        break;
      case kItemColorList:
        delete static_cast<CustomColorList*>(item.value.data);
        break;
      case kItemTextStyles:
        delete static_cast<TextStyleSet*>(item.value.data);
        break;
      default:
        // Skips the reset below, which would otherwise wipe the number that this item keeps in the
        // same union.
        continue;
    }
    // Clearing the pointer makes a second call harmless; the run relies on this when it frees
    // again after a handler already has.
    item.value.data = nullptr;
  }
}

}  // namespace vgp
