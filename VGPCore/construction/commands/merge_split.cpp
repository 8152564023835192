// The Split/Merge command: its undo sections, their application and release, and the command's entry points.

#include "VGPCore/construction/commands/merge_split.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/merge_groups.h"
#include "VGPCore/construction/commands/object_glide.h"
#include "VGPCore/construction/graph/construction_order_moves.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Section types of the command's records. The merge's dependents are kept in
// their own type: they are live objects, never to be destroyed with a record.
constexpr uint8_t kReplacementSection = kUndoMerge;        // 3
constexpr uint8_t kAttachSection = kUndoSplit;             // 4: onto a path, a picture onto a point
constexpr uint8_t kSplitPointSection = kUndoReparentA;     // 5
constexpr uint8_t kDetachSection = kUndoReparentB;         // 6: from a path or a definition
constexpr uint8_t kParentListSection = 25;                 // new parent lists
constexpr uint8_t kFlipSection = kUndoReparentC;           // 29: mirrored constructions
constexpr uint8_t kOrderSection = kUndoReorderDependents;  // 33: the order before the edit

// Undo names (items of string list 8).
constexpr uint16_t kMergeName = 3;
constexpr uint16_t kSplitName = 4;
constexpr uint16_t kMergeOntoName = 5;

constexpr int kCommandNameList = 1;
constexpr int32_t kModifiedGroup = 4;
constexpr int32_t kUndoItemsGroup = 6;

constexpr int32_t kDefaultLevel = 4;
constexpr int32_t kAutomaticLevel = 6;

// Menu items of the command (string list 1) and their placeholder codes.
// The texts' placeholder codes, the display modes of the menus: the
// selection's type; a point split from the type of its parents; the point and
// the picture merged into the type of the rest of the selection.
constexpr int32_t kTextSelectionGenus = 1;
constexpr int32_t kTextSplitFromParent = 6;
constexpr int32_t kTextMergeObject = 7;
constexpr int32_t kTextMergePicture = 8;
constexpr int32_t kShortTypeNameField = 0;
constexpr int kItemDisabled = 72;
constexpr int kItemSplitFrom = 73;
constexpr int kItemSplitFromDefinition = 74;
constexpr int kItemSplitPoint = 75;
constexpr int kItemMergeInto = 76;
constexpr int kItemMergePoints = 77;

LocusChainRebuilder g_locusRebuilder = nullptr;
PolygonGenusRefresh g_polygonGenus = nullptr;

// --- section payloads ------------------------------------------------------------------

struct ReplacementHeader {
  double x = 0;  // where the merged point stood before it glided
  double y = 0;
  int64_t hasPosition = 0;
  int64_t count = 0;
};
struct ReplacementEntry {
  GObj* object;
  GObj* replacement;
  int64_t visibility;  // the replacement's before the edit
};

struct ParentListEntry {
  GObj* object;
  ListHandle list;  // the list the object does not hold at present
};

// A construction mirrored because the straight object it stands on was
// replaced by one whose defining points run the other way: the row (and,
// where the place is counted along the path, the parameter block) the object
// does not hold at present.
struct FlipEntry {
  GObj* object;
  int32_t constraint;
  int32_t swapsBlock;
  ListHandle block;
};

// A construction exchanged with the object's: attach and detach sections.
struct ConstructionSwap {
  GObj* object;
  int32_t constraint;
  int32_t genus;
  ListHandle parents;
  ListHandle parameterBlock;
  double freeX;  // where the object stands while it is free
  double freeY;
  int32_t relabel;  // a default name that becomes automatic while detached
  int32_t picture;
};

struct SplitHeader {
  GObj* point;
  double x;  // the point's place before the split
  double y;
  int64_t moveCount;
  int64_t newCount;
};
struct SplitMove {
  GObj* child;
  GObj* newPoint;
};

struct OrderHeader {
  int64_t rootCount;
  int64_t orderCount;
};

template <typename T>
T* As(uint8_t* data) {
  return reinterpret_cast<T*>(data);
}

bool RowHas(const GObj* object, uint32_t flag) {
  const ConstraintRecord* row =
      object->constraint == kFreeRow ? nullptr : ConstraintRecordAt(ConstraintRow{object->constraint});
  return row && (row->flags & flag);
}
bool IsPoint(const GObj* o) { return o->kind == kPointKind && GenusIsA(GenusRow{o->genus}, GenusRow{kPointGenus}); }
bool IsFreePoint(const GObj* o) { return IsPoint(o) && o->constraint == kFreeRow; }
bool IsFreePicture(const GObj* o) { return o->kind == kPictureKind && o->constraint == kFreeRow; }
bool IsPath(const GObj* o) { return GenusIsA(GenusRow{o->genus}, GenusRow{kPathGenus}); }

void MarkFront(int32_t group) {
  if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(group);
}

bool PositionOf(const GObj* object, PointD& at) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  return object->kind == kPictureKind ? kinds.PictureOrigin(object, at) : kinds.PointPosition(object, at);
}

void PlaceFree(GObj* object, PointD at) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  if (object->kind == kPictureKind) {
    kinds.SetPictureOrigin(object, at);
  } else {
    kinds.SetPointPosition(object, at);
  }
}

// Replaces the object's parents by the list held in the place; the object
// leaves its old parents' children lists and joins the new ones. 0, or 100
// with nothing changed.
int32_t ExchangeParents(GObj* object, ListHandle& place) {
  DetachFromParents(object);
  std::swap(object->parents, place);
  if (AttachToParentLists(object)) return 0;
  std::swap(object->parents, place);
  // The old parents kept the room the object had in their lists.
  AttachToParentLists(object);
  return kErrOutOfMemory;
}

// --- replacements (3) ------------------------------------------------------------------

