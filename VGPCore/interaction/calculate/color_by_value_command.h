#pragma once
// Colour by value (execute 47): each selected object gets a copy whose colour
// follows one selected value along the spectrum or a grey ramp, or three
// values as red, green and blue or hue, saturation and value.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {

inline constexpr int32_t kColorByValueExecute = 47;
inline constexpr int32_t kOneValueColorHelpTopic = 46;
inline constexpr int32_t kThreeValueColorHelpTopic = 47;

// The record of dialog kinds 12 and 13.
struct ColorizeRecord {
  int32_t model = 0;  // one value: 0 colour, 1 grey; three: 0 red-green-blue, 1 hue-saturation-value
  int32_t cycle = 0;  // 0 clamp, 1 repeat, 2 bounce
  double from = 0;
  double to = 1;
};

// The selected values (measurements and calculations, oldest selected first)
// and the other selected objects, which take the colour.
struct ColorizeOperands {
  std::vector<GObj*> values;
  std::vector<GObj*> objects;
};
ColorizeOperands CollectColorizeOperands();

// The parameter block of the copies: the cycle form, plus 32 for one value or
// 64 for three, less 16 when the colour model is not the first.
ColorByValueBlock GetColorizeParameters(const ColorizeRecord& record, size_t valueCount);

// The settings the dialog of one value (false) or three values (true) opens
// with; the range is shared by both.
ColorizeRecord RememberedColorizeSettings(bool threeValues);
void ResetRememberedColorizeSettings();

// The copy of one object coloured by the values, without undo; null when it
// cannot be made.
GObj* MakeColorizedObject(GObj* object, const std::vector<GObj*>& values, const ColorByValueBlock& block,
                          uint16_t* flags);

// Follows the first parent of colour-by-value copies down to the object of
// another construction.
const GObj* UnwrapColorizedObject(const GObj* object);

void Command_ColorByValue(int32_t argument);

}  // namespace vgp
