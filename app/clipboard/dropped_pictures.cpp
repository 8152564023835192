// The pictures of dragged or pasted data, and the byte readers behind them.

#include "app/clipboard/dropped_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QSize>
#include <QUrl>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "VGPCore/document/links/http_download.h"
#include "app/document/metafile_picture_reports.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "platform/drawing/picture_layer.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/services/download_cache.h"
#include "platform/services/file_name_patterns.h"

namespace vgp {

namespace {

constexpr qsizetype kDescriptorSize = 592;
constexpr qsizetype kDescriptorNameOffset = 72;
constexpr qsizetype kDescriptorNameUnits = 260;
constexpr char kShortcutHeader[] = "[InternetShortcut]\r\nURL=";
// A shortcut file is a few lines; more is not one.
constexpr qint64 kShortcutFileLimit = 64 * 1024;
// The types other programs offer an enhanced metafile under, in order.
constexpr std::array<const char*, 3> kMetafileMimeTypes = {"image/emf", "image/x-emf", "application/x-emf"};

bool IsMetafileType(const QString& format) {
  return std::any_of(kMetafileMimeTypes.begin(), kMetafileMimeTypes.end(),
                     [&](const char* type) { return format == QLatin1String(type); });
}

// Bytes no image reader takes: a metafile goes to the picture layer, and SVG
// is left out, as a picture object holds pixels.
bool IsDecodedImageType(const QString& format) {
  return format.startsWith(QLatin1String("image/")) && format != QLatin1String("image/svg+xml") &&
         !IsMetafileType(format);
}

QByteArray MetafileOf(const QMimeData& data) {
  for (const char* type : kMetafileMimeTypes) {
    if (!data.hasFormat(QLatin1String(type))) continue;
    QByteArray bytes = data.data(QLatin1String(type));
    if (!bytes.isEmpty()) return bytes;
  }
  return {};
}

const std::u16string& ImagePatterns() {
  static const std::u16string patterns = [] {
    std::u16string list;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
      if (!list.empty()) list += u';';
      list += u"*.";
      list += QString::fromLatin1(format).toStdU16String();
    }
    return list;
  }();
  return patterns;
}

bool IsShortcutName(const QString& name) { return name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive); }

// The web address of a picture: an http or https address whose last part is
// an image file name, as a shortcut to a picture is named after one.
bool IsPictureAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && IsImageFileName(url.fileName());
}

// An entry of the dragged list that counts as a picture: a local image file
// or shortcut file, or a picture's web address (a browser drags an image by
// its address).
struct DroppedEntry {
  QString localFile;
  QString address;
};

std::vector<DroppedEntry> DroppedEntries(const QMimeData& data) {
  std::vector<DroppedEntry> entries;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) {
      QString path = url.toLocalFile();
      if (VirtualPictureKind(QFileInfo(path).fileName()) != 0) entries.push_back({std::move(path), {}});
    } else if (IsPictureAddress(url)) {
      entries.push_back({{}, url.toString(QUrl::FullyEncoded)});
    }
  }
  return entries;
}

QImage ImageDataOf(const QMimeData& data) {
  if (data.hasImage()) {
    const QVariant held = data.imageData();
    // Qt's own image type holds a picture, or the bytes of an encoded one
    // when another program put them there.
    const QImage image = held.canConvert<QImage>() ? qvariant_cast<QImage>(held) : QImage::fromData(held.toByteArray());
    if (!image.isNull()) return image;
  }
  // Image bytes under their own type, as another program offers them.
  for (const QString& format : data.formats()) {
    if (!IsDecodedImageType(format)) continue;
    const QImage image = QImage::fromData(data.data(format));
    if (!image.isNull()) return image;
  }
  return {};
}

bool HasImageData(const QMimeData& data) {
  if (data.hasImage()) return true;
  const QStringList formats = data.formats();
  return std::any_of(formats.begin(), formats.end(),
                     [](const QString& format) { return IsDecodedImageType(format) || IsMetafileType(format); });
}

}  // namespace

bool IsImageFileName(const QString& name) {
  return !name.isEmpty() && MatchFileSpecList(name.toStdU16String(), ImagePatterns());
}

int VirtualPictureKind(const QString& name) {
  if (IsImageFileName(name)) return 1;
  if (IsShortcutName(name) && IsImageFileName(name.chopped(4))) return 2;
  return 0;
}

