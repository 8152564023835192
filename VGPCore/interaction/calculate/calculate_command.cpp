// The calculation command: the calculator over a new or existing value, and
// what its result makes or changes.

#include "VGPCore/interaction/calculate/calculate_command.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/calculate/calculator_picking.h"
#include "VGPCore/interaction/calculate/expression_edit.h"
#include "VGPCore/interaction/calculate/pending_changes.h"
#include "VGPCore/interaction/calculate/plot_function_command.h"
#include "VGPCore/interaction/calculate/trigonometry_units.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/implicit_multiplication.h"
#include "VGPCore/values/expressions/number_tokens.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "VGPCore/values/records/value_object_params.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

// Runs the calculator over a new or existing value and turns its confirmed result into sketch
// objects. Command_Calculate loads tokens and operands, opens the dialog, checks the result, then
// changes the edited object or builds new ones as a batch. Tokens name operands by their position
// in a value list, so that list keeps its order from loading to creation. Parameters made while
// the calculator is open stay pending until the command succeeds; otherwise they are discarded and
// the label sequences put back. Parameters also have a dialog of their own, without the
// calculator.
constexpr int32_t kOutOfMemory = 100;
constexpr int32_t kMostParameterDecimals = 5;
constexpr int32_t kCancelled = 105;
constexpr size_t kParameterTokenCapacity = 39;
// The sketch preference by which new functions are written y = ... .
constexpr int32_t kShowsDefinition = 0;
// Functions defined by data points.
constexpr int32_t kDataFunctionGenus = 60;
// The parameter dialog's unit choice gives the genus.
constexpr std::array<int32_t, 3> kParameterGenusOfUnit = {kParameterGenus, kAngleParameterGenus,
                                                          kDistanceParameterGenus};

// Each mode's Help opens the page about what the user is doing there: the
// calculator itself, a new function, or editing a definition.
constexpr std::array<CalculatorCaption, 5> kCaptions = {{
    {kNewCalculation, 39, kTemplateCaption},
    {kNewFunction, 41, 41},
    {kEditCalculation, 40, 42},
    {kEditFunction, 42, 43},
    {kEditParameter, 44, 44},
}};

// How long a drag in the calculator waits between steps: longer while the
// idle work keeps finding something due, shorter again once it stops.
int32_t g_dragDelay = 0;
constexpr int32_t kDragDelayLimit = 250;
constexpr int32_t kDragDelayRise = 30;
constexpr int32_t kDragDelayFall = 15;

// The object being edited while the calculator is open: picks may not use it
// or what depends on it.
GObj* g_edited = nullptr;

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

// Null for a mode outside the table, on which Command_Calculate does nothing.
const CalculatorCaption* CaptionOf(int32_t mode) {
  for (const CalculatorCaption& c : kCaptions) {
    if (c.mode == mode) return &c;
  }
  return nullptr;
}

// Walks down from the root through the children. The vector is both the queue and the record of
// what was reached, so an object with two paths to it is visited once. The root counts as
// depending on itself, and with a null root nothing depends.
bool DependsOn(const GObj* object, const GObj* root) {
  if (!root) return false;
  std::vector<const GObj*> walk{root};
  // Goes by index because push_back may move the vector's storage during the walk.
  for (size_t i = 0; i < walk.size(); ++i) {
    if (walk[i] == object) return true;
    size_t count = 0;
    ListItem* children = PointerList_Items(walk[i]->children, &count);
    for (size_t k = 0; k < count; ++k) {
      const auto* child = static_cast<const GObj*>(children[k]);
      if (std::find(walk.begin(), walk.end(), child) == walk.end()) walk.push_back(child);
    }
  }
  return false;
}

