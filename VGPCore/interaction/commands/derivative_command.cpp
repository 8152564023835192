// Making derivatives of the selected functions.

#include "VGPCore/interaction/commands/derivative_command.h"

#include <span>
#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/values/objects/derivative_definition.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_object_params.h"
#include "VGPCore/values/rewrite/rewrite_driver.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/long_operation.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// The unit class whose display defaults a new derivative takes.
constexpr int32_t kDerivativeUnitClass = 17;
// A function's caption shows its definition.
constexpr int32_t kDisplayDefinition = 0;
// Also passed to LongOperation_Begin, whose operation covers the whole list rather than one
// derivative.
constexpr int32_t kDerivativeText = 0;  // of the long-operation texts
// Used below as the base of the undo name, not as a set of bits.
constexpr uint16_t kBatchFlags = 0x70;

// The rewriter asks the long operation at every node.
class LongOperationCancellation final : public rewrite::RewriteCancellation {
 public:
  explicit LongOperationCancellation(LongOperation& operation) : operation_(operation) {}
  // The sense is inverted: a progress call that answers false is what stops the rewriter.
  bool Cancelled() override { return !LongOperation_Progress(operation_); }

 private:
  LongOperation& operation_;
};

}  // namespace

// RunObjectBatch calls this for each index. Once the params are initialised, each way out hands
// them to ValueObject_Init with a null object, and a new exit must do the same.
GObj* DeriveFunctionObject(size_t index, void* context, uint16_t* flags) {
  auto* batch = static_cast<DerivativeBatch*>(context);
  auto* function = static_cast<GObj*>(PointerList_At(batch->selected, index));
  const ValueObject* source = function ? ValueObjectOf(function) : nullptr;
  if (!source) return nullptr;
  ValueObjectParams params;
  if (!ValueObject_InitParams(source->expressionClass, &params)) return nullptr;
  params.precision = GetDefaultPrecision(kDerivativeUnitClass);
  params.displayMode = kDisplayDefinition;

  // Asked before the rewrite, so the user has answered by the time the expression is derived.
  AskForRadiansIfNeeded(std::span<const ExpressionToken>(source->tokens, source->tokenCount),
                        kRadiansForDerivativeMessage);

  InfixExpression infix;
  std::vector<GObj*> parents;
  // The false and the null cancellation ask for the approximate form, which runs without the long
  // operation; RecomputeDerivatives later passes true and a cancellation. The rewrite also fills
  // the parents that the new object is built on.
  if (RewriteFunctionExpression(function, infix, parents, false, nullptr) != kRewriteResultOk) {
    ValueObject_Init(nullptr, &params);
    return nullptr;
  }
  params.tokens = std::move(infix.tokens);
  ListHandle list = 0;
  if (!PointerList_FromItems(parents, &list)) {
    ValueObject_Init(nullptr, &params);
    return nullptr;
  }
  // Creation may change this result. An object that does not come back as newly created is still
  // returned, but is not queued for re-derivation.
  uint16_t result = kCreatedNew;
  GObj* derivative =
      CreateConstrainedObject(kObjectShown, ConstraintRow{kDerivativeRow}, list, &params, 0, true, false, &result);
  ValueObject_Init(nullptr, &params);
  if (!derivative) return nullptr;
  *flags = result;
  // One the list has no room for keeps its approximate definition.
  if (result == kCreatedNew) static_cast<void>(PointerList_Append(&batch->output, derivative));
  return derivative;
}

int32_t RecomputeDerivatives(ListHandle list) {
  LongOperation operation;
  LongOperation_Begin(kDerivativeText, 1, true, operation);
  LongOperationCancellation cancellation(operation);
  int32_t result = 0;
  // The head is removed only after it succeeds, which is what ends the loop. If the second of
  // three fails, the first is already gone and two stay listed with their approximate definitions.
  while (PointerList_Count(list) > 0) {
    auto* object = static_cast<GObj*>(PointerList_At(list, 0));
    Host().FlushDirtyRegion(true);
    result = RedefineDerivative(true, object, &cancellation);
    if (result != kRewriteResultOk) break;
    PointerList_Remove(list, object, true);
  }
  // The operation is closed before any message is shown.
  LongOperation_End(operation);
  if (result != kRewriteResultOk) {
    // Running out of memory is shown as too complex, while the caller still gets the original
    // result.
    Error_Show(result == kRewriteResultOutOfMemory ? kRewriteResultTooComplex : result, false);
  }
  return result;
}

void DerivativeCommand(int32_t) {
  DerivativeBatch batch;
  size_t count = 0;
  if (!Selection_Collect(0, &count, true, nullptr, &batch.selected) || count == 0) {
    PointerList_Free(&batch.selected);
    return;
  }
  if (!PointerList_Alloc(count, &batch.output, false)) {
    PointerList_Free(&batch.selected);
    return;
  }
  // One selected function gives 0x70, two or more give 0x71.
  const int32_t undoName = kBatchFlags + (count > 1 ? 1 : 0);
  // Re-derivation starts only after the whole batch has succeeded. Its result can be dropped
  // because it shows its own message.
  if (RunObjectBatch(true, false, count, &DeriveFunctionObject, &RollBackBatchEntry, &batch, undoName)) {
    RecomputeDerivatives(batch.output);
  }
  PointerList_Free(&batch.output);
  PointerList_Free(&batch.selected);
}

}  // namespace vgp
