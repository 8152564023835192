// Measurements and value objects: Init, Destroy, value state, genus, and their solvers.

#include "VGPCore/values/objects/value_objects.h"

#include <algorithm>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/vector_program_cache.h"
#include "VGPCore/values/objects/measurement_table.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {
namespace {

// Builds the records behind measured and calculated numbers, recomputes them, and copies and frees
// them. Creating a value object compiles its tokens first, which replaces the object's parent
// list, and sets up the common value part afterwards, since the measure code depends on the final
// parent count. Numbers come from ComputeMeasurement, which finds the object's row in the
// measurement table, stores the result with its validity, and refreshes the caption or marks it as
// pending. An alternate caption moves out of the creation parameters into the object, while a
// detached copy borrows its source's compiled program.
constexpr int32_t kMaxPrecision = 5;
constexpr int32_t kMaxDisplayMode = 3;
// A sketch stream being read keeps the genus stored with the object.
constexpr int32_t kCreationContextReading = 2;

// Objects with the free index share the calculation row. Other indexes pass through unchecked, so
// callers test the range before they read the table.
int32_t UnitClassOf(const GObj* object) {
  const int32_t index = MeasureIndexOf(object);
  return index == kMeasureIndexFree ? kMeasureIndexCalculation : index;
}

// Resets the value, its validity and the display state, so it has to run before anything is
// computed. Precision and display mode are clamped because they may come from stored parameters: a
// precision of 9 becomes 5, and -1 becomes 0.
void InitValuePart(GObj* object, const ValueObjectParams* params) {
  ValuePart& part = *ValuePartOf(object);
  const int32_t unitClass = UnitClassOf(object);
  part.precision = std::clamp(params ? params->precision : GetDefaultPrecision(unitClass), 0, kMaxPrecision);
  part.displayMode = std::clamp(params ? params->displayMode : 0, 0, kMaxDisplayMode);
  part.value = 0;
  part.valueValid = 0;
  part.shownDistanceUnit = -1;
  part.shownAngleUnit = -1;
  part.piAllowed = 0;
  part.shownAsPi = 0;
  const uint32_t code =
      unitClass >= 0 && unitClass < static_cast<int32_t>(kMeasureTableRows) ? MeasureEntry(unitClass).measureCode : 35;
  part.measureCode = ResolveMeasureCode(object->constraint, PointerList_Count(object->parents), code);
  // A new value's caption box starts where new values of its kind go; one
  // read from a document has its bounds already.
  if (params && params->hasCaptionPosition) {
    // A position given by the parameters wins even over bounds the object already has. The box
    // starts with no extent, both corners on the same point.
    object->bounds = Rect16{params->captionX, params->captionY, params->captionX, params->captionY};
  } else if (object->bounds == Rect16{}) {
    const SketchPoint at = DefaultPositionForKind(object->kind);
    object->bounds = Rect16{at.x, at.y, at.x, at.y};
  }
}

// Parameters read from a document own what a record brought; a kind's Init
// with a null object is their release step.
int ReleaseParams(void* creationData) {
  if (auto* params = static_cast<ValueObjectParams*>(creationData)) {
    FreeMfsNode(params->alternateCaption);
    params->alternateCaption = nullptr;
    // Swapping with an empty vector gives the storage back, which clearing the vector would not
    // guarantee.
    std::vector<ExpressionToken>().swap(params->tokens);
  }
  return 1;
}

// Moves the caption node instead of copying it. The parameters' pointer is nulled so that a later
// ReleaseParams does not free a node the object now owns.
void TakeAlternateCaption(GObj* object, void* creationData) {
  auto* params = static_cast<ValueObjectParams*>(creationData);
  if (!params || !params->alternateCaption) return;
  ValuePart& part = *ValuePartOf(object);
  FreeMfsNode(part.alternateCaption);
  part.alternateCaption = params->alternateCaption;
  params->alternateCaption = nullptr;
}

// Removes repeated parents: a later copy of a parent goes, and the tokens
// that named it name the first copy; the parents behind it move down.
void MergeRepeatedParents(std::vector<GObj*>& parents, std::vector<ExpressionToken>& tokens) {
  // With parents A, B, A, C the copy at position 2 is found first at 0: tokens naming 2 now name
  // 0, tokens naming 3 name 2, and the list becomes A, B, C. The position is not advanced after an
  // erase, because the next parent has moved into it.
  for (size_t i = 1; i < parents.size();) {
    const auto first = std::find(parents.begin(), parents.begin() + static_cast<std::ptrdiff_t>(i), parents[i]);
    if (first == parents.begin() + static_cast<std::ptrdiff_t>(i)) {
      ++i;
      continue;
    }
    const auto p = static_cast<uint32_t>(first - parents.begin());
    for (ExpressionToken& t : tokens) {
      const ExpressionToken cls = token::ClassOf(t);
      // Operands of other token classes are not parent positions and must stay as they are.
      if (cls != token::kParentValue && cls != token::kFunctionCall) continue;
      const uint32_t index = token::OperandOf(t);
      if (index == i) t = token::Make(cls, p);
      // Tests the index read before any rewriting, so a token just pointed at the first copy is
      // not shifted as well.
      if (index > i) t = token::Make(cls, index - 1);
    }
    parents.erase(parents.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The new list is built before the old one is given up, so a failure there leaves the object's
// parents untouched. Detaching comes before freeing because it still needs the old list. A failed
// attach comes too late for that: the old parents are already gone.
bool ReplaceParents(GObj* object, const std::vector<GObj*>& parents) {
  ListHandle list = 0;
  if (!PointerList_FromItems(parents, &list)) return false;
  DetachFromParents(object);
  PointerList_Free(&object->parents);
  if (list == 0) return true;
  return AttachToParents(object, list) != 0;
}

// Compiles the parameters' tokens and installs the result along with the parents the program
// really uses. It works on copies of the parent list and the tokens, so the caller's parameters
// stay as they were. On failure it frees what it allocated and leaves the record's expression
// fields unset.
bool CompileInto(GObj* object, const ValueObjectParams& params) {
  ValueObject& value = *ValueObjectOf(object);
  size_t count = 0;
  GObj* const* items = ParentsOf(object, &count);
  std::vector<GObj*> parents(items, items + count);
  InfixExpression infix{params.expressionClass, params.tokens};
  MergeRepeatedParents(parents, infix.tokens);
  const SketchExpressionParents adaptor(parents.data(), parents.size());
  CompileRequest request;
  request.parents = parents.empty() ? nullptr : &adaptor;
  request.units = CurrentSketchUnits();
  // The derivative's function keeps slot 0 of the new list.
  if (object->constraint == kDerivativeRow && !parents.empty()) request.owner = parents[0];
  auto* compiled = new (std::nothrow) CompiledExpression;
  auto* tokens = new (std::nothrow) ExpressionToken[infix.tokens.size()];
  CompiledParents newParents;
  // The order of the tests matters: compilation writes into the new record, so both allocations
  // must have succeeded first. Deleting a null pointer on the failure path has no effect.
  if (!compiled || !tokens || CompileExpression(infix, request, *compiled, newParents).result != kCompileOk) {
    delete compiled;
    delete[] tokens;
    return false;
  }
  std::vector<GObj*> used;
  used.reserve(newParents.sources.size());
  for (const int32_t source : newParents.sources) {
    // The compiler names parents by their position in the merged list, except for the owner, which
    // has a marker of its own and stands for the first parent.
    used.push_back(source == kOwnerParentSource ? parents[0] : parents[static_cast<size_t>(source)]);
  }
  if (!ReplaceParents(object, used)) {
    delete compiled;
    delete[] tokens;
    return false;
  }
  std::copy(infix.tokens.begin(), infix.tokens.end(), tokens);
  // The record takes ownership only here, after the last step that can fail, so it never points at
  // storage the failure paths have deleted.
  value.tokens = tokens;
  value.tokenCount = static_cast<uint32_t>(infix.tokens.size());
  value.compiled = compiled;
  value.units = compiled->units;
  return true;
}

}  // namespace

// Chooses among three preferences by the row's units: pure distance, pure angle, and everything
// else. The flags hold the distance power in the upper 16 bits and the angle power in the lower
// 16, so 0x00020000 means distance squared and takes the first. A row with both powers takes the
// third.
int32_t GetDefaultPrecision(int32_t unitClass) {
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &GlobalPreferences().sketch;
  ExpressionUnits units;
  if (unitClass >= 0 && unitClass < static_cast<int32_t>(kMeasureTableRows)) {
    const uint32_t flags = MeasureEntry(static_cast<size_t>(unitClass)).unitFlags;
    units = {static_cast<int32_t>(flags >> 16), static_cast<int32_t>(flags & 0xFFFF), 0};
  }
  if (units.distancePower != 0 && units.anglePower == 0) return prefs->precisions[0];
  if (units.anglePower != 0 && units.distancePower == 0) return prefs->precisions[1];
  return prefs->precisions[2];
}

int Measurement_Init(GObj* object, void* creationData) {
  if (!object) return ReleaseParams(creationData);
  InitValuePart(object, static_cast<const ValueObjectParams*>(creationData));
  TakeAlternateCaption(object, creationData);
  return 1;
}

// Returns 0 when the expression does not compile. The alternate caption has not been taken at that
// point, so it still belongs to the parameters and is released with them.
int ValueObject_Init(GObj* object, void* creationData) {
  if (!object) return ReleaseParams(creationData);
  const auto* params = static_cast<const ValueObjectParams*>(creationData);
  ValueObject& value = *ValueObjectOf(object);
  value.expressionClass = params ? params->expressionClass : kFormCalculation;
  // Notation is on for every form but a calculation, unless the creation flags turn it off.
  value.functionNotation =
      value.expressionClass != kFormCalculation && !(params && (params->valueFlags & kValueNotFunctionNotation));
  if (params && !params->tokens.empty()) {
    value.showsControls = value.expressionClass == kFormCalculation && (params->valueFlags & kValueShowsControls);
    value.settings = params->settings;
    if (!CompileInto(object, *params)) return 0;
    if (value.expressionClass == kFormCalculation) {
      const Sketch* sketch = CurrentSketch();
      // A stored genus is kept only while reading and only when it is not zero; in other cases it
      // is derived from the compiled units.
      if (!(sketch && sketch->creationContext == kCreationContextReading && object->genus != 0)) {
        ValueObject_UpdateGenus(object);
      }
      // A step of 0 counts as no stored settings, so a parameter gets the defaults in their place.
      if (IsParameter(object) && value.settings.step == 0) DefaultParameterSettings(object, -1);
    }
  } else {
    value.units = {};
  }
  // Has to follow CompileInto, which may have merged or dropped parents: the measure code is
  // resolved from the parent count left on the object.
  InitValuePart(object, params);
  TakeAlternateCaption(object, creationData);
  // A document's reader recomputes only what it constructs; a free
  // calculation or parameter has no stored value to fall back on.
  if (value.expressionClass == kFormCalculation && value.compiled && PointerList_Count(object->parents) == 0) {
    // Comes after InitValuePart, which would otherwise wipe the computed number and its validity.
    ComputeMeasurement(object, nullptr, 0);
  }
  return 1;
}

void Measurement_Destroy(GObj* object) { ReleaseValueCaption(object); }

void ValueObject_Destroy(GObj* object) {
  Measurement_Destroy(object);
  ValueObject* value = ValueObjectOf(object);
  if (!value) return;
  delete[] value->tokens;
  value->tokens = nullptr;
  value->tokenCount = 0;
  // A detached copy shares its source's program.
  if (!object->detachedCopy) delete value->compiled;
  value->compiled = nullptr;
  // The evaluator is deleted for detached copies too, unlike the compiled program.
  delete value->evaluator;
  value->evaluator = nullptr;
  if (value->samples) {
    // The sample buffer goes before the table that refers to it.
    FreeSampleBuffer(value->samples);
    CoreDelete(value->samples);
    value->samples = nullptr;
  }
}

GObj* CreateFreeValueObject(ValueObjectParams* params, uint16_t* flags) {
  GObj prototype{};
  prototype.kind = kValueKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  return CreateObject(prototype, params, 0, 0, nullptr, true, false, flags, false);
}

// The assignment copies the source's caption pointers too, so they are cleared at once; otherwise
// copy and source would release the same caption. The rebuild guard is cleared because
// ComputeMeasurement does nothing while it is set, and a copy taken during a rebuild would never
// get a new value.
GObj* Measurement_Clone(GObj* object) {
  const ValuePart* source = ValuePartOf(object);
  if (!source) return nullptr;
  GObj* copy = GObj_Clone(object);
  if (!copy) return nullptr;
  ValuePart& part = *ValuePartOf(copy);
  part = *source;
  part.captionReferences = nullptr;
  part.caption = nullptr;
  part.captionRebuildGuard = 0;
  part.alternateCaption = nullptr;
  part.displayMode = 1;
  return copy;
}

GObj* ValueObject_Clone(GObj* object) {
  const ValueObject* source = ValueObjectOf(object);
  if (!source || source->tokenCount == 0) return nullptr;
  GObj* copy = Measurement_Clone(object);
  if (!copy) return nullptr;
  ValueObject& value = *ValueObjectOf(copy);
  value.expressionClass = source->expressionClass;
  value.functionNotation = source->functionNotation;
  // Shared, not copied: the source deletes the program when it is destroyed, so a copy must not be
  // computed after its source is gone.
  value.compiled = source->compiled;
  value.units = source->units;
  value.settings = source->settings;
  value.showsControls = source->showsControls;
  value.cacheStamp = source->cacheStamp;
  return copy;
}

void ValueObject_CopyValueState(GObj* to, const GObj* from) {
  to->defined = from->defined;
  // An undefined source passes on only that state; the target keeps its last number.
  if (!from->defined) return;
  ValuePart* target = ValuePartOf(to);
  const ValuePart* source = ValuePartOf(from);
  if (!target || !source) return;
  target->valueValid = source->valueValid;
  target->value = source->value;
}

// Only a single power has a genus of its own; mixed units, cubes and products stay plain numbers.
// A plain number with distance power 1 becomes a distance parameter, and a calculation with the
// same units a distance measurement. Area has no parameter form, so power 2 gives the area
// measurement either way.
void ValueObject_UpdateGenus(GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return;
  const bool plain = IsPlainNumberExpression(object);
  const ExpressionUnits& u = value->units;
  int32_t genus = plain ? kParameterGenus : kNumberMeasurementGenus;
  if (!u.mixed) {
    if (u.anglePower == 1 && u.distancePower == 0) {
      genus = plain ? kAngleParameterGenus : kAngleMeasurementGenus;
    } else if (u.distancePower == 1 && u.anglePower == 0) {
      genus = plain ? kDistanceParameterGenus : kDistanceMeasurementGenus;
    } else if (u.distancePower == 2 && u.anglePower == 0) {
      genus = kAreaMeasurementGenus;
    }
  }
  object->genus = genus;
}

bool ValueObject_ExpressionEquals(const GObj* object, const ValueObjectParams& params) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value || value->expressionClass != params.expressionClass) return false;
  // The counts must agree before the comparison below, which reads as many stored tokens as the
  // parameters have.
  if (value->tokenCount != params.tokens.size()) return false;
  return std::equal(params.tokens.begin(), params.tokens.end(), value->tokens);
}

// An invalid result clears only the validity flag and leaves the old number in place, so readers
// must check the flag first. While the caption's rebuild guard is set the call changes nothing.
void ComputeMeasurement(GObj* object, GObj* const* parents, size_t count) {
  ValuePart* part = ValuePartOf(object);
  if (!part || part->captionRebuildGuard) return;
  const int32_t index = UnitClassOf(object);
  if (index < 0 || index >= static_cast<int32_t>(kMeasureTableRows)) return;
  const MeasureComputeEntry& entry = MeasureEntry(static_cast<size_t>(index));
  if (!entry.compute) return;
  MeasureContext context;
  context.units = CurrentSketchUnits();
  context.scale = PixelsPerDistanceUnit(context.units, context.units.distanceUnit);
  double value = 0;
  const bool valid = entry.compute(object, parents, count, context, value);
  part->valueValid = valid ? 1 : 0;
  // A negative zero reads as 0.
  if (valid) part->value = value == 0 ? 0.0 : value;
  // Nobody sees a hidden measurement's caption: it is rebuilt when the
  // measurement is shown again or read (value_host_parts.cpp).
  int32_t wouldHide = 0;
  if (QueryHideState(object, &wouldHide)) {
    // Combined with the old flag, so a refresh already owed is not forgotten.
    part->captionRefreshPending |= wouldHide;
    return;
  }
  RefreshValueCaptionOf(object);
}

void ValueObject_Solve(GObj* object, GObj* const* parents, size_t count) {
  const ValueObject* value = ValueObjectOf(object);
  if (value && value->expressionClass == kFormCalculation && value->compiled) {
    ComputeMeasurement(object, parents, count);
  } else {
    // A free function has no number, only its definition to show.
    RefreshValueCaptionOf(object);
  }
}

// Functions and approximate derivatives have no value; their caption shows
// the definition.
void ValueObject_FunctionSolve(GObj* object, GObj* const*, size_t) { RefreshValueCaptionOf(object); }

}  // namespace vgp
