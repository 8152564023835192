// Writing texts with references into older documents.

#include "VGPCore/kinds/texts/text_write_hook.h"

#include <unordered_map>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {
namespace {

// Version-4 documents can quote only kinds of this creation flag.
constexpr uint32_t kQuotableKind = 4;
// Compared inclusively: file versions up to and including 4 are subject to the check on quoted
// kinds, later ones write the text as it is.
constexpr int32_t kLastFormatWithoutAllQuotes = 4;
constexpr int32_t kCaptionGenus = 19;

// Holds exactly the three header fields that phase 0 overwrites; a further field changed there
// needs a place here too.
struct Parked {
  ListHandle parents = 0;
  int32_t constraint = 0;
  int32_t genus = 0;
};

// The texts standing as plain captions while their records are written.
std::unordered_map<const GObj*, Parked>& ParkedTexts() {
  // One map for the whole process, keyed by object address. An entry lives from phase 0 to the
  // following non-zero phase, so the object must stay at its address in between.
  static std::unordered_map<const GObj*, Parked> parked;
  return parked;
}

bool QuotesUnquotableKind(const GObj* text) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(text, &count);
  for (size_t i = 0; i < count; ++i) {
    // One such parent is enough, and a parent without a kind descriptor counts as unquotable.
    const ClassDescriptor* kind = KindDescriptorOf(parents[i]);
    if (!kind || !(kind->creationFlags & kQuotableKind)) return true;
  }
  return false;
}

}  // namespace

int32_t Text_WriteHook(GObj* object, int32_t phase) {
  if (!object) return kResultOk;
  auto& parked = ParkedTexts();
  if (phase != 0) {
    const auto at = parked.find(object);
    // A text that was not parked, or has already been restored, is left alone, so a further
    // closing phase does nothing.
    if (at == parked.end()) return kResultOk;
    object->parents = at->second.parents;
    object->constraint = at->second.constraint;
    object->genus = at->second.genus;
    parked.erase(at);
    return kResultOk;
  }
  const FormatDescriptor* format = RecordWriteFormat();
  if (object->constraint != kTextRow || !format || format->fileVersion > kLastFormatWithoutAllQuotes ||
      !QuotesUnquotableKind(object)) {
    return kResultOk;
  }
  // Saved before the fields are overwritten. The parent list is only detached from the object, and
  // its handle waits here to be put back.
  parked[object] = Parked{object->parents, object->constraint, object->genus};
  object->parents = 0;
  object->constraint = kFreeRow;
  object->genus = kCaptionGenus;
  return kResultValueChanged;
}

}  // namespace vgp
