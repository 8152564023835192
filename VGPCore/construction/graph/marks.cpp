// The mark slots of the current sketch: setting and clearing marks and keeping each group's head state.

#include "VGPCore/construction/graph/marks.h"

#include <algorithm>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Keeps the marks of the current sketch and the state that each group's head derives from its
// members. Marks_Set fills a slot, UpdateGroup folds the members into the head once the last slot
// is set, and a completed angle or ratio empties the rest of its family. Marks_Get turns a mark
// into the object a command should use, and Marks_ObjectStateChanged follows deletion, restoring
// and destruction. Three records have to agree: the sketch's mark entries, the held bit in each
// object's flagMarks, and the parameter defaults that mirror the heads.
ScriptStepRelease g_scriptStepRelease = nullptr;

using namespace mark_flag;

// clang-format off
constexpr MarkSlotRow kSlotTable[kMarkSlotCount] = {
    { 4, 0x07},  //  0 centre
    { 7, 0x07},  //  1 mirror
    { 0, 0x01},  //  2 vector (head)
    { 4, 0x02},  //  3 vector: start point
    { 4, 0x06},  //  4 vector: end point
    { 0, 0x09},  //  5 angle by three points (head)
    { 4, 0x0a},  //  6 angle: first point
    { 4, 0x0a},  //  7 angle: vertex
    { 4, 0x0e},  //  8 angle: last point
    { 0, 0x09},  //  9 angle between two rays or segments (head)
    {89, 0x0a},  // 10 first arm
    {89, 0x0e},  // 11 second arm
    {44, 0x0f},  // 12 angle measurement
    {74, 0x0f},  // 13 angle mark
    {46, 0x17},  // 14 ratio value
    { 0, 0x11},  // 15 ratio of two straight objects (head)
    { 7, 0x12},  // 16 ratio: first
    { 7, 0x16},  // 17 ratio: second
    { 0, 0x11},  // 18 ratio of three points (head)
    { 4, 0x12},  // 19 ratio: first point
    { 4, 0x12},  // 20 ratio: second point
    { 4, 0x16},  // 21 ratio: third point
    {43, 0x07},  // 22 distance
    {43, 0x07},  // 23 second distance
    {34, 0x07},  // 24 coordinate system
};
// clang-format on

// Command update groups that follow the marked coordinate system.
constexpr int32_t kCoordinateSystemGroups[] = {11, 1, 12};

// Null when there is no current sketch. EmptySlot, UpdateGroup and the other helpers that index
// the result rely on their callers having checked this.
MarkEntry* Entries() {
  Sketch* sketch = CurrentSketch();
  return sketch ? sketch->marks : nullptr;
}

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kMarkSlotCount; }
bool IsFlagSlot(int32_t slot) { return slot >= kFirstFlagMarkSlot && slot < kFirstFlagMarkSlot + kFlagMarkCount; }
uint32_t Flags(int32_t slot) { return kSlotTable[slot].flags; }

// Walks down the table to the nearest head, so the order of the rows defines the groups: slot 8
// passes 7 and 6 and ends at 5. A slot that is its own group returns itself.
int32_t HeadOf(int32_t slot) {
  while (slot > 0 && !(Flags(slot) & kGroupHead)) --slot;
  return slot;
}
int32_t LastOf(int32_t slot) {
  while (slot < kMarkSlotCount - 1 && !(Flags(slot) & kGroupLast)) ++slot;
  return slot;
}
bool IsOneSlotGroup(int32_t slot) { return (Flags(slot) & (kGroupHead | kGroupLast)) == (kGroupHead | kGroupLast); }

// An object keeps bit 15 only while a slot still holds it.
void RefreshHeldBit(GObj* object) {
  if (!object) return;
  MarkEntry* entries = Entries();
  // All slots are searched because one object can sit in several, for example as centre and as
  // start of a vector; emptying one of them must not clear the bit.
  for (int32_t s = 0; entries && s < kMarkSlotCount; ++s) {
    if (entries[s].object == object) {
      object->flagMarks |= kHeldInMarkSlot;
      return;
    }
  }
  object->flagMarks &= ~kHeldInMarkSlot;
}

