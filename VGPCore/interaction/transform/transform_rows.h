#pragma once
// Which construction row a transformation takes: from the type, the
// translation mode, whether each value is typed or marked and, for a marked
// angle or ratio, which kind of mark the sketch holds.

#include <cstdint>

#include "VGPCore/interaction/transform/transform_settings.h"

namespace vgp {

// The transformation types of the Transform command's argument.
inline constexpr int32_t kTransformTypeTranslate = 0;
inline constexpr int32_t kTransformTypeRotate = 1;
inline constexpr int32_t kTransformTypeDilate = 2;
inline constexpr int32_t kTransformTypeReflect = 3;

// Translation modes.
inline constexpr int32_t kTranslatePolar = 0;
inline constexpr int32_t kTranslateRectangular = 1;
inline constexpr int32_t kTranslateMarkedVector = 2;

inline constexpr int32_t kFirstTransformRow = 20;
inline constexpr int32_t kLastTransformRow = 41;
inline constexpr int32_t kReflectTransformRow = 41;

// A source of 1 is marked; any other value typed.
inline bool SourceIsMarked(int32_t source) { return source == 1; }

// The row for the settings' type; 0 when the settings say marked but the
// sketch holds none of the marks that could stand for the value (then
// nothing is made).
int32_t ChooseTransformRow(const TransformSettings& settings);

// Whether a mark slot holds an object in the marked state.
bool MarkSlotHolds(int32_t slot);

}  // namespace vgp
