// The output-scale state of printouts: entering, leaving, the scaled metrics and the drawing of pages.

#include "VGPCore/interaction/printing/print_scaling.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/drawing/object_frame_clip.h"

namespace vgp {

namespace {

// Moves the shared output state from screen to paper or picture and back, and draws single pages
// in between. BeginPrintScaling sets the flags and has the layout compute scale and cells;
// DrawPrintPage then needs that layout and scale to place, clip and draw the page named by
// pageNumber. EndPrintScaling restores the screen state, lays the objects out again and
// invalidates what must be repainted. SetOutputScale is a shorter way in and out that needs no
// sketch.
constexpr double kCoordinateLimit = 30000;
constexpr int32_t kFallbackScreenResolution = 96;

int16_t HeldCeil(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::clamp(std::ceil(v), -kCoordinateLimit, kCoordinateLimit));
}

int16_t HeldShift(int32_t v) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(v, -static_cast<int32_t>(kCoordinateLimit), static_cast<int32_t>(kCoordinateLimit)));
}

// The current sketch for the length of a scope, and the previous one back after.
class ActivatedSketchScope {
 public:
  explicit ActivatedSketchScope(Sketch* sketch) {
    previous_ = CurrentSketch();
    // A sketch that is already current is not activated again, and the destructor then has nothing
    // to undo.
    if (sketch != previous_) {
      SetCurrentSketch(sketch);
      ActivateCurrentSketch();
      switched_ = true;
    }
  }
  ~ActivatedSketchScope() {
    if (!switched_) return;
    SetCurrentSketch(previous_);
    ActivateCurrentSketch();
  }
  ActivatedSketchScope(const ActivatedSketchScope&) = delete;
  ActivatedSketchScope& operator=(const ActivatedSketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
  bool switched_ = false;
};

void ScreenMetrics() {
  SetMfsPrintScale({});
  SetDefaultViewMetrics();
  ScaleStyleMetrics(1);
}

int16_t Saturated(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

double ScreenResolutionInEffect() {
  const int32_t resolution = GlobalPreferences().screenResolution;
  // Zero or a negative preference falls back to 96, so callers can divide by the result.
  return resolution > 0 ? resolution : kFallbackScreenResolution;
}

void BeginPrintScaling(int32_t pass, PrintPageLayout& layout, ScaledOutputTarget target) {
  OutputScaleState& output = CurrentOutputScale();
  // Set before the layout runs, because LayoutPrintPages copies this flag into the text print
  // scale.
  output.printing = target == ScaledOutputTarget::kPrinter;
  output.pass = pass;
  LayoutPrintPages(layout, CurrentSketch());
}

namespace {

// Back to the screen's scale and metrics, every object laid out for them
// again.
void LayOutForTheScreen(Sketch* sketch) {
  // Scale and metrics go back before the loop, so that each refreshed layout is made for the
  // screen and not for the printout.
  ResetOutputScale();
  ScreenMetrics();
  if (!sketch) return;
  // The object list may end in null or in kNoLink, and both stop the walk.
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder) {
    const ClassDescriptor* descriptor = KindDescriptorOf(object);
    if (descriptor && descriptor->refreshLayout) descriptor->refreshLayout(object);
  }
}

}  // namespace

void EndPrintScaling(Sketch* sketch) {
  // The sketch is current for the whole body because the refresh and invalidate calls are not told
  // which sketch they serve.
  ActivatedSketchScope current(sketch);
  LayOutForTheScreen(sketch);
  if (sketch) InvalidateSketchRect(nullptr);
}

void EndPrintScaling(Sketch* sketch, const ScreenFootprints& before) {
  ActivatedSketchScope current(sketch);
  LayOutForTheScreen(sketch);
  // When the footprints cannot settle what changed, the result is false and the whole sketch is
  // repainted.
  if (sketch && !before.InvalidateChanged(sketch)) InvalidateSketchRect(nullptr);
}

void SetOutputScale(PrintPageLayout* layout) {
  OutputScaleState& output = CurrentOutputScale();
  if (!layout) {
    output.printing = false;
    output.scale = 1;
    ScreenMetrics();
    return;
  }
  output.printing = true;
  // 600 pixels per inch on a 96 screen at 50 percent gives 6.25 * 50 / 100 = 3.125, so a page 4800
  // wide becomes a cell of 1536.
  output.scale = layout->deviceResolution / ScreenResolutionInEffect() * layout->scale / 100;
  SetMfsPrintScale({true, output.scale, true});
  ScaleViewMetrics(layout->deviceResolution);
  // A scale of 0 would divide by zero, so the cells keep their former size.
  if (output.scale > 0) {
    layout->cellWidth = HeldCeil(layout->pageWidth / output.scale);
    layout->cellHeight = HeldCeil(layout->pageHeight / output.scale);
  }
}

void ScaleViewMetrics(int32_t deviceResolution) {
  ScaleViewMetrics(CurrentOutputScale().scale, deviceResolution / ScreenResolutionInEffect());
}

SketchPoint PrintPageCorner(const Sketch* sketch, const PrintPageLayout& layout) {
  const Rect16 extent = PrintExtentWithMargin(layout, sketch);
  const int32_t firstX = extent.left - layout.offsetX;
  int32_t x = firstX;
  int32_t y = extent.top - layout.offsetY;
  // Walks page by page from the first corner. With a grown extent from 0 to 1000, cells of 400 and
  // an offset of 100, the pages start at x = -100, 300 and 700; page 4 would start at 1100, past
  // the right edge, so it returns to -100 one row down. Without a cell width, each page number
  // yields the first corner.
  for (int32_t page = 2; page <= layout.pageNumber && layout.cellWidth > 0; ++page) {
    x += layout.cellWidth;
    if (x >= extent.right) {
      x = firstX;
      y += layout.cellHeight;
    }
  }
  return {Saturated(x), Saturated(y)};
}

void DrawPrintPage(Sketch* sketch, RenderContext& context, const PrintPageLayout& layout) {
  StopActivitiesExcept(0);
  GraphicsPort* port = context.Port();
  if (!sketch || !port || RectIsEmpty(PrintExtentWithMargin(layout, sketch))) return;
  const SketchPoint corner = PrintPageCorner(sketch, layout);
  const Rect16 page{corner.x, corner.y, Saturated(corner.x + layout.cellWidth),
                    Saturated(corner.y + layout.cellHeight)};
  OutputScaleState& state = CurrentOutputScale();
  // The negated corner brings the page to the port's origin: a corner at x = 300 shifts the
  // drawing by -300. The same shifts go into the state passed to the clip and to DrawSketch, so
  // both agree on where the page lies.
  state.originShiftX = HeldShift(-corner.x);
  state.originShiftY = HeldShift(-corner.y);
  ScaledOutputState output;
  output.offsetX = state.originShiftX;
  output.offsetY = state.originShiftY;
  output.scale = state.scale;
  output.active = true;
  ClipPortToObjectFrame(*port, output, PageCellSize{layout.cellWidth, layout.cellHeight});
  // A picture pass begins with this flag false; it is raised for the drawing alone and then put
  // back.
  const bool wasPrinting = state.printing;
  state.printing = true;
  {
    // The inner block ends this scope, and so restores the previous sketch, before the printing
    // flag is put back.
    ActivatedSketchScope current(sketch);
    DrawSketch(context, page, kDrawPassScaled, &output);
  }
  state.printing = wasPrinting;
}

}  // namespace vgp