int32_t ApplyReplacements(uint8_t* data, size_t, bool undo) {
  const ReplacementHeader header = *As<ReplacementHeader>(data);
  auto* entries = As<ReplacementEntry>(data + sizeof(ReplacementHeader));
  const auto count = static_cast<size_t>(header.count);
  if (!undo) {
    for (size_t i = 0; i < count; ++i) {
      ReplacementEntry& e = entries[i];
      const bool shown = e.object->visibility == kObjectShown;
      DetachDeletedObject(e.object, 1);
      if (shown && e.replacement->visibility != kObjectShown) SetObjectHidden(e.replacement, kObjectShown, false);
    }
    if (count > 0 && IsLinked(entries[0].replacement) && IsDefinedAndShown(entries[0].replacement)) {
      Selection_Add(entries[0].replacement);
    }
    return 0;
  }
  for (size_t i = count; i-- > 0;) {
    ReplacementEntry& e = entries[i];
    const int32_t result = RestoreDeletedObject(e.object);
    if (result != 0) {
      for (size_t j = i + 1; j < count; ++j) DetachDeletedObject(entries[j].object, 1);
      return result;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    ReplacementEntry& e = entries[i];
    if (e.replacement->visibility != e.visibility) {
      SetObjectHidden(e.replacement, static_cast<int32_t>(e.visibility), false);
    }
  }
  if (count > 0 && header.hasPosition) PlaceFree(entries[0].object, PointD{header.x, header.y});
  for (size_t i = 0; i < count && i < 1; ++i) {
    if (IsDefinedAndShown(entries[i].object)) Selection_Add(entries[i].object);
    if (IsDefinedAndShown(entries[i].replacement)) Selection_Add(entries[i].replacement);
  }
  return 0;
}

void ReleaseReplacements(uint8_t* data, size_t, int32_t mode) {
  // In effect, the replaced objects live only in this record.
  if (mode != 0) return;
  const ReplacementHeader header = *As<ReplacementHeader>(data);
  auto* entries = As<ReplacementEntry>(data + sizeof(ReplacementHeader));
  for (size_t i = 0; i < static_cast<size_t>(header.count); ++i) {
    GObj* object = entries[i].object;
    if (IsLinked(object)) continue;
    PointerList_Free(&object->parents);
    DestroyObject(object, false, true);
  }
}

// --- parent lists (25) --------------------------------------------------------------------

// A polygon whose vertices changed counts its distinct vertices again, and
// so do the polygons transformed from it.
void RefreshPolygonGenus(GObj* object) {
  if (g_polygonGenus && object->kind == kPolygonKind) g_polygonGenus(object);
}

int32_t ApplyParentLists(uint8_t* data, size_t length, bool) {
  auto* entries = As<ParentListEntry>(data);
  const size_t count = length / sizeof(ParentListEntry);
  for (size_t i = 0; i < count; ++i) {
    const int32_t result = ExchangeParents(entries[i].object, entries[i].list);
    if (result == 0) continue;
    for (size_t j = i; j-- > 0;) ExchangeParents(entries[j].object, entries[j].list);
    return result;
  }
  for (size_t i = 0; i < count; ++i) RefreshPolygonGenus(entries[i].object);
  return 0;
}

void ReleaseParentLists(uint8_t* data, size_t length, int32_t) {
  auto* entries = As<ParentListEntry>(data);
  for (size_t i = 0; i < length / sizeof(ParentListEntry); ++i) PointerList_Free(&entries[i].list);
}

// --- mirrored constructions (29) --------------------------------------------------------------

// The held row and block are exchanged with the object's, so one routine
// serves both senses and the stored parameter comes back bit for bit.
int32_t ApplyFlips(uint8_t* data, size_t length, bool) {
  auto* entries = As<FlipEntry>(data);
  for (size_t i = 0; i < length / sizeof(FlipEntry); ++i) {
    FlipEntry& e = entries[i];
    std::swap(e.object->constraint, e.constraint);
    if (e.swapsBlock) std::swap(e.object->parameterBlock, e.block);
  }
  return 0;
}

void ReleaseFlips(uint8_t* data, size_t length, int32_t) {
  auto* entries = As<FlipEntry>(data);
  for (size_t i = 0; i < length / sizeof(FlipEntry); ++i) PointerList_Free(&entries[i].block);
}

// The other root of a line and a circle is met from the line's other end.
int32_t MirroredRow(int32_t row) {
  if (row == kLineCircleFirstRow) return kLineCircleSecondRow;
  if (row == kLineCircleSecondRow) return kLineCircleFirstRow;
  return row;
}

// --- attach (4) and detach (6) ----------------------------------------------------------------

int32_t ApplySwap(ConstructionSwap& s, bool detaching, bool undo) {
  GObj* object = s.object;
  const int32_t result = ExchangeParents(object, s.parents);
  if (result != 0) return result;
  // The place the object leaves is drawn again, its selection mark with it.
  SketchServicesInUse().InvalidateObject(object);
  std::swap(object->constraint, s.constraint);
  std::swap(object->genus, s.genus);
  std::swap(object->parameterBlock, s.parameterBlock);
  if (s.relabel) object->label.level = (detaching != undo) ? kAutomaticLevel : kDefaultLevel;
  ReinsertIntoCategoryList(object);
  RederiveComposedLabel(object);
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  if (object->constraint == kFreeRow) {
    PlaceFree(object, PointD{s.freeX, s.freeY});
    if (s.picture) kinds.UpdateAnchoredPicture(object);
  } else {
    if (MoveBehindLatestParent(object)) ReorderChildrenAfter(object);
    if (s.picture) kinds.UpdateAnchoredPicture(object);
  }
  RecomputeDependents(object);
  return 0;
}

int32_t ApplyAttach(uint8_t* data, size_t, bool undo) { return ApplySwap(*As<ConstructionSwap>(data), false, undo); }
int32_t ApplyDetach(uint8_t* data, size_t, bool undo) { return ApplySwap(*As<ConstructionSwap>(data), true, undo); }

void ReleaseSwap(uint8_t* data, size_t, int32_t) {
  ConstructionSwap& s = *As<ConstructionSwap>(data);
  PointerList_Free(&s.parents);
  PointerList_Free(&s.parameterBlock);
}

// --- split of a point (5) -----------------------------------------------------------------------

size_t Occurrences(ListHandle list, const GObj* item) {
  size_t count = 0;
  size_t n = 0;
  ListItem* items = PointerList_Items(list, &n);
  for (size_t i = 0; i < n; ++i) count += items[i] == item ? 1 : 0;
  return count;
}

// Moves a child from one parent to another: 0, or 100 with nothing changed.
int32_t MoveChild(GObj* child, GObj* from, GObj* to) {
  const size_t k = Occurrences(child->parents, from);
  for (size_t j = 0; j < k; ++j) {
    if (PointerList_Append(&to->children, child)) continue;
    for (size_t r = 0; r < j; ++r) PointerList_Remove(to->children, child, false);
    return kErrOutOfMemory;
  }
  size_t n = 0;
  ListItem* items = PointerList_Items(child->parents, &n);
  for (size_t i = 0; i < n; ++i) {
    if (items[i] == from) items[i] = to;
  }
  for (size_t j = 0; j < k; ++j) PointerList_Remove(from->children, child, false);
  if (Sketch* sketch = CurrentSketch()) ++sketch->structureCounter;
  return 0;
}

PointD SplitPlace(PointD centre, int64_t k, int64_t n) {
  const double a = std::numbers::pi / 12 + static_cast<double>(k) * 2 * std::numbers::pi / static_cast<double>(n);
  return PointD{centre.x + kSplitRadius * std::cos(a), centre.y - kSplitRadius * std::sin(a)};
}

// A moved child whose caption quotes its point's name quotes the point it
// hangs from again. Names composed from the points are not made anew: the
// looks kept with the step give them back as they were.
void RequoteMoved(const SplitMove* moves, size_t count) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  for (size_t i = 0; i < count; ++i) {
    GObj* child = moves[i].child;
    if (IsLinked(child) && kinds.AcceptsNameReference(child, 1)) kinds.RefreshCaption(child);
  }
}

