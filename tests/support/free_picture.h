#pragma once
// A free picture object (row 0) made the way a test needs one: showing a
// picture-table entry and placed by a transform, without going through the
// insertion command.

#include <algorithm>
#include <cstdint>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"

namespace vgp::testing {

// Shows the entry (taking one reference of it), sized like the entry or, for
// an entry the table does not hold, width x height; placed by the transform
// {a, b, c, d, e, f} when one is given, and then defined by its geometry when
// asked. Null when the object cannot be made.
inline GObj* CreateFreePicture(int32_t handle, const double* transform = nullptr, int16_t width = 0, int16_t height = 0,
                               bool definedByGeometry = false) {
  const PictureData* data = handle != 0 ? PictureTable_Get(handle) : nullptr;
  PictureCreation creation;
  creation.displayWidth = creation.pixelWidth = data ? static_cast<int16_t>(data->pixelWidth) : width;
  creation.displayHeight = creation.pixelHeight = data ? static_cast<int16_t>(data->pixelHeight) : height;
  GObj prototype{};
  prototype.kind = kPictureKind;
  prototype.genus = kPictureGenus;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* object = CreateObject(prototype, &creation, 0, 0, nullptr, true, false, &flags, false);
  if (!object) return nullptr;
  PictureObject* picture = PictureOf(object);
  if (handle != 0) Picture_TakeHandle(picture, handle);
  if (transform) {
    std::copy(transform, transform + 6, picture->transform);
    const bool placed = Picture_RefreshGeometry(picture);
    if (definedByGeometry) object->defined = placed ? 1 : 0;
  }
  return object;
}

}  // namespace vgp::testing
