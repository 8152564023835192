// Applying a custom tool to the selection.

#include "VGPCore/interaction/custom_tools/tool_apply.h"

#include <algorithm>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Runs a tool on the current selection. Selected objects are assigned to the tool's givens,
// assumed givens are looked up in the current sketch, and the remaining tool objects are copied in
// index order. Surplus selected objects repeat the run with one given replaced. Each run has its
// own copy context, which maps tool indices to sketch objects; the entries of the runs are then
// gathered into one list that becomes a single undo record. That record borrows the visit stamps
// and work links of the sketch's objects while it is built.
constexpr int kMissingGivensHelpTopic = 60;

// An exclusive limit: a tool with 99 givens can be matched, one with 100 is refused.
constexpr int32_t kMaxMatchedGivens = 100;
constexpr int kScriptList = 13;
constexpr int kApplicationList = 3;
constexpr int kUntitledTool = 1;
constexpr int kSingleTitle = 174;
constexpr int kCountedTitle = 175;
constexpr int kOneMissing = 176;
constexpr int kSeveralMissing = 177;
constexpr size_t kTitleCapacity = 256;
constexpr size_t kLookupLabelLimit = 81;
// The given's level must be at least 3 and a candidate's level above 2. For whole levels that is
// one bound written in two ways, so change both together.
constexpr int32_t kLookupLevelMin = 3;
constexpr int32_t kCandidateLevelAbove = 2;
constexpr uint16_t kApplicationUndoName = 1;

bool Below(int32_t genus, int32_t ancestor) { return GenusIsA(GenusRow{genus}, GenusRow{ancestor}); }

const GenusPair* Pairs(const Sketch* tool) { return tool->toolDefinition.genusPairs; }
int32_t GivenCount(const Sketch* tool) { return tool->toolDefinition.pairCount; }

