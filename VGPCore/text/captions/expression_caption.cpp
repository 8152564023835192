// Expression captions: the postfix program walked back from its last token
// into styled text, and the depth that limits structure inside templates.

#include "VGPCore/text/captions/expression_caption.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/captions/function_notation_caption.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/expressions/operator_precedence.h"
#include "VGPCore/values/expressions/postfix_operands.h"
#include "VGPCore/values/expressions/token_text.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns a postfix program into a tree of styled text nodes. ExpressionWriter starts at an
// operand's last token and works backwards, finding where each left operand ends from the length
// of the right one. BuildWholeExpressionCaption first checks that the program is a single operand,
// and BuildEquationCaption puts the function notation before it. The caption depth, shared by all
// captions, decides whether fractions, powers and roots get their two-dimensional form. A builder
// returns a tree its caller owns, or null after freeing its parts.
int32_t g_captionDepth = 0;

// At depth 0 quotients are stacked as fractions; from depth 1 they are written in line. Powers and
// square roots keep their structure up to depth 2 and go in line from depth 3.
constexpr int32_t kInlineDepth = 3;
constexpr int32_t kFunctionNameList = 14;
constexpr int32_t kSquareRootNameItem = 7;
constexpr int32_t kFunctionCaptionItem = 13;
constexpr int32_t kTimesSymbol = 215;
constexpr int32_t kMinusSymbol = 259;
constexpr int32_t kPiSymbol = 112;
// Constants are compared with these values by exact equality. Changing a digit here would make a
// stored π print as 3.14159 instead of the symbol.
constexpr double kStoredPi = 3.1415926535898;
constexpr double kStoredE = 2.7182818284591;
constexpr double kDegreesPerRadian = 57.295779513082195;
constexpr int32_t kItalicSlant = 2;

// Measurements whose name is a compound of their parents' names.
constexpr int32_t kCompoundNameRows[] = {45, 46, 47, 49, 50, 52, 53, 54};

// Relies on the operator tokens being numbered without gaps from kAdd to kNegate; the same order
// indexes the precedence table.
bool IsOperator(ExpressionToken t) { return t >= token::kAdd && t <= token::kNegate; }

// Passing null through lets callers wrap a result without checking it first.
MfsNode* Bracketed(MfsNode* node, int type = kMfsRoundBracket) {
  if (!node) return nullptr;
  return NestInNewMfsNode(CreateMfsNode(type, nullptr, 0), node);
}

// Numerators, denominators and exponents are set apart by their structure, so
// one bracket of their own is dropped.
MfsNode* WithoutOuterBracket(MfsNode* node) {
  // The bracket is dropped only when it holds a single node. That node is detached before the
  // bracket is freed, otherwise it would be freed with it. So (a + b) / 2 shows a + b above the
  // bar without brackets.
  if (!node || node->type != kMfsRoundBracket || node->childCount > 1) return node;
  MfsNode* inside = node->firstChild;
  if (!inside || inside->next) return node;
  DetachMfsNode(inside);
  FreeMfsNode(node);
  return inside;
}

MfsNode* Italic(MfsNode* node) {
  if (!node) return nullptr;
  MfsStyle slant;
  slant[kStyleSlant] = kItalicSlant;
  return NestInNewMfsNode(CreateStyleNode(nullptr, slant, 0), node);
}

MfsNode* Row() { return CreateMfsNode(kMfsRow, nullptr, 0); }

// Appends the children in order; frees everything when one is missing.
MfsNode* RowOf(std::initializer_list<MfsNode*> parts) {
  MfsNode* row = Row();
  bool ok = row != nullptr;
  // All parts are checked before the first is attached, so the second loop either attaches every
  // part or frees every part. The caller gives up ownership in both cases and may pass null for a
  // part that failed.
  for (MfsNode* part : parts) {
    if (!part) ok = false;
  }
  for (MfsNode* part : parts) {
    if (!part) continue;
    if (ok) {
      AttachMfsChild(row, part);
    } else {
      FreeMfsNode(part);
    }
  }
  if (!ok) {
    FreeMfsNode(row);
    return nullptr;
  }
  return row;
}

