// The baselines two texts line up by: one-line texts by their running text,
// a text beside a caption of several lines by the middle of its letters.

#include "VGPCore/text/captions/text_baseline.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "caption_sketch_fixture.h"
#include "support/free_text.h"

namespace vgp::testing {
namespace {

// Creates free texts of one or several lines, lays them out and checks the two baselines that
// Text_BaselinePair writes to its output arguments. The expected numbers are built from a text's
// top, the margin and an ascent, taken from the measuring port for running text and from the
// caption itself for a column. Layout has to come first, because a dirty caption makes the call
// return false.
class TextBaselineTest : public CaptionSketchTest {
 protected:
  GObj* Text(std::initializer_list<const char*> lines, int16_t top) {
    MfsNode* caption = nullptr;
    if (lines.size() == 1) {
      caption = CreateAsciiTextNode(nullptr, *lines.begin());
    } else {
      // Several lines become a column with one row per line, while a single line stays a bare text
      // node; the two shapes lead to the different baseline rules tested below.
      caption = CreateMfsNode(kMfsColumn, nullptr, 0);
      for (const char* line : lines) CreateAsciiTextNode(CreateMfsNode(kMfsRow, caption, 0), line);
    }
    TextBlockInit init;
    init.caption = caption;
    init.hasPosition = true;
    init.x = 10;
    init.y = top;
    GObj* text = CreateFreeText(init);
    if (text) KindDescriptorOf(text)->refreshLayout(text);
    return text;
  }
};

TEST_F(TextBaselineTest, OneLineTextsLineUpByTheirRunningText) {
  GObj* a = Text({"first"}, 20);
  GObj* b = Text({"second"}, 70);
  ASSERT_TRUE(a && b);
  const int ascent = measuring_.metrics.ascent;
  int32_t ya = 0, yb = 0;
  ASSERT_TRUE(Text_BaselinePair(a, b, ya, yb));
  EXPECT_EQ(ya, 20 + ascent + kTextMarginY);
  EXPECT_EQ(yb, 70 + ascent + kTextMarginY);
}

TEST_F(TextBaselineTest, RunningTextBesideSeveralLinesCountsFromTheMiddleOfItsLetters) {
  GObj* line = Text({"one"}, 20);
  GObj* lines = Text({"two", "lines"}, 70);
  ASSERT_TRUE(line && lines);
  const int ascent = measuring_.metrics.ascent;
  // A column's ascent is read from its laid-out caption, since it need not equal the ascent of one
  // line of type.
  const int32_t columnBaseline = 70 + TextObjectOf(lines)->caption->ascent + kTextMarginY;
  int32_t ya = 0, yb = 0;
  ASSERT_TRUE(Text_BaselinePair(line, lines, ya, yb));
  // Half the ascent is taken off in whole numbers, so an ascent of 9 moves the baseline up by 4.
  EXPECT_EQ(ya, 20 + ascent + kTextMarginY - ascent / 2);
  EXPECT_EQ(yb, columnBaseline);
  // Either way round.
  ASSERT_TRUE(Text_BaselinePair(lines, line, ya, yb));
  EXPECT_EQ(ya, columnBaseline);
  EXPECT_EQ(yb, 20 + ascent + kTextMarginY - ascent / 2);
}

TEST_F(TextBaselineTest, ACaptionWaitingForItsLayoutHasNoBaselineYet) {
  GObj* a = Text({"first"}, 20);
  GObj* b = Text({"second"}, 70);
  ASSERT_TRUE(a && b);
  // Only the second caption is made dirty: one pending layout is enough to refuse the pair.
  MarkMfsTreeDirty(TextObjectOf(b)->caption);
  int32_t ya = -1, yb = -1;
  EXPECT_FALSE(Text_BaselinePair(a, b, ya, yb));
  EXPECT_FALSE(Text_BaselinePair(a, nullptr, ya, yb));
}

}  // namespace
}  // namespace vgp::testing
