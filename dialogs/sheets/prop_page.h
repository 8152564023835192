#pragma once
// The base of every property page. A page holds no values of its own: the
// core's array of value slots is the record, a table function names the
// control of each slot, and the generic exchange moves them. A page whose
// controls reach beyond the standard sheet (its extent control) enlarges
// the sheet while it is shown and gives the room back when it is left.

#include <QSize>
#include <QWidget>

#include "dialogs/sheets/dialog_value.h"
#include "dialogs/widgets/cancelling_source.h"
#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/exchange_context.h"

namespace vgp {

class CVGPPropSheet;

// The control that shows slot `slot` of a page of kind `pageKind`; 0 when the
// slot has none.
using PageControlIdFunction = int (*)(int pageKind, int slot);

class VGPPropPage : public QWidget, public CancellingSource {
  Q_OBJECT

 public:
  VGPPropPage(int templateId, int extentControlId, DialogValue* values, void* pageRecord,
              PageControlIdFunction controlId, int pageKind, int valueCount, QWidget* parent = nullptr);

  // The page's controls by id: its own table, unless the template builder
  // gave the page its lookup.
  DialogControls& Controls() { return lookup_ ? *lookup_ : table_; }
  ControlTable& OwnControls() { return table_; }
  void SetControlLookup(DialogControls* lookup) { lookup_ = lookup; }

  // Exchanges every shown slot (failures do not stop the others, a failed
  // exchange context does) and reports whether all were accepted.
  virtual bool ValidateControls(ExchangeContext& context);
  // The extent control id; nonzero when the page must enlarge the sheet.
  virtual int NeedsLargerSheet() const { return extentControlId_; }
  virtual int GetHelpTopic() const { return helpTopic_; }
  // Opens the help topic when there is one; answers it.
  virtual int ShowHelp();

  // The exchange of the whole page: the slots, then on saving the sheet's
  // completion callback, and the slots loaded again when it asks.
  virtual void DoDataExchange(ExchangeContext& context);
  // True when the exchange went through.
  bool UpdateData(bool save);

  // The sheet's page notifications. OnSetActive loads the page and grows the
  // sheet; OnKillActive saves it and, when accepted, shrinks the sheet back.
  virtual bool OnSetActive();
  virtual bool OnKillActive();
  virtual void OnOK();
  virtual void OnCancel();

  bool Cancelling() const override { return cancelling_; }
  void SetCancelling(bool cancelling) { cancelling_ = cancelling; }

  void SetHelpTopic(int topic) { helpTopic_ = topic; }
  int TemplateId() const { return templateId_; }
  int PageKind() const { return pageKind_; }
  int ValueCount() const { return valueCount_; }
  DialogValue* Values() const { return values_; }
  void* PageRecord() const { return pageRecord_; }
  int GrowthDx() const { return growthDx_; }
  int GrowthDy() const { return growthDy_; }
  // The client size its template's controls were laid out for; the sheet
  // makes room for the largest. Empty for a page not built from a template.
  void SetTemplateExtent(QSize extent) { templateExtent_ = extent; }
  QSize TemplateExtent() const { return templateExtent_; }
  // Takes the room the page needs beyond the standard sheet, and gives it
  // back without an exchange (the page is being taken down, or the sheet
  // lays itself out again).
  void GrowSheet();
  void ShrinkSheet();
  // The page takes the width the sheet gives it: the frames that reached
  // across its template reach across the page.
  void SpanWidth(int width);

 private:
  CVGPPropSheet* Sheet() const;

  int helpTopic_ = 0;
  int templateId_ = 0;
  int pageKind_ = 0;
  int valueCount_ = 0;
  DialogValue* values_ = nullptr;
  void* pageRecord_ = nullptr;
  PageControlIdFunction controlId_ = nullptr;
  bool cancelling_ = false;
  int growthDy_ = 0;
  int growthDx_ = 0;
  int extentControlId_ = 0;
  QSize templateExtent_;
  int spanWidth_ = 0;  // the width the spanning frames reach across
  ControlTable table_;
  DialogControls* lookup_ = nullptr;
};

// The kind of the page that validated last (any direction).
int LastValidatedPageKind();

}  // namespace vgp
