// Committing a new definition of a value object with one undo step that also
// covers the derivatives rebuilt from it.

#include "VGPCore/interaction/calculate/expression_edit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/pending_changes.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/objects/derivative_definition.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/objects/value_records.h"
#include "VGPCore/values/records/current_sketch_units.h"

namespace vgp {
namespace {

constexpr int32_t kOutOfMemory = 100;
constexpr int32_t kDoesNotCompile = 134;

// Entries are copied as raw bytes into sections and undo records, which is valid only for
// trivially copyable types. Such a copy shares the list, tokens and compiled form with its source,
// so just one of the copies may free them.
static_assert(std::is_trivially_copyable_v<ConstructionSwapEntry>);
static_assert(std::is_trivially_copyable_v<ConstructionSwapSection>);

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

// Frees what the entry owns and clears its pointers, so a repeated call on the same entry is
// harmless. Another copy of the entry would still hold the old pointers.
void FreeEntry(ConstructionSwapEntry& e) {
  PointerList_Free(&e.parents);
  delete[] e.tokens;
  e.tokens = nullptr;
  e.tokenCount = 0;
  delete e.compiled;
  e.compiled = nullptr;
}

// A copy of the object's current definition that the entry owns.
bool CopyDefinition(GObj* object, ConstructionSwapEntry& e) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return false;
  e = ConstructionSwapEntry{};
  e.object = object;
  e.row = object->constraint;
  e.form = value->expressionClass;
  e.units = value->units;
  e.functionNotation = value->functionNotation;
  e.genus = object->genus;
  e.precision = value->value.precision;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  if (!PointerList_FromItems(std::vector<GObj*>(parents, parents + count), &e.parents)) return false;
  e.tokens = new (std::nothrow) ExpressionToken[std::max<size_t>(value->tokenCount, 1)];
  e.compiled = value->compiled ? new (std::nothrow) CompiledExpression : nullptr;
  // A missing compiled form is a failure only when the object had one to copy.
  if (!e.tokens || (value->compiled && !e.compiled)) {
    FreeEntry(e);
    return false;
  }
  std::copy(value->tokens, value->tokens + value->tokenCount, e.tokens);
  e.tokenCount = value->tokenCount;
  try {
    if (value->compiled) *e.compiled = *value->compiled;
  } catch (const std::bad_alloc&) {
    FreeEntry(e);
    return false;
  }
  return true;
}

// Swaps one entry in: afterwards it holds what the object had.
int32_t SwapOne(ConstructionSwapEntry& entry) {
  // Lays out a section of one entry on the stack, with the entry right behind the header, so that
  // a single definition can go through the same swap as a whole undo section.
  struct {
    ConstructionSwapSection header;
    ConstructionSwapEntry entry;
  } section;
  section.header.edited = entry.object;
  section.header.count = 1;
  section.entry = entry;
  const int32_t result = SwapConstructionUndo(&section.header, false);
  // Copied back because the swap exchanged the contents. The caller's entry now owns the object's
  // former definition and must free it or hand it on.
  entry = section.entry;
  return result;
}

// A section in one block: the header, then the entries.
ConstructionSwapSection* MakeSection(GObj* edited, const std::vector<ConstructionSwapEntry>& entries) {
  void* block = ::operator new(ConstructionSwapBytes(entries.size()), std::nothrow);
  if (!block) return nullptr;
  auto* section = new (block) ConstructionSwapSection{};
  section->edited = edited;
  // Derived from the genus the object has at this moment, so the section is made after
  // UpdateValueGenus. Genus 5, for example, would give 8.
  section->description = static_cast<int32_t>(2 * edited->genus - 2);
  section->count = static_cast<uint32_t>(entries.size());
  // The bytes take the owned pointers along. Once a section exists, the entries in the vector must
  // no longer be freed.
  std::memcpy(static_cast<void*>(ConstructionSwapEntries(section)), entries.data(),
              entries.size() * sizeof(ConstructionSwapEntry));
  return section;
}

// A calculation or parameter takes the genus its new units and form give.
void UpdateValueGenus(GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value || value->expressionClass != kFormCalculation) return;
  const int32_t before = object->genus;
  ValueObject_UpdateGenus(object);
  // Dependents are recomputed here only when the genus really changed.
  if (object->genus != before) {
    RecomputeObject(object, nullptr, false);
    RecomputeDependents(object);
  }
}

}  // namespace

