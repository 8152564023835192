// The picture layer on QImage: making, bordering, keying, drawing, encoding and
// cropping pictures.

#include "platform/drawing/qt_picture_layer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/drawing/packed_dib.h"
#include "platform/drawing/picture_limits.h"
#include "platform/drawing/png_resolution.h"

namespace vgp {

namespace {

// Builds bordered pictures from encoded bytes, packed bitmaps and QImages, and draws, transforms,
// keys, compares, crops and encodes them. Picture pixels start at (1, 1) of a straight-alpha
// bitmap, and code that writes them here finishes with FillBorder, since smooth scaling reads the
// border. Painting passes through DrawBorderedSource, which uses a cached premultiplied copy.
// Painters that need premultiplied pixels work on a separate canvas, whose result is converted
// back before the border is filled. Makers return null on failure, and a picture they do return is
// owned by the caller until Free.
constexpr int32_t kMaxRenderedSide = 2056;
// Multiplying dots per metre by this gives dots per inch: 3780 becomes about 96.
constexpr double kInchesPerMetre = 0.0254;
// Keeps the top five bits of each colour channel and drops alpha, so 0xFF matches 0xF8 but not
// 0xF7.
constexpr uint32_t kColorKeyMask = 0xF8F8F8;

// The six values are two rows, x' = m0 x + m1 y + m2 and y' = m3 x + m4 y + m5. QTransform takes
// them column by column, hence the crossed indices.
QTransform ToQTransform(const PictureTransform& t) {
  return QTransform(t.m[0], t.m[3], t.m[1], t.m[4], t.m[2], t.m[5]);
}

// The writable overload goes through scanLine, which detaches the image and moves its cache key,
// so DrawingBitmap rebuilds its copy. The const overload leaves the key alone.
uint32_t* Row(QImage& image, int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); }
const uint32_t* Row(const QImage& image, int y) { return reinterpret_cast<const uint32_t*>(image.constScanLine(y)); }

// Draws the source's whole bitmap so that its pixel (1, 1) lands on (0, 0).
void DrawBorderedSource(QPainter& painter, const PictureImage& source) {
  // Callers clip to the picture or to a polygon, so the border itself stays outside the result and
  // serves only as neighbours for smoothing.
  painter.drawImage(QRectF(-1, -1, source.bitmap.width(), source.bitmap.height()), source.DrawingBitmap());
}

}  // namespace

// Converts only when the bitmap's cache key differs from the one seen at the last conversion, so
// repeated draws of an unchanged picture cost no conversion. The reference is to the cache member,
// which the next rebuild replaces.
const QImage& PictureImage::DrawingBitmap() const {
  if (drawCache.isNull() || drawCacheKey != bitmap.cacheKey()) {
    drawCache = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawCacheKey = bitmap.cacheKey();
  }
  return drawCache;
}

PictureImage* CreateBorderedBitmap(int32_t width, int32_t height) {
  // The limit applies to the picture itself; the two extra border pixels are added afterwards.
  if (!PictureSizeAllowed(width, height)) return nullptr;
  auto* picture = new (std::nothrow) PictureImage;
  if (!picture) return nullptr;
  picture->bitmap = QImage(width + 2, height + 2, QImage::Format_ARGB32);
  if (picture->bitmap.isNull()) {
    delete picture;
    return nullptr;
  }
  // QImage leaves new pixels uninitialised, so both picture and border need this fill.
  picture->bitmap.fill(Qt::transparent);
  picture->width = width;
  picture->height = height;
  return picture;
}

