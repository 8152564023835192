#pragma once
// The class data record of iteration rules (file tag 2314): 24 little-endian
// bytes holding the creation data.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"

namespace vgp {

inline constexpr size_t kIterationRuleRecordBytes = 24;

int32_t IterationRule_EncodeClassData(const IterationRuleCreation& data, int32_t fileVersion, std::span<uint8_t> out,
                                      size_t& written);
// 39 for a record shorter than 24 bytes; 4 (rest skipped) for a longer one.
int32_t IterationRule_DecodeClassData(std::span<const uint8_t> body, IterationRuleCreation& data);
IterationRuleCreation IterationRule_ReadClassData(const GObj* rule);
void IterationRule_WriteClassData(GObj* rule, const IterationRuleCreation& data);
int32_t IterationRule_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
