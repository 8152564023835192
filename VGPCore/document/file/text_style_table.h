#pragma once
// The shared text-style table of one sketch stream. Font indexes differ from
// machine to machine, so a stream names each font once, by its entry, in a
// font table, and stores each distinct caption style once in a style table;
// objects refer to a style by its index, styled texts to a font by its slot
// (stream_font_slots.h). The tables exist only while one stream is written or
// read, on the main thread.

#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_font_slots.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

inline constexpr uint32_t kFontNameTag = 1201;
inline constexpr uint32_t kTextStyleTag = 1203;
inline constexpr uint32_t kObjectStyleOldTag = 2006;
inline constexpr uint32_t kObjectStyleIndexTag = 2008;
// The stored form of a style: its first ten fields, the font replaced by a slot.
inline constexpr size_t kTextStyleRecordSize = 20;

struct SharedStyleEntry {
  MfsStyle style;
  int16_t slot = 0;  // the style's font in the font table
};

// The caption style of an object: where its kind's text-dependency record
// says the style lives, else the object's own appearance.
MfsStyle GetObjectTextStyle(GObj* object);

// Fills both tables for a sketch about to be written: objects in number order,
// those of appearance class 6 and above taking no style. Every font used inside
// an object's styled texts (its kind's printed captions) gets a slot as well.
// indexes receives each object's style index (-1 for none). 0, or 100 with
// both tables freed.
int32_t BuildSharedStyleTable(std::span<GObj* const> objects, std::vector<int32_t>& indexes);
// Records 1201 for every font slot and, above file version 3, 1203 for every style.
int32_t WriteSharedStyleTable(StreamHandle handle, const FormatDescriptor& format);

// Empty tables for reading; streams of record version 2 and below have no
// font records, and their slot 0 is the list's first font.
int32_t PrepareSharedStyleTable(const FormatDescriptor& format);
// The consecutive 1201 (1203) records at the stream's position; stop with 0 at
// the first record of another tag.
int32_t ReadFontNameRecords(StreamHandle handle);
int32_t ReadTextStyleRecords(StreamHandle handle);

// An object's style reference: record 2008 (record version 3 and above) or the
// older 2006.
int32_t WriteObjectStyleIndex(StreamHandle handle, int32_t index);
int32_t WriteObjectStyleOld(StreamHandle handle, int32_t index);
// What a record's payload says through the tables as they stand (the object
// reader has taken the record off the stream already): the style a
// 2008 index names (one past the table inherits everything), and the style an
// older 2006 record describes (flags, size and font slot + 1; a short record
// applies only the words it holds).
MfsStyle StyleOfIndexPayload(std::span<const uint8_t> payload);
MfsStyle StyleOfOldPayload(std::span<const uint8_t> payload);

// The styles as they stand (the fonts: StreamFontSlots).
std::span<const SharedStyleEntry> SharedStyles();
void FreeSharedStyleTable();

// The 20-byte stored form of a style with the given value in the font field;
// the script level is not stored and reads as 0.
void CopyTextStyleRecord(const MfsStyle& source, int16_t fontField, uint8_t* destination);
MfsStyle ReadTextStyleRecord(const uint8_t* source, int16_t& fontField);

}  // namespace vgp