void EmptySlot(int32_t slot) {
  MarkEntry& entry = Entries()[slot];
  // The object is remembered before the entry is reset, because its held bit can only be worked
  // out once the slot no longer names it.
  GObj* former = entry.object;
  entry = MarkEntry{};
  RefreshHeldBit(former);
}

void MarkFrontGroups() {
  if (!CurrentIsFront()) return;
  for (int32_t group : kCoordinateSystemGroups) SketchServicesInUse().MarkCommandGroupDirty(group);
}

// The parameter-defaults words that mirror a group's head.
void SetDefaultsWord(int32_t head) {
  Sketch* sketch = CurrentSketch();
  ParameterDefaults& d = sketch->parameterDefaults;
  const bool marked = sketch->marks[head].state == kMarkPresent;
  // Several heads share the same word, so its value follows whichever of those groups was updated
  // last.
  switch (head) {
    case kMarkVector:
      d.translationMode = marked ? 2 : 1;
      d.translationCompanion = marked ? 2 : 0;
      break;
    case kMarkAngleByPoints:
    case kMarkAngleMeasurement:
    case kMarkAngleMark:
      d.markedAngle[0] = d.markedAngle[1] = marked ? 1 : 0;
      break;
    case kMarkRatioValue:
    case kMarkRatioOfLines:
    case kMarkRatioOfPoints:
      d.markedRatio = marked ? 1 : 0;
      break;
    case kMarkDistance:
      d.markedDistance[0] = marked ? 1 : 0;
      break;
    case kMarkSecondDistance:
      d.markedDistance[1] = marked ? 1 : 0;
      break;
    default:
      break;
  }
}

void UpdateGroup(int32_t slot) {
  MarkEntry* entries = Entries();
  if (IsOneSlotGroup(slot)) {
    SetDefaultsWord(slot);
    return;
  }
  const int32_t head = HeadOf(slot);
  const int32_t last = LastOf(slot);
  int32_t state = kMarkPresent;
  // The lowest state wins: members at 3 and 1 give 1, and a single empty member gives 0.
  for (int32_t s = head + 1; s <= last; ++s) state = std::min(state, entries[s].state);
  entries[head].state = state;
  if (state == kMarkPresent) {
    // The head takes over its first member's object, which lets Marks_Get apply its test for a
    // defined object to a head as well.
    entries[head].object = entries[head + 1].object;
  } else if (state == kMarkEmpty) {
    // Unmarking one point of a vector unmarks the vector.
    for (int32_t s = head + 1; s <= last; ++s) EmptySlot(s);
    entries[head].object = nullptr;
  } else {
    // A member lies deleted in the undo history. The members keep their objects and only the head
    // lets go, so the group is whole again once every state is back at 3.
    entries[head].object = nullptr;
  }
  SetDefaultsWord(head);
}

// Marking one angle (or ratio) forgets the others of its family; the
// family's defaults word then follows the group just marked.
void EmptyOtherGroupsOfFamily(int32_t slot) {
  MarkEntry* entries = Entries();
  // The family bit selects the rows to empty: completing an angle mark in slot 13 empties slots 5
  // to 12, and the ratio slots 14 to 21 stay.
  const uint32_t family = Flags(slot) & (kAngleFamily | kRatioFamily);
  const int32_t head = HeadOf(slot);
  const int32_t last = LastOf(slot);
  GObj* formers[kMarkSlotCount] = {};
  for (int32_t s = 0; s < kMarkSlotCount; ++s) {
    if ((s >= head && s <= last) || !(Flags(s) & family)) continue;
    formers[s] = entries[s].object;
    entries[s] = MarkEntry{};
  }
  // The held bits are settled after the loop, when the table shows what is still held; an object
  // that also sits in a remaining slot keeps its bit.
  for (GObj* former : formers) RefreshHeldBit(former);
  SetDefaultsWord(head);
}

