// The data that follows each old object record, read by the object's new
// kind: texts, points, straight objects, circles, polygons, loci,
// measurements and calculations, coordinate systems and their axes, buttons,
// tables, arcs, and the objects that have no reader.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_maps.h"
#include "VGPCore/document/legacy/legacy_object_read.h"
#include "VGPCore/document/legacy/legacy_record_layouts.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/records/value_object_params.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Reads the data that follows one old object record and turns it into settings on the
// LegacyObjectRead, from which the object is built. ReadLegacyKindData picks the reader by old
// class or new kind, and the next read starts wherever that reader leaves the cursor, so fields
// that are stepped over matter as much as those that are used. Coordinate systems and axes differ
// from the rest: the system is created here at once, its axes are remembered in the LegacyReader,
// and later axis records only adjust them. Readers that need the parents early fetch them through
// ReadLegacyParents, which marks the list as read.
constexpr uint16_t kNoParentNumber = 65535;
constexpr size_t kTextHeaderBig = 14;
constexpr size_t kTextHeaderNative = 6;
constexpr size_t kPointData = 12;
constexpr size_t kStraightData = 30;
constexpr size_t kStraightTypeByte = 29;
constexpr size_t kStraightLabelParameter = 16;
constexpr size_t kCircleDirection = 12;
constexpr size_t kPolygonDirection = 2;
constexpr int32_t kLabelOffsetLimit = 30000;
constexpr size_t kCircleData = 20;
constexpr size_t kPolygonHeaderV10 = 2;
constexpr size_t kPolygonHeader = 10;
constexpr size_t kPolygonVertexBytes = 8;
constexpr int32_t kInteriorGenusCode = 16;
constexpr size_t kPointArrayData = 6;
constexpr size_t kMeasurementData = 7;
constexpr size_t kMeasureCodeByte = 4;
constexpr int32_t kCalculationMeasureCode = 12;
constexpr uint16_t kCalculationMeasurementIndex = 12;
constexpr size_t kCalculationPrefix = 5;
constexpr uint16_t kMostCalculationTokens = 41;
constexpr size_t kCoordinateSystemData = 16;
constexpr size_t kButtonData = 10;
constexpr size_t kAnimationRecordBytes = 16;
constexpr uint32_t kMostTableBytes = 64000;
constexpr size_t kTableHeader = 8;
constexpr size_t kTableColumnBlockAt = 13;
constexpr size_t kNativeTableFixed = 17;
constexpr size_t kBigTableColumnsAt = 10;
constexpr size_t kBigColumnBytes = 6;
constexpr size_t kNativeColumnBytes = 5;
constexpr size_t kColumnNameBytes = 32;
constexpr int32_t kMostTableColumns = 20;
constexpr int32_t kMostTableRows = 50;
constexpr int kTableNumberCapacity = 30;
constexpr int kTableNumberDecimals = 1;
constexpr size_t kArcData = 36;
constexpr size_t kArcDataBigExtra = 16;
constexpr int32_t kOldFirstAxisCode = 52;
constexpr int32_t kLocusSamplesWhenFlagged = 300;

bool Skip(LegacyReader& reader, size_t count) { return reader.cursor.Skip(count); }

// Cuts toward zero and limits the value so that it fits an int16_t: 16.0 * 2000 = 32000 becomes
// 30000. The value must not be NaN, which std::clamp would let through to the cast;
// PlaceLabelByDirection tests for that first.
int16_t TruncatedOffset(double value) {
  return static_cast<int16_t>(std::clamp(std::trunc(value), double{-kLabelOffsetLimit}, double{kLabelOffsetLimit}));
}

