// Measuring and drawing a resource browser item through the styled-text engine.

#include "VGPCore/document/links/resource_item_drawing.h"

#include <algorithm>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {
namespace {

// Shared by measuring and drawing and not owned, so the installed object must outlive its use
// here.
ResourceItemIcons* g_icons = nullptr;

struct IconColumn {
  int32_t width = 0;
  int32_t height = 0;
};

// There are only three kinds, so the loop ends once each has been measured. Icons 32 and 24 wide
// give 32 + 8 = 40. The caller must have checked that icons are installed.
IconColumn MeasureColumn(const ResourceCollection& collection) {
  IconColumn column;
  bool seen[3] = {false, false, false};
  int kinds = 0;
  for (size_t i = 0; i < collection.items.size() && kinds < 3; ++i) {
    const int32_t kind = ResourceItem_Kind(collection, i);
    if (kind < 0 || kind > 2 || seen[kind]) continue;
    seen[kind] = true;
    ++kinds;
    int32_t width = 0;
    int32_t height = 0;
    g_icons->Size(kind, width, height);
    column.width = std::max(column.width, width);
    column.height = std::max(column.height, height);
  }
  column.width += kResourceIconMargin;
  return column;
}

// Kept in the collection: a list measures and draws its rows one by one, and
// the column depends on all of them.
IconColumn ColumnOf(const ResourceCollection& collection) {
  if (!g_icons) return IconColumn{};
  ResourceIconColumnCache& cache = collection.iconColumn;
  // The cache holds for one item count and one icon set. Loading a collection resets the count to
  // SIZE_MAX; a change of item kinds that keeps the count would not be noticed.
  if (cache.count != collection.items.size() || cache.icons != g_icons) {
    const IconColumn column = MeasureColumn(collection);
    cache = {collection.items.size(), g_icons, column.width, column.height};
  }
  return IconColumn{cache.width, cache.height};
}

// The primary description laid out as one plain text node; null when memory
// runs out.
MfsNode* LaidOutText(const ResourceCollection& collection, size_t index, const TextDrawState& state) {
  MfsNode* text = CreateTextNode(nullptr, collection.items[index].primaryDescription);
  if (text) LayoutMfsTree(text, state);
  return text;
}

}  // namespace

void InstallResourceItemIcons(ResourceItemIcons* icons) { g_icons = icons; }

ResourceItemSize MeasureResourceItem(const ResourceCollection& collection, size_t index, const TextDrawState& base) {
  ResourceItemSize size;
  // An index outside the items or a state without a port measures 0 x 0.
  if (index >= collection.items.size() || !base.port) return size;
  const IconColumn column = ColumnOf(collection);
  MfsNode* text = LaidOutText(collection, index, base);
  size.width = column.width;
  size.height = column.height;
  // Without a text node the row still gets the size of the icon column.
  if (text) {
    size.width += text->width;
    size.height = std::max(size.height, text->ascent + text->descent);
    FreeMfsNode(text);
  }
  return size;
}

void DrawResourceItem(size_t index, const TextDrawState& base, const ResourceCollection& collection,
                      const Rect16& item) {
  if (index >= collection.items.size() || !base.port) return;
  GraphicsPort& port = *base.port;
  const IconColumn column = ColumnOf(collection);
  const int32_t middle = (item.top + item.bottom) / 2;
  if (g_icons) {
    const int32_t kind = ResourceItem_Kind(collection, index);
    int32_t width = 0;
    int32_t height = 0;
    g_icons->Size(kind, width, height);
    if (width > 0 && height > 0) {
      // The position comes from the unscaled size: a 32 wide icon in a 40 wide column starts 4
      // from the left edge.
      g_icons->Draw(kind, port, item.left + (column.width - width) / 2, middle - height / 2, kResourceIconScale);
    }
  }
  // A copy, since the pen is moved below and the caller's state must stay as it was.
  TextDrawState state = base;
  MfsNode* text = LaidOutText(collection, index, state);
  if (!text) return;
  state.penX = MovePen(item.left, column.width);
  // Centres the text about the middle of the row: with middle 20, ascent 12 and descent 4 the pen
  // is at 24, and the text reaches from 12 to 28.
  state.penY = static_cast<int16_t>(middle + (text->ascent - text->descent) / 2);
  DrawMfsTree(text, state, nullptr);
  FreeMfsNode(text);
}

}  // namespace vgp
