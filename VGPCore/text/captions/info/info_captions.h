#pragma once
// The captions of the Information tool: how an object was constructed, which
// objects depend on it, or both, as styled text in which every object name is
// a hot-text link (kind 1), the described object's own name the bold subject
// (kind 2 when asked for), and a hidden object's name followed once by its
// "hidden" marker with a check box (kind 3).

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/hotlinks/hot_link.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr int32_t kInfoCaptionList = 25;
inline constexpr int32_t kNoChildItem = 9;
inline constexpr int32_t kOneChildItem = 10;
inline constexpr int32_t kSeveralChildrenItem = 11;
inline constexpr int32_t kBothCaptionsItem = 12;
inline constexpr int32_t kPronounItem = 13;
inline constexpr int32_t kHiddenMarkerItem = 14;
inline constexpr int32_t kInfoChildLimit = 6;
// From this many children on, their names go without their type names.
inline constexpr int32_t kInfoBareNamesFrom = 4;

// Check-box states of the hidden marker as handed to the frame-control drawing.
inline constexpr int32_t kMarkerUnchecked = 1;
inline constexpr int32_t kMarkerChecked = 2;

// The construction description of the object with its links pushed onto
// *links. Null (and no link added) when it cannot be built.
MfsNode* BuildConstructionInfoCaption(GObj* object, HotLink** links, bool linkSubject, bool hiddenMarker);
// What depends on the object; with `usePronoun` the object is referred to by
// the pronoun rather than by name.
MfsNode* BuildChildrenInfoCaption(GObj* object, HotLink** links, bool hiddenMarker, bool usePronoun);
// The construction followed by the children.
MfsNode* BuildObjectInfoCaption(GObj* object, HotLink** links, bool hiddenMarker);

// The name as the information captions show it: the object's name caption
// when its label is more than a serial number, otherwise plain text of the
// label (type-name mode -1) or of its type name and label.
MfsNode* InfoNameCaption(GObj* object, int32_t typeNameMode, bool valueMode);
// InfoNameCaption wrapped as a kind-1 link pushed onto *links: every name the
// information captions link but their subject.
MfsNode* LinkedNameCaption(GObj* object, HotLink** links, int32_t typeNameMode, bool valueMode);

}  // namespace vgp