// A label placed by its direction from the centre (vx, vy), y growing
// downwards: its angle on the circle, in 0..2 pi, and its offsets. A vector
// that is not a pair of numbers leaves the label to be placed anew.
void PlaceLabelByDirection(LegacyObjectRead& o, float vx, float vy) {
  if (!std::isfinite(vx) || !std::isfinite(vy)) return;
  // The absolute x folds the vector into the right half, and the next line mirrors it back when x
  // was negative. The vector (-1, -1) first gives pi/4 and then 3 pi/4, the upper left; (1, 1)
  // gives -pi/4 and ends as 7 pi/4.
  double angle = std::atan2(-static_cast<double>(vy), std::fabs(static_cast<double>(vx)));
  if (vx < 0) angle = std::numbers::pi - angle;
  if (angle < 0) angle += 2 * std::numbers::pi;
  // Adding 2 pi to a tiny negative angle can round to 2 pi itself, which this turns into 0 so that
  // the range stays half open.
  if (angle >= 2 * std::numbers::pi) angle -= 2 * std::numbers::pi;
  o.hasLabelParameter = true;
  o.labelParameter = angle;
  o.hasLabelOffset = true;
  // One unit of the vector is 16 across and 10 down: (0.5, -1) gives the offset (8, -10).
  o.labelOffset = SketchPoint{TruncatedOffset(16.0 * vx), TruncatedOffset(10.0 * vy)};
}

