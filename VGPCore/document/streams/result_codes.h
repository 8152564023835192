#pragma once
// Result codes of the core: 0 for success, 1 to 19 notes (a document read with
// one opens as a copy), 20 and above failures. A run of operations keeps the
// largest code it has seen and stops at the first failure. The same numbers
// travel as exceptions through the portable stream classes, as VgpErrTag.

#include <algorithm>
#include <cstdint>

namespace vgp {

enum VgpErrTag : int32_t {
  kResultOk = 0,
  kResultImported = 1,         // made by an earlier version; opens as a copy
  kResultRecordShorter = 3,    // a record is shorter than expected; the rest keeps its defaults
  kResultRecordLonger = 4,     // a record is longer than expected; the extra bytes are ignored
  kResultValueChanged = 5,     // a value had to be changed to fit the format
  kResultTextLost = 9,         // characters of a text could not be represented
  kResultObjectsDropped = 12,  // objects were dropped while reading
  kResultNotSaveable = 13,     // something cannot be saved in this format
  kResultPartlyRead = 14,      // parts of the file could not be read
  kResultFirstFailure = 20,    // codes from here on stop a run of operations
  kResultAccessDenied = 22,
  kResultNoSuchFile = 24,
  kResultEndOfData = 25,
  kResultBadFile = 26,
  kResultNoSpace = 27,
  kResultTooManyFiles = 28,
  kResultFileExists = 29,
  kResultInvalidArgument = 30,
  kResultFileError = 31,
  kResultInvalidName = 32,
  kResultStreamClosed = 34,
  kResultBufferFull = 35,
  kResultCopyBufferTooSmall = 36,
  kResultDamaged = 39,
  kResultFolderMissing = 45,     // the folder a file was to be saved in does not exist
  kResultLinkLoop = 46,          // the path's symbolic links lead round in a loop
  kResultLocalFileMissing = 47,  // a file on this machine is not there (24 is a download's)
  kResultFileTooLarge = 48,      // a file past the 4 GB that sizes and positions can name
  kResultOutOfMemory = 100,
  kResultInternal = 101,   // a stream of unknown type, a missing block, a failed picture write
  kResultCancelled = 105,  // the user stopped the operation; never shown
};

// The code a run of operations ends with: the more severe of the two.
constexpr int32_t CombineResults(int32_t a, int32_t b) { return std::max(a, b); }
constexpr bool IsFailure(int32_t result) { return result >= kResultFirstFailure; }

}  // namespace vgp
