// Error messages that wait for the next idle pass.

#include "VGPCore/text/captions/deferred_error_message.h"

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/base/deferred_callbacks.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

// Queueing makes no call to the host; the message appears when the deferred callback runs. The
// final count of 0 shows that the entry is gone after one showing.
TEST(DeferredErrorMessage, ShowsOnTheNextIdlePassNotBefore) {
  ScopedRecordingHost host;
  ASSERT_TRUE(QueueDeferredError(u"Title", u"Something failed"));
  EXPECT_TRUE(host.calls.empty());
  RunDeferredCallback();
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0], "ShowErrorMessage ok [Title] [Something failed] help 54");
  EXPECT_EQ(DeferredCallbackCount(), 0);
}

// Both inputs exceed their limits: 300 characters are cut to 255 and 2000 to 1023. Queueing still
// succeeds, so an overlong message is shortened and not refused.
TEST(DeferredErrorMessage, TitleAndTextAreCutToTheirFields) {
  ScopedRecordingHost host;
  ASSERT_TRUE(QueueDeferredError(std::u16string(300, u't'), std::u16string(2000, u'x')));
  RunDeferredCallback();
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0],
            "ShowErrorMessage ok [" + std::string(255, 't') + "] [" + std::string(1023, 'x') + "] help 54");
}

TEST(DeferredErrorMessage, AFlushAtShutdownShowsNothing) {
  ScopedRecordingHost host;
  ASSERT_TRUE(QueueDeferredError(u"a", u"b"));
  // A second message makes sure the flush empties the whole queue and does not stop after one
  // entry.
  ASSERT_TRUE(QueueDeferredError(u"c", u"d"));
  FlushDeferredCallbacks();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(DeferredCallbackCount(), 0);
}

}  // namespace
}  // namespace vgp::testing
