// One old object: its record read and checked, the prototype built by the
// maps, its data and parents read, the parents rearranged, the fix-ups of its
// construction row, and the new object created, styled and recomputed.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_calculation.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/document/legacy/legacy_maps.h"
#include "VGPCore/document/legacy/legacy_object_read.h"
#include "VGPCore/document/legacy/legacy_parent_order.h"
#include "VGPCore/document/preferences/pref_group_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/parent_filters.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/parameter_edit.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/animation_setting_record.h"
#include "VGPCore/values/records/value_object_params.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

constexpr int32_t kMeasuredGenus = 18;
constexpr int32_t kAnalyticGenus = 21;
constexpr int32_t kFirstGenusWithoutMeasures = 77;
constexpr int32_t kWhitePointColor = 28;
constexpr int32_t kSmallestLabelSize = 8;
constexpr int32_t kLargestLabelSize = 127;
constexpr int32_t kFallbackLabelSize = 12;
constexpr size_t kLabelTextChars = 32;
constexpr double kSmallestUnitBlock = 10;
constexpr int32_t kBold = 1;
constexpr int32_t kItalic = 2;
constexpr int32_t kUnderline = 4;
constexpr int32_t kNoParameterLayout = 27;
constexpr int32_t kPixelUnit = 0;
constexpr int32_t kInchUnit = 2;
constexpr int32_t kDilateByMarkedValueRow = 40;
constexpr int32_t kFreeTextGenus = 19;

struct ObjectScope {
  LegacyObjectRead& o;
  ~ObjectScope() {
    PointerList_Free(&o.block);
    PointerList_Free(&o.presetParents);
    if (o.isText && o.text.caption) FreeMfsNode(o.text.caption);
    o.text.caption = nullptr;
    if (o.isValue) ValueObject_Init(nullptr, &o.value);
    o.isValue = false;
    if (o.isTable) Table_FreeCellMatrix(o.table.cells, o.table.rows, o.table.columns);
    o.table.cells = nullptr;
    o.isTable = false;
  }
};

int32_t ReadRecord(LegacyReader& reader, LegacyObjectRead& o) {
  if (reader.bigEndian) {
    const int32_t read =
        ReadFieldTable(kBigEndianObjectBytes, reader.cursor, BigEndianObjectFields(), o.record, reader.scratch);
    if (read != kResultOk) return read;
    SwapRecordBytes(o.record, ObjectRecordLayout());
    return kResultOk;
  }
  const uint8_t* bytes = nullptr;
  if (!reader.cursor.Take(kLegacyObjectBytes, bytes)) return kResultEndOfData;
  std::copy_n(bytes, kLegacyObjectBytes, o.record.begin());
  return kResultOk;
}

bool DescendsFromMeasures(int32_t genus) {
  if (genus == kLegacyNoGenus || genus >= kFirstGenusWithoutMeasures) return false;
  return GenusIsA(GenusRow{genus}, GenusRow{kMeasuredGenus}) || GenusIsA(GenusRow{genus}, GenusRow{kAnalyticGenus});
}

// The prototype by the maps; false when a code has no entry.
bool BuildPrototype(LegacyObjectRead& o) {
  const auto construction = LegacyConstructionOf(o.oldConstruction);
  const auto kind = LegacyKindOfClass(o.oldClass);
  const auto genus = LegacyGenusOf(o.oldGenus);
  const auto second = LegacySecondWord(o.Byte(legacy_object::kSecondWord));
  if (!construction || !kind || !genus || !second) return false;
  o.row = construction->row;
  o.parentOrder = construction->parentOrder;
  o.kind = *kind;
  o.genus = *genus;
  if (DescendsFromMeasures(o.genus)) o.kind = kMeasurementKind;
  GObj& p = o.prototype;
  p.constraint = o.row;
  p.kind = static_cast<int16_t>(o.kind);
  p.genus = o.genus;
  p.flags = *second;
  p.visibility = o.Byte(legacy_object::kHidden) ? kObjectHiddenByUser : kObjectShown;
  p.layerOrder = kLayerOrderUnset;
  p.opacity = 1.0f;
  return true;
}

