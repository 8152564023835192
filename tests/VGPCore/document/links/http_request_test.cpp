// The hand-over of a download's outcome between its thread and the main thread.

#include "VGPCore/document/links/http_request.h"

#include <gtest/gtest.h>

#include <atomic>

namespace vgp {
namespace {

TEST(HttpRequestState, OnlyRises) {
  HttpRequest request;
  ASSERT_TRUE(HttpRequest_Init(request, u"http://x.org/a.vgp", 1));
  EXPECT_EQ(request.url, u"http://x.org/a.vgp");
  // The return value is the state in force after the call, not the one asked for. A caller that
  // asks for Done and gets Failed back learns that it came too late.
  EXPECT_EQ(HttpRequest_SetState(request, kRequestFailed), kRequestFailed);
  EXPECT_EQ(HttpRequest_SetState(request, kRequestDone), kRequestFailed);
  EXPECT_EQ(HttpRequest_SetState(request, kRequestClosed), kRequestClosed);
  // Closed is the highest state, so a download that was closed can't be brought back to running.
  EXPECT_EQ(HttpRequest_SetState(request, kRequestRunning), kRequestClosed);
  EXPECT_EQ(HttpRequest_State(request), kRequestClosed);
}

TEST(HttpRequestResult, NothingWhileRunning) {
  HttpRequest request;
  HttpRequest_Init(request, u"http://x.org/", 1);
  // Bytes are already there while the state still says running. Taking must leave them alone,
  // since the download may add more.
  request.data = {1, 2, 3};
  FetchResult result;
  EXPECT_EQ(HttpRequest_TakeResult(request, result), 0);
  EXPECT_TRUE(result.data.empty());
  EXPECT_EQ(request.data.size(), 3u);  // still the request's
}

TEST(HttpRequestResult, ErrorsByStateStatusAndOwnError) {
  const struct {
    int32_t state, status, ownError;
    // How many of the request's three bytes reach the result: all of them when the state is done,
    // none otherwise.
    size_t handedBytes;
    int32_t error;
  } cases[] = {
      {kRequestDone, 200, 0, 3, 0},
      {kRequestFailed, 404, 0, 0, kResultNotFoundOnServer},
      {kRequestFailed, 500, 0, 0, kResultDownloadFailed},
      {kRequestFailed, 0, 0, 0, kResultDownloadFailed},
      {kRequestFailed, 404, kResultHostUnknown, 0, kResultHostUnknown},  // the own error comes first
      {kRequestClosed, 200, 0, 0, kResultDownloadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.status << " " << c.ownError);
    HttpRequest request;
    HttpRequest_Init(request, u"http://x.org/", 1);
    request.data = {7, 8, 9};
    request.status = c.status;
    request.error = c.ownError;
    // The state goes in last because it is what tells a reader that data, status and error are
    // final.
    HttpRequest_SetState(request, c.state);
    FetchResult result;
    ASSERT_EQ(HttpRequest_TakeResult(request, result), 1);
    EXPECT_EQ(result.state, c.state);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.data.size(), c.handedBytes);
    // The request gives up its bytes on failure too, where they are dropped instead of handed
    // over.
    EXPECT_TRUE(request.data.empty());
  }
}

TEST(HttpRequestThreads, FinishWakesJoinsAndFreesWhileTheThreadStillWrites) {
  HttpRequest request;
  HttpRequest_Init(request, u"http://x.org/", 1);
  std::atomic<bool> woken{false};
  // The thread below spins until this runs. If HttpRequest_Finish joined the thread before calling
  // the interrupt, both sides would wait forever.
  request.interrupt = [&woken] { woken.store(true); };
  request.thread = std::thread([&request, &woken] {
    while (!woken.load()) std::this_thread::yield();
    // This write comes after the interrupt, so the buffer may be freed only once the thread is
    // joined. Freed earlier, the 100 bytes would still be there at the end.
    request.data.assign(100, 1);
    // What the thread reports after the close does not lower the state.
    EXPECT_EQ(HttpRequest_SetState(request, kRequestDone), kRequestClosed);
  });
  HttpRequest_Finish(request);
  EXPECT_TRUE(woken.load());
  EXPECT_FALSE(request.thread.joinable());
  EXPECT_TRUE(request.data.empty());
  EXPECT_EQ(HttpRequest_State(request), kRequestClosed);
}

TEST(HttpRequestThreads, TakeResultJoinsAThreadThatHasSetItsState) {
  HttpRequest request;
  HttpRequest_Init(request, u"http://x.org/", 1);
  request.thread = std::thread([&request] {
    // Data and status are plain fields, so they must be written before the state that publishes
    // them. After HttpRequest_SetState the main thread may read them.
    request.data.assign(5000, 2);
    request.status = 200;
    HttpRequest_SetState(request, kRequestDone);
  });
  FetchResult result;
  while (HttpRequest_TakeResult(request, result) == 0) std::this_thread::yield();
  // The thread can still be on its way out when its state is seen. Taking the result joins it,
  // because destroying a std::thread that is still joinable ends the program.
  EXPECT_FALSE(request.thread.joinable());
  ASSERT_EQ(result.data.size(), 5000u);
  EXPECT_EQ(result.data[4999], 2);
}

}  // namespace
}  // namespace vgp
