// Sampled copies of texts: each sample owns a copy of the caption, is hit and
// met by its box while defined, and lends its caption and box to the text for
// drawing; clearing and freeing leave no caption behind.

#include "VGPCore/kinds/texts/text_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "support/free_text.h"

namespace vgp::testing {
namespace {

// Takes samples of a live text while its caption, box and defined flag change, then checks that
// the samples keep what they saw. The fixture builds a text with its own caption node and compares
// the number of live nodes before and after a test, so a caption lost while packing, replacing or
// clearing shows up as a leak. Tests that pack samples therefore clear them at the end. Hit tests
// and drawing then read the samples, and drawing must leave the text as it found it.
class TextShapeTest : public KindSketchTest {
 protected:
  void SetUp() override {
    KindSketchTest::SetUp();
    RegisterTextKind();
    // The baseline is taken after the base setup and the registration, so nodes they leave alive
    // are not counted as leaks.
    nodes_ = detail::MfsLiveNodeCount();
  }
  void TearDown() override {
    // The base teardown runs first, because the text's own caption must also be gone by the time
    // the nodes are counted.
    KindSketchTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), nodes_ + 0) << "captions leaked";
  }
  GObj* Text(const char* caption, Rect16 box) {
    TextBlockInit init;
    init.caption = CreateAsciiTextNode(nullptr, caption);
    init.hasPosition = true;
    init.x = box.left;
    init.y = box.top;
    GObj* text = CreateFreeText(init);
    if (!text) return nullptr;
    // Box and flag are set by hand after creation, so the tests work with exact numbers instead of
    // a measured size.
    text->bounds = box;
    text->defined = 1;
    return text;
  }
  static void SetCaption(GObj* text, const char* caption) {
    // The old node is freed before it is replaced, so a sample that merely pointed at it would
    // dangle; samples pass only by holding copies.
    FreeMfsNode(TextObjectOf(text)->caption);
    TextObjectOf(text)->caption = CreateAsciiTextNode(nullptr, caption);
  }
  static std::string Plain(const MfsNode* node) { return node ? PrintMfsPlainText(node, kMfsPrintPlain) : "<none>"; }

  long nodes_ = 0;
};

TEST_F(TextShapeTest, ASampleIsDescribedByItsOwnLayout) {
  const SampleDescription d = TextShape_DescribeSample();
  EXPECT_EQ(d.size, sizeof(TextSample));
  EXPECT_EQ(d.alignment, alignof(TextSample));
}

