// Styled text on buttons: fitting by script levels and drawing at the level
// of the last layout, the content size, the background with and without the
// focus, and the picked-object button.

#include "dialogs/widgets/mfs_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "dialogs/widgets/mfs_object_button.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/drawing/qt_system_fonts.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

constexpr char16_t kLongText[] = u"A caption much wider than the little button it sits in";

class MfsButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
  }
  // A state on a measuring surface in a 12-pixel font of the list.
  bool Measuring(TextDrawState& state) {
    state = TextDrawState{};
    return PrepareButtonTextState(state, port_, &surface_, QApplication::font(), 0, 12);
  }
  void TearDown() override { ReleaseGraphicsPortForDc(port_); }
  // A plain button on the window, in the CJK face of the dialogs at 12 pixels.
  static CMfsButton* ButtonInDialogFace(QWidget& window) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    window.setFont(font);
    return new CMfsButton(0, &window);
  }

  QImage surface_{1, 1, QImage::Format_ARGB32_Premultiplied};
  QtGraphicsPort port_;
};

TEST_F(MfsButtonTest, ATreeIsMadeSmallerUntilItFitsAtMostTwiceAndKeepsTheLevelOfItsLastLayout) {
  struct Case {
    int roomWidth;
    int levels;
  };
  TextDrawState probe;
  ASSERT_TRUE(Measuring(probe));
  MfsNode* tree = CreateTextNode(nullptr, kLongText);
  LayoutMfsTree(tree, probe);
  const int natural = LaidOutTreeSize(tree).width();
  ReleaseGraphicsPortForDc(port_);
  ASSERT_GT(natural, 200);
  // Room for the text as it is; at 0.8 of its size; at 0.64 of it; for none.
  const Case cases[] = {{natural, 0}, {natural * 85 / 100, 1}, {natural * 70 / 100, 2}, {natural / 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomWidth);
    TextDrawState state;
    ASSERT_TRUE(Measuring(state));
    EXPECT_EQ(FitTreeToSize(tree, state, QSize(c.roomWidth, 100)), c.levels);
    EXPECT_EQ(state.style[kStyleScriptLevel], c.levels);
    const QSize fitted = LaidOutTreeSize(tree);
    if (c.roomWidth >= natural / 2) {
      EXPECT_LE(fitted.width(), c.roomWidth);
    }
    // Laying the tree out again at the state's level changes nothing: what is
    // drawn is what was measured.
    MarkMfsTreeDirty(tree);
    LayoutMfsTree(tree, state);
    EXPECT_EQ(LaidOutTreeSize(tree), fitted);
    ReleaseGraphicsPortForDc(port_);
  }
  FreeMfsNode(tree);
}

// The rows holding ink darker than the background, as [first, last].
std::pair<int, int> InkRows(const QImage& image, QRgb background) {
  int first = image.height();
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) + 60 < qGray(background)) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
  }
  return {first, last};
}

// The tree drawn by the helpers onto a white picture of the button's size,
// with levels added to the button's style.
QImage DrawnAtLevel(MfsNode* tree, QSize size, int levels) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtGraphicsPort port;
  TextDrawState state;
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth}) {
    state.style[field] = 1;
  }
  EXPECT_TRUE(PrepareButtonTextState(state, port, &image, QFont(), 1, 16));
  state.style[kStyleScriptLevel] = static_cast<int16_t>(levels);
  MarkMfsTreeDirty(tree);
  LayoutMfsTree(tree, state);
  const QRect text =
      QRect(QPoint(0, 0), size).adjusted(kMfsButtonMargin, kMfsButtonMargin, -kMfsButtonMargin, -kMfsButtonMargin);
  PositionTextInRect(tree, state, text, 1);
  DrawMfsTree(tree, state, nullptr);
  ReleaseGraphicsPortForDc(port);
  return image;
}

