#pragma once
// What the dialogs of colouring by one and by three values share: the heading
// by the number of selected objects, the colour model and cycle radios, the
// two range fields, and the quiet exchange that stores every click and every
// keystroke at once without complaining about a half-typed number.

#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

class SmartEdit;

inline constexpr int kColourModelFirst = 1168;  // 1168 colour, 1169 grey (or the two three-value models)
inline constexpr int kCycleFirst = 1171;        // 1171 none, 1172 one way, 1173 both ways
inline constexpr int kRangeFrom = 1154;
inline constexpr int kRangeTo = 1170;
inline constexpr int kHeadingShow = 1223;
inline constexpr int kHeadingShowUsing = 1224;

class CColorizeDialog : public CVGPDialog {
  Q_OBJECT
 public:
  // context: the command's ColorizeRecord; usingCount: the number of selected
  // objects for which the heading reads "used when showing".
  CColorizeDialog(DialogCompletion callback, int templateId, void* context, int usingCount, QWidget* parent);

  void UpdateControls() override;
  // Stores the controls with both fields quiet (not while they are loaded).
  void QuietExchange();
  SmartEdit* RangeField(int id) const;

 protected:
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;
  // A range field's text changed.
  virtual void OnRangeTextChanged(int id);
  int CheckedIn(int first, int count) const;
  void CheckIn(int first, int count, int id);

 private:
  void AttachRangeFields();

  int usingCount_;
  // Set while the fields are given the record's values, which are not to be
  // stored back half set.
  bool loading_ = false;
  SmartEdit* from_ = nullptr;
  SmartEdit* to_ = nullptr;
};

}  // namespace vgp
