// Downloads on their own thread against a loopback server: statuses, sizes,
// delays, dropped connections, redirects, caps and cancelling.

#include "VGPCore/document/links/http_download.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/loopback_http_server.h"

namespace vgp {
namespace {

using testing::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// The letters repeat every 26 bytes, and 4096 is not a multiple of 26 (it leaves 14). A 4096-byte
// block that is lost, doubled or swapped with its neighbour therefore changes the text, which a
// body of one repeated character would hide.
std::string Bytes(size_t n) {
  std::string body(n, '\0');
  for (size_t i = 0; i < n; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

// Runs one download from start to end and hands back its outcome. The error starts at -1, so the
// check for 0 also proves that StartHttpDownload wrote it. When no download comes back, the caller
// gets a default FetchResult.
FetchResult Fetch(std::u16string_view url, const HttpDownloadCaps& caps = {}, int32_t connectMs = 5000) {
  int32_t error = -1;
  std::unique_ptr<HttpDownload> download = StartHttpDownload(url, true, connectMs, error, caps);
  EXPECT_EQ(error, 0);
  FetchResult result;
  if (!download) return result;
  // A return of 0 means the download is still running. The loop has no deadline of its own, so it
  // relies on the download ending by itself, through an answer, an error or one of its limits.
  while (HttpRequest_TakeResult(download->request, result) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return result;
}

std::string AsText(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

TEST(HttpDownloads, StatusesAndSizes) {
  const struct {
    const char* name;
    Response response;
    int32_t state;
    // The program's own result code, kept apart from the HTTP status: 404 has a code of its own,
    // while 500, an empty 200 and a broken transfer share kResultDownloadFailed.
    int32_t error;
  } cases[] = {
      {"small", Response(200, "hello"), kRequestDone, 0},
      {"one block exactly", Response(200, Bytes(4096)), kRequestDone, 0},
      {"many blocks, no length", Response(200, Bytes(300000)).NoLength(), kRequestDone, 0},
      {"not found", Response(404, "missing"), kRequestFailed, kResultNotFoundOnServer},
      {"server error", Response(500, "broken"), kRequestFailed, kResultDownloadFailed},
      // An answer without a body is no document.
      {"empty 200", Response(200, ""), kRequestFailed, kResultDownloadFailed},
      {"no content", Response(204, "").NoLength(), kRequestFailed, kResultDownloadFailed},
      {"dropped mid-body", Response(200, Bytes(10000)).DropAfter(2000), kRequestFailed, kResultDownloadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler refers to the case instead of copying it. That holds because the server lives
    // for one pass of the loop and the table outlives it.
    LoopbackHttpServer server([&c](const std::string&) { return c.response; });
    const FetchResult result = Fetch(server.Url16("/doc.vgp"));
    EXPECT_EQ(result.state, c.state);
    EXPECT_EQ(result.error, c.error);
    // The status is reported for failures too. The body dropped after 2000 of its 10000 bytes
    // still expects status 200, so a caller has to judge success by the state and not by the
    // status.
    EXPECT_EQ(result.status, c.response.status);
    if (c.state == kRequestDone) {
      EXPECT_EQ(AsText(result.data), c.response.body);
    } else {
      // Bytes received before a failure are not handed over, so a caller can't mistake half a
      // document for a whole one.
      EXPECT_TRUE(result.data.empty());
    }
  }
}

TEST(HttpDownloads, SendsTheUserAgentAndAnEncodedPath) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "x"); });
  // The space and U+4E2D go in raw. The request line below must carry them as %20 and as the UTF-8
  // bytes E4 B8 AD, each percent-encoded, while the slashes stay as they are.
  const FetchResult result = Fetch(server.Url16("/a b/") + u"\u4E2D.vgp");
  EXPECT_EQ(result.state, kRequestDone);
  const std::vector<std::string> requests = server.Requests();
  // Fatal on purpose: the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so this is a "begins with"
  // test on the request line.
  EXPECT_EQ(requests[0].rfind("GET /a%20b/%E4%B8%AD.vgp HTTP/1.1\r\n", 0), 0u) << requests[0];
  EXPECT_NE(requests[0].find("\r\nUser-Agent: VGP_5.06_Linux"), std::string::npos) << requests[0];
}

TEST(HttpDownloads, FollowsWebRedirectsOnly) {
  LoopbackHttpServer server([](const std::string& path) {
    if (path == "/moved") return Response(302, "").Redirect("/there.vgp");
    // The target is a local file, so following this redirect would hand file contents to the
    // caller as if they were a download.
    if (path == "/to-file") return Response(302, "").Redirect("file:///etc/hostname");
    return Response(200, "arrived");
  });
  FetchResult result = Fetch(server.Url16("/moved"));
  EXPECT_EQ(result.state, kRequestDone);
  EXPECT_EQ(AsText(result.data), "arrived");

  result = Fetch(server.Url16("/to-file"));
  EXPECT_EQ(result.state, kRequestFailed);
  EXPECT_TRUE(result.data.empty());
  // The three requests are /moved, /there.vgp and /to-file. A redirect that was followed costs one
  // request more than one that was refused.
  EXPECT_EQ(server.Requests().size(), 3u);  // the file was never asked for
}

TEST(HttpDownloads, OtherSchemesAreNotFetched) {
  for (std::u16string_view url : {u"file:///etc/hostname", u"ftp://127.0.0.1/x", u"dict://127.0.0.1/x"}) {
    const FetchResult result = Fetch(url);
    EXPECT_EQ(result.state, kRequestFailed);
    // Fetch expects a start error of 0 here as well, so an unsupported scheme is reported through
    // the result, like a failed transfer, and not by StartHttpDownload.
    EXPECT_EQ(result.error, kResultDownloadFailed);
    EXPECT_TRUE(result.data.empty());
  }
}

TEST(HttpDownloads, SizeCapWithAndWithoutAnAnnouncedLength) {
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced);
    // With a length the excess can be known from the headers. Without one it shows only while
    // bytes arrive, so both ways need their own pass.
    LoopbackHttpServer server([announced](const std::string& path) {
      Response response(200, Bytes(path == "/big" ? 50000 : 10000));
      return announced ? response : response.NoLength();
    });
    // The cap of 20000 bytes lies between the two bodies of 50000 and 10000. The second member is
    // the time cap, and /fits finishing under it shows that 0 does not cut a download short.
    const HttpDownloadCaps caps{20000, 0};
    FetchResult result = Fetch(server.Url16("/big"), caps);
    EXPECT_EQ(result.state, kRequestFailed);
    EXPECT_EQ(result.error, kResultDownloadFailed);
    // Up to 20000 bytes may have arrived before the cap was passed, and none of them may reach the
    // caller.
    EXPECT_TRUE(result.data.empty());
    result = Fetch(server.Url16("/fits"), caps);
    EXPECT_EQ(result.state, kRequestDone);
    EXPECT_EQ(result.data.size(), 10000u);
  }
}

TEST(HttpDownloads, TotalTimeCapEndsASlowAnswerAsTimedOut) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "late").Delay(5000); });
  // The answer comes after 5000 ms but the whole download may take 200 ms. Connecting to the
  // loopback server is quick, so it is the total cap that ends this one and not the connect limit,
  // and it has its own result code.
  const FetchResult result = Fetch(server.Url16("/slow"), HttpDownloadCaps{kDownloadMaxBytes, 200});
  EXPECT_EQ(result.state, kRequestFailed);
  EXPECT_EQ(result.error, kResultDownloadTimedOut);
}

