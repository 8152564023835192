// The script model of the current tool.

#include "VGPCore/interaction/custom_tools/script_model.h"

#include <algorithm>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Presents the current tool as numbered lines, givens first and steps after them, and follows how
// far the user has filled the givens. The state lives in one ScriptState, reached through
// Script(): SetCurrentScript puts a tool in it, and RefreshGivenMatch, SetScriptStep and playback
// then work on its progress. Line contents are not stored; CountLines computes the totals and
// DescribeScriptLine derives each line from them, so CountLines must run after the givens or steps
// change and before the view is refilled.
constexpr int kScriptList = 13;
constexpr int kDefaultDocumentText = 160;
constexpr int kDefaultFolderText = 161;
constexpr int kPlainTitle = 162;
constexpr int kNamedTitle = 163;
constexpr int kPromptClick = 164;
constexpr int kPromptClickOrConstruct = 165;
constexpr int kPromptFirst = 166;
constexpr int kPromptMismatch = 167;
constexpr int kPromptNext = 168;
constexpr int kRequiredWord = 169;
constexpr int kAssumedWord = 170;
constexpr int32_t kToolFolderChangesLost = 151;
constexpr int32_t kToolsCommandGroup = 4;
constexpr size_t kPromptCapacity = 512;

// The pairs hold the givens alone, while the array named givens holds the tool's objects, of which
// those from index pairCount on are the steps. A missing script counts as empty.
int32_t GivenCount(const Sketch* s) { return s ? s->toolDefinition.pairCount : 0; }
int32_t ObjectCount(const Sketch* s) { return s ? s->toolDefinition.givenCount : 0; }
GObj* GivenAt(const Sketch* s, int32_t i) {
  return s && i >= 0 && i < GivenCount(s) ? s->toolDefinition.genusPairs[i].object : nullptr;
}
int32_t GivenGenus(const Sketch* s, int32_t i) {
  return s && i >= 0 && i < GivenCount(s) ? s->toolDefinition.genusPairs[i].genus : 0;
}

// The number of assumed givens; they come first.
int32_t AssumedCount(const Sketch* s) {
  // Only the unbroken run of marks at the start counts, so code that moves givens has to keep the
  // marked ones in front.
  int32_t n = 0;
  while (n < GivenCount(s) && IsAssumedGivenObject(GivenAt(s, n))) ++n;
  return n;
}

void CountLines(ScriptState& st) {
  const int32_t g = GivenCount(st.script);
  if (!st.script) {
    st.headerLines = 0;
    st.lineCount = 0;
    return;
  }
  const int32_t assumed = AssumedCount(st.script);
  const bool oneKind = assumed == 0 || assumed == g;
  // One group takes a heading, its g givens, an empty line and the steps heading, hence g + 3; two
  // groups add an empty line and a second heading. With 3 givens, 1 of them assumed, and 7
  // objects, there are 8 header lines and 7 - 3 + 8 = 12 lines in all.
  st.headerLines = g + (oneKind ? 3 : 5);
  st.lineCount = ObjectCount(st.script) - g + st.headerLines;
  st.widestLine = 0;
}

std::u16string ExpandList13(int item, const TemplateArgument* arguments, int32_t count) {
  const std::u16string pattern = GetListString(kScriptList, item);
  std::vector<char16_t> out(kPromptCapacity, 0);
  ExpandTemplateText(out.data(), arguments, pattern, count, out.size());
  return std::u16string(out.data());
}

