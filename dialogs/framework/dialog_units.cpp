// Dialog units measured from the dialog font, and their conversion to pixels.

#include "dialogs/framework/dialog_units.h"

#include <QFontMetrics>
#include <QStringList>

namespace vgp {

namespace {

// a * b / c rounded to the nearest integer, as dialog units are converted.
int MulDivRound(int a, int b, int c) {
  // The product is widened to avoid overflow. Negative values are rounded as positive ones and
  // negated: -3 * 6 / 4 gives -(20 / 4) = -5, mirroring 5 for 3.
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

QFont DialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Droid Sans Fallback"), QStringLiteral("Sans Serif")});
  font.setPointSize(9);
  return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBaseUnits units;
  // letters / 26 is twice the average width, so adding 1 and halving rounds it: 338 gives 13, then
  // 7.
  units.x = (letters / 26 + 1) / 2;
  units.y = metrics.height();
  if (units.x < 1) units.x = 1;
  if (units.y < 1) units.y = 1;
  return units;
}

DialogBaseUnits DialogFontUnits() {
  // Measured on the first call, which needs the application object to exist for the font metrics.
  static const DialogBaseUnits units = BaseUnitsOf(DialogFont());
  return units;
}

int DluToPixelsX(int dlu, DialogBaseUnits units) { return MulDivRound(dlu, units.x, 4); }
int DluToPixelsY(int dlu, DialogBaseUnits units) { return MulDivRound(dlu, units.y, 8); }

// Position and size are rounded separately: with 6 pixel units, x 1 and w 1 become 2 and 2, though
// 2 units alone are 3 pixels.
QRect DluToPixels(DialogRect rect, DialogBaseUnits units) {
  return QRect(DluToPixelsX(rect.x, units), DluToPixelsY(rect.y, units), DluToPixelsX(rect.w, units),
               DluToPixelsY(rect.h, units));
}

}  // namespace vgp
