// How objects look, kept for undo: the looks noted before a change and the section that swaps them back.

#include "VGPCore/construction/commands/look_undo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/step_label_sequences.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

namespace {

constexpr int32_t kSelectionGroup = 1;
constexpr int32_t kTextStyleGroup = 14;

// Each hook may be null and is tested before its call; without a capture hook a look holds 0.
LookKindHooks g_hooks;

// One object's look at one moment. It has no destructor, and copying or moving it copies just the
// number in held, so each held reference must end exactly once, through Release or the restore
// hook.
struct Look {
  int32_t style[3] = {};
  uint32_t color = 0;
  ObjectAppearance appearance;
  uint16_t traced = 0;
  int32_t layerOrder = 0;
  float opacity = 0;
  int32_t labelShown = 0;
  int32_t labelLevel = 0;
  std::u16string labelText;
  double labelParameter = 0;
  SketchPoint anchorOffset;
  int32_t held = 0;  // what the kind keeps with the look

  // Leaves out held, so a difference only in what the kind keeps does not count as a change.
  bool SameAs(const Look& o) const {
    return std::equal(std::begin(style), std::end(style), std::begin(o.style)) && color == o.color &&
           appearance == o.appearance && traced == o.traced && layerOrder == o.layerOrder && opacity == o.opacity &&
           labelShown == o.labelShown && labelLevel == o.labelLevel && labelText == o.labelText &&
           labelParameter == o.labelParameter && anchorOffset.x == o.anchorOffset.x &&
           anchorOffset.y == o.anchorOffset.y;
  }
};

// May take a new reference through the capture hook; the caller must release the look or pass it
// on, even when it was captured only for a comparison.
Look Capture(GObj* object) {
  Look look;
  std::copy(std::begin(object->style), std::end(object->style), std::begin(look.style));
  look.color = object->color;
  look.appearance = object->appearance;
  look.traced = object->traced;
  look.layerOrder = object->layerOrder;
  look.opacity = object->opacity;
  look.labelShown = object->label.shown;
  look.labelLevel = object->label.level;
  look.labelText = std::u16string(LabelTextOf(object));
  look.labelParameter = object->label.parameter;
  look.anchorOffset = object->label.anchorOffset;
  look.held = g_hooks.capture ? g_hooks.capture(object) : 0;
  return look;
}

// Clearing held keeps a second call from letting the same reference go twice.
void Release(Look& look) {
  if (look.held != 0 && g_hooks.release) g_hooks.release(look.held);
  look.held = 0;
}

bool Linked(const GObj* object) { return object->nextInOrder != kNoLink; }

// Puts a look back on its object and takes over the held reference. The object and its shown label
// are invalidated both before and after the change, so that the old and the new area are both
// covered.
void Restore(GObj* object, Look& look) {
  SketchServices& services = SketchServicesInUse();
  services.InvalidateObject(object);
  if (object->label.shown && Linked(object)) InvalidateLabel(object);
  std::copy(std::begin(look.style), std::end(look.style), std::begin(object->style));
  object->color = look.color;
  object->traced = look.traced;
  object->opacity = look.opacity;
  if (object->layerOrder != look.layerOrder) {
    // An object outside the lists gets the new layer order without being inserted anywhere.
    const bool listed = object->nextInCategory != kNoLink && Linked(object);
    // The object leaves its category list before layerOrder changes and enters it again
    // afterwards, so its place is chosen by the new value.
    if (listed) RemoveFromCategoryList(object);
    object->layerOrder = look.layerOrder;
    if (listed) InsertIntoCategoryList(object);
  }
  if (look.held != 0 && g_hooks.restore) {
    g_hooks.restore(object, look.held);
    // The hook now owns the reference, so a later Release must not see it.
    look.held = 0;
  }
  if (!(object->appearance == look.appearance)) GObj_SetStyle(0, object, look.appearance);
  if (object->label.level != look.labelLevel || LabelTextOf(object) != look.labelText) {
    object->label.level = look.labelLevel;
    SetObjectLabel(object, look.labelText, true);
    // Written again so that the kept level stands whatever SetObjectLabel did to it.
    object->label.level = look.labelLevel;
  }
  // The placement fields follow the text, so the kept values have the last word before the label
  // is repositioned.
  object->label.parameter = look.labelParameter;
  object->label.anchorOffset = look.anchorOffset;
  object->label.shown = look.labelShown;
  if (object->label.shown && Linked(object)) {
    services.RepositionLabel(object);
    InvalidateLabel(object);
  }
  services.InvalidateObject(object);
}

}  // namespace

struct LookEntry {
  GObj* object;
  Look look;
};

// The contents of one undo section. A LookChange owns it while noting; AppendSection hands it to
// the record, whose section stores only the pointer, and ReleaseSection deletes it.
struct LookStep {
  std::vector<LookEntry> entries;
  bool hasSequences = false;
  AutoLabelSequence sequences[kAutoLabelSequenceCount] = {};
  // The colours and text styles new objects take: giving objects a colour or
  // a style may make it theirs.
  bool hasDefaults = false;
  SketchDefaults defaults;

