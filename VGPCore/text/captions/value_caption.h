#pragma once
// The captions of measurements and value objects: the name by display mode,
// " = ", the number in the object's precision (or a fraction of pi, or the
// word for undefined) and the unit. The caption keeps its number and unit
// nodes, so that a recompute rewrites the number alone.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"

namespace vgp {

class GraphicsPort;

// The value's own display modes.
inline constexpr int32_t kValueShowsName = 0;     // the measurement's name template
inline constexpr int32_t kValueShowsValue = 1;    // the number and unit only
inline constexpr int32_t kValueShowsOwnText = 2;  // a caption the user wrote
inline constexpr int32_t kValueShowsLabel = 3;    // the object's name caption

// Caption items (slots of the caption references).
inline constexpr size_t kValueNameItem = 0;
inline constexpr size_t kValueUnitItem = 1;
inline constexpr size_t kValueChoiceItem = 2;
inline constexpr size_t kValueNumberPart = 4;
// The box around a parameter's number where its stepper is hit.
inline constexpr size_t kValueStepperPart = 7;
inline constexpr size_t kValueCaptionSlots = 8;

// The placeholder callback of value captions; the options' user data is the
// object being captioned.
int ExpandValueCaptionPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                                  MfsParseOptions* options);

// The measurement's name template (string list 6 by measure code) with the
// value's placeholders; a new tree, null when it does not parse.
MfsNode* BuildValueNameTemplate(GObj* object);
// Builds the whole caption again; false (the old caption kept) when a
// template does not parse or memory is short.
bool BuildValueCaption(GObj* object);
// Brings the caption up to date after a recompute: built when missing or when
// the units it shows changed, then the number and the unit's visibility.
void RefreshValueCaption(GObj* object);
// Changes the display mode; leaving mode 2 drops the user's caption.
void SetValueDisplayMode(GObj* object, int32_t mode);
// The name of a value: its label in mode 1, otherwise the name part of its
// caption. Appended to `parent` when one is given.
MfsNode* BuildValueLabelCaption(GObj* object, MfsNode* parent);

// The caption layout of values: the caption laid out in the object's text
// style, the object's box its position plus the caption's size and margins.
void LayoutValueCaption(GObj* object);
// The caption of a measurement or value object at `opacity`, brought up to
// date first when a recompute left it pending; what lies outside `clip` (may
// be null) is left out.
void ValueCaption_DrawCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity);
// The caption alone at the object's opacity: the draw slot of measurements
// and values until the drawing layer installs the boxes' own.
void ValueCaption_Draw(GObj* object, GraphicsPort* port);

// The space left around the caption inside the object's box.
inline constexpr int32_t kValueCaptionMargin = 2;

}  // namespace vgp
