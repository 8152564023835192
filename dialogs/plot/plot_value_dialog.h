/*
 * Declares a dialog that fills a model with a path and a number and shows a caption computed from
 * both. CPlotDialog does the fitting, focus and key handling and calls back through the overrides
 * here, where field 0 is the path button and field 1 the value. Picks and edits are saved to the
 * model first, and the caption and OK are then set from it.
 */
#pragma once
// Plotting a point on an axis or path at a value, typed or picked; the
// path's range shows below the row.

#include "VGPCore/interaction/commands/plot_value_command.h"
#include "dialogs/plot/plot_dialog.h"
#include "dialogs/widgets/value_field.h"

namespace vgp {

class CPlotValue final : public CPlotDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 306;
  // Some of these ids also occur in CPlotPoint with other roles, 1450 being its second object
  // button, so an id has meaning only together with its template.
  static constexpr int kOn = 1452;
  static constexpr int kPath = 1450;
  static constexpr int kValueLabel = 1451;
  static constexpr int kValueEdit = 1141;
  static constexpr int kValueObject = 1449;
  static constexpr int kRange = 1567;

  CPlotValue(DialogCompletion callback, PlotValueModel* model, QWidget* parent = nullptr);
  ~CPlotValue() override;

  ValueField& Value() { return value_; }
  CMFSGObjWnd* PathButton() const { return path_; }
  CMfsButton* RangeCaption() const { return range_; }
  bool SavedPlacement(bool store, QPoint& point) override;
  void ApplySketchPick(const SketchPickHandler& handler) override;

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
  bool DoDataExchange(bool save) override;
  bool event(QEvent* event) override;

  QSize FieldContentSize(int field) const override;
  void MoveField(int field, const QRect& rect) override;
  QRect FieldTemplateRect(int field) const override;
  int BelowRowPreferredHeight() const override;
  void PlaceBelowRow(int rowBottom, const QSize& client) override;
  int32_t PickModeFor(const QWidget* focus) const override;
  bool IsFieldWidget(const QWidget* widget) const override;
  std::vector<CMFSGObjWnd*> ObjectButtons() const override;
  bool TypeOverObject(QWidget* focus, char16_t character) override;

 private:
  void ShowRange();
  PlotValueModel* model_;
  ValueField value_;
  CMFSGObjWnd* path_ = nullptr;
  // The path's place in the template, kept unchanged when the button moves.
  QRect pathRect_;
  // Stays null when the template has no such control; the layout then reserves no room below the
  // row.
  CMfsButton* range_ = nullptr;
  int rangeLeft_ = 0;
  int rangeGap_ = 0;
};

}  // namespace vgp
