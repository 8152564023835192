// Building a vector program from a compiled expression.

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <unordered_map>
#include <utility>

#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/expressions/expression_math.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

class VectorProgramBuilder {
 public:
  VectorProgramBuilder(std::uint32_t kind, const CompiledExpression& compiled, const ExpressionParents& parents,
                       const SketchUnits& units)
      : compiled_(compiled), parents_(parents), units_(units), variableCount_(FormHasVariable(kind) ? 1 : 0) {}

  VectorBuild Build();

 private:
  // A program item while building: indexed classes keep their index whole, so that
  // the limits of the 12-bit token operand are checked once, when encoding.
  struct Item {
    ExpressionToken code;  // an operator or function token, or the class of an indexed item
    std::uint32_t index;
    std::uint32_t size;  // items in the subtree that ends here
    friend bool operator==(const Item&, const Item&) = default;
  };

  VectorBuildStatus AddToken(ExpressionToken t);
  VectorBuildStatus AddBinary(ExpressionToken op);
  VectorBuildStatus AddUnary(ExpressionToken op);
  VectorBuildStatus AddCall(std::uint32_t slot);
  void AddConstant(double value);
  void Append(ExpressionToken code, std::uint32_t index, std::uint32_t operandSize);
  void MakeUndefined() { defined_ = false; }

  bool IsPoolConstant(const Item& item) const {
    return item.code == token::kConstant && item.index >= static_cast<std::uint32_t>(variableCount_) && item.size == 1;
  }
  bool IsConstantEqual(const Item& item, double value) const {
    return IsPoolConstant(item) && pool_[item.index - static_cast<std::uint32_t>(variableCount_)] == value;
  }
  double ConstantOf(const Item& item) const { return pool_[item.index - static_cast<std::uint32_t>(variableCount_)]; }
  int Arity(const Item& item) const;
  std::size_t RootOfOperandBefore(std::size_t end) const { return end - items_[end - 1].size; }

  void HoistCommonSubexpressions();
  bool HoistOnce();
  void RecomputeSizes(std::vector<Item>& items, std::vector<std::uint32_t>& temporaryLengths) const;
  void CompactPool();
  VectorBuildStatus Encode(VectorProgram& program) const;

  const CompiledExpression& compiled_;
  const ExpressionParents& parents_;
  SketchUnits units_;
  int variableCount_;
  bool defined_ = true;
  std::vector<Item> items_;
  std::vector<double> pool_;
  // Where each value first went into the pool. Folding a long sum of numbers
  // adds a new constant per term, so a search along the pool would make the
  // build quadratic in the expression's length.
  std::unordered_map<std::uint64_t, std::uint32_t> poolIndex_;
  std::vector<std::shared_ptr<const VectorProgram>> subPrograms_;
  std::vector<std::uint32_t> temporaryLengths_;  // items of each hoisted definition, in order
  std::size_t operands_ = 0;                     // complete subtrees on the building stack
  // The search for repeats: a chain head of every hash of a subtree.
  struct Head {
    std::uint64_t hash;
    std::uint32_t first;
  };
  std::vector<std::uint64_t> hashScratch_;
  std::vector<std::size_t> rootsScratch_;
  std::vector<Head> headsScratch_;
  std::vector<std::uint32_t> nextScratch_;
  std::vector<std::uint8_t> repeatedScratch_;  // 1: another subtree has the same hash
};

int VectorProgramBuilder::Arity(const Item& item) const {
  if (token::IsBinaryOperator(item.code)) return 2;
  if (item.code == token::kNegate || token::ClassOf(item.code) == token::kFunctionClass) return 1;
  if (item.code == token::kFunctionCall) return subPrograms_[item.index]->VariableCount();
  return 0;
}

void VectorProgramBuilder::Append(ExpressionToken code, std::uint32_t index, std::uint32_t operandSize) {
  items_.push_back({code, index, operandSize + 1});
}

void VectorProgramBuilder::AddConstant(double value) {
  // Equal values share an entry, as == compares them: both zeros are one value,
  // and a not-a-number equals nothing, so each gets an entry of its own.
  std::uint32_t index = static_cast<std::uint32_t>(pool_.size());
  if (std::isnan(value)) {
    pool_.push_back(value);
  } else {
    const std::uint64_t key = value == 0.0 ? 0 : std::bit_cast<std::uint64_t>(value);
    auto [found, added] = poolIndex_.try_emplace(key, index);
    if (added) {
      pool_.push_back(value);
    } else {
      index = found->second;
    }
  }
  Append(token::kConstant, static_cast<std::uint32_t>(variableCount_) + index, 0);
  ++operands_;
}

