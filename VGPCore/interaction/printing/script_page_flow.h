#pragma once
// How a tool's script flows onto printed pages: a one-inch margin on every
// side, the heading on top of every page, the comment below it on page 1, then
// the lines, a rule taking a small gap. The flow only measures; the printer
// side draws what the plan of a page places.

#include <cstdint>
#include <vector>

namespace vgp {

// The sizes the flow needs from whoever draws; all in device pixels.
class ScriptPageMeasure {
 public:
  virtual ~ScriptPageMeasure() = default;
  // The heading's height on the page (12 points bold on page 1, 10 after);
  // 0 for an empty heading.
  virtual int32_t HeadingHeight(int32_t page) = 0;
  // The comment's wrapped height; 0 for an empty comment.
  virtual int32_t CommentHeight() = 0;
  // Line n (from 1): false for a rule; else its ascent and descent.
  virtual bool LineExtent(int32_t line, int32_t& ascent, int32_t& descent) = 0;
};

struct ScriptPageGeometry {
  int32_t resolution = 0;  // dots per inch, both ways
  int32_t pageHeight = 0;  // printable height, device pixels
};

struct ScriptLinePlacement {
  int32_t line = 0;
  int32_t top = 0;
  int32_t baseline = 0;  // the pen's y
  bool clipped = false;  // taller than the page: alone on its page, cut at the margin
};

struct ScriptPagePlan {
  int32_t headingTop = 0;
  int32_t headingHeight = 0;
  int32_t commentTop = 0;
  int32_t commentHeight = 0;               // 0: no comment on this page
  std::vector<ScriptLinePlacement> lines;  // text lines only
  int32_t nextLine = 1;                    // the first line not on this page
  bool more = false;                       // lines remain for the next page
};

// One inch, 10, 12, 3 and 6 points at the resolution.
int32_t ScriptPageMargin(const ScriptPageGeometry& geometry);

// Lays out page `page`, which starts at line `firstLine`. A line that does not
// fit ends the page before it; a line that fits on no page is placed alone
// and clipped, so every page after the first takes at least one line and the
// job always ends.
ScriptPagePlan PlanScriptPage(int32_t page, int32_t firstLine, int32_t lineCount, const ScriptPageGeometry& geometry,
                              ScriptPageMeasure& measure);

// Every page's first line, for a whole script (page 1 first).
std::vector<int32_t> PaginateScript(int32_t lineCount, const ScriptPageGeometry& geometry, ScriptPageMeasure& measure);

}  // namespace vgp
