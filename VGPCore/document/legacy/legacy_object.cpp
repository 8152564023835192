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
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/objects/value_objects.h"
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
constexpr int32_t kDilateByFixedRatioRow = 37;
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

// The older generation built a dilation by a marked ratio over auxiliary
// objects of its own whose parents its files do not keep. The nearest this
// generation builds from what the file does give: the dilation of the source
// about the centre by the marked value when the stored parents are (source,
// centre, value); otherwise the dilation about the centre by the ratio it had
// when it was saved (the record's first stored value). Either way the open
// tells the user.
int32_t KeepMarkedRatioDilation(LegacyReader& reader, LegacyObjectRead& o) {
  if (o.parents.size() < 2) return kResultObjectsDropped;
  const ClassDescriptor* source = KindDescriptorOf(o.parents[0]);
  if (!source || RawValue(source->constructionKind) != o.kind) return kResultObjectsDropped;
  std::vector<GObj*> byValue(o.parents.begin(), o.parents.begin() + std::min<size_t>(3, o.parents.size()));
  std::vector<GObj*> byRatio(o.parents.begin(), o.parents.begin() + 2);
  if (byValue.size() == 3 && ParentsFit(byValue, kDilateByMarkedValueRow)) {
    o.row = kDilateByMarkedValueRow;
    o.parents = std::move(byValue);
  } else if (ParentsFit(byRatio, kDilateByFixedRatioRow)) {
    o.row = kDilateByFixedRatioRow;
    o.parents = std::move(byRatio);
  } else {
    return kResultObjectsDropped;
  }
  o.prototype.constraint = o.row;
  reader.simplified |= legacy_simplified::kMarkedRatioDilation;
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
    reader.objects[number] = result == kResultObjectsDropped && !o.handledWithoutObject ? nullptr : o.made;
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
      if (const int32_t kept = KeepMarkedRatioDilation(reader, o); kept != kResultOk) return kept;
    }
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
  reader.objects[number] = o.made;
  if (reader.lostTexts) result = CombineResults(result, kResultTextLost);
  return result;
}

}  // namespace vgp
