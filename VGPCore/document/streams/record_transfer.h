#pragma once
// Moving a record between its in-memory layout and its stored layout. Objects
// keep their data in one layout in memory and another in files (fixed widths,
// external type codes, text in the stream's encoding); one transfer function
// serves both directions and both passes of a write: called once to measure the
// record and once to fill it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// The four words that travel with every record transfer of a stream.
struct FormatDescriptor {
  int32_t streamKind = 0;     // 1 a sketch page, 2 a tool sketch; set by the sketch writer
  int32_t textEncoding = 3;   // code-page table row of the stream's 8-bit text
  int32_t recordVersion = 1;  // version of the object records, 1 to 5
  int32_t fileVersion = 1;    // version of the whole file: 1, 4 or 5
};

enum SaveType : int32_t {
  kSaveOldest = 0,    // file and record version 1, the fallback encoding
  kSaveVersion4 = 1,  // version 4, the encoding of the program settings when they choose one
  kSaveCurrent = 2,   // version 5, UTF-8
};

// settingEncoding: the encoding that the program settings choose for saving, or
// 0 when that setting is off.
FormatDescriptor InitFileVersionInfo(int32_t saveType, int32_t settingEncoding);

enum TransferMode : int32_t {
  kTransferMove = 0,      // move the data from side A to side B
  kTransferMeasure = 1,   // only set side B's length
  kTransferExchange = 2,  // swap the object's memory with side A's data
};

enum SideForm : int32_t {
  kFormObject = 0,  // an object in memory
  kFormImage = 1,   // a flat memory image
  kFormFile = 2,    // the stored form
};

// How an object side names its memory.
enum SideLocation : int32_t {
  kLocationAddress = 0,  // data is the address
  kLocationOffset = 1,   // offset from the base that the transfer function is handed
  kLocationOwn = 2,      // the transfer function's own choice: the base itself
};

inline constexpr int64_t kLengthUnknown = -1;

struct TransferSide {
  int32_t form = kFormObject;
  int64_t length = kLengthUnknown;
  SideLocation location = kLocationAddress;  // object sides
  size_t offset = 0;                         // object sides at kLocationOffset
  uint8_t* data = nullptr;                   // the bytes of an image or file side, the address of an object
  FormatDescriptor format{};                 // image and file sides
};

struct RecordTransfer {
  int32_t mode = kTransferMove;
  // Each transfer function moves both sides' data past what it moved, so that
  // a record can be built field by field.
  bool advance = false;
  TransferSide a;  // source
  TransferSide b;  // destination
};

// The memory a side stands for; null for an offset side without a base.
uint8_t* RecordTransfer_SideAddress(const TransferSide& side, uint8_t* base);

// Checks a stored body's length against what this version reads: true when
// the caller must stop, the body being shorter than the minimum (39); a body
// longer than the known length (when one is given, not negative) raises the
// result to 4, its extra bytes being a later version's.
bool RecordTransfer_CheckLength(int64_t storedLength, int64_t knownLength, int32_t& result, int64_t minimum);

// A transfer function: measures or fills side B from side A by the mode.
using TransferFunction = std::function<int32_t(RecordTransfer&)>;

// Writes one record whose payload comes from a transfer function: measures it,
// builds it in buffer (grown when it is too small, kept for the next record) and
// writes it unless the function failed. The largest result seen.
int32_t WriteTransferRecord(const FormatDescriptor& format, const TransferFunction& function, StreamHandle handle,
                            uint32_t tag, const TransferSide& sideA, std::vector<uint8_t>& buffer);

// Runs a transfer function over a stored payload into side B.
int32_t ReadTransferRecord(const FormatDescriptor& format, const TransferFunction& function, const uint8_t* payload,
                           uint32_t length, const TransferSide& sideB);

}  // namespace vgp
