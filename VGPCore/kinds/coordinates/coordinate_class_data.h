#pragma once
// The class data of coordinate systems (file record 2308: grid form and
// appearance) and axes (file record 2309: orientation and trigonometric
// mode), with the length and version rules of older documents. Bodies are
// little-endian 16-bit words; a body is never read or written past its length.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"

namespace vgp {

inline constexpr uint32_t kCoordinateSystemClassDataRecord = 2308;
inline constexpr uint32_t kAxisClassDataRecord = 2309;

// Documents of this format version or older keep the grid form alone.
inline constexpr int32_t kGridFormOnlyVersion = 4;
// Documents older than this keep the axis's orientation alone.
inline constexpr int32_t kAxisModeVersion = 5;

// The stored size for a document of the format version: 2 or 8 bytes.
size_t CoordSystem_ClassDataSize(int32_t fileVersion);
// Writes the body for the version into out; written receives its length.
// 36 when out cannot hold it.
int32_t CoordSystem_EncodeClassData(const CoordinateSystemParameters& data, int32_t fileVersion, std::span<uint8_t> out,
                                    size_t& written);
// A 2-byte body holds the form alone (a form of 3 or more: 39); any other
// body shorter than 8 bytes, or a form of 3 or more, gives 12 and leaves data
// as it was. An appearance of 2 or more reads as lines, and a longer body is
// read, each with the note 4.
int32_t CoordSystem_DecodeClassData(std::span<const uint8_t> body, CoordinateSystemParameters& data);

// The stored size for a document of the format version: 2 or 4 bytes.
size_t Axis_ClassDataSize(int32_t fileVersion);
// Writes 4 bytes, or 2 when out holds only 2: the trigonometric flag is then
// dropped, with 5 when it was set. 36 when out is shorter than 2.
int32_t Axis_EncodeClassData(const AxisParameters& data, std::span<uint8_t> out, size_t& written);
// 39 for a body shorter than 2 bytes; a missing trigonometric flag reads as 0;
// a longer body is read with the note 4. Nonzero flags read as 1.
int32_t Axis_DecodeClassData(std::span<const uint8_t> body, AxisParameters& data);

// The kinds' class-data slots over a RecordTransfer (the stream argument). An
// object side at its own location is the live object; one with an address is
// the parameters record of its kind. Measuring answers the stored size for
// the file side's version, or the parameters' size for an object side.
int32_t CoordSystem_TransferClassData(GObj* object, void* stream);
int32_t Axis_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
