// The dialog of colouring by one value.

#include "dialogs/colour/uni_colorize_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

#include "dialogs/colour/colour_preview.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/drawing/qt_system_fonts.h"

namespace vgp {

namespace {

// With two objects selected, one value colours the other.
constexpr int kUsingCount = 2;
// The range labels' font: the first listed font at size 12.
constexpr PortFont kRangeLabelFont{1, 12, false, false, false, 1};

}  // namespace

CUniColorizeDlg::CUniColorizeDlg(DialogCompletion callback, void* context, QWidget* parent)
    : CColorizeDialog(std::move(callback), kUniColorizeTemplate, context, kUsingCount, parent) {}

// Null when the id has no control or its control is not a ColourPreview; callers test for that.
ColourPreview* CUniColorizeDlg::Preview(int id) const { return qobject_cast<ColourPreview*>(control(id)); }

bool CUniColorizeDlg::OnInitDialog() {
  for (size_t i = 0; i < kColourPreviews.size(); ++i) {
    const int id = kColourPreviews[i];
    if (control(id) == nullptr) continue;
    // The position in kColourPreviews doubles as the cycle form, so control 1218 gets 0 (none) and
    // 1216 gets 2 (both ways). Reordering that array would change what each preview draws.
    auto* preview = new ColourPreview(static_cast<int32_t>(i), this);
    ReplaceControl(id, preview);
    connect(preview, &QAbstractButton::clicked, this, [this, id] { OnButtonClicked(id); });
  }
  CVGPDialog::OnInitDialog();
  // Later updates come from OnRangeTextChanged; these two calls give the labels their opening
  // text.
  CopyRangeText(kRangeFrom);
  CopyRangeText(kRangeTo);
  return true;
}

void CUniColorizeDlg::PlaceRangeLabels() {
  // Each end of the range stands centred under its marker column, in a
  // place tall enough for the labels' own font.
  const int height = QFontMetrics(control(kFromLabels[0]) ? control(kFromLabels[0])->font() : font()).height();
  for (size_t i = 0; i < kColourPreviews.size(); ++i) {
    const ColourPreview* preview = Preview(kColourPreviews[i]);
    if (preview == nullptr) continue;
    const QRect area = preview->geometry();
    const PreviewMarkers markers = PreviewMarkerColumns(area.width());
    // Each label is half as wide as the preview and starts half its own width left of the marker.
    // For a 282 pixel preview the width is 141, and the "from" label starts at left + 90 - 70 =
    // left + 20.
    const int width = area.width() / 2;
    const int top = area.bottom() + 2;
    if (QWidget* from = control(kFromLabels[i]))
      from->setGeometry(area.left() + markers.atZero - width / 2, top, width, height);
    if (QWidget* to = control(kToLabels[i]))
      to->setGeometry(area.left() + markers.atOne - width / 2, top, width, height);
  }
}

void CUniColorizeDlg::UpdateControls() {
  CColorizeDialog::UpdateControls();
  const QFont font = QtFontForPortFont(kRangeLabelFont);
  for (const auto& labels : {kFromLabels, kToLabels}) {
    for (int id : labels) {
      if (QWidget* label = control(id)) label->setFont(font);
    }
  }
  // Has to follow the font change, because the label height is measured from the font set above.
  PlaceRangeLabels();
  // Whatever CheckedIn returns other than the first model radio counts as grey.
  const bool grey = CheckedIn(kColourModelFirst, 2) != kColourModelFirst;
  for (int id : kColourPreviews) {
    if (ColourPreview* preview = Preview(id)) preview->SetGrey(grey);
  }
}

// Copies the text as typed, so the labels also show a half-typed number or nothing at all.
void CUniColorizeDlg::CopyRangeText(int id) {
  const SmartEdit* field = RangeField(id);
  if (field == nullptr) return;
  for (int label : id == kRangeFrom ? kFromLabels : kToLabels) {
    if (auto* shown = qobject_cast<QLabel*>(control(label))) shown->setText(field->text());
  }
}

void CUniColorizeDlg::OnRangeTextChanged(int id) {
  CopyRangeText(id);
  CColorizeDialog::OnRangeTextChanged(id);
}

// A preview's id is turned into a click on its radio and goes no further; the radio's own click
// then does the work. Preview 1217 stands at position 1 and so presses radio 1172.
void CUniColorizeDlg::OnButtonClicked(int id) {
  for (size_t i = 0; i < kColourPreviews.size(); ++i) {
    if (id != kColourPreviews[i]) continue;
    // A click on a preview is a click on the cycle choice above it.
    if (auto* radio = qobject_cast<QRadioButton*>(control(kCycleFirst + static_cast<int>(i)))) radio->click();
    return;
  }
  CColorizeDialog::OnButtonClicked(id);
  if (id == kColourModelFirst || id == kColourModelFirst + 1) {
    // Taken from the clicked id, so the previews change at once without asking the radios for
    // their state.
    const bool grey = id != kColourModelFirst;
    for (int preview : kColourPreviews) {
      if (ColourPreview* shown = Preview(preview)) shown->SetGrey(grey);
    }
  }
}

}  // namespace vgp
