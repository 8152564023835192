// Defining, applying and editing custom transformations.

#include "VGPCore/interaction/custom_transforms/transformation_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/custom_transformation_stream.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/calculate/color_by_value_command.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_naming.h"
#include "VGPCore/interaction/custom_transforms/transformation_records.h"
#include "VGPCore/interaction/custom_transforms/transformation_validation.h"
#include "VGPCore/interaction/custom_transforms/user_string_table.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Creates, applies and edits the custom transformations of the current sketch. Applying turns the
// selection into an ApplyPlan of small steps, which RunObjectBatch carries out through
// MakeApplied. Defining and editing both take ListEntry snapshots before and after the change and
// give them to RecordListEdit, whose block ListEditUndo reads to rebuild the whole list. The
// editor dialog works on a UserStringTable instead of the nodes: EditSession ties its rows back to
// them for the callbacks, and names and order reach the nodes only once the dialog is accepted.
constexpr int kMessageList = 9;
constexpr int kIdenticalTitleItem = 186;
constexpr int kIdenticalTextItem = 187;
// A construction of this naming class is never replayed step by step.
constexpr uint16_t kNotReplayedNamingClass = 27;
constexpr int kTransformationHelpTopic = 63;

bool IsPathTarget(const GObj* object) {
  const GenusRecord* genus = GenusRecordAt(GenusRow{object->genus});
  return genus && genus->pathClass != PathClass::kNone;
}

// Whether every step after the driver hangs on the step before as its first
// parent and can be cloned as it stands.
bool IsSimpleChain(const std::vector<GObj*>& chain) {
  // Starts at 1 because the driver is the object a target will stand in for, so its own parents
  // and constraint do not matter.
  for (size_t k = 1; k < chain.size(); ++k) {
    const GObj* step = chain[k];
    size_t count = 0;
    GObj* const* parents = ParentsOf(step, &count);
    if (count == 0 || parents[0] != chain[k - 1] || step->constraint == kColorByValueRow) return false;
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{step->constraint});
    // One step without a table row, or of the excluded naming class, rules out the replay for the
    // whole chain; the caller then uses the locus way.
    if (!row || static_cast<uint16_t>(row->namingClass) == kNotReplayedNamingClass) return false;
  }
  return true;
}

// How a target is carried: as its image, which moves the pre-image point to
// it (a point) or along it (a path or a picture), or by the chain replayed
// step by step on it.
enum class ApplyWay { kLocus, kReplay };

// For a replay, step is the index in the chain of the object to copy, from 1 on; a locus entry
// leaves it 0. A target takes one entry as a locus, but chain length minus one entries as a
// replay.
struct ApplyStep {
  GObj* target = nullptr;
  size_t step = 0;
  ApplyWay way = ApplyWay::kLocus;
};

// The chain is borrowed from the caller and must outlive the plan. The copies are kept for one
// target at a time and carry over from one MakeApplied call to the next.
struct ApplyPlan {
  const std::vector<GObj*>* chain = nullptr;
  std::vector<ApplyStep> steps;
  // made[k]: the copy of chain object k for the current target; made[0] is
  // the target itself.
  std::vector<GObj*> made;
};

