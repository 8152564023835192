// Writing and reading the preference records, one rule per tag.

#include "VGPCore/document/file/preference_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

#include "VGPCore/base/color_lists.h"
#include "VGPCore/document/file/stored_font_entry.h"
#include "VGPCore/document/file/text_style_table.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// --- sketch defaults -------------------------------------------------------------

constexpr uint32_t kTextOptionTag = 10002;  // 10002..10008: text options 0..6
constexpr uint32_t kColorTag = 10020;
constexpr uint32_t kTraceFadingTag = 10021;
constexpr uint32_t kUpdateWithNewColorTag = 10022;
constexpr uint32_t kRandomInteriorTag = 10023;
constexpr uint32_t kPrecisionTag = 10040;
constexpr uint32_t kDistanceUnitTag = 10041;
constexpr uint32_t kAngleUnitTag = 10042;
constexpr uint32_t kTextStyleDefaultTag = 10044;

constexpr int32_t kSlowestFading = 16;
constexpr int32_t kUnitChoices = 3;
constexpr uint16_t kPrecisionLimit = 3 << 8;  // three unit classes, a precision byte each
// A style default: u16 index, two zero bytes, the text-style record, then the font entry.
constexpr size_t kStyleEntryOffset = 4 + kTextStyleRecordSize;
// Length arithmetic uses this number, while the font entry is placed at kStyleEntryOffset. The two
// must agree, or the entry would be cut short or read from the wrong byte.
constexpr size_t kStyleRecordBase = 28;

// The order of the records in every stream that stores sketch defaults.
constexpr uint32_t kSketchDefaultOrder[] = {10002,
                                            10003,
                                            10004,
                                            10005,
                                            10006,
                                            10007,
                                            kColorTag,
                                            kTraceFadingTag,
                                            kUpdateWithNewColorTag,
                                            kRandomInteriorTag,
                                            10008,
                                            kPrecisionTag,
                                            kDistanceUnitTag,
                                            kAngleUnitTag,
                                            kTextStyleDefaultTag};

// --- application settings --------------------------------------------------------

constexpr uint32_t kMotionSpeedTag = 20003;
constexpr uint32_t kResolutionTag = 20004;
constexpr uint32_t kTextATag = 20010;
constexpr uint32_t kTextBTag = 20011;
constexpr uint32_t kCustomColorsTag = 20012;
constexpr uint32_t kCodePageTag = 20021;
constexpr uint32_t kPictureColorTag = 20023;
constexpr uint32_t kOldOpacityTag = 20024;
constexpr uint32_t kButtonFlagsTag = 20032;
constexpr uint32_t kNewOpacityTag = 20033;
constexpr uint32_t kToolFolderTag = 20036;

// Motion speeds are stored on the scale of the speed slider, which ends at 1.98.
constexpr double kMotionSpeedScale = 1.98;
// 50/99 is the inverse of 1.98, so writing and reading cancel out: a speed of 1.98 is stored as
// 1.0 and comes back as 1.0 * 1.98.
constexpr double kStoredSpeedNumerator = 50.0;
constexpr double kStoredSpeedDenominator = 99.0;
constexpr double kOpacityScale = 65535.0;
constexpr int32_t kFewestPixelsForPick = 1;
constexpr int32_t kMostPixelsForPick = 9;
constexpr int32_t kHighestMode = 2;

// The form picks the width of the value on writing and the length and range test on reading. The
// length and range limits noted here are enforced by ApplyIntegerSetting, not by the writer.
enum class Form {
  kFlag,        // u16 0 or 1; length 2; any value but 0 sets it
  kLooseFlag,   // the same, a longer record accepted
  kWord,        // u16; length 2
  kLooseMode,   // u16 0..2, larger values 2; a longer record accepted
  kCount,       // u32; length 4
  kPickRadius,  // u16 1..9, clamped; length 2
  kScale,       // u16 1, 2, 4 or 8; length 2
};