bool ReadLabel(LegacyReader& reader, LegacyObjectRead& o, ObjectLabel& label) {
  const uint8_t* text = &o.record[legacy_object::kLabelText];
  const size_t length = static_cast<size_t>(std::find(text, text + kLabelTextChars, uint8_t{0}) - text);
  if (length == 0) return false;
  int lossy = 0;
  const std::u16string name = DecodeText(reader.codePage, text, length, &lossy);
  if (lossy) ++reader.lostTexts;
  if (name.empty() || StoreLabelText(label, name) != kResultOk) return false;
  label.shown = o.Byte(legacy_object::kLabelShown) ? 1 : 0;
  label.level = 7;
  label.parameter = o.hasLabelParameter ? o.labelParameter : kLabelNotPlaced;
  if (o.hasLabelOffset) {
    label.anchorOffset = o.labelOffset;
    // A point's stored offset is where its shown label was put: it counts
    // as placed, so that placing the labels after the read keeps it. A
    // hidden one is placed when it is shown, as any hidden point label is.
    if (!o.hasLabelParameter && label.shown) label.parameter = 0;
  }
  return true;
}

// The hidden coordinate of a point in the current coordinate system, reused
// when one with the same parents exists.
GObj* Coordinate(LegacyReader& reader, GObj* point, bool wantX) {
  if (!reader.coordinateSystem || !point) return nullptr;
  constexpr int32_t kXRow = 74;
  constexpr int32_t kYRow = 73;
  const int32_t row = wantX ? kXRow : kYRow;
  for (GObj* o = reader.sketch->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == row && PointerList_At(o->parents, 0) == point &&
        PointerList_At(o->parents, 1) == reader.coordinateSystem) {
      return o;
    }
  }
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, point) || !PointerList_Append(&parents, reader.coordinateSystem)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  uint16_t flags = 0;
  GObj* made =
      CreateConstrainedObject(kObjectHiddenBySystem, ConstraintRow{row}, parents, nullptr, 0, true, false, &flags);
  if (made) RecomputeObject(made, nullptr, false);
  return made;
}

// A transformation's block from the record's two stored values: angles in
// radians, ratios as they are, distances in 1/72 inch (big-endian files) or
// 1/96 inch (native files); a polar layout takes the pair as a vector, its
// direction the angle and its length the distance.
int32_t TransformBlockFromStoredValues(LegacyReader& reader, LegacyObjectRead& o, int32_t naming,
                                       const TransformLayout& layout) {
  const double v1 = o.F32(legacy_object::kFirstValue);
  const double v2 = o.F32(legacy_object::kSecondValue);
  if (!std::isfinite(v1) || !std::isfinite(v2)) return kResultObjectsDropped;
  const SketchDefaults& units = reader.sketch->preferences;
  const PreferencesRecord& prefs = GlobalPreferences();
  const double pixelsPerInch = PixelsPerUnit(prefs, kInchUnit);
  const double unitPixels = PixelsPerUnit(prefs, units.distanceUnit);
  const double storedPerInch = reader.bigEndian ? 72.0 : 96.0;
  const auto distance = [&](double stored) {
    TransformDistance d;
    d.pixels = stored * pixelsPerInch / storedPerInch;
    d.unit = units.distanceUnit;
    d.value = units.distanceUnit == kPixelUnit || !(unitPixels > 0) ? d.pixels : d.pixels / unitPixels;
    return d;
  };
  double angle = v1;
  double first = v1;
  if (layout.flags & kTransformPolar) {
    // File coordinates grow downwards.
    angle = std::atan2(-v2, v1);
    first = std::hypot(v1, v2);
  }
  TransformBlock block;
  if (layout.flags & kTransformBlockAngle) {
    block.angle.sin = std::sin(angle);
    block.angle.cos = std::cos(angle);
    block.angle.unit = units.angleUnit;
    block.angle.angle = units.angleUnit == 0 ? angle : angle * 180.0 / std::numbers::pi;
  }
  if (layout.flags & kTransformBlockRatio) block.ratio = v1;
  if (layout.flags & kTransformBlockFirstDistance) block.first = distance(first);
  if (layout.flags & kTransformBlockSecondDistance) block.second = distance(v2);
  return TransformBlock_MakeList(naming, block, &o.block) ? kResultOk : kResultOutOfMemory;
}

