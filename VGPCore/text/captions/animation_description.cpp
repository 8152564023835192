// Descriptions of animation targets: a template chosen by the target and its
// mode, expanded with the words and numbers of its record.

#include "VGPCore/text/captions/animation_description.h"

#include <algorithm>
#include <string>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

namespace af = animation_flag;

constexpr int32_t kDescriptionList = 17;
// Templates.
constexpr int32_t kFreePointItem = 71;
constexpr int32_t kPathPointItem = 72;
constexpr int32_t kAxisPointItem = 73;
constexpr int32_t kDependentPointItem = 74;
constexpr int32_t kRandomParameterItem = 75;
constexpr int32_t kBothWaysParameterItem = 76;
constexpr int32_t kIncreasingParameterItem = 77;
constexpr int32_t kDecreasingParameterItem = 78;
// Words.
constexpr int32_t kContinuouslyItem = 79;
constexpr int32_t kDiscretelyItem = 80;
constexpr int32_t kAroundItem = 81;
constexpr int32_t kAlongItem = 82;
// Indexed by the speed class, 0 to 3; the last word is the one for a custom speed.
constexpr int32_t kSpeedClassItems[4] = {83, 84, 85, 86};
constexpr int32_t kOnlyOnceItem = 87;
constexpr int32_t kNoOnceItem = 88;
constexpr int32_t kForwardItem = 89;
constexpr int32_t kBackwardItem = 90;
constexpr int32_t kCounterClockwiseItem = 91;
constexpr int32_t kClockwiseItem = 92;
constexpr int32_t kBothWaysItem = 93;
constexpr int32_t kRandomlyItem = 94;

// Modes 0 and 1 appear below as bare numbers: 0 runs upwards or forwards, 1 downwards or
// backwards.
constexpr uint32_t kRandomMode = 3;
constexpr uint32_t kBothWaysMode = 2;
// A closed path's end type.
constexpr int32_t kClosedEnds = 0;
// Numbers are written in at most this many characters.
constexpr int kNumberCapacity = 64;
// Speeds are stored three times what the user sets.
constexpr double kSpeedScale = 3;

// What the expansion of one template needs. It travels through the template expander as an untyped
// context pointer and is turned back into this type for each letter, so it must outlive the
// expansion.
struct Description {
  GObj* target;
  const AnimationSetting* setting;
};

GObj* FirstParent(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return count > 0 ? parents[0] : nullptr;
}

// Points are told apart by their construction row and values by their mode. The answer 0 stands
// for a target of another kind, which has no description.
int32_t TemplateItem(const GObj* target, const AnimationSetting& setting) {
  const uint32_t mode = AnimationModeOf(setting);
  if (target->kind == kPointKind) {
    switch (target->constraint) {
      case kFreeRow:
        return kFreePointItem;
      case kPointOnPathRow:
        return kPathPointItem;
      case kUnitPointXRow:
      case kUnitPointYRow:
      case kUnitPointTiedFreeRow:
        return kAxisPointItem;
      default:
        return kDependentPointItem;
    }
  }
  if (target->kind != kValueKind) return 0;
  if (mode >= kRandomMode) return kRandomParameterItem;
  if (mode == 0) return kIncreasingParameterItem;
  return mode == 1 ? kDecreasingParameterItem : kBothWaysParameterItem;
}

bool RandomOnce(const AnimationSetting& s) { return AnimationModeOf(s) == kRandomMode && (s.flags & af::kOnce); }
// Holds in the same cases in which the letter s picks the last speed word, so the number of the
// letter S appears together with that word, except for a random value taken once, where both are
// empty.
bool CustomSpeed(const AnimationSetting& s) { return (s.flags & af::kCustomSpeed) || SpeedClassOf(s.speed) == 3; }

// A bound is kept in radians or pixels and shown in the sketch's units as they are now, so the
// text changes with the unit settings. The angle flag wins if both flags are set; with neither,
// the number is shown unconverted.
std::u16string RangeText(const AnimationSetting& s, uint32_t packed) {
  double value = UnpackFloat32(packed);
  const SketchUnits units = CurrentSketchUnits();
  if (s.flags & af::kAngle) {
    value = RadiansToAngleUnits(value, true, units.angleUnit);
  } else if (s.flags & af::kDistance) {
    value = ToDistanceUnits(value, units.distanceUnit, units.pixelsPerUnit);
  }
  return FormatNumberText(value, kNumberCapacity, 0);
}

