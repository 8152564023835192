#pragma once
// Colouring by one value: along the spectrum or a grey ramp, with a preview
// of the colour range under each cycle choice and the range's ends under it.

#include <array>

#include "dialogs/colour/colorize_dialog.h"

namespace vgp {

class ColourPreview;

inline constexpr int kUniColorizeTemplate = 199;
// The previews under the cycle radios 1171, 1172 and 1173.
inline constexpr std::array<int, 3> kColourPreviews = {1218, 1217, 1216};
// The "from" and "to" labels under each preview, in the same order.
inline constexpr std::array<int, 3> kFromLabels = {1225, 1221, 1219};
inline constexpr std::array<int, 3> kToLabels = {1226, 1222, 1220};

class CUniColorizeDlg : public CColorizeDialog {
  Q_OBJECT
 public:
  // context: the command's ColorizeRecord.
  CUniColorizeDlg(DialogCompletion callback, void* context, QWidget* parent = nullptr);

  void UpdateControls() override;
  ColourPreview* Preview(int id) const;

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;
  void OnRangeTextChanged(int id) override;

 private:
  void CopyRangeText(int id);
  void PlaceRangeLabels();
};

}  // namespace vgp
