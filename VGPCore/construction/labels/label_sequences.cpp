// The automatic-name sequences of a sketch: the next name of a kind and the records documents keep them in.

#include "VGPCore/construction/labels/label_sequences.h"

#include <algorithm>
#include <array>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Thirteen entries of six bytes each make up the 78 bytes of kLabelSequencesRecordBytes. The two
// constants have to change together, since the writer and the reader both step through the record
// by 6 * entry.
constexpr int32_t kStoredEntries = 13;
// The named sequences end at tag 2419 (2400 + 19). Tags from 2420 up to this one are still claimed
// by IsLabelSequenceTag, and the reader passes over them without a change.
constexpr uint32_t kLastSequenceTag = 2490;

// Entry i of record 1200 holds sequence i, except entry 11: the level-0 one.
constexpr int32_t SequenceOfEntry(int32_t entry) { return entry == 11 ? kLevelZeroSequence : entry; }

// Both fields are unsigned 16-bit words as stored, so a damage check needs only upper bounds.
struct StoredSequence {
  uint16_t letterIndex = 0;
  uint16_t subscript = 0;
};

// Takes the first two words of a six-byte entry. The third word is written as zero and is not
// read.
StoredSequence Decode(const uint8_t* p) { return {LoadLe16(p), LoadLe16(p + 2)}; }

// Clamping keeps an int outside the 16-bit range from wrapping: 65536 is stored as 65535 and not
// as 0. The serial counter has no place in the entry.
void Encode(const AutoLabelSequence& s, uint8_t* p) {
  StoreLe16(p, static_cast<uint16_t>(std::clamp(s.letterIndex, 0, 0xffff)));
  StoreLe16(p + 2, static_cast<uint16_t>(std::clamp(s.subscript, 0, 0xffff)));
  StoreLe16(p + 4, 0);
}

// The limits themselves are accepted: a letter index of 512 passes here and is brought into the
// alphabet later by Label_AutoName.
bool Damaged(const StoredSequence& s) {
  return s.letterIndex > kStoredLetterIndexLimit || s.subscript > kStoredSubscriptLimit;
}

// The serial counter is not part of the stored form, so it starts over at 1 whenever a record is
// applied.
void Apply(AutoLabelSequence& to, const StoredSequence& from) {
  to.letterIndex = from.letterIndex;
  to.subscript = from.subscript;
  to.serialCounter = 1;
}

// Collects the digits lowest first and copies them out reversed, without a terminator. Zero gives
// "0" because the loop runs at least once, and a negative value is written as "0" too.
size_t AppendNumber(char16_t* out, int64_t value) {
  char digits[24];
  size_t n = 0;
  uint64_t v = value < 0 ? 0 : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char16_t>(digits[n - 1 - i]);
  return n;
}

}  // namespace

size_t LabelAlphabet(int32_t sequence, char16_t (&out)[kLabelAlphabetCapacity]) {
  return GetListString(kLabelAlphabetList, sequence, out, kLabelAlphabetCapacity);
}

void InitAutoLabelSequences(Sketch* sketch) {
  if (!sketch) return;
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) {
    char16_t alphabet[kLabelAlphabetCapacity];
    const size_t n = LabelAlphabet(k, alphabet);
    // With two or more letters the first round carries no subscript. A single letter such as "c"
    // has to start at c[1], or its first name would differ in form from c[2].
    sketch->labelSequences[k] = AutoLabelSequence{0, n < 2 ? 1 : 0, 1};
  }
}

// For a value object the function genus is tested first, so the parameter question is put only to
// values that are not functions.
int32_t AutoLabelSequenceOf(const GObj* object) {
  if (object->kind != kValueKind) return object->kind;
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kFunctionGenus})) return kFunctionSequence;
  return ObjectKindServicesInUse().IsParameter(object) ? kParameterSequence : kMeasurementSequence;
}