TEST(HttpDownloads, UnknownHostAndRefusedConnection) {
  // The .invalid top-level domain is reserved and does not resolve, so this fails at the name
  // lookup, before any connection.
  EXPECT_EQ(Fetch(u"http://no-such-host.invalid/a.vgp").error, kResultHostUnknown);
  uint16_t closedPort;
  {
    // The server is here to be given a port and then destroyed with the block. The number stays
    // behind as a port on which nobody listens any more.
    LoopbackHttpServer server([](const std::string&) { return Response(); });
    closedPort = server.port();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/a.vgp";
  // Widening character by character is enough because this URL is plain ASCII.
  EXPECT_EQ(Fetch(std::u16string(url.begin(), url.end())).error, kResultDownloadFailed);
}

TEST(HttpDownloads, ClosingAWaitingDownloadAbortsItAndJoins) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "never").Delay(60000); });
  int32_t error = -1;
  std::unique_ptr<HttpDownload> download = StartHttpDownload(server.Url16("/wait"), true, 5000, error);
  ASSERT_TRUE(download);
  while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  FetchResult result;
  // The server already holds the request, so the download is known to be waiting for its answer
  // and not still starting up when it is closed.
  EXPECT_EQ(HttpRequest_TakeResult(download->request, result), 0);
  // Ownership moves into the call, so the download must not be used after this line.
  CloseHttpDownload(std::move(download));
  // The server sees the connection go instead of holding its answer a minute.
  for (int i = 0; i < 5000 && server.Abandoned() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait above gives up after 5000 rounds of at least 1 ms, well before the 60000 ms answer,
  // so the count can't come from the server finishing normally.
  EXPECT_EQ(server.Abandoned(), 1);
}

TEST(HttpDownloads, DroppingARunningDownloadClosesIt) {
  LoopbackHttpServer server([](const std::string&) { return Response(200, "never").Delay(60000); });
  int32_t error = -1;
  {
    // Nobody calls CloseHttpDownload here. Leaving the block destroys the owner, and that alone
    // has to end the transfer just as an explicit close does.
    std::unique_ptr<HttpDownload> download = StartHttpDownload(server.Url16("/wait"), true, 5000, error);
    ASSERT_TRUE(download);
    while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 5000 && server.Abandoned() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(server.Abandoned(), 1);
}

TEST(HttpDownloads, CanonicalUrls) {
  // The space is encoded, but ?, = and & keep their meaning, and the existing %41 is neither
  // decoded to A nor encoded again to %2541.
  EXPECT_EQ(CanonicalDownloadUrl(u"http://x.org/a b?q=1&r=%41"), "http://x.org/a%20b?q=1&r=%41");
  // U+1F600 is two UTF-16 units. They have to be joined before encoding to give the four bytes F0
  // 9F 98 80; encoding each half alone would not be valid UTF-8.
  EXPECT_EQ(CanonicalDownloadUrl(u"http://x.org/\u00E9\U0001F600"), "http://x.org/%C3%A9%F0%9F%98%80");
  EXPECT_EQ(CanonicalDownloadUrl(std::u16string(u"http://x.org/") + char16_t(0xD800) + u"\t"),
            "http://x.org/%EF%BF%BD%09");
}

}  // namespace
}  // namespace vgp
