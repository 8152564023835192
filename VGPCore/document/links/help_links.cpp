// Help links and their query pairs.

#include "VGPCore/document/links/help_links.h"

#include <array>
#include <string_view>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/url_encoding.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"
#include "platform/services/system_version_text.h"

namespace vgp {

namespace {

// Expands the codes at the front of a help link into query pairs and has the host open the result.
// A code is "?" and a letter; the letter's index selects a key and a routine that supplies the
// value, which is percent-encoded before it joins the link. OpenHelpTopic fetches a link by topic
// number and passes it to OpenHelpTopicUrl, which runs the expansion and reports failures.
constexpr size_t kValueBuffer = 256;
constexpr size_t kPairLimit = 510;
constexpr int kAboutList = 5;
constexpr int kHelpLinkList = 21;

struct HelpQueryCode {
  std::u16string_view key;
  std::u16string (*value)();
};

// Entries must stay in the order of kHelpQueryLetters, because the index found there is used here.
const std::array<HelpQueryCode, kHelpQueryCodeCount> kHelpQueryCodes = {{
    {u"product", [] { return GetListString(kAboutList, 17); }},
    {u"variant", [] { return GetListString(kAboutList, 18); }},
    {u"version", [] { return std::u16string(u"5.06"); }},
    {u"os", [] { return GetSystemVersionText(); }},
    {u"build", [] { return std::u16string(u"1074"); }},
}};

std::optional<size_t> LetterIndex(char16_t letter) {
  for (size_t i = 0; i < kHelpQueryCodeCount; ++i)
    if (kHelpQueryLetters[i] == letter) return i;
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> HelpQueryValue(size_t letterIndex) {
  if (letterIndex >= kHelpQueryCodeCount) return std::nullopt;
  const HelpQueryCode& code = kHelpQueryCodes[letterIndex];
  std::array<char16_t, kValueBuffer> value{};
  const std::u16string raw = code.value();
  // Cut before encoding, so no percent escape is split; the last place stays zero and ends the
  // text.
  const size_t kept = std::min(raw.size(), kValueBuffer - 1);
  std::copy_n(raw.begin(), kept, value.begin());
  if (!PercentEncodeUrl(value.size(), value.data())) return std::nullopt;
  std::u16string pair(code.key);
  pair += u'=';
  pair += value.data();
  if (pair.size() >= kPairLimit) return std::nullopt;
  return pair;
}

int AppendHelpQuery(std::u16string& text, size_t capacity, bool hasQuery) {
  // The codes are only those at the front when the call begins: a pair appended
  // to a text that held nothing but codes must not be read as codes in turn.
  size_t codesEnd = 0;
  while (codesEnd < text.size() && text[codesEnd] == u'?') codesEnd += std::min<size_t>(2, text.size() - codesEnd);
  int appended = 0;
  for (size_t at = 0; at < codesEnd; at += 2) {
    // A lone "?" at the very end has no letter, so zero stands in and nothing past the codes is
    // read.
    const char16_t letter = at + 1 < codesEnd ? text[at + 1] : u'\0';
    const std::optional<size_t> index = LetterIndex(letter);
    if (!index) continue;
    // Depends on pairs actually appended, so a skipped first code still leaves "?" for the next
    // one.
    const char16_t separator = (appended == 0 && !hasQuery) ? u'?' : u'&';
    const std::optional<std::u16string> pair = HelpQueryValue(*index);
    if (!pair) continue;
    // The codes not yet consumed still count towards the text's length.
    const size_t length = text.size() - at;
    // With a capacity of 100 and 18 characters counted, a pair of 80 fits (99) and one of 81 is
    // skipped.
    if (length + 1 + pair->size() >= capacity) continue;
    text += separator;
    text += *pair;
    ++appended;
  }
  // Codes that gave no pair are removed too; appending at the end has not shifted them.
  text.erase(0, codesEnd);
  return appended;
}

int32_t OpenHelpTopicUrl(std::u16string_view link) {
  std::u16string expanded(link.substr(0, std::min(link.size(), kHelpLinkCapacity - 1)));
  if (!expanded.empty() && expanded.front() == u'?') AppendHelpQuery(expanded, kHelpLinkCapacity, false);
  const int32_t result = Host().OpenLink(nullptr, expanded);
  if (result != kResultOk) Error_Show(result, false);
  return result;
}

int32_t OpenHelpTopic(int32_t topic) {
  std::array<char16_t, kHelpLinkCapacity> buffer{};
  const size_t length = GetListString(kHelpLinkList, topic, buffer.data(), buffer.size());
  return OpenHelpTopicUrl(std::u16string_view(buffer.data(), length));
}

}  // namespace vgp