// The f64 at the offset in the file's byte order.
double FileF64(const LegacyReader& reader, const uint8_t* p) {
  uint8_t bytes[8];
  // Works on a copy, because the file's bytes must stay unchanged and may not be aligned for a
  // double.
  std::copy_n(p, 8, bytes);
  if (reader.bigEndian) std::reverse(bytes, bytes + 8);
  double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The two generations differ in how the length is found. Big-endian texts declare a total byte
// count and hold a word list before the characters; native ones have the length in a short fixed
// header. From the decoding on, both take the same path.
int32_t ReadText(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> head;
  size_t length = 0;
  size_t consumed = 0;
  uint32_t declared = 0;
  if (reader.bigEndian) {
    if (const int32_t r = ReadSwapped(reader, kTextHeaderBig, TextHeaderLayout(true), head); r != kResultOk) return r;
    declared = LegacyU32(&head[0]);
    const uint16_t words = LegacyU16(&head[12]);
    const uint8_t* list = nullptr;
    if (!reader.cursor.Take(2 * (size_t{words} + 1), list)) return kResultDamaged;
    // The list has one entry more than its count says, and the last entry is the text's length:
    // with a count of 3, 8 bytes are taken and the length stands at offset 6.
    length = FileU16(reader, list + 2 * size_t{words});
    consumed = kTextHeaderBig + 2 * (size_t{words} + 1) + length;
    // Also keeps the subtraction below from wrapping. With 3 list words and 20 characters, 14 + 8
    // + 20 = 42 bytes are used; a declared 50 leaves 8 to step over.
    if (consumed > declared) return kResultDamaged;
  } else {
    if (const int32_t r = ReadSwapped(reader, kTextHeaderNative, TextHeaderLayout(false), head); r != kResultOk) {
      return r;
    }
    length = LegacyU16(&head[4]);
  }
  const uint8_t* bytes = nullptr;
  if (!reader.cursor.Take(length, bytes)) return kResultDamaged;
  if (reader.bigEndian && !Skip(reader, declared - consumed)) return kResultDamaged;
  int lossy = 0;
  const std::u16string text = DecodeText(reader.codePage, bytes, length, &lossy);
  // A text with characters that could not be decoded is still used; the loss is only counted and
  // reported in the result.
  if (lossy) ++reader.lostTexts;
  // An empty text, or a conversion that yields nothing, falls back to an empty node, so a text
  // object never leaves here with a null caption.
  MfsNode* caption = text.empty() ? nullptr : PlainTextToMfs(text);
  if (!caption) caption = CreateMfsNode(kMfsEmpty, nullptr, 0);
  if (!caption) return kResultOutOfMemory;
  o.isText = true;
  // No field the reader knows holds the width an old text was wrapped to:
  // texts open unwrapped, and the open says so.
  reader.simplified |= legacy_simplified::kTextWrapWidth;
  o.text.caption = caption;
  o.text.hasPosition = true;
  o.text.x = o.I16(legacy_object::kPosition);
  o.text.y = o.I16(legacy_object::kPosition + 2);
  return lossy ? kResultTextLost : kResultOk;
}

int32_t ReadPoint(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> data;
  if (const int32_t r = ReadSwapped(reader, kPointData, PointDataLayout(), data); r != kResultOk) return r;
  // The offset bytes are present either way, but count only when the record's label setting is not
  // zero.
  if (o.Byte(legacy_object::kLabelSetting) != 0) {
    o.hasLabelOffset = true;
    o.labelOffset = SketchPoint{static_cast<int16_t>(LegacyU16(&data[8])), static_cast<int16_t>(LegacyU16(&data[10]))};
  }
  // Only these rows take their place from the file. For other points the stored coordinates are
  // read and left unused.
  if (o.row == kFreeRow || o.row == kPointOnPathRow || o.row == kUnitPointXRow) {
    o.hasPosition = true;
    o.x = LegacyF32(&data[0]);
    o.y = LegacyF32(&data[4]);
  }
  return kResultOk;
}

// Both out parameters may be null. The block is not swapped as a whole, so the label parameter
// goes through FileF64, which minds the byte order itself.
int32_t ReadStraight(LegacyReader& reader, LegacyObjectRead& o, uint8_t* type, double* labelParameter) {
  const uint8_t* data = nullptr;
  if (!reader.cursor.Take(kStraightData, data)) return kResultDamaged;
  if (type) *type = data[kStraightTypeByte];
  if (labelParameter) *labelParameter = FileF64(reader, data + kStraightLabelParameter);
  // The type byte refines only objects that arrive as segments: 0 makes a line, 1 a ray and 2
  // keeps the segment. Any other row stays as it was mapped.
  if (o.row != kSegmentRow) return kResultOk;
  constexpr int32_t kRowsByType[] = {kLineRow, kRayRow, kSegmentRow};
  const uint8_t t = data[kStraightTypeByte];
  if (t >= std::size(kRowsByType)) return kResultObjectsDropped;
  o.row = kRowsByType[t];
  // The prototype repeats the row, so the two must change together.
  o.prototype.constraint = o.row;
  return kResultOk;
}

int32_t ReadPolygon(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> head;
  // Version 10 stores the vertex count alone; later versions follow it with the label vector, two
  // floats at offsets 2 and 6.
  const bool first = reader.version == 10;
  const int32_t r = first ? ReadSwapped(reader, kPolygonHeaderV10, OneWordLayout(), head)
                          : ReadSwapped(reader, kPolygonHeader, PolygonDataLayout(), head);
  if (r != kResultOk) return r;
  const uint16_t vertices = LegacyU16(&head[0]);
  if (!Skip(reader, size_t{vertices} * kPolygonVertexBytes)) return kResultDamaged;
  // Must come before the version 10 return, so that those interiors change kind too, and before
  // the kind test below, which decides how the label vector is understood.
  if (o.oldGenus == kInteriorGenusCode) {
    o.kind = kCircleInteriorKind;
    o.prototype.kind = static_cast<int16_t>(o.kind);
  }
  // The first generation stored no label vector.
  if (first) return kResultOk;
  const float vx = LegacyF32(&head[kPolygonDirection]);
  const float vy = LegacyF32(&head[kPolygonDirection + 4]);
  if (o.kind == kPolygonKind) {
    // Along the boundary: the vector's x counts edges.
    const double along = vertices > 0 ? static_cast<double>(vx) / vertices : 0.0;
    if (std::isfinite(along)) {
      o.hasLabelParameter = true;
      o.labelParameter = along;
    }
  } else {
    PlaceLabelByDirection(o, vx, vy);
  }
  return kResultOk;
}

// Reads the parents itself, because the locus chain is built from them at once. If one of them was
// dropped, the result of ReadLegacyParents ends the read here and the locus is dropped too.
int32_t ReadPointArray(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> data;
  if (const int32_t r = ReadSwapped(reader, kPointArrayData, PointArrayDataLayout(), data); r != kResultOk) return r;
  const uint16_t stored = LegacyU16(&data[2]);
  const bool flagged = data[5] != 0;
  // A flagged count of 40 to 99 becomes 300. A flagged 100 and an unflagged 50 are kept as stored.
  o.sampleCount = flagged && stored >= 40 && stored <= 99 ? kLocusSamplesWhenFlagged : stored;
  if (const int32_t r = ReadLegacyParents(reader, o); r != kResultOk) return r;
  // Empty places in the list are left out, so fewer parents can arrive than the record counted.
  // The chain needs the first, the second and the last, which must be three different entries.
  if (o.parents.size() < 3) return kResultDamaged;
  int32_t error = 0;
  o.presetParents = Locus_BuildChain(o.parents[0], o.parents[1], o.parents.back(), error);
  // A missing chain without an error code costs only this object; with one it is reported as lack
  // of memory.
  if (!o.presetParents) return error ? kResultOutOfMemory : kResultObjectsDropped;
  return kResultOk;
}

int32_t ReadMeasurement(LegacyReader& reader, LegacyObjectRead& o) {
  const uint8_t* data = nullptr;
  if (!reader.cursor.Take(kMeasurementData, data)) return kResultDamaged;
  const uint8_t code = data[kMeasureCodeByte];
  const std::optional<LegacyMeasure> measure = LegacyMeasureOf(code);
  if (!measure) return kResultObjectsDropped;
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{measure->row});
  // Either sign is enough: the mapped constraint measures a calculation, or the old code is 12 and
  // there are no parents.
  const bool calculation = (record && RawValue(record->measurement) == kCalculationMeasurementIndex) ||
                           (o.parentCount == 0 && code == kCalculationMeasureCode);
  int32_t result = kResultOk;
  if (reader.bigEndian) {
    // The label (its trailing blanks and '=' signs were shown after it), a
    // second text, a flag and a third text of fixed sizes.
    if (!Skip(reader, 1 + 255 + 1 + 251)) return kResultDamaged;
    const uint8_t* flag = nullptr;
    if (!reader.cursor.Take(1, flag) || !Skip(reader, 251)) return kResultDamaged;
    // The third text is stepped over in any case; a set flag makes the result report it.
    if (*flag) result = kResultRecordLonger;
  }
  if (!ValueObject_InitParams(kFormCalculation, &o.value)) return kResultOutOfMemory;
  o.value.displayMode = measure->displayOption;
  // The caption stands where the old measurement stood.
  o.value.hasCaptionPosition = true;
  o.value.captionX = o.I16(legacy_object::kPosition);
  o.value.captionY = o.I16(legacy_object::kPosition + 2);
  o.isValue = true;
  // A plain measurement ends here and needs at least one parent. What follows in the file for a
  // calculation is its token list.
  if (!calculation) {
    if (o.parentCount == 0) return kResultObjectsDropped;
    o.row = measure->row;
    o.prototype.constraint = o.row;
    return result;
  }
  o.isCalculation = true;
  o.kind = kValueKind;
  o.prototype.kind = kValueKind;
  // A calculation without parents depends on nothing and becomes a free value.
  o.row = o.parentCount == 0 ? kFreeRow : kCalculationRow;
  o.prototype.constraint = o.row;
  if (!Skip(reader, kCalculationPrefix + (reader.bigEndian ? 1 : 0))) return kResultDamaged;
  const uint8_t* countBytes = nullptr;
  if (!reader.cursor.Take(2, countBytes)) return kResultDamaged;
  const uint16_t count = FileU16(reader, countBytes);
  // At most 40 tokens are accepted.
  if (count >= kMostCalculationTokens) return kReadUnreadableVersion;
  const uint8_t* tokens = nullptr;
  if (!reader.cursor.Take(2 * size_t{count}, tokens)) return kResultDamaged;
  // The tokens are copied in the file's own byte order, two bytes each, so whoever reads them must
  // still mind the order.
  o.calculationTokens.assign(tokens, tokens + 2 * size_t{count});
  return result;
}

