// Installing the action buttons' routines.

#include "VGPCore/interaction/buttons/button_interaction.h"

#include <array>

#include "VGPCore/interaction/document_options/page_operations.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/interaction/pointer/drop_tracking.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/buttons/button_record.h"
#include "VGPCore/text/captions/button_caption.h"

namespace vgp {
namespace {

// Adapts the button code to the plain function and interface shapes that hit testing, sketch keys,
// page links and the sketch tick call. Installing hands these adapters out once, and removing
// withdraws them again, with one flag keeping the two calls paired. The page readers find their
// document through the current sketch and answer false when there is none. The view services pass
// the tick's work on to motions, running buttons, the text caret and drop tracking.
bool HitsFace(SketchPoint point, const GObj* object) { return Button_HitTestFace(object, point); }

bool PerformFromKey(GObj* button) {
  Button_PerformQuiet(button);
  return true;
}

bool PressShortcut(char16_t character) { return Buttons_PressByKey(character); }

// An object that is not a button gives -1.
int32_t TypeOfButton(const GObj* object) {
  const ButtonObject* button = ButtonOf(object);
  return button ? button->type : -1;
}

// The running work of a sketch: the sketch tick steps its motions and
// advances its running buttons.
class RunningWorkServices : public SketchViewServices {
 public:
  int32_t StepSketchMotions() override { return StepMotions(); }
  void StopSketchMotions(bool) override { Command_StopMotions(0); }
  void ReleaseSketchMotions() override { StopAllMotions(); }
  void TickButtons() override { Buttons_Tick(); }
  void StopSoundButtons() override { SoundButtons_StopAll(); }
  void BlinkEditorCaret() override { BlinkTextEditCaret(); }
  bool DropTrackingActive() override { return GetDropSketch() != nullptr; }
  bool TrackDropTarget() override { return RefreshDropTarget(); }
  void EndDropTracking() override { vgp::EndDropTracking(); }
  // Without an open text editor the rectangle is left as the caller set it.
  bool EditedTextRect(Rect16& rect) override {
    const MfsEditSession* editor = CurrentTextEditor();
    if (!editor) return false;
    rect = editor->box;
    return true;
  }
};

// Lent by address to the sketch view, so it has static storage; removal compares this address to
// see whose services are in force.
RunningWorkServices g_viewServices;
bool g_installed = false;

bool PastedPageId(int32_t index, int32_t* id) {
  const Sketch* sketch = CurrentSketch();
  const CoreDocument* document = sketch ? sketch->document : nullptr;
  // The index counts from zero: with 3 pages, 0 to 2 pass, while -1 and 3 are refused and *id
  // stays unwritten.
  if (!document || index < 0 || index >= document->pageCount) return false;
  const Sketch* page = GetPage(document, index);
  if (!page) return false;
  *id = page->pageId;
  return true;
}

bool PageTitle(int32_t pageId, std::u16string& title) {
  const Sketch* sketch = CurrentSketch();
  const CoreDocument* document = sketch ? sketch->document : nullptr;
  int32_t index = -1;
  // The lookup also yields the page's index, which the title routine below needs besides the page
  // itself.
  const Sketch* page = document ? FindPageById(document, static_cast<int16_t>(pageId), &index) : nullptr;
  if (!page) return false;
  // A page without a title of its own is named as its tab names it.
  std::array<char16_t, kPageTitleUnits> shown{};
  GetPageListTitle(shown.data(), index, page);
  // The assignment copies up to the first zero unit, not the whole buffer.
  title = shown.data();
  return true;
}

}  // namespace

void InstallButtonInteraction() {
  if (g_installed) return;
  g_installed = true;
  RegisterHitPartTest(kButtonKind, HitPart::kButtonFace, &HitsFace);
  // The table is read, changed in two entries and set again as a whole, so the other key routines
  // stay as they were.
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  keys.performButton = &PerformFromKey;
  keys.pressShortcut = &PressShortcut;
  SetSketchKeyRoutines(keys);
  SetButtonPageIdReader(&PastedPageId);
  SetButtonPageTitleReader(&PageTitle);
  SetButtonTypeReader(&TypeOfButton);
  InstallMotionEngine();
  // Services that another part has already put in force are left alone.
  if (PlainSketchViewServicesInForce()) InstallSketchViewServices(&g_viewServices);
}

void RemoveButtonInteraction() {
  if (!g_installed) return;
  g_installed = false;
  RegisterHitPartTest(kButtonKind, HitPart::kButtonFace, nullptr);
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  keys.performButton = nullptr;
  keys.pressShortcut = nullptr;
  SetSketchKeyRoutines(keys);
  SetButtonPageIdReader(nullptr);
  SetButtonPageTitleReader(nullptr);
  SetButtonTypeReader(nullptr);
  RemoveMotionEngine();
  // Taken back while they are still these; services installed later by another part stay.
  if (&SketchViewServicesInUse() == &g_viewServices) InstallSketchViewServices(nullptr);
}

}  // namespace vgp
