// The plot page.

#include "dialogs/properties/locus_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "VGPCore/interaction/properties/page_captions.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Lays out the plot page from the state bits of a PropertyField array. The constructor picks the
// template through TemplateFor, and OnInitDialog then fills or hides the distortion controls,
// hides groups that don't apply and captions the domain group. The end point box depends on a
// radio button as well as on the fields, so it is worked out after each load and again when either
// drawing button is clicked.
constexpr int kSampleEdit = 1075;
constexpr int kContinuousButton = 1073;
constexpr int kDiscreteButton = 1074;
constexpr int kDrawingGroup = 1144;
constexpr int kEndPointsBox = 1159;
constexpr int kDistortionGroup = 1436;
constexpr int kDistortionCombo = 1437;
constexpr int kDistortionLabel = 1438;
constexpr int kDomainGroup = 1284;
constexpr int kDomainStartEdit = 1126;
constexpr int kDomainEndEdit = 1127;
constexpr int kDomainVariable = 1285;
constexpr size_t kRangeLabelCapacity = 256;
constexpr size_t kDrawingSlot = 1;
constexpr size_t kDomainSlot = 3;
constexpr size_t kDomainFirstSlot = 5;
constexpr size_t kEndPointsSlot = 6;
constexpr size_t kDistortionSlot = 7;
constexpr int kPropertyTextList = 17;
constexpr int kFirstDistortionItem = 103;
constexpr int kDistortionItems = 4;
constexpr char16_t kSampleCharacters[] = u"01234567890+-*";
constexpr char16_t kNotApplicable[] = u"n/a";

// Runs before the base class is constructed, so it works from the raw fields alone. The group must
// belong to the same template: 1144 goes with 168, 1284 with 181 and 283.
CoreGroupPageForm FormFor(const PropertyField* fields) {
  const int templateId = PropLocusPage::TemplateFor(fields);
  return {templateId, templateId == 168 ? kDrawingGroup : kDomainGroup, kPropPlot, 8, 9};
}

}  // namespace

// Without fields, or with bit 1 of slot 3 clear, the answer is 168 and slot 5 is not looked at.
// With that bit set, slot 5 decides: state 1 there gives 181, state 2 gives 283.
int PropLocusPage::TemplateFor(const PropertyField* fields) {
  if (!fields || (fields[kDomainSlot].state & 1) == 0) return 168;
  return (fields[kDomainFirstSlot].state & 1) != 0 ? 181 : 283;
}

PropLocusPage::PropLocusPage(PropertyField* fields, GObj* object) : CoreGroupPage(FormFor(fields), fields, object) {}

void PropLocusPage::OnInitDialog() {
  AttachSmartEdit(Controls(), kSampleEdit, kSampleCharacters);
  PropertyField* fields = Fields();
  if (!fields) return;
  if ((fields[kDistortionSlot].state & 2) != 0) {
    if (auto* combo = qobject_cast<QComboBox*>(Control(kDistortionCombo))) {
      // Loads the four list texts 103 to 106 in order, so the combo index is the text's number
      // less 103.
      for (int i = 0; i < kDistortionItems; ++i)
        combo->addItem(DialogText(GetListString(kPropertyTextList, kFirstDistortionItem + i)));
    }
  } else {
    for (int id : {kDistortionGroup, kDistortionLabel, kDistortionCombo}) {
      if (QWidget* control = Control(id)) control->hide();
    }
  }
  // A clear domain bit also means template 168, so the drawing group is never hidden on a page
  // with a domain.
  if ((fields[kDomainSlot].state & 1) == 0 && fields[kDrawingSlot].state == kPropFieldHidden) {
    if (QWidget* group = Control(kDrawingGroup)) group->hide();
  }
  if (TemplateId() == 168) {
    if (QWidget* group = Control(kDomainGroup)) group->hide();
  } else {
    for (int id : {kDomainStartEdit, kDomainEndEdit}) AttachSmartEdit(Controls(), id, nullptr);
    if (auto* variable = qobject_cast<CMfsButton*>(Control(kDomainVariable)))
      variable->SetTree(LocusPage_DomainCaption(Object()));
    if (auto* group = qobject_cast<QGroupBox*>(Control(kDomainGroup))) {
      // Zeroed first, so the title is a terminated, empty string if nothing is written to it.
      char16_t caption[kRangeLabelCapacity] = {};
      LocusPage_RangeLabel(Object(), caption);
      group->setTitle(DialogText(caption));
    }
  }
}

// The box is enabled only while the continuous button is checked and slot 6 has bit 1 set; a
// missing button counts as unchecked. When the drawing slot is hidden, the box is left as it was.
void PropLocusPage::EnableEndPoints() {
  PropertyField* fields = Fields();
  QWidget* box = Control(kEndPointsBox);
  if (!fields || !box || fields[kDrawingSlot].state == kPropFieldHidden) return;
  auto* continuous = qobject_cast<QAbstractButton*>(Control(kContinuousButton));
  const bool drawnContinuously = continuous && continuous->isChecked();
  box->setEnabled(drawnContinuously && (fields[kEndPointsSlot].state & 1) != 0);
}

void PropLocusPage::AfterLoad() {
  EnableEndPoints();
  if (!InToolScriptMode()) return;
  // A tool's definition has no samples of its own: the field says so and is
  // not read back, so the count the tool keeps is not lost.
  for (int id : {kSampleEdit, kDomainStartEdit, kDomainEndEdit}) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
      edit->setText(QString::fromUtf16(kNotApplicable));
      edit->setEnabled(false);
    }
  }
}

void PropLocusPage::OnClicked(int id) {
  // Both ids matter: choosing the discrete button unchecks the continuous one, which must disable
  // the box.
  if (id == kContinuousButton || id == kDiscreteButton) EnableEndPoints();
}

}  // namespace vgp
