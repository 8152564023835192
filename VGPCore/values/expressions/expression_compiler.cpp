// Compiling infix expression tokens to postfix tokens with a constant pool, and checking their syntax.

#include "VGPCore/values/expressions/expression_compiler.h"

#include <array>
#include <limits>
#include <new>
#include <span>
#include <unordered_map>

#include "VGPCore/values/expressions/expression_units.h"
#include "VGPCore/values/expressions/number_tokens.h"
#include "VGPCore/values/expressions/operator_precedence.h"

namespace vgp {

namespace {

// The new parent list seen through the old one, for unit inference right after
// compiling: the owner answers as a parent without units.
class RenumberedParents final : public ExpressionParents {
 public:
  // Keeps a reference to `sources`, not a copy, so the vector must stay alive and unmoved while
  // this object is in use.
  RenumberedParents(const ExpressionParents* old, const std::vector<std::int32_t>& sources, ParentKey owner)
      : old_(old), sources_(sources), owner_(owner) {}
  std::size_t Count() const override { return sources_.size(); }
  ParentKey Key(std::size_t slot) const override { return IsOwner(slot) ? owner_ : old_->Key(Old(slot)); }
  ExpressionUnits Units(std::size_t slot) const override {
    return IsOwner(slot) ? ExpressionUnits{} : old_->Units(Old(slot));
  }
  ExpressionUnits CallUnits(std::size_t slot, const ExpressionUnits& argument) const override {
    return IsOwner(slot) ? ExpressionUnits{} : old_->CallUnits(Old(slot), argument);
  }

 private:
  // The null test comes first so that old_ is not dereferenced by the callers. Without old parents
  // Renumber refuses every parent token, which leaves the owner as the only possible entry.
  bool IsOwner(std::size_t slot) const { return old_ == nullptr || sources_[slot] == kOwnerParentSource; }
  // Valid only once IsOwner has answered false, because the owner's marker is not an old slot
  // number.
  std::size_t Old(std::size_t slot) const { return static_cast<std::size_t>(sources_[slot]); }
  const ExpressionParents* old_;
  const std::vector<std::int32_t>& sources_;
  ParentKey owner_;
};

// Operator-precedence parser behind both compiling and syntax checking. Run alternates between
// expecting an operand and expecting an operator: operands are emitted at once, while operators
// and open brackets wait on stack_ until LookUpPrecedence lets them go. With multiply binding
// tighter than add, 2+3*4 comes out as 2 3 4 * +. Parent tokens pass through Renumber and numbers
// through AddConstant, so the output refers to a compact parent list and a constant pool.
class Compiler {
 public:
  // `request` and `out` are null when only the syntax is checked.
  Compiler(std::uint32_t kind, std::span<const ExpressionToken> tokens, const CompileRequest* request,
           CompiledExpression* out, std::vector<std::int32_t>* sources)
      : tokens_(tokens), kind_(kind), request_(request), out_(out), sources_(sources) {}

  // Good for one call per object: it resets the output and the stack, but the parent maps and
  // `sources_` carry over.
  CompileOutcome Run();

  // The new index of each old parent slot that was used, -1 for the unused ones.
  const std::vector<std::int32_t>& NewIndexOfOldSlot() const { return newIndexOfOldSlot_; }

 private:
  bool Compiling() const { return out_ != nullptr; }
  CompileOutcome Stop(CompileResult result, std::size_t position) const {
    return {result, static_cast<std::uint32_t>(position)};
  }
  // Has no bound check of its own. Run tests the depth at the head of each round, and a round
  // pushes at most one token.
  void Push(ExpressionToken t) { stack_[static_cast<std::size_t>(depth_++)] = t; }
  ExpressionToken Top() const { return stack_[static_cast<std::size_t>(depth_ - 1)]; }
  void Emit(ExpressionToken t);
  CompileResult Renumber(ExpressionToken& t);
  CompileResult AddConstant(ExpressionToken tokenClass, double value, ExpressionToken& t);

