#pragma once
// Percent-encoding of a text for use as a URL query value: the text's UTF-8
// bytes, with every byte outside RFC 3986's unreserved characters written as
// "%" and two upper-case hexadecimal digits.

#include <cstddef>

namespace vgp {

// Encodes the text in place inside its buffer of n units. False, with the text
// as it was, when its UTF-8 form does not fit (or cannot be made); false when
// the escapes do not fit, the text then escaped up to that point and raw behind
// it, still terminated within n units. A text not terminated within n units is
// refused unchanged.
bool PercentEncodeUrl(size_t n, char16_t* text);

}  // namespace vgp
