// Default routines shared by kinds in their table slots, and the small questions every part asks of an object.

#include "VGPCore/construction/sketch/kind_defaults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Gives kinds the behaviour that needs little more than an object's 16-bit bounds, and answers
// questions about an object from its kind's table row, with a fallback when the row or its routine
// is missing. The shared routines fill slots of that row, while the questions look the row up
// themselves; the interior opacity does both, since it asks for the category. The caption layouts
// are the state kept here: installed per appearance class, run by the layout refresh and emptied
// when the kind table is reset. The style and colour helpers at the end work on preference records
// held elsewhere.
constexpr int32_t kRecordTooShort = 39;
constexpr int32_t kRecordLonger = 4;
constexpr std::array<int32_t, 12> kFontSizes = {8, 9, 10, 12, 14, 16, 18, 24, 36, 48, 64, 72};

std::array<ObjectRoutine, kDefaultTextStyles> g_captionLayouts{};

// floor(v + 0.5) kept within the limits. The limits are whole numbers, so
// comparing t = v + 0.5 with them answers as comparing floor(t) would; inside
// them the floor is the truncation stepped down for a negative fraction, which
// spares the library floor on every point of every recompute.
int16_t ClampCoordinate(double v) {
  const double t = v + 0.5;
  // The negated comparison is also true for NaN, which must be caught before the integer cast
  // below, where it would be undefined behaviour. NaN becomes 0, and anything below the range
  // becomes the lower limit.
  if (!(t >= -kSketchCoordinateLimit)) return static_cast<int16_t>(std::isnan(t) ? 0 : -kSketchCoordinateLimit);
  if (t >= kSketchCoordinateLimit) return static_cast<int16_t>(kSketchCoordinateLimit);
  const auto truncated = static_cast<int32_t>(t);
  // For v = -2.7, t is -2.2 and truncates to -2; t lies below that, so the answer is -3. For v =
  // -2.5, t is exactly -2 and stays -2, so halves round upwards.
  return static_cast<int16_t>(t < truncated ? truncated - 1 : truncated);
}

// Shared length rules of the geometry records: the known bytes are read from a
// longer record too, which is then only noted.
int32_t TransferBytes(void* data, size_t size, GeometryTransfer& transfer) {
  // Each mode checks its sizes before it copies, so an answer of 39 leaves both the data and the
  // buffer as they were.
  switch (transfer.mode) {
    case GeometryTransferMode::kStore:
      if (transfer.capacity < size) return kRecordTooShort;
      std::memcpy(transfer.buffer, data, size);
      transfer.length = size;
      return 0;
    case GeometryTransferMode::kLoad:
      if (transfer.length < size) return kRecordTooShort;
      std::memcpy(data, transfer.buffer, size);
      return transfer.length > size ? kRecordLonger : 0;
    case GeometryTransferMode::kMeasure:
      // Measuring touches neither buffer nor data, so the caller can learn the length first and
      // provide the space afterwards.
      transfer.length = size;
      return 0;
    case GeometryTransferMode::kExchange: {
      // The buffer is both read and written here, so it must hold a full record and also have room
      // for one.
      if (transfer.length < size || transfer.capacity < size) return kRecordTooShort;
      std::array<uint8_t, 64> held{};
      // The swap goes through a fixed 64-byte holding area, so a larger record is refused even
      // when the buffer could take it.
      if (size > held.size()) return kRecordTooShort;
      std::memcpy(held.data(), data, size);
      std::memcpy(data, transfer.buffer, size);
      std::memcpy(transfer.buffer, held.data(), size);
      transfer.length = size;
      return 0;
    }
  }
  return kRecordTooShort;
}

SketchPoint Middle(const Rect16& r) {
  // The sums are formed as int, so two large 16-bit edges cannot overflow. The division truncates
  // towards zero: edges -3 and 0 give -1.
  return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

}  // namespace

