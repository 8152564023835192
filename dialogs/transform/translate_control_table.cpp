// The translate dialog's controls by mode and state.

#include "dialogs/transform/translate_control_table.h"

namespace vgp {

namespace {

constexpr uint32_t P = kTranslateModePolar;
constexpr uint32_t R = kTranslateModeRectangular;
constexpr uint32_t M = kTranslateModeVector;
using enum TranslateOtherwise;

// clang-format off
constexpr TranslateControlRow kRows[] = {
    {1041, P | R, kDistanceTyped,                   kShownEnabled},   // distance: fixed
    {1042, P | R, kDistanceMarked,                  kShownDisabled},  // distance: marked
    {1019, P | R, kDistanceTyped,                   kHidden},         // distance field
    {1045, P | R, kDistanceTyped,                   kHidden},         // its unit
    {1023, P | R, kDistanceMarked,                  kHidden},         // the marked distance
    {1055, R,     kDistanceTyped | kDistanceMarked, kHidden},         // "horizontal" group
    {1056, P,     kDistanceTyped | kDistanceMarked, kHidden},         // "by" group
    {1043, R,     kVerticalTyped,                   kShownEnabled},   // vertical: fixed
    {1044, R,     kVerticalMarked,                  kShownDisabled},  // vertical: marked
    {1030, R,     kVerticalTyped,                   kHidden},         // vertical field
    {1046, R,     kVerticalTyped,                   kHidden},         // its unit
    {1031, R,     kVerticalMarked,                  kHidden},         // the marked vertical distance
    {1050, R,     kVerticalTyped | kVerticalMarked, kHidden},         // "vertical" group
    {1048, P,     kAngleTyped,                      kShownEnabled},   // angle: fixed
    {1049, P,     kAngleMarked,                     kShownDisabled},  // angle: marked
    {1032, P,     kAngleTyped,                      kHidden},         // angle field
    {1047, P,     kAngleTyped,                      kHidden},         // its unit
    {1033, P,     kAngleMarked,                     kHidden},         // the marked angle
    {1051, P,     kAngleTyped | kAngleMarked,       kHidden},         // lower "by" group
    {1053, M,     kAnyState,                        kHidden},         // "from" group
    {1054, M,     kAnyState,                        kHidden},         // "to" group
    {1029, M,     kAnyState,                        kHidden},         // the vector's tail
    {1028, M,     kAnyState,                        kHidden},         // the vector's head
};
// clang-format on

}  // namespace

std::span<const TranslateControlRow> TranslateControlRows() { return kRows; }

TranslateControlLook LookOfTranslateControl(const TranslateControlRow& row, uint32_t mode, uint32_t states) {
  if ((row.modes & mode) == 0) return {false, false};
  if ((row.states & states) != 0) return {true, true};
  switch (row.otherwise) {
    case TranslateOtherwise::kShownEnabled:
      return {true, true};
    case TranslateOtherwise::kShownDisabled:
      return {true, false};
    case TranslateOtherwise::kHidden:
      break;
  }
  return {false, false};
}

}  // namespace vgp
