#pragma once
// The base of the main window's bars: a tool bar whose button images are
// drawn from vector sources at one image size, so that every bar scales them
// crisply to the screen it is on.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <vector>

namespace vgp {

class CImageListToolBar : public QToolBar {
  Q_OBJECT
 public:
  explicit CImageListToolBar(QWidget* parent = nullptr);

  // Renders each source (a resource path of an SVG image) at the image size
  // into the image list, an empty source giving an empty image; sets the
  // bar's button and image sizes. False, with the list left empty, when a
  // source is missing or no image.
  bool CreateImageLists(QSize imageSize, const std::vector<QString>& sources, QSize buttonSize);

  int ImageCount() const { return static_cast<int>(images_.size()); }
  // An empty pixmap for an index outside the list.
  QPixmap Image(int index) const;
  QSize ButtonSize() const { return buttonSize_; }

 protected:
  // Lets a bar draw over an image after it is rendered (marks, badges).
  void ReplaceImage(int index, const QPixmap& image);

 private:
  std::vector<QPixmap> images_;
  QSize buttonSize_;
};

// Renders an SVG source at a size in device-independent pixels for the
// device pixel ratio; a null pixmap when the source cannot be read.
QPixmap RenderSvgImage(const QString& source, QSize size, qreal devicePixelRatio);

}  // namespace vgp
