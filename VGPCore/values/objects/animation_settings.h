#pragma once
// The animation settings of an animate button's targets: one eight-word
// record per target (its stored format), rebuilt from a parameter's own
// change settings, and the model behind the animation page that decides which
// settings apply to a target and writes edited values back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/records/animation_setting_record.h"

namespace vgp {

void InitAnimationSetting(AnimationSetting& setting);
void AnimationSettingFromParameter(const GObj* parameter, AnimationSetting& setting);
// Rebuilds the records of parameter targets whose unit class changed, and
// clears once wherever the mode is bidirectional.
void SyncParameterAnimationSettings(GObj* const* targets, size_t count, AnimationSetting* settings);

// Availability bits of the page's controls.
namespace animation_available {
inline constexpr uint32_t kOnceChangeable = 1u << 15;
inline constexpr uint32_t kSpeedClass = 1u << 16;
inline constexpr uint32_t kDirection = 1u << 17;
inline constexpr uint32_t kOnceShown = 1u << 18;
inline constexpr uint32_t kCustomSpeed = 1u << 20;
inline constexpr uint32_t kContinuity = 1u << 21;
inline constexpr uint32_t kContinuousRate = 1u << 22;
inline constexpr uint32_t kDiscreteRate = 1u << 23;
inline constexpr uint32_t kRandomEachPeriod = 1u << 24;
inline constexpr uint32_t kFreeInPlane = 1u << 25;
inline constexpr uint32_t kCircularDirection = 1u << 26;
inline constexpr uint32_t kValueDirection = 1u << 27;
inline constexpr uint32_t kRange = 1u << 28;
inline constexpr uint32_t kRandomInRange = 1u << 29;
inline constexpr uint32_t kAlongAxis = 1u << 30;
inline constexpr uint32_t kWithParents = 1u << 31;
}  // namespace animation_available

// Field states: shown and editable, shown only, hidden.
inline constexpr uint16_t kFieldEditable = 7;
inline constexpr uint16_t kFieldShown = 2;
inline constexpr uint16_t kFieldHidden = 0;

struct AnimationField {
  uint16_t state = kFieldHidden;
  double value = 0;
};

struct AnimationPageModel {
  std::vector<AnimationSetting> settings;
  int32_t syncedIndex = 0;  // 1-based; 0 none
  std::vector<GObj*> targets;
  uint32_t availability = 0;
  int32_t currentIndex = 0;  // 1-based; 0 none
  AnimationField direction, speedClass, customSpeed, once, discrete, rate, period, rangeLow, rangeHigh;
};

AnimationSetting* CurrentAnimationSetting(AnimationPageModel& model);
double AnimationValueToInternal(AnimationPageModel& model, double value);
double AnimationValueToDisplay(AnimationPageModel& model, double value);
uint32_t ComputeAnimationAvailability(AnimationPageModel& model);
void UpdateAnimationFieldStates(AnimationPageModel& model);
// 1 when the page must refresh its controls.
int32_t UpdateAnimationProperties(AnimationPageModel& model);

}  // namespace vgp
