// The equation text that names a function plot.

#include "VGPCore/kinds/plots/plot_label.h"

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kVariableNames = 14;
constexpr int kIndependentNames = 32;  // + form: x, y, θ, r
constexpr int kDependentNames = 36;    // + form: y, x, r, θ

const GObj* Parent(const GObj* object, size_t i) {
  size_t count = 0;
  GObj* const* parents = object ? ParentsOf(object, &count) : nullptr;
  return parents && i < count ? parents[i] : nullptr;
}

std::u16string Label(const GObj* object) { return object ? std::u16string(LabelTextOf(object)) : std::u16string(); }

}  // namespace

std::u16string FunctionPlot_EquationText(const GObj* plot) {
  const PointArrayObject* array = PointArrayOf(plot);
  if (!array) return {};
  const int32_t form = array->plotForm >= 0 && array->plotForm <= 3 ? array->plotForm : 0;
  std::u16string dependent;
  std::u16string independent;
  const GObj* system = Parent(plot, 1);
  // A given of a tool definition keeps its axes' names out of the equation.
  if (form <= 1 && system && system->givenIndex < 0) {
    const std::u16string first = Label(Parent(system, 0));
    const std::u16string second = Label(Parent(system, 1));
    dependent = form == 0 ? second : first;
    independent = form == 0 ? first : second;
  }
  if (dependent.empty()) dependent = GetListString(kVariableNames, kDependentNames + form);
  if (independent.empty()) independent = GetListString(kVariableNames, kIndependentNames + form);
  std::u16string text = dependent + u" = " + Label(Parent(plot, 0)) + u"(" + independent + u")";
  if (text.size() > kLabelTextLimit) text.resize(kLabelTextLimit);
  return text;
}

}  // namespace vgp
