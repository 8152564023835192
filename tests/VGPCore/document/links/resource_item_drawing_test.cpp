// Measuring and drawing resource browser items under fixed text metrics.

#include "VGPCore/document/links/resource_item_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/recording_port.h"

namespace vgp {
namespace {

// The text state of a list drawn on the port, in the port's default style.
TextDrawState On(GraphicsPort& port) {
  TextDrawState state;
  state.port = &port;
  return state;
}

// Icons of distinct sizes by kind that record where they were drawn.
class FakeIcons final : public ResourceItemIcons {
 public:
  FakeIcons() { InstallResourceItemIcons(this); }
  ~FakeIcons() override { InstallResourceItemIcons(nullptr); }
  void Size(int32_t kind, int32_t& width, int32_t& height) override {
    static constexpr int32_t kSizes[3][2] = {{16, 16}, {20, 12}, {0, 0}};
    width = kSizes[kind][0];
    height = kSizes[kind][1];
  }
  void Draw(int32_t kind, GraphicsPort&, int32_t x, int32_t y, double scale) override {
    char text[64];
    std::snprintf(text, sizeof text, "icon %d %d,%d x%.2f", kind, x, y, scale);
    drawn.emplace_back(text);
  }
  std::vector<std::string> drawn;
};

// Items of the given descriptions and link types (the locations do not matter).
ResourceCollection Collection(std::initializer_list<std::pair<std::u16string_view, int32_t>> items) {
  ResourceCollection collection;
  for (const auto& [text, type] : items) {
    collection.items.emplace_back();
    ResourceItem& item = collection.items.back();
    item.primaryDescription.assign(text.begin(), text.end());
    item.location.assign(1, u'x');
    item.linkType = type;
  }
  return collection;
}

TEST(ResourceItemDrawing, TheIconColumnFollowsTheWidestAndHighestIconInTheList) {
  FakeIcons icons;
  testing::RecordingPort port;  // 7 units a character; ascent 10, descent 3
  const struct {
    ResourceCollection collection;
    size_t index;
    int32_t width, height;
  } cases[] = {
      // A document (16 x 16) and a web page (20 x 12): column 20 + 8.
      {Collection({{u"abc", 8}, {u"page", 5}}), 0, 28 + 21, 16},
      {Collection({{u"abc", 8}, {u"page", 5}}), 1, 28 + 28, 16},
      // Web pages alone: column 28, the text is higher than the icon.
      {Collection({{u"ab", 5}}), 0, 28 + 14, 13},
      // A collection has no picture here: the column is the margin alone.
      {Collection({{u"ab", 9}}), 0, 8 + 14, 13},
      {Collection({{u"中文", 9}}), 0, 8 + 28, 13},
  };
  for (const auto& c : cases) {
    const ResourceItemSize size = MeasureResourceItem(c.collection, c.index, On(port));
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
  EXPECT_EQ(MeasureResourceItem(Collection({{u"a", 8}}), 5, On(port)).width, 0);  // no such item
}

TEST(ResourceItemDrawing, IconCentredInItsColumnAndTextOnTheMiddleBaseline) {
  FakeIcons icons;
  testing::RecordingPort port;
  const ResourceCollection collection = Collection({{u"abc", 8}, {u"page", 5}});
  DrawResourceItem(1, On(port), collection, Rect16{100, 40, 300, 60});
  // Column 28: the 20 x 12 icon at 100 + 4, 50 - 6; the baseline at 50 + (10 - 3) / 2.
  EXPECT_EQ(icons.drawn, std::vector<std::string>{"icon 1 104,44 x0.85"});
  std::vector<std::string> texts;
  for (const std::string& call : port.calls)
    if (call.rfind("text ", 0) == 0) texts.push_back(call);
  EXPECT_EQ(texts, std::vector<std::string>{"text 128,53 page"});
}

// Icons that count how often the list asks for their sizes.
class CountingIcons final : public ResourceItemIcons {
 public:
  CountingIcons() { InstallResourceItemIcons(this); }
  ~CountingIcons() override { InstallResourceItemIcons(nullptr); }
  void Size(int32_t, int32_t& width, int32_t& height) override {
    ++asked;
    width = 16;
    height = 16;
  }
  void Draw(int32_t, GraphicsPort&, int32_t, int32_t, double) override {}
  int asked = 0;
};

TEST(ResourceItemDrawing, TheColumnIsWorkedOutOncePerCollectionAndAgainWhenItsItemsChange) {
  CountingIcons icons;
  testing::RecordingPort port;
  ResourceCollection collection;
  for (int i = 0; i < 200; ++i) {
    collection.items.emplace_back();
    collection.items.back().primaryDescription = u"x";
    collection.items.back().location = u"x";
    collection.items.back().linkType = 8;
  }
  for (size_t i = 0; i < collection.items.size(); ++i) MeasureResourceItem(collection, i, On(port));
  // One kind in the list: its size asked once, not once a row.
  EXPECT_EQ(icons.asked, 1);
  collection.items.emplace_back();
  collection.items.back().location = u"x";
  collection.items.back().linkType = 9;
  EXPECT_EQ(MeasureResourceItem(collection, 0, On(port)).width, 16 + kResourceIconMargin + 7);
  EXPECT_EQ(icons.asked, 3);
}

TEST(ResourceItemDrawing, WithoutAPortNothingIsMeasuredOrDrawn) {
  const ResourceCollection collection = Collection({{u"abc", 8}});
  TextDrawState none;
  EXPECT_EQ(MeasureResourceItem(collection, 0, none).width, 0);
  DrawResourceItem(0, none, collection, Rect16{0, 0, 100, 20});  // must not reach for a port
}

TEST(ResourceItemDrawing, DescriptionsAreNotReadAsMarkup) {
  // Without installed icons there is no icon column at all.
  testing::RecordingPort port;
  const ResourceCollection collection = Collection({{u"<b>x</b>", 5}});
  DrawResourceItem(0, On(port), collection, Rect16{0, 0, 100, 20});
  std::vector<std::string> texts;
  for (const std::string& call : port.calls)
    if (call.rfind("text ", 0) == 0) texts.push_back(call);
  EXPECT_EQ(texts, std::vector<std::string>{"text 0,13 <b>x</b>"});
}

}  // namespace
}  // namespace vgp
