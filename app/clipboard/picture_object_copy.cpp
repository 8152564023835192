// A lone picture object on the clipboard with its own pixels.

#include "app/clipboard/picture_object_copy.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "platform/bridge/qt_clipboard_block.h"
#include "platform/drawing/qt_picture_layer.h"

namespace vgp {

namespace {

// Puts a picture object on the clipboard with its own pixels. The stored image is rendered through
// the object's transform into the whole-pixel box around its corners, and that one rendering feeds
// two PNGs: one flattened over white for other programs, one encoded directly. A marker for the
// object's origin may follow. The rendering belongs to the picture layer, so this deleter gives it
// back through Free.
struct FreePicture {
  void operator()(PictureImage* image) const { QtPictures().Free(image); }
};

// The picture's pixels blended over white, as a program without
// transparency shows them.
QImage OverWhite(const PictureImage& picture) {
  QImage flat(picture.width, picture.height, QImage::Format_RGB32);
  // QImage is null when the size is not positive or memory runs out; the caller then copies
  // nothing.
  if (flat.isNull()) return {};
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(QPoint(0, 0), picture.bitmap, picture.SourceRect());
  return flat;
}

}  // namespace

GObj* LonePictureOf(const Sketch* sketch) {
  GObj* head = sketch ? sketch->selectionHead : nullptr;
  // A head without a next object means exactly one is selected; two selected pictures answer null.
  return head && head->nextSelected == nullptr && head->kind == kPictureKind ? head : nullptr;
}

PicturePixelRect PictureCornerRect(const GObj* object) {
  const PictureObject* record = PictureOf(object);
  if (!record) return {};
  double left = record->corners[0].x, right = left, top = record->corners[0].y, bottom = top;
  // Every corner is looked at, as in a rotated picture any of them can be the outermost.
  for (const PointD& corner : record->corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  // Bounded so that the conversion stays defined; a rectangle this wide is
  // refused by the size cap anyway.
  auto whole = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
  // Rounded outwards so that no edge is cut: 10.2 to 20.1 becomes 10 to 21.
  return {whole(std::floor(left)), whole(std::floor(top)), whole(std::ceil(right)), whole(std::ceil(bottom))};
}

bool CopyPictureObjectToClipboard(QMimeData& data, GObj* object, double desktopDpi) {
  const PictureObject* record = PictureOf(object);
  if (!record) return false;
  const PictureData* source = PictureTable_Get(record->pictureHandle);
  if (!source || !source->image) return false;
  const PicturePixelRect box = PictureCornerRect(object);
  const int32_t rect[4] = {box.left, box.top, box.right, box.bottom};
  // Corners that all share the whole number x = 10 give a box of no width, which is refused before
  // rendering.
  if (rect[2] <= rect[0] || rect[3] <= rect[1]) return false;
  PictureTransform transform;
  std::copy(std::begin(record->transform), std::end(record->transform), transform.m);
  const std::unique_ptr<PictureImage, FreePicture> rendered(RenderTransformedPicture(rect, *source->image, transform));
  if (!rendered) return false;
  const QImage flat = OverWhite(*rendered);
  const QByteArray bitmap = flat.isNull() ? QByteArray() : PngWithResolution(flat, desktopDpi > 0 ? desktopDpi : 96);
  // The last refusal, and still before the first setData, so a false answer leaves data as it was.
  // If the second PNG fails below, just that format is left out.
  if (bitmap.isEmpty()) return false;
  data.setData(QString::fromLatin1(kPngMimeType), bitmap);
  // Encoded from the rendering itself, not from the copy blended over white.
  const std::vector<uint8_t> png = EncodePictureAsPng(*rendered);
  if (!png.empty()) {
    data.setData(QString::fromLatin1(kPicturePngMimeType),
                 QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
  }
  // The object holds a table row, while the markers are chosen by file code. A row without a code,
  // or with a code other than these two, adds no marker, and the copy still succeeds.
  const std::optional<GenusCode> code = GenusCodeOf(static_cast<GenusRow>(object->genus));
  if (code && static_cast<int32_t>(*code) == kDrawingOriginCode) {
    SetGenusMarker(data, kDrawingGenusMimeType, kDrawingOriginCode);
  } else if (code && static_cast<int32_t>(*code) == kPictureOriginCode) {
    SetGenusMarker(data, kPictureGenusMimeType, kPictureOriginCode);
  }
  return true;
}

}  // namespace vgp
