#pragma once
// The stored construction parameters of an object (a point's place on its
// path and the like): a 32-bit header naming the construction and, for a path
// parameter, the genus of the path, then the parameter words.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

// What a parameter-block transfer moves on the object's side. An object side of
// the transfer addresses one of these.
struct ParameterBlockObject {
  uint16_t construction = 0;    // row of the construction that built the object
  uint16_t pathGenus = 0;       // genus of the first parent, for a path parameter
  std::vector<uint32_t> words;  // the parameter block
};

// Stored records name constructions and genera by external codes. Codes at or
// past the limits are unknown to every version and read as the "none" codes.
inline constexpr uint16_t kConstructionCodeLimit = 128;
inline constexpr uint16_t kConstructionCodeNone = 124;
inline constexpr uint16_t kGenusCodeLimit = 100;
inline constexpr uint16_t kGenusCodeNone = 91;
inline constexpr uint16_t kNoFileCode = 0xFFFF;

// The translation tables; an entry left null maps a number to itself. A row
// without a code maps to kNoFileCode, past the limits, and a block naming one
// is not written (13). The construction core installs its tables at start-up.
struct ExternalCodeTables {
  uint16_t (*constructionToFile)(uint16_t row) = nullptr;
  uint16_t (*constructionFromFile)(uint16_t code) = nullptr;
  uint16_t (*genusToFile)(uint16_t genus) = nullptr;
  uint16_t (*genusFromFile)(uint16_t code) = nullptr;
};
void InstallExternalCodeTables(const ExternalCodeTables& tables);

// Copies parameter bytes into or out of the stored form; answers the bytes copied.
using ElementCopier = size_t (*)(uint8_t* destination, const uint8_t* source, size_t count);
size_t CopyParameterBytes(uint8_t* destination, const uint8_t* source, size_t count);
// Only whole doubles: the largest multiple of 8 not above count.
size_t CopyWholeDoubles(uint8_t* destination, const uint8_t* source, size_t count);

// The parameter bytes of side A: its length less the header for a record side,
// the block's word count x 4 for an object.
int64_t ParameterBlock_Size(const RecordTransfer& transfer);

// Measures, writes or reads the record of an object's parameter block of size
// bytes. Read into a new block of (size + 3) / 4 words: a longer record is cut
// (4), a shorter one leaves the rest 0 (3), one without a whole header is 39.
int32_t TransferParameterBlock(RecordTransfer& transfer, int64_t size, bool withPathGenus, ElementCopier copier);
// Whole doubles, with the path's genus in the header.
int32_t TransferPathParameter(RecordTransfer& transfer);

}  // namespace vgp