// Step k of a replay: chain object k built again on the copy step k - 1 made
// (the target for the first step).
GObj* CloneStep(GObj* source, const ApplyPlan& plan, size_t step, uint16_t* flags) {
  ListHandle parents = 0;
  // The list is cloned because its first entry is overwritten below; the source keeps its own
  // parents.
  if (!PointerList_Clone(source->parents, &parents)) return nullptr;
  size_t count = 0;
  ListItem* items = PointerList_Items(parents, &count);
  if (count == 0) {
    PointerList_Free(&parents);
    return nullptr;
  }
  // Only the first parent changes, which IsSimpleChain has found to be the previous chain object.
  // Any further parents stay the original ones, so the copy shares them with the source.
  items[0] = plan.made[step - 1];
  ListHandle block = 0;
  // A source without a parameter block passes 0 on. When cloning the block fails, the parent list
  // has not been handed over yet and has to be freed here.
  if (source->parameterBlock && !PointerList_Clone(source->parameterBlock, &block)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  GObj* made =
      CreateConstrainedObject(0, ConstraintRow{source->constraint}, parents, nullptr, block, true, false, flags);
  if (made) ShowLabelIfWanted(made);
  return made;
}

// The steps of one target must run in ascending order with no other target between them, since
// step k reads made[k - 1]. With a chain of three objects and two targets the plan holds steps 1,
// 2 for the first target, then 1, 2 for the second.
GObj* MakeApplied(size_t index, void* context, uint16_t* flags) {
  auto& plan = *static_cast<ApplyPlan*>(context);
  const ApplyStep step = plan.steps[index];
  const std::vector<GObj*>& chain = *plan.chain;
  if (step.way == ApplyWay::kLocus) {
    int32_t error = 0;
    // Preset so that the caller's flags get a defined value even if the call leaves this one
    // alone.
    uint16_t made = kCreatedNew;
    GObj* copy = Locus_CreateTransformed(step.target, chain.back(), chain.front(), false, error, &made);
    *flags = made;
    return copy;
  }
  // Step 1 opens a new target: the copies of the previous one are dropped and the target takes the
  // driver's place.
  if (step.step == 1) {
    plan.made.assign(chain.size(), nullptr);
    plan.made[0] = step.target;
  }
  GObj* made = CloneStep(chain[step.step], plan, step.step, flags);
  plan.made[step.step] = made;
  return made;
}

// --- the editor's callbacks -------------------------------------------------------------

struct EditSession {
  // Fixed when the editor opens: a row with value v stands for nodes[v - 1] wherever the user
  // moves it.
  std::vector<CustomTransformation*> nodes;
  UserStringTable* table = nullptr;
  CustomTransformation* highlighted = nullptr;
};

// Accepts null, so callers need not test for a missing selection. Only the highlight bit changes;
// the points' other draw flags are kept.
void Highlight(CustomTransformation* node, bool on) {
  if (!node) return;
  for (GObj* point : {node->preImage, node->image}) {
    const uint8_t flags = DrawFlagsOf(point);
    SetDrawFlags(point, on ? (flags | kDrawFlagHighlighted) : (flags & ~kDrawFlagHighlighted));
    InvalidateObject(point);
  }
}

void OnEditorSelect(intptr_t value, void* data) {
  auto& session = *static_cast<EditSession*>(data);
  // The old highlight goes first: if both transformations share a point, the other order would
  // clear the bit just set on it.
  Highlight(session.highlighted, false);
  // Values count from 1. With three nodes, value 3 picks nodes[2], while 0 or 4 picks nothing and
  // just leaves the old highlight off.
  session.highlighted = value > 0 && static_cast<size_t>(value) <= session.nodes.size()
                            ? session.nodes[static_cast<size_t>(value - 1)]
                            : nullptr;
  Highlight(session.highlighted, true);
}

// Returns 1 as soon as a character other than a space is found. An empty or all-space name gives 0
// after the row's stored name is copied back, so the buffer must hold kUserStringUnits units.
int32_t OnEditorCheckName(intptr_t value, char16_t* name, void* data) {
  auto& session = *static_cast<EditSession*>(data);
  for (const char16_t* c = name; *c; ++c) {
    if (*c != u' ') return 1;
  }
  // A blank name is refused: the entry keeps the name it had.
  const UserStringTable& table = *session.table;
  for (int32_t i = 0; i < table.count; ++i) {
    if (table.values[i] == value) {
      std::copy_n(table.names[i], kUserStringUnits, name);
      break;
    }
  }
  return 0;
}

// Takes a non-const sketch, which gives it a different function pointer type from
// CountCustomTransformations.
int32_t CountOfSketch(Sketch* sketch) { return CountCustomTransformations(sketch); }

// A change of the list is undone by putting the whole list back as it was:
// the step holds the entries before and after, each the two points and the name.
constexpr uint16_t kEditDefinitionUndoName = 15;

// Holds the name by value, since the node may be freed before the step is undone, and stays flat
// so that entries can be moved with memcpy.
struct ListEntry {
  GObj* preImage;
  GObj* image;
  char16_t name[kTransformationNameUnits];
};
struct ListEditCounts {
  uint32_t before;
  uint32_t after;
};

std::vector<ListEntry> ListEntriesOf(const Sketch* sketch) {
  std::vector<ListEntry> entries;
  for (CustomTransformation* node = CustomTransformations(sketch); node; node = node->next) {
    ListEntry entry{node->preImage, node->image, {}};
    std::copy_n(node->name, kTransformationNameUnits, entry.name);
    entries.push_back(entry);
  }
  return entries;
}

// The step's block need not be aligned for the entries: they are copied out.
void ListEditUndo(void* data, int32_t undo) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  ListEditCounts counts{};
  std::memcpy(&counts, bytes, sizeof counts);
  // The entries before the edit come first in the block. With 2 before and 3 after, undo reads
  // entries 0 and 1, redo reads 2 to 4.
  const size_t first = undo ? 0 : counts.before;
  const size_t count = undo ? counts.before : counts.after;
  std::vector<CustomTransformation*> current;
  for (CustomTransformation* node = CustomTransformations(CurrentSketch()); node; node = node->next)
    current.push_back(node);
  // The nodes were collected first because removal frees each one together with its next link.
  for (CustomTransformation* node : current) RemoveCustomTransformation(node, true);
  for (size_t i = 0; i < count; ++i) {
    ListEntry entry{};
    std::memcpy(&entry, bytes + sizeof counts + (first + i) * sizeof entry, sizeof entry);
    // The points are checked again before use; an entry that no longer defines a transformation is
    // left out and the rest are still restored in order.
    if (!ValidateCustomTransformation(nullptr, entry.preImage, entry.image, kCheckRead, nullptr)) continue;
    CustomTransformation* node = CustomTransformation_New(entry.preImage, entry.image, entry.name);
    if (node && !AddCustomTransformation(node)) CustomTransformation_Free(node);
  }
}