std::optional<std::vector<QString>> ReadFileGroupDescriptor(const QByteArray& block) {
  if (block.size() < 4) return std::nullopt;
  uint32_t count = 0;
  std::memcpy(&count, block.constData(), 4);
  const qsizetype room = (block.size() - 4) / kDescriptorSize;
  if (count > static_cast<uint64_t>(room)) return std::nullopt;
  std::vector<QString> names;
  names.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const char* record = block.constData() + 4 + static_cast<qsizetype>(i) * kDescriptorSize;
    std::u16string name;
    for (qsizetype unit = 0; unit < kDescriptorNameUnits; ++unit) {
      const auto* at = reinterpret_cast<const unsigned char*>(record + kDescriptorNameOffset + unit * 2);
      const char16_t c = static_cast<char16_t>(at[0] | at[1] << 8);
      if (c == 0) break;
      name += c;
    }
    names.push_back(QString::fromStdU16String(name));
  }
  return names;
}

std::optional<QString> ReadInternetShortcutUrl(const QByteArray& bytes) {
  const QByteArray header(kShortcutHeader);
  if (!bytes.startsWith(header)) return std::nullopt;
  QByteArray url = bytes.mid(header.size());
  const qsizetype end = url.indexOf('\r');
  if (end >= 0) url.truncate(end);
  const qsizetype newline = url.indexOf('\n');
  if (newline >= 0) url.truncate(newline);
  return QString::fromUtf8(url);
}

QImage LoadPictureFromUrl(const QString& text) {
  const QUrl url(text);
  if (!url.isValid()) return {};
  if (!url.isLocalFile()) {
    // Any other address is read from what the program's downloads kept of
    // it, never from the network.
    const std::optional<std::vector<uint8_t>> bytes = ReadUrlCacheEntry(CanonicalDownloadUrl(text.toStdU16String()));
    if (!bytes) return {};
    return QImage::fromData(bytes->data(), static_cast<int>(std::min<size_t>(bytes->size(), INT_MAX)));
  }
  const QString path = url.toLocalFile();
  const QFileInfo info(path);
  // A device, a pipe or a folder is no picture, whatever its name.
  if (!info.isFile() || !IsImageFileName(info.fileName())) return {};
  return QImage(path);
}

QImage LoadPictureFromFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  switch (VirtualPictureKind(info.fileName())) {
    case 1:
      return QImage(path);
    case 2: {
      if (info.size() > kShortcutFileLimit) return {};
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return {};
      const std::optional<QString> url = ReadInternetShortcutUrl(file.readAll());
      return url ? LoadPictureFromUrl(*url) : QImage();
    }
    default:
      return {};
  }
}

int CountDroppablePictures(const QMimeData& data) {
  const int count = static_cast<int>(DroppedEntries(data).size());
  if (count > 0) return count;
  return data.hasFormat(kPicturePngMimeType) || HasImageData(data) ? 1 : 0;
}

int ForEachDroppedPicture(const QMimeData& data, const std::function<bool(DroppedPicture)>& callback,
                          QStringList* unreadable) {
  int handed = 0;
  for (const DroppedEntry& entry : DroppedEntries(data)) {
    // An address loads what the program's downloads kept of it; one never
    // downloaded yields nothing, and the image data beside it is taken.
    QImage image = entry.address.isEmpty() ? LoadPictureFromFile(entry.localFile) : LoadPictureFromUrl(entry.address);
    if (image.isNull()) {
      if (unreadable && entry.address.isEmpty()) unreadable->append(entry.localFile);
      continue;
    }
    ++handed;
    if (!callback({std::move(image), {}})) return handed;
  }
  if (handed > 0) return handed;
  if (data.hasFormat(kPicturePngMimeType)) {
    QImage image = QImage::fromData(data.data(kPicturePngMimeType), "PNG");
    if (!image.isNull()) {
      callback({std::move(image), {}});
      return 1;
    }
  }
  if (QImage image = ImageDataOf(data); !image.isNull()) {
    callback({std::move(image), {}});
    return 1;
  }
  QByteArray metafile = MetafileOf(data);
  if (metafile.isEmpty()) return 0;
  callback({{}, std::move(metafile)});
  return 1;
}

PictureImage* MakeDroppedPicture(const DroppedPicture& picture, bool keepPixelSize, int32_t screenDpi,
                                 const QString& document) {
  if (picture.metafile.isEmpty()) {
    return PictureFromImage(picture.image, keepPixelSize, screenDpi, picture.image.dotsPerMeterX() > 0);
  }
  PictureLayer* layer = PictureLayerInUse();
  if (layer == nullptr) return nullptr;
  const auto* first = reinterpret_cast<const uint8_t*>(picture.metafile.constData());
  // The same call that draws a document's metafile, which keeps the bytes.
  MetafileReadScope pictures(document);
  return layer->FromMetafile({first, static_cast<size_t>(picture.metafile.size())}, 0, 0, screenDpi);
}

}  // namespace vgp