// A parameter of the value (display units) and genus, made without undo;
// with `controls` it shows its number in a field with a stepper.
GObj* MakeParameter(double value, int32_t genus, int32_t precision, bool controls = false) {
  ValueObjectParams params;
  InfixExpression infix;
  if (!ValueObject_InitParams(kFormCalculation, &params)) return nullptr;
  // The value becomes the tokens of a calculation in the sketch's current units, so a parameter is
  // an expression that holds just a number.
  if (!NumberToInfixTokens(kParameterTokenCapacity, genus, value, CurrentSketchUnits(), infix)) {
    ValueObject_Init(nullptr, &params);
    return nullptr;
  }
  params.tokens = std::move(infix.tokens);
  if (controls) params.valueFlags |= kValueShowsControls;
  uint16_t flags = 0;
  GObj* object = CreateFreeValueObject(&params, &flags);
  if (!object) return nullptr;
  UpdateParameterKind(object, precision, true, false);
  RecomputeObject(object, nullptr, false);
  return object;
}

// What the batch callbacks share. Creation goes by index: first the pending values, then the new
// calculation or function, then its plot. The definition is borrowed from the command and must
// outlive the batch; system is set just when there is a plot to make, and made is filled in on the
// way for the plot to use.
struct CalculationBatch {
  std::vector<GObj*> newValues;
  ExpressionDefinition* definition = nullptr;
  bool plot = false;
  GObj* system = nullptr;
  GObj* made = nullptr;
};

// The values the calculator made are destroyed by the command, not the batch.
void RollBackCalculationEntry(size_t index, void* context, GObj* object, uint16_t flags) {
  const auto* batch = static_cast<CalculationBatch*>(context);
  if (index >= batch->newValues.size()) RollBackBatchEntry(index, context, object, flags);
}

GObj* MakeValue(CalculationBatch& batch, uint16_t* flags) {
  ExpressionDefinition& definition = *batch.definition;
  const bool calculation = definition.infix.kind == kFormCalculation;
  ValueObjectParams params;
  if (!ValueObject_InitParams(definition.infix.kind, &params)) return nullptr;
  params.tokens = definition.infix.tokens;
  // Functions whose definition is not marked as named are flagged here to be written without
  // function notation; a calculation never gets the flag.
  params.displayMode = kShowsDefinition;
  if (!calculation && !definition.named) params.valueFlags |= kValueNotFunctionNotation;
  *flags = kCreatedNew;
  // A calculation without operands is a free value.
  if (calculation && definition.values.empty()) return CreateFreeValueObject(&params, flags);
  ListHandle parents = 0;
  // The parent tokens hold positions in this list, so the parents must stand in the order of
  // definition.values.
  if (!PointerList_FromItems(definition.values, &parents)) {
    ValueObject_Init(nullptr, &params);
    return nullptr;
  }
  return CreateConstrainedObject(kObjectShown, ConstraintRow{calculation ? kCalculationRow : kFunctionRow}, parents,
                                 &params, 0, true, false, flags);
}

int32_t MakeNewValue(ExpressionDefinition& definition, bool plot) {
  CalculationBatch batch;
  batch.definition = &definition;
  // A calculation has no graph, so the plot bit is ignored for it.
  batch.plot = plot && definition.infix.kind != kFormCalculation;
  size_t count = 0;
  // The chain runs through workLink; its parameters come first in the batch because the new value
  // may have them as parents.
  for (GObj* o = PendingChangeChain(&count); o; o = o->workLink) batch.newValues.push_back(o);
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  if (batch.plot) {
    // Whether the expression uses trigonometric or inverse functions goes into the search for a
    // coordinate system to plot on.
    const TrigonometryUse use = CheckTrigonometryUnits(definition.infix.tokens, kTrigonometryMessage);
    batch.system = Marks_FindCoordinateSystem(PlotClassOfForm(definition.infix.kind), use.trigonometry ? 1 : 0,
                                              use.inverse ? 1 : 0, true, nullptr, false, 0, 0);
    if (!batch.system) return kOutOfMemory;
  }
  // Two new parameters and a plotted function make 2 + 1 + 1 = 4 objects: indexes 0 and 1 are the
  // parameters, 2 the function and 3 the plot.
  const size_t total = batch.newValues.size() + 1 + (batch.plot ? 1 : 0);
  GObj* last = RunObjectBatch(true, false, total, &CreateCalculationObject, &RollBackCalculationEntry, &batch,
                              kDisplayCodeFromSelection);
  if (!last) return kOutOfMemory;
  // The new values now belong to the sketch, so they must no longer count as pending, or a later
  // discard would take them along.
  ClearPendingChanges();
  // Values draw no selection of their own, so the batch leaves them out; the
  // new values are the selection all the same, the calculator's included.
  Selection_Clear();
  for (GObj* o : batch.newValues) Selection_Add(o);
  Selection_Add(batch.made);
  // With a plot the last object is the plot; without one it is the value itself, already added
  // above.
  if (last != batch.made) Selection_Add(last);
  return 0;
}