// Ties a tag to a member of PreferencesRecord, so that one table serves both directions. A new
// entry is read at once, but it is written only when its tag also stands in kAppSettingOrder.
struct IntegerSetting {
  uint32_t tag;
  int32_t PreferencesRecord::*field;
  Form form;
};

constexpr IntegerSetting kIntegerSettings[] = {
    {20002, &PreferencesRecord::backgroundTickDelay, Form::kFlag},
    {20006, &PreferencesRecord::locusSamples, Form::kCount},
    {20007, &PreferencesRecord::plotSamples, Form::kCount},
    {20008, &PreferencesRecord::maximumSamples, Form::kCount},
    {20009, &PreferencesRecord::startCount, Form::kCount},
    {20014, &PreferencesRecord::exportArrowheads, Form::kFlag},
    {20016, &PreferencesRecord::clipboardBitmapScale, Form::kScale},
    {20018, &PreferencesRecord::maximumIterationSamples, Form::kCount},
    {20022, &PreferencesRecord::useOldDocumentCodePage, Form::kFlag},
    {20025, &PreferencesRecord::doubleClickDeselects, Form::kFlag},
    {20026, &PreferencesRecord::pickRadius, Form::kPickRadius},
    {20027, &PreferencesRecord::accelerationMode, Form::kWord},
    {20028, &PreferencesRecord::clipboardBitmapOnly, Form::kFlag},
    {20029, &PreferencesRecord::polygonBoundaries, Form::kFlag},
    {20030, &PreferencesRecord::informationMode, Form::kLooseMode},
    {20034, &PreferencesRecord::markerInk, Form::kLooseMode},
    {20035, &PreferencesRecord::markerThick, Form::kLooseFlag},
};

// The order of the records in the preferences file.
constexpr uint32_t kAppSettingOrder[] = {20002,
                                         kMotionSpeedTag,
                                         kResolutionTag,
                                         20006,
                                         20007,
                                         20008,
                                         20018,
                                         20009,
                                         kTextATag,
                                         kTextBTag,
                                         kCustomColorsTag,
                                         20014,
                                         20016,
                                         kCodePageTag,
                                         20022,
                                         kPictureColorTag,
                                         kOldOpacityTag,
                                         20025,
                                         20026,
                                         20027,
                                         20028,
                                         20029,
                                         20030,
                                         kButtonFlagsTag,
                                         kNewOpacityTag,
                                         20034,
                                         20035,
                                         kToolFolderTag};

// Null means that the tag is not a plain integer setting; both callers then go on to their own
// switch.
const IntegerSetting* IntegerSettingOf(uint32_t tag) {
  const auto found = std::find_if(std::begin(kIntegerSettings), std::end(kIntegerSettings),
                                  [tag](const IntegerSetting& s) { return s.tag == tag; });
  return found == std::end(kIntegerSettings) ? nullptr : found;
}

// --- writing -----------------------------------------------------------------------

int32_t WriteU16(StreamHandle handle, uint32_t tag, uint16_t value) {
  uint8_t payload[2];
  StoreLe16(payload, value);
  return Stream_WriteRecord(handle, tag, payload, sizeof payload);
}

int32_t WriteU32(StreamHandle handle, uint32_t tag, uint32_t value) {
  uint8_t payload[4];
  StoreLe32(payload, value);
  return Stream_WriteRecord(handle, tag, payload, sizeof payload);
}

// Any value but 0, negative ones included, is stored as 1, which matches how the flag rules read
// it.
uint16_t AsFlag(int32_t value) { return value != 0 ? 1 : 0; }

// Half opacity gives 0.5 * 65535 = 32767.5, stored as 32767, so a value read back can be slightly
// lower than the one written.
uint16_t StoredOpacity(float opacity) {
  // Truncated toward zero; an opacity outside 0..1 never reaches the file.
  return static_cast<uint16_t>(std::clamp(static_cast<double>(opacity), 0.0, 1.0) * kOpacityScale);
}

