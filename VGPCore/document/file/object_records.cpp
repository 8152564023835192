// Writing and reading the records of one object of a sketch stream.

#include "VGPCore/document/file/object_records.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_record_transfer.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/construction_data_record.h"
#include "VGPCore/document/file/object_header_record.h"
#include "VGPCore/document/file/object_style_record.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/record_holds.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/parent_filters.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "VGPCore/values/records/value_object_params.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

constexpr uint32_t kParentListRecord = 2002;
constexpr uint32_t kLabelRecord = 2005;
constexpr uint32_t kObjectEndRecord = 2007;
constexpr uint32_t kGeometryRecordBase = 2200;
constexpr uint32_t kOlderGeometryRecord = 2199;
constexpr uint32_t kClassDataRecordBase = 2300;
constexpr uint32_t kFirstExtraRecord = 8000;
constexpr uint32_t kFirstSketchLevelExtraRecord = 9000;
constexpr uint32_t kHandlesOffRecord = 9006;
constexpr uint32_t kPageEndRecord = 1001;
constexpr uint32_t kToolEndRecord = 1003;

constexpr int32_t kCurrentFileVersion = 5;
constexpr int32_t kHighestReadableConstruction = 123;
constexpr int32_t kInteriorCategory = 1;
constexpr int32_t kLastAppearanceClassWithCaption = 5;
// The appearance classes whose separate label is placed again after a style.

bool HasEndRecord(const FormatDescriptor& format) { return format.recordVersion > 1; }

TransferSide ObjectSide(void* data) {
  TransferSide side;
  side.form = kFormObject;
  side.location = kLocationAddress;
  side.data = static_cast<uint8_t*>(data);
  return side;
}

// --- writing -----------------------------------------------------------------------

