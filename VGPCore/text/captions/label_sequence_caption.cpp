// The label run's sample: five labels in the sketch's label style, joined.

#include "VGPCore/text/captions/label_sequence_caption.h"

#include <string>

#include "VGPCore/construction/labels/typed_label_sequence.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {


// Parses one text of the sample list. A parse warning still yields a tree; only a result above
// kMfsParseWarning gives null. Options may be null for the texts that take no arguments.
MfsNode* ParseItem(int item, MfsParseOptions* options) {
  const std::u16string text = GetListString(kLabelSampleList, item);
  MfsNode* tree = nullptr;
  if (ParseMfs(options, &tree, std::u16string_view(text)) > kMfsParseWarning) return nullptr;
  return tree;
}

// The row of labels stands for the template's one placeholder.
int LabelsPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode*, MfsParseOptions* options) {
  if (content.size() != 1 || content.at(0) != u'1') return kMfsParseSyntax;
  // userData holds the address of the caller's pointer. Clearing that pointer hands the tree over,
  // so a second use of the placeholder in one template finds null and fails.
  auto** labels = static_cast<MfsNode**>(options->userData);
  *out = *labels;
  *labels = nullptr;
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

MfsNode* BuildLabelsRow(std::u16string_view text) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  const bool italic = preferences && preferences->textOptions[kItalicLabelsOption];
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  // NextSequenceLabel gets the same state on each pass, so the run moves on from one label to the
  // next.
  std::u16string state(text);
  std::u16string label;
  for (int i = 0; i < kLabelSampleCount; ++i) {
    if (i > 0) {
      MfsNode* separator = ParseItem(kLabelSampleSeparator, nullptr);
      // Without a separator the row ends early and is returned with the labels it already has.
      if (!separator) break;
      AppendMfsSibling(row, separator);
    }
    NextSequenceLabel(state, label);
    if (!LabelTextToMfs(label, row, nullptr, italic)) {
      FreeMfsNode(row);
      return nullptr;
    }
  }
  return row;
}

}  // namespace

MfsNode* BuildLabelSequenceCaption(std::u16string_view text) {
  // A blank start label has a text of its own, and no run is generated for it.
  if (IsBlankLabelText(text)) return ParseItem(kLabelSampleBlank, nullptr);
  MfsNode* labels = BuildLabelsRow(text);
  if (!labels) return nullptr;
  MfsParseOptions options;
  options.placeholder = LabelsPlaceholder;
  options.userData = &labels;
  MfsNode* tree = ParseItem(kLabelSampleItem, &options);
  FreeMfsNode(labels);  // left over only when the template had no placeholder
  return tree;
}

}  // namespace vgp
