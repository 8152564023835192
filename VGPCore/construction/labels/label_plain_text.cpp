// Names with their subscripts in subscript characters.

#include "VGPCore/construction/labels/label_plain_text.h"

#include <algorithm>
#include <iterator>

namespace vgp {

namespace {

// Rewrites the bracketed parts of a name in subscript characters, using a table of typed and
// lowered pairs. LabelAsPlainText walks the name from bracket to bracket, LowerAll converts the
// contents as a whole or not at all, and Lowered looks up one character. For example, "x[1]y[b]"
// gives "x₁y[b]", since b has no entry.
struct SubscriptForm {
  char16_t typed;
  char16_t lowered;
};

// Every character that has a subscript form of its own, in order of the
// typed character.
constexpr SubscriptForm kSubscriptForms[] = {
    {u'(', u'\u208D'}, {u')', u'\u208E'}, {u'+', u'\u208A'}, {u'-', u'\u208B'}, {u'0', u'\u2080'}, {u'1', u'\u2081'},
    {u'2', u'\u2082'}, {u'3', u'\u2083'}, {u'4', u'\u2084'}, {u'5', u'\u2085'}, {u'6', u'\u2086'}, {u'7', u'\u2087'},
    {u'8', u'\u2088'}, {u'9', u'\u2089'}, {u'=', u'\u208C'}, {u'a', u'\u2090'}, {u'e', u'\u2091'}, {u'h', u'\u2095'},
    {u'i', u'\u1D62'}, {u'j', u'\u2C7C'}, {u'k', u'\u2096'}, {u'l', u'\u2097'}, {u'm', u'\u2098'}, {u'n', u'\u2099'},
    {u'o', u'\u2092'}, {u'p', u'\u209A'}, {u'r', u'\u1D63'}, {u's', u'\u209B'}, {u't', u'\u209C'}, {u'u', u'\u1D64'},
    {u'v', u'\u1D65'}, {u'x', u'\u2093'},
};

char16_t Lowered(char16_t c) {
  const auto* end = std::end(kSubscriptForms);
  // The binary search depends on the table's order; an entry out of place could be missed. The
  // result 0 stands for no subscript form.
  const auto* found = std::lower_bound(std::begin(kSubscriptForms), end, c,
                                       [](const SubscriptForm& form, char16_t key) { return form.typed < key; });
  return found != end && found->typed == c ? found->lowered : 0;
}

// The subscript form of the bracket's contents, or nothing when a character
// of it has none.
bool LowerAll(std::u16string_view inside, std::u16string& out) {
  if (inside.empty()) return false;
  // Collected apart from the output, so that a failure partway, as in "[1b]", leaves nothing half
  // written.
  std::u16string lowered;
  for (char16_t c : inside) {
    const char16_t l = Lowered(c);
    if (l == 0) return false;
    lowered.push_back(l);
  }
  out += lowered;
  return true;
}

}  // namespace

std::u16string LabelAsPlainText(std::u16string_view label) {
  std::u16string out;
  out.reserve(label.size());
  size_t at = 0;
  while (at < label.size()) {
    const size_t open = label.find(u'[', at);
    if (open == std::u16string_view::npos) break;
    // Pairs the first opening bracket with the next closing one. In "a[[1]" the contents are "[1",
    // which has no full subscript form and stays as typed.
    const size_t close = label.find(u']', open + 1);
    if (close == std::u16string_view::npos) break;
    out.append(label.substr(at, open - at));
    const std::u16string_view inside = label.substr(open + 1, close - open - 1);
    if (!LowerAll(inside, out)) out.append(label.substr(open, close - open + 1));
    at = close + 1;
  }
  out.append(label.substr(at));
  return out;
}

}  // namespace vgp
