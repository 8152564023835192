// The keypad's keys and tokens both ways, the faces by bitmap id, and which
// face the "." and variable keys take.

#include "dialogs/calculator/calculator_keypad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <set>

#include "VGPCore/values/expressions/expression_records.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// One keypad control id and the token it stands for, checked in both directions.
struct KeyCase {
  int key;
  ExpressionToken token;
};

// The digit keys count up from 1080 and a digit's token is its own value, so key 1085 gives token
// 5. The remaining rows name the operator, bracket, point and variable keys.
TEST(CalculatorKeypadTest, EveryKeyInsertsItsTokenAndEveryKeyedTokenFindsItsKey) {
  const KeyCase cases[] = {
      {1080, 0},
      {1085, 5},
      {1089, 9},
      {1090, token::kPoint},
      {1091, token::kOpenBracket},
      {1092, token::kCloseBracket},
      {1093, token::kAdd},
      {1094, token::kSubtract},
      {1095, token::kMultiply},
      {1096, token::kDivide},
      {1097, token::kPower},
      {1099, token::kVariable},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(TokenOfKey(c.key), c.token) << c.key;
    EXPECT_EQ(KeyOfToken(c.token), c.key) << c.token;
  }
  // The 0 returned for a key without a token is also the token of the digit 0, which key 1080
  // returns. A caller therefore cannot tell the two apart by the result alone.
  EXPECT_EQ(TokenOfKey(1098), 0) << "Backspace inserts nothing";
  EXPECT_EQ(TokenOfKey(1100), 0);
  EXPECT_EQ(TokenOfKey(4), 0);
  // The sign change typed from the keyboard shows on the key beside ^.
  EXPECT_EQ(KeyOfToken(token::kPower + 1), 1098);
  // In this direction 0 is unambiguous, since the key ids start at 1080.
  EXPECT_EQ(KeyOfToken(token::kPower + 2), 0);
  EXPECT_EQ(KeyOfToken(token::kSqrt), 0);
}

TEST(CalculatorKeypadTest, ThePointKeyShowsACommaWhereTheLocaleWritesOne) {
  EXPECT_EQ(PointKeyBitmap(u','), kCalculatorCommaBitmap);
  EXPECT_EQ(PointKeyBitmap(u'.'), kCalculatorPointKey);
  EXPECT_EQ(PointKeyBitmap(u'\u066B'), kCalculatorPointKey) << "any other separator keeps the point";
}

// For a function of x the key keeps the face of its own id, 1099; the other three forms borrow
// faces 1100 to 1102. A plain calculation and an unknown form both give 0.
TEST(CalculatorKeypadTest, TheVariableKeyFollowsTheForm) {
  EXPECT_EQ(VariableKeyBitmap(kFormFunctionOfX), 1099);
  EXPECT_EQ(VariableKeyBitmap(kFormFunctionOfY), 1100);
  EXPECT_EQ(VariableKeyBitmap(kFormPolarOfTheta), 1102);
  EXPECT_EQ(VariableKeyBitmap(kFormPolarOfRadius), 1101);
  EXPECT_EQ(VariableKeyBitmap(kFormCalculation), 0);
  EXPECT_EQ(VariableKeyBitmap(99), 0);
}

// Counts the pixels that are more than half opaque, whatever their colour, so it relies on the
// faces having a transparent background.
int InkedPixels(const QPixmap& picture) {
  const QImage image = picture.toImage();
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 128;
  return inked;
}

// The application has to exist before any font or pixmap is made.
TEST(CalculatorKeypadTest, EveryFaceIsDrawnAndTheFacesDiffer) {
  testing::EnsureWidgetApplication();
  const QFont font = QApplication::font();
  std::set<int> ids;
  for (const KeypadFace& face : CalculatorKeypadFaces()) {
    // insert reports false in second when the id is already in the set, which exposes a face
    // listed twice.
    EXPECT_TRUE(ids.insert(face.bitmapId).second) << "face given twice: " << face.bitmapId;
    const QPixmap picture = DrawKeypadBitmap(face.bitmapId, QSize(30, 20), font);
    ASSERT_FALSE(picture.isNull()) << face.bitmapId;
    EXPECT_EQ(picture.size(), QSize(30, 20));
    EXPECT_GT(InkedPixels(picture), 3) << "a face shows something: " << face.bitmapId;
  }
  // The ids must run without a gap, so a key or variable form cannot ask for a face that is not
  // listed.
  for (int id = 1080; id <= 1102; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
  EXPECT_EQ(ids.count(kCalculatorCommaBitmap), 1u);
  EXPECT_NE(DrawKeypadBitmap(1090, QSize(30, 20), font).toImage(),
            DrawKeypadBitmap(kCalculatorCommaBitmap, QSize(30, 20), font).toImage());
  // An id past the last face and a size without width both give a null pixmap.
  EXPECT_TRUE(DrawKeypadBitmap(1103, QSize(30, 20), font).isNull());
  EXPECT_TRUE(DrawKeypadBitmap(1080, QSize(0, 20), font).isNull());
}

}  // namespace
}  // namespace vgp
