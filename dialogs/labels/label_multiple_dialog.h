#pragma once
// Labelling several objects: the start label typed, a sample of the labels
// the objects will get, and whether their hidden labels are shown.

#include "dialogs/framework/vgp_dialog.h"

class QLineEdit;

namespace vgp {

class CMfsButton;
struct LabelDialogRecord;

class CLabelMultiple final : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 281;
  static constexpr int kStartLabel = 1252;
  static constexpr int kSample = 1379;
  static constexpr int kShowLabels = 1159;

  // context: the core's LabelDialogRecord; the callback converts and checks
  // the start label after each edit.
  CLabelMultiple(DialogCompletion callback, void* context, QWidget* parent = nullptr);
  ~CLabelMultiple() override;

  bool SavedPlacement(bool store, QPoint& point) override;
  QLineEdit* StartLabelEdit() const;
  CMfsButton* Sample() const;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;

 private:
  void StartLabelEdited();
  LabelDialogRecord* Record() const;
};

}  // namespace vgp
