#pragma once
// The pictures of a document file: the picture section written from the
// picture objects of every page and tool, and the scope that ends the
// picture list of one write or read however it ends.

#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// Records 1300 for the pictures of a sketch's objects not yet written.
int32_t WriteSketchPictures(StreamHandle handle, Sketch* sketch);

class PictureSaveScope {
 public:
  PictureSaveScope() = default;
  ~PictureSaveScope();
  PictureSaveScope(const PictureSaveScope&) = delete;
  PictureSaveScope& operator=(const PictureSaveScope&) = delete;
};

}  // namespace vgp
