#pragma once
// The seven preference groups, one per page of the preferences sheet: units,
// colour, text, tools, export, sampling and system. Each group's handler
// copies values between the working copy of the preferences (the run state)
// and the page's items, converting where the page shows a value otherwise
// than the record keeps it.

#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/document/preferences/group_value_item.h"

namespace vgp {

inline constexpr int32_t kPrefGroupCount = 7;
enum PrefGroup : int32_t {
  kPrefUnits = 0,
  kPrefColor = 1,
  kPrefText = 2,
  kPrefTools = 3,
  kPrefExport = 4,
  kPrefSampling = 5,
  kPrefSystem = 6,
};
// The simple sheet shows the groups below this one; the advanced sheet all.
inline constexpr int32_t kSimplePrefGroups = 4;

// Handler modes.
enum GroupMode : int32_t {
  kGroupGather = 0,  // the working copy into the items
  kGroupApply = 1,   // the items into the working copy, then free what they own
  kGroupFree = 2,    // only free what the items own
};
// A gather that could not copy data the items own.
inline constexpr int32_t kGroupOutOfMemory = 100;

using PrefGroupHandler = int32_t (*)(int32_t mode, GroupValueRecord& record);
using PrefGroupDefaults = void (*)(GroupValueRecord& record);

struct PrefGroupRecord {
  PrefGroupHandler handler;
  PrefGroupDefaults defaults;
  uint16_t dialogTemplate;               // the page's dialog template
  std::span<const uint16_t> controlIds;  // the control of each item
};

extern const PrefGroupRecord PrefGroupTable[kPrefGroupCount];

// The text-style item's data: a copy of the six default text styles.
struct TextStyleSet {
  ObjectAppearance styles[kDefaultTextStyles];
};

// Item indexes the run and the change callback reach.
inline constexpr size_t kUnitsDistanceUnitItem = 0;
inline constexpr size_t kSamplingLocusItem = 0;
inline constexpr size_t kSamplingPlotItem = 1;
inline constexpr size_t kSamplingMaximumItem = 2;
inline constexpr size_t kSystemSpeedItem = 0;
inline constexpr size_t kSystemSpeedTextItem = 1;
inline constexpr size_t kSystemResolutionItem = 2;
inline constexpr size_t kSystemResolutionTextItem = 3;
inline constexpr size_t kSystemColorListItem = 4;
inline constexpr size_t kSystemCodePageItem = 5;

// The pick radii the tools page offers, and the clipboard bitmap scales of
// the export page.
inline constexpr int32_t kPickRadiusChoices[] = {2, 5, 9};
inline constexpr int32_t kBitmapScaleChoices[] = {1, 2, 4, 8};

// The old-document code pages the system page offers, as rows of the code-page
// table; the choice is the position in this list. The list is made once, on
// first use: by the installed order when there is one (the system page lists
// them sorted by the names the user reads), else in table order.
std::span<const int32_t> OfferedCodePages();
using CodePageListOrder = std::vector<int32_t> (*)();
// Installing (or removing, with null) an order makes the list anew on next use.
void SetCodePageListOrder(CodePageListOrder order);

// Pixels per distance unit of the working copy, pixel counting as one.
double PixelsPerUnit(const PreferencesRecord& prefs, int32_t unit);
// The unit texts of the system page: the speed's and the resolution's.
void LoadSystemUnitTexts(GroupValueRecord& record, int32_t unit);

// Frees what the items own (texts, colour lists, style sets).
void FreeGroupItemData(GroupValueRecord& record);

}  // namespace vgp