int32_t ApplySplitPoint(uint8_t* data, size_t, bool undo) {
  const SplitHeader header = *As<SplitHeader>(data);
  auto* moves = As<SplitMove>(data + sizeof(SplitHeader));
  auto* newPoints = As<GObj*>(data + sizeof(SplitHeader) + sizeof(SplitMove) * static_cast<size_t>(header.moveCount));
  const auto moveCount = static_cast<size_t>(header.moveCount);
  const auto newCount = static_cast<size_t>(header.newCount);
  GObj* point = header.point;
  const PointD centre{header.x, header.y};
  if (!undo) {
    for (size_t i = 0; i < newCount; ++i) {
      if (!IsLinked(newPoints[i])) LinkObjectIntoSketch(newPoints[i], point);
    }
    RenumberConstructionOrder();
    for (size_t i = 0; i < moveCount; ++i) {
      const int32_t result = MoveChild(moves[i].child, point, moves[i].newPoint);
      if (result == 0) continue;
      for (size_t j = i; j-- > 0;) MoveChild(moves[j].child, moves[j].newPoint, point);
      return result;
    }
    for (size_t i = 0; i < moveCount; ++i) RefreshPolygonGenus(moves[i].child);
    const auto n = static_cast<int64_t>(newCount) + 1;
    PlaceFree(point, SplitPlace(centre, 0, n));
    for (size_t i = 0; i < newCount; ++i) PlaceFree(newPoints[i], SplitPlace(centre, static_cast<int64_t>(i) + 1, n));
    RecomputeDependents(point);
    for (size_t i = 0; i < newCount; ++i) RecomputeDependents(newPoints[i]);
    return 0;
  }
  for (size_t i = moveCount; i-- > 0;) {
    const int32_t result = MoveChild(moves[i].child, moves[i].newPoint, point);
    if (result == 0) continue;
    for (size_t j = i + 1; j < moveCount; ++j) MoveChild(moves[j].child, point, moves[j].newPoint);
    return result;
  }
  for (size_t i = 0; i < moveCount; ++i) RefreshPolygonGenus(moves[i].child);
  PlaceFree(point, centre);
  for (size_t i = 0; i < newCount; ++i) {
    if (PointerList_Count(newPoints[i]->children) == 0 && IsLinked(newPoints[i])) DetachDeletedObject(newPoints[i], 2);
  }
  RenumberConstructionOrder();
  RecomputeDependents(point);
  RequoteMoved(moves, moveCount);
  return 0;
}

void ReleaseSplitPoint(uint8_t* data, size_t, int32_t mode) {
  // Undone, the new points live only in this record.
  if (mode != 1) return;
  const SplitHeader header = *As<SplitHeader>(data);
  auto* newPoints = As<GObj*>(data + sizeof(SplitHeader) + sizeof(SplitMove) * static_cast<size_t>(header.moveCount));
  for (size_t i = 0; i < static_cast<size_t>(header.newCount); ++i) {
    if (IsLinked(newPoints[i])) continue;
    PointerList_Free(&newPoints[i]->parents);
    DestroyObject(newPoints[i], false, true);
  }
}

// --- construction order (33) ------------------------------------------------------------------

void RelinkInOrder(GObj* const* order, size_t count) {
  Sketch* sketch = CurrentSketch();
  std::vector<GObj*> sequence;
  sequence.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (IsLinked(order[i])) sequence.push_back(order[i]);
  }
  // Objects linked since the snapshot keep their relative order at the end.
  const int32_t stamp = NewVisitStamp(sketch);
  for (GObj* o : sequence) o->visitStamp = stamp;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (o->visitStamp != stamp) sequence.push_back(o);
  }
  GObj* previous = nullptr;
  for (GObj* o : sequence) {
    o->previousInOrder = previous;
    if (previous) {
      previous->nextInOrder = o;
    } else {
      sketch->firstObject = o;
    }
    previous = o;
  }
  if (previous) previous->nextInOrder = nullptr;
  sketch->lastObject = previous;
  NumberObjects(sketch);
  ++sketch->structureCounter;
}