VectorBuildStatus VectorProgramBuilder::AddBinary(ExpressionToken op) {
  if (operands_ < 2) return VectorBuildStatus::kMalformed;
  std::size_t right = items_.size() - 1;
  std::size_t left = RootOfOperandBefore(right + 1) - 1;
  const Item r = items_[right];
  const Item l = items_[left];
  --operands_;

  if (IsPoolConstant(l) && IsPoolConstant(r)) {
    double a = ConstantOf(l);
    double b = ConstantOf(r);
    double value = 0.0;
    bool ok = true;
    switch (op) {
      case token::kAdd:
        value = a + b;
        break;
      case token::kSubtract:
        value = a - b;
        break;
      case token::kMultiply:
        value = a * b;
        break;
      case token::kDivide:
        value = a / b;
        break;
      default:
        ok = PowerWithOddRoots(a, b, &value);
        break;
    }
    if (!ok || std::isnan(value)) {
      value = 0.0;
      MakeUndefined();
    }
    items_.resize(items_.size() - 2);
    --operands_;
    AddConstant(value);
    return VectorBuildStatus::kBuilt;
  }

  // Exact identities only: x*1, x/1, x+0, x-0, 1*x and 0+x hold the operand alone.
  if ((op == token::kMultiply || op == token::kDivide) && IsConstantEqual(r, 1.0)) {
    items_.pop_back();
    return VectorBuildStatus::kBuilt;
  }
  if ((op == token::kAdd || op == token::kSubtract) && IsConstantEqual(r, 0.0)) {
    items_.pop_back();
    return VectorBuildStatus::kBuilt;
  }
  if (!IsPoolConstant(r) &&
      ((op == token::kMultiply && IsConstantEqual(l, 1.0)) || (op == token::kAdd && IsConstantEqual(l, 0.0)))) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(left));
    return VectorBuildStatus::kBuilt;
  }
  // A number left of + or * goes right, where the evaluator applies it to the
  // whole batch as one value instead of filling a slot with it first.
  if ((op == token::kAdd || op == token::kMultiply) && IsPoolConstant(l) && !IsPoolConstant(r)) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(left));
    items_.push_back(l);
  }
  Append(op, 0, l.size + r.size);
  return VectorBuildStatus::kBuilt;
}

VectorBuildStatus VectorProgramBuilder::AddUnary(ExpressionToken op) {
  if (operands_ < 1) return VectorBuildStatus::kMalformed;
  const Item operand = items_.back();
  if (IsPoolConstant(operand)) {
    double x = ConstantOf(operand);
    double value;
    if (op == token::kNegate) {
      value = -x;
    } else if (!ApplyExpressionFunction(op, x, units_.angleUnit, &value)) {
      value = std::nan("");
    }
    if (std::isnan(value)) {
      value = 0.0;
      MakeUndefined();
    }
    items_.pop_back();
    --operands_;
    AddConstant(value);
    return VectorBuildStatus::kBuilt;
  }
  if (op == token::kNegate) {
    Append(op, 0, operand.size);
    return VectorBuildStatus::kBuilt;
  }
  // The conversions the scalar evaluator makes on every call become constant factors.
  auto multiplyBy = [this](double factor) {
    std::uint32_t size = items_.back().size;
    AddConstant(factor);
    --operands_;
    Append(token::kMultiply, 0, size + 1);
  };
  switch (op) {
    case token::kSin:
    case token::kCos:
    case token::kTan:
      if (double factor = AngleToRadians(units_.angleUnit, 1.0); factor != 1.0) multiplyBy(factor);
      Append(op, 0, items_.back().size);
      break;
    case token::kArcsin:
    case token::kArccos:
    case token::kArctan:
      Append(op, 0, items_.back().size);
      if (double factor = RadiansToAngleUnits(1.0, true, units_.angleUnit); factor != 1.0) multiplyBy(factor);
      break;
    case token::kRound: {
      std::uint32_t size = items_.back().size;
      AddConstant(0.5);
      --operands_;
      Append(token::kAdd, 0, size + 1);
      Append(op, 0, items_.back().size);
      break;
    }
    default:
      Append(op, 0, operand.size);
      break;
  }
  return VectorBuildStatus::kBuilt;
}

