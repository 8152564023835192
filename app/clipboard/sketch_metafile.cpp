// A sketch area recorded as an enhanced metafile.

#include "app/clipboard/sketch_metafile.h"

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "app/clipboard/sketch_area_rendering.h"
#include "platform/drawing/emf/qt_emf_picture.h"
#include "platform/drawing/qt_sketch_printing.h"

namespace vgp {

namespace {

// The margin around the objects of a saved picture, in sketch units.
constexpr int kPictureMargin = 10;

}  // namespace

std::vector<uint8_t> RenderSketchToMetafile(Sketch* sketch, const Rect16& area, double dotsPerInch) {
  const QSize size = ExportPixelSize(area, 1);
  if (!sketch || size.isEmpty()) return {};
  QtEmfPicture picture(size, dotsPerInch);
  if (!RenderSketchArea(sketch, area, 1, &picture, AreaObjects::kAll, picture.Comments())) return {};
  return picture.Finish();
}

Rect16 SketchPictureArea(Sketch* sketch) {
  if (!sketch) return kEmptyRect16;
  Rect16 area;
  {
    OutputSketchScope current(sketch);
    area = ComputeObjectsExtent(false, true, true);
  }
  if (RectIsEmpty(area)) return kEmptyRect16;
  Rect16_InsetSaturating(area, -kPictureMargin, -kPictureMargin);
  Rect16 shown = sketch->visibleRect;
  // A sketch that no view shows yet keeps its whole extent.
  if (RectIsEmpty(shown)) return area;
  if (!RectIntersect(area, shown)) return kEmptyRect16;
  return shown;
}

}  // namespace vgp
