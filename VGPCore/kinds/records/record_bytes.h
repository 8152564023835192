#pragma once
// The typed fields of the kinds' stored records (doubles, signed words) over
// the stream layer's little-endian byte helpers.

#include <bit>
#include <cstdint>

#include "VGPCore/document/streams/little_endian.h"

namespace vgp::record_bytes {

inline void PutU16(uint8_t* p, uint16_t v) { StoreLe16(p, v); }
inline void PutU32(uint8_t* p, uint32_t v) { StoreLe32(p, v); }
inline void PutF64(uint8_t* p, double v) { StoreLe64(p, std::bit_cast<uint64_t>(v)); }
inline void PutI32(uint8_t* p, int32_t v) { StoreLe32(p, static_cast<uint32_t>(v)); }
inline void PutI16(uint8_t* p, int16_t v) { StoreLe16(p, static_cast<uint16_t>(v)); }

inline uint16_t GetU16(const uint8_t* p) { return LoadLe16(p); }
inline uint32_t GetU32(const uint8_t* p) { return LoadLe32(p); }
inline double GetF64(const uint8_t* p) { return std::bit_cast<double>(LoadLe64(p)); }
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(LoadLe32(p)); }
inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(LoadLe16(p)); }

}  // namespace vgp::record_bytes