// Compiles a copy, to learn whether the definition is usable before anything
// is made.
int32_t CheckDefinition(const ExpressionDefinition& definition) {
  InfixExpression copy = definition.infix;
  // Refers to the vector's storage, so the definition must stay unchanged while the compiler runs.
  const SketchExpressionParents adaptor(definition.values.data(), definition.values.size());
  CompileRequest request;
  request.parents = definition.values.empty() ? nullptr : &adaptor;
  request.units = CurrentSketchUnits();
  CompiledExpression compiled;
  CompiledParents parents;
  const CompileResult result = CompileExpression(copy, request, compiled, parents).result;
  if (result == kCompileOk) return 0;
  // Apart from a lack of memory, a failed compile counts as a cancel, so the command ends without
  // an error message.
  return result == kCompileOutOfMemory ? kOutOfMemory : kCancelled;
}

// The value object an edit mode works on: the first selected one.
GObj* EditedObject() {
  const Sketch* sketch = CurrentSketch();
  GObj* found = nullptr;
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    // Each match replaces the one before, so the value nearest the end of the selection list is
    // the answer. Both null and kNoLink end the walk.
    if (o->kind == kValueKind) found = o;
  }
  return found;
}

// The values a new expression may use: every value and function of the
// sketch, in construction order.
std::vector<GObj*> SketchValues() {
  std::vector<GObj*> values;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o; o = o->nextInOrder) {
    if (o->defined && (IsA(o, kMeasurementGenus) || IsA(o, kFunctionGenus))) values.push_back(o);
  }
  return values;
}

void NewParameter() {
  ParameterDialogRecord record;
  const SketchDefaults* prefs = GetCurrentPreferences();
  // Two decimals are offered when there are no preferences.
  record.precision = prefs ? prefs->precisions[2] : 2;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogNewParameter, &record, kNewParameterHelpTopic)) return;
  // The unit indexes a table of three genera, so it is held within 0 to 2; an answer of 7 would
  // count as 2.
  const auto unit = static_cast<size_t>(std::clamp(record.unitKind, 0, 2));
  // A parameter the user makes as such shows its controls.
  GObj* parameter = MakeParameter(record.value, kParameterGenusOfUnit[unit], record.precision, true);
  if (!parameter) {
    Error_Show(kOutOfMemory, false);
    return;
  }
  record.name[std::size(record.name) - 1] = 0;
  const std::u16string_view name(record.name);
  // A name that is empty or all spaces leaves the parameter with the label it has.
  if (name.find_first_not_of(u' ') != std::u16string_view::npos) SetUserLabel(parameter, name, false);
  // Undo is recorded for a chain of objects; the null link makes the chain this parameter alone.
  // It comes after naming, so the creation and the name are one step.
  parameter->workLink = nullptr;
  const UndoDescription description{kUndoCreated, kParameterDisplayCode, false, nullptr};
  if (RecordObjectChainUndo(description, kUndoCreated, parameter, false) != 0) {
    // Without an undo record the parameter may not stay. It leaves the selection first, then is
    // marked as pending so that the discard destroys it.
    Selection_RemoveObject(parameter);
    MarkPendingChange(parameter);
    DiscardPendingChanges();
    Error_Show(kOutOfMemory, false);
    return;
  }
  Selection_Clear();
  Selection_Add(parameter);
}

}  // namespace

