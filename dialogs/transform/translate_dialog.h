#pragma once
// Translation by a polar distance and angle, by horizontal and vertical
// distances, or by a marked vector; each distance and the angle typed or marked.

#include "dialogs/transform/transform_dialog.h"

namespace vgp {

inline constexpr int kTranslateTemplate = 140;

class CTranslateDlg : public CTransformDialog {
  Q_OBJECT
 public:
  // context: the command's TransformSettings.
  CTranslateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent = nullptr);

  void UpdateControls() override;

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
};

}  // namespace vgp
