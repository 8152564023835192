#pragma once
// CDocOptions, "文档选项" (template 201, dialog kind 14): the front
// document's pages or custom tools in a drag list, renamed in the name edit,
// added from the add menu, deleted, and reordered by dragging. Page changes
// reach the document at once so that its tabs follow; the command around the
// dialog keeps or rolls them back by its answer.

#include <QString>

#include "dialogs/framework/vgp_dialog.h"
#include "dialogs/widgets/drag_list_box.h"

class QLineEdit;
class QMenu;

namespace vgp {

class CDocOptions;
struct CoreDocument;

// The list of CDocOptions: drops move pages or tools; a double click on a
// page ends the dialog with OK.
class CDocOptListBox : public DragListBox {
  Q_OBJECT
 public:
  explicit CDocOptListBox(CDocOptions* owner, QWidget* parent = nullptr);
  void MoveItem(int from, int to) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CDocOptions* owner_;
};

class CDocOptions : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 201;
  static constexpr int kPagesRadio = 1273;
  static constexpr int kToolsRadio = 1272;
  static constexpr int kNameLabel = 1274;
  static constexpr int kNameEdit = 1154;
  static constexpr int kList = 1181;
  static constexpr int kAddButton = 1177;
  static constexpr int kDeleteButton = 1178;
  static constexpr int kShowCheck = 1159;
  static constexpr int kSelectBrokenButton = 1200;
  static constexpr int kBrokenText = 1201;
  static constexpr int kBrokenGroup = 1202;
  static constexpr int kNoToolsNotice = 1278;
  static constexpr int kAddMenuCommand = 3177;
  static constexpr int kBlankPageItem = 1;

  // record: the core's DocumentOptionsRecord (none: the pages view).
  CDocOptions(void* record, bool picking, QWidget* parent = nullptr);

  bool ToolsView() const { return tools_; }
  CDocOptListBox* List() const { return list_; }
  QLineEdit* NameEdit() const;
  // Switches the view as the radios do.
  void SetView(bool tools);
  // Fills the list and selects the wanted row (negative: the current one).
  void Fill(int wanted);
  void UpdateControls() override;
  void MoveEntry(int from, int to);
  // Deletes the selected page or tool, as 1178 does.
  void DeleteSelected();
  // Commits the name edit's text to the selected page or tool.
  void CommitName();
  // The add menu's choice, as if picked from the menu: kBlankPageItem, or
  // a page to copy (document, index; index -1 copies every page).
  void AddBlankPage();
  void CopyPages(CoreDocument* source, int index);
  // The page menu the add button shows in the pages view.
  QMenu* BuildAddMenu(QWidget* parent);

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetViewTexts();
  void ShowAddMenu();
  void SelectBrokenLinks();

  bool tools_ = false;
  int otherSelection_ = 0;
  int selection_ = -1;
  bool committing_ = false;
  bool filling_ = false;
  CDocOptListBox* list_ = nullptr;
};

// The title of a page copied from another document without a title of its
// own: the source's name less its extension, with ":n" (the page's number in
// the source) when the source has several pages and the title stays within
// 80 units.
QString CopiedPageTitle(const QString& sourceName, int pageIndex, int sourcePages);

}  // namespace vgp