// Renumbers the operands, compiles the expression, and gathers the parents the compiler reports.
// The object itself is left unchanged, since the result goes into the entry, which
// CommitExpressionEdit swaps in. Only an answer of 0 gives the caller an entry that owns memory;
// on a later failure the pieces built so far are freed here.
int32_t BuildDefinitionEntry(GObj* object, ExpressionDefinition& definition, ConstructionSwapEntry& entry) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return kOutOfMemory;
  entry = ConstructionSwapEntry{};
  std::vector<GObj*> unique;
  InfixExpression infix;
  try {
    // A value picked twice is one parent.
    infix = definition.infix;
    for (ExpressionToken& t : infix.tokens) {
      const ExpressionToken c = token::ClassOf(t);
      if (c != token::kParentValue && c != token::kFunctionCall) continue;
      const size_t slot = token::OperandOf(t);
      // A token that names a slot beyond the picked values is reported as an expression that does
      // not compile.
      if (slot >= definition.values.size()) return kDoesNotCompile;
      GObj* o = definition.values[slot];
      auto at = std::find(unique.begin(), unique.end(), o);
      if (at == unique.end()) at = unique.insert(unique.end(), o);
      // With values A, B, A the tokens for slots 0, 1, 2 become 0, 1, 0, and unique holds A, B.
      t = token::Make(c, static_cast<uint32_t>(at - unique.begin()));
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  const SketchExpressionParents adaptor(unique.data(), unique.size());
  CompileRequest request;
  request.parents = unique.empty() ? nullptr : &adaptor;
  request.units = CurrentSketchUnits();
  auto* compiled = new (std::nothrow) CompiledExpression;
  if (!compiled) return kOutOfMemory;
  CompiledParents newParents;
  const CompileOutcome outcome = CompileExpression(infix, request, *compiled, newParents);
  if (outcome.result != kCompileOk) {
    delete compiled;
    return outcome.result == kCompileOutOfMemory ? kOutOfMemory : kDoesNotCompile;
  }
  std::vector<GObj*> used;
  try {
    // The sources are indexes into unique. Only the objects the compiler names become parents, so
    // a picked value that the expression does not use is left out.
    for (const int32_t s : newParents.sources) used.push_back(unique[static_cast<size_t>(s)]);
  } catch (const std::bad_alloc&) {
    delete compiled;
    return kOutOfMemory;
  }
  auto* tokens = new (std::nothrow) ExpressionToken[std::max<size_t>(infix.tokens.size(), 1)];
  ListHandle list = 0;
  if (!tokens || !PointerList_FromItems(used, &list)) {
    delete[] tokens;
    delete compiled;
    return kOutOfMemory;
  }
  std::copy(infix.tokens.begin(), infix.tokens.end(), tokens);
  entry.object = object;
  entry.form = infix.kind;
  if (infix.kind == kFormCalculation) {
    // A calculation that uses no values stands free, and one that uses some is built on them. The
    // row is chosen afresh at each edit, so it can change either way.
    entry.row = used.empty() ? kFreeRow : kCalculationRow;
  } else if (object->constraint == kFreeRow && !used.empty()) {
    // A function of x alone is a free object; once it takes values it is
    // built on them, and is written and read with them as its parents.
    entry.row = kFunctionRow;
  } else {
    entry.row = object->constraint;
  }
  entry.tokenCount = static_cast<uint32_t>(infix.tokens.size());
  entry.tokens = tokens;
  entry.parents = list;
  entry.compiled = compiled;
  entry.units = compiled->units;
  // A calculation keeps its notation, while a function takes it from whether the definition is
  // named.
  entry.functionNotation = infix.kind == kFormCalculation ? value->functionNotation : (definition.named ? 1 : 0);
  entry.genus = object->genus;
  entry.precision = value->value.precision;
  return 0;
}

// Walks outward from the function through the functions and derivatives built on it, and saves the
// present definition of each derivative found. If g uses f, and both have derivatives, those of f
// and g are collected, while g itself is only walked. The function passed in gets no entry. On
// failure the entries are freed and both vectors are emptied.
bool CollectDependentFunctions(GObj* function, std::vector<ConstructionSwapEntry>& entries,
                               std::vector<GObj*>& derivatives) {
  try {
    std::vector<GObj*> walk{function};
    // The walk grows inside the loop, so it is indexed and its size is read again each time. The
    // search before each addition keeps an object from being walked twice.
    for (size_t i = 0; i < walk.size(); ++i) {
      size_t count = 0;
      ListItem* children = PointerList_Items(walk[i]->children, &count);
      for (size_t k = 0; k < count; ++k) {
        auto* child = static_cast<GObj*>(children[k]);
        if (!child || !ValueObjectOf(child)) continue;
        const bool derivative = child->constraint == kDerivativeRow || IsA(child, kDerivativeGenus);
        if ((derivative || IsA(child, kFunctionGenus)) && std::find(walk.begin(), walk.end(), child) == walk.end()) {
          walk.push_back(child);
        }
        // Only what derives this function, not what merely uses it; it comes
        // up once, when the function it derives is walked.
        if (child->constraint != kDerivativeRow) continue;
        // Parent 0 of a derivative is the function it derives. A derivative reached through
        // another of its parents is passed over here.
        if (PointerList_At(child->parents, 0) != walk[i]) continue;
        if (std::find(derivatives.begin(), derivatives.end(), child) != derivatives.end()) continue;
        ConstructionSwapEntry copy;
        if (!CopyDefinition(child, copy)) throw std::bad_alloc();
        try {
          entries.push_back(copy);
        } catch (const std::bad_alloc&) {
          // The copy is not yet in entries, so the outer handler would not free it.
          FreeEntry(copy);
          throw;
        }
        derivatives.push_back(child);
        // The list may have moved with the copy's allocations.
        children = PointerList_Items(walk[i]->children, &count);
      }
    }
  } catch (const std::bad_alloc&) {
    for (ConstructionSwapEntry& e : entries) FreeEntry(e);
    entries.clear();
    derivatives.clear();
    return false;
  }
  return true;
}

// The new definition is swapped in and the derivatives are redefined before the undo record is
// made, so a failure after that point has to put things back. Errors while building or collecting
// return with the object's definition still unchanged. Answers 0 on success, otherwise an error
// code.
int32_t CommitExpressionEdit(GObj* object, ExpressionDefinition& definition) {
  if (!object || !ValueObjectOf(object) || !CurrentSketch()) return kOutOfMemory;
  if (RecordPendingChanges() != 0) return kOutOfMemory;

  // A function that changes its form takes its plots to the new form's
  // default domain in the same undo step.
  const uint32_t oldForm = ValueObjectOf(object)->expressionClass;
  ConstructionSwapEntry edited;
  const int32_t built = BuildDefinitionEntry(object, definition, edited);
  if (built != 0) return built;

  std::vector<ConstructionSwapEntry> entries;
  std::vector<GObj*> derivatives;
  // The derivatives must be copied now, because redefining them further down replaces the
  // definitions that undo needs.
  if (IsA(object, kFunctionGenus) && !CollectDependentFunctions(object, entries, derivatives)) {
    FreeEntry(edited);
    return kOutOfMemory;
  }
  // Usable only until edited has been inserted into entries. After that both hold the same
  // pointers, and this would free them twice.
  const auto abandon = [&] {
    FreeEntry(edited);
    for (ConstructionSwapEntry& e : entries) FreeEntry(e);
    return kOutOfMemory;
  };
  try {
    // The edited object goes first. Its entry holds the new definition until the swap below and
    // the old one afterwards, so from then on the whole list describes the state before the edit.
    entries.insert(entries.begin(), edited);
  } catch (const std::bad_alloc&) {
    return abandon();
  }
  // The edited object's entry now owns the new definition through `entries`.
  if (SwapOne(entries.front()) != 0) {
    for (ConstructionSwapEntry& e : entries) FreeEntry(e);
    return kOutOfMemory;
  }
  UpdateValueGenus(object);

  // Each derivative is derived again from the new definition; one that cannot
  // be derived exactly takes the approximate derivative, which follows the
  // function whatever it is.
  ListHandle list = 0;
  if (!derivatives.empty() && PointerList_FromItems(derivatives, &list)) {
    RecomputeDerivatives(list);
    while (PointerList_Count(list) > 0) {
      // The front item is taken and removed until the list is empty, so each pass works on the
      // next derivative.
      auto* d = static_cast<GObj*>(PointerList_At(list, 0));
      RedefineDerivative(false, d, nullptr);
      PointerList_Remove(list, d, true);
    }
    PointerList_Free(&list);
  } else {
    // Without a list the derivatives are still redefined one by one. With no derivatives this loop
    // does nothing.
    for (GObj* d : derivatives) RedefineDerivative(false, d, nullptr);
  }

  const uint32_t newForm = ValueObjectOf(object)->expressionClass;
  // Forms below kFormCalculation are those of functions. A calculation, or a function that keeps
  // its form, leaves the plot domains alone.
  const bool formChanged = oldForm != newForm && oldForm < kFormCalculation && newForm < kFormCalculation;
  size_t domainCount = 0;
  const size_t domainBytes =
      formChanged ? PlotDomain_SaveUndo(object, nullptr, static_cast<int32_t>(newForm), domainCount) : 0;

  ConstructionSwapSection* section = MakeSection(object, entries);
  const size_t bytes = ConstructionSwapBytes(entries.size());
  UndoCursor cursor;
  UndoRecord* record =
      section ? BeginUndoRecord(
                    UndoDescription{kUndoConstructionSwap, static_cast<int16_t>(section->description), false, nullptr},
                    1 + domainCount, UndoPadded(bytes) + domainBytes, cursor)
              : nullptr;
  if (!record) {
    // Everything goes back as it was.
    if (section) {
      // The section owns the definitions by now. They are swapped back first, then the replaced
      // ones are freed, and last the block itself.
      SwapConstructionUndo(section, true);
      FreeConstructionUndo(section);
      ::operator delete(section);
    } else {
      // No section was made, so the vector still owns the definitions. They go back in reverse,
      // with the edited object last.
      for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        SwapOne(*e);
        FreeEntry(*e);
      }
    }
    return kOutOfMemory;
  }
  WriteSectionHeader(bytes, cursor, kUndoConstructionSwap);
  // The record takes over the owned pointers with these bytes. Only the bare block is deleted
  // afterwards, because freeing its entries would leave the record with dangling pointers.
  std::memcpy(cursor.at, section, bytes);
  cursor.at += UndoPadded(bytes);
  ::operator delete(section);
  if (domainCount > 0) {
    // The start is kept because the cursor is handed to the writing call, and the sections are
    // then applied from their beginning.
    uint8_t* domains = cursor.at;
    size_t written = 0;
    PlotDomain_SaveUndo(object, &cursor, static_cast<int32_t>(newForm), written);
    PlotDomain_ApplySections(domains, written);
  }
  return CommitUndoRecord(record, false);
}

}  // namespace vgp