// Whether the first parent, followed through each object's first parent,
// leads to the second axis of the coordinate system read so far.
bool LeadsToSecondAxis(const LegacyReader& reader, const LegacyObjectRead& o) {
  constexpr int kLongestWalk = 64;
  const GObj* at = o.parents.empty() ? nullptr : o.parents[0];
  for (int step = 0; at && step < kLongestWalk; ++step) {
    if (at == reader.axes[1]) return true;
    at = static_cast<const GObj*>(PointerList_At(at->parents, 0));
  }
  return false;
}

// Parameter blocks by construction row; 12 for a row that needs one this
// reader cannot make.
int32_t FixUps(LegacyReader& reader, LegacyObjectRead& o) {
  if (o.row >= kLegacyUnmappedRow) return kResultObjectsDropped;
  if (o.row == kArcOnCircleRow && !o.parents.empty() &&
      GenusIsA(GenusRow{o.parents[0]->genus}, GenusRow{kPointGenus})) {
    o.row = kArcAboutCentreRow;
  }
  if ((o.row == kLineCircleFirstRow || o.row == kLineCircleSecondRow) && LeadsToSecondAxis(reader, o)) {
    // The older platform counted the crossings of its vertical axis the
    // other way round.
    o.row = o.row == kLineCircleFirstRow ? kLineCircleSecondRow : kLineCircleFirstRow;
  }
  o.prototype.constraint = o.row;
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{o.row});
  if (o.row == kPointOnPathRow) {
    GObj* path = o.parents.empty() ? nullptr : o.parents[0];
    const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
    if (!methods || !methods->nearestParameter) return kResultObjectsDropped;
    const PathNearest nearest = methods->nearestParameter(path, PointD{o.x, o.y});
    o.block = MakeParameterBlockList(nearest.block, methods->parameterWords);
    return o.block ? kResultOk : kResultOutOfMemory;
  }
  if (o.row == kUnitPointXRow) {
    double unit = PixelsPerUnit(GlobalPreferences(), reader.sketch->preferences.distanceUnit);
    if (!(unit > 0) || !std::isfinite(unit)) unit = 1;
    while (unit < kSmallestUnitBlock) unit *= 10;
    o.block = MakeParameterBlockList(MakeSingleParameterBlock(unit), 2);
    return o.block ? kResultOk : kResultOutOfMemory;
  }
  if (o.row == kFirstPlottedRow || o.row == kFirstPolarPlottedRow) {
    ParameterBlock block;
    ParameterBlock_SetDouble(block, 0, o.F32(legacy_object::kFirstValue));
    ParameterBlock_SetDouble(block, 1, o.F32(legacy_object::kSecondValue));
    o.block = MakeParameterBlockList(block, 4);
    return o.block ? kResultOk : kResultOutOfMemory;
  }
  if (record) {
    const int32_t naming = RawValue(record->namingClass);
    const TransformLayout* layout = naming != kNoParameterLayout ? TransformLayoutAt(naming) : nullptr;
    if (layout && layout->blockWords > 0) return TransformBlockFromStoredValues(reader, o, naming, *layout);
  }
  // Rows whose stored numbers this reader does not convert.
  if (record && record->parameterStream != ParamStreamId::kNone && !o.isValue && !o.isButton && !o.isTable) {
    return kResultObjectsDropped;
  }
  return kResultOk;
}