MfsNode* Text(std::u16string_view text) { return CreateTextNode(nullptr, text); }
MfsNode* Symbol(int32_t code) { return CreateSymbolNode(nullptr, 0, code); }

// Widens byte by byte, which is right only for ASCII text such as the formatted numbers here.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string GeneralNumber(double value) {
  char buffer[64];
  // %g keeps six significant digits and drops trailing zeros: 2.50 gives 2.5 and 1234567 gives
  // 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return Widen(buffer);
}

// Writes one operand, given the index of its last token. It holds references to the context and
// its tokens, so both must outlive it. The `negative` results report that the text begins with a
// bare minus, which an enclosing operator may have to bracket.
class ExpressionWriter {
 public:
  explicit ExpressionWriter(const ExpressionCaptionContext& context)
      : context_(context), tokens_(context.expression->tokens) {}

  MfsNode* Write(size_t last, ExpressionToken parentOperator, int side, bool* negative) {
    (void)parentOperator;
    (void)side;
    bool startsWithMinus = false;
    MfsNode* node = Node(last, &startsWithMinus);
    if (negative) *negative = startsWithMinus;
    return node;
  }

 private:
  // The operand ending at `last`, bracketed when its operator binds less
  // tightly than `parentOperator` on that side.
  MfsNode* Operand(size_t last, ExpressionToken parentOperator, int side, bool* negative) {
    bool startsWithMinus = false;
    MfsNode* node = Node(last, &startsWithMinus);
    if (!node) return nullptr;
    const ExpressionToken op = tokens_[last];
    if (IsOperator(op) && ExpressionNeedsBrackets(parentOperator, side, op)) {
      node = Bracketed(node);
      // Inside the new brackets the minus no longer comes first.
      startsWithMinus = false;
    }
    if (negative) *negative = startsWithMinus;
    return node;
  }

  // The end of the left operand of the binary operator at `at`.
  bool LeftEnd(size_t at, size_t* left) const {
    if (at == 0) return false;
    // For a b c * + with the operator at 4, the right operand ends at 3 and is 3 tokens long, so
    // the left one ends at 4 - 1 - 3 = 0. A length above at - 1 would leave no token for the left
    // operand, so it is refused.
    const size_t rightLength = PostfixOperandLength(tokens_, at - 1);
    if (rightLength == 0 || rightLength > at - 1) return false;
    *left = at - 1 - rightLength;
    return PostfixOperandLength(tokens_, *left) != 0;
  }

  // A bracket's, fraction's or script's part stands alone: no operator
  // outside it decides its brackets.
  MfsNode* Alone(size_t last) {
    bool ignored = false;
    return Node(last, &ignored);
  }

  // Chooses the writer by the last token. An index out of range, an operator with nothing before
  // it or an unknown class gives null, which makes the whole caption fail.
  MfsNode* Node(size_t last, bool* negative) {
    if (last >= tokens_.size()) return nullptr;
    const ExpressionToken t = tokens_[last];
    if (token::IsBinaryOperator(t)) return Binary(last, negative);
    if (t == token::kNegate) {
      if (last == 0) return nullptr;
      MfsNode* operand = Operand(last - 1, t, kRightOperand, nullptr);
      *negative = true;
      return RowOf({Symbol(kMinusSymbol), operand});
    }
    if (t == token::kBracketMarker) {
      if (last == 0) return nullptr;
      return Bracketed(Node(last - 1, negative));
    }
    switch (token::ClassOf(t)) {
      case token::kFunctionClass:
        return Function(last, t);
      case token::kFunctionCall: {
        if (last == 0) return nullptr;
        MfsNode* name = ParentCaption(token::OperandOf(t), false);
        // A null name or argument needs no check, as RowOf then frees the other one and returns
        // null.
        return RowOf({name, Bracketed(Alone(last - 1))});
      }
      case token::kParentValue:
        return ParentCaption(token::OperandOf(t), true);
      case token::kConstant:
      case token::kAngleConstant:
      case token::kDistanceConstant:
        return Constant(t, negative);
      default:
        return nullptr;
    }
  }

