// The Transform command: dialogs with live preview, and reflection.

#include "VGPCore/interaction/transform/transform_command.h"

#include <vector>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/commands/look_undo.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_apply.h"
#include "VGPCore/interaction/transform/transform_parents.h"
#include "VGPCore/interaction/transform/transform_picking.h"
#include "VGPCore/interaction/transform/transform_preview.h"
#include "VGPCore/interaction/transform/transform_rows.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// These codes serve twice: as the message shown and as the result of Command_Transform.
constexpr int32_t kNoMirror = 106;
constexpr int32_t kOnlyTheCentre = 124;
constexpr int32_t kOnlyTheMirror = 125;
// Texts and values, and marks (angle and tick marks), are not transformed.
constexpr int32_t kTextsAndValuesGenus = 17;
constexpr int32_t kMarksGenus = 73;
constexpr int kDilateHelpTopic = 4;

// Walks the singly linked selection with the last kept object at hand, because Selection_Remove
// takes the predecessor. For A, text, B, the text is removed with A as predecessor, and A is still
// the predecessor when B is reached.
void DropUntransformableFromSelection() {
  Sketch* sketch = CurrentSketch();
  GObj* predecessor = nullptr;
  for (GObj* o = sketch->selectionHead; o;) {
    // Read before the removal, which may change the link of the removed object.
    GObj* next = o->nextSelected;
    if (GenusIsA(GenusRow{o->genus}, GenusRow{kTextsAndValuesGenus}) ||
        GenusIsA(GenusRow{o->genus}, GenusRow{kMarksGenus})) {
      Selection_Remove(o, predecessor);
    } else {
      predecessor = o;
    }
    o = next;
  }
}

// Runs without a dialog, preview or unit conversion: the mirror comes from the marks and the
// images are made directly from the selection.
int32_t Reflect() {
  GObj* mirror = Marks_FindMirror();
  if (!mirror) {
    Error_Show(kNoMirror, false);
    return kNoMirror;
  }
  // A mirror is its own image, so selecting it alone would make nothing new. Together with other
  // objects it may stay selected.
  if (Selection_Count() == 1 && CurrentSketch()->selectionHead == mirror) {
    Error_Show(kOnlyTheMirror, false);
    return kOnlyTheMirror;
  }
  TransformSettings settings = SettingsOfCurrentSketch(kTransformTypeReflect);
  settings.row = kReflectTransformRow;
  TransformParents parents;
  const int32_t refused = BuildTransformParents(settings, false, parents);
  // A positive code has already been shown and is passed on; the negative one means declined or
  // not possible and is reported as 0.
  if (refused != 0) return refused > 0 ? refused : 0;
  ApplyTransform(parents, false);
  return 0;
}