size_t Label_AutoName(char16_t* out, int32_t sequence) {
  // Emptied before the checks, so a caller that gets 0 still holds a terminated string.
  out[0] = 0;
  Sketch* sketch = CurrentSketch();
  if (!sketch || sequence < 0 || sequence >= kAutoLabelSequenceCount) return 0;
  AutoLabelSequence& s = sketch->labelSequences[sequence];
  char16_t alphabet[kLabelAlphabetCapacity];
  const auto n = static_cast<int32_t>(LabelAlphabet(sequence, alphabet));
  // A stored index may lie anywhere up to 512: the letter read is always one
  // of the alphabet's own.
  if (s.letterIndex < 0 || (n > 0 && s.letterIndex >= n)) s.letterIndex = std::max(n - 1, 0);
  // Without an alphabet the name is the subscript alone, and a subscript of 0 would leave it
  // empty.
  if (n == 0 && s.subscript < 1) s.subscript = 1;
  size_t length = 0;
  if (n > 0) out[length++] = alphabet[s.letterIndex];
  if (s.subscript != 0) {
    out[length++] = u'[';
    length += AppendNumber(out + length, s.subscript);
    out[length++] = u']';
  }
  out[length] = 0;
  // With a three-letter alphabet "ABC", the name "C" at index 2 moves the index to 3, which wraps
  // to 0 and raises the subscript to 1, so "A[1]" follows. With no alphabet each call wraps,
  // giving [1], [2], [3].
  ++s.letterIndex;
  if (s.letterIndex >= n) {
    s.letterIndex = 0;
    ++s.subscript;
  }
  return length;
}

int32_t WriteLabelSequenceRecords(StreamHandle handle, int32_t recordVersion, const Sketch& sketch) {
  if (recordVersion <= 1) {
    std::array<uint8_t, kLabelSequencesRecordBytes> record{};
    for (int32_t entry = 0; entry < kStoredEntries; ++entry) {
      // Entry 11 takes the level-0 sequence, so sequence 11 and sequences 13 to 19 have no place
      // in this layout.
      Encode(sketch.labelSequences[SequenceOfEntry(entry)], record.data() + 6 * entry);
    }
    return Stream_WriteRecord(handle, kLabelSequencesTag, record.data(), kLabelSequencesRecordBytes);
  }
  int32_t result = 0;
  for (int32_t k = 0; k < kLevelZeroSequence && !IsFailure(result); ++k) {
    uint8_t record[kLabelSequenceRecordBytes];
    Encode(sketch.labelSequences[k], record);
    result = CombineResults(result, Stream_WriteRecord(handle, kFirstLabelSequenceTag + static_cast<uint32_t>(k),
                                                       record, kLabelSequenceRecordBytes));
  }
  // The level-0 record is left out once an earlier write has failed, and the failure is what the
  // caller gets.
  if (IsFailure(result)) return result;
  uint8_t record[kLabelSequenceRecordBytes];
  Encode(sketch.labelSequences[kLevelZeroSequence], record);
  return CombineResults(result, Stream_WriteRecord(handle, kLevelZeroSequenceTag, record, kLabelSequenceRecordBytes));
}

bool IsLabelSequenceTag(uint32_t tag) {
  return tag == kLabelSequencesTag || (tag >= kLevelZeroSequenceTag && tag <= kLastSequenceTag);
}

int32_t ReadLabelSequenceRecord(Sketch& sketch, uint32_t tag, const uint8_t* payload, uint32_t length) {
  if (tag == kLabelSequencesTag) {
    if (length < kLabelSequencesRecordBytes) return kResultDamaged;
    // All entries are decoded and checked before the first is applied, so one damaged entry leaves
    // the whole sketch as it was.
    StoredSequence entries[kStoredEntries];
    for (int32_t entry = 0; entry < kStoredEntries; ++entry) {
      entries[entry] = Decode(payload + 6 * entry);
      if (Damaged(entries[entry])) return kResultOk;
    }
    for (int32_t entry = 0; entry < kStoredEntries; ++entry) {
      Apply(sketch.labelSequences[SequenceOfEntry(entry)], entries[entry]);
    }
    return length > kLabelSequencesRecordBytes ? kResultRecordLonger : kResultOk;
  }
  // Stays -1 for a tag that names no sequence, which is then passed over as a success.
  int32_t sequence = -1;
  if (tag == kLevelZeroSequenceTag) {
    sequence = kLevelZeroSequence;
  } else if (tag >= kFirstLabelSequenceTag && tag < kFirstLabelSequenceTag + kLevelZeroSequence) {
    sequence = static_cast<int32_t>(tag - kFirstLabelSequenceTag);
  }
  if (sequence < 0) return kResultOk;
  // The length is checked before Decode, which reads the payload without knowing its size.
  if (length < kLabelSequenceRecordBytes) return kResultDamaged;
  const StoredSequence stored = Decode(payload);
  if (Damaged(stored)) return kResultOk;
  Apply(sketch.labelSequences[sequence], stored);
  return length > kLabelSequenceRecordBytes ? kResultRecordLonger : kResultOk;
}

}  // namespace vgp