// Called between the steps of a drag. Work that was due lengthens the wait by 30 and a call
// without any shortens it by 15, never below 0.
void CalculatorDragIdle() {
  if (IdleTask_RunDue()) {
    // The limit is tested before the rise, so the delay can pass it: eight rises give 240, still
    // under 250, and the ninth gives 270.
    if (g_dragDelay < kDragDelayLimit) g_dragDelay += kDragDelayRise;
  } else if (g_dragDelay > 0) {
    g_dragDelay = std::max(0, g_dragDelay - kDragDelayFall);
  }
}

int32_t CalculatorDragDelay() { return g_dragDelay; }

// Makes a parameter of value 1 as a new operand and answers the token that names it; 0 means that
// none was made.
ExpressionToken CreateParameterForCalculator(ListHandle* list) {
  if (!list) return 0;
  const SketchDefaults* prefs = GetCurrentPreferences();
  GObj* parameter = MakeParameter(1, kParameterGenus, prefs ? prefs->precisions[2] : -1);
  if (!parameter) return 0;
  // Pending from here on, so a cancelled calculator takes the parameter away again.
  MarkPendingChange(parameter);
  // The position the append will give: with three operands in the list, the new one gets index 3.
  // A token has room for indexes below kIndexLimit, so a full list is refused.
  const size_t index = PointerList_Count(*list);
  if (index >= token::kIndexLimit || !PointerList_Append(list, parameter)) {
    DiscardPendingChanges();
    return 0;
  }
  return token::Make(token::kParentValue, static_cast<uint32_t>(index));
}

bool CanPickCalculatorOperand(GObj* object) {
  const CalculatorState* state = OpenCalculator();
  // The edited object and all that depends on it are refused, since using them would make the
  // definition refer to itself. For a new expression g_edited is null and rules nothing out.
  if (!state || !object || DependsOn(object, g_edited)) return false;
  return IsA(object, kFunctionGenus) || IsA(object, kMeasurementGenus);
}

ExpressionToken PickCalculatorOperand(GObj* object) {
  CalculatorState* state = OpenCalculator();
  // Also makes sure that a calculator is open; state is not used before this test.
  if (!CanPickCalculatorOperand(object)) return 0;
  const bool function = IsA(object, kFunctionGenus);
  // An operand already in the list keeps its index, so picking it twice gives the same token and
  // no second parent.
  int64_t index = PointerList_IndexOf(state->valueList, object);
  if (index < 0) {
    index = static_cast<int64_t>(PointerList_Count(state->valueList));
    if (index >= static_cast<int64_t>(token::kIndexLimit) || !PointerList_Append(&state->valueList, object)) return 0;
  }
  const ExpressionToken t =
      token::Make(function ? token::kFunctionCall : token::kParentValue, static_cast<uint32_t>(index));
  InsertCalculatorToken(t);
  if (function) {
    InsertCalculatorToken(token::kCloseBracket);
    // Steps back over the closing bracket, so that what is typed next becomes the function's
    // argument.
    state->selectionStart = state->selectionEnd = state->selectionStart - 1;
  }
  // An object already selected has another link than kNoLink and is not added twice.
  if (object->nextSelected == kNoLink) Selection_Add(object);
  return t;
}

GObj* CreateCalculationObject(size_t index, void* context, uint16_t* flags) {
  auto& batch = *static_cast<CalculationBatch*>(context);
  const size_t values = batch.newValues.size();
  // These objects exist already; the batch receives them so that they share its undo step.
  if (index < values) {
    *flags = kCreatedNew;
    return batch.newValues[index];
  }
  if (index == values) {
    batch.made = MakeValue(batch, flags);
    return batch.made;
  }
  // The plot needs the function from the step before and the coordinate system; without either,
  // the null answer fails the batch.
  if (!batch.made || !batch.system) return nullptr;
  ListHandle parents = 0;
  if (!PointerList_FromItems(std::vector<GObj*>{batch.made, batch.system}, &parents)) return nullptr;
  return CreateConstrainedObject(kObjectShown, ConstraintRow{kFunctionPlotRow}, parents, nullptr, 0, true, false,
                                 flags);
}

