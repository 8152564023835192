// The error table's rows and showing, confirming and copying their texts through the host.

#include "VGPCore/document/streams/error_messages.h"

#include <gtest/gtest.h>

#include <set>

#include "VGPCore/document/streams/error_table.h"
#include "platform/services/string_list_table.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

// Looks up error codes in the table and checks which strings, button, help value and idle state
// reach the host when a message is shown or confirmed. Rows store their strings as offsets, which
// this helper turns into the string ids that LoadString takes. The host class notes the idle flag
// and passes each call on to the recording host, whose log is compared with expected lines. The
// idle flag is shared by all tests and outlives them, so those that check it set it to 0 first.
uint16_t IdOf(uint16_t item) { return static_cast<uint16_t>(kErrorMessageFirstId + item); }

TEST(ErrorTable, HoldsEveryCodeOnceWithStringsOfListNine) {
  std::set<uint32_t> codes;
  const auto range = StringListTable::Resident().Range(kErrorMessageList);
  ASSERT_TRUE(range.has_value());
  // Offsets are added to this first id, so the checks in the loop need to look only at the end of
  // the list.
  EXPECT_EQ(range->first, kErrorMessageFirstId);
  for (const ErrorEntry& row : kErrorTable) {
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    EXPECT_LE(IdOf(row.title), range->last) << row.code;
    EXPECT_LE(IdOf(row.text), range->last) << row.code;
    // Comparing addresses shows that the lookup returns this very row and not another one with the
    // same code.
    EXPECT_EQ(FindErrorEntry(static_cast<int32_t>(row.code)), &row);
  }
  EXPECT_EQ(codes.size(), 129u);
  // 0 is success and 105 is cancellation. Neither has a message, so a row for either would be
  // wrong.
  EXPECT_EQ(codes.count(0), 0u);
  EXPECT_EQ(codes.count(105), 0u);
}

TEST(ErrorTable, RowsCarryTheirStringsHelpAndButton) {
  // The expected titles and texts are full string ids, while the rows hold offsets, hence IdOf in
  // the comparison. Several codes can share a title: 17 and 18 both use 4300 but differ in text
  // and help.
  const struct {
    int32_t code;
    uint16_t title, text;
    uint32_t help;
    uint32_t notice;
  } cases[] = {
      {114, 4179, 4180, 0, kRefusal},
      {100, 4144, 4145, 0, kRefusal},
      {1, 4236, 4237, 0, kNotice},
      {17, 4300, 4245, 56, kNotice},
      {18, 4300, 4246, 55, kNotice},
      {120, 4192, 4193, 3, kRefusal},
      {10, 4231, 4252, 61, kNotice},
      {127, 4217, 4167, 0, kNotice},
      {24, 4208, 4229, 0, kRefusal},
      {39, 4228, 4234, 0, kRefusal},
      {4, 4231, 4286, 0, kNotice},
      {3, 4231, 4287, 0, kNotice},
      {207, 4345, 4310, 0, kNotice},
      {156, 4345, 4247, 0, kNotice},
      {456, 4345, 4347, 0, kNotice},
      {155, 4350, 4351, 0, kRefusal},
      // Failures that say what happened: no room on the disk, the folder
      // missing, links that loop, a local file not found, a file too large
      // to open and a local file that is no collection are file problems;
      // the clipboard and a picture that cannot be read have theirs.
      {27, 4228, 4274, 0, kRefusal},
      {45, 4228, 4275, 0, kRefusal},
      {46, 4228, 4276, 0, kRefusal},
      {47, 4228, 4229, 0, kRefusal},
      {48, 4228, 4281, 0, kRefusal},
      {49, 4228, 4282, 0, kRefusal},
      {457, 4277, 4278, 0, kRefusal},
      {458, 4341, 4279, 0, kRefusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const ErrorEntry* row = FindErrorEntry(c.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(IdOf(row->title), c.title);
    EXPECT_EQ(IdOf(row->text), c.text);
    EXPECT_EQ(row->helpTopic, c.help);
    EXPECT_EQ(row->notice, c.notice);
  }
}

TEST(ErrorTable, OnlyTheNoticesHaveAnOkButtonAndFiveRowsHaveHelp) {
  const std::set<uint32_t> notices = {1,   3,   4,   5,   6,   7,   8,   10,  11,  12,  13,  14,
                                      15,  16,  17,  18,  19,  127, 128, 134, 135, 136, 139, 142,
                                      143, 144, 148, 151, 156, 205, 207, 438, 450, 451, 455, 456};
  std::set<uint32_t> found, withHelp;
  for (const ErrorEntry& row : kErrorTable) {
    if (row.notice == kNotice) found.insert(row.code);
    if (row.helpTopic != 0) withHelp.insert(row.code);
  }
  // Comparing whole sets catches a row that wrongly became a notice as well as one that stopped
  // being one. A new notice row must be added to the list above.
  EXPECT_EQ(found, notices);
  EXPECT_EQ(withHelp, (std::set<uint32_t>{10, 17, 18, 19, 120}));
}

TEST(ErrorTable, UnknownCodesFallBackToTheGenericError) {
  // No value means there is nothing to show, which differs from an unknown code: that still yields
  // a message, so a failure is not passed over in silence.
  EXPECT_FALSE(ErrorMessageOf(0).has_value());
  EXPECT_FALSE(ErrorMessageOf(105).has_value());
  for (int32_t code : {9999, -5, 2, 20, 102000}) {
    const auto message = ErrorMessageOf(code);
    ASSERT_TRUE(message.has_value()) << code;
    EXPECT_EQ(IdOf(message->title), 4150) << code;
    EXPECT_EQ(IdOf(message->text), 4151) << code;
    EXPECT_EQ(message->helpTopic, 0u);
    EXPECT_EQ(message->notice, kRefusal);
  }
}

// Notes the idle flag as each message comes up, before the host does anything.
class IdleWatchingHost : public testing::ScopedRecordingHost {
 public:
  // One entry for each message of either kind, in the order they came up.
  std::vector<int32_t> idleAtEntry;
  int32_t ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption, int helpValue,
                           bool keepIdle) override {
    // Taken before the call is passed on, because the flag is put back once the message has been
    // answered and could not be seen afterwards.
    idleAtEntry.push_back(IdleTasksSuspended());
    return RecordingHost::ShowErrorMessage(answerOnly, text, caption, helpValue, keepIdle);
  }
  bool ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle, std::u16string_view caption) override {
    idleAtEntry.push_back(IdleTasksSuspended());
    return RecordingHost::ShowMessageBox(flags, text, keepIdle, caption);
  }
};

