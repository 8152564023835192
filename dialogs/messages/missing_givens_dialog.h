#pragma once
// Why a custom tool could not find the objects it needs: the core's styled
// explanation in a styled-text area that grows, with the dialog, to hold it.

#include <QRect>

#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

class CMissingGivens : public CVGPDialog {
  Q_OBJECT
 public:
  // context: the core's MissingGivensRecord.
  CMissingGivens(DialogCompletion callback, void* context, QWidget* parent = nullptr);

  bool SavedPlacement(bool store, QPoint& point) override;
  // The widget that shows the explanation.
  QWidget* Explanation() const;

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int NeededHeight() const;
  void Fit();

  QRect windowAtInit_;
  QRect explanationAtInit_;
  QRect okAtInit_;
  QSize lastSize_;
  bool initialised_ = false;
};

}  // namespace vgp
