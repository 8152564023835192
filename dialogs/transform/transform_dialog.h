#pragma once
// What the translate, rotate and dilate dialogs share: one remembered place
// for all three, the sketch's transformation settings as their record, radio
// runs that may be split by other controls, styled-text buttons that show the
// marked values, number fields, unit labels, and the check that a centre is
// marked before a rotation or dilation is saved.

#include <QString>
#include <initializer_list>
#include <vector>

#include "VGPCore/interaction/transform/transform_rows.h"
#include "VGPCore/interaction/transform/transform_settings.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

class CMfsButton;
class ExchangeContext;
class SmartEdit;

// The first and last id of radio buttons that choose one thing.
struct RadioRun {
  int first;
  int last;
};

// Message shown when a rotation or dilation is confirmed without a centre.
inline constexpr int kNoCentreMessage = 36890;
// The unit names of string list 7: the angle unit at item 7 (rotate) or 13
// (translate) plus the unit, the distance unit at item 10 plus the unit.
inline constexpr int kUnitNamesList = 7;
inline constexpr int kRotateAngleUnitItem = 7;
inline constexpr int kTranslateAngleUnitItem = 13;
inline constexpr int kDistanceUnitItem = 10;

class CTransformDialog : public CVGPDialog {
  Q_OBJECT
 public:
  // context: the command's TransformSettings.
  CTransformDialog(DialogCompletion callback, int templateId, void* context, bool picking, QWidget* parent);

  bool SavedPlacement(bool store, QPoint& point) override;

  // The controls by id, as the dialog made them.
  CMfsButton* StyledButton(int id) const;
  SmartEdit* NumberField(int id) const;
  // The checked radio of a run, 0 when none is.
  int CheckedRadio(const RadioRun& run) const;
  // Checks one radio of a run and clears the others.
  void CheckRadio(const RadioRun& run, int id);

  // The label of the current sketch's angle unit from the given first item,
  // and of its distance unit.
  static QString AngleUnitLabel(int firstItem);
  static QString DistanceUnitLabel();
  // Shows a unit in the label of the id, not cut when longer than the template's.
  void ShowUnitLabel(int id, const QString& text);

  // A pick has already marked its object and may have switched the kind or
  // made a value marked; the controls still show the choices from before it,
  // so saving them around the pick takes only what was typed.
  void ApplySketchPick(const SketchPickHandler& handler) override;

 protected:
  ParameterDefaults* Words() const;
  // Puts styled-text buttons and number fields over the template's controls.
  void AttachStyledButtons(std::initializer_list<int> ids);
  void AttachNumberFields(std::initializer_list<int> ids);
  // Gives a styled-text button a new tree (or none); answers whether it holds one.
  bool SetButtonTree(int id, MfsNode* tree);
  // Shows a number, unless the field holds typing that is not a number yet:
  // switching a choice never throws away what the user is writing.
  void ShowNumber(int id, double value);
  // Reads a number field within a saving exchange; false when it holds no
  // number. The context fails only when the field said so to the user.
  bool ReadNumber(int id, double& value, ExchangeContext& context);
  void ShowControl(int id, bool shown) const;
  void EnableControl(int id, bool enabled) const;
  // The caption of the marked angle: a marked measurement or angle mark, else
  // the angle of three marked points; null when none is marked.
  static MfsNode* MarkedAngleCaption();
  static MfsNode* MarkedCentreCaption();
  // When no centre is marked, says so and answers false.
  bool CentreIsMarked() const;
  // The exchange of the dialogs that turn about a marked centre: loading
  // shows the controls; saving needs the centre, then saves the dialog's own
  // value through SaveCentredValue.
  bool CentredExchange(bool save);
  virtual void SaveCentredValue(ParameterDefaults& words, ExchangeContext& context) {
    (void)words;
    (void)context;
  }

  // The radio runs whose clicks save the dialog and show the new choice.
  void SetCommandRuns(std::vector<RadioRun> runs) { runs_ = std::move(runs); }
  // Ends a saving exchange: during a pick the choices are the pick's.
  void KeepPickedChoices(ParameterDefaults& words) const;
  void OnButtonClicked(int id) override;
  // Makes each radio run one exclusive group (the template groups only
  // radios that follow each other), then initialises the dialog.
  bool OnInitDialog() override;

 private:
  std::vector<RadioRun> runs_;
  const ParameterDefaults* pickedChoices_ = nullptr;
};

}  // namespace vgp
