// Writing and reading record 9009.

#include "VGPCore/interaction/custom_transforms/transformation_records.h"

#include <string>
#include <vector>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/custom_transformation_stream.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_naming.h"
#include "VGPCore/interaction/custom_transforms/transformation_validation.h"
#include "platform/services/code_page_table.h"

namespace vgp {

// Converts custom transformations between the sketch's list and the records of its stream. Writing
// replaces each point by the number it was written under, and reading turns the numbers back into
// objects, so the objects must be written or read before the transformations. A read record passes
// validation before it becomes a node, and an unusable one is skipped without failing the page.
int32_t WriteCustomTransformations(SketchStreamState& state) {
  int32_t result = kResultOk;
  for (CustomTransformation* node = CustomTransformations(state.sketch); node; node = node->next) {
    if (!IsLinked(node->preImage) || !IsLinked(node->image)) continue;
    const uint32_t preImage = SketchStream_WrittenNumber(state, node->preImage);
    const uint32_t image = SketchStream_WrittenNumber(state, node->image);
    // Number 0 means the point was not written, and a record with it could not be resolved on
    // reading.
    if (preImage == 0 || image == 0) continue;
    const std::u16string_view name(node->name);
    std::vector<uint8_t> record;
    try {
      const std::string utf8 = EncodeText(kUtf8TextEncoding, name.data(), name.size(), nullptr);
      // Zero-filling also supplies the unused word at offset 8 and the three closing bytes. A name
      // of five ASCII letters gives 16 + 5 + 3 = 24 bytes.
      record.assign(kTransformationRecordHead + utf8.size() + kTransformationRecordTail, 0);
      StoreLe32(record.data(), preImage);
      StoreLe32(record.data() + 4, image);
      StoreLe32(record.data() + 12, static_cast<uint32_t>(utf8.size()));
      std::copy(utf8.begin(), utf8.end(), record.begin() + kTransformationRecordHead);
    } catch (const std::bad_alloc&) {
      continue;  // this record is skipped; the page is still written
    }
    result = CombineResults(result, Stream_WriteRecord(state.handle, kTagCustomTransformation, record.data(),
                                                       static_cast<uint32_t>(record.size())));
    if (IsFailure(result)) break;
  }
  return result;
}

int32_t ReadCustomTransformation(SketchStreamState& state, const uint8_t* payload, uint64_t length) {
  // Has to come before the loads, which read up to byte 15 of the payload.
  if (length < kShortestTransformationRecord) return kResultRecordShorter;
  if (state.objects.empty() || !state.sketch) return kResultOk;
  // Any number from 1 up to the count read names an object; 0 and anything
  // past it, or an object that was not read, make the record unusable.
  GObj* preImage = SketchStream_ObjectOfNumber(state, LoadLe32(payload));
  GObj* image = SketchStream_ObjectOfNumber(state, LoadLe32(payload + 4));
  // Held in 64 bits so that the length check cannot wrap: a stored length of 0xFFFFFFFF plus 19
  // would come to 18 in 32 bits and pass.
  const uint64_t nameBytes = LoadLe32(payload + 12);
  if (!preImage || !image || length < nameBytes + kTransformationRecordHead + kTransformationRecordTail)
    return kResultOk;
  // A longer name than a node holds is decoded whole and cut on a character.
  const std::u16string decoded =
      DecodeText(kUtf8TextEncoding, payload + kTransformationRecordHead, static_cast<size_t>(nameBytes), nullptr);
  std::u16string name(WideCutAtCharacter(decoded, kTransformationNameLimit));
  Sketch* previous = nullptr;
  // The name lookup and AddCustomTransformation work on the current sketch, so the one being read
  // is made current until the end. A return added in between would have to restore the previous
  // one.
  SetCurrentSketch(state.sketch, &previous);
  // Runs after the switch so that the free number is sought among this page's own names.
  if (name.empty()) name = DefaultTransformationName(0);
  if (ValidateCustomTransformation(nullptr, preImage, image, kCheckRead, nullptr)) {
    CustomTransformation* node = CustomTransformation_New(preImage, image, name);
    // A node that could not be added belongs to no list and has to be freed here.
    if (node && !AddCustomTransformation(node)) CustomTransformation_Free(node);
  }
  SetCurrentSketch(previous);
  return kResultOk;
}

void InstallCustomTransformationRecords() {
  SetCustomTransformationRecordRoutines(&WriteCustomTransformations, &ReadCustomTransformation);
}

}  // namespace vgp