// A record built by a fill routine that knows its size in advance.
template <class Fill>
int32_t WriteFixedRecord(ObjectRecordContext& context, uint32_t tag, size_t size, Fill&& fill) {
  try {
    if (context.buffer.size() < size) context.buffer.resize(size);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  const int32_t result = fill(std::span<uint8_t>(context.buffer.data(), size));
  if (IsFailure(result) || result == kResultNotSaveable) return result;
  return CombineResults(result,
                        Stream_WriteRecord(context.stream, tag, context.buffer.data(), static_cast<uint32_t>(size)));
}

int32_t WriteHeader(ObjectRecordContext& context, GObj* object) {
  const ObjectHeaderFields fields = ObjectHeader_FromObject(object);
  return WriteFixedRecord(context, kObjectHeaderRecord, ObjectHeader_Size(context.format),
                          [&](std::span<uint8_t> out) { return ObjectHeader_Encode(fields, context.format, out); });
}

// A parent is written as its number only when the table holds it under that
// number: a stale stamp from another traversal must never name a wrong object.
uint32_t NumberOf(const ObjectRecordContext& context, const GObj* parent) {
  if (!parent || parent->visitStamp <= 0) return 0;
  const auto number = static_cast<size_t>(parent->visitStamp);
  return number < context.objects.size() && context.objects[number] == parent ? static_cast<uint32_t>(number) : 0;
}

int32_t WriteParents(ObjectRecordContext& context, GObj* object) {
  size_t count = 0;
  ListItem* items = PointerList_Items(object->parents, &count);
  return WriteFixedRecord(context, kParentListRecord, 4 + 4 * count, [&](std::span<uint8_t> out) {
    StoreLe32(out.data(), static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
      const uint32_t number = NumberOf(context, static_cast<const GObj*>(items[i]));
      if (number == 0) return int32_t{kResultNotSaveable};
      StoreLe32(out.data() + 4 + 4 * i, number);
    }
    return int32_t{kResultOk};
  });
}

int32_t WriteClassData(ObjectRecordContext& context, GObj* object, const ClassDescriptor& kind) {
  const TransferFunction function = [&](RecordTransfer& transfer) { return kind.transferClassData(object, &transfer); };
  TransferSide own;
  own.form = kFormObject;
  own.location = kLocationOwn;
  return WriteTransferRecord(context.format, function, context.stream,
                             kClassDataRecordBase + static_cast<uint32_t>(object->kind), own, context.buffer);
}

int32_t WriteLabel(ObjectRecordContext& context, GObj* object) {
  LabelTransferRequest request;
  request.operation = kLabelMeasure;
  request.sourceForm = kLabelFormObject;
  request.source = &object->label;
  request.destinationForm = kLabelFormRecord;
  request.encoding = context.format.textEncoding;
  request.strict = context.format.fileVersion <= 1;
  int32_t result = TransferLabelRecord(request);
  if (IsFailure(result) || result == kResultNotSaveable) return result;
  const size_t capacity = request.destinationSize;
  try {
    if (context.buffer.size() < capacity) context.buffer.resize(capacity);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  request.operation = kLabelConvert;
  request.destination = context.buffer.data();
  request.destinationCapacity = capacity;
  result = TransferLabelRecord(request);
  if (IsFailure(result) || result == kResultNotSaveable) return result;
  if (result == kResultTextLost) ++context.lostTexts;
  return CombineResults(result, Stream_WriteRecord(context.stream, kLabelRecord, context.buffer.data(),
                                                   static_cast<uint32_t>(request.destinationSize)));
}

int32_t WriteGeometry(ObjectRecordContext& context, GObj* object, const ClassDescriptor& kind) {
  GeometryTransfer measure;
  measure.mode = GeometryTransferMode::kMeasure;
  int32_t result = kind.transferGeometry(object, measure);
  if (IsFailure(result)) return result;
  return WriteFixedRecord(context, kGeometryRecordBase + static_cast<uint32_t>(object->kind), measure.length,
                          [&](std::span<uint8_t> out) {
                            GeometryTransfer store;
                            store.mode = GeometryTransferMode::kStore;
                            store.buffer = out.data();
                            store.capacity = out.size();
                            const int32_t stored = kind.transferGeometry(object, store);
                            return store.length == out.size() ? stored : int32_t{kResultInternal};
                          });
}

bool LeavesObjectOut(int32_t result) { return IsFailure(result) || result == kResultNotSaveable; }

// --- reading -----------------------------------------------------------------------

// Records of an object that could not be rebuilt are passed over up to its end.
int32_t SkipObjectRecords(ObjectRecordContext& context) {
  OwnedRecord record;
  for (;;) {
    const uint32_t tag = Stream_PeekTag(context.stream);
    if (tag == 0) return kResultEndOfData;
    if (!HasEndRecord(context.format) &&
        (tag >= kFirstExtraRecord || tag == kPageEndRecord || tag == kToolEndRecord || tag == kObjectHeaderRecord)) {
      return kResultOk;
    }
    const int32_t result = Stream_ReadRecordAlloc(context.stream, record);
    if (IsFailure(result)) return result;
    if (HasEndRecord(context.format) && record.tag == kObjectEndRecord) return kResultOk;
  }
}

int32_t ReadRecord(ObjectRecordContext& context, OwnedRecord& record) {
  const int32_t result = Stream_ReadRecordAlloc(context.stream, record);
  return IsFailure(result) ? result : kResultOk;
}

// Records from tag 8000 on that may follow each step of an object.
int32_t ReadObjectExtraRecords(ObjectRecordContext& context, GObj* object) {
  if (!HasEndRecord(context.format)) return kResultOk;
  int32_t result = kResultOk;
  OwnedRecord record;
  for (uint32_t tag = Stream_PeekTag(context.stream); tag >= kFirstExtraRecord; tag = Stream_PeekTag(context.stream)) {
    const int32_t read = ReadRecord(context, record);
    if (IsFailure(read)) return read;
    if (tag == kHandlesOffRecord) {
      object->handlesFlag = 0;
    } else if (object->kind == kPictureKind && tag <= kPictureIndexRecord) {
      const int32_t picture =
          Picture_ReadImageRecord(object, tag, std::span<const uint8_t>(record.payload.data(), record.length));
      if (IsFailure(picture)) return picture;
      result = CombineResults(result, picture);
    } else if (tag < kFirstSketchLevelExtraRecord) {
      ++context.skippedRecords;
      result = CombineResults(result, kResultRecordLonger);
    } else {
      ++context.skippedRecords;
    }
  }
  return result;
}

struct ParentsRead {
  ListHandle list = 0;
  std::vector<GenusRow> genera;
};

int32_t ReadParents(ObjectRecordContext& context, const OwnedRecord& record, ParentsRead& out) {
  const uint64_t length = record.length;
  if (length % 4 != 0 || length < 4) return kResultDamaged;
  const uint32_t count = LoadLe32(record.payload.data());
  if (!RecordHolds(length, count, 4, 4) || length != 4 + uint64_t{count} * 4) return kResultDamaged;
  std::vector<GObj*> parents(count);
  bool missing = false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t number = LoadLe32(record.payload.data() + 4 + 4 * static_cast<size_t>(i));
    if (number == 0 || number >= context.objects.size()) return kResultDamaged;
    parents[i] = context.objects[number];
    if (!parents[i]) missing = true;
  }
  if (missing) return kResultObjectsDropped;
  if (count != 0 && !PointerList_Alloc(count, &out.list, false)) return kResultOutOfMemory;
  out.genera.reserve(count);
  for (GObj* parent : parents) {
    if (!PointerList_Append(&out.list, parent)) {
      PointerList_Free(&out.list);
      return kResultOutOfMemory;
    }
    out.genera.push_back(GenusRow{parent->genus});
  }
  return kResultOk;
}

// The parents must fit the row before the object is built, so that a damaged
// file can never hand a solver a parent of the wrong type.
// Rows the program builds without any parent: those whose parents the kind
// accepts one by one (a link button without targets), and the calculations
// and functions over any number of values, which keep only the values their
// expression uses (2 + 3, or a function of x alone, keeps none).
bool AcceptsNoParents(ConstraintRow row) {
  if (ParentFilterForConstraint(row) != ParentFilterId::kNone) return true;
  const ConstraintRecord* record = ConstraintRecordAt(row);
  if (!record || FixedResultKind(record->resultKind) != KindId{kValueKind}) return false;
  const std::span<const uint16_t> codes = GeneraTemplate(record->generaTemplate);
  return !codes.empty() && codes[0] == genera_template::kRepeat;
}

bool ParentsFitRow(ConstraintRow row, const ParentsRead& parents) {
  if (ParentFilterForConstraint(row) != ParentFilterId::kNone) return true;
  if (parents.genera.empty() && AcceptsNoParents(row)) return true;
  return CheckParentGenera(parents.genera, row);
}

// The kind the row builds must be the kind the header names: the class data
// and the creation parameters read for one kind must never reach another.
bool ResultKindMatches(ConstraintRow row, ListHandle parents, int32_t kind) {
  const ConstraintRecord* record = ConstraintRecordAt(row);
  if (!record) return false;
  if (const std::optional<KindId> fixed = FixedResultKind(record->resultKind)) return RawValue(*fixed) == kind;
  const auto* first = static_cast<const GObj*>(PointerList_At(parents, 0));
  const ClassDescriptor* firstKind = first ? KindDescriptorOf(first) : nullptr;
  return firstKind && RawValue(firstKind->constructionKind) == kind;
}

// The kind's class data read into a new memory image, handed to the kind's
// creation as its parameters. Parameters may own what the record brought
// (texts, token lists); the kind's Init with a null object releases it
// whether or not an object was made.
struct ClassDataImage {
  std::vector<std::max_align_t> storage;
  const ClassDescriptor* kind = nullptr;
  ClassDataImage() = default;
  ClassDataImage(const ClassDataImage&) = delete;
  ClassDataImage& operator=(const ClassDataImage&) = delete;
  ~ClassDataImage() { Release(); }
  void* data() { return storage.empty() ? nullptr : storage.data(); }
  // A value object's creation record with nothing stored for it.
  int32_t MakeFreshValue(const ClassDescriptor& valueKind) {
    Release();
    try {
      storage.assign((sizeof(ValueObjectParams) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t),
                     std::max_align_t{});
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    auto* params = new (storage.data()) ValueObjectParams();
    kind = &valueKind;
    return ValueObject_InitParams(kFormCalculation, params) ? kResultOk : kResultOutOfMemory;
  }
  void Release() {
    if (kind && kind->init && !storage.empty()) kind->init(nullptr, storage.data());
    storage.clear();
  }
};

int32_t ReadClassData(ObjectRecordContext& context, const ClassDescriptor& kind, int32_t kindNumber,
                      ClassDataImage& image) {
  OwnedRecord record;
  const int32_t read = ReadRecord(context, record);
  if (IsFailure(read)) return read;
  if (record.tag != kClassDataRecordBase + static_cast<uint32_t>(kindNumber)) return kResultObjectsDropped;
  RecordTransfer measure;
  measure.mode = kTransferMeasure;
  measure.a.form = kFormFile;
  measure.a.length = record.length;
  measure.a.format = context.format;
  measure.b = ObjectSide(nullptr);
  // The kinds' codecs refuse a null object even when the object side is an image.
  GObj placeholder{};
  int32_t result = kind.transferClassData(&placeholder, &measure);
  if (IsFailure(result) || measure.b.length <= 0) return IsFailure(result) ? result : kResultInternal;
  const auto bytes = static_cast<size_t>(measure.b.length);
  try {
    image.storage.assign((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  std::memset(image.data(), 0, image.storage.size() * sizeof(std::max_align_t));
  image.kind = &kind;
  result = ReadTransferRecord(
      context.format, [&](RecordTransfer& transfer) { return kind.transferClassData(&placeholder, &transfer); },
      record.payload.data(), record.length, ObjectSide(image.data()));
  if (result == kResultObjectsDropped || IsFailure(result)) return result;
  if (result != kResultOk && result != kResultRecordShorter && result != kResultRecordLonger &&
      result != kResultTextLost) {
    image.Release();
    return kResultOk;
  }
  return result;
}

// A value's expression names its operands by their place among its parents.
// One that names a place its parents do not fill cannot be rebuilt: such an
// object is dropped as one this version cannot read, never taken for a lack of
// memory. Earlier writers left out the parents of a function of x alone that
// was edited to take values.
bool NamesMissingParents(const ValueObjectParams& params, size_t parentCount) {
  return std::any_of(params.tokens.begin(), params.tokens.end(), [&](ExpressionToken t) {
    const ExpressionToken c = token::ClassOf(t);
    return (c == token::kParentValue || c == token::kFunctionCall) && token::OperandOf(t) >= parentCount;
  });
}

// Tools of the fourth generation kept their value givens as free points of a
// value genus; they are made value objects again.
bool IsLegacyValueGiven(const ObjectHeaderFields& fields, bool constructed, const FormatDescriptor& format) {
  return !constructed && fields.kind == kPointKind && format.streamKind == kStreamKindTool &&
         (format.recordVersion == 4 || format.fileVersion == 4) &&
         GenusIsA(GenusRow{fields.genus}, GenusRow{kMeasurementGenus});
}

// The point's own geometry record, which a value object has no use for.
int32_t SkipPointGeometry(ObjectRecordContext& context) {
  const uint32_t tag = Stream_PeekTag(context.stream);
  if (tag != kGeometryRecordBase + static_cast<uint32_t>(kPointKind) && tag != kOlderGeometryRecord) {
    return kResultObjectsDropped;
  }
  OwnedRecord record;
  return ReadRecord(context, record);
}

// A free polygon is made for its vertex count, which only its geometry record
// further on tells: that record is looked up ahead and the stream put back.
int32_t PeekPolygonVertexCount(ObjectRecordContext& context, uint16_t& count) {
  uint32_t start = 0;
  int32_t result = Stream_Tell(context.stream, start);
  if (IsFailure(result)) return result;
  result = kResultObjectsDropped;
  OwnedRecord record;
  for (uint32_t tag = Stream_PeekTag(context.stream); tag != 0; tag = Stream_PeekTag(context.stream)) {
    if (tag == kObjectHeaderRecord || tag == kObjectEndRecord || tag == kPageEndRecord || tag == kToolEndRecord) break;
    if (IsFailure(ReadRecord(context, record))) break;
    if (tag == kPolygonGeometryRecord || tag == kOlderGeometryRecord) {
      const int32_t counted =
          Polygon_GeometryVertexCount(std::span<const uint8_t>(record.payload.data(), record.length), count);
      result = counted == kGeometryRecordOk && count > 0 ? kResultOk : kResultObjectsDropped;
      break;
    }
  }
  const int32_t back = Stream_Seek(context.stream, start, 0);
  return IsFailure(back) ? back : result;
}

int32_t ReadGeometry(ObjectRecordContext& context, GObj* object, const ClassDescriptor& kind) {
  const uint32_t tag = Stream_PeekTag(context.stream);
  if (tag != kGeometryRecordBase + static_cast<uint32_t>(object->kind) && tag != kOlderGeometryRecord) {
    return kResultObjectsDropped;
  }
  OwnedRecord record;
  const int32_t read = ReadRecord(context, record);
  if (IsFailure(read)) return read;
  GeometryTransfer load;
  load.mode = GeometryTransferMode::kLoad;
  load.buffer = record.payload.data();
  load.capacity = record.payload.size();
  load.length = record.length;
  const int32_t result = kind.transferGeometry(object, load);
  if (result == kResultDamaged) return kResultObjectsDropped;
  return result;
}

GObj MakePrototype(const ObjectHeaderFields& fields) {
  GObj prototype{};
  prototype.constraint = fields.constraint;
  prototype.traced = fields.traced;
  prototype.visibility = static_cast<int16_t>(fields.visibility);
  prototype.kind = static_cast<int16_t>(fields.kind);
  prototype.genus = fields.genus;
  prototype.layerOrder = fields.layerOrder;
  prototype.opacity = fields.opacity;
  prototype.style[0] = fields.style.thickness;
  prototype.style[1] = fields.style.lineStyle;
  prototype.style[2] = fields.style.pointShape;
  prototype.flags = fields.flags;
  prototype.color = fields.color;
  return prototype;
}

// A record-version-1 stream has no colour: the object takes its colour class's.
uint32_t ClassColor(const GObj* object) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  if (!preferences) preferences = &GlobalPreferences().sketch;
  const int32_t colorClass = ObjectColorClass(object);
  return colorClass >= 0 && colorClass < kColorSchemeSize ? preferences->colorScheme[colorClass] : 0;
}

// Rows whose solver places the object by its parameter block: an object of
// such a row read without its construction data cannot be rebuilt. Buttons
// keep only an animation's settings there, data functions get theirs when a
// mode is chosen, and the unit points tied to the other unit point or to an
// axis take their distance from it, so these may come without one. Documents
// of the version-4 format keep no colour settings for colouring by a value.
constexpr int32_t kRowsWithOptionalBlock[] = {kDataFunctionRow, kUnitPointTiedRow, kUnitPointAxisRow, kColorByValueRow};

bool RequiresParameterBlock(ConstraintRow row) {
  const ConstraintRecord* record = ConstraintRecordAt(row);
  if (!record || record->parameterStream == ParamStreamId::kNone ||
      record->parameterStream == ParamStreamId::kButtonParameters) {
    return false;
  }
  return std::ranges::find(kRowsWithOptionalBlock, RawValue(row)) == std::end(kRowsWithOptionalBlock);
}

// What was read before the object is built, released on every way out.
struct PendingObject {
  ParentsRead parents;
  ListHandle parameterBlock = 0;
  ObjectLabel label{};
  bool hasLabel = false;
  ~PendingObject() {
    PointerList_Free(&parents.list);
    PointerList_Free(&parameterBlock);
    if (hasLabel) FreeLabelText(label);
  }
};

int32_t DropObject(ObjectRecordContext& context, GObj* object, int32_t result) {
  if (object) DestroyObject(object, true, true);
  if (result != kResultObjectsDropped) return result;
  ++context.droppedObjects;
  const int32_t skipped = SkipObjectRecords(context);
  return IsFailure(skipped) ? skipped : kResultObjectsDropped;
}

}  // namespace

int32_t WriteObjectRecords(ObjectRecordContext& context, GObj* object, int32_t styleIndex) {
  if (!object || context.stream == 0) return kResultInternal;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!kind) return kResultNotSaveable;
  const ScopedRecordWriteFormat writing(context.format, context.stream);
  const StreamMark mark = Stream_Mark(context.stream);
  const auto stop = [&](int32_t result) {
    if (kind->writeHook) kind->writeHook(object, 2);
    if (result == kResultNotSaveable) Stream_Rollback(context.stream, mark);
    return result;
  };
  int32_t result = kResultOk;
  const auto step = [&](int32_t stepResult) {
    result = CombineResults(result, stepResult);
    return !LeavesObjectOut(stepResult);
  };
  if (kind->writeHook && !step(kind->writeHook(object, 0))) return stop(result);
  if (!step(WriteHeader(context, object))) return stop(result);
  // An object of a construction carries its parent list even when the list is
  // empty (a function of x alone, a link button without targets): the reader
  // takes every object of a construction to begin with one.
  const bool constructed = ObjectHeader_FromObject(object).constraint != kFreeRow;
  if (constructed && !step(WriteParents(context, object))) return stop(result);
  if (constructed && !step(WriteConstructionData(object, context.stream, context.format, context.buffer))) {
    return stop(result);
  }
  if (kind->transferClassData && !step(WriteClassData(context, object, *kind))) return stop(result);
  if (object->label.level > kLabelLevelComposed && !step(WriteLabel(context, object))) return stop(result);
  if (ObjectCarriesStyle(object) && !step(WriteObjectStyle(context, object, styleIndex))) return stop(result);
  if (!constructed && kind->transferGeometry && !step(WriteGeometry(context, object, *kind))) return stop(result);
  if (HasEndRecord(context.format) && object->handlesFlag == 0 &&
      !step(Stream_WriteRecord(context.stream, kHandlesOffRecord, nullptr, 0))) {
    return stop(result);
  }
  if (kind->writeHook && !step(kind->writeHook(object, 1))) return stop(result);
  if (HasEndRecord(context.format) && !step(Stream_WriteRecord(context.stream, kObjectEndRecord, nullptr, 0))) {
    return stop(result);
  }
  return result;
}

int32_t ReadObjectRecords(ObjectRecordContext& context, uint32_t number) {
  // The number comes from the stream: it is checked before it indexes anything.
  if (context.stream == 0 || number == 0 || number >= context.objects.size()) return kResultDamaged;
  if (Stream_PeekTag(context.stream) != kObjectHeaderRecord) return kResultDamaged;
  OwnedRecord record;
  int32_t result = ReadRecord(context, record);
  if (IsFailure(result)) return result;
  ObjectHeaderFields fields;
  result = ObjectHeader_Decode(std::span<const uint8_t>(record.payload.data(), record.length), context.format, fields);
  if (IsFailure(result)) return result;
  if (result == kResultObjectsDropped) return DropObject(context, nullptr, result);
  if (result == kResultRecordShorter && context.format.fileVersion < kCurrentFileVersion) result = kResultOk;
  if (fields.constraint > kHighestReadableConstruction) return kResultDamaged;
  const ConstraintRow row{fields.constraint};
  const ClassDescriptor* kind = KindDescriptor(KindId{fields.kind});
  if (!kind || ObjectRecordSize(fields.kind) == 0) return DropObject(context, nullptr, kResultObjectsDropped);

  PendingObject pending;
  const bool constructed = row != kFreeObjectRow;
  // Earlier writers left the parent list out of a construction without
  // parents and wrote a free object's geometry record instead; such an object
  // is read with no parents, and the stray geometry record is passed over.
  bool strayGeometry = false;
  if (constructed && Stream_PeekTag(context.stream) != kParentListRecord) {
    if (!AcceptsNoParents(row)) return kResultDamaged;
    strayGeometry = true;
  } else if (constructed) {
    int32_t read = ReadRecord(context, record);
    if (IsFailure(read)) return read;
    read = ReadParents(context, record, pending.parents);
    if (IsFailure(read) || read == kResultObjectsDropped) return DropObject(context, nullptr, read);
    if (!ParentsFitRow(row, pending.parents) || !ResultKindMatches(row, pending.parents.list, fields.kind)) {
      return DropObject(context, nullptr, kResultObjectsDropped);
    }
    if (Stream_PeekTag(context.stream) == kConstructionDataRecord) {
      read = ReadRecord(context, record);
      if (IsFailure(read)) return read;
      ParameterBlockObject block;
      read = ReadConstructionData(row, record.payload.data(), record.length, context.format, block);
      if (IsFailure(read) || read == kResultObjectsDropped) return DropObject(context, nullptr, read);
      result = CombineResults(result, read);
      pending.parameterBlock = ParameterBlockObject_MakeList(block);
      if (pending.parameterBlock == 0) return kResultOutOfMemory;
    }
    if (pending.parameterBlock == 0 && RequiresParameterBlock(row)) return kResultInternal;
  }

  ClassDataImage image;
  if (kind->transferClassData) {
    const int32_t read = ReadClassData(context, *kind, fields.kind, image);
    if (IsFailure(read) || read == kResultObjectsDropped) return DropObject(context, nullptr, read);
    result = CombineResults(result, read);
    if (fields.kind == kValueKind && image.data() &&
        NamesMissingParents(*static_cast<const ValueObjectParams*>(image.data()),
                            PointerList_Count(pending.parents.list))) {
      return DropObject(context, nullptr, kResultObjectsDropped);
    }
  }
  const bool legacyValue = IsLegacyValueGiven(fields, constructed, context.format);
  if (legacyValue) {
    const ClassDescriptor* valueKind = KindDescriptor(KindId{kValueKind});
    if (!valueKind || !valueKind->init) return DropObject(context, nullptr, kResultObjectsDropped);
    const int32_t made = image.MakeFreshValue(*valueKind);
    if (IsFailure(made)) return made;
    fields.kind = kValueKind;
    kind = valueKind;
  }

  if (Stream_PeekTag(context.stream) == kLabelRecord) {
    int32_t read = ReadRecord(context, record);
    if (IsFailure(read)) return read;
    LabelTransferRequest request;
    request.sourceForm = kLabelFormRecord;
    request.source = record.payload.data();
    request.sourceLength = record.length;
    request.destinationForm = kLabelFormObject;
    request.destination = &pending.label;
    request.encoding = context.format.textEncoding;
    read = TransferLabelRecord(request);
    if (IsFailure(read) || read == kResultObjectsDropped) return DropObject(context, nullptr, read);
    pending.hasLabel = true;
    if (read == kResultTextLost) ++context.lostTexts;
    result = CombineResults(result, read);
  }

  void* creationData = image.data();
  if (!constructed && fields.kind == kPolygonKind) {
    uint16_t vertices = 0;
    const int32_t peeked = PeekPolygonVertexCount(context, vertices);
    if (IsFailure(peeked) || peeked == kResultObjectsDropped) return DropObject(context, nullptr, peeked);
    creationData = reinterpret_cast<void*>(static_cast<uintptr_t>(vertices));
  }

  // A creation refused for its counts would read as a lack of memory.
  if (!FilteredParentCountFits(row, creationData, PointerList_Count(pending.parents.list))) {
    return DropObject(context, nullptr, kResultObjectsDropped);
  }
  GObj prototype = MakePrototype(fields);
  uint16_t created = 0;
  const ListHandle parents = pending.parents.list;
  const ListHandle block = pending.parameterBlock;
  pending.parents.list = 0;
  pending.parameterBlock = 0;
  const bool labelRead = pending.hasLabel;
  pending.hasLabel = false;
  GObj* object = CreateObject(prototype, creationData, parents, block, labelRead ? &pending.label : nullptr, true,
                              false, &created, false);
  if (!object) return kResultOutOfMemory;
  // The placeholder keeps the value genus the tool stored for its given.
  if (legacyValue) object->genus = fields.genus;
  object->color = fields.hasColor ? fields.color : ClassColor(object);
  object->opacity = fields.opacity;
  object->layerOrder = fields.layerOrder;
  object->flags = fields.flags;
  object->traced = fields.traced;

  // Creation makes an object of a construction without parents free; a
  // function of x alone keeps its row, as it had when it was written.
  if (constructed && object->constraint == kFreeRow && parents == 0 && AcceptsNoParents(row)) {
    object->constraint = RawValue(row);
  }
  const auto fail = [&](int32_t failure) { return DropObject(context, object, failure); };
  // Rows accepted one by one can only be checked once the object knows its
  // counts or its type, which its class data gave it.
  if (!FilteredParentsFit(object)) return fail(kResultObjectsDropped);
  int32_t step = ReadObjectExtraRecords(context, object);
  if (IsFailure(step)) return fail(step);
  result = CombineResults(result, step);

  bool styled = false;
  const uint32_t styleTag = Stream_PeekTag(context.stream);
  if (styleTag == kObjectStyleOldRecord || styleTag == kObjectStyleIndexRecord) {
    step = ReadRecord(context, record);
    if (IsFailure(step)) return fail(step);
    ObjectAppearance style;
    step = ReadObjectStyle(context, record.tag, std::span<const uint8_t>(record.payload.data(), record.length), style);
    if (IsFailure(step)) return fail(step);
    result = CombineResults(result, step);
    ApplyObjectStyle(object, style, context.format);
    styled = true;
  }
  step = ReadObjectExtraRecords(context, object);
  if (IsFailure(step)) return fail(step);
  result = CombineResults(result, step);

  if (legacyValue) {
    step = SkipPointGeometry(context);
    if (IsFailure(step) || step == kResultObjectsDropped) return fail(step);
    object->defined = 1;
  } else if (!constructed && kind->transferGeometry) {
    step = ReadGeometry(context, object, *kind);
    if (IsFailure(step) || step == kResultObjectsDropped) return fail(step);
    result = CombineResults(result, step);
    object->defined = 1;
  } else if (strayGeometry &&
             Stream_PeekTag(context.stream) == kGeometryRecordBase + static_cast<uint32_t>(fields.kind)) {
    step = ReadRecord(context, record);
    if (IsFailure(step)) return fail(step);
  }
  step = ReadObjectExtraRecords(context, object);
  if (IsFailure(step)) return fail(step);
  result = CombineResults(result, step);

  if (styled && ObjectAppearanceClass(object) <= kLastAppearanceClassWithCaption &&
      context.readingMode == kReadingPage && !IsTextRow(row)) {
    GObj_RefreshLayout(object);
    PlaceLabelAfterRead(object);
  }
  if (object->label.shown && kind->hasLabel && !kind->hasLabel(object)) object->label.shown = 0;

  if (HasEndRecord(context.format)) {
    if (Stream_PeekTag(context.stream) != kObjectEndRecord) return fail(kResultDamaged);
    step = ReadRecord(context, record);
    if (IsFailure(step)) return fail(step);
  }
  if (context.format.fileVersion < kCurrentFileVersion && GetObjectCategory(object) == kInteriorCategory &&
      object->kind != kPictureKind) {
    const double opacity = (object->color & 0xFFFFFF) == 0 ? 1.0 : GlobalPreferences().oldInteriorOpacity;
    SetObjectOpacity(object, opacity);
  }
  // Parents come before their children, so a constructed object can take its
  // value as soon as it is read: the sketch is whole object by object. Its
  // label goes to its offset from where the object now stands.
  if (constructed) RecomputeObject(object, nullptr, true);
  // A free value (a parameter, a calculation without parents) built its
  // caption when it was made, before it was defined; nothing recomputes it
  // now, so its caption is brought up to its number here.
  if (ValuePartOf(object)) RefreshValueCaptionOf(object);
  context.objects[number] = object;
  return result;
}

}  // namespace vgp