// std::copy does not check the target, so MfsStyle::field must have room for every element of
// ObjectAppearance::fields.
MfsStyle StyleOf(const ObjectAppearance& appearance) {
  MfsStyle style;
  std::copy(std::begin(appearance.fields), std::end(appearance.fields), style.field.begin());
  return style;
}

int32_t WriteStyleDefault(StreamHandle handle, int k, const ObjectAppearance& appearance) {
  const int16_t font = appearance.fields[kStyleFont];
  // The call with a null target is there for the length alone; the entry itself is written further
  // down, once it is known to fit.
  const size_t room = AlignToEven(EncodeFontEntryUtf8(font, nullptr));
  // A name too long for the record's fixed room is left out; the style keeps
  // its default when the file is read.
  if (room >= kStyleEntryLimit) return kResultOk;
  // Zeroed, so the two bytes after the index and any byte added by the rounding go out as 0. With
  // room below 248 the record always fits the buffer.
  uint8_t payload[kStyleRecordBase + kStyleEntryLimit] = {};
  StoreLe16(payload, static_cast<uint16_t>(k));
  CopyTextStyleRecord(StyleOf(appearance), font, payload + 4);
  // With room 0 the record ends after its 28 base bytes. The reader accepts that length and looks
  // the font up with an empty entry.
  if (room != 0) EncodeFontEntryUtf8(font, payload + kStyleEntryOffset);
  return Stream_WriteRecord(handle, kTextStyleDefaultTag, payload, static_cast<uint32_t>(kStyleRecordBase + room));
}

// Most tags give one record, but the colours, precisions and text styles give one for each
// element, all under the same tag. The first stream error ends the loop and goes back to the
// caller.
int32_t WriteSketchDefault(const SketchDefaults& sketch, uint32_t tag, StreamHandle handle) {
  switch (tag) {
    case kColorTag:
      for (int i = 0; i < kColorSchemeSize; ++i) {
        const ColorRef c = sketch.colorScheme[i];
        // The first two bytes are read back as one little-endian u16 index. Scheme entry 3 in pure
        // red is stored as 03 00 FF 00 00 00.
        const uint8_t payload[6] = {static_cast<uint8_t>(i), 0, ColorRed(c), ColorGreen(c), ColorBlue(c), 0};
        if (const int32_t error = Stream_WriteRecord(handle, kColorTag, payload, sizeof payload); error != kResultOk) {
          return error;
        }
      }
      return kResultOk;
    case kTraceFadingTag:
      // Without the lower bound, -1 would be cast to 65535, which the reader would turn into 16,
      // the other end of the scale.
      return WriteU16(handle, tag, static_cast<uint16_t>(std::max(sketch.traceFading, 0)));
    case kUpdateWithNewColorTag:
      return WriteU16(handle, tag, AsFlag(sketch.updateObjectsWithNewColor));
    case kRandomInteriorTag:
      return WriteU16(handle, tag, AsFlag(sketch.randomInteriorColors));
    case kPrecisionTag:
      for (int unitClass = 0; unitClass < 3; ++unitClass) {
        // The unit class goes in the high byte and the precision in the low one: class 1 with
        // precision 3 is 0x0103. The mask keeps a larger precision from spilling into the class.
        const auto value = static_cast<uint16_t>(unitClass << 8 | (sketch.precisions[unitClass] & 0xFF));
        if (const int32_t error = WriteU16(handle, tag, value); error != kResultOk) return error;
      }
      return kResultOk;
    case kDistanceUnitTag:
      // Stored without a range test. The reader ignores a unit of 3 or more and keeps the value it
      // had.
      return WriteU16(handle, tag, static_cast<uint16_t>(sketch.distanceUnit));
    case kAngleUnitTag:
      return WriteU16(handle, tag, static_cast<uint16_t>(sketch.angleUnit));
    case kTextStyleDefaultTag:
      for (int k = 0; k < kDefaultTextStyles; ++k) {
        if (const int32_t error = WriteStyleDefault(handle, k, sketch.textStyles[k]); error != kResultOk) return error;
      }
      return kResultOk;
    default:
      // Handles the text options by distance from the first tag: 10008 - 10002 is option 6. The
      // subtraction is not checked, so a new tag in kSketchDefaultOrder needs its own case above,
      // or it would index outside the array.
      return WriteU16(handle, tag, AsFlag(sketch.textOptions[tag - kTextOptionTag]));
  }
}

