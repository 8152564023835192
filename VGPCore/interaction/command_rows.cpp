// The rows of the command table and the maps that lead to them.

#include "VGPCore/interaction/command_table.h"

#include <array>

namespace vgp {

namespace {

// parameter, update group, state handler, flags, reserved; the comment names
// the command.
constexpr std::array<CommandRecord, kCommandRowCount> kRows = {{
    {576, 1, 1, 0, 0},  // 0 Point On Object (on a path, polygon boundary or circle)
    {120, 1, 1, 0, 0},  // 1 Midpoint
    {446, 1, 1, 0, 0},  // 2 Intersection
    {312, 1, 1, 0, 0},  // 3 Segment
    {60, 1, 1, 0, 0},   // 4 Parallel Line
    {0, 1, 1, 0, 0},    // 5 Perpendicular Line
    {266, 1, 1, 0, 0},  // 6 Angle Bisector
    {158, 1, 1, 0, 0},  // 7 Circle By Centre+Point
    {176, 1, 1, 0, 0},  // 8 Circle By Centre+Radius
    {346, 1, 1, 0, 0},  // 9 Interior (polygon, circle, arc)
    {675, 1, 1, 0, 0},  // 10 Translate…
    {693, 1, 1, 0, 0},  // 11 Rotate…
    {711, 1, 1, 0, 0},  // 12 Dilate…
    {729, 1, 1, 0, 0},  // 13 Reflect
    {747, 1, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu,
     0},  // 14 Mark (centre, mirror, angle, ratio, vector, distance)
    {PackedCommandParameter(46, 6), 0, 0, command_flag::kNoReserveCheck, 0},      // 15 Quit
    {PackedCommandParameter(47, 7), 0, 0, 0, 0},                                  // 16 Open…
    {PackedCommandParameter(48, 8), 0, 0, 0, 0},                                  // 17 Coursewire link…
    {PackedCommandParameter(49, 8), 0, 0, 0, 0},                                  // 18 Swapyard…
    {0, 4, 14, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu, 0},  // 19 Save
    {0, 3, 15, command_flag::kNoReserveCheck, 0},  // 20 Save As… (Shift: Save As Web Page…)
    {913, 1, 1, 0, 0},                             // 21 Locus
    {1019, 1, 1, command_flag::kObjectMenu, 0},    // 22 Hide Objects
    {0, 12, 9, command_flag::kBlankAreaMenu, 0},   // 23 Show All Hidden
    {PackedCommandParameter(67, 13), 0, 0, 0, 0},  // 24 New Sketch
    {0, 6, 2, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit,
     0},  // 25 Undo (Shift: Undo All)
    {1, 6, 2, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit,
     0},                                                // 26 Redo (Shift: Redo All)
    {0, 7, 3, command_flag::kObjectMenu, 0},            // 27 Split/Merge (Shift: Merge Text To Point)
    {1039, 7, 1, command_flag::kMarksFromArgument, 0},  // 28 Animate / Pause / Resume
    {1083, 1, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu | command_flag::kRunsWhileBusy,
     0},  // 29 Trace
    {3316, 8, 1, command_flag::kNoReserveCheck | command_flag::kMarksFromArgument | command_flag::kRunsWhileBusy,
     0},  // 30 Increase Speed
    {3352, 8, 1, command_flag::kNoReserveCheck | command_flag::kMarksFromArgument | command_flag::kRunsWhileBusy,
     0},                                         // 31 Decrease Speed
    {1167, 1, 1, command_flag::kObjectMenu, 0},  // 32 Delete
    {PackedCommandParameter(87, 22), 0, 0,
     command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit, 0},  // 33 About
    {1187, 1, 1, command_flag::kObjectMenu, 0},                                                        // 34 Length
    {1225, 1, 1, command_flag::kObjectMenu, 0},                                                        // 35 Distance
    {1305, 1, 1, command_flag::kObjectMenu, 0},                                                        // 36 Perimeter
    {1347, 1, 1, command_flag::kObjectMenu, 0},         // 37 Circumference
    {1389, 1, 1, command_flag::kObjectMenu, 0},         // 38 Angle
    {1463, 1, 1, command_flag::kObjectMenu, 0},         // 39 Area
    {1507, 1, 1, command_flag::kObjectMenu, 0},         // 40 Arc Angle
    {1583, 1, 1, command_flag::kObjectMenu, 0},         // 41 Arc Length
    {1657, 1, 1, command_flag::kObjectMenu, 0},         // 42 Slope
    {1681, 1, 1, command_flag::kObjectMenu, 0},         // 43 Radius
    {1725, 1, 1, 0, 0},                                 // 44 Ratio
    {1763, 1, 1, command_flag::kMarksFromArgument, 0},  // 45 Calculate…
    {1771, 7, 1, command_flag::kObjectMenu, 0},         // 46 Coordinates
    {1885, 1, 1, command_flag::kObjectMenu, 0},         // 47 Equation
    {0, 10, 6, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit,
     0},                                                                         // 48 Select All (by current tool)
    {1927, 1, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 49 Select Parents
    {1945, 1, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 50 Select Children
    {1963, 7, 1, 0, 0},                                                          // 51 Hide/Show button
    {1999, 1, 1, 0, 0},                                                          // 52 Animation button…
    {2041, 1, 1, 0, 0},                                                          // 53 Movement button…
    {PackedCommandParameter(195, 25), 2, 13, 0, 0},                              // 54 Link button…
    {2086, 1, 1, 0, 0},                                                          // 55 Scroll button…
    {4134, 1, 1, 0, 0},                                                          // 56 Sound button
    {2110, 1, 1, 0, 0},  // 57 Define Origin / Unit Circle / Unit Distance / Coordinate System
    {2238, 1, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 58 Mark Coordinate System
    {0, 12, 8, command_flag::kBlankAreaMenu, 0},  // 59 Show/Hide Grid (Shift: coordinate system)
    {0, 11, 11, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kRunsWhileBusy,
     0},                                                // 60 Snap Points
    {2361, 1, 1, command_flag::kMarksFromArgument, 0},  // 61 Plot Points…
    {2339, 1, 1, command_flag::kObjectMenu, 0},         // 62 Plot Table Data…
    {2267, 1, 1, command_flag::kMarksFromArgument, 0},  // 63 Plot Point On…
    {2403, 1, 1, command_flag::kMarksFromArgument, 0},  // 64 Plot Function / Plot New Function…
    {0, 11, 7, command_flag::kBlankAreaMenu, 0},        // 65 Polar Grid
    {0, 11, 7, command_flag::kBlankAreaMenu, 0},        // 66 Square Grid
    {0, 11, 7, command_flag::kBlankAreaMenu, 0},        // 67 Rectangular Grid
    {0, 11, 7, command_flag::kBlankAreaMenu, 0},        // 68 Trigonometric Axes
    {2453, 1, 1, 0, 0},                                 // 69 Line
    {2487, 1, 1, 0, 0},                                 // 70 Ray
    {0, 13, 10, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kRunsWhileBusy,
     0},  // 71 Erase Traces
    {3388, 7, 1, command_flag::kNoReserveCheck | command_flag::kMarksFromArgument | command_flag::kRunsWhileBusy,
     0},  // 72 Stop Animation / Stop All Motions (Shift: Stop All Sketches)
    {2521, 1, 1, command_flag::kObjectMenu | command_flag::kRunsWhileBusy, 0},  // 73 Show/Hide Labels
    {2581, 1, 1, command_flag::kObjectMenu, 0},                                 // 74 Mark Centre
    {2601, 1, 1, command_flag::kObjectMenu, 0},                                 // 75 Mark Mirror
    {2621, 1, 1, command_flag::kObjectMenu, 0},                                 // 76 Mark Angle
    {2689, 1, 1, command_flag::kObjectMenu, 0},                                 // 77 Mark Ratio
    {2739, 1, 1, command_flag::kObjectMenu, 0},                                 // 78 Mark Distance
    {2761, 1, 1, command_flag::kObjectMenu, 0},                                 // 79 Mark Vector
    {0, 3, 17, command_flag::kBlankAreaMenu, 0},                                // 80 Preferences…
    {2945, 1, 1, command_flag::kObjectMenu, 0},                                 // 81 Properties…
    {0, 9, 5,
     command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kRunsWhileBusy |
         command_flag::kKeepsTextEdit,
     0},                                         // 82 Show/Hide Toolbox
    {2781, 1, 1, command_flag::kObjectMenu, 0},  // 83 Abscissa (x) / Polar Distance (r)
    {2863, 1, 1, command_flag::kObjectMenu, 0},  // 84 Ordinate (y) / Polar Direction (θ)
    {3005, 1, 1, command_flag::kObjectMenu, 0},  // 85 Length/Distance
    {3113, 1, 1, command_flag::kObjectMenu, 0},  // 86 Perimeter/Circumference
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 87 Line style: Dotted
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 88 Line style: Dashed
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 89 Line style: Solid
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 90 Line width: Extra Thin
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 91 Line width: Thin
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 92 Line width: Medium
    {3212, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 93 Line width: Thick
    {3220, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 94 Point size: Smallest
    {3220, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 95 Point size: Small
    {3220, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 96 Point size: Medium
    {3220, 7, 1, command_flag::kNoReserveCheck | command_flag::kObjectMenu, 0},  // 97 Point size: Largest
    {2965, 14, 1, command_flag::kObjectMenu | command_flag::kKeepsTextEdit, 0},  // 98 Text Style…
    {0, 15, 12,
     command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kRunsWhileBusy |
         command_flag::kKeepsTextEdit,
     0},                                                                          // 99 Show/Hide Text Toolbar
    {3154, 1, 1, 0, 0},                                                           // 100 Angle/Arc Angle
    {0, 4, 16, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu, 0},  // 101 Close
    {2017, 1, 1, 0, 0},                                                         // 102 Presentation (sequence) button…
    {3228, 1, 1, 0, 0},                                                         // 103 Parameter…
    {3268, 7, 1, command_flag::kObjectMenu | command_flag::kKeepsTextEdit, 0},  // 104 Other Colour…
    {3436, 8, 1, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu, 0},  // 105 Show/Hide Motion Controller
    {3308, 1, 1, command_flag::kMarksFromArgument, 0},                              // 106 New Function…
    {PackedCommandParameter(213, 42), 2, 13, command_flag::kBlankAreaMenu, 0},      // 107 Document Options…
    {PackedCommandParameter(214, 59), 2, 13, 0, 0},                                 // 108 Page Setup…
    {PackedCommandParameter(215, 58), 2, 13, 0, 0},                                 // 109 Print Preview…
    {PackedCommandParameter(216, 57), 2, 13, command_flag::kBlankAreaMenu, 0},      // 110 Print…
    {3488, 14, 1, command_flag::kKeepsTextEdit, 0},                                 // 111 Cut
    {3520, 14, 1, command_flag::kKeepsTextEdit, 0},                                 // 112 Copy
    {0, 5, 18, command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit, 0},     // 113 Paste
    {3456, 14, 1, command_flag::kKeepsTextEdit, 0},                                 // 114 Clear
    {3590, 1, 1, 0, 0},                                                             // 115 Arc On Circle
    {3632, 1, 1, 0, 0},                                                             // 116 Arc Through 3 Points
    {3552, 1, 1, command_flag::kObjectMenu, 0},                                     // 117 Derivative
    {3824, 7, 1, 0, 0},                          // 118 Iterate… / Iterate To Depth… / Terminal Point
    {3656, 1, 1, command_flag::kObjectMenu, 0},  // 119 Edit Calculation / Function / Parameter…
    {3764, 1, 1, command_flag::kObjectMenu, 0},  // 120 Coordinate Distance
    {3786, 1, 1, command_flag::kObjectMenu, 0},  // 121 Slope (coordinates)
    {PackedCommandParameter(250, 60), 2, 13, command_flag::kBlankAreaMenu, 0},  // 122 New Parameter…
    {4022, 7, 1, command_flag::kObjectMenu, 0},                                 // 123 Label… / Reset Next Label…
    {3950, 1, 1, 0, 0},                                                         // 124 Tabulate
    {3976, 1, 1, command_flag::kObjectMenu, 0},                                 // 125 Add Table Data…
    {3998, 1, 1, command_flag::kObjectMenu, 0},                                 // 126 Remove Table Data…
    {4058, 7, 1, command_flag::kObjectMenu, 0},                                 // 127 Value Of Point
    {0, 1, 19, command_flag::kObjectMenu, 0},                                   // 128 Bring To Front
    {1, 1, 19, command_flag::kObjectMenu, 0},                                   // 129 Send To Back
    {4250, 1, 1, command_flag::kObjectMenu, 0},                                 // 130 Increase Parameter
    {4272, 1, 1, command_flag::kObjectMenu, 0},                                 // 131 Decrease Parameter
    {4214, 1, 1, command_flag::kObjectMenu, 0},                                 // 132 Increase Resolution
    {4232, 1, 1, command_flag::kObjectMenu, 0},                                 // 133 Decrease Resolution
    {3904, 1, 1, command_flag::kObjectMenu, 0},                                 // 134 Increase Iterations
    {3927, 1, 1, command_flag::kObjectMenu, 0},                                 // 135 Decrease Iterations
    {4294, 1, 1, command_flag::kBlankAreaMenu, 0},                              // 136 Create Custom Transformation…
    {0, 16, 21, command_flag::kBlankAreaMenu, 0},                               // 137 Edit Custom Transformation…
    {4352, 1, 1, 0, 0},                                                         // 138 Custom transformations submenu
    {3740, 1, 1, command_flag::kObjectMenu, 0},                                 // 139 Crop Picture To Polygon
    {0, 1, 20, command_flag::kObjectMenu, 0},                                   // 140 Arrowhead: line shape
    {1, 1, 20, command_flag::kObjectMenu, 0},                                   // 141 Arrowhead: arrow shape
    {2, 1, 20, command_flag::kObjectMenu, 0},                                   // 142 Arrowhead: hollow
    {3, 1, 20, command_flag::kObjectMenu, 0},                                   // 143 Arrowhead: filled
    {4, 1, 20, command_flag::kObjectMenu, 0},                                   // 144 Arrowhead: at end
    {5, 1, 20, command_flag::kObjectMenu, 0},                                   // 145 Arrowhead: at start
    {4370, 1, 1, command_flag::kObjectMenu, 0},                                 // 146 Define Drawing Function
    {PackedCommandParameter(277, 79), 2, 13, command_flag::kBlankAreaMenu, 0},  // 147 Plot Parametric Curve…
    {0, 11, 7, command_flag::kBlankAreaMenu, 0},                                // 148 Grid Points
}};

// Menu command number -> row; 149 marks numbers that are not commands.
constexpr std::array<uint8_t, kMenuCommandCount> kMenuCommandRows = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,   // 0..15
    16,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,   // 16..31
    34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,   // 32..47
    50,  51,  52,  53,  54,  55,  57,  58,  59,  60,  61,  64,  65,  66,  67,  69,   // 48..63
    70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,   // 64..79
    86,  88,  91,  92,  149, 149, 149, 98,  100, 101, 102, 103, 105, 106, 107, 108,  // 80..95
    109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 104, 119, 99,  120, 121, 122,  // 96..111
    124, 125, 126, 123, 68,  127, 56,  128, 129, 130, 131, 132, 133, 134, 135, 89,   // 112..127
    87,  93,  90,  94,  95,  96,  97,  136, 137, 138, 139, 17,  146, 63,  62,  147,  // 128..143
    148, 18,                                                                         // 144..145
};

struct ActionCodeRow {
  int32_t code;
  int32_t row;
};
// Help opens the help index (the "no command" row); find has no command.
constexpr std::array<ActionCodeRow, 11> kActionCodeRows = {{
    {27, kNoCommandRow},  // help
    {29, 24},             // new
    {30, 16},             // open
    {31, 101},            // close
    {32, 19},             // save
    {33, 110},            // print
    {34, kUndoCommandRow},
    {35, kRedoCommandRow},
    {36, 112},  // copy
    {37, 111},  // cut
    {38, 113},  // paste
}};

}  // namespace

std::span<const CommandRecord, kCommandRowCount> CommandTable() { return kRows; }

const CommandRecord* CommandRowAt(int32_t row) {
  if (row < 0 || row >= kCommandRowCount) return nullptr;
  return &kRows[static_cast<size_t>(row)];
}

int32_t MapMenuCommandToRow(int32_t n) {
  if (n < 0 || n >= kMenuCommandCount) return kNoCommandRow;
  return kMenuCommandRows[static_cast<size_t>(n)];
}

int32_t MapActionCodeToRow(int32_t code) {
  for (const ActionCodeRow& entry : kActionCodeRows) {
    if (entry.code == code) return entry.row;
  }
  return -1;
}

}  // namespace vgp
