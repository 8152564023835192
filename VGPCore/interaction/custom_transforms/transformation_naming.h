#pragma once
// The names offered for a new custom transformation: the two points' labels
// with the transformation word, else the word with the first free number.

#include <cstdint>
#include <string>

namespace vgp {

struct GObj;

// Argument 0 names a point transformation, 1 and 2 a colour transformation.
std::u16string TransformationWord(int32_t argument);
// The word and the first number from 1 on whose name no transformation of
// the current sketch has.
std::u16string DefaultTransformationName(int32_t argument);
// "A → B word" when both points show their labels and that name is free,
// else the default name.
std::u16string ProposeTransformationName(const GObj* preImage, const GObj* image, int32_t argument);

}  // namespace vgp