int32_t WriteCustomColors(const CustomColorList* colors, StreamHandle handle) {
  // No list means no record at all, so a later read leaves its colour list as it was.
  if (colors == nullptr) return kResultOk;
  const std::vector<uint8_t> payload = PackColorList(colors->colors);
  return Stream_WriteRecord(handle, kCustomColorsTag, payload.data(), static_cast<uint32_t>(payload.size()));
}

// The caller chooses the length: textA and textB go out as whole arrays, the tool folder only up
// to its terminator.
int32_t WriteText(StreamHandle handle, uint32_t tag, const char* text, size_t size) {
  return Stream_WriteRecord(handle, tag, text, static_cast<uint32_t>(size));
}

int32_t WriteAppSetting(const PreferencesRecord& prefs, const CustomColorList* colors, uint32_t tag,
                        StreamHandle handle) {
  // The table is asked first, so a tag listed there never reaches the switch below.
  if (const IntegerSetting* setting = IntegerSettingOf(tag)) {
    const int32_t value = prefs.*(setting->field);
    switch (setting->form) {
      case Form::kFlag:
      case Form::kLooseFlag:
        return WriteU16(handle, tag, AsFlag(value));
      case Form::kCount:
        return WriteU32(handle, tag, static_cast<uint32_t>(value));
      default:
        // Words, modes, the pick radius and the bitmap scale go out as they are, cut to 16 bits;
        // their limits are applied when they are read.
        return WriteU16(handle, tag, static_cast<uint16_t>(value));
    }
  }
  switch (tag) {
    case kMotionSpeedTag: {
      uint8_t payload[8];
      uint64_t bits = 0;
      const double stored = prefs.motionSpeed * kStoredSpeedNumerator / kStoredSpeedDenominator;
      // The double's bits are copied into an integer so that StoreLe64 can fix the byte order,
      // whatever the machine's own is.
      std::memcpy(&bits, &stored, sizeof bits);
      StoreLe64(payload, bits);
      return Stream_WriteRecord(handle, tag, payload, sizeof payload);
    }
    case kResolutionTag:
      return WriteU16(handle, tag, static_cast<uint16_t>(prefs.resolutionSetting));
    case kTextATag:
      return WriteText(handle, tag, prefs.textA, sizeof prefs.textA);
    case kTextBTag:
      return WriteText(handle, tag, prefs.textB, sizeof prefs.textB);
    case kCustomColorsTag:
      return WriteCustomColors(colors, handle);
    case kCodePageTag:
      return WriteU32(handle, tag, static_cast<uint32_t>(prefs.oldDocumentCodePage));
    case kPictureColorTag: {
      const ColorRef c = prefs.pictureColor;
      const uint8_t payload[4] = {ColorRed(c), ColorGreen(c), ColorBlue(c), 0};
      return Stream_WriteRecord(handle, tag, payload, sizeof payload);
    }
    case kOldOpacityTag:
      return WriteU16(handle, tag, StoredOpacity(prefs.oldInteriorOpacity));
    case kButtonFlagsTag:
      return WriteU16(handle, tag, prefs.buttonFlags);
    case kNewOpacityTag:
      return WriteU16(handle, tag, StoredOpacity(prefs.newInteriorOpacity));
    case kToolFolderTag:
      // The terminator is not stored, and the reader adds it again. An empty folder gives a record
      // of length 0, which on reading clears the folder.
      return WriteText(handle, tag, prefs.toolFolder, strnlen(prefs.toolFolder, sizeof prefs.toolFolder - 1));
    default:
      // Reached when a tag in kAppSettingOrder has neither a table entry nor a case here. The
      // error ends the whole write, so the order list and the rules must be changed together.
      return kResultInternal;
  }
}