  MfsNode* Binary(size_t at, bool* negative) {
    const ExpressionToken op = tokens_[at];
    size_t left = 0;
    if (!LeftEnd(at, &left)) return nullptr;
    const int32_t depth = CaptionDepth();
    // The bar already groups both parts, so they are written without regard to precedence and lose
    // a bracket of their own. Inside a template the quotient falls through to the in-line form
    // below.
    if (op == token::kDivide && depth == 0) {
      MfsNode* fraction = CreateMfsNode(kMfsFraction, nullptr, 0);
      MfsNode* numerator = WithoutOuterBracket(Alone(left));
      MfsNode* denominator = WithoutOuterBracket(Alone(at - 1));
      if (!fraction || !numerator || !denominator) {
        FreeMfsNode(fraction);
        FreeMfsNode(numerator);
        FreeMfsNode(denominator);
        return nullptr;
      }
      AttachMfsChild(fraction, numerator);
      AttachMfsChild(fraction, denominator);
      return fraction;
    }
    if (op == token::kPower && depth < kInlineDepth) return Power(left, at, negative);
    bool leftNegative = false;
    MfsNode* a = Operand(left, op, kLeftOperand, &leftNegative);
    bool rightNegative = false;
    MfsNode* b = Operand(at - 1, op, kRightOperand, &rightNegative);
    // A right operand that still begins with a minus gets brackets, so that a plus the constant -3
    // reads a + (-3) and two signs never meet. A leading minus on the left operand is passed up
    // instead, as the whole row then begins with it.
    if (b && rightNegative) b = Bracketed(b);
    *negative = leftNegative;
    MfsNode* row = Row();
    if (!row || !a || !b) {
      FreeMfsNode(row);
      FreeMfsNode(a);
      FreeMfsNode(b);
      return nullptr;
    }
    // The separator nodes are appended straight to the row, so the left operand must be attached
    // before them.
    AttachMfsChild(row, a);
    bool ok = true;
    // The times sign stands without spaces, while the other operators have one on each side.
    if (op == token::kMultiply) {
      ok = CreateSymbolNode(row, 0, kTimesSymbol) != nullptr;
    } else if (op == token::kSubtract) {
      ok = CreateTextNode(row, u" ") && CreateSymbolNode(row, 0, kMinusSymbol) && CreateTextNode(row, u" ");
    } else {
      ok = CreateTextNode(row, u" " + GetInfixTokenText(op, nullptr, false) + u" ") != nullptr;
    }
    // Attached even when a separator failed, so that freeing the row frees both operands.
    AttachMfsChild(row, b);
    if (!ok) {
      FreeMfsNode(row);
      return nullptr;
    }
    return row;
  }

  MfsNode* Power(size_t left, size_t at, bool* negative) {
    (void)negative;
    // A base with a leading minus always ends up in brackets, as in (-2)², so the power itself
    // never begins with a bare minus and reports none.
    bool baseNegative = false;
    MfsNode* base = Operand(left, token::kPower, kLeftOperand, &baseNegative);
    if (base && base->type != kMfsRoundBracket) {
      const MfsNodeClass& cls = MfsClassOf(base);
      // Precedence covers only operator tokens. This catches bases that look compound for other
      // reasons: a negative constant, a fraction, another power, or a node whose class asks for
      // brackets.
      const bool compound = (cls.needsBrackets && cls.needsBrackets(base)) || base->type == kMfsFraction ||
                            base->type == kMfsSuperscript || baseNegative;
      if (compound) base = Bracketed(base);
    }
    MfsNode* exponent = nullptr;
    {
      // Deepens only when already inside a template. At depth 0 an exponent stays at 0 and may
      // hold a stacked fraction; from depth 1 the exponent is at 2 and its own exponent at 3,
      // where powers go in line. The block ends the scope before the nodes are joined.
      CaptionDepthScope deeper(true);
      exponent = WithoutOuterBracket(Alone(at - 1));
    }
    MfsNode* script = CreateMfsNode(kMfsSuperscript, nullptr, 0);
    if (!script || !base || !exponent) {
      FreeMfsNode(script);
      FreeMfsNode(base);
      FreeMfsNode(exponent);
      return nullptr;
    }
    AttachMfsChild(script, base);
    AttachMfsChild(script, exponent);
    return script;
  }