void Command_Calculate(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  // One calculator at a time: a call while it is open does nothing.
  if (!sketch || OpenCalculator()) return;
  // The argument carries the mode and, in a separate bit, whether a new function is to be plotted.
  const int32_t mode = argument & kCalculateModeBits;
  if (mode == kNewParameterMode) {
    NewParameter();
    return;
  }
  const CalculatorCaption* caption = CaptionOf(mode);
  if (!caption) return;
  const bool editing = mode == kEditCalculation || mode == kEditFunction || mode == kEditParameter;

  InfixExpression infix;
  std::vector<GObj*> values;
  std::u16string name;
  bool named = true;
  GObj* edited = nullptr;
  if (editing) {
    edited = EditedObject();
    const ValueObject* value = edited ? ValueObjectOf(edited) : nullptr;
    if (!value) return;
    if (IsA(edited, kDerivativeGenus)) {
      Error_Show(kEditDerivativeError, false);
      return;
    }
    if (IsA(edited, kDataFunctionGenus) || !value->tokens) {
      Error_Show(kEditDataFunctionError, false);
      return;
    }
    infix.kind = value->expressionClass;
    // The editor works on copies of the tokens and parents, so the object keeps its definition
    // until the edit is committed.
    infix.tokens.assign(value->tokens, value->tokens + value->tokenCount);
    size_t count = 0;
    GObj* const* parents = ParentsOf(edited, &count);
    values.assign(parents, parents + count);
    named = value->functionNotation != 0;
    // The preview's left side names the value as its caption does: a serial
    // name becomes its default one, as when the caption shows it.
    const int32_t needed = edited->label.level == kLabelLevelSerial ? kLabelLevelDefault : 0;
    name = std::u16string(GetLabelText(edited, needed));
  } else {
    const GObj* system = CurrentCoordinateSystem();
    const bool polar = system && CoordinateSystemOf(system)->gridForm == kGridPolar;
    // On a polar grid a new function starts as polar in theta, otherwise as a function of x.
    infix.kind = mode == kNewFunction ? (polar ? kFormPolarOfTheta : kFormFunctionOfX) : kFormCalculation;
    const SketchDefaults* prefs = GetCurrentPreferences();
    // The preference is reversed: choosing the y form turns the function name off. Without
    // preferences functions are named.
    named = !(prefs && prefs->textOptions[kNewFunctionsUseYOption]);
    values = SketchValues();
    // A new function's preview shows the name the function will get: the
    // next of the functions' sequence, which is read without being used.
    if (mode == kNewFunction) {
      const AutoLabelSequence kept = sketch->labelSequences[kFunctionSequence];
      char16_t next[kAutoNameCapacity] = {};
      name.assign(next, Label_AutoName(next, kFunctionSequence));
      sketch->labelSequences[kFunctionSequence] = kept;
    }
  }

  ListHandle list = 0;
  if (!PointerList_FromItems(values, &list)) return;
  // All sequences are kept, because parameters made in the calculator may use up automatic names
  // that a cancel must give back.
  AutoLabelSequence labels[kAutoLabelSequenceCount];
  std::copy(std::begin(sketch->labelSequences), std::end(sketch->labelSequences), std::begin(labels));
  SetCalculatorDragIdle(&CalculatorDragIdle);
  const int loaded = LoadCalculatorTokens(infix, name, list, named);
  SetCalculatorDragIdle(nullptr);
  if (!loaded) {
    // The list is freed here because the calculator did not open and the code below that frees it
    // is not reached.
    PointerList_Free(&list);
    return;
  }
  // Read by CanPickCalculatorOperand during the dialog and cleared right after it, so a later new
  // expression may use this object.
  g_edited = edited;
  bool confirmed = false;
  {
    // Lives for this block alone, so picking in the sketch ends with the dialog.
    const CalculatorPickSession picking;
    confirmed = Host().RunCalculatorDialog(caption->helpTopic, caption->captionItem);
  }
  g_edited = nullptr;
  // Picks and new parameters append to the calculator's own list and may change its handle, so it
  // is read back, and before the edit ends.
  list = OpenCalculator()->valueList;
  ExpressionDefinition definition;
  // After a cancel a null expression is passed, so no tokens are taken over.
  EndCalculatorEdit(confirmed ? &definition.infix : nullptr, &definition.named);

  int32_t result = confirmed ? 0 : kCancelled;
  if (confirmed) {
    size_t count = 0;
    ListItem* items = PointerList_Items(list, &count);
    for (size_t i = 0; i < count; ++i) definition.values.push_back(static_cast<GObj*>(items[i]));
    // Comes before the check, so that what is compiled is the expression that will be stored.
    InsertImplicitMultiplication(definition.infix);
    result = CheckDefinition(definition);
  }
  if (result == 0) {
    CheckTrigonometryUnits(definition.infix.tokens, kTrigonometryMessage);
    result = edited ? CommitExpressionEdit(edited, definition)
                    : MakeNewValue(definition, (argument & kPlotNewFunctionBit) != 0);
  }
  PointerList_Free(&list);
  // A cancel, or a definition that does not compile, ends without a message.
  if (result != 0 && result != kCancelled) Error_Show(result, false);
  if (result != 0) {
    // The parameters go first, then the name sequences return to where they stood before the
    // dialog.
    DiscardPendingChanges();
    std::copy(std::begin(labels), std::end(labels), std::begin(sketch->labelSequences));
  }
  // MakeNewValue has cleared the pending marks already; after a committed edit this call does it.
  ClearPendingChanges();
}

