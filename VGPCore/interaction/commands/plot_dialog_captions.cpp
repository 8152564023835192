// The plot dialogs' captions, parsed from their templates with the model's
// pieces in the placeholders.

#include "VGPCore/interaction/commands/plot_dialog_captions.h"

#include <string>

#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/styled_templates.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds the styled trees for the plot dialogs' captions. Each public function gives ParseTemplate
// a string list item and an expander; the expander checks a placeholder's content, builds a tree
// for it and places it in the output under the given parent. The model travels as untyped user
// data, so an expander that reads it must be paired with the right model type. A missing text or a
// parse result above a warning gives null.
constexpr int kCaptionList = 17;
constexpr int kParameterNameItem = 51;
constexpr int16_t kItalic = 2;

MfsNode* ParseListItem(int item) {
  MfsNode* tree = nullptr;
  const std::u16string text = GetListString(kCaptionList, item);
  // A result up to kMfsParseWarning still counts as parsed, so a template with a mere warning
  // shows its caption.
  if (text.empty() || ParseMfs(nullptr, &tree, text) > kMfsParseWarning) return nullptr;
  return tree;
}

// Wraps the content in a new style node that sets the slant; null content stays null, so callers
// need not check first.
MfsNode* Italic(MfsNode* content) {
  if (!content) return nullptr;
  MfsStyle style;
  style[kStyleSlant] = kItalic;
  return NestInNewMfsNode(CreateStyleNode(nullptr, style, 0), content);
}

int ExpandRangePlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                           MfsParseOptions* options) {
  const auto* model = static_cast<const PlotValueModel*>(options->userData);
  if (content.size() != 1) return kMfsParseSyntax;
  const char16_t letter = content.at(0);
  if (letter == u'2') return PlacePlaceholderNode(out, BuildObjectNameCaption(model->path, nullptr, 0, false), parent);
  if (letter != u'0' && letter != u'1') return kMfsParseSyntax;
  // The digit is the index of the range end: '0' gives 0 for the start, '1' gives 1 for the end.
  const int end = letter - u'0';
  // A nonzero item replaces the number by a text from the list; otherwise the end is written with
  // its own digit setting.
  if (model->range.endItems[end] != 0)
    return PlacePlaceholderNode(out, ParseListItem(model->range.endItems[end]), parent);
  return PlacePlaceholderNode(out, BuildNumberCaption(nullptr, model->range.ends[end], model->range.digits[end], false),
                              parent);
}

// "<%[I<T'x'>]>": the parser hands over what lies inside the brackets, style
// letters ("I" for italics) and then the styled text.
int ExpandStyledPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions*) {
  std::u16string text;
  for (size_t i = 0; i < content.size(); ++i) text.push_back(content.at(i));
  // For "I<T'x'>" open is 1: the style letters are "I", and the text parsed is "<T'x'>" with its
  // bracket kept.
  const size_t open = text.find(u'<');
  if (open == std::u16string::npos) return kMfsParseSyntax;
  MfsNode* inner = nullptr;
  if (ParseMfs(nullptr, &inner, std::u16string_view(text).substr(open)) > kMfsParseWarning) return kMfsParseSyntax;
  const bool italic = text.substr(0, open).find(u'I') != std::u16string::npos;
  return PlacePlaceholderNode(out, italic ? Italic(inner) : inner, parent);
}

int ExpandParameterPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions*) {
  if (content.size() != 1 || content.at(0) != u'1') return kMfsParseSyntax;
  return PlacePlaceholderNode(out, Italic(CreateTextNode(nullptr, GetListString(kCaptionList, kParameterNameItem))),
                              parent);
}

MfsNode* ParseTemplate(int item, MfsPlaceholderCallback expand, const void* data) {
  const std::u16string text = GetListString(kCaptionList, item);
  if (text.empty()) return nullptr;
  MfsParseOptions options;
  options.placeholder = expand;
  // User data is a non-const pointer; the one expander that reads it casts it back to const.
  options.userData = const_cast<void*>(data);
  MfsNode* tree = nullptr;
  if (ParseStyledTemplate(text, nullptr, &options, &tree) > kMfsParseWarning) return nullptr;
  return tree;
}

}  // namespace

MfsNode* PlotValue_RangeCaption(const PlotValueModel& model) {
  // Item 0 stands for no range text. The path is needed as well, since placeholder '2' shows its
  // name.
  if (model.range.item == 0 || !model.path) return nullptr;
  return ParseTemplate(model.range.item, &ExpandRangePlaceholder, &model);
}

MfsNode* PlotCurve_NameCaption(const PlotCurveModel& model) {
  return ParseTemplate(model.captionItem, &ExpandStyledPlaceholder, &model);
}

MfsNode* PlotCurve_DomainCaption(const PlotCurveModel& model) {
  return ParseTemplate(model.rangeCaptionItem, &ExpandParameterPlaceholder, &model);
}

}  // namespace vgp
