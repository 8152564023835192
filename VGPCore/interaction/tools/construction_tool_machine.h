#pragma once
// The machine behind the construction tools (point, compass, segment, ray,
// line and the three polygon tools): it asks for the tool's points one after
// another, lets a provisional point follow the pointer, offers the points,
// paths and crossings under it, shows the object being made as a rubber band,
// and commits what was built with one undo record.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Result codes of the steps.
inline constexpr int32_t kToolGoesOn = 0;
inline constexpr int32_t kToolOutOfMemory = 100;
inline constexpr int32_t kToolParentsRefused = 202;
inline constexpr int32_t kToolGivensDone = 203;

enum ToolStepState : int32_t { kStepPointGiven = 0, kStepPathGiven = 1, kStepCollecting = 2, kStepPickOnly = 3 };

enum ToolHoverKind : int32_t {
  kHoverJustPressed = 0,
  kHoverObject = 1,
  kHoverPath = 2,
  kHoverIntersection = 3,
  kHoverNothing = 4,
  kHoverNone = 5,
};

// Arms the current tool when it is a built-in construction tool and the
// current sketch is in front; on failure the toolbox's default tool is chosen.
bool ArmConstructionTool();
bool IsToolInteractionActive();
void TrackToolPointer(uint32_t packedPoint, bool snap);
// 1 while the interaction goes on, 0 when it ended.
int32_t HandleToolPress(uint32_t packedPoint, bool keepSelection, bool snap);
// True when the double click was taken (a polygon closed or given up).
bool HandleToolDoubleClick(uint32_t packedPoint);
void FinishToolInteraction(bool unfinished, bool pointerIdle, bool reselectDefaultTool);
// Tracks the pointer again where it last was, after the sketch changed under it.
void RefreshToolHover();

// What a test or the status prompt may read of the interaction under way.
int32_t ToolHoverKindNow();
// True while the armed tool has taken no press yet.
bool ToolAwaitsFirstPress();
GObj* ToolProvisionalPoint();

// The applied custom tool (tool 16) is applied given by given by the custom
// tools' own interaction; the machine arms it, hands it the presses and ends
// it through these routines, which the custom tools install.
struct AppliedToolRoutines {
  bool (*arm)() = nullptr;                      // false: the tool cannot be applied
  int32_t (*press)(SketchPoint at) = nullptr;   // 0 or 203 go on; anything else refuses the press
  GObj* (*objectAt)(SketchPoint at) = nullptr;  // the object a press there would take, offered on hover
  // The given asked for next, its genus and whether a press places a point
  // for it (a point, or a path drawn by its points); -1 when none.
  int32_t (*nextGiven)(int32_t* genus, bool* placesPoint) = nullptr;
  int32_t (*supplyPoint)(GObj* point, bool existed) = nullptr;  // a point made on a path or crossing
  void (*nameProvisional)(GObj* point) = nullptr;               // the provisional point shows the given's name
  // The points clicked so far for a given drawn by its points, and the
  // construction that builds it once one more point is there; 0 when none.
  int32_t (*drawnSoFar)(std::vector<GObj*>& points) = nullptr;
  void (*finish)() = nullptr;
};
void SetAppliedToolRoutines(const AppliedToolRoutines& routines);

// Installs the stop routine of the construction activity.
void InstallConstructionToolMachine();
// Forgets an interaction without touching its objects (their sketch is gone).
void ResetConstructionToolMachine();

}  // namespace vgp