int32_t ApplyOrder(uint8_t* data, size_t, bool undo) {
  const OrderHeader header = *As<OrderHeader>(data);
  auto* roots = As<GObj*>(data + sizeof(OrderHeader));
  auto* order = roots + header.rootCount;
  if (undo) {
    RelinkInOrder(order, static_cast<size_t>(header.orderCount));
  } else {
    RenumberConstructionOrder();
    for (int64_t i = 0; i < header.rootCount; ++i) {
      if (IsLinked(roots[i]) && MoveBehindLatestParent(roots[i])) ReorderChildrenAfter(roots[i]);
    }
  }
  for (int64_t i = 0; i < header.rootCount; ++i) {
    if (!IsLinked(roots[i])) continue;
    RederiveComposedLabel(roots[i]);
    MarkLabelDependents(roots[i]);
    RecomputeDependents(roots[i]);
  }
  return 0;
}

// --- building records -----------------------------------------------------------------------------

struct SectionBuilder {
  struct Section {
    uint8_t type;
    std::vector<uint8_t> bytes;
  };
  std::vector<Section> sections;

  template <typename T>
  void Append(std::vector<uint8_t>& bytes, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  size_t DataBytes() const {
    size_t total = 0;
    for (const Section& s : sections) total += UndoPadded(s.bytes.size());
    return total;
  }
  // The record, or null when memory is short.
  UndoRecord* Build(uint16_t nameCode, int16_t displayCode) {
    UndoCursor cursor;
    UndoRecord* record =
        BeginUndoRecord(UndoDescription{nameCode, displayCode, false, nullptr}, sections.size(), DataBytes(), cursor);
    if (!record) return nullptr;
    for (const Section& s : sections) {
      WriteSectionHeader(s.bytes.size(), cursor, s.type);
      std::memcpy(cursor.at, s.bytes.data(), s.bytes.size());
      cursor.at += UndoPadded(s.bytes.size());
    }
    return record;
  }
};

std::vector<uint8_t> OrderSection(std::span<GObj* const> roots) {
  Sketch* sketch = CurrentSketch();
  std::vector<GObj*> order;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) order.push_back(o);
  std::vector<uint8_t> bytes(sizeof(OrderHeader) + sizeof(GObj*) * (roots.size() + order.size()));
  const OrderHeader header{static_cast<int64_t>(roots.size()), static_cast<int64_t>(order.size())};
  std::memcpy(bytes.data(), &header, sizeof(header));
  std::memcpy(bytes.data() + sizeof(header), roots.data(), sizeof(GObj*) * roots.size());
  std::memcpy(bytes.data() + sizeof(header) + sizeof(GObj*) * roots.size(), order.data(), sizeof(GObj*) * order.size());
  return bytes;
}

// One section of a merge or split record, applied forwards or taken back;
// sections of other types are not this file's and answer 0.
int32_t ApplyMergeSection(uint8_t type, uint8_t* data, size_t length, bool reverse) {
  switch (type) {
    case kReplacementSection:
      return ApplyReplacements(data, length, reverse);
    case kParentListSection:
      return ApplyParentLists(data, length, reverse);
    case kFlipSection:
      return ApplyFlips(data, length, reverse);
    case kAttachSection:
      return ApplyAttach(data, length, reverse);
    case kDetachSection:
      return ApplyDetach(data, length, reverse);
    case kSplitPointSection:
      return ApplySplitPoint(data, length, reverse);
    case kOrderSection:
      return ApplyOrder(data, length, reverse);
    default:
      return 0;
  }
}

// Applies the record's sections the way redo would, before it joins the
// history; a failure takes the applied sections back. 0 or the error.
int32_t ApplyNew(UndoRecord* record) {
  std::vector<uint8_t*> applied;
  for (uint8_t* s = FirstSection(record);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    if (type == kUndoEndMarker) break;
    const int32_t result = ApplyMergeSection(type, data, length, false);
    if (result == 0) {
      applied.push_back(s);
      continue;
    }
    for (size_t i = applied.size(); i-- > 0;) {
      ReadSectionHeader(applied[i], type, length, data);
      ApplyMergeSection(type, data, length, true);
    }
    return result;
  }
  return 0;
}

// Frees a record that was never applied or whose application was taken back:
// what its sections hold that the sketch does not is released as "undone".
void DiscardNew(UndoRecord* record) {
  for (uint8_t* s = FirstSection(record);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    if (type == kUndoEndMarker) break;
    ReleaseUndoSection(s, 1);
  }
  AbandonUndoRecord(record);
}

int32_t Commit(SectionBuilder& builder, uint16_t nameCode, int16_t displayCode) {
  UndoRecord* record = builder.Build(nameCode, displayCode);
  if (!record) return kErrOutOfMemory;
  const int32_t result = ApplyNew(record);
  if (result != 0) {
    DiscardNew(record);
    return result;
  }
  CommitUndoRecord(record, false);
  MarkFront(kModifiedGroup);
  MarkFront(kUndoItemsGroup);
  return 0;
}

int16_t DisplayCodeOf(const GObj* object) { return static_cast<int16_t>(object->genus * 2 - 2); }

// --- the selection -------------------------------------------------------------------------------

struct Operands {
  int32_t item = kItemDisabled;
  int32_t code = 0;
  int32_t handler = 0;
  int32_t argument = 0;
  GObj* a = nullptr;  // merged or split object
  GObj* b = nullptr;  // the target, or the parent split from
};

bool IsTextOrValue(const GObj* o) {
  return o->kind == kTextKind || o->kind == kMeasurementKind || o->kind == kValueKind;
}

