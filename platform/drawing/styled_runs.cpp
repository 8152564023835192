// Measuring, drawing and fitting styled runs piece by piece.

#include "platform/drawing/styled_runs.h"

namespace vgp {
namespace {

// Cuts a run into pieces shown in the run's own font and pieces shown from the Symbol font, then
// adds up, draws or fits them from left to right. Each of the three entry points first asks the
// cookie whether the run can go to the port whole. Otherwise a FontRunSplitter cuts it by the
// font's record, and LearnCoverage stores the splitter's coverage state in the cookie, if there is
// one.
int PieceWidth(const GraphicsPort& port, const FontRunSplitter& split) {
  return split.SymbolPiece() ? port.MeasureSymbolText(split.SymbolBytes()) : port.MeasureText(split.WidePiece());
}

// FitRun gets two measures: the width of the first n characters together, and the width of
// character i alone.
RunFit FitWide(const GraphicsPort& port, std::u16string_view text, int width) {
  return FitRun(
      width, text.size(), [&](size_t n) { return port.MeasureText(text.substr(0, n)); },
      [&](size_t i) { return port.MeasureText(text.substr(i, 1)); });
}

RunFit FitNarrow(const GraphicsPort& port, std::string_view codes, int width) {
  return FitRun(
      width, codes.size(), [&](size_t n) { return port.MeasureSymbolText(codes.substr(0, n)); },
      [&](size_t i) { return port.MeasureSymbolText(codes.substr(i, 1)); });
}

void LearnCoverage(TextRunCookie* cookie, int32_t fontField, const FontRunSplitter& split) {
  if (cookie != nullptr) *cookie = MakeTextRunCookie(fontField, split.CoverageState());
}

}  // namespace

int MeasureStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, std::u16string_view run) {
  if (CheckTextRunCookie(cookie, fontField)) return port.MeasureText(run);
  FontRunSplitter split(run, FontRecordAt(fontField));
  int width = 0;
  while (split.Next()) width += PieceWidth(port, split);
  LearnCoverage(cookie, fontField, split);
  return width;
}

void DrawStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, int x, int y,
                   std::u16string_view run) {
  if (CheckTextRunCookie(cookie, fontField)) {
    port.DrawText(x, y, run);
    return;
  }
  // Both fonts are drawn on the run's baseline, so pieces of different
  // ascents line up without correction.
  FontRunSplitter split(run, FontRecordAt(fontField));
  while (split.Next()) {
    if (split.SymbolPiece()) {
      port.DrawSymbolText(x, y, split.SymbolBytes());
    } else {
      port.DrawText(x, y, split.WidePiece());
    }
    // x is this function's own copy, so stepping it past each piece leaves the caller's position
    // alone.
    x += PieceWidth(port, split);
    LearnCoverage(cookie, fontField, split);
  }
}

RunFit FitStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, std::u16string_view run, int width) {
  if (CheckTextRunCookie(cookie, fontField)) return FitWide(port, run, width);
  FontRunSplitter split(run, FontRecordAt(fontField));
  int taken = 0;
  RunFit fit;
  while (split.Next()) {
    const int w = PieceWidth(port, split);
    // A piece that fits and is not the last is taken whole; any other goes to FitRun and ends the
    // loop. With width 100 and pieces of 40 and 70 pixels, the first leaves 60 and the second is
    // fitted into those 60.
    if (split.PieceEnd() >= run.size() || width < w) {
      fit = split.SymbolPiece() ? FitNarrow(port, split.SymbolBytes(), width) : FitWide(port, split.WidePiece(), width);
      break;
    }
    taken += static_cast<int>(split.PieceEnd() - split.PieceStart());
    width -= w;
  }
  LearnCoverage(cookie, fontField, split);
  // The fit counted from the start of its own piece, so the characters of the whole pieces before
  // it are added.
  fit.count += taken;
  return fit;
}

}  // namespace vgp