// Answers -1 for a null given or an index outside the mapping, so that callers skip the given
// instead of touching memory past the slots.
int32_t SlotOf(const ToolApplication& context, const GObj* given) {
  const int32_t slot = given ? given->givenIndex : -1;
  return slot >= 0 && slot < context.slotCount ? slot : -1;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

// A label of 100 units is cut to 81, or to 80 when the 81st unit is the first half of a surrogate
// pair. The result is a view of the caller's characters and must not outlive them.
std::u16string_view CutLabelForLookup(std::u16string_view label) {
  if (label.size() <= kLookupLabelLimit) return label;
  size_t cut = kLookupLabelLimit;
  if (IsHighSurrogate(label[cut - 1])) --cut;
  return label.substr(0, cut);
}

// Assigns greedily and never goes back on a choice: each object takes the last free given whose
// genus accepts it. Suppose given 0 accepts only points and given 1 only circles, and the list
// holds a circle and the points P and Q. The circle takes 1, P takes 0, Q is left over but fits
// given 0 alone, and the answer is 2. The match is written only on success.
int32_t MatchSelectionToToolGivens(const Sketch* tool, GivenMatch* match) {
  const Sketch* sketch = CurrentSketch();
  if (!tool || !sketch) return 0;
  const int32_t g = GivenCount(tool);
  if (g >= kMaxMatchedGivens) return 0;
  std::vector<bool> done(static_cast<size_t>(g));
  std::vector<GObj*> matched(static_cast<size_t>(g), nullptr);
  // Assumed givens count as done from the start, so a selected object cannot take one. Their
  // matched slots stay null until Tool_Apply fills them.
  for (int32_t i = 0; i < g; ++i) done[i] = IsAssumedGivenObject(Pairs(tool)[i].object);
  int32_t repeated = -1;
  std::vector<GObj*> extras;
  for (GObj* o = sketch->selectionHead; o; o = o->nextSelected) {
    int32_t taken = -1;
    for (int32_t i = g - 1; i >= 0; --i) {
      if (!done[i] && Below(o->genus, Pairs(tool)[i].genus)) {
        taken = i;
        break;
      }
    }
    if (taken >= 0) {
      done[taken] = true;
      matched[taken] = o;
      continue;
    }
    // No free given accepts this object. It can repeat the tool only if exactly one given accepts
    // it, since with two it would be unclear which one to replace. All extras must agree on that
    // given, because a run varies only one.
    int32_t fits = -1;
    int32_t fitCount = 0;
    for (int32_t i = 0; i < g; ++i) {
      if (IsAssumedGivenObject(Pairs(tool)[i].object) || !Below(o->genus, Pairs(tool)[i].genus)) continue;
      fits = i;
      ++fitCount;
    }
    if (fitCount != 1 || (repeated >= 0 && repeated != fits)) return 0;
    repeated = fits;
    extras.push_back(o);
  }
  if (std::find(done.begin(), done.end(), false) != done.end()) return 0;
  if (match) {
    match->matched = std::move(matched);
    match->repeatedGiven = repeated;
    match->extras = std::move(extras);
  }
  // With a match supplied, the extras have been moved into it, so they must be counted there.
  return static_cast<int32_t>(match ? match->extras.size() : extras.size()) + 1;
}

std::u16string ToolTitleText(const Sketch* tool, int32_t count) {
  if (!tool) return GetListString(kApplicationList, kUntitledTool);
  TemplateArgument arguments[2];
  arguments[0].kind = TemplateArgument::kWideText;
  arguments[0].wide = tool->title ? tool->title : u"";
  arguments[1].kind = TemplateArgument::kInteger;
  arguments[1].number = count;
  const std::u16string pattern = GetListString(kScriptList, count == 1 ? kSingleTitle : kCountedTitle);
  // The buffer is zero-filled and read back up to the first zero, so the unused rest never reaches
  // the caller.
  std::vector<char16_t> out(kTitleCapacity, 0);
  ExpandTemplateText(out.data(), arguments, pattern, 2, out.size());
  return std::u16string(out.data());
}

// Walks from the newest object back and stops at once when both the label and the object are
// shown. Otherwise a hidden object with a shown label (2) beats a shown object with a hidden label
// (1). Both labels are cut before the comparison, so two that differ only beyond the cut count as
// equal.
GObj* FindGivenByLabel(const GObj* given, int32_t genus) {
  if (!given || given->label.level < kLookupLevelMin) return nullptr;
  const std::u16string wanted(CutLabelForLookup(LabelTextOf(given)));
  if (wanted.empty()) return nullptr;
  GObj* best = nullptr;
  int32_t bestScore = -1;
  for (GObj* o = CurrentSketch()->lastObject; o; o = o->previousInOrder) {
    if (o->defined == 0 || o->label.level <= kCandidateLevelAbove || !Below(o->genus, genus)) continue;
    if (CutLabelForLookup(LabelTextOf(o)) != wanted) continue;
    const bool shown = IsLabelVisible(o);
    const bool visible = o->visibility == kObjectShown;
    if (shown && visible) return o;
    const int32_t score = (shown ? 2 : 0) + (visible ? 1 : 0);
    if (score > bestScore) {
      best = o;
      bestScore = score;
    }
  }
  return best;
}

// Works in two passes because asking for the coordinate system may create one. Labels are looked
// up first, and with stopOnUnmatched a failed lookup ends the work before the sketch is changed;
// the coordinate-system givens are then not part of the unmatched count.
int32_t AutoMatchGivens(ToolApplication& context, int32_t* unmatched, bool stopOnUnmatched) {
  int32_t mapped = 0;
  int32_t missing = 0;
  bool systemMet = false;
  const Sketch* tool = context.tool;
  const int32_t g = tool ? GivenCount(tool) : 0;
  // Stops at the first given that is not assumed, so it relies on the assumed givens standing
  // first in the table.
  for (int32_t i = 0; i < g && IsAssumedGivenObject(Pairs(tool)[i].object); ++i) {
    const int32_t slot = SlotOf(context, Pairs(tool)[i].object);
    // An entry that is already mapped is kept, which lets a caller supply some assumed givens
    // itself.
    if (slot < 0 || context.mapping[slot].object) continue;
    const int32_t genus = Pairs(tool)[i].genus;
    if (Below(genus, kCoordinateSystemGenus)) {
      systemMet = true;
      continue;
    }
    if (GObj* found = FindGivenByLabel(Pairs(tool)[i].object, genus)) {
      context.mapping[slot] = ToolMapping{found, kMappedSupplied};
      ++mapped;
    } else {
      ++missing;
    }
  }
  if (systemMet && !(stopOnUnmatched && missing > 0)) {
    for (int32_t i = 0; i < g && IsAssumedGivenObject(Pairs(tool)[i].object); ++i) {
      const int32_t slot = SlotOf(context, Pairs(tool)[i].object);
      if (slot < 0 || context.mapping[slot].object || !Below(Pairs(tool)[i].genus, kCoordinateSystemGenus)) continue;
      int32_t changed = 0;
      if (GObj* system = Marks_SystemToUse(&changed)) {
        context.mapping[slot] = ToolMapping{system, kMappedSupplied};
        ++mapped;
      } else {
        ++missing;
      }
    }
  }
  if (unmatched) *unmatched = missing;
  return mapped;
}

namespace {

struct MissingMessage {
  std::u16string typeName;
  int32_t count = 0;
  std::u16string labels;
  std::u16string title;
};

// The first capital letter in the placeholder chooses the text. An unknown letter, or none, still
// yields a node with empty text, so a null node can be reported as a lack of memory.
int MissingPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  const auto* message = static_cast<const MissingMessage*>(options->userData);
  char16_t letter = 0;
  for (size_t i = 0; i < content.size() && !letter; ++i) {
    if (content.at(i) >= u'A' && content.at(i) <= u'Z') letter = content.at(i);
  }
  std::u16string text;
  switch (letter) {
    case u'A':
      text = message->typeName;
      break;
    case u'B': {
      const std::string digits = std::to_string(message->count);
      text.assign(digits.begin(), digits.end());
      break;
    }
    case u'C':
    case u'D':
      text = message->labels;
      break;
    case u'E':
      text = message->title;
      break;
    default:
      break;
  }
  *out = CreateTextNode(parent, text);
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

}  // namespace

// The mapping is indexed by givenIndex and comes without a length, so it must cover all the givens
// of the tool.
void ShowMissingGivens(const Sketch* tool, const ToolMapping* mapping) {
  if (!tool || !mapping) return;
  MissingMessage message;
  int32_t common = 0;
  const std::u16string separator = GetListString(kApplicationList, 20);
  for (int32_t i = 0; i < GivenCount(tool); ++i) {
    const GObj* given = Pairs(tool)[i].object;
    if (!IsAssumedGivenObject(given) || !given || given->givenIndex < 0 || mapping[given->givenIndex].object) continue;
    ++message.count;
    // The message names one type for all missing givens, so their genera are folded into a common
    // one; 0 means that none has been counted yet.
    common =
        common == 0 ? Pairs(tool)[i].genus : RawValue(CommonGenus(GenusRow{common}, GenusRow{Pairs(tool)[i].genus}));
    if (!message.labels.empty()) message.labels += separator.empty() ? u"，" : separator;
    message.labels += LabelTextOf(given);
  }
  if (message.count == 0) return;
  message.typeName = GetTypeNameField(common, message.count > 1 ? 1 : 0, 0);
  message.title = tool->title ? tool->title : u"";
  MfsParseOptions options;
  options.placeholder = &MissingPlaceholder;
  options.userData = &message;
  MfsNode* tree = nullptr;
  MissingGivensRecord record;
  record.missingCount = message.count;
  // If the pattern cannot be parsed, the message stays empty but the dialog still runs with the
  // count.
  if (ParseMfs(&options, &tree, GetListString(kScriptList, message.count > 1 ? kSeveralMissing : kOneMissing)) <=
          kMfsParseWarning &&
      tree) {
    record.message = PrintMfs(tree);
    FreeMfsNode(tree);
  }
  Host().RunDialogOfKind(0, nullptr, kDialogMissingGivens, &record, kMissingGivensHelpTopic);
}

// Stamps the results, then walks the sketch in construction order. An object that several
// applications list therefore enters the record once, and the order of the pairs does not matter.
void RecordToolApplicationUndo(const std::vector<ToolResultPair>& pairs, std::u16string_view title) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || pairs.empty()) return;
  // A number left over from another pass could equal one of the new stamps, so the fields are
  // cleared first. With the counter at 10, the three stamps are 11, 12 and 13.
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  const int32_t created = sketch->visitStamp + 1;
  const int32_t reused = sketch->visitStamp + 2;
  const int32_t reshown = sketch->visitStamp + 3;
  sketch->visitStamp += 3;
  for (const ToolResultPair& pair : pairs) {
    if (!pair.object) continue;
    const int32_t stamp = (pair.flags & kMappedReshown) ? reshown : (pair.flags & kMappedSupplied) ? reused : created;
    pair.object->visitStamp = std::max(pair.object->visitStamp, stamp);
  }
  GObj* heads[3] = {};
  GObj* tails[3] = {};
  size_t counts[3] = {};
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    const int32_t section = o->visitStamp == created   ? 0
                            : o->visitStamp == reshown ? 1
                            : o->visitStamp == reused  ? 2
                                                       : -1;
    // Clearing each stamp during the walk is what allows the sketch's counter to return to 0
    // afterwards.
    o->visitStamp = 0;
    if (section < 0) continue;
    o->workLink = nullptr;
    if (tails[section])
      tails[section]->workLink = o;
    else
      heads[section] = o;
    tails[section] = o;
    ++counts[section];
  }
  sketch->visitStamp = 0;
  if (counts[0] == 0 && counts[1] == 0) return;
  const std::u16string text(title);
  UndoDescription description;
  description.nameCode = kApplicationUndoName;
  description.displayCode = kNoDisplayCode;
  description.nameText = text.c_str();
  constexpr uint8_t kTypes[3] = {kUndoCreated, kUndoShown, kUndoSelectAfter};
  size_t sections = 0;
  // The record is begun with its section count and padded size, so both are summed beforehand. The
  // appending loop must write exactly the non-empty sections counted here.
  size_t bytes = 0;
  for (size_t s = 0; s < 3; ++s) {
    if (counts[s] == 0) continue;
    ++sections;
    bytes += UndoPadded(UndoObjectBytes(counts[s]));
  }
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(description, sections, bytes, cursor);
  if (!record) return;
  for (size_t s = 0; s < 3; ++s) {
    if (counts[s]) AppendChainSection(heads[s], kTypes[s], cursor, counts[s]);
  }
  CommitUndoRecord(record, false);
  if (counts[0]) RefreshRelatedObjects(heads[0]);
}