bool ParentsFit(const std::vector<GObj*>& parents, int32_t row) {
  std::vector<GenusRow> genera;
  for (GObj* p : parents) genera.push_back(GenusRow{p->genus});
  return ParentFilterForConstraint(ConstraintRow{row}) != ParentFilterId::kNone ||
         CheckParentGenera(genera, ConstraintRow{row});
}

// The older generation dilated by a marked ratio relative to one parameter
// that the whole document shared: the image's ratio is the marked value over
// that parameter (order 7) or the parameter over the marked value (order 8).
// The shared parameter, 1 and hidden, is made with the first such image; each
// image gets a hidden ratio of its own over (value, parameter) in the order's
// sense, and becomes the dilation of its source about its centre by that
// ratio, so that it follows the source, the centre and the value as it did.
int32_t BuildMarkedRatioDilation(LegacyReader& reader, LegacyObjectRead& o) {
  constexpr size_t kStoredParents = 3;  // source, centre, marked value
  constexpr double kSharedParameterValue = 1.0;
  if (o.parents.size() != kStoredParents) return kResultObjectsDropped;
  GObj* source = o.parents[0];
  GObj* value = o.parents[2];
  const ClassDescriptor* sourceKind = KindDescriptorOf(source);
  // The ratio takes the value's place, so the stored parents must fit the
  // dilation before anything is made for it.
  if (!sourceKind || RawValue(sourceKind->constructionKind) != o.kind || !IsValueKind(value->kind) ||
      !ParentsFit(o.parents, kDilateByMarkedValueRow)) {
    return kResultObjectsDropped;
  }
  if (!reader.sharedRatio) {
    reader.sharedRatio = LoadLegacyParameter(kSharedParameterValue);
    if (!reader.sharedRatio) return kResultOutOfMemory;
    SetObjectHidden(reader.sharedRatio, kObjectHiddenBySystem, false);
  }
  const bool valueFirst = o.parentOrder == kParentOrderMarkedRatioObjectFirst;
  const std::vector<GObj*> operands =
      valueFirst ? std::vector<GObj*>{value, reader.sharedRatio} : std::vector<GObj*>{reader.sharedRatio, value};
  ListHandle ratioParents = 0;
  if (!PointerList_FromItems(operands, &ratioParents)) return kResultOutOfMemory;
  ValueObjectParams params;
  if (!ValueObject_InitParams(kFormCalculation, &params)) {
    PointerList_Free(&ratioParents);
    return kResultOutOfMemory;
  }
  params.tokens = {token::kParentValue | 0, token::kDivide, token::kParentValue | 1};
  uint16_t flags = 0;
  GObj* ratio = CreateConstrainedObject(kObjectHiddenBySystem, ConstraintRow{kCalculationRow}, ratioParents, &params, 0,
                                        true, false, &flags);
  if (!ratio) return kResultOutOfMemory;
  RecomputeObject(ratio, nullptr, false);
  o.parents[2] = ratio;
  o.row = kDilateByMarkedValueRow;
  o.prototype.constraint = o.row;
  return kResultOk;
}

// One old-form setting word: the mode in the top bits (forward, back and
// forth, backward for the old directions 0, 1, 2) and the speed index.
uint32_t AnimationWord(const LegacyAnimationRecord& record) {
  constexpr uint32_t kModes[] = {0, 2, 1};
  return (kModes[record.direction] << animation_flag::kModeShift) | record.speed;
}

// A list of one old-form setting word per target, which the button turns into
// its settings when it is made.
int32_t AnimationWordBlock(const std::vector<uint32_t>& words, ListHandle* block) {
  for (const uint32_t word : words) {
    if (!PointerList_Append(block, reinterpret_cast<void*>(static_cast<uintptr_t>(word)))) {
      PointerList_Free(block);
      return kResultOutOfMemory;
    }
  }
  return kResultOk;
}

