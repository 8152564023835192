// Feeds arbitrary bytes to the preferences file's reader and to the reader of
// a sketch stream's shared style table and object style records. Whatever the
// bytes, the record keeps its fields within their ranges and its texts ended.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/file/preferences_file.h"
#include "VGPCore/document/file/text_style_table.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace {

using namespace vgp;

// Aborts by itself rather than through assert, so a broken rule stops the run even in builds that
// define NDEBUG.
void Check(bool holds) {
  if (!holds) std::abort();
}

// Takes colors as null when the read produced no custom colour list; a list that exists must hold
// 1 to 16 entries.
void CheckRanges(const PreferencesRecord& p, const CustomColorList* colors) {
  const SketchDefaults& s = p.sketch;
  Check(s.distanceUnit >= 0 && s.distanceUnit < 3 && s.angleUnit >= 0 && s.angleUnit < 3);
  Check(s.traceFading <= 16);
  for (int32_t o : s.textOptions) Check(o == 0 || o == 1);
  Check(p.pickRadius >= 1 && p.pickRadius <= 9);
  Check(p.informationMode >= 0 && p.informationMode <= 2 && p.markerInk >= 0 && p.markerInk <= 2);
  // A zero in the last byte bounds these two texts, while toolFolder may end anywhere within its
  // array.
  Check(p.textA[sizeof p.textA - 1] == 0 && p.textB[sizeof p.textB - 1] == 0);
  Check(std::memchr(p.toolFolder, 0, sizeof p.toolFolder) != nullptr);
  Check(p.screenResolution > 0 && p.newInteriorOpacity >= 0 && p.newInteriorOpacity <= 1);
  Check(p.oldInteriorOpacity > 0 && p.oldInteriorOpacity <= 1);
  Check(p.locusSamples >= 22 && p.locusSamples <= p.maximumSamples);
  Check(colors == nullptr || (!colors->colors.empty() && colors->colors.size() <= 16));
}

void ReadStyles(const uint8_t* data, size_t size, int32_t recordVersion) {
  StreamHandle h = 0;
  if (Stream_OpenCopy({data, size}, h) != 0) return;
  FormatDescriptor format;
  format.recordVersion = recordVersion;
  // The order matters: the table is prepared first, then fonts and text styles are read from the
  // same stream, each reader starting where the previous one stopped. A failure skips the rest but
  // still reaches the cleanup below.
  if (PrepareSharedStyleTable(format) == 0 && ReadFontNameRecords(h) == 0 && ReadTextStyleRecords(h) == 0) {
    for (RecordView record; Stream_ReadNextRecord(h, record) == 0;) {
      const std::span<const uint8_t> payload{record.payload, record.length};
      // Every other tag goes to the old decoder, so it meets arbitrary payloads too.
      if (record.tag == kObjectStyleIndexTag) {
        StyleOfIndexPayload(payload);
      } else {
        StyleOfOldPayload(payload);
      }
    }
  }
  Check(StreamFontSlots().size() <= static_cast<size_t>(kMaxFontSlots));
  FreeSharedStyleTable();
  Stream_CloseMemory(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StreamTable_Create();
  // Gives versions 1 to 5: a first byte of 7 gives 1 + 7 % 5 = 3. The byte is then dropped, so
  // both readers get the same remaining bytes.
  const int32_t recordVersion = 1 + data[0] % 5;
  ++data;
  --size;

  StreamHandle h = 0;
  if (Stream_OpenCopy({data, size}, h) == 0) {
    PreferencesRecord prefs;
    // Defaults go in first because the ranges are checked whatever the read returns, including for
    // fields that no record set.
    Prefs_SetDefaults(prefs, true);
    std::unique_ptr<CustomColorList> colors;
    Prefs_ReadRecords(h, prefs, colors);
    Stream_CloseMemory(h);
    CheckRanges(prefs, colors.get());
  }
  ReadStyles(data, size, recordVersion);
  StreamTable_Destroy();
  return 0;
}