// --- reading -----------------------------------------------------------------------

// A record's payload as the rules see it: its length, and its bytes.
struct Payload {
  // Borrowed from the RecordView of the read in progress; a rule has to copy what it wants to
  // keep.
  const uint8_t* bytes;
  uint32_t length;

  // Neither accessor looks at length. Each rule must test the length first, in the same condition
  // and to the left of the access.
  uint16_t U16() const { return LoadLe16(bytes); }
  uint32_t U32() const { return LoadLe32(bytes); }
};

void ReadStyleDefault(const Payload& p, SketchDefaults& sketch) {
  // Besides making the fixed part readable, this keeps the unsigned subtraction of the entry
  // length below from wrapping round to a huge size.
  if (p.length < kStyleRecordBase) return;
  const uint16_t k = p.U16();
  if (k >= kDefaultTextStyles) return;
  int16_t storedFont = 0;
  // The font number inside the style record is read into storedFont and then dropped. The style's
  // font comes from the entry that follows the record.
  MfsStyle style = ReadTextStyleRecord(p.bytes + 4, storedFont);
  style[kStyleFont] = MapMacFontName({p.bytes + kStyleEntryOffset, p.length - kStyleEntryOffset});
  std::copy(style.field.begin(), style.field.end(), sketch.textStyles[k].fields);
}

// A record that fails its length or range test leaves the field unchanged, so the values already
// in sketch act as the defaults. When a tag is repeated, the last valid record wins.
void ApplySketchDefault(uint32_t tag, const Payload& p, SketchDefaults& sketch) {
  if (tag >= kTextOptionTag && tag < kTextOptionTag + 7) {
    if (p.length == 2) sketch.textOptions[tag - kTextOptionTag] = p.U16() != 0 ? 1 : 0;
    return;
  }
  switch (tag) {
    case kColorTag:
      // The index is unsigned, so one comparison covers both ends. Records longer than six bytes
      // are accepted and their extra bytes ignored.
      if (p.length >= 6 && p.U16() < kColorSchemeSize) {
        sketch.colorScheme[p.U16()] = MakeColorRef(p.bytes[2], p.bytes[3], p.bytes[4]);
      }
      return;
    case kTraceFadingTag:
      // Larger values are capped rather than refused: 40 becomes 16.
      if (p.length == 2) sketch.traceFading = std::min<int32_t>(p.U16(), kSlowestFading);
      return;
    case kUpdateWithNewColorTag:
      if (p.length == 2) sketch.updateObjectsWithNewColor = p.U16() != 0 ? 1 : 0;
      return;
    case kRandomInteriorTag:
      if (p.length == 2) sketch.randomInteriorColors = p.U16() != 0 ? 1 : 0;
      return;
    case kPrecisionTag:
      // 0x0103 sets precisions[1] to 3. 0x0300 is refused, because its high byte would name a
      // fourth class beyond the three.
      if (p.length == 2 && p.U16() < kPrecisionLimit) sketch.precisions[p.U16() >> 8] = p.U16() & 0xFF;
      return;
    case kDistanceUnitTag:
      if (p.length == 2 && p.U16() < kUnitChoices) sketch.distanceUnit = p.U16();
      return;
    case kAngleUnitTag:
      if (p.length == 2 && p.U16() < kUnitChoices) sketch.angleUnit = p.U16();
      return;
    case kTextStyleDefaultTag:
      ReadStyleDefault(p, sketch);
      return;
    default:
      return;  // no rule: skipped
  }
}