// Whether a parent of the object takes part in one of its children's groups:
// a child that also stands on one of the object's parents.
// A locus holds its whole chain as its parents; a split collects the chain
// again instead of taking the locus apart.
bool IsLocusRecord(const GObj* object) {
  const int32_t row = object->constraint;
  return object->kind == kPointArrayKind &&
         (row == kPathLocusRow || row == kParameterLocusRow || row == kPictureImageRow || row == kPathImageRow);
}

// The loci built on the object, whose chains pass through it.
std::vector<GObj*> LociThrough(const GObj* object) {
  std::vector<GObj*> loci;
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    if (IsLocusRecord(children[i])) loci.push_back(children[i]);
  }
  return loci;
}

bool ParentsShareChildren(GObj* object) {
  size_t parentCount = 0;
  GObj* const* parents = ParentsOf(object, &parentCount);
  size_t childCount = 0;
  GObj* const* children = ChildrenOf(object, &childCount);
  for (size_t c = 0; c < childCount; ++c) {
    if (IsLocusRecord(children[c])) continue;
    for (size_t p = 0; p < parentCount; ++p) {
      if (PointerList_IndexOf(children[c]->parents, parents[p]) >= 0) return true;
    }
  }
  return false;
}

Operands Choose(bool shiftHeld) {
  Operands none;
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead) return none;
  std::vector<GObj*> selected;
  for (GObj* o = sketch->selectionHead; o; o = o->nextSelected) selected.push_back(o);
  GObj* head = selected.front();
  const bool onlySeveral = IsTextOrValue(head);
  if (!onlySeveral && selected.size() == 2) {
    GObj* newer = selected[0];
    GObj* older = selected[1];
    GObj* point = IsPoint(newer) ? newer : (IsPoint(older) ? older : nullptr);
    GObj* picture = IsFreePicture(newer) ? newer : (IsFreePicture(older) ? older : nullptr);
    if (point && picture && !IsAncestor(point, picture)) {
      return Operands{kItemMergeInto, kTextMergePicture, kMergeCommandHandler, kMergePictureOntoPoint, picture, point};
    }
    GObj* a = IsFreePoint(older) ? older : (IsFreePoint(newer) ? newer : nullptr);
    GObj* b = a == older ? newer : older;
    if (a && IsPoint(b) && !IsAncestor(b, a)) {
      return Operands{kItemMergePoints, 0, kMergeCommandHandler, kMergePoints, a, b};
    }
    if (a && IsPath(b) && !IsAncestor(b, a)) {
      return Operands{kItemMergeInto, kTextMergeObject, kMergeCommandHandler, kMergeOntoPath, a, b};
    }
  }
  if (!onlySeveral && selected.size() == 1) {
    if (IsFreePoint(head) && PointerList_Count(head->children) > 1 && CountMergeGroups(head) >= 2) {
      return Operands{kItemSplitPoint, 0, kSplitCommandHandler, kSplitIntoGroups, head, nullptr};
    }
    const bool pointOrPicture = IsPoint(head) || head->kind == kPictureKind;
    const bool onPath = RowHas(head, constraint_flag::kSplittable);
    if (pointOrPicture && head->constraint != kFreeRow && (onPath || shiftHeld) && !ParentsShareChildren(head)) {
      GObj* parent = static_cast<GObj*>(PointerList_At(head->parents, 0));
      return onPath ? Operands{kItemSplitFrom, kTextSplitFromParent, kSplitCommandHandler, kSplitFromDefinition, head,
                               parent}
                    : Operands{kItemSplitFromDefinition,
                               kTextSelectionGenus,
                               kSplitCommandHandler,
                               kSplitFromDefinition,
                               head,
                               parent};
    }
    return none;
  }
  if (selected.size() >= 2) {
    // A point on a path selected with exactly its parents.
    for (GObj* candidate : selected) {
      if (!IsPoint(candidate) || !RowHas(candidate, constraint_flag::kSplittable)) continue;
      size_t count = 0;
      GObj* const* parents = ParentsOf(candidate, &count);
      bool all = true;
      for (size_t i = 0; i < count && all; ++i) all = parents[i]->nextSelected != kNoLink;
      std::vector<GObj*> distinct(parents, parents + count);
      std::sort(distinct.begin(), distinct.end());
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      if (all && distinct.size() + 1 == selected.size()) {
        return Operands{kItemSplitFrom,       kTextMergeObject, kSplitCommandHandler,
                        kSplitFromDefinition, candidate,        parents[0]};
      }
    }
  }
  return none;
}

// The type name of a genus as the menus write it; empty for none.
std::u16string TypeNameOf(int32_t genus, bool plural) {
  return genus > 0 ? GetTypeNameField(genus, plural ? 1 : 0, kShortTypeNameField) : std::u16string();
}

// The nearest common genus of the objects; 0 for none.
int32_t CommonGenusOf(const std::vector<GObj*>& objects) {
  int32_t genus = 0;
  for (const GObj* o : objects) {
    genus = genus == 0 ? o->genus : RawValue(CommonGenus(GenusRow{genus}, GenusRow{o->genus}));
  }
  return genus;
}

// The item's text: ^A and ^B are the types of what is split or merged (the
// display modes of the menus), never names, so that asking the menu state
// gives no object a name.
std::u16string Expand(const std::u16string& pattern, const Operands& operands) {
  std::u16string a;
  std::u16string b;
  std::vector<GObj*> others;
  if (Sketch* sketch = CurrentSketch()) {
    for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
      if (o != operands.a) others.push_back(o);
    }
  }
  switch (operands.code) {
    case kTextSplitFromParent: {
      // The parents the point stands on, among the geometric ones.
      std::vector<GObj*> parents;
      size_t count = 0;
      GObj* const* list = ParentsOf(operands.a, &count);
      for (size_t i = 0; i < count; ++i) {
        if (GenusIsA(GenusRow{list[i]->genus}, GenusRow{kGeometricObjectGenus})) parents.push_back(list[i]);
      }
      a = TypeNameOf(operands.a->genus, false);
      b = TypeNameOf(CommonGenusOf(parents), parents.size() > 1);
      break;
    }
    case kTextMergeObject:
    case kTextMergePicture:
      a = TypeNameOf(operands.a->genus, false);
      b = TypeNameOf(CommonGenusOf(others), others.size() > 1);
      break;
    case kTextSelectionGenus:
      a = TypeNameOf(operands.a->genus, false);
      break;
    default:
      break;
  }
  std::u16string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'^' && i + 1 < pattern.size() && (pattern[i + 1] == u'A' || pattern[i + 1] == u'B')) {
      out += pattern[i + 1] == u'A' ? a : b;
      ++i;
      continue;
    }
    out.push_back(pattern[i]);
  }
  return out;
}

