// What a text shows of a picture: the picture inline, sized by the text
// around it, or its name.

#include "VGPCore/text/captions/picture_caption.h"

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "support/fake_picture_layer.h"

namespace vgp::testing {
namespace {

// Checks what a text shows for a picture object: its inline image, laid out and drawn at the pen,
// or its name, and the pop-up that chooses between such parts. Pictures are built over a fake
// picture layer and a shared data table, both installed for the length of one test. Captions are
// reached through the host operations registered for the object's kind, as a text would reach
// them. The port records drawing calls instead of painting, so the transform can be compared
// number by number.
class PicturePort : public RecordingPort {
 public:
  void PortDrawPicture(PictureImage* picture, const PictureTransform& transform, float opacity) override {
    drawn.push_back({picture, transform, opacity});
  }
  struct Drawn {
    PictureImage* picture;
    PictureTransform transform;
    float opacity;
  };
  std::vector<Drawn> drawn;
};

// Installs the picture layer and table that picture objects rely on, and takes them down again in
// an order that keeps them available while the sketch still holds pictures.
class PictureCaptionTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    RegisterPictureKind();
    RegisterPictureCaptions();
    // Layer and table are in place before a test builds its first picture, whose data is interned
    // in that table.
    InstallPictureLayer(&layer_);
    table_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    InstallPictureTable(table_);
  }
  void TearDown() override {
    // The sketch goes first, while the table its pictures hold handles in still exists. Clearing
    // the pointer keeps the base TearDown, which runs last, from finding a destroyed sketch.
    Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    PictureRegistry_Free();
    // Destroyed before the layer is taken away, so data released through PictureData_Free still
    // finds the layer installed. The installed pointer is cleared afterwards so it does not
    // dangle.
    SharedDataTable_Destroy(table_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    WorkerPool_Teardown();
    CaptionSketchTest::TearDown();
  }
  // A free picture of w x h pixels.
  GObj* Picture(int16_t w, int16_t h) {
    const int32_t handle = PictureTable_Intern(PictureData_Create(FakePictureLayer::Make(w, h, 0xFF000000)), false);
    PictureCreation creation;
    // Display size and pixel size are equal, so the layout tests start from an unscaled picture.
    creation.displayWidth = creation.pixelWidth = w;
    creation.displayHeight = creation.pixelHeight = h;
    GObj prototype{};
    prototype.kind = kPictureKind;
    prototype.genus = kPictureGenus;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    GObj* object = CreateObject(prototype, &creation, 0, 0, nullptr, true, false, nullptr, false);
    EXPECT_NE(object, nullptr);
    // The handle from interning passes to the object here; the fixture keeps no copy to release.
    Picture_TakeHandle(PictureOf(object), handle);
    // The identity in two rows of three, with the offsets at indices 2 and 5. It is written
    // straight into the object, so the geometry has to be refreshed afterwards.
    const double m[6] = {1, 0, 0, 0, 1, 0};
    std::copy(std::begin(m), std::end(m), PictureOf(object)->transform);
    Picture_RefreshGeometry(PictureOf(object));
    return object;
  }
  // Builds through the operations table of the object's kind. The owned flag must come back true,
  // which means the caller has to free the node.
  MfsNode* Caption(GObj* picture, int32_t type) {
    TextCaptionForm form;
    MfsStyle style;
    bool owned = false;
    const TextHostOps* ops = TextHostOpsOf(picture);
    EXPECT_NE(ops, nullptr);
    MfsNode* node = ops ? ops->build(picture, type, form, style, owned) : nullptr;
    EXPECT_TRUE(owned);
    return node;
  }

  // Installed by address, so TearDown has to uninstall it before the fixture and this member are
  // destroyed.
  FakePictureLayer layer_;
  SharedDataTable* table_ = nullptr;
};

TEST_F(PictureCaptionTest, PicturesOfferTheInlineAndTheNameCaptionWithTheirFlags) {
  GObj* picture = Picture(40, 20);
  const TextHostOps* ops = TextHostOpsOf(picture);
  ASSERT_NE(ops, nullptr);
  const int32_t* types = nullptr;
  // Asserted and not merely expected, because the next lines index two entries.
  ASSERT_EQ(ops->types(picture, &types), 2);
  EXPECT_EQ(types[0], kPictureInlineCaption);
  EXPECT_EQ(types[1], kPictureSecondCaption);
  struct Case {
    int32_t type;
    int32_t follows;
    int32_t inUse;
  };
  for (const Case c : {Case{0, 1, 0}, Case{17, 1, 0}, Case{11, 0, 1}, Case{27, 0, 1}, Case{3, 0, 1}}) {
    TextHostTypeFlags flags;
    ops->typeFlags(picture, c.type, flags);
    EXPECT_EQ(flags.followsChanges, c.follows) << c.type;
    EXPECT_EQ(flags.inUse, c.inUse) << c.type;
    EXPECT_EQ(flags.undefined, 0) << c.type;
  }
}

TEST_F(PictureCaptionTest, TheInlinePictureIsALineAndAHalfHighInItsProportionsAndDrawnThere) {
  GObj* picture = Picture(40, 20);
  MfsNode* node = Caption(picture, kPictureInlineCaption);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->type, kMfsGraphic);
  PicturePort port;
  port.metrics = PortFontMetrics{10, 3, 2};
  TextDrawState state;
  state.port = &port;
  state.penX = 100;
  state.penY = 50;
  LayoutMfsTree(node, state);
  // 1.5 x (10 + 3 + 2) = 22 high, twice as wide, half the font's ascent above
  // the middle.
  EXPECT_EQ(node->width, 44);
  EXPECT_EQ(node->ascent, 16);
  EXPECT_EQ(node->descent, 6);
  DrawMfsTree(node, state, nullptr);
  ASSERT_EQ(port.drawn.size(), 1u);
  // The scale is 1.1 both ways. The picture starts at the pen's x, 100, and its top lies the
  // ascent above the baseline: 50 - 16 = 34.
  const double expected[6] = {1.1, 0, 100, 0, 1.1, 34};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(port.drawn[0].transform.m[i], expected[i], 1e-12) << i;