  MfsNode* Function(size_t last, ExpressionToken t) {
    if (last == 0) return nullptr;
    const size_t code = token::OperandOf(t);
    // The bars and the radical enclose their argument themselves, so neither gets round brackets
    // around it.
    if (t == token::kAbs) return Bracketed(Alone(last - 1), kMfsBars);
    if (t == token::kSqrt && CaptionDepth() < kInlineDepth) {
      MfsNode* radicand = nullptr;
      {
        CaptionDepthScope deeper(true);
        radicand = WithoutOuterBracket(Alone(last - 1));
      }
      return Bracketed(radicand, kMfsRadical);
    }
    // A square root too deep for a radical uses its own fixed name item. Other functions use a
    // styled template found by their code: code 2 reads item 13 + 2 = 15.
    MfsNode* name = t == token::kSqrt
                        ? CreateStringListTextNode(kFunctionNameList, kSquareRootNameItem)
                        : ParseStringListMfs(kFunctionNameList, kFunctionCaptionItem + static_cast<int32_t>(code));
    // An existing outer bracket is removed before the new pair is added, so an argument that is
    // already bracketed does not show two pairs.
    return RowOf({name, Bracketed(WithoutOuterBracket(Alone(last - 1)))});
  }

  MfsNode* ParentCaption(size_t index, bool asValue) {
    if (!context_.parentCaption) return nullptr;
    MfsNode* caption = context_.parentCaption(context_.userData, index);
    // The name of a called function, and a parent whose index is out of range, keep the caption as
    // it came.
    if (!caption || !asValue || !context_.parents || index >= context_.parentCount) return caption;
    const GObj* parent = context_.parents[index];
    const ValuePart* part = parent ? ValuePartOf(parent) : nullptr;
    // Brackets are considered only for a value part in display mode 0. Of those, only the compound
    // rows whose caption asks for brackets get them.
    if (!part || part->displayMode != 0) return caption;
    bool compound = false;
    for (const int32_t row : kCompoundNameRows) compound = compound || parent->constraint == row;
    const MfsNodeClass& cls = MfsClassOf(caption);
    if (compound && cls.needsBrackets && cls.needsBrackets(caption)) return Bracketed(caption);
    return caption;
  }

  MfsNode* Constant(ExpressionToken t, bool* negative) {
    const size_t k = token::OperandOf(t);
    const ExpressionToken cls = token::ClassOf(t);
    // When the context names a variable, plain constant 0 stands for it. This comes before the
    // pool lookup, so the variable needs no stored value. Angle and distance constants with index
    // 0 are still numbers.
    if (cls == token::kConstant && k == 0 && !context_.variable.empty()) {
      return ApplyItalicLabelStyle(Text(context_.variable));
    }
    const std::vector<double>& pool = context_.expression->constants;
    if (k >= pool.size()) return nullptr;
    double value = pool[k];
    const SketchUnits units = CurrentSketchUnits();
    int32_t anglePower = 0;
    int32_t distancePower = 0;
    if (cls == token::kAngleConstant) {
      anglePower = 1;
      // Angles are stored in radians, so π/2 is written as 90 in either degree unit. In radians
      // the value is unchanged and can still match the stored π below.
      if (units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees) value *= kDegreesPerRadian;
    } else if (cls == token::kDistanceConstant) {
      distancePower = 1;
      // Distances are stored in pixels and divided by the pixels per current unit.
      value /= PixelsPerDistanceUnit(units, units.distanceUnit);
    }
    MfsNode* number = nullptr;
    if (value == kStoredPi) {
      number = Italic(Symbol(kPiSymbol));
    } else if (value == kStoredE) {
      number = Italic(Text(u"e"));
    } else {
      number = Text(GeneralNumber(value));
      *negative = value < 0;
    }
    if (anglePower == 0 && distancePower == 0) return number;
    // The unit is added after the number, so a leading minus stays first and the flag set above
    // still holds.
    return RowOf({number, BuildUnitCaption(anglePower, distancePower, nullptr)});
  }