int GObj_HitTestBounds(SketchPoint point, const GObj* object) {
  return Rect16_ContainsPoint(object->bounds, point) ? 1 : 0;
}

int GObj_IntersectsBounds(const Rect16& rect, const GObj* object) {
  // RectIntersect writes the common part into its second argument, so it gets a copy and the
  // object's bounds stay untouched.
  Rect16 meet = object->bounds;
  return RectIntersect(rect, meet);
}

int32_t GObj_TransferBounds(GObj* object, GeometryTransfer& transfer) {
  int16_t words[4] = {object->bounds.left, object->bounds.top, object->bounds.right, object->bounds.bottom};
  const int32_t result = TransferBytes(words, sizeof(words), transfer);
  const bool taken = transfer.mode == GeometryTransferMode::kLoad || transfer.mode == GeometryTransferMode::kExchange;
  // The words came from the object and are written back only when the transfer replaced them. The
  // note for a longer record counts as success, because its first 8 bytes were read.
  if (taken && (result == 0 || result == kRecordLonger)) {
    object->bounds = Rect16{words[0], words[1], words[2], words[3]};
  }
  return result;
}

void GObj_TransformBox(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform) {
  const Rect16 b = source->bounds;
  // Only the centre goes through the transform, and both edges of an axis then shift by the same
  // amount, so the box is neither scaled nor turned. With left 10, right 21 and a centre moved
  // from 15.5 to 20.25, the edges become 14.75 and 25.75, rounded to 15 and 26: the width stays
  // 11. Only clamping at the limit can change the size.
  const double centre[2] = {(b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0};
  double moved[2] = {centre[0], centre[1]};
  if (parameters && transform) transform(centre, moved, 1, *parameters);
  const double dx = moved[0] - centre[0];
  const double dy = moved[1] - centre[1];
  destination->bounds = Rect16{ClampCoordinate(b.left + dx), ClampCoordinate(b.top + dy), ClampCoordinate(b.right + dx),
                               ClampCoordinate(b.bottom + dy)};
}

GObj* GObj_Clone(GObj* object) {
  ListHandle parents = 0;
  // The parent list is copied before the record is made, and freed again if the record cannot be
  // made, so a failed clone leaves no list behind. On success the copy holds its own list but the
  // same parameter block as the original.
  if (!PointerList_Clone(object->parents, &parents)) return nullptr;
  GObj* copy = CreateObjectRecord(object->kind, *object);
  if (!copy) {
    PointerList_Free(&parents);
    return nullptr;
  }
  copy->parents = parents;
  copy->parameterBlock = object->parameterBlock;
  copy->genus = object->genus;
  copy->detachedCopy = 1;
  return copy;
}

int GObj_HasLabelYes(const GObj*) { return 1; }
int GObj_HasLabelNo(const GObj*) { return 0; }
double GObj_FullOpacity(const GObj*) { return 1.0; }

double GObj_InteriorOpacity(const GObj* object) {
  return IsLayerOrderedCategory(object) ? static_cast<double>(GlobalPreferences().newInteriorOpacity) : 1.0;
}

int GObj_AnchorPoint(const GObj* object, int32_t type, SketchPoint& out) {
  const Rect16& b = object->bounds;
  const int width = b.right - b.left;
  // Type 1 takes a third of the width, type 2 two thirds, any other type the middle. For left 10
  // and right 40 that is x = 20, 30 or 25.
  int x = b.left + width / 2;
  if (type == 1) x = b.left + width / 3;
  if (type == 2) x = b.left + 2 * width / 3;
  out = SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>((b.top + b.bottom) / 2)};
  const Sketch* sketch = CurrentSketch();
  const Rect16 visible = sketch ? sketch->visibleRect : kEmptyRect16;
  // The answer is 1 only when the wanted spot is visible and the type is not 2. Otherwise the
  // point falls back to the middle of the visible part of the bounds, or of the whole view when
  // they do not meet, and the answer is 0.
  if (Rect16_ContainsPoint(visible, out)) return type == 2 ? 0 : 1;
  Rect16 inside = b;
  out = RectIntersect(visible, inside) ? Middle(inside) : Middle(visible);
  return 0;
}

