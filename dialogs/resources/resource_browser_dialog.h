#pragma once
// The browser of a resource collection: the collection's text above, its
// entries in a list below, and "打开" for the chosen ones. Only one browser is
// open at a time; a collection that arrives while it is open takes the place
// of the one shown.

#include <QPointer>
#include <span>

#include "VGPCore/document/links/resource_collection.h"
#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/widgets/mfs_list_box.h"

class QPlainTextEdit;
class QTextEdit;

namespace vgp {

// The entries of the browser's collection as styled-text rows.
class RDBItemList final : public CMFSListBox {
  Q_OBJECT
 public:
  explicit RDBItemList(QWidget* parent = nullptr);
  void SetCollection(const ResourceCollection* collection) { collection_ = collection; }
  // How many rows were laid out in all (each row once per fill).
  int LayoutCount() const { return layouts_; }

 protected:
  void DrawItemText(TextDrawState& state, int item, const Rect16& rect) override;
  void LayoutItemText(TextDrawState& state, int item, ItemSize& size) override;

 private:
  const ResourceCollection* collection_ = nullptr;
  int layouts_ = 0;
};

class CRDBDialog : public CAnimationFriendlyDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 294;
  static constexpr int kText = 1706;
  static constexpr int kList = 1705;

  explicit CRDBDialog(ResourceCollection collection, QWidget* parent = nullptr);
  ~CRDBDialog() override;

  // Takes the new collection in place of the one shown and shows it.
  void ReplaceCollection(ResourceCollection collection);
  void Refresh();
  const ResourceCollection& Collection() const { return collection_; }
  RDBItemList* List() const { return list_; }
  std::vector<size_t> SelectedEntries() const;
  // Opens the chosen entries; the browser closes only when they all opened.
  void OnOK();
  void accept() override { OnOK(); }

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;

 private:
  void UpdateOkButton();

  ResourceCollection collection_;
  RDBItemList* list_ = nullptr;
};

// The open browser, or null.
CRDBDialog* OpenBrowser();

// Shows the collection: in the open browser when there is one (answering 105
// at once), else in a new one run until it closes: 0 when entries were
// opened, 105 otherwise.
int OpenResourceBrowser(ResourceCollection collection);

}  // namespace vgp