int32_t ReadCoordinateSystem(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> data;
  if (const int32_t r = ReadSwapped(reader, kCoordinateSystemData, OneWordLayout(), data); r != kResultOk) return r;
  // The parents are needed now to create the system. The cursor is then put back in front of them
  // and parentsRead is cleared, so the list is still ahead for the usual parent read.
  const size_t after = reader.cursor.Position();
  if (const int32_t r = ReadLegacyParents(reader, o); r != kResultOk) return r;
  reader.cursor.SeekTo(after);
  uint32_t flags = LegacyU16(&data[0]);
  using namespace coordinate_selection;
  // These old constructions fix what the system is defined by, so their flags replace the stored
  // word; for others the stored word is used.
  switch (o.oldConstruction) {
    case 50:
      flags = kOrigin | kXUnitPoint;
      break;
    case 51:
      flags = kUnitCircle;
      break;
    case 55:
    case 56:
      flags = kOrigin | kXLength;
      break;
    default:
      break;
  }
  // CreateCoordinateSystem gets the parents through the selection, not as arguments, so the
  // selection must hold nothing else. They are added last parent first, and the selection is
  // emptied again afterwards.
  Selection_Clear();
  for (auto it = o.parents.rbegin(); it != o.parents.rend(); ++it) Selection_Add(*it);
  GObj* system = CreateCoordinateSystem(0, 1, 0, flags, false, false, nullptr, nullptr);
  Selection_Clear();
  o.parents.clear();
  o.parentsRead = false;
  if (!system) return kResultObjectsDropped;
  // Kept for the axis records, which come later as objects of their own; the system's first two
  // parents are its axes.
  reader.coordinateSystem = system;
  reader.axes[0] = static_cast<GObj*>(PointerList_At(system->parents, 0));
  reader.axes[1] = static_cast<GObj*>(PointerList_At(system->parents, 1));
  o.made = system;
  return kResultOk;
}