int GObj_AnchorCentre(const GObj* object, int32_t, SketchPoint& out) {
  out = Middle(object->bounds);
  return 0;
}

uint32_t GObj_OutlineStyleTraits(const GObj* object) { return object->constraint == kColorByValueRow ? 13u : 15u; }

uint32_t GObj_InteriorStyleTraits(const GObj* object) {
  uint32_t traits = style_trait::kOpacity | style_trait::kInteriorOutline;
  // Thickness depends on the lowest flag bit of the object, and colour is withheld when its
  // constraint is the colour-by-value row, so two objects of one kind can answer differently.
  if (object->flags & 1) traits |= style_trait::kThickness;
  if (object->constraint != kColorByValueRow) traits |= style_trait::kColor;
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kPolygonGenus})) traits |= style_trait::kPolygonInterior;
  return traits;
}

void GObj_RefreshLayout(GObj* object) {
  if (object->givenIndex != -1) return;
  const int32_t appearance = ObjectAppearanceClass(object);
  // This range check guards the array index below; a class without a slot simply gets no layout.
  if (appearance < 0 || appearance >= kDefaultTextStyles) return;
  if (ObjectRoutine layout = g_captionLayouts[static_cast<size_t>(appearance)]) layout(object);
}

void SetCaptionLayoutRoutine(int32_t appearanceClass, ObjectRoutine routine) {
  if (appearanceClass < 0 || appearanceClass >= kDefaultTextStyles) return;
  g_captionLayouts[static_cast<size_t>(appearanceClass)] = routine;
}

void ResetCaptionLayoutRoutines() { g_captionLayouts.fill(nullptr); }

bool IsPathObject(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  if (!row) return false;
  switch (row->canHoldPoint) {
    case HoldsPoint::kNo:
      return false;
    case HoldsPoint::kYes:
      return true;
    case HoldsPoint::kAskKind:
      // A kind that decides per object but has no predicate registered counts as unable to hold a
      // point.
      return row->holdsPointPredicate && row->holdsPointPredicate(object) != 0;
  }
  return false;
}

int32_t GetObjectCategory(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  if (!row) return kCategoryPerObject;
  // A fixed category in the row wins. Only rows marked as per object go on to the iterated-image
  // rule or the kind's own routine.
  if (row->category != kCategoryPerObject) return row->category;
  if (object->kind == kIteratedImageKind) {
    // An iterated image is drawn with its pre-image, points one layer below.
    GObj* first = static_cast<GObj*>(PointerList_At(object->parents, 0));
    // A missing pre-image, or one that is itself an iterated image, leaves the category undecided.
    // Refusing the nested case also keeps the recursion below to a single step.
    if (!first || first->kind == kIteratedImageKind) return kCategoryPerObject;
    const int32_t category = GetObjectCategory(first);
    if (category == 11) return 10;
    if (category == 5) return 2;
    return category;
  }
  if (row->objectCategory) return row->objectCategory(object);
  return kCategoryPerObject;
}

int32_t GetEffectiveGenus(const GObj* object) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || object->givenIndex < 0) return object->genus;
  const ToolDefinitionData& tool = sketch->toolDefinition;
  // The index is checked against the pair count because the object's given number and the tool
  // definition are separate data; without a matching pair the object's own genus stands.
  if (!tool.genusPairs || object->givenIndex >= tool.pairCount) return object->genus;
  return tool.genusPairs[object->givenIndex].genus;
}

bool IsLayerOrderedCategory(const GObj* object) { return GetObjectCategory(object) == 1; }

bool IsTextRow(ConstraintRow row) { return RawValue(row) == kTextRow || RawValue(row) == kTiedTextRow; }

int32_t ObjectColorClass(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row && row->colorClass ? row->colorClass(object) : kNoColorClass;
}

