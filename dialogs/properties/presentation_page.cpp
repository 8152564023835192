// The presentation button page: the controls of the running mode chosen.

#include "dialogs/properties/presentation_page.h"

#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "dialogs/widgets/attach_smart_edit.h"

namespace vgp {

namespace {

// Shows the fields of a presentation button and keeps in view only the controls that suit its
// mode. AfterLoad chooses them from the property fields, not from the state of the buttons. A
// click on a mode or stop button therefore goes through the fields: OnClicked saves the page and
// then loads it again.
constexpr CoreGroupPageForm kForm{252, 1335, kPropPresentationButton, 7, 16};
constexpr int kAtOnceButton = 1305;
constexpr int kInSequenceButton = 1306;
constexpr int kDurationEdit = 1252;
constexpr int kDurationUnit = 1336;
constexpr int kPauseLabel = 1333;
constexpr int kPauseEdit = 1253;
constexpr int kPauseUnit = 1334;
constexpr int kStopGroup = 1335;
constexpr int kFirstStopButton = 1266;
constexpr int kLastStopButton = 1268;
constexpr int kOneActionNote = 1337;
constexpr int64_t kStopAfterDuration = 2;

}  // namespace

PropPresentButtonPage::PropPresentButtonPage(PropertyField* fields, GObj* object)
    : CoreGroupPage(kForm, fields, object) {}

void PropPresentButtonPage::OnInitDialog() {
  AttachSmartEdit(Controls(), kDurationEdit, nullptr);
  AttachSmartEdit(Controls(), kPauseEdit, nullptr);
}

void PropPresentButtonPage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  const bool sequence = fields[kPresentSequence].value.integer == 1;
  const bool single = fields[kPresentSequence].state == kPropFieldHidden;
  auto show = [this](int id, bool visible) {
    if (QWidget* control = Control(id)) control->setVisible(visible);
  };
  for (int id : {kPauseLabel, kPauseEdit, kPauseUnit}) show(id, sequence);
  show(kStopGroup, !sequence);
  for (int id = kFirstStopButton; id <= kLastStopButton; ++id) show(id, !sequence);
  // The end mode counts only while the actions run at once: with sequence 0 and end mode 2 the
  // duration shows, with sequence 1 the same 2 leaves it hidden.
  const bool duration = !sequence && fields[kPresentEndMode].value.integer == kStopAfterDuration;
  show(kDurationEdit, duration);
  show(kDurationUnit, duration);
  // One action has nothing to stop with: the first and the last are the same.
  if (QWidget* first = Control(kFirstStopButton); first && single) first->setEnabled(false);
  show(kOneActionNote, single);
}

void PropPresentButtonPage::OnClicked(int id) {
  const bool mode = id == kAtOnceButton || id == kInSequenceButton;
  const bool stop = id >= kFirstStopButton && id <= kLastStopButton;
  if (!mode && !stop) return;
  // The save comes first because the reload goes by the fields and would otherwise put the old
  // choice back; after a failed save nothing is reloaded.
  if (UpdateData(true)) UpdateData(false);
}

}  // namespace vgp