  const ExpressionCaptionContext& context_;
  const std::vector<ExpressionToken>& tokens_;
};

}  // namespace

int32_t CaptionDepth() { return g_captionDepth; }
void SetCaptionDepth(int32_t depth) { g_captionDepth = depth; }

CaptionDepthScope::CaptionDepthScope(bool onlyInsideTemplates) : saved_(g_captionDepth) {
  // The old depth is saved and put back rather than counted down, so leaving the scope is right
  // whether or not it went deeper, and also after SetCaptionDepth was called inside it.
  if (!onlyInsideTemplates || g_captionDepth >= 1) ++g_captionDepth;
}
CaptionDepthScope::~CaptionDepthScope() { g_captionDepth = saved_; }

bool ExpressionNeedsBrackets(ExpressionToken parentOperator, int side, ExpressionToken op) {
  if (!IsOperator(parentOperator) || !IsOperator(op)) return false;
  // For equal operators the side decides: with subtraction grouping to the left, a - (b - c) keeps
  // its brackets and (a - b) - c loses them.
  if (op == parentOperator) return side != OperatorAssociativity(op);
  // The row is the operand's operator and the column the enclosing one; swapping them would
  // reverse the test.
  const int8_t entry = kOperatorPrecedenceTable[static_cast<size_t>(op - token::kAdd)]
                                               [static_cast<size_t>(parentOperator - token::kAdd)];
  if (entry == kPrecedenceShift) return false;
  if (entry == kPrecedenceMatch) return side != OperatorAssociativity(parentOperator);
  // What remains binds less tightly than its surroundings and needs brackets. A negation on the
  // right is exempt because Binary brackets it through the minus flag.
  return !(op == token::kNegate && side == kRightOperand);
}

MfsNode* BuildExpressionCaption(size_t last, MfsNode* parent, ExpressionToken parentOperator, int side, bool* negative,
                                const ExpressionCaptionContext& context) {
  // Cleared first, so the caller reads false even when no caption can be made.
  if (negative) *negative = false;
  if (!context.expression) return nullptr;
  ExpressionWriter writer(context);
  MfsNode* caption = writer.Write(last, parentOperator, side, negative);
  // With a parent given, the parent owns the caption, and the returned pointer must not be freed
  // separately.
  if (caption && parent) AttachMfsChild(parent, caption);
  return caption;
}

MfsNode* BuildWholeExpressionCaption(const ExpressionCaptionContext& context, MfsNode* parent) {
  if (!context.expression || context.expression->tokens.empty()) return nullptr;
  // Only a whole program is captioned: stray tokens before it mean damage.
  const size_t last = context.expression->tokens.size() - 1;
  // The last operand must span every token: two values without an operator give length 1 against 2
  // tokens, and no caption is made.
  if (PostfixOperandLength(context.expression->tokens, last) != context.expression->tokens.size()) return nullptr;
  return BuildExpressionCaption(last, parent, kNoParentOperator, kLeftOperand, nullptr, context);
}

MfsNode* BuildEquationCaption(const ExpressionCaptionContext& context, std::u16string_view name,
                              std::u16string_view variable, MfsNode* parent) {
  // Built without a parent, because the notation has to go into the row before it and nothing may
  // reach `parent` if a later step fails.
  MfsNode* expression = BuildWholeExpressionCaption(context, nullptr);
  if (!expression) return nullptr;
  MfsNode* caption = expression;
  if (!name.empty() || !variable.empty()) {
    MfsNode* row = Row();
    const SketchDefaults* preferences = GetCurrentPreferences();
    const bool italic = preferences && preferences->textOptions[kItalicLabelsOption];
    if (!row || !BuildFunctionNotationCaption(name, variable, italic, row, true)) {
      FreeMfsNode(row);
      FreeMfsNode(expression);
      return nullptr;
    }
    AttachMfsChild(row, expression);
    caption = row;
  }
  // Normalizing returns the root to use from here on, so it runs before the caption is attached to
  // the parent.
  caption = NormalizeMfsTree(caption, nullptr);
  if (caption && parent) AttachMfsChild(parent, caption);
  return caption;
}

}  // namespace vgp