int32_t ReadAxis(LegacyReader& reader, LegacyObjectRead& o) {
  // The label's stored place, from 0 to 1 with the middle at 0.5. It is stretched about the
  // middle: 0.75 becomes 1.0 on the first axis and 0.0 on the second, while 0.5 stays.
  double p = 0;
  if (const int32_t r = ReadStraight(reader, o, nullptr, &p); IsFailure(r)) return r;
  // An axis record without an earlier coordinate system has nothing to adjust.
  if (!reader.coordinateSystem) return kResultObjectsDropped;
  const bool first = o.oldConstruction == kOldFirstAxisCode;
  GObj* axis = reader.axes[first ? 0 : 1];
  if (!axis) return kResultObjectsDropped;
  // The old axes measured their labels' places from the middle, the second
  // one the other way round.
  if (std::isfinite(p)) axis->label.parameter = (p - 0.5) * (first ? 2.0 : -2.0) + 0.5;
  SetObjectHidden(axis, o.Byte(legacy_object::kHidden) ? kObjectHiddenByUser : kObjectShown, false);
  o.made = axis;
  // The axis was already created together with its system, so no further object is to be built for
  // this record.
  o.handledWithoutObject = true;
  return kResultOk;
}

// The object an animation record names: an object read before the button
// that was not dropped; null otherwise.
GObj* EarlierObject(const LegacyReader& reader, const LegacyObjectRead& o, uint16_t number) {
  // The range is tested before the lookup: for button 7 the numbers 1 to 6 are looked up, while 0,
  // 7 and above give null.
  if (number == 0 || number >= o.number) return nullptr;
  return reader.objects.At(number);
}

// An animate button's records, one per animated point: the direction and the
// speed index (each 0..2), the point's number and its path's. A record whose
// codes have no map entry or whose objects are missing drops the button.
int32_t ReadAnimationRecords(LegacyReader& reader, LegacyObjectRead& o, uint32_t records) {
  constexpr size_t kDirectionByte = 0;
  constexpr size_t kSpeedByte = 4;
  constexpr size_t kPointNumber = 8;
  constexpr size_t kPathNumber = 10;
  constexpr uint8_t kMostCode = 2;
  int32_t result = kResultOk;
  for (uint32_t i = 0; i < records; ++i) {
    std::vector<uint8_t> record;
    if (const int32_t r = ReadSwapped(reader, kAnimationRecordBytes, AnimationRecordLayout(), record); r != kResultOk) {
      return r;
    }
    LegacyAnimationRecord animation;
    animation.direction = record[kDirectionByte];
    animation.speed = record[kSpeedByte];
    animation.point = EarlierObject(reader, o, LegacyU16(&record[kPointNumber]));
    animation.path = EarlierObject(reader, o, LegacyU16(&record[kPathNumber]));
    if (animation.direction > kMostCode || animation.speed > kMostCode || !animation.point || !animation.path) {
      // The loop goes on after a bad record, so a file that ends within a later record is still
      // reported as damaged.
      result = kResultObjectsDropped;
      continue;
    }
    o.animations.push_back(animation);
  }
  return result;
}

