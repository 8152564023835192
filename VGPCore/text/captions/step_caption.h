#pragma once
// Script-step captions: the object's step template (string list 13, chosen by
// ConstructionTemplateIndex) with the step number, the object's name in bold
// (in quotes when it was named by the user and shows), "= ", the hidden mark
// and construction-description directives filled in.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

struct StepCaptionInput {
  int32_t stepNumber = -1;      // -1: unnumbered
  MfsNode* prepared = nullptr;  // what "$" shows; taken over by the caption
};

// Parses a step template for the object; null when it does not parse (the
// prepared caption is then freed).
MfsNode* ParseObjectTemplate(GObj* object, std::u16string_view templateText, MfsNode* parent, StepCaptionInput* input);
// The object's script-step caption, appended to `parent` when one is given.
MfsNode* BuildStepCaption(GObj* object, MfsNode* parent, StepCaptionInput* input);

}  // namespace vgp