// --- the commands ------------------------------------------------------------------------------------

// What merging one point into another does to the objects built on the
// first, found before anything moves: the lists and blocks are the plan's
// until its undo record takes them.
struct MergePlan {
  MergePlan() = default;
  MergePlan(const MergePlan&) = delete;
  MergePlan& operator=(const MergePlan&) = delete;
  ~MergePlan() {
    for (ParentListEntry& e : lists) PointerList_Free(&e.list);
    for (FlipEntry& e : flips) PointerList_Free(&e.block);
  }

  GObj* a = nullptr;
  GObj* b = nullptr;
  PointD start;  // where a stood before it glided
  bool positions = false;
  std::vector<ReplacementEntry> replacements;
  std::vector<ParentListEntry> lists;
  std::vector<FlipEntry> flips;
};

int32_t PlanMerge(MergePlan& plan) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  GObj* const a = plan.a;
  std::vector<ReplacementEntry>& replacements = plan.replacements;
  std::vector<ParentListEntry>& lists = plan.lists;
  std::vector<FlipEntry>& flips = plan.flips;
  replacements.push_back({a, plan.b, plan.b->visibility});
  // Per replacement: whether the replacement's parents run the other way.
  std::vector<bool> turned{false};
  auto replacementIndex = [&](const GObj* o) -> size_t {
    for (size_t i = 0; i < replacements.size(); ++i) {
      if (replacements[i].object == o) return i;
    }
    return replacements.size();
  };
  GObj** dependents = CollectDependentsArray(a);
  if (!dependents) return kErrOutOfMemory;
  int32_t result = 0;
  for (GObj** d = dependents + 1; *d && result == 0; ++d) {
    GObj* object = *d;
    size_t count = 0;
    ParentsOf(object, &count);
    bool changes = false;
    bool firstTurned = false;
    ListHandle list = 0;
    for (size_t i = 0; i < count && result == 0; ++i) {
      auto* parent = static_cast<GObj*>(PointerList_At(object->parents, i));
      const size_t r = replacementIndex(parent);
      GObj* replacement = r < replacements.size() ? replacements[r].replacement : nullptr;
      changes = changes || replacement;
      if (i == 0 && replacement) firstTurned = turned[r];
      if (!PointerList_Append(&list, replacement ? replacement : parent)) result = kErrOutOfMemory;
    }
    if (result != 0 || !changes) {
      PointerList_Free(&list);
      continue;
    }
    size_t n = 0;
    auto* items = reinterpret_cast<GObj* const*>(PointerList_Items(list, &n));
    // Standing on a straight object that now runs the other way, the object
    // keeps its place by taking the other root or the mirrored parameter.
    FlipEntry flip{object, object->constraint, 0, 0};
    if (firstTurned && n > 0) {
      flip.constraint = MirroredRow(object->constraint);
      if (object->constraint == kPointOnPathRow) {
        // Only straight objects are found running the other way, and their
        // parameter always turns: no block means no memory for it.
        flip.block = kinds.ReversedPathBlock(items[0], object->parameterBlock);
        if (!flip.block) {
          PointerList_Free(&list);
          result = kErrOutOfMemory;
          break;
        }
        flip.swapsBlock = 1;
      }
    }
    const bool flipped = flip.constraint != object->constraint || flip.swapsBlock;
    const ConstraintRow row{flip.constraint};
    if (!CheckDistinctParents(row, std::span<GObj* const>(items, n))) {
      PointerList_Free(&list);
      PointerList_Free(&flip.block);
      result = kMergeRefused;
      break;
    }
    const ConstraintRecord* record = ConstraintRecordAt(row);
    GObj* equivalent = nullptr;
    bool reversed = false;
    if (record && record->reuseClass != 0) {
      equivalent = FindEquivalentObject(record->reuseClass, list, flip.swapsBlock ? flip.block : object->parameterBlock,
                                        row, nullptr, object->visibility > 1, &reversed);
      for (size_t r = replacementIndex(equivalent); equivalent && r < replacements.size();
           r = replacementIndex(equivalent)) {
        reversed = reversed != turned[r];
        equivalent = replacements[r].replacement;
      }
    }
    if (equivalent && equivalent != object && IsLinked(equivalent)) {
      PointerList_Free(&list);
      PointerList_Free(&flip.block);
      replacements.push_back({object, equivalent, equivalent->visibility});
      turned.push_back(reversed);
      continue;
    }
    lists.push_back({object, list});
    if (flipped) flips.push_back(flip);
  }
  CoreFree(dependents);
  return result;
}

