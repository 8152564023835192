// Cutting a run into pieces of the run's own font and pieces of the Symbol font.

#include "platform/drawing/font_run_splitter.h"

#include "platform/drawing/font_coverage.h"

namespace vgp {

bool CheckTextRunCookie(TextRunCookie* cookie, int32_t fontField) {
  if (cookie == nullptr) return false;
  // A cookie of 0 has state 0, below kRunCoverageUnknown, so it is reset even when the font field
  // is 0 too.
  if (RunCookieFont(*cookie) != static_cast<int16_t>(fontField) || RunCookieState(*cookie) < kRunCoverageUnknown ||
      RunCookieState(*cookie) > kRunNeedsSymbolFont) {
    *cookie = MakeTextRunCookie(fontField, kRunCoverageUnknown);
  }
  return RunCookieState(*cookie) == kRunInOwnFont;
}

FontRunSplitter::FontRunSplitter(std::u16string_view text, const FontRecord& record)
    : text_(text), bytes_(text.size(), '\0'), record_(record) {}

bool FontRunSplitter::Next() {
  if (started_) {
    start_ = end_;
    // A piece ends only where coverage changes or the text does, so the next one is of the other
    // kind without a new look-up.
    symbol_ = !symbol_;
  } else {
    started_ = true;
    symbol_ = !text_.empty() && SymbolFallbackCode(text_[0], record_) != 0;
  }
  if (start_ >= text_.size()) return false;
  end_ = start_;
  while (end_ < text_.size()) {
    const uint16_t code = SymbolFallbackCode(text_[end_], record_);
    if ((code != 0) != symbol_) break;
    if (symbol_) bytes_[end_] = static_cast<char>(code);
    ++end_;
  }
  // Decided on the first piece alone: an own-font piece that reaches the end means no character
  // needed Symbol.
  if (start_ == 0) needsSymbolFont_ = symbol_ || end_ < text_.size();
  return true;
}

}  // namespace vgp
