#pragma once
// Applying a custom tool to the selection of the front sketch: the match of
// the selection to the givens, the assumed givens found by label or as the
// coordinate system, one undo record for every application, and the dialog
// that names the givens that could not be found.

#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"

namespace vgp {

struct Sketch;

// The match of a selection to a tool's givens.
struct GivenMatch {
  std::vector<GObj*> matched;  // in given order; an assumed given's slot is null
  int32_t repeatedGiven = -1;
  std::vector<GObj*> extras;  // objects that repeat the application, in selection order
};

// n >= 1 applications when the current sketch's selection matches the tool's
// givens (every given matched; extra objects all fit one given), else 0.
int32_t MatchSelectionToToolGivens(const Sketch* tool, GivenMatch* match);

// The tool's title, with " (nx)" for several applications; at most 255 units.
std::u16string ToolTitleText(const Sketch* tool, int32_t count);

// Maps the assumed givens that are not mapped yet: by label, and the
// coordinate-system givens to the sketch's coordinate system (created when
// missing). Answers the number mapped; unmatched receives those not found.
int32_t AutoMatchGivens(ToolApplication& context, int32_t* unmatched, bool stopOnUnmatched);

// The object of the current sketch that carries the given's label, of a
// genus below the given one: the visible one with its label shown first,
// else the best by label shown (2) and visible (1), the newest on ties.
GObj* FindGivenByLabel(const GObj* given, int32_t genus);

// What the missing-givens dialog (dialog kind 20) is handed.
struct MissingGivensRecord {
  std::u16string message;  // the styled message printed as plain text
  int32_t missingCount = 0;
};
// Shows which assumed givens found no object.
void ShowMissingGivens(const Sketch* tool, const ToolMapping* mapping);

struct ToolResultPair {
  GObj* object = nullptr;
  uint16_t flags = 0;
};
// One undo record for what the applications built: new objects (section 1),
// objects shown again (8) and reused ones (26), each in construction order.
// Reused objects alone record nothing.
void RecordToolApplicationUndo(const std::vector<ToolResultPair>& pairs, std::u16string_view title);

// Applies the tool to the selection of the current sketch once per match.
// 0, the match failed (0 and nothing done), 206 an assumed given not found,
// 101/100 memory, or the first copy error (what was built stays).
int32_t Tool_Apply(Sketch* tool);

// Cuts a label to at most 81 units without splitting a character.
std::u16string_view CutLabelForLookup(std::u16string_view label);

}  // namespace vgp
