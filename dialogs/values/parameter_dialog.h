#pragma once
// A new or edited parameter: its name, its value and the kind of unit it has.
// Without a unit choice the dialog is shorter by the unit group.

#include "dialogs/framework/vgp_dialog.h"

class QLineEdit;

namespace vgp {

class SmartEdit;
struct ParameterDialogRecord;

class ParameterDlg final : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 244;
  static constexpr int kValue = 1252;
  static constexpr int kName = 1255;
  static constexpr int kUnitText = 1306;
  static constexpr int kUnitGroup = 1305;
  static constexpr int kNoUnit = 1266;
  static constexpr int kAngleUnit = 1267;
  static constexpr int kDistanceUnit = 1268;

  // context: the core's ParameterDialogRecord.
  ParameterDlg(DialogCompletion callback, void* context, QWidget* parent = nullptr);
  ~ParameterDlg() override;

  bool SavedPlacement(bool store, QPoint& point) override;
  SmartEdit* ValueEdit() const;
  QLineEdit* NameEdit() const;

  // The decimals a typed number shows: the digits after its decimal
  // character, at most five.
  static int TypedDecimals(const QString& text);

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;

 private:
  void ShowUnitText(int kind);
  ParameterDialogRecord* Record() const;
  bool fieldMade_ = false;
};

}  // namespace vgp