void RecordListEdit(const std::vector<ListEntry>& before, const std::vector<ListEntry>& after, uint16_t nameCode,
                    std::u16string_view objectWord = {}) {
  const ListEditCounts counts{static_cast<uint32_t>(before.size()), static_cast<uint32_t>(after.size())};
  std::vector<uint8_t> block(sizeof counts + (before.size() + after.size()) * sizeof(ListEntry));
  std::memcpy(block.data(), &counts, sizeof counts);
  uint8_t* at = block.data() + sizeof counts;
  for (const std::vector<ListEntry>* entries : {&before, &after}) {
    // An empty vector may have a null data pointer, which memcpy does not accept even for zero
    // bytes.
    if (entries->empty()) continue;
    std::memcpy(at, entries->data(), entries->size() * sizeof(ListEntry));
    at += entries->size() * sizeof(ListEntry);
  }
  RecordDataUndo(block.size(), block.data(), &ListEditUndo, nameCode, objectWord);
}

}  // namespace

void DefineCustomTransformation(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead || sketch->selectionHead == kNoLink) return;
  GObj* preImage = nullptr;
  GObj* image = nullptr;
  if (argument == 1) {
    GObj* coloured = sketch->selectionHead;
    const GObj* base = UnwrapColorizedObject(coloured);
    // The colour form needs a colour-by-value object as the latest selection, and the object
    // underneath must be free, as it becomes the pre-image.
    if (coloured->constraint != kColorByValueRow || !base || base->constraint != kFreeRow) return;
    preImage = const_cast<GObj*>(base);
    image = coloured;
  } else {
    // The selection runs from newest to oldest, so the pre-image starts as the latest object and
    // the image as the one selected before it; validation may report them reversed.
    preImage = sketch->selectionHead;
    image = preImage->nextSelected;
    if (!image || image == kNoLink) return;
  }
  bool reversed = false;
  if (!ValidateCustomTransformation(&reversed, preImage, image, kCheckDefine, nullptr)) return;
  // Swapped before the search below, so that the same pair selected in the other order is still
  // found to be identical.
  if (reversed) std::swap(preImage, image);

  for (CustomTransformation* node = CustomTransformations(sketch); node; node = node->next) {
    if (node->preImage != preImage || node->image != image) continue;
    TemplateArgument existing;
    existing.kind = TemplateArgument::kWideText;
    existing.wide = node->name;
    std::array<char16_t, 512> question{};
    ExpandTemplateText(question.data(), &existing, GetListString(kMessageList, kIdenticalTextItem), 1, question.size());
    // Declining ends the command. Agreeing allows a second transformation with the same points,
    // and the break keeps the question from being asked again for further matches.
    if (!Host().ShowMessageBoxTitled(kIdenticalTitleItem, question.data(), kMessageYesNo)) return;
    break;
  }

  std::u16string name = ProposeTransformationName(preImage, image, argument);
  for (;;) {
    if (!Host().RunTransformationNameDialog(name)) return;
    // Cut before the lookup, because the node stores the cut name: two long names that differ only
    // past unit 255 would otherwise both pass as free.
    name = std::u16string(WideCutAtCharacter(name, kTransformationNameLimit));
    if (!FindCustomTransformationByName(name)) break;
    Error_Show(kTransformationNameTaken, false);
  }
  // Taken after the dialogs and right before the change, so the step holds the list as it stood
  // then.
  const std::vector<ListEntry> before = ListEntriesOf(sketch);
  CustomTransformation* node = CustomTransformation_New(preImage, image, name);
  if (!node) return;
  if (!AddCustomTransformation(node)) {
    CustomTransformation_Free(node);
    return;
  }
  // Named like a step that makes objects: what it made is a transformation.
  RecordListEdit(before, ListEntriesOf(sketch), kUndoCreated, TransformationWord(argument));
  SetDocumentModified(sketch->document, true);
}

