// Resource item icons from the built-in pictures.

#include "VGPCore/interaction/links/resource_item_icons.h"

#include <cstdint>

#include "VGPCore/document/links/resource_item_drawing.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/picture_layer.h"

namespace vgp {

namespace {

// Item kind 0 document, 1 other, 2 collection: the built-in pictures 0, 1, 2.
PictureData* IconOf(int32_t kind) { return kind >= 0 && kind <= 2 ? PictureRegistry_Get(kind) : nullptr; }

// Looks the picture up on each call and holds no state of its own; a kind outside 0 to 2 has no
// picture.
class BuiltInIcons final : public ResourceItemIcons {
 public:
  void Size(int32_t kind, int32_t& width, int32_t& height) override {
    // Without a picture the size is 0 by 0, so both outputs are set in either case.
    const PictureData* icon = IconOf(kind);
    width = icon ? icon->pixelWidth : 0;
    height = icon ? icon->pixelHeight : 0;
  }
  void Draw(int32_t kind, GraphicsPort& port, int32_t x, int32_t y, double scale) override {
    PictureData* icon = IconOf(kind);
    if (!icon || !icon->image) return;
    PictureTransform transform;
    // One scale serves both axes, which keeps the picture's proportions; x and y go in unscaled.
    transform.m[0] = scale;
    transform.m[2] = x;
    transform.m[4] = scale;
    transform.m[5] = y;
    port.PortDrawPicture(icon->image, transform, 1.0f);
  }
};

// The single instance is static because InstallResourceItemIcons is given its address, which must
// outlive the call.
BuiltInIcons& Icons() {
  static BuiltInIcons icons;
  return icons;
}

}  // namespace

void InstallBuiltInResourceItemIcons() { InstallResourceItemIcons(&Icons()); }
void RemoveBuiltInResourceItemIcons() { InstallResourceItemIcons(nullptr); }

}  // namespace vgp