// The button's block: its type, a further byte and the count of animation
// records, then the records, all inside the block's byte count. Old types 0..4
// are move, show, hide, animate and presentation buttons.
int32_t ReadButton(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> count;
  if (const int32_t r = ReadSwapped(reader, 4, OneLongLayout(), count); r != kResultOk) return r;
  const uint32_t declared = LegacyU32(count.data());
  // The count covers the fixed part and the records. Less than the fixed 10 bytes is damage, and
  // the test keeps the subtraction below from wrapping.
  if (declared < kButtonData) return kResultDamaged;
  const size_t blockStart = reader.cursor.Position();
  std::vector<uint8_t> data;
  if (const int32_t r = ReadSwapped(reader, kButtonData, ButtonDataLayout(), data); r != kResultOk) return r;
  const uint8_t type = data[0];
  const uint8_t further = data[1];
  // The count is compared with the room in the block before any record is read: a declared 42
  // leaves (42 - 10) / 16 = 2 records.
  const uint32_t records = LegacyU32(&data[2]);
  // The records must lie inside the block.
  if (records > (declared - kButtonData) / kAnimationRecordBytes) return kResultDamaged;
  constexpr int32_t kTypes[] = {kMoveButton, kShowButton, kHideButton, kAnimateButton, kPresentationButton};
  int32_t result = kResultOk;
  if (type < std::size(kTypes) && kTypes[type] == kAnimateButton) result = ReadAnimationRecords(reader, o, records);
  if (IsFailure(result)) return result;
  // Bytes left of the block are read over.
  if (!reader.cursor.SeekTo(blockStart + declared)) return kResultDamaged;
  // An unknown type is dropped only after the seek, so the next read begins behind the whole
  // block.
  if (type >= std::size(kTypes)) return kResultObjectsDropped;
  ButtonInit& init = o.button;
  init.type = kTypes[type];
  if (init.type == kShowButton || init.type == kPresentationButton) init.options = 1;
  // Only move buttons take their options from the further byte.
  if (init.type == kMoveButton) {
    init.options = further;
    init.optionValue = 1;
  }
  init.x = o.I16(legacy_object::kPosition);
  init.y = o.I16(legacy_object::kPosition + 2);
  init.hasPosition = true;
  o.isButton = true;
  return result;
}

// Nothing of an arc's data is kept. The size is 36 + 4 + 1 = 41 bytes in native files and 36 + 16
// + 4 + 1 + 1 = 58 in big-endian ones.
int32_t ReadArc(LegacyReader& reader) {
  const size_t bytes = kArcData + (reader.bigEndian ? kArcDataBigExtra : 0) + 4 + 1 + (reader.bigEndian ? 1 : 0);
  return Skip(reader, bytes) ? kResultOk : kResultDamaged;
}

// Steps over the data of an object that cannot be built. The record's byte count, when present,
// covers the record, the data and the parent numbers; the parents are left for the caller, so with
// 50 bytes after the record and 3 parents, 44 are skipped.
int32_t ReadWithoutReader(LegacyReader& reader, LegacyObjectRead& o) {
  const uint32_t count = LegacyU32(&o.record[legacy_object::kByteCount]);
  if (count > kLegacyObjectBytes) {
    const uint64_t rest = uint64_t{count} - kLegacyObjectBytes;
    const uint64_t parents = 2 * uint64_t{o.parentCount};
    if (rest < parents || !Skip(reader, static_cast<size_t>(rest - parents))) return kResultDamaged;
    return kResultObjectsDropped;
  }
  // A count that is set but does not exceed the record itself cannot be right. Only a count of 0
  // means that the data begins with its own length word, followed by a word that must be zero.
  if (count > 0) return kResultDamaged;
  const uint8_t* head = nullptr;
  if (!reader.cursor.Take(4, head)) return kResultDamaged;
  if (FileU16(reader, head + 2) != 0) return kResultDamaged;
  if (!Skip(reader, FileU16(reader, head))) return kResultDamaged;
  return kResultObjectsDropped;
}

}  // namespace