  ~LookStep() {
    for (LookEntry& entry : entries) Release(entry.look);
  }
};

namespace {

void NoteThunk(void* context, GObj* object) { static_cast<LookChange*>(context)->Note(object); }
void ForgetThunk(void* context, GObj* object) { static_cast<LookChange*>(context)->Forget(object); }

// The kept sequences are compared by letter index and subscript only.
bool SequencesDiffer(const Sketch* sketch, const AutoLabelSequence (&kept)[kAutoLabelSequenceCount]) {
  for (int i = 0; i < kAutoLabelSequenceCount; ++i) {
    const AutoLabelSequence& now = sketch->labelSequences[i];
    if (now.letterIndex != kept[i].letterIndex || now.subscript != kept[i].subscript) return true;
  }
  return false;
}

// Serves undo and redo alike, which is why the direction argument is ignored: each call puts the
// kept looks in and keeps the ones it replaced for the next call.
int32_t ApplySection(uint8_t* data, size_t length, bool) {
  if (length < sizeof(LookStep*)) return 0;
  LookStep* step = nullptr;
  // The section's bytes are the pointer itself, copied out so that data needs no particular
  // alignment.
  std::memcpy(&step, data, sizeof step);
  if (!step) return 0;
  // Every look is taken before any is put back: putting back a name makes
  // the names composed from it again, and the look kept for the other
  // direction must be the one the user saw, not such a remade one.
  std::vector<Look> now;
  now.reserve(step->entries.size());
  for (LookEntry& entry : step->entries) now.push_back(Capture(entry.object));
  for (size_t i = 0; i < step->entries.size(); ++i) {
    LookEntry& entry = step->entries[i];
    Restore(entry.object, entry.look);
    // Restore has used up the old look's reference through the hook, and the entry now owns the
    // one captured above.
    entry.look = std::move(now[i]);
  }
  Sketch* sketch = CurrentSketch();
  // Sequences and defaults are swapped only if they differed when the step was recorded; otherwise
  // the sketch keeps its present ones.
  if (step->hasSequences && sketch) {
    for (int i = 0; i < kAutoLabelSequenceCount; ++i) std::swap(sketch->labelSequences[i], step->sequences[i]);
  }
  if (step->hasDefaults && sketch) std::swap(sketch->preferences, step->defaults);
  SketchServices& services = SketchServicesInUse();
  services.MarkCommandGroupDirty(kSelectionGroup);
  services.MarkCommandGroupDirty(kTextStyleGroup);
  return 0;
}

void ReleaseSection(uint8_t* data, size_t length, int32_t) {
  if (length < sizeof(LookStep*)) return;
  LookStep* step = nullptr;
  std::memcpy(&step, data, sizeof step);
  // The destructor of the step lets go of the references its looks still hold.
  delete step;
}

}  // namespace

void SetLookKindHooks(const LookKindHooks& hooks) { g_hooks = hooks; }

namespace {

// Sets the baseline that Changed and AppendSection compare with; without a current sketch the step
// keeps its initial values.
void KeepSketchState(LookStep* step) {
  if (const Sketch* sketch = CurrentSketch()) {
    std::copy(std::begin(sketch->labelSequences), std::end(sketch->labelSequences), std::begin(step->sequences));
    step->defaults = sketch->preferences;
  }
}

// Only these three members decide whether the step keeps defaults, though ApplySection then swaps
// the whole preferences.
bool DefaultsDiffer(const Sketch* sketch, const SketchDefaults& kept) {
  const SketchDefaults& now = sketch->preferences;
  return !std::equal(std::begin(kept.colorScheme), std::end(kept.colorScheme), std::begin(now.colorScheme)) ||
         !std::equal(std::begin(kept.textStyles), std::end(kept.textStyles), std::begin(now.textStyles)) ||
         kept.textStylesSet != now.textStylesSet;
}

}  // namespace

LookChange::LookChange() : step_(new LookStep), sketch_(CurrentSketch()) {
  // A record can hold the section only once a change was noted: registering
  // here keeps every record's section applicable.
  static const bool registered = (RegisterLookUndo(), true);
  (void)registered;
  KeepSketchState(step_);
  // A user action starts here: the label sequences it finds are those its
  // step gives back.
  previous_ = SetLookWatch(LookWatch{&NoteThunk, &ForgetThunk, this});
  // No earlier watch means this is the outermost change; a nested one must not start a new step.
  if (!previous_.note) NoteStepStart(sketch_);
}

// Nested changes must end in the reverse order of their start, since each puts back the watch it
// found. Looks that were never committed are dropped here.
LookChange::~LookChange() {
  SetLookWatch(previous_);
  delete step_;
}

