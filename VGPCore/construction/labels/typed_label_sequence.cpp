// Counting through a typed label: letters step through the alphabet, digits
// count up with a carry, anything else starts a number.

#include "VGPCore/construction/labels/typed_label_sequence.h"

#include <algorithm>

#include "VGPCore/base/wide_strings.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Letters of other scripts count as letters; primes do not.
bool IsLetterOrDigit(char16_t c) {
  if (IsAsciiLetter(c) || IsDigit(c)) return true;
  return c >= 0x80 && c != u'\u2032' && c != u'\u2033' && c != u'\u2034';
}

// At most the limit, never half a surrogate pair.
void KeepWithinLimit(std::u16string& text) { text.resize(WideCutAtCharacter(text, kLabelSequenceLimit).size()); }

std::u16string Marker() {
  std::u16string marker = GetListString(kSequenceMarkerList, kSequenceMarkerItem);
  // Without the string the run still needs a marker that no label holds.
  return marker.empty() ? std::u16string(u"{...}") : marker;
}

// "=" + text with the marker before the closing brackets that end it.
std::u16string MakeState(std::u16string_view text, std::u16string_view marker) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u']') --end;
  std::u16string state = u"=";
  state.append(text.substr(0, end));
  state.append(marker);
  state.append(text.substr(end));
  return state;
}

void Advance(std::u16string& counter) {
  if (counter.empty()) {
    counter.push_back(u'1');
    return;
  }
  const char16_t last = counter.back();
  if ((last >= u'A' && last < u'Z') || (last >= u'a' && last < u'z')) {
    counter.back() = static_cast<char16_t>(last + 1);
    return;
  }
  if (!IsDigit(last)) {
    counter.push_back(u'1');
    return;
  }
  // Count up: nines become zeros, the carry stops at the first other digit
  // or becomes a new leading 1 of the number.
  size_t i = counter.size();
  while (i > 0 && counter[i - 1] == u'9') {
    counter[i - 1] = u'0';
    --i;
  }
  if (i > 0 && IsDigit(counter[i - 1])) {
    ++counter[i - 1];
  } else {
    counter.insert(i, 1, u'1');
  }
}

}  // namespace

bool IsBlankLabelText(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

void NextSequenceLabel(std::u16string& state, std::u16string& label) {
  const std::u16string marker = Marker();
  size_t at = state.find(marker);
  if (state.empty() || state.front() != u'=' || at == std::u16string::npos) {
    state = MakeState(state, marker);
    at = state.find(marker);
  }
  std::u16string counter = state.substr(1, at - 1);
  const std::u16string rest = state.substr(at + marker.size());
  if (counter.empty() || !IsLetterOrDigit(counter.back())) counter.push_back(u'1');
  label = counter + rest;
  KeepWithinLimit(label);
  Advance(counter);
  state = u"=" + counter + marker + rest;
  // A run that has grown past the limit keeps its marker: the counter gives way.
  if (state.size() > kLabelSequenceLimit) {
    const size_t room = kLabelSequenceLimit > marker.size() + rest.size() + 1
                            ? kLabelSequenceLimit - marker.size() - rest.size() - 1
                            : 0;
    counter.resize(std::min(counter.size(), room));
    state = u"=" + counter + marker + rest;
  }
}

}  // namespace vgp