// Builds the line the recording host logs for one error message, so the tests can compare whole
// calls. It takes full string ids, not row offsets, and the button is "ok" for a notice and
// "cancel" for a refusal.
std::string Shown(const char* button, uint16_t title, uint16_t text, int help) {
  return std::string("ShowErrorMessage ") + button + " [" + Utf8(LoadString(title)) + "] [" + Utf8(LoadString(text)) +
         "] help " + std::to_string(help);
}

TEST(ErrorShow, ShowsTheRowThroughTheHost) {
  IdleWatchingHost host;
  IdleTasksSuspended() = 0;
  // The three codes cover a notice with a help topic, a refusal without one, and a code with no
  // row, which brings up the generic strings 4150 and 4151.
  Error_Show(17, false);
  Error_Show(100, false);
  Error_Show(9999, false);
  EXPECT_EQ(host.calls, (std::vector<std::string>{Shown("ok", 4300, 4245, 56), Shown("cancel", 4144, 4145, 0),
                                                  Shown("cancel", 4150, 4151, 0)}));
  EXPECT_EQ(host.idleAtEntry, (std::vector<int32_t>{1, 1, 1})) << "idle work waits while a message is up";
  EXPECT_EQ(IdleTasksSuspended(), 0) << "and goes on afterwards";
}

TEST(ErrorShow, KeepsIdleWorkRunningWhenAsked) {
  IdleWatchingHost host;
  IdleTasksSuspended() = 0;
  Error_Show(1, true);
  EXPECT_EQ(host.idleAtEntry, (std::vector<int32_t>{0}));
  // The flag is already set when the message comes up, as if an outer operation had suspended idle
  // work. Error_Show must put back the value it found; clearing it to 0 would restart idle work
  // too early for that operation.
  IdleTasksSuspended() = 1;
  Error_Show(1, false);
  EXPECT_EQ(IdleTasksSuspended(), 1) << "an earlier suspension stays";
  // Cleared by hand, since the flag would otherwise stay set for the tests that run after this
  // one.
  IdleTasksSuspended() = 0;
}

TEST(ErrorShow, SuccessAndCancellationShowNothing) {
  IdleWatchingHost host;
  EXPECT_EQ(Error_Show(0, false), 0);
  EXPECT_EQ(Error_Show(105, false), 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST(ErrorConfirm, AsksWithTheButtonsOfItsKind) {
  IdleWatchingHost host;
  IdleTasksSuspended() = 0;
  // Handed out one per question in this order, so each result below must be the host's answer
  // passed through unchanged.
  host.messageAnswers = {true, false, true};
  EXPECT_TRUE(Error_Confirm(0, 129, false));
  EXPECT_FALSE(Error_Confirm(1, 129, false));
  EXPECT_TRUE(Error_Confirm(1, 9999, true));
  const std::string question = "[" + Utf8(LoadString(4163)) + "] [" + Utf8(LoadString(4164)) + "]";
  const std::string generic = "[" + Utf8(LoadString(4150)) + "] [" + Utf8(LoadString(4151)) + "]";
  // The first argument of Error_Confirm picks the message box flags: 0 gives 12 and 1 gives 3.
  // Code 9999 has no row and asks with the generic strings. Only the third call asked to keep idle
  // work running, so only its idle entry is 0.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowMessageBox 12 " + question, "ShowMessageBox 3 " + question,
                                                  "ShowMessageBox 3 " + generic}));
  EXPECT_EQ(host.idleAtEntry, (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(IdleTasksSuspended(), 0);
}

TEST(ErrorConfirm, SuccessAgreesAndCancellationRefusesWithoutAsking) {
  IdleWatchingHost host;
  EXPECT_TRUE(Error_Confirm(0, 0, false));
  EXPECT_FALSE(Error_Confirm(0, 105, false));
  // An empty log proves that both answers came from the code alone, without the user being asked.
  EXPECT_TRUE(host.calls.empty());
}

TEST(ErrorGetText, CopiesTheTextOfARowOnly) {
  std::u16string text = u"untouched";
  EXPECT_TRUE(Error_GetText(1, text));
  // The copy is cut to at most kErrorTextCapacity - 1 characters, so the expected text is cut the
  // same way.
  EXPECT_EQ(text, LoadString(4237).substr(0, kErrorTextCapacity - 1));
  text = u"untouched";
  // Unlike showing a message, this has no generic fallback: a code without a row returns false and
  // leaves the caller's string as it was.
  EXPECT_FALSE(Error_GetText(9999, text));
  EXPECT_FALSE(Error_GetText(0, text));
  EXPECT_EQ(text, u"untouched");
}

}  // namespace
}  // namespace vgp
