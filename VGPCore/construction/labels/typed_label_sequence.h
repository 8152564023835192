#pragma once
// The run of labels that labelling several objects at once hands out, from
// the label the user typed for the first of them: A, B, C ... Z, Z1, Z2;
// P[1], P[2] ... P[10]; a label that ends in neither a letter nor a digit
// (a prime) first gets a 1. The run's state is "=" + the counting part + a
// marker + the rest, the marker standing just after the counter, before the
// closing brackets of subscripts that end the label.

#include <cstddef>
#include <string>
#include <string_view>

namespace vgp {

// The state and the labels are kept to this many UTF-16 units.
inline constexpr size_t kLabelSequenceLimit = 256;
// The marker's string: list 3, item 52.
inline constexpr int kSequenceMarkerList = 3;
inline constexpr int kSequenceMarkerItem = 52;

// Hands out the next label of the run and advances it. A state that is not a
// run yet (no "=" in front, no marker) is first made into one from its text.
void NextSequenceLabel(std::u16string& state, std::u16string& label);

// Whether the text is empty or spaces only.
bool IsBlankLabelText(std::u16string_view text);

}  // namespace vgp
