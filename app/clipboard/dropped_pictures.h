#pragma once
// Reading pictures out of dragged or pasted data: which entries count as
// pictures, and the pictures themselves in order of preference (the dragged
// list's local image files, shortcuts to pictures and web addresses of
// pictures, in its order; the program's own PNG of a copied picture; image
// data of another program; an enhanced metafile of another program). The
// readers of a virtual-file descriptor block and of an Internet shortcut are
// plain functions over bytes.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace vgp {

struct PictureImage;

// A picture of dragged or pasted data: decoded pixels, or the bytes of an
// enhanced metafile, which only the picture layer draws.
struct DroppedPicture {
  QImage image;
  QByteArray metafile;
};

// The picture layer's picture of it: the image as it lands (see
// PictureFromImage), the metafile drawn at its own size on a screen of
// screenDpi, keeping its bytes as a document's metafile does; a metafile
// that cannot be drawn is told as the named document's, as an opened one's.
// Null when no picture can be made of it.
PictureImage* MakeDroppedPicture(const DroppedPicture& picture, bool keepPixelSize, int32_t screenDpi,
                                 const QString& document);

// Whether a file name names a picture the program can write: its extension
// is one of the image encoders'.
bool IsImageFileName(const QString& name);

// A virtual file that counts as a picture: 1 an image file, 2 a shortcut
// "name.ext.url" to one; 0 neither.
int VirtualPictureKind(const QString& name);

// The names of a descriptor block: a u32 count, then records of 592 bytes
// with a UTF-16 name of at most 260 units at byte 72. None when the block is
// shorter than its count says.
std::optional<std::vector<QString>> ReadFileGroupDescriptor(const QByteArray& block);

// The URL of an Internet shortcut's bytes, which must begin with
// "[InternetShortcut]\r\nURL="; it runs to the next line end.
std::optional<QString> ReadInternetShortcutUrl(const QByteArray& bytes);

// A file: URL loads when it names a regular local image file; any other
// address loads from what the program's downloads kept of it (the download
// cache), and without an entry loads nothing: the network is never asked.
QImage LoadPictureFromUrl(const QString& url);
// A regular local file whose name is an image name, or a shortcut file to
// one (its URL then loaded as above).
QImage LoadPictureFromFile(const QString& path);

// The list's local image files, shortcut files to pictures and http or https
// addresses whose last part is an image file name; without any, 1 for image
// data or the program's own PNG, else 0.
int CountDroppablePictures(const QMimeData& data);

// The message of dropped picture files that could not be read.
inline constexpr int32_t kResultPictureUnreadable = 458;

// Hands each picture to the callback until it answers false. The first
// source that yields a picture ends the search. Answers how many were handed.
// The picture files that could not be read go to unreadable when given.
int ForEachDroppedPicture(const QMimeData& data, const std::function<bool(DroppedPicture)>& callback,
                          QStringList* unreadable = nullptr);

}  // namespace vgp
