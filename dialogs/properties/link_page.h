#pragma once
// The link button page: a page of the document (and a button on it) or an
// address. The page and button menus show, while they are open, the page or
// button under the pointer in the sketch, and the document returns to the
// page it showed when they close.

#include <QString>

#include "dialogs/properties/core_group_page.h"

class QMenu;

namespace vgp {

class CMenuButton;
struct Sketch;
struct CoreDocument;

class PropLinkButtonPage : public CoreGroupPage {
 public:
  PropLinkButtonPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  bool ValidateControls(ExchangeContext& context) override;

  // The menus as they pop up; the caller runs and deletes them. Item data:
  // the page's number, the button's number, or 9999 for the lost page and for
  // no button.
  QMenu* BuildPageMenu();
  QMenu* BuildButtonMenu();
  // What a choice in the menus does.
  void ChoosePage(int page);
  void ChooseButton(int button);
  int ChosenPage() const { return chosenPage_; }
  int ChosenButton() const { return chosenButton_; }

  // The text of a page on the page button and in the menu: its title, cut to
  // 40 characters, or "%d页"; a lost page (0) "（丢失）". Access keys escaped.
  static QString PageText(const CoreDocument* document, int page);

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;
  void PullSlot(int slot, const PropertyField& field, DialogValue& value) override;
  void PushSlot(int slot, const DialogValue& value, PropertyField& field) override;

 private:
  void WidenInGroup(QWidget* control, int width);
  void WidenAddressField();
  void WidenMenuButtons();
  void PopUpPages();
  void PopUpButtons();
  void ShowPageOnButton();
  void ShowButtonOnButton();
  void ApplyMode(bool address);
  bool SeveralPages() const;

  CMenuButton* pageButton_ = nullptr;
  CMenuButton* buttonButton_ = nullptr;
  int chosenPage_ = 0;
  int chosenButton_ = 0;
  bool loading_ = false;
};

inline constexpr int kLinkMenuNone = 9999;

}  // namespace vgp