void ApplyCustomTransformation(int32_t n) {
  Sketch* sketch = CurrentSketch();
  CustomTransformation* node = CustomTransformationAt(sketch, n);
  if (!node) return;
  std::vector<GObj*> chain;
  if (!ValidateCustomTransformation(nullptr, node->preImage, node->image, kCheckApply, &chain)) return;
  const int32_t stamp = NewVisitStamp(sketch);
  // Marks the chain objects so that the selection loop can recognise them without searching the
  // chain.
  for (GObj* o : chain) o->visitStamp = stamp;
  // The number of steps to replay for each target, or 0 when the chain has to be carried as a
  // locus: a simple chain of four objects gives 3.
  const size_t c = IsSimpleChain(chain) ? chain.size() - 1 : 0;

  std::vector<GObj*> selected;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.push_back(o);
  std::reverse(selected.begin(), selected.end());  // oldest first: the order of selecting
  ApplyPlan plan;
  plan.chain = &chain;
  int32_t excluded = 0;
  for (GObj* target : selected) {
    if (target->kind != kPictureKind && target->kind != kPointKind && !IsPathTarget(target)) continue;
    // Paths and pictures that belong to the chain itself are left out and counted; a point of the
    // chain may still be a target.
    if (target->visitStamp == stamp && target->kind != kPointKind) {
      ++excluded;
      continue;
    }
    if (c > 0 && CustomTransformation_CanTransform(target)) {
      for (size_t k = 1; k <= c; ++k) plan.steps.push_back({target, k, ApplyWay::kReplay});
    } else {
      plan.steps.push_back({target, 0, ApplyWay::kLocus});
    }
  }
  // The message appears only when nothing is left to do. If other targets remain, the excluded
  // ones are passed over silently.
  if (plan.steps.empty()) {
    if (excluded > 0) Error_Show(excluded == 1 ? kTransformationExcludedOne : kTransformationExcludedSeveral, false);
    return;
  }
  RunObjectBatch(true, false, plan.steps.size(), &MakeApplied, &RollBackBatchEntry, &plan, kDisplayCodeFromSelection);
}

