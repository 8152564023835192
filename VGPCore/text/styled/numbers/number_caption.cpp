// Number captions: the value written into the nodes of a caption, switching the
// choice of forms only where a value needs one.

#include "VGPCore/text/styled/numbers/number_caption.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// The forms, in choice order: a power of ten whose exponent is placeholder E,
// infinity, a multiple of pi and, one script level smaller, a fraction of pi.
constexpr std::string_view kNumberTemplate =
    "<%'P<?4<+<H<!d7><T2x10>><%6xE<T0x>>><!A5><H<T0x><%p>><S+1</<H<T0x><%p>><T0x>>>>'>";

constexpr int kPiSymbol = 0x70;
// Values above this are shown as a power of ten.
constexpr double kLargeNumber = 1000000.0;
// Below these (for 0 to 6 decimals) a negative value would show as "-0".
constexpr double kNegativeZero[7] = {-0.5, -0.05, -0.005, -0.0005, -0.00005, -0.000005, -0.0000005};
constexpr char16_t kEnDash = u'\u2013';
constexpr size_t kLongestDashedText = 81;

// Shared by all captions; while it is null, the bare symbol node is used for pi.
NumberPiStyleFn g_piStyle = nullptr;

// Reaches the placeholder callback through userData. A caption owns three slots from p: the main
// text, the choice of forms at p + 1 and the exponent text at p + 2.
struct TemplateTarget {
  CaptionPartList* list;
  size_t p;
};

std::u16string Widen(const std::string& narrow) { return std::u16string(narrow.begin(), narrow.end()); }

std::string Formatted(const std::string& format, double value) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
  if (n <= 0) return {};
  // snprintf returns the length it wanted, which can exceed the buffer, so it is cut to the 511
  // characters really written.
  return std::string(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// "%.Nf" of a finite magnitude, written by the library's shortest exact
// conversion instead of printf: the standard defines the fixed form with a
// precision as printf's in the "C" locale, digit for digit, and it costs a
// fraction of printf's arbitrary-precision path on every drag of a value.
std::string FixedText(double magnitude, int precision) {
  // The largest double has 309 digits before the point, so 400 leaves ample room for the 9
  // decimals allowed here.
  char buffer[400];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
  if (r.ec != std::errc{}) return Formatted("%." + std::to_string(precision) + "f", magnitude);
  return std::string(buffer, r.ptr);
}

// A null node is accepted, so a list lookup can be passed straight in. With `negative` set, the
// first hyphen becomes an en dash, unless the text is longer than the limit.
void SetText(MfsNode* node, std::u16string text, bool negative) {
  if (!node) return;
  if (negative && !text.empty() && text.size() <= kLongestDashedText) {
    const size_t minus = text.find(u'-');
    if (minus != std::u16string::npos) text[minus] = kEnDash;
  }
  SetTextNodeChars(node, text.data(), text.size());
}

void ShowForm(MfsNode* choice, int form) {
  if (choice && static_cast<MfsChoiceNode*>(choice)->current != form) SetChoiceIndex(choice, form);
}

// Forms count from 1 and items from 0; a form outside the list gives null.
MfsNode* FormTree(MfsNode* choice, int form) {
  auto* node = static_cast<MfsChoiceNode*>(choice);
  return form >= 1 && form <= node->count ? node->items[form - 1].tree : nullptr;
}

// The sign shown before a magnitude: attached, or spaced for terms.
std::u16string SignPrefix(int signStyle, bool negative) {
  if (signStyle == kSignTerm || signStyle == kSignTermCoefficient) return negative ? u" - " : u" + ";
  return negative ? u"-" : u"";
}

// A lone 'p' yields the pi symbol, while 'P' and 'E' parse the rest of their content as a nested
// template and record its node in a slot.
int PlaceholderForNumber(MfsNode** out, const MfsPlaceholderContent& content, MfsNode*, MfsParseOptions* options) {
  auto* target = static_cast<TemplateTarget*>(options->userData);
  if (content.size() == 0 || content.wide) return kMfsParseSyntax;
  const char kind = content.bytes[0];
  if (kind == 'p' && content.size() == 1) {
    MfsNode* pi = CreateSymbolNode(nullptr, 0, kPiSymbol);
    if (!pi) return kMfsParseNoMemory;
    *out = g_piStyle ? g_piStyle(pi) : pi;
    return kMfsParseOk;
  }
  if (kind != 'P' && kind != 'E') return kMfsParseSyntax;
  MfsNode* node = nullptr;
  // Parsing with the same options brings the placeholders nested inside P back to this function.
  const int result = ParseMfs(options, &node, content.bytes.substr(1));
  if (result > kMfsParseWarning) return result;
  target->list->slots[target->p + (kind == 'P' ? 1 : 2)] = node;
  *out = node;
  return result;
}

}  // namespace

