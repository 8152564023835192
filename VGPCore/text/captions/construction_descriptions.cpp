// Choosing an object's description text and expanding its directive letters.

#include "VGPCore/text/captions/construction_descriptions.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/captions/value_expression_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Chooses the description template of an object and expands the directive letters in such
// templates. ConstructionTemplateIndex starts from the number in the object's constraint row and
// settles the numbers 152 to 161 by parents, kind and options. ExpandDirectiveResource reads a
// template from a string list and expands it with ExpandCaptionDirective as the callback and the
// object as its context. The callback gets each letter's text from DirectiveValue, which reads the
// object's parents, parameter block, iteration rule or value. The letter '#' expands the reason
// why an object is undefined through the same callback.
constexpr int32_t kApplicationTextList = 3;
constexpr int32_t kListSeparatorItem = 20;
constexpr int32_t kThisObjectItem = 50;
constexpr int32_t kArrowItem = 51;
// One directive gives at most 255 characters, since ExpandCaptionDirective cuts its value to one
// less than this.
constexpr size_t kWorkBuffer = 256;
constexpr size_t kListLimit = 6;
constexpr int32_t kPictureGenusRoot = 63;
constexpr int32_t kUnitList = 7;
// The base to which a unit number is added: distance unit 1 is item 11 of the unit list, and angle
// unit 1 is item 14.
constexpr int32_t kDistanceUnitItem = 10;
constexpr int32_t kAngleUnitItem = 13;
constexpr int32_t kFunctionNameList = 14;
constexpr int32_t kVariableNameItem = 32;
constexpr int32_t kNumberCapacity = 256;
constexpr int32_t kMappingWordList = 18;
constexpr int32_t kMappingWordItem = 14;

// kDistance and kAngle read a unit number from the block, kRadians takes the first angle item
// without reading one, kPercent multiplies the value by 100, and kPlain shows the bare number.
enum ParameterUnit : int8_t { kPlain, kDistance, kAngle, kRadians, kPercent };

// Where a directive digit reads its number in the parameter block, and how
// it is shown; the unit number (when there is one) lies at `unitWord`.
struct ParameterNumber {
  char16_t letter;
  // Counted in words of four bytes, of which the number, a double, takes two.
  int32_t word;
  ParameterUnit unit;
  // Read only for kDistance and kAngle, so the 0 in the other rows has no meaning.
  int32_t unitWord;
};

// Letter '1', for example, reads its number from bytes 8 to 15 and its unit from bytes 16 to 19.
// Several letters read the same place and show it differently, so the letter must suit the layout
// of the object's block.
constexpr ParameterNumber kParameterNumbers[] = {
    {u'0', 3, kPlain, 0}, {u'1', 2, kDistance, 4}, {u'2', 10, kDistance, 12}, {u'3', 8, kDistance, 4},
    {u'4', 4, kAngle, 6}, {u'5', 2, kRadians, 0},  {u'Q', 0, kRadians, 0},    {u'6', 0, kPlain, 0},
    {u'7', 2, kPlain, 0}, {u'8', 0, kPercent, 0},  {u'9', 1, kPlain, 0},
};

// The bytes of the object's parameter block and their count.
const uint8_t* BlockBytes(const GObj* object, size_t* size) {
  *size = PointerList_Count(object->parameterBlock) * kArenaWordBytes;
  return *size ? static_cast<const uint8_t*>(PointerList_Data(object->parameterBlock)) : nullptr;
}

// A number as descriptions write it, followed by its unit's name when it has
// one (an item of the unit list, or below 0 for none).
std::u16string NumberWithUnit(double value, int32_t unitItem) {
  std::u16string text = FormatNumberText(value, kNumberCapacity, 0);
  if (unitItem >= 0) text += GetListString(kUnitList, unitItem);
  return text;
}

