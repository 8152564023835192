#pragma once
// Moving a label between its three forms: an object's label fields, a flat
// label buffer (the 48-byte label record followed by the UTF-16 text, used
// by undo and the clipboard) and the label part of an object record of the
// older document format (16-bit header fields, the label parameter and a
// counted text in the record's code page).

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

enum LabelForm : int32_t {
  kLabelFormObject = 0,  // an ObjectLabel
  kLabelFormBuffer = 1,  // the label record and the text
  kLabelFormRecord = 2,  // the older format's label part
};

enum LabelTransferOperation : int32_t {
  kLabelConvert = 0,
  kLabelMeasure = 1,  // only the destination size
};

inline constexpr size_t kLabelHeaderBytes = 48;
static_assert(sizeof(ObjectLabel) == kLabelHeaderBytes);
// The older record: level, shown, option word, anchor x and y and two zero
// words, then the label parameter.
inline constexpr size_t kOldLabelHeaderBytes = 22;
inline constexpr int32_t kHighestLabelLevel = 8;

struct LabelTransferRequest {
  int32_t operation = kLabelConvert;
  int32_t sourceForm = kLabelFormObject;
  const void* source = nullptr;
  size_t sourceLength = 0;  // bytes of a buffer or record source
  int32_t destinationForm = kLabelFormObject;
  void* destination = nullptr;
  size_t destinationCapacity = 0;  // bytes of a buffer or record destination
  size_t destinationSize = 0;      // out: the bytes written or needed
  int32_t encoding = 0;            // the code-page row of an older record's text
  bool strict = false;             // a level above 8 in the source is refused
};

// 0, 9 (characters lost in conversion; the text is stored all the same), 12
// (a level above 8 in an older record), 13 (a level above 8 with strict), 31
// (an unknown operation), 35 (the destination is too small), 39 (a source too
// short for what it announces), 100 (no memory for a long text).
int32_t TransferLabelRecord(LabelTransferRequest& request);

}  // namespace vgp