// Must run again whenever edge pixels change. For a 3 x 2 picture the bitmap is 5 x 4: row 0
// copies row 1, row 3 copies row 2, column 0 copies column 1 and column 4 copies column 3.
void FillBorder(PictureImage& picture) {
  QImage& b = picture.bitmap;
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return;
  std::memcpy(Row(b, 0) + 1, Row(b, 1) + 1, size_t(w) * 4);
  std::memcpy(Row(b, h + 1) + 1, Row(b, h) + 1, size_t(w) * 4);
  for (int y = 1; y <= h; ++y) {
    uint32_t* row = Row(b, y);
    row[0] = row[1];
    row[w + 1] = row[w];
  }
  // Corners come straight from the picture's corner pixels, so they do not depend on the edges
  // having been copied first.
  Row(b, 0)[0] = Row(b, 1)[1];
  Row(b, 0)[w + 1] = Row(b, 1)[w];
  Row(b, h + 1)[0] = Row(b, h)[1];
  Row(b, h + 1)[w + 1] = Row(b, h)[w];
}

void MakeOpaque(PictureImage& picture) {
  for (int y = 1; y <= picture.height; ++y) {
    uint32_t* row = Row(picture.bitmap, y);
    for (int x = 1; x <= picture.width; ++x) row[x] |= 0xFF000000;
  }
}

// Looks only inside the border, which is still transparent in a new bitmap and would give a false
// answer.
bool HasTransparentPixels(const PictureImage& picture) {
  for (int y = 1; y <= picture.height; ++y) {
    const uint32_t* row = Row(picture.bitmap, y);
    for (int x = 1; x <= picture.width; ++x) {
      if ((row[x] >> 24) != 0xFF) return true;
    }
  }
  return false;
}

// A picture that already has transparency is left untouched and gives true; otherwise the key is
// applied and the result is false, even when pixels were cleared.
bool ApplyColorKey(uint32_t key, PictureImage& picture) {
  if (HasTransparentPixels(picture)) return true;
  // The key is a COLORREF (0x00BBGGRR); pixels hold 0xAARRGGBB.
  const uint32_t keyRgb = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
  // Key 0x00112233 becomes RGB 0x332211 and is masked to 0x302010, so a pixel of 0x372717 matches
  // too.
  const uint32_t wanted = keyRgb & kColorKeyMask;
  QImage& b = picture.bitmap;
  // Runs over the whole bitmap, border included, so edges and border stay alike without another
  // FillBorder.
  for (int y = 0; y < b.height(); ++y) {
    uint32_t* row = Row(b, y);
    for (int x = 0; x < b.width(); ++x) {
      // Only alpha is cleared; the colour bits stay in the pixel.
      if ((row[x] & kColorKeyMask) == wanted) row[x] &= 0x00FFFFFF;
    }
  }
  return false;
}

PictureImage* PictureFromImage(const QImage& image, bool keepPixelSize, int32_t screenDpi, bool hasStoredResolution) {
  if (image.isNull()) return nullptr;
  int64_t w = image.width(), h = image.height();
  // Scales by screen over image resolution, each axis by its own: 300 pixels stored at 300 dpi
  // become 96 on a 96 dpi screen. Without a usable resolution on both axes the pixel size stands.
  if (!keepPixelSize && hasStoredResolution && screenDpi > 0) {
    const double dpiX = image.dotsPerMeterX() * kInchesPerMetre;
    const double dpiY = image.dotsPerMeterY() * kInchesPerMetre;
    if (dpiX > 0 && dpiY > 0) {
      w = static_cast<int64_t>(std::floor(double(w) * screenDpi / dpiX + 0.5));
      h = static_cast<int64_t>(std::floor(double(h) * screenDpi / dpiY + 0.5));
    }
  }
  // Checked while the sizes are still 64-bit, before the casts below could cut them short.
  if (!PictureSizeAllowed(w, h)) return nullptr;
  PictureImage* picture = CreateBorderedBitmap(static_cast<int32_t>(w), static_cast<int32_t>(h));
  if (!picture) return nullptr;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // At equal size the rows are copied as they are, which spares translucent pixels a lossy trip
  // through premultiplied form.
  if (argb.size() == QSize(int(w), int(h))) {
    for (int y = 0; y < h; ++y) std::memcpy(Row(picture->bitmap, y + 1) + 1, Row(argb, y), size_t(w) * 4);
  } else {
    QPainter painter(&picture->bitmap);
    // Source mode replaces the target pixels, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(picture->SourceRect()), argb);
    // The painter must let go of the bitmap before the bitmap is replaced.
    painter.end();
    // The painter works premultiplied; the bitmap keeps straight alpha.
    picture->bitmap = picture->bitmap.convertToFormat(QImage::Format_ARGB32);
  }
  FillBorder(*picture);
  return picture;
}

