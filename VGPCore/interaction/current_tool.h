#pragma once
// The program's current tool. It persists across documents; choosing one
// first stops what a tool change ends (pop-ups, a construction-tool
// operation, a text edit, marker ink, touch contacts) and marks the Select
// All command, whose text follows the tool, for evaluation.

#include <cstdint>

namespace vgp {

enum ToolId : int32_t {
  kNoTool = 0,
  kMoveArrowTool = 1,
  kRotateArrowTool = 2,
  kDilateArrowTool = 3,
  kPointTool = 4,
  kCompassTool = 5,
  kSegmentTool = 6,
  kRayTool = 7,
  kLineTool = 8,
  kPolygonEdgesTool = 9,
  kPolygonWithEdgesTool = 10,
  kPolygonTool = 11,
  kInformationTool = 12,
  kTextTool = 13,
  kCustomToolsTool = 14,
  kAppliedCustomTool = 16,
  kMarkerTool = 17,
};

inline constexpr int32_t kSelectAllCommandGroup = 10;

ToolId CurrentTool();
// Makes the tool current; false for an id that is no tool (nothing changes).
bool SelectTool(int32_t tool);
// The tool-table entry of the applied custom tool while tool 16 is current.
void* AppliedCustomToolEntry();
bool SelectAppliedCustomTool(void* toolEntry);

// The arrow tool's mode as the trackers read it at a press: 1 rotates, 2
// dilates, 0 moves.
int32_t GetArrowToolMode();

// Back to the move arrow without stopping anything (tests, start-up).
void ResetCurrentTool();

}  // namespace vgp
