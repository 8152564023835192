#pragma once
// The object-properties sheet: a page for each aspect the object has, in a
// fixed order, over the property record the core gathered. While the sheet
// is up a click on another object in the sketch switches it: the pages other
// than the object page come down, the core gathers the record for the picked
// object, and the pages are built again.

#include <QPointer>
#include <functional>
#include <string>

#include "VGPCore/interaction/properties/property_sheet.h"
#include "dialogs/sheets/prop_sheet.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

class CoreGroupPage;

// The sheet's title for the object: item 19 of string list 3 over the
// object's name; when longer than 45 characters over its label; when still
// longer the label alone. Characters are counted as the user sees them (a
// surrogate pair is one).
std::u16string PropertySheetTitle(GObj* object);
inline constexpr size_t kPropertyTitleLimit = 45;

// A page of one aspect over the record's fields for it, built from its
// template; null when the aspect has no page or its template is missing.
CoreGroupPage* MakePropertyPage(int aspect, PropertyField* fields, GObj* object);

class CPropDlg : public CVGPPropSheet {
  Q_OBJECT
 public:
  CPropDlg(bool picking, PropertySheetState* record, DialogCompletion callback);
  ~CPropDlg() override;

  void BuildPages(bool takeDown) override;
  // Adds the pages of the record and sets the title; the page of the start
  // aspect becomes the active page.
  void AddPropertyPages(int startAspect);
  // Switches the sheet to another object, starting on its object page (the
  // object page's menus and links come here).
  void SwitchToObject(GObj* target);

  PropertySheetState* Record() const { return record_; }
  GObj* SheetObject() const;
  // The page of the aspect, or null when the object has none.
  CoreGroupPage* PageOfAspect(int aspect) const;
  int ActiveAspect() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void TakeDown(bool storeAspect);
  void RemovePickingFilter();

  PropertySheetState* record_ = nullptr;
  bool filterInstalled_ = false;
};

// Runs the sheet over the core's record; true when it ended with OK. Without
// a visible main window nothing shows and the answer is OK.
bool RunPropertySheet(int picking, DialogCompletion callback, void* record);

}  // namespace vgp