// Finds the number in the object's parameter block by the table row and writes it with its unit. A
// block too short to hold the whole number gives the empty text.
std::u16string ParameterNumberText(const GObj* object, const ParameterNumber& number) {
  size_t size = 0;
  const uint8_t* bytes = BlockBytes(object, &size);
  const auto at = static_cast<size_t>(number.word) * 4;
  if (!bytes || at + sizeof(double) > size) return {};
  double value = 0;
  // Copied bytewise because a word offset need not be aligned for a double: letter '9' starts at
  // byte 4.
  std::memcpy(&value, bytes + at, sizeof value);
  if (number.unit == kPercent) value *= 100;
  int32_t unitItem = -1;
  if (number.unit == kRadians) unitItem = kAngleUnitItem;
  if (number.unit == kDistance || number.unit == kAngle) {
    const auto unitAt = static_cast<size_t>(number.unitWord) * 4;
    int32_t unit = 0;
    // When the block ends before the unit word, unit 0 stands, which is the first item of its
    // group.
    if (unitAt + sizeof unit <= size) std::memcpy(&unit, bytes + unitAt, sizeof unit);
    unitItem = (number.unit == kDistance ? kDistanceUnitItem : kAngleUnitItem) + unit;
  }
  return NumberWithUnit(value, unitItem);
}

size_t ParentCount(const GObj* object) { return PointerList_Count(object->parents); }
GObj* Parent(const GObj* object, size_t i) { return static_cast<GObj*>(PointerList_At(object->parents, i)); }

// Neighbours are compared round the list, so a polygon closed on its first
// vertex counts that vertex once.
size_t DistinctNeighbours(const GObj* object) {
  // Parents A, B, C, A give 3, as the last A equals the first, and A, B, C give 3 as well. A
  // single parent is its own neighbour and gives 0.
  const size_t n = ParentCount(object);
  size_t distinct = 0;
  for (size_t i = 0; i < n; ++i) {
    if (Parent(object, i) != Parent(object, (i + 1) % n)) ++distinct;
  }
  return distinct;
}

bool GenusFrom(int32_t genus, int32_t root) { return GenusIsA(GenusRow{genus}, GenusRow{root}); }

// `field` chooses the field of the type name only; the label is always asked for at level 0.
std::u16string KindAndLabel(GObj* object, int32_t field) {
  std::u16string text = GetTypeNameField(GetEffectiveGenus(object), 0, field);
  text += u' ';
  text += GetLabelText(object, 0);
  return text;
}

std::u16string Decimal(size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// The type name of the objects' common genus, plural unless there is one,
// field `field`.
std::u16string CommonTypeName(GObj* const* objects, size_t count, int32_t field) {
  // Must come before objects[0] is read, since callers may pass an empty list.
  if (count == 0) return {};
  GenusRow common{GetEffectiveGenus(objects[0])};
  for (size_t i = 1; i < count; ++i) common = CommonGenus(common, GenusRow{GetEffectiveGenus(objects[i])});
  return GetTypeNameField(RawValue(common), count == 1 ? 0 : 1, field);
}

// Labels from `first` in steps, joined by the list separator; after six, an
// ellipsis when more remain. With a type name, the common type leads.
std::u16string LabelList(const GObj* object, size_t first, size_t step, bool typeName, int32_t field) {
  // All the items are collected before anything is written, because the leading type name covers
  // those beyond the sixth too.
  std::vector<GObj*> items;
  for (size_t i = first; i < ParentCount(object); i += step) items.push_back(Parent(object, i));
  std::u16string text;
  if (typeName && !items.empty()) {
    text = CommonTypeName(items.data(), items.size(), field);
    text += u' ';
  }
  const std::u16string separator = GetListString(kApplicationTextList, kListSeparatorItem);
  for (size_t i = 0; i < items.size(); ++i) {
    // Reached only when a seventh item exists, so exactly six labels end without an ellipsis.
    if (i == kListLimit) {
      text += CutTextEllipsis();
      break;
    }
    if (i > 0) text += separator;
    text += GetLabelText(items[i], 0);
  }
  return text;
}

// What an iteration maps: m pre-images from `first` (row 17 skips its depth
// value), then the images of each map, up to `end`. Other objects map nothing.
struct Mapping {
  size_t first = 0;
  size_t preImages = 0;
  size_t maps = 0;
  size_t depth = 0;
};

Mapping MappingOf(const GObj* object) {
  // For an object without an iteration rule all fields stay 0, so the letters built on this give a
  // count of 0 or empty text.
  Mapping m;
  if (const IterationRuleObject* rule = IterationRuleOf(object)) {
    m.first = IterationRule_FirstPreImage(object);
    m.preImages = rule->preImageCount;
    m.maps = rule->mapCount;
    m.depth = rule->depth;
  }
  return m;
}

// Labels of the parents in [from, to), at most six and then the ellipsis.
std::u16string LabelRange(const GObj* object, size_t from, size_t to) {
  // The range is worked out from the rule's counts, so it is held to the parents that really
  // exist.
  to = std::min(to, ParentCount(object));
  const std::u16string separator = GetListString(kApplicationTextList, kListSeparatorItem);
  std::u16string text;
  // `shown` counts apart from i because the range may start beyond 0, and the separator and the
  // limit depend on how many labels were written.
  for (size_t i = from, shown = 0; i < to; ++i, ++shown) {
    if (shown == kListLimit) {
      text += CutTextEllipsis();
      break;
    }
    if (shown > 0) text += separator;
    text += GetLabelText(Parent(object, i), 0);
  }
  return text;
}

// Pairs "a 到 b" of parents (first + k * step, first + k * step + offset)
// for `count` values of k, at most six and then the ellipsis.
std::u16string PairList(const GObj* object, size_t first, size_t step, size_t offset, size_t count) {
  const std::u16string separator = GetListString(kApplicationTextList, kListSeparatorItem);
  const std::u16string to = GetListString(kMappingWordList, kMappingWordItem);
  std::u16string text;
  for (size_t k = 0; k < count; ++k) {
    const size_t a = first + k * step;
    const size_t b = a + offset;
    // Tested before the limit, so that the ellipsis appears only when a seventh pair really
    // exists.
    if (b >= ParentCount(object)) break;
    if (k == kListLimit) {
      text += CutTextEllipsis();
      break;
    }
    if (k > 0) text += separator;
    text += GetLabelText(Parent(object, a), 0);
    text += to;
    text += GetLabelText(Parent(object, b), 0);
  }
  return text;
}

// One end of a sampled object's parameter range, in the sketch's angle or
// distance unit when its parameter is an angle or a distance; other objects
// have no range.
std::u16string RangeEndText(const GObj* object, bool end) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return {};
  // An angle takes precedence over a distance; a parameter that is neither is shown without a
  // unit.
  const bool angle = array->angleParameter != 0;
  const bool distance = !angle && array->distanceParameter != 0;
  const double value = (end ? array->rangeEnd : array->rangeStart) * ParameterDisplayFactor(angle, distance);
  // The unit comes from the current settings here, whereas ParameterNumberText takes it from the
  // object's own block.
  const TransformUnits units = CurrentTransformUnits();
  const int32_t unitItem = angle      ? kAngleUnitItem + units.angleUnit
                           : distance ? kDistanceUnitItem + units.distanceUnit
                                      : -1;
  return NumberWithUnit(value, unitItem);
}