int32_t KindColorClass(KindId kind) {
  const ClassDescriptor* row = KindDescriptor(kind);
  // The routine is called without an object here, so a colour-class routine that a kind registers
  // has to cope with null.
  return row && row->colorClass ? row->colorClass(nullptr) : kNoColorClass;
}

uint32_t ObjectStyleTraits(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row && row->styleTraits ? row->styleTraits(object) : 0;
}

int32_t ObjectAppearanceClass(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row ? row->appearanceClass : kNoAppearanceClass;
}

int32_t FontSize_Step(int32_t size, int32_t step) {
  if (step > 0) {
    // Sizes between two entries step to the neighbour: 12 and 13 both go up to 14. At 72 and above
    // nothing larger exists and the size is kept.
    const auto larger = std::upper_bound(kFontSizes.begin(), kFontSizes.end(), size);
    if (larger != kFontSizes.end()) return *larger;
    return size < kFontSizes.front() ? kFontSizes.front() : size;
  }
  // A step of 0 goes down as well. 13 gives 12 and 100 gives 72, but a size above 128 stops at 128
  // first, so 200 needs two steps to reach 72. Sizes of 8 or less stay as they are.
  const auto notSmaller = std::lower_bound(kFontSizes.begin(), kFontSizes.end(), size);
  if (notSmaller != kFontSizes.begin() && size <= 128) return *(notSmaller - 1);
  if (size > 128) return 128;
  return size;
}

ObjectAppearance Style_GetDefault(int32_t appearanceClass) {
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &GlobalPreferences().sketch;
  if (appearanceClass < 0 || appearanceClass >= kDefaultTextStyles) appearanceClass = 0;
  return prefs->textStyles[appearanceClass];
}

void Style_SetDefault(int32_t appearanceClass, const ObjectAppearance& appearance) {
  if (appearanceClass < 0 || appearanceClass >= kDefaultTextStyles) return;
  // The range check above has to come first, since the class is used both as a shift count and as
  // an array index. Class 3 sets the bit of value 8.
  const uint32_t classBit = 1u << appearanceClass;
  auto store = [&](SketchDefaults& prefs) {
    if (!prefs.styleChangesBecomeDefaults) return;
    prefs.textStyles[appearanceClass] = appearance;
    prefs.textStylesSet |= classBit;
  };
  if (SketchDefaults* prefs = GetCurrentPreferences()) store(*prefs);
  store(GlobalPreferences().sketch);
}

int32_t DrawInteriorColorIndex(int32_t count, const std::function<uint32_t()>& draw) {
  if (count < 1) return -1;
  // Starting at the count makes the loop draw at least once. With a count of 5, a draw of 16384
  // gives 81920 / 32767, truncated to 2, while 32767 gives 5 and is drawn again. The 64-bit
  // product cannot overflow for any count.
  int64_t index = count;
  for (int tries = 0; tries < 10 && index >= count; ++tries) {
    index = static_cast<int64_t>(count) * static_cast<int64_t>(draw() & 0x7fff) / 32767;
  }
  // Only a draw of 32767 lands on the count itself; ten of them in a row
  // must still give a colour of the list.
  if (index >= count) index = count - 1;
  return static_cast<int32_t>(index);
}

int32_t PickRandomInteriorColor(Sketch* sketch) {
  const CustomColorList* list = GetCustomColors();
  // With fewer than two colours there is nothing to choose, and returning here also leaves the
  // random generator's sequence unadvanced. Past this check the count is at least 2, so the index
  // below is never -1.
  if (!sketch || !list || list->colors.size() < 2) return -1;
  const int32_t index = DrawInteriorColorIndex(static_cast<int32_t>(list->colors.size()),
                                               [] { return static_cast<uint32_t>(Random_Next()); });
  sketch->preferences.colorScheme[3] = list->colors[static_cast<size_t>(index)];
  return index;
}

}  // namespace vgp
