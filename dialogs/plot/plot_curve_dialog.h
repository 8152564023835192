/*
 * Edits the caller's PlotCurveModel in place through two function buttons, a choice of rectangular
 * or polar form and the two limits of the domain. OnInitDialog swaps two template controls for
 * buttons bound to the model's function slots. The overrides of CPlotDialog then give it the size
 * of each field and the slot a pick is for, while DoDataExchange carries form and limits both
 * ways.
 */
#pragma once
// Plotting a parametric curve from two picked functions over a domain.

#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "dialogs/plot/plot_dialog.h"
#include "dialogs/widgets/mfs_object_button.h"

namespace vgp {

class CPlotCurve final : public CPlotDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 311;
  static constexpr int kName = 1707;
  static constexpr int kFirst = 1449;
  static constexpr int kSecond = 1450;
  static constexpr int kOpening = 1451;
  static constexpr int kComma = 1452;
  static constexpr int kClosing = 1143;
  static constexpr int kRectangular = 1139;
  static constexpr int kPolar = 1140;
  static constexpr int kMinimum = 1708;
  static constexpr int kMaximum = 1709;
  static constexpr int kDomainCaption = 1710;
  static constexpr int kFormGroup = 1711;
  static constexpr int kDomainGroup = 1712;

  CPlotCurve(DialogCompletion callback, PlotCurveModel* model, QWidget* parent = nullptr);
  ~CPlotCurve() override;

  CMFSGObjWnd* FunctionButton(int index) const { return buttons_[index]; }
  CMfsButton* NameCaption() const { return name_; }
  bool SavedPlacement(bool store, QPoint& point) override;
  void ApplySketchPick(const SketchPickHandler& handler) override;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;
  bool event(QEvent* event) override;

  QSize FieldContentSize(int field) const override;
  void MoveField(int field, const QRect& rect) override;
  QRect FieldTemplateRect(int field) const override { return rects_[field]; }
  std::vector<int> ControlsMovingDown() const override;
  int32_t PickModeFor(const QWidget* focus) const override;
  bool IsFieldWidget(const QWidget* widget) const override;
  std::vector<CMFSGObjWnd*> ObjectButtons() const override;

 private:
  // Not owned. It must outlive the dialog, because the function buttons hold the addresses of its
  // slots.
  PlotCurveModel* model_;
  // Null until OnInitDialog runs; index 0 belongs to kFirst and 1 to kSecond, as in rects_.
  CMFSGObjWnd* buttons_[2] = {};
  QRect rects_[2];
  CMfsButton* name_ = nullptr;
  CMfsButton* domain_ = nullptr;
};

}  // namespace vgp
