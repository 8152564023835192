// The host bridge: message-box buttons from the flag byte, answers without a shell, and the recording fake.

#include "platform/bridge/host_bridge.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace vgp {
namespace {

TEST(MessageButtons, FlagByteChoosesTheButtons) {
  struct Case {
    uint8_t flags;
    MessageButtonSet buttons;
  };
  // Only the low four bits count: 0xFC gives the same buttons as 0x0C. Bit 0x01 outranks the
  // yes/no pair, so 0x0D is a plain OK and 0x0F is OK with Cancel. 0x04 or 0x08 alone does not
  // make a yes/no box.
  const Case cases[] = {
      {0x01, MessageButtonSet::kOk},       {0x03, MessageButtonSet::kOkCancel},    {0x0D, MessageButtonSet::kOk},
      {0x0C, MessageButtonSet::kYesNo},    {0x0E, MessageButtonSet::kYesNoCancel}, {0x04, MessageButtonSet::kOk},
      {0x08, MessageButtonSet::kOk},       {0x06, MessageButtonSet::kOk},          {0x00, MessageButtonSet::kOk},
      {0x0F, MessageButtonSet::kOkCancel}, {0xFC, MessageButtonSet::kYesNo},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageButtonsFromFlags(c.flags), c.buttons) << int(c.flags);
}

TEST(HostBridge, WithoutAShellEveryQuestionIsAnsweredNo) {
  HostBridge& host = Host();
  EXPECT_FALSE(host.RunDialogOfKind(0, nullptr, kDialogRotate, nullptr, 0));
  EXPECT_FALSE(host.ShowMessageBox(kMessageYesNo, u"?", false, u""));
  // A pointer that is not null and is never followed, so that the null seen afterwards must have
  // been written by the call.
  GraphicsPort* port = reinterpret_cast<GraphicsPort*>(1);
  EXPECT_FALSE(host.GetCurrentViewPort(port));
  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(host.CheckDocumentNotOpen(u"未命名1"), 1);
}

TEST(HostBridge, RecordingFakeAnswersFromItsScriptAndSuspendsIdleWork) {
  testing::ScopedRecordingHost host;
  // One answer is used up per message box, in order.
  host.messageAnswers = {true, false};
  EXPECT_TRUE(Host().ShowMessageBox(kMessageYesNoCancel, u"保存吗？", false, u"Quillory"));
  EXPECT_FALSE(Host().ShowMessageBox(kMessageYesNoCancel, u"保存吗？", true, u"Quillory"));
  EXPECT_FALSE(Host().ShowMessageBox(kMessageOk, u"x", false, u""));  // script ran out
  // The third argument keeps idle work going: the second call passes true and sees 0, while the
  // other two see 1.
  EXPECT_EQ(host.idleSuspendedDuringMessages, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(IdleTasksSuspended(), 0);
  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.calls[0], "ShowMessageBox 14 [Quillory] [保存吗？]");

  int applied = 0;
  host.dialogAnswers = {true};
  // The apply callback runs on the caller's record, which is how the 5 reaches applied.
  host.dialogsApplyBeforeClosing = true;
  int record = 5;
  EXPECT_TRUE(Host().RunDialogOfKind(
      1, [&](void* r, int) { return applied = *static_cast<int*>(r); }, kDialogTranslate, &record, 46));
  EXPECT_EQ(applied, 5);
  EXPECT_EQ(host.calls.back(), "RunDialogOfKind 0 picking 1 help 46");

  host.dialogAnswers = {true};
  host.dialogTexts = {std::u16string(300, u'n')};
  std::u16string name = u"旋转";
  EXPECT_TRUE(Host().RunTransformationNameDialog(name));
  // The 300 characters typed are cut to 254.
  EXPECT_EQ(name.size(), 254u);
}

}  // namespace
}  // namespace vgp
