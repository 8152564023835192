// The preference page base: built from its template, the scope boxes kept.

#include "dialogs/preferences/pref_page.h"

#include <QAbstractButton>

#include "VGPCore/document/preferences/preferences_run.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/template_builder.h"
#include "dialogs/preferences/apply_scope.h"
#include "platform/services/dialog_templates.h"

namespace vgp {

namespace {

// Builds a preference page from its layout row and dialog template, sends button clicks to the
// derived page, and wraps the generic exchange with list filling and the apply scope. The page
// kind indexes the layout table unchecked, so it must be a valid kind from 0 to 6.
const PrefPageLayout& LayoutOf(int pageKind) { return kPrefPageLayouts[static_cast<size_t>(pageKind)]; }

}  // namespace

PrefPage::PrefPage(int pageKind, DialogValue* values, PreferencesRunState* run, QWidget* parent)
    : VGPPropPage(LayoutOf(pageKind).templateId, LayoutOf(pageKind).extentControl, values, run, &PrefPageControlId,
                  pageKind, LayoutOf(pageKind).slotCount, parent),
      run_(run) {
  SetHelpTopic(LayoutOf(pageKind).helpTopic);
  const std::optional<DialogTemplate> page = LoadDialogTemplate(static_cast<uint16_t>(TemplateId()));
  // Without its template the page stays without these controls, which is why derived pages test
  // each lookup for null.
  if (!page) return;
  if (page->title) setWindowTitle(QString::fromUtf16(page->title->data(), page->title->size()));
  const BuiltControls built = BuildTemplateControls(*page, this);
  SetTemplateExtent(built.client);
  // Controls are registered here because derived constructors look them up by id as soon as this
  // one returns.
  for (auto at = built.byId.begin(); at != built.byId.end(); ++at) OwnControls().add(at.key(), at.value());
  for (QWidget* widget : built.ordered) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const int id = ControlIdOf(widget);
    if (!button || id <= 0) continue;
    // The clicked signal comes from the user's clicks and not from setChecked, so loading values
    // or re-checking a scope box does not come back through here.
    connect(button, &QAbstractButton::clicked, this, [this, id] {
      if (id == kScopeCurrentSketchBox || id == kScopeNewSketchesBox) {
        KeepOneScopeBox(Controls(), id);
        return;
      }
      OnCommand(id);
    });
  }
}

bool PrefPage::HasApplyScope() const {
  return PageKind() == kPrefPageUnits || PageKind() == kPrefPageColor || PageKind() == kPrefPageText;
}

void PrefPage::DoDataExchange(ExchangeContext& context) {
  if (!context.Saving()) {
    // Lists must have their items before the generic exchange below can select one of them.
    PrepareLoad();
    if (HasApplyScope() && run_) ShowApplyScope(Controls(), run_->target, run_->documentInFront);
  } else if (HasApplyScope() && run_) {
    // The scope is stored ahead of the generic exchange, so it is kept even if a slot then fails.
    run_->target = ReadApplyScope(Controls());
  }
  VGPPropPage::DoDataExchange(context);
  // AfterLoad relies on loaded values, so it is skipped when saving or after a failed exchange.
  if (!context.Saving() && !context.Failed()) AfterLoad();
}

}  // namespace vgp
