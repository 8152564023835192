#pragma once
// The resource browser's items as an owner-drawn list shows them: an icon by
// the item's kind in a column as wide as the widest icon in the list, then
// the primary description as plain styled text (no markup is read from it).

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/document/links/resource_collection.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// The icons of the three item kinds (0 document, 1 other, 2 collection),
// pictures of the program that the platform installs.
class ResourceItemIcons {
 public:
  virtual ~ResourceItemIcons() = default;
  // The icon's unscaled size; 0 x 0 for a kind without a picture.
  virtual void Size(int32_t kind, int32_t& width, int32_t& height) = 0;
  // Draws the icon with its top left corner at x, y, scaled.
  virtual void Draw(int32_t kind, GraphicsPort& port, int32_t x, int32_t y, double scale) = 0;
};
// Installs the icons (not owned); null: no icons and no icon column.
void InstallResourceItemIcons(ResourceItemIcons* icons);

// Icons are drawn somewhat smaller than the column they are centred in.
inline constexpr double kResourceIconScale = 0.85;
inline constexpr int32_t kResourceIconMargin = 8;

struct ResourceItemSize {
  int32_t width = 0;
  int32_t height = 0;
};

// In the font and size of the text state (a list's own), on its port.
ResourceItemSize MeasureResourceItem(const ResourceCollection& collection, size_t index, const TextDrawState& text);
void DrawResourceItem(size_t index, const TextDrawState& text, const ResourceCollection& collection,
                      const Rect16& item);

}  // namespace vgp
