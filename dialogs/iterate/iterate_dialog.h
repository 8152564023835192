#pragma once
// The Iterate dialog (kind 15): the core's mapping table in a control of its
// own, the Structure and Display menus, the keys that move through the table
// and change the depth, and picking images in the sketch behind it. Every
// choice goes to the core's dialog commands; the dialog only shows the state.

#include <QWidget>

#include "VGPCore/interaction/iterate/iterate_model.h"
#include "dialogs/framework/vgp_dialog.h"

class QMenu;

namespace vgp {

// Forgets where the dialog was last closed, as at the program's start.
void ForgetIteratePlacement();

class CIterateDlg;

// The owner-drawn table: drawn by the core, clicks select cells.
class IterateTableWidget final : public QWidget {
  Q_OBJECT
 public:
  IterateTableWidget(CIterateDlg* dialog, IterateDialogState* state, QWidget* parent);
  // The table's size as the core lays it out on this widget's surface.
  QSize TableSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CIterateDlg* dialog_;
  IterateDialogState* state_;
};

class CIterateDlg final : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 251;
  static constexpr int kTable = 1302;
  static constexpr int kDepthText = 1298;
  static constexpr int kStructureMenu = 1299;
  static constexpr int kDisplayMenu = 1300;
  static constexpr int kGroup = 1304;
  static constexpr int kHelp = 57670;

  CIterateDlg(DialogCompletion callback, IterateDialogState* state, QWidget* parent = nullptr);
  ~CIterateDlg() override;

  // Runs a core command and shows its outcome.
  void RunCommand(int32_t command);
  // The menus as they stand now (built at each click).
  std::unique_ptr<QMenu> BuildStructureMenu();
  std::unique_ptr<QMenu> BuildDisplayMenu();
  // Whether the dialog grew to fit the table.
  bool FitTable();
  // On the first opening, moves the dialog off the objects shown in the sketch.
  void KeepOffTheSketchObjects();
  IterateTableWidget* Table() const { return table_; }
  bool SavedPlacement(bool store, QPoint& point) override;
  void ApplySketchPick(const SketchPickHandler& handler) override;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool HandleKey(QKeyEvent* event);
  void ChooseFrom(std::unique_ptr<QMenu> menu, int buttonId);
  IterateDialogState* state_;
  IterateTableWidget* table_ = nullptr;
};

// Registers the dialog with the kinds the core opens (false removes it).
void RegisterIterateDialog(bool install);
// The cell background of the mapping table, as the dialog draws it.
Rect16 DrawIterateCellFrame(GraphicsPort* port, const Rect16& cell, bool framed, bool highlighted);

}  // namespace vgp