// An enclosing change hears of the object first, so both keep it. The first note wins: it must
// come before the change, and later notes of the same object are ignored.
void LookChange::Note(GObj* object) {
  if (previous_.note) previous_.note(previous_.context, object);
  if (!object || !step_) return;
  for (const LookEntry& entry : step_->entries) {
    if (entry.object == object) return;
  }
  step_->entries.push_back(LookEntry{object, Capture(object)});
}

// Passed on to the enclosing change as well. A Note after this captures the object afresh.
void LookChange::Forget(GObj* object) {
  if (previous_.forget) previous_.forget(previous_.context, object);
  if (!step_) return;
  auto& entries = step_->entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->object != object) continue;
    Release(it->look);
    entries.erase(it);
    return;
  }
}

// The sketch state is checked first, being cheaper than capturing every noted object. Objects no
// longer linked are skipped, as AppendSection drops them too.
bool LookChange::Changed() const {
  if (!step_) return false;
  const Sketch* sketch = CurrentSketch();
  if (sketch && (SequencesDiffer(sketch, step_->sequences) || DefaultsDiffer(sketch, step_->defaults))) return true;
  for (const LookEntry& entry : step_->entries) {
    if (!Linked(entry.object)) continue;
    Look current = Capture(entry.object);
    const bool same = current.SameAs(entry.look);
    Release(current);
    if (!same) return true;
  }
  return false;
}

size_t LookChange::SectionBytes() const { return Changed() ? sizeof(LookStep*) : 0; }

// Moves the kept step into the record being built. It belongs after SectionBytes has answered a
// nonzero size and the record has been begun with it.
void LookChange::AppendSection(UndoCursor& cursor) {
  if (!step_) return;
  // Only the objects whose look differs, still in the sketch, are kept.
  auto& entries = step_->entries;
  for (auto it = entries.begin(); it != entries.end();) {
    bool keep = Linked(it->object);
    if (keep) {
      Look current = Capture(it->object);
      keep = !current.SameAs(it->look);
      Release(current);
    }
    if (keep) {
      ++it;
    } else {
      // Erasing the entry alone would leave its reference held.
      Release(it->look);
      it = entries.erase(it);
    }
  }
  if (const Sketch* sketch = CurrentSketch()) {
    step_->hasSequences = SequencesDiffer(sketch, step_->sequences);
    step_->hasDefaults = DefaultsDiffer(sketch, step_->defaults);
  }
  LookStep* step = step_;
  // The change goes on with an empty step and a new baseline, so a second commit records only what
  // was noted and changed after this one.
  step_ = new LookStep;
  KeepSketchState(step_);
  WriteSectionHeader(sizeof step, cursor, kUndoLookSwap);
  std::memcpy(cursor.at, &step, sizeof step);
  cursor.at += UndoPadded(sizeof step);
}

int32_t LookChange::Commit(uint16_t nameCode, int16_t displayCode) {
  // The noted objects belong to the sketch that was current at the start; under another one
  // nothing is recorded.
  if (CurrentSketch() != sketch_) return 0;
  const size_t bytes = SectionBytes();
  if (bytes == 0) return 0;
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(UndoDescription{nameCode, displayCode, false, nullptr}, 1, bytes, cursor);
  // The section was not appended, so the noted looks stay with this change.
  if (!record) return 100;
  AppendSection(cursor);
  CommitUndoRecord(record, false);
  return 0;
}

int32_t LookChange::CommitFollowing(const UndoRecord* headBefore, uint16_t nameCode) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || sketch != sketch_) return 0;
  // An unchanged or empty undo head means the command recorded no step to join.
  if (!sketch->undoHead || sketch->undoHead == headBefore) return Commit(nameCode, kDisplayCodeFromSelection);
  const size_t bytes = SectionBytes();
  if (bytes == 0) return 0;
  UndoCursor cursor;
  // The record carries name code 0, one of the marks by which IsLookFollowUp knows it.
  UndoRecord* record = BeginUndoRecord(UndoDescription{0, kNoDisplayCode, false, nullptr}, 1, bytes, cursor);
  if (!record) return 100;
  AppendSection(cursor);
  CommitUndoRecord(record, false);
  // Joined only when there is an older record to join.
  record->joinedWithOlder = record->older != nullptr;
  return 0;
}

// All three marks are needed: joined, unnamed, and a first section of the look kind. Later
// sections are not read.
bool IsLookFollowUp(UndoRecord* record) {
  if (!record || !record->joinedWithOlder || record->nameCode != 0) return false;
  uint8_t type = 0;
  size_t length = 0;
  uint8_t* data = nullptr;
  ReadSectionHeader(FirstSection(record), type, length, data);
  return type == kUndoLookSwap;
}

void RegisterLookUndo() { RegisterUndoSectionHandler(kUndoLookSwap, &ApplySection, &ReleaseSection); }

}  // namespace vgp
