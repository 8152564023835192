#pragma once
// The common base of the dialogs that plot from picked objects or typed
// numbers: a row of labels and two fields that grows and shrinks so that the
// captions of picked objects fit (never beyond 800 × 600), the pick mode that
// follows the focus, and Delete clearing a picked object.

#include <QRect>
#include <QSize>
#include <limits>
#include <vector>

#include "dialogs/framework/vgp_dialog.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/mfs_object_button.h"

namespace vgp {

// The largest window the fit grows to.
inline constexpr int kPlotDialogMaxWidth = 800;
inline constexpr int kPlotDialogMaxHeight = 600;

// A row item that is one of the two fields rather than a control of its own.
inline constexpr int kRowFirstField = -1;
inline constexpr int kRowSecondField = -2;

class CPlotDialog : public CVGPDialog {
  Q_OBJECT
 public:
  CPlotDialog(DialogCompletion callback, int templateId, void* context, bool picking, QWidget* parent);
  ~CPlotDialog() override;

  // Grows or shrinks the window to the fields' captions and lays out the row.
  void FitToFields();
  // The field's size the fit asks for: the larger of its own place and what
  // its caption needs, in each direction.
  QSize PreferredFieldSize(int field) const;
  bool Measured() const { return measured_; }
  // The refresh the sketch schedules after hover and pick changes: the
  // captions of the objects in the fields are made again (a value changes
  // as the sketch moves) and the row refitted; typed numbers stay as typed.
  void RefreshFromSketch();

 protected:
  // Records the row's top (from its first label), the first client size, and
  // what of the size does not belong to the fields. Puts the row's controls
  // one after another from the first label, the fields in their own places.
  virtual void MeasureFixedLayout(int firstLabelId, int firstFieldId, int secondFieldId);
  // The row's items in order: control ids, or kRowFirstField / kRowSecondField.
  void SetRowItems(std::vector<int> items) { rowItems_ = std::move(items); }

  // The two fields as the fit sees them.
  virtual QSize FieldContentSize(int field) const = 0;
  virtual void MoveField(int field, const QRect& rect) = 0;
  virtual QRect FieldTemplateRect(int field) const = 0;
  // A caption below the row that the fit also makes room for.
  virtual int BelowRowPreferredHeight() const { return 0; }
  virtual void PlaceBelowRow(int rowBottom, const QSize& client) {
    (void)rowBottom;
    (void)client;
  }
  // Controls that move down as the window grows, besides Help and the buttons
  // at the bottom right.
  virtual std::vector<int> ControlsMovingDown() const { return {}; }
  virtual std::vector<int> ControlsMovingWithCorner() const { return {kIdOk, kIdCancel}; }

  // The pick mode for the control that has the focus.
  virtual int32_t PickModeFor(const QWidget* focus) const = 0;
  // A widget of one of the fields (repainted when its focus changes).
  virtual bool IsFieldWidget(const QWidget* widget) const = 0;
  // A key typed while a field holding an object has the focus; true eats it.
  virtual bool TypeOverObject(QWidget* focus, char16_t character) {
    (void)focus;
    (void)character;
    return false;
  }
  virtual void OnFieldFocusChanged() {}
  // The object buttons of the fields that hold an object.
  virtual std::vector<CMFSGObjWnd*> ObjectButtons() const { return {}; }

  bool OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void OnDestroy() override;

  // The styled-text button of a control, made in its place when the template
  // built something else.
  CMfsButton* StyledButtonAt(int id);

  // Lays the row out for a client size.
  void LayoutRow(const QSize& client);
  int RowTop() const { return rowTop_; }

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  // No longer the open plot dialog: refreshes stop reaching it.
  void StopRefreshes();
  // Lays out for the client size and moves the bottom controls by the change
  // since the last size.
  void ApplySize(const QSize& client);

  std::vector<int> rowItems_;
  std::vector<QRect> rowTemplate_;  // the items' places after packing
  bool measured_ = false;
  int rowTop_ = 0;
  QSize initialClient_;
  QSize fixedClient_;
  QSize lastSize_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace vgp
