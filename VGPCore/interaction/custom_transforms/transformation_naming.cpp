// Proposed names of custom transformations.

#include "VGPCore/interaction/custom_transforms/transformation_naming.h"

#include <array>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds the name offered for a new transformation by filling templates from a string list.
// ProposeTransformationName tries the two labels first and falls back to
// DefaultTransformationName, which counts upwards until a name is free. Both look names up in the
// current sketch, so the right one must be current before they are called.
constexpr int kTextList = 3;
constexpr int kLabelledNameItem = 63;
constexpr int kNumberedNameItem = 64;
constexpr int kPointWordItem = 65;
constexpr int kColourWordItem = 66;
// The label as it stands: no level makes a name anew, so the points keep
// what they show (asking for the typed level would put an empty name in
// place of an automatic one).
constexpr int32_t kShownLabelLevel = kLabelLevelSequence20;

std::u16string Expand(int item, const TemplateArgument* arguments, int32_t count) {
  std::array<char16_t, kTransformationNameUnits> out{};
  ExpandTemplateText(out.data(), arguments, GetListString(kTextList, item), count, out.size());
  return std::u16string(out.data());
}

}  // namespace

std::u16string TransformationWord(int32_t argument) {
  return GetListString(kTextList, argument == 0 ? kPointWordItem : kColourWordItem);
}

std::u16string DefaultTransformationName(int32_t argument) {
  const std::u16string word = TransformationWord(argument);
  // Ends at the first gap: if the names for 1 and 2 are taken, the third pass returns the one for
  // 3; if only 2 is taken, 1 is returned.
  for (int32_t number = 1;; ++number) {
    TemplateArgument arguments[2];
    arguments[0].kind = TemplateArgument::kInteger;
    arguments[0].number = number;
    arguments[1].kind = TemplateArgument::kWideText;
    // Points into word, which therefore has to outlive the expansion.
    arguments[1].wide = word.c_str();
    std::u16string name = Expand(kNumberedNameItem, arguments, 2);
    if (!FindCustomTransformationByName(name)) return name;
  }
}

std::u16string ProposeTransformationName(const GObj* preImage, const GObj* image, int32_t argument) {
  // Both labels must be showing; one hidden label is enough to get the numbered name.
  if (preImage && image && preImage->label.shown && image->label.shown) {
    const std::u16string word = TransformationWord(argument);
    TemplateArgument arguments[3];
    arguments[0].kind = TemplateArgument::kLabel;
    arguments[0].object = const_cast<GObj*>(preImage);
    arguments[0].second = kShownLabelLevel;
    arguments[1].kind = TemplateArgument::kLabel;
    arguments[1].object = const_cast<GObj*>(image);
    arguments[1].second = kShownLabelLevel;
    arguments[2].kind = TemplateArgument::kWideText;
    arguments[2].wide = word.c_str();
    std::u16string name = Expand(kLabelledNameItem, arguments, 3);
    // A taken name is not varied: a second transformation between points with the same labels gets
    // the numbered form.
    if (!FindCustomTransformationByName(name)) return name;
  }
  return DefaultTransformationName(argument);
}

}  // namespace vgp