void ShowFeedback(int32_t slot, GObj* feedback) {
  // Only the slot that completes its group shows it: an earlier slot of a
  // group being marked again would show the new object with the old rest.
  if (!(Flags(slot) & kGroupLast)) return;
  MarkEntry* entries = Entries();
  const int32_t head = HeadOf(slot);
  const int32_t last = slot;
  // Three places are enough: the largest groups have three members, and a one-slot group shows at
  // most its feedback object and its own.
  GObj* shown[3] = {};
  size_t count = 0;
  const bool feedbackFirst = feedback && (slot == kMarkAngleMeasurement || slot == kMarkRatioValue ||
                                          slot == kMarkDistance || slot == kMarkSecondDistance);
  if (feedbackFirst) shown[count++] = feedback;
  // The head of a larger group only repeats the first member's object, so the list starts behind
  // it.
  const int32_t from = IsOneSlotGroup(head) ? head : head + 1;
  for (int32_t s = from; s <= last && count < 3; ++s) {
    GObj* object = entries[s].object;
    // A feedback object that is also the marked object is already in first place and must not be
    // listed twice.
    if (entries[s].state == kMarkPresent && object && !(feedbackFirst && object == feedback)) shown[count++] = object;
  }
  // The feedback's kinds are numbered by a group's last slot: a vector (2
  // to 4) shows as kind 4, dashes between its points; an angle by three
  // points as kind 8. The head would name no drawing for any group of more
  // than one slot.
  ObjectKindServicesInUse().ShowMarkFeedback(shown, count, last);
}

bool IsDefined(const GObj* object) { return object && object->defined != 0; }

bool VisibleEnough(const GObj* object, bool allowHidden) {
  if (object->visibility == kObjectShown) return true;
  return allowHidden && object->visibility == kObjectHiddenByUser;
}

// The marked coordinate system's origin as a point.
GObj* CoordinateOrigin(GObj* system, bool allowHidden) {
  // The origin is sought through the system's first parent and that object's own first parent: a
  // point there is the origin itself, and a circle there may lead to its centre.
  GObj* first = static_cast<GObj*>(PointerList_At(system->parents, 0));
  GObj* firstOfFirst = first ? static_cast<GObj*>(PointerList_At(first->parents, 0)) : nullptr;
  if (firstOfFirst && GenusIsA(GenusRow{firstOfFirst->genus}, GenusRow{kPointGenus})) return firstOfFirst;
  // Axes on a unit circle: the circle's centre is the origin, when the circle
  // has its centre as a point.
  if (firstOfFirst &&
      (firstOfFirst->constraint == kCircleCentrePointRow || firstOfFirst->constraint == kCircleCentreRadiusRow)) {
    if (GObj* centre = static_cast<GObj*>(PointerList_At(firstOfFirst->parents, 0))) return centre;
  }
  // This test comes after the lookups through the parents, so an existing origin point is found
  // even for a hidden system; Marks_Get then judges the point's own visibility.
  if (!VisibleEnough(system, allowHidden)) return nullptr;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  PointD origin;
  double xs = 0;
  double ys = 0;
  if (!kinds.CoordinateFrame(system, origin, xs, ys)) return nullptr;
  uint16_t flags = 0;
  // No point lies at the origin yet, so a free one is created there. Asking Marks_Get for the
  // coordinate system can therefore add an object to the sketch.
  GObj* point = CreateConstrainedObject(0, kFreeObjectRow, 0, nullptr, 0, true, true, &flags);
  if (point) {
    kinds.SetPointPosition(point, origin);
    point->defined = 1;
  }
  return point;
}

}  // namespace

// A slot out of range is clamped to the nearest row: -1 gives row 0 and 30 gives row 24.
const MarkSlotRow& MarkSlotRowAt(int32_t slot) { return kSlotTable[std::clamp(slot, 0, kMarkSlotCount - 1)]; }

int32_t FlagMarkCount(int32_t mark) {
  MarkEntry* entries = Entries();
  if (!entries || mark < 0 || mark >= kFlagMarkCount) return 0;
  // In the entries behind the slots, the state word is a count of objects and not one of the slot
  // states.
  return entries[kFirstFlagMarkSlot + mark].state;
}