// A sketch that defines a custom tool reads the global preferences.
bool InToolDefinition() { return CurrentSketch() && GetCurrentPreferences() == &GlobalPreferences().sketch; }

}  // namespace

// Gives the reason with its directives still unexpanded, and nothing for a defined object or while
// a custom tool is being defined.
std::u16string UndefinedReasonTemplate(const GObj* object) {
  if (object->defined || InToolDefinition()) return {};
  char16_t reason[kWorkBuffer];
  DescribeUndefinedObject(object, reason, kWorkBuffer, nullptr, nullptr);
  return reason;
}

namespace {

// Expands the reason for the same object, so its letters name that object's own parents. The
// string is built from the returned length and not from a terminator.
std::u16string UndefinedNote(GObj* object) {
  const std::u16string reason = UndefinedReasonTemplate(object);
  if (reason.empty()) return {};
  char16_t buffer[kWorkBuffer];
  const size_t n =
      ExpandDirectiveText(&ExpandCaptionDirective, object, reason, kCutKeepsTemplate, kWorkBuffer - 1, buffer);
  return std::u16string(buffer, n);
}

// Looks a letter up in three stages: the cases of the switch, the number table, then the parent
// ranges. The order matters, because 'I', 'i', 'r' and 'Q' also fall within those ranges and would
// otherwise name a parent. An unknown letter gives the empty text.
std::u16string DirectiveValue(char16_t letter, int32_t index, GObj* object) {
  switch (letter) {
    case u'A':
      return KindAndLabel(object, index);
    case u'a':
      return std::u16string(GetLabelText(object, 0));
    case u'#':
      return UndefinedNote(object);
    case u'*': {
      char16_t field[kWorkBuffer];
      const size_t n = GetStringListField(kThisObjectItem, kApplicationTextList, field, index);
      return std::u16string(field, n);
    }
    case u'T':
      return u"{...}";
    case u'r':
      return GetListString(kApplicationTextList, kArrowItem);
    case u'x':
      return Decimal(ParentCount(object));
    case u'y':
      return LabelList(object, 0, 1, false, 0);
    case u'X':
      return Decimal(DistinctNeighbours(object));
    case u'Z':
      return ValueObject_ExpressionText(object);
    case u'z': {
      const ValueObject* value = ValueObjectOf(object);
      // A form without a variable has no variable name to show.
      if (!value || !FormHasVariable(value->expressionClass)) return {};
      return GetListString(kFunctionNameList, kVariableNameItem + static_cast<int32_t>(value->expressionClass));
    }
    // 'W' lists parents 0, 2, 4 and so on, and 'w' parents 1, 3, 5 and so on, each led by the
    // common type of its own half.
    case u'W':
      return LabelList(object, 0, 2, true, index);
    case u'w':
      return LabelList(object, 1, 2, true, index);
    case u':':
      return Decimal(MappingOf(object).maps);
    case u';':
      return Decimal(MappingOf(object).depth);
    case u'I': {
      const Mapping m = MappingOf(object);
      return LabelRange(object, m.first, m.first + m.preImages);
    }
    case u'i': {
      const Mapping m = MappingOf(object);
      // The images of all maps follow the pre-images directly. With first 0, 2 pre-images and 3
      // maps they are parents 2 to 7.
      return LabelRange(object, m.first + m.preImages, m.first + m.preImages * (m.maps + 1));
    }
    case u't': {
      const Mapping m = MappingOf(object);
      std::vector<GObj*> preImages;
      for (size_t i = m.first; i < m.first + m.preImages && i < ParentCount(object); ++i)
        preImages.push_back(Parent(object, i));
      return CommonTypeName(preImages.data(), preImages.size(), index);
    }
    case u'V': {
      const Mapping m = MappingOf(object);
      // Pairs each pre-image with its image under the first map only: with first 0 and 3
      // pre-images, parents 0 and 3, 1 and 4, 2 and 5.
      return PairList(object, m.first, 1, m.preImages, m.preImages);
    }
    case u'v':
      // Parents are taken two by two, 0 with 1 and 2 with 3; the halved count drops a last parent
      // without a partner.
      return PairList(object, 0, 2, 1, ParentCount(object) / 2);
    case u'u':
      return RangeEndText(object, false);
    case u'U':
      return RangeEndText(object, true);
    case u'Y': {
      std::vector<GObj*> parents;
      for (size_t i = 0; i < ParentCount(object); ++i) parents.push_back(Parent(object, i));
      return CommonTypeName(parents.data(), parents.size(), index);
    }
    default:
      break;
  }
  // Must stay ahead of the letter ranges below, or 'Q' would be read as a parent.
  for (const ParameterNumber& number : kParameterNumbers) {
    if (number.letter == letter) return ParameterNumberText(object, number);
  }
  // Capitals give a parent's type and label, small letters its label alone. 'B' and 'b' mean
  // parent 0, 'D' and 'd' parent 2; a parent the object does not have gives the empty text.
  if (letter >= u'B' && letter <= u'S') {
    const size_t n = static_cast<size_t>(letter - u'B');
    return n < ParentCount(object) ? KindAndLabel(Parent(object, n), index) : std::u16string();
  }
  if (letter >= u'b' && letter <= u's') {
    const size_t n = static_cast<size_t>(letter - u'b');
    return n < ParentCount(object) ? std::u16string(GetLabelText(Parent(object, n), 0)) : std::u16string();
  }
  return {};
}

}  // namespace