VectorBuildStatus VectorProgramBuilder::AddCall(std::uint32_t slot) {
  std::shared_ptr<const VectorProgram> called = slot < parents_.Count() ? parents_.Program(slot) : nullptr;
  if (!called) {
    MakeUndefined();
    return VectorBuildStatus::kBuilt;
  }
  int arity = called->VariableCount();
  if (arity > 1 || operands_ < static_cast<std::size_t>(arity)) return VectorBuildStatus::kMalformed;
  auto found = std::find(subPrograms_.begin(), subPrograms_.end(), called);
  std::uint32_t index = static_cast<std::uint32_t>(found - subPrograms_.begin());
  if (found == subPrograms_.end()) subPrograms_.push_back(std::move(called));
  if (arity == 0) {
    Append(token::kFunctionCall, index, 0);
    ++operands_;
  } else {
    Append(token::kFunctionCall, index, items_.back().size);
  }
  return VectorBuildStatus::kBuilt;
}

VectorBuildStatus VectorProgramBuilder::AddToken(ExpressionToken t) {
  std::uint16_t k = token::OperandOf(t);
  const std::vector<double>& pool = compiled_.constants;
  switch (token::ClassOf(t)) {
    case token::kOperatorClass:
      if (token::IsBinaryOperator(t)) return AddBinary(t);
      if (t == token::kNegate) return AddUnary(t);
      return VectorBuildStatus::kBuilt;  // bracket markers and the compiler's own classes do nothing
    case token::kFunctionClass:
      // Codes past the thirteen functions do nothing, as in the scalar evaluator.
      return token::IsKnownFunction(t) ? AddUnary(t) : VectorBuildStatus::kBuilt;
    case token::kConstant:
      if (k < variableCount_) {
        Append(token::kConstant, k, 0);
        ++operands_;
        return VectorBuildStatus::kBuilt;
      }
      if (k >= pool.size()) return VectorBuildStatus::kMalformed;
      AddConstant(pool[k]);
      return VectorBuildStatus::kBuilt;
    case token::kAngleConstant: {
      if (k >= pool.size()) return VectorBuildStatus::kMalformed;
      double v = pool[k];
      if (units_.angleUnit == kAngleDegrees || units_.angleUnit == kAngleDirectedDegrees) {
        v *= kRadiansToDegrees;
      } else if (units_.angleUnit != kAngleRadians) {
        v = 0.0;
      }
      AddConstant(v);
      return VectorBuildStatus::kBuilt;
    }
    case token::kDistanceConstant:
      if (k >= pool.size()) return VectorBuildStatus::kMalformed;
      AddConstant(pool[k] / PixelsPerDistanceUnit(units_, units_.distanceUnit));
      return VectorBuildStatus::kBuilt;
    case token::kParentValue: {
      double v = 0.0;
      if (k >= parents_.Count() || !parents_.Value(k, &v)) {
        v = 0.0;
        MakeUndefined();
      }
      AddConstant(v);
      return VectorBuildStatus::kBuilt;
    }
    case token::kFunctionCall:
      return AddCall(k);
    default:
      return VectorBuildStatus::kMalformed;
  }
}

void VectorProgramBuilder::RecomputeSizes(std::vector<Item>& items,
                                          std::vector<std::uint32_t>& temporaryLengths) const {
  std::vector<std::size_t> roots;
  roots.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::uint32_t size = 1;
    for (int a = Arity(items[i]); a > 0; --a) {
      size += items[roots.back()].size;
      roots.pop_back();
    }
    items[i].size = size;
    roots.push_back(i);
  }
  for (std::size_t t = 0; t < temporaryLengths.size(); ++t) temporaryLengths[t] = items[roots[t]].size;
}

