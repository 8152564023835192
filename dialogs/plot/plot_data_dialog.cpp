// The plot-table-data dialog.

#include "dialogs/plot/plot_data_dialog.h"

#include <QRadioButton>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "dialogs/framework/dialog_placement.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kAxisNameList = 14;
// x, y in rectangular form; r, θ in polar form.
constexpr int kAxisNames[2][2] = {{32, 33}, {35, 34}};

PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

// Without current preferences the labels stay upright.
bool ItalicLabels() {
  const SketchDefaults* prefs = GetCurrentPreferences();
  return prefs && prefs->textOptions[kItalicLabelsOption];
}

}  // namespace

CPlotData::CPlotData(DialogCompletion callback, PlotDataDialogRecord* record, QWidget* parent)
    : CVGPDialog(std::move(callback), kTemplate, record, false, parent), record_(record) {}

CPlotData::~CPlotData() = default;

bool CPlotData::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

bool CPlotData::OnInitDialog() {
  if (!record_) return false;
  QWidget* old = control(kSample);
  if (!old) return false;
  sample_ = qobject_cast<CMfsButton*>(old);
  // A template control that is not a styled button is replaced by one, since ShowSample needs
  // SetTree to show the caption.
  if (!sample_) {
    sample_ = new CMfsButton(0, this);
    ReplaceControl(kSample, sample_);
  }
  sample_->setFocusPolicy(Qt::NoFocus);
  CVGPDialog::OnInitDialog();
  // Loading fills the radio buttons and the sample but not the axis names, so they are set here
  // once and then at each change of form.
  ShowAxisLabels();
  return true;
}

// The form chooses the row of kAxisNames and the axis the column: in polar form the x button gets
// item 35 and the y button item 34 of the list.
void CPlotData::ShowAxisLabels() {
  const int form = record_->polar ? 1 : 0;
  const int ids[2] = {kXButton, kYButton};
  for (int axis = 0; axis < 2; ++axis) {
    auto* button = qobject_cast<QAbstractButton*>(control(ids[axis]));
    if (!button) continue;
    button->setText(QString::fromStdU16String(GetListString(kAxisNameList, kAxisNames[form][axis])));
    QFont font = button->font();
    // The font is set only when its slant differs from the preference, which spares the button a
    // needless relayout.
    if (font.italic() != ItalicLabels()) {
      font.setItalic(ItalicLabels());
      button->setFont(font);
    }
  }
}

void CPlotData::ShowSample() {
  if (sample_) sample_->SetTree(PlotData_PointCaption(*record_));
}

bool CPlotData::DoDataExchange(bool save) {
  auto* rectangular = qobject_cast<QRadioButton*>(control(kRectangular));
  auto* polar = qobject_cast<QRadioButton*>(control(kPolar));
  if (save) {
    // Anything but a ticked rectangular button counts as polar, even when that button is absent.
    record_->polar = rectangular && rectangular->isChecked() ? 0 : 1;
    return true;
  }
  if (rectangular) rectangular->setChecked(record_->polar == 0);
  if (polar) polar->setChecked(record_->polar != 0);
  ShowSample();
  return true;
}

// Builds the menu anew each time from the record, so that its heading follows the current form and
// the tick follows the axis's current column.
std::unique_ptr<CMfsMenu> CPlotData::BuildColumnMenu(bool xAxis) {
  auto menu = std::make_unique<CMfsMenu>(this);
  const int32_t current = xAxis ? record_->xIndex : record_->yIndex;
  // The size is made signed before the subtraction: ten entries give a last item of 7, and fewer
  // than three give a negative number instead of wrapping round to a huge one.
  const int32_t last = static_cast<int32_t>(record_->entries.size()) - 3;
  // The heading: the axis name of the current form.
  if (const PlotDataEntry* heading = PlotData_ListEntry(*record_, 1, xAxis))
    menu->AppendStyledItem(heading->caption, 0, false, true);
  menu->addSeparator();
  for (int32_t item = kFirstColumnItem; item <= last; ++item) {
    const PlotDataEntry* entry = PlotData_ListEntry(*record_, item, xAxis);
    if (!entry) continue;
    menu->AppendStyledItem(entry->caption, item, item == current, entry->numeric != 0);
  }
  return menu;
}

bool CPlotData::ChooseColumn(bool xAxis, int item) {
  // A reference into the record, so the assignment below changes the axis's column at once,
  // without waiting for a save.
  int32_t& choice = xAxis ? record_->xIndex : record_->yIndex;
  // False means that nothing changed: the item lies before the first column or is the one already
  // chosen.
  if (item < kFirstColumnItem || item == choice) return false;
  choice = item;
  ShowSample();
  return true;
}

void CPlotData::OnButtonClicked(int id) {
  if (id == kRectangular || id == kPolar) {
    // Written straight from the id of the clicked button, because both calls below read the form
    // from the record.
    record_->polar = id == kPolar ? 1 : 0;
    ShowAxisLabels();
    ShowSample();
    return;
  }
  if (id == kXButton || id == kYButton) {
    QWidget* button = control(id);
    std::unique_ptr<CMfsMenu> menu = BuildColumnMenu(id == kXButton);
    // The menu opens at the button's top left corner, or at the pointer if there is no button.
    // exec answers null when the user dismisses it. The chosen action belongs to the menu, so its
    // item number is read before the menu goes at the end of this block.
    const QAction* chosen = menu->exec(button ? button->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
    if (chosen) ChooseColumn(id == kXButton, chosen->data().toInt());
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

}  // namespace vgp
