// Labels of real objects measured on a recording port, placed, drawn by the sketch's drawing pass, hit-tested and laid
// out again on rename and restyle.

#include <gtest/gtest.h>

#include <algorithm>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"

namespace vgp::testing {
namespace {

// Measures, places, draws and hit-tests the labels of real points, using recording ports whose
// fixed character sizes make each coordinate predictable. Naming a point lays its label out
// through the measuring port, while drawing goes to a separate port whose logged calls are
// searched as text. The measuring callback captures nothing, so it reaches the running fixture's
// port through this pointer, which SetUp fills in. Port metrics and preferences therefore have to
// be set before the call that lays a label out.
RecordingPort* g_measuring = nullptr;

class ObjectLabelsTest : public RealKindsTest {
 protected:
  // The node count is taken before the base set-up and compared after the base tear-down, so label
  // trees freed together with the sketch don't count as leaks.
  void SetUp() override {
    nodes_ = detail::MfsLiveNodeCount();
    RealKindsTest::SetUp();
    // The kinds' own answers: labels measure through the captions.
    InstallKindObjectServices();
    g_measuring = &measuring_;
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(g_measuring); }, nullptr});
    RegisterObjectCaptions();
    // Turns italic labels on for each test; two tests below set it to 0 midway.
    GetCurrentPreferences()->textOptions[3] = 1;
  }
  void TearDown() override {
    UnregisterObjectCaptions();
    // Empties the source while measuring_ still exists, because the fixture's members are
    // destroyed only after TearDown.
    SetMeasuringPortSource({});
    RealKindsTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), nodes_) << "label trees leaked";
  }

  // Returns a point whose label is already named, shown and measured, so later changes to the
  // measuring port don't show until something lays the label out again.
  GObj* NamedPoint(double x, double y, std::u16string_view name) {
    GObj* point = FreePoint(x, y);
    SetUserLabel(point, name, true);
    ShowObjectLabel(point, true, nullptr, true);
    return point;
  }
  // ASSERT macros can't be used in a function that returns a value, so a failure is recorded here
  // and the rectangle returned is whatever the call left.
  static Rect16 LabelRect(GObj* o) {
    Rect16 rect{};
    EXPECT_TRUE(GetLabelRect(o, rect));
    return rect;
  }
  // Keeps the logged order, so a test can look at the text drawn right after another.
  std::vector<std::string> TextCalls(const RecordingPort& port) const {
    std::vector<std::string> out;
    for (const auto& c : port.calls)
      if (c.rfind("text ", 0) == 0) out.push_back(c);
    return out;
  }

  RecordingPort measuring_;
  long nodes_ = 0;
};

TEST_F(ObjectLabelsTest, ALabelIsMeasuredThroughThePortsTextMetrics) {
  GObj* a = NamedPoint(100, 100, u"AB");
  // Two characters of 7 units; ascent 10 and descent 3.
  EXPECT_EQ(a->labelWidth, 14);
  EXPECT_EQ(a->labelHeight, 13);
  measuring_.charWidth = 5;
  // Height is ascent plus descent, 12 + 4 = 16; the third metric adds nothing to it.
  measuring_.metrics = PortFontMetrics{12, 4, 2};
  SetUserLabel(a, u"ABC", true);
  EXPECT_EQ(a->labelWidth, 15);
  EXPECT_EQ(a->labelHeight, 16);
}

// The default offset puts the corner 8 right of and 5 below the point, at (108, 105). One
// character of 7 by 13 then ends at (115, 118). Hit tests include that far corner, and x = 116 is
// the first miss.
TEST_F(ObjectLabelsTest, AFreePointsLabelSitsToTheLowerRightAndAnswersHitTests) {
  GObj* a = NamedPoint(100, 100, u"A");
  EXPECT_EQ(a->label.anchorOffset, kDefaultLabelOffset);
  const Rect16 rect = LabelRect(a);
  EXPECT_EQ(rect.left, 108);
  EXPECT_EQ(rect.top, 105);
  EXPECT_EQ(rect.right - rect.left, 7);
  EXPECT_EQ(rect.bottom - rect.top, 13);
  EXPECT_TRUE(HitTestLabel(a, SketchPoint{108, 105}));
  EXPECT_TRUE(HitTestLabel(a, SketchPoint{115, 118}));
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{116, 110}));
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{100, 100}));
  // A hidden label answers no hit, even at a position inside its old rectangle.
  ShowObjectLabel(a, false, nullptr, true);
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{110, 110}));
}

