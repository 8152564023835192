#pragma once
// The records of one object inside a sketch stream: the object header (2000),
// its parents as object numbers (2002), its construction data (2003), the
// kind's class data (2300 + kind), its label (2005), its text style (2006 or
// 2008), the geometry of a free object (2200 + kind) and the closing 2007.
// The sketch level (header, shared style table, selection, marks, givens)
// drives these two entry points once per object and owns the context they
// share.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct ObjectRecordContext;

// An object's text style as it travels in the stream. The shared style table
// (records 1201 and 1203) belongs to the sketch level, which installs these two
// routines; without them the writer stores the style index as it is given and
// the reader takes the stored style as "inherit everything".
//   writer: writes record 2008 (record version 3 and above) or 2006 for the
//           object whose entry in the style table is styleIndex.
//   reader: turns the payload of a 2006 or 2008 record into a caption style.
using ObjectStyleWriter = std::function<int32_t(ObjectRecordContext& context, GObj* object, int32_t styleIndex)>;
using ObjectStyleReader = std::function<int32_t(ObjectRecordContext& context, uint32_t tag,
                                                std::span<const uint8_t> payload, ObjectAppearance& style)>;

// Sketch reading modes that kinds consult while a stream is read.
inline constexpr int32_t kReadingPage = 1;
inline constexpr int32_t kReadingTool = 2;

// What one stream's writer or reader shares with the object records.
struct ObjectRecordContext {
  StreamHandle stream = 0;
  FormatDescriptor format{};
  Sketch* sketch = nullptr;  // the sketch written or read; made current by the caller
  int32_t readingMode = kReadingPage;

  // The object numbering of the stream: entry n is object n, entry 0 stays
  // null. Writing: the sketch writer enters each object under its number
  // and puts the number in the object's visit stamp before writing it (0 when
  // it was left out); a parent is written as its stamp when the table holds it
  // under that number. Reading: sized to the header's object count + 1
  // before the first object; an object that was read is entered under its
  // number, a dropped one leaves its entry null.
  std::vector<GObj*> objects;

  // Records of up to this many bytes, nearly all, are built in one buffer
  // reused for the whole stream.
  std::vector<uint8_t> buffer;

  ObjectStyleWriter writeStyle;
  ObjectStyleReader readStyle;

  // Notes gathered over the stream, beside the result codes.
  int32_t droppedObjects = 0;  // objects that the reader could not rebuild (12)
  int32_t lostTexts = 0;       // texts with characters the stream's encoding could not hold (9)
  int32_t skippedRecords = 0;  // records that the reader did not know and passed over
};

// Writes every record of one object: 0, a note below 20, 13 when the object
// cannot be carried in this format (the stream is then back where the
// object began, and none of its records remain), or a failure. styleIndex is
// the object's entry in the shared style table, -1 when it has none.
int32_t WriteObjectRecords(ObjectRecordContext& context, GObj* object, int32_t styleIndex);

// Reads the records of object number `number`, starting at its 2000 record,
// rebuilds the object in the current sketch and enters it in the table. 12
// when the object was dropped (its records are skipped), 39 when the records
// are out of order or damaged, 100 for memory; other notes below 20.
int32_t ReadObjectRecords(ObjectRecordContext& context, uint32_t number);

}  // namespace vgp
