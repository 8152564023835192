#pragma once
// A property page over one of the core's property groups. The page is built
// from its dialog template; the group's fields are copied into the page's
// value slots (with the kinds of the control table) before every load and
// copied back after every save, so that the generic exchange moves them and
// the core reads them as its own fields.

#include <QString>
#include <memory>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "dialogs/sheets/prop_page.h"

namespace vgp {

class CVGPPropSheet;

struct CoreGroupPageForm {
  int templateId = 0;
  int extentControlId = 0;
  int aspect = 0;
  int slotCount = 0;
  int helpTopic = 0;
};

class CoreGroupPage : public VGPPropPage {
 public:
  CoreGroupPage(const CoreGroupPageForm& form, PropertyField* fields, GObj* object);
  ~CoreGroupPage() override;

  // Builds the controls from the template; false when the template is missing.
  bool Build();
  bool Built() const { return built_; }
  // Once the page's controls exist, before the first load.
  virtual void OnInitDialog() {}

  bool ValidateControls(ExchangeContext& context) override;

  GObj* Object() const { return object_; }
  PropertyField* Fields() const { return fields_; }
  // Points the page at a fresh record of its group (after the core gathered
  // the groups again for the same page).
  void Rebind(PropertyField* fields, GObj* object);
  QWidget* Control(int id) { return Controls().control(id); }
  CVGPPropSheet* OwningSheet() const;
  // Saves the page; the sheet's callback then applies it to the sketch.
  bool SaveAndNotify();

 protected:
  // Around the generic exchange: after every load, and on a click of a
  // button of the template.
  virtual void AfterLoad() {}
  virtual void OnClicked(int id) { (void)id; }
  // The field's value as the slot holds it, and back; pages translate
  // numberings here.
  virtual void PullSlot(int slot, const PropertyField& field, DialogValue& value);
  virtual void PushSlot(int slot, const DialogValue& value, PropertyField& field);

 private:
  void Pull();
  void Push();

  int aspect_ = 0;
  PropertyField* fields_ = nullptr;
  GObj* object_ = nullptr;
  std::unique_ptr<DialogValue[]> slots_;
  bool built_ = false;
};

// The dialog text as a Qt string.
QString DialogText(std::u16string_view text);

}  // namespace vgp