// The chain from selectionHead is turned round, so the object at its end is the first that
// RefreshGivenMatch tries on the givens.
std::vector<GObj*> SelectionOldestFirst(const Sketch* sketch) {
  std::vector<GObj*> reversed;
  for (GObj* o = sketch->selectionHead; o; o = o->nextSelected) reversed.push_back(o);
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

ScriptState& Script() {
  static ScriptState state;
  return state;
}

Sketch* CurrentScript() { return Script().script; }
CoreDocument* GetScriptOwner() { return Script().script ? Script().owner : nullptr; }

void UpdateScriptViewTitle(Sketch* sketch, const char16_t* name) {
  ScriptState& st = Script();
  if (sketch != st.script) return;
  const char16_t* shown = name ? name : (sketch && sketch->title && sketch->title[0] ? sketch->title : nullptr);
  if (!shown) {
    st.title = GetListString(kScriptList, kPlainTitle);
  } else {
    TemplateArgument argument;
    argument.kind = TemplateArgument::kWideText;
    argument.wide = shown;
    st.title = ExpandList13(kNamedTitle, &argument, 1);
  }
  ScriptView().SetTitle(st.title);
}

// The default text counts as no comment. It is picked by owner, just as SetCurrentScript picks it
// to fill the field; if the two differed, the placeholder would be saved as a real comment.
void SaveScriptText(std::u16string_view fieldText) {
  Sketch* script = Script().script;
  if (!script) return;
  const std::u16string defaultText =
      GetListString(kScriptList, Script().owner ? kDefaultDocumentText : kDefaultFolderText);
  ToolDefinitionData& data = script->toolDefinition;
  const bool hadText = data.comment && data.comment[0];
  const std::u16string_view old = hadText ? std::u16string_view(data.comment) : std::u16string_view();
  if (fieldText == defaultText || fieldText.empty()) {
    if (!hadText) return;
    CoreFree(data.comment);
    data.comment = nullptr;
    MarkScriptModified();
    return;
  }
  if (hadText && old == fieldText) return;
  // The new buffer is filled before the old one is freed, so a failed allocation leaves the old
  // comment whole. The extra unit holds the final zero: 4 units of text take 10 bytes.
  auto* copy = static_cast<char16_t*>(CoreAlloc((fieldText.size() + 1) * sizeof(char16_t), kAllocNoReserves));
  if (!copy) return;
  std::copy(fieldText.begin(), fieldText.end(), copy);
  copy[fieldText.size()] = 0;
  CoreFree(data.comment);
  data.comment = copy;
  MarkScriptModified();
}

void SetCurrentScript(CoreDocument* owner, Sketch* sketch) {
  ScriptState& st = Script();
  if (sketch && sketch == st.script) {
    if (st.state == kScriptPlaying && st.target != FrontSketch()) StopScriptPlayback(false, false, false);
    return;
  }
  // What the user typed for the script that goes away stays with its tool.
  if (st.script && ScriptView().Exists()) SaveScriptText(ScriptView().CommentText());
  if (st.state == kScriptPlaying) StopScriptPlayback(false, false, false);
  // Cleared only after the old script's text was saved, since that saving may itself raise the
  // notice for the old script.
  st.toolFolderReported = false;
  // The lines read the steps' numbers from the tool's own numbering, which a
  // tool read from a file gets only here or when it is first applied.
  if (sketch) EnsureToolObjectsIndexed(sketch);
  st.script = sketch;
  st.owner = sketch ? owner : nullptr;
  st.state = kScriptMatching;
  st.currentGiven = -1;
  CountLines(st);
  if (!sketch) {
    st.title = GetListString(kScriptList, kPlainTitle);
    st.comment.clear();
    ScriptView().SetTitle(st.title);
    ScriptView().ShowScript(0, st.comment);
    ScriptView().UpdateStepControls();
    return;
  }
  const ToolDefinitionData& data = sketch->toolDefinition;
  st.comment = data.comment && data.comment[0]
                   ? std::u16string(data.comment)
                   : GetListString(kScriptList, owner ? kDefaultDocumentText : kDefaultFolderText);
  // Has to follow the assignment of st.script, because it ignores any other sketch.
  UpdateScriptViewTitle(sketch, nullptr);
  ScriptView().ShowScript(st.lineCount, st.comment);
  RefreshGivenMatch();
  ScriptView().UpdateStepControls();
}

void MarkScriptModified() {
  ScriptState& st = Script();
  if (!st.script) return;
  if (st.owner) {
    st.owner->modified = 1;
    if (st.owner == FrontDocument()) MarkCommandGroupDirty(kToolsCommandGroup);
    return;
  }
  if (!st.toolFolderReported) {
    // Set before the message and cleared only when the script changes, so repeated edits to a
    // tool-folder script warn once.
    st.toolFolderReported = true;
    Error_Show(kToolFolderChangesLost, false);
  }
}

void RefreshScriptSteps(GObj* object, bool markModified) {
  (void)object;
  CountLines(Script());
  if (markModified) MarkScriptModified();
  ScriptView().FillStepList(Script().lineCount);
  ScriptView().UpdateStepControls();
}

ScriptLine DescribeScriptLine(int32_t line) {
  ScriptState& st = Script();
  ScriptLine out;
  Sketch* s = st.script;
  if (!s || line < 1 || line > st.lineCount) return out;
  const int32_t g = GivenCount(s);
  const int32_t assumed = AssumedCount(s);
  const bool twoGroups = assumed > 0 && assumed < g;
  const auto givenLine = [&](int32_t index) {
    out.givenIndex = index;
    out.object = GivenAt(s, index);
    const bool system = IsAssumedGivenObject(out.object) && GivenGenus(s, index) == kCoordinateSystemGenus;
    out.kind = system ? kLineAssumedSystem : kLineGiven;
    if (st.state == kScriptCollecting) {
      // State 1 marks the given being asked for, 2 those before it and 0 those to come. A complete
      // match puts currentGiven at g, so each given then shows 2.
      out.state = index == st.currentGiven ? 1 : (index < st.currentGiven ? 2 : 0);
    } else if (st.state == kScriptMatching && st.currentGiven >= 0) {
      out.state = index == st.currentGiven ? 1 : (index < st.currentGiven ? 2 : 0);
    } else if (st.state == kScriptPlaying) {
      out.state = 2;  // every given was matched before playing began
    }
  };
  if (line == 1) {
    out.kind = assumed > 0 ? kLineAssumedHeading : kLineRequiredHeading;
  } else if (line <= 1 + (twoGroups ? assumed : g)) {
    givenLine(line - 2);
  } else if (twoGroups && line == assumed + 2) {
    out.kind = kLineEmpty;
  } else if (twoGroups && line == assumed + 3) {
    out.kind = kLineRequiredHeading;
  } else if (twoGroups && line <= assumed + 3 + (g - assumed)) {
    givenLine(assumed + (line - assumed - 4));
  } else if (line == st.headerLines - 1) {
    out.kind = kLineEmpty;
  } else if (line == st.headerLines) {
    out.kind = kLineStepsHeading;
  } else {
    const int32_t index = g + (line - st.headerLines - 1);
    out.kind = kLineStep;
    out.object = index < ObjectCount(s) ? s->toolDefinition.givens[index] : nullptr;
    if (st.state == kScriptPlaying) {
      out.state = index == st.playPosition ? 1 : (index < st.playPosition ? 2 : 0);
    }
  }
  if (out.kind == kLineAssumedHeading || out.kind == kLineRequiredHeading || out.kind == kLineStepsHeading) {
    // The heading kinds double as item numbers in string list 13, so their values must agree with
    // that list.
    out.text = GetListString(kScriptList, out.kind);
  }
  return out;
}

int32_t QueryScriptLineStep(int32_t line, bool* mayReorder) {
  const ScriptLine described = DescribeScriptLine(line);
  if (mayReorder) {
    *mayReorder = described.givenIndex >= 0 && GivenCount(Script().script) >= 2 && Script().state != kScriptCollecting;
  }
  return described.givenIndex;
}

int32_t LineOfScriptObject(const GObj* object) {
  const ScriptState& st = Script();
  for (int32_t line = 1; line <= st.lineCount; ++line) {
    if (DescribeScriptLine(line).object == object) return line;
  }
  return 0;
}

void RefreshGivenMatch() {
  ScriptState& st = Script();
  if (st.state == kScriptPlaying && st.target != FrontSketch()) StopScriptPlayback(false, false, false);
  Sketch* front = FrontSketch();
  if (st.state != kScriptMatching || !front || !st.script) return;
  // A selection unchanged since SettleGivenMatch recorded it counts as empty, so objects left
  // selected at that point do not fill the givens again.
  const bool leftByTool = front == st.leftSketch && front->selectionCounter == st.leftCounter;
  const std::vector<GObj*> selected = leftByTool ? std::vector<GObj*>{} : SelectionOldestFirst(front);
  const int32_t g = GivenCount(st.script);
  size_t next = 0;
  int32_t index = g;
  // Pairs givens with selected objects in order. The outcome is g when all givens are filled, the
  // index of the first given that lacks an object, or -1 when an object does not fit or is left
  // over. For point, point, circle, two points give 2, while a point and then a circle give -1.
  for (int32_t i = 0; i < g; ++i) {
    const int32_t genus = GivenGenus(st.script, i);
    if (next < selected.size() && GenusIsA(GenusRow{selected[next]->genus}, GenusRow{genus})) {
      ++next;
      continue;
    }
    // An assumed coordinate system is passed over without using up an object, so the same object
    // is tried on the next given.
    if (IsAssumedGivenObject(GivenAt(st.script, i)) && genus == kCoordinateSystemGenus) continue;
    // Nothing left for it stops here; an object that does not fit is left over.
    index = next < selected.size() ? -1 : i;
    break;
  }
  if (index == g && next < selected.size()) index = -1;
  const bool changed = st.currentGiven != index;
  st.currentGiven = index;
  if (changed) ScriptView().UpdateStepControls();
}

void SettleGivenMatch() {
  ScriptState& st = Script();
  Sketch* front = FrontSketch();
  st.leftSketch = front;
  st.leftCounter = front ? front->selectionCounter : 0;
  RefreshGivenMatch();
}

// A negative index returns to matching by selection; any other starts collecting at that given.
// Matching can leave currentGiven at -1 or g, for which GivenAt returns null and nothing scrolls.
void SetScriptStep(int32_t givenIndex, bool mayConstruct) {
  ScriptState& st = Script();
  if (st.state == kScriptPlaying) StopScriptPlayback(false, false, false);
  if (givenIndex < 0) {
    st.state = kScriptMatching;
    RefreshGivenMatch();
  } else {
    st.state = kScriptCollecting;
    st.currentGiven = givenIndex;
    st.mayConstruct = mayConstruct;
  }
  ScriptView().UpdateStepControls();
  if (GObj* given = GivenAt(st.script, st.currentGiven)) {
    if (const int32_t line = LineOfScriptObject(given); line > 0) ScriptView().ScrollStepIntoView(line);
  }
}

std::u16string GetScriptStatusText(bool* canApply) {
  ScriptState& st = Script();
  bool can = false;
  std::u16string text;
  Sketch* s = st.script;
  const int32_t g = GivenCount(s);
  if (!FrontSketch() || !s) {
    can = false;
  } else if (st.state == kScriptPlaying) {
    can = true;
  } else if (st.state == kScriptMatching && st.currentGiven == g) {
    // With the givens matched there is nothing to prompt for, and the tool can be applied only if
    // it has steps beyond them.
    can = ObjectCount(s) > g;
  } else {
    int item = kPromptFirst;
    int32_t given = st.currentGiven;
    if (st.state == kScriptMatching) {
      if (given < 0) {
        // A mismatch points to no given, so the prompt describes the first one.
        item = kPromptMismatch;
        given = 0;
      } else {
        item = given == 0 ? kPromptFirst : kPromptNext;
      }
    } else {
      item = st.mayConstruct ? kPromptClickOrConstruct : kPromptClick;
    }
    GObj* object = GivenAt(s, given);
    TemplateArgument arguments[3];
    arguments[0].kind = TemplateArgument::kTypeName;
    arguments[0].number = GivenGenus(s, given);
    arguments[1].kind = TemplateArgument::kListItem;
    arguments[1].number = kScriptList;
    arguments[1].second = IsAssumedGivenObject(object) ? kAssumedWord : kRequiredWord;
    arguments[2].kind = TemplateArgument::kLabel;
    arguments[2].object = object;
    arguments[2].second = 7;
    if (object) {
      Sketch* previous = nullptr;
      // The prompt, which includes the given's label, is expanded with the script as the current
      // sketch; the previous one is then restored.
      SetCurrentSketch(s, &previous);
      text = ExpandList13(item, arguments, 3);
      SetCurrentSketch(previous);
    }
  }
  if (canApply) *canApply = can;
  return text;
}

bool ReorderScriptGivens(GObj* a, GObj* b, int32_t* lineCount) {
  ScriptState& st = Script();
  Sketch* s = st.script;
  if (!s || a == b) return false;
  const int32_t g = GivenCount(s);
  int32_t ia = -1;
  int32_t ib = -1;
  for (int32_t i = 0; i < g; ++i) {
    if (GivenAt(s, i) == a) ia = i;
    if (GivenAt(s, i) == b) ib = i;
  }
  if (ia < 0 || ib < 0) return false;
  // The given a moves one place towards b instead of trading places with it: from index 0 towards
  // index 3 it goes to 1.
  const int32_t n = ib > ia ? ia + 1 : ia - 1;
  GenusPair* pairs = s->toolDefinition.genusPairs;
  const bool markA = IsAssumedGivenObject(a);
  const bool markN = IsAssumedGivenObject(pairs[n].object);
  if (markA == markN) {
    std::swap(pairs[ia], pairs[n]);
  } else {
    // At the border between assumed and required givens the order stays and a takes its
    // neighbour's mark, which keeps the assumed ones in front. With A assumed and B and C
    // required, moving A down makes it required too, and the assumed group disappears.
    SetAssumedGivenMark(a, markN);
  }
  // Numbers and line totals are redone before the view is refilled; going from two groups to one
  // removes 2 header lines.
  IndexToolObjects(s);
  CountLines(st);
  MarkScriptModified();
  ScriptView().FillStepList(st.lineCount);
  if (st.state == kScriptMatching) RefreshGivenMatch();
  ScriptView().UpdateStepControls();
  if (lineCount) *lineCount = st.lineCount;
  return true;
}

bool AdjustScriptTextSize(bool larger) {
  ScriptState& st = Script();
  if (larger ? st.textSize >= kScriptTextSizeMax : st.textSize <= kScriptTextSizeMin) return false;
  st.textSize += larger ? 1 : -1;
  // The widest line has to be found anew, since a width from the old text size no longer holds.
  st.widestLine = 0;
  return true;
}

}  // namespace vgp
