#pragma once
// Dilation by a typed fraction or a marked ratio about the marked centre.

#include "dialogs/transform/transform_dialog.h"

namespace vgp {

inline constexpr int kDilateTemplate = 142;

class CDilateDlg : public CTransformDialog {
  Q_OBJECT
 public:
  // context: the command's TransformSettings.
  CDilateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent = nullptr);

  void UpdateControls() override;
  // The dilate dialog's own topic when the command gives none.
  int GetHelpTopic() const override;
  int ShowHelp() override;

 protected:
  bool DoDataExchange(bool save) override;
  void SaveCentredValue(ParameterDefaults& words, ExchangeContext& context) override;
  bool OnInitDialog() override;
};

}  // namespace vgp