// Paints on a premultiplied canvas as large as the bordered bitmap, then converts it back to
// straight alpha. Source pixels pass through the transform into the rectangle's coordinates.
PictureImage* RenderTransformedPicture(const int32_t rect[4], const PictureImage& source,
                                       const PictureTransform& transform) {
  const int32_t width = rect[2] - rect[0], height = rect[3] - rect[1];
  if (width > kMaxRenderedSide || height > kMaxRenderedSide) return nullptr;
  PictureImage* picture = CreateBorderedBitmap(width, height);
  if (!picture) return nullptr;
  QImage target(picture->bitmap.size(), QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  {
    QPainter painter(&target);
    // The transform is combined in front of this shift, so points are transformed first and the
    // rectangle's top left corner then lands on (1, 1), inside the border.
    painter.translate(1 - rect[0], 1 - rect[1]);
    painter.setTransform(ToQTransform(transform), true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Set after the transform, so the clip is in source pixels and turns or scales with the
    // picture.
    painter.setClipRect(QRectF(0, 0, source.width, source.height));
    DrawBorderedSource(painter, source);
  }
  picture->bitmap = target.convertToFormat(QImage::Format_ARGB32);
  FillBorder(*picture);
  return picture;
}

void DrawPicture(QPainter& painter, const PictureTransform& transform, float opacity, const PictureImage& picture) {
  painter.save();
  // A PDF page paints an image with the constant alpha of the fill before
  // it: a picture drawn after a translucent interior came out at that
  // interior's strength over it. The image takes no brush anywhere else.
  painter.setBrush(Qt::NoBrush);
  painter.setTransform(ToQTransform(transform), true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Intersecting keeps whatever clip the caller had set.
  painter.setClipRect(QRectF(0, 0, picture.width, picture.height), Qt::IntersectClip);
  // Multiplies with the painter's own opacity: 0.5 on a painter at 0.5 draws at 0.25.
  if (opacity != 1.0f) painter.setOpacity(painter.opacity() * opacity);
  DrawBorderedSource(painter, picture);
  painter.restore();
}

std::vector<uint8_t> EncodePictureAsPng(const PictureImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Copies out the picture without its border, so the file has the picture's true size.
  if (!writer.write(picture.bitmap.copy(picture.SourceRect()))) return {};
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Refuses oversized images from their header where the format announces a size; otherwise
// PictureFromImage checks the decoded size.
PictureImage* QtPictureLayer::DecodeImageBytes(std::span<const uint8_t> bytes, const DecodeOptions& options) {
  if (bytes.empty() || bytes.size() > size_t{INT32_MAX}) return nullptr;
  // Wraps the caller's bytes without copying, so they must stay in place until reading is done.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kPictureDecodeLimitMb);
  // Orientation stored in the file is not applied; pixels stay in stored order.
  reader.setAutoTransform(false);
  const QSize announced = reader.size();
  if (announced.isValid() && !PictureSizeAllowed(announced.width(), announced.height())) return nullptr;
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  double dpiX = 0, dpiY = 0;
  bool stored = PngStoredDpi(bytes, dpiX, dpiY);
  if (!stored && reader.format() != "png") {
    // Other formats tell a stored resolution by differing from Qt's default.
    const QImage plain(1, 1, QImage::Format_ARGB32);
    stored = image.dotsPerMeterX() != plain.dotsPerMeterX() || image.dotsPerMeterY() != plain.dotsPerMeterY();
  }
  PictureImage* picture = PictureFromImage(image, options.keepPixelSize, options.screenDpi, stored);
  if (picture && options.keepSourceBytes) {
    // Keeping the source is optional: when memory runs out the picture is still returned, and
    // SourceBytes encodes a PNG on demand.
    try {
      picture->sourceBytes.assign(bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
      picture->sourceBytes.clear();
    }
  }
  return picture;
}

// Copies the rows at equal size and scales smoothly otherwise. The result is opaque whatever alpha
// the decoder delivered.
PictureImage* QtPictureLayer::FromPackedDib(std::span<const uint8_t> dib, int32_t width, int32_t height) {
  std::vector<uint32_t> argb;
  int32_t w = 0, h = 0;
  try {
    if (DecodePackedDib(dib, argb, w, h) != 0) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The image only refers to argb's memory, so the vector must outlive it.
  const QImage image(reinterpret_cast<const uchar*>(argb.data()), w, h, qsizetype(w) * 4, QImage::Format_ARGB32);
  // One missing side is enough to take both from the bitmap, so a lone width is not used.
  if (width <= 0 || height <= 0) {
    width = w;
    height = h;
  }
  PictureImage* picture = CreateBorderedBitmap(width, height);
  if (!picture) return nullptr;
  if (width == w && height == h) {
    for (int y = 0; y < h; ++y)
      std::memcpy(Row(picture->bitmap, y + 1) + 1, argb.data() + size_t(y) * w, size_t(w) * 4);
  } else {
    QPainter painter(&picture->bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(picture->SourceRect()), image);
  }
  // Comes before FillBorder so that the border copies opaque pixels.
  MakeOpaque(*picture);
  FillBorder(*picture);
  return picture;
}

PictureImage* QtPictureLayer::FromMetafile(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                                           int32_t screenDpi) {
  // Only the header is read here; the metafile is drawn by the converter, in
  // its own process.
  EmfHeaderInfo header;
  if (!ReadEmfHeader(bytes, header)) return nullptr;
  // The size from the header replaces both sides when either is missing; a full size given by the
  // caller is used as it is.
  if ((width <= 0 || height <= 0) && !EmfLogicalSize(header, screenDpi, false, width, height)) return nullptr;
  return MetafilePictures::Instance().Make(bytes, width, height);
}

void QtPictureLayer::Free(PictureImage* image) {
  // Forget is called while the picture still exists, since it is handed the pointer.
  if (image && image->metafilePixels != 0) MetafilePictures::Instance().Forget(image);
  delete image;
}

bool QtPictureLayer::MetafileSource(const PictureImage* image, std::vector<uint8_t>& out) const {
  // No image reader takes a metafile, so source bytes that are one were drawn.
  if (!image || !IsEnhancedMetafile(image->sourceBytes)) return false;
  out = image->sourceBytes;
  return true;
}

// Copies pixels and size only. Source bytes, metafile key and origin code keep their defaults, so
// SourceBytes on the copy encodes a new PNG.
PictureImage* QtPictureLayer::Clone(const PictureImage* image) {
  if (!image) return nullptr;
  auto* copy = new (std::nothrow) PictureImage;
  if (!copy) return nullptr;
  copy->bitmap = image->bitmap.copy();
  copy->width = image->width;
  copy->height = image->height;
  if (copy->bitmap.isNull()) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool QtPictureLayer::SourceBytes(PictureImage* image, std::vector<uint8_t>& out) {
  if (!image) return false;
  // The encoding is stored in the picture, so later calls return the same bytes; a failed encoding
  // stays empty and gives false.
  if (image->sourceBytes.empty()) image->sourceBytes = EncodePictureAsPng(*image);
  out = image->sourceBytes;
  return !out.empty();
}

bool QtPictureLayer::ToPackedDib32(const PictureImage* image, uint32_t background, std::vector<uint8_t>& out) {
  if (!image) return false;
  try {
    // Starts past the border. The stride passed below counts pixels and includes the border, so
    // rows of a 10 pixel picture lie 12 apart.
    const uint32_t* first = Row(image->bitmap, 1) + 1;
    out = WritePackedDib32(image->width, image->height, first, image->bitmap.bytesPerLine() / 4, background);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool QtPictureLayer::Equal(const PictureImage* a, const PictureImage* b) const {
  // Two nulls are equal; a null and a picture are not.
  if (!a || !b) return a == b;
  if (a->width != b->width || a->height != b->height) return false;
  // Metafile pictures are the same drawing when they are the same metafile
  // at the same size, whether or not their pixels have come.
  if (!a->metafileKey.isEmpty() || !b->metafileKey.isEmpty()) return a->metafileKey == b->metafileKey;
  for (int y = 1; y <= a->height; ++y) {
    if (std::memcmp(Row(a->bitmap, y) + 1, Row(b->bitmap, y) + 1, size_t(a->width) * 4) != 0) return false;
  }
  return true;
}

bool QtPictureLayer::Lock(PictureImage* image, PixelLock& lock) {
  lock = PixelLock{};
  if (!image || image->bitmap.isNull()) return false;
  // The picture without its border, top row first.
  lock.image = image;
  lock.width = image->width;
  lock.height = image->height;
  // Spans the border as well: a width of 10 gives 48 bytes, so callers must step by stride and not
  // by width.
  lock.stride = image->bitmap.bytesPerLine();
  // Read access leaves the bitmap's cache key, and so the drawing copy, alone.
  lock.scan0 = const_cast<uint8_t*>(image->bitmap.constScanLine(1)) + 4;
  return true;
}

// The bounds are rounded outward and cut to the source: x from 2.3 to 7.1 gives left 2 and width
// 6. An empty result returns false with destination untouched.
bool QtPictureLayer::CropToPolygon(const PictureImage* source, PictureImage*& destination,
                                   std::span<const PicturePoint> polygon, int32_t origin[2]) {
  if (!source || polygon.empty()) return false;
  double minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
  for (const PicturePoint& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double left = std::max(0.0, std::floor(minX)), top = std::max(0.0, std::floor(minY));
  const double right = std::min(double(source->width), std::ceil(maxX));
  const double bottom = std::min(double(source->height), std::ceil(maxY));
  if (right - left <= 0 || bottom - top <= 0) return false;
  const int32_t l = int32_t(left), t = int32_t(top), w = int32_t(right - left), h = int32_t(bottom - top);
  PictureImage* target = destination;
  if (!target || target->width != w || target->height != h) {
    // The new picture is made before the old one is deleted, so a failure leaves destination as it
    // was.
    target = CreateBorderedBitmap(w, h);
    if (!target) return false;
    delete destination;
    destination = target;
  }
  QImage canvas(target->bitmap.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    // Puts source pixel (l, t) at (1, 1) of the bordered canvas.
    painter.translate(1 - l, 1 - t);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPolygonF clip;
    for (const PicturePoint& p : polygon) clip << QPointF(p.x, p.y);
    QPainterPath path;
    path.addPolygon(clip);
    // Joins the last point to the first, so the polygon need not repeat its start.
    path.closeSubpath();
    painter.setClipPath(path);
    DrawBorderedSource(painter, *source);
  }
  target->bitmap = canvas.convertToFormat(QImage::Format_ARGB32);
  FillBorder(*target);
  // Bytes held by a reused destination describe its former pixels.
  target->sourceBytes.clear();
  origin[0] = l;
  origin[1] = t;
  return true;
}

QtPictureLayer& QtPictures() {
  static QtPictureLayer layer;
  return layer;
}

}  // namespace vgp
