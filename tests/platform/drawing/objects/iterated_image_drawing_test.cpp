// Iterated images on the recording port: a point's images as discs at the
// walk's samples (only the last ones when the rule shows its final images),
// a segment's images as one line per copy.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/box_caption_drawer.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/texts/text_shape.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "drawn_sketch_fixture.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/free_text.h"
#include "support/qt_port_frame.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp::testing {
namespace {

class IteratedImageDrawingTest : public DrawnSketchTest {
 protected:
  // A at (20, 100) halfway towards a hidden B at (180, 100), depth 3: the
  // images of the midpoint lie at 140, 160 and 170.
  void SetUp() override {
    DrawnSketchTest::SetUp();
    a_ = FreePoint(20, 100);
    b_ = FreePoint(180, 100);
    segment_ = Segment(a_, b_);
    middle_ = Build(kMidpointRow, {segment_});
    for (GObj* o : {a_, b_, segment_, middle_}) o->visibility = 1;
  }
  // Iterates with only the object shown that the test draws.
  GObj* IterateShowing(GObj* shown, bool finalOnly) {
    shown->visibility = 0;
    IterationRequest request;
    request.mapping = {a_, middle_};
    request.n = 1;
    request.m = 1;
    request.depth = 3;
    request.finalOnly = finalOnly;
    const IterationOutcome out = Iteration_Create(request);
    EXPECT_EQ(out.children.size(), 1u);
    shown->visibility = 1;
    return out.children.empty() ? nullptr : out.children[0];
  }
  static Calls Starting(const Calls& calls, const std::string& prefix) {
    Calls out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return out;
  }
  // The centre of a recorded ellipse: "shape-fill-ellipse l,t,r,b ...".
  static PointD CentreOf(const std::string& call) {
    double l = 0, t = 0, r = 0, b = 0;
    std::sscanf(call.c_str(), "shape-fill-ellipse %lf,%lf,%lf,%lf", &l, &t, &r, &b);
    return {(l + r) / 2, (t + b) / 2};
  }

  GObj *a_ = nullptr, *b_ = nullptr, *segment_ = nullptr, *middle_ = nullptr;
};

TEST_F(IteratedImageDrawingTest, PointImagesAreDiscsAtTheSamples) {
  GObj* image = IterateShowing(middle_, false);
  ASSERT_NE(image, nullptr);
  const Calls discs = Starting(Draw(), "shape-fill-ellipse");
  ASSERT_EQ(discs.size(), 3u);
  const double xs[] = {140, 160, 170};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(CentreOf(discs[i]).x, xs[i], 0.5) << discs[i];
    EXPECT_NEAR(CentreOf(discs[i]).y, 100, 0.5) << discs[i];
  }
}

TEST_F(IteratedImageDrawingTest, FinalOnlyDrawsTheLastImage) {
  GObj* image = IterateShowing(middle_, true);
  ASSERT_NE(image, nullptr);
  const Calls discs = Starting(Draw(), "shape-fill-ellipse");
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NEAR(CentreOf(discs[0]).x, 170, 0.5) << discs[0];
}

