#pragma once
// A run of uniform style cut where coverage changes: pieces the run's family
// shows and pieces of characters it lacks, which are written as 8-bit codes of
// the Symbol font. The styled-text engine keeps a cookie with each run so that
// a run found to need no Symbol piece is measured and drawn whole next time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/drawing/system_font_list.h"

namespace vgp {

// Low byte: the coverage state; high 16 bits: the font field it was found for.
using TextRunCookie = uint32_t;
enum RunCoverageState : uint8_t {
  kRunCoverageUnknown = 1,
  kRunInOwnFont = 2,
  kRunNeedsSymbolFont = 3,
};

inline TextRunCookie MakeTextRunCookie(int32_t fontField, RunCoverageState state) {
  return static_cast<uint32_t>(static_cast<uint16_t>(fontField)) << 16 | state;
}
inline RunCoverageState RunCookieState(TextRunCookie cookie) { return static_cast<RunCoverageState>(cookie & 0xFF); }
inline int32_t RunCookieFont(TextRunCookie cookie) { return static_cast<int16_t>(cookie >> 16); }
// A cookie found for another font (or never set) starts again as unknown for
// this one; answers whether the run may be taken whole.
bool CheckTextRunCookie(TextRunCookie* cookie, int32_t fontField);

class FontRunSplitter {
 public:
  // Splits `text` for the family of the record (coverage found on first use).
  FontRunSplitter(std::u16string_view text, const FontRecord& record);

  // Moves to the next piece; false once the run is used up. The first call
  // gives the first piece.
  bool Next();
  size_t PieceStart() const { return start_; }
  size_t PieceEnd() const { return end_; }
  bool SymbolPiece() const { return symbol_; }
  // The piece in the run's own font.
  std::u16string_view WidePiece() const { return text_.substr(start_, end_ - start_); }
  // The piece as Symbol codes, one byte per character.
  std::string_view SymbolBytes() const { return std::string_view(bytes_).substr(start_, end_ - start_); }
  // Set once the first piece uses the Symbol font or ends before the run does.
  bool NeedsSymbolFont() const { return needsSymbolFont_; }
  RunCoverageState CoverageState() const { return needsSymbolFont_ ? kRunNeedsSymbolFont : kRunInOwnFont; }

 private:
  std::u16string_view text_;
  std::string bytes_;
  const FontRecord& record_;
  size_t start_ = 0;
  size_t end_ = 0;
  bool symbol_ = false;
  bool started_ = false;
  bool needsSymbolFont_ = false;
};

// Fitting a piece into a width: how many leading characters fit, and whether
// the cut falls before a character of which no more than half would fit.
struct RunFit {
  int count = 0;
  bool cutBeforeHalf = false;
};
// `extents` answers the advance of the first n characters; `charWidth` the
// width of character i alone. At most `length` characters are counted.
template <typename Extents, typename CharWidth>
RunFit FitRun(int width, size_t length, Extents extents, CharWidth charWidth) {
  // The longest prefix within the width; prefix advances grow with their length.
  size_t lo = 0;
  size_t hi = length;
  while (lo < hi) {
    const size_t mid = hi - (hi - lo) / 2;
    if (extents(mid) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo == length) return {static_cast<int>(length), false};
  const int remaining = width - (lo == 0 ? 0 : extents(lo));
  if (remaining > charWidth(lo) / 2) return {static_cast<int>(lo + 1), false};
  return {static_cast<int>(lo), true};
}

}  // namespace vgp