  std::span<const ExpressionToken> tokens_;
  std::uint32_t kind_;
  const CompileRequest* request_;
  CompiledExpression* out_;
  std::vector<std::int32_t>* sources_;
  std::unordered_map<ParentKey, std::int32_t> newIndexOfKey_;
  std::vector<std::int32_t> newIndexOfOldSlot_;
  std::array<ExpressionToken, kCompileStackDepth> stack_{};
  int depth_ = 0;
};

void Compiler::Emit(ExpressionToken t) {
  // The end marker is popped like an operator when parsing finishes, but it must not appear in the
  // postfix.
  if (!Compiling() || t == token::kEnd) return;
  // Doubled brackets around one operand keep a single marker.
  if (t == token::kBracketMarker && !out_->tokens.empty() && out_->tokens.back() == token::kBracketMarker) return;
  out_->tokens.push_back(t);
}

// Rewrites t from its old parent slot to its index in the new list, which is numbered by first
// use. Without an owner, old slots 4, 2, 4 become 0, 1, 0 and sources becomes {4, 2}. A syntax
// check leaves t unchanged and does not test the slot.
CompileResult Compiler::Renumber(ExpressionToken& t) {
  if (!Compiling()) return kCompileOk;
  std::size_t slot = token::OperandOf(t);
  const ExpressionParents* parents = request_->parents;
  if (parents == nullptr || slot >= parents->Count()) return kCompileUnexpectedToken;
  ParentKey key = parents->Key(slot);
  std::int32_t index;
  if (request_->owner && key == *request_->owner) {
    // Run has already put the owner at index 0 of the sources, so a reference to it adds no entry.
    index = 0;
  } else if (auto found = newIndexOfKey_.find(key); found != newIndexOfKey_.end()) {
    // The lookup is by key, not by slot, so two old slots holding the same parent share one new
    // index.
    index = found->second;
  } else {
    index = static_cast<std::int32_t>(sources_->size());
    if (static_cast<std::uint32_t>(index) >= token::kIndexLimit) return kCompileTooManyOperands;
    sources_->push_back(static_cast<std::int32_t>(slot));
    newIndexOfKey_.emplace(key, index);
  }
  if (newIndexOfOldSlot_.size() < parents->Count()) newIndexOfOldSlot_.resize(parents->Count(), -1);
  // Recorded per old slot, even for shared parents, because CompileExpression later rewrites the
  // infix by old slot.
  newIndexOfOldSlot_[slot] = index;
  t = token::Make(token::ClassOf(t), static_cast<std::uint32_t>(index));
  return kCompileOk;
}

// Reuses the slot of an equal constant. In a form with a variable, slot 0 is reserved, so 2, 5, 2
// get indexes 1, 2, 1. A NaN equals nothing and takes a new slot each time.
CompileResult Compiler::AddConstant(ExpressionToken tokenClass, double value, ExpressionToken& t) {
  std::vector<double>& pool = out_->constants;
  std::size_t first = FormHasVariable(kind_) ? 1 : 0;
  std::size_t index = first;
  while (index < pool.size() && !(pool[index] == value)) ++index;
  if (index >= token::kIndexLimit) return kCompileTooManyOperands;
  if (index == pool.size()) pool.push_back(value);
  t = token::Make(tokenClass, static_cast<std::uint32_t>(index));
  return kCompileOk;
}

CompileOutcome Compiler::Run() {
  const std::size_t n = tokens_.size();
  if (Compiling()) {
    out_->tokens.clear();
    out_->constants.clear();
    out_->units = {};
    out_->tokens.reserve(n + 1);
    // The variable's slot holds no number: read as a constant it can only fail.
    if (FormHasVariable(kind_)) out_->constants.push_back(std::numeric_limits<double>::quiet_NaN());
    // Must precede any Renumber call, which relies on the owner being entry 0. The entry is
    // present even if the expression never mentions the owner.
    if (request_->owner) sources_->push_back(kOwnerParentSource);
  }
  if (n == 0) return Stop(kCompileEmpty, 0);

  SketchUnits units = Compiling() ? request_->units : SketchUnits{};
  depth_ = 0;
  // Sentinel at the bottom of the stack; the loop ends when it is popped.
  Push(token::kEnd);
  bool expectOperand = true;
  bool impliedFactor = false;
  bool haveIncoming = false;
  ExpressionToken incoming = token::kEnd;
  std::size_t incomingPosition = 0;
  std::size_t pos = 0;

  while (depth_ > 0) {
    // Stopping here, with the stack full, guarantees room for the one push this round may make.
    if (depth_ >= kCompileStackDepth) return Stop(kCompileTooDeep, pos);

    if (expectOperand) {
      // An input ending in "(" lacks its close, while one ending in an operator, as "2+" does,
      // lacks an operand.
      if (pos >= n) return Stop(token::OpensBracket(Top()) ? kCompileMissingClose : kCompileUnexpectedEnd, n);
      ExpressionToken t = tokens_[pos];
      ExpressionToken tokenClass = token::ClassOf(t);

      if (tokenClass == token::kParentValue) {
        // Renumber changes t in place, so it has to run before Emit.
        if (CompileResult r = Renumber(t); r != kCompileOk) return Stop(r, pos);
        Emit(t);
        ++pos;
        expectOperand = false;
        continue;
      }
      if (t == token::kVariable) {
        // A calculation has no variable and no pool slot for one.
        if (!FormHasVariable(kind_)) return Stop(kCompileUnexpectedToken, pos);
        // The variable travels as a constant; index 0 of the pool was set aside for it above and
        // AddConstant skips it.
        Emit(token::kConstant);
        ++pos;
        expectOperand = false;
        continue;
      }
      if (t == token::kSubtract) {
        // A minus where an operand is due is a negation. An operand is still expected, so "--5"
        // stacks two of them, and the sign is never part of the number.
        Push(token::kNegate);
        ++pos;
        continue;
      }
      // Tried after the minus and before brackets and functions; one number may span several
      // tokens, hence the advance by its length.
      NumberTokens number = ParseNumberTokens(tokens_.subspan(pos), units);
      if (number.read) {
        if (Compiling()) {
          ExpressionToken constant = 0;
          if (CompileResult r = AddConstant(number.tokenClass, number.value, constant); r != kCompileOk) {
            return Stop(r, pos);
          }
          Emit(constant);
        }
        pos += number.length;
        // Only notes that a multiplication is implied. The next token stays unread at pos and is
        // taken as an operand after the multiply has been shifted; pi and e do not start an
        // implied product.
        impliedFactor = !number.piOrE && pos < n && StartsImpliedFactor(tokens_[pos]);
        expectOperand = false;
        continue;
      }
      if (t == token::kOpenBracket || token::IsKnownFunction(t) || tokenClass == token::kFunctionCall) {
        if (tokenClass == token::kFunctionCall) {
          if (CompileResult r = Renumber(t); r != kCompileOk) return Stop(r, pos);
        }
        // A function waits on the stack as its own opening bracket and is emitted when its ')'
        // arrives.
        Push(t);
        ++pos;
        continue;
      }
      // The point is passed over and the position after it is reported, as the end of input or as
      // the token that does not fit.
      if (t == token::kPoint) return Stop(pos + 1 >= n ? kCompileUnexpectedEnd : kCompileUnexpectedToken, pos + 1);
      return Stop(kCompileUnexpectedToken, pos);
    }

    // One incoming token can release several waiting operators, one per round, so it is held until
    // it is shifted or closes a bracket.
    if (!haveIncoming) {
      incomingPosition = pos;
      if (impliedFactor) {
        incoming = token::kMultiply;
        impliedFactor = false;
      } else if (pos < n) {
        incoming = tokens_[pos++];
        // Only binary operators and ')' can follow an operand; the compiler's own
        // classes never come from the input.
        if (!token::IsBinaryOperator(incoming) && incoming != token::kCloseBracket) {
          return Stop(kCompileUnexpectedToken, incomingPosition);
        }
      } else {
        incoming = token::kEnd;
      }
      haveIncoming = true;
    }

    ExpressionToken top = Top();
    switch (LookUpPrecedence(incoming, top)) {
      case kPrecedenceReduce:
        // The incoming token would close everything above the bracket without being its ')', as
        // the end of input does in "(2".
        if (token::OpensBracket(top)) return Stop(kCompileMissingClose, incomingPosition);
        --depth_;
        Emit(top);
        break;
      case kPrecedenceMatch:
        --depth_;
        if (token::OpensBracket(top)) {
          // A plain bracket leaves a marker in the postfix, and a function leaves itself, after
          // its argument. The bracketed value counts as an operand, so an operator is expected
          // next.
          Emit(top == token::kOpenBracket ? token::kBracketMarker : top);
          haveIncoming = false;
        } else {
          Emit(top);
        }
        break;
      case kPrecedenceShift:
        // A ')' that would be shifted has found no open bracket to match.
        if (incoming == token::kCloseBracket) return Stop(kCompileUnmatchedClose, incomingPosition);
        Push(incoming);
        haveIncoming = false;
        expectOperand = true;
        break;
    }
  }
  return Stop(kCompileOk, n);
}

}  // namespace

CompileOutcome CheckExpressionSyntax(const InfixExpression& infix) {
  return CheckExpressionSyntax(infix.kind, infix.tokens);
}

CompileOutcome CheckExpressionSyntax(std::uint32_t kind, std::span<const ExpressionToken> tokens) {
  // The null output switches off emitting, renumbering and the constant pool, leaving the parse
  // alone.
  Compiler compiler(kind, tokens, nullptr, nullptr, nullptr);
  return compiler.Run();
}

// On success it fills `out` and `newParents` and renumbers the infix to match. On a syntax error
// or exhausted memory both outputs are emptied and the infix tokens stay as they were.
CompileOutcome CompileExpression(InfixExpression& infix, const CompileRequest& request, CompiledExpression& out,
                                 CompiledParents& newParents) {
  CompileOutcome outcome;
  try {
    std::vector<std::int32_t> sources;
    Compiler compiler(infix.kind, infix.tokens, &request, &out, &sources);
    outcome = compiler.Run();
    if (outcome.result == kCompileOk) {
      out.tokens.shrink_to_fit();
      out.constants.shrink_to_fit();
      if (infix.kind == kFormCalculation) {
        // Reads through `sources`, so unit inference has to finish before that vector is moved
        // into newParents.
        RenumberedParents parents(request.parents, sources, request.owner.value_or(nullptr));
        InferExpressionUnits(out, parents, nullptr);
      }
      // Nothing below can fail: the infix is rewritten only once the compilation stands.
      const std::vector<std::int32_t>& newIndex = compiler.NewIndexOfOldSlot();
      for (ExpressionToken& t : infix.tokens) {
        ExpressionToken tokenClass = token::ClassOf(t);
        if (tokenClass != token::kParentValue && tokenClass != token::kFunctionCall) continue;
        // The class is kept and only the index changes, so infix and postfix refer to the same new
        // parent list.
        t = token::Make(tokenClass, static_cast<std::uint32_t>(newIndex[token::OperandOf(t)]));
      }
      newParents.sources = std::move(sources);
      return outcome;
    }
  } catch (const std::bad_alloc&) {
    outcome = {kCompileOutOfMemory, 0};
  }
  // A stopped run may have left tokens, constants and the variable's placeholder behind, so the
  // whole result is discarded.
  out = CompiledExpression{};
  newParents.sources.clear();
  return outcome;
}

}  // namespace vgp
