#pragma once
// The script of a tool as the script view shows it: the current script, its
// lines (headings, givens, steps), the matching of the front sketch's
// selection against its givens, the status prompt, and reordering givens.
// Playback is in script_playback.h.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct CoreDocument;
struct Sketch;

// Line kinds: the headings (152 assumed, 153 required, 154 steps), a given
// (155, or 156 for an assumed coordinate system), an empty line (0), a step.
inline constexpr int32_t kLineAssumedHeading = 152;
inline constexpr int32_t kLineRequiredHeading = 153;
inline constexpr int32_t kLineStepsHeading = 154;
inline constexpr int32_t kLineGiven = 155;
inline constexpr int32_t kLineAssumedSystem = 156;
inline constexpr int32_t kLineStep = 179;
inline constexpr int32_t kLineEmpty = 0;

// Makes the tool sketch (may be null) the script shown.
void SetCurrentScript(CoreDocument* owner, Sketch* sketch);
Sketch* CurrentScript();
CoreDocument* GetScriptOwner();
// The view's title for the current script: "^A 的脚本" with the name (or the
// tool's title), else "脚本视图".
void UpdateScriptViewTitle(Sketch* sketch, const char16_t* name);
// The comment field's text becomes the tool's text, unless it is the default.
void SaveScriptText(std::u16string_view fieldText);
// Recounts the lines after the current script changed.
void RefreshScriptSteps(GObj* object, bool markModified);
void MarkScriptModified();

struct ScriptLine {
  int32_t kind = kLineEmpty;
  int32_t givenIndex = -1;  // the given of a given line, else -1
  int32_t state = 0;        // 1 current, 2 done
  GObj* object = nullptr;   // the given or step object of the tool
  std::u16string text;      // the heading's text (steps and givens are described by the view)
};
// Line n (from 1) of the current script.
ScriptLine DescribeScriptLine(int32_t line);
// The given index of a line, and whether it may be dragged onto another.
int32_t QueryScriptLineStep(int32_t line, bool* mayReorder);
int32_t LineOfScriptObject(const GObj* object);

// Matches the front sketch's selection against the givens (state 2).
void RefreshGivenMatch();
// The front sketch's selection is what a tool left (made from it, or made by
// it): it is matched as if nothing were selected until the user changes it,
// and the match is refreshed.
void SettleGivenMatch();
// The construction-tool machine collects given index (or has them all, -1).
void SetScriptStep(int32_t givenIndex, bool mayConstruct);
// The prompt of the script view's status line; can apply when the tool can be
// played now.
std::u16string GetScriptStatusText(bool* canApply);
// Moves given a one place toward given b (both objects of the current
// script); false when they are not two givens of it.
bool ReorderScriptGivens(GObj* a, GObj* b, int32_t* lineCount);
// One step larger (true) or smaller; false at the limit.
bool AdjustScriptTextSize(bool larger);

}  // namespace vgp