void EditCustomTransformations(int32_t) {
  Sketch* sketch = CurrentSketch();
  EditSession session;
  for (CustomTransformation* node = CustomTransformations(sketch); node; node = node->next)
    session.nodes.push_back(node);
  if (session.nodes.empty()) return;
  const std::vector<ListEntry> before = ListEntriesOf(sketch);
  const size_t count = session.nodes.size();
  std::vector<intptr_t> values(count);
  std::vector<std::array<char16_t, kUserStringUnits>> names(count);
  for (size_t i = 0; i < count; ++i) {
    values[i] = static_cast<intptr_t>(i + 1);
    // Reads kUserStringUnits units from the node's name field, so that constant must not exceed
    // kTransformationNameUnits.
    std::copy_n(session.nodes[i]->name, kUserStringUnits, names[i].data());
  }
  UserStringTable table;
  table.count = static_cast<int32_t>(count);
  table.values = values.data();
  table.names = reinterpret_cast<char16_t(*)[kUserStringUnits]>(names.data());
  table.editable = 1;
  table.reorderable = 1;
  table.userData = &session;
  table.onSelect = &OnEditorSelect;
  table.checkName = &OnEditorCheckName;
  session.table = &table;
  const bool ok = Host().RunDialogOfKind(0, nullptr, kDialogCustomTransformation, &table, kTransformationHelpTopic);
  // Done before the result is looked at, so a cancelled dialog leaves no highlight behind either.
  Highlight(session.highlighted, false);
  session.highlighted = nullptr;
  if (!ok) return;

  // A point may have gone while the dialog was open: only nodes still listed count.
  std::vector<CustomTransformation*> listed;
  for (CustomTransformation* node = CustomTransformations(sketch); node; node = node->next) listed.push_back(node);
  const auto stillListed = [&](CustomTransformation* node) {
    return std::find(listed.begin(), listed.end(), node) != listed.end();
  };
  // Untouched rows still carry the values 1, 2, 3 in order. Swapping the last two of three gives
  // 1, 3, 2, and the check stops at i = 1, where 3 is not 2. Without a change, no undo step is
  // recorded.
  bool changed = table.count != static_cast<int32_t>(count) || listed.size() != count;
  for (int32_t i = 0; !changed && i < table.count; ++i) {
    changed = table.values[i] != static_cast<intptr_t>(i + 1) ||
              std::u16string_view(table.names[i]) != std::u16string_view(session.nodes[i]->name);
  }
  if (!changed) return;
  std::vector<CustomTransformation*> kept;
  std::vector<bool> keep(count, false);
  for (int32_t i = 0; i < table.count; ++i) {
    const intptr_t value = table.values[i];
    if (value < 1 || static_cast<size_t>(value) > count) continue;
    CustomTransformation* node = session.nodes[static_cast<size_t>(value - 1)];
    // A node that left the list during the dialog is not renamed, and a repeated value is taken
    // once, because relinking needs every node exactly once.
    if (!stillListed(node) || keep[static_cast<size_t>(value - 1)]) continue;
    keep[static_cast<size_t>(value - 1)] = true;
    const std::u16string_view name(table.names[i]);
    const std::u16string_view cut = WideCutAtCharacter(name, kTransformationNameLimit);
    cut.copy(node->name, cut.size());
    // The copy writes no terminator, and a shorter name would otherwise keep the tail of the old
    // one.
    node->name[cut.size()] = 0;
    kept.push_back(node);
  }
  // Deleted rows are removed before relinking, so that the kept nodes are the whole list by then.
  // A node no longer listed is not freed here, as it may be waiting for its points to return.
  for (size_t i = 0; i < count; ++i) {
    if (!keep[i] && stillListed(session.nodes[i])) RemoveCustomTransformation(session.nodes[i], true);
  }
  RelinkCustomTransformations(kept.data(), kept.size());
  // The second snapshot follows the relinking, so that redo restores the new order as well as the
  // new names.
  RecordListEdit(before, ListEntriesOf(sketch), kEditDefinitionUndoName);
  SetDocumentModified(sketch->document, true);
}

void InstallCustomTransformations() {
  InstallCustomTransformationRecords();
  CommandStateSources sources;
  sources.customTransformationCount = &CountOfSketch;
  InstallCommandStateSources(sources);
}

void RemoveCustomTransformations() { SetCustomTransformationRecordRoutines(nullptr, nullptr); }

}  // namespace vgp
