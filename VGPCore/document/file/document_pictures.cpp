// Writing the picture section of a document and ending its picture list.

#include "VGPCore/document/file/document_pictures.h"

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/pictures/picture_store.h"

namespace vgp {

int32_t WriteSketchPictures(StreamHandle handle, Sketch* sketch) {
  if (!sketch) return kResultOk;
  int32_t result = kResultOk;
  for (GObj* object = sketch->firstObject; object; object = object->nextInOrder) {
    result = CombineResults(result, Picture_WriteData(object, handle));
    if (IsFailure(result)) break;
  }
  return result;
}

PictureSaveScope::~PictureSaveScope() { PictureTable_EndSave(); }

}  // namespace vgp