// An old animate button moved each point along a path of the record's
// choice. Points on their own paths animate today as they did: the button
// keeps its targets and each takes its record's direction and speed (a target
// without a record the medium speed forward). A point driven along another
// path is more than one button can say: the button becomes a presentation
// that runs, at once, one hidden animate button per record.
int32_t ApplyAnimationRecords(LegacyObjectRead& o) {
  constexpr uint32_t kDefaultWord = 1;
  const auto onOwnPath = [](const LegacyAnimationRecord& r) {
    return r.point->constraint == kPointOnPathRow && PointerList_At(r.point->parents, 0) == r.path;
  };
  if (std::all_of(o.animations.begin(), o.animations.end(), onOwnPath)) {
    std::vector<uint32_t> words;
    for (GObj* target : o.parents) {
      const auto record = std::find_if(o.animations.begin(), o.animations.end(),
                                       [target](const LegacyAnimationRecord& r) { return r.point == target; });
      words.push_back(record == o.animations.end() ? kDefaultWord : AnimationWord(*record));
    }
    return AnimationWordBlock(words, &o.block);
  }
  std::vector<GObj*> children;
  for (const LegacyAnimationRecord& record : o.animations) {
    ListHandle parents = 0;
    ListHandle block = 0;
    if (!PointerList_Append(&parents, record.point) ||
        AnimationWordBlock({AnimationWord(record)}, &block) != kResultOk) {
      PointerList_Free(&parents);
      return kResultOutOfMemory;
    }
    ButtonInit init;
    init.type = kAnimateButton;
    init.x = o.button.x;
    init.y = o.button.y;
    init.hasPosition = true;
    uint16_t flags = 0;
    GObj* child = CreateConstrainedObject(kObjectHiddenByUser, ConstraintRow{kButtonRow}, parents, &init, block, true,
                                          false, &flags);
    if (!child) return kResultOutOfMemory;
    NameAnimateButton(child, {record.point});
    children.push_back(child);
  }
  o.button.type = kPresentationButton;
  o.button.options = 0;  // its children run all at once, as the one old button moved them
  o.parents = std::move(children);
  return kResultOk;
}

bool KindMatches(const LegacyObjectRead& o, ListHandle parents) {
  if (o.row == kFreeRow) return true;
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{o.row});
  if (!record) return false;
  if (const std::optional<KindId> fixed = FixedResultKind(record->resultKind)) return RawValue(*fixed) == o.kind;
  const auto* first = static_cast<const GObj*>(PointerList_At(parents, 0));
  const ClassDescriptor* firstKind = first ? KindDescriptorOf(first) : nullptr;
  return firstKind && RawValue(firstKind->constructionKind) == o.kind;
}

void StyleLabel(LegacyReader& reader, LegacyObjectRead& o, GObj* object) {
  if (ObjectAppearanceClass(object) == kNoAppearanceClass) return;
  const uint16_t flags = o.U16(legacy_object::kLabelFlags);
  int32_t size = o.U16(legacy_object::kLabelSize);
  if (!reader.bigEndian) size = (96 * size + 36) / 72;
  if (size < kSmallestLabelSize || size > kLargestLabelSize) size = kFallbackLabelSize;
  ObjectAppearance& a = object->appearance;
  a.fields[kStyleSize] = static_cast<int16_t>(size);
  a.fields[kStyleWeight] = (flags & kBold) ? 2 : 1;
  a.fields[kStyleSlant] = (flags & kItalic) ? 2 : 1;
  a.fields[kStyleUnderline] = (flags & kUnderline) ? 2 : 1;
  a.fields[kStyleFont] = 1;
  // How the older platform's styles map onto today's is not known: they are
  // kept as stored, and the open says so.
  if (reader.bigEndian) reader.simplified |= legacy_simplified::kOlderPlatformStyles;
  // The font table at the file's end says which font an old number meant.
  reader.oldFonts.emplace_back(object, reader.bigEndian ? 0 : o.U16(legacy_object::kLabelFont));
}

