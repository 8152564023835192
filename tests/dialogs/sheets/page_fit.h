#pragma once
// How the shown page of a sheet fits its controls: a control cut by the page
// or the page cut by the sheet, and the empty band left below and beside what
// the page shows.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "dialogs/sheets/prop_page.h"
#include "dialogs/sheets/prop_sheet.h"

namespace vgp::testing {

struct PageFit {
  QStringList cut;  // the controls the page or the sheet does not show whole
  int bandBelow = 0;
  int bandRight = 0;
};

inline PageFit FitOfActivePage(const CVGPPropSheet& sheet) {
  PageFit fit;
  VGPPropPage* page = sheet.ActivePage();
  if (!page) return fit;
  const QRect pageRect(QPoint(0, 0), page->size());
  const QRect pageInSheet(page->mapTo(&sheet, QPoint(0, 0)), page->size());
  if (!QRect(QPoint(0, 0), sheet.size()).contains(pageInSheet)) fit.cut << QStringLiteral("the page in the sheet");
  QRect shown;
  for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisibleTo(page)) continue;
    const QRect r = control->geometry();
    if (!pageRect.contains(r))
      fit.cut << QStringLiteral("%1 at %2,%3 %4x%5")
                     .arg(control->metaObject()->className())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    shown = shown.united(r);
  }
  fit.bandBelow = std::max(0, pageRect.bottom() - shown.bottom());
  fit.bandRight = std::max(0, pageRect.right() - shown.right());
  return fit;
}

}  // namespace vgp::testing