// The settings hold display units from the first conversion to the last line. Preview, dialog and
// final build all read them in that form, so an early return between the two conversions would
// leave the values in the wrong units.
int32_t RunTransformDialog(int32_t type) {
  Sketch* sketch = CurrentSketch();
  TransformSettings settings = SettingsOfCurrentSketch(type);
  // Null when several objects are selected; then the centre may be among them, since the others
  // still get images.
  GObj* only = Selection_Count() == 1 ? sketch->selectionHead : nullptr;
  if (type == kTransformTypeRotate || type == kTransformTypeDilate) {
    GObj* centre = Marks_FindCentre(type == kTransformTypeRotate ? kCentreForRotation : kCentreForDilation);
    if (!centre) return 0;
    if (only == centre) {
      Error_Show(kOnlyTheCentre, false);
      return kOnlyTheCentre;
    }
  }
  // The dialog names what it shows (the centre it turns about), which gives
  // an unnamed point its automatic name; cancelled, it leaves no such trace.
  LookChange looks;
  // Has to come before the first preview, because BuildTransformParents expects what the dialog
  // shows: with degrees preferred, a stored angle of pi/2 must already read 90.
  ConvertTransformSettings(settings, true, type);
  settings.livePreview = 1;
  // Shows the starting values before the dialog reports any change.
  RefreshTransformPreview(settings);
  BeginTransformPicking(settings, only);
  const int kind = type == kTransformTypeTranslate ? kDialogTranslate
                   : type == kTransformTypeRotate  ? kDialogRotate
                                                   : kDialogDilate;
  const int help = type == kTransformTypeTranslate ? kTranslateHelpTopic
                   : type == kTransformTypeRotate  ? kRotateHelpTopic
                                                   : kDilateHelpTopic;
  // Captures nothing; it reaches the settings through the record, which is the pointer given to
  // RunDialogOfKind.
  DialogCompletion changed = [](void* record, int) {
    RefreshTransformPreview(*static_cast<TransformSettings*>(record));
    return 0;
  };
  const bool ok = Host().RunDialogOfKind(1, changed, kind, &settings, help);
  // The pick session holds the address of the local settings, so it has to end before this
  // function returns.
  EndTransformPicking();
  // With the flag cleared, the refresh only takes the preview away. This happens on OK as well:
  // the real images must start from the history and selection that stood before the preview.
  settings.livePreview = 0;
  RefreshTransformPreview(settings);
  if (!ok) looks.TakeBack();
  int32_t result = 0;
  if (ok) {
    // The refresh just above returned before choosing a row, so the row is chosen here from the
    // final settings and marks.
    settings.row = ChooseTransformRow(settings);
    TransformParents parents;
    // Settings that say marked with no usable mark make nothing.
    if (settings.row != 0) {
      const int32_t refused = BuildTransformParents(settings, false, parents);
      if (refused == 0) {
        ApplyTransform(parents, false);
      } else if (refused > 0) {
        result = refused;
      }
    }
  }
  // Reached after OK, refusal and cancel alike, so the values behind words go back to radians and
  // pixels each time.
  ConvertTransformSettings(settings, false, type);
  return result;
}

}  // namespace

// The two directions are inverse and have to be called in pairs. Converting 90 degrees to display
// a second time would multiply it again and give about 5157. Without preferences or words nothing
// changes, in either direction.
void ConvertTransformSettings(TransformSettings& settings, bool toDisplay, int32_t type) {
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs || !settings.words) return;
  const int32_t angleUnit = prefs->angleUnit;
  const bool degrees = angleUnit == kAngleDegrees || angleUnit == kAngleDirectedDegrees;
  const double angleFactor = toDisplay ? kDegreesPerRadian : kRadiansPerDegree;
  // Angles stay as they are when the sketch's unit is not one of the two degree units.
  auto angle = [&](double& value) {
    if (degrees) value *= angleFactor;
  };
  const PreferencesRecord& global = GlobalPreferences();
  const int32_t unit = prefs->distanceUnit;
  // Pixels and units outside the table's range use a factor of 1. With 40 pixels per unit, a
  // stored 100 shows as 2.5 and is multiplied back to 100.
  const double perUnit = unit > kDistancePixels && unit <= kDistanceInches ? global.pixelsPerUnit[unit] : 1.0;
  auto distance = [&](double& value) {
    if (!(perUnit > 0)) return;
    value = toDisplay ? value / perUnit : value * perUnit;
  };
  // Only the values of the given type are touched: translation uses angle 0 and both distances,
  // rotation angle 1. A dilation's ratio has no unit, so it needs no conversion.
  switch (type) {
    case kTransformTypeTranslate:
      angle(settings.words->angles[0]);
      distance(settings.words->distances[0]);
      distance(settings.words->distances[1]);
      break;
    case kTransformTypeRotate:
      angle(settings.words->angles[1]);
      break;
    default:
      break;
  }
}

// The selection is filtered before it is counted, so one that held only texts, values or marks
// ends here with 0 and no dialog.
int32_t Command_Transform(int32_t type) {
  if (!CurrentSketch() || type < kTransformTypeTranslate || type > kTransformTypeReflect) return 0;
  DropUntransformableFromSelection();
  if (Selection_Count() == 0) return 0;
  if (type == kTransformTypeReflect) return Reflect();
  return RunTransformDialog(type);
}

}  // namespace vgp
