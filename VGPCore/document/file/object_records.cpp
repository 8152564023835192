// Writing and reading the records of one object of a sketch stream.

#include "VGPCore/document/file/object_records.h"

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

int32_t WriteObjectRecords(ObjectRecordContext& context, GObj* object, int32_t styleIndex) {
  (void)styleIndex;
  if (!object || context.stream == 0) return kResultInternal;
  return kResultNotSaveable;
}

int32_t ReadObjectRecords(ObjectRecordContext& context, uint32_t number) {
  if (context.stream == 0 || number == 0 || number >= context.objects.size()) return kResultDamaged;
  return kResultDamaged;
}

}  // namespace vgp
