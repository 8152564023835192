#pragma once
// The base of the program's property sheets: a tab bar over the pages, and
// OK, Cancel and Help (no Apply). Leaving a page saves it, and a page that
// refuses a value keeps the user on it; every saving page exchange runs the
// sheet's completion callback so the core applies the edit. The sheet opens
// where a sheet was last closed during the run.

#include <QDialog>
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTabBar;

namespace vgp {

class VGPPropPage;

// The completion callback: applies the record to the core; nonzero asks the
// sheet to load its controls again from the record.
using SheetCallback = std::function<int(void* context)>;

class CVGPPropSheet : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the sheet's own children.
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kHelpButtonId = 9;       // the sheet's Help button
  static constexpr int kHelpCommandId = 57670;  // help asked by command
  static constexpr int kTabControlId = 12320;

  CVGPPropSheet(const std::u16string& caption, QWidget* parent, int startPage, bool picking, void* context,
                SheetCallback callback);
  ~CVGPPropSheet() override;

  // false: add (or rebuild) the pages from the record; true: take them down,
  // keeping what must survive. Empty here; subclasses call it.
  virtual void BuildPages(bool takeDown);
  // Saves (or loads) the active page's slots and, on saving, runs the
  // callback; reloads when the callback asks. Re-entry answers true at once.
  virtual bool ExchangeAndNotify(bool save);
  // The sheets' one remembered position: store = true keeps `point`; false
  // fills it and answers whether a position is kept.
  virtual bool SavedPlacement(bool store, QPoint& point);

  // A pick in the sketch behind the sheet: the pages come down, the handler
  // runs with the context, and the pages are built again when it asks.
  void ApplySheetPick(const std::function<int(void* context)>& handler);

  // The sheet takes the page (its widget parent becomes the sheet).
  void AddPage(VGPPropPage* page);
  // Takes every page out of the sheet, handing them to the caller.
  std::vector<VGPPropPage*> TakePages();
  int PageCount() const { return static_cast<int>(pages_.size()); }
  VGPPropPage* Page(int index) const;
  int ActiveIndex() const { return active_; }
  VGPPropPage* ActivePage() const { return Page(active_); }
  // Leaves the active page (which may refuse) and shows the page at index;
  // before the sheet is first shown, makes it the page the sheet opens on.
  bool SetActivePage(int index);
  int StartPage() const { return startPage_; }

  bool HasCallback() const { return hasCallback_; }
  int RunCallback();
  void* Context() const { return context_; }
  bool Picking() const { return picking_; }
  QTabBar* TabBar() const { return tabBar_; }
  QWidget* TabControl() const { return tabControl_; }
  QPushButton* Button(int id) const;

  // Enlarges (or shrinks) the sheet, the page and the tab control and moves
  // the buttons by the same amount.
  void GrowBy(VGPPropPage* page, int dx, int dy);

  // Lays the sheet out for its pages, shows the start page and places the
  // sheet; runs once, when the sheet is first shown.
  void InitSheet();

  void accept() override;
  void reject() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void Place();
  // The first text field of the active page takes the keyboard.
  void FocusFirstTextField();
  void TabChanged(int index);
  void ShowActiveHelp();

  bool hasCallback_ = false;
  void* context_ = nullptr;
  bool exchanging_ = false;
  SheetCallback callback_;
  bool picking_ = false;
  int startPage_ = 0;
  int active_ = -1;
  bool initialised_ = false;
  bool filtering_ = false;
  std::vector<VGPPropPage*> pages_;
  QTabBar* tabBar_ = nullptr;
  QWidget* tabControl_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace vgp
