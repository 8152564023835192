#pragma once
// The rule programs of the rewriter: which program each operator runs, and the
// default program of every other token.

#include <span>

#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/rewrite/rewrite_codes.h"

namespace vgp::rewrite {

struct RewriteRuleEntry {
  ExpressionToken token;
  const RuleCode* program;
};

// The eight operator programs followed by a null entry.
std::span<const RewriteRuleEntry> RewriteRuleTable();
// The program of a token, or null when it runs the default program.
const RuleCode* RuleProgramOf(ExpressionToken t);
const RuleCode* DefaultRuleProgram();

}  // namespace vgp::rewrite
