#pragma once
// The sample that the label-several-objects dialog shows under its start
// label: the first five labels of the run, as the sketch would show them.

#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr int kLabelSampleList = 17;
inline constexpr int kLabelSampleItem = 100;       // "示例： " and the labels
inline constexpr int kLabelSampleSeparator = 101;  // between two labels
inline constexpr int kLabelSampleBlank = 102;      // for a blank start label
inline constexpr int kLabelSampleCount = 5;

// The sample for a start label (the caller owns the tree); a blank text gives
// the empty sample. Null when a template does not read or memory is short.
MfsNode* BuildLabelSequenceCaption(std::u16string_view text);

}  // namespace vgp