void ApplyIntegerSetting(const IntegerSetting& setting, const Payload& p, PreferencesRecord& prefs) {
  // A reference into prefs, so a rule whose test fails leaves the old setting standing. The loose
  // forms ask for at least two bytes, the others for an exact length.
  int32_t& field = prefs.*(setting.field);
  switch (setting.form) {
    case Form::kFlag:
      if (p.length == 2) field = p.U16() != 0 ? 1 : 0;
      return;
    case Form::kLooseFlag:
      if (p.length >= 2) field = p.U16() != 0 ? 1 : 0;
      return;
    case Form::kWord:
      if (p.length == 2) field = p.U16();
      return;
    case Form::kLooseMode:
      // Values past the last mode fall back to it: 7 becomes 2.
      if (p.length >= 2) field = std::min<int32_t>(p.U16(), kHighestMode);
      return;
    case Form::kCount:
      if (p.length == 4) field = static_cast<int32_t>(p.U32());
      return;
    case Form::kPickRadius:
      // Out-of-range values are moved to the nearest limit: 0 becomes 1 and 200 becomes 9.
      if (p.length == 2) field = std::clamp<int32_t>(p.U16(), kFewestPixelsForPick, kMostPixelsForPick);
      return;
    case Form::kScale:
      // Only the four scales the clipboard offers; anything else would make a
      // bitmap of no size or of a size no copy can hold.
      if (p.length == 2 && (p.U16() == 1 || p.U16() == 2 || p.U16() == 4 || p.U16() == 8)) field = p.U16();
      return;
  }
}

void ReadText(const Payload& p, char* text, size_t size) {
  // A payload longer than the array is cut to it. When the array is filled, its last byte gives
  // way to the terminator.
  const size_t n = std::min<size_t>(p.length, size);
  std::memcpy(text, p.bytes, n);
  text[size - 1] = 0;
}

void ReadCustomColors(const Payload& p, std::unique_ptr<CustomColorList>& colors) {
  std::vector<ColorRef> unpacked = UnpackColorList(std::span<const uint8_t>(p.bytes, p.length));
  // When no colours come out, the caller's pointer is left alone, so a list that it already holds
  // survives.
  if (unpacked.empty()) return;
  auto list = std::make_unique<CustomColorList>();
  list->colors = std::move(unpacked);
  // Moving the new list in also frees the one that the caller's pointer held before.
  colors = std::move(list);
}

void ApplyAppSetting(uint32_t tag, const Payload& p, PreferencesRecord& prefs,
                     std::unique_ptr<CustomColorList>& colors) {
  // Integer settings are finished here; the switch below sees only tags that need a rule of their
  // own.
  if (const IntegerSetting* setting = IntegerSettingOf(tag)) return ApplyIntegerSetting(*setting, p, prefs);
  switch (tag) {
    case kMotionSpeedTag:
      // The exact length is tested first because LoadLe64 reads eight bytes.
      if (p.length == 8) {
        double stored = 0.0;
        const uint64_t bits = LoadLe64(p.bytes);
        std::memcpy(&stored, &bits, sizeof stored);
        // A value that is no number would stop every motion for good.
        if (std::isfinite(stored)) prefs.motionSpeed = stored * kMotionSpeedScale;
      }
      return;
    case kResolutionTag:
      // No screen has 0 dots per inch; every length in centimetres or inches
      // would divide by it.
      if (p.length == 2 && p.U16() != 0) prefs.resolutionSetting = prefs.screenResolution = p.U16();
      return;
    case kTextATag:
      return ReadText(p, prefs.textA, sizeof prefs.textA);
    case kTextBTag:
      return ReadText(p, prefs.textB, sizeof prefs.textB);
    case kCustomColorsTag:
      return ReadCustomColors(p, colors);
    case kCodePageTag:
      // The order of the tests matters: 0x80000000 is turned away by the INT32_MAX test before the
      // cast to int could make it negative. A code page that is not available leaves the old one
      // in place.
      if (p.length == 4 && p.U32() <= INT32_MAX && IsCodePageAvailable(static_cast<int>(p.U32()))) {
        prefs.oldDocumentCodePage = static_cast<int32_t>(p.U32());
      }
      return;
    case kPictureColorTag:
      if (p.length == 4) prefs.pictureColor = MakeColorRef(p.bytes[0], p.bytes[1], p.bytes[2]);
      return;
    case kOldOpacityTag:
      // A stored 0 is skipped here and the opacity already in prefs stays, while the rule for
      // kNewOpacityTag below accepts 0. The value 32768 gives about 0.5.
      if (p.length == 2 && p.U16() != 0) prefs.oldInteriorOpacity = static_cast<float>(p.U16() / kOpacityScale);
      return;
    case kNewOpacityTag:
      if (p.length == 2) prefs.newInteriorOpacity = static_cast<float>(p.U16() / kOpacityScale);
      return;
    case kButtonFlagsTag:
      if (p.length == 2) prefs.buttonFlags = p.U16();
      return;
    case kToolFolderTag: {
      // One byte is held back for the terminator, so an overlong folder is cut and still ends
      // properly.
      const size_t n = std::min<size_t>(p.length, sizeof prefs.toolFolder - 1);
      std::memcpy(prefs.toolFolder, p.bytes, n);
      prefs.toolFolder[n] = 0;
      return;
    }
    default:
      return;  // no rule, or the file's first record: skipped
  }
}