  // A small font still gets 20.
  port.metrics = PortFontMetrics{4, 1, 0};
  // Only the port's metrics changed, not the tree, so the node must be marked dirty to be measured
  // again. 1.5 x 5 would give 7, below the minimum of 20; at 20 the scale is 1 and the width 40.
  MarkMfsNodeDirty(node);
  LayoutMfsTree(node, state);
  EXPECT_EQ(node->ascent + node->descent, 20);
  EXPECT_EQ(node->width, 40);

  // Copies keep their own name; printed, the node reads as the name.
  MfsNode* copy = CloneMfsTree(node);
  ASSERT_NE(copy, nullptr);
  MfsNode* name = Caption(picture, kPictureNameCaption);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(PrintMfsPlainText(copy, 0), PrintMfsPlainText(name, 0));
  EXPECT_FALSE(PrintMfsPlainText(name, 0).empty());
  // The clone and the name caption are trees of their own, so three separate nodes are freed, each
  // once.
  FreeMfsNode(name);
  FreeMfsNode(copy);
  FreeMfsNode(node);
}

TEST_F(PictureCaptionTest, AReferenceToAPictureShowsThePartChosenFromItsPopUp) {
  GObj* picture = Picture(40, 20);
  ASSERT_NE(picture, nullptr);
  struct Case {
    int answer;  // the item the user picks, 0 for none
    int32_t part;
  };
  // Answers count the rows from 1. An answer of 0 sets the part to -1, yet the call still returns
  // true, because a pop-up was offered.
  for (const Case c : {Case{2, kPictureSecondCaption}, Case{1, kPictureInlineCaption}, Case{0, -1}}) {
    SCOPED_TRACE(c.answer);
    host_.calls.clear();
    host_.popupAnswers.push_back(c.answer);
    // A value that is no expected result, so a part left unwritten cannot pass for -1.
    int32_t part = 99;
    EXPECT_TRUE(ChooseHostPart(&part, picture, SketchPoint{10, 10}));
    EXPECT_EQ(part, c.part);
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0], "TrackStyledTextPopup 1 of 2");
  }
  // A parameter offers its label, its value and its value with a sign; the
  // pop-up opens on the value.
  host_.calls.clear();
  ValueObjectParams params;
  params.tokens = {token::kDigit0 + 2};
  GObj* value = CreateFreeValueObject(params);
  ASSERT_NE(value, nullptr);
  int32_t part = 99;
  // No answer is queued, so the choice itself is not checked; what matters is the opening row and
  // the number of rows.
  EXPECT_TRUE(ChooseHostPart(&part, value, SketchPoint{10, 10}));
  ASSERT_EQ(host_.calls.size(), 1u);
  EXPECT_EQ(host_.calls[0], "TrackStyledTextPopup 2 of 3");
  // Each row names its part before what the part shows.
  ASSERT_EQ(host_.styledPopupRows.size(), 3u);
  const char* names[] = {"标签： ", "数值： ", "符号和数值： "};
  for (size_t i = 0; i < 3; ++i) {
    // Searching backwards from position 0 finds the name only at the very start, which makes this
    // a test for a prefix.
    EXPECT_EQ(host_.styledPopupRows[i].rfind(names[i], 0), 0u) << host_.styledPopupRows[i];
    EXPECT_GT(host_.styledPopupRows[i].size(), std::string(names[i]).size()) << "and then what it shows";
  }
  // A picture's parts carry no names: its rows are its captions alone.
  host_.popupAnswers.push_back(0);
  ChooseHostPart(&part, picture, SketchPoint{10, 10});
  ASSERT_EQ(host_.styledPopupRows.size(), 2u);
  // The part names above end in this full-width colon, so its absence shows that no name leads the
  // row.
  EXPECT_EQ(host_.styledPopupRows[0].find("："), std::string::npos) << host_.styledPopupRows[0];
  // Without an object there is nothing to choose from.
  host_.calls.clear();
  part = 99;
  // Unlike a dismissed pop-up, a null object returns false. The part is still set to -1, and the
  // host is never called.
  EXPECT_FALSE(ChooseHostPart(&part, nullptr, SketchPoint{10, 10}));
  EXPECT_EQ(part, -1);
  EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
}  // namespace vgp::testing
