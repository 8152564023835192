// The flow of a script's lines onto printed pages.

#include "VGPCore/interaction/printing/script_page_flow.h"

namespace vgp {

namespace {

int32_t Points(int32_t points, int32_t resolution) { return points * resolution / 72; }

}  // namespace

int32_t ScriptPageMargin(const ScriptPageGeometry& geometry) { return geometry.resolution; }

ScriptPagePlan PlanScriptPage(int32_t page, int32_t firstLine, int32_t lineCount, const ScriptPageGeometry& geometry,
                              ScriptPageMeasure& measure) {
  const int32_t dpi = geometry.resolution;
  const int32_t bottom = geometry.pageHeight - ScriptPageMargin(geometry);
  ScriptPagePlan plan;
  int32_t y = ScriptPageMargin(geometry);
  plan.headingTop = y;
  plan.headingHeight = measure.HeadingHeight(page);
  y += plan.headingHeight;
  if (page == 1) {
    const int32_t commentHeight = measure.CommentHeight();
    if (commentHeight > 0) {
      y += Points(10, dpi);
      plan.commentTop = y;
      plan.commentHeight = commentHeight;
      y += commentHeight;
    }
  }
  y += Points(12, dpi);
  int32_t line = firstLine < 1 ? 1 : firstLine;
  bool placedAny = false;
  for (; line <= lineCount; ++line) {
    int32_t ascent = 0;
    int32_t descent = 0;
    if (!measure.LineExtent(line, ascent, descent)) {
      y += Points(6, dpi);
      continue;
    }
    const int32_t next = y + ascent + descent + Points(3, dpi);
    if (next > bottom) {
      if (placedAny) break;
      // Only the heading and comment above it keep it off this page: the
      // next page has the room.
      const int32_t laterTop = dpi + measure.HeadingHeight(page + 1) + Points(12, dpi);
      if (y > laterTop && laterTop + (next - y) <= bottom) break;
      // Taller than any page can hold: it goes alone, cut at the margin, and
      // the job moves on rather than waiting for a page it never fits.
      plan.lines.push_back({line, y, y + ascent, true});
      ++line;
      break;
    }
    plan.lines.push_back({line, y, y + ascent, false});
    placedAny = true;
    y = next;
  }
  plan.nextLine = line;
  plan.more = line <= lineCount;
  return plan;
}

std::vector<int32_t> PaginateScript(int32_t lineCount, const ScriptPageGeometry& geometry, ScriptPageMeasure& measure) {
  std::vector<int32_t> starts;
  int32_t line = 1;
  for (int32_t page = 1;; ++page) {
    starts.push_back(line);
    const ScriptPagePlan plan = PlanScriptPage(page, line, lineCount, geometry, measure);
    if (!plan.more) break;
    line = plan.nextLine;
  }
  return starts;
}

}  // namespace vgp