bool HasFlagMark(const GObj* object, int32_t mark) { return (object->flagMarks & (1 << mark)) != 0; }

bool SetFlagMark(GObj* object, int32_t mark) {
  // An object that already has the mark is turned away here, which keeps the count at one for each
  // marked object.
  if (mark < 0 || mark >= kFlagMarkCount || HasFlagMark(object, mark)) return false;
  object->flagMarks |= 1 << mark;
  if (MarkEntry* entries = Entries()) ++entries[kFirstFlagMarkSlot + mark].state;
  return true;
}

bool ClearFlagMark(GObj* object, int32_t mark) {
  if (mark < 0 || mark >= kFlagMarkCount || !HasFlagMark(object, mark)) return false;
  object->flagMarks &= ~(1 << mark);
  if (MarkEntry* entries = Entries()) {
    int32_t& count = entries[kFirstFlagMarkSlot + mark].state;
    if (count > 0) --count;
  }
  return true;
}

bool Marks_Set(int32_t slot, GObj* object, GObj* feedback, bool showFeedback) {
  MarkEntry* entries = Entries();
  if (!entries || !object) return false;
  if (IsFlagSlot(slot)) {
    SetFlagMark(object, slot - kFirstFlagMarkSlot);
    return true;
  }
  if (!IsSlot(slot)) return false;
  const MarkSlotRow& row = kSlotTable[slot];
  // The heads of larger groups have genus 0 and cannot be marked directly; their state comes only
  // from their members.
  if (row.genus == 0 || !GenusIsA(GenusRow{object->genus}, GenusRow{row.genus})) return false;
  if (slot == kMarkSecondDistance) {
    MarkEntry& second = entries[kMarkSecondDistance];
    // The two distances move along like a queue. Starting empty, marking A as second distance
    // fills both slots with A; marking B then gives A and B, and marking C gives B and C.
    if (second.state == kMarkPresent && second.object && second.object != object) {
      Marks_Set(kMarkDistance, second.object, nullptr, false);
    } else if (!entries[kMarkDistance].object) {
      Marks_Set(kMarkDistance, object, nullptr, false);
    }
  }
  if (slot == kMarkCoordinateSystem) MarkFrontGroups();
  MarkEntry& entry = entries[slot];
  if (entry.object != object) {
    GObj* former = entry.object;
    entry.object = object;
    entry.state = kMarkPresent;
    object->flagMarks |= kHeldInMarkSlot;
    // The former object is refreshed only after the entry has changed, since otherwise the search
    // would still find it in this slot.
    RefreshHeldBit(former);
  }
  const bool lastOfSeveral = (row.flags & kGroupLast) && !(row.flags & kGroupHead);
  // Only the last slot folds the group, so the earlier members must be set before it. Setting the
  // end of a vector whose start is empty yields state 0, and UpdateGroup empties the end again.
  if (lastOfSeveral) UpdateGroup(slot);
  if (row.flags & (kAngleFamily | kRatioFamily)) {
    // An unfinished group leaves its family alone: filling slots 6 and 7 keeps an angle mark in
    // slot 13, and only slot 8 completes the angle and removes it.
    const bool completes = IsOneSlotGroup(slot) || (lastOfSeveral && entries[HeadOf(slot)].state == kMarkPresent);
    if (completes) EmptyOtherGroupsOfFamily(slot);
  }
  if (showFeedback) ShowFeedback(slot, feedback);
  // Larger groups had their defaults word set in UpdateGroup, so only the one-slot groups are left
  // to do here.
  if (slot >= 2 && slot <= 23 && IsOneSlotGroup(slot)) SetDefaultsWord(slot);
  return true;
}

void Marks_Unset(int32_t slot) {
  MarkEntry* entries = Entries();
  if (!entries) return;
  if (IsSlot(slot)) {
    EmptySlot(slot);
    return;
  }
  if (!IsFlagSlot(slot)) return;
  const int32_t mark = slot - kFirstFlagMarkSlot;
  // The sketch needs no check here, because Entries returns null when there is none.
  for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) ClearFlagMark(o, mark);
}

