#pragma once
// Which controls of the translate dialog show and take input, from the mode
// (polar, rectangular, marked vector) and whether each value is typed or
// marked. One row per control; the rows are data, walked in order.

#include <cstdint>
#include <span>

namespace vgp {

// Mode bits.
inline constexpr uint32_t kTranslateModePolar = 1;
inline constexpr uint32_t kTranslateModeRectangular = 2;
inline constexpr uint32_t kTranslateModeVector = 4;

// State bits: each value is either typed or marked.
inline constexpr uint32_t kDistanceTyped = 1;
inline constexpr uint32_t kDistanceMarked = 2;
inline constexpr uint32_t kAngleTyped = 4;
inline constexpr uint32_t kAngleMarked = 8;
inline constexpr uint32_t kVerticalTyped = 16;
inline constexpr uint32_t kVerticalMarked = 32;
inline constexpr uint32_t kAnyState = 0xFFFFFFFFu;

// What a control of the mode does when the states do not meet its row.
enum class TranslateOtherwise : uint8_t { kShownEnabled, kShownDisabled, kHidden };

struct TranslateControlRow {
  int control;
  uint32_t modes;   // the mode bits in which the control belongs
  uint32_t states;  // any of these state bits enables it
  TranslateOtherwise otherwise;
};

std::span<const TranslateControlRow> TranslateControlRows();

struct TranslateControlLook {
  bool shown;
  bool enabled;
};
// A row's control for the mode bit and the state bits.
TranslateControlLook LookOfTranslateControl(const TranslateControlRow& row, uint32_t mode, uint32_t states);

}  // namespace vgp