// Makes the planned merge one undo step. On failure nothing is changed and
// the merged point goes back to where it stood.
int32_t ApplyMerge(MergePlan& plan) {
  GObj* const a = plan.a;
  GObj* const b = plan.b;
  auto fail = [&](int32_t result) {
    if (plan.positions) {
      ObjectKindServicesInUse().SetPointPosition(a, plan.start);
      RecomputeDependents(a);
    }
    return result;
  };
  SectionBuilder builder;
  std::vector<uint8_t> bytes;
  builder.Append(bytes, ReplacementHeader{plan.start.x, plan.start.y, plan.positions ? 1 : 0,
                                          static_cast<int64_t>(plan.replacements.size())});
  for (const ReplacementEntry& e : plan.replacements) builder.Append(bytes, e);
  builder.sections.push_back({kReplacementSection, std::move(bytes)});
  if (!plan.lists.empty()) {
    std::vector<uint8_t> listBytes;
    for (const ParentListEntry& e : plan.lists) builder.Append(listBytes, e);
    builder.sections.push_back({kParentListSection, std::move(listBytes)});
  }
  if (!plan.flips.empty()) {
    std::vector<uint8_t> flipBytes;
    for (const FlipEntry& e : plan.flips) builder.Append(flipBytes, e);
    builder.sections.push_back({kFlipSection, std::move(flipBytes)});
  }
  std::vector<GObj*> roots{b};
  for (const ParentListEntry& e : plan.lists) roots.push_back(e.object);
  roots.push_back(a);
  builder.sections.push_back({kOrderSection, OrderSection(roots)});
  Selection_Clear();
  UndoRecord* record = builder.Build(kMergeName, DisplayCodeOf(a));
  if (!record) return fail(kErrOutOfMemory);
  const int32_t result = ApplyNew(record);
  if (result != 0) {
    // The lists and blocks are the record's now; it gives them back.
    DiscardNew(record);
    plan.lists.clear();
    plan.flips.clear();
    return fail(result);
  }
  plan.lists.clear();
  plan.flips.clear();
  CommitUndoRecord(record, false);
  MarkFront(kModifiedGroup);
  MarkFront(kUndoItemsGroup);
  Selection_Clear();
  Selection_Add(b);
  return 0;
}

// A merge that cannot be made is refused before the point moves; one that
// can glides the point onto the other and is made when the glide ends.
int32_t MergePoints(GObj* a, GObj* b) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  auto plan = std::make_shared<MergePlan>();
  plan->a = a;
  plan->b = b;
  PointD target;
  plan->positions = kinds.PointPosition(a, plan->start) && kinds.PointPosition(b, target);
  const int32_t result = PlanMerge(*plan);
  if (result != 0) return result;
  if (!plan->positions) return ApplyMerge(*plan);
  GlideObjectTo(a, target.x, target.y, [plan](bool finished) {
    // A sketch going away takes the merge with it; the plan lets its lists go.
    if (!finished) return;
    // Something the glide could not stop may have taken either point away.
    if (!IsLinked(plan->a) || !IsLinked(plan->b)) return;
    ApplyMerge(*plan);
  });
  return 0;
}

// A swap section holding what the object will hold once it is applied.
ConstructionSwap NewSwap(GObj* object, int32_t constraint, int32_t genus, ListHandle parents, ListHandle parameterBlock,
                         PointD freePlace) {
  return ConstructionSwap{object,
                          constraint,
                          genus,
                          parents,
                          parameterBlock,
                          freePlace.x,
                          freePlace.y,
                          0,
                          object->kind == kPictureKind ? 1 : 0};
}

int32_t Attach(GObj* object, GObj* target, bool picture) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  PointD place;
  if (!PositionOf(object, place)) return kMergeRefused;
  ListHandle parents = 0;
  ListHandle parameterBlock = 0;
  if (!PointerList_Append(&parents, target)) return kErrOutOfMemory;
  int32_t constraint = kAnchoredPictureRow;
  int32_t genus = object->genus;
  if (picture) {
    // Without its parameters the picture would take its pixels' size, and
    // neither a save nor a copy could write it.
    parameterBlock = kinds.AnchoredPictureBlock(object);
    if (!parameterBlock) {
      PointerList_Free(&parents);
      return kErrOutOfMemory;
    }
  } else {
    double t = 0;
    PointD on;
    if (!kinds.PathNearestParameter(target, place, t, on)) {
      PointerList_Free(&parents);
      return kMergeRefused;
    }
    parameterBlock = kinds.PointOnPathBlock(target, t);
    if (!parameterBlock) {
      PointerList_Free(&parents);
      return kErrOutOfMemory;
    }
    constraint = kPointOnPathRow;
    genus = kPointOnPathGenus;
  }
  SectionBuilder builder;
  std::vector<uint8_t> bytes;
  builder.Append(bytes, NewSwap(object, constraint, genus, parents, parameterBlock, place));
  builder.sections.push_back({kAttachSection, std::move(bytes)});
  GObj* roots[] = {object};
  builder.sections.push_back({kOrderSection, OrderSection(roots)});
  UndoRecord* record = builder.Build(kMergeOntoName, DisplayCodeOf(object));
  if (!record) {
    PointerList_Free(&parents);
    PointerList_Free(&parameterBlock);
    return kErrOutOfMemory;
  }
  const int32_t result = ApplyNew(record);
  if (result != 0) {
    DiscardNew(record);
    return result;
  }
  if (picture) kinds.AnchorPictureAtPoint(object);
  CommitUndoRecord(record, false);
  MarkFront(kModifiedGroup);
  MarkFront(kUndoItemsGroup);
  Selection_Clear();
  if (IsDefinedAndShown(object)) Selection_Add(object);
  return 0;
}

int32_t Detach(GObj* object) {
  PointD place;
  if (!PositionOf(object, place)) {
    place =
        PointD{(object->bounds.left + object->bounds.right) / 2.0, (object->bounds.top + object->bounds.bottom) / 2.0};
  }
  place.x = std::clamp(place.x + kSplitOffset, -30000.0, 30000.0);
  place.y = std::clamp(place.y + kSplitOffset, -30000.0, 30000.0);
  const int32_t genus = object->kind == kPictureKind ? object->genus : kPointGenus;
  ConstructionSwap swap = NewSwap(object, kFreeRow, genus, 0, 0, place);
  swap.relabel = object->label.level == kDefaultLevel ? 1 : 0;
  SectionBuilder builder;
  std::vector<uint8_t> bytes;
  builder.Append(bytes, swap);
  builder.sections.push_back({kDetachSection, std::move(bytes)});
  // Loci whose chains ran through the object follow the new construction:
  // their chains are collected again, in construction order.
  std::vector<GObj*> rechained;
  std::vector<uint8_t> lists;
  for (GObj* locus : g_locusRebuilder ? LociThrough(object) : std::vector<GObj*>{}) {
    ListHandle list = g_locusRebuilder(locus, object);
    if (!list) continue;
    builder.Append(lists, ParentListEntry{locus, list});
    rechained.push_back(locus);
  }
  if (!rechained.empty()) {
    builder.sections.push_back({kParentListSection, std::move(lists)});
    builder.sections.push_back({kOrderSection, OrderSection(rechained)});
  }
  return Commit(builder, kSplitName, DisplayCodeOf(object));
}

