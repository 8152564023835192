#pragma once
// The kinds' answers to the core, with what value objects add: whether an
// object is a parameter, its value and setting it (which the undo of motions
// exchanges), and a function's notation flag.

#include "VGPCore/kinds/kind_object_services.h"

namespace vgp {

class ValueKindServices : public KindObjectServices {
 public:
  bool IsParameter(const GObj* value) override;
  int32_t* FunctionNotationFlag(GObj* value) override;
  bool ParameterValue(const GObj* value, double& out) override;
  bool SetParameterValue(GObj* value, double number) override;
  SampleTable* DataFunctionSamples(GObj* value) override;
  // Texts and values both keep the nodes of their caption's references; a
  // caption whose references are forgotten is built again on its next refresh.
  void ClearTextReferences(GObj* object) override;
};

// Installs the set for the life of the program.
void InstallValueKindServices();

}  // namespace vgp