int32_t Create(LegacyReader& reader, LegacyObjectRead& o, ListHandle parents, bool haveLabel, ObjectLabel& label) {
  void* creationData = o.isText     ? static_cast<void*>(&o.text)
                       : o.isValue  ? static_cast<void*>(&o.value)
                       : o.isButton ? static_cast<void*>(&o.button)
                       : o.isTable  ? static_cast<void*>(&o.table)
                                    : nullptr;
  const ListHandle block = o.block;
  o.block = 0;
  uint16_t flags = 0;
  GObj* object =
      CreateObject(o.prototype, creationData, parents, block, haveLabel ? &label : nullptr, true, false, &flags, false);
  // The kind's init took (or freed) what it was given.
  o.isText = false;
  o.text.caption = nullptr;
  o.isValue = false;
  o.isButton = false;
  o.isTable = false;
  o.table.cells = nullptr;
  if (!object) return kResultOutOfMemory;
  if (!FilteredParentsFit(object)) {
    DestroyObject(object, true, true);
    return kResultObjectsDropped;
  }
  o.made = object;
  const uint32_t traits = ObjectStyleTraits(object);
  if (!(traits & (style_trait::kLineStyle | style_trait::kThickness))) {
    object->style[0] = 1;
    object->style[1] = 2;
    object->style[2] = 1;
  }
  if (object->label.shown && !KindHasLabel(object)) object->label.shown = 0;
  int32_t color = o.Byte(legacy_object::kColor);
  if (object->kind == kPointKind && color == 0 && o.prototype.flags == 0) color = kWhitePointColor;
  object->color = LegacyPaletteWord(color);
  StyleLabel(reader, o, object);
  // The samples are made anew for the stored count, kept within the
  // preferences' limits.
  if (object->kind == kPointArrayKind && o.sampleCount > 0) PointArray_ClampSampleCount(object, o.sampleCount);
  if (o.hasPosition && object->kind == kPointKind) Point_SetPosition(object, o.x, o.y, 1, nullptr, false);
  RecomputeObject(object, nullptr, false);
  if (object->kind != kPictureKind && (traits & style_trait::kOpacity)) {
    SetObjectOpacity(object, GlobalPreferences().oldInteriorOpacity);
  }
  return kResultOk;
}

}  // namespace

