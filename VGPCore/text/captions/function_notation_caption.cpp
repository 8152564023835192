// Function notation captions.

#include "VGPCore/text/captions/function_notation_caption.h"

#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/text/captions/step_caption.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

// Builds a name with its argument in round brackets as one row, and picks the template that shows
// how a function is defined. The row is built detached and joins the caller's parent only after
// all its parts succeeded, so a failure leaves that tree untouched. The definition caption chooses
// a string by the object's genus and notation flag, then has ParseObjectTemplate turn it into
// nodes.
bool BuildFunctionNotationCaption(std::u16string_view name, std::u16string_view argument, bool italic, MfsNode* parent,
                                  bool withEquals, MfsNode** out) {
  if (out) *out = nullptr;
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return false;
  MfsNode* bracket = nullptr;
  const bool ok = LabelTextToMfs(name, row, nullptr, italic) && (bracket = CreateMfsNode(kMfsRoundBracket, row, 0)) &&
                  LabelTextToMfs(argument, bracket, nullptr, italic) && (!withEquals || CreateTextNode(row, u" = "));
  if (!ok) {
    FreeMfsNode(row);
    return false;
  }
  if (parent) AttachMfsChild(parent, row);
  if (out) *out = row;
  return true;
}

namespace {
constexpr int32_t kFunctionNameList = 14;
constexpr int32_t kByFormItem = 41;
constexpr int32_t kNotationItem = 42;
constexpr int32_t kDataItem = 43;
constexpr int32_t kDataFunctionGenus = 60;
}  // namespace

MfsNode* BuildFunctionDefinitionCaption(GObj* object) {
  if (!object) return nullptr;
  const ValueObject* value = ValueObjectOf(object);
  std::u16string text;
  // The genus tests come before the notation flag, so a measurement or a data function keeps its
  // own template even when functionNotation is set.
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kMeasurementGenus})) {
    text = u"<%0>";
  } else if (GenusIsA(GenusRow{object->genus}, GenusRow{kDataFunctionGenus})) {
    text = GetListString(kFunctionNameList, kDataItem);
  } else if (value && value->functionNotation) {
    text = GetListString(kFunctionNameList, kNotationItem);
  } else {
    text = GetListString(kFunctionNameList, kByFormItem);
  }
  return ParseObjectTemplate(object, text, nullptr, nullptr);
}

}  // namespace vgp
