#pragma once
// What the script view reads and changes through the script model: each
// line as it is drawn (its styled text, rule or mark), the prompt or the
// step buttons, the object in the sketch that a pressed line stands for,
// moving givens, and the properties and looks of a tool's objects.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

enum ScriptLineType : int32_t {
  kScriptLineText = 0,
  kScriptLineDottedRule = 1,  // between the two groups of givens
  kScriptLineSolidRule = 2,   // before the steps
};

enum ScriptProgressMark : int32_t {
  kProgressNone = 0,
  kProgressNext = 1,  // the line that comes next while the tool is applied or played
  kProgressDone = 2,  // a line already matched or played
};

struct ScriptLineDisplay {
  MfsNode* tree = nullptr;  // the caller frees it; none for rules or when not asked
  int32_t lineType = kScriptLineText;
  int32_t progressMark = kProgressNone;
  GObj* object = nullptr;  // the tool's object behind a given or step line
};

// Line n (from 1) of the current script; with withTree its styled text is
// built (headings plain, givens and steps numbered captions read in the
// tool's own sketch).
ScriptLineDisplay GetScriptLineDisplay(int32_t line, bool withTree);
// 0 with the prompt to show (empty without a front sketch), or nonzero when
// the step buttons show instead: a playback runs, or every given is matched
// and steps remain.
int32_t GetScriptPrompt(std::u16string& text);
// Clears the previous highlight; during a stepwise playback highlights the
// object of the target sketch that stands for the tool's object. True when
// something is highlighted.
bool HighlightScriptObject(GObj* toolObject);
// Moves a given one place toward the target given; a running construction
// is ended first. False when nothing moved.
bool MoveScriptGiven(GObj* given, GObj* target, int32_t* lineCount);
// Ends a running construction and opens the properties of the tool's object
// with the tool's sketch current.
void OpenScriptObjectProperties(GObj* object);

// The looks the context menu offers for a tool's object (0x10 point style,
// 0x08 line weight, 0x04 dash style, 0x02 colour, 0x01 trace); none for the
// tool's givens.
uint32_t ScriptObjectStyleBits(GObj* object);
// The object's kind and label, read in the tool's sketch.
std::u16string ScriptObjectTitle(GObj* object);

enum ScriptObjectLook : int32_t {
  kLookPointStyle = 0,
  kLookLineWeight = 1,
  kLookDashStyle = 2,  // 0 dotted, 1 dashed, 2 solid
};
int32_t ScriptObjectLook(const GObj* object, int32_t look);
// Sets a look; false (nothing changes) when it already has the value.
bool SetScriptObjectLook(GObj* object, int32_t look, int32_t value);
// Sets the colour (red in the low byte); false when it already has it.
bool SetScriptObjectColour(GObj* object, uint32_t colour);
void ToggleScriptObjectTrace(GObj* object);

}  // namespace vgp
