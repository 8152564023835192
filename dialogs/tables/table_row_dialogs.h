#pragma once
// Adding entries to a table (one now, or one every so many seconds while the
// values change) and removing them (the last one, or all).

#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

class SmartEdit;
struct TableAddDialogRecord;
struct TableRemoveDialogRecord;

// The two table dialogs' common step: a click on one of the choices selects
// it and saves the dialog at once.
class CTableRowDialog : public CVGPDialog {
  Q_OBJECT
 public:
  CTableRowDialog(DialogCompletion callback, int templateId, void* context, int firstChoice, int lastChoice,
                  QWidget* parent);

  // Selects the radio button of the id and saves with notification.
  virtual void SelectChoice(int id);

 protected:
  void OnButtonClicked(int id) override;

 private:
  int firstChoice_;
  int lastChoice_;
};

class TableAddDlg final : public CTableRowDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 269;
  static constexpr int kAddOne = 1266;
  static constexpr int kAddWhileChanging = 1267;
  static constexpr int kCount = 1252;
  static constexpr int kSeconds = 1253;

  // context: the core's TableAddDialogRecord.
  TableAddDlg(DialogCompletion callback, void* context, QWidget* parent = nullptr);
  ~TableAddDlg() override;

  bool SavedPlacement(bool store, QPoint& point) override;
  SmartEdit* CountEdit() const;
  SmartEdit* SecondsEdit() const;

 protected:
  bool DoDataExchange(bool save) override;

 private:
  bool fieldsMade_ = false;
};

class TableRemoveDlg final : public CTableRowDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 270;
  static constexpr int kRemoveLast = 1366;
  static constexpr int kRemoveAll = 1367;

  // context: the core's TableRemoveDialogRecord.
  TableRemoveDlg(DialogCompletion callback, void* context, QWidget* parent = nullptr);
  ~TableRemoveDlg() override;

  bool SavedPlacement(bool store, QPoint& point) override;

 protected:
  bool DoDataExchange(bool save) override;
};

}  // namespace vgp
