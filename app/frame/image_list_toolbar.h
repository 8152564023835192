#pragma once
// The base of the main window's bars: a tool bar whose button images are
// drawn from vector sources at one image size, so that every bar scales them
// crisply to the screen it is on. A bar may also have a high-contrast set,
// which it shows, in the palette's button colours, while the desktop asks
// for high contrast; it follows the palette as the desktop changes it.

#include <QColor>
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
  // The high-contrast sources, when given, hold one source per image too.
  bool CreateImageLists(QSize imageSize, const std::vector<QString>& sources, QSize buttonSize,
                        const std::vector<QString>& highContrastSources = {});

  int ImageCount() const { return static_cast<int>(images_.size()); }
  // From the list the bar shows now; an empty pixmap for an index outside it.
  QPixmap Image(int index) const;
  QSize ButtonSize() const { return buttonSize_; }
  // Whether the bar shows its high-contrast set: the desktop asks for high
  // contrast and the bar has one.
  bool HighContrast() const { return highContrast_ && !highContrastImages_.empty(); }
  // Reads the palette again and, when the list to show changed (or its
  // colours did), lets the bar show it.
  void ApplyImageLists();

 protected:
  // Lets a bar draw over an image after it is rendered (marks, badges), in
  // the normal list and in the high-contrast list.
  void ReplaceImage(int index, const QPixmap& image);
  void ReplaceHighContrastImage(int index, const QPixmap& image);
  // The colour a bar draws its own marks in on the list shown now.
  QColor MarkColour() const;
  // Called after the shown list changed: the bar sets its buttons' images.
  virtual void ImageListsApplied() {}
  void changeEvent(QEvent* event) override;

 private:
  std::vector<QPixmap> images_;
  std::vector<QPixmap> highContrastGlyphs_;  // as drawn, black on white
  std::vector<QPixmap> highContrastImages_;  // in the palette's colours
  QSize buttonSize_;
  bool highContrast_ = false;
  QRgb mappedInk_ = 0;
  QRgb mappedGround_ = 0;
};

// Renders an SVG source at a size in device-independent pixels for the
// device pixel ratio; a null pixmap when the source cannot be read.
QPixmap RenderSvgImage(const QString& source, QSize size, qreal devicePixelRatio);

}  // namespace vgp
