// The undo sections of moved objects: writing their entries and exchanging them with the objects on undo and redo.

#include "VGPCore/construction/graph/moved_objects_undo.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_table.h"

namespace vgp {

namespace {

// The appearance classes whose captions are laid out again after a move.
constexpr int32_t kFirstCaptionClass = 1;
constexpr int32_t kLastCaptionClass = 5;
// Set in an entry's length word when the kind could not write the record it
// measured: the room stays reserved, so the entries after it are still
// found, but nothing is exchanged.
constexpr uint64_t kUnwrittenEntry = uint64_t{1} << 63;

TransferGeometryRoutine TransferOf(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row ? row->transferGeometry : nullptr;
}

bool HasFreeParameter(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return object->constraint != RawValue(kFreeObjectRow) && row && (row->flags & constraint_flag::kFreeParameter);
}

void PutWord(UndoCursor& cursor, uint64_t word) {
  std::memcpy(cursor.at, &word, sizeof(word));
  cursor.at += sizeof(word);
}

uint64_t GetWord(const uint8_t* at) {
  uint64_t word = 0;
  std::memcpy(&word, at, sizeof(word));
  return word;
}

GObj* GetObject(const uint8_t* at) {
  GObj* object = nullptr;
  std::memcpy(&object, at, sizeof(object));
  return object;
}

// Swaps n bytes between two places without a buffer of their size.
void SwapBytes(uint8_t* a, uint8_t* b, size_t n) { std::swap_ranges(a, a + n, b); }

size_t ParameterBlockWords(const GObj* object) {
  return object->parameterBlock == 0 ? 0 : PointerList_Info(object->parameterBlock, nullptr);
}

// A type-23 section: the point's block and the saved words change places.
void SwapParameterBlock(uint8_t* data, size_t length) {
  if (length < sizeof(GObj*) + sizeof(uint64_t)) return;
  GObj* object = GetObject(data);
  const size_t saved = static_cast<size_t>(GetWord(data + sizeof(GObj*)));
  uint8_t* words = data + sizeof(GObj*) + sizeof(uint64_t);
  const size_t held = ParameterBlockWords(object);
  const size_t n = std::min({saved, held, (length - sizeof(GObj*) - sizeof(uint64_t)) / kArenaWordBytes});
  if (n == 0) return;
  SwapBytes(static_cast<uint8_t*>(PointerList_Data(object->parameterBlock)), words, n * kArenaWordBytes);
}

// A type-24 section: each parameter takes the saved value, which keeps the
// value it had.
void SwapParameterValues(uint8_t* data, size_t length) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  for (size_t at = 0; at + sizeof(MovedParameterValue) <= length; at += sizeof(MovedParameterValue)) {
    MovedParameterValue entry;
    std::memcpy(&entry, data + at, sizeof(entry));
    if (!entry.object) return;
    double current = 0;
    if (!kinds.ParameterValue(entry.object, current)) continue;
    if (!kinds.SetParameterValue(entry.object, entry.value)) continue;
    entry.value = current;
    std::memcpy(data + at, &entry, sizeof(entry));
  }
}

// Exchanges the object's geometry with its entry; an entry that the kind
// refuses leaves both as they were, so a later exchange stays in step.
void ExchangeGeometry(GObj* object, uint8_t* entry) {
  const uint64_t word = GetWord(entry);
  const size_t bytes = static_cast<size_t>(word & ~kUnwrittenEntry);
  TransferGeometryRoutine transfer = TransferOf(object);
  if (bytes == 0 || (word & kUnwrittenEntry) || !transfer) return;
  GeometryTransfer exchange{GeometryTransferMode::kExchange, entry + kMovedGeometryLengthBytes, bytes, bytes};
  transfer(object, exchange);
}

}  // namespace

size_t GeometryRecordBytes(GObj* object) {
  TransferGeometryRoutine transfer = TransferOf(object);
  if (!transfer) return 0;
  GeometryTransfer measure{GeometryTransferMode::kMeasure, nullptr, 0, 0};
  return transfer(object, measure) == 0 ? measure.length : 0;
}

