// Writing, reading and applying the text-style record of an object.

#include "VGPCore/document/file/object_style_record.h"

#include <array>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/texts/text_dependency_ops.h"
#include "VGPCore/text/styled/default_text_styles.h"

namespace vgp {

namespace {

// Style fields in the order of the style letters.
enum StyleField : int {
  // Positions in ObjectAppearance::fields. Writer and reader below index the array by them, so the
  // numbers must stay in step with the layout that other users of the style expect.
  kFont = 0,
  kSize = 1,
  kWeight = 2,
  kSlant = 3,
  kUnderline = 4,
  kRed = 7,
  kGreen = 8,
  kBlue = 9,
  kScriptLevel = 10,
};

constexpr uint16_t kBoldFlag = 1;
constexpr uint16_t kItalicFlag = 2;
constexpr uint16_t kUnderlineFlag = 4;
constexpr int16_t kOldStyleDefaultSize = 12;
constexpr int16_t kStyleOn = 2;
constexpr size_t kOldStyleBytes = 6;
constexpr int32_t kLastAppearanceClassWithStyle = 5;
constexpr int32_t kCurrentFileVersion = 5;

}  // namespace

bool ObjectCarriesStyle(const GObj* object) {
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  if (appearanceClass == 0) return object->label.level > kLabelLevelComposed;
  return appearanceClass > 0 && appearanceClass <= kLastAppearanceClassWithStyle;
}

int32_t WriteObjectStyle(ObjectRecordContext& context, GObj* object, int32_t styleIndex) {
  if (context.writeStyle) return context.writeStyle(context, object, styleIndex);
  if (context.format.recordVersion >= kStyleIndexRecordVersion) {
    uint8_t payload[2];
    // A negative index is stored as 0, so -1 becomes the bytes 00 00.
    StoreLe16(payload, static_cast<uint16_t>(styleIndex < 0 ? 0 : styleIndex));
    return Stream_WriteRecord(context.stream, kObjectStyleIndexRecord, payload, sizeof payload);
  }
  const ObjectAppearance& style = object->appearance;
  uint16_t flags = 0;
  // Only the value 2 sets a bit. Bold with underline gives 1 | 4 = 5, stored as 05 00.
  if (style.fields[kWeight] == kStyleOn) flags |= kBoldFlag;
  if (style.fields[kSlant] == kStyleOn) flags |= kItalicFlag;
  if (style.fields[kUnderline] == kStyleOn) flags |= kUnderlineFlag;
  uint8_t payload[kOldStyleBytes];
  StoreLe16(payload, flags);
  StoreLe16(payload + 2, static_cast<uint16_t>(style.fields[kSize]));
  StoreLe16(payload + 4, 1);
  return Stream_WriteRecord(context.stream, kObjectStyleOldRecord, payload, sizeof payload);
}

int32_t ReadObjectStyle(ObjectRecordContext& context, uint32_t tag, std::span<const uint8_t> payload,
                        ObjectAppearance& style) {
  // The context's reader takes over completely: style reaches it as the caller left it, without
  // the reset below.
  if (context.readStyle) return context.readStyle(context, tag, payload, style);
  style = ObjectAppearance{};
  // Without a table the index can't be looked up, so its value is dropped. A payload of two bytes
  // or fewer, even an empty one, passes.
  if (tag == kObjectStyleIndexRecord) return payload.size() > 2 ? kResultRecordLonger : kResultOk;
  for (int16_t& field : style.fields) field = 1;
  style.fields[kSize] = kOldStyleDefaultSize;
  style.fields[kScriptLevel] = 0;
  int32_t result = kResultOk;
  // A wrong length is reported but does not stop the reading. The four bytes 05 00 0E 00 still
  // give bold, underline and size 14, along with kResultRecordShorter.
  if (payload.size() < kOldStyleBytes) result = kResultRecordShorter;
  if (payload.size() > kOldStyleBytes) result = kResultRecordLonger;
  if (payload.size() >= 2) {
    const uint16_t flags = LoadLe16(payload.data());
    if (flags & kBoldFlag) style.fields[kWeight] = kStyleOn;
    if (flags & kItalicFlag) style.fields[kSlant] = kStyleOn;
    if (flags & kUnderlineFlag) style.fields[kUnderline] = kStyleOn;
  }
  if (payload.size() >= 4) style.fields[kSize] = static_cast<int16_t>(LoadLe16(payload.data() + 2));
  return result;
}

void ApplyObjectStyle(GObj* object, const ObjectAppearance& style, const FormatDescriptor& format) {
  // A kind that shows captions takes the style its own way, so that they are
  // measured again in it.
  if (const TextDependencyOps* ops = TextDependencyOpsOf(object); ops && ops->setStyle) {
    ops->setStyle(object, style);
    return;
  }
  // The copy has to come first, because the axis branch replaces the font and colour fields of the
  // copied style.
  object->appearance = style;
  if (object->kind != kAxisKind) return;
  if (format.fileVersion < kCurrentFileVersion) {
    // Older files kept an axis's number colour in the object alone, and
    // drew its numbers in Arial.
    FindArialFont(&object->appearance.fields[kFont], nullptr);
    // Colour fields hold the component plus one, so 0..255 becomes 1..256. The object colour
    // 0xFF8000 gives red 1, green 129 and blue 256, since red is the lowest byte.
    object->appearance.fields[kRed] = static_cast<int16_t>((object->color & 0xFF) + 1);
    object->appearance.fields[kGreen] = static_cast<int16_t>(((object->color >> 8) & 0xFF) + 1);
    object->appearance.fields[kBlue] = static_cast<int16_t>(((object->color >> 16) & 0xFF) + 1);
  }
  // Axis_ApplyStyle gets nothing but the object, so the appearance must be final by now. It runs
  // for axes of every file version.
  Axis_ApplyStyle(object);
}

}  // namespace vgp
