#pragma once
// Rotation by a typed or a marked angle about the marked centre.

#include "dialogs/transform/transform_dialog.h"

namespace vgp {

inline constexpr int kRotateTemplate = 141;

class CRotateDlg : public CTransformDialog {
  Q_OBJECT
 public:
  // context: the command's TransformSettings.
  CRotateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent = nullptr);

  void UpdateControls() override;

 protected:
  bool DoDataExchange(bool save) override;
  void SaveCentredValue(ParameterDefaults& words, ExchangeContext& context) override;
  bool OnInitDialog() override;
};

}  // namespace vgp
