// The construction tools' status prompt.

#include "VGPCore/interaction/tools/construction_prompt.h"

#include <string>

#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/interaction/status_prompt.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Two equal records give the same text, so comparing records is enough to tell whether the prompt
// has changed.
struct PromptRecord {
  int32_t genus = 0;
  // No prompt code is negative, so a fresh record differs from every real request.
  int32_t code = -1;
  int32_t objectGenus = 0;
  int32_t givenNumber = 0;
  friend bool operator==(const PromptRecord&, const PromptRecord&) = default;
};

// ShownPromptText builds its text from this record when called, so it must be set before the
// provider is handed over.
PromptRecord g_shown;
intptr_t g_sequence = 0;

void Replace(std::u16string& text, std::u16string_view directive, const std::u16string& with) {
  // The search resumes behind the inserted text, so a directive inside a replacement is not
  // expanded again.
  for (size_t at = text.find(directive); at != std::u16string::npos; at = text.find(directive, at + with.size())) {
    text.replace(at, directive.size(), with);
  }
}

std::u16string TextOf(const PromptRecord& record) {
  if (record.code < 0 || record.code == kPromptNone) return std::u16string();
  // The built-in tools have no numbered givens: their first prompt names what they make.
  const bool numbered = record.code == kPromptMatchGiven && record.givenNumber > 0;
  // Code 0 with given number 0 reads item 1; with given number 2 it stays item 0 and ^B becomes
  // "2".
  const int32_t code = record.code == kPromptMatchGiven && !numbered ? kPromptConstruct : record.code;
  std::u16string text = GetListString(kConstructionPromptList, code);
  if (numbered) {
    const std::string number = std::to_string(record.givenNumber);
    Replace(text, u"^B", std::u16string(number.begin(), number.end()));
  }
  const int32_t named = record.objectGenus != 0 ? record.objectGenus : record.genus;
  Replace(text, u"^A", GetTypeNameField(named, 0, 0));
  // Cut only after the substitutions, since they change the length.
  if (text.size() > kStatusPromptLimit) text.resize(kStatusPromptLimit);
  return text;
}

void ShownPromptText(intptr_t, std::u16string& text) { text = TextOf(g_shown); }

}  // namespace

void SetConstructionPrompt(int32_t givenGenus, int32_t code, const GObj* object, int32_t givenNumber) {
  const PromptRecord record{givenGenus, code, object ? object->genus : 0, givenNumber};
  if (record == g_shown) return;
  g_shown = record;
  if (code == kPromptNone) {
    ClearStatusProvider(false);
    return;
  }
  SetStatusProvider(StatusProvider{&ShownPromptText, ++g_sequence}, false);
}

// Leaves the status provider alone; the next SetConstructionPrompt then goes through even for an
// unchanged prompt.
void ForgetConstructionPrompt() { g_shown = PromptRecord{}; }

}  // namespace vgp
