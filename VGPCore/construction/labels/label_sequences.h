#pragma once
// The automatic-name sequences of a sketch: one per kind of object (points A,
// B, C ..., straight objects j, k, l ..., circles c[1], c[2] ...), each an
// index into its alphabet, a subscript that grows each time the alphabet is
// used up, and a counter of provisional serial names. The alphabets are
// resource strings (string list 10). Documents store the sequences in
// records 1200 (the older layout), 2400 + k and 2399.

#include <cstddef>
#include <cstdint>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct GObj;
struct Sketch;

inline constexpr int kLabelAlphabetList = 10;
inline constexpr int32_t kLevelZeroSequence = 20;
inline constexpr int kSerialNameFormatItem = 20;
inline constexpr size_t kLabelAlphabetCapacity = 41;  // 40 characters and the terminator
inline constexpr size_t kAutoNameCapacity = 44;

// Sequence numbers used by the naming code.
inline constexpr int32_t kParameterSequence = 0;
inline constexpr int32_t kMeasurementSequence = 7;
inline constexpr int32_t kFunctionSequence = 11;

// Record tags of the stored sequences.
inline constexpr uint32_t kLabelSequencesTag = 1200;
inline constexpr uint32_t kLevelZeroSequenceTag = 2399;
inline constexpr uint32_t kFirstLabelSequenceTag = 2400;
inline constexpr uint32_t kLabelSequencesRecordBytes = 78;
inline constexpr uint32_t kLabelSequenceRecordBytes = 6;
// Stored values beyond these mark a damaged record, which is ignored.
inline constexpr uint32_t kStoredLetterIndexLimit = 512;
inline constexpr uint32_t kStoredSubscriptLimit = 32768;

// Resets all 21 sequences of the sketch: index 0, subscript 1 when the
// alphabet has fewer than two characters (such names start at "[1]") else 0,
// serial counter 1.
void InitAutoLabelSequences(Sketch* sketch);
// The sequence of an object: its kind, except that a value object uses the
// function (11), parameter (0) or measurement (7) sequence.
int32_t AutoLabelSequenceOf(const GObj* object);
// Writes the next name of the current sketch's sequence into out (at least
// kAutoNameCapacity units) and advances the sequence; answers the length.
size_t Label_AutoName(char16_t* out, int32_t sequence);
// The alphabet of a sequence (at most 40 characters).
size_t LabelAlphabet(int32_t sequence, char16_t (&out)[kLabelAlphabetCapacity]);

// --- stored forms --------------------------------------------------------------------
// Record version 1 (of the stream's format) writes one record 1200 of the first thirteen sequences;
// later versions one record 2400 + k per sequence 0..19 and 2399 for the
// level-0 sequence.
int32_t WriteLabelSequenceRecords(StreamHandle handle, int32_t recordVersion, const Sketch& sketch);
// Reads one record of the tags above into the sketch: 0, 4 for a longer
// record, 39 for a record too short. A record with a letter index above 512
// or a subscript above 32,768 is ignored (0, nothing changed). Other tags of
// the range 2399..2490 are skipped with 0.
int32_t ReadLabelSequenceRecord(Sketch& sketch, uint32_t tag, const uint8_t* payload, uint32_t length);
// Whether a tag belongs to the stored sequences.
bool IsLabelSequenceTag(uint32_t tag);

}  // namespace vgp
