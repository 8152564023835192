#pragma once
// The calculator's keypad: which key stands for which token, and the key
// faces, drawn here as small pictures by their bitmap ids so that they scale
// with the screen and follow the locale's decimal separator.

#include <QPixmap>
#include <QSize>
#include <cstdint>
#include <span>

#include "VGPCore/values/expressions/expression_token.h"

class QFont;

namespace vgp {

inline constexpr int kCalculatorFirstKey = 1080;
inline constexpr int kCalculatorPointKey = 1090;
inline constexpr int kCalculatorOpenKey = 1091;
inline constexpr int kCalculatorCloseKey = 1092;
inline constexpr int kCalculatorFirstOperatorKey = 1093;
inline constexpr int kCalculatorMinusKey = 1094;
inline constexpr int kCalculatorLastOperatorKey = 1097;
inline constexpr int kCalculatorBackspaceKey = 1098;
inline constexpr int kCalculatorVariableKey = 1099;
inline constexpr int kCalculatorLastKey = 1099;
// The "." key's face when the locale writes a decimal comma.
inline constexpr int kCalculatorCommaBitmap = 1121;
// Operator keys 1093 to 1097 give the operator tokens 4096 to 4100.
inline constexpr int kCalculatorOperatorKeyOffset = 3003;

// What a key face shows: a glyph, upright or in the italic of a variable.
// The Backspace face is drawn as an arrow, not a glyph.
struct KeypadFace {
  int bitmapId;
  const char16_t* glyph;
  bool italic;
};
std::span<const KeypadFace> CalculatorKeypadFaces();

// The picture of a face at the size, in the font's family; null for an id
// with no face.
QPixmap DrawKeypadBitmap(int bitmapId, QSize size, const QFont& font);
// The "." key's face for the locale's decimal separator.
int PointKeyBitmap(char16_t decimalSeparator);
// The variable key's face for the calculator's variable mode (the form), 0
// in mode 4, which has no variable.
int VariableKeyBitmap(uint32_t mode);
// The token a keypad key inserts; 0 for a key that inserts none (Backspace,
// or an id outside the keypad).
ExpressionToken TokenOfKey(int keyId);
// The key that stands for a token, 0 for a token with no key of its own.
int KeyOfToken(ExpressionToken token);

}  // namespace vgp
