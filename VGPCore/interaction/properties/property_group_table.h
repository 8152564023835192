#pragma once
// The object-property groups: one per page of the object-properties sheet.
// Each group's state is a record of uniform fields that its handler fills
// from the object (gather), writes back when the sheet ends with OK (apply)
// or releases when it is cancelled. Which groups an object has is decided by
// a table of kinds by groups and, where the table says no, by rules on the
// object's construction, type, style traits and button type.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kPropertyGroupCount = 17;
enum PropertyGroup : int32_t {
  kPropObject = 0,
  kPropLabel = 1,
  kPropMarker = 2,
  kPropLayer = 3,
  kPropPlot = 4,
  kPropValue = 5,
  kPropAnimateButton = 6,
  kPropHideShowButton = 7,
  kPropMoveButton = 8,
  kPropScrollButton = 9,
  kPropLinkButton = 10,
  kPropPresentationButton = 11,
  kPropIteration = 12,
  kPropParameter = 13,
  kPropTable = 14,
  kPropAxis = 15,
  kPropFunction = 16,
};

// Field control states as the pages read them.
enum PropertyFieldState : uint16_t {
  kPropFieldHidden = 0,
  kPropFieldDisabled = 2,
  kPropFieldEnabled = 3,
  kPropFieldChoice = 7,
  kPropFieldChoiceAll = 15,
};

union PropertyValue {
  int64_t integer;
  double real;
  void* data;  // a text buffer or a list, owned by the state
};
static_assert(sizeof(PropertyValue) == 8);

struct PropertyField {
  uint32_t reserved = 0;
  uint16_t state = kPropFieldHidden;
  uint16_t reserved2 = 0;
  PropertyValue value = {.integer = 0};
  int32_t upper = 0;  // for a text: its buffer's capacity in characters
  int32_t lower = 0;
};

// The object group's parents and children fields hold such a list, owned by
// the group's state.
using PropertyObjectList = std::vector<GObj*>;

// Handler modes; any other mode m is answered with m - 1.
enum PropertyMode : int32_t {
  kPropGather = 0,
  kPropApply = 1,
  kPropCancel = 2,
};

using PropertyGroupHandler = int32_t (*)(int32_t mode, GObj* object, PropertyField* state);
using PropertyGroupDefaults = void (*)(PropertyField* state);

struct PropertyGroupRecord {
  uint32_t fieldCount;
  PropertyGroupHandler handler;
  PropertyGroupDefaults defaults;
};

extern const PropertyGroupRecord PropertyGroupTable[kPropertyGroupCount];

// 1 where a group applies to every object of a kind (kinds 0..19).
extern const uint8_t kPropertyKindTable[kObjectKindCount][kPropertyGroupCount];

bool PropertyGroup_Applies(int32_t group, const GObj* object);

// The page of an action button's type: hide/show (0, 1), animate (2), move
// (3), scroll (4), link (5, 6), presentation (7); the sound buttons and any
// other type have only the label page.
int32_t ButtonPageForType(int32_t buttonType);
// The same for a button object, its type read through the button kind's
// reader; the label page when none is installed.
int32_t ButtonPropertyPageKind(const GObj* button);
using ButtonTypeReader = int32_t (*)(const GObj* button);
// Installed by the action buttons; nullptr removes it.
void SetButtonTypeReader(ButtonTypeReader reader);

// Whether the current sketch is a custom tool shown as its script, and
// whether the object is one of that tool's givens: such objects have only
// the object and label pages.
bool InToolScriptMode();
bool IsToolScriptGiven(const GObj* object);

// The largest iteration depth up to 20 whose image count maps + maps^2 + ...
// stays within the limit, at least 1; the limit itself for fewer than 2 maps.
int32_t IterationDepthLimit(int32_t maps, int32_t imageLimit);

// The label page's text buffer (256 characters with the terminator).
inline constexpr int32_t kLabelTextCapacity = 256;

}  // namespace vgp