void SetNumberPiStyle(NumberPiStyleFn style) { g_piStyle = style; }

MfsNode* CreateCaptionPartNode(MfsNode* parent, CaptionPartList& list, size_t slot) {
  MfsNode* node = CreateTextNode(parent, u"");
  if (node && slot < list.slots.size()) list.slots[slot] = node;
  return node;
}

// Puts a row in the place of the main text node and moves that node into it, followed by the
// choice. The main node must already have a parent.
bool BuildNumberTemplate(CaptionPartList& list, size_t p) {
  if (list.slots.size() < p + 3) return false;
  MfsNode* main = list.slots[p];
  if (!main || !main->parent) return false;
  TemplateTarget target{&list, p};
  MfsParseOptions options;
  options.placeholder = PlaceholderForNumber;
  options.encoding = kFallbackTextEncoding;
  options.userData = &target;
  MfsNode* choice = nullptr;
  const int result = ParseMfs(&options, &choice, kNumberTemplate);
  // The row is created only after a usable parse, so the one null test below covers both failures.
  MfsNode* row = result <= kMfsParseWarning && choice ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  if (!row) {
    FreeMfsNode(choice);
    // The callback may have stored nodes that are now freed; clearing the slots also lets a later
    // call try again.
    list.slots[p + 1] = list.slots[p + 2] = nullptr;
    return false;
  }
  // This leaves main unlinked, as it must be before it is attached under the row.
  ReplaceMfsChild(main, row, main->parent);
  AttachMfsChild(row, main);
  AttachMfsChild(row, choice);
  return true;
}

void FormatNumberNodes(size_t p, double value, CaptionPartList& list, int precision, int signStyle) {
  MfsNode* main = list.At(p);
  if (!main) return;
  // -1 selects the general "%g" form, 0 to 9 a fixed number of decimals.
  precision = std::clamp(precision, -1, 9);
  if (std::isnan(value)) {
    SetText(main, u"?", false);
    ShowForm(list.At(p + 1), kFormPlain);
    return;
  }
  // With 2 decimals, -0.004 lies above -0.005 and becomes 0, giving "0.00" instead of "-0.00".
  if (signStyle == kSignPlain && precision >= 0 && precision <= 6 && value < 0 && value > kNegativeZero[precision])
    value = 0;
  // A zero term disappears completely, sign included.
  if (value == 0 && signStyle == kSignTerm) {
    SetText(main, u"", false);
    ShowForm(list.At(p + 1), kFormPlain);
    return;
  }
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  const std::u16string prefix = SignPrefix(signStyle, negative);
  if (std::isinf(value) || magnitude > kLargeNumber) {
    // The forms are built at the first value that needs them. If that fails, the caption keeps its
    // previous text.
    if (!list.At(p + 1) && !BuildNumberTemplate(list, p)) return;
    MfsNode* choice = list.At(p + 1);
    if (std::isinf(value)) {
      SetText(main, prefix, negative);
      ShowForm(choice, kFormInfinity);
      return;
    }
    // One more significant digit than decimals: 1234567 at precision 2 uses "%#.3g" and gives
    // "1.23e+06", shown as 1.23 and exponent 6.
    const std::string format = precision > 0    ? "%#." + std::to_string(precision + 1) + "g"
                               : precision == 0 ? std::string("%.1g")
                                                : std::string("%g");
    const std::string text = Formatted(format, magnitude);
    const size_t e = text.find('e');
    // At high precision the general form has no exponent: 1234567 at precision 9 gives
    // "1234567.000", which fits the plain form.
    if (e == std::string::npos) {
      SetText(main, prefix + Widen(text), negative);
      ShowForm(choice, kFormPlain);
      return;
    }
    std::string exponent = text.substr(e + 1);
    const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    // Drops the padding zeros, so "06" becomes "6"; an exponent of zeros alone becomes "0".
    const size_t digits = exponent.find_first_not_of('0');
    exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
    SetText(main, prefix + Widen(text.substr(0, e)), negative);
    SetText(list.At(p + 2), Widen((negativeExponent ? "-" : "") + exponent), negativeExponent);
    ShowForm(choice, kFormPowerOfTen);
    return;
  }
  // A coefficient of exactly 1 is left unwritten and just its sign remains.
  if (magnitude == 1 && (signStyle == kSignCoefficient || signStyle == kSignTermCoefficient)) {
    SetText(main, prefix, negative);
    ShowForm(list.At(p + 1), kFormPlain);
    return;
  }
  // With a precision the point is always there ("%#.Nf"), and without
  // decimals never ("%.0f"): the fixed form of both.
  const std::string text = precision < 0 ? Formatted("%g", magnitude) : FixedText(magnitude, precision);
  SetText(main, prefix + Widen(text), negative);
  ShowForm(list.At(p + 1), kFormPlain);
}