// Finds the last subtree (searching from the end) that occurs more than once, and
// computes it once as a temporary. A temporary's definition stays on the stack in
// slot t for the whole run, so definitions are ordered: each one after the
// temporaries it uses and before those whose definitions use it.
bool VectorProgramBuilder::HoistOnce() {
  const std::size_t n = items_.size();
  if (n < 4 || temporaryLengths_.size() + 1 >= token::kIndexLimit) return false;

  // The work arrays are kept between passes: a long expression's arrays
  // are megabytes, and fresh ones for every pass cost more than the pass.
  std::vector<std::uint64_t>& hash = hashScratch_;
  hash.assign(n, 0);
  std::vector<std::size_t>& roots = rootsScratch_;
  roots.clear();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t h = (std::uint64_t{items_[i].code} << 32) ^ items_[i].index;
    h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15ull;
    int arity = Arity(items_[i]);
    for (int a = 0; a < arity; ++a) {
      std::size_t operand = roots[roots.size() - static_cast<std::size_t>(arity - a)];
      h = (h ^ hash[operand]) * 0xBF58476D1CE4E5B9ull + static_cast<std::uint64_t>(a);
    }
    roots.resize(roots.size() - static_cast<std::size_t>(arity));
    // A full mix after every combination, so that the hashes of long chains
    // of one operator spread over the table of chain heads.
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    hash[i] = h;
    roots.push_back(i);
  }
  // Subtrees of more than one item chained by hash in index order, the chain
  // heads in an open-addressed table: one allocation, where a map of lists
  // would allocate for every subtree of a long expression.
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::size_t capacity = 16;
  int shift = 60;
  while (capacity < 2 * n) {
    capacity *= 2;
    --shift;
  }
  std::vector<Head>& heads = headsScratch_;
  heads.assign(capacity, Head{0, kNone});
  std::vector<std::uint32_t>& nextSame = nextScratch_;
  nextSame.assign(n, kNone);
  std::vector<std::uint8_t>& repeated = repeatedScratch_;
  repeated.assign(n, 0);
  auto headOf = [&](std::uint64_t h) -> Head& {
    // The high bits of the product depend on every bit of the hash.
    std::size_t slot = static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> shift);
    while (heads[slot].first != kNone && heads[slot].hash != h) slot = (slot + 1) & (capacity - 1);
    return heads[slot];
  };
  for (std::size_t i = n; i-- > 0;) {
    if (items_[i].size < 2) continue;
    Head& head = headOf(hash[i]);
    if (head.first != kNone) repeated[i] = repeated[head.first] = 1;
    nextSame[i] = head.first;
    head = {hash[i], static_cast<std::uint32_t>(i)};
  }
  auto same = [this](std::size_t a, std::size_t b) {
    std::uint32_t size = items_[a].size;
    if (items_[b].size != size) return false;
    return std::equal(items_.begin() + static_cast<std::ptrdiff_t>(a + 1 - size),
                      items_.begin() + static_cast<std::ptrdiff_t>(a + 1),
                      items_.begin() + static_cast<std::ptrdiff_t>(b + 1 - size));
  };

  for (std::size_t candidate = n - 2; candidate >= 2; --candidate) {
    const Item root = items_[candidate];
    // Most subtrees of a long expression occur once: they are passed over
    // without a look into the table.
    if (root.size < 2 || repeated[candidate] == 0) continue;
    const std::uint32_t firstSame = headOf(hash[candidate]).first;
    if (nextSame[firstSame] == kNone) continue;  // the only subtree of its hash
    std::vector<std::size_t> occurrences;
    for (std::uint32_t other = firstSame; other != kNone; other = nextSame[other]) {
      // A subtree is itself without a look: comparing it whole would make a
      // long expression without repeats take time quadratic in its length.
      if (other == candidate || same(candidate, other)) occurrences.push_back(other);
    }
    if (occurrences.size() < 2) continue;

    std::size_t first = candidate + 1 - root.size;
    std::uint32_t position = 0;  // temporary number of the new definition
    for (std::size_t i = first; i <= candidate; ++i) {
      if (items_[i].code == token::kTemporary) position = std::max(position, items_[i].index + 1);
    }
    std::size_t definitionsBefore = 0;
    for (std::uint32_t t = 0; t < position; ++t) definitionsBefore += temporaryLengths_[t];
    if (occurrences.front() + 1 - root.size < definitionsBefore) continue;

    std::vector<Item> rebuilt;
    rebuilt.reserve(n + root.size);
    rebuilt.insert(rebuilt.end(), items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(definitionsBefore));
    rebuilt.insert(rebuilt.end(), items_.begin() + static_cast<std::ptrdiff_t>(first),
                   items_.begin() + static_cast<std::ptrdiff_t>(candidate + 1));
    std::size_t next = 0;
    for (std::size_t i = definitionsBefore; i < n; ++i) {
      if (next < occurrences.size() && i == occurrences[next] + 1 - root.size) {
        rebuilt.push_back({token::kTemporary, position, 1});
        i = occurrences[next++];
        continue;
      }
      Item item = items_[i];
      if (item.code == token::kTemporary && item.index >= position) ++item.index;
      rebuilt.push_back(item);
    }
    std::vector<std::uint32_t> lengths = temporaryLengths_;
    lengths.insert(lengths.begin() + position, root.size);
    RecomputeSizes(rebuilt, lengths);
    // Nothing is changed until everything that may run out of memory is done.
    items_.swap(rebuilt);
    temporaryLengths_.swap(lengths);
    return true;
  }
  return false;
}