// Reads a table: captions come with the parents, and the stored numbers become text cells only
// when the columns are in plain order. Otherwise the result is still kResultOk, with position set
// and no cells.
int32_t LegacyDoc_ReadSwappedRecord(LegacyReader& reader, LegacyObjectRead& o) {
  std::vector<uint8_t> count;
  if (const int32_t r = ReadSwapped(reader, 4, OneLongLayout(), count); r != kResultOk) return r;
  const uint32_t bytes = LegacyU32(count.data());
  if (bytes > kMostTableBytes) {
    // Stepped over, so that the next object is read where it begins.
    return Skip(reader, bytes) ? kResultObjectsDropped : kResultDamaged;
  }
  std::vector<uint8_t> record;
  if (bytes < kTableHeader) return kResultDamaged;
  if (const int32_t r = ReadSwapped(reader, bytes, TableHeaderLayout(), record); r != kResultOk) return r;
  const int32_t columns = LegacyU16(&record[2]);
  const int32_t rows = LegacyU16(&record[4]);
  // The column entries: inside the record in big-endian files, in a block of
  // their own after it in native ones.
  std::span<const uint8_t> entries;
  size_t entryBytes = kBigColumnBytes;
  // Big-endian tables keep names and entries inside the record: with 3 columns the values can
  // begin at 10 + (32 + 6) * 3 = 124. If the record is shorter, entries stays empty and the size
  // test below reports the damage.
  size_t fixed = kBigTableColumnsAt + (kColumnNameBytes + kBigColumnBytes) * static_cast<size_t>(columns);
  if (reader.bigEndian) {
    if (fixed <= record.size()) {
      entries = std::span(record).subspan(kBigTableColumnsAt + kColumnNameBytes * static_cast<size_t>(columns));
    }
  } else {
    // The length of the column block is read from bytes 13 to 16, so the record must hold at least
    // 17.
    if (record.size() < kNativeTableFixed) return kResultDamaged;
    const uint32_t block = LegacyU32(&record[kTableColumnBlockAt]);
    const uint8_t* columnBlock = nullptr;
    if (!reader.cursor.Take(block, columnBlock)) return kResultDamaged;
    entries = std::span(columnBlock, block);
    entryBytes = kNativeColumnBytes;
    fixed = kNativeTableFixed;
  }
  // Tested after the native column block was taken, so a dropped table leaves the cursor behind
  // its data. The limits also keep the cell sizes below small, at most 4 * 50 * 20 = 4000 bytes.
  if (columns == 0 || rows == 0 || columns > kMostTableColumns || rows > kMostTableRows) {
    return kResultObjectsDropped;
  }
  const size_t cellBytes = 4 * static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (entries.size() < entryBytes * static_cast<size_t>(columns) || fixed + cellBytes > record.size()) {
    return kResultDamaged;
  }
  TableInit& init = o.table;
  init.x = o.I16(legacy_object::kPosition);
  init.y = o.I16(legacy_object::kPosition + 2);
  o.isTable = true;
  // Only a table whose columns are numbered 1, 2, 3 ... in order keeps its
  // entries; the others keep their captions alone.
  bool ordered = static_cast<size_t>(columns) == o.parentCount;
  // Each entry begins with its column number, which must equal its place counted from 1, and a
  // byte that must be 0.
  for (int32_t c = 0; c < columns && ordered; ++c) {
    const uint8_t* entry = entries.data() + entryBytes * static_cast<size_t>(c);
    ordered = FileU16(reader, entry) == c + 1 && entry[2] == 0;
  }
  if (!ordered) return kResultOk;
  // The matrix has two rows above the values and one column to their left, which get no numbers
  // here. With 3 columns the first value goes to index 2 * 4 + 0 + 1 = 9.
  const int32_t matrixRows = rows + 2;
  const int32_t matrixColumns = columns + 1;
  TableCell* cells = Table_AllocCells(matrixRows, matrixColumns);
  if (!cells) return kResultOutOfMemory;
  // The cells are handed to init before they are filled, so that they can still be reached through
  // o.table when a node cannot be made.
  init.cells = cells;
  init.rows = matrixRows;
  init.columns = matrixColumns;
  // The values are found from the record's end, so extra bytes between the fixed part and the
  // values do no harm.
  const uint8_t* values = record.data() + record.size() - cellBytes;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const uint8_t* p = values + 4 * (static_cast<size_t>(r) * columns + c);
      uint8_t raw[4] = {p[0], p[1], p[2], p[3]};
      // The swap layout covers only the table's header, so the values are still in the file's
      // order and are turned one by one.
      if (reader.bigEndian) std::reverse(raw, raw + 4);
      const double value = LegacyF32(raw);
      const std::u16string text = FormatNumberText(value, kTableNumberCapacity, kTableNumberDecimals);
      MfsNode* node = CreateTextNode(nullptr, text);
      if (!node) return kResultOutOfMemory;
      cells[static_cast<size_t>(r + 2) * matrixColumns + c + 1].caption = node;
    }
  }
  return kResultOk;
}

