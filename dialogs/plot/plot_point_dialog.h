#pragma once
// Plotting points from two coordinates, one after another: each coordinate a
// typed number or a picked value. The dialog stays open over many plots and
// is closed with its second button.

#include "VGPCore/interaction/commands/plot_point_command.h"
#include "dialogs/plot/plot_dialog.h"
#include "dialogs/widgets/value_field.h"

namespace vgp {

class CPlotPoint final : public CPlotDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 185;
  static constexpr int kRectangular = 1139;
  static constexpr int kPolar = 1140;
  static constexpr int kFirstEdit = 1141;
  static constexpr int kSecondEdit = 1142;
  static constexpr int kFirstObject = 1449;
  static constexpr int kSecondObject = 1450;
  static constexpr int kOpening = 1451;
  static constexpr int kComma = 1452;
  static constexpr int kClosing = 1143;
  static constexpr int kPlot = 10;

  CPlotPoint(DialogCompletion callback, PlotPointModel* model, QWidget* parent = nullptr);
  ~CPlotPoint() override;

  ValueField& Field(int index) { return fields_[index]; }
  bool Plotted() const { return plotted_; }
  // Whether Plot may be pressed; it is the default button then.
  void RefreshButtons();
  bool SavedPlacement(bool store, QPoint& point) override;
  void ApplySketchPick(const SketchPickHandler& handler) override;
  void OnOK() override {}

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;
  bool event(QEvent* event) override;

  QSize FieldContentSize(int field) const override { return fields_[field].ContentSize(); }
  void MoveField(int field, const QRect& rect) override { fields_[field].MoveTo(rect); }
  QRect FieldTemplateRect(int field) const override { return fields_[field].FieldRect(); }
  std::vector<int> ControlsMovingWithCorner() const override { return {kPlot, kIdCancel}; }
  int32_t PickModeFor(const QWidget* focus) const override;
  bool IsFieldWidget(const QWidget* widget) const override;
  std::vector<CMFSGObjWnd*> ObjectButtons() const override;
  bool TypeOverObject(QWidget* focus, char16_t character) override;
  void OnFieldFocusChanged() override;

 private:
  void Plot();
  PlotPointModel* model_;
  ValueField fields_[2];
  bool plotted_ = false;
};

}  // namespace vgp
