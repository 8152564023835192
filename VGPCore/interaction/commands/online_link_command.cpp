// The online commands: asking for the text, filling the link template, opening the link.

#include "VGPCore/interaction/commands/online_link_command.h"

#include <array>
#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/url_encoding.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns a text the user types into a link and opens it. Command_OpenOnlineLink finds its row in
// kCommands, asks for the text starting from the one remembered for that row, lets BuildOnlineLink
// fill the template and passes the link to the host. SetOnlineServiceHost changes g_host, which
// TemplateWithHost reads whenever a link is built, so a new setting counts from the next link on.
constexpr int32_t kTemplateList = 3;
constexpr int32_t kLinkFailed = 403;
constexpr int32_t kCancelled = 105;
constexpr std::u16string_view kSchemeSeparator = u"://";

struct OnlineCommand {
  int32_t row;
  int32_t prompt;
  int32_t templateItem;
  size_t maxText;     // characters the user may type
  size_t linkBuffer;  // characters the link may take
  bool percentEncode;
};

// g_remembered holds one text per entry at the same index, so a new command needs a new slot there
// too.
constexpr std::array<OnlineCommand, 2> kCommands = {{
    {kCoursewireRow, 0, 69, 255, 511, false},
    {kSwapyardRow, 1, 70, 128, 2048, true},
}};

std::u16string g_host;
std::array<std::u16string, 2> g_remembered;

const OnlineCommand* CommandOf(int32_t row, size_t* index = nullptr) {
  for (size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].row != row) continue;
    if (index) *index = i;
    return &kCommands[i];
  }
  return nullptr;
}

// The template with its host replaced by the setting, when one is set.
std::u16string TemplateWithHost(int32_t item) {
  std::u16string text = GetListString(kTemplateList, item);
  if (g_host.empty()) return text;
  const size_t scheme = text.find(kSchemeSeparator);
  if (scheme == std::u16string::npos) return text;
  const size_t hostStart = scheme + kSchemeSeparator.size();
  size_t hostEnd = text.find(u'/', hostStart);
  if (hostEnd == std::u16string::npos) hostEnd = text.size();
  return text.replace(hostStart, hostEnd - hostStart, g_host);
}

}  // namespace

bool SetOnlineServiceHost(std::u16string_view host) {
  const size_t colon = host.find(u':');
  // Without a colon the whole host is the name. "host:8080" splits into "host" and "8080"; "host:"
  // is refused for its empty port.
  const std::u16string_view name = host.substr(0, colon);
  bool plain = !name.empty() && name.front() != u'.' && name.front() != u'-';
  for (const char16_t c : name) {
    plain = plain && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                      c == u'-');
  }
  if (colon != std::u16string_view::npos) {
    const std::u16string_view port = host.substr(colon + 1);
    plain = plain && !port.empty() && port.size() <= 5;
    for (const char16_t c : port) plain = plain && c >= u'0' && c <= u'9';
  }
  // A refused host also drops an earlier setting, so the templates' own host applies again.
  g_host = plain || host.empty() ? std::u16string(host) : std::u16string();
  return plain || host.empty();
}

bool BuildOnlineLink(int32_t row, std::u16string_view text, std::u16string& link) {
  link.clear();
  const OnlineCommand* command = CommandOf(row);
  // The link is already cleared here, so a false result leaves it empty.
  if (!command || text.size() > command->maxText) return false;
  std::u16string value(text);
  if (command->percentEncode) {
    // Three units per UTF-8 byte, four bytes per unit at most, and the terminator.
    std::vector<char16_t> buffer(value.size() * 12 + 1, u'\0');
    std::copy(value.begin(), value.end(), buffer.begin());
    if (!PercentEncodeUrl(buffer.size(), buffer.data())) return false;
    value = std::u16string(buffer.data());
  }
  std::u16string filled = TemplateWithHost(command->templateItem);
  if (filled.empty()) return false;
  // The search goes on behind the inserted text, so a "^A" that the user typed is neither filled
  // again nor able to keep the loop running.
  for (size_t at = filled.find(u"^A"); at != std::u16string::npos; at = filled.find(u"^A", at + value.size())) {
    filled.replace(at, 2, value);
  }
  // The link buffer holds its characters and a terminator.
  if (filled.size() + 1 > command->linkBuffer) return false;
  link = std::move(filled);
  return true;
}

void Command_OpenOnlineLink(int32_t row) {
  size_t index = 0;
  const OnlineCommand* command = CommandOf(row, &index);
  if (!command) return;
  std::u16string text = g_remembered[index];
  if (!Host().RunOpenFromNetworkDialog(command->prompt, text, 0, command->maxText + 1)) return;
  std::u16string link;
  // A link that cannot be built is reported with this error, as OpenLink then never sets a result.
  int32_t result = kLinkFailed;
  if (BuildOnlineLink(row, text, link)) result = Host().OpenLink(nullptr, link);
  // Remembered after success alone: a failed or cancelled text does not replace the last one that
  // opened.
  if (result == 0) g_remembered[index] = text;
  if (result != 0 && result != kCancelled) Error_Show(result, false);
}

std::u16string RememberedOnlineText(int32_t row) {
  size_t index = 0;
  return CommandOf(row, &index) ? g_remembered[index] : std::u16string();
}

void ResetOnlineTexts() {
  for (auto& text : g_remembered) text.clear();
  g_host.clear();
}

}  // namespace vgp