// The sign goes into the main text and the rest into the form. -3/4 puts a dash in main, 3 before
// pi and 4 below; a numerator of 1 is left out, so 1/2 reads as pi over 2.
void FormatPiFractionNodes(size_t p, CaptionPartList& list, int numerator, int denominator, bool negative) {
  MfsNode* main = list.At(p);
  if (!main) return;
  if (!list.At(p + 1) && !BuildNumberTemplate(list, p)) return;
  MfsNode* choice = list.At(p + 1);
  SetText(main, negative ? std::u16string(1, kEnDash) : u"", false);
  const std::u16string top = numerator == 1 ? u"" : Widen(std::to_string(numerator));
  if (denominator == 1) {
    if (MfsNode* row = FormTree(choice, kFormPiMultiple)) SetText(row->firstChild, top, false);
    ShowForm(choice, kFormPiMultiple);
    return;
  }
  if (MfsNode* styled = FormTree(choice, kFormPiFraction)) {
    // The fraction's first child is the numerator row, which starts with the text before pi; the
    // next child is the denominator text.
    MfsNode* fraction = styled->firstChild;
    if (fraction && fraction->firstChild) {
      SetText(fraction->firstChild->firstChild, top, false);
      SetText(fraction->firstChild->next, Widen(std::to_string(denominator)), false);
    }
  }
  ShowForm(choice, kFormPiFraction);
}

// The text is taken as given, with no sign handling or dash replacement.
void SetNumberNodeText(CaptionPartList& list, size_t p, std::u16string_view text) {
  MfsNode* main = list.At(p);
  if (!main) return;
  SetTextNodeChars(main, text.data(), text.size());
  ShowForm(list.At(p + 1), kFormPlain);
}

// The row is built detached and attached at the very end, so a failure can free it without having
// touched the parent.
MfsNode* BuildNumberCaption(MfsNode* parent, double value, int precision, bool piFlag) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  CaptionPartList list(3);
  if (!CreateCaptionPartNode(row, list, 0)) {
    FreeMfsNode(row);
    return nullptr;
  }
  PiFraction fraction;
  const bool pi = piFlag && AsPiFraction(value, &fraction);
  if (pi)
    FormatPiFractionNodes(0, list, fraction.numerator, fraction.denominator, fraction.negative);
  else
    FormatNumberNodes(0, value, list, precision, kSignPlain);
  // The formatting calls report no failure, so the cases that need the template are tested again
  // here, and an empty slot 1 means it could not be built.
  const bool needsForms = pi || std::isinf(value) || std::fabs(value) > kLargeNumber;
  if (needsForms && !list.At(1)) {
    FreeMfsNode(row);
    return nullptr;
  }
  if (parent) AttachMfsChild(parent, row);
  return row;
}

}  // namespace vgp