void Command_NewParameter(int32_t) { Command_Calculate(kNewParameterMode); }

// False when the object is no parameter, the dialog is cancelled or the undo record fails; true
// also when the user changed nothing.
bool EditParameterInDialog(GObj* parameter) {
  ValuePart* part = parameter && IsParameter(parameter) ? ValuePartOf(parameter) : nullptr;
  if (!part) return false;
  ParameterDialogRecord record;
  record.value = part->value;
  const std::u16string_view label = LabelTextOf(parameter);
  // A longer label is cut to leave room for the closing zero.
  label.substr(0, std::size(record.name) - 1).copy(record.name, std::size(record.name) - 1);
  // The reverse of kParameterGenusOfUnit: 1 for an angle, 2 for a distance, 0 for a plain number.
  record.unitKind = IsA(parameter, kAngleParameterGenus) ? 1 : IsA(parameter, kDistanceParameterGenus) ? 2 : 0;
  record.titleItem = kEditParameterTitle;
  record.precision = part->precision;
  // An existing parameter keeps its kind: the dialog offers no unit choice.
  record.unitChoice = 0;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogNewParameter, &record, kNewParameterHelpTopic)) return false;
  record.name[std::size(record.name) - 1] = 0;
  const std::u16string_view name(record.name);
  if (name != label && name.find_first_not_of(u' ') != std::u16string_view::npos) SetUserLabel(parameter, name, true);
  // The decimals the user typed become the parameter's.
  const int32_t precision = std::clamp(record.precision, 0, kMostParameterDecimals);
  if (precision != part->precision) {
    // The caption's old area and its new one are both redrawn.
    InvalidateObject(parameter);
    part->precision = precision;
    RefreshValueCaption(parameter);
    InvalidateObject(parameter);
  }
  // An untouched value compares equal, so renaming or changing the decimals alone records no value
  // undo.
  if (record.value != part->value) {
    // Must come before SetParameterValue, since the record has to hold the old value.
    if (RecordParameterValuesUndo({parameter}) != 0) {
      Error_Show(kOutOfMemory, false);
      return false;
    }
    SketchServicesInUse().NotifyMotionsObjectChanged(parameter);
    SetParameterValue(parameter, record.value);
    // The parameter first, then its dependents, which take their values from it.
    RecomputeObject(parameter, nullptr, false);
    RecomputeDependents(parameter);
  }
  return true;
}

void EditValueObject(GObj* object) {
  if (!object || object->kind != kValueKind) return;
  // The object must be the sole selection, because Command_Calculate finds what to edit by looking
  // through the selected objects.
  Selection_Clear();
  Selection_Add(object);
  if (IsParameter(object)) {
    EditParameterInDialog(object);
    return;
  }
  Command_Calculate(IsA(object, kFunctionGenus) ? kEditFunction : kEditCalculation);
}

}  // namespace vgp
