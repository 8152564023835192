#pragma once
// Plotting points from two columns of a table: a menu of the table's columns
// for each axis, the form of the coordinates, and a sample of the point.

#include <QPushButton>
#include <memory>

#include "VGPCore/interaction/commands/plot_table_data.h"
#include "dialogs/framework/vgp_dialog.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/mfs_menu.h"

namespace vgp {

class CPlotData final : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 273;
  static constexpr int kSample = 1368;
  static constexpr int kXButton = 1369;
  static constexpr int kYButton = 1370;
  static constexpr int kRectangular = 1266;
  static constexpr int kPolar = 1267;
  // Item 0 is the axis heading, item 1 the separator, items from 2 on the
  // table's columns (the record's list index).
  static constexpr int kFirstColumnItem = 2;

  CPlotData(DialogCompletion callback, PlotDataDialogRecord* record, QWidget* parent = nullptr);
  ~CPlotData() override;

  // The column menu of an axis, its items' trees borrowed from the record.
  std::unique_ptr<CMfsMenu> BuildColumnMenu(bool xAxis);
  // A menu's result: an item from 2 on that is not the current choice
  // becomes the choice and the sample is made again. False when nothing changed.
  bool ChooseColumn(bool xAxis, int item);
  CMfsButton* Sample() const { return sample_; }
  bool SavedPlacement(bool store, QPoint& point) override;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;

 private:
  void ShowAxisLabels();
  void ShowSample();
  PlotDataDialogRecord* record_;
  CMfsButton* sample_ = nullptr;
};

}  // namespace vgp