bool Marks_IsSet(int32_t slot) {
  MarkEntry* entries = Entries();
  if (!entries || !IsSlot(slot)) return false;
  return entries[HeadOf(slot)].state == kMarkPresent;
}

GObj* Marks_Get(bool allowHidden, int32_t slot) {
  MarkEntry* entries = Entries();
  if (!entries || !IsSlot(slot)) return nullptr;
  const MarkEntry& entry = entries[slot];
  // For a head this tests the first member's object, so an angle by points needs its first point
  // defined as well as the vertex fetched below.
  if (entry.state != kMarkPresent || !IsDefined(entry.object)) return nullptr;
  GObj* result = entry.object;
  auto member = [&](int32_t s) -> GObj* {
    const MarkEntry& m = entries[s];
    return m.state == kMarkPresent && IsDefined(m.object) ? m.object : nullptr;
  };
  switch (slot) {
    case kMarkAngleByPoints:
      result = member(kMarkAngleVertex);
      break;
    case kMarkAngleMark:
      result = ObjectKindServicesInUse().AngleMarkVertex(entry.object);
      break;
    case kMarkRatioOfPoints:
      result = member(kMarkRatioThirdPoint);
      break;
    case kMarkCoordinateSystem:
      result = CoordinateOrigin(entry.object, allowHidden);
      break;
    default:
      break;
  }
  // Visibility is judged on the object handed out, not on the mark itself: a hidden angle mark
  // with a shown vertex still gives that vertex.
  if (result && !VisibleEnough(result, allowHidden)) return nullptr;
  return result;
}

void SetScriptStepRelease(ScriptStepRelease release) { g_scriptStepRelease = release; }

void Marks_ObjectStateChanged(GObj* object, int32_t event) {
  MarkEntry* entries = Entries();
  if (!entries || !object) return;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  const bool deleted = event == 1 || event == 2;
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kCoordinateSystemGenus})) {
    if (deleted) {
      kinds.SetRemarkFlag(object, false);
    } else if (event == 3 && kinds.RemarkFlag(object) && entries[kMarkCoordinateSystem].object != object) {
      Marks_Set(kMarkCoordinateSystem, object, nullptr, false);
    }
  }
  if (entries[kMarkCoordinateSystem].object == object) {
    MarkFrontGroups();
    if (deleted) {
      // The deleted system still sits in the slot, and the search passes over it, so the
      // replacement is another system. If there is none, the slot keeps the deleted one and the
      // loop below records its state.
      GObj* other = Marks_FindCoordinateSystem(0, 0, 0, false, nullptr, true, 0, 0);
      if (other) {
        kinds.SetRemarkFlag(other, true);
        Marks_Set(kMarkCoordinateSystem, other, nullptr, false);
      }
    }
  }
  for (int32_t s = 0; s < kMarkSlotCount; ++s) {
    if (entries[s].object != object) continue;
    // A larger group's head holds only a copy of its first member's object; it is worked out again
    // when UpdateGroup runs for that member.
    if ((Flags(s) & kGroupHead) && !(Flags(s) & kHoldsObject) && !IsOneSlotGroup(s)) continue;
    if (event == 0) {
      EmptySlot(s);
    } else if (deleted) {
      // The event number doubles as the slot state. If a vector's end is deleted with event 1, its
      // members stand at 3 and 1 and the head drops to 1; event 3 sets the end back to 3 and the
      // vector is marked again.
      entries[s].state = event;
    } else if (event == 3) {
      entries[s].state = kMarkPresent;
    }
    UpdateGroup(s);
  }
  if (event == 3 || event == 0) RefreshHeldBit(object);
  // Unlike the slots, flag marks are not remembered through a deletion: event 3 does not give them
  // back.
  if (event <= 2) {
    for (int32_t mark = 0; mark < kFlagMarkCount; ++mark) {
      if (!HasFlagMark(object, mark)) continue;
      // An answer of zero leaves both the script mark and its count as they are.
      if (mark == kFlagMarkScriptStep && g_scriptStepRelease && !g_scriptStepRelease(event, object)) continue;
      ClearFlagMark(object, mark);
    }
  }
}

}  // namespace vgp