void WriteMovedGeometryEntry(GObj* object, UndoCursor& cursor) {
  const size_t bytes = GeometryRecordBytes(object);
  uint8_t* lengthWord = cursor.at;
  PutWord(cursor, bytes);
  if (bytes == 0) return;
  GeometryTransfer store{GeometryTransferMode::kStore, cursor.at, bytes, 0};
  const int32_t result = TransferOf(object)(object, store);
  // The object then keeps whatever geometry it has when the step is undone.
  if (result != 0 || store.length != bytes) {
    std::memset(cursor.at, 0, bytes);
    UndoCursor word{lengthWord};
    PutWord(word, bytes | kUnwrittenEntry);
  }
  cursor.at += UndoPadded(bytes);
}

size_t MovedParameterBlockBytes(const GObj* object) {
  return sizeof(GObj*) + sizeof(uint64_t) + ParameterBlockWords(object) * kArenaWordBytes;
}

void AppendMovedParameterBlockSection(GObj* object, UndoCursor& cursor) {
  const size_t words = ParameterBlockWords(object);
  WriteSectionHeader(MovedParameterBlockBytes(object), cursor, kUndoMovedParameterBlock);
  uint8_t* start = cursor.at;
  std::memcpy(cursor.at, &object, sizeof(object));
  cursor.at += sizeof(object);
  PutWord(cursor, words);
  if (words) std::memcpy(cursor.at, PointerList_Data(object->parameterBlock), words * kArenaWordBytes);
  cursor.at = start + UndoPadded(MovedParameterBlockBytes(object));
}

int32_t ApplyMovedObjectsSection(uint8_t* data, size_t length) {
  const size_t count = length / sizeof(GObj*);
  // The sub-sections follow the list: the parameters first, so that the
  // objects are recomputed from the values they take back.
  uint8_t* geometry = nullptr;
  size_t geometryLength = 0;
  for (uint8_t* s = data + UndoPadded(length);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t subLength = 0;
    uint8_t* subData = nullptr;
    ReadSectionHeader(s, type, subLength, subData);
    if (type == kUndoMovedGeometry && !geometry) {
      geometry = subData;
      geometryLength = subLength;
    } else if (type == kUndoMovedParameterBlock) {
      SwapParameterBlock(subData, subLength);
    } else if (type == kUndoMovedParameterValues) {
      SwapParameterValues(subData, subLength);
    } else {
      break;
    }
  }

  SketchServices& services = SketchServicesInUse();
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  size_t at = 0;
  GObj* head = nullptr;
  GObj* tail = nullptr;
  for (size_t i = 0; i < count; ++i) {
    GObj* object = GetObject(data + i * sizeof(GObj*));
    // The area it leaves: the recompute below adds the area it comes to.
    services.InvalidateObject(object);
    if (geometry && at + kMovedGeometryLengthBytes <= geometryLength) {
      const size_t bytes = static_cast<size_t>(GetWord(geometry + at) & ~kUnwrittenEntry);
      if (at + kMovedGeometryLengthBytes + UndoPadded(bytes) > geometryLength) {
        at = geometryLength;
      } else {
        ExchangeGeometry(object, geometry + at);
        at += kMovedGeometryLengthBytes + UndoPadded(bytes);
      }
    }
    if (HasFreeParameter(object)) kinds.PointParameterFromPosition(object);
    ++object->recomputeCount;
    const int32_t appearance = ObjectAppearanceClass(object);
    if (appearance >= kFirstCaptionClass && appearance <= kLastCaptionClass) GObj_RefreshLayout(object);
    object->workLink = nullptr;
    if (tail) {
      tail->workLink = object;
    } else {
      head = object;
    }
    tail = object;
  }
  RecomputeObjects(head);
  return 0;
}

}  // namespace vgp
