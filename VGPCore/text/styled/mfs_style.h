#pragma once
// The character style of styled text. Every field may inherit (0) from the
// enclosing style; the script level adds to it instead.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vgp {

enum MfsStyleField : int {
  kStyleFont = 0,          // P: index + 1 into the system font list
  kStyleSize = 1,          // #: point size
  kStyleWeight = 2,        // W: 1 normal, 2 bold
  kStyleSlant = 3,         // S: 1 upright, 2 italic
  kStyleUnderline = 4,     // U: 1 off, 2 on
  kStyleDecoration = 5,    // O: 1 none, 2 bar, 3 right arrow, 4 both arrows, 5 arc, 6 hat
  kStyleCharWidth = 6,     // T: 1 normal, 2 condensed, other wide
  kStyleRed = 7,           // R: component + 1
  kStyleGreen = 8,         // G: component + 1
  kStyleBlue = 9,          // L: component + 1
  kStyleScriptLevel = 10,  // +: added to the enclosing level
  kStyleFieldCount = 11,
};

// The letters that name the fields in MFS text, in field order.
inline constexpr char kMfsStyleLetters[] = "P#WSUOTRGL+";

struct MfsStyle {
  std::array<int16_t, kStyleFieldCount> field{};

  int16_t& operator[](int i) { return field[static_cast<size_t>(i)]; }
  int16_t operator[](int i) const { return field[static_cast<size_t>(i)]; }
  bool IsEmpty() const {
    for (int16_t v : field)
      if (v != 0) return false;
    return true;
  }
  friend bool operator==(const MfsStyle&, const MfsStyle&) = default;
};

// The field index of a style letter, or -1.
int MfsStyleFieldOfLetter(char16_t letter);

// Fields 1 to 10 from `own` where set, else from `enclosing`; the levels add.
// `out` may be either input.
void CombineTextStyle(const MfsStyle& own, const MfsStyle& enclosing, MfsStyle& out);
// Copies each set field of 1 to 10 of the source over the destination; the
// script level is left alone.
void MergeTextStyle(const MfsStyle& source, MfsStyle& destination);
// Clears what `style` would not change against the style in force: fields 1 to 7
// one by one, the colour only as a whole. True when nothing is left to change.
bool ReduceStyleAgainst(MfsStyle& style, const MfsStyle& inForce);

// The compact text style that preferences and records keep.
struct CompactTextStyle {
  uint32_t flags = 0;  // bit 0 bold, bit 1 italic, bit 2 underline
  int16_t size = 0;
};
// Keeps the font, sets every other field off (1), the size to the compact
// size, bold, italic and underline on (2) for the set bits, script level 0.
void ExpandCompactTextStyle(MfsStyle& style, const CompactTextStyle& compact);

// The print scale in force while a sketch is printed or drawn into a picture
// (a clipboard copy, an exported page); inactive on screen. `toPrinter` is
// clear while the output is a picture: a printer's own pens are fine enough,
// where a picture scaled up keeps its one-pixel strokes hairline-thin.
struct MfsPrintScale {
  bool active = false;
  double factor = 1.0;
  bool toPrinter = false;
};
void SetMfsPrintScale(const MfsPrintScale& scale);
MfsPrintScale GetMfsPrintScale();

// The width of a pen of `width` pixels: the same, except while a picture is
// drawn at a scale, where every such pen is floor(scale / 3 + 1) wide.
float PrintAwarePenWidth(float width);
// The default pen of styled-text rules, brackets and radicals: one pixel,
// print-aware.
inline float DefaultPenWidth() { return PrintAwarePenWidth(1.0f); }

// The point size a style draws at: 0 for an unset size on screen at level 0
// (the font's default height), otherwise at least 1.
int ScaledFontSize(const MfsStyle& style);
int ScaledFontSize(const MfsStyle& style, const MfsPrintScale& scale);

}  // namespace vgp