TEST_F(TextShapeTest, EachSampleOwnsTheCaptionTheTextShowedAtItsMoment) {
  GObj* text = Text("x = 1", {10, 10, 50, 30});
  ASSERT_NE(text, nullptr);
  // Samples start value-initialised, because packing replaces whatever caption a sample already
  // holds.
  std::vector<TextSample> samples(3, TextSample{});
  ASSERT_TRUE(TextShape_PackSample(samples[0], text));
  SetCaption(text, "x = 2");
  text->bounds = {60, 10, 100, 30};
  ASSERT_TRUE(TextShape_PackSample(samples[1], text));
  // An undefined text still packs successfully; the sample just records defined as 0.
  text->defined = 0;
  ASSERT_TRUE(TextShape_PackSample(samples[2], text));
  EXPECT_EQ(Plain(samples[0].caption), "x = 1");
  EXPECT_EQ(Plain(samples[1].caption), "x = 2");
  EXPECT_NE(samples[1].caption, TextObjectOf(text)->caption);
  EXPECT_EQ(samples[1].bounds, (Rect16{60, 10, 100, 30}));
  EXPECT_EQ(samples[2].defined, 0);
  // Packing again replaces the caption without leaking the old one.
  text->defined = 1;
  SetCaption(text, "x = 3");
  ASSERT_TRUE(TextShape_PackSample(samples[0], text));
  EXPECT_EQ(Plain(samples[0].caption), "x = 3");
  TextShape_ClearSamples(samples.data(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(samples[i].caption, nullptr);
    EXPECT_EQ(samples[i].defined, 0);
  }
}

TEST_F(TextShapeTest, DefinedSamplesAreHitAndMetByTheirBoxes) {
  GObj* text = Text("a", {10, 10, 20, 20});
  ASSERT_NE(text, nullptr);
  std::vector<TextSample> samples(2, TextSample{});
  ASSERT_TRUE(TextShape_PackSample(samples[0], text));
  // The second sample has a box of its own but is undefined, so (45, 15) lies inside that box and
  // still misses.
  text->bounds = {40, 10, 50, 20};
  text->defined = 0;
  ASSERT_TRUE(TextShape_PackSample(samples[1], text));
  struct Case {
    SketchPoint at;
    bool hit;
  };
  // Edges belong to the box: (20, 20) is its far corner and hits, while (21, 15) is one unit past
  // the right edge.
  const Case cases[] = {{{10, 10}, true}, {{20, 20}, true}, {{21, 15}, false}, {{45, 15}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextShape_HitTestSamples(c.at, samples.data(), samples.size()), c.hit) << c.at.x << "," << c.at.y;
  }
  // The rectangle shares just the corner (20, 20) with the first box, and that is enough to meet
  // it. The next one covers only the undefined sample's box.
  EXPECT_TRUE(TextShape_SamplesIntersectRect({20, 20, 30, 30}, samples.data(), samples.size()));
  EXPECT_FALSE(TextShape_SamplesIntersectRect({35, 0, 60, 30}, samples.data(), samples.size()));
  TextShape_ClearSamples(samples.data(), samples.size());
}

TEST_F(TextShapeTest, DrawingLendsEachDefinedSampleToTheText) {
  GObj* text = Text("a", {10, 10, 20, 20});
  ASSERT_NE(text, nullptr);
  std::vector<TextSample> samples(3, TextSample{});
  for (int i = 0; i < 3; ++i) {
    SetCaption(text, std::to_string(i).c_str());
    // Lefts are 0, 10 and 20, and sample 1 is undefined, so the visit should report "0@0" and
    // "2@20" in that order.
    text->bounds = {static_cast<int16_t>(10 * i), 0, static_cast<int16_t>(10 * i + 5), 5};
    text->defined = i != 1;
    ASSERT_TRUE(TextShape_PackSample(samples[static_cast<size_t>(i)], text));
  }
  // The text gets a caption and box unlike any sample's, so the checks after the visit can tell
  // whether both were put back.
  SetCaption(text, "own");
  text->bounds = {100, 100, 120, 110};
  std::vector<std::string> seen;
  TextShape_VisitSamples(
      text, samples.data(), samples.size(),
      [](GObj* t, void* data) {
        // The callback reads from the text, not from the sample, which proves that caption and box
        // were lent for the call.
        static_cast<std::vector<std::string>*>(data)->push_back(Plain(TextObjectOf(t)->caption) + "@" +
                                                                std::to_string(t->bounds.left));
      },
      &seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"0@0", "2@20"}));
  EXPECT_EQ(Plain(TextObjectOf(text)->caption), "own");
  EXPECT_EQ(text->bounds, (Rect16{100, 100, 120, 110}));
  TextShape_ClearSamples(samples.data(), samples.size());
}

// What the text's layout routine was given while a sample was taken.
struct LaidOut {
  const MfsNode* caption = nullptr;
  bool dirty = false;
};
// The layout routine below captures nothing, so it reports what it saw through this global.
LaidOut g_laidOut;

TEST_F(TextShapeTest, ASamplesCaptionIsLaidOutAsTheTextsOwnAndTheTextKeepsItsCaptionAndBox) {
  GObj* text = Text("x = 1", {10, 10, 50, 30});
  ASSERT_NE(text, nullptr);
  const int32_t appearance = ObjectAppearanceClass(text);
  SetCaptionLayoutRoutine(appearance, [](GObj* object) {
    g_laidOut = {TextObjectOf(object)->caption, TextObjectOf(object)->caption->dirty != kMfsClean};
    // 999 is a marker: if this box leaked into the text or the sample, their right edge would no
    // longer be 50.
    object->bounds.right = 999;  // a layout sizes the box
  });
  g_laidOut = {};
  MfsNode* const own = TextObjectOf(text)->caption;
  std::vector<TextSample> samples(1, TextSample{});
  ASSERT_TRUE(TextShape_PackSample(samples[0], text));
  // The routine is registered for the appearance class, not for this one text, so it is taken off
  // again once the sample is packed.
  SetCaptionLayoutRoutine(appearance, nullptr);
  // The routine measured the sample's copy, marked for a fresh layout, and
  // not the text's own caption.
  EXPECT_EQ(g_laidOut.caption, samples[0].caption);
  EXPECT_NE(g_laidOut.caption, own);
  EXPECT_TRUE(g_laidOut.dirty);
  EXPECT_EQ(TextObjectOf(text)->caption, own);
  EXPECT_EQ(text->bounds, (Rect16{10, 10, 50, 30}));
  EXPECT_EQ(samples[0].bounds, (Rect16{10, 10, 50, 30}));
  TextShape_ClearSamples(samples.data(), samples.size());
}

}  // namespace
}  // namespace vgp::testing