TEST_F(MfsButtonTest, ACaptionThatNeverFitsIsDrawnAtTheLevelOfItsLastLayout) {
  QWidget window;
  window.resize(400, 120);
  auto* button = new CMfsButton(0, &window);
  button->setGeometry(10, 10, 200, 40);
  button->SetWrap(false);
  button->SetFontOneWithSize(16);
  button->SetTree(CreateTextNode(nullptr, kLongText));
  window.show();
  const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(button->LastDrawnLevels(), 2);
  ASSERT_GT(LaidOutTreeSize(button->Tree()).width(), 192) << "the third layout does not fit either";
  const auto drawn = InkRows(image, image.pixel(1, 1));
  ASSERT_LE(drawn.first, drawn.second);
  MfsNode* copy = CreateTextNode(nullptr, kLongText);
  const QImage two = DrawnAtLevel(copy, button->size(), 2);
  const QImage three = DrawnAtLevel(copy, button->size(), 3);
  FreeMfsNode(copy);
  const auto atTwo = InkRows(two, qRgb(255, 255, 255));
  const auto atThree = InkRows(three, qRgb(255, 255, 255));
  // The letters stand as tall as those of the second smaller level, not the third.
  EXPECT_NEAR(drawn.second - drawn.first, atTwo.second - atTwo.first, 1);
  EXPECT_GT(std::abs((drawn.second - drawn.first) - (atThree.second - atThree.first)), 1);
}

// A caption without a size of its own is set in the button's font, whose line
// in the CJK dialog faces is far taller than its em: in a button of the least
// height a template gives a push button it fits as it is.
TEST_F(MfsButtonTest, ACaptionWithoutASizeOfItsOwnIsSetInTheButtonsFontAndFitsAButtonOfOneLine) {
  QWidget window;
  auto* button = ButtonInDialogFace(window);
  button->SetWrap(false);
  const QFontMetrics metrics(window.font());
  // A line of the font with the margins around it, as a 14-unit button is.
  button->setGeometry(0, 0, 200, metrics.height() + 2 * kMfsButtonMargin + 4);
  ASSERT_TRUE(button->SetTree(CreateTextNode(nullptr, u"关于中心O")));
  window.show();
  (void)button->grab();
  EXPECT_EQ(button->LastDrawnLevels(), 0);
  const QSize text = LaidOutTreeSize(button->Tree());
  EXPECT_LE(std::abs(text.height() - metrics.height()), 2) << text.height() << " against " << metrics.height();
  EXPECT_LE(std::abs(text.width() - metrics.horizontalAdvance(QStringLiteral("关于中心O"))), 3) << text.width();
}

// A wrapped caption spans its whole room; the slant of a last italic letter,
// as of a point's label, reaches into the margin and does not shrink it.
TEST_F(MfsButtonTest, AWrappedCaptionEndingInAnItalicNameIsDrawnAtItsOwnSize) {
  QWidget window;
  auto* button = ButtonInDialogFace(window);
  button->setGeometry(0, 0, 280, 30);
  button->SetMfsText(QStringLiteral("<H<T4x关于中心><SS2<T1xB>>>"));
  ASSERT_NE(button->Tree(), nullptr);
  window.show();
  (void)button->grab();
  EXPECT_EQ(button->LastDrawnLevels(), 0);
}

TEST_F(MfsButtonTest, WithoutATreeOnlyTheBackgroundIsDrawnAndTheContentIsTheMargins) {
  QWidget window;
  auto* button = new CMfsButton(0, &window);
  button->setGeometry(0, 0, 60, 24);
  window.show();
  EXPECT_EQ(button->GetContentSize(), QSize(8, 8));
  const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), background) << x << "," << y;
  EXPECT_FALSE(button->SetTree(nullptr));
}

TEST_F(MfsButtonTest, TheContentSizeIsTheLaidOutTextWithItsMargins) {
  QWidget window;
  auto* button = new CMfsButton(0, &window);
  button->setGeometry(0, 0, 600, 40);
  button->SetFontOneWithSize(14);
  EXPECT_TRUE(button->SetTree(CreateTextNode(nullptr, u"x + 1")));
  const QSize content = button->GetContentSize();
  const QSize text = LaidOutTreeSize(button->Tree());
  EXPECT_GT(text.width(), 10);
  EXPECT_EQ(content, text + QSize(8, 8));
}

