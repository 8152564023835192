#pragma once
// The comment records that bracket each object's drawing in a picture copied
// from the sketch: a program that pastes the picture finds one begin record
// with the object's bounds before the object's drawing and one end record
// after it. The bytes are fixed: a four-byte signature, a little-endian kind,
// and for a begin the bounds as sign-extended 32-bit values.

#include <array>
#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

inline constexpr std::array<uint8_t, 4> kGdiCommentSignature{'G', 'D', 'I', 'C'};
inline constexpr uint32_t kGdiCommentBeginKind = 2;
inline constexpr uint32_t kGdiCommentEndKind = 3;
inline constexpr size_t kGdiCommentBeginSize = 28;
inline constexpr size_t kGdiCommentEndSize = 8;

using GdiCommentBeginRecord = std::array<uint8_t, kGdiCommentBeginSize>;
using GdiCommentEndRecord = std::array<uint8_t, kGdiCommentEndSize>;

// Signature, kind 2, left, top, right, bottom and a closing zero.
GdiCommentBeginRecord BuildGdiCommentBegin(const Rect16& bounds);
// Signature and kind 3.
GdiCommentEndRecord BuildGdiCommentEnd();

}  // namespace vgp
