// Registration of the label routines with the construction core.

#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/captions/picture_caption.h"

#include "VGPCore/construction/sketch/box_caption_drawer.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/text/captions/axis_label_measure.h"
#include "VGPCore/text/captions/equation_text_solver.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/table_cell_captions.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_dependency.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/captions/value_host_parts.h"
#include "VGPCore/text/styled/boxed_caption.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {

namespace {
constexpr int32_t kLabelAppearanceClass = 0;
constexpr int32_t kTextAppearanceClass = 1;
constexpr int32_t kValueAppearanceClass = 2;

// Texts show their own caption; measurements and values their number's. A
// parameter's value box is filled in the colour of selected objects only
// while the parameter is drawn selected.
void DrawBoxCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity) {
  if (!object) return;
  const MfsBoxFillScope fill(HasDrawFlag(object, kDrawFlagDrawnSelected));
  if (object->kind == kTextKind) {
    Text_DrawCaption(object, port, clip, opacity);
  } else {
    ValueCaption_DrawCaption(object, port, clip, opacity);
  }
}

// The drawing layer's box slot draws the caption through the box caption
// routine with the fade rules and frame around it; only where it is not
// installed does the caption draw alone.
DrawRoutine CaptionAloneUnlessBoxSlot(int32_t kind, DrawRoutine caption) {
  const ClassDescriptor* row = KindDescriptor(KindId{kind});
  return row && row->draw ? nullptr : caption;
}
}  // namespace

void RegisterObjectCaptions() {
  SetObjectLabelDrawer(&DrawObjectLabel);
  SetBoxCaptionDrawer(&DrawBoxCaption);
  SetCaptionLayoutRoutine(kLabelAppearanceClass, &LayoutObjectLabel);
  SetNumberPiStyle(&ApplyItalicLabelStyle);
  // Values show themselves as their caption.
  SetCaptionLayoutRoutine(kValueAppearanceClass, &LayoutValueCaption);
  ValueCaptionRoutines values;
  values.refresh = &RefreshValueCaption;
  values.setDisplayMode = &SetValueDisplayMode;
  SetValueCaptionRoutines(values);
  for (const int32_t kind : {kMeasurementKind, kValueKind}) {
    KindOperations operations;
    operations.draw = CaptionAloneUnlessBoxSlot(kind, &ValueCaption_Draw);
    operations.drawScaled = &Text_DrawScaled;
    operations.textDependencyOps = CaptionTextDependencyOps();
    // Texts quote them and tables tabulate them through these parts.
    operations.textHostOps = &ValueObject_TextHostOps;
    RegisterKindOperations(KindId{kind}, operations);
  }
  SetAxisLabelMeasurer(&MeasureAxisLabels);
  // Texts show their caption; coordinate and equation texts build theirs.
  SetCaptionLayoutRoutine(kTextAppearanceClass, &Text_Layout);
  KindOperations text;
  text.draw = CaptionAloneUnlessBoxSlot(kTextKind, &Text_Draw);
  text.hitTest = &Text_HitTest;
  text.refreshLayout = &Text_RefreshLayout;
  text.drawScaled = &Text_DrawScaled;
  text.textDependencyOps = CaptionTextDependencyOps();
  RegisterKindOperations(KindId{kTextKind}, text);
  RegisterSolver(SolverId::EquationText_Solve, &EquationText_Solve);
  RegisterSolver(SolverId::TextRow_SolveReferences, &TextRow_SolveReferences);
  RegisterTableCellCaptions();
  RegisterButtonCaptions();
  RegisterPictureCaptions();
}

void UnregisterObjectCaptions() {
  SetObjectLabelDrawer(nullptr);
  SetBoxCaptionDrawer(nullptr);
  UnregisterButtonCaptions();
  UnregisterPictureCaptions();
  for (const int32_t kind : {kMeasurementKind, kValueKind}) {
    // A registration only fills slots: an empty routine takes the record back.
    KindOperations operations;
    operations.textHostOps = [](const GObj*) -> const void* { return nullptr; };
    RegisterKindOperations(KindId{kind}, operations);
  }
  SetCaptionLayoutRoutine(kLabelAppearanceClass, nullptr);
  SetNumberPiStyle(nullptr);
  SetCaptionLayoutRoutine(kValueAppearanceClass, nullptr);
  SetCaptionLayoutRoutine(kTextAppearanceClass, nullptr);
  RegisterSolver(SolverId::EquationText_Solve, nullptr);
  RegisterSolver(SolverId::TextRow_SolveReferences, nullptr);
  SetValueCaptionRoutines({});
  SetAxisLabelMeasurer(nullptr);
  Axis_FreeLabelTemplates();
  SetTableCaptionRoutines({});
}

}  // namespace vgp
