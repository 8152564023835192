// The iteration page: its edits are saved as they are made, so the iteration
// redraws while the user types.

#include "dialogs/properties/iteration_page.h"

#include <QLineEdit>

#include "VGPCore/interaction/properties/property_group_handlers.h"

namespace vgp {

namespace {

// Saves the page on each edit of the depth and each click on one of its handled buttons, and after
// a load decides which controls are shown and enabled. Clicks on the position buttons write
// straight into the core's fields before saving.
constexpr CoreGroupPageForm kForm{240, 1296, kPropIteration, 4, 17};
constexpr int kDepthEdit = 1281;
constexpr int kAllButton = 1266;
constexpr int kFinalButton = 1267;
constexpr int kSimilarButton = 1294;
constexpr int kRandomButton = 1295;
constexpr int kPositionsGroup = 1296;
constexpr int kNewPositionsButton = 1297;

}  // namespace

PropIterationPage::PropIterationPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropIterationPage::OnInitDialog() {
  if (auto* edit = qobject_cast<QLineEdit*>(Control(kDepthEdit))) {
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
      if (!loading_) SaveAndNotify();
    });
  }
}

bool PropIterationPage::ValidateControls(ExchangeContext& context) {
  // The flag spans the whole base call, AfterLoad included, so a load cannot start a save through
  // the depth edit.
  loading_ = !context.Saving();
  const bool accepted = CoreGroupPage::ValidateControls(context);
  loading_ = false;
  return accepted;
}

void PropIterationPage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  if (QWidget* edit = Control(kDepthEdit)) edit->setEnabled((fields[kIterateDepth].state & 1) != 0);
  // Both fields must have bit 2 set; if either lacks it, the four position controls are hidden
  // together.
  const bool positions = (fields[kIterateRandom].state & 2) != 0 && (fields[kIterateNewPositions].state & 2) != 0;
  for (int id : {kSimilarButton, kRandomButton, kPositionsGroup, kNewPositionsButton}) {
    if (QWidget* control = Control(id)) control->setVisible(positions);
  }
  if (QWidget* button = Control(kNewPositionsButton)) button->setEnabled(fields[kIterateRandom].value.integer == 1);
}

// Without a bound record nothing is saved. Similar stores 0 and random stores 1, and new positions
// can be pressed only while random is chosen.
void PropIterationPage::OnClicked(int id) {
  PropertyField* fields = Fields();
  if (!fields) return;
  switch (id) {
    case kSimilarButton:
    case kRandomButton:
      fields[kIterateRandom].value.integer = id == kRandomButton ? 1 : 0;
      if (QWidget* button = Control(kNewPositionsButton)) button->setEnabled(id == kRandomButton);
      break;
    case kNewPositionsButton:
      fields[kIterateNewPositions].value.integer = 1;
      break;
    case kAllButton:
    // These two need no field written by hand; they go on to the save below, while an unlisted id
    // returns without saving.
    case kFinalButton:
      break;
    default:
      return;
  }
  SaveAndNotify();
}

}  // namespace vgp
