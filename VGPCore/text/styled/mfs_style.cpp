// Combining, merging, reducing and expanding styled-text character styles, and the print scale of font sizes and pen
// widths.

#include "VGPCore/text/styled/mfs_style.h"

#include <algorithm>
#include <cmath>

namespace vgp {

namespace {
// Works out which character style applies where styles nest, and turns a style into a drawn font
// size. A field of 0 inherits, while script levels add up, so the level is handled apart from the
// other fields throughout. The print scale is one shared value: it must be set before sizes or pen
// widths are asked for, and it stays in force until it is set again.
MfsPrintScale g_printScale;

int16_t AddLevels(int a, int b) { return static_cast<int16_t>(std::clamp(a + b, -32768, 32767)); }
}  // namespace

void ExpandCompactTextStyle(MfsStyle& style, const CompactTextStyle& compact) {
  constexpr int16_t kOff = 1;
  constexpr int16_t kOn = 2;
  // Read before the loop overwrites it. The loop writes 1 and not 0, since 0 would let the
  // enclosing style show through.
  const int16_t font = style[kStyleFont];
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = kOff;
  style[kStyleFont] = font;
  style[kStyleSize] = compact.size;
  if (compact.flags & 1) style[kStyleWeight] = kOn;
  if (compact.flags & 2) style[kStyleSlant] = kOn;
  if (compact.flags & 4) style[kStyleUnderline] = kOn;
  style[kStyleScriptLevel] = 0;
}

int MfsStyleFieldOfLetter(char16_t letter) {
  for (int i = 0; i < kStyleFieldCount; ++i)
    if (letter == static_cast<char16_t>(kMfsStyleLetters[i])) return i;
  return -1;
}

void CombineTextStyle(const MfsStyle& own, const MfsStyle& enclosing, MfsStyle& out) {
  // Built apart from the inputs because out may be one of them.
  MfsStyle result;
  for (int i = 0; i < kStyleScriptLevel; ++i) result[i] = own[i] != 0 ? own[i] : enclosing[i];
  // Levels saturate so that a hostile nesting of scripts cannot wrap into large sizes.
  result[kStyleScriptLevel] = AddLevels(own[kStyleScriptLevel], enclosing[kStyleScriptLevel]);
  out = result;
}

void MergeTextStyle(const MfsStyle& source, MfsStyle& destination) {
  for (int i = 0; i < kStyleScriptLevel; ++i)
    if (source[i] != 0) destination[i] = source[i];
}

bool ReduceStyleAgainst(MfsStyle& style, const MfsStyle& inForce) {
  for (int i = kStyleFont; i <= kStyleCharWidth; ++i)
    if (style[i] == inForce[i]) style[i] = 0;
  // A colour that differs in one component keeps all three, since a cleared component would read
  // as inherited.
  if (style[kStyleRed] == inForce[kStyleRed] && style[kStyleGreen] == inForce[kStyleGreen] &&
      style[kStyleBlue] == inForce[kStyleBlue]) {
    style[kStyleRed] = style[kStyleGreen] = style[kStyleBlue] = 0;
  }
  for (int i = kStyleFont; i <= kStyleBlue; ++i)
    if (style[i] != 0) return false;
  return style[kStyleScriptLevel] == 0;
}

void SetMfsPrintScale(const MfsPrintScale& scale) { g_printScale = scale; }
MfsPrintScale GetMfsPrintScale() { return g_printScale; }

float PrintAwarePenWidth(float width) {
  // The negated test also turns away a NaN factor. A factor of 6 gives a width of 3.
  if (!g_printScale.active || g_printScale.toPrinter || !(g_printScale.factor > 0)) return width;
  return static_cast<float>(std::floor(g_printScale.factor / 3 + 1));
}

int ScaledFontSize(const MfsStyle& style) { return ScaledFontSize(style, g_printScale); }

int ScaledFontSize(const MfsStyle& style, const MfsPrintScale& scale) {
  int size = style[kStyleSize];
  const int level = style[kStyleScriptLevel];
  if (size == 0) {
    if (level == 0 && !scale.active) return 0;
    size = 12;
  }
  if (level == 0 && !scale.active) return std::max(1, size);
  double v = size;
  // Applied once, whatever the level: size 20 at level 1 on screen goes to 16, then 12.8, and
  // draws at 13, while size 12 gives 9.6 and draws at 10.
  if (level != 0 && size >= 18) v *= 0.8;
  if (scale.active) v *= scale.factor;
  // Past a few hundred levels the size is 1 whatever the start; the cap keeps a
  // hostile level from spinning.
  for (int i = 0; i < std::min(level, 400); ++i) v *= 0.8;
  const double rounded = v + 0.5;
  // Catches NaN and values too large for an int before the cast, which would be undefined for
  // them.
  if (!(rounded < 2147483647.0)) return 2147483647;
  return std::max(1, static_cast<int>(rounded));
}

}  // namespace vgp