// Resolves the parent numbers to objects already read. An empty place, 65535, is left out, so the
// list can be shorter than parentCount and later parents move up.
int32_t ReadLegacyParents(LegacyReader& reader, LegacyObjectRead& o) {
  o.parents.clear();
  o.parentsRead = true;
  const uint8_t* numbers = nullptr;
  if (!reader.cursor.Take(2 * size_t{o.parentCount}, numbers)) return kResultDamaged;
  int32_t result = kResultOk;
  for (size_t i = 0; i < o.parentCount; ++i) {
    const uint16_t n = FileU16(reader, numbers + 2 * i);
    if (n == kNoParentNumber) continue;
    // A parent must come before its child; the object's own number or a higher one is damage.
    if (n == 0 || n >= o.number) return kResultDamaged;
    GObj* parent = reader.objects.At(n);
    if (!parent) {
      // A dropped parent drops the child as well, but the loop goes on, so a bad number further
      // along still counts as damage.
      result = kResultObjectsDropped;
      continue;
    }
    o.parents.push_back(parent);
  }
  return result;
}

int32_t ReadLegacyKindData(LegacyReader& reader, LegacyObjectRead& o) {
  // Arcs are recognised by their old class before the new kind is looked at, since their data has
  // its own size whatever kind they were mapped to.
  if (o.oldClass == 10 || o.oldClass == 11) return ReadArc(reader);
  switch (o.kind) {
    case kTextKind:
      return ReadText(reader, o);
    case kPointKind:
      return ReadPoint(reader, o);
    case kStraightKind:
      return ReadStraight(reader, o, nullptr, nullptr);
    case kCircleKind: {
      std::vector<uint8_t> data;
      const int32_t r = ReadSwapped(reader, kCircleData, CircleDataLayout(), data);
      if (r == kResultOk) {
        // The label's direction is a pair of floats at offsets 12 and 16; the bytes before it are
        // not used.
        PlaceLabelByDirection(o, LegacyF32(&data[kCircleDirection]), LegacyF32(&data[kCircleDirection + 4]));
      }
      return r;
    }
    case kPolygonKind:
      return ReadPolygon(reader, o);
    case kPointArrayKind:
      return ReadPointArray(reader, o);
    case kMeasurementKind:
      return ReadMeasurement(reader, o);
    case kCoordinateSystemKind:
      return ReadCoordinateSystem(reader, o);
    case kAxisKind:
      return ReadAxis(reader, o);
    case kButtonKind:
      return ReadButton(reader, o);
    case kTableKind:
      return LegacyDoc_ReadSwappedRecord(reader, o);
    default:
      return ReadWithoutReader(reader, o);
  }
}

}  // namespace vgp
