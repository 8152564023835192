// The marker page: the list of stroke counts and the two radio groups of a
// tick mark's template.

#include "dialogs/properties/marker_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>

#include "VGPCore/interaction/properties/property_group_handlers.h"

namespace vgp {

namespace {

constexpr int kAngleTemplate = 293;
constexpr int kMarkTemplate = 302;
constexpr int kStrokeCombo = 1384;
constexpr int kFirstShape = 1386;
constexpr int kLastShape = 1389;
constexpr int kArrowAhead = 1340;
constexpr int kArrowBack = 1341;

CoreGroupPageForm FormFor(const PropertyField* fields) {
  const int templateId = CPropMarkerPage::TemplateFor(fields);
  return {templateId, templateId == kAngleTemplate ? 1728 : 1729, kPropMarker, 5, 22};
}

}  // namespace

int CPropMarkerPage::TemplateFor(const PropertyField* fields) {
  return fields && (fields[kMarkerAngleForm].state & 2) != 0 ? kAngleTemplate : kMarkTemplate;
}

CPropMarkerPage::CPropMarkerPage(PropertyField* fields, GObj* object)
    : CoreGroupPage(FormFor(fields), fields, object) {}

void CPropMarkerPage::OnInitDialog() {
  PropertyField* fields = Fields();
  if (auto* combo = qobject_cast<QComboBox*>(Control(kStrokeCombo)); combo && fields) {
    const PropertyField& strokes = fields[kMarkerStrokes];
    for (int32_t count = strokes.lower; count <= strokes.upper; ++count) combo->addItem(QString::number(count + 1));
  }
  if (TemplateId() != kMarkTemplate) return;
  // The arrow's direction is a choice of its own beside the shape, though the
  // template runs its buttons on under the same group box.
  auto* ahead = qobject_cast<QAbstractButton*>(Control(kArrowAhead));
  auto* back = qobject_cast<QAbstractButton*>(Control(kArrowBack));
  if (!ahead || !back) return;
  if (QButtonGroup* shared = ahead->group()) {
    shared->removeButton(ahead);
    shared->removeButton(back);
  }
  auto* direction = new QButtonGroup(this);
  direction->addButton(ahead, kArrowAhead);
  direction->addButton(back, kArrowBack);
}

// The list shows the counts from low + 1 to high + 1: the field's value is
// the index plus low.
void CPropMarkerPage::PullSlot(int slot, const PropertyField& field, DialogValue& value) {
  CoreGroupPage::PullSlot(slot, field, value);
  if (slot == kMarkerStrokes) value.value.integer = static_cast<int32_t>(field.value.integer - field.lower);
}

void CPropMarkerPage::PushSlot(int slot, const DialogValue& value, PropertyField& field) {
  if (slot != kMarkerStrokes) {
    CoreGroupPage::PushSlot(slot, value, field);
    return;
  }
  // A count the list could not show leaves nothing selected: the mark keeps
  // the count it has instead of one below the list's first.
  if (value.value.integer < 0) return;
  field.value.integer = value.value.integer + field.lower;
}

void CPropMarkerPage::OnClicked(int id) {
  // A shape with an arrow offers its direction: the core decides and the page
  // shows it.
  if (id >= kFirstShape && id <= kLastShape) SaveAndNotify();
}

}  // namespace vgp
