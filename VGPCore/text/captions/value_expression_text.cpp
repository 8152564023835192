// A value object's expression written out token by token in plain text.

#include "VGPCore/text/captions/value_expression_text.h"

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/expressions/token_text.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int32_t kFunctionNameList = 14;
constexpr int32_t kDerivativeOfItem = 40;  // "= d/dx "

GObj* ParentAt(const GObj* object, uint16_t index) {
  return static_cast<GObj*>(PointerList_At(object->parents, index));
}

std::u16string LabelOf(GObj* object, int32_t level) {
  return object ? std::u16string(GetLabelText(object, level)) : std::u16string();
}

}  // namespace

std::u16string ValueObject_ExpressionText(GObj* object) {
  const ValueObject* value = object ? ValueObjectOf(object) : nullptr;
  if (!value) return {};
  std::u16string variable;
  GetFormVariableNames(&variable, value->expressionClass, nullptr);
  std::u16string text;
  if (FormHasVariable(value->expressionClass)) {
    text = LabelOf(object, kLabelLevelMeasured) + u'(' + variable + u')';
    if (GenusIsA(GenusRow{object->genus}, GenusRow{kApproximateDerivativeGenus})) {
      // Its tokens are a difference quotient, which says less than the name of
      // what it approximates.
      text += GetListString(kFunctionNameList, kDerivativeOfItem);
      return text + LabelOf(ParentAt(object, 0), 0) + u'(' + variable + u')';
    }
    text += u'=';
  }
  for (uint32_t i = 0; i < value->tokenCount; ++i) {
    const ExpressionToken t = value->tokens[i];
    const ExpressionToken tokenClass = token::ClassOf(t);
    if (tokenClass == token::kFunctionCall) {
      // The argument and its closing bracket are tokens of their own.
      text += LabelOf(ParentAt(object, token::OperandOf(t)), 0) + u'(';
    } else if (tokenClass == token::kParentValue) {
      const std::u16string label = LabelOf(ParentAt(object, token::OperandOf(t)), 0);
      text += TextHasOperator(label) ? u'(' + label + u')' : label;
    } else if (t == token::kVariable) {
      text += variable;
    } else {
      text += GetInfixTokenText(t, nullptr, true);
    }
  }
  return text;
}

}  // namespace vgp