// Most template numbers in a row are the answer themselves, while those with a case below stand
// for a choice made from the object. An object without a constraint row gives 0.
int32_t ConstructionTemplateIndex(const GObj* object, int32_t stepMode) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row) return 0;
  const int32_t number = row->descriptionTemplate;
  const size_t parents = ParentCount(object);
  switch (number) {
    case 155: {
      // Action buttons, by their type and options.
      const ButtonObject* button = ButtonOf(object);
      const int32_t type = button ? button->type : 0;
      const bool toggles = button && (button->options & button_option::kToggle) != 0;
      if (type == kMoveButton && parents >= 3) return 94;
      if (type == kAnimateButton && parents == 1) return 96;
      // Tested before the plain hide and show cases, so a toggling button with one target gives
      // 100 and not 97 or 98.
      if ((type == kHideButton || type == kShowButton) && toggles) return parents == 1 ? 100 : 95;
      if (type == kHideButton && parents == 1) return 97;
      if (type == kShowButton && parents == 1) return 98;
      if (type == kPresentationButton && parents == 1) return 99;
      // Every combination not singled out above goes by the type number alone: type 0 with several
      // targets and no toggling gives 84.
      return type + 84;
    }
    case 152:
      return parents == 3 ? 57 : 56;
    case 153:
      if (parents == 4) return 53;
      if (parents == 3) return 52;
      // The count is tested first because parent 0 is read only when there is one; without parents
      // the answer is 111.
      return parents > 0 && Parent(object, 0)->kind == kArcKind ? 109 : 111;
    case 154:
      if (parents == 4) return 51;
      if (parents == 3) return 50;
      return 110;
    case 156:
      if (object->kind == 0) return 126;
      if (object->kind == kButtonKind) {
        const ButtonObject* button = ButtonOf(object);
        if (button && button->type == kPageLinkButton) return 89;
        if (button && button->type == kHyperlinkButton) return 90;
        return 0;
      }
      if (object->kind == kValueKind) return GenusFrom(object->genus, kFunctionGenus) ? 127 : 128;
      if (object->kind == kPictureKind) return GenusFrom(object->genus, kPictureGenusRoot) ? 124 : 118;
      return 0;
    case 157:
      // A calculation that shows its caption is described by it; one without
      // reads as a calculation step.
      if (stepMode == 0 || (ValuePartOf(object) && ValuePartOf(object)->caption)) return 58;
      return 158;
    case 158:
      // A plot's step names it only once it has a name of its own.
      return stepMode == 1 && object->label.level < kLabelLevelAutomatic ? 159 : 79;
    case 159: {
      // Iterations, by their number of maps and whether a value gives the depth.
      const IterationRuleObject* rule = IterationRuleOf(object);
      const bool depthValue = object->constraint == kIterationRuleWithDepthValueRow;
      // An object whose rule cannot be read counts as having a single map.
      if (rule && rule->mapCount > 1) return depthValue ? 17 : 16;
      return depthValue ? 15 : 14;
    }
    case 160: {
      if (parents == 2) return 101;
      size_t size = 0;
      const uint8_t* bytes = BlockBytes(object, &size);
      // The first byte of the block alone decides: 0x35 gives 102 and 0x40 gives 103, as does an
      // empty block.
      return bytes && bytes[0] >= 0x30 && bytes[0] <= 0x3F ? 102 : 103;
    }
    case 161:
      // The row's own code chooses the template: code 100 would give 117, or 123 for an object
      // whose genus descends from kPictureGenusRoot.
      return RawValue(row->code) + 17 + (GenusFrom(object->genus, kPictureGenusRoot) ? 6 : 0);
    default:
      return number;
  }
}

