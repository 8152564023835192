// The property page base: the generic exchange of a page's slots and the
// sheet growth of pages larger than the standard sheet.

#include "dialogs/sheets/prop_page.h"

#include <QGroupBox>
#include <algorithm>
#include <cstdlib>

#include "VGPCore/document/links/help_links.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/framework/template_layout.h"
#include "dialogs/sheets/prop_sheet.h"
#include "dialogs/sheets/value_exchange.h"

namespace vgp {

namespace {

int g_lastValidatedPageKind = 0;
// Room kept between the extent control and the tab control's edges.
constexpr int kExtentMargin = 14;
// The margin a template's layout keeps around its controls.

}  // namespace

int LastValidatedPageKind() { return g_lastValidatedPageKind; }

VGPPropPage::VGPPropPage(int templateId, int extentControlId, DialogValue* values, void* pageRecord,
                         PageControlIdFunction controlId, int pageKind, int valueCount, QWidget* parent)
    : QWidget(parent),
      templateId_(templateId),
      pageKind_(pageKind),
      valueCount_(valueCount),
      values_(values),
      pageRecord_(pageRecord),
      controlId_(controlId),
      extentControlId_(extentControlId) {}

CVGPPropSheet* VGPPropPage::Sheet() const {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* sheet = qobject_cast<CVGPPropSheet*>(up)) return sheet;
  }
  return nullptr;
}

bool VGPPropPage::ValidateControls(ExchangeContext& context) {
  g_lastValidatedPageKind = pageKind_;
  bool all = true;
  for (int i = 0; i < valueCount_ && values_ && controlId_; ++i) {
    const int id = controlId_(pageKind_, i);
    if (id == 0) continue;
    if (!ExchangeDialogItemValue(Controls(), values_[i], id, !context.Saving(), true, context)) all = false;
    // A field that failed the exchange itself ends it, as the refusal it reported.
    if (context.Failed()) return false;
  }
  return all;
}

void VGPPropPage::DoDataExchange(ExchangeContext& context) {
  if (!ValidateControls(context)) {
    if (!context.Failed()) context.Fail();
    return;
  }
  if (!context.Saving()) return;
  CVGPPropSheet* sheet = Sheet();
  if (!sheet || !sheet->HasCallback()) return;
  if (sheet->RunCallback() != 0) {
    ExchangeContext reload = context.LoadingCopy();
    ValidateControls(reload);
  }
}

bool VGPPropPage::UpdateData(bool save) {
  ExchangeContext context(this, save);
  DoDataExchange(context);
  return !context.Failed();
}

int VGPPropPage::ShowHelp() {
  if (helpTopic_ != 0) OpenHelpTopic(helpTopic_);
  return helpTopic_;
}

bool VGPPropPage::OnSetActive() {
  if (!UpdateData(false)) return false;
  if (NeedsLargerSheet() != 0) GrowSheet();
  return true;
}

bool VGPPropPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  ShrinkSheet();
  return true;
}

void VGPPropPage::OnOK() {}

void VGPPropPage::OnCancel() { cancelling_ = true; }

void VGPPropPage::GrowSheet() {
  // Growing again (the page's needs changed while it shows) starts from the
  // standard sheet, so that leaving the page undoes the whole growth.
  ShrinkSheet();
  CVGPPropSheet* sheet = Sheet();
  QWidget* extent = Controls().control(NeedsLargerSheet());
  QWidget* tab = sheet ? sheet->TabControl() : nullptr;
  if (!sheet || !tab) return;
  int dy = 0, dx = 0;
  if (extent) {
    const QPoint extentAt = extent->mapTo(sheet, QPoint(0, 0));
    const QPoint tabAt = tab->mapTo(sheet, QPoint(0, 0));
    dy = std::max(0, extentAt.y() + extent->height() - (tabAt.y() + tab->height()) + kExtentMargin);
    dx = std::max(0, extentAt.x() + extent->width() - (tabAt.x() + tab->width()) + kExtentMargin);
  }
  // A page laid out from its template has no size of its own to fit the
  // standard sheet: it takes the room its controls were laid out in, whichever
  // of them lies farthest.
  if (!templateExtent_.isEmpty()) {
    dy = std::max(dy, templateExtent_.height() - height());
    dx = std::max(dx, templateExtent_.width() - width());
  }
  growthDy_ = dy;
  growthDx_ = dx;
  if (dx == 0 && dy == 0) return;
  sheet->GrowBy(this, dx, dy);
}

void VGPPropPage::SpanWidth(int width) {
  if (templateExtent_.isEmpty()) return;
  if (spanWidth_ == 0) spanWidth_ = templateExtent_.width();
  const int margin = DluToPixelsX(kLayoutMarginDlu, DialogFontUnits());
  for (QGroupBox* frame : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (std::abs(frame->geometry().right() + 1 + margin - spanWidth_) <= 1)
      frame->resize(std::max(1, frame->width() + width - spanWidth_), frame->height());
  }
  spanWidth_ = width;
}

void VGPPropPage::ShrinkSheet() {
  if (growthDx_ == 0 && growthDy_ == 0) return;
  if (CVGPPropSheet* sheet = Sheet()) sheet->GrowBy(this, -growthDx_, -growthDy_);
  growthDx_ = 0;
  growthDy_ = 0;
}

}  // namespace vgp
