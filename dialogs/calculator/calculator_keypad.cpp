// The keypad's tokens and faces.

#include "dialogs/calculator/calculator_keypad.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

namespace {

// Relates keypad keys, expression tokens and face bitmaps to one another, and paints the faces.
// Tokens and keys convert by fixed offsets, apart from the variable key, while faces are looked up
// in a table by bitmap id. Key ids and bitmap ids share the same numbers, but the point key and
// the variable key can show a face other than the one of their own number.
constexpr int kBackspaceBitmap = 1098;
constexpr ExpressionToken kLastKeyedOperator = token::kPower + 1;  // the sign change shares the Backspace key

// Faces by bitmap id: the digits and signs as they read, the variables in
// italic. The minus, times and division faces use the mathematical signs
// rather than the keyboard's.
constexpr std::array<KeypadFace, 24> kFaces = {{
    {1080, u"0", false},
    {1081, u"1", false},
    {1082, u"2", false},
    {1083, u"3", false},
    {1084, u"4", false},
    {1085, u"5", false},
    {1086, u"6", false},
    {1087, u"7", false},
    {1088, u"8", false},
    {1089, u"9", false},
    {1090, u".", false},
    {1091, u"(", false},
    {1092, u")", false},
    {1093, u"+", false},
    {1094, u"\u2212", false},
    {1095, u"\u00D7", false},
    {1096, u"\u00F7", false},
    {1097, u"^", false},
    {kBackspaceBitmap, u"", false},
    {1099, u"x", true},
    {1100, u"y", true},
    {1101, u"r", true},
    {1102, u"\u03B8", true},
    {kCalculatorCommaBitmap, u",", false},
}};

// The variable key's face by the form: x, y, theta, r.
constexpr std::array<int, 4> kVariableBitmaps = {1099, 1100, 1102, 1101};

const KeypadFace* FindFace(int bitmapId) {
  const auto found =
      std::find_if(kFaces.begin(), kFaces.end(), [&](const KeypadFace& f) { return f.bitmapId == bitmapId; });
  // The pointer leads into the static table, so it stays valid and must not be freed.
  return found == kFaces.end() || found->glyph == nullptr ? nullptr : &*found;
}

// A left-pointing key outline with a cross in it, the usual sign for erasing
// the character before the caret.
void DrawBackspace(QPainter& painter, const QRectF& box) {
  // Both limits keep the outline inside the box: 40 by 20 gives h = min(12, 18) = 12 and w = 18.
  const qreal h = std::min(box.height() * 0.6, box.width() * 0.45);
  const qreal w = h * 1.5;
  const QPointF c = box.center();
  const qreal left = c.x() - w / 2;
  const qreal top = c.y() - h / 2;
  QPainterPath outline;
  outline.moveTo(left, c.y());
  outline.lineTo(left + h / 2, top);
  outline.lineTo(left + w, top);
  outline.lineTo(left + w, top + h);
  outline.lineTo(left + h / 2, top + h);
  outline.closeSubpath();
  painter.drawPath(outline);
  // The cross sits in the body, right of the slanted tip. For h = 12 and w = 18, x0 lies 9 from
  // the left edge, the arms are 3 long and the centre is at 9 + 4.5 - 0.6 = 12.9.
  const qreal x0 = left + h * 0.75;
  const qreal arm = h * 0.25;
  const QPointF cross(x0 + (left + w - x0) / 2 - arm * 0.2, c.y());
  painter.drawLine(cross + QPointF(-arm, -arm), cross + QPointF(arm, arm));
  painter.drawLine(cross + QPointF(-arm, arm), cross + QPointF(arm, -arm));
}

}  // namespace

std::span<const KeypadFace> CalculatorKeypadFaces() { return kFaces; }

QPixmap DrawKeypadBitmap(int bitmapId, QSize size, const QFont& font) {
  const KeypadFace* face = FindFace(bitmapId);
  if (!face || size.isEmpty()) return {};
  QPixmap picture(size);
  // A new pixmap's content is undefined until it is filled.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor ink(Qt::black);
  // This face has an empty glyph, so it must be drawn before the text path is reached.
  if (bitmapId == kBackspaceBitmap) {
    painter.setPen(QPen(ink, std::max(1.0, size.height() / 12.0)));
    DrawBackspace(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
  }
  QFont glyphFont = font;
  glyphFont.setItalic(face->italic);
  glyphFont.setBold(!face->italic);
  // The glyph takes four fifths of the height, 24 pixels for a 30-pixel face, but at least 6.
  glyphFont.setPixelSize(std::max(6, size.height() * 4 / 5));
  painter.setFont(glyphFont);
  painter.setPen(ink);
  painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::fromUtf16(face->glyph));
  return picture;
}

int PointKeyBitmap(char16_t decimalSeparator) {
  return decimalSeparator == u',' ? kCalculatorCommaBitmap : kCalculatorPointKey;
}

// The test must come first, as it keeps a mode without a variable from indexing the table; mode 2
// gives 1102.
int VariableKeyBitmap(uint32_t mode) { return FormHasVariable(mode) ? kVariableBitmaps[mode] : 0; }

// Key 1082 gives token 2 and key 1094 gives 1094 + 3003 = 4097. Key 1080 gives token 0, the same
// answer as a key without a token, so callers must tell the two apart by the id.
ExpressionToken TokenOfKey(int keyId) {
  if (keyId >= kCalculatorFirstKey && keyId <= kCalculatorCloseKey)
    return static_cast<ExpressionToken>(keyId - kCalculatorFirstKey);
  if (keyId >= kCalculatorFirstOperatorKey && keyId <= kCalculatorLastOperatorKey)
    return static_cast<ExpressionToken>(keyId + kCalculatorOperatorKeyOffset);
  if (keyId == kCalculatorVariableKey) return token::kVariable;
  return 0;
}

int KeyOfToken(ExpressionToken t) {
  if (t == token::kVariable) return kCalculatorVariableKey;
  if (t <= token::kCloseBracket) return kCalculatorFirstKey + static_cast<int>(t);
  // Token 4097 leads back to key 1094. The range runs one past the power operator, so 4101 gives
  // key 1098, although TokenOfKey answers 0 for that key.
  if (t >= token::kAdd && t <= kLastKeyedOperator) return static_cast<int>(t) - kCalculatorOperatorKeyOffset;
  return 0;
}

}  // namespace vgp