// Random and both-ways motion are settled first, since they read the same on every path. Only
// one-way motion looks at the path: mode 0 is counter-clockwise on a circle or its interior and
// forward elsewhere, including for a target without parents.
int32_t DirectionItem(const GObj* target, const AnimationSetting& s) {
  const uint32_t mode = AnimationModeOf(s);
  if (mode >= kRandomMode) return kRandomlyItem;
  if (mode == kBothWaysMode) return kBothWaysItem;
  const GObj* path = FirstParent(target);
  const bool circular = path && (path->kind == kCircleKind || path->kind == kCircleInteriorKind);
  if (mode == 0) return circular ? kCounterClockwiseItem : kForwardItem;
  return circular ? kClockwiseItem : kBackwardItem;
}

int32_t PathItem(const GObj* target) {
  const GObj* path = FirstParent(target);
  const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
  // Without a parent, path methods or an end type the wording falls back to the one for open
  // paths.
  return methods && methods->endType && methods->endType(path) == kClosedEnds ? kAroundItem : kAlongItem;
}

std::u16string KindAndLabel(GObj* object) {
  if (!object) return {};
  // The first call has no buffer and only measures; the second fills a string of exactly that
  // length. Both must be given the same options, or the length would not fit the text.
  const size_t length = GetKindAndLabelText(nullptr, object, 0, 1, 0, false);
  std::u16string text(length, u'\0');
  GetKindAndLabelText(text.data(), object, 0, 1, length, false);
  return text;
}

std::u16string Word(int32_t item) { return GetListString(kDescriptionList, item); }

// Upper and lower case are different directives: A gives kind and label, a the label alone; S the
// speed as a number, s as a word. A letter not listed expands to nothing.
std::u16string LetterText(char16_t letter, const Description& d) {
  const AnimationSetting& s = *d.setting;
  switch (letter) {
    case u'A':
      return KindAndLabel(d.target);
    case u'P':
      return KindAndLabel(FirstParent(d.target));
    case u'a':
      return LabelAsPlainText(GetLabelText(d.target, 1));
    case u'L':
      return RangeText(s, s.low);
    case u'H':
      return RangeText(s, s.high);
    case u'S':
      if (RandomOnce(s) || !CustomSpeed(s)) return {};
      // The stored speed is divided back to the user's figure: a stored 3.6 is shown as 1.2.
      return FormatNumberText(UnpackFloat32(s.speed) / kSpeedScale, kNumberCapacity, 0);
    case u'd':
      return Word(DirectionItem(d.target, s));
    case u'o':
      // The once flag has no effect on the wording of both-ways motion.
      return Word((s.flags & af::kOnce) && AnimationModeOf(s) != kBothWaysMode ? kOnlyOnceItem : kNoOnceItem);
    case u'p':
      return Word(PathItem(d.target));
    case u's':
      if (RandomOnce(s)) return {};
      if (s.flags & af::kCustomSpeed) return Word(kSpeedClassItems[3]);
      // The class indexes the array directly, so it must stay within 0 to 3.
      return Word(kSpeedClassItems[SpeedClassOf(s.speed)]);
    case u'x':
      return Word((s.flags & af::kDiscrete) ? kDiscretelyItem : kContinuouslyItem);
    default:
      return {};
  }
}

}  // namespace

size_t ExpandAnimationDescriptionLetter(char16_t letter, int32_t, void* context, size_t capacity, char16_t* out) {
  const std::u16string text = LetterText(letter, *static_cast<const Description*>(context));
  if (out) std::copy_n(text.data(), std::min(text.size(), capacity), out);
  // Answers the full length even if the text was cut to the capacity or there was no buffer, so a
  // caller can measure first. No terminator is written.
  return text.size();
}

// The index counts from 1, and targets and settings are matched by position. The buffer must hold
// kAnimationDescriptionCapacity characters whatever the length of the text.
size_t DescribeAnimationSetting(int32_t index, char16_t* out, std::span<GObj* const> targets,
                                std::span<const AnimationSetting> settings) {
  // Set before any check, so that each return of 0 leaves an empty string.
  out[0] = 0;
  // The shorter list sets the limit: with three targets and two settings, index 3 gives nothing.
  // Testing for less than 1 first keeps a negative index from becoming a huge unsigned one.
  if (index < 1 || static_cast<size_t>(index) > std::min(targets.size(), settings.size())) return 0;
  Description d{targets[index - 1], &settings[index - 1]};
  const int32_t item = d.target ? TemplateItem(d.target, *d.setting) : 0;
  if (item == 0) return 0;
  const std::u16string templateText = GetListString(kDescriptionList, item);
  const size_t length = ExpandDirectiveText(&ExpandAnimationDescriptionLetter, &d, templateText, kCutKeepsTemplate,
                                            kAnimationDescriptionCapacity - 1, out);
  // The reported length is limited to the room there was, one less than the capacity, so the
  // terminator lands inside the buffer.
  const size_t kept = std::min(length, kAnimationDescriptionCapacity - 1);
  out[kept] = 0;
  return kept;
}

}  // namespace vgp