TEST_F(MfsButtonTest, OnlyAFocusedButtonShowsTheFocusFillAndTheHighlightBand) {
  QWidget window;
  window.resize(300, 80);
  auto* button = new CMfsButton(2, &window);
  button->setGeometry(10, 10, 200, 40);
  button->SetFocusColour(0xD0D0FF);
  button->SetFontOneWithSize(12);
  // Unwrapped, the text is as wide as its letters and the band covers them alone.
  button->SetWrap(false);
  button->SetTree(CreateTextNode(nullptr, u"ab"));
  auto* other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QRgb tint = qRgb(0xFF, 0xD0, 0xD0);
  other->setFocus();
  QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "the field is white without the focus";
  EXPECT_EQ(image.pixel(5, 20), qRgb(255, 255, 255));
  button->setFocus();
  ASSERT_TRUE(button->hasFocus());
  image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The tint fills the field; the band covers the text's middle, not the ends.
  EXPECT_EQ(image.pixel(5, 5), tint);
  EXPECT_EQ(image.pixel(5, 20), tint);
  EXPECT_NE(image.pixel(100, 4), tint) << "band across the text's middle";
  EXPECT_NE(image.pixel(100, 4), qRgb(255, 255, 255));
}

TEST_F(MfsButtonTest, ThePickedObjectButtonTakesTheControlsPlaceAndKeepsItsCaptionWithoutAnObject) {
  QWidget window;
  auto* control = new QWidget(&window);
  control->setGeometry(20, 30, 150, 60);
  window.show();
  GObj* picked = nullptr;
  auto* button = new CMFSGObjWnd(control, &picked, kCaptionNameOrValue, 2);
  EXPECT_FALSE(control->isVisible());
  EXPECT_EQ(button->geometry(), QRect(20, 30, 150, 60));
  EXPECT_EQ(button->AttachedRect(), QRect(20, 30, 150, 60));
  EXPECT_EQ(button->FocusColour(), 0xD0D0FFu);
  EXPECT_TRUE(button->HasFocusBrush());
  MfsNode* caption = CreateTextNode(nullptr, u"A");
  button->SetTree(caption);
  button->RefreshCaption();
  EXPECT_EQ(button->Tree(), caption);
  // Never smaller than its place, though the caption is.
  EXPECT_EQ(button->GetContentSize(), QSize(150, 60));
  button->ClearObject();
  EXPECT_EQ(button->Tree(), nullptr);
  EXPECT_EQ(picked, nullptr);
}

}  // namespace
}  // namespace vgp

namespace vgp {
namespace {

TEST_F(MfsButtonTest, StyledTextHandedOverAsTextIsShownAndReadBack) {
  QWidget window;
  auto* button = new CMfsButton(0, &window);
  button->setGeometry(0, 0, 300, 40);
  button->setProperty("mfsText", QStringLiteral("<H<T'ab'><T' cd'>>"));
  ASSERT_NE(button->Tree(), nullptr);
  EXPECT_EQ(button->PlainText(), QStringLiteral("ab cd"));
  EXPECT_FALSE(button->property("mfsText").toString().isEmpty());
  // Text that does not read shows nothing rather than a part of it.
  button->setProperty("mfsText", QStringLiteral("<H<T'ab'"));
  EXPECT_EQ(button->Tree(), nullptr);
}

TEST_F(MfsButtonTest, AWrappingButtonIsAsTallAsItsTextAtAGivenWidth) {
  QWidget window;
  auto* button = new CMfsButton(0, &window);
  button->SetFontOneWithSize(14);
  std::u16string words;
  for (int i = 0; i < 12; ++i) words += u"word ";
  button->SetTree(CreateTextNode(nullptr, words));
  ASSERT_TRUE(button->hasHeightForWidth());
  const int wide = button->heightForWidth(2000);
  const int narrow = button->heightForWidth(120);
  EXPECT_GT(wide, 8);  // one line of text and the margins
  EXPECT_GT(narrow, wide);
  button->SetWrap(false);
  EXPECT_FALSE(button->hasHeightForWidth());
}

}  // namespace
}  // namespace vgp
