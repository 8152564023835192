// The property page over a core property group: its template, its slots and
// the copies between the two.

#include "dialogs/properties/core_group_page.h"

#include <QAbstractButton>
#include <algorithm>
#include <limits>

#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/template_builder.h"
#include "dialogs/properties/prop_page_control_table.h"
#include "dialogs/sheets/prop_sheet.h"
#include "platform/services/dialog_templates.h"

namespace vgp {

namespace {

// Moves one property group between the core's fields, the page's value slots and the widgets.
// Build makes the widgets once and routes button clicks to OnClicked; ValidateControls then runs
// each exchange, with Pull before the base class's work on a load and Push after it on a save.
// Pages derived from this one join in through PullSlot, PushSlot, AfterLoad and OnClicked.
constexpr int kUnnamedControlId = 0xFFFF;

// At least one slot is allocated, so a form with a count of zero still has an array to point at.
DialogValue* NewSlots(int count) { return new DialogValue[static_cast<size_t>(std::max(count, 1))]; }

// Clamps instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would give a
// negative number.
int32_t Narrowed(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

QString DialogText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The slots are allocated in the base initialiser because the base is constructed before any
// member; slots_ then takes the array over from Values() and frees it with the page.
CoreGroupPage::CoreGroupPage(const CoreGroupPageForm& form, PropertyField* fields, GObj* object)
    : VGPPropPage(form.templateId, form.extentControlId, NewSlots(form.slotCount), object, &PropPageControlId,
                  form.aspect, form.slotCount),
      aspect_(form.aspect),
      fields_(fields),
      object_(object),
      slots_(Values()) {
  SetHelpTopic(form.helpTopic);
}

CoreGroupPage::~CoreGroupPage() = default;

bool CoreGroupPage::Build() {
  if (built_) return true;
  const std::optional<DialogTemplate> page = LoadDialogTemplate(static_cast<uint16_t>(TemplateId()));
  if (!page) return false;
  const BuiltControls built = BuildTemplateControls(*page, this);
  SetTemplateExtent(built.client);
  for (auto it = built.byId.begin(); it != built.byId.end(); ++it) OwnControls().add(it.key(), it.value());
  // The first control without an id answers to the 16-bit form of "none", as
  // a page's extent control may name it so.
  for (qsizetype i = 0; i < built.ordered.size() && i < static_cast<qsizetype>(page->controls.size()); ++i) {
    if (page->controls[static_cast<size_t>(i)].id > 0) continue;
    // This entry lets a form name 65535 as its extent control, as the scroll button page does.
    OwnControls().add(kUnnamedControlId, built.ordered[i]);
    break;
  }
  if (page->title) setWindowTitle(DialogText(*page->title));
  resize(built.client);
  for (QWidget* widget : built.ordered) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const int id = ControlIdOf(widget);
    if (button && id > 0) QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { OnClicked(id); });
  }
  // Set before OnInitDialog, so an override already sees Built() as true, and a second Build
  // returns early without duplicating controls or connections.
  built_ = true;
  OnInitDialog();
  return true;
}

CVGPPropSheet* CoreGroupPage::OwningSheet() const {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* sheet = qobject_cast<CVGPPropSheet*>(up)) return sheet;
  }
  return nullptr;
}

// Only the pointers change here; the slots, including their text pointers, keep what the old
// record gave them until the next Pull.
void CoreGroupPage::Rebind(PropertyField* fields, GObj* object) {
  fields_ = fields;
  object_ = object;
}

void CoreGroupPage::PullSlot(int slot, const PropertyField& field, DialogValue& value) {
  const PropertySlotForm form = PropertySlotFormOf(aspect_, slot);
  value.kind = form.kind;
  value.flags = field.state & (kValueEnabled | kValueVisible);
  // A radio group's upper limit comes from the control table, not from the field.
  value.limitHigh = form.kind == kValueRadioGroup ? form.lastRadio : field.upper;
  value.limitLow = field.lower;
  switch (form.kind) {
    case kValueReal:
      value.value.number = field.value.real;
      break;
    case kValueTextBuffer:
    case kValueStaticText:
      // The slot borrows the group's own buffer, which is why PushSlot has no text to copy back.
      value.value.pointer = field.value.data;
      break;
    case kValueStateOnly:
      value.value.pointer = nullptr;
      break;
    default:
      value.value.integer = Narrowed(field.value.integer);
      break;
  }
}

void CoreGroupPage::PushSlot(int slot, const DialogValue& value, PropertyField& field) {
  switch (PropertySlotFormOf(aspect_, slot).kind) {
    case kValueReal:
      field.value.real = value.value.number;
      break;
    case kValueTextBuffer:  // edited in the group's own buffer
    case kValueStaticText:
    case kValueStateOnly:
      break;
    default:
      field.value.integer = value.value.integer;
      break;
  }
}

void CoreGroupPage::Pull() {
  if (!fields_) return;
  for (int i = 0; i < ValueCount(); ++i) PullSlot(i, fields_[i], slots_[static_cast<size_t>(i)]);
}

void CoreGroupPage::Push() {
  if (!fields_) return;
  for (int i = 0; i < ValueCount(); ++i) {
    // A control that was never shown keeps its field as the core gave it.
    if (PropPageControlId(aspect_, i) == 0) continue;
    PushSlot(i, slots_[static_cast<size_t>(i)], fields_[i]);
  }
}

bool CoreGroupPage::ValidateControls(ExchangeContext& context) {
  if (!context.Saving()) Pull();
  const bool accepted = VGPPropPage::ValidateControls(context);
  // Push runs even when the base refused the input; the caller learns of the refusal from the
  // result alone. AfterLoad comes last on a load, so it sees the widgets already filled.
  if (context.Saving()) {
    Push();
  } else {
    AfterLoad();
  }
  return accepted;
}

bool CoreGroupPage::SaveAndNotify() { return UpdateData(true); }

}  // namespace vgp
