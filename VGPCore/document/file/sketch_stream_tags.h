#pragma once
// The record tags of a sketch stream at sketch level, and the stream kinds
// that a FormatDescriptor names.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kStreamKindPage = 1;
inline constexpr int32_t kStreamKindTool = 2;

inline constexpr uint32_t kTagPageHeader = 1000;
inline constexpr uint32_t kTagPageEnd = 1001;
inline constexpr uint32_t kTagToolHeader = 1002;
inline constexpr uint32_t kTagToolEnd = 1003;
inline constexpr uint32_t kTagTitle = 1100;
inline constexpr uint32_t kTagTitleOld = 1101;
inline constexpr uint32_t kTagLabelSequencesV1 = 1200;
inline constexpr uint32_t kTagFontName = 1201;
inline constexpr uint32_t kTagTextStyle = 1203;
inline constexpr uint32_t kTagToolGivens = 1204;
inline constexpr uint32_t kTagLastLabelSequence = 2399;
inline constexpr uint32_t kTagLabelSequenceBase = 2400;
inline constexpr uint32_t kTagLabelSequenceRangeEnd = 2490;
inline constexpr uint32_t kTagSelection = 9000;
inline constexpr uint32_t kTagPageId = 9001;
inline constexpr uint32_t kTagClassColour = 9003;
inline constexpr uint32_t kTagBuildTag = 9004;
inline constexpr uint32_t kTagMarkedObject = 9005;
inline constexpr uint32_t kTagToolDescription = 9007;
inline constexpr uint32_t kTagResolutionSetting = 9008;
inline constexpr uint32_t kTagCustomTransformation = 9009;
inline constexpr uint32_t kTagFirstSketchPreference = 10001;
inline constexpr uint32_t kTagLastSketchPreference = 19999;
// Unknown records from here to 8999 are skipped with a note; from 9000 on
// silently; below 8000 they end the run of sketch-level records.
inline constexpr uint32_t kTagFirstSkippable = 8000;
inline constexpr uint32_t kTagFirstSilentSkip = 9000;

inline constexpr uint32_t kSketchHeaderSize = 36;
inline constexpr int32_t kMarkedObjectSlot = 24;  // the slot record 9005 keeps
inline constexpr int32_t kMarkedObjectState = 3;
inline constexpr int32_t kClassColourSlots = 9;

// The build tag written into pages; readers look in it for the text encoding
// of old streams.
inline constexpr char kBuildTag[] = "VGP5_w_1074K/Apr 19 2013";

}  // namespace vgp
