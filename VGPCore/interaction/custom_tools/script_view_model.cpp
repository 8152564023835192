// The script view's reads and changes of the current script.

#include "VGPCore/interaction/custom_tools/script_view_model.h"

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_scope.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/step_caption.h"

namespace vgp {

namespace {

// The index is a look from ScriptObjectLook and the value is its slot in GObj::style: line weight
// (1) is kept in style[0], dash style (2) in style[1]. The array has no bounds check of its own,
// so both users test the look's range first.
constexpr int32_t kStyleFieldOfLook[] = {2, 0, 1};  // point shape, thickness, line style

int32_t GivenCountOf(const Sketch* tool) { return tool ? tool->toolDefinition.pairCount : 0; }

// The rule between the two groups of givens is dotted; the one before the
// steps is solid.
int32_t RuleType(int32_t line) {
  return line == Script().headerLines - 1 ? kScriptLineSolidRule : kScriptLineDottedRule;
}

// Builds a new tree that passes to the caller. A null result means the line has no text, or its
// object is gone.
MfsNode* LineTree(const ScriptLine& described) {
  switch (described.kind) {
    case kLineAssumedHeading:
    case kLineRequiredHeading:
    case kLineStepsHeading:
      return CreateStringListTextNode(kScriptStepList, described.kind);
    case kLineGiven: {
      // A given reads as what the user supplies: its number, its type and
      // label ("1. 点 A"), not as the free placeholder that stands for it.
      if (!described.object) return nullptr;
      ToolSketchScope scope(Script().script);
      StepCaptionInput input;
      // givenIndex counts from 0, the numbers shown count from 1.
      input.stepNumber = described.givenIndex + 1;
      input.prepared = BuildObjectNameCaption(described.object, nullptr, 0, false);
      return ParseObjectTemplate(described.object, u"<H<%#><%$>>", nullptr, &input);
    }
    case kLineAssumedSystem:
    case kLineStep: {
      if (!described.object) return nullptr;
      ToolSketchScope scope(Script().script);
      StepCaptionInput input;
      const int32_t index = described.object->givenIndex;
      const int32_t givens = GivenCountOf(Script().script);
      // Step numbers start again at 1 after the givens: with three givens, the object at index 3
      // is step 3 - 3 + 1 = 1. An assumed system is numbered among the givens, by its line's
      // index.
      input.stepNumber = described.kind == kLineStep ? index - givens + 1 : described.givenIndex + 1;
      return BuildStepCaption(described.object, nullptr, &input);
    }
    default:
      return nullptr;
  }
}

// The pointer is dropped before the early return, so no highlight stays remembered even when there
// is no target sketch in which to clear the flag.
void ClearLineHighlight(ScriptState& st) {
  GObj* old = st.lineHighlight;
  st.lineHighlight = nullptr;
  if (!old || !st.target) return;
  ToolSketchScope scope(st.target);
  SetObjectDrawFlag(old, kDrawFlagHighlighted, false);
}

}  // namespace

ScriptLineDisplay GetScriptLineDisplay(int32_t line, bool withTree) {
  ScriptLineDisplay out;
  const ScriptLine described = DescribeScriptLine(line);
  out.object = described.object;
  out.progressMark = described.state == 1 ? kProgressNext : (described.state == 2 ? kProgressDone : kProgressNone);
  if (described.kind == kLineEmpty) {
    // An empty line is drawn as a rule only inside the script's range. Without a script, or for a
    // number outside 1 to lineCount, the result stays a text line with no tree.
    out.lineType = Script().script && line >= 1 && line <= Script().lineCount ? RuleType(line) : kScriptLineText;
    return out;
  }
  if (withTree) out.tree = LineTree(described);
  return out;
}

int32_t GetScriptPrompt(std::u16string& text) {
  bool canApply = false;
  // The text is asked for in both cases, because the same call decides whether the step buttons
  // replace it.
  text = GetScriptStatusText(&canApply);
  if (canApply) text.clear();
  return canApply ? 1 : 0;
}

bool HighlightScriptObject(GObj* toolObject) {
  ScriptState& st = Script();
  // Comes before the checks, so a press that highlights nothing still removes the previous
  // highlight.
  ClearLineHighlight(st);
  if (st.state != kScriptPlaying || !toolObject || !st.target || !st.play.mapping) return false;
  // A tool object's givenIndex is also its slot in the mapping. With playPosition 4, slots 0 to 3
  // can be highlighted and slot 4 is the step still to come.
  const int32_t slot = toolObject->givenIndex;
  // Only givens and the steps played so far have an object in the sketch.
  if (slot < 0 || slot >= st.play.slotCount || slot >= st.playPosition) return false;
  GObj* mapped = st.play.mapping[slot].object;
  if (!mapped) return false;
  ToolSketchScope scope(st.target);
  SetObjectDrawFlag(mapped, kDrawFlagHighlighted, true);
  // Kept so that the next press or StopScriptPlayback can take the flag off again;
  // OnPlaybackObjectChange forgets it when the object is deleted.
  st.lineHighlight = mapped;
  return true;
}

bool MoveScriptGiven(GObj* given, GObj* target, int32_t* lineCount) {
  if (ActivityRunning(activity::kConstruction)) StopActivity(activity::kConstruction);
  return ReorderScriptGivens(given, target, lineCount);
}

void OpenScriptObjectProperties(GObj* object) {
  Sketch* tool = Script().script;
  // Tested before the construction is stopped, so a call with nothing to show leaves it running.
  if (!object || !tool) return;
  if (ActivityRunning(activity::kConstruction)) StopActivity(activity::kConstruction);
  ToolSketchScope scope(tool);
  ShowObjectProperties(false, object, 0, nullptr);
}

uint32_t ScriptObjectStyleBits(GObj* object) {
  Sketch* tool = Script().script;
  if (!object || !tool) return 0;
  // Givens hold the indices below the given count: with two givens, 0 and 1 offer no looks and
  // index 2 is the first step.
  if (object->givenIndex >= 0 && object->givenIndex < GivenCountOf(tool)) return 0;
  ToolSketchScope scope(tool);
  // The mask keeps the five looks the context menu knows and drops any other trait bits.
  return ObjectStyleTraits(object) & 0x1F;
}

std::u16string ScriptObjectTitle(GObj* object) {
  if (!object) return {};
  ToolSketchScope scope(Script().script);
  // The first call has no buffer and only measures; the second fills a string of that length. Both
  // must use the same arguments and run in the same sketch scope, or the length would not fit the
  // text.
  const size_t length = GetKindAndLabelText(nullptr, object, 0, kLabelLevelComposed, 0, false);
  std::u16string text(length, u'\0');
  GetKindAndLabelText(text.data(), object, 0, kLabelLevelComposed, length, false);
  return text;
}

int32_t ScriptObjectLook(const GObj* object, int32_t look) {
  // A null object or unknown look reads as 0, which is also what a stored 0 gives.
  if (!object || look < kLookPointStyle || look > kLookDashStyle) return 0;
  return object->style[kStyleFieldOfLook[look]];
}

// Writes the field and nothing else: no undo record, recompute or redraw happens here. The result
// tells whether the value changed; a null object or unknown look also gives false.
bool SetScriptObjectLook(GObj* object, int32_t look, int32_t value) {
  if (!object || look < kLookPointStyle || look > kLookDashStyle) return false;
  int32_t& field = object->style[kStyleFieldOfLook[look]];
  if (field == value) return false;
  field = value;
  return true;
}

bool SetScriptObjectColour(GObj* object, uint32_t colour) {
  // Only the low 24 bits count. A stored 0x0000FF and a requested 0xFF0000FF are the same colour,
  // so nothing is written.
  if (!object || (object->color & 0xFFFFFF) == (colour & 0xFFFFFF)) return false;
  object->color = colour & 0xFFFFFF;
  return true;
}

void ToggleScriptObjectTrace(GObj* object) {
  if (object) object->traced = object->traced ? 0 : 1;
}

}  // namespace vgp
