// Loading the built-in pictures from the compiled-in resources.

#include "app/startup/picture_icons.h"

#include <QImage>
#include <QString>

#include "platform/drawing/qt_picture_layer.h"

static void InitPictureIconResources() { Q_INIT_RESOURCE(pictures); }

namespace vgp {

namespace {
constexpr char kPrefix[] = "idr_piciconres_";
constexpr int kLongestName = 256;
}  // namespace

PictureImage* LoadPictureIconResource(const char* resourceName) {
  if (!resourceName) return nullptr;
  const QString name = QString::fromUtf8(resourceName, qstrnlen(resourceName, kLongestName)).toLower();
  if (!name.startsWith(QLatin1String(kPrefix))) return nullptr;
  const QString file = name.mid(int(sizeof kPrefix) - 1);
  // Only plain names: nothing may reach beyond the pictures' folder.
  for (const QChar c : file) {
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return nullptr;
  }
  InitPictureIconResources();
  const QImage image(QStringLiteral(":/pictures/") + file + QStringLiteral(".png"));
  return image.isNull() ? nullptr : PictureFromImage(image, true, 0, false);
}

}  // namespace vgp