TEST_F(ObjectLabelsTest, TheDrawingPassDrawsEachShownLabelAtItsPlace) {
  NamedPoint(100, 100, u"A");
  GObj* hidden = NamedPoint(200, 50, u"H");
  ShowObjectLabel(hidden, false, nullptr, true);
  GObj* b = NamedPoint(40, 60, u"P[1]");
  RecordingPort port;
  RecordingRenderContext context(&port);
  DrawSketch(context, Rect16{0, 0, 400, 300}, kDrawPassScreen, nullptr);
  const std::vector<std::string> texts = TextCalls(port);
  // The label's top-left corner plus the ascent gives the baseline.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "text 108,115 A"), texts.end());
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.ends_with(" H"); }), 0);
  // A subscript is drawn lower than its base, right after it.
  const Rect16 rect = LabelRect(b);
  // The point at y = 60 puts the label's top at 65, and the ascent of 10 gives the baseline 75.
  auto base = std::find(texts.begin(), texts.end(), "text " + std::to_string(rect.left) + ",75 P");
  ASSERT_NE(base, texts.end());
  ASSERT_NE(base + 1, texts.end());
  int x = 0;
  int y = 0;
  ASSERT_EQ(std::sscanf((base + 1)->c_str(), "text %d,%d 1", &x, &y), 2) << *(base + 1);
  // The subscript starts one character width, 7, after the base.
  EXPECT_EQ(x, rect.left + 7);
  EXPECT_GT(y, 75);
  // The subscript hangs below the base line: the label is taller than one line.
  EXPECT_EQ(b->labelWidth, 14);
  EXPECT_GT(b->labelHeight, 13);
}

// One letter covers x from 108 to 115, so 125 misses; four letters are 28 wide and reach 136, so
// the same position hits.
TEST_F(ObjectLabelsTest, ARenameLaysTheLabelOutAgain) {
  GObj* a = NamedPoint(100, 100, u"A");
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{125, 110}));
  SetUserLabel(a, u"ABCD", true);
  EXPECT_EQ(a->labelWidth, 28);
  EXPECT_TRUE(HitTestLabel(a, SketchPoint{125, 110}));
  RecordingPort port;
  RecordingRenderContext context(&port);
  DrawSketch(context, Rect16{0, 0, 400, 300}, kDrawPassScreen, nullptr);
  const std::vector<std::string> texts = TextCalls(port);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "text 108,115 ABCD"), texts.end());
}

TEST_F(ObjectLabelsTest, AStyleChangeLaysTheLabelOutAgain) {
  GObj* a = NamedPoint(100, 100, u"AB");
  ASSERT_EQ(a->labelWidth, 14);
  // The laid-out tree keeps its size until something asks for a new layout.
  measuring_.charWidth = 9;
  // The wider characters show only once the label is measured again: 2 × 9 = 18 instead of 14
  // proves that the style change caused a new layout.
  ObjectAppearance bigger = a->appearance;
  bigger.fields[1] = 24;
  GObj_SetStyle(0, a, bigger);
  EXPECT_EQ(a->labelWidth, 18);
  EXPECT_EQ(LabelRect(a).right - LabelRect(a).left, 18);
}

// Bold comes from the object's own appearance and italic from the preference, and both must appear
// in one font call.
TEST_F(ObjectLabelsTest, TheLabelIsDrawnInTheObjectsStyleAndItalicWhenAsked) {
  GObj* a = NamedPoint(100, 100, u"x");
  ObjectAppearance bold = a->appearance;
  bold.fields[2] = 2;
  GObj_SetStyle(0, a, bold);
  RecordingPort port;
  RecordingRenderContext context(&port);
  DrawLabelInSketch(a, context);
  bool italicBold = false;
  for (const auto& c : port.calls) italicBold |= c.rfind("font ", 0) == 0 && c.find("bold italic") != std::string::npos;
  EXPECT_TRUE(italicBold);

  GetCurrentPreferences()->textOptions[3] = 0;
  SetUserLabel(a, u"y", true);
  // A fresh port, so the italic font calls of the first drawing aren't searched again.
  RecordingPort upright;
  RecordingRenderContext uprightContext(&upright);
  DrawLabelInSketch(a, uprightContext);
  for (const auto& c : upright.calls) EXPECT_EQ(c.find("italic"), std::string::npos) << c;
}

TEST_F(ObjectLabelsTest, WithoutAMeasuringPortALabelMeasuresNothing) {
  // Has to come before the point is named, because naming already measures the label.
  SetMeasuringPortSource({});
  GObj* a = NamedPoint(100, 100, u"AB");
  EXPECT_EQ(a->labelWidth, 0);
  EXPECT_EQ(a->labelHeight, 0);
}

// Half of pi is captioned with the pi symbol, which is wrapped in the SS2 style only while the
// preference is on. Each call builds a new caption, so the changed preference takes effect at
// once.
TEST_F(ObjectLabelsTest, ThePiOfNumberCaptionsFollowsTheItalicLabelPreference) {
  auto printed = [] {
    MfsNode* caption = BuildNumberCaption(nullptr, 3.14159265358979 / 2, 2, true);
    EXPECT_NE(caption, nullptr);
    const std::u16string text = caption ? PrintMfs(caption) : u"";
    FreeMfsNode(caption);
    return text;
  };
  EXPECT_NE(printed().find(u"<SS2"), std::u16string::npos);
  GetCurrentPreferences()->textOptions[3] = 0;
  EXPECT_EQ(printed().find(u"<SS2"), std::u16string::npos);
}

}  // namespace
}  // namespace vgp::testing
