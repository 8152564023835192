#pragma once
// The state of one run of the preferences sheet: the working copy that the
// pages edit, where its sketch defaults go when the sheet closes with OK, the
// seven page records, and the page the sheet opens on. One run exists at a
// time; the remembered page survives from one run to the next.

#include <cstdint>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/document/preferences/pref_group_table.h"

namespace vgp {

// Where the working copy's sketch defaults go on OK (the two check boxes of
// the pages: "current sketch" is on for 0 and 2, "all new sketches" for 1 and 2).
enum PreferencesTarget : int32_t {
  kTargetCurrentSketch = 0,
  kTargetProgramDefaults = 1,
  kTargetBoth = 2,
};

struct PreferencesRunState {
  PreferencesRecord working;
  int32_t target = kTargetProgramDefaults;
  bool documentInFront = false;  // the target check boxes are enabled only then
  bool advanced = false;
  GroupValueRecord groups[kPrefGroupCount];
  int32_t openingPage = 0;  // the page the sheet opens on
  int32_t shownPage = 0;    // the page shown last; the sheet keeps it up to date
  // The distance unit in which the system page's speed and resolution are shown.
  int32_t systemUnit = 0;
};

PreferencesRunState& PreferencesRun();

// Creates the group's record when it has none and gathers the working copy
// into it; the gather's result (0, or 100 when data could not be copied).
int32_t PrepareGroup(int32_t group);
// Prepares the groups the sheet shows (0..3, all seven when advanced) and
// frees the others.
void PrepareGroupsForSheet(bool advanced);
// Finishes every present group from the last down: applies it with OK,
// otherwise frees it; the records are gone afterwards.
void FinishGroups(bool ok);

// The sheet's callback after each edit: the sample counts are bounded by the
// maximum, and a change of the distance unit re-expresses the system page's
// speed and resolution in the new unit. Answers 1 (the pages refresh).
int PreferencesChanged(void* runState, int reason);

// The system page's reset-all button: the working copy goes back to the
// defaults (the two texts and the start count survive), the pages are
// gathered anew, and with a document in front the target becomes both.
bool ResetAllPreferences();

}  // namespace vgp
