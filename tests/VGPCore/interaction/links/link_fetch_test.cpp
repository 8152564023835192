// Fetching a link into memory: polling on the clock with idle work between
// polls, the progress prompt, errors and cancelling.

#include "VGPCore/interaction/links/link_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/document/links/http_request.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/bridge/long_operation.h"
#include "support/loopback_http_server.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using testing::LoopbackHttpServer;
using testing::Utf8;
using Response = LoopbackHttpServer::Response;

// The fake clock moves by the poll interval; the thread also yields briefly so
// that the download thread gets on.
class YieldingPlatform final : public testing::ScopedRecordingPlatform {
 public:
  // The base call records the interval and moves the fake clock; the real pause is one millisecond
  // whatever ms is, so long waits cost the test little time.
  void Sleep(int64_t ms) override {
    RecordingPlatform::Sleep(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

// Records the prompt's polls; the user cancels once the condition holds.
class PromptHost final : public LongOperationHost {
 public:
  // Installs itself as the process's one long-operation host until it is destroyed. The default
  // condition never cancels.
  explicit PromptHost(std::function<bool()> cancelWhen = [] { return false; }) : cancelWhen_(std::move(cancelWhen)) {
    InstallLongOperationHost(this);
  }
  ~PromptHost() override { InstallLongOperationHost(nullptr); }
  bool Progress(LongOperation& operation) override {
    message = operation.message;
    // Counted before the condition is asked, so the poll that cancels is included; the cancel
    // test's polls - 1 relies on this.
    ++polls;
    return !cancelWhen_();
  }
  void End(LongOperation&) override { ++ends; }
  int polls = 0;
  int ends = 0;
  std::u16string message;

 private:
  std::function<bool()> cancelWhen_;
};

// Global because the idle callback is a plain function that gets no pointer to the fixture; SetUp
// resets it so that counts do not carry over between tests.
int g_idleRuns = 0;
int32_t CountIdleRun(IdleTask*, int32_t) {
  ++g_idleRuns;
  return 1;
}

class LinkFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    g_idleRuns = 0;
    IdleTask_Add(&task_, &CountIdleRun, 0);
    StreamTable_Create();
  }
  void TearDown() override {
    StreamTable_Destroy();
    // The scheduler was given the address of task_, a member, so the task has to be taken out
    // before the fixture is destroyed.
    IdleTask_Remove(&task_);
  }

  YieldingPlatform platform_;
  testing::ScopedRecordingHost host_;
  IdleTask task_;
};

// Reads byte by byte until Stream_Read answers something other than 0. The stream is left open, so
// the caller still has to close it with Stream_CloseMemory.
std::string ReadAll(StreamHandle stream) {
  std::string text;
  char c;
  while (Stream_Read(stream, &c, 1) == 0) text.push_back(c);
  return text;
}

TEST_F(LinkFetch, PollsEveryHundredMillisecondsWithIdleWorkUntilTheBytesArrive) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "collection text").Delay(100); });
  PromptHost prompt;
  StreamHandle stream = 99;
  ASSERT_EQ(Link_Fetch(server.Url16("/c.rdb"), stream), 0);
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(ReadAll(stream), "collection text");
  Stream_CloseMemory(stream);

  ASSERT_FALSE(platform_.sleeps.empty());
  EXPECT_TRUE(std::all_of(platform_.sleeps.begin(), platform_.sleeps.end(), [](int64_t ms) { return ms == 100; }));
  // One progress call per poll and a last one that found the result; one idle
  // pass after each sleep, each followed by a flush.
  EXPECT_EQ(prompt.polls, static_cast<int>(platform_.sleeps.size()) + 1);
  // If the text took three sleeps to arrive, there would be four polls, three idle runs and three
  // flushes: the poll that finds the result is followed by no sleep. Comparing with the recorded
  // sleeps keeps the test independent of how long the download really took.
  EXPECT_EQ(g_idleRuns, static_cast<int>(platform_.sleeps.size()));
  EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "FlushDirtyRegion keep"),
            static_cast<long>(platform_.sleeps.size()));
  EXPECT_EQ(prompt.ends, 1);
  EXPECT_EQ(Utf8(prompt.message), "正在下载…");
}

TEST_F(LinkFetch, FailuresAnswerTheDownloadsError) {
  // The last case is a 200 answer with an empty body: it counts as a failed download, not as an
  // empty stream.
  const struct {
    Response response;
    int32_t error;
  } cases[] = {
      {Response(404, "gone"), kResultNotFoundOnServer},
      {Response(500, "broken"), kResultDownloadFailed},
      {Response(200, ""), kResultDownloadFailed},
  };
  for (const auto& c : cases) {
    LoopbackHttpServer server([&c](const std::string&) { return c.response; });
    PromptHost prompt;
    // Starts at a nonzero value so that the 0 expected below proves that Link_Fetch resets the
    // handle on failure.
    StreamHandle stream = 99;
    EXPECT_EQ(Link_Fetch(server.Url16("/d.vgp"), stream), c.error);
    EXPECT_EQ(stream, 0u);
    EXPECT_EQ(prompt.ends, 1);
  }
}

TEST_F(LinkFetch, CancellingClosesTheDownloadAndAnswers105) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "late").Delay(60000); });
  // Cancels only after the server has seen the request, so the cancel meets a download under way;
  // the 60 second delay keeps the answer from arriving first.
  PromptHost prompt([&server] { return !server.Requests().empty(); });
  StreamHandle stream = 99;
  EXPECT_EQ(Link_Fetch(server.Url16("/d.vgp"), stream), kResultCancelled);
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(prompt.ends, 1);
  // Nothing more was polled after the cancel.
  EXPECT_EQ(platform_.sleeps.size(), static_cast<size_t>(prompt.polls - 1));
  // The server may notice the dropped connection after Link_Fetch has returned, so this waits up
  // to 5000 rounds of at least 1 ms. It sleeps in real time, not through the platform, and so adds
  // nothing to platform_.sleeps.
  for (int i = 0; i < 5000 && server.Abandoned() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(server.Abandoned(), 1);
}

TEST_F(LinkFetch, AFetchAfterACancelledOneIsNotCancelledToo) {
  {
    LoopbackHttpServer server([](const std::string&) { return Response(200, "late").Delay(60000); });
    PromptHost prompt([&server] { return !server.Requests().empty(); });
    StreamHandle stream = 99;
    ASSERT_EQ(Link_Fetch(server.Url16("/d.vgp"), stream), kResultCancelled);
  }
  LoopbackHttpServer server([](const std::string&) { return Response(200, "next"); });
  // Created after the inner block has destroyed the first prompt. The destructor sets the host to
  // null, so a first prompt that died later would remove this one.
  PromptHost prompt;
  StreamHandle stream = 99;
  ASSERT_EQ(Link_Fetch(server.Url16("/e.vgp"), stream), 0);
  EXPECT_EQ(ReadAll(stream), "next");
  Stream_CloseMemory(stream);
}

}  // namespace
}  // namespace vgp
