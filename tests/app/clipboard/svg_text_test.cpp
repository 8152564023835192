// Numbers of an SVG document are short and read the same in every locale,
// and its texts are escaped for XML.

#include "app/clipboard/svg_text.h"

#include <gtest/gtest.h>

#include <QColor>
#include <limits>

namespace vgp::testing {
namespace {

std::string Number(double v) {
  QByteArray out;
  AppendSvgNumber(out, v);
  return out.toStdString();
}

TEST(SvgText, NumbersToAThousandthWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {-0.0004, "0"},
      {1920, "1920"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {13.6955, "13.696"},
      {0.1, "0.1"},
      {-1234.0005, "-1234.001"},
      {1e13, "1e+13"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Number(c.value), c.text) << c.value;
}

TEST(SvgText, ColoursAsSixHexDigits) {
  QByteArray out;
  AppendSvgColour(out, QColor(255, 0, 16, 20));
  EXPECT_EQ(out, "#ff0010");
}

TEST(SvgText, TextsAreEscapedAndCharactersXmlRefusesLeftOut) {
  QByteArray out;
  AppendSvgEscaped(out,
                   QString::fromUtf8("a<b & \"c\">\x01\t课 x²") + QChar(0xFFFE) + QString::fromUcs4(U"\U0001D465"));
  EXPECT_EQ(out, "a&lt;b &amp; &quot;c&quot;&gt;\t课 x²\xF0\x9D\x91\xA5");
}

}  // namespace
}  // namespace vgp::testing
