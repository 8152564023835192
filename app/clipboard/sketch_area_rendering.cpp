// Drawing an area of a sketch at an output factor, as printing draws a page.

#include "app/clipboard/sketch_area_rendering.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "VGPCore/interaction/printing/screen_footprints.h"
#include "platform/drawing/commented_render_context.h"
#include "platform/drawing/object_frame_clip.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_sketch_printing.h"
#include "platform/drawing/render_context.h"

namespace vgp {

namespace {

int RoundedSide(double v) { return static_cast<int>(v + 0.5); }

int16_t ClampedShift(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -30000, 30000)); }

}  // namespace

QSize ExportPixelSize(const Rect16& area, double factor) {
  const double width = static_cast<double>(area.right) - area.left;
  const double height = static_cast<double>(area.bottom) - area.top;
  // An area without width or height has no pixels to draw on.
  if (!(width > 0) || !(height > 0) || !(factor > 0)) return {};
  return {std::max(1, RoundedSide(factor * width)), std::max(1, RoundedSide(factor * height))};
}

bool RenderSketchArea(Sketch* sketch, const Rect16& area, double factor, QPaintDevice* device, AreaObjects objects,
                      GdiCommentSink* comments) {
  const QSize size = ExportPixelSize(area, factor);
  if (!sketch || !device || size.isEmpty()) return false;
  OutputSketchScope current(sketch);

  PrintPageLayout layout;
  InitPrintPageLayout(layout);
  layout.scale = 100;
  layout.fitToPage = 0;
  layout.extentOption = 1;
  layout.deviceResolution = std::max(1, RoundedSide(factor * ScreenResolutionInEffect()));
  layout.pageWidth = size.width();
  layout.pageHeight = size.height();
  // The screen shows the sketch as it is: the pass's end repaints only what
  // it would draw otherwise, and the content rectangle that the scroll range
  // follows goes back to the screen's.
  const ScreenFootprints screen(sketch);
  const Rect16 screenContent = sketch->contentRect;
  MeasureSketchExtent(layout.extentOption);
  BeginPrintScaling(0, layout, ScaledOutputTarget::kPicture);

  bool drawn = false;
  {
    QtGraphicsPort port;
    port.SetColorScheme(SketchColorSchemeOf(sketch));
    // Only a bitmap has no text to keep.
    port.symbolsAsText = device->devType() != QInternal::Image;
    if (port.BeginOnDevice(device)) {
      OutputScaleState& state = CurrentOutputScale();
      state.originShiftX = ClampedShift(-static_cast<int32_t>(area.left));
      state.originShiftY = ClampedShift(-static_cast<int32_t>(area.top));
      ScaledOutputState output;
      output.offsetX = state.originShiftX;
      output.offsetY = state.originShiftY;
      output.scale = state.scale;
      output.active = true;
      const int16_t cellWidth = static_cast<int16_t>(std::min<int32_t>(area.right - area.left, 30000));
      const int16_t cellHeight = static_cast<int16_t>(std::min<int32_t>(area.bottom - area.top, 30000));
      ClipPortToObjectFrame(port, output, PageCellSize{cellWidth, cellHeight});
      port.PushPortState();
      {
        CommentedRenderContext context(&port, comments);
        if (objects == AreaObjects::kSelected) {
          DrawSelectionForCopy(context, area, &output);
        } else {
          DrawSketch(context, area, kDrawPassScaled, &output);
        }
      }
      port.PopPortState();
      port.EndOnDevice();
      drawn = true;
    }
  }
  EndPrintScaling(sketch, screen);
  sketch->contentRect = screenContent;
  return drawn;
}

}  // namespace vgp