void VectorProgramBuilder::HoistCommonSubexpressions() {
  // Each hoist removes at least one repeated subtree, so this ends; the bound only
  // guards against a fault.
  std::size_t passes = items_.size();
  try {
    while (passes-- > 0 && HoistOnce()) {
    }
  } catch (const std::bad_alloc&) {
    // Keep the hoists made so far: the program is complete after each one.
  }
}

void VectorProgramBuilder::CompactPool() {
  // Folding leaves the operands of folded operations unused in the pool.
  std::vector<std::int64_t> newIndex(pool_.size(), -1);
  std::vector<double> compact;
  for (Item& item : items_) {
    if (item.code != token::kConstant || item.index < static_cast<std::uint32_t>(variableCount_)) continue;
    std::size_t old = item.index - static_cast<std::uint32_t>(variableCount_);
    if (newIndex[old] < 0) {
      newIndex[old] = static_cast<std::int64_t>(compact.size());
      compact.push_back(pool_[old]);
    }
    item.index = static_cast<std::uint32_t>(variableCount_ + newIndex[old]);
  }
  pool_.swap(compact);
}

VectorBuildStatus VectorProgramBuilder::Encode(VectorProgram& program) const {
  if (pool_.size() + static_cast<std::size_t>(variableCount_) > token::kIndexLimit ||
      subPrograms_.size() > token::kIndexLimit || temporaryLengths_.size() > token::kIndexLimit) {
    return VectorBuildStatus::kTooLarge;
  }
  program.tokens_.reserve(items_.size());
  int depth = 0;
  int deepest = 0;
  for (const Item& item : items_) {
    bool indexed = item.code == token::kConstant || item.code == token::kFunctionCall || item.code == token::kTemporary;
    program.tokens_.push_back(indexed ? token::Make(item.code, item.index) : item.code);
    depth += 1 - Arity(item);
    deepest = std::max(deepest, depth);
  }
  program.constants_ = pool_;
  program.subPrograms_ = subPrograms_;
  program.variableCount_ = variableCount_;
  program.workDepth_ = deepest;
  program.temporaryCount_ = static_cast<int>(temporaryLengths_.size());
  return VectorBuildStatus::kBuilt;
}

VectorBuild VectorProgramBuilder::Build() {
  VectorBuild build;
  try {
    items_.reserve(compiled_.tokens.size() + compiled_.tokens.size() / 2);
    for (ExpressionToken t : compiled_.tokens) {
      VectorBuildStatus status = AddToken(t);
      if (status != VectorBuildStatus::kBuilt) return {status, nullptr, false};
    }
    auto program = std::make_shared<VectorProgram>();
    program->variableCount_ = variableCount_;
    if (!defined_) {
      program->defined_ = false;
      build.program = std::move(program);
      build.undefined = true;
      return build;
    }
    // The compiler leaves exactly one value; anything else cannot be evaluated in slots.
    if (operands_ != 1) return {VectorBuildStatus::kMalformed, nullptr, false};
    HoistCommonSubexpressions();
    CompactPool();
    if (VectorBuildStatus status = Encode(*program); status != VectorBuildStatus::kBuilt)
      return {status, nullptr, false};
    build.program = std::move(program);
    return build;
  } catch (const std::bad_alloc&) {
    return {VectorBuildStatus::kOutOfMemory, nullptr, false};
  }
}

VectorBuild BuildVectorProgram(std::uint32_t kind, const CompiledExpression& compiled, const ExpressionParents& parents,
                               const SketchUnits& units) {
  VectorProgramBuilder builder(kind, compiled, parents, units);
  return builder.Build();
}

std::shared_ptr<const VectorProgram> MakeDataFunctionProgram(std::shared_ptr<const SampledFunction> table) {
  auto program = std::make_shared<VectorProgram>();
  program->variableCount_ = 1;
  program->dataFunction_ = std::move(table);
  program->defined_ = program->dataFunction_ != nullptr;
  return program;
}

}  // namespace vgp