int32_t SplitPoint(GObj* point) {
  const MergeGroups groups = FindMergeGroups(point);
  if (groups.count < 2) {
    Error_Show(kSplitNoGroupsError, false);
    return kSplitNoGroupsError;
  }
  PointD centre;
  if (!ObjectKindServicesInUse().PointPosition(point, centre)) {
    centre = PointD{static_cast<double>(point->bounds.left), static_cast<double>(point->bounds.top)};
  }
  std::vector<GObj*> newPoints;
  auto dropNewPoints = [&] {
    for (GObj* p : newPoints) DestroyObject(p, IsLinked(p), true);
  };
  for (int32_t g = 1; g < groups.count; ++g) {
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(point->visibility, kFreeObjectRow, 0, nullptr, 0, false, false, &flags);
    if (!made) {
      dropNewPoints();
      return kErrOutOfMemory;
    }
    made->defined = 1;
    newPoints.push_back(made);
  }
  std::vector<SplitMove> moves;
  for (size_t i = 0; i < groups.children.size(); ++i) {
    const int32_t g = groups.group[i];
    if (g > 0) moves.push_back({groups.children[i], newPoints[static_cast<size_t>(g - 1)]});
  }
  SectionBuilder builder;
  std::vector<uint8_t> bytes;
  builder.Append(bytes, SplitHeader{point, centre.x, centre.y, static_cast<int64_t>(moves.size()),
                                    static_cast<int64_t>(newPoints.size())});
  for (const SplitMove& m : moves) builder.Append(bytes, m);
  for (GObj* p : newPoints) builder.Append(bytes, p);
  builder.sections.push_back({kSplitPointSection, std::move(bytes)});
  UndoRecord* record = builder.Build(kSplitName, DisplayCodeOf(point));
  if (!record) {
    dropNewPoints();
    return kErrOutOfMemory;
  }
  const int32_t result = ApplyNew(record);
  if (result != 0) {
    AbandonUndoRecord(record);
    dropNewPoints();
    return result;
  }
  if (point->label.shown) {
    for (GObj* p : newPoints) ShowObjectLabel(p, true, nullptr, true);
  }
  CommitUndoRecord(record, false);
  MarkFront(kModifiedGroup);
  MarkFront(kUndoItemsGroup);
  return 0;
}

bool g_sectionsRegistered = false;

}  // namespace

void RegisterMergeSplitSections() {
  if (g_sectionsRegistered) return;
  RegisterUndoSectionHandler(kReplacementSection, &ApplyReplacements, &ReleaseReplacements);
  RegisterUndoSectionHandler(kParentListSection, &ApplyParentLists, &ReleaseParentLists);
  RegisterUndoSectionHandler(kFlipSection, &ApplyFlips, &ReleaseFlips);
  RegisterUndoSectionHandler(kAttachSection, &ApplyAttach, &ReleaseSwap);
  RegisterUndoSectionHandler(kDetachSection, &ApplyDetach, &ReleaseSwap);
  RegisterUndoSectionHandler(kSplitPointSection, &ApplySplitPoint, &ReleaseSplitPoint);
  RegisterUndoSectionHandler(kOrderSection, &ApplyOrder, nullptr);
  g_sectionsRegistered = true;
}

bool SplitMergeState(SplitMergeChoice& choice, bool shiftHeld) {
  const Operands operands = Choose(shiftHeld);
  choice.item = operands.item;
  choice.code = operands.code;
  choice.handler = operands.handler;
  choice.argument = operands.argument;
  choice.text = Expand(GetListString(kCommandNameList, operands.item), operands);
  return operands.handler != 0;
}

int32_t Command_Merge(int32_t argument) {
  RegisterMergeSplitSections();
  const Operands operands = Choose(false);
  if (operands.handler != kMergeCommandHandler || operands.argument != argument) return kMergeRefused;
  SketchServicesInUse().StopActivitiesExcept(0);
  switch (argument) {
    case kMergePoints:
      return MergePoints(operands.a, operands.b);
    case kMergeOntoPath:
      return Attach(operands.a, operands.b, false);
    default:
      return Attach(operands.a, operands.b, true);
  }
}

void SetLocusChainRebuilder(LocusChainRebuilder rebuilder) { g_locusRebuilder = rebuilder; }
void SetPolygonGenusRefresh(PolygonGenusRefresh refresh) { g_polygonGenus = refresh; }

int32_t Command_Split(int32_t argument, bool shiftHeld) {
  RegisterMergeSplitSections();
  const Operands operands = Choose(shiftHeld);
  if (operands.handler != kSplitCommandHandler || operands.argument != argument) {
    // The point's children fall into one group only.
    Sketch* sketch = CurrentSketch();
    GObj* head = sketch ? sketch->selectionHead : nullptr;
    if (argument == kSplitIntoGroups && head && IsFreePoint(head) && !head->nextSelected) {
      Error_Show(kSplitNoGroupsError, false);
      return kSplitNoGroupsError;
    }
    return kMergeRefused;
  }
  SketchServicesInUse().StopActivitiesExcept(0);
  return argument == kSplitIntoGroups ? SplitPoint(operands.a) : Detach(operands.a);
}

}  // namespace vgp