// Once copying has begun, an error ends the loop but not the function: what was built so far is
// still recorded for undo, and the match is still settled.
int32_t Tool_Apply(Sketch* tool) {
  Sketch* sketch = CurrentSketch();
  if (!tool || !sketch) return 0;
  GivenMatch match;
  const int32_t applications = MatchSelectionToToolGivens(tool, &match);
  if (applications == 0) return 0;
  const std::u16string title = ToolTitleText(tool, applications);
  std::vector<ToolResultPair> pairs;
  try {
    pairs.reserve(static_cast<size_t>(tool->toolDefinition.givenCount) * static_cast<size_t>(applications));
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  int32_t result = kResultOk;
  const int32_t g = GivenCount(tool);
  const int32_t mode = sketch->creationContext;
  for (int32_t n = 0; n < applications && result == kResultOk; ++n) {
    std::vector<GObj*> objects = match.matched;
    // With 3 extras, run 1 takes extras[2] and run 3 takes extras[0]. The list was filled from the
    // newest selected object, so reading it from the back repeats the tool in the order of
    // selection.
    if (n > 0) objects[match.repeatedGiven] = match.extras[match.extras.size() - n];
    ToolApplication context;
    if (!ToolApplication_Init(context, tool, false, true)) {
      result = kResultInternal;
      break;
    }
    // Only the first run looks up the assumed givens. The objects found are stored in
    // match.matched below, and later runs copy them from there.
    if (n == 0) {
      int32_t unmatched = 0;
      AutoMatchGivens(context, &unmatched, true);
      if (unmatched > 0) {
        ShowMissingGivens(tool, context.mapping);
        ToolApplication_Free(context, false);
        result = kToolGivenNotFound;
        break;
      }
    }
    for (int32_t i = 0; i < g; ++i) {
      const int32_t slot = SlotOf(context, Pairs(tool)[i].object);
      if (slot < 0) continue;
      if (objects[i]) {
        context.mapping[slot] = ToolMapping{objects[i], kMappedSupplied};
      } else if (context.mapping[slot].object) {
        match.matched[i] = context.mapping[slot].object;
      }
    }
    // Object creation reads this mode. A failed copy leaves only the inner loop, so the saved mode
    // is put back in that case too.
    sketch->creationContext = kCopyApplying;
    bool cleared = false;
    for (int32_t i = g; i < context.objectCount; ++i) {
      GObj* made = nullptr;
      // A new point on a path is placed within the window, as in playback.
      result = Tool_CopyObject(context, ToolObjectAt(tool, i), &made, true);
      if (result != kResultOk) break;
      // The selection is given up only after a copy has succeeded, so a first run that fails at
      // once leaves it as it was. The match holds its own pointers and no longer needs it.
      if (!cleared) {
        Selection_Clear();
        cleared = true;
      }
    }
    sketch->creationContext = mode;
    Rect16 dirty{};
    for (int32_t i = g; i < context.objectCount; ++i) {
      const ToolMapping& entry = context.mapping[i];
      if (!entry.object) continue;
      // An entry with only the supplied bit is an existing object used as it stands. A new one
      // (0), or a reused one that was also shown again (3) or reversed (5), is recomputed.
      if (entry.flags != kMappedSupplied) RecomputeObject(entry.object, &dirty, false);
      pairs.push_back(ToolResultPair{entry.object, entry.flags});
    }
    InvalidateSketchRect(&dirty);
    SelectNewResults(context);
    ToolApplication_Free(context, true);
  }
  RecordToolApplicationUndo(pairs, title);
  SettleGivenMatch();
  return result;
}

}  // namespace vgp
