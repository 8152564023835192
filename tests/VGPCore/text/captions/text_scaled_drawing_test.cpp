// Texts and values printed: drawn at the output's place and measured on the
// output's port, with the screen's box and measures back afterwards.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "caption_sketch_fixture.h"
#include "platform/drawing/render_context.h"
#include "support/free_text.h"

namespace vgp::testing {
namespace {

// Draws texts and a value through their kind's drawScaled slot onto a second recording port and
// examines the calls it recorded. Print installs a render context holding the offset and scale,
// runs one drawing and hands back its calls. Because printer_ is separate from the measuring_
// port, a test can give the output other character widths and then check that the object's screen
// box, caption width and wrap width have not moved.
class TextScaledDrawingTest : public CaptionSketchTest {
 protected:
  GObj* Text(const char* caption, int16_t x, int16_t y) {
    TextBlockInit init;
    init.caption = CreateAsciiTextNode(nullptr, caption);
    init.hasPosition = true;
    init.x = x;
    init.y = y;
    GObj* text = CreateFreeText(init);
    if (text) KindDescriptorOf(text)->refreshLayout(text);
    return text;
  }
  // Draws the object scaled on a port of its own; the port's calls.
  std::vector<std::string> Print(GObj* object, int16_t dx, int16_t dy, double scale) {
    RenderContext context(&printer_);
    context.scaledOutput.offsetX = dx;
    context.scaledOutput.offsetY = dy;
    context.scaledOutput.scale = scale;
    context.scaledOutput.active = true;
    printer_.SetCurrentRenderContext(&context);
    // Calls from an earlier print are dropped, so the returned list belongs to this drawing alone.
    printer_.calls.clear();
    KindDescriptorOf(object)->drawScaled(object, &printer_);
    // The context is a local object, so the port must let go of it before the function returns or
    // it would keep a dangling pointer.
    printer_.SetCurrentRenderContext(nullptr);
    return printer_.calls;
  }
  static std::string TextCall(const std::vector<std::string>& calls) {
    // Returns the first recorded text call, in the form "text x,y characters", or a marker when
    // nothing was drawn as text.
    for (const std::string& c : calls)
      if (c.rfind("text ", 0) == 0) return c;
    return "<none>";
  }
  RecordingPort printer_;
};

TEST_F(TextScaledDrawingTest, ATextIsDrawnAtTheOutputsPlaceAndKeepsItsScreenBox) {
  GObj* text = Text("abc", 100, 50);
  ASSERT_NE(text, nullptr);
  const Rect16 screen = text->bounds;
  // The baseline: the top, the margin and the ascent the port measures.
  const int ascent = printer_.metrics.ascent;
  struct Case {
    int16_t dx, dy;
    double scale;
  };
  for (const Case c : {Case{0, 0, 1}, Case{10, -20, 2}, Case{-100, -50, 3}}) {
    SCOPED_TRACE(c.scale);
    const std::string call = TextCall(Print(text, c.dx, c.dy, c.scale));
    // The offset is added before scaling: a left edge of 100 with an offset of 10 at scale 2 lands
    // at 220. The margins and the ascent are added afterwards, unscaled.
    const int left = static_cast<int>((screen.left + c.dx) * c.scale);
    const int top = static_cast<int>((screen.top + c.dy) * c.scale);
    EXPECT_EQ(call, "text " + std::to_string(left + kTextMarginX) + "," + std::to_string(top + kTextMarginY + ascent) +
                        " abc");
    EXPECT_EQ(text->bounds, screen);
    // Measured on the printer through a copy: the screen's layout stands.
    EXPECT_EQ(TextObjectOf(text)->caption->dirty, kMfsClean);
    EXPECT_EQ(TextObjectOf(text)->caption->width, 3 * measuring_.charWidth);
  }
}

TEST_F(TextScaledDrawingTest, APrinterThatSetsTypeWiderLeavesTheScreenLayoutAlone) {
  GObj* text = Text("abcd", 10, 10);
  ASSERT_NE(text, nullptr);
  const Rect16 screen = text->bounds;
  // With the printer's characters three times as wide, a layout measured on the printer and left
  // in the caption would show up as a changed width.
  printer_.charWidth = 3 * measuring_.charWidth;
  const std::string call = TextCall(Print(text, 0, 0, 1));
  EXPECT_NE(call, "<none>");
  EXPECT_EQ(TextObjectOf(text)->caption->width, 4 * measuring_.charWidth);
  EXPECT_EQ(TextObjectOf(text)->caption->dirty, kMfsClean);
  EXPECT_EQ(text->bounds, screen);
}

// A wrapped text keeps its lines on screen whatever scale it was printed at,
// and the printout breaks its lines where the screen does.
TEST_F(TextScaledDrawingTest, AWrappedTextKeepsItsLinesAndPrintsThemAtEveryScale) {
  GObj* text = Text("aaa bbb ccc ddd eee fff", 10, 10);
  ASSERT_NE(text, nullptr);
  // Eight characters hold two words and the space between them, seven in all, but not a third
  // word, so the six words need three lines. The layout must be refreshed afterwards for the rows
  // to exist.
  ASSERT_TRUE(SetTextWrapWidth(&TextObjectOf(text)->caption, 1, 8 * measuring_.charWidth));
  KindDescriptorOf(text)->refreshLayout(text);
  const auto lines = [&] {
    int n = 0;
    // The column is looked up again at each call, so the count reflects the caption as it stands
    // after a print.
    for (const MfsNode* row = FindColumnNode(TextObjectOf(text)->caption)->firstChild; row; row = row->next) ++n;
    return n;
  };
  const int shown = lines();
  ASSERT_GE(shown, 3);
  const Rect16 screen = text->bounds;
  // The scale goes up and then down again, so anything left over from a larger printout would
  // affect the next pass.
  for (const int scale : {1, 3, 2}) {
    SCOPED_TRACE(scale);
    // The printer sets type at its scale.
    printer_.charWidth = scale * measuring_.charWidth;
    std::set<std::string> baselines;
    for (const std::string& c : Print(text, 0, 0, scale)) {
      // Takes the y between the comma and the next space: "text 14,33 aaa" yields "33". The set
      // counts a line once even if it is drawn in several calls.
      if (c.rfind("text ", 0) == 0) baselines.insert(c.substr(c.find(',') + 1, c.find(' ', 5) - c.find(',') - 1));
    }
    EXPECT_EQ(static_cast<int>(baselines.size()), shown);
    EXPECT_EQ(lines(), shown);
    EXPECT_EQ(text->bounds, screen);
    // The stored wrap width stays in screen units and is not left multiplied by the print scale.
    EXPECT_EQ(FindColumnNode(TextObjectOf(text)->caption)->wrapWidth, 8 * measuring_.charWidth);
  }
}

TEST_F(TextScaledDrawingTest, ValuesArePrintedThroughTheSameSlot) {
  GObj* t = FreeValue({token::kDigit0 + 4});
  ASSERT_NE(t, nullptr);
  // The empty box gives only the place; the refresh that follows lays out the caption and sets the
  // extent.
  t->bounds = Rect16{30, 40, 30, 40};
  GObj_RefreshLayout(t);
  const Rect16 screen = t->bounds;
  ASSERT_NE(KindDescriptorOf(t)->drawScaled, nullptr);
  const std::vector<std::string> calls = Print(t, 0, 0, 2);
  const std::string call = TextCall(calls);
  ASSERT_NE(call, "<none>");
  // Skipping the five characters of "text " leaves the x first, and stoi stops at the comma.
  const int x = std::stoi(call.substr(5));
  // At scale 2 without an offset, a left edge of 30 gives 60 plus the unscaled caption margin.
  EXPECT_EQ(x, 2 * screen.left + kValueCaptionMargin);
  EXPECT_EQ(t->bounds, screen);
}

}  // namespace
}  // namespace vgp::testing
