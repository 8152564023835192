#pragma once
// Colouring by three values, as red, green and blue or as hue, saturation and
// brightness.

#include "dialogs/colour/colorize_dialog.h"

namespace vgp {

inline constexpr int kTriColorizeTemplate = 200;

class CTriColorizeDlg : public CColorizeDialog {
  Q_OBJECT
 public:
  // context: the command's ColorizeRecord.
  CTriColorizeDlg(DialogCompletion callback, void* context, QWidget* parent = nullptr);
};

}  // namespace vgp