// Returns the length of the whole value even when `out` is null or too small, which lets a caller
// measure first and write afterwards. No terminator is written.
size_t ExpandCaptionDirective(char16_t letter, int32_t index, void* context, size_t capacity, char16_t* out) {
  auto* object = static_cast<GObj*>(context);
  if (!object) return 0;
  std::u16string value = DirectiveValue(letter, index, object);
  // The cut comes before both copying and counting, so a measuring call and a writing call report
  // the same length.
  if (value.size() > kWorkBuffer - 1) value.resize(kWorkBuffer - 1);
  if (out) std::copy_n(value.data(), std::min(value.size(), capacity), out);
  return value.size();
}

// Expands the item twice, first to learn the length and then to write. The caller owns the
// returned text, which is null when memory runs out.
std::unique_ptr<char16_t[]> ExpandDirectiveResource(int32_t list, int32_t item, GObj* object) {
  const std::u16string text = GetListString(list, item);
  const size_t length = ExpandDirectiveText(&ExpandCaptionDirective, object, text, kCutKeepsTemplate, 0, nullptr);
  // Room for ten spare characters and the terminator. For a measured length of 20 there are 31
  // places and the second pass may write up to 30, so the closing zero always fits.
  std::unique_ptr<char16_t[]> out(new (std::nothrow) char16_t[length + 11]);
  if (!out) return nullptr;
  const size_t n =
      ExpandDirectiveText(&ExpandCaptionDirective, object, text, kCutKeepsTemplate, length + 10, out.get());
  out[n] = 0;
  return out;
}

}  // namespace vgp