int32_t LegacyDoc_ReadObject(LegacyReader& reader, bool& stop, uint32_t number) {
  stop = false;
  LegacyObjectRead o;
  o.number = number;
  ObjectScope scope{o};
  const size_t start = reader.cursor.Position();
  if (const int32_t read = ReadRecord(reader, o); read != kResultOk) return read;
  o.oldClass = o.Byte(legacy_object::kClass);
  if (o.oldClass == legacy_object::kEndOfObjects) {
    stop = true;
    return kResultOk;
  }
  o.oldGenus = o.U16(legacy_object::kGenus);
  o.oldConstruction = o.Byte(legacy_object::kConstruction);
  o.parentCount = o.U16(legacy_object::kParentCount);
  if (!BuildPrototype(o)) {
    stop = true;
    return kResultObjectsDropped;
  }
  const auto style = LegacyLineStyleOf(o.Byte(legacy_object::kLineStyle));
  if (style) {
    o.prototype.style[0] = style->first;
    o.prototype.style[1] = style->second;
    o.prototype.style[2] = 1;
  }

  int32_t result = ReadLegacyKindData(reader, o);
  if (IsFailure(result)) return result;
  if (!o.parentsRead) {
    const int32_t parents = ReadLegacyParents(reader, o);
    if (IsFailure(parents)) return parents;
    result = CombineResults(result, parents);
  }
  // A native object's byte count is the last word on where the next begins.
  const uint32_t byteCount = LegacyU32(&o.record[legacy_object::kByteCount]);
  if (!reader.bigEndian && byteCount >= kLegacyObjectBytes) {
    if (reader.cursor.Position() - start > byteCount) return kResultDamaged;
    if (!reader.cursor.SeekTo(start + byteCount)) return kResultDamaged;
  }
  // A line style without a map entry is an object this reader cannot show.
  if (!style) result = CombineResults(result, kResultObjectsDropped);
  if (o.made) {
    if (!reader.objects.Set(number, result == kResultObjectsDropped && !o.handledWithoutObject ? nullptr : o.made)) {
      return kResultOutOfMemory;
    }
    if (!o.handledWithoutObject && o.made->kind == kCoordinateSystemKind) {
      o.made->color = LegacyPaletteWord(o.Byte(legacy_object::kColor));
    }
    return result;
  }
  if (result == kResultObjectsDropped) return result;

  if (o.isCalculation) {
    LegacyCalculationContext context;
    context.bigEndian = reader.bigEndian;
    context.angleUnit = reader.sketch->preferences.angleUnit;
    context.distanceUnit = reader.sketch->preferences.distanceUnit;
    context.coordinate = [&reader](GObj* point, bool wantX) { return Coordinate(reader, point, wantX); };
    LegacyCalculation calculation = LegacyDoc_ConvertCalculation(o.calculationTokens, o.parents, context);
    if (IsFailure(calculation.result)) return calculation.result;
    result = CombineResults(result, calculation.result);
    o.value.tokens = std::move(calculation.tokens);
    o.parents = std::move(calculation.parents);
    o.row = o.parents.empty() ? kFreeRow : kCalculationRow;
    o.prototype.constraint = o.row;
  } else if (!o.presetParents) {
    if (o.parentCount != 0 && !RearrangeLegacyParents(o.parents, o.parentOrder)) return kResultObjectsDropped;
    if (o.parentOrder == kParentOrderMarkedRatioObjectFirst || o.parentOrder == kParentOrderMarkedRatioParameterFirst) {
      if (const int32_t built = BuildMarkedRatioDilation(reader, o); built != kResultOk) return built;
    }
  }
  if (o.isButton && o.button.type == kAnimateButton && !o.animations.empty()) {
    if (const int32_t applied = ApplyAnimationRecords(o); applied != kResultOk) return applied;
  }
  if (o.parents.empty() && !o.presetParents) {
    o.row = kFreeRow;
    o.prototype.constraint = kFreeRow;
    if (o.kind != kTextKind && o.kind != kPointKind && o.kind != kValueKind) return kResultObjectsDropped;
    // A free object keeps the genus it was read with, and one without a
    // counterpart could not be saved again: a text or a point takes the
    // genus today's free texts and points have.
    if (o.prototype.genus == kLegacyNoGenus && o.kind == kTextKind) o.prototype.genus = kFreeTextGenus;
    if (o.prototype.genus == kLegacyNoGenus && o.kind == kPointKind) o.prototype.genus = kPointGenus;
  }
  const int32_t fixed = FixUps(reader, o);
  if (IsFailure(fixed)) return fixed;
  if (fixed == kResultObjectsDropped) return fixed;

  ListHandle parents = 0;
  if (o.presetParents) {
    parents = o.presetParents;
    o.presetParents = 0;
  } else if (!o.parents.empty()) {
    std::vector<GenusRow> genera;
    for (GObj* p : o.parents) genera.push_back(GenusRow{p->genus});
    if (ParentFilterForConstraint(ConstraintRow{o.row}) == ParentFilterId::kNone &&
        !CheckParentGenera(genera, ConstraintRow{o.row})) {
      return kResultObjectsDropped;
    }
    if (!PointerList_FromItems(o.parents, &parents)) return kResultOutOfMemory;
  }
  if ((o.isText || o.isValue || o.isButton || o.isTable) && !KindMatches(o, parents)) {
    PointerList_Free(&parents);
    return kResultObjectsDropped;
  }
  ObjectLabel label;
  const bool haveLabel = ReadLabel(reader, o, label);
  const int32_t created = Create(reader, o, parents, haveLabel, label);
  if (IsFailure(created)) return created;
  if (!reader.objects.Set(number, o.made)) return kResultOutOfMemory;
  if (reader.lostTexts) result = CombineResults(result, kResultTextLost);
  return result;
}

}  // namespace vgp