TEST_F(IteratedImageDrawingTest, SegmentImagesAreOneLinePerCopy) {
  GObj* image = IterateShowing(segment_, false);
  ASSERT_NE(image, nullptr);
  const Calls lines = Starting(Draw(), "shape-line");
  ASSERT_EQ(lines.size(), 3u);
  // The segment from A's image to B: A at 100, 140, 160.
  EXPECT_EQ(lines[0].rfind("shape-line 100,100 180,100", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("shape-line 160,100 180,100", 0), 0u) << lines[2];
}

// The images on the Qt port: the three midpoints and the three segments from
// A's images to B, against a small stored image.
TEST_F(IteratedImageDrawingTest, ImagesOnTheQtPortDrawAsStored) {
  GObj* points = IterateShowing(middle_, false);
  GObj* segments = IterateShowing(segment_, false);
  ASSERT_TRUE(points && segments);
  points->style[2] = 2;
  segments->style[0] = 1;
  segments->style[1] = kPenSolid;
  testing::EnsureGuiApplication();
  ScaleObjectStyleMetrics(1.0);
  const QImage rendered = DrawQtPortFrame(200, 140, TestColorScheme(), [&](QtGraphicsPort& port) {
    for (GObj* image : {segments, points}) KindDescriptorOf(image)->draw(image, &port);
  });
  ExpectMatchesReference(rendered, "/platform/drawing/objects/reference/iterated_images.png");
}

// Printing maps a copy of the samples through the output transform and
// leaves the image's own samples and bounds as they were.
TEST_F(IteratedImageDrawingTest, ScaledImagesAreDrawnAtTheOutputsPlaces) {
  GObj* image = IterateShowing(middle_, false);
  ASSERT_NE(image, nullptr);
  const IteratedImageObject& record = *IteratedImageOf(image);
  const std::vector<uint8_t> samples(record.samples, record.samples + size_t{record.stride} * record.capacity);
  const Rect16 bounds = image->bounds;
  port_.calls.clear();
  context_.scaledOutput = ScaledOutputState{10, 0, 2.0, true};
  port_.SetCurrentRenderContext(&context_);
  ASSERT_NE(KindDescriptorOf(image)->drawScaled, nullptr);
  KindDescriptorOf(image)->drawScaled(image, &port_);
  port_.SetCurrentRenderContext(nullptr);
  context_.scaledOutput = ScaledOutputState{};
  const Calls discs = Starting(port_.calls, "shape-fill-ellipse");
  ASSERT_EQ(discs.size(), 3u);
  // (140, 100) becomes ((140 + 10) x 2, 100 x 2).
  EXPECT_NEAR(CentreOf(discs[0]).x, 300, 0.5) << discs[0];
  EXPECT_NEAR(CentreOf(discs[0]).y, 200, 0.5) << discs[0];
  EXPECT_NEAR(CentreOf(discs[2]).x, 360, 0.5) << discs[2];
  EXPECT_EQ(std::vector<uint8_t>(record.samples, record.samples + samples.size()), samples);
  EXPECT_EQ(image->bounds, bounds);
}

// An iterated locus draws each copy as the locus itself, lent that copy:
// the locus of the midpoint of A and a point running along y = 150 from 20
// to 180, with A at 100, 140 and 160.
TEST_F(IteratedImageDrawingTest, LocusImagesAreTheLocusDrawnOncePerCopy) {
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().locusSamples = 40;
  GObj* track = Segment(FreePoint(20, 150), FreePoint(180, 150));
  GObj* driver = OnPath(track, 0.5);
  GObj* traced = Build(kMidpointRow, {Segment(a_, driver)});
  int32_t error = 0;
  GObj* locus = Locus_Create(track, traced, driver, false, error);
  ASSERT_NE(locus, nullptr) << error;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) o->visibility = 1;
  GObj* image = IterateShowing(locus, false);
  GlobalPreferences() = saved;
  ASSERT_NE(image, nullptr);
  locus->visibility = 1;
  const Calls lines = Starting(Draw(), "shape-polyline");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("shape-polyline 60,125 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("shape-polyline 80,125 ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("shape-polyline 90,125 ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" 170,125 pen "), std::string::npos) << lines[2];
}

// Where the caption routine drew, and what.
std::vector<std::string> g_captionsDrawn;
void RecordCaption(GObj* object, GraphicsPort*, const Rect16*, float) {
  const TextObject* text = TextObjectOf(object);
  g_captionsDrawn.push_back(
      (text && text->caption ? PrintMfsPlainText(text->caption, kMfsPrintPlain) : std::string("<none>")) + " at " +
      std::to_string(object->bounds.left) + "," + std::to_string(object->bounds.top));
}

// Images of a text: each defined copy is the text drawn by its own slot with
// the copy's caption at the copy's place; the text keeps its own afterwards.
TEST_F(IteratedImageDrawingTest, TextImagesDrawEachCopysCaptionAtItsPlace) {
  TextBlockInit init;
  init.caption = CreateAsciiTextNode(nullptr, "own");
  init.hasPosition = true;
  GObj* text = CreateFreeText(init);
  ASSERT_NE(text, nullptr);
  text->bounds = {5, 5, 30, 20};
  text->defined = 1;
  const Rect16 own = text->bounds;

  std::vector<TextSample> samples(3, TextSample{});
  const char* captions[] = {"x = 1", "x = 2", "x = 3"};
  for (int16_t i = 0; i < 3; ++i) {
    samples[i].caption = CreateAsciiTextNode(nullptr, captions[i]);
    samples[i].bounds = {static_cast<int16_t>(40 * i), static_cast<int16_t>(50 + 10 * i),
                         static_cast<int16_t>(40 * i + 30), static_cast<int16_t>(65 + 10 * i)};
    samples[i].defined = i != 1;
  }
  IteratedImageObject image{};
  image.header.kind = kIteratedImageKind;
  image.header.opacity = 1.0f;
  image.shape = kShapeTexts;
  image.capacity = 3;
  image.stride = sizeof(TextSample);
  image.samples = reinterpret_cast<uint8_t*>(samples.data());
  image.work.templateObject = text;

  g_captionsDrawn.clear();
  const BoxCaptionDrawer saved = SetBoxCaptionDrawer(&RecordCaption);
  KindDescriptorOf(&image.header)->draw(&image.header, &port_);
  SetBoxCaptionDrawer(saved);
  EXPECT_EQ(g_captionsDrawn, (std::vector<std::string>{"x = 1 at 0,50", "x = 3 at 80,70"}));
  EXPECT_EQ(PrintMfsPlainText(TextObjectOf(text)->caption, kMfsPrintPlain), "own");
  EXPECT_EQ(text->bounds, own);
  TextShape_ClearSamples(samples.data(), samples.size());
}

}  // namespace
}  // namespace vgp::testing