// Reads the next record when its tag lies in [first, last]; 30 otherwise.
int32_t ReadRecordIn(StreamHandle handle, uint32_t first, uint32_t last, RecordView& record) {
  // Peeking does not consume the record, so one with a tag outside the range stays in the stream
  // for the caller to deal with.
  const uint32_t tag = Stream_PeekTag(handle);
  if (tag < first || tag > last) {
    // A tag out of range may also come from a stream that has failed, so the stream's own error is
    // reported in preference to the 30.
    const int32_t error = Stream_GetError(handle);
    return error != kResultOk ? error : kResultInvalidArgument;
  }
  return Stream_ReadNextRecord(handle, record);
}

}  // namespace

// Stops at the first error, and records written before it are not taken back here; the caller has
// to discard the stream.
int32_t Prefs_WriteSketchDefaults(const SketchDefaults& sketch, StreamHandle handle) {
  for (const uint32_t tag : kSketchDefaultOrder) {
    if (const int32_t error = WriteSketchDefault(sketch, tag, handle); error != kResultOk) return error;
  }
  return kResultOk;
}

int32_t Prefs_ReadSketchDefaults(StreamHandle handle, SketchDefaults& sketch) {
  RecordView record;
  const int32_t result = ReadRecordIn(handle, kFirstSketchDefaultTag, kLastSketchDefaultTag, record);
  // The payload is used before the next read. The rule's verdict is not reported: a skipped record
  // still returns kResultOk, which lets a reading loop carry on.
  if (result == kResultOk) ApplySketchDefault(record.tag, {record.payload, record.length}, sketch);
  return result;
}

int32_t Prefs_WriteAppSettings(const PreferencesRecord& prefs, const CustomColorList* colors, StreamHandle handle) {
  for (const uint32_t tag : kAppSettingOrder) {
    if (const int32_t error = WriteAppSetting(prefs, colors, tag, handle); error != kResultOk) return error;
  }
  return kResultOk;
}

// The range 20000..20999 also takes in kPreferencesFileTag. That record has no rule, so it is
// consumed without changing prefs, and the loop in Prefs_ReadRecords can start on it.
int32_t Prefs_ReadAppSetting(StreamHandle handle, PreferencesRecord& prefs, std::unique_ptr<CustomColorList>& colors) {
  RecordView record;
  const int32_t result = ReadRecordIn(handle, kFirstAppSettingTag, kLastAppSettingTag, record);
  if (result == kResultOk) ApplyAppSetting(record.tag, {record.payload, record.length}, prefs, colors);
  return result;
}

}  // namespace vgp
