/*
 * Checks that a dialog runner or calculator callback put into the shared registry is found and
 * called with its arguments, and is gone once a null one replaces it.
 */
#include "platform/bridge/dialog_runners.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

TEST(DialogRunners, KindsAreFoundUntilRemoved) {
  int seenRecord = 0;
  // The runner holds a reference to a local, so it must be removed before this test returns.
  RegisterDialogKind(7, [&](int picking, DialogCompletion, void* record, int helpTopic) {
    seenRecord = *static_cast<int*>(record) + picking + helpTopic;
    return true;
  });
  ASSERT_NE(FindDialogKind(7), nullptr);
  EXPECT_EQ(FindDialogKind(8), nullptr);
  int record = 40;
  EXPECT_TRUE((*FindDialogKind(7))(1, nullptr, &record, 1));
  // 40 from the record, 1 for picking and 1 for the help topic.
  EXPECT_EQ(seenRecord, 42);
  RegisterDialogKind(7, nullptr);
  EXPECT_EQ(FindDialogKind(7), nullptr);
}

TEST(DialogRunners, CalculatorIsOptional) {
  RegisterCalculatorDialog(nullptr);
  EXPECT_EQ(FindCalculatorDialog(), nullptr);
  RegisterCalculatorDialog([](int helpTopic, int captionItem) { return helpTopic == 3 && captionItem == 5; });
  ASSERT_NE(FindCalculatorDialog(), nullptr);
  EXPECT_TRUE((*FindCalculatorDialog())(3, 5));
  RegisterCalculatorDialog(nullptr);
}

}  // namespace
}  // namespace vgp
